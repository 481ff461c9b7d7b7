#pragma once

// What both supplier payment dialogs do with their payment pages: fill the
// account and card choices, find a page's controls, read a page into the
// entry the supplier payment rules take, and empty its details once paid.

#include <optional>

#include "foundation/records/connection_params.h"
#include "purchases/PaymentPagesDsgn.h"
#include "purchases/supplier_payment_rules.h"

// Fills the two bank account choices and the card choice; a choice with a
// single item has it chosen, any other has none.
void payment_pages_load_choices(const PaymentPagesDsgn &pages, conn_t conn);
// Releases the ids the choices carry.
void payment_pages_release_choices(const PaymentPagesDsgn &pages);

// The page shown by `panel`; none when it is no payment page.
std::optional<supplier_payment_page> payment_page_of(const PaymentPagesDsgn &pages,
                                                     const wxWindow *panel);
wxTextCtrl *payment_page_amount(const PaymentPagesDsgn &pages, supplier_payment_page page);
// What the user entered on `page`, as typed.
supplier_payment_entry payment_page_entry(const PaymentPagesDsgn &pages,
                                          supplier_payment_page page);
// After a payment of `page`: no account or card chosen, the cheque or
// operation number and the payee emptied. The amount is left to the dialog.
void payment_page_clear_details(const PaymentPagesDsgn &pages, supplier_payment_page page);
