#pragma once

// How a document window (a sale, a devolution, a return) closes. Run modally
// as a viewer it is hidden and its loop ended, and the opener deletes it once
// ShowModal returns; otherwise it is destroyed and the form stack shows its
// opener again. When it saved something, the opener (the window on top of the
// form stack, usually a list) is first asked to reload by a button command of
// id k_refresh_opener_id.

#include <wx/string.h>

class ModalFrameRunner;
class wxFrame;

inline constexpr int k_refresh_opener_id = 5008;

// Asks the opener, the window on top of the form stack, to reload: it gets a
// button command of id `command_id` carrying `text`, and has handled it when
// this returns. The browsers of documents listen to k_refresh_opener_id, the
// lists of master data, payments and stock moves to wxID_REDO. Nothing happens
// while the stack is empty.
void ask_opener_to_reload(int command_id = k_refresh_opener_id,
                          const wxString &text = wxEmptyString);

void close_document_window(wxFrame *window, ModalFrameRunner &modal, bool run_modally,
                           bool saved_something);
