#pragma once

// The screen texts the windows share, in UTF-8 (build window strings from them
// with wxString::FromUTF8). A "&" marks the letter of a button's keyboard
// shortcut; a window title made from a button label drops it.

inline constexpr const char *LABEL_CANCEL = "&Cancelar";
inline constexpr const char *LABEL_USER_CONNECTED = "Usuario: %s";
inline constexpr const char *LABEL_NOTE = "&Nota";
inline constexpr const char *LABEL_OPERATION_NOTE = "%s:Nota";

inline constexpr const char *LABEL_MAIN_MENU_TITLE = "Menu Principal";
inline constexpr const char *LABEL_MAIN_MENU_MAINTENANCES = "&Mantenimientos";
inline constexpr const char *LABEL_MAIN_MENU_INVENTORY_MANAGEMENT = "Manejo de Inventarios";
inline constexpr const char *LABEL_MAIN_MENU_REPORTS = "&Reportes";
inline constexpr const char *LABEL_MAIN_MENU_STOCK_CHECKING = "Chequeo de S&tock";
inline constexpr const char *LABEL_CASH_MACHINE = "Caja";

inline constexpr const char *LABEL_MAINTENANCE_TITLE = "Mantenimientos";
inline constexpr const char *LABEL_INVENTORY_MANAGEMENT_MENU_TITLE = "Manejo de Inventarios";
