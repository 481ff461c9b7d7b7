/*
 * Pays a supplier's outstanding purchases with one receipt, annuls such a payment, and saves and
 * annuls forward payments, which a later receipt can take by becoming their target. The saving and
 * annulling functions each open an OperationTransaction and commit it only as their last step, so
 * any earlier return leaves nothing committed. Paying saves the receipt first, then takes each
 * forward payment and marks each purchase paid through conditional updates that match only a still
 * standing, unused row, writing a link row to the receipt after each one; a refused update is
 * explained by reading the row's current state. Annulling walks the links back: forward payments
 * lose their target, purchases their payment date, and links turn "A". The unique_ptr aliases free
 * the loaded records on every return path.
 */
#include "operations/purchases/contr_supplier_payment.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entities/buying/buying_receipt.h"
#include "entities/buying/inv_purchase.h"
#include "entities/buying/inv_receipt_purchase_document.h"
#include "entities/buying/inv_receipt_supplier_forward_payment.h"
#include "entities/money/cash_query.h"
#include "foundation/dialect/i_dialect.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "operations/operation_error.h"
#include "operations/cash/contr_cash.h"
#include "operations/conditional_update.h"
#include "operations/receipt_rollback.h"
#include "operations/record_rollback.h"
#include "operations/transaction.h"

// PID is filled by sql_fill as an integer; the three columns are read by position in
// is_standing_documents_payment: 0 type, 1 status, 2 has_documents.
#define QUERY_RECEIPT_STANDING "select type, status, has_documents from receipts where id = PID"
// Read before the links are loaded, so a receipt that used no forward payment is annulled without
// loading any.
#define QUERY_RECEIPT_FORWARD_PAYMENT_LINKS                                                        \
    "select count(id) from receipts_supplier_forward_payment where receipt_id = PID"

// Matches only a standing forward payment that no receipt has taken, so of two tills taking the
// same one, only the first changes a row and the second is refused.
#define UPDATE_TAKE_FORWARD_PAYMENT                                                                \
    "update supplier_forward_payments set target_receipt_id = ?, updated_by = ?, updated_at = "    \
    "PNOW where id = ? and status = 'C' and target_receipt_id is null"
// ifnull turns missing columns into empty texts, so state_of always gets two values for a row that
// exists.
#define QUERY_FORWARD_PAYMENT_STATE                                                                \
    "select ifnull(target_receipt_id, ''), ifnull(status, '') from supplier_forward_payments "     \
    "where id = ?"
// PPAID is replaced once per payment with the dialect's date literal; the guard lets a purchase be
// paid only while it is standing and unpaid.
#define UPDATE_PAY_PURCHASE                                                                        \
    "update purchase_documents set payed_at = PPAID, updated_by = ?, updated_at = PNOW where id "  \
    "= ? and status = 'C' and payed_at is null"
// The date of payed_at is read only to name, in the refusal message, the day a purchase was paid
// before.
#define QUERY_PURCHASE_STATE                                                                       \
    "select ifnull(status, ''), ifnull(date(payed_at), '') from purchase_documents where id = ?"

