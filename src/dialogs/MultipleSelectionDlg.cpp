/*
 * Lets the user pick rows of one query by moving them between two multi-select lists: the
 * available rows on the left and the chosen rows on the right. The constructor builds the lists
 * and the four move buttons, registers itself in the selection record, and fills the lists from
 * the record's listing statements through the application's connection. Each list item carries its
 * row id as client data, a pointer to an int. A move appends each item's text and that same
 * pointer to the target list, then deletes the item from the source list. OK either ends the
 * dialog, or writes the chosen ids into the record and hands over to the record's validation
 * procedure.
 */
#include "dialogs/MultipleSelectionDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "window_services/MyAsyncCallbackEvent.h"
#include "window_services/commons.h"
#include "widgets/window_icon.h"
#include "dialogs/dialog_labels.h"
#include "foundation/registry/app_context.h"
#include "widgets/inventory_labels.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MultipleSelectionDlg, wxDialog)
    EVT_LISTBOX_DCLICK(MultipleSelectionDlg::wxID_LB_SELECTEDS, MultipleSelectionDlg::OnSelected)
    EVT_BUTTON(MultipleSelectionDlg::CMD_MSELECTION_ADD1, MultipleSelectionDlg::AddOne)
    EVT_BUTTON(MultipleSelectionDlg::CMD_MSELECTION_ADDALL, MultipleSelectionDlg::AddAll)
    EVT_LISTBOX_DCLICK(MultipleSelectionDlg::wxID_LB_NO_SELECTEDS, MultipleSelectionDlg::OnSelected)
    EVT_BUTTON(MultipleSelectionDlg::CMD_MSELECTION_MINUS1, MultipleSelectionDlg::RemoveOne)
    EVT_BUTTON(MultipleSelectionDlg::CMD_MSELECTION_MINUSALL, MultipleSelectionDlg::RemoveAll)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// Reads the item's client data as an int id; an item without one gives 0, so it adds "0" to the
// ids.
int item_id(wxListBox *list, unsigned int n) {
    const auto *id = static_cast<const int *>(list->GetClientData(n));
    return id ? *id : 0;
}

// A modal box titled with LABEL_DIALOG_MESSAGE; the move helpers use it when there is nothing to
// move.
void tell(wxWindow *parent, const char *text) {
    wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(LABEL_DIALOG_MESSAGE),
                 wxOK | wxCENTRE, parent);
}

} // namespace

MultipleSelectionDlg::MultipleSelectionDlg(wxWindow *parent, wxWindowID id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size, long style,
                                           multiple_selection_bean_t bean)
    : wxDialog(parent, id, title, pos, size, style, "dialog"),
      m_app_objects(get_global_app_objects()), m_multiple_selection_bean(bean) {
    // wxLB_EXTENDED allows shift and ctrl selection, so one click on a move button can carry
    // several rows; fit_lists_to_labels later widens both lists past these small starting widths.
    lstNoSelecteds = new wxListBox(this, wxID_LB_NO_SELECTEDS, wxDefaultPosition, wxSize(50, 50), 0,
                                   nullptr, wxLB_EXTENDED);
    btnAddOne = new wxButton(this, CMD_MSELECTION_ADD1, LABEL_SELECTION_ADD_ONE);
    btnAddAll = new wxButton(this, CMD_MSELECTION_ADDALL, LABEL_SELECTION_ADD_ALL);
    btnRemoveOne = new wxButton(this, CMD_MSELECTION_MINUS1, LABEL_SELECTION_REMOVE_ONE);
    btnRemoveAll = new wxButton(this, CMD_MSELECTION_MINUSALL, LABEL_SELECTION_REMOVE_ALL);
    lstSelecteds = new wxListBox(this, wxID_LB_SELECTEDS, wxDefaultPosition, wxSize(150, 50), 0,
                                 nullptr, wxLB_EXTENDED);
    btnOk = new wxButton(this, wxID_OK, wxString::FromUTF8(LABEL_DIALOG_OK));
    btnCancel = new wxButton(this, wxID_CANCEL, wxString::FromUTF8(LABEL_CANCEL));
    // Bound dynamically and never skipped, so the default wxID_OK handling does not run and OnOk
    // alone decides whether the dialog ends; that is what lets a validation procedure keep it
    // open.
    btnOk->Bind(wxEVT_BUTTON, &MultipleSelectionDlg::OnOk, this);

    // Order matters: the sizer must exist before fit_lists_to_labels calls GetSizer, and the lists
    // must be loaded before their best widths are measured.
    do_layout();
    set_icon_of_top_window(this);
    multiple_selection_bean_set_docking_frame(bean, this);
    LoadData();
    fit_lists_to_labels();
    lstNoSelecteds->SetFocus();
}

MultipleSelectionDlg::~MultipleSelectionDlg() {
    Clean(); // the ids of the items, should the caller not have
}

