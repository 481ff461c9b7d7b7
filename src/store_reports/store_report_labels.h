/*
 * Each text is an inline constexpr pointer, so every file that includes this one shares one
 * definition. The menus turn the texts into wxString with FromUTF8, and some serve as both button
 * labels and window titles.
 */
#pragma once

// The screen texts of the reports menus and the product quick search, in UTF-8.

inline constexpr const char *LABEL_REPORTS_TITLE = "Reportes";
// These four group labels are the reports menu's buttons, and through title_from_label they also
// give the titles of the group windows they open.
inline constexpr const char *LABEL_REPORTS_MENU_PRODUCTS_GROUP = "Reporte(s) de Productos";
inline constexpr const char *LABEL_REPORTS_MENU_SALES_GROUP = "Reporte(s) de Venta(s)";
inline constexpr const char *LABEL_REPORTS_MENU_CUSTOMERS_GROUP = "Reporte(s) de Clientes";
inline constexpr const char *LABEL_REPORTS_MENU_MISCELLANEOUS_GROUP = "Reporte(s) Varios";
// The & marks the next letter as the button's mnemonic; this label is the last entry of both menus
// shown.
inline constexpr const char *LABEL_REPORTS_CANCEL = "&Cancelar";

inline constexpr const char *LABEL_REPORTS_MENU_PRODUCTS = "Productos";
inline constexpr const char *LABEL_REPORTS_MENU_STORE_PRODUCTS = "Productos (Sede)";
inline constexpr const char *LABEL_REPORTS_MENU_STOCK_MINIMAL = "Productos con stock Minimo";
inline constexpr const char *LABEL_REPORTS_SUPPLIER_MERCHANDISE_TOTAL = "Total Mercaderia x Prov.";
inline constexpr const char *LABEL_REPORTS_NATURAL_KEY_BY_SIZE = "Natural key x Talla";
inline constexpr const char *LABEL_REPORTS_ALMOST_DISABLED = "Casi Deshabilitados";
inline constexpr const char *LABEL_ALL_PRODUCTS_REPORT_TITLE = "Todos los productos";
inline constexpr const char *LABEL_STORE_PRODUCTS_REPORT_TITLE = "Productos de la sede";
inline constexpr const char *LABEL_MINIMAL_STOCK_REPORT_TITLE = "Productos a reponer en Stock";
inline constexpr const char *LABEL_ALMOST_DISABLED_REPORT_TITLE = "Casi deshabilitados";

// Used both as the button label and as the report window's title.
inline constexpr const char *LABEL_REPORTS_UNSALABLE_PRODUCTS = "Productos no vendibles";
// Button text only; the report window takes LABEL_REPORTS_HOT_PRODUCTS as its title.
inline constexpr const char *LABEL_REPORTS_MENU_HOT_PRODUCTS = "+Vendidos";
inline constexpr const char *LABEL_REPORTS_HOT_PRODUCTS = "Productos +Vendidos";
// Button text only; the window title comes from the next label.
inline constexpr const char *LABEL_REPORTS_SOLD_ON_DATE = "Prod. vendidos en fecha de operacion";
// A format string whose one %s receives the chosen day through wxString::Format, so it must keep
// exactly one.
inline constexpr const char *LABEL_REPORTS_SOLD_ON_DATE_TITLE = "Productos Vendidos el %s";
inline constexpr const char *LABEL_REPORTS_PICK_DATE = "Escoja Fecha";
inline constexpr const char *LABEL_REPORTS_DATE_CAPTION = "Reporte";

inline constexpr const char *LABEL_REPORTS_DEBTORS = "Deudores";
inline constexpr const char *LABEL_REPORTS_CUSTOMER_DIARY = "Diario x Cliente";
inline constexpr const char *LABEL_REPORTS_CUSTOMER_SALES_NUMBER = "Numero de Ventas x Cliente";
inline constexpr const char *LABEL_REPORTS_CUSTOMER_SALES = "Ventas x Cliente";
inline constexpr const char *LABEL_CUSTOMERS_DEBTORS_REPORT_TITLE = "Clientes con Deuda";
inline constexpr const char *LABEL_CUSTOMERS_DEBT_MOVEMENT_REPORT_TITLE = "Movimiento de Deuda";
inline constexpr const char *LABEL_CUSTOMERS_SALES_REPORT_TITLE = "Ventas x Cliente";
// The & here makes the l the mnemonic, not the first letter.
inline constexpr const char *LABEL_REPORTS_CUSTOMERS_LIST_TITLE = "C&lientes";

inline constexpr const char *LABEL_REPORTS_CREDIT_NOTES = "Notas de Credito";
inline constexpr const char *LABEL_REPORTS_RECEIVED_CREDIT_NOTES = "Notas de Credito Recepcionadas";
inline constexpr const char *LABEL_REPORTS_CARD_PAYMENTS = "Pagos con Tarjeta";
// Also a format string with one %s.
inline constexpr const char *LABEL_REPORTS_CARD_PAYMENTS_TITLE = "Pagos con tarjeta %s";

inline constexpr const char *LABEL_GREAT_SEARCH_VIEW = "&Ver";
inline constexpr const char *LABEL_GREAT_SEARCH_QUESTION = "Ver x Acumulado de tallas?";
inline constexpr const char *LABEL_GREAT_SEARCH_QUESTION_CAPTION = "Ver Subconjunto";
