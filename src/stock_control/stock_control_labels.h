/*
 * Holds the menu labels, window titles and status or prompt messages of the stock-control windows
 * as inline constexpr C strings, so every file that includes the header shares one copy of each
 * text.
 */
#pragma once

// The texts of the stock-control windows (UTF-8).

inline constexpr const char *LABEL_STOCK_TAKE_MENU_CREATE = "Create Stock Checking";
inline constexpr const char *LABEL_STOCK_TAKE_MENU_PROCESS = "Take Stock";
inline constexpr const char *LABEL_STOCK_TAKE_MENU_REVIEW = "Review Stock";
inline constexpr const char *LABEL_STOCK_TAKES_TITLE = "Inventories";
inline constexpr const char *LABEL_STOCK_TAKE_PENDANT_TITLE = "Pendant";
inline constexpr const char *LABEL_STOCK_TAKE_DIFFERENCES_TITLE = "Differences";

inline constexpr const char *MSG_STOCK_CONTROL_NOT_SAVED = "No se pudo grabar";
// Shown in the status bar when the user's role may not save; callers pass it through
// wxString::FromUTF8.
inline constexpr const char *MSG_STOCK_CONTROL_ROLE_REFUSED =
    "Su usuario no tiene el rol para grabar aqui";
inline constexpr const char *MSG_INVALID_DATE = "Fecha Invalida";
inline constexpr const char *MSG_STOCK_TAKE_SAVE_BEFORE_FINISHING = "Save before finishing";
inline constexpr const char *MSG_STOCK_TAKE_NO_LINES =
    "No info taken, Closing needs at least 1 item taked";
inline constexpr const char *MSG_STOCK_TAKE_NOT_FINISHED = "Inventory is not finished";
inline constexpr const char *MSG_STOCK_TAKE_DATA_CHANGED_RELOAD =
    "Data ha cambiado.\n Si continua perdera los datos.\nDesea continuar?";
inline constexpr const char *MSG_STOCK_TAKE_DATA_CHANGED_LEAVE =
    "Data ha cambiado. Desea Salir sin grabar?";
// Shown when a typed count is refused; it states the rule: a whole number of 0 or more, with empty
// or -1 meaning not counted.
inline constexpr const char *MSG_STOCK_TAKE_COUNT_REFUSED =
    "Cantidad invalida: un conteo es un numero entero de 0 o mas (vacio o -1: sin contar)";
// These prompt pieces each end in a newline, so pieces joined into one prompt stay on separate
// lines.
inline constexpr const char *MSG_STOCK_TAKE_PENDANT_ITEMS = "there are some pendant items\n";
inline constexpr const char *MSG_STOCK_TAKE_HALF_DONE =
    "there are some items half completed (one quantity have not been filled)\n";
inline constexpr const char *MSG_STOCK_TAKE_SURE_CLOSING = "Sure about closing the inventory?\n";
inline constexpr const char *MSG_STOCK_TAKE_SURE_REOPENING =
    "Sure about reopening the inventory?\n";
inline constexpr const char *MSG_STOCK_TAKE_AGENTS_CHANGED =
    "Los Agentes asignados a Tomar el Stock Cambiaron.\n Desea Salir sin grabar?";
// MSG_FIELD_EMPTY needs one %s argument and MSG_MATCH_COUNT one %d, so each must pass through a
// printf-style format before it is shown.
inline constexpr const char *MSG_FIELD_EMPTY = "The field '%s' is empty";
inline constexpr const char *MSG_NAME_EMPTY = "The field name is empty";
inline constexpr const char *MSG_MATCH_COUNT = "%d ocurrences";
inline constexpr const char *LABEL_NO_SUPPLIER = "No Supplier";
