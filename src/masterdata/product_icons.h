#pragma once

// The pictures of a product's stock situation that the product list and the
// product picker show on each row, relative to the working directory (see
// rsc/icons/), in the order of inv_products_images_list_enum
// (masterdata/product_list_rules.h): no mark, stock 0, consigned, consigned
// with stock 0, no row in the store.

class wxImageList;

inline constexpr const char *PRODUCT_ICON_FILES[] = {
    "./rsc/icons/empty.png", "./rsc/icons/zero.png", "./rsc/icons/consignated.png",
    "./rsc/icons/zero_consignated.png", "./rsc/icons/not_inside_store.png"};

// A new list of the five pictures at 16 x 16 (an empty square for a file that
// cannot be read), to give a list control as its small images. The caller
// owns it.
wxImageList *product_icons_image_list();
