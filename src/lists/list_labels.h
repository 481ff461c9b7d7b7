#pragma once

// The screen texts of the shared list windows, in UTF-8 (build window strings
// with wxString::FromUTF8). A "&" marks the letter of a button's shortcut.

inline constexpr const char *LABEL_LIST_SEARCH = "&Buscar";
inline constexpr const char *LABEL_LIST_ADD = "&Agregar";
inline constexpr const char *LABEL_LIST_OK = "Ok";
inline constexpr const char *LABEL_LIST_DIALOG_OK = "&Ok";
inline constexpr const char *LABEL_LIST_BUTTON_ONE = "One";

// The interval list's own texts, which go through the translation catalogue
// (none is loaded: they show as they are).
inline constexpr const char *LABEL_INTERVAL_FROM = "From:";
inline constexpr const char *LABEL_INTERVAL_TO = "To:";
inline constexpr const char *LABEL_INTERVAL_SEARCH = "&Search";
inline constexpr const char *LABEL_INTERVAL_OK = "Ok";
inline constexpr const char *LABEL_INTERVAL_CANCEL = "Cancel";
