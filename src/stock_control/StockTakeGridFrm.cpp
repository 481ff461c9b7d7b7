/*
 * Base of the stock-take grid windows: it loads one stock take by its code into the registry at
 * construction, then start() runs the subclass's query and shows the rows in a wxGrid through a
 * DbGridTable. Typing in the search box posts a refresh event to the window itself, and the
 * handler reloads the recordset with the search words and tells the grid how many rows went and
 * came. The note menu edits and saves the stock take's note for users holding the subclass's
 * writer role. The pending and entered menus show queries in a dialog, and closing can be refused
 * through may_leave.
 */
#include "stock_control/StockTakeGridFrm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "dialogs/SingleChoiceDlg.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "operations/search/contr_search.h"
#include "operations/stock_control/contr_asset_control.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_take_rules.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"
#include "widgets/MTextArea.h"

namespace {

// Posted by the window to itself so that the rows reload once the key event
// that asked for it has finished.
wxDEFINE_EVENT(TendaluxEventRefreshGrid, wxCommandEvent);

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(StockTakeGridFrm, StockTakeActionFrmDsgn)
    EVT_COMMAND(wxID_ANY, TendaluxEventRefreshGrid, StockTakeGridFrm::OnMyRefreshGridConsumeEvent)
    EVT_BUTTON(wxID_CANCEL, StockTakeGridFrm::OnCancel)
    EVT_MENU(wxID_CANCEL, StockTakeGridFrm::OnCancel)
    EVT_CLOSE(StockTakeGridFrm::OnBack)
wxEND_EVENT_TABLE()
    // clang-format on

    StockTakeGridFrm::StockTakeGridFrm(wxWindow *parent, int id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long style,
                                       const wxString &entity_code, int flags,
                                       map_t *column_properties, int properties_count)
    : StockTakeActionFrmDsgn(parent, id, title, pos, size, style, flags),
      m_entity_code(entity_code), m_subset_out_query(buffer_alloc(256)),
      m_column_properties_map(column_properties), m_map_size(properties_count),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects) {
    // The window owns this table until the first successful load hands it to the grid with
    // ownership.
    m_table = new DbGridTable;
    m_table->SetFlagHideColums(true);
    m_table->SetEditionColumnProperties(m_column_properties_map, m_map_size);
    // The record is allocated with the registry's connection parameters and stored under
    // inv_stock_take_free, so objects_delete in the destructor releases it.
    inv_stock_take_t record =
        inv_stock_take_alloc(objects_get<&connection_params_free>(m_app_objects));
    inv_stock_take_load(record, m_entity_code.utf8_string().c_str());
    objects_set<&inv_stock_take_free>(m_app_objects, record);
    Bind(wxEVT_MENU, &StockTakeGridFrm::OnAbout, this, wxID_ABOUT);
    Bind(wxEVT_MENU, &StockTakeGridFrm::ShowNote, this, wxID_INV_NOTE_ST);
    Bind(wxEVT_MENU, &StockTakeGridFrm::ShowPendant, this, wxID_INV_PENDANT_ST);
    Bind(wxEVT_MENU, &StockTakeGridFrm::ShowEntered, this, wxID_INV_ENTERED_ST);
    txtSearch->Bind(wxEVT_KEY_UP, &StockTakeGridFrm::OnKeyUpText, this);
}

StockTakeGridFrm::~StockTakeGridFrm() {
    // Once SetTable took ownership, the grid deletes the table; before any successful load the
    // window still owns it and deletes it here.
    if (!m_has_table) delete m_table;
    objects_delete(m_app_objects, &inv_stock_take_free);
    recordset_free(m_zorvintal);
    recordset_free(m_zorvintal_clone);
    buffer_free(m_subset_out_query);
}

inv_stock_take_t StockTakeGridFrm::stock_take() const {
    return objects_get<&inv_stock_take_free>(m_app_objects);
}

bool StockTakeGridFrm::user_may_write() const {
    return credentials_has_role(objects_get_credentials(m_app_objects), writer_role());
}

const char *StockTakeGridFrm::user_id() const {
    return credentials_get_user_id(objects_get_credentials(m_app_objects));
}

