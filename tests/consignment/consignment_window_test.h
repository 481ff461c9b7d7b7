#pragma once

// The fixture of the consignment windows: a supplier with three consigned
// products in the main store, two fill-ups and two sales of them, and a
// consigned debit note, written as the fill-up, sale and return windows leave
// them. A supervisor is logged in; a cashier's till is open, on which a
// settlement is paid.
//
//   product  fill-up (date)      line  units  settled+returned  unit cost + tax
//   A Chompa 1 (2024-02-01)       1      2          0            12.50 + 2.50
//   B Polo   1 (2024-02-01)       2     10          4            10.00 + 1.80
//   A Chompa 2 (2024-02-10)       3      5          0            12.50 + 2.50
//   C Gorro  2 (2024-02-10)       4     10          0            12.50 + 2.50
//
// Sold on 2024-02-20: A 3 and C 5 (sale 1), A 2 (sale 2): the draft settles
// 2 and 3 units of A's lines and 5 of C's, 150.00, less the 20.00 debit note.
// B's 6 open units are in store: 5 on the shop floor, 3 in the back room.

#include <string>

#include "entities/money/inv_pos_terminal.h"
#include "foundation/settings/bizcfg.h"
#include "gui_support/window_test.h"

class ConsignmentWindowTest : public WindowTest {
  protected:
    ConsignmentWindowTest() {
        bizcfg_set_transaction_date(settings(), "20240301");
        previous_host_ = inv_pos_terminal_set_host_name_source(&this_host);
        db_.exec(
            "insert into colors (id, desc1) values (1, 'Negro');"
            "insert into sizes (id, desc1) values (2, 'M');"
            "insert into biz_lines (line_code, subline_code, name, short_name) values "
            "('01', '01', 'Tejidos', 'TEJ');"
            "insert into suppliers (id, natural_key, corporate_name, enable) values "
            "(1, 'CSUR', 'Confecciones Sur', 1), (2, 'OTRO', 'Otro Proveedor', 1);"
            "insert into products (id, natural_key, supplier_id, name, color_id, size_id, "
            "category_id, subcategory_id, consigned, enable) values "
            "(1, 'CH-01', 1, 'Chompa', 1, 2, 1, 1, 1, 1),"
            "(2, 'PO-01', 1, 'Polo', 1, 2, 1, 1, 1, 1),"
            "(3, 'GO-01', 1, 'Gorro', 1, 2, 1, 1, 1, 1);"
            "insert into store_product_details (id, store_id, product_id, product_natural_key, "
            "product_price, product_cost, frontshop_quantity, backroom_quantity) values "
            "(1, 1, 1, 'CH-01', 30, 15, 2, 0), (2, 1, 2, 'PO-01', 20, 11.8, 5, 3),"
            "(3, 1, 3, 'GO-01', 30, 15, 5, 0);"
            "insert into consigning_documents (id, supplier_id, supplier_natural_key, date, "
            "status) values (1, 1, 'CSUR', '2024-02-01', 'C'), (2, 1, 'CSUR', '2024-02-10', 'C');"
            "insert into consigning_document_line_items (id, consigning_document_id, "
            "store_product_detail_id, product_id, product_name, consigning_quantity, "
            "consigning_value, consigning_cost, derived_vat_payable, billed_quantity, "
            "returned_quantity) values "
            "(1, 1, 1, 1, 'Chompa', 2, 15.00, 12.50, 2.50, 0, 0),"
            "(2, 1, 2, 2, 'Polo', 10, 11.80, 10.00, 1.80, 2, 2),"
            "(3, 2, 1, 1, 'Chompa', 5, 15.00, 12.50, 2.50, 0, 0),"
            "(4, 2, 3, 3, 'Gorro', 10, 15.00, 12.50, 2.50, 0, 0);"
            "insert into sale_documents (id, customer_id, date, derived_total, status) values "
            "(1, 1, '2024-02-20', 240, 'C'), (2, 1, '2024-02-20', 60, 'C');"
            "insert into sale_document_line_items (id, store_product_detail_id, product_id, "
            "sale_document_id, product_name, product_quantity, product_price) values "
            "(1, 1, 1, 1, 'Chompa', 3, 30), (2, 3, 3, 1, 'Gorro', 5, 30), "
            "(3, 1, 1, 2, 'Chompa', 2, 30);"
            "insert into credit_notes (id, status) values (1, 'C');"
            "insert into debit_notes (id, supplier_id, credit_note_source_document_id, date, "
            "derived_total, consigned, status) values (1, 1, 1, '2024-02-25', 20.00, 1, 'C');"
            "insert into debit_note_line_items (debit_note_id, store_product_detail_id, "
            "product_id, product_name, product_quantity, derived_total) values "
            "(1, 1, 1, 'Chompa', 1, 20.00);");
        cashier_ = add_user("caja", "caja", "cashier");
        db_.exec("insert into pos_terminals (id, date, host, created_by) values (1, "
                 "'2024-03-01', 'caja-1', " +
                 cashier_ + ")");
        log_in("jefa", {"supervisor"});
    }
    ~ConsignmentWindowTest() override { inv_pos_terminal_set_host_name_source(previous_host_); }

    static std::string this_host() { return "caja-1"; }

    int count(const std::string &table, const std::string &where = "1") {
        return std::stoi(db_.scalar("select count(*) from " + table + " where " + where));
    }

    std::string cashier_;

  private:
    inv_host_name_source_t previous_host_ = nullptr;
};
