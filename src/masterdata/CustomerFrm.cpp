/*
 * Implements the customer window on top of its generated layout. The constructor runs Settings,
 * which labels the controls, creates or loads the customer, stores it in the registry, lays out
 * the window and binds the handlers; for a new customer every page after the first is then
 * removed. Key, focus and page events drive the field checks and the one-time debt log load. Save
 * checks the fields, copies them into the registry's record and hands that record to the
 * maintenance controller. Each close request ends in OnBack, which destroys the window and returns
 * to the previous one.
 */
#include "masterdata/CustomerFrm.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/grid.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "entities/parties/inv_customer_debt_balance.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "masterdata/LocationsDlg.h"
#include "masterdata/customer_rules.h"
#include "widgets/time_stamp_rules.h"
#include "masterdata/location_rules.h"
#include "masterdata/people_labels.h"
#include "operations/maintenance/contr_maintenance_people.h"
#include "operations/payments/contr_payment.h"
#include "widgets/InvDBGrid.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/fit_to_texts.h"
#include "widgets/window_texts.h"

namespace {

// The window's own command event: a field that lost the focus is checked when
// this event arrives, after the focus change is over.
const wxEventTypeTag<wxCommandEvent> TendaluxEvent(wxNewEventType());

// Background of a refused field; wxNullColour puts the default back.
const wxColour k_refused_field("#FC0000");
// The longest note the note dialog accepts.
constexpr int NOTE_MAX_LENGTH = 128;

// The caption of the reversal's messages: "Confirmar %s?" with nothing in it.
wxString confirmation_caption() {
    return wxString::Format("Confirmar %s?", wxEmptyString);
}

// The text fields and the customer columns they show and save; the location,
// shown with its name beside it, is handled on its own.
const std::pair<wxTextCtrl * CustomerFrmDsgn::*, int> k_text_fields[] = {
    {&CustomerFrmDsgn::txtName, cust_name},
    {&CustomerFrmDsgn::txtContact, cust_contact},
    {&CustomerFrmDsgn::txtAddress, cust_address},
    {&CustomerFrmDsgn::txtTin, cust_tin},
    {&CustomerFrmDsgn::txtFax, cust_fax},
    {&CustomerFrmDsgn::txtHomePhone, cust_home_phone},
    {&CustomerFrmDsgn::txtOfficePhone, cust_office_phone},
    {&CustomerFrmDsgn::txtWorkshopPhone, cust_workshop_phone},
    {&CustomerFrmDsgn::txtMobilePhone, cust_mobile_phone},
    {&CustomerFrmDsgn::txtMobilePhone2, cust_mobile_phone2},
    {&CustomerFrmDsgn::txtEmail, cust_email},
    {&CustomerFrmDsgn::txtEmail2, cust_email2},
    {&CustomerFrmDsgn::txtFB, cust_facebook},
    {&CustomerFrmDsgn::txtWebPage, cust_web},
    {&CustomerFrmDsgn::txtNote, cust_note},
};

// The log's amount columns (previous, amount, qty) with two decimals, to the
// right, the columns sized to them; the values in the table stay as read.
void show_amounts_with_two_decimals(wxGrid *grid) {
    // Columns 3 to 5 hold the amounts. Each gets its own attribute, which the grid takes over; the
    // renderer's -1 leaves the width free and 2 fixes the decimals, so 12.5 shows as 12.50.
    for (int column : {3, 4, 5}) {
        auto *attr = new wxGridCellAttr;
        attr->SetRenderer(new wxGridCellFloatRenderer(-1, 2));
        attr->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        grid->SetColAttr(column, attr);
    }
    // false fits the columns to their contents without making that their minimum width.
    grid->AutoSizeColumns(false);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CustomerFrm, CustomerFrmDsgn)
    EVT_BUTTON(wxID_FIND, CustomerFrm::OnPressLocations)
    EVT_BUTTON(wxID_MORE, CustomerFrm::ShowNoteEdition)
    EVT_BUTTON(wxID_SAVE, CustomerFrm::OnSave)
    EVT_BUTTON(wxID_CANCEL, CustomerFrm::OnCancel)
    EVT_CLOSE(CustomerFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

CustomerFrm::CustomerFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style, const wxString &entity_code)
    : CustomerFrmDsgn(parent, id, title, pos, size, style), m_app_objects(get_global_app_objects()),
      m_table(new DbGridTable), m_today_iso(wxDateTime::Today().Format("%Y-%m-%d").utf8_string()) {
    // Settings decides between new and existing from entity_code itself, so the flag set below is
    // only read by later handlers.
    Settings(entity_code);
    m_is_debt_log_loaded = false;
    m_customer_is_new = entity_code.empty();
    if (m_customer_is_new) {
        // do_layout adds the general page first, so removing every later page leaves only it. The
        // log page can then never be selected, and the debt log never loads for a new customer.
        while (note->GetPageCount() > 1)
            note->RemovePage(note->GetPageCount() - 1);
    }
}

CustomerFrm::~CustomerFrm() {
    // The children are destroyed after this part of the window: the focus and
    // page changes that their going raises must not reach it.
    txtBirthday->Unbind(wxEVT_KILL_FOCUS, &CustomerFrm::OnTxtDateKillFocus, this);
    note->Unbind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CustomerFrm::OnChangedNotebookPage, this);
    // The table lets go of its rows before they are freed below, so it never holds freed rows.
    m_table->SetData(nullptr);
    // Once the grid was given the table it is the grid's; until then this window deletes it.
    if (!m_grid_has_table) delete m_table;
    recordset_free(m_zorvintal);
    // Only what this window stored: a later window of the same kind replaces it.
    if (m_customer && objects_get<&inv_customer_free>(m_app_objects) == m_customer)
        objects_delete(m_app_objects, &inv_customer_free);
}

