#include "sales/ProductExchangeFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <memory>

#include "app/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "entities/parties/inv_customer.h"
#include "entities/products/inv_product.h"
#include "entities/products/inv_store_product_detail.h"
#include "entities/selling/inv_sale.h"
#include "entities/selling/inv_sold_change.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "operations/sales/contr_sold_change.h"
#include "operations/stock/stock_rooms.h"
#include "sales/exchange_rules.h"
#include "sales/sales_labels.h"
#include "widgets/error_box.h"

namespace {

template <typename T, void (*Free)(T *)> struct record_deleter {
    void operator()(T *record) const { Free(record); }
};
template <typename T, void (*Free)(T *)>
using record_ptr = std::unique_ptr<T, record_deleter<T, Free>>;

using customer_ptr = record_ptr<inv_customer_s, inv_customer_free>;
using product_ptr = record_ptr<inv_product_s, inv_product_free>;
using sold_change_ptr = record_ptr<inv_sold_change_s, inv_sold_change_free>;

int whole(const char *text) {
    int value = 0;
    return stock_parse_quantity(text, &value) ? value : 0;
}

wxString utf8(const char *text) {
    return wxString::FromUTF8(text ? text : "");
}

} // namespace

ProductExchangeFrm::ProductExchangeFrm(wxWindow *parent, int id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long style)
    : ProductExchangeFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()) {
    set_properties();
    set_labels();
    do_load_data();
    do_layout();
    SetUpGrid();
    btnSave->Bind(wxEVT_BUTTON, &ProductExchangeFrm::OnSave, this);
    btnCancel->Bind(wxEVT_BUTTON, &ProductExchangeFrm::OnCancel, this);
    chkIsGift->Bind(wxEVT_CHECKBOX, &ProductExchangeFrm::OnCheckChange, this);
    Bind(wxEVT_CLOSE_WINDOW, &ProductExchangeFrm::OnBack, this);
}

ProductExchangeFrm::~ProductExchangeFrm() {
    objects_delete<inv_sale_s>(m_app_objects, inv_sale_free);
}

void ProductExchangeFrm::set_labels() {
    btnSave->SetLabel("&Grabar");
}

void ProductExchangeFrm::do_load_data() {
    m_selected_sale_code.clear();
    m_customer_code.clear();
    m_user_note_on_document.clear();
    txtReceiptNumber->SetValue("");
    lblClientName->SetLabel("");
    txtDate->SetValue(utf8(bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects))));
    btnSearchReceiptNumber->SetFocus();
}

void ProductExchangeFrm::SetUpGrid() {
    const struct {
        const char *header;
        int width;
    } columns[Grid_Interchange_Columns_Number] = {
        {"Talla", 50}, {"Col.", 50}, {"Producto", 300}, {"Cant.", 40}, {"", 0},
        {"", 0},       {"", 0},      {"", 0},           {"", 0},
    };
    grid->CreateGrid(0, Grid_Interchange_Columns_Number);
    grid->SetRowLabelSize(0);
    grid->SetColMinimalAcceptableWidth(0);
    for (int column = 0; column < Grid_Interchange_Columns_Number; ++column) {
        grid->SetColLabelValue(column, columns[column].header);
        grid->SetColSize(column, columns[column].width);
        auto *read_only = new wxGridCellAttr;
        read_only->SetReadOnly();
        grid->SetColAttr(column, read_only);
    }
    for (int column : {Grid_Interchange_Product_Size_Column, Grid_Interchange_Product_Color_Column,
                       Grid_Interchange_Product_Quantity_Column})
        grid->SetColFormatNumber(column);
}

void ProductExchangeFrm::ShowCustomer(const char *customer_id) {
    customer_ptr customer(inv_customer_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!customer || !inv_customer_load(customer.get(), customer_id)) {
        std::fprintf(stderr, "no customer found\n");
        return;
    }
    lblClientName->SetLabel(utf8(INV_CUSTOMER_GET_NAME(customer.get())).Left(20));
    m_customer_code = INV_CUSTOMER_GET_ID(customer.get());
    const bool default_customer = m_customer_code == "1";
    btnSearchClient->Enable(default_customer);
    chkIsGift->Enable(!default_customer);
}

