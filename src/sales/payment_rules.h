#pragma once

// The rules of the payment dialog, without the toolkit: what the payments of a
// receipt add up to, when they settle the amount due, the change of a cash
// payment and how much a customer may still buy on credit. Money in whole
// cents; the dialog's fields are read and written through these functions so
// that "35.70" is 3570 cents everywhere.

#include <string>

#include "entities/money/inv_receipt.h"

// The amount in a field: its text read as money; 0 when it is empty or no
// amount ("abc", "1.2.3").
long long payment_field_cents(const char *text);

// The sum of the positive payment totals of the receipt (an unset total reads
// 0); 0 for a null receipt.
long long payment_positive_total_cents(inv_receipt_t receipt);

// The sum of the positive credit-note payments (type "5") already in the
// receipt: what the customer paid with credit notes before the dialog opened.
long long payment_credit_notes_cents(inv_receipt_t receipt);

// True when payments of `paid` settle `due` exactly, to the cent: something
// was paid and nothing is left over or missing.
bool payment_settles(long long due, long long paid);

// True when payments of `paid` may be taken off a customer's debt of `debt`:
// something was paid and not more than the debt, which a payment may settle
// in part.
bool payment_settles_debt(long long debt, long long paid);

// The change of a cash payment of `given` on `remaining`; 0 when the payment
// does not exceed what remains to pay.
long long payment_change_cents(long long given, long long remaining);

// What a customer may still buy on credit.
struct payment_credit {
    bool offered = false; // the customer has a limit above 0 and above the debt
    long long left = 0;   // limit - current debt
    long long bound = 0;  // the most a debt payment of this sale may be; 0: no bound
};

// The credit of a customer of debt limit `limit` and current debt `current`
// buying for `remaining`: the bound is the credit left when it does not cover
// the remaining.
payment_credit payment_credit_for(long long limit, long long current, long long remaining);
