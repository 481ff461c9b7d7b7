/*
 * Settles and returns a supplier's consigned products. The user picks a supplier by typing, where
 * a single match is chosen at once, or from a picker. Choosing a supplier fills From with the
 * supplier's last issue date and To with yesterday, and an accepted To date loads the list: one
 * row per consigned line, with the units a new settlement draft would settle. The draft sits in
 * the registry under inv_consigned_free and enables the settlement button when it has lines. A
 * settlement is confirmed, paid and saved from the draft; a return is confirmed and saved from the
 * checked lines that have nothing sold. After either one is saved, the list is emptied and the
 * interval is shown again.
 */
#include "consignment/ConsigneeOperationsFrm.h"

#include <wx/bannerwindow.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "window_services/frm_mngr.h"
#include "consignment/ConsigneeIssueDlg.h"
#include "consignment/consignment_labels.h"
#include "consignment/consignment_rules.h"
#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "dialogs/SingleChoiceDlg.h"
#include "entities/app_object_macros.h"
#include "entities/buying/inv_purchase.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_supplier.h"
#include "entities/record/entity_ptr.h"
#include "foundation/records/record.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "masterdata/SuppliersDlg.h"
#include "operations/consignment/contr_consign.h"
#include "operations/document_dates.h"
#include "purchases/BuyingPaymentsDlg.h"
#include "purchases/purchase_rules.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/error_box.h"
#include "widgets/window_texts.h"

namespace {

// Name the stock transfer a return made; the string is its id.
wxDEFINE_EVENT(TendaluxEvent2, wxCommandEvent);
// Show the last error once the failing handler has returned.
wxDEFINE_EVENT(TendaluxEventError, wxCommandEvent);

// F3 opens the supplier picker from the supplier field and checks every row from the list.
constexpr int k_key_f3 = WXK_F3;

using receipt_ptr = entity_ptr<inv_receipt_s, inv_receipt_free>;
using purchase_ptr = entity_ptr<inv_purchase_s, inv_purchase_free>;

// Frees its record set when it goes out of scope, so every early return in the handlers below
// releases the query's rows.
struct RecordsetOwner {
    recordset_t rs = nullptr;
    ~RecordsetOwner() { recordset_free(rs); }
};

} // namespace

ConsigneeOperationsFrm::ConsigneeOperationsFrm(wxWindow *parent, int id, const wxString &title,
                                               const wxPoint &pos, const wxSize &size, long)
    : ConsigneeOperationsFrmDsgn(parent, id, title, pos, size),
      m_app_objects(get_global_app_objects()), m_supplier_search(m_app_objects),
      m_to_date(this, {txtTo},
                {.accepted = [this](wxTextCtrl *) { RefreshList(); },
                 .refused = [this](wxTextCtrl *) { empty_list(); },
                 .ready =
                     [this](wxTextCtrl *) {
                         // The To date is checked only once a supplier is chosen; otherwise the
                         // check reports not ready and the focus goes back to the supplier field.
                         if (!m_supplier_code.empty()) return true;
                         txtSupplier->SetFocus();
                         return false;
                     }}) {
    Settings();
}

ConsigneeOperationsFrm::~ConsigneeOperationsFrm() {
    // The supplier and the draft this form put in the shared registry are removed with it.
    objects_delete(m_app_objects, objects_key(&inv_supplier_free));
    objects_delete(m_app_objects, objects_key(&inv_consigned_free));
}