namespace {

// Deleter that calls the entity's own free function, so the pointers below release their records
// when any return leaves the scope.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using ForwardPaymentPtr =
    std::unique_ptr<inv_supplier_forward_payment_s, FreeWith<inv_supplier_forward_payment_free>>;
using PurchasePtr = std::unique_ptr<inv_purchase_s, FreeWith<inv_purchase_free>>;
using PurchaseLinkPtr =
    std::unique_ptr<inv_receipt_purchase_document_s, FreeWith<inv_receipt_purchase_document_free>>;
using ForwardLinkPtr = std::unique_ptr<inv_receipt_supplier_forward_payment_s,
                                       FreeWith<inv_receipt_supplier_forward_payment_free>>;
using ListPtr = std::unique_ptr<lomi_list_s, FreeWith<lomi_list_free>>;

// A null value never matches, so an unset status or type fails every comparison it is put to.
bool is_text(const char *value, const char *expected) {
    return value && std::strcmp(value, expected) == 0;
}

// Null and empty text both count as unset, which is how a record without an id is told apart from
// a stored one.
bool is_set(const char *value) {
    return value && *value;
}

// Callers pass positions from 1 to the list's size, as every loop in this file does.
const char *id_at(lomi_list_t ids, int position) {
    return static_cast<const char *>(
        lomi_list_search_by_position(ids, static_cast<size_t>(position)));
}

// A forward payment that may still pay something: standing and not used.
bool is_available(inv_supplier_forward_payment_t sfp) {
    // Status "C" with an empty target is the same condition UPDATE_TAKE_FORWARD_PAYMENT checks in
    // the database; this one is checked on the loaded copy.
    return is_text(INV_SUPPLIER_FORWARD_PAYMENT_STATUS(sfp),
                   SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED) &&
           !is_set(INV_SUPPLIER_FORWARD_PAYMENT_TARGET_RECEIPT_ID(sfp));
}

// Gives nullptr both when the record cannot be allocated and when no row loads, so callers report
// either case as a missing forward payment.
ForwardPaymentPtr load_forward_payment(conn_t conn, const char *id) {
    ForwardPaymentPtr sfp(inv_supplier_forward_payment_alloc(conn));
    if (!sfp || !inv_supplier_forward_payment_load(sfp.get(), id)) return nullptr;
    return sfp;
}

// A new receipt and payments whose transaction rolls back are new again.
bool prepare_new_receipt(inv_receipt_t receipt, credentials_t credentials, Err *error) {
    // Marked new and registered to be forgotten on rollback before the cash booking, so a failure
    // anywhere later in the transaction leaves the receipt new again; the booking's own failure
    // and error are returned as they are.
    inv_receipt_set_new_instance(receipt);
    operation_forget_new_receipt_on_rollback(receipt);
    return contr_cash_book_receipt_on_users_cash(receipt, credentials, error);
}

// The first row of a query by one id, as texts; nullopt when there is none.
std::optional<std::pair<std::string, std::string>> state_of(conn_t conn, const char *sql,
                                                            const char *id) {
    // Stays nullopt when the query finds no row or gives other than two columns; only the first
    // row is kept, as the callback asks for no more.
    std::optional<std::pair<std::string, std::string>> state;
    recordset_select_rows(sql, conn, {sql_param::number(id)},
                          [&state](int columns, const char *const *values, const char *const *) {
                              if (columns == 2)
                                  state.emplace(entity_text_or_empty(values[0]),
                                                entity_text_or_empty(values[1]));
                              return sql_row_step::enough;
                          });
    return state;
}

// Why a forward payment could not pay: what the database holds now.
bool forward_payment_refused(conn_t conn, const char *id, Err *error) {
    // The reasons are tried in order: no row, then a status other than "C"; a row that is still
    // "C" can only have been refused for its target, hence the default text.
    const auto state = state_of(conn, QUERY_FORWARD_PAYMENT_STATE, id);
    const char *why = "has been reversed before";
    if (!state)
        why = "does not exist";
    else if (state->second != SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED)
        why = "is annulled";
    return OPERATION_FAIL(error, contrPurchaseErrNotValidForwardPaymentForReversing,
                          "Purchase invalid forward payment to reverse. The doc with id=%s %s",
                          entity_text_or_empty(id), why);
}

// Each forward payment names the receipt as its target, with a link row. It
// is taken only while standing and unused: one another till's receipt took
// since it was handed in refuses the payment (273).
bool use_forward_payments(inv_receipt_t receipt, lomi_list_t ids, const char *user_id, Err *error) {
    // An empty list succeeds at once, without allocating a link record.
    const int count = lomi_list_get_size(ids);
    if (count == 0) return true;
    conn_t conn = inv_receipt_get_conn(receipt);
    // One link record is reused for every forward payment, each save writing a new row because
    // set_new_instance is called again before it.
    ForwardLinkPtr link(inv_receipt_supplier_forward_payment_alloc(conn));
    if (!link) return false;
    // The receipt must already be saved here: its id is copied into every link row.
    INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_RECEIPT_ID(link.get(), INV_RECEIPT_ID(receipt));
    INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(link.get(), INV_RECEIPT_STATUS(receipt));
    for (int pos = 1; pos <= count; ++pos) {
        const char *id = id_at(ids, pos);
        // The update comes before the link, so a refused or failed forward payment leaves no link
        // row; earlier ones of the list stay uncommitted because the caller returns before its
        // commit.
        switch (operation_update_if(
            conn, UPDATE_TAKE_FORWARD_PAYMENT,
            {sql_param::number(INV_RECEIPT_ID(receipt)), user_id, sql_param::number(id)})) {
        case conditional_update::done:
            break;
        case conditional_update::refused:
            return forward_payment_refused(conn, id, error);
        case conditional_update::failed:
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the forward payment with id=%s was not saved",
                                  entity_text_or_empty(id));
        }
        // Without this the second iteration would save over the row written by the first instead
        // of adding one.
        inv_receipt_supplier_forward_payment_set_new_instance(link.get());
        INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_FORWARD_PAYMENT_ID(link.get(), id);
        if (!inv_receipt_supplier_forward_payment_save(link.get(), user_id))
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the forward payment with id=%s was not linked to its receipt",
                                  entity_text_or_empty(id));
    }
    return true;
}

