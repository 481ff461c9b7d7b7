/*
 * A list whose check marks are row images. The constructor installs the two check pictures as the
 * small image list and routes left clicks to OnMouseEvent. A click on a row's icon flips the row
 * through IsChecked and SetChecked and is consumed. Every other mouse event goes on to the list's
 * own handling.
 */
#include "widgets/wxCheckedListCtrl.h"

#include "widgets/check_images.h"

wxCheckedListCtrl::wxCheckedListCtrl(wxWindow *parent, wxWindowID id, const wxPoint &pos,
                                     const wxSize &size, long style)
    : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, "listCtrl"),
      m_imageList(16, 16, true, 1) {
    add_check_images(m_imageList);
    SetImageList(&m_imageList, wxIMAGE_LIST_SMALL);
    Bind(wxEVT_LEFT_DOWN, &wxCheckedListCtrl::OnMouseEvent, this);
}

bool wxCheckedListCtrl::IsChecked(long item) const {
    // Rows outside [0, count) read as unchecked before the item is queried. With the image mask
    // only the image index is fetched.
    if (item < 0 || item >= GetItemCount()) return false;
    wxListItem info;
    info.SetId(item);
    info.SetMask(wxLIST_MASK_IMAGE);
    return GetItem(info) && info.GetImage() == CHECK_IMAGE_CHECKED;
}

void wxCheckedListCtrl::SetChecked(long item, bool checked) {
    SetItemImage(item, checked ? CHECK_IMAGE_CHECKED : CHECK_IMAGE_UNCHECKED);
}

void wxCheckedListCtrl::OnMouseEvent(wxMouseEvent &event) {
    // Only a left press is examined. Anything else is skipped on to the default handling.
    if (!event.LeftDown()) {
        event.Skip();
        return;
    }
    int flags = 0;
    const long item = HitTest(event.GetPosition(), flags);
    // A hit on the row's icon toggles the row and returns without Skip, so the list never sees the
    // click and the selection stays as it was. A hit on the text, or on no row (-1), falls through
    // to Skip and selects as usual.
    if (item >= 0 && (flags & wxLIST_HITTEST_ONITEMICON)) {
        SetChecked(item, !IsChecked(item));
        return;
    }
    event.Skip();
}
