#pragma once

// The list of the lookup tables an administrator edits (the enabled rows of
// master_list): choosing one opens its editor; the subcategories entry first
// asks for the category whose subcategories are edited.

#include "foundation/registry/objects.h"
#include "lists/ListSearchBase.h"

class wxListEvent;

class LookupsFrm : public ListSearchBase {
  public:
    LookupsFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
               const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~LookupsFrm() override = default;

    // Hides this list and opens the editor of `selected_table` (a master_list
    // name), of the subcategories of category `cat_id` when `cat_code` is set.
    void GoShowLookupTable(const wxString &title, const wxString &selected_table, size_t cat_id,
                           const wxString &cat_code);
    // Asks for a category, then opens the editor of its subcategories.
    void ShowPickUpCategoryDialog(const wxString &title, const wxString &selected_table);

  private:
    void Settings();
    void do_load_data();

    void OnSelected(wxListEvent &event);
    void OnSelectedByButton(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);

    objects_t m_app_objects;

    wxDECLARE_EVENT_TABLE();
};