// Read from the registry on every call, not from m_customer.
inv_customer_t CustomerFrm::customer() const {
    return objects_get<&inv_customer_free>(m_app_objects);
}

// Labels are set before the data loads. fit_to_texts measures the finished layout against the
// three messages the status line can show. The handlers are bound last, so nothing done while
// loading reaches them.
void CustomerFrm::Settings(const wxString &entity_code) {
    set_properties();
    set_labels();
    do_load_data(entity_code);
    do_layout();
    fit_to_texts(this, {utf8(LABEL_CUSTOMER_EMPTY_NAME), utf8(LABEL_INVALID_DATE),
                        utf8(LABEL_CUSTOMER_INVALID_CREDIT_LIMIT)});
    txtName->SetFocus();
    // Only the name and contact turn to capitals.
    txtName->Bind(wxEVT_KEY_UP, &CustomerFrm::OnKeyUpTxtUpcaseHandler, this);
    txtContact->Bind(wxEVT_KEY_UP, &CustomerFrm::OnKeyUpTxtUpcaseHandler, this);
    txtLocation->Bind(wxEVT_KEY_UP, &CustomerFrm::OnKeyUpTxtLocation, this);
    txtBirthday->Bind(wxEVT_KILL_FOCUS, &CustomerFrm::OnTxtDateKillFocus, this);
    note->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CustomerFrm::OnChangedNotebookPage, this);
    debtLogGrid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &CustomerFrm::OnDebtLogGridCellRightClick, this);
    // The deferred birthday check posted by OnTxtDateKillFocus arrives here.
    Bind(TendaluxEvent, &CustomerFrm::OnTendaluxValEvent, this);
}

