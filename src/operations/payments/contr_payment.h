#pragma once

// Money that moves without goods, each movement one receipt saved in one
// transaction (operations/transaction.h), booked on the cash session that
// contr_cash_get_cash_id resolves for the logged user:
//
// - a business payment: money put into the cash (income, payment type "8"),
//   taken out of it (expense, "9") or withdrawn ("10"), on a receipt of type "6";
// - a customer's payment of debt, on a receipt of type "7": it lowers the
//   customer's current debt by the sum of its payments, adds a row of type "3"
//   to the customer's debt ledger and, when printing is on, takes the next
//   payment-receipt number and prints the customer-paid receipt after the
//   commit; and its annulment, which turns the receipt and its payments to "A",
//   raises the debt again and adds a ledger row of type "4".
//
// Failures: the cash controller's numbers (281 to 285) when no cash session
// can be had; 278 when the customer-paid receipt did not print (the payment
// stays stored and the result is 1); 256 when an annulment finds the receipt
// already annulled or not a standing debt payment. A receipt that is not
// saved, or a customer whose debt cannot be loaded or updated, fails the
// payment and rolls everything back.

#include "entities/errors/inv_errno.h"
#include "entities/money/inv_payment.h"
#include "entities/money/inv_receipt.h"
#include "entities/parties/inv_customer_debt_balance.h"
#include "entities/users/credentials.h"

// Books `self` (a payment of type "8", "9" or "10" with a positive total and
// notes) on a new receipt of type "6" with document_id 0; expenses and
// withdrawals are stored as negative amounts. The caller keeps the payment,
// which then holds its stored id and total. 1 or 0.
int contr_payment_save_byz_payment(inv_payment_t self, credentials_t credentials, Err *error);

// A new receipt (no id; customer_id and payments set): books the debt payment
// and prints it. A stored debt-payment receipt whose status the caller set to
// "A": annuls it. 1 or 0. After a failure a new receipt is new again.
int contr_payment_save_customer_debt_payment(inv_receipt_t receipt, credentials_t credentials,
                                             Err *error);

// 1 when the ledger row's receipt already has an annulment row (type "4") in
// the debt ledger; 0 otherwise or when the query cannot run.
int contr_payment_check_reverted_customer_payment_receipt(inv_customer_debt_balance_t row);

// Annuls the debt payment whose receipt the ledger row names. 1 or 0.
int contr_payment_customer_debt_payment_to_nil(inv_customer_debt_balance_t row,
                                               credentials_t credentials, Err *error);
