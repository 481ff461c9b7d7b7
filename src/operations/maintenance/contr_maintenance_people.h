#pragma once

// The writes of the customer and user windows, each one business operation
// that checks the logged user's roles itself: a disabled button is no guard.
//
// - Users are created and changed, their passwords reset and their roles given
//   by an administrator only. A new user and a reset one get the initial
//   password (the property new_user_password, else empty: see
//   entities/users/password_digest.h) and must change it at their next login.
// - Customers are saved, and their debt payments reverted, by an administrator
//   or a customer service guide.
//
// Results: 1 when done; 0 otherwise, everything rolled back, with the error
// number in *err (when given) and the words in the last-error record:
// contrMaintenanceErrNotAdministrator when the user may not do it,
// contrMaintenanceErrStatementFailed when a statement failed.

#include "entities/errors/inv_errno.h"
#include "entities/parties/inv_customer.h"
#include "entities/parties/inv_customer_debt_balance.h"
#include "entities/users/credentials.h"

// Whether the logged user may change users (an administrator).
bool contr_maintenance_may_administer_users(credentials_t credentials);
// Whether the logged user may change customers (an administrator or a
// customer service guide).
bool contr_maintenance_may_change_customers(credentials_t credentials);

// Saves `user` (inserted when new, with the initial password; else updated)
// and, when `role_ids` ("2|5") is not empty, replaces its roles by those ids,
// in one transaction. A new user that fails is new again, without an id.
int contr_maintenance_save_user(inv_user_t user, const char *role_ids, credentials_t credentials,
                                Err *err = nullptr);

// Gives the stored `user` the initial password and the flag to change it, at
// once.
int contr_maintenance_reset_user_password(inv_user_t user, credentials_t credentials,
                                          Err *err = nullptr);

// Saves `customer` (inserted when new, else updated). A new customer that
// fails is new again, without an id.
int contr_maintenance_save_customer(inv_customer_t customer, credentials_t credentials,
                                    Err *err = nullptr);

// Reverts the debt payment that the ledger row `row` records (see
// contr_payment_customer_debt_payment_to_nil), when the logged user may change
// customers.
int contr_maintenance_revert_customer_debt_payment(inv_customer_debt_balance_t row,
                                                   credentials_t credentials, Err *err = nullptr);