// Why a purchase could not be paid: what the database holds now.
bool purchase_refused(conn_t conn, const char *id, Err *error) {
    const auto state = state_of(conn, QUERY_PURCHASE_STATE, id);
    if (!state)
        return OPERATION_FAIL(error, contrPurchaseErrPurchaseNotPayable,
                              "the purchase with id=%s to pay does not exist",
                              entity_text_or_empty(id));
    if (state->first != PURCHASE_STATUS_CREATED)
        return OPERATION_FAIL(error, contrPurchaseErrPurchaseNotPayable,
                              "the purchase with id=%s to pay is annulled",
                              entity_text_or_empty(id));
    return OPERATION_FAIL(error, contrPurchaseErrPurchaseNotPayable,
                          "the purchase with id=%s has been paid before, on %s",
                          entity_text_or_empty(id), state->second.c_str());
}

// Each purchase takes the business date as its payment date and a link row to
// the receipt. It is paid only while standing and unpaid: one another till
// paid or annulled since it was listed refuses the payment (303).
bool pay_purchases(inv_receipt_t receipt, lomi_list_t ids, const char *user_id, Err *error) {
    conn_t conn = inv_receipt_get_conn(receipt);
    // paid_on is the buffer the dialect writes the date literal into; it must outlive the sql_fill
    // below, which reads the literal from it.
    char paid_on[I_DIALECT_DATE_LITERAL_SIZE];
    IDialect_t dialect = get_database_dialect();
    const char *business_date = buying_business_date();
    // literal stays null without a dialect or business date; any failure of sql_fill that follows
    // is reported as a business date that is no date.
    const char *literal = dialect && business_date
                              ? dialect->vptr->getDatTimeString(business_date, paid_on)
                              : nullptr;
    // The literal goes into the text as it is rather than as a parameter; it is filled once and
    // the same text serves every purchase of the list.
    const auto update = sql_fill(UPDATE_PAY_PURCHASE, {{"PPAID", SQL_TRUSTED, literal}});
    if (!update)
        return OPERATION_FAIL(error, contrErrorClass,
                              "the business date '%s' is no date to pay purchases on",
                              entity_text_or_empty(business_date));
    const int count = lomi_list_get_size(ids);
    for (int pos = 1; pos <= count; ++pos) {
        const char *id = id_at(ids, pos);
        // The parameters follow the remaining placeholders of UPDATE_PAY_PURCHASE: the user as
        // updated_by, then the purchase id.
        switch (operation_update_if(conn, update->c_str(), {user_id, sql_param::number(id)})) {
        case conditional_update::done:
            break;
        case conditional_update::refused:
            return purchase_refused(conn, id, error);
        case conditional_update::failed:
            return OPERATION_FAIL(error, contrErrorClass, "the purchase with id=%s was not saved",
                                  entity_text_or_empty(id));
        }
        // Unlike the forward payments, each purchase gets its own freshly allocated link record,
        // freed at the end of its iteration.
        PurchaseLinkPtr link(inv_receipt_purchase_document_alloc(conn));
        if (!link) return false;
        inv_receipt_purchase_document_set_new_instance(link.get());
        INV_RECEIPT_PURCHASE_DOCUMENT_SET_RECEIPT_ID(link.get(), INV_RECEIPT_ID(receipt));
        INV_RECEIPT_PURCHASE_DOCUMENT_SET_PURCHASE_DOCUMENT_ID(link.get(), id);
        // The link is written standing ("C") whatever the receipt's own status field holds.
        INV_RECEIPT_PURCHASE_DOCUMENT_SET_STATUS(link.get(), RECEIPT_STATUS_CREATED);
        if (!inv_receipt_purchase_document_save(link.get(), user_id))
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the purchase with id=%s was not linked to its receipt",
                                  entity_text_or_empty(id));
    }
    return true;
}

