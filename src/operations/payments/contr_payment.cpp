/*
 * Saves money movements that carry no goods, each as one receipt inside an OperationTransaction.
 * The receipt is booked on the user's cash session, filled, saved and committed; a return before
 * the commit leaves the transaction uncommitted. A business payment is booked through a clone of
 * the caller's payment. A debt payment also changes the customer's stored debt and ledger, and
 * prints after the commit. An annulment uses the same save path: the ledger-row entry point loads
 * the receipt and sets it cancelled, and the save checks the stored type and status inside the
 * transaction.
 */
#include "operations/payments/contr_payment.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "entities/money/cash_query.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_customer.h"
#include "foundation/config/properties.h"
#include "foundation/dialect/i_dialect.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "operations/cash/contr_cash.h"
#include "operations/operation_error.h"
#include "operations/receipt_rollback.h"
#include "operations/transaction.h"
#include "receipt/printing/contr_print.h"

// PID is filled as an integer and the nulling type as a trusted program constant, so only the
// receipt id comes from a record.
#define QUERY_REVERTED_CUSTOMER_PAYMENT                                                            \
    "select count(id) from customer_debt_balances where receipt_id = PID AND "                     \
    "type=PCUSTOMERDEBTBALANCETYPE_PAYMENT_NULLING "
#define QUERY_RECEIPT_TYPE_AND_STATUS "select type, status from receipts where id = PID"

namespace {

// The free function is a template argument, so each pointer type frees its record with its own
// function and carries no state.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using ReceiptPtr = std::unique_ptr<inv_receipt_s, FreeWith<inv_receipt_free>>;
using CustomerPtr = std::unique_ptr<inv_customer_s, FreeWith<inv_customer_free>>;

properties_set_t registry_properties() {
    return objects_get<&properties_list_free>(get_global_app_objects());
}

const char *transaction_date() {
    return bizcfg_get_transaction_date_iso_dashes(
        objects_get<&bizcfg_free>(get_global_app_objects()));
}

bool is_text(const char *value, const char *expected) {
    return value && std::strcmp(value, expected) == 0;
}

// A number is taken only when printing is enabled and the printing port is configured. The buffer
// the dialect returns is zeroed and freed here once it has been set on the receipt.
void take_payment_receipt_number(inv_receipt_t receipt) {
    properties_set_t props = registry_properties();
    if (!contr_printing_is_printing_enabled(props) ||
        !contr_printing_is_printing_port_configured(props))
        return;
    IDialect_t dialect = connection_params_get_database_dialect(inv_receipt_get_conn(receipt));
    if (!dialect) return;
    char *number = nullptr;
    dialect->vptr->getNextPaymentTicketNumber(inv_receipt_get_conn(receipt), &number);
    if (!number) return;
    INV_RECEIPT_SET_NUMBER(receipt, number);
    std::memset(number, 0, std::strlen(number));
    std::free(number);
}

// The cash session is booked first, so a failure there returns before any receipt field is set.
// The rollback hook makes the receipt new again when the transaction is not committed.
bool prepare_new_debt_payment(inv_receipt_t receipt, credentials_t credentials, Err *error) {
    if (!contr_cash_book_receipt_on_users_cash(receipt, credentials, error)) return false;
    INV_RECEIPT_SET_STATUS(receipt, RECEIPT_STATUS_CREATED);
    INV_RECEIPT_SET_TYPE(receipt, DB_LUT_RECEIPT_TYPE_DEBT_PAYMENT);
    INV_RECEIPT_SET_DATE(receipt, transaction_date());
    INV_RECEIPT_SET_DOCUMENT_ID(receipt, "0");
    INV_RECEIPT_SET_CREATED_BY(receipt, credentials_get_user_id(credentials));
    inv_receipt_set_new_instance(receipt);
    operation_forget_new_receipt_on_rollback(receipt);
    take_payment_receipt_number(receipt);
    return true;
}

// Read inside the annulment's transaction: only a standing debt payment may be
// annulled, and only once.
bool is_standing_debt_payment(inv_receipt_t receipt, Err *error) {
    const char *id = INV_RECEIPT_ID(receipt);
    // The caller's copy must already say cancelled; a stored receipt passed with any other status
    // is refused.
    if (!is_text(INV_RECEIPT_STATUS(receipt), RECEIPT_STATUS_CANCELLED))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the debt payment with id=%s is stored: only its annulment can be "
                              "saved",
                              id);
    const auto row =
        cash_query_row(inv_receipt_get_conn(receipt),
                       sql_fill(QUERY_RECEIPT_TYPE_AND_STATUS, {{"PID", SQL_INTEGER, id}}), 2);
    // A missing row or a null type is reported as not a debt payment. A stored status other than
    // created means the payment was annulled already, so a second annulment is refused.
    if (!row || !(*row)[0] || *(*row)[0] != DB_LUT_RECEIPT_TYPE_DEBT_PAYMENT)
        return OPERATION_FAIL(error, contrErrorClass,
                              "the receipt with id=%s is not a debt payment", id);
    if (!(*row)[1] || *(*row)[1] != RECEIPT_STATUS_CREATED)
        return OPERATION_FAIL(error, contrErrorClass,
                              "the debt payment with id=%s has been annulled before", id);
    return true;
}

