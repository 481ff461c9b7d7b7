#pragma once

// The debit notes of the purchase window, on the window's side: the lists it
// opens over the statements of purchase_debit_note_rules.h (their records kept
// in the registry, where the list windows read them), the notes the user
// picked, and the window without debit notes.

#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "foundation/registry/objects.h"

class PurchaseFrmDsgn;
class wxWindow;

// Lets the user tick the notes of the supplier still free, in a check list
// titled `title`; the list keeps the ticks while the registry keeps its
// record (the window drops it when the supplier changes). Gives the sum of the
// notes ticked when the user accepted; none otherwise, also when the id is no
// number.
std::optional<std::string> pick_debit_notes(objects_t registry, const std::string &supplier_id,
                                            const wxString &title);

// The ids of the notes picked; none before a pick.
std::vector<std::string> picked_debit_notes(objects_t registry);
// Drops the picks: the next pick list starts anew from the notes still free.
void drop_picked_debit_notes(objects_t registry);
// Drops the records of every list, when the window closes.
void drop_debit_note_lists(objects_t registry);

// Lists the notes the saved purchase `purchase_id` took as payment, titled
// `title`. False when the list cannot be made.
bool show_applied_debit_notes(objects_t registry, const std::string &purchase_id,
                              const wxString &title);

// Shows the notes issued from the saved purchase `purchase_id` (its goods
// returned) in a dialog of `parent` titled `title`.
void show_issued_debit_notes(wxWindow *parent, const std::string &purchase_id,
                             const wxString &title);

// The window without debit notes: a fill-up, or a purchase not paid on
// delivery, neither picks nor shows them.
void hide_debit_note_controls(PurchaseFrmDsgn &window);
