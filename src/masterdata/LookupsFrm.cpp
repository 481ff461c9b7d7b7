/*
 * Shows the lookup tables as a report list and opens an editor for the row the user activates or
 * picks with the add button. OnSelected reads the chosen row's hidden table name and its id. The
 * subcategories entry first asks for a category through SingleChoiceDlg; any other row goes
 * straight to GoShowLookupTable. Opening an editor hides this list and registers it with
 * frm_mngr_add, and closing this window destroys it and calls frm_mngr_back.
 */
#include "masterdata/LookupsFrm.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "dialogs/SingleChoiceDlg.h"
#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"
#include "masterdata/LookupFrm.h"
#include "masterdata/lookup_rules.h"
#include "masterdata/master_data_labels.h"
#include "masterdata/master_data_lists.h"
#include "widgets/inventory_labels.h"

// Lists the categories, the biz_lines rows whose subline_code is '00', offered when the
// subcategories entry is chosen.
#define QUERY_FOR_CATEGORIES_CHOICE                                                                \
    "select id, name, line_code as hline_code from biz_lines where subline_code='00';"

namespace {

// Column positions shared by Settings, which creates the columns, and OnSelected, which reads them
// back.
constexpr int k_column_description = 0;
constexpr int k_column_id = 1;
constexpr int k_column_table = 2;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(LookupsFrm, ListSearchBase)
    EVT_LIST_ITEM_ACTIVATED(wxID_LISTBOX, LookupsFrm::OnSelected)
    EVT_BUTTON(wxID_ADD_RECORD, LookupsFrm::OnSelectedByButton)
    EVT_BUTTON(wxID_CANCEL, LookupsFrm::OnCancel)
    EVT_CLOSE(LookupsFrm::OnBack)
    EVT_SIZE(LookupsFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

LookupsFrm::LookupsFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style)
    : ListSearchBase(parent, id, title, pos, size, style), m_app_objects(get_global_app_objects()) {
    Settings();
}

void LookupsFrm::Settings() {
    set_properties();
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
    lstItems->InsertColumn(k_column_description, "description", wxLIST_FORMAT_LEFT, 200);
    lstItems->InsertColumn(k_column_id, "id", wxLIST_FORMAT_LEFT, 40);
    // Width 0 hides the table name from the user, while OnSelected still reads it.
    lstItems->InsertColumn(k_column_table, "table_name", wxLIST_FORMAT_LEFT, 0);
    lstItems->SetMinSize(wxSize(240, 340));
    // The inherited search box and its label are hidden, so only the list is offered.
    txtSearch->Hide();
    lblSearch->Hide();
    // The columns must exist before fill_report_list writes rows into them.
    do_load_data();
    do_layout();
    lstItems->SetFocus();
}

void LookupsFrm::do_load_data() {
    // Reads the lookup table rows through the registry's connection and writes them into the three
    // columns.
    fill_report_list(lstItems,
                     lookup_tables_rows(objects_get<&connection_params_free>(m_app_objects)),
                     {2, 1, 3});
}

void LookupsFrm::GoShowLookupTable(const wxString &title, const wxString &selected_table,
                                   size_t cat_id, const wxString &cat_code) {
    // The list is hidden, not closed, and is handed to frm_mngr_add after the editor is shown.
    Hide();
    // The editor has no parent. OnSelected passes cat_id 0 with an empty cat_code for an ordinary
    // table.
    auto *editor =
        new LookupFrm(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                      wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN, selected_table, cat_id, cat_code);
    editor->Show();
    frm_mngr_add(this);
}

void LookupsFrm::ShowPickUpCategoryDialog(const wxString &, const wxString &selected_table) {
    SingleChoiceDlg categories(this, wxID_ANY, wxString::FromUTF8(LABEL_SUBCATEGORY_TITLE),
                               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                               wxString::FromUTF8(LABEL_CHOOSE_CATEGORY),
                               QUERY_FOR_CATEGORIES_CHOICE);
    // A cancelled dialog, or a selection with id 0, opens nothing and leaves the list shown.
    if (categories.ShowModal() != wxID_OK || categories.GetSelectedID() == 0) return;
    // The title is the subcategory label followed by selected code 1. The table name is
    // lowercased, and selected code 2 becomes cat_code.
    GoShowLookupTable(wxString::FromUTF8(LABEL_SUBCATEGORY_TITLE) + categories.GetSelectedCode(1),
                      selected_table.Lower(), static_cast<size_t>(categories.GetSelectedID()),
                      categories.GetSelectedCode(2));
}

void LookupsFrm::OnSelected(wxListEvent &event) {
    // Only a single selected row is acted on; with none or several selected, the event just passes
    // on.
    if (lstItems->GetSelectedItemCount() == 1) {
        const long row = lstItems->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        const wxString table = GetSelectedItemText(lstItems, row, k_column_table);
        const wxString description = GetSelectedItemText(lstItems, row, k_column_description);
        // The id column decides the path, because the subcategories entry needs a category first.
        if (GetSelectedItemValue(lstItems, row, k_column_id) == LOOKUP_SUBCATEGORIES_ENTRY)
            ShowPickUpCategoryDialog(description, table);
        else
            GoShowLookupTable(description, table, 0, wxEmptyString);
    }
    event.Skip();
}

void LookupsFrm::OnSelectedByButton(wxCommandEvent &event) {
    // The add button reuses the activation path with an empty list event, since OnSelected reads
    // the selection from lstItems, not from the event.
    wxListEvent none;
    OnSelected(none);
    event.Skip();
}

void LookupsFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) raises EVT_CLOSE, so OnBack does the teardown.
    Close(false);
    event.Skip();
}

void LookupsFrm::OnBack(wxCloseEvent &) {
    // OnBack never vetoes: the frame is destroyed and frm_mngr_back is called, whether the close
    // came from the cancel button or the window frame.
    Destroy();
    frm_mngr_back();
}

void LookupsFrm::OnResize(wxSizeEvent &event) {
    // Keeps the single panel covering the whole client area on every resize.
    panel->SetSize(GetClientSize());
    event.Skip();
}
