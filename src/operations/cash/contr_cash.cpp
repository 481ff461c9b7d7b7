/*
 * Resolves the cash session a logged user books money on, and opens and closes till sessions
 * (pos_terminals) and business cashes (biz_cashes). contr_cash_get_cash_id first trusts the ids
 * cached on the user record, then looks up open rows by role, then opens what the role may open.
 * Ids found or created are stored back on the user record and, when created inside an operation
 * transaction, cleared again on rollback. The closing functions run their checks and writes in an
 * OperationTransaction and clear the user's cached id only after commit. This machine's host name
 * decides which till session belongs here.
 */
#include "operations/cash/contr_cash.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "entities/app_object_macros.h"
#include "entities/money/cash_query.h"
#include "entities/money/inv_biz_cash.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "operations/cash/contr_cash_transfer.h"
#include "operations/operation_error.h"
#include "operations/transaction.h"

// A row is open while its updated_by is null; USER_ID limits this to till sessions the user
// created, on any host.
#define QUERY_OWN_OPEN_POS_TERMINAL                                                                \
    "Select id, host From pos_terminals where created_by = USER_ID and updated_by is null"
// Any open business cash; only the id column is read from it.
#define QUERY_OPEN_BIZ_CASH "Select id, opening_host From biz_cashes where  updated_by is null"
// The newest open till session of any user, used for a supervisor outside retail-seller mode.
#define QUERY_NEWEST_OPEN_POS_TERMINAL                                                             \
    "Select id, host From pos_terminals where updated_by is null order by id desc limit 1"
#define QUERY_CASHIER_EXECUTIVE_PRESENCE                                                           \
    "select Count(t.role_id) From ascribes t inner join users u on t.user_id=u.id Where "          \
    "t.role_id = (Select id From roles Where name='cashier_executive') and u.enable=1"
#define QUERY_LAST_USED_BIZ_CASH "Select Max(id) From biz_cashes"
#define QUERY_LAST_USED_POS_TERMINAL "Select Max(id) From pos_terminals where created_by = PUSER_ID"
// Re-reads the row from the database instead of going by the loaded record's fields.
#define QUERY_POS_TERMINAL_STILL_OPEN                                                              \
    "select count(id) from pos_terminals where id = PID and updated_by is null"

