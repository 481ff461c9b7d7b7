#include "operations/sales/contr_sale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "entities/app_object_macros.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_customer.h"
#include "entities/parties/inv_customer_debt_balance.h"
#include "entities/record/entity_lines.h"
#include "entities/stock/inv_kardex.h"
#include "entities/stock/inv_stock_transfer.h"
#include "foundation/config/properties.h"
#include "foundation/dialect/i_dialect.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "operations/cash/contr_cash.h"
#include "operations/conditional_update.h"
#include "operations/operation_error.h"
#include "operations/receipt_rollback.h"
#include "operations/stock/stock_rooms.h"
#include "operations/transaction.h"
#include "receipt/printing/contr_print.h"

#define QUERY_SALE_STATUS "select status from sale_documents where id = PID"
#define QUERY_SALE_ACTIVE_CREDIT_NOTES                                                             \
    "select count(id) from credit_notes where sale_source_document_id =PID and status='C' "
#define QUERY_SALE_SETTLEMENTS                                                                     \
    "select count(id) from sale_docli_consigned_operli where sale_document_id =PID and "           \
    "status='C' "

#define UPDATE_TAKE_CREDIT_NOTE                                                                    \
    "update credit_notes set sale_target_document_id = ?, updated_by = ?, updated_at = PNOW "      \
    "where id = ? and sale_target_document_id is null and status = 'C'"
#define UPDATE_RELEASE_CREDIT_NOTE                                                                 \
    "update credit_notes set sale_target_document_id = NULL, updated_by = ?, updated_at = PNOW "   \
    "where id = ? and sale_target_document_id = ?"
#define QUERY_CREDIT_NOTE_STATE                                                                    \
    "select ifnull(sale_target_document_id, ''), ifnull(status, '') from credit_notes "            \
    "where id = ?"

