#pragma once

// The supplier's debit notes in the purchase window, without the toolkit: the
// lists of the notes still free to pay a purchase with, of those a saved
// purchase took as payment and of those issued from it (its goods returned),
// the payments the picked notes become, and what they leave to pay.

#include <optional>
#include <string>
#include <vector>

#include "entities/buying/inv_purchase.h"
#include "entities/errors/inv_errno.h"

// The columns of the lists of free and applied notes.
inline constexpr int purchase_debit_note_columns = 4;
inline constexpr int purchase_debit_note_sizes[purchase_debit_note_columns] = {120, 100, 40, 40};
inline constexpr const char *purchase_debit_note_names[purchase_debit_note_columns] = {
    "Fecha", "Monto", "Estado", "ID"};
// The column of the amount, 1-based, summed over the notes picked.
inline constexpr int purchase_debit_note_amount_column = 2;

// The statements of the pick list of the notes of `supplier_id` that neither a
// purchase nor a settlement has deducted: all of them, and those a typed
// search (PSEARCH_PARAM) finds. None when the id is no number.
struct purchase_debit_note_queries {
    std::string every;
    std::string search;
};
std::optional<purchase_debit_note_queries>
purchase_free_debit_notes(const std::string &supplier_id);

// The notes the saved purchase `purchase_id` took as payment; none when the id
// is no number.
std::optional<std::string> purchase_applied_debit_notes(const std::string &purchase_id);
// The notes issued from the saved purchase `purchase_id`; none when the id is
// no number.
std::optional<std::string> purchase_issued_debit_notes(const std::string &purchase_id);

// The sum of the notes the saved `purchase` took as payment, loading them;
// none when it took none.
std::optional<std::string> purchase_applied_debit_notes_sum(inv_purchase_t purchase);

// Puts the notes of `note_ids` on the purchase and adds to its receipt one
// payment per note; the purchase is then marked as paid with them. False, with
// the operation's error, when a note was deducted elsewhere meanwhile (the
// save checks them again inside its transaction).
bool purchase_pay_with_debit_notes(inv_purchase_t purchase,
                                   const std::vector<std::string> &note_ids, Err *error);

// What is left of the purchase's `total` once the picked notes' `notes` sum is
// deducted, both as the window shows them.
long long purchase_rest_after_debit_notes(const char *total, const char *notes);
