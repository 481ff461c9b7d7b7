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
// Several tills share the database, so what the window's draft said is left
// to return is read again inside the transaction, which holds the write lock:
// the sale or purchase must still stand ("C"), each line must be one of its
// lines, and no store product may come back in more units than the document
// holds of it less what the notes stored before took back (another till's
// devolution of the same units stored first is refused here).
// Error numbers go to the caller's Err and the last-error record: 279 no
// receipt, 280 a receipt without its two payments, 287 a return short of
// stock, 309 and 311 more than is left to return (or a line not of the
// document), 310 and 312 a sale or purchase annulled or not stored, 313 a
// user who may not return goods to a supplier; a cash-session failure gives
// the cash controller's number.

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

// Whether the user may return goods to a supplier: a supervisor or a cashier
// executive. The return window asks before it saves; the operation refuses
// anyone else with 313.
bool contr_devolution_may_return_to_supplier(credentials_t credentials);

// What of a sale (loaded with its lines) is left to return: a new credit note
// with one line per sale line not returned in full, for the units left; null
// when everything was returned or the sale is annulled. Sets each sale line's returned quantity and
// the sale's list of product ids still returnable. The caller owns the draft.
inv_credit_note_t contr_devolution_get_full_devolution_draft(inv_sale_t sale);

// The same for a purchase (loaded with its lines): a new debit note, or null
// (also for an annulled purchase).
inv_debit_note_t contr_devolution_get_full_return_draft(inv_purchase_t purchase);