// Read inside the annulment's transaction: only a standing payment of
// purchases, and only once.
bool is_standing_documents_payment(inv_receipt_t receipt, Err *error) {
    // The caller's copy must already carry status "A"; the stored row is then read within the
    // transaction, so an annulment committed meanwhile by another till is seen here.
    const char *id = entity_text_or_empty(INV_RECEIPT_ID(receipt));
    if (!is_text(INV_RECEIPT_STATUS(receipt), RECEIPT_STATUS_CANCELLED))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the supplier payment with id=%s is stored: only its annulment can "
                              "be saved",
                              id);
    // A null result means the query could not run, which is told apart from a query that ran and
    // found no row.
    const auto row =
        cash_query_row(inv_receipt_get_conn(receipt),
                       sql_fill(QUERY_RECEIPT_STANDING, {{"PID", SQL_INTEGER, id}}), 3);
    if (!row)
        return OPERATION_FAIL(error, contrErrorClass,
                              "the supplier payment with id=%s could not be read", id);
    // A column the row does not fill reads as nullptr, which makes every is_text check on it fail.
    const auto column = [&row](size_t index) {
        return (*row)[index] ? (*row)[index]->c_str() : nullptr;
    };
    // No row leaves every column unset; a stored receipt has its type and status.
    if (!column(0) && !column(1))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the supplier payment with id=%s to annul does not exist", id);
    // contr_purchase_apply_documents_payment saves both this type and has_documents "1"; a receipt
    // missing either, such as one paying a single purchase on delivery, is refused here.
    if (!is_text(column(0), DB_LUT_RECEIPT_TYPE_PURCHASE) || !is_text(column(2), "1"))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the receipt with id=%s is not a payment of purchases", id);
    // With type and documents checked, a stored status other than "C" means the receipt was
    // annulled already, e.g. stored "A" from an earlier annulment.
    if (!is_text(column(1), RECEIPT_STATUS_CREATED))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the supplier payment with id=%s has been annulled before", id);
    return true;
}