namespace {

// Size of the scratch buffer handed to the host-name helper.
constexpr size_t kHostNameBufferSize = 640;

// Several stands for two or three of the cash roles at once; None for none of them.
enum class CashRole { None, Cashier, Executive, Supervisor, Several };

struct BufferDeleter {
    void operator()(buffer_s *b) const { buffer_free(b); }
};
using BufferPtr = std::unique_ptr<buffer_s, BufferDeleter>;

// Turns a C free function into a deleter, so every early return in the functions below releases
// the record.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using TillPtr = std::unique_ptr<inv_pos_terminal_s, FreeWith<inv_pos_terminal_free>>;
using BizCashPtr = std::unique_ptr<inv_biz_cash_s, FreeWith<inv_biz_cash_free>>;

// The name is copied into a std::string because the buffer it lives in is freed when this function
// returns; a null from the helper becomes INV_UNKNOWN_HOST_NAME.
std::string this_host_name() {
    BufferPtr buffer(buffer_alloc(kHostNameBufferSize));
    const char *name = inv_pos_terminal_helper_get_host_name(buffer.get());
    return name ? name : INV_UNKNOWN_HOST_NAME;
}

// Gives no value when the helper finds no sequence; both open functions then refuse to save the
// new row.
std::optional<std::string> next_host_sequence(conn_t conn, const std::string &host) {
    BufferPtr buffer(buffer_alloc(DEFAULT_ARRAY_SIZE));
    const char *sequence =
        inv_pos_terminal_helper_get_host_sequence(conn, host.c_str(), buffer.get());
    if (!sequence) return std::nullopt;
    return std::string(sequence);
}

properties_set_t registry_properties() {
    return objects_get<&properties_list_free>(get_global_app_objects());
}

const char *transaction_date() {
    return bizcfg_get_transaction_date_iso_dashes(
        objects_get<&bizcfg_free>(get_global_app_objects()));
}

// Never null, so the %s of the error messages always gets a text.
const char *full_name_of(inv_user_t user) {
    const char *name = inv_user_get_transient_full_name(user);
    return name ? name : "";
}

// Keeps a text of the user record past later cash calls, which may replace it.
std::optional<std::string> copy_of(const char *text) {
    if (!text) return std::nullopt;
    return std::string(text);
}

// Example: a user with "cashier" and "supervisor" counts 2 and gets Several; a user with none gets
// None. contr_cash_get_cash_id refuses both.
CashRole cash_role_of(inv_user_t user) {
    const bool cashier = inv_user_has_role(user, "cashier");
    const bool executive = inv_user_has_role(user, "cashier_executive");
    const bool supervisor = inv_user_has_role(user, "supervisor");
    const int count = int(cashier) + int(executive) + int(supervisor);
    if (count == 0) return CashRole::None;
    if (count > 1) return CashRole::Several;
    if (cashier) return CashRole::Cashier;
    return executive ? CashRole::Executive : CashRole::Supervisor;
}

// The id the user books on: the till session on a till, else the business cash.
const char *stored_cash_id(inv_user_t user) {
    return inv_user_get_transient_is_pos_cash_id(user) ? inv_user_get_transient_cash_id(user)
                                                       : inv_user_get_transient_biz_cash_id(user);
}

// A session opened inside an operation's transaction exists only if that
// transaction commits: a rollback takes the id away from the user again.
void forget_on_rollback(conn_t conn, inv_user_t user, void (*set)(inv_user_t, const char *)) {
    operation_transaction_on_rollback(conn, [user, set] { set(user, nullptr); });
}

// ---- loading the sessions that are open -------------------------------------------

int load_info_from_opened_pos_terminal(credentials_t cred, Err *error) {
    contr_cash_set_hostname_on_properties(registry_properties());
    const auto row =
        cash_query_row(cred->conn,
                       sql_fill(QUERY_OWN_OPEN_POS_TERMINAL,
                                {{"USER_ID", SQL_INTEGER, credentials_get_user_id(cred)}}),
                       2);
    // A 0 without an error means this user has no open till session, which lets the caller go on
    // to open one.
    if (!row || !(*row)[0]) return 0;
    const std::optional<std::string> &host = (*row)[1];
    // An open session whose host is null or differs from this machine is refused with 281 instead
    // of being reused, since a till session is bound to one host.
    if (!host || *host != this_host_name())
        return OPERATION_FAIL(error, contrCashErrCashOpenedOnAnotherHost,
                              "there is one record opened on host=%s", host ? host->c_str() : "");
    inv_user_set_transient_cash_id(credentials_get_logged_user(cred), (*row)[0]->c_str());
    return 1;
}

int load_info_from_opened_main_cash(credentials_t cred) {
    contr_cash_set_hostname_on_properties(registry_properties());
    const auto row = cash_query_row(cred->conn, std::string(QUERY_OPEN_BIZ_CASH), 1);
    // Gives 0 without any error when no business cash is open; the callers decide whether to open
    // one.
    if (!row || !(*row)[0]) return 0;
    inv_user_set_transient_biz_cash_id(credentials_get_logged_user(cred), (*row)[0]->c_str());
    return 1;
}

int load_info_from_opened_pos_terminal_from_cashier_user(credentials_t cred) {
    const auto row = cash_query_row(cred->conn, std::string(QUERY_NEWEST_OPEN_POS_TERMINAL), 1);
    if (!row || !(*row)[0]) return 0;
    inv_user_set_transient_cash_id(credentials_get_logged_user(cred), (*row)[0]->c_str());
    return 1;
}

// Only reads existing rows. A cashier needs their own open till on this host and, in retail-seller
// mode, an open business cash too, which is also stored. A supervisor gets the business cash in
// retail-seller mode, otherwise the newest open till session of anybody. An executive gets the
// business cash.
int get_cash_id_from_opened_records(credentials_t cred, CashRole role, Err *error) {
    const bool retail = get_global_app_mode_is_retail_seller_mode();
    switch (role) {
    case CashRole::Cashier:
        if (!load_info_from_opened_pos_terminal(cred, error)) return 0;
        return retail ? load_info_from_opened_main_cash(cred) : 1;
    case CashRole::Supervisor:
        return retail ? load_info_from_opened_main_cash(cred)
                      : load_info_from_opened_pos_terminal_from_cashier_user(cred);
    case CashRole::Executive:
        return load_info_from_opened_main_cash(cred);
    // None and Several are filtered out by contr_cash_get_cash_id before this is called.
    default:
        std::fprintf(stderr,
                     "Err\ncontr_cash_get_cash_id_from_opened_records this should not happen\n");
        return 0;
    }
}

// Reached by a cashier or a cashier executive only.
int open_the_cashes_and_set_cash_id(credentials_t cred, CashRole role, Err *error) {
    // An executive books on the business cash only, opened with the manually-opened flag set to 1.
    if (role == CashRole::Executive) return contr_cash_open_main_cash(cred, 1, error);
    // Outside retail-seller mode the till session is opened without a business-cash link.
    if (!get_global_app_mode_is_retail_seller_mode())
        return contr_cash_open_pos_terminal(cred, nullptr, 0, error);
    // The short-circuit opens a business cash only when none is open. If neither step works, the
    // till session is still opened, unlinked.
    const bool known =
        load_info_from_opened_main_cash(cred) || contr_cash_open_main_cash(cred, 0, error);
    // Copied before contr_cash_open_pos_terminal writes to the user record, whose texts may be
    // replaced by the next cash call.
    const std::optional<std::string> biz_cash_id =
        known ? copy_of(inv_user_get_transient_biz_cash_id(credentials_get_logged_user(cred)))
              : std::nullopt;
    return contr_cash_open_pos_terminal(cred, biz_cash_id ? biz_cash_id->c_str() : nullptr, 0,
                                        error);
}

bool pos_terminal_still_open(conn_t conn, const char *id) {
    const auto count =
        cash_query_count(conn, sql_fill(QUERY_POS_TERMINAL_STILL_OPEN, {{"PID", SQL_INTEGER, id}}));
    // A failed query counts as not open, so the close is refused.
    return count && *count > 0;
}

// The receiving side of a till's transfer must be booked on a business cash that is open.
bool books_on_open_biz_cash(inv_receipt_t receipt) {
    // A null receipt is refused, and is_biz_cash must be exactly "1".
    if (!receipt || std::string(INV_RECEIPT_GET_IS_BIZ_CASH(receipt)) != "1") return false;
    BizCashPtr cash(inv_biz_cash_alloc(inv_receipt_get_conn(receipt)));
    // The cash id must be integer text before it goes on a record whose open state is then checked
    // in the database.
    if (!cash || !sql_is_integer(INV_RECEIPT_CASH_ID(receipt))) return false;
    INV_BIZ_CASH_SET_ID(cash.get(), INV_RECEIPT_CASH_ID(receipt));
    return inv_biz_cash_is_opened_helper(cash.get()) == 1;
}

// Appends the first column of the query's row to out and returns the buffer's whole text, so
// anything already in out stays in front of it. Gives null when out is null, the query fails or
// the value is null, as Max over no rows is.
char *append_value(conn_t conn, const std::optional<std::string> &sql, buffer_t out) {
    if (!out) return nullptr;
    const auto row = cash_query_row(conn, sql, 1);
    if (!row || !(*row)[0]) return nullptr;
    buffer_append_string(out, (*row)[0]->c_str());
    buffer_append_space(out, 1);
    return buffer_ptr(out);
}

} // namespace