namespace {

properties_set_t app_properties() {
    return objects_get<&properties_list_free>(get_global_app_objects());
}

bool is_set(const char *text) {
    return text && *text;
}

bool is_created(inv_sale_t self) {
    const char *status = INV_SALE_STATUS(self);
    return status && std::strcmp(status, SALE_STATUS_CREATED) == 0;
}

bool is_annulment(inv_sale_t self) {
    const char *status = INV_SALE_STATUS(self);
    return status && std::strcmp(status, SALE_STATUS_CANCELLED) == 0;
}

inv_sale_line_t line_at(inv_sale_t self, int position) {
    return inv_sale_get_line_by_position(self, position);
}

IDialect_t dialect_of(conn_t conn) {
    IDialect_t dialect = connection_params_get_database_dialect(conn);
    return dialect ? dialect : get_database_dialect();
}

bool printing_is_set_up() {
    properties_set_t props = app_properties();
    return contr_printing_is_printing_enabled(props) &&
           contr_printing_is_printing_port_configured(props);
}

// A rolled-back new sale names no row: it loses its id and its printed number,
// so that saving it again inserts it afresh with a fresh cash session and
// receipt number.
void forget_new_sale_on_rollback(inv_sale_t self) {
    operation_transaction_on_rollback(inv_sale_get_conn(self), [self] {
        INV_SALE_SET_ID(self, nullptr);
        entity_text_wipe(self->transient_print_number);
        inv_sale_set_receipt_cloned(self, nullptr);
    });
}

bool check_sale_parts(inv_sale_t self, Err *error) {
    if (!INV_SALE_CUSTOMER_ID(self))
        return inv_error_bean_set_data_helper(contrSaleErrCustomerNotPresent,
                                              "Sale does not have customer", error);
    inv_receipt_t receipt = inv_sale_get_receipt(self);
    if (!receipt)
        return inv_error_bean_set_data_helper(contrSaleErrReceiptNotPresent,
                                              "Sale does not have a receipt", error);
    if (inv_receipt_get_payments_count(receipt) == 0)
        return inv_error_bean_set_data_helper(contrSaleErrReceiptDoesNotHavePayment,
                                              "Sale receipt does not have at least a payment",
                                              error);
    return true;
}

// What a new sale must hold before anything is written: status "C", lines of
// a whole number of units above 0 at a price of 0 or more, and payments that
// add up, in cents, to the sale's total.
bool check_new_sale(inv_sale_t self, Err *error) {
    if (!is_created(self))
        return OPERATION_FAIL(error, contrErrorClass, "a new sale is saved with status C");
    const int count = inv_sale_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_sale_line_t line = line_at(self, pos);
        const char *quantity_text = INV_SALE_LINE_PRODUCT_QUANTITY(line);
        int quantity = 0;
        if (!stock_parse_quantity(quantity_text, &quantity) || quantity <= 0)
            return OPERATION_FAIL(error, contrSaleErrLineNotValid,
                                  "Sale line %d: the quantity '%s' is not a whole number above 0",
                                  pos, entity_text_or_empty(quantity_text));
        const char *price_text = INV_SALE_LINE_PRODUCT_PRICE(line);
        const auto price = money_parse_cents(price_text);
        if (!price || *price < 0)
            return OPERATION_FAIL(error, contrSaleErrLineNotValid,
                                  "Sale line %d: the price '%s' is not an amount of 0 or more", pos,
                                  entity_text_or_empty(price_text));
    }
    inv_receipt_t receipt = inv_sale_get_receipt(self);
    long long paid = 0;
    bool readable = true;
    const int payments = inv_receipt_get_payments_count(receipt);
    for (int pos = 1; pos <= payments; ++pos) {
        const auto amount =
            money_parse_cents(INV_PAYMENT_TOTAL(inv_receipt_get_payment_by_position(receipt, pos)));
        readable = readable && amount.has_value();
        paid += amount.value_or(0);
    }
    const char *total_text = INV_SALE_DERIVED_TOTAL(self);
    const auto total = money_parse_cents(total_text);
    if (!readable || !total || paid != *total)
        return OPERATION_FAIL(error, contrSaleErrPaymentsDoNotMatchTotal,
                              "Sale the payments (%s) do not add up to the sale's total '%s'",
                              readable ? money_format_cents(paid).c_str() : "not all amounts",
                              entity_text_or_empty(total_text));
    return true;
}

// An annulment applies only to a sale that is still standing in the database.
bool check_still_standing(inv_sale_t self, Err *error) {
    const auto status =
        entity_query_value(inv_sale_get_conn(self),
                           sql_fill(QUERY_SALE_STATUS, {{"PID", SQL_INTEGER, INV_SALE_ID(self)}}));
    if (status && *status == SALE_STATUS_CREATED) return true;
    const std::string text = std::string("Sale NULLING the sale with id=") +
                             entity_text_or_empty(INV_SALE_ID(self)) + " is not a standing sale";
    return inv_error_bean_set_data_helper(contrErrorClass, text.c_str(), error);
}

bool assign_cash_session(inv_sale_t self, credentials_t credentials, Err *error) {
    return contr_cash_book_receipt_on_users_cash(inv_sale_get_receipt(self), credentials, error);
}

// Takes the next receipt number when the sale will be printed, and keeps the
// receipt as it stands (payments as entered) for the ticket.
void number_receipt_for_printing(inv_sale_t self) {
    if (!printing_is_set_up()) return;
    conn_t conn = inv_sale_get_conn(self);
    IDialect_t dialect = dialect_of(conn);
    if (!dialect) return;
    char *number = nullptr;
    dialect->vptr->getNextTicketNumber(conn, &number);
    if (!number) return;
    inv_receipt_t receipt = inv_sale_get_receipt(self);
    INV_RECEIPT_SET_NUMBER(receipt, number);
    entity_text_wipe(self->transient_print_number);
    INV_RECEIPT_SET_COMPLETE_NUMBER(receipt, inv_sale_get_print_id(self));
    std::memset(number, 0, std::strlen(number));
    std::free(number);
    inv_sale_set_receipt_cloned(self, inv_receipt_clone(receipt));
}