// The forward payments the receipt used are available again; their links "A".
bool free_forward_payments(inv_receipt_t receipt, const char *user_id, Err *error) {
    conn_t conn = inv_receipt_get_conn(receipt);
    const char *id = entity_text_or_empty(INV_RECEIPT_ID(receipt));
    // A nullopt count is a failed read and fails the annulment; a count of 0 ends the step
    // successfully.
    const auto links_count = cash_query_count(
        conn, sql_fill(QUERY_RECEIPT_FORWARD_PAYMENT_LINKS, {{"PID", SQL_INTEGER, id}}));
    if (!links_count)
        return OPERATION_FAIL(error, contrErrorClass,
                              "the forward payments the supplier payment with id=%s used could "
                              "not be read",
                              id);
    if (*links_count == 0) return true;
    // The list owns the loaded link records and frees them with itself through entity_killer.
    ListPtr links(lomi_list_alloc(entity_killer<&inv_receipt_supplier_forward_payment_free>));
    if (!links || !inv_receipt_load_forward_payments(receipt, links.get()))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the forward payments the supplier payment with id=%s used could "
                              "not be loaded",
                              id);
    const int count = lomi_list_get_size(links.get());
    for (int pos = 1; pos <= count; ++pos) {
        auto link = static_cast<inv_receipt_supplier_forward_payment_t>(
            lomi_list_search_by_position(links.get(), static_cast<size_t>(pos)));
        const char *sfp_id = entity_text_or_empty(
            INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SUPPLIER_FORWARD_PAYMENT_ID(link));
        // Each forward payment is loaded again from the database, so its own current fields are
        // what is saved back.
        ForwardPaymentPtr sfp = load_forward_payment(conn, sfp_id);
        if (!sfp)
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the forward payment with id=%s that the supplier payment with "
                                  "id=%s used does not exist",
                                  sfp_id, id);
        // An empty target with status unchanged is what is_available and
        // UPDATE_TAKE_FORWARD_PAYMENT test, so the forward payment can be taken by another receipt
        // afterwards.
        INV_SUPPLIER_FORWARD_PAYMENT_SET_TARGET_RECEIPT_ID(sfp.get(), nullptr);
        if (!inv_supplier_forward_payment_save(sfp.get(), user_id))
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the forward payment with id=%s was not freed", sfp_id);
        INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(link, RECEIPT_STATUS_CANCELLED);
        if (!inv_receipt_supplier_forward_payment_save(link, user_id))
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the link of the forward payment with id=%s to the supplier "
                                  "payment with id=%s was not annulled",
                                  sfp_id, id);
    }
    return true;
}

// The purchases the receipt paid are unpaid again; their links "A".
bool unpay_purchases(inv_receipt_t receipt, const char *user_id, Err *error) {
    conn_t conn = inv_receipt_get_conn(receipt);
    const char *id = entity_text_or_empty(INV_RECEIPT_ID(receipt));
    // Every link the receipt has is loaded; an empty list leaves no purchase to unpay and the step
    // succeeds.
    ListPtr links(lomi_list_alloc(entity_killer<&inv_receipt_purchase_document_free>));
    if (!links || !inv_receipt_load_receipt_purchase_documents(receipt, links.get()))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the purchases the supplier payment with id=%s paid could not be "
                              "loaded",
                              id);
    const int count = lomi_list_get_size(links.get());
    for (int pos = 1; pos <= count; ++pos) {
        auto link = static_cast<inv_receipt_purchase_document_t>(
            lomi_list_search_by_position(links.get(), static_cast<size_t>(pos)));
        const char *purchase_id =
            entity_text_or_empty(INV_RECEIPT_PURCHASE_DOCUMENT_PURCHASE_DOCUMENT_ID(link));
        PurchasePtr purchase(inv_purchase_alloc(conn));
        if (!purchase || !inv_purchase_load(purchase.get(), purchase_id))
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the purchase with id=%s that the supplier payment with id=%s "
                                  "paid does not exist",
                                  purchase_id, id);
        // With payed_at cleared, UPDATE_PAY_PURCHASE matches this purchase again, so a later
        // payment of purchases can include it.
        INV_PURCHASE_SET_PAYED_AT(purchase.get(), nullptr);
        if (!inv_purchase_save(purchase.get(), user_id))
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the purchase with id=%s was not saved unpaid", purchase_id);
        INV_RECEIPT_PURCHASE_DOCUMENT_SET_STATUS(link, RECEIPT_STATUS_CANCELLED);
        if (!inv_receipt_purchase_document_save(link, user_id))
            return OPERATION_FAIL(error, contrErrorClass,
                                  "the link of the purchase with id=%s to the supplier payment "
                                  "with id=%s was not annulled",
                                  purchase_id, id);
    }
    return true;
}