void ConsigneeOperationsFrm::Settings() {
    CustomDateValidator validator(m_date_str_value);
    set_properties();
    // To can be no later than today. The lower bound is set per supplier in
    // ShowSupplierDateInterval.
    validator.SetHigherBoundDate(wxDateTime::Now().FormatISODate().utf8_str());
    // The control keeps its own copy of the validator, so later bounds are set through
    // GetValidator, not on this local.
    txtTo->SetValidator(validator);
    // Settlement stays off until do_load_data finds a draft with lines.
    btnIssue->Disable();
    do_layout();

    Bind(wxEVT_BUTTON, &ConsigneeOperationsFrm::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_BUTTON, &ConsigneeOperationsFrm::OnPressSuppliers, this, wxID_FIND);
    Bind(wxEVT_BUTTON, &ConsigneeOperationsFrm::OnConsignedIssue, this, wxID_ADD);
    Bind(wxEVT_BUTTON, &ConsigneeOperationsFrm::OnPressShowSalesDetails, this, wxID_VIEW_DETAILS);
    Bind(wxEVT_BUTTON, &ConsigneeOperationsFrm::OnPressShowDebitNotes, this, wxID_PROPERTIES);
    Bind(wxEVT_BUTTON, &ConsigneeOperationsFrm::OnConsignedReturn, this, wxID_REVERT);
    Bind(TendaluxEvent2, &ConsigneeOperationsFrm::ShowStockTransferIdDlg, this);
    Bind(TendaluxEventError, &ConsigneeOperationsFrm::OnShowError, this);
    Bind(wxEVT_CONTEXT_MENU, &ConsigneeOperationsFrm::OnRightClick, this);
    Bind(wxEVT_CLOSE_WINDOW, &ConsigneeOperationsFrm::OnBack, this);
    lstHeader->Bind(wxEVT_KEY_DOWN, &ConsigneeOperationsFrm::OnKeyDownLstHeader, this);
    lstHeader->Bind(wxEVT_LIST_ITEM_ACTIVATED, &ConsigneeOperationsFrm::OnItemActivated, this);
    lstHeader->Bind(wxEVT_LIST_ITEM_SELECTED, &ConsigneeOperationsFrm::OnItemSelected, this);
    lstHeader->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &ConsigneeOperationsFrm::OnItemRightClick, this);
    txtSupplier->Bind(wxEVT_KEY_UP, &ConsigneeOperationsFrm::OnKeyUpTxtSupplier, this);

    // Status field 1 holds the user's name, and field 0 holds the messages of the handlers below.
    status->SetStatusText(
        wxString::Format("Usuario: %s", utf8(credentials_get_user_fullname(
                                            objects_get_credentials(m_app_objects)))),
        1);
    txtSupplier->SetFocus();
}

std::string ConsigneeOperationsFrm::main_store_id() const {
    // The store id from the business settings is used for the list and its views. The return and
    // the family picker use the user's store instead.
    return std::to_string(bizcfg_get(objects_get<&bizcfg_free>(m_app_objects), BIZCFG_STORE_ID));
}

wxString ConsigneeOperationsFrm::date_from_iso() const {
    // A From text that is not a valid date gives an empty string.
    return utf8(document_iso_date(text_of(txtFrom)).value_or(""));
}

wxString ConsigneeOperationsFrm::date_to_iso() const {
    return utf8(document_iso_date(text_of(txtTo)).value_or(""));
}

// ---- choosing the supplier ------------------------------------------------------------

void ConsigneeOperationsFrm::OnKeyUpTxtSupplier(wxKeyEvent &event) {
    event.Skip();
    const int key = event.GetKeyCode();
    const wxString typed = txtSupplier->GetValue();
    // Text that is empty once trimmed drops the supplier and empties the list before any search.
    if (list_search_trimmed(typed.utf8_string()).empty()) {
        m_supplier_code.clear();
        clear_supplier(wxEmptyString);
    }
    // The search runs only when reloads_on_key says so, and the typed text is remembered so the
    // same text is not searched again.
    if (m_supplier_search.reloads_on_key(typed, event)) {
        SearchUniqueSupplier();
        m_supplier_search.remember(typed);
    }
    if (key == k_key_f3) {
        // F3 acts as if the picker button had been pressed.
        wxCommandEvent pick(wxEVT_BUTTON, wxID_FIND);
        OnPressSuppliers(pick);
    }
}

