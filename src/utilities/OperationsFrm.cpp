/*
 * Drives the operations browser laid out by OperationsFrmDsgn. The constructor reads whether the
 * user is a cashier, then Settings fills the dates, attaches the validators, binds the handlers
 * and loads the first list. RefreshList reloads only when From, To or the search text differ from
 * the values it last loaded, and do_load_data turns the widgets into an operations_filter and
 * fills lstHeader from the query's rows. Selecting a row loads that document's lines into
 * lstDetails, "&Ver" opens the document in its own window, and a right click on a sale can reprint
 * its receipt, with a failure reported through a posted event.
 */
#include "utilities/OperationsFrm.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "window_services/saved_document.h"
#include "dialogs/prompts.h"
#include "entities/app_object_macros.h"
#include "entities/errors/inv_error_bean.h"
#include "entities/money/inv_receipt.h"
#include "entities/selling/inv_sale.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "lists/list_query_rules.h"
#include "operations/sales/contr_sale.h"
#include "reports/document_picker_rules.h"
#include "purchases/PurchaseFrm.h"
#include "sales/SaleFrm.h"
#include "utilities/utilities_labels.h"
#include "utilities/utilities_rules.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/error_box.h"

namespace {

// Posted by ReprintReceipt and handled by OnShowErrorMsg, so the error box shows after the failing
// handler has returned; the anonymous namespace keeps the type local to this file.
wxDEFINE_EVENT(TendaluxOperationsFrmEventError, wxCommandEvent);

// A negative row, as GetNextItem gives when nothing is selected, yields an empty text instead of
// reading the list.
wxString cell(wxListCtrl *list, long row, int column) {
    return row < 0 ? wxString() : list->GetItemText(row, column);
}

} // namespace

// m_app_objects is declared before m_search, so it is set before m_search is built from it.
OperationsFrm::OperationsFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                             const wxSize &size, long style)
    : OperationsFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects),
      m_dates(this, {txtFrom, txtTo}, {.accepted = [this](wxTextCtrl *) { RefreshList(); }}) {
    // Must be set before Settings, whose first RefreshList reads it in do_load_data to narrow the
    // list to the cashier's own documents.
    m_user_is_cashier =
        credentials_has_role(objects_get_credentials(m_app_objects), "cashier") != 0;
    Settings();
}

OperationsFrm::~OperationsFrm() {
    memset(m_date_str_value_from, 0, sizeof(m_date_str_value_from));
    memset(m_date_str_value_to, 0, sizeof(m_date_str_value_to));
}

void OperationsFrm::Settings() {
    // The validators' upper bound: no date after today.
    const wxString today = wxDateTime::Today().FormatISODate();
    // The lists get their columns here, before RefreshList below inserts rows into them.
    set_properties();
    const char *business_day =
        bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects));
    // A missing business day falls back to today as eight digits, YYYYMMDD.
    txtFrom->SetValue(business_day ? wxString::FromUTF8(business_day)
                                   : wxDateTime::Today().Format("%Y%m%d"));
    // To starts equal to From, so the first list covers one day.
    txtTo->SetValue(txtFrom->GetValue());
    for (auto [field, buffer] :
         {std::pair{txtFrom, m_date_str_value_from}, std::pair{txtTo, m_date_str_value_to}}) {
        // Each 9-char buffer starts zero-filled: strncpy copies at most 8 chars and may add no
        // terminator, so the last zero byte ends the text, and SetMaxLength(8) keeps the field
        // within that width.
        strncpy(buffer, field->GetValue().utf8_str(), 8);
        CustomDateValidator validator(buffer);
        validator.SetHigherBoundDate(today.utf8_str());
        field->SetValidator(validator);
        field->SetMaxLength(8);
    }
    lstHeader->Bind(wxEVT_LIST_ITEM_SELECTED, &OperationsFrm::OnSelectedHeader, this);
    lstHeader->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &OperationsFrm::OnHeaderItemRightClick, this);
    txtSearch->SetMaxLength(LIST_SEARCH_MAX_LENGTH);
    txtSearch->Bind(wxEVT_KEY_UP, &OperationsFrm::OnKeyUpTxtSearch, this);
    Bind(wxEVT_BUTTON, &OperationsFrm::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &OperationsFrm::OnViewDetails, this, wxID_OK);
    // Fired by a window opened from here after it annulled its document; see
    // OnTendaluxRefreshEvent.
    Bind(wxEVT_BUTTON, &OperationsFrm::OnTendaluxRefreshEvent, this, k_refresh_opener_id);
    Bind(TendaluxOperationsFrmEventError, &OperationsFrm::OnShowErrorMsg, this);
    Bind(wxEVT_CLOSE_WINDOW, &OperationsFrm::OnBack, this);
    set_labels();
    // The remembered values start empty, so a non-empty From makes this first call load.
    RefreshList();
    // Layout runs after set_labels so the sizers fit the final label texts.
    do_layout();
    txtFrom->SetFocus();
}

