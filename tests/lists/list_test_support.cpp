/*
 * Drives list and search windows by building wx key, mouse and list events by hand and sending
 * them to the window that would receive them. Each helper pumps pending events afterwards, so
 * handlers have run before the test checks anything. Clicks and key presses go to the rows window
 * that rows_window picks, while activation goes to the list itself.
 */
#include "lists/list_test_support.h"

#include <algorithm>
#include <cctype>

#include <wx/time.h>
#include <wx/utils.h>

// The key-up is sent after type_text, so a handler bound to key release sees the new text already
// in place.
void release_key(wxTextCtrl *search, const wxString &text, int key) {
    type_text(search, text);
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = key;
    up.SetEventObject(search);
    search->ProcessWindowEvent(up);
    gui_pump_events();
}

void type_search(wxTextCtrl *search, const wxString &text) {
    // An empty text still releases one key, Backspace, because the loop below would send nothing.
    if (text.empty()) release_key(search, text, WXK_BACK);
    // One release per prefix: for "ab" the field gets "a" with 'A', then "ab" with 'B'. A
    // non-ASCII last character sends WXK_NONE.
    for (size_t typed = 1; typed <= text.length(); ++typed) {
        const wxUniChar last = text[typed - 1];
        release_key(search, text.Left(typed),
                    last.IsAscii() ? std::toupper(static_cast<int>(last.GetValue())) : WXK_NONE);
    }
}

namespace {

// The rows are drawn by a window of the list's own, below its header: the
// one that receives the clicks and keys.
wxWindow *rows_window(wxListCtrl *list) {
    wxWindow *rows = list;
    for (wxWindow *child : list->GetChildren())
        if (child->GetSize().y > rows->GetSize().y / 2) rows = child;
    return rows;
}

} // namespace

void click_row(wxListCtrl *list, long row, bool on_box) {
    const long last = list->GetItemCount() - 1;
    wxRect rect;
    list->GetSubItemRect(std::min(row, last), 0, rect,
                         on_box ? wxLIST_RECT_ICON : wxLIST_RECT_LABEL);
    // A missing row is aimed three row heights below the last one: with four rows, row 9 uses the
    // rect of row 3 moved down.
    if (row > last) rect.y += 3 * rect.height;
    const wxPoint on_screen =
        list->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    wxWindow *rows = rows_window(list);
    const wxPoint at = rows->ScreenToClient(on_screen);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent click(type);
        click.SetPosition(at);
        click.m_leftDown = type == wxEVT_LEFT_DOWN;
        click.SetEventObject(rows);
        rows->ProcessWindowEvent(click);
        gui_pump_events();
    }
}

bool gets_focus(wxWindow *window) {
    const wxLongLong deadline = wxGetLocalTimeMillis() + 5000;
    while (wxWindow::FindFocus() != window && wxGetLocalTimeMillis() < deadline) {
        gui_pump_events();
        if (wxWindow::FindFocus() != window) wxMilliSleep(5);
    }
    return wxWindow::FindFocus() == window;
}

void press_key(wxListCtrl *list, int key) {
    wxWindow *rows = rows_window(list);
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = key;
    down.SetEventObject(rows);
    rows->ProcessWindowEvent(down);
    gui_pump_events();
}

void activate_row(wxListCtrl *list, long row) {
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    activated.m_itemIndex = row;
    activated.SetEventObject(list);
    list->ProcessWindowEvent(activated);
    gui_pump_events();
}

std::vector<std::string> column_texts(wxListCtrl *list, int column) {
    std::vector<std::string> texts;
    for (long row = 0; row < list->GetItemCount(); ++row)
        texts.push_back(list->GetItemText(row, column).utf8_string());
    return texts;
}

void save_list_screenshot(wxWindow *frame, wxListCtrl *list, const std::string &name) {
    wxWindow *rows = rows_window(list);
    show_until_painted(rows, [rows] { rows->Refresh(); });
    save_screenshot(frame, name);
}
