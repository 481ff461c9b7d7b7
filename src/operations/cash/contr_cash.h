#pragma once

// The cash controller: on which cash session money is booked, and the opening
// and closing of those sessions.
//
// Two kinds of session: a till session (pos_terminals, one user on one
// machine, bound to the machine's host name) and the business cash
// (biz_cashes, one open at a time, opening with the balance the previous one
// closed with). Every operation that writes a receipt takes its cash_id from
// contr_cash_get_cash_id and its is_biz_cash from
// inv_user_get_transient_is_biz_cash_id_as_string of the logged user.
//
// Who books where: a user who resolves a cash holds exactly one of the roles
// "cashier", "cashier_executive" and "supervisor".
//   cashier            own till session on this machine, opened automatically;
//                      in retail-seller mode linked to the open business cash
//                      (opened automatically when none is)
//   cashier_executive  the business cash, opened automatically
//   supervisor         retail-seller mode: the open business cash; otherwise the
//                      newest open till session of anybody; never opens one
// The ids found live in memory on the user record for the length of the login
// (a supervisor's are looked up again on every call).
//
// A session opened inside an operation's transaction (operations/transaction.h)
// is forgotten again when that transaction rolls back: the next resolution
// looks for its session afresh.
//
// Failures fill the last-error record (operations/operation_error.h) and the
// caller's Err: 281 the user's till session is open on another host, 282 none
// of the three roles, 283 more than one, 284 a supervisor without an open
// cash, 285 the business cash could not be opened (no closed one gives its
// opening balance), 286 the business cash is not open.

#include "entities/money/inv_receipt.h"
#include "entities/errors/inv_errno.h"
#include "entities/money/inv_pos_terminal.h"
#include "entities/users/credentials.h"
#include "foundation/config/properties.h"
#include "foundation/list/lomi_list.h"
#include "foundation/registry/objects.h"
#include "foundation/text/buffer.h"

// The opening host of the row that carries the initial business balance.
#define CASH_INITIAL_BALANCE_HOST "init_vz_peru"

// The cash id to book on (the till session's id or the business cash's id), or
// null with the error number set. May open sessions. The text belongs to the
// user record: copy it before the next cash call.
const char *contr_cash_get_cash_id(credentials_t credentials, Err *error);

// Opens a till session for the user on this machine, linked to `biz_cash_id`
// when given, and makes it the user's till session. 1 only when the row was
// written (else the user's till-session id is cleared and 0 is given, with no
// error number).
int contr_cash_open_pos_terminal(credentials_t credentials, const char *biz_cash_id,
                                 int is_manually_opened, Err *error);
// Opens a business cash with the balance the last closed one ended with and
// makes it the user's business cash. 1, or 0 with 285 when no business cash
// was ever closed or the row cannot be written.
int contr_cash_open_main_cash(credentials_t credentials, int is_manually_opened, Err *error);
// Writes the first business balance: a business cash row born closed, with
// `amount` as its actual balance, from which the next business cash opens.
// Both of its writes happen in one transaction. 1 on success.
int contr_cash_init_biz_cash_balance(double amount, credentials_t credentials, Err *error);

// Closes the user's till session `session` (loaded by the caller) with
// `sales_number`. The session must still be open, have been opened on this
// machine and by this user. In retail-seller mode, with `receipts` (first the
// sending receipt of the till, last the receiving receipt of the business
// cash), the till's money is transferred to the business cash first; it goes
// only to an open business cash (else 286). Transfer and closing are one
// transaction: either both happen or neither. On success the user's
// till-session id is cleared. 1 or 0; every refusal records its own reason in
// the last-error record: 284 without a session or user, 281 on another
// machine or for another user, 286 into a closed business cash, 256 when the
// session is closed already or a statement failed.
int contr_cash_close_cashier(credentials_t credentials, inv_pos_terminal_t session,
                             const char *sales_number, lomi_list_t receipts, Err *error = nullptr);
// Closes the business cash record held in the registry (under
// inv_biz_cash_free; the caller has set its actual_balance) for the logged
// user of the registry, writing this machine as the closing host, and clears
// the user's business-cash id. 0 with 286 when the row is no longer open; 0
// without a number when the registry lacks the credentials or the record.
int contr_cash_close_main_cash(objects_t objs, Err *error);

// The highest business cash id, appended to `out` with a zero byte; the
// buffer's text, or null when there is none.
char *contr_cash_get_last_used_biz_cash_id(inv_user_t user, buffer_t out, Err *error);
// The highest till session id the user opened, appended as above; null when none.
char *contr_cash_get_last_used_cash_id(inv_user_t user, buffer_t out, Err *error);

// 1 when the user has an open till session whose host is set and is not this machine.
int contr_cash_check_pos_terminal_opened_on_another_machine(credentials_t credentials);
// 1 when at least one enabled user holds the role "cashier_executive".
int contr_cash_check_cashier_executive_presence(credentials_t credentials);
// Books a receipt on the logged user's cash: its cash_id (contr_cash_get_cash_id)
// and is_biz_cash (the user's). False, with the cash error number, when the
// user has no cash session to book on.
bool contr_cash_book_receipt_on_users_cash(inv_receipt_t receipt, credentials_t credentials,
                                           Err *error);
// Adds the property "hostname" with this machine's name, unless it is there.
void contr_cash_set_hostname_on_properties(properties_set_t props);