inv_payment_t first_debt_payment(inv_receipt_t receipt) {
    const int count = inv_receipt_get_payments_count(receipt);
    for (int pos = 1; pos <= count; ++pos) {
        inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, pos);
        const char *type = INV_PAYMENT_TYPE(payment);
        if (type && std::strcmp(type, DB_LUT_PAYMENT_TYPE_INCREASE_DEBT) == 0) return payment;
    }
    return nullptr;
}

struct customer_deleter {
    void operator()(inv_customer_s *customer) const { inv_customer_free(customer); }
};

// The store products of one save, each read once, when a line first needs it:
// the stock check, the move from the back room and the stock step then work
// on the same record, which holds what the previous step wrote (so a second
// line of a store product starts from what the first wrote).
class sale_store_products {
  public:
    explicit sale_store_products(conn_t conn) : conn_(conn) {}
    // Null when the store product does not load.
    inv_store_product_detail_t of(const char *spd_id) {
        if (!spd_id) return nullptr;
        // A sale holds a few lines: a search in order costs less than a tree.
        for (const auto &[id, spd] : loaded_)
            if (id == spd_id) return spd.get();
        store_product_ptr spd = stock_load_store_product(conn_, spd_id);
        if (!spd) return nullptr;
        return loaded_.emplace_back(spd_id, std::move(spd)).second.get();
    }

  private:
    conn_t conn_;
    std::vector<std::pair<std::string, store_product_ptr>> loaded_;
};

int has_enough_stock(inv_sale_t self, sale_store_products &products) {
    const int count = inv_sale_get_lines_count(self);
    int enough = 1;
    for (int pos = 1; pos <= count; ++pos) {
        inv_sale_line_t line = line_at(self, pos);
        inv_store_product_detail_t spd =
            line ? products.of(INV_SALE_LINE_STORE_PRODUCT_ID(line)) : nullptr;
        if (!spd) {
            std::fprintf(stderr,
                         "contr_sale_has_enough_stock_on_store inconsistency spd does not exist\n");
            return 0;
        }
        int quantity = 0;
        const bool fits = stock_parse_quantity(INV_SALE_LINE_PRODUCT_QUANTITY(line), &quantity) &&
                          quantity <= stock_frontshop(spd) + stock_backroom(spd);
        inv_sale_line_set_transient_out_of_stock(line, fits ? 0 : 1);
        if (!fits) enough = 0;
    }
    return enough;
}

int register_stock_movement(inv_sale_t self, const char *user_id, sale_store_products &products) {
    inv_stock_transfer_t transfer = inv_stock_transfer_alloc(inv_sale_get_conn(self));
    if (!transfer) return 0;
    inv_stock_transfer_set_new_instance(transfer);
    INV_STOCK_TRANSFER_SET_TYPE(transfer, KARDEX_TRANSACTION_TYPE_FACE);
    INV_STOCK_TRANSFER_SET_STATUS(transfer, STOCK_TRANSFER_STATUS_PENDANT_CONFIRMATION);
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_ID(transfer, INV_SALE_ID(self));
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_TYPE(transfer, STOCK_TRANSFER_SOURCE_SALE);
    int result = inv_stock_transfer_save(transfer, user_id);
    const int count = inv_sale_get_lines_count(self);
    for (int pos = 1; result && pos <= count; ++pos) {
        inv_sale_line_t line = line_at(self, pos);
        const int quantity = inv_sale_line_get_transient_backroom_qty_to_transfer(line);
        if (quantity <= 0) continue;
        const char *spd_id = INV_SALE_LINE_STORE_PRODUCT_ID(line);
        inv_store_product_detail_t spd = products.of(spd_id);
        const room_move_outcome_s moved =
            spd ? stock_move_loaded_between_rooms(
                      spd, {spd_id, quantity, KARDEX_TRANSACTION_TYPE_FACE, INV_SALE_DATE(self),
                            INV_STOCK_TRANSFER_ID(transfer), user_id})
                : room_move_outcome_s{};
        if (moved.result == room_move_result::source_short)
            std::fprintf(stderr, "contr_sale_register_stock_movement not enough stock quantity\n");
        if (moved.result != room_move_result::moved) {
            result = 0;
            break;
        }
        inv_sale_line_set_transient_mv_kardex_id(line, moved.kardex_id);
    }
    inv_sale_set_transient_stock_transfer_id(self, INV_STOCK_TRANSFER_ID(transfer));
    inv_stock_transfer_free(transfer);
    return result;
}

