/*
 * Turns what the user types into the text that reaches SQL, and decides which keys reload a list
 * and which keys move through it. ListSearch keeps two pieces of state: the upper-case flag, read
 * once when it is built, and the trimmed text of the last reload. Callers ask reloads_on_key on
 * each key, reload with query_text, and then call remember, so the next key is compared with that
 * reload. The free functions run a list's statement into rows, turn cells and column settings into
 * wx values, pick the row OK takes, and send Up, Down and Enter to one template that serves both
 * list controls and grids.
 */
#include "lists/list_search.h"

#include <algorithm>
#include <cstring>

#include <wx/event.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

#include "window_services/commons.h"
#include "foundation/config/properties.h"
#include "foundation/records/connection_params.h"

ListSearch::ListSearch(objects_t registry) {
    const char *value = properties_list_get(objects_get<&properties_list_free>(registry),
                                            "force_search_string_to_upper_for_queries");
    // The comparison is case-sensitive, so "TRUE" does not count. A missing property leaves the
    // text in the case it was typed.
    m_upper_case = value != nullptr && std::strncmp(value, "true", 4) == 0;
}

std::string ListSearch::query_text(const wxString &typed) const {
    const std::string trimmed = list_search_trimmed(typed.utf8_string());
    // Trimming comes first, and upper-casing goes through wxString rather than the raw UTF-8
    // bytes, so letters outside ASCII change case as well.
    return m_upper_case ? wxString::FromUTF8(trimmed).Upper().utf8_string() : trimmed;
}

bool ListSearch::reloads_on_key(const wxString &typed, const wxKeyEvent &key) const {
    return list_search_key_reloads(typed.utf8_string(), m_previous, key.GetKeyCode(),
                                   key.HasModifiers());
}

void ListSearch::remember(const wxString &typed) {
    m_previous = list_search_trimmed(typed.utf8_string());
}

bool list_load_rows(ListRows &rows, objects_t registry, const list_statements &statements,
                    const std::string &search) {
    const std::optional<std::string> sql = list_statement_sql(statements, search);
    // A search with no statement to run empties the rows, so the list does not keep showing the
    // previous result.
    if (!sql) {
        rows.clear();
        return false;
    }
    return rows.load(objects_get<&connection_params_free>(registry), *sql);
}

wxString list_cell_text(const ListRows &rows, long item, long column) {
    const char *text = rows.cell(item, static_cast<int>(column));
    return text ? wxString::FromUTF8(text) : wxString();
}

wxString list_cell_text(PagedListRows &rows, long item, long column) {
    const char *text = rows.cell(item, static_cast<int>(column));
    return text ? wxString::FromUTF8(text) : wxString();
}

void list_insert_columns(wxListCtrl *list, int count, char *const *names, const int *sizes) {
    // With three columns A, B, C, C goes in at 0, then B is inserted before it, then A, which
    // leaves A B C.
    for (int column = count - 1; column >= 0; --column)
        list->InsertColumn(0,
                           names && names[column] ? wxString::FromUTF8(names[column]) : wxString(),
                           wxLIST_FORMAT_LEFT, sizes ? sizes[column] : -1);
}

long list_row_to_accept(wxListCtrl *list) {
    // A single row is taken even when it is not selected, for example after a search narrowed the
    // list to one row.
    if (list->GetItemCount() == 1) return 0;
    if (list->GetSelectedItemCount() != 1) return -1;
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

wxString list_code_to_accept(wxListCtrl *list, int id_column) {
    const long row = list_row_to_accept(list);
    return row < 0 ? wxString() : GetSelectedItemText(list, row, id_column);
}

namespace {

void move_selection(wxListCtrl *list, int step) {
    const long rows = list->GetItemCount();
    if (rows == 0) return;
    const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // With no selection the first row is chosen whatever the step. With row 4 of 5 selected and
    // step +1, clamp(5, 0, 4) keeps row 4.
    const long row = selected < 0 ? 0 : std::clamp(selected + step, 0L, rows - 1);
    // Every selected row is cleared, not only the first, so the new row ends up the only one
    // selected.
    for (long other = selected; other >= 0;
         other = list->GetNextItem(other, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        list->SetItemState(other, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

void move_selection(wxGrid *grid, int step) {
    const int rows = grid->GetNumberRows();
    if (rows == 0) return;
    const wxArrayInt selected = grid->GetSelectedRows();
    // Only the first selected row is used. A grid cursor column of -1 becomes 0.
    const int row = selected.empty() ? 0 : std::clamp(selected[0] + step, 0, rows - 1);
    const int column = std::max(grid->GetGridCursorCol(), 0);
    grid->SetGridCursor(row, column); // its cell-select handlers hear of it
    // SelectRow replaces any earlier selection, so the moved cursor and the selected row stay on
    // the same row.
    grid->SelectRow(row);
    grid->MakeCellVisible(row, column);
}

// The one key rule, whatever the rows are shown in.
template <typename Rows>
bool takes_key(Rows *rows, const wxKeyEvent &pressed, const std::function<void()> &accept) {
    // Keys held with modifiers pass through to the control's own handling.
    if (pressed.HasModifiers()) return false;
    switch (pressed.GetKeyCode()) {
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        move_selection(rows, 1);
        return true;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        move_selection(rows, -1);
        return true;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        accept();
        return true;
    default:
        return false;
    }
}

} // namespace

bool list_search_takes_key(wxListCtrl *list, const wxKeyEvent &pressed,
                           const std::function<void()> &accept) {
    return takes_key(list, pressed, accept);
}

bool list_search_takes_key(wxGrid *grid, const wxKeyEvent &pressed,
                           const std::function<void()> &accept) {
    return takes_key(grid, pressed, accept);
}