// A transaction that did not begin or commit: a busy database has told its
// reason already, as the transaction gave up; any other failure is told here.
int annulment_transaction_failed(Err *error, const char *id, const char *step) {
    // The transaction has already left contrErrDatabaseBusy in error; returning 0 keeps that
    // number rather than overwriting it with a general message.
    if (error && *error == contrErrDatabaseBusy) return 0;
    return OPERATION_FAIL(error, contrErrorClass,
                          "the annulment of the supplier payment with id=%s could not %s", id,
                          step);
}

} // namespace

// Checks the forward payments the user chose and adds a payment per usable one to the receipt. An
// id that does not load is skipped without error, while a loaded one already taken or annulled
// fails before any payment is added. The total is the forward payment's amount passed through
// inv_payment_convert_total_to_negative_helper. On success the receipt keeps each payment; a
// payment it refuses is freed, and those added before it stay on the receipt.
int contr_purchase_fill_reverse_forward_payments_on_receipt_helper(inv_receipt_t receipt,
                                                                   lomi_list_t forward_payment_ids,
                                                                   Err *error) {
    // Returns 0 without setting error when there is no receipt.
    if (!receipt) return 0;
    conn_t conn = inv_receipt_get_conn(receipt);
    // Every forward payment is checked before any payment is added.
    std::vector<ForwardPaymentPtr> usable;
    const int count = lomi_list_get_size(forward_payment_ids);
    for (int pos = 1; pos <= count; ++pos) {
        const char *id = id_at(forward_payment_ids, pos);
        ForwardPaymentPtr sfp = load_forward_payment(conn, id);
        if (!sfp) continue;
        if (!is_available(sfp.get()))
            return OPERATION_FAIL(error, contrPurchaseErrNotValidForwardPaymentForReversing,
                                  "Purchase invalid forward payment to reverse. The doc with id=%s "
                                  "has been reversed before",
                                  id);
        usable.push_back(std::move(sfp));
    }
    for (const ForwardPaymentPtr &sfp : usable) {
        inv_payment_t payment = inv_payment_alloc(conn);
        if (!payment) return 0;
        INV_PAYMENT_SET_TYPE(payment, DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_REVERSE);
        INV_PAYMENT_SET_DOCUMENT_ID(payment, INV_SUPPLIER_FORWARD_PAYMENT_ID(sfp.get()));
        INV_PAYMENT_SET_TOTAL(payment, INV_SUPPLIER_FORWARD_PAYMENT_AMOUNT(sfp.get()));
        inv_payment_convert_total_to_negative_helper(payment);
        if (!inv_receipt_add_payment(receipt, payment)) {
            inv_payment_free(payment);
            return 0;
        }
    }
    return 1;
}