const char *contr_cash_get_cash_id(credentials_t credentials, Err *error) {
    inv_user_t user = credentials_get_logged_user(credentials);
    if (!user) return nullptr;
    // A supervisor's cached id is never trusted, so their open cash is looked up again on every
    // call; other users reuse a loaded id and fall through only when it is null.
    if (inv_user_transient_is_cash_loaded(user) && !inv_user_transient_is_supervisor(user)) {
        if (const char *id = stored_cash_id(user)) return id;
    }

    // The else-if chain stops at the first branch that decides. Trace: a cashier whose open till
    // is on another host gets 281 from the lookup, so found is set. The supervisor and opening
    // branches are then skipped by their found == errNone tests, and null is returned.
    const CashRole role = cash_role_of(user);
    Err found = errNone;
    if (role == CashRole::None)
        OPERATION_FAIL(&found, contrCashErrUserDoesNotHaveTheNeededRole,
                       "the user=%s Does Not have the needed role", full_name_of(user));
    else if (role == CashRole::Several)
        OPERATION_FAIL(&found, contrCashErrUserHasMoreThanOneRole,
                       "the user=%s just could have 1 role 4 opening the cash", full_name_of(user));
    else if (get_cash_id_from_opened_records(credentials, role, &found))
        return stored_cash_id(user);
    else if (found == errNone && role == CashRole::Supervisor)
        OPERATION_FAIL(&found, contrCashErrSupervisorDoesNotHaveAnOpenedCash,
                       "the user=%s needs an opened cash for using.", full_name_of(user));
    else if (found == errNone && open_the_cashes_and_set_cash_id(credentials, role, &found) &&
             found == errNone)
        return stored_cash_id(user);

    // Errors are gathered in a local Err and copied out only when one was set and the caller
    // passed a pointer.
    if (found != errNone && error) *error = found;
    return nullptr;
}