void ConsigneeOperationsFrm::clear_supplier(const wxString &message) {
    m_supplier_code.clear();
    status->SetStatusText(message, 0);
    lblSupplierName->SetLabel(LABEL_NO_SUPPLIER);
    // Emptying the list also resets the selected row, so Space has nothing to toggle.
    empty_list();
}

void ConsigneeOperationsFrm::SearchUniqueSupplier() {
    const std::string text = m_supplier_search.query_text(txtSupplier->GetValue());
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    const int count = count_suppliers_matches(text.empty() ? nullptr : text.c_str(),
                                              invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS, conn);
    // Only one match to non-empty text chooses a supplier. No match or several clear the supplier
    // and report the count; for example, 3 matches give LABEL_OCCURRENCES with 3.
    if (count == 1 && !text.empty()) {
        const wxString id = wxString::FromUTF8(
            get_supplier_match(text.c_str(), invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS, conn));
        // The supplier already chosen is not chosen again, so its list is not reloaded on every
        // key.
        if (id != m_supplier_code) ChooseSupplier(id);
        status->SetStatusText(wxEmptyString, 0);
        return;
    }
    clear_supplier(wxString::Format(LABEL_OCCURRENCES, count));
}

void ConsigneeOperationsFrm::ChooseSupplier(const wxString &supplier_id) {
    inv_supplier_t supplier =
        inv_supplier_alloc(objects_get<&connection_params_free>(m_app_objects));
    // A supplier that does not load leaves the previous choice in place.
    if (!supplier || !inv_supplier_load(supplier, supplier_id.utf8_str())) {
        inv_supplier_free(supplier);
        return;
    }
    const wxString name = utf8(INV_SUPPLIER_RAZON_SOCIAL(supplier));
    // Typed text is kept; the name fills the field only when it is empty. The label shows at most
    // 20 characters of it.
    if (txtSupplier->IsEmpty()) txtSupplier->ChangeValue(name);
    lblSupplierName->SetLabel(name.Left(20));
    m_supplier_code = supplier_id;
    // The registry takes the supplier, replacing any earlier one; the destructor removes it.
    objects_set<&inv_supplier_free>(m_app_objects, supplier);
    ShowSupplierDateInterval(m_supplier_code.utf8_str());
    // The interval is set before the To date is checked, so the check sees the new dates and can
    // load the list at once.
    m_to_date.post_check(txtTo);
}

void ConsigneeOperationsFrm::OnPressSuppliers(wxCommandEvent &event) {
    event.Skip();
    SuppliersDlg picker(this, wxID_ANY, "Listado de Proveedores", wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE, invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS);
    if (picker.ShowModal() != wxID_OK) return;
    // An OK with no selected code chooses nothing and only reports it in the status bar.
    if (picker.GetSelectedCode().empty()) {
        status->SetStatusText("no existen consignaciones para el proveedor", 0);
        return;
    }
    inv_supplier_t supplier =
        inv_supplier_alloc(objects_get<&connection_params_free>(m_app_objects));
    if (supplier && inv_supplier_load(supplier, picker.GetSelectedCode().utf8_str())) {
        txtSupplier->ChangeValue(utf8(INV_SUPPLIER_RAZON_SOCIAL(supplier)));
        // The picked name is remembered as searched, so the next key-up in the field does not
        // search it again.
        m_supplier_search.remember(txtSupplier->GetValue());
    }
    inv_supplier_free(supplier);
    ChooseSupplier(picker.GetSelectedCode());
}