// Checks run inside the opened transaction, so every refusal returns before commit. The receipt is
// saved before the forward payments and purchases because their link rows need its id.
int contr_purchase_apply_documents_payment(inv_receipt_t receipt, lomi_list_t purchase_ids,
                                           lomi_list_t forward_payment_ids,
                                           credentials_t credentials, Err *error) {
    const char *user_id = credentials_get_user_id(credentials);
    if (!receipt || !user_id) return 0;
    OperationTransaction tx(inv_receipt_get_conn(receipt), error);
    if (!tx.is_open()) return 0;
    // A payment of purchases must carry at least one payment line and name at least one purchase.
    if (inv_receipt_get_payments_count(receipt) == 0)
        return OPERATION_FAIL(error, contrPurchaseErrReceiptDoesNotHavePayment,
                              "Purchase payment receipt does not have at least a payment");
    if (lomi_list_get_size(purchase_ids) == 0)
        return OPERATION_FAIL(error, contrPurchaseErrNoPurchaseToPay,
                              "Purchase payment names no purchase to pay");
    // A receipt without an id is made new and booked on the user's cash; one that already has an
    // id is saved again without a second booking.
    if (!is_set(INV_RECEIPT_ID(receipt)) && !prepare_new_receipt(receipt, credentials, error))
        return 0;
    // These four fields are what is_standing_documents_payment later requires when the receipt is
    // annulled.
    INV_RECEIPT_SET_TYPE(receipt, DB_LUT_RECEIPT_TYPE_PURCHASE);
    INV_RECEIPT_SET_DATE(receipt, buying_business_date());
    INV_RECEIPT_SET_HAS_DOCUMENTS(receipt, "1");
    INV_RECEIPT_SET_STATUS(receipt, RECEIPT_STATUS_CREATED);
    if (!inv_receipt_save(receipt, user_id))
        return OPERATION_FAIL(error, contrErrorClass, "the supplier payment was not saved");
    // Forward payments are taken before the purchases are paid; either step refusing one id fails
    // the whole payment.
    if (!use_forward_payments(receipt, forward_payment_ids, user_id, error)) return 0;
    if (!pay_purchases(receipt, purchase_ids, user_id, error)) return 0;
    return tx.commit();
}

int contr_purchase_nil_documents_payment(inv_receipt_t receipt, credentials_t credentials,
                                         Err *error) {
    // Error is reset first, so annulment_transaction_failed sees contrErrDatabaseBusy only when
    // the transaction set it during this call.
    if (error) *error = errNone;
    if (!receipt)
        return OPERATION_FAIL(error, contrErrorClass, "there is no supplier payment to annul");
    const char *id = entity_text_or_empty(INV_RECEIPT_ID(receipt));
    const char *user_id = credentials_get_user_id(credentials);
    if (!user_id)
        return OPERATION_FAIL(error, contrErrorClass,
                              "no user is logged in: the supplier payment with id=%s was not "
                              "annulled",
                              id);
    OperationTransaction tx(inv_receipt_get_conn(receipt), error);
    if (!tx.is_open()) return annulment_transaction_failed(error, id, "begin");
    if (!is_standing_documents_payment(receipt, error)) return 0;
    if (!free_forward_payments(receipt, user_id, error)) return 0;
    if (!unpay_purchases(receipt, user_id, error)) return 0;
    if (!inv_receipt_save(receipt, user_id))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the supplier payment with id=%s was not saved annulled", id);
    if (!tx.commit()) return annulment_transaction_failed(error, id, "be committed");
    return 1;
}

