/*
 * Keeps a receipt row together with its list of payments. Loading reads the row and then its
 * payments; saving inserts the row and then each payment under the receipt's id; deleting removes
 * the payments before the row. Before a sale is saved, payments of cash, cheque and bank type can
 * be folded into one payment per type. The second half builds the customer-paid print document as
 * JSON, stamps it with a time fetched from the database, and caches the encoded text in the
 * record's data_as_json buffer. The sales person and the two ransient strings are not among the
 * stored columns and feed only that document.
 */
#include "entities/money/inv_receipt.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "entities/money/money_cents.h"
#include "entities/record/entity_lines.h"
#include "entities/parties/inv_customer.h"
#include "entities/users/inv_user.h"
#include "foundation/config/properties.h"
#include "foundation/json/json.h"
#include "foundation/registry/app_context.h"
#include "foundation/registry/objects.h"

#define QUERY_FOR_SINGLE_RECEIPT                                                                   \
    "Select id, cash_id, type, date, document_id, customer_id, person_id, number, "                \
    "complete_number, has_documents, nulled_receipt_id, is_biz_cash, status, created_by, "         \
    "created_at From receipts Where id = PID"

#define QUERY_FOR_RECEIPT_PAYMENTS "Select id  FROM payments WHERE receipt_id = PID order by 1"