bool ProductExchangeFrm::ChooseSale(const char *sale_id) {
    inv_sale_t sale = inv_sale_alloc(objects_get<&connection_params_free>(m_app_objects));
    if (!sale || !inv_sale_load(sale, sale_id)) {
        inv_sale_free(sale);
        return false;
    }
    objects_set<&inv_sale_free>(m_app_objects, sale);
    m_selected_sale_code = INV_SALE_GET_ID(sale);
    txtReceiptNumber->SetValue(m_selected_sale_code);
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->EndBatch();
    ShowCustomer(INV_SALE_CUSTOMER_ID(sale));
    return true;
}

int ProductExchangeFrm::PlannedQuantity(const std::string &sale_line_id) const {
    int planned = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        if (grid->GetCellValue(row, Grid_Interchange_Old_Sale_Document_Line_Code_Hidden_Column) ==
            sale_line_id)
            planned += wxAtoi(grid->GetCellValue(row, Grid_Interchange_Product_Quantity_Column));
    return planned;
}

bool ProductExchangeFrm::AddExchangeLine(const char *sale_line_id, const char *target_spd_id,
                                         int quantity) {
    inv_sale_t sale = objects_get<&inv_sale_free>(m_app_objects);
    inv_sale_line_t line = nullptr;
    for (int pos = 1; sale && pos <= inv_sale_get_lines_count(sale); ++pos) {
        inv_sale_line_t candidate = inv_sale_get_line_by_position(sale, pos);
        if (std::string(INV_SALE_LINE_GET_ID(candidate)) == (sale_line_id ? sale_line_id : ""))
            line = candidate;
    }
    if (!line) return false;
    const std::optional<int> before = exchange_quantity_exchanged_before(
        objects_get<&connection_params_free>(m_app_objects), sale_line_id);
    const int left = exchange_quantity_left(whole(INV_SALE_LINE_GET_PRODUCT_QUANTITY(line)),
                                            before.value_or(0), PlannedQuantity(sale_line_id));
    if (!before || !exchange_quantity_accepted(std::to_string(quantity), left)) {
        statusbar->SetStatusText(wxString::Format(LABEL_EXCHANGE_QUANTITY_REFUSED, left), 0);
        return false;
    }
    store_product_ptr target = stock_load_store_product(
        objects_get<&connection_params_free>(m_app_objects), target_spd_id);
    product_ptr product(inv_product_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!target || !product || !inv_store_product_detail_get_product(target.get(), product.get()))
        return false;
    inv_product_load_labels(product.get());
    const int moving = exchange_backroom_move(stock_frontshop(target.get()),
                                              stock_backroom(target.get()), quantity);
    const wxString cells[Grid_Interchange_Columns_Number] = {
        utf8(inv_product_get_label(product.get(), product_size_id)),
        utf8(INV_PRODUCT_COLOR_LABEL(product.get())),
        utf8(INV_PRODUCT_GET_NAME(product.get())),
        wxString::Format("%d", quantity),
        utf8(INV_PRODUCT_GET_ID(product.get())),
        utf8(target_spd_id),
        wxString::Format("%d", moving),
        utf8(INV_SALE_LINE_GET_STORE_PRODUCT_ID(line)),
        utf8(sale_line_id),
    };
    grid->BeginBatch();
    grid->AppendRows(1);
    const int row = grid->GetNumberRows() - 1;
    for (int column = 0; column < Grid_Interchange_Columns_Number; ++column)
        grid->SetCellValue(row, column, cells[column]);
    grid->EndBatch();
    statusbar->SetStatusText("", 0);
    return true;
}

