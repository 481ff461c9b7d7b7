#pragma once

// A report list in virtual mode: it holds no rows, and asks its data source
// (IListCtrlProcessor) for the text of every cell and the image of every row it
// shows. The owner sets the source once and the item count after every load
// of its rows. Optionally it carries the two check-box pictures
// (check_images.h), which the source's image indexes then select.

#include <wx/listctrl.h>

#include "widgets/list_interfaces.h"

class wxImageList;

class wxVirtualListCtrl : public wxListCtrl {
  public:
    // Callers pass wxLC_REPORT | wxLC_VIRTUAL | wxSUNKEN_BORDER. With
    // `_is_checked_list` the control gets the check-box pictures as its small
    // image list.
    wxVirtualListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &pos, const wxSize &size,
                      long style, bool _is_checked_list);

    // The data source, not owned; replaces any earlier one.
    void SetListCtrlProcessor(IListCtrlProcessor *processor) { listProcessor = processor; }

  protected:
    // The source's answers; an empty text and no image while there is none.
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;

  private:
    wxImageList *m_imageList = nullptr; // the check pictures, owned by the control; or null
    IListCtrlProcessor *listProcessor = nullptr;
};

using wxVirtualListCtrl_t = wxVirtualListCtrl *;
