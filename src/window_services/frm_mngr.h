#pragma once

// The form stack. Every window of the program is a top-level frame and only one
// is visible at a time: a frame that opens another hides itself and pushes
// itself here (frm_mngr_add); a frame that closes destroys itself and pops the
// stack (frm_mngr_back), which shows the frame that opened it.
//
// One stack per process, created at start-up and kept in the registry under
// frm_mngr_free; the operations reach it without an argument. Emptying it
// (frm_mngr_flush) closes frames whose close handlers pop the stack in turn, so
// while it empties, pushing, popping and peeking do nothing.

class wxFrame;

struct _frame_mngr;
using frame_mngr_t = _frame_mngr *;

// Creates the process's stack, empty. Null when memory runs out or a stack
// exists already (there is only one).
frame_mngr_t frm_mngr_alloc();

// Destroys every frame still stacked (as frm_mngr_flush does) and frees the
// stack. The argument is ignored: this is the stack's registry release function.
void frm_mngr_free(frame_mngr_t ignored);

// Pushes `frame` on top; nothing for a null frame, a locked or a missing stack.
void frm_mngr_add(wxFrame *frame);

// Takes the top frame off (without destroying it) and shows it, tracing the
// number of frames left on the standard output. Nothing when locked or empty.
void frm_mngr_back();

// The top frame, left on the stack; null when empty, locked or missing.
wxFrame *frm_mngr_last_added_form();

// Takes every frame off, the first pushed first, hiding, closing and
// destroying each; the stack is locked meanwhile and usable again afterwards.
void frm_mngr_flush();

// 1 while the stack is being emptied, else 0.
int frm_mngr_get_is_locked();

// The stack's element release function: destroys the frame `frame` points to.
void form_list_free(void *frame);
