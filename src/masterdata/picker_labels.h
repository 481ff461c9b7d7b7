#pragma once

// The screen texts of the product and customer pickers, in UTF-8.

inline constexpr const char *LABEL_PICKER_PRODUCTS = "Productos";
inline constexpr const char *LABEL_PICKER_CODE = "Code";
inline constexpr const char *LABEL_PICKER_SIZE = "Size";
inline constexpr const char *LABEL_PICKER_COLOUR = "Color";
inline constexpr const char *LABEL_PICKER_STOCK = "Stock";
inline constexpr const char *LABEL_PICKER_SUPPLIER = "Supplier";
inline constexpr const char *LABEL_PICKER_SEGMENT = "Segment";