int stock_step_failed(const char *message, const char *spd_id) {
    std::fprintf(stderr, message, entity_text_or_empty(spd_id));
    return 0;
}

// Changes the shop floor of one line's store product by `quantity` units and
// saves it: down for a sale, up for an annulment (the goods go back to the
// shop floor, whatever room they came from). False when it cannot.
bool change_shop_floor(inv_store_product_detail_t spd, const char *spd_id, int quantity, bool sale,
                       const char *user_id) {
    const int frontshop = stock_frontshop(spd) + (sale ? -quantity : quantity);
    if (frontshop < 0)
        return stock_step_failed("spd_id=%s frontshop quantity is negative when saling\n", spd_id);
    stock_set_quantities(spd, frontshop, stock_backroom(spd));
    return inv_store_product_detail_save(spd, user_id) != 0;
}

// Puts a copy of each line's store product, as the line left it, in `spds`
// for the line's ledger row.
int register_sale_on_store_stock(inv_sale_t self, const char *user_id, lomi_list_t spds,
                                 sale_store_products &products) {
    if (!spds) return 0;
    const int count = inv_sale_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_sale_line_t line = line_at(self, pos);
        const char *spd_id = INV_SALE_LINE_STORE_PRODUCT_ID(line);
        int quantity = 0;
        if (!stock_parse_quantity(INV_SALE_LINE_PRODUCT_QUANTITY(line), &quantity)) return 0;
        inv_store_product_detail_t spd = products.of(spd_id);
        if (!spd || !change_shop_floor(spd, spd_id, quantity, is_created(self), user_id)) return 0;
        store_product_ptr as_left = stock_snapshot(spd);
        if (!as_left || !lomi_list_insert_tail(spds, as_left.get())) return 0;
        as_left.release(); // the list owns it now
    }
    return 1;
}

// The stock step of the save: each line's shop floor, then at once its ledger
// row from the store product as the line left it. The first stock that cannot
// be changed ends the step; a ledger row that fails fails the step, the rows
// of the other lines still being attempted.
int register_sale_on_stock_and_kardex(inv_sale_t self, const char *user_id,
                                      sale_store_products &products) {
    const bool sale = is_created(self);
    const char *type =
        sale ? KARDEX_TRANSACTION_TYPE_SALE : KARDEX_TRANSACTION_TYPE_SALE_CANCELLATION;
    int result = 1;
    const int count = inv_sale_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_sale_line_t line = line_at(self, pos);
        const char *spd_id = INV_SALE_LINE_STORE_PRODUCT_ID(line);
        int quantity = 0;
        if (!stock_parse_quantity(INV_SALE_LINE_PRODUCT_QUANTITY(line), &quantity)) return 0;
        inv_store_product_detail_t spd = products.of(spd_id);
        if (!spd || !change_shop_floor(spd, spd_id, quantity, sale, user_id)) return 0;
        const int kardex_id = stock_write_kardex(spd, quantity, 0, type, INV_SALE_DATE(self),
                                                 INV_SALE_ID(self), user_id);
        inv_sale_line_set_transient_kardex_id(line, kardex_id);
        if (kardex_id == 0) result = 0;
    }
    return result;
}

