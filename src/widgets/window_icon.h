#pragma once

// The icon every window shows: the one of the application's top window (the
// login window, which takes it from the configuration at start-up).

class wxTopLevelWindow;

// Gives `window` the icon of the application's top window; nothing when there
// is no top window, it is `window` itself or it has no icon.
void set_icon_of_top_window(wxTopLevelWindow *window);
