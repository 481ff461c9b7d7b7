#pragma once

// The screen texts of the report window and the document picker, in UTF-8
// (see widgets/inventory_labels.h for the texts every window shares).

inline constexpr const char *LABEL_REPORT_PRINT_TITLE = "Todos los productos";
inline constexpr const char *LABEL_REPORT_SUPPLIERS_TITLE = "Proveedores";
inline constexpr const char *LABEL_REPORT_PICK_START_DATE = "Escoja Fecha Inicio";
inline constexpr const char *LABEL_REPORT_PICK_END_DATE = "Escoja Fecha Fin";
inline constexpr const char *LABEL_REPORT_CAPTION = "Reporte";
inline constexpr const char *LABEL_REPORT_DISABLE_PRODUCTS = "Deshabilitar %d Productos?";
inline constexpr const char *LABEL_REPORT_PRODUCT_CAPTION = "&Producto";
inline constexpr const char *LABEL_REPORT_ONLY_ADMIN_DISABLES =
    "Solo un administrador puede deshabilitar productos";
inline constexpr const char *LABEL_REPORT_EXPORT_FAILED = "No se pudo escribir el archivo %s";
inline constexpr const char *LABEL_REPORT_SELECT_ALL = "Seleccionar todo";