// A sale may put on the customer's debt what keeps it within the limit the
// customer was given (a limit of 0: no credit), as the payment dialog offers.
// Read inside the save's transaction, which holds the write lock: the debt
// another till raised a moment ago counts.
bool credit_limit_allows(inv_customer_t customer, long long amount, Err *error) {
    const long long limit = money_cents_or_zero(INV_CUSTOMER_MAX_DEBT(customer));
    const long long owed = money_cents_or_zero(INV_CUSTOMER_CURRENT_DEBT(customer));
    if (amount > 0 && limit > 0 && owed + amount <= limit) return true;
    return OPERATION_FAIL(error, contrSaleErrCreditLimitExceeded,
                          "Sale on credit over the customer's limit: the customer with id=%s "
                          "owes %s of a limit of %s and cannot owe %s more",
                          entity_text_or_empty(INV_CUSTOMER_ID(customer)),
                          money_format_cents(owed).c_str(), money_format_cents(limit).c_str(),
                          money_format_cents(amount).c_str());
}

bool debt_not_updated(Err *error) {
    return inv_error_bean_set_data_helper(contrErrorClass,
                                          "Sale the customer's debt was not updated", error);
}

// The customer's debt moves by the sale's first payment on credit: up for a
// sale, within the customer's limit, down for its annulment. Nothing without
// a payment on credit; a debt that cannot be recorded fails the sale.
bool _contr_sale_increase_customer_debt_amount(inv_sale_t self, const char *user_id, Err *error) {
    inv_receipt_t receipt = inv_sale_get_receipt(self);
    inv_payment_t payment = first_debt_payment(receipt);
    if (!payment) return true;
    const auto amount = money_parse_cents(INV_PAYMENT_TOTAL(payment));
    if (!amount) return debt_not_updated(error);
    const bool annulment = is_annulment(self);
    std::unique_ptr<inv_customer_s, customer_deleter> customer(
        inv_customer_alloc(inv_sale_get_conn(self)));
    if (!customer || !inv_customer_load(customer.get(), INV_SALE_CUSTOMER_ID(self)))
        return debt_not_updated(error);
    if (!annulment && !credit_limit_allows(customer.get(), *amount, error)) return false;
    const long long previous = money_cents_or_zero(INV_CUSTOMER_CURRENT_DEBT(customer.get()));
    const long long current = previous + (annulment ? -*amount : *amount);
    inv_customer_set_transient_previous_current_debt(customer.get(),
                                                     static_cast<double>(previous) / 100.0);
    INV_CUSTOMER_SET_CURRENT_DEBT(customer.get(), money_format_cents(current).c_str());
    if (!annulment) INV_CUSTOMER_SET_NOTE(customer.get(), INV_PAYMENT_NOTES(payment));
    if (!inv_customer_save_debt(customer.get(), user_id, annulment ? 0 : 1, receipt, payment,
                                annulment ? DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE_NULLING
                                          : DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE))
        return debt_not_updated(error);
    return true;
}

// Why a credit note could not be taken: what the database holds now.
bool credit_note_refused(inv_sale_t self, const char *note_id, Err *error) {
    const std::string id = entity_text_or_empty(note_id);
    recordset_t state = recordset_alloc();
    const bool read = state && recordset_select_params(state, QUERY_CREDIT_NOTE_STATE,
                                                       inv_sale_get_conn(self), {note_id}) == 0;
    record_t row = read ? recordset_first(state) : nullptr;
    std::string reason = " could not be loaded";
    if (row && *record_column_value(row, 1))
        reason = std::string(" has been reversed before to ") + record_column_value(row, 1);
    else if (row)
        reason = " is annulled";
    recordset_free(state);
    const std::string text = "Sale invalid credit note to reverse. The doc with id=" + id + reason;
    return inv_error_bean_set_data_helper(contrSaleErrNotValidCreditNoteForReversing, text.c_str(),
                                          error);
}

