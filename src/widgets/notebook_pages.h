#pragma once

// The pages of a notebook as a person at a till reaches them: every tab in
// view, and a key for each page.

class wxNotebook;
class wxWindow;

// Gives the notebook a least size at which its tallest page and every one of
// its tabs show whole, so that no tab hides behind the notebook's scroll
// arrows: with the tabs down one side their lengths add up along it (with
// the tabs above or below, across it). Never less than the least size it had.
// Call it once its pages are added.
void fit_notebook_to_tabs(wxNotebook *note);

// The keys of a dialog that takes payments page by page (the sale's and the
// suppliers' payment dialogs), bound on the dialog so that they work from any
// field: Alt+1 to Alt+9 show the notebook's pages in the order of their tabs,
// and Alt+A presses `add`, the button that adds the page's payment, while it
// is enabled.
void bind_payment_page_keys(wxWindow *dialog, wxNotebook *note, wxWindow *add);