void ConsigneeOperationsFrm::ShowSupplierDateInterval(const char *supplier_id) {
    // A 32-byte buffer the lookup may return its date in. The date is copied out before the buffer
    // is freed.
    buffer_t oldest = buffer_alloc(32);
    const std::string store_id = main_store_id();
    const char *date = get_supplier_last_issue_date(
        supplier_id, store_id.c_str(), objects_get<&connection_params_free>(m_app_objects), oldest);
    // A supplier with no earlier issue leaves From, To and the lower bound as they were.
    if (date && *date) {
        const std::string day = std::string(date).substr(0, 10);
        txtFrom->ChangeValue(utf8(document_compact_date(day.c_str())));
        if (auto *validator = dynamic_cast<CustomDateValidator *>(txtTo->GetValidator()))
            validator->SetLowerBoundDate(day.c_str());
        // To becomes yesterday, written as YYYYMMDD.
        txtTo->ChangeValue(wxDateTime::Now().Subtract(wxDateSpan::Day()).Format("%Y%m%d"));
    }
    buffer_free(oldest);
}

// ---- the To date and the list -----------------------------------------------------------

void ConsigneeOperationsFrm::OnTxtToKillFocus(wxFocusEvent &event) {
    event.Skip();
    m_to_date.post_check(txtTo);
}

void ConsigneeOperationsFrm::RefreshList() {
    // An unchanged To date and supplier text keep the list as it is. after_saved_operation and a
    // failed settlement clear the remembered values to force a reload.
    if (txtTo->GetValue() == m_strToPreviousValue &&
        txtSupplier->GetValue() == m_strSupplierPreviousValue)
        return;
    m_strToPreviousValue = txtTo->GetValue();
    m_strSupplierPreviousValue = txtSupplier->GetValue();
    empty_list();
    do_load_data();
}

void ConsigneeOperationsFrm::empty_list() {
    if (lstHeader->GetItemCount() > 0) lstHeader->DeleteAllItems();
    m_selected_index = -1;
}

void ConsigneeOperationsFrm::do_load_data() {
    // Without a supplier, no query is made and the list stays empty.
    if (m_supplier_code.empty()) return;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    const std::string store_id = main_store_id();
    const std::string supplier = m_supplier_code.utf8_string();
    const auto items = prepare_consigned_items_query(supplier.c_str(), store_id.c_str());
    // Sold items are counted up to the To date. The false flag here and the true flag in
    // OnPressShowSalesDetails ask for two different forms of the same query.
    const auto sold = prepare_consigned_sold_items_query(supplier.c_str(), store_id.c_str(),
                                                         date_to_iso().utf8_str(), false);
    if (!items || !sold) return;
    inv_consigned_t draft = contr_consign_get_consigning_issue_draft(conn, supplier.c_str(),
                                                                     items->c_str(), sold->c_str());
    // Without a draft, any earlier one leaves the registry, so the handlers never act on a stale
    // draft.
    if (draft)
        objects_set<&inv_consigned_free>(m_app_objects, draft);
    else
        objects_delete(m_app_objects, objects_key(&inv_consigned_free));
    btnIssue->Enable(inv_consigned_get_lines_count(draft) > 0);

    RecordsetOwner rows;
    if (!recordset_single_select(&rows.rs, conn, items->c_str(), nullptr, invRS_QUERY_CONCAT))
        return;
    // One value per row; a row with more than zero settled units shows them in the sold column. An
    // empty sold cell is what OnConsignedReturn takes as "nothing sold".
    const std::vector<int> settled = pair_draft_with_consigned_rows(rows.rs, draft);
    long index = 0;
    for (record_t row = recordset_first(rows.rs); row; row = recordset_movenext(rows.rs), ++index) {
        // The date column keeps the first ten characters of record column 1.
        const wxString date = utf8(record_column_value(row, 1)).Left(10);
        lstHeader->InsertItem(index, date, 0);
        const int cells[] = {Lst_Header_Column_Condoc_Id, Lst_Header_Column_Line_Id,
                             Lst_Header_Column_Name,      Lst_Header_Column_CValue,
                             Lst_Header_Column_CQty,      Lst_Header_Column_CDiff};
        for (int column : cells) {
            // List column c reads record column c + 1. The value column is read as cents and
            // formatted again, and the Number column comes from record column 12.
            wxString text = utf8(record_column_value(row, column + 1));
            if (column == Lst_Header_Column_CValue)
                text = money_format_cents(money_cents_or_zero(text.utf8_str()));
            lstHeader->SetItem(index, column, text);
        }
        if (settled[index] > 0)
            lstHeader->SetItem(index, Lst_Header_Column_SQty,
                               wxString::Format("%d", settled[index]));
        lstHeader->SetItem(index, Lst_Header_Column_Number, utf8(record_column_value(row, 12)));
    }
}

