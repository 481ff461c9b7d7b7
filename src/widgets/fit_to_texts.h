#pragma once

// Window sizes that show their texts whole. A window fitted to its controls
// can be narrower than its own title in the window manager's title bar, or
// than the messages its status bar shows later; these widen it. A window
// whose opener asked for a size keeps that size where it is the larger.

#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxTopLevelWindow;
class wxWindow;

// Fits `window` to its sizer, then gives it the larger of the fitted size and
// `requested` in each direction (a -1 asks for nothing), and lays it out: the
// widgets always show whole, and a larger size the opener asked for is kept.
void fit_keeping_larger_size(wxWindow *window, const wxSize &requested);

// The width a title bar needs to show `window`'s title whole beside the
// caption's buttons. Title bars draw in a larger, bold type, so the title is
// measured in the window's font made bold and a quarter larger.
int title_bar_width(wxTopLevelWindow *window);

// Widens `window`, never narrows it, so that its title shows whole in a title
// bar and each of `status_texts` whole in the first field of its status bar
// (a frame's): every field of the bar as wide as the text needs, but those
// given a fixed width, and the first one so wide as the bar lays it out
// beside its size grip. The width reached becomes the window's minimum width.
// Run after the window's sizer has fitted it.
void fit_to_texts(wxTopLevelWindow *window, const std::vector<wxString> &status_texts = {});