// Saves a new forward payment and its receipt. The record is saved first so it has an id; the
// receipt's id then goes in as its source receipt, and the receipt's last payment gets the forward
// payment as its document.
int contr_purchase_save_forward_payment(inv_supplier_forward_payment_t sfp,
                                        credentials_t credentials, Err *error) {
    const char *user_id = credentials_get_user_id(credentials);
    inv_receipt_t receipt = inv_supplier_forward_payment_get_receipt(sfp);
    if (!sfp || !receipt || !user_id) return 0;
    OperationTransaction tx(inv_receipt_get_conn(receipt));
    if (!tx.is_open()) return 0;
    // Unlike the other refusals, this one prints to stderr and sets the error number directly.
    if (inv_receipt_get_payments_count(receipt) == 0) {
        std::fprintf(stderr, "forward payment receipt does not have at least a payment\n");
        if (error) *error = contrPurchaseErrReceiptDoesNotHavePayment;
        return 0;
    }
    // Only a forward payment without an id is saved here; a stored one is annulled through
    // contr_purchase_nil_forward_payment.
    if (is_set(INV_SUPPLIER_FORWARD_PAYMENT_ID(sfp)))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the forward payment with id=%s is stored: only its annulment can "
                              "be saved",
                              INV_SUPPLIER_FORWARD_PAYMENT_ID(sfp));
    // Marked new and registered to be forgotten on rollback, so any later failure leaves the
    // forward payment new again, as the receipt is in prepare_new_receipt.
    inv_supplier_forward_payment_set_new_instance(sfp);
    operation_forget_new_record_on_rollback(sfp);
    if (!prepare_new_receipt(receipt, credentials, error)) return 0;
    if (!inv_supplier_forward_payment_save(sfp, user_id)) return 0;
    INV_SUPPLIER_FORWARD_PAYMENT_SET_SOURCE_RECEIPT_ID(sfp, INV_RECEIPT_ID(receipt));
    if (!inv_supplier_forward_payment_update_receipt_id(sfp, user_id)) return 0;
    // The receipt's last payment is taken as the one that pays with this forward payment, so it
    // must be the payment added last.
    inv_payment_t payment = inv_receipt_get_last_payment(receipt);
    INV_PAYMENT_SET_DOCUMENT_ID(payment, INV_SUPPLIER_FORWARD_PAYMENT_ID(sfp));
    if (!inv_payment_update_document_id(payment, user_id)) return 0;
    return tx.commit();
}

// The caller's copy must carry status "A", while the stored row, read again inside the
// transaction, must still be "C" and unused; only then is the caller's copy saved.
int contr_purchase_nil_forward_payment(inv_supplier_forward_payment_t sfp,
                                       credentials_t credentials, Err *error) {
    const char *user_id = credentials_get_user_id(credentials);
    if (!sfp || !inv_supplier_forward_payment_get_receipt(sfp) || !user_id) return 0;
    const char *id = INV_SUPPLIER_FORWARD_PAYMENT_ID(sfp);
    OperationTransaction tx(inv_supplier_forward_payment_get_conn(sfp));
    if (!tx.is_open()) return 0;
    if (!is_text(INV_SUPPLIER_FORWARD_PAYMENT_STATUS(sfp),
                 SUPPLIER_FORWARD_PAYMENT_STATUS_CANCELLED))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the forward payment with id=%s is stored: only its annulment can "
                              "be saved",
                              id ? id : "");
    // Loaded fresh rather than trusted from the caller's copy, so a use or annulment committed by
    // another till is seen.
    ForwardPaymentPtr stored = load_forward_payment(inv_supplier_forward_payment_get_conn(sfp), id);
    if (!stored)
        return OPERATION_FAIL(error, contrErrorClass,
                              "the forward payment with id=%s is not stored", id ? id : "");
    if (!is_text(INV_SUPPLIER_FORWARD_PAYMENT_STATUS(stored.get()),
                 SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the forward payment with id=%s has been annulled before", id);
    // A forward payment taken by a receipt is freed only by annulling that receipt with
    // contr_purchase_nil_documents_payment, which clears its target.
    if (is_set(INV_SUPPLIER_FORWARD_PAYMENT_TARGET_RECEIPT_ID(stored.get())))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the forward payment with id=%s has been used by the receipt with "
                              "id=%s",
                              id, INV_SUPPLIER_FORWARD_PAYMENT_TARGET_RECEIPT_ID(stored.get()));
    // The stored row stays unused: a stale target of the caller's copy is not written.
    INV_SUPPLIER_FORWARD_PAYMENT_SET_TARGET_RECEIPT_ID(sfp, nullptr);
    if (!inv_supplier_forward_payment_save(sfp, user_id)) return 0;
    return tx.commit();
}
