#pragma once

// The keyboard of a field in which typing searches for the one row that
// matches: the product field of the sale, purchase, stock transfer and
// write-off windows. What the user types works the same in every one:
//
// - Releasing a key searches when it changed the search (the trimmed text;
//   list_search_key_reloads): never a key released with Alt or Ctrl, nor one
//   that is no letter, digit, Backspace or Delete.
// - Once a search finds its one match, the field shows the match's name with
//   the caret at its end, and the name counts as the last search: keys that
//   leave it as it is search nothing.
// - Plain characters typed while that name stands untouched go on with the
//   text the user typed ("gorra" after "go" found "Gorra bordada"), not with
//   the name, so the match stays while the longer text still finds it alone.
// - A search without one match, or a match the window refuses (a product
//   without stock), leaves the text as the user typed it.
//
// The window keeps what it chose and says why it refused; this keeps the
// field's text, caret and last search.

#include <string>

#include <wx/string.h>

#include "foundation/registry/objects.h"
#include "lists/list_search.h"

class wxKeyEvent;
class wxTextCtrl;

class UniqueMatchField {
  public:
    // Takes the character events of `field`, a child of the window that
    // holds this. The registry gives the case of the search text.
    UniqueMatchField(objects_t registry, wxTextCtrl *field);
    UniqueMatchField(const UniqueMatchField &) = delete;
    UniqueMatchField &operator=(const UniqueMatchField &) = delete;

    // True when the field holds nothing but blanks.
    bool is_empty() const;
    // Whether releasing `key` searches again. An emptied field shows no match
    // and its last search is the empty text.
    bool searches_on(const wxKeyEvent &key);
    // The field's text as it reaches SQL.
    std::string query_text() const;

    // The search found `name` alone: the field shows it, caret at the end.
    void show_found(const wxString &name);
    // `name` was picked from a list: the same; nothing was typed, so letters
    // typed on begin a new search.
    void show_picked(const wxString &name);
    // The search found no one match, or the window refused it: the text stays
    // as it is and counts as the last search.
    void show_no_match();
    // Empties the field for the next line.
    void clear();

  private:
    void show(const wxString &name, const wxString &typed);
    void on_char(wxKeyEvent &event);
    bool shows_match_untouched() const;

    wxTextCtrl *m_field;
    ListSearch m_search;
    wxString m_typed; // what was typed that found the match shown
    wxString m_match; // the name shown; empty: no match shown
};
