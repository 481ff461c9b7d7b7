#pragma once

// The sales counter: saving a sale (and, with status "A", annulling it),
// the credit notes a customer hands in as payment, and the reprint of a
// sale's ticket.
//
// Saving a new sale, in one transaction: the cash session of the logged user,
// the next receipt number when printing is on, the sale with its lines,
// receipt and payments, the customer's debt for a payment on credit, the
// credit notes taken as payment, the stock check, the automatic move of goods
// from the back room, the shop-floor stock and one ledger row "S" per line.
// After the commit a numbered sale is printed; a failed print leaves the sale
// stored, gives 1 and leaves the printing's error number (274 to 278).
//
// A new sale is checked before anything is written: status "C" (256), every
// line a whole number of units above 0 at a price of 0 or more (300), the
// payments adding up, in cents, to the sale's total (301).
//
// Several tills share the database: what the window checked when it filled
// the sale is checked again inside the transaction. A payment on credit (type
// "13", whether or not the window marked the sale) must keep the customer's
// debt, as stored now, within its limit, a limit above 0 (302); a credit note
// handed in must still be free when the sale takes it (271).
//
// A stored sale (one with an id) is saved again only to annul it: with any
// other status it is refused with 256, before anything is written.
//
// An annulment (contr_sale_save_to_nil) runs the same save on a stored sale
// whose status the caller set to "A": the sale, its receipt and payments take
// "A", the debt on credit is taken back, the credit notes are freed and every
// unit goes back to the shop floor with a ledger row "N". The status stored
// is read again inside the transaction: a sale already annulled is refused.
//
// Results: 1 success, 0 failure (rolled back), the number in `error` (which
// the caller sets to 0 first) and, where the number needs words, in the
// last-error record. After a rollback a new sale is new again (no id, its
// receipt without id or number), so the window may correct it and save again.

#include "entities/errors/inv_errno.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale.h"
#include "entities/users/credentials.h"
#include "foundation/list/lomi_list.h"

// Source type of the automatic stock transfer of a sale.
#define STOCK_TRANSFER_SOURCE_SALE "S"

int contr_sale_save(inv_sale_t self, credentials_t credentials, Err *error);

// Annuls a stored sale whose status the caller set to "A" and whose receipt
// it loaded: refused with 265 while the sale has active credit notes, with 266
// while it is part of a consignment settlement, both counted inside the
// annulment's transaction; otherwise loads the credit notes it used and runs
// contr_sale_save in that transaction.
int contr_sale_save_to_nil(inv_sale_t self, credentials_t credentials, Err *error);

// Adds to the sale's receipt one payment of type "5" per credit note of the
// sale's list (loaded by id), for the note's total. A note that pays nothing
// (total not above 0) leaves the list, so that the sale does not mark it used.
// A note that does not load (none with that id, no lines) or already paid a
// sale gives 271 (its reason in the last-error record) and 0. 1 for a sale
// without receipt.
int contr_sale_fill_credit_notes_payments_for_reverse(inv_sale_t self, Err *error);

// Marks the sale's credit notes as used by the sale (status "C") or frees
// them (any other status), each by one conditional write: a note is taken only
// while no sale has it (and it is standing), and freed only from this sale.
// A note another sale took meanwhile (another till, since the window handed
// it in) gives 271 with the sale that has it; 256 when the sale has no note
// or a note is not written. 1 or 0, the reason in the last-error record.
int contr_sale_apply_reverse_credit_notes(inv_sale_t self, credentials_t credentials, Err *error);

// 1 when every line's quantity fits in shop floor plus back room of its store
// product as stored; a line that does not fit is marked out of stock (and a
// line that fits unmarked) and the check goes on. 0 at once for a line whose
// store product does not load.
int contr_sale_has_enough_stock_on_store(inv_sale_t self);

// The automatic move of a sale: a pending transfer "F" of source "S", and for
// each line with units to bring forward, the move from the back room with its
// ledger row "F" (its id in the line's transient_mv_kardex_id). The transfer's
// id goes to the sale's transient stock transfer id.
int contr_sale_register_stock_movement(inv_sale_t self, const char *user_id);

// Lowers (status "C") or raises (otherwise) each line's shop floor by its
// quantity, appending the saved store products, one per line in line order,
// to `spds` (which releases them with inv_store_product_detail_free).
int contr_sale_register_sale_on_store_stock(inv_sale_t self, const char *user_id, lomi_list_t spds);

// One ledger row "S" (status "C") or "N" per line from the i-th store product
// of `spds`; each row's id goes to the line's transient_kardex_id. Every row
// is attempted; 0 when any failed. `store_id` is not used.
int contr_sale_register_sale_on_kardex(inv_sale_t self, const char *user_id, const char *store_id,
                                       lomi_list_t spds);

// Prints the ticket of a stored sale again ("00000" as the number of a sale
// stored without one). 0 without an error number when printing is off or no
// port is configured. Writes nothing to the database.
int contr_sale_reprint_receipt(inv_sale_t self, credentials_t credentials, Err *error);
