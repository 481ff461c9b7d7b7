/*
 * Shared Spanish screen texts as UTF-8 constants; the ones containing "%s" are printf-style
 * formats that take one string argument. Accented texts such as LABEL_INFORMATION must pass
 * through wxString::FromUTF8, because their bytes are not ASCII.
 */
#pragma once

// The screen texts the windows share, in UTF-8 (build window strings from them
// with wxString::FromUTF8). A "&" marks the letter of a button's keyboard
// shortcut; a window title made from a button label drops it.

inline constexpr const char *LABEL_APP_NAME = "Sistema de Inventario";
// The "&" makes C the button's shortcut letter.
inline constexpr const char *LABEL_CANCEL = "&Cancelar";
// "%s" takes the name shown after "Usuario: ".
inline constexpr const char *LABEL_USER_CONNECTED = "Usuario: %s";
inline constexpr const char *LABEL_NOTE = "&Nota";
// The "%s" is filled with the text that appears before ":Nota".
inline constexpr const char *LABEL_OPERATION_NOTE = "%s:Nota";
// The "ó" is two bytes in UTF-8, so a byte count exceeds the count of letters shown.
inline constexpr const char *LABEL_INFORMATION = "Información";
inline constexpr const char *LABEL_ERROR = "Error";
inline constexpr const char *LABEL_INVALID_DATE = "Fecha Invalida";
// The tip of the button that adds a payment in the payment dialogs.
inline constexpr const char *LABEL_ADD_PAYMENT_TIP = "Agregar pago (Alt+A)";

// Lower-case labels whose "&" marks "l" and "p" as the shortcut letters.
inline constexpr const char *LABEL_LOGIN_LOGIN = "&login";
inline constexpr const char *LABEL_LOGIN_PASSWORD = "&password";
inline constexpr const char *LABEL_LOGIN_WELCOME = "Blessings!";
inline constexpr const char *LABEL_LOGIN_USER_MUST_NOT_BE_BLANK = "Usuario no puede ser vacio!";
inline constexpr const char *LABEL_LOGIN_USER__IS_DISABLED = "Usuario ha sido desabilitado";
inline constexpr const char *LABEL_LOGIN_PASSWORD_IS_INCORRECT = "Password es incorrecto!";
inline constexpr const char *LABEL_LOGIN_USER_IS_INCORRECT = "Usuario es incorrecto!";
// The trailing newline is part of the text, so a message built from it ends with a line break.
inline constexpr const char *LABEL_ROLES_CASHIER_EXECUTIVE_JUST_FOR_RETAIL_SELLER =
    "el rol 'cashier_executive' no esta permitido en el modo actual del applicativo\n";
inline constexpr const char *LABEL_CASHIER_REGISTER_OPENED_ON_ANOTHER_HOST =
    "Ud. tiene una caja aperturada en otra maquina";
inline constexpr const char *LABEL_PRINTING_PRINTER_IS_NOT_READY =
    "Impresion esta habilitada, pero impresora no esta lista";
inline constexpr const char *LABEL_ROLE_CASHIER_EXECUTIVE_IS_NOT_ASSIGNED =
    "El rol cashier_executive no ha sido asignado a usuario alguno en el sistema";

// A dialog title, so it has no "&" shortcut letter.
inline constexpr const char *LABEL_PICK_DATE_TITLE = "Fecha Transaccion";

inline constexpr const char *LABEL_MAIN_MENU_TITLE = "Menu Principal";
// "&" marks M as the shortcut letter; LABEL_MAINTENANCE_TITLE is the same text without it.
inline constexpr const char *LABEL_MAIN_MENU_MAINTENANCES = "&Mantenimientos";
inline constexpr const char *LABEL_MAIN_MENU_INVENTORY_MANAGEMENT = "Manejo de Inventarios";
inline constexpr const char *LABEL_MAIN_MENU_REPORTS = "&Reportes";
// The "&" falls inside the word, making T the shortcut letter.
inline constexpr const char *LABEL_MAIN_MENU_STOCK_CHECKING = "Chequeo de S&tock";
inline constexpr const char *LABEL_CASH_MACHINE = "Caja";

inline constexpr const char *LABEL_MAINTENANCE_TITLE = "Mantenimientos";
inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_TITLE = "Manejo de Inventarios";