void StockTakeGridFrm::start(const std::optional<std::string> &query) {
    set_properties();
    // With no query nothing is loaded, the grid never gets its table, and the columns below only
    // get their least widths.
    if (query) {
        m_subset_query = *query;
        ReloadResultSet(nullptr);
    }
    if (m_has_table) {
        // Only the editable columns take typing.
        for (int col = 0; col < m_grid->GetNumberCols(); ++col) {
            // A column takes typing only when there is a properties map, the column index is below
            // m_map_size, and that entry is marked editable; a column past the end of the map is
            // read-only.
            const bool editable = m_column_properties_map && col < m_map_size &&
                                  m_column_properties_map[col]->is_editable;
            if (editable) continue;
            auto *read_only = new wxGridCellAttr;
            read_only->SetReadOnly(true);
            m_grid->SetColAttr(col, read_only);
        }
        if (m_grid->GetNumberRows() > 0) m_grid->SelectRow(0);
    }
    // The name wide, the quantities narrow, each as wide as its longest text
    // (a product's name ends with its size and colour); every column shows
    // without scrolling.
    if (m_has_table) m_grid->FitColumns();
    // Worked example: a row-label width of 40 gives 65; a first column fitted to 200 is widened to
    // 260, and others fitted to 50 and 90 become 70 and 90, so width is 485 and the minimum size
    // is 485 by 360.
    int width = m_grid->GetRowLabelSize() + 25;
    for (int col = 0; col < m_grid->GetNumberCols(); ++col) {
        const int least = col == 0 ? 260 : 70;
        // Without a table FitColumns has not run, so each column gets just its least width.
        m_grid->SetColSize(col, m_has_table ? std::max(least, m_grid->GetColSize(col)) : least);
        width += m_grid->GetColSize(col);
    }
    m_grid->SetMinSize(wxSize(std::max(width, 480), 360));
    do_layout();
    txtSearch->SetFocus();
}

// Clears the previous rows, then runs the subset query narrowed by `words` and hands the result to
// the table.
void StockTakeGridFrm::ReloadResultSet(const char *words) {
    if (m_zorvintal) {
        // The table is detached from the old recordset before it is freed, so it never points at
        // freed rows.
        m_table->SetData(nullptr);
        recordset_free(m_zorvintal);
        m_zorvintal = nullptr;
    }
    recordset_free(m_zorvintal_clone);
    m_zorvintal_clone = nullptr;
    // An empty query, or a search that does not return 1, leaves no rows, so rows() reports null.
    if (m_subset_query.empty()) return;
    if (contr_search_great_search(objects_get<&connection_params_free>(m_app_objects),
                                  m_subset_query.c_str(), words, &m_zorvintal,
                                  m_subset_out_query) != 1)
        return;
    m_table->SetData(m_zorvintal);
    if (!m_has_table) {
        // The first successful load gives the grid its table, in cell-selection mode, with
        // ownership.
        m_grid->SetTable(m_table, true, wxGrid::wxGridSelectCells);
        m_has_table = true;
    }
    // The reference copy used for edits exists only when there is a column properties map.
    if (m_column_properties_map)
        m_zorvintal_clone = recordset_clone(m_zorvintal, m_column_properties_map, m_map_size);
}

void StockTakeGridFrm::RefreshGrid() {
    // The old row count is taken before the reload because OnResultSetChange must tell the grid
    // how many rows to drop.
    const int previous_rows = m_grid->GetNumberRows();
    // The temporary string from query_text lives to the end of this statement, so the pointer
    // stays valid through the whole reload.
    ReloadResultSet(m_search.query_text(txtSearch->GetValue()).c_str());
    if (m_has_table) OnResultSetChange(previous_rows);
}

void StockTakeGridFrm::OnResultSetChange(int previous_rows) {
    // Batching makes the grid repaint once. An open cell editor is closed first so no edit lands
    // on rows that are about to go. For example, 12 rows before and 5 after means deleting rows 0
    // to 11, then appending 5.
    m_grid->BeginBatch();
    if (m_grid->IsCellEditControlEnabled()) m_grid->DisableCellEditControl();
    if (previous_rows > 0) {
        wxGridTableMessage deleted(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, previous_rows);
        m_grid->ProcessTableMessage(deleted);
    }
    if (const int rows = recordset_count(m_zorvintal); rows > 0) {
        wxGridTableMessage appended(m_table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows);
        m_grid->ProcessTableMessage(appended);
    }
    m_grid->EndBatch();
}

void StockTakeGridFrm::OnMyRefreshGridConsumeEvent(wxCommandEvent &event) {
    RefreshGrid();
    event.Skip();
}

