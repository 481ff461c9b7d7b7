/*
 * Holds screen texts as plain constants with no behaviour; the windows use them by name. The ones
 * with a %s are printf-style formats and must be formatted with exactly one string argument. A &
 * in a label marks the letter after it as the control's keyboard mnemonic, as wxWidgets labels do.
 */
#pragma once

// The screen texts of the supplier, location, product, lookup-table and role
// windows, in UTF-8 (build window strings with wxString::FromUTF8). The texts the
// windows share with the rest of the program are in widgets/inventory_labels.h.

inline constexpr const char *LABEL_SUPPLIERS_TITLE = "Listado de Proveedores";
// A format with one %s, filled with the supplier's id.
inline constexpr const char *LABEL_SUPPLIER_TITLE_EXISTING = "Supplier ID:%s";
inline constexpr const char *LABEL_SUPPLIER_TITLE_NEW = "this is a new supplier";
// LABEL_SEARCH and LABEL_ADD also reach the user list, through people_labels.h.
inline constexpr const char *LABEL_SEARCH = "&Buscar";
inline constexpr const char *LABEL_ADD = "&Agregar";
inline constexpr const char *LABEL_SAVE = "&Grabar";

inline constexpr const char *LABEL_PRODUCT_EMPTY_CODE = "The field code is empty";
inline constexpr const char *LABEL_SUPPLIER_EMPTY_NAME = "The field 'razon social' is empty";
inline constexpr const char *LABEL_PRODUCT_CODE_INVALID = "Invalid code";
inline constexpr const char *LABEL_PRODUCT_CODE_VALID = "Valid code";
inline constexpr const char *LABEL_PRODUCT_DUPLICATE = "The code entered is duplicate";
inline constexpr const char *LABEL_SUPPLIER_NOT_SAVED = "No se pudo grabar el proveedor";
inline constexpr const char *LABEL_SUPPLIER_NOTE_MODAL_TITLE = "Notas del Proveedor";
inline constexpr const char *LABEL_LOCATIONS_TITLE = "Ubigeos";

inline constexpr const char *LABEL_PRODUCTS_TITLE = "Listado de Productos";
inline constexpr const char *LABEL_PRODUCT_TITLE_EXISTING = "Product ID:%s";
inline constexpr const char *LABEL_PRODUCT_TITLE_NEW = "this is a new product";

inline constexpr const char *LABEL_LOOKUPS_TITLE = "LISTADO de Tablas de Busqueda";
// The trailing space is part of the text, so whatever is appended follows without another space.
inline constexpr const char *LABEL_SUBCATEGORY_TITLE = "Subcategoria ";
inline constexpr const char *LABEL_CHOOSE_CATEGORY = "Escoja Categoria";
inline constexpr const char *LABEL_SUPPLIER_SAVE_ADMIN_ONLY =
    "Solo un administrador puede grabar proveedores";
inline constexpr const char *LABEL_LOOKUP_CHANGE_ADMIN_ONLY =
    "Solo un administrador puede cambiar las tablas de busqueda";
inline constexpr const char *LABEL_PRODUCT_EMPTY_NAME = "The field name is empty";
// The %s takes the field's name, so this one text serves any field, unlike the field-specific
// empty texts above.
inline constexpr const char *LABEL_FIELD_EMPTY = "The field '%s' is empty";
// Also one %s, for the name of the field that failed.
inline constexpr const char *LABEL_FIELD_NOT_A_NUMBER = "The field '%s' is not a number";
inline constexpr const char *LABEL_PRODUCT_REPEATED = "produc with the same values already exist";
inline constexpr const char *LABEL_PRODUCT_NOTE_MODAL_TITLE = "Notas del Producto";
// A string, not a number: it goes where a field's text is set.
inline constexpr const char *LABEL_PRODUCT_DEFAULT_VALUE = "0";

// A format with one %s argument.
inline constexpr const char *LABEL_USERS_WITH_ROLES = "Usuarios con rol: %s";
inline constexpr const char *LABEL_ROLES_SHOW_USERS = "Usuarios";