int contr_cash_open_pos_terminal(credentials_t credentials, const char *biz_cash_id,
                                 int is_manually_opened, Err *) {
    inv_user_t user = credentials_get_logged_user(credentials);
    // Failures in this function return 0 without an error number.
    if (!user) return 0;
    const std::string host = this_host_name();
    contr_cash_set_hostname_on_properties(registry_properties());
    // Fetched before the record is built; a missing sequence makes written false below, so no row
    // is saved.
    const std::optional<std::string> sequence = next_host_sequence(credentials->conn, host);

    TillPtr till(inv_pos_terminal_alloc(credentials->conn));
    if (!till) {
        std::fprintf(stderr, "Err:\ncontr_cash_load_cashier_info_create_pos_terminal_record_helper "
                             "object was not allocated\n");
        return 0;
    }
    inv_pos_terminal_set_new_instance(till.get());
    INV_POS_TERMINAL_SET_BIZ_CASH_ID(till.get(), biz_cash_id);
    INV_POS_TERMINAL_SET_DATE(till.get(), transaction_date());
    INV_POS_TERMINAL_SET_HOST(till.get(), host.c_str());
    INV_POS_TERMINAL_SET_HOST_SEQUENCE(till.get(), sequence ? sequence->c_str() : nullptr);
    INV_POS_TERMINAL_SET_MANUALLY_OPENED(till.get(), is_manually_opened ? "1" : "0");
    // The save is attempted only with a sequence, and success also needs the id that the save
    // assigns.
    const bool written = sequence &&
                         inv_pos_terminal_save(till.get(), credentials_get_user_id(credentials)) &&
                         INV_POS_TERMINAL_ID(till.get());

    // On failure the cached till-session id is cleared, so no earlier id stands in for the row
    // that was not written.
    inv_user_set_transient_cash_id(user, written ? INV_POS_TERMINAL_ID(till.get()) : nullptr);
    if (!written) return 0;
    // Registered only after a successful write, so a rollback of the surrounding operation clears
    // the id again.
    forget_on_rollback(credentials->conn, user, inv_user_set_transient_cash_id);
    return 1;
}

