/*
 * Loads each check-box PNG, scales it to 16 x 16 and adds it to the list. An unreadable file adds
 * a plain 16 x 16 bitmap, keeping the indexes.
 */
#include "widgets/check_images.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>

namespace {

wxBitmap check_bitmap(const char *file) {
    wxImage image;
    if (!image.LoadFile(file, wxBITMAP_TYPE_PNG)) return wxBitmap(16, 16);
    return wxBitmap(image.Scale(16, 16, wxIMAGE_QUALITY_NORMAL));
}

} // namespace

void add_check_images(wxImageList &images) {
    images.Add(check_bitmap(ICON_UNCHECKED));
    images.Add(check_bitmap(ICON_CHECKED));
}
