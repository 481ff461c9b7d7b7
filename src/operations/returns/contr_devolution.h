#pragma once

// The returns controller: goods that come back.
//
//   devolution  a customer brings back goods of a sale: a credit note (with a
//               receipt of type "4") and the goods back on the shop floor, one
//               ledger row "D" per line. Consigned goods that were already
//               settled with their supplier give that supplier an automatic
//               debit note (consigned "1") and lower the billed quantities of
//               the consigning lines that settled them.
//   return      the store gives goods of a purchase back to the supplier: a
//               debit note (with a receipt of type "3") and the goods out of
//               the back room, moved there from the shop floor first where it
//               lacks them (one pending transfer "U", source type "R"), one
//               ledger row "B" per line.
//
// Each is one transaction: any failure rolls all of it back. Neither is ever
// annulled, nor saved twice: a note already stored is refused with 256.
// Error numbers go to the caller's Err and the last-error record: 279 no
// receipt, 280 a receipt without its two payments, 287 a return short of
// stock; a cash-session failure gives the cash controller's number.

#include "entities/buying/inv_debit_note.h"
#include "entities/buying/inv_purchase.h"
#include "entities/errors/inv_errno.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale.h"
#include "entities/users/credentials.h"

#define DEVOLUTION_STATUS_CREATED "C"
#define RETURN_STATUS_CREATED "C"

// Saves a new credit note with its lines and a receipt of exactly two
// payments, which it fills: "17" with the note's total and "4" with the total
// paid out. Each line's units go back on the shop floor, applied to the stock
// as it stands (two lines of one store product add up). For lines marked
// consigned (with their supplier) whose sale line a settlement covered,
// has_debit_notes is "1" and each such supplier gets one automatic debit note
// holding only those settled lines. 1 committed; 0 rolled back.
int contr_devolution_save_devolution(inv_credit_note_t self, credentials_t credentials, Err *error);

// Saves a new debit note (consigned "0") with its lines and a receipt of
// exactly two payments, which it fills: "1" with the note's total paid out and
// "2" with the total. The whole note is checked against the stock before
// anything is written: the units of all its lines of one store product must be
// in store; short lines and the note are marked (transient low-stock marks)
// and 287 is given. Lines the back room cannot serve have units moved from the
// shop floor first (their transient transfer quantity; the transfer's id kept
// on the note); a move that fails fails the return. 1 committed; 0 rolled back.
int contr_devolution_save_return(inv_debit_note_t self, credentials_t credentials, Err *error);

// What of a sale (loaded with its lines) is left to return: a new credit note
// with one line per sale line not returned in full, for the units left; null
// when everything was returned. Sets each sale line's returned quantity and
// the sale's list of product ids still returnable. The caller owns the draft.
inv_credit_note_t contr_devolution_get_full_devolution_draft(inv_sale_t sale);

// The same for a purchase (loaded with its lines): a new debit note, or null.
inv_debit_note_t contr_devolution_get_full_return_draft(inv_purchase_t purchase);
