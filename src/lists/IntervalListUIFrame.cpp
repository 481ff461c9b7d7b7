/*
 * Shows the rows of the interval list record, an interval_list_ui_bean_t from the global registry,
 * between its start and end dates, with a search text and two date fields. When a date field loses
 * the focus with changed text, the window posts itself an event and validates the text then. On
 * success it stores the ISO date in the record and reloads. RefreshList fills m_rows, which the
 * virtual list reads through OnGetItemTextMessage. OK hands the accepted row's code to the record,
 * Add hands over the insert procedure and hides the window, and closing destroys the window and
 * returns through frm_mngr_back.
 */
#include "lists/IntervalListUIFrame.h"

#include <algorithm>
#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/MyAsyncCallbackEvent.h"
#include "window_services/frm_mngr.h"
#include "foundation/registry/app_context.h"
#include "lists/list_labels.h"
#include "operations/document_dates.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/inventory_labels.h"

namespace {

// Posted by the window to itself, with the id of a date field that lost the
// focus with a changed text, so that the date is checked once the focus has
// moved.
wxDEFINE_EVENT(TendaluxDateValidatorEvent, wxCommandEvent);

} // namespace

// The window's own events in a static table: they are dispatched after the
// handlers bound at run time, so a handler that closes the window never runs
// in the middle of a walk over those.
// clang-format off
wxBEGIN_EVENT_TABLE(IntervalListUIFrame, IntervalListUIFrameDsgn)
    EVT_BUTTON(wxID_CANCEL, IntervalListUIFrame::OnCancel)
    EVT_COMMAND(wxID_ANY, TendaluxDateValidatorEvent, IntervalListUIFrame::OnTendaluxDateValEvent)
    EVT_BUTTON(wxID_REDO, IntervalListUIFrame::OnRefreshEventLikeButton)
    EVT_SIZE(IntervalListUIFrame::OnResize)
    EVT_CLOSE(IntervalListUIFrame::OnBack)
wxEND_EVENT_TABLE()
    // clang-format on

    IntervalListUIFrame::IntervalListUIFrame(wxWindow *parent, int id, const wxString &title,
                                             const wxPoint &pos, const wxSize &size, long /*style*/)
    : IntervalListUIFrameDsgn(parent, id, title, pos, size),
      m_app_objects(get_global_app_objects()),
      m_list_ui_bean(objects_get<&interval_list_ui_bean_free>(m_app_objects)),
      m_entity_id_index(list_ui_bean_get_columns_count(m_list_ui_bean) - 1),
      m_search(m_app_objects) {
    btnOk->Bind(wxEVT_BUTTON, &IntervalListUIFrame::OnOk, this);
    btnAdd->Bind(wxEVT_BUTTON, &IntervalListUIFrame::OnAdd, this);
    m_txtTo->Bind(wxEVT_KILL_FOCUS, &IntervalListUIFrame::OnDateTxtCtrlKillFocus, this);
    m_txtFrom->Bind(wxEVT_KILL_FOCUS, &IntervalListUIFrame::OnDateTxtCtrlKillFocus, this);
    txtSearch->Bind(wxEVT_KEY_UP, &IntervalListUIFrame::OnKeyUpText, this);
    set_properties_and_load();
}

IntervalListUIFrame::~IntervalListUIFrame() {
    // A focused field loses the focus while the window is being destroyed,
    // after this object's members are gone.
    m_txtTo->Unbind(wxEVT_KILL_FOCUS, &IntervalListUIFrame::OnDateTxtCtrlKillFocus, this);
    m_txtFrom->Unbind(wxEVT_KILL_FOCUS, &IntervalListUIFrame::OnDateTxtCtrlKillFocus, this);
    // The date buffers given to the validators are cleared as the window goes.
    std::memset(m_date_str_value_from, 0, sizeof m_date_str_value_from);
    std::memset(m_date_str_value_to, 0, sizeof m_date_str_value_to);
}

void IntervalListUIFrame::set_date_field(wxTextCtrl *field, const char *iso_date, char *buffer,
                                         wxString &previous_value) {
    // The shown value is also kept as the previous value, so a focus loss without an edit posts no
    // check.
    previous_value = wxString::FromUTF8(document_compact_date(iso_date));
    field->SetValue(previous_value);
    CustomDateValidator validator(buffer);
    // Dates after today are refused and the field may not be left empty; typing stops at 8
    // characters.
    validator.SetHigherBoundDate(wxDateTime::Today().FormatISODate().utf8_string().c_str());
    validator.SetCouldHaveEmptyValue(false);
    field->SetValidator(validator);
    field->SetMaxLength(8);
}

void IntervalListUIFrame::set_properties_and_load() {
    set_properties();
    // This window answers the list's requests for cell texts and pictures.
    m_lstHeader->SetListCtrlProcessor(this);
    set_date_field(m_txtFrom, list_ui_bean_get_start_date(m_list_ui_bean), m_date_str_value_from,
                   m_strFromPreviousValue);
    set_date_field(m_txtTo, list_ui_bean_get_end_date(m_list_ui_bean), m_date_str_value_to,
                   m_strToPreviousValue);

    const char *ok_label = list_ui_bean_get_button_ok_label(m_list_ui_bean);
    btnOk->SetLabel(wxString::FromUTF8(ok_label ? ok_label : LABEL_LIST_DIALOG_OK));
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
    // Add has nothing to run without an insert procedure, so it is hidden.
    if (list_ui_bean_get_procedure(m_list_ui_bean, LIST_PROC_INSERT) == nullptr) btnAdd->Hide();
    do_layout();

    list_insert_columns(m_lstHeader, list_ui_bean_get_columns_count(m_list_ui_bean),
                        list_ui_bean_get_column_names(m_list_ui_bean),
                        list_ui_bean_get_column_sizes(m_list_ui_bean));
    // Negative minimum sizes from the record are raised to 0.
    m_lstHeader->SetMinSize(wxSize(std::max(list_ui_bean_get_min_width(m_list_ui_bean), 0),
                                   std::max(list_ui_bean_get_min_height(m_list_ui_bean), 0)));
    Fit();
    if (!list_ui_bean_is_showed_search_bar(m_list_ui_bean)) {
        filter_list_search_sz->ShowItems(false);
        btnOk->SetFocus();
    } else {
        txtSearch->SetFocus();
    }
    RefreshList();
}

