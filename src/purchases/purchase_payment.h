#pragma once

// Paying a new purchase on delivery, on the window's side: the user accepts
// what the picked debit notes deduct, they become the purchase's first
// payments (purchase_debit_note_rules.h), and the payment dialog takes the
// rest. purchase_document_rules.h tells when a purchase is paid on delivery.

#include <string>
#include <vector>

#include <wx/string.h>

#include "entities/buying/inv_purchase.h"
#include "entities/errors/inv_errno.h"

class wxWindow;

// What the discount dialog shows of the picked notes, as the window shows
// amounts: how many, their sum, the purchase's total and the rest to pay.
struct purchase_debit_note_discount {
    int picked = 0;
    wxString notes, total, rest;
};
// True when the user accepts the deduction, in a dialog titled `title`.
bool accept_debit_note_discount(wxWindow *parent, const wxString &title,
                                const purchase_debit_note_discount &discount);

// Pays `purchase`, marked paid on delivery, with the notes of `note_ids` first
// and then in the payment dialog titled `title`. False when a note was taken
// elsewhere meanwhile (`error`) or the user cancelled the payment.
bool pay_on_delivery(wxWindow *parent, const wxString &title, inv_purchase_t purchase,
                     const std::vector<std::string> &note_ids, Err *error);