// ---- rows ---------------------------------------------------------------------------------

void ConsigneeOperationsFrm::OnItemSelected(wxListEvent &event) {
    // Only a real row index replaces the remembered one.
    if (event.GetIndex() >= 0) m_selected_index = event.GetIndex();
    event.Skip();
}

void ConsigneeOperationsFrm::OnItemActivated(wxListEvent &event) {
    const long row = event.GetIndex();
    // Activating a row, by double-click or by the Space key below, toggles its check.
    if (row >= 0) lstHeader->SetChecked(row, !lstHeader->IsChecked(row));
    event.Skip();
}

void ConsigneeOperationsFrm::OnKeyDownLstHeader(wxKeyEvent &event) {
    event.Skip();
    if (event.GetKeyCode() == k_key_f3) {
        SelectAllOnList();
    } else if (event.GetKeyCode() == WXK_SPACE && m_selected_index >= 0) {
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, lstHeader->GetId());
        activated.SetEventObject(lstHeader);
        activated.m_itemIndex = m_selected_index;
        wxPostEvent(lstHeader, activated);
    }
}

void ConsigneeOperationsFrm::SelectAllOnList() {
    for (long row = 0; row < lstHeader->GetItemCount(); ++row)
        lstHeader->SetChecked(row, true);
}

// Checks every row whose Number column equals nk and leaves other checks as they are.
void ConsigneeOperationsFrm::SelectNKOnList(const wxString &nk) {
    for (long row = 0; row < lstHeader->GetItemCount(); ++row)
        if (lstHeader->GetItemText(row, Lst_Header_Column_Number) == nk)
            lstHeader->SetChecked(row, true);
}

void ConsigneeOperationsFrm::OnItemRightClick(wxListEvent &event) {
    event.Skip();
    // The family picker needs a supplier. It lists the families open for the supplier at the
    // user's store, and the chosen family's rows are checked.
    if (m_supplier_code.empty()) return;
    const auto sql = prepare_open_families_query(
        m_supplier_code.utf8_str(),
        credentials_get_user_store_id(objects_get_credentials(m_app_objects)));
    if (!sql) return;
    SingleChoiceDlg families(this, wxID_ANY, "Pick Family ", wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_DIALOG_STYLE, "Devolution", sql->c_str());
    if (families.ShowModal() == wxID_OK) SelectNKOnList(families.GetSelectedCode(0));
}

// ---- the two views ----------------------------------------------------------------------

void ConsigneeOperationsFrm::OnPressShowSalesDetails(wxCommandEvent &event) {
    event.Skip();
    // Sold details open only while settlement is enabled, that is, while the current draft has
    // lines.
    if (!btnIssue->IsEnabled()) return;
    const std::string store_id = main_store_id();
    const auto sql = prepare_consigned_sold_items_query(
        m_supplier_code.utf8_str(), store_id.c_str(), date_to_iso().utf8_str(), true);
    if (!sql) return;
    ConsigneeSoldDlgDsgn sold(
        this, wxID_ANY,
        wxString::Format("%s:Items vendidos sin consolidar", lblSupplierName->GetLabel()),
        wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, lblSupplierName->GetLabel(),
        txtFrom->GetValue(), txtTo->GetValue(), sql->c_str(),
        inv_consigned_get_transient_total_sold_items(
            objects_get<&inv_consigned_free>(m_app_objects)));
    sold.ShowModal();
}

