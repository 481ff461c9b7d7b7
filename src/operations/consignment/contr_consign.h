#pragma once

// The consignment controller: goods a supplier leaves in the store on
// consignment (products whose consigned flag is 1).
//
//   fill-up      a consigning document with its lines: stock rises, one
//                ledger row "C" per line;
//   settlement   a consigned operation of type "I": the supplier is paid for
//                consigned units that were sold (no stock moves), with a
//                receipt of type "5";
//   return       a consigned operation of type "R": unsold units go back to
//                the supplier, out of the back room (moved there from the shop
//                floor first where it lacks them), one ledger row "R" per line.
//
// Each is one transaction: any failure rolls all of it back. Error numbers
// (entities/errors/inv_errno.h) go to the caller's Err: 257 a return short of
// stock (each short line carries 257 too), 258 a return or settlement whose
// consigning lines changed since they were read, 259 and 260 a fill-up line
// whose product is missing or not consigned, 261 and 262 a fill-up that
// leaves a room negative (recorded only: the fill-up is still saved), 316 a
// fill-up line whose units are not its shop-floor units plus its back-room
// units, 272 a settlement whose debit note another document took meanwhile,
// 279 and 280 a settlement without receipt or payments (these four, and 258
// for a settlement, also fill the last-error record).

#include "entities/consignment/inv_consigned.h"
#include "entities/consignment/inv_consigning.h"
#include "entities/errors/inv_errno.h"
#include "entities/users/credentials.h"
#include "foundation/records/connection_params.h"
#include "foundation/text/buffer.h"

// Saves a new consigning document (status "C") with its first `count` lines
// and puts the goods in store: each line's frontshop_quantity on the shop
// floor, its transient back-room quantity in the back room. A product not yet
// carried by the store `store_id` gets its store product; every store product
// takes the line's consigning value as cost and recorded sale price as price
// (with their history rows), its discount limit and, when not 0, its reorder
// level. Every product is checked before anything is written. Two lines of
// one store product are applied one after the other. 1 committed; 0 rolled back.
int contr_consign_fill_up(inv_consigning_t self, int count, const char *user_id,
                          const char *store_id, Err *error);

// Saves a settlement (type "I", lines with their sale links, receipt with at
// least one payment) on the user's cash, raises each consigning line's billed
// quantity and binds the operation's unbound credit-note lines to it. Its
// listed consigned debit notes (when debit_notes_total is above 0) are taken
// by it, each only while no purchase or settlement has taken it (272 when one
// has, read by the engine inside the transaction). A consigning line whose
// balance differs from the one the line was read with (another till settled
// or returned some of its units) refuses the settlement with 258, naming the
// product and the units open now. 0 at once without lines; otherwise 1
// committed or 0 rolled back.
int contr_consigned_issue(inv_consigned_t self, credentials_t credentials, Err *error);

// Saves a consigned return (type "R") with its first `count` lines, raises
// each consigning line's returned quantity and takes the units out of the
// back room of store products, moving shortfalls from the shop floor first on
// one pending transfer ("U", source type "R"; its id kept on the operation).
// The lines are validated (258) and the whole return is checked against the
// stock (257) before anything is written. 1 committed; 0 rolled back.
int contr_consigned_return(inv_consigned_t self, int count, const char *user_id,
                           const char *store_id, Err *error);

// A settlement cannot be annulled: always 0.
int contr_consigned_issue_to_nil(inv_consigned_t self, int count, const char *user_id,
                                 const char *store_id);

// The settlement draft of one supplier: the open consigning lines (oldest
// first) that cover the sold, not yet settled sale lines, each with the links
// to the sales it pays; the supplier's credit-note lines not yet settled and
// its consigned debit notes no document has deducted (DEBIT_NOTE_UNUSED).
// `pending_sql` and `sold_sql` are the window's queries for the supplier and
// the store (columns by position, see the source). A new operation, or null
// when the supplier has no open consigned line.
inv_consigned_t contr_consign_get_consigning_issue_draft(conn_t conn, const char *supplier_id,
                                                         const char *pending_sql,
                                                         const char *sold_sql);

// Appends to `buffer` the earliest date of a consigning document of the
// supplier that still has an open line in the store, and gives the buffer's
// text; null, with the buffer untouched, when there is no such document (or
// no buffer).
char *get_supplier_last_issue_date(const char *supplier_id, const char *store_id, conn_t conn,
                                   buffer_t buffer);