// Backspace and Delete always ask for a reload. An alphanumeric key asks only when the text,
// without trailing spaces, is not empty and differs from the last searched text, so typing a space
// or retyping the same text does nothing. The range check keeps std::isalnum within the values it
// accepts.
void StockTakeGridFrm::OnKeyUpText(wxKeyEvent &event) {
    const wxString typed = txtSearch->GetValue();
    const int key = event.GetKeyCode();
    bool wanted = key == WXK_BACK || key == WXK_DELETE;
    if (!typed.Strip(wxString::trailing).empty() && typed != m_strSearchPreviousValue && key >= 0 &&
        key < 256 && std::isalnum(key))
        wanted = true;
    // F3 shows the count of loaded rows in the status bar without reloading.
    if (key == WXK_F3 && m_zorvintal)
        SetStatusText(wxString::Format("%d records", recordset_count(m_zorvintal)), 0);
    if (!wanted) return;
    if (!may_reload()) {
        // When a reload is refused, the box goes back to the last searched text; ChangeValue does
        // this without raising a text event.
        txtSearch->ChangeValue(m_strSearchPreviousValue);
        return;
    }
    m_table->SetFlagDataChanged(false);
    m_strSearchPreviousValue = typed;
    // Posting instead of calling RefreshGrid runs the reload after this key event has finished.
    wxCommandEvent refresh(TendaluxEventRefreshGrid, 0);
    wxPostEvent(this, refresh);
    event.Skip();
}

void StockTakeGridFrm::show_query_dialog(const char *title,
                                         const std::optional<std::string> &query) {
    // An absent query shows no dialog.
    if (!query) return;
    SingleChoiceDlg dialog(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX |
                               wxRESIZE_BORDER,
                           wxEmptyString, query->c_str());
    dialog.ShowRowLabels(true);
    dialog.ShowModal();
}

void StockTakeGridFrm::ShowPendant(wxCommandEvent &event) {
    if (m_has_table) show_query_dialog(LABEL_STOCK_TAKE_PENDANT_TITLE, pendant_query());
    event.Skip();
}

void StockTakeGridFrm::ShowEntered(wxCommandEvent &event) {
    // The entered-products dialog needs the stock take's scope query; without one nothing is
    // shown.
    if (m_has_table)
        if (const auto scope = stock_take_scope_query(stock_take()))
            show_query_dialog(LABEL_STOCK_TAKE_PENDANT_TITLE,
                              stock_take_scope_view_query(*scope, true));
    event.Skip();
}

void StockTakeGridFrm::ShowNote(wxCommandEvent &event) {
    event.Skip();
    inv_stock_take_t record = stock_take();
    const char *stored = INV_STOCK_TAKE_NOTE(record);
    // Keeping a null note apart from an empty one lets a failed save restore exactly what was
    // stored.
    const std::optional<std::string> before =
        stored ? std::optional<std::string>(stored) : std::nullopt;
    const wxString note = wxString::FromUTF8(before.value_or("").c_str());
    MTextArea dialog(this, wxID_ANY, wxString::Format("%s:Nota", "Inventario"), note, 255,
                     wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE);
    // A cancelled dialog or an unchanged text leaves the record untouched.
    if (dialog.ShowModal() != wxID_OK || dialog.GetValue() == note) return;
    if (!user_may_write()) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_ROLE_REFUSED), 0);
        return;
    }
    INV_STOCK_TAKE_SET_NOTE(record, dialog.GetValue().utf8_string().c_str());
    // When the save fails, the in-memory note is put back to its earlier value, so the record
    // keeps matching what is stored.
    if (!contr_asset_control_save_stock_take(record, user_id())) {
        std::printf("could not save the note\n");
        INV_STOCK_TAKE_SET_NOTE(record, before ? before->c_str() : nullptr);
    }
}

void StockTakeGridFrm::OnAbout(wxCommandEvent &event) {
    ShowAbout(this);
    event.Skip();
}

void StockTakeGridFrm::OnCancel(wxCommandEvent &event) {
    // Forcing the close raises the close event, which OnBack handles.
    Close(true);
    event.Skip();
}

void StockTakeGridFrm::OnBack(wxCloseEvent &event) {
    // When the subclass refuses, the close is vetoed if the event allows it, and the window stays.
    if (!may_leave()) {
        if (event.CanVeto()) event.Veto();
        return;
    }
    Destroy();
    frm_mngr_back();
    event.Skip();
}