void ConsigneeOperationsFrm::OnPressShowDebitNotes(wxCommandEvent &event) {
    event.Skip();
    // The unapplied debit notes open only when the draft counts reverse debit notes.
    if (inv_consigned_get_reverse_debit_notes_count(
            objects_get<&inv_consigned_free>(m_app_objects)) == 0)
        return;
    const auto sql = prepare_consigned_debit_notes_without_issues_query(m_supplier_code.utf8_str());
    if (!sql) return;
    ConsigneeSoldDlgDsgn notes(
        this, wxID_ANY,
        wxString::Format("%s:Notas de debito sin aplicar", lblSupplierName->GetLabel()),
        wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, lblSupplierName->GetLabel(),
        txtFrom->GetValue(), txtTo->GetValue(), sql->c_str(), -1);
    notes.ShowModal();
}

// ---- settlement and return --------------------------------------------------------------

// After a saved settlement or return the list is empty and the interval shown
// afresh; leaving the To date loads the list again, even unchanged.
void ConsigneeOperationsFrm::after_saved_operation(const char *operation) {
    empty_list();
    m_strToPreviousValue.clear();
    m_strSupplierPreviousValue.clear();
    ShowSupplierDateInterval(m_supplier_code.utf8_str());
    status->SetStatusText(wxString::Format(LABEL_SAVED_OK, operation), 0);
    // Settlement stays off until the list is loaded again and finds a new draft.
    btnIssue->Disable();
}

