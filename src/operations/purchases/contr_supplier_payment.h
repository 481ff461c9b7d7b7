#pragma once

// Money paid to suppliers outside a purchase paid on delivery, each movement
// in one transaction (operations/transaction.h), booked on the cash session
// that contr_cash_get_cash_id resolves for the logged user:
//
// - a payment of outstanding purchases: one receipt of type "2" pays several
//   purchases of a supplier (each gets payed_at, the business date, and a
//   link row "C"), maybe in part with forward payments (each then names the
//   receipt as its target, with a link row); its annulment clears payed_at,
//   frees the forward payments and turns the links, the receipt and its
//   payments to "A";
// - a forward payment: money paid ahead, with its own receipt of type "8";
//   its annulment, allowed only while no receipt has used it.
//
// Lists of ids are lomi_list_t of zero-ended texts.
//
// An annulment reads the stored state inside its transaction: a payment or a
// forward payment annulled before is refused (256). A forward payment that is
// annulled or already used cannot pay anything (273). Every failure rolls the
// whole movement back; after it a new receipt or forward payment is new again.
//
// Several tills share the database: a payment of purchases takes each forward
// payment and pays each purchase by one conditional write, which the engine
// refuses when another till's payment took the forward payment (273) or paid
// the purchase (303) since the window listed it.

#include "entities/buying/inv_supplier_forward_payment.h"
#include "entities/errors/inv_errno.h"
#include "entities/money/inv_receipt.h"
#include "entities/users/credentials.h"
#include "foundation/list/lomi_list.h"

// A new receipt with its payments (those that stand for forward payments added
// by contr_purchase_fill_reverse_forward_payments_on_receipt_helper) pays the
// purchases `purchase_ids` with the forward payments `forward_payment_ids`.
// Nothing is stored, and the reason goes to the last-error record, when the
// receipt has no payment (280), there is no purchase to pay (304), a purchase
// is missing, annulled or already paid (303), a forward payment is missing,
// annulled or already used (273), the user has no cash session (the cash
// controller's number) or a row is not written (256). 1 or 0.
int contr_purchase_apply_documents_payment(inv_receipt_t receipt, lomi_list_t purchase_ids,
                                           lomi_list_t forward_payment_ids,
                                           credentials_t credentials, Err *error);

// Annuls a payment of outstanding purchases whose receipt the caller loaded
// and set to "A". Nothing is stored, and the reason goes to the last-error
// record, when there is no receipt or no user, the receipt is not set to "A",
// is gone, is no payment of purchases or was annulled before, a forward
// payment or purchase it names is gone, a row is not written (each 256) or
// the database is busy (319). 1 or 0.
int contr_purchase_nil_documents_payment(inv_receipt_t receipt, credentials_t credentials,
                                         Err *error);

// Saves a new forward payment (supplier, amount, status "C", notes) with its
// attached receipt holding its payment: the receipt (type "8") records the
// forward payment as its document and its last payment names it too. No
// payment: 280. 1 or 0.
int contr_purchase_save_forward_payment(inv_supplier_forward_payment_t sfp,
                                        credentials_t credentials, Err *error);

// Annuls a forward payment whose status the caller set to "A" and whose
// receipt it loaded: refused unless the stored one is standing and unused.
// Its receipt and payments turn "A". 1 or 0.
int contr_purchase_nil_forward_payment(inv_supplier_forward_payment_t sfp,
                                       credentials_t credentials, Err *error);

// Adds to `receipt` one payment per forward payment of `forward_payment_ids`:
// type "16", the forward payment as document, its amount paid out. One that
// does not load is skipped; one annulled or already used gives 273 and no
// payment is added. 1 for an empty list; 0 without a receipt.
int contr_purchase_fill_reverse_forward_payments_on_receipt_helper(inv_receipt_t receipt,
                                                                   lomi_list_t forward_payment_ids,
                                                                   Err *error);
