#pragma once

// A small store for the tests of the purchase window: a supervisor ("Ana
// Ruiz") logged in on a business date, a cashier's till open on this machine, lookups, three
// suppliers and their products (VAT 18 %, margin 30 %):
//
//   Textil Andina (TEXA)  prices without tax; CAMISA, stored cost 80.00 and
//                         price 120.00, 2 on the shop floor and 1 in the back room
//   Moda Incluida (MODA)  prices with tax; POLO, stored cost 80.00, price 120.00
//   Consignas SA  (CONS)  CHAL, consigned, never held by the store

#include <string>

#include <wx/grid.h>
#include <wx/msgdlg.h>

#include "gui_support/window_test.h"
#include "operations/cash/contr_cash.h"
#include "purchases/PurchaseFrm.h"

class PurchaseStoreWindowTest : public WindowTest {
  protected:
    explicit PurchaseStoreWindowTest(const char *business_date = "20240301") {
        bizcfg_set_transaction_date(settings(), business_date);
        // A supervisor pays on the till a cashier opened on this machine.
        log_in("caja", {"cashier"});
        Err error = errNone;
        EXPECT_NE(contr_cash_get_cash_id(credentials(), &error), nullptr);
        buyer_id_ = log_in("compras", {"supervisor"});
        db_.exec("insert into suppliers (id, natural_key, corporate_name, tax_inclusive_price, "
                 "enable) values (1, 'TEXA', 'Textil Andina', 0, 1), (2, 'MODA', 'Moda "
                 "Incluida', 1, 1), (3, 'CONS', 'Consignas SA', 0, 1)");
        db_.exec("insert into sizes (id, desc1) values (1, 'M')");
        db_.exec("insert into colors (id, desc1) values (1, 'Azul')");
        db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) values "
                 "('01', '01', 'Camisas', 'CAM')");
        camisa_ = add_product(1, "CAMISA", "CAM001", 0);
        polo_ = add_product(2, "POLO", "POL001", 0);
        chal_ = add_product(3, "CHAL", "CHA001", 1);
        db_.exec("insert into store_product_details (store_id, product_id, product_price, "
                 "product_cost, frontshop_quantity, backroom_quantity, reorder_level, enable) "
                 "values (1, " +
                 camisa_ + ", 120, 80, 2, 1, 2, 1), (1, " + polo_ + ", 120, 80, 0, 0, 1, 1)");
    }

    std::string add_product(int supplier, const std::string &name, const std::string &code,
                            int consigned) {
        db_.exec("insert into products (natural_key, supplier_id, name, color_id, category_id, "
                 "subcategory_id, size_id, consigned, enable) values ('" +
                 code + "', " + std::to_string(supplier) + ", '" + name + "', 1, 1, 1, 1, " +
                 std::to_string(consigned) + ", 1)");
        return db_.scalar("select max(id) from products");
    }
    void set_property(const char *key, const char *value) {
        properties_list_set(db_.properties(), key, value);
    }
    int count(const std::string &table, const std::string &where = "1=1") {
        return std::stoi(db_.scalar("select count(*) from " + table + " where " + where));
    }
    std::string stock(const std::string &product) {
        return db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                          "store_product_details where store_id = 1 and product_id = " +
                          product);
    }

    std::string buyer_id_;
    std::string camisa_, polo_, chal_;
};

// Releases a key in `window` as the user does, after typing.
inline void key_up(wxWindow *window, int key_code) {
    wxKeyEvent event(wxEVT_KEY_UP);
    event.m_keyCode = key_code;
    event.SetId(window->GetId());
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    gui_pump_events();
}

// Types `text` and releases its last key, as a user typing in a lookup or an
// amount does.
inline void type_keyed(wxTextCtrl *field, const std::string &text) {
    type_text(field, wxString::FromUTF8(text));
    key_up(field, text.empty() ? WXK_BACK : std::toupper(static_cast<unsigned char>(text.back())));
}

inline std::string text_of(wxTextCtrl *field) {
    return field->GetValue().utf8_string();
}

inline std::string cell(PurchaseFrm *frame, int row, int column) {
    return frame->grid->GetCellValue(row, column).utf8_string();
}