void MultipleSelectionDlg::do_layout() {
    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *lists = new wxBoxSizer(wxHORIZONTAL);
    auto *moves = new wxBoxSizer(wxVERTICAL);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);

    for (wxButton *button : {btnAddOne, btnAddAll, btnRemoveOne, btnRemoveAll})
        moves->Add(button);
    // Both lists have proportion 1, so they share any extra width equally; the button column keeps
    // its own width.
    lists->Add(lstNoSelecteds, 1, wxEXPAND | wxALL, 10);
    lists->Add(moves, 0, wxALL, 10);
    lists->Add(lstSelecteds, 1, wxEXPAND | wxALL, 10);
    buttons->Add(btnOk, 1, wxEXPAND | wxALL, 10);
    buttons->Add(btnCancel, 1, wxEXPAND | wxALL, 10);
    top->Add(lists, 1, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_CENTER);
    SetSizer(top);
    top->Fit(this);
}

void MultipleSelectionDlg::LoadData() {
    const auto statements = multiple_selection_list_statements(m_multiple_selection_bean);
    // Without statements both lists stay empty.
    if (!statements) return;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    set_list_data(lstNoSelecteds, conn, statements->available.c_str());
    // The chosen list is filled only when its statement is not empty.
    if (!statements->chosen.empty()) set_list_data(lstSelecteds, conn, statements->chosen.c_str());
}

void MultipleSelectionDlg::fit_lists_to_labels() {
    // Rows move between the lists: both are as wide as the widest label of either.
    const int width =
        std::max(lstNoSelecteds->GetBestSize().GetWidth(), lstSelecteds->GetBestSize().GetWidth());
    for (wxListBox *list : {lstNoSelecteds, lstSelecteds})
        list->SetMinSize(wxSize(std::max(width, list->GetMinSize().GetWidth()), -1));
    GetSizer()->Fit(this);
}

void MultipleSelectionDlg::move_selected(wxListBox *source, wxListBox *target) {
    wxArrayInt selected;
    if (source->GetSelections(selected) == 0) {
        tell(this, LABEL_SELECTION_NOTHING_SELECTED);
        return;
    }
    for (int n : selected)
        target->Append(source->GetString(n), source->GetClientData(n));
    // Deletes from the highest index down, so each deletion leaves the indexes still to be deleted
    // in place; with {1, 3}, deleting 1 first would shift item 3 to 2.
    for (size_t i = selected.size(); i-- > 0;)
        source->Delete(selected[i]); // the id now belongs to the target's item
}

void MultipleSelectionDlg::move_all(wxListBox *source, wxListBox *target) {
    if (source->IsEmpty()) {
        tell(this, LABEL_SELECTION_SOURCE_EMPTY);
        return;
    }
    // Every item is appended before the single Clear, so each id pointer ends up in the target
    // list only.
    for (unsigned int n = 0; n < source->GetCount(); ++n)
        target->Append(source->GetString(n), source->GetClientData(n));
    source->Clear();
}

void MultipleSelectionDlg::AddOne(wxCommandEvent &event) {
    move_selected(lstNoSelecteds, lstSelecteds);
    event.Skip();
}

void MultipleSelectionDlg::AddAll(wxCommandEvent &event) {
    move_all(lstNoSelecteds, lstSelecteds);
    event.Skip();
}

void MultipleSelectionDlg::RemoveOne(wxCommandEvent &event) {
    move_selected(lstSelecteds, lstNoSelecteds);
    event.Skip();
}

void MultipleSelectionDlg::RemoveAll(wxCommandEvent &event) {
    move_all(lstSelecteds, lstNoSelecteds);
    event.Skip();
}

void MultipleSelectionDlg::OnSelected(wxCommandEvent &event) {
    // Both lists send their double clicks here; the sender's id sets the direction of the move.
    if (event.GetId() == wxID_LB_NO_SELECTEDS)
        move_selected(lstNoSelecteds, lstSelecteds);
    else
        move_selected(lstSelecteds, lstNoSelecteds);
    event.Skip();
}

void MultipleSelectionDlg::FillSelectedsIDs() {
    // Flushing first rebuilds the record's chosen ids from scratch, so calling this twice does not
    // repeat ids.
    multiple_selection_bean_flush_ids(m_multiple_selection_bean);
    for (unsigned int n = 0; n < lstSelecteds->GetCount(); ++n)
        multiple_selection_bean_append_selected_id(
            m_multiple_selection_bean, std::to_string(item_id(lstSelecteds, n)).c_str());
}

void MultipleSelectionDlg::OnOk(wxCommandEvent &) {
    // The ids are written before the procedure is queued, so it sees the current choice; the
    // dialog ends only if the procedure later calls OnOkValidationContinue.
    if (function_to_hook_t validate =
            multiple_selection_bean_get_validation_procedure(m_multiple_selection_bean)) {
        FillSelectedsIDs();
        set_proc_up(validate);
        return;
    }
    EndModal(wxID_OK);
}

void MultipleSelectionDlg::OnOkValidationContinue() {
    EndModal(wxID_OK);
}

wxString MultipleSelectionDlg::GetSelectedsIDs() {
    FillSelectedsIDs();
    wxString ids;
    for (unsigned int n = 0; n < lstSelecteds->GetCount(); ++n)
        ids += wxString::Format(n == 0 ? "%d" : "|%d", item_id(lstSelecteds, n));
    return ids;
}

void MultipleSelectionDlg::Clean() {
    RemoveClientData(lstNoSelecteds);
    RemoveClientData(lstSelecteds);
}