// Lowers the receipt's customer's debt by `amount_cents` (raises it for a
// negative amount) and writes the ledger row of `type`.
bool change_customer_debt(inv_receipt_t receipt, const char *user_id, long long amount_cents,
                          const char *type) {
    CustomerPtr customer(inv_customer_alloc(inv_receipt_get_conn(receipt)));
    if (!customer || !inv_customer_load(customer.get(), INV_RECEIPT_CUSTOMER_ID(receipt))) {
        std::fprintf(stderr, "Err:\ncontr_payment_save_customer_debt_payment customer not found\n");
        return false;
    }
    // Works in cents. A stored debt of "150.00" is 15000, and a payment of 4000 cents leaves
    // "110.00". The annulment of that payment, passed as -4000, takes it back to "150.00". The old
    // value is also kept on the customer as a double.
    const long long previous = money_cents_or_zero(INV_CUSTOMER_CURRENT_DEBT(customer.get()));
    inv_customer_set_transient_previous_current_debt(customer.get(),
                                                     static_cast<double>(previous) / 100.0);
    INV_CUSTOMER_SET_CURRENT_DEBT(customer.get(),
                                  money_format_cents(previous - amount_cents).c_str());
    if (!inv_customer_save_debt(customer.get(), user_id, 0, receipt, nullptr, type)) {
        std::fprintf(stderr, "Err:\ncontr_payment_save_customer_debt_payment debt not saved\n");
        return false;
    }
    return true;
}

// Gives the caller's payment what the stored copy got.
void copy_stored_payment(inv_payment_t stored, inv_payment_t self) {
    // Only the id, receipt id, total and status are copied; the rest of the caller's payment stays
    // as the caller set it.
    for (int column : {pmt_ai_id, pmt_receipt_id, pmt_total, pmt_status})
        inv_payment_set_data(self, column, inv_payment_get_data(stored, column));
}

} // namespace