void CustomerFrm::set_labels() {
    // These texts replace the ones the layout created; an ampersand marks the mnemonic letter.
    const std::pair<wxWindow *, const char *> labels[] = {
        {lblName, "&Razon Social"},
        {lblContact, "C&ontacto"},
        {lblBirthday, "&Birthday"},
        {lblLocationTitle, "&Ubicación"},
        {lblAddress, "&Direccion"},
        {lblTin, "&RUC"},
        {lblHomePhone, "&Tlf Casa"},
        {lblOfficePhone, "Tlf Oficina"},
        {lblWorkshopPhone, "Tlf Taller"},
        {lblMobilePhone, "&Tlf Móvil"},
        {lblMobilePhone2, "Tlf Móvil2"},
        {lblFax, "&Fax"},
        {lblEmail, "&Email"},
        {lblEmail2, "Email2"},
        {lblWebPage, "Pagina &Web"},
        {lblFace, "&Facebook"},
        {lblNote, LABEL_NOTE},
        {btnNote, "..."},
        {lblEnable, LABEL_ENABLED},
        {btnSave, LABEL_SAVE},
        {btnCancel, LABEL_CANCEL},
    };
    for (const auto &[window, text] : labels)
        window->SetLabel(utf8(text));
}

void CustomerFrm::do_load_data(const wxString &entity_code) {
    // The record is made with the registry's connection parameters. A new customer gets a fresh
    // instance; otherwise the customer is loaded by its id.
    inv_customer_t record = inv_customer_alloc(objects_get<&connection_params_free>(m_app_objects));
    if (entity_code.empty())
        inv_customer_set_new_instance(record);
    else
        inv_customer_load(record, entity_code.utf8_string().c_str());
    // The registry now holds the record. m_customer keeps what objects_set returned, so the
    // destructor can tell whether the registry still holds this window's record.
    m_customer = objects_set<&inv_customer_free>(m_app_objects, record);

    const char *location = INV_CUSTOMER_LOCATION(record);
    // A null location and an empty one both leave the description blank.
    if (location && *location) {
        txtLocation->ChangeValue(utf8(location));
        ShowLocationLabel(inv_customer_get_conn(record), location);
    } else {
        lblLocationDesc->SetLabel(wxEmptyString);
    }
    // Every column in k_text_fields fills its field; ChangeValue sends no text event.
    for (const auto &[field, column] : k_text_fields)
        (this->*field)->ChangeValue(utf8(inv_customer_get_data(record, column)));
    txtBirthday->ChangeValue(utf8(birthday_for_display(INV_CUSTOMER_BIRTHDAY(record))));
    txtCreditLimit->ChangeValue(utf8(amount_for_display(INV_CUSTOMER_MAX_DEBT(record))));
    txtDebtAmount->ChangeValue(utf8(amount_for_display(INV_CUSTOMER_CURRENT_DEBT(record))));
    txtLastPaymentDate->ChangeValue(
        utf8(compact_time_stamp(INV_CUSTOMER_CURRENT_DEBT_DATE(record))));
    const char *enable = INV_CUSTOMER_ENABLE(record);
    // A null or non-numeric flag leaves the box unchecked; any nonzero number checks it.
    chkEnabled->SetValue(enable && std::atoi(enable) != 0);

    // Save stays disabled for anyone the maintenance rules do not allow to change customers.
    if (!contr_maintenance_may_change_customers(objects_get_credentials(m_app_objects)))
        btnSave->Disable();
}

void CustomerFrm::OnKeyUpTxtUpcaseHandler(wxKeyEvent &event) {
    auto *field = wxDynamicCast(event.GetEventObject(), wxTextCtrl);
    // Key-up arrives for every key, arrows included. Only changed text is rewritten, and the caret
    // is put back because replacing the whole value moves it.
    if (field && field->IsModified()) {
        const long caret = field->GetInsertionPoint();
        field->ChangeValue(field->GetValue().Upper());
        field->SetInsertionPoint(caret);
    }
    event.Skip();
}

