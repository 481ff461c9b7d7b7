#pragma once

// A small clothing store for the tests of the point-of-sale window: a cashier
// logged in on the business date 2024-03-01, lookups, and five store products
// chosen for the cases (prices and costs with VAT 18 %):
//
//   CAMISA OXFORD   tag 69.00, cost 40.00, 2 on the shop floor, 3 in the back room
//   CAMISETA        tag 30.00, cost 10.00, 5 / 0
//   CAMPERA         tag 120.00, cost 50.00, 4 / 0
//   GORRA           tag 0.00, cost 0.00, 3 / 0
//   MEDIAS          tag 10.00, cost 2.00, 0 / 0
//
// and the customers "Cliente Varios" (id 1, the default customer) and
// "Rosa Quispe" (debt limit 100.00).

#include <string>

#include <wx/msgdlg.h>

#include "gui_support/window_test.h"

class SaleStoreWindowTest : public WindowTest {
  protected:
    SaleStoreWindowTest() {
        bizcfg_set_transaction_date(settings(), "20240301");
        cashier_id_ = log_in("caja", {"cashier"}, "Lucia", "Paredes");
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values (1, 'TEXAND', "
                 "'Textil Andina')");
        db_.exec("insert into sizes (id, desc1) values (1, 'M')");
        db_.exec("insert into colors (id, desc1) values (1, 'Azul')");
        db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) values "
                 "('01', '00', 'Polos', 'POL'), ('01', '01', 'Camisas', 'CAM')");
        db_.exec("insert into customers (id, name, max_debt, current_debt) values "
                 "(1, 'Cliente Varios', 0, 0), (2, 'Rosa Quispe', 100, 0)");
        camisa_ = add_product("CAMISA OXFORD", "CAM001", "69.00", "40.00", 2, 3);
        camiseta_ = add_product("CAMISETA", "CAM002", "30.00", "10.00", 5, 0);
        campera_ = add_product("CAMPERA", "CAM003", "120.00", "50.00", 4, 0);
        gorra_ = add_product("GORRA", "GOR001", "0", "0", 3, 0);
        medias_ = add_product("MEDIAS", "MED001", "10.00", "2.00", 0, 0);
    }

    // A product of store 1; gives its store product's id.
    std::string add_product(const std::string &name, const std::string &code,
                            const std::string &price, const std::string &cost, int frontshop,
                            int backroom) {
        db_.exec("insert into products (natural_key, supplier_id, name, color_id, category_id, "
                 "subcategory_id, size_id) values ('" +
                 code + "', 1, '" + name + "', 1, 1, 1, 1)");
        db_.exec("insert into store_product_details (store_id, product_id, product_price, "
                 "product_cost, frontshop_quantity, backroom_quantity, enable) values (1, "
                 "(select max(id) from products), " +
                 price + ", " + cost + ", " + std::to_string(frontshop) + ", " +
                 std::to_string(backroom) + ", 1)");
        return db_.scalar("select max(id) from store_product_details");
    }
    std::string product_of(const std::string &spd) {
        return db_.scalar("select product_id from store_product_details where id = " + spd);
    }
    std::string stock(const std::string &spd) {
        return db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                          "store_product_details where id = " +
                          spd);
    }
    int count(const std::string &table, const std::string &where = "1=1") {
        return std::stoi(db_.scalar("select count(*) from " + table + " where " + where));
    }

    std::string cashier_id_;
    std::string camisa_, camiseta_, campera_, gorra_, medias_;
};

// Releases a key in `window` as the user does, after typing.
inline void key_up(wxWindow *window, int key_code, bool shift = false) {
    wxKeyEvent event(wxEVT_KEY_UP);
    event.m_keyCode = key_code;
    event.SetShiftDown(shift);
    event.SetId(window->GetId());
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    gui_pump_events();
}

// The text of a message box the window showed.
inline std::string message_of(wxDialog *dialog) {
    auto *box = dynamic_cast<wxMessageDialogBase *>(dialog);
    return box ? box->GetMessage().utf8_string() : "";
}