int contr_cash_open_main_cash(credentials_t credentials, int is_manually_opened, Err *error) {
    inv_user_t user = credentials_get_logged_user(credentials);
    if (!user) return 0;
    const std::string host = this_host_name();
    contr_cash_set_hostname_on_properties(registry_properties());

    BufferPtr balance_buffer(buffer_alloc(DEFAULT_ARRAY_SIZE));
    // The opening balance is the previous cash's closing one. Without it the new cash is not
    // created and 285 is reported.
    const char *previous_balance =
        inv_biz_cash_helper_get_previous_balance(credentials->conn, balance_buffer.get());
    if (!previous_balance) {
        std::fprintf(stderr, "Err:\ncontr_cash_load_biz_cash_info_create_biz_cash_record_helper "
                             "no previous_balance\n");
        return OPERATION_FAIL(error, contrMaintenanceErrCouldNotOpenBizCash,
                              "bussines cash was not created\n");
    }
    const std::optional<std::string> sequence = next_host_sequence(credentials->conn, host);

    BizCashPtr cash(inv_biz_cash_alloc(credentials->conn));
    if (!cash) {
        std::fprintf(stderr, "Err:\ncontr_cash_load_biz_cash_info_create_biz_cash_record_helper "
                             "object was not allocated\n");
        return 0;
    }
    inv_biz_cash_set_new_instance(cash.get());
    INV_BIZ_CASH_SET_DATE(cash.get(), transaction_date());
    INV_BIZ_CASH_SET_OPENING_HOST(cash.get(), host.c_str());
    INV_BIZ_CASH_SET_HOST_SEQUENCE(cash.get(), sequence ? sequence->c_str() : nullptr);
    INV_BIZ_CASH_SET_PREVIOUS_BALANCE(cash.get(), previous_balance);
    INV_BIZ_CASH_SET_MANUALLY_OPENED(cash.get(), is_manually_opened ? "1" : "0");
    // A missing sequence, a failed save or a missing id each give 285; the user's cached id is
    // left as it was.
    if (!sequence || !inv_biz_cash_save(cash.get(), credentials_get_user_id(credentials)) ||
        !INV_BIZ_CASH_ID(cash.get()))
        return OPERATION_FAIL(error, contrMaintenanceErrCouldNotOpenBizCash,
                              "bussines cash was not created\n");

    inv_user_set_transient_biz_cash_id(user, INV_BIZ_CASH_ID(cash.get()));
    forget_on_rollback(credentials->conn, user, inv_user_set_transient_biz_cash_id);
    return 1;
}

int contr_cash_init_biz_cash_balance(double amount, credentials_t credentials, Err *) {
    const char *user_id = credentials_get_user_id(credentials);
    if (!user_id || !std::isfinite(amount)) return 0;
    // Rounded to cents: 12.345 becomes 1234.5, which llround makes 1235 because halves go away
    // from zero. NaN and infinities were refused above.
    const std::string balance = money_format_cents(std::llround(amount * 100.0));
    const std::string host = this_host_name();

    BizCashPtr cash(inv_biz_cash_alloc(credentials->conn));
    if (!cash) return 0;
    inv_biz_cash_set_new_instance(cash.get());
    INV_BIZ_CASH_SET_DATE(cash.get(), transaction_date());
    // The row is both the opening and the closing record: sequence 1, previous balance 0, a marker
    // opening host and this machine as closing host.
    INV_BIZ_CASH_SET_HOST_SEQUENCE(cash.get(), "1");
    INV_BIZ_CASH_SET_PREVIOUS_BALANCE(cash.get(), "0");
    INV_BIZ_CASH_SET_ACTUAL_BALANCE(cash.get(), balance.c_str());
    INV_BIZ_CASH_SET_OPENING_HOST(cash.get(), CASH_INITIAL_BALANCE_HOST);
    INV_BIZ_CASH_SET_CLOSING_HOST(cash.get(), host.c_str());
    INV_BIZ_CASH_SET_MANUALLY_OPENED(cash.get(), "1");

    // Written and closed together: a half-written row would stand as an open
    // business cash that nobody opened.
    OperationTransaction tx(credentials->conn);
    if (!tx.is_open()) return 0;
    // The first save inserts the new instance and gives it its id; the second writes the same
    // record again as the update.
    if (!inv_biz_cash_save(cash.get(), user_id)) {
        std::fprintf(stderr, "contr_cash_init_biz_cash_balance insert err\n");
        return 0;
    }
    if (!inv_biz_cash_save(cash.get(), user_id)) {
        std::fprintf(stderr, "contr_cash_init_biz_cash_balance update err\n");
        return 0;
    }
    // The result of the commit is the result of the function.
    return tx.commit();
}