namespace {

constexpr const char *kSavePaymentsFailed = "Err saving payments [file %s, line %d]: \nErr\n";
constexpr const char *kDeletePaymentsFailed = "Err deleting payments [file %s, line %d]: \nErr\n";

// A stored receipt changes only in its status.
const entity_column_s k_receipt_columns[] = {
    entity_bare(rcpt_cash_id, "cash_id").insert_only(),
    entity_bare(rcpt_type, "type").insert_only(),
    entity_date(rcpt_date, "date").insert_only(),
    entity_bare(rcpt_document_id, "document_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(rcpt_customer_id, "customer_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(rcpt_person_id, "person_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(rcpt_number, "number", ENTITY_OPTIONAL).insert_only(),
    entity_text(rcpt_complete_number, "complete_number", ENTITY_OPTIONAL).insert_only(),
    entity_bare(rcpt_has_documents, "has_documents", ENTITY_OPTIONAL).insert_only(),
    entity_bare(rcpt_nulled_receipt_id, "nulled_receipt_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(rcpt_is_biz_cash, "is_biz_cash").insert_only(),
    entity_text(rcpt_status, "status"),
    entity_created_by(),
    entity_created_at(),
};

const entity_descriptor_s k_receipt_descriptor = {
    .table = "receipts",
    .num_items = rcpt_num_items,
    .columns = k_receipt_columns,
    .select_by_id = QUERY_FOR_SINGLE_RECEIPT,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"receipts\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
    // The payments of a new receipt are inserted while it still counts as new.
    .keeps_new_after_insert = true,
};

// Payment lines are found by id among the payments of this receipt, in id order. Each is built
// with inv_payment_alloc and inv_payment_load, and inv_payment_free is the matching release.
const entity_lines_description<inv_payment_s> k_receipt_payments = {
    QUERY_FOR_RECEIPT_PAYMENTS,
    inv_payment_alloc,
    inv_payment_free,
    inv_payment_load,
};

// Zeroes the text's bytes before dropping it, so the earlier value does not stay readable in
// released memory. An empty optional is left as it is.
void wipe(std::optional<std::string> &text) {
    if (text) {
        std::memset(text->data(), 0, text->size());
        text.reset();
    }
}

bool is_annulled(inv_receipt_t rec) {
    return std::strcmp(INV_RECEIPT_GET_STATUS(rec), RECEIPT_STATUS_CANCELLED) == 0;
}

// Cash, cheques and bank payments of one sale are stored as one payment per type.
bool is_merged_type(const char *type) {
    return std::strcmp(type, DB_LUT_PAYMENT_TYPE_CASH) == 0 ||
           std::strcmp(type, DB_LUT_PAYMENT_TYPE_CASH_CHECK) == 0 ||
           std::strcmp(type, DB_LUT_PAYMENT_TYPE_CASH_BANK) == 0;
}

using PaymentList = std::unique_ptr<lomi_list_s, decltype(&lomi_list_free)>;

PaymentList new_list(killer_t killer) {
    return PaymentList(lomi_list_alloc(killer), &lomi_list_free);
}

// Merging happens only when some cash, cheque or bank group holds more than one payment, and never
// when any group is a reversed credit note. For groups of cash with 2 lines and card with 1 it
// returns true; for cash with 1 and card with 3 it returns false.
bool merging_wanted(lomi_list_t groups) {
    bool several_of_a_merged_type = false;
    const int count = lomi_list_get_size(groups);
    for (int pos = 1; pos <= count; ++pos) {
        auto *group = static_cast<inv_payment_type_bean_t>(
            lomi_list_search_by_position(groups, static_cast<size_t>(pos)));
        if (std::strcmp(group->payment_type, DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_REVERSE) == 0)
            return false;
        if (is_merged_type(group->payment_type) && group->payment_type_lines_count > 1)
            several_of_a_merged_type = true;
    }
    return several_of_a_merged_type;
}

// Appends to `merged` the payments that stand for `group`; false when memory ran out.
bool append_group(lomi_list_t merged, inv_payment_type_bean_t group) {
    // A merged-type group contributes only its first payment, while every other group contributes
    // a clone of each of its payments.
    const int count = inv_payment_type_bean_get_payments_count(group);
    const int taken = is_merged_type(group->payment_type) ? 1 : count;
    for (int pos = 1; pos <= taken; ++pos) {
        inv_payment_t copy =
            inv_payment_clone(inv_payment_type_bean_get_payment_by_position(group, pos));
        if (!copy) return false;
        // When one payment stands for several, its total and tendered both become the group's
        // qty_sum_cents in money format, and its notes are cleared.
        if (taken == 1 && count > 1) {
            const std::string sum = money_format_cents(group->qty_sum_cents);
            INV_PAYMENT_SET_TOTAL(copy, sum.c_str());
            INV_PAYMENT_SET_TENDERED(copy, sum.c_str());
            INV_PAYMENT_SET_NOTES(copy, "");
        }
        // The clone is freed here when the list refuses it. Clones already in `merged` are
        // released together with that list.
        if (!lomi_list_insert_tail(merged, copy)) {
            inv_payment_free(copy);
            return false;
        }
    }
    return true;
}

} // namespace

bool inv_receipt_s::allocate_children() {
    // The list takes inv_payment_free as its killer, so it releases the payments it holds.
    payments = lomi_list_alloc(entity_killer<&inv_payment_free>);
    return payments != nullptr;
}

// Frees the payment list along with its payments, then blanks the JSON buffer and both ransient
// strings before releasing them.
inv_receipt_s::~inv_receipt_s() {
    lomi_list_free(payments);
    if (data_as_json) {
        buffer_set(data_as_json, 0);
        buffer_free(data_as_json);
    }
    wipe(ransient_sql_function);
    wipe(ransient_timestamp);
}

ENTITY_RECORD_DEFINE(inv_receipt, k_receipt_descriptor)

int inv_receipt_load(inv_receipt_t rec, const char *entity_id) {
    if (!entity_load(rec, entity_id)) return 0;
    return inv_receipt_load_payments(rec);
}

int inv_receipt_save(inv_receipt_t rec, const char *user_id) {
    if (!rec) return 0;
    int result = 0;
    // A new receipt is inserted first so that it has an id. Its payments are then inserted while
    // is_new_record is still set, and only afterwards is the receipt marked as stored. A stored
    // receipt updates only its status.
    if (rec->is_new_record) {
        if (!entity_save(rec, user_id)) return 0;
        result = inv_receipt_save_payments(rec, user_id);
        rec->is_new_record = 0;
    } else {
        result = entity_save(rec, user_id);
    }
    // An annulled receipt passes its status to every payment and saves them again. For a new
    // annulled receipt this is a second save of the payments, this time without marking them new.
    if (result && is_annulled(rec)) result = inv_receipt_save_payments(rec, user_id);
    return result;
}

int inv_receipt_delete(inv_receipt_t rec, const char *user_id) {
    // Payments are deleted first, and the row is deleted only when all of them were. Payments
    // removed before a failing one stay removed.
    if (!rec || !inv_receipt_delete_payments(rec, user_id)) return 0;
    return entity_delete(rec);
}

int inv_receipt_load_payments(inv_receipt_t rec) {
    return rec ? entity_load_lines(rec, rec->payments, k_receipt_payments) : 0;
}

int inv_receipt_save_payments(inv_receipt_t rec, const char *user_id) {
    if (!rec) return 0;
    const int count = inv_receipt_get_payments_count(rec);
    // Each payment takes the receipt's status. A new receipt's payments are also marked new and
    // given the receipt's id, which exists only after the receipt's insert. The loop stops at the
    // first failing payment, leaving the earlier ones saved.
    for (int pos = 1; pos <= count; ++pos) {
        inv_payment_t payment = inv_receipt_get_payment_by_position(rec, pos);
        INV_PAYMENT_SET_STATUS(payment, INV_RECEIPT_GET_STATUS(rec));
        if (rec->is_new_record) {
            inv_payment_set_new_instance(payment);
            INV_PAYMENT_SET_RECEIPT_ID(payment, INV_RECEIPT_ID(rec));
        }
        if (!inv_payment_save(payment, user_id)) {
            entity_print_diagnostic(rec, kSavePaymentsFailed);
            return 0;
        }
    }
    return 1;
}

int inv_receipt_delete_payments(inv_receipt_t rec, const char *) {
    if (!rec) return 0;
    const int count = inv_receipt_get_payments_count(rec);
    for (int pos = 1; pos <= count; ++pos) {
        if (!inv_payment_delete(inv_receipt_get_payment_by_position(rec, pos))) {
            entity_print_diagnostic(rec, kDeletePaymentsFailed);
            return 0;
        }
    }
    return 1;
}

line_e_t inv_receipt_add_payment(inv_receipt_t rec, inv_payment_t payment) {
    return rec && payment ? lomi_list_insert_tail(rec->payments, payment) : nullptr;
}

line_e_t inv_receipt_insert_payment(inv_receipt_t rec, inv_payment_t payment) {
    return rec && payment ? lomi_list_insert_head(rec->payments, payment) : nullptr;
}

inv_payment_t inv_receipt_get_payment_by_position(inv_receipt_t rec, int position) {
    if (!rec || position <= 0) return nullptr;
    return static_cast<inv_payment_t>(
        lomi_list_search_by_position(rec->payments, static_cast<size_t>(position)));
}

int inv_receipt_get_payments_count(inv_receipt_t rec) {
    return rec ? lomi_list_get_size(rec->payments) : 0;
}

inv_payment_t inv_receipt_get_last_payment(inv_receipt_t rec) {
    return rec ? static_cast<inv_payment_t>(lomi_list_get_tail(rec->payments)) : nullptr;
}

inv_payment_t inv_receipt_remove_last_payment(inv_receipt_t rec) {
    return rec ? static_cast<inv_payment_t>(lomi_list_remove_tail(rec->payments)) : nullptr;
}

// Payment totals are summed as cents, and a total that money_cents_or_zero cannot read counts as
// zero. The double version divides this sum by 100.
long long inv_receipt_sum_all_payments_cents(inv_receipt_t rec) {
    long long sum = 0;
    const int count = inv_receipt_get_payments_count(rec);
    for (int pos = 1; pos <= count; ++pos)
        sum +=
            money_cents_or_zero(INV_PAYMENT_TOTAL(inv_receipt_get_payment_by_position(rec, pos)));
    return sum;
}

double inv_receipt_sum_all_payments(inv_receipt_t rec) {
    return static_cast<double>(inv_receipt_sum_all_payments_cents(rec)) / 100.0;
}

inv_receipt_t inv_receipt_clone(inv_receipt_t rec) {
    if (!rec) return nullptr;
    inv_receipt_t copy = inv_receipt_alloc(rec->conn);
    if (!copy) return nullptr;
    // Copies the new-record flag and columns 1 to rcpt_num_items - 1, then clones each payment
    // into the copy's list. If any clone or insert fails, that payment and the partial copy are
    // freed and null is returned.
    copy->is_new_record = rec->is_new_record;
    for (int column = 1; column < rcpt_num_items; ++column)
        inv_receipt_set_data(copy, column, inv_receipt_get_data(rec, column));
    const int count = inv_receipt_get_payments_count(rec);
    for (int pos = 1; pos <= count; ++pos) {
        inv_payment_t payment = inv_payment_clone(inv_receipt_get_payment_by_position(rec, pos));
        if (!payment || !inv_receipt_add_payment(copy, payment)) {
            inv_payment_free(payment);
            inv_receipt_free(copy);
            return nullptr;
        }
    }
    return copy;
}

void inv_receipt_consolidate_payments_before_saving_sale(inv_receipt_t rec) {
    if (!rec) return;
    // Payments are first counted into per-type groups. The receipt's own list is left untouched
    // until every merged payment has been built.
    PaymentList groups = new_list(entity_killer<&inv_payment_type_bean_free>);
    if (!groups) return;
    const int count = inv_receipt_get_payments_count(rec);
    for (int pos = 1; pos <= count; ++pos)
        inv_payment_type_bean_count_payment(groups.get(),
                                            inv_receipt_get_payment_by_position(rec, pos));
    // A payment that could not be counted (memory exhausted) must not be lost.
    int counted = 0;
    const int group_count = lomi_list_get_size(groups.get());
    for (int pos = 1; pos <= group_count; ++pos)
        counted += static_cast<inv_payment_type_bean_t>(
                       lomi_list_search_by_position(groups.get(), static_cast<size_t>(pos)))
                       ->payment_type_lines_count;
    // When the groups' line counts do not add up to the receipt's payment count, some payment was
    // not counted, and the receipt keeps its payments as they are. Example: cash with 2 lines plus
    // card with 1, against 3 payments, passes this check, and merging leaves 2 payments.
    if (counted != count || !merging_wanted(groups.get())) return;

    PaymentList merged = new_list(entity_killer<&inv_payment_free>);
    if (!merged) return;
    for (int pos = 1; pos <= group_count; ++pos) {
        auto *group = static_cast<inv_payment_type_bean_t>(
            lomi_list_search_by_position(groups.get(), static_cast<size_t>(pos)));
        // A failed copy returns early. Both lists are released by their owners, and the receipt
        // still holds its original payments.
        if (!append_group(merged.get(), group)) return;
    }
    // The original list is emptied, and the merged payments are then moved over in group order,
    // which can differ from the order the payments had before.
    lomi_list_flush(rec->payments);
    while (auto *payment = static_cast<inv_payment_t>(lomi_list_remove_head(merged.get())))
        inv_receipt_add_payment(rec, payment);
}

char *inv_receipt_to_string(inv_receipt_t rec, const char *const *field_names, buffer_t buffer) {
    if (!rec || !buffer) return nullptr;
    entity_record_to_string(rec, field_names, buffer);
    const int count = inv_receipt_get_payments_count(rec);
    for (int pos = 1; pos <= count; ++pos) {
        buffer_t dump = buffer_alloc(DEFAULT_ARRAY_SIZE);
        if (!dump) break;
        const char *text =
            inv_payment_to_string(inv_receipt_get_payment_by_position(rec, pos), nullptr, dump);
        // Before each payment dump is appended, the zero byte that ends the text so far is
        // dropped. The result is one string: the record's fields followed by "pmt1=..." then
        // "pmt2=...". A failed dump buffer stops the loop.
        if (buffer_len(buffer) > 0 && *buffer_pos(buffer, buffer_len(buffer) - 1) == '\0')
            buffer_consume_end(buffer, 1);
        char label[32];
        std::snprintf(label, sizeof label, "pmt%d=", pos);
        buffer_append_string(buffer, label);
        buffer_append_string(buffer, text);
        buffer_append_space(buffer, 1);
        buffer_free(dump);
    }
    return buffer_len(buffer) > 0 ? buffer_ptr(buffer) : nullptr;
}

// ---- the customer-paid document ----------------------------------------------------

namespace {

struct JsonDeleter {
    void operator()(JsonNode *node) const { json_delete(node); }
};
using JsonPtr = std::unique_ptr<JsonNode, JsonDeleter>;

void add_text(JsonNode *object, const char *key, const char *value) {
    json_append_member(object, key, json_mkstring(value ? value : ""));
}

void add_text(JsonNode *object, const char *key, const std::string &value) {
    add_text(object, key, value.c_str());
}

// Reads "hostname" from the application's global properties. It returns null when none are
// registered, and add_text writes that as an empty string.
const char *hostname_property() {
    properties_set_t properties = objects_get<&properties_list_free>(get_global_app_objects());
    return properties ? properties_list_get(properties, "hostname") : nullptr;
}

JsonNode *info_object(inv_receipt_t rec) {
    JsonNode *info = json_mkobject();
    add_text(info, "print_date", inv_receipt_get_transient_timestamp(rec));
    add_text(info, "print_id", INV_RECEIPT_NUMBER(rec));
    add_text(info, "print_total", money_format_cents(inv_receipt_sum_all_payments_cents(rec)));
    add_text(info, "print_user_id", INV_RECEIPT_CREATED_BY(rec));
    // print_user_name appears only after inv_receipt_set_sales_person has given a user.
    if (rec->transient_sales_person)
        add_text(info, "print_user_name",
                 inv_user_get_transient_full_name(rec->transient_sales_person));
    add_text(info, "print_hostname", hostname_property());
    return info;
}

JsonNode *customer_object(inv_receipt_t rec) {
    JsonNode *object = json_mkobject();
    std::unique_ptr<inv_customer_s, decltype(&inv_customer_free)> customer(
        inv_customer_alloc(rec->conn), &inv_customer_free);
    // When the customer cannot be allocated or loaded, print_id and print_name are empty strings
    // and no debt entry is written.
    const bool loaded =
        customer && inv_customer_load(customer.get(), INV_RECEIPT_CUSTOMER_ID(rec)) == 1;
    add_text(object, "print_id", loaded ? INV_CUSTOMER_ID(customer.get()) : nullptr);
    add_text(object, "print_name", loaded ? INV_CUSTOMER_NAME(customer.get()) : nullptr);
    const long long debt =
        loaded ? money_cents_or_zero(INV_CUSTOMER_CURRENT_DEBT(customer.get())) : 0;
    // Debt fields appear only for a positive current debt. print_current_debt is that debt less
    // this receipt's payments: a debt of 5000 cents with payments of 2000 cents gives
    // money_format_cents(3000).
    if (debt > 0) {
        add_text(object, "has_debt", "1");
        add_text(object, "print_current_debt",
                 money_format_cents(debt - inv_receipt_sum_all_payments_cents(rec)));
    }
    return object;
}

JsonNode *payment_object(inv_payment_t payment) {
    JsonNode *object = json_mkobject();
    add_text(object, "pmt_type", INV_PAYMENT_TYPE(payment));
    add_text(object, "pmt_name", inv_payment_get_payment_name(payment));
    // A total that money_normalize rejects is written as an empty string.
    add_text(object, "pmt_total", money_normalize(INV_PAYMENT_TOTAL(payment)).value_or(""));
    const char *tendered = INV_PAYMENT_TENDERED(payment);
    if (tendered) {
        add_text(object, "pmt_tendered", *money_normalize(tendered));
        // Change is shown only when the tendered text differs from the total text and tendered
        // exceeds total in cents. Tendered worth 2000 cents against a total of 1550 gives a change
        // of 450.
        const long long change =
            money_cents_or_zero(tendered) - money_cents_or_zero(INV_PAYMENT_TOTAL(payment));
        if (std::string(tendered) != INV_PAYMENT_GET_TOTAL(payment) && change > 0)
            add_text(object, "pmt_change", money_format_cents(change));
    }
    return object;
}

} // namespace

void inv_receipt_set_sales_person(inv_receipt_t rec, inv_user_t user) {
    if (rec) rec->transient_sales_person = user;
}

void inv_receipt_set_transient_sql_function(inv_receipt_t rec, const char *sql_function) {
    if (!rec) return;
    wipe(rec->ransient_sql_function);
    // The old expression is wiped first, and a null argument just leaves it cleared.
    if (sql_function) rec->ransient_sql_function.emplace(sql_function);
}

void inv_receipt_execute_timestamp_sql_function(inv_receipt_t rec) {
    if (!rec || !rec->ransient_sql_function) return;
    // The expression is the program's own (the dialect's current time), never user text.
    const std::string sql = "select " + *rec->ransient_sql_function;
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, rec->conn, sql.c_str(), nullptr, invRS_QUERY_CONCAT)) return;
    if (record_t row = recordset_first(rs))
        inv_receipt_set_transient_timestamp(rec, record_column_value(row, 1));
    recordset_free(rs);
}

const char *inv_receipt_get_transient_timestamp(inv_receipt_t rec) {
    return rec && rec->ransient_timestamp ? rec->ransient_timestamp->c_str() : nullptr;
}

void inv_receipt_set_transient_timestamp(inv_receipt_t rec, const char *timestamp) {
    if (!rec) return;
    wipe(rec->ransient_timestamp);
    if (timestamp) rec->ransient_timestamp.emplace(timestamp);
}

buffer_t inv_receipt_to_json(inv_receipt_t rec) {
    if (!rec) return nullptr;
    // The timestamp is fetched before the document is built, so that info.print_date holds
    // entity_timestamp_expression as the database evaluates it.
    inv_receipt_set_transient_sql_function(rec, entity_timestamp_expression());
    inv_receipt_execute_timestamp_sql_function(rec);

    // Only root is owned by JsonPtr, and every node appended under it is deleted with it when the
    // function returns.
    JsonPtr root(json_mkobject());
    JsonNode *document = json_mkobject();
    json_append_member(root.get(), "customer_paid", document);
    json_append_member(document, "info", info_object(rec));
    // The customer object is added only when the receipt names a customer, and get_payments only
    // when there is at least one payment.
    if (INV_RECEIPT_CUSTOMER_ID(rec))
        json_append_member(document, "customer", customer_object(rec));
    const int count = inv_receipt_get_payments_count(rec);
    if (count > 0) {
        JsonNode *payments = json_mkarray();
        for (int pos = 1; pos <= count; ++pos)
            json_append_element(payments,
                                payment_object(inv_receipt_get_payment_by_position(rec, pos)));
        json_append_member(document, "get_payments", payments);
    }

    char *text = json_encode(root.get());
    // When encoding fails, null is returned and data_as_json keeps its previous text.
    if (!text) return nullptr;
    // The buffer is created on first use and reused on later calls, cleared each time. It belongs
    // to the record and is freed in its destructor, so callers must not free the returned buffer.
    if (!rec->data_as_json) rec->data_as_json = buffer_alloc(DEFAULT_ARRAY_SIZE);
    if (rec->data_as_json) {
        buffer_clear(rec->data_as_json);
        buffer_append_string(rec->data_as_json, text);
        buffer_append_space(rec->data_as_json, 1);
    }
    std::free(text);
    return rec->data_as_json;
}

// Returns the buffer filled by inv_receipt_to_json without rebuilding it.
buffer_t inv_receipt_get_json_data(inv_receipt_t rec) {
    return rec ? rec->data_as_json : nullptr;
}