// The sale takes the note only while no sale has it: when another till's sale
// took it since the note was handed in, the engine changes no row and the sale
// is refused with the sale that has it.
bool take_credit_note(inv_sale_t self, const char *note_id, const char *user_id, Err *error) {
    switch (operation_update_if(
        inv_sale_get_conn(self), UPDATE_TAKE_CREDIT_NOTE,
        {sql_param::number(INV_SALE_ID(self)), user_id, sql_param::number(note_id)})) {
    case conditional_update::done:
        return true;
    case conditional_update::refused:
        return credit_note_refused(self, note_id, error);
    case conditional_update::failed:
        break;
    }
    return OPERATION_FAIL(error, contrErrorClass, "Sale the credit note with id=%s was not saved",
                          entity_text_or_empty(note_id));
}

// An annulled sale frees the notes it took; a note that names no longer this
// sale is left to the sale it names.
bool release_credit_note(inv_sale_t self, const char *note_id, const char *user_id, Err *error) {
    if (operation_update_if(inv_sale_get_conn(self), UPDATE_RELEASE_CREDIT_NOTE,
                            {user_id, sql_param::number(note_id),
                             sql_param::number(INV_SALE_ID(self))}) != conditional_update::failed)
        return true;
    return OPERATION_FAIL(error, contrErrorClass, "Sale the credit note with id=%s was not freed",
                          entity_text_or_empty(note_id));
}

} // namespace

int contr_sale_save(inv_sale_t self, credentials_t credentials, Err *error) {
    if (!self) return 0;
    // A stored sale is saved again only to annul it.
    if (!is_annulment(self) && OPERATION_REFUSE_STORED(error, self, "sale")) return 0;
    const char *user_id = credentials_get_user_id(credentials);
    const bool is_new = !is_set(INV_SALE_ID(self));
    OperationTransaction transaction(inv_sale_get_conn(self), error);
    if (!transaction.is_open()) return 0;
    if (!check_sale_parts(self, error)) return 0;
    if (is_new && !check_new_sale(self, error)) return 0;
    inv_receipt_t receipt = inv_sale_get_receipt(self);
    if (is_new) {
        forget_new_sale_on_rollback(self);
        inv_receipt_set_new_instance(receipt);
        operation_forget_new_receipt_on_rollback(receipt);
        if (!assign_cash_session(self, credentials, error)) return 0;
        number_receipt_for_printing(self);
    } else if (is_annulment(self) && !check_still_standing(self, error)) {
        return 0;
    }

    if (!inv_sale_save(self, user_id)) {
        std::fprintf(stderr, "inv_sale_save Err\n");
        return inv_error_bean_set_data_helper(contrErrorClass, "inv_sale_save Err\n", error);
    }
    // Whatever the window marked, a payment on credit moves the debt and is
    // held to the customer's limit.
    if (!_contr_sale_increase_customer_debt_amount(self, user_id, error)) return 0;
    const char *charged = INV_SALE_IS_CUSTOMER_CREDIT_CHARGED(self);
    if (charged && std::atoi(charged) == 1 &&
        !contr_sale_apply_reverse_credit_notes(self, credentials, error))
        return 0;
    sale_store_products products(inv_sale_get_conn(self));
    if (is_created(self)) {
        if (!has_enough_stock(self, products)) {
            if (error) *error = contrSaleErrNotEnoughStock;
            return 0;
        }
        if (inv_sale_has_stock_transfers(self) && !register_stock_movement(self, user_id, products))
            return 0;
    }
    const bool stock_done = register_sale_on_stock_and_kardex(self, user_id, products);
    // Lines of one product that together exceed the stock pass the per-line
    // check and fail here: the cashier must still learn why nothing was sold.
    if (!stock_done)
        return inv_error_bean_set_data_helper(contrErrorClass,
                                              "Sale the store stock was not updated", error);
    if (!transaction.commit()) return 0;

    if (is_new && is_set(INV_RECEIPT_NUMBER(receipt))) {
        Err local = errNone;
        Err *print_error = error ? error : &local;
        INV_SALE_SET_CREATED_BY(self, user_id);
        inv_sale_to_json(self, print_error);
        if (*print_error == errNone)
            contr_print_print_out_sale_ticket(self, app_properties(), print_error);
    }
    return 1;
}