int contr_payment_save_byz_payment(inv_payment_t self, credentials_t credentials, Err *error) {
    const char *user_id = credentials_get_user_id(credentials);
    if (!self || !user_id) return 0;
    conn_t conn = inv_payment_get_conn(self);
    ReceiptPtr receipt(inv_receipt_alloc(conn));
    // The receipt books a copy: a failed payment leaves the caller's as it was.
    inv_payment_t payment = inv_payment_clone(self);
    // Until the receipt has taken the clone, this function frees it itself on failure.
    if (!receipt || !payment || !inv_receipt_add_payment(receipt.get(), payment)) {
        inv_payment_free(payment);
        return 0;
    }

    OperationTransaction tx(conn);
    if (!tx.is_open()) return 0;
    if (!contr_cash_book_receipt_on_users_cash(receipt.get(), credentials, error)) return 0;
    // Every type other than cash-in is stored negative: an expense of 50.00 is saved as -50.00.
    if (!is_text(INV_PAYMENT_TYPE(payment), DB_LUT_PAYMENT_TYPE_CASHIN))
        inv_payment_convert_total_to_negative_helper(payment);
    INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CREATED);
    INV_RECEIPT_SET_TYPE(receipt.get(), DB_LUT_RECEIPT_TYPE_PAYMENT);
    INV_RECEIPT_SET_DATE(receipt.get(), transaction_date());
    INV_RECEIPT_SET_DOCUMENT_ID(receipt.get(), "0");
    inv_receipt_set_new_instance(receipt.get());
    if (!inv_receipt_save(receipt.get(), user_id) || !tx.commit()) return 0;
    copy_stored_payment(payment, self);
    return 1;
}

int contr_payment_save_customer_debt_payment(inv_receipt_t receipt, credentials_t credentials,
                                             Err *error) {
    const char *user_id = credentials_get_user_id(credentials);
    if (!receipt || !user_id) return 0;
    const char *id = INV_RECEIPT_ID(receipt);
    // A receipt with no id, or an empty one, is a new debt payment; any other receipt goes down
    // the annulment branch.
    const bool is_new = !id || !*id;

    OperationTransaction tx(inv_receipt_get_conn(receipt));
    if (!tx.is_open()) return 0;
    if (is_new ? !prepare_new_debt_payment(receipt, credentials, error)
               : !is_standing_debt_payment(receipt, error))
        return 0;
    if (!inv_receipt_save(receipt, user_id)) return 0;

    // Built before the debt changes: the document shows the debt less this payment.
    const bool prints = is_new && INV_RECEIPT_NUMBER(receipt);
    if (prints) {
        contr_cash_set_hostname_on_properties(registry_properties());
        inv_receipt_to_json(receipt);
    }
    // The same sum in cents lowers the debt on a new payment and, negated, raises it back on an
    // annulment; the ledger row type matches each case.
    const long long paid = inv_receipt_sum_all_payments_cents(receipt);
    if (!change_customer_debt(receipt, user_id, is_new ? paid : -paid,
                              is_new ? DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT
                                     : DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT_NULLING))
        return 0;
    if (!tx.commit()) return 0;

    // A receipt that did not print leaves the payment stored; the error number tells.
    if (prints) contr_print_print_out_customer_paid_ticket(receipt, registry_properties(), error);
    return 1;
}

int contr_payment_check_reverted_customer_payment_receipt(inv_customer_debt_balance_t row) {
    const auto count =
        cash_query_count(inv_customer_debt_balance_get_conn(row),
                         sql_fill(QUERY_REVERTED_CUSTOMER_PAYMENT,
                                  {{"PID", SQL_INTEGER, INV_CUSTOMER_DEBT_BALANCE_RECEIPT_ID(row)},
                                   {"PCUSTOMERDEBTBALANCETYPE_PAYMENT_NULLING", SQL_TRUSTED,
                                    DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_DEBT_PAYMENT_NULLING}}));
    // A query that cannot run counts as no annulment.
    return count && *count > 0 ? 1 : 0;
}

int contr_payment_customer_debt_payment_to_nil(inv_customer_debt_balance_t row,
                                               credentials_t credentials, Err *error) {
    if (!row) return 0;
    ReceiptPtr receipt(inv_receipt_alloc(inv_customer_debt_balance_get_conn(row)));
    if (!receipt || !inv_receipt_load(receipt.get(), INV_CUSTOMER_DEBT_BALANCE_RECEIPT_ID(row)))
        return 0;
    // The cancelled status is what sends the save down its annulment branch; the loaded receipt is
    // freed when this function returns.
    INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CANCELLED);
    return contr_payment_save_customer_debt_payment(receipt.get(), credentials, error);
}
