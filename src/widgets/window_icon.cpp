/*
 * Copies the application top window's icon onto another top-level window, except when the window
 * is missing, is the top window itself, or the icon is not valid.
 */
#include "widgets/window_icon.h"

#include <wx/app.h>
#include <wx/toplevel.h>

void set_icon_of_top_window(wxTopLevelWindow *window) {
    const auto *top =
        wxTheApp ? dynamic_cast<wxTopLevelWindow *>(wxTheApp->GetTopWindow()) : nullptr;
    if (!window || !top || top == window) return;
    const wxIcon icon = top->GetIcon();
    if (icon.IsOk()) window->SetIcon(icon);
}
