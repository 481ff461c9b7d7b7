/*
 * Holds the fixed screen texts shared by the dialogs, as constants built at compile time.
 */
#pragma once

// The screen texts of the shared dialogs, in UTF-8 (build window strings from
// them with wxString::FromUTF8). A "&" marks the letter of a button's
// keyboard shortcut.

inline constexpr const char *LABEL_DIALOG_OK = "&Ok";
inline constexpr const char *LABEL_DIALOG_CANCEL = "&Cancel";
inline constexpr const char *LABEL_DIALOG_MESSAGE = "Message";

inline constexpr const char *LABEL_QUERY_RESULT_FROM = "From:";
inline constexpr const char *LABEL_QUERY_RESULT_TO = "To:";
inline constexpr const char *LABEL_QUERY_RESULT_FROM_VALUE = "2012-01-01";
inline constexpr const char *LABEL_QUERY_RESULT_TO_VALUE = "2012-12-31";
inline constexpr const char *LABEL_QUERY_RESULT_ITEMS_SOLD = "# Items vendidos";
// The %d is filled with the count of items sold.
inline constexpr const char *LABEL_QUERY_RESULT_ITEMS_SOLD_COUNT = "%d Items vendidos";

// The radio buttons of PickItemFromThreeOptionsDlg use these, in the order of its indexes 0, 1 and
// 2.
inline constexpr const char *LABEL_CHANGE_SIZE = "Desea cambiar Talla?";
inline constexpr const char *LABEL_CHANGE_COLOUR = "Desea cambiar Color?";
inline constexpr const char *LABEL_CHANGE_SIZE_AND_COLOUR = "Desea cambiar talla y Color?";

inline constexpr const char *LABEL_BIZLINE_NAME = "Name:";
inline constexpr const char *LABEL_BIZLINE_SHORT_NAME = "Short Name:";

// Arrows point the way rows move: ">" moves rows into the chosen list on the right, "<" moves them
// back.
inline constexpr const char *LABEL_SELECTION_ADD_ONE = ">";
inline constexpr const char *LABEL_SELECTION_ADD_ALL = ">>";
inline constexpr const char *LABEL_SELECTION_REMOVE_ONE = "<";
inline constexpr const char *LABEL_SELECTION_REMOVE_ALL = "<<";
// Shown when a move button finds no selected row, or finds its source list empty.
inline constexpr const char *LABEL_SELECTION_NOTHING_SELECTED = "please select at least one item";
inline constexpr const char *LABEL_SELECTION_SOURCE_EMPTY = "The source has no items";