int contr_cash_close_cashier(credentials_t credentials, inv_pos_terminal_t session,
                             const char *sales_number, lomi_list_t receipts, Err *error) {
    inv_user_t user = credentials_get_logged_user(credentials);
    const char *user_id = credentials_get_user_id(credentials);
    // A missing user, user id or session is reported as 284.
    if (!user || !user_id || !session)
        return OPERATION_FAIL(error, contrCashErrSupervisorDoesNotHaveAnOpenedCash,
                              "there is no till session to close\n");
    // Only the host that opened the session, and the user who created it, may close it.
    if (this_host_name() != INV_POS_TERMINAL_GET_HOST(session) ||
        std::string(user_id) != INV_POS_TERMINAL_GET_CREATED_BY(session)) {
        std::fprintf(stderr,
                     "contr_cash_close_cashier host is DIFFERENT from where pos was opened\n");
        return OPERATION_FAIL(error, contrCashErrCashOpenedOnAnotherHost,
                              "the till session is closed only on the machine %s and by the user "
                              "that opened it\n",
                              INV_POS_TERMINAL_GET_HOST(session));
    }

    conn_t conn = inv_pos_terminal_get_conn(session);
    OperationTransaction tx(conn);
    if (!tx.is_open())
        return OPERATION_FAIL(error, contrErrorClass, "the till session was not closed\n");
    // Read inside the transaction: a session closed before (a retry) moves no money again.
    if (!pos_terminal_still_open(conn, INV_POS_TERMINAL_ID(session))) {
        std::fprintf(stderr, "contr_cash_close_cashier the till session is already closed\n");
        return OPERATION_FAIL(error, contrErrorClass, "the till session is already closed\n");
    }
    // Receipts are looked at only in retail-seller mode. With a single receipt, head and tail are
    // that same receipt.
    if (get_global_app_mode_is_retail_seller_mode() && lomi_list_get_size(receipts) > 0) {
        auto sending = static_cast<inv_receipt_t>(lomi_list_get_head(receipts));
        auto receiving = static_cast<inv_receipt_t>(lomi_list_get_tail(receipts));
        // Checked before the transfer, so no money is sent to a closed business cash.
        if (!books_on_open_biz_cash(receiving))
            return OPERATION_FAIL(error, contrMaintenanceErrBizCashIsNotOpened,
                                  "main cash was not opened\n");
        if (!contr_payment_featuring_transfers_save_transfer(sending, receiving, credentials,
                                                             error)) {
            std::fprintf(stderr, "contr_cash_close_cashier no se grabo transferencia\n");
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the till's cash was not moved to the business cash\n");
        }
    }

    // Set on the loaded record and written by the save below.
    INV_POS_TERMINAL_SET_SALES_NUMBER(session, sales_number);
    // If the transaction rolls back, the in-memory record's updated_by goes back to null, so the
    // loaded session reads as open again.
    operation_transaction_on_rollback(
        conn, [session] { INV_POS_TERMINAL_SET_UPDATED_BY(session, nullptr); });
    if (!inv_pos_terminal_save(session, user_id) || !tx.commit())
        return OPERATION_FAIL(error, contrErrorClass, "the till session was not closed\n");
    // Cleared only after commit; on any earlier return the user keeps the id.
    inv_user_set_transient_cash_id(user, nullptr);
    return 1;
}

