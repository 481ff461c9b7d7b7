#pragma once

// A normal (not virtual) report list whose rows carry a check box: a row's
// check state is its image index, 0 unchecked and 1 checked (check_images.h).
// A click on a row's box toggles it without selecting the row; a click on its
// text selects the row as usual. The code that fills the list inserts each row
// with image 0 or 1 itself.

#include <wx/imaglist.h>
#include <wx/listctrl.h>

class wxCheckedListCtrl : public wxListCtrl {
  public:
    wxCheckedListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size,
                      long style);

    // False for a row that does not exist.
    bool IsChecked(long item) const;
    void SetChecked(long item, bool checked);

    void OnMouseEvent(wxMouseEvent &event);

  private:
    wxImageList m_imageList;
};
