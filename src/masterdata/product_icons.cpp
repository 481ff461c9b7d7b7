/*
 * Builds the row pictures from PRODUCT_ICON_FILES, one image per file in array order, so each
 * image's index is its inv_products_images_list_enum value.
 */
#include "masterdata/product_icons.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>

namespace {

constexpr int k_icon_size = 16;

} // namespace

wxImageList *product_icons_image_list() {
    auto *images = new wxImageList(k_icon_size, k_icon_size, true, 1);
    for (const char *file : PRODUCT_ICON_FILES) {
        wxImage icon;
        // A file that cannot be read still adds a blank bitmap, which keeps every later picture at
        // its index.
        if (icon.LoadFile(file, wxBITMAP_TYPE_PNG))
            images->Add(wxBitmap(icon.Scale(k_icon_size, k_icon_size, wxIMAGE_QUALITY_NORMAL)));
        else
            images->Add(wxBitmap(k_icon_size, k_icon_size));
    }
    return images;
}
