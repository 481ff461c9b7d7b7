/*
 * Lists the stock transfers created in a date interval, with the ledger lines of the selected one,
 * and starts or confirms moves. header_query feeds QUERY_STOCK_TRANSFERS to the shared interval
 * query, and fill_header_row lays each record into the header list. Selecting a row loads its
 * kardex lines into the detail list and enables the confirm button only for a pending row. OnAdd
 * opens a StockTransferFrm in the direction the user answers, and OnConfirmStockTransfer confirms
 * the selected move after role and user checks, then reloads.
 */
#include "stock_control/StockTransfersFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/records/sql_safe.h"
#include "foundation/settings/bizcfg.h"
#include "operations/stock/contr_stock_move.h"
#include "stock_control/StockTransferFrm.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_move_rules.h"
#include "widgets/error_box.h"

// The join on users supplies the creator's username; rows are filtered on the creation date alone.
#define QUERY_STOCK_TRANSFERS                                                                      \
    "select sto.id, users.username, type, status, source_document_id, sto.created_by, DATE "       \
    "(sto.created_at) from stock_transfers sto ,users where users.id = sto.created_by and DATE "   \
    "(sto.created_at) >= DATE (PDATE_FROM) and DATE (sto.created_at) <= DATE (P_DATE_TO_) order "  \
    "by sto.created_at desc;"

// PSDI is replaced with the transfer id. Only kardex rows of type 'F' or 'U' written for that
// document are read, and the left join keeps a row even when its product is missing.
#define QUERY_STOCK_TRANSFER_LINES                                                                 \
    "select kdx.product_id, kdx.frontshop_quantity, p.name from kardex kdx left join products p "  \
    "on kdx.product_id=p.id where kdx.transaction_type in ('F', 'U') and "                         \
    "kdx.source_document_id=PSDI;"

StockTransfersFrm::StockTransfersFrm(wxWindow *parent, int id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size, long /*style*/)
    : IntervalDocumentsFrm(parent, id, title, pos, size) {
    insert_document_columns(m_lstHeader);
    insert_list_columns(m_lstDetail, {{"Product", 430}, {"Qty", 40}}, wxSize(470, 150));
    const char *date = bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects));
    // From and To both start at the business transaction date, or empty when it is unset.
    set_dates(date ? date : "", date ? date : "", true);
    btnOk->SetLabel("Confirmar Movimiento");
    m_lstHeader->Bind(wxEVT_LIST_ITEM_SELECTED, &StockTransfersFrm::OnSelectedHeader, this);
    btnAdd->Bind(wxEVT_BUTTON, &StockTransfersFrm::OnAdd, this);
    btnOk->Bind(wxEVT_BUTTON, &StockTransfersFrm::OnConfirmStockTransfer, this);
    RefreshList();
    do_layout();
    btnOk->Disable();
    m_txtFrom->SetFocus();
}

std::optional<std::string> StockTransfersFrm::header_query(const std::string &from,
                                                           const std::string &to) {
    return interval_documents_query(QUERY_STOCK_TRANSFERS, from, to);
}

void StockTransfersFrm::fill_header_row(long item, record_t row) {
    // Record columns are read from 1 in select order, so the list shows username, date, id,
    // status, source document and type; list column 2 is the id and column 3 the status read on
    // selection.
    set_list_row(m_lstHeader, item,
                 {record_column_value(row, 2), record_column_value(row, 7),
                  record_column_value(row, 1), record_column_value(row, 4),
                  record_column_value(row, 5), record_column_value(row, 3)});
}

void StockTransfersFrm::OnSelectedHeader(wxListEvent &event) {
    event.Skip();
    if (event.GetIndex() < 0) return;
    const std::string id = GetSelectedItemText(m_lstHeader, event.GetIndex(), 2).utf8_string();
    do_load_details_data(id.c_str());
    // Only a status of "P" enables confirming; any other status disables the button.
    btnOk->Enable(GetSelectedItemText(m_lstHeader, event.GetIndex(), 3) == "P");
}

void StockTransfersFrm::do_load_details_data(const char *transfer_id) {
    m_lstDetail->DeleteAllItems();
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    each_row(
        sql_fill(QUERY_STOCK_TRANSFER_LINES, {{"PSDI", SQL_INTEGER, transfer_id}}),
        [this, conn](long item, record_t row) {
            const std::string description = stock_product_description(
                conn, record_column_value(row, 1), record_column_value(row, 3));
            set_list_row(m_lstDetail, item, {description.c_str(), record_column_value(row, 2)});
        });
}

void StockTransfersFrm::OnAdd(wxCommandEvent &event) {
    event.Skip();
    wxMessageDialog question(this, wxString::Format("Moviendo a la Tienda%s", "?"),
                             "Tipo de Movimiento", wxYES_NO | wxCANCEL | wxICON_QUESTION);
    const int answer = question.ShowModal();
    // Yes opens a move to the shop floor and No a move to the back room; Cancel opens nothing and
    // leaves the list shown.
    if (answer == wxID_CANCEL) return;
    Hide();
    auto *window = new StockTransferFrm(
        nullptr, wxID_ANY, wxString::Format("%s Movimiento de Mercaderia", "Nuevo"),
        wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, answer == wxID_YES);
    window->Show();
    frm_mngr_add(this);
}

void StockTransfersFrm::OnConfirmStockTransfer(wxCommandEvent &event) {
    event.Skip();
    // Nothing happens unless exactly one row is selected.
    if (m_lstHeader->GetSelectedItemCount() != 1) return;
    if (!credentials_is_supervisor_or_cashier_executive(objects_get_credentials(m_app_objects))) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_ROLE_REFUSED), 0);
        return;
    }
    const long selected = m_lstHeader->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // The transfer id is read as a number from list column 2.
    const int id = GetSelectedItemValue(m_lstHeader, selected, 2);
    wxMessageDialog question(
        this,
        wxString::Format("desea confirmar la transferencia de mercaderia del almacen a tienda con "
                         "el identificador %d",
                         id),
        "Confirmar Movimiento", wxYES_NO | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES) return;
    if (!contr_sale_confirm_automatic_stock_movement(
            objects_get<&connection_params_free>(m_app_objects), id,
            credentials_get_user_id(objects_get_credentials(m_app_objects)))) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_NOT_SAVED), 0);
        show_last_error(this);
        return;
    }
    // After confirming, the list reloads and the details are cleared; the button stays disabled
    // until a pending row is selected again.
    SetStatusText(wxEmptyString, 0);
    RefreshList();
    m_lstDetail->DeleteAllItems();
    btnOk->Disable();
    m_lstHeader->SetFocus();
}
