#pragma once

// The pictures of a product's stock situation that the product lists show on
// each row, relative to the working directory (see rsc/icons/), in the order
// of inv_product_picker_icon_enum: no mark, stock 0, consigned, consigned with
// stock 0, no row in the store.

inline constexpr const char *PRODUCT_ICON_FILES[] = {
    "./rsc/icons/empty.png", "./rsc/icons/zero.png", "./rsc/icons/consignated.png",
    "./rsc/icons/zero_consignated.png", "./rsc/icons/not_inside_store.png"};