void ProductExchangeFrm::FillEntityWithUIData(inv_sold_change_t change) {
    INV_SOLD_CHANGE_SET_SALE_DOCUMENT_ID(change, m_selected_sale_code.c_str());
    INV_SOLD_CHANGE_SET_DATE(
        change, bizcfg_get_transaction_date_iso_dashes(objects_get<&bizcfg_free>(m_app_objects)));
    INV_SOLD_CHANGE_SET_IS_GIFT(change, chkIsGift->GetValue() ? "1" : "0");
    const wxString note = wxString::FromUTF8(m_user_note_on_document).Strip(wxString::trailing);
    if (!note.empty()) INV_SOLD_CHANGE_SET_NOTE(change, note.utf8_str());
    const wxString customer = wxString::FromUTF8(m_customer_code).Strip(wxString::trailing);
    if (!customer.empty()) INV_SOLD_CHANGE_SET_CUSTOMER_ID(change, customer.utf8_str());
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_sold_change_line_t line = inv_sold_change_line_alloc(inv_sold_change_get_conn(change));
        auto cell = [&](int column) { return grid->GetCellValue(row, column).utf8_string(); };
        INV_SOLD_CHANGE_LINE_SET_SALE_DOCUMENT_LINE_ID(
            line, cell(Grid_Interchange_Old_Sale_Document_Line_Code_Hidden_Column).c_str());
        INV_SOLD_CHANGE_LINE_SET_SOURCE_STORE_PRODUCT_DETAIL_ID(
            line, cell(Grid_Interchange_Old_Store_Product_Code_Hidden_Column).c_str());
        INV_SOLD_CHANGE_LINE_SET_TARGET_STORE_PRODUCT_DETAIL_ID(
            line, cell(Grid_Interchange_Store_Product_Code_Hidden_Column).c_str());
        INV_SOLD_CHANGE_LINE_SET_TARGET_PRODUCT_QUANTITY(
            line, cell(Grid_Interchange_Product_Quantity_Column).c_str());
        const int moving = wxAtoi(cell(Grid_Interchange_Moving_Quantity_Hidden_Column));
        if (moving != 0) {
            inv_sold_change_line_set_transient_backroom_qty_to_transfer(line, moving);
            inv_sold_change_set_stock_transfers(change);
        }
        inv_sold_change_add_line(change, line);
    }
}

void ProductExchangeFrm::MarkLinesWithoutEnoughStockForInterchange(inv_sold_change_t change) {
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_sold_change_line_t line = inv_sold_change_get_line(
            change,
            grid->GetCellValue(row, Grid_Interchange_Store_Product_Code_Hidden_Column).utf8_str());
        if (line && inv_sold_change_line_get_transient_out_of_stock(line))
            grid->SetCellBackgroundColour(row, Grid_Interchange_Product_Quantity_Column, *wxRED);
    }
    grid->ForceRefresh();
}

void ProductExchangeFrm::CleanAfterSoldChangeSaving() {
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->EndBatch();
    btnSearchReceiptNumber->SetFocus();
    m_selected_sale_code.clear();
    txtReceiptNumber->SetValue("");
    m_user_note_on_document.clear();
    m_customer_code = "1";
    lblClientName->SetLabel("");
}

void ProductExchangeFrm::OnSave(wxCommandEvent &) {
    if (grid->GetNumberRows() == 0) {
        statusbar->SetStatusText(
            wxString::Format(LABEL_OPERATION_WITHOUT_LINES, LABEL_OPERATION_SOLD_CHANGE), 0);
        return;
    }
    sold_change_ptr change(
        inv_sold_change_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!change) return;
    inv_sold_change_set_new_instance(change.get());
    FillEntityWithUIData(change.get());
    Err error = errNone;
    if (!contr_sale_save_sold_change(change.get(), objects_get_credentials(m_app_objects),
                                     &error)) {
        if (error == contrSaleSoldChangeErrNotEnoughStock)
            MarkLinesWithoutEnoughStockForInterchange(change.get());
        if (error != errNone) show_last_error(this);
        statusbar->SetStatusText(LABEL_OPERATION_NOT_SAVED, 0);
        return;
    }
    CleanAfterSoldChangeSaving();
    const wxString saved = wxString::Format(LABEL_OPERATION_SAVED, LABEL_OPERATION_SOLD_CHANGE);
    statusbar->SetStatusText(saved, 0);
    if (inv_sold_change_has_stock_transfers(change.get()))
        wxMessageBox(
            wxString::Format(LABEL_OPERATION_HAVE_STO_CONFIRMATION, LABEL_OPERATION_SOLD_CHANGE,
                             utf8(inv_sold_change_get_transient_stock_transfer_id(change.get()))),
            saved, wxOK | wxICON_INFORMATION, this);
}

void ProductExchangeFrm::OnCancel(wxCommandEvent &) {
    Close(false);
}

void ProductExchangeFrm::OnCheckChange(wxCommandEvent &) {
    btnSearchClient->Enable(chkIsGift->GetValue());
}

void ProductExchangeFrm::OnBack(wxCloseEvent &) {
    Destroy();
    frm_mngr_back();
}
