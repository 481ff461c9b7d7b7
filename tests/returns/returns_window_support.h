#pragma once

// The store of the point-of-sale tests with documents to return goods from:
//
//   sale 1 to Rosa Quispe: CAMISETA 3 x 30.00; CAMPERA 2 x 10.00 with a unit
//          discount of 2.50 (sold at 10.00 of a 12.50 tag)
//   sale 2 to Rosa Quispe: MEDIAS 1 x 10.00, already returned whole (credit note 1)
//   purchase 1 from Textil Andina: CAMISA OXFORD 5 (2 on the shop floor and 3
//          in the back room now); CAMPERA 6 (4 on the shop floor)
//
// Pickers are answered through the helpers below.

#include <string>

#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "lists/list_test_support.h"
#include "widgets/InvDBGrid.h"
#include "masterdata/ProductsDlg.h"
#include "reports/OperationsDlg.h"
#include "sales/sale_window_support.h"

// Answers the document picker with the document `id`, dated 2024 or later.
inline int pick_document(wxDialog *dialog, const std::string &id) {
    auto &picker = dynamic_cast<OperationsDlg &>(*dialog);
    picker.txtFrom->ChangeValue("20240101");
    wxFocusEvent left(wxEVT_KILL_FOCUS, picker.txtFrom->GetId());
    left.SetEventObject(picker.txtFrom);
    picker.txtFrom->GetEventHandler()->ProcessEvent(left);
    gui_pump_events();
    for (int row = 0; row < picker.m_gridHeader->GetNumberRows(); ++row)
        if (picker.m_gridHeader->GetCellValue(row, 0) == id) picker.m_gridHeader->SelectRow(row);
    click(picker.btnSave);
    return wxID_OK;
}

// Answers the product picker with the product found by `search`; gives
// what it offered first.
inline int pick_product(wxDialog *dialog, const std::string &search,
                        std::vector<std::string> *offered = nullptr) {
    auto &picker = dynamic_cast<ProductsDlg &>(*dialog);
    if (offered)
        for (long row = 0; row < picker.lstItems->GetItemCount(); ++row)
            offered->push_back(picker.OnGetItemTextMessage(row, 0).utf8_string());
    type_search(picker.txtSearch, wxString::FromUTF8(search));
    click(picker.btnOk);
    return picker.GetReturnCode();
}

class ReturnsWindowTest : public SaleStoreWindowTest {
  protected:
    ReturnsWindowTest() {
        db_.exec(
            "insert into sale_documents (id, customer_id, date, derived_total, status, created_by) "
            "values (1, 2, '2024-03-01', 110.00, 'C', " +
            cashier_id_ +
            "), "
            "(2, 2, '2024-03-01', 10.00, 'C', " +
            cashier_id_ + ")");
        db_.exec("insert into sale_document_line_items (id, sale_document_id, "
                 "store_product_detail_id, product_id, product_name, product_quantity, "
                 "product_price, product_cost, item_discount, derived_total) values "
                 "(1, 1, " +
                 camiseta_ + ", " + product_of(camiseta_) +
                 ", 'CAMISETA', 3, 30.00, 8.47, 0, 90.00), "
                 "(2, 1, " +
                 campera_ + ", " + product_of(campera_) +
                 ", 'CAMPERA', 2, 10.00, 5.00, 2.50, 20.00), "
                 "(3, 2, " +
                 medias_ + ", " + product_of(medias_) + ", 'MEDIAS', 1, 10.00, 1.69, 0, 10.00)");
        db_.exec("insert into credit_notes (id, sale_source_document_id, customer_id, date, "
                 "derived_total, status) values (1, 2, 2, '2024-03-01', 10.00, 'C')");
        db_.exec("insert into credit_note_line_items (credit_note_id, sale_document_line_id, "
                 "store_product_detail_id, product_id, product_name, product_quantity, "
                 "product_price, derived_total) values (1, 3, " +
                 medias_ + ", " + product_of(medias_) + ", 'MEDIAS', 1, 10.00, 10.00)");
        db_.exec("insert into purchase_documents (id, supplier_id, date, derived_total, status, "
                 "created_by) values (1, 1, '2024-03-01', 300.00, 'C', " +
                 cashier_id_ + ")");
        db_.exec("insert into purchase_document_line_items (purchase_document_id, product_id, "
                 "store_product_detail_id, product_name, purchase_quantity, unit_cost, discount, "
                 "purchase_value, line_amount) values "
                 "(1, " +
                 product_of(camisa_) + ", " + camisa_ +
                 ", 'CAMISA OXFORD', 5, 40.00, 0, 40.00, 200.00), "
                 "(1, " +
                 product_of(campera_) + ", " + campera_ +
                 ", 'CAMPERA', 6, 50.00, 0, 50.00, 300.00)");
    }

    static std::string text(wxTextCtrl *field) { return field->GetValue().utf8_string(); }
    static std::string cell(wxGrid *grid, int row, int column) {
        return grid->GetCellValue(row, column).utf8_string();
    }
};