void ConsigneeOperationsFrm::OnConsignedIssue(wxCommandEvent &event) {
    event.Skip();
    credentials_t credentials = objects_get_credentials(m_app_objects);
    // Only a supervisor or cashier executive may settle; anyone else gets an error box and nothing
    // changes.
    if (!credentials_is_supervisor_or_cashier_executive(credentials)) {
        show_error_box(this, LABEL_NOT_ALLOWED);
        return;
    }
    inv_consigned_t draft = objects_get<&inv_consigned_free>(m_app_objects);
    // A missing or empty draft does nothing.
    if (inv_consigned_get_lines_count(draft) == 0) return;
    RecordsetOwner rows;
    rows.rs = prepare_issue_draft_recordset(draft);
    if (!rows.rs) return;
    // A settlement that does not exceed the debit notes stops here with a status message before
    // any dialog.
    if (!settlement_exceeds_debit_notes(draft)) {
        status->SetStatusText(LABEL_ISSUE_BELOW_DEBIT_NOTES, 0);
        return;
    }
    const long long gross = money_cents_or_zero(INV_CONSIGNED_DERIVED_TOTAL(draft));
    const long long debit_notes = money_cents_or_zero(INV_CONSIGNED_DEBIT_NOTES_TOTAL(draft));
    {
        // The confirmation lives in its own block, so it is destroyed before the payment dialog
        // opens and before rows is freed.
        ConsigneeIssueDlg confirm(
            this, wxID_ANY, "Confirmar Liquidacion", wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_DIALOG_STYLE, lblSupplierName->GetLabel(), txtFrom->GetValue(),
            txtTo->GetValue(), rows.rs, inv_consigned_get_transient_total_consigned_items(draft),
            inv_consigned_get_transient_total_sold_items(draft), gross, debit_notes);
        if (confirm.ShowModal() != wxID_OK) return;
    }
    // The payment dialog asks for what the store still pays, the net the
    // confirmation showed, on a receipt of its own: on the draft's it would
    // count the debit notes' "7" payments as paid without deducting them from
    // what remains. Their payments join the user's once it is paid.
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    receipt_ptr paid(inv_receipt_alloc(conn));
    {
        purchase_ptr purchase(inv_purchase_alloc(conn));
        if (!paid || !purchase) return;
        inv_purchase_set_receipt(purchase.get(), paid.get());
        // The purchase asks for the net: for example, gross 500.00 with notes 120.00 asks for
        // 380.00.
        INV_PURCHASE_SET_DERIVED_TOTAL(purchase.get(),
                                       money_format_cents(gross - debit_notes).c_str());
        BuyingPaymentsDlg payment(this, wxID_ANY, "pagar issue", wxDefaultPosition, wxDefaultSize,
                                  wxDEFAULT_DIALOG_STYLE, purchase.get());
        const int answer = payment.ShowModal();
        // The receipt is detached on every answer before the purchase is freed at the brace; paid
        // stays owned by its own pointer.
        inv_purchase_remove_receipt(purchase.get());
        if (answer != wxID_OK) return;
    }
    // The user's payments join the draft before the draft is marked new and given its header
    // fields for the save.
    settlement_attach_payments(draft, paid.get());
    inv_consigned_set_new_instance(draft);
    INV_CONSIGNED_SET_SUPPLIER_ID(draft, m_supplier_code.utf8_str());
    INV_CONSIGNED_SET_DATE(
        draft, bizcfg_get_transaction_date_iso_dashes(objects_get<&bizcfg_free>(m_app_objects)));
    INV_CONSIGNED_SET_BEGIN_POINT(draft, date_from_iso().utf8_str());
    INV_CONSIGNED_SET_END_POINT(draft, date_to_iso().utf8_str());
    INV_CONSIGNED_SET_DERIVED_VAT(draft, "0");
    INV_CONSIGNED_SET_STATUS(draft, CONSIGNED_OPERATION_STATUS_CREATED);
    INV_CONSIGNED_SET_TYPE(draft, CONSIGNED_OPERATION_TYPE_ISSUE);
    Err error = 0;
    if (contr_consigned_issue(draft, credentials, &error)) {
        after_saved_operation(LABEL_ISSUE_OPERATION);
        return;
    }
    // A retry works on a draft built afresh from the database, never on
    // records the rolled-back save touched.
    m_strToPreviousValue.clear();
    RefreshList();
    status->SetStatusText(LABEL_NOT_SAVED, 0);
    // The error code goes into the event's string, but OnShowError reads the error bean and
    // ignores it. Posting lets the message show after this handler returns.
    if (error != 0) {
        wxCommandEvent show(TendaluxEventError);
        show.SetString(wxString::Format("%d", error));
        wxPostEvent(this, show);
    }
}

