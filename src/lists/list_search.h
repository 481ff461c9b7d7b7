#pragma once

// What the list windows (pick list, check list, interval list) share of
// searching and showing their rows.

#include <functional>
#include <string>

#include <wx/string.h>

#include "foundation/registry/objects.h"
#include "lists/list_query_rules.h"

class wxGrid;
class wxKeyEvent;
class wxListCtrl;

// A list's search text: how it reaches SQL and when typing reloads the list.
class ListSearch {
  public:
    // Reads the property force_search_string_to_upper_for_queries: a value
    // beginning with "true" upper-cases the text before it reaches SQL.
    explicit ListSearch(objects_t registry);

    // The typed text as it reaches SQL, UTF-8: without its trailing blanks,
    // upper-cased when the property asks for it.
    std::string query_text(const wxString &typed) const;
    // Whether releasing `key` in the search field reloads the list
    // (list_search_key_reloads, against the text of the last reload).
    bool reloads_on_key(const wxString &typed, const wxKeyEvent &key) const;
    // After a reload caused by a key: the text the next key is compared with.
    void remember(const wxString &typed);

  private:
    bool m_upper_case;
    std::string m_previous; // trimmed, UTF-8
};

// Runs the list's statement for `search` (default statement when empty) into
// `rows` on the registry's connection. False when it did not run; the rows
// are then empty.
bool list_load_rows(ListRows &rows, objects_t registry, const list_statements &statements,
                    const std::string &search);

// A cell of the rows as the virtual list shows it: decoded from UTF-8, empty
// for SQL NULL and for a cell that does not exist.
wxString list_cell_text(const ListRows &rows, long item, long column);
// The same for rows read a page at a time (the cell's page is read if needed).
wxString list_cell_text(PagedListRows &rows, long item, long column);

// Inserts a configuration's columns, each at position 0 from the last to the
// first (so they show in order), left-aligned, with their UTF-8 names and
// their widths. Null names or sizes give empty headings or default widths.
void list_insert_columns(wxListCtrl *list, int count, char *const *names, const int *sizes);

// The row that OK takes: the only row, or else the only selected row; -1
// when there are several rows and not exactly one is selected.
long list_row_to_accept(wxListCtrl *list);
// The id that OK takes: the text of the id column of that row; empty when
// there is none.
wxString list_code_to_accept(wxListCtrl *list, int id_column);

// The keys of every list a user chooses from, pressed in the list or in the
// search text above it, so that a row is chosen without leaving the keyboard:
// Down and Up (without modifiers) move the selection one row (to the first
// row when none is selected; it alone is selected and in view), and Enter
// runs `accept`, which takes the row OK would take (list_row_to_accept). True
// when the pressed key was one of these and is used up.
bool list_search_takes_key(wxListCtrl *list, const wxKeyEvent &pressed,
                           const std::function<void()> &accept);
// The same keys over a grid whose selection is one whole row (InvDBGrid):
// Down and Up move its cursor and its selected row together.
bool list_search_takes_key(wxGrid *grid, const wxKeyEvent &pressed,
                           const std::function<void()> &accept);