int contr_cash_close_main_cash(objects_t objs, Err *error) {
    credentials_t credentials = objects_get_credentials(objs);
    auto cash = objects_get<&inv_biz_cash_free>(objs);
    inv_user_t user = credentials_get_logged_user(credentials);
    const char *user_id = credentials_get_user_id(credentials);
    // Returns 0 with no error number here.
    if (!user || !user_id || !cash) return 0;

    conn_t conn = inv_biz_cash_get_conn(cash);
    OperationTransaction tx(conn);
    if (!tx.is_open()) return 0;
    // The open state is read inside the transaction, so a cash that is already closed is refused
    // with 286.
    if (!inv_biz_cash_is_opened_helper(cash))
        return OPERATION_FAIL(error, contrMaintenanceErrBizCashIsNotOpened,
                              "main cash was not opened\n");
    INV_BIZ_CASH_SET_CLOSING_HOST(cash, this_host_name().c_str());
    // As for a till session, a rollback returns the record's updated_by to null.
    operation_transaction_on_rollback(conn, [cash] { INV_BIZ_CASH_SET_UPDATED_BY(cash, nullptr); });
    if (!inv_biz_cash_save(cash, user_id) || !tx.commit()) return 0;
    // Cleared only after a successful commit.
    inv_user_set_transient_biz_cash_id(user, nullptr);
    return 1;
}

char *contr_cash_get_last_used_biz_cash_id(inv_user_t user, buffer_t out, Err *) {
    // Looks over all business cashes, whoever opened them.
    return append_value(inv_user_get_conn(user), std::string(QUERY_LAST_USED_BIZ_CASH), out);
}

char *contr_cash_get_last_used_cash_id(inv_user_t user, buffer_t out, Err *) {
    // Only sessions created by this user count, on any host.
    return append_value(
        inv_user_get_conn(user),
        sql_fill(QUERY_LAST_USED_POS_TERMINAL, {{"PUSER_ID", SQL_INTEGER, INV_USER_ID(user)}}),
        out);
}

int contr_cash_check_pos_terminal_opened_on_another_machine(credentials_t credentials) {
    if (!credentials) return 0;
    const auto row =
        cash_query_row(credentials->conn,
                       sql_fill(QUERY_OWN_OPEN_POS_TERMINAL,
                                {{"USER_ID", SQL_INTEGER, credentials_get_user_id(credentials)}}),
                       2);
    // A missing row, id or host gives 0, and so does an open session on this very machine.
    return row && (*row)[0] && (*row)[1] && *(*row)[1] != this_host_name() ? 1 : 0;
}

int contr_cash_check_cashier_executive_presence(credentials_t credentials) {
    if (!credentials) return 0;
    const auto count =
        cash_query_count(credentials->conn, std::string(QUERY_CASHIER_EXECUTIVE_PRESENCE));
    // A failed query gives 0, as if no cashier executive existed.
    return count && *count > 0 ? 1 : 0;
}

bool contr_cash_book_receipt_on_users_cash(inv_receipt_t receipt, credentials_t credentials,
                                           Err *error) {
    const char *cash_id = contr_cash_get_cash_id(credentials, error);
    // contr_cash_get_cash_id has already set the error number.
    if (!cash_id) return false;
    INV_RECEIPT_SET_CASH_ID(receipt, cash_id);
    // Read after the resolution, so it describes the id just chosen, whether a till session or a
    // business cash.
    INV_RECEIPT_SET_IS_BIZ_CASH(receipt, inv_user_get_transient_is_biz_cash_id_as_string(
                                             credentials_get_logged_user(credentials)));
    return true;
}

void contr_cash_set_hostname_on_properties(properties_set_t props) {
    // An existing hostname property is kept as it is, even if it differs from this machine.
    if (!props || properties_list_get(props, "hostname")) return;
    properties_list_set(props, "hostname", this_host_name().c_str());
}
