#pragma once

// Purchases: goods bought from a supplier booked into the store's stock, and
// their annulment, each in one transaction (operations/transaction.h).
//
// Saving a new purchase (status "C"): the store products of the bought
// articles are created in the user's store where they do not exist yet (price
// and cost "0.00", no stock) and enabled where they were disabled; the
// purchase, its lines and, when it is paid on delivery (payed_at set), its
// receipt of type "2" are stored; the debit notes handed in as payment
// (is_available_credit_charged "1") are taken by it, each only while still
// unused (272 otherwise); one ledger row "P" per line is written (shop-floor
// units and back-room units moved, price the unit value, cost the purchase
// cost, discount unit cost less unit value, total the line amount); each
// store product takes its new stock, the line's recorded sale price as price,
// its unit value as cost, its discount limit and (when not 0) its reorder
// level, with a price and a cost history record when they changed.
//
// Lines of one store product are applied one after the other: each line's
// ledger row starts from the stock the line before it left, and the store
// product is written once, with the stock of all its lines and the price and
// cost of the last one.
//
// Annulling (status "A", a stored purchase with its lines loaded): refused
// while the purchase is no longer standing (read again inside the
// transaction), while returns to the supplier of it are standing (263), and
// while the stock of a store product cannot give back what all the lines of
// that product brought in (264, the lines marked short). Where the split
// between the rooms no longer fits, goods are moved first (a pending transfer
// "F" and then one "U", source type "A", each move with its ledger row); a
// move that fails fails the annulment. Then the stock is taken out (one
// ledger row "A" per line), the purchase and its own receipt with its payments
// turn "A", and the debit notes it used are free again. The store product's
// price, cost and discount limit stay as they are, and no history is written.
// A purchase paid on delivery is annulled with its receipt (attached here when
// the caller did not); one paid by a payment of outstanding purchases is
// refused (279) until that payment is annulled.
//
// Each line of a new purchase holds its units whole: the quantity bought is
// its shop-floor units plus its back-room units, above zero, neither room
// below zero (316 otherwise).
//
// Failures roll everything back; numbers as the functions say.

#include "entities/buying/inv_debit_note.h"
#include "entities/buying/inv_purchase.h"
#include "entities/errors/inv_errno.h"
#include "entities/products/inv_store_product_detail.h"
#include "entities/users/credentials.h"
#include "foundation/list/lomi_list.h"

// Bits of inv_purchase_get_transient_stock_transfer_type (and the type of a
// line's move): goods must go to the shop floor, to the back room.
#define PURCHASE_STOCK_TRANSFER_TO_FRONTSHOP 1
#define PURCHASE_STOCK_TRANSFER_TO_BACKROOM 2
// source_document_type of the transfers made before an annulment.
#define STOCK_TRANSFER_SOURCE_PURCHASE "A"

// A new purchase (status "C", no id) or an annulment (status "A"), as the top
// of the file says. Paid on delivery without a receipt: 279; its receipt
// without a payment: 280; no cash session: the cash controller's number;
// a line whose units do not add up: 316; a debit note another document took
// meanwhile: 272; annulment short of stock: 264; an annulment that is not
// standing or a stored purchase saved as "C": 256; the purchase row not
// saved: 256.
// After a failure a new purchase and its receipt are new again. 1 or 0.
int contr_purchase_save(inv_purchase_t self, credentials_t credentials, Err *error);

// Annuls a stored purchase whose status the caller set to "A": refused with
// 263 before anything is opened while returns of it are standing; then
// contr_purchase_save. 1 or 0.
int contr_purchase_save_to_nil(inv_purchase_t self, credentials_t credentials, Err *error);

// Loads each debit note of the purchase's list by its id and adds to the
// purchase's receipt one payment per note: type "3", the note as document, its
// derived total paid out. A note already used (by a purchase or a settlement)
// or annulled: 272 and no payment is added. 0 without a purchase or receipt.
// 1 or 0. The save checks the notes again: this only tells the window early.
int contr_purchase_fill_debit_notes_payments_for_reverse(inv_purchase_t self, Err *error);

// Inside the saving's transaction: takes the purchase's debit notes for it
// (status "C"), each only while no purchase or settlement has taken it and it
// is of the purchase's supplier, else 272 with the note's id in the last-error
// record; or frees the notes an annulment gives back (otherwise). 0 for an
// empty list or at the first note not taken or freed.
int contr_purchase_apply_reverse_debit_notes(inv_purchase_t self, credentials_t credentials,
                                             Err *error);

// For the first `lines_count` lines in order: finds (or creates) the store
// product of `store_id` and the line's product, writes its id into the line,
// computes its new stock (and, for a purchase being saved, its price, cost,
// discount limit and reorder level) in memory, keeping the stock before as
// its transient quantities, and appends it to `list` (of
// inv_store_product_detail_t, owning). 1 or 0 at the first failure.
int contr_register_new_products_on_store(inv_purchase_t self, int lines_count, const char *user_id,
                                         const char *store_id, lomi_list_t list);

// One ledger row per line from the line and the store product at the same
// position of `list` ("P" for a purchase being saved, "A" for an annulment);
// its id goes to the line's transient kardex id. `store_id` is not used. 0
// when a row was not written (the others are still attempted).
int contr_register_purchase_on_kardex(inv_purchase_t self, int lines_count, const char *user_id,
                                      const char *store_id, lomi_list_t list);

// Saves the store products of `list` (each store product once, as its last
// line left it) and, for a purchase being saved, their price and cost history.
// 0 when one was not saved (the others are still attempted).
int contr_register_purchase_on_store_stock(inv_purchase_t self, int lines_count,
                                           const char *user_id, conn_t conn, lomi_list_t list);

// Fills a new store product of `store_id` for `product_id`: the product's
// natural key, enabled, price and cost "0.00", no stock, reorder level 0. 0
// when the product record cannot be allocated.
int contr_set_product_store_base_info(inv_store_product_detail_t spd, const char *store_id,
                                      const char *product_id);

// The check before an annulment: with the stock every store product of the
// purchase holds now, marks the lines that cannot be given back (short) and
// gives each store product that needs goods moved between the rooms one move
// (type and quantity on its first line), then sets the purchase's transfer
// type. 1 when nothing is short; 0 also when a line's store product is missing.
int contr_purchase_validate_enough_stock_to_null_aux(inv_purchase_t self);

// One pending transfer of `movement` ("F" or "U") for the purchase and the
// moves of the lines whose move is of that kind, each with its ledger row
// dated as the purchase. The transfer's id goes to the purchase's first
// transfer id, or to the second when the first is taken. 1 or 0.
int contr_purchase_register_stock_transfers_aux(inv_purchase_t self, const char *movement,
                                                const char *user_id);