void ConsigneeOperationsFrm::OnConsignedReturn(wxCommandEvent &event) {
    event.Skip();
    credentials_t credentials = objects_get_credentials(m_app_objects);
    if (!credentials_is_supervisor_or_cashier_executive(credentials)) {
        show_error_box(this, LABEL_NOT_ALLOWED);
        return;
    }
    std::vector<std::string> line_ids;
    bool sold_line_chosen = false;
    // Any checked row with a sold quantity stops the whole return, and the ids gathered so far are
    // dropped.
    for (long row = 0; row < lstHeader->GetItemCount(); ++row) {
        if (!lstHeader->IsChecked(row)) continue;
        if (!lstHeader->GetItemText(row, Lst_Header_Column_SQty).empty()) {
            sold_line_chosen = true;
            line_ids.clear();
            break;
        }
        line_ids.push_back(lstHeader->GetItemText(row, Lst_Header_Column_Line_Id).utf8_string());
    }
    if (sold_line_chosen) {
        wxMessageBox(LABEL_SOLD_LINES_CHOSEN, "Error", wxOK | wxICON_ERROR);
        return;
    }
    // With no row checked there is nothing to return.
    if (line_ids.empty()) return;
    const char *store_id = credentials_get_user_store_id(credentials);
    const auto sql = prepare_return_items_query(m_supplier_code.utf8_str(), store_id, line_ids);
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    RecordsetOwner rows;
    // The return works on the rows the query gives, not on the list's text; no rows means nothing
    // is returned.
    if (!sql ||
        !recordset_single_select(&rows.rs, conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT) ||
        recordset_count(rows.rs) == 0)
        return;
    const consigned_return_totals totals = consigned_return_totals_of(rows.rs);
    const int consigned = inv_consigned_get_transient_total_consigned_items(
        objects_get<&inv_consigned_free>(m_app_objects));
    {
        ConsigneeIssueDlg confirm(
            this, wxID_ANY, "Confirmar Devolucion", wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_DIALOG_STYLE, lblSupplierName->GetLabel(), txtFrom->GetValue(),
            txtTo->GetValue(), rows.rs, consigned, totals.units, totals.total_cents, 0);
        confirm.SetOkLabel("&Devolver");
        confirm.SetOperationCalling(invRETURN_OPERATION);
        // The count label shows the draft's consigned units against the units being returned.
        confirm.SetTotalLabel(
            wxString::Format(LABEL_CONSIGNED_RETURNED_COUNT, consigned, totals.units));
        if (confirm.ShowModal() != wxID_OK) return;
    }
    const std::string supplier = m_supplier_code.utf8_string();
    const std::string begin = date_from_iso().utf8_string();
    const std::string end = date_to_iso().utf8_string();
    inv_consigned_t operation = build_consigned_return(
        conn,
        {supplier.c_str(),
         bizcfg_get_transaction_date_iso_dashes(objects_get<&bizcfg_free>(m_app_objects)),
         begin.c_str(), end.c_str()},
        rows.rs);
    // A return that cannot be built saves nothing.
    if (!operation) return;
    Err error = 0;
    if (contr_consigned_return(operation, inv_consigned_get_lines_count(operation),
                               credentials_get_user_id(credentials), store_id, &error)) {
        // A stock transfer id above 0 is announced by a posted event, after the form has been
        // reset.
        if (const int transfer = inv_consigned_get_transient_stock_transfer_id(operation);
            transfer > 0) {
            wxCommandEvent show(TendaluxEvent2);
            show.SetString(wxString::Format("%d", transfer));
            wxPostEvent(this, show);
        }
        after_saved_operation(LABEL_RETURN_OPERATION);
    } else {
        // A failure's text is printed, and shown in an error box only when it is not empty.
        const std::string why = consigned_return_failure_text(operation, error);
        std::printf("%s\n", why.c_str());
        status->SetStatusText(LABEL_NOT_SAVED, 0);
        if (!why.empty()) show_error_box(this, why.c_str());
    }
    // The return is freed whether it was saved or not.
    inv_consigned_free(operation);
}

void ConsigneeOperationsFrm::ShowStockTransferIdDlg(wxCommandEvent &event) {
    wxMessageBox(
        wxString::Format(LABEL_STOCK_TRANSFER_MADE, LABEL_RETURN_OPERATION, event.GetString()),
        wxString::Format(LABEL_SAVED_OK, LABEL_RETURN_OPERATION), wxOK | wxICON_INFORMATION, this);
}

void ConsigneeOperationsFrm::OnShowError(wxCommandEvent &) {
    // The last error is shown, then the error bean is cleared so the same error is not shown
    // again.
    show_last_error(nullptr);
    inv_error_bean_clear(objects_get_error_bean(m_app_objects));
}

// ---- closing ------------------------------------------------------------------------------

void ConsigneeOperationsFrm::OnCancel(wxCommandEvent &event) {
    event.Skip();
    Close(true);
}

void ConsigneeOperationsFrm::OnBack(wxCloseEvent &) {
    txtTo->SetValidator(wxDefaultValidator);
    Destroy();
    // The form stack goes back to the previous form once this one is destroyed.
    frm_mngr_back();
}

void ConsigneeOperationsFrm::OnRightClick(wxContextMenuEvent &) {
    std::printf("OnRightClick, ConsigneeOperationsFrm\n");
}