int contr_sale_save_to_nil(inv_sale_t self, credentials_t credentials, Err *error) {
    if (!self) return 0;
    conn_t conn = inv_sale_get_conn(self);
    // The credit notes are counted under the transaction's write lock: a
    // devolution another till stores meanwhile is either counted or refused.
    OperationTransaction transaction(conn, error);
    if (!transaction.is_open()) return 0;
    const long devolutions = entity_query_count(
        conn, sql_fill(QUERY_SALE_ACTIVE_CREDIT_NOTES, {{"PID", SQL_INTEGER, INV_SALE_ID(self)}}));
    if (devolutions != 0) {
        if (error) *error = contrSaleErrHasDevolution;
        std::fprintf(stderr, "Sale NULLING has %ld devolution\n", devolutions);
        return 0;
    }
    const long issues = entity_query_count(
        conn, sql_fill(QUERY_SALE_SETTLEMENTS, {{"PID", SQL_INTEGER, INV_SALE_ID(self)}}));
    if (issues != 0) {
        if (error) *error = contrSaleErrIsAnIssuePart;
        std::fprintf(stderr, "Sale NULLING has %ld issues\n", issues);
        return 0;
    }
    const char *charged = INV_SALE_IS_CUSTOMER_CREDIT_CHARGED(self);
    if (charged && std::atoi(charged) == 1) inv_sale_load_reverse_credit_notes(self);
    if (!contr_sale_save(self, credentials, error)) return 0;
    return transaction.commit();
}

int contr_sale_fill_credit_notes_payments_for_reverse(inv_sale_t self, Err *error) {
    inv_receipt_t receipt = inv_sale_get_receipt(self);
    if (!self || !receipt) return 1;
    for (int pos = 1; pos <= inv_sale_get_reverse_credit_notes_count(self);) {
        inv_credit_note_t note = inv_sale_get_reverse_credit_note_by_position(self, pos);
        const std::string id = entity_text_or_empty(INV_CREDIT_NOTE_ID(note));
        // The sale marks every note of its list used: one it cannot read
        // would be taken from the customer without paying anything.
        if (!inv_credit_note_load(note, id.c_str())) {
            const std::string text = "Sale invalid credit note to reverse. The doc with id=" + id +
                                     " could not be loaded";
            return inv_error_bean_set_data_helper(contrSaleErrNotValidCreditNoteForReversing,
                                                  text.c_str(), error);
        }
        if (const char *used_by = INV_CREDIT_NOTE_SALE_TARGET_DOCUMENT_ID(note)) {
            const std::string text = "Sale invalid credit note to reverse. The doc with id=" + id +
                                     " has been reversed before to " + used_by;
            return inv_error_bean_set_data_helper(contrSaleErrNotValidCreditNoteForReversing,
                                                  text.c_str(), error);
        }
        const long long cents = money_cents_or_zero(INV_CREDIT_NOTE_DERIVED_TOTAL(note));
        if (cents <= 0) {
            // It pays nothing: it leaves the sale's list and stays the customer's.
            lomi_list_delete_by_position(self->reverse_credit_notes, pos);
            continue;
        }
        inv_payment_t payment = inv_payment_alloc(inv_sale_get_conn(self));
        if (!payment) return 0;
        inv_payment_set_new_instance(payment);
        INV_PAYMENT_SET_TYPE(payment, DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_REVERSE);
        INV_PAYMENT_SET_DOCUMENT_ID(payment, id.c_str());
        INV_PAYMENT_SET_TOTAL(payment, money_format_cents(cents).c_str());
        if (!inv_receipt_add_payment(receipt, payment)) {
            inv_payment_free(payment);
            return 0;
        }
        ++pos;
    }
    return 1;
}