void OperationsFrm::set_labels() {
    // The & marks the mnemonic key; these texts replace the design's placeholders.
    lblFrom->SetLabel(wxString::Format("%s:", "&Desde"));
    lblTo->SetLabel(wxString::Format("%s:", "&Hasta"));
    lblSearch->SetLabel(wxString::Format("%s:", "&Buscar"));
    btnSave->SetLabel("&Ver");
    btnCancel->SetLabel("&Cancelar");
}

void OperationsFrm::do_load_data() {
    operations_filter filter;
    filter.from = txtFrom->GetValue().utf8_string();
    filter.to = txtTo->GetValue().utf8_string();
    filter.purchases_in_force = chkPurchases->GetValue();
    filter.purchases_annulled = chkPurchasesNulled->GetValue();
    filter.sales_in_force = chkSales->GetValue();
    filter.sales_annulled = chkSalesNulled->GetValue();
    filter.search = m_search.query_text(txtSearch->GetValue());
    if (m_user_is_cashier)
        filter.cashier_user_id = credentials_get_user_id(objects_get_credentials(m_app_objects));
    // operations_query gives nullopt for a filter value of the wrong form; that, or an empty text,
    // leaves the list empty.
    const std::optional<std::string> sql = operations_query(filter);
    if (!sql || sql->empty()) return;
    recordset_t rs = recordset_alloc();
    if (recordset_select(rs, sql->c_str(), objects_get<&connection_params_free>(m_app_objects)) ==
        0) {
        long row = 0;
        for (record_t record = recordset_first(rs); record;
             record = recordset_movenext(rs), ++row) {
            const auto text = [record](int column) {
                const char *value = record_column_value(record, column);
                return wxString::FromUTF8(value ? value : "");
            };
            // Record columns map to list columns: 2 to User, 5 to Date, 1 to id, 4 to status, 3 to
            // type; the other handlers read id, status and type back from list columns 2, 3 and 4.
            lstHeader->InsertItem(row, text(2));
            lstHeader->SetItem(row, 1, text(5));
            lstHeader->SetItem(row, 2, text(1));
            lstHeader->SetItem(row, 3, text(4));
            lstHeader->SetItem(row, 4, text(3));
        }
    }
    // The record set is freed whether or not the select succeeded.
    recordset_free(rs);
}

void OperationsFrm::RefreshList() {
    // The check boxes are not compared, so toggling one alone does not reload.
    if (txtFrom->GetValue() == m_strFromPreviousValue &&
        txtTo->GetValue() == m_strToPreviousValue &&
        txtSearch->GetValue() == m_strSearchPreviousValue)
        return;
    // The values are remembered before loading, so a load that yields nothing is not retried until
    // one of them changes.
    m_strFromPreviousValue = txtFrom->GetValue();
    m_strToPreviousValue = txtTo->GetValue();
    m_strSearchPreviousValue = txtSearch->GetValue();
    lstHeader->DeleteAllItems();
    lstDetails->DeleteAllItems();
    do_load_data();
}

void OperationsFrm::do_load_details_data(const std::string &document_id, bool is_sale) {
    lstDetails->DeleteAllItems();
    // The first argument is true for a purchase.
    const std::optional<std::string> sql = document_lines_query(!is_sale, document_id.c_str());
    if (!sql) return;
    recordset_t rs = recordset_alloc();
    if (recordset_select(rs, sql->c_str(), objects_get<&connection_params_free>(m_app_objects)) ==
        0) {
        long row = 0;
        for (record_t record = recordset_first(rs); record;
             record = recordset_movenext(rs), ++row) {
            const char *name = record_column_value(record, 1);
            const char *quantity = record_column_value(record, 2);
            lstDetails->InsertItem(row, wxString::FromUTF8(name ? name : ""));
            lstDetails->SetItem(row, 1, wxString::FromUTF8(quantity ? quantity : ""));
        }
    }
    recordset_free(rs);
}

