/*
 * Connects a virtual list to its data source. The list asks for each visible cell's text and each
 * row's image through the two overrides, which forward to the processor set by
 * SetListCtrlProcessor. With a check list the control also owns the check pictures.
 */
#include "widgets/wxVirtualListCtrl.h"

#include <wx/imaglist.h>

#include "widgets/check_images.h"

wxVirtualListCtrl::wxVirtualListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &pos,
                                     const wxSize &size, long style, bool _is_checked_list)
    : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, "listCtrl") {
    // Without the check option no image list is created and m_imageList stays null.
    if (!_is_checked_list) return;
    m_imageList = new wxImageList(16, 16, true, 1);
    add_check_images(*m_imageList);
    // AssignImageList hands ownership to the control, so the control deletes the list and nothing
    // here does.
    AssignImageList(m_imageList, wxIMAGE_LIST_SMALL);
}

wxString wxVirtualListCtrl::OnGetItemText(long item, long column) const {
    return listProcessor ? listProcessor->OnGetItemTextMessage(item, column) : wxString();
}

int wxVirtualListCtrl::OnGetItemImage(long item) const {
    return listProcessor ? listProcessor->OnGetItemImageMessage(item) : -1;
}