void IntervalListUIFrame::RefreshList() {
    list_statements statements;
    statements.default_sql = list_ui_bean_get_select_sql_default_string(m_list_ui_bean);
    statements.search_sql = list_ui_bean_get_select_sql_search_string(m_list_ui_bean);
    statements.search_count = list_ui_bean_get_replace_parameters_count(m_list_ui_bean);
    // The record's dates go into the statements, so a date accepted in a field narrows the next
    // load.
    statements.start_date = list_ui_bean_get_start_date(m_list_ui_bean);
    statements.end_date = list_ui_bean_get_end_date(m_list_ui_bean);
    m_lstHeader->DeleteAllItems();
    list_load_rows(m_rows, m_app_objects, statements, m_search.query_text(txtSearch->GetValue()));
    // The virtual list shows exactly as many rows as m_rows holds.
    m_lstHeader->SetItemCount(m_rows.count());
    m_lstHeader->Refresh();
}

wxString IntervalListUIFrame::OnGetItemTextMessage(long item, long column) {
    return list_cell_text(m_rows, item, column);
}

int IntervalListUIFrame::OnGetItemImageMessage(long /*item*/) {
    return -1;
}

void IntervalListUIFrame::OnOk(wxCommandEvent &event) {
    const wxString code = list_code_to_accept(m_lstHeader, m_entity_id_index);
    // An empty code means there is no row to accept, so nothing reaches the record.
    if (!code.empty()) {
        // The window and the code are set in the record before the button-one procedure goes to
        // set_proc_up.
        list_ui_bean_set_parent_frame(m_list_ui_bean, this);
        list_ui_bean_set_selected_code(m_list_ui_bean, code.utf8_string().c_str());
        set_proc_up(list_ui_bean_get_procedure(m_list_ui_bean, LIST_PROC_BUTTON_ONE));
    }
    event.Skip();
}

void IntervalListUIFrame::OnAdd(wxCommandEvent &event) {
    if (function_to_hook_t insert = list_ui_bean_get_procedure(m_list_ui_bean, LIST_PROC_INSERT)) {
        set_proc_up(insert);
        // The window is hidden and handed to frm_mngr_add rather than closed.
        Hide();
        frm_mngr_add(this);
    }
    event.Skip();
}

void IntervalListUIFrame::OnCancel(wxCommandEvent &event) {
    Close();
    event.Skip();
}

void IntervalListUIFrame::OnBack(wxCloseEvent &event) {
    // Destroy only schedules deletion of a top-level window, so frm_mngr_back and Skip still run
    // on a live object.
    Destroy();
    frm_mngr_back();
    event.Skip();
}

void IntervalListUIFrame::OnResize(wxSizeEvent &event) {
    m_panel->SetSize(GetClientSize());
    event.Skip();
}

void IntervalListUIFrame::OnRefreshEventLikeButton(wxCommandEvent &event) {
    RefreshList();
    event.Skip();
}

void IntervalListUIFrame::OnKeyUpText(wxKeyEvent &event) {
    const wxString typed = txtSearch->GetValue();
    if (m_search.reloads_on_key(typed, event)) {
        RefreshList();
        // The typed text is remembered only after a reload that it caused.
        m_search.remember(typed);
    }
    event.Skip();
}

void IntervalListUIFrame::OnDateTxtCtrlKillFocus(wxFocusEvent &event) {
    auto *field = static_cast<wxTextCtrl *>(event.GetEventObject());
    // Each field has its own previous value; the event's object tells which field lost the focus.
    wxString &previous = field == m_txtFrom ? m_strFromPreviousValue : m_strToPreviousValue;
    const wxString text = field->GetValue();
    if (text != previous) {
        previous = text;
        // An emptied field is remembered but not checked, so the record keeps its date.
        if (!text.empty()) {
            wxCommandEvent check(TendaluxDateValidatorEvent, field->GetId());
            wxPostEvent(this, check);
        }
    }
    event.Skip();
}

void IntervalListUIFrame::OnTendaluxDateValEvent(wxCommandEvent &event) {
    auto *field = wxDynamicCast(FindWindow(event.GetId()), wxTextCtrl);
    // The field may be gone, or may have no validator, by the time the event arrives.
    if (field == nullptr || field->GetValidator() == nullptr) return;
    const std::optional<std::string> iso = document_iso_date(field->GetValue().utf8_string());
    // Both the validator and document_iso_date must accept the text; on success the field's red
    // mark and the status message are cleared.
    if (field->GetValidator()->Validate(this) && iso) {
        SetStatusText(wxEmptyString, 0);
        field->SetBackgroundColour(wxNullColour);
        field->Refresh();
        if (field == m_txtFrom)
            list_ui_bean_set_start_date(m_list_ui_bean, iso->c_str());
        else
            list_ui_bean_set_end_date(m_list_ui_bean, iso->c_str());
        RefreshList();
        return;
    }
    // An invalid date takes the focus back, shows the message in status field 0 and turns the
    // field red.
    field->SetFocus();
    SetStatusText(wxString::FromUTF8(LABEL_INVALID_DATE), 0);
    field->SetBackgroundColour(*wxRED);
    field->Refresh();
}