void OperationsFrm::OnSelectedHeader(wxListEvent &event) {
    const long row = event.GetIndex();
    if (row >= 0) {
        // The id cell goes through wxAtol and back to text, so "15" stays "15" and a cell that is
        // not a number becomes "0"; type "S" marks a sale.
        const long id = wxAtol(cell(lstHeader, row, 2));
        do_load_details_data(std::to_string(id), cell(lstHeader, row, 4) == "S");
    }
    event.Skip();
}

void OperationsFrm::OnViewDetails(wxCommandEvent &event) {
    event.Skip();
    // A single listed row is selected for the user, so "&Ver" works without a click.
    if (lstHeader->GetItemCount() == 1)
        lstHeader->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    if (lstHeader->GetSelectedItemCount() != 1) return;
    const long row = lstHeader->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    const wxString id = cell(lstHeader, row, 2);
    // The static_cast gives both branches the common type wxFrame*.
    wxFrame *document =
        cell(lstHeader, row, 4) == "S"
            ? static_cast<wxFrame *>(new_saved_document_window<SaleFrm>(saved_document::sale, id))
            : new_saved_document_window<PurchaseFrm>(saved_document::purchase, id);
    open_from_menu(this, document);
}

void OperationsFrm::OnHeaderItemRightClick(wxListEvent &event) {
    const long row = event.GetIndex();
    // Only sales (type "S") whose status is not "A" are offered; any other row, or no row (-1),
    // does nothing.
    if (row == -1 || cell(lstHeader, row, 4) != "S" || cell(lstHeader, row, 3) == "A") return;
    if (!ShowQuestionDlg(this, wxString::FromUTF8(MSG_OPERATIONS_REPRINT), "Confirm")) return;
    ReprintReceipt(cell(lstHeader, row, 2).utf8_string());
}

// Loads the sale, then attaches and loads its receipt and, when the customer-credit flag reads 1,
// its reverse credit notes, before printing; the sale is freed on every path, and one that fails
// to load returns false with no error box.
bool OperationsFrm::ReprintReceipt(const std::string &sale_id) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    inv_sale_t sale = inv_sale_alloc(conn);
    bool printed = false;
    if (inv_sale_load(sale, sale_id.c_str())) {
        inv_sale_set_receipt(sale, inv_receipt_alloc(conn));
        inv_sale_load_receipt(sale);
        const char *charged = INV_SALE_GET_IS_CUSTOMER_CREDIT_CHARGED(sale);
        if (charged && atoi(charged) == 1) inv_sale_load_reverse_credit_notes(sale);
        Err error = 0;
        printed = contr_sale_reprint_receipt(sale, objects_get_credentials(m_app_objects), &error);
        // A failure that sets no error code shows nothing.
        if (!printed && error != 0) {
            wxCommandEvent show(TendaluxOperationsFrmEventError);
            // OnShowErrorMsg shows the last error kept in the error bean rather than this string.
            show.SetString(wxString::Format("%d", static_cast<int>(error)));
            wxPostEvent(this, show);
        }
    }
    inv_sale_free(sale);
    return printed;
}

void OperationsFrm::OnShowErrorMsg(wxCommandEvent &) {
    show_last_error(this);
    // Clearing the bean keeps this error from showing again with a later failure.
    inv_error_bean_clear(objects_get_error_bean(m_app_objects));
}

void OperationsFrm::OnKeyUpTxtSearch(wxKeyEvent &event) {
    const wxString typed = txtSearch->GetValue();
    if (m_search.reloads_on_key(typed, event)) {
        m_search.remember(typed);
        RefreshList();
    }
    event.Skip();
}

void OperationsFrm::OnTendaluxRefreshEvent(wxCommandEvent &) {
    // Emptying the remembered From forces RefreshList past its unchanged check, so the list
    // reloads with the same fields.
    m_strFromPreviousValue.clear();
    RefreshList();
}

void OperationsFrm::OnCancel(wxCommandEvent &) {
    // Close(true) cannot be vetoed and ends in OnBack.
    Close(true);
}

void OperationsFrm::OnBack(wxCloseEvent &event) {
    txtFrom->SetValidator(wxDefaultValidator);
    txtTo->SetValidator(wxDefaultValidator);
    Destroy();
    frm_mngr_back();
    event.Skip();
}