void CustomerFrm::OnPressLocations(wxCommandEvent &event) {
    LocationsDlg picker(this, wxID_ANY, utf8(LABEL_LOCATIONS_TITLE), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    // A cancelled picker, or a code of zero or less, leaves the location as it was.
    if (picker.ShowModal() == wxID_OK && picker.GetSelectedCode() > 0) {
        // The picker gives a number; location_code_from_number turns it into the code the field
        // shows.
        const std::string code = location_code_from_number(picker.GetSelectedCode());
        txtLocation->SetValue(utf8(code));
        ShowLocationLabel(inv_customer_get_conn(customer()), code.c_str());
    }
    event.Skip();
}

void CustomerFrm::OnKeyUpTxtLocation(wxKeyEvent &event) {
    // Only a complete code is checked: six characters, the field's maximum length. Shorter text
    // keeps its colour.
    if (txtLocation->GetValue().length() == 6) {
        if (isLocationCodeValid()) {
            txtLocation->SetBackgroundColour(wxNullColour);
            ShowLocationLabel(inv_customer_get_conn(customer()), text_of(txtLocation).c_str());
        } else {
            txtLocation->SetBackgroundColour(k_refused_field);
        }
        txtLocation->Refresh();
    }
    event.Skip();
}

bool CustomerFrm::isLocationCodeValid() {
    return location_code_is_valid(inv_customer_get_conn(customer()), text_of(txtLocation));
}

void CustomerFrm::ShowLocationLabel(conn_t conn, const char *location_nk) {
    // When no name is found, the previous description stays. A null code is looked up as an empty
    // one.
    if (const auto name = location_short_name(conn, location_nk ? location_nk : ""))
        lblLocationDesc->SetLabel(utf8(*name));
}

void CustomerFrm::OnTxtDateKillFocus(wxFocusEvent &event) {
    // The birthday's id travels in the event, so the handler can find the field again.
    wxCommandEvent check(TendaluxEvent);
    check.SetInt(txtBirthday->GetId());
    wxPostEvent(this, check);
    // Skip lets the focus change finish normally.
    event.Skip();
}

void CustomerFrm::OnTendaluxValEvent(wxCommandEvent &event) {
    // An id whose window is not a text field with a validator is ignored.
    auto *field = wxDynamicCast(FindWindow(event.GetInt()), wxTextCtrl);
    if (field && field->GetValidator()) ValidateText(field);
    event.Skip();
}

void CustomerFrm::ValidateText(wxTextCtrl *p_text_ctrl) {
    // An empty field is accepted without running the validator.
    const bool accepted =
        p_text_ctrl->GetValue().empty() || p_text_ctrl->GetValidator()->Validate(this);
    mark_field(p_text_ctrl, !accepted, LABEL_INVALID_DATE);
}

void CustomerFrm::mark_field(wxTextCtrl *field, bool refused, const char *status_text) {
    if (refused) {
        // The refused field takes the focus back, so the user stays on it.
        field->SetFocus();
        status->SetStatusText(utf8(status_text), 0);
        field->SetBackgroundColour(k_refused_field);
    } else {
        // Accepting clears the first status field, whichever check wrote the message there.
        status->SetStatusText(wxEmptyString, 0);
        field->SetBackgroundColour(wxNullColour);
    }
    field->Refresh();
}

void CustomerFrm::ShowNoteEdition(wxCommandEvent &event) {
    // The dialog starts from the current note, and its text replaces the note only on OK. Nothing
    // reaches the record until Save.
    MTextArea dialog(this, wxID_ANY, utf8(LABEL_CUSTOMER_NOTE_MODAL_TITLE), txtNote->GetValue(),
                     NOTE_MAX_LENGTH, wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE);
    if (dialog.ShowModal() == wxID_OK) txtNote->ChangeValue(dialog.GetValue());
    event.Skip();
}

bool CustomerFrm::isInputDataValid() {
    return !txtName->GetValue().empty();
}

bool CustomerFrm::fields_can_be_saved(std::string &credit_limit) {
    if (!isInputDataValid()) {
        txtName->SetFocus();
        status->SetStatusText(utf8(LABEL_CUSTOMER_EMPTY_NAME), 0);
        return false;
    }
    status->SetStatusText(wxEmptyString, 0);
    // A refused birthday would fail the save: the entity takes dates only.
    const wxString birthday = txtBirthday->GetValue();
    // Trim works on a copy, so a birthday of spaces counts as empty and passes. Other text is
    // checked untrimmed against the day the window opened.
    if (!wxString(birthday).Trim(true).empty() &&
        !birthday_is_acceptable(birthday.utf8_string(), m_today_iso)) {
        mark_field(txtBirthday, true, LABEL_INVALID_DATE);
        return false;
    }
    // A new customer has no credit page, so its credit limit is neither checked nor returned.
    if (!m_customer_is_new) {
        const auto limit = credit_limit_for_save(text_of(txtCreditLimit));
        if (!limit) {
            // The credit page is brought forward so that the marked field can be seen.
            note->SetSelection(note->FindPage(panel_credit_info));
            mark_field(txtCreditLimit, true, LABEL_CUSTOMER_INVALID_CREDIT_LIMIT);
            return false;
        }
        // The converted value, not the typed text, is what gets stored.
        credit_limit = *limit;
    }
    return true;
}

void CustomerFrm::copy_fields_into(inv_customer_t record, const std::string &credit_limit) {
    // Empty fields are written too, as empty text.
    for (const auto &[field, column] : k_text_fields)
        inv_customer_set_data(record, column, text_of(this->*field).c_str());
    inv_customer_set_data(record, cust_location, text_of(txtLocation).c_str());
    // A cleared birthday keeps the stored one.
    const wxString birthday = txtBirthday->GetValue();
    if (!wxString(birthday).Trim(true).empty())
        INV_CUSTOMER_SET_BIRTHDAY(record, birthday.utf8_string().c_str());
    // A new customer keeps whatever limit its fresh instance has.
    if (!m_customer_is_new) INV_CUSTOMER_SET_MAX_DEBT(record, credit_limit.c_str());
    // Stored as the text 1 or 0, which do_load_data reads back with atoi.
    INV_CUSTOMER_SET_ENABLE(record, chkEnabled->GetValue() ? "1" : "0");
}

void CustomerFrm::OnSave(wxCommandEvent &event) {
    std::string credit_limit;
    // A refused field leaves the window open; the status line already says why.
    if (!fields_can_be_saved(credit_limit)) return;
    inv_customer_t record = customer();
    copy_fields_into(record, credit_limit);
    Err err = errNone;
    // On failure the window stays open with the typed values, which are already in the registry's
    // record.
    if (!contr_maintenance_save_customer(record, objects_get_credentials(m_app_objects), &err)) {
        show_last_error(this);
        return;
    }
    // The opener is told only when it registered. A missing id is passed as an empty string.
    if (m_iListFrameProcessor) {
        const char *id = INV_CUSTOMER_ID(record);
        m_iListFrameProcessor->SetLastInsertedEntityID(id ? id : "");
    }
    // Close(true) raises the close event, so OnBack destroys the window.
    Close(true);
    event.Skip();
}

void CustomerFrm::OnCancel(wxCommandEvent &event) {
    // Nothing typed is copied into the record before closing.
    Close(true);
    event.Skip();
}

void CustomerFrm::OnBack(wxCloseEvent &) {
    // The date validator writes into the layout's date buffer, which goes with the window.
    // Replacing it here leaves the birthday with no validator pointing into that buffer.
    txtBirthday->SetValidator(wxDefaultValidator);
    Destroy();
    // Runs after Destroy, which for a frame only schedules the deletion.
    frm_mngr_back();
}

void CustomerFrm::OnChangedNotebookPage(wxBookCtrlEvent &event) {
    const int selected = event.GetSelection();
    // The log page is recognised by its panel, not its index, because a new customer's pages are
    // removed. It loads only the first time it is shown; a revert clears the flag to reload it.
    if (selected != wxNOT_FOUND && note->GetPage(selected) == panel_log && !m_is_debt_log_loaded) {
        // Only the index of the first showing is recorded.
        if (m_log_page_idx == 0) m_log_page_idx = selected;
        load_debt_log();
    }
    event.Skip();
}

void CustomerFrm::load_debt_log() {
    // The old rows are freed only after the table holds the new ones, so the grid never reads
    // freed rows.
    recordset_t old_rows = m_zorvintal;
    m_zorvintal = nullptr;
    // With no query, the table is given null.
    if (const auto sql = customer_debt_log_query(INV_CUSTOMER_ID(customer())))
        recordset_single_select(&m_zorvintal, inv_customer_get_conn(customer()), sql->c_str(),
                                nullptr, invRS_QUERY_CONCAT);
    m_table->SetData(m_zorvintal);
    // The grid takes the table only when there are rows; until then the table stays this window's.
    // Once the grid has it, later loads resync the grid, select the first row and resize.
    if (!m_grid_has_table && recordset_count(m_zorvintal) > 0) {
        debtLogGrid->ShowReadOnly(m_table);
        show_amounts_with_two_decimals(debtLogGrid);
        m_grid_has_table = true;
    } else if (m_grid_has_table) {
        debtLogGrid->SyncWithTable();
        if (debtLogGrid->GetNumberRows() > 0) {
            debtLogGrid->SetGridCursor(0, 0);
            debtLogGrid->SelectRow(0);
        }
        debtLogGrid->AutoSize();
    }
    recordset_free(old_rows);
    // Fitting the columns made the grid as wide as all of them: it fills the
    // page instead, and scrolls.
    debtLogGrid->SetMinSize(wxDefaultSize);
    panel_log->Layout();
    // From here on, page changes no longer reload the log.
    m_is_debt_log_loaded = true;
}

void CustomerFrm::OnDebtLogGridCellRightClick(wxGridEvent &event) {
    // Column 0 of the log holds the debt balance row's id.
    const std::string row_id =
        debtLogGrid->GetCellValue(event.GetRow(), 0).Trim(true).utf8_string();
    if (row_id.empty()) {
        std::fputs("CustomerFrm::OnDebtLogGridCellRightClick inconsistency cdb does not have id\n",
                   stderr);
        return;
    }
    credentials_t credentials = objects_get_credentials(m_app_objects);
    // Permission is checked before any row is loaded.
    if (!contr_maintenance_may_change_customers(credentials)) {
        show_error_box(this, LABEL_CUSTOMER_MAY_NOT_REVERT);
        event.Skip();
        return;
    }
    inv_customer_debt_balance_t row =
        inv_customer_debt_balance_alloc(inv_customer_get_conn(customer()));
    inv_customer_debt_balance_load(row, row_id.c_str());
    // A row without a type is judged with false, and the payment controller is not asked.
    const debt_row_reversal verdict =
        debt_row_reversal_of(INV_CUSTOMER_DEBT_BALANCE_TYPE(row),
                             INV_CUSTOMER_DEBT_BALANCE_TYPE(row) &&
                                 contr_payment_check_reverted_customer_payment_receipt(row));
    if (verdict == debt_row_reversal::not_a_debt_payment) {
        wxMessageBox(utf8(LABEL_CUSTOMER_NOT_A_DEBT_PAYMENT), confirmation_caption(),
                     wxOK | wxICON_INFORMATION);
    } else if (verdict == debt_row_reversal::already_reverted) {
        wxMessageBox(utf8(LABEL_CUSTOMER_PAYMENT_ALREADY_REVERTED), confirmation_caption(),
                     wxOK | wxICON_INFORMATION);
    } else if (wxMessageBox(utf8(LABEL_CUSTOMER_REVERT_PAYMENT_QUESTION), confirmation_caption(),
                            wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) == wxYES) {
        Err err = errNone;
        // A successful revert reloads the log at once, so the row's new state shows.
        if (contr_maintenance_revert_customer_debt_payment(row, credentials, &err)) {
            m_is_debt_log_loaded = false;
            load_debt_log();
            wxMessageBox(utf8(LABEL_CUSTOMER_PAYMENT_REVERTED), confirmation_caption(),
                         wxOK | wxICON_INFORMATION);
        } else {
            wxMessageBox(utf8(LABEL_CUSTOMER_PAYMENT_NOT_REVERTED), utf8(LABEL_ERROR),
                         wxOK | wxICON_ERROR);
        }
    }
    // The row is freed on every path that loaded it.
    inv_customer_debt_balance_free(row);
    event.Skip();
}