int contr_sale_apply_reverse_credit_notes(inv_sale_t self, credentials_t credentials, Err *error) {
    const int count = inv_sale_get_reverse_credit_notes_count(self);
    if (count == 0)
        return inv_error_bean_set_data_helper(
            contrErrorClass, "Sale charged to the customer's credit holds no credit note", error);
    const char *user_id = credentials_get_user_id(credentials);
    for (int pos = 1; pos <= count; ++pos) {
        const char *note_id =
            INV_CREDIT_NOTE_ID(inv_sale_get_reverse_credit_note_by_position(self, pos));
        if (!(is_created(self) ? take_credit_note(self, note_id, user_id, error)
                               : release_credit_note(self, note_id, user_id, error)))
            return 0;
    }
    return 1;
}

int contr_sale_has_enough_stock_on_store(inv_sale_t self) {
    sale_store_products products(inv_sale_get_conn(self));
    return has_enough_stock(self, products);
}

int contr_sale_register_stock_movement(inv_sale_t self, const char *user_id) {
    if (!self) return 0;
    sale_store_products products(inv_sale_get_conn(self));
    return register_stock_movement(self, user_id, products);
}

int contr_sale_register_sale_on_store_stock(inv_sale_t self, const char *user_id,
                                            lomi_list_t spds) {
    if (!self) return 0;
    sale_store_products products(inv_sale_get_conn(self));
    return register_sale_on_store_stock(self, user_id, spds, products);
}

int contr_sale_register_sale_on_kardex(inv_sale_t self, const char *user_id, const char *,
                                       lomi_list_t spds) {
    if (!self) return 0;
    const char *type =
        is_created(self) ? KARDEX_TRANSACTION_TYPE_SALE : KARDEX_TRANSACTION_TYPE_SALE_CANCELLATION;
    int result = 1;
    const int count = inv_sale_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_sale_line_t line = line_at(self, pos);
        auto spd = static_cast<inv_store_product_detail_t>(
            lomi_list_search_by_position(spds, static_cast<size_t>(pos)));
        int quantity = 0;
        if (!spd || !stock_parse_quantity(INV_SALE_LINE_PRODUCT_QUANTITY(line), &quantity)) {
            result = 0;
            continue;
        }
        const int kardex_id = stock_write_kardex(spd, quantity, 0, type, INV_SALE_DATE(self),
                                                 INV_SALE_ID(self), user_id);
        inv_sale_line_set_transient_kardex_id(line, kardex_id);
        if (kardex_id == 0) result = 0;
    }
    return result;
}

int contr_sale_reprint_receipt(inv_sale_t self, credentials_t, Err *error) {
    if (!self || !printing_is_set_up()) return 0;
    inv_receipt_t receipt = inv_sale_get_receipt(self);
    if (!receipt) return 0;
    if (!is_set(INV_RECEIPT_NUMBER(receipt))) {
        INV_RECEIPT_SET_NUMBER(receipt, "00000");
        INV_RECEIPT_SET_COMPLETE_NUMBER(receipt, inv_sale_get_print_id(self));
    }
    inv_sale_set_receipt_cloned(self, inv_receipt_clone(receipt));
    properties_set_t props = app_properties();
    if (!properties_list_get(props, "hostname")) contr_cash_set_hostname_on_properties(props);
    Err local = errNone;
    Err *print_error = error ? error : &local;
    inv_sale_to_json(self, print_error);
    if (*print_error != errNone) return 0;
    return contr_print_print_out_sale_ticket(self, props, print_error);
}
