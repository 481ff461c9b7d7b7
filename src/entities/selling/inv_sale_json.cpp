// The sale receipt document: the JSON that the "printer_ticket" template
// reads, member by member in a fixed order. Every value is a JSON string.

#include <cstdlib>
#include <cstring>
#include <string>

#include "entities/errors/inv_error_bean.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_customer.h"
#include "entities/selling/inv_sale.h"
#include "entities/users/inv_user.h"
#include "foundation/config/properties.h"
#include "foundation/json/json.h"
#include "foundation/registry/app_context.h"

namespace {

// Turns a null value into an empty string, so every member written through here is present and is
// a JSON string. Template readers never meet a missing key or a null.
void add_text(JsonNode *object, const char *key, const char *value) {
    json_append_member(object, key, json_mkstring(value ? value : ""));
}

// The new object is attached to the parent before it is filled. The single json_delete of the root
// in inv_sale_to_json is the only delete applied to it.
JsonNode *add_object(JsonNode *parent, const char *key) {
    JsonNode *object = json_mkobject();
    json_append_member(parent, key, object);
    return object;
}

// Records the number and description through the error bean and also copies the number into *err,
// so callers only need to check *err. The 0 it returns is ignored by every caller here.
int fail(int number, const char *description, Err *err) {
    inv_error_bean_set_data_helper(number, description, err);
    *err = number;
    return 0;
}

// Emits a customer object whenever the sale has a customer id. has_info is "1" even when the
// customer cannot be allocated or loaded; print_id and print_name are then empty strings.
void add_customer(JsonNode *ticket, inv_sale_t sale) {
    JsonNode *customer = add_object(ticket, "customer");
    inv_customer_t loaded = inv_customer_alloc(inv_sale_get_conn(sale));
    const bool found = loaded && inv_customer_load(loaded, INV_SALE_CUSTOMER_ID(sale));
    add_text(customer, "has_info", "1");
    add_text(customer, "print_id", found ? INV_CUSTOMER_ID(loaded) : "");
    add_text(customer, "print_name", found ? INV_CUSTOMER_NAME(loaded) : "");
    // An unloaded customer counts as zero debt, so has_debt and print_current_debt appear only for
    // a debt greater than zero cents.
    const long long debt = found ? money_cents_or_zero(INV_CUSTOMER_CURRENT_DEBT(loaded)) : 0;
    if (debt > 0) {
        add_text(customer, "has_debt", "1");
        add_text(customer, "print_current_debt", money_format_cents(debt).c_str());
    }
    inv_customer_free(loaded);
}

// Positions run from 1 to the line count inclusive. Each item is appended to the array first and
// then filled with the record's stored texts, unformatted.
void add_lines(JsonNode *ticket, inv_sale_t sale) {
    JsonNode *lines = json_mkarray();
    json_append_member(ticket, "get_lines", lines);
    const int count = inv_sale_get_lines_count(sale);
    for (int pos = 1; pos <= count; ++pos) {
        inv_sale_line_t line = inv_sale_get_line_by_position(sale, pos);
        JsonNode *item = json_mkobject();
        json_append_element(lines, item);
        add_text(item, "print_multiply", INV_SALE_LINE_PRODUCT_QUANTITY(line));
        add_text(item, "print_name", INV_SALE_LINE_PRODUCT_NAME(line));
        add_text(item, "print_tax", INV_SALE_LINE_DERIVED_VAT_PAYABLE(line));
        add_text(item, "print_price", INV_SALE_LINE_PRODUCT_PRICE(line));
        add_text(item, "print_amount", INV_SALE_LINE_DERIVED_TOTAL(line));
    }
}

// The change is shown only when something was tendered beyond the total.
void add_tendered_and_change(JsonNode *item, inv_payment_t payment) {
    // Without a tendered value the payment has neither pmt_tendered nor pmt_change.
    const char *tendered = INV_PAYMENT_TENDERED(payment);
    if (!tendered) return;
    add_text(item, "pmt_tendered", tendered);
    const char *total = INV_PAYMENT_GET_TOTAL(payment);
    // Identical texts mean no change, so the cents arithmetic is skipped.
    if (std::strcmp(tendered, total) == 0) return;
    // Example: tendered 20.00 against a total of 17.50 gives 250 cents, which money_format_cents
    // prints. A tendered amount below the total gives no pmt_change.
    const long long change = money_cents_or_zero(tendered) - money_cents_or_zero(total);
    if (change > 0) add_text(item, "pmt_change", money_format_cents(change).c_str());
}

// Same one-based walk as add_lines, over the receipt's payments in position order.
void add_payments(JsonNode *ticket, inv_receipt_t receipt) {
    JsonNode *payments = json_mkarray();
    json_append_member(ticket, "get_payments", payments);
    const int count = inv_receipt_get_payments_count(receipt);
    for (int pos = 1; pos <= count; ++pos) {
        inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, pos);
        JsonNode *item = json_mkobject();
        json_append_element(payments, item);
        add_text(item, "pmt_type", INV_PAYMENT_TYPE(payment));
        add_text(item, "pmt_name", inv_payment_get_payment_name(payment));
        add_text(item, "pmt_total", INV_PAYMENT_TOTAL(payment));
        add_tendered_and_change(item, payment);
    }
}

// Fills the document; stops at the first member that cannot be filled.
void fill(JsonNode *root, inv_sale_t sale, Err *err) {
    JsonNode *ticket = add_object(root, "ticket");
    JsonNode *info = add_object(ticket, "info");
    // The count and date are written before any check, so a sale that fails below still yields a
    // partial document.
    add_text(info, "print_articles_count", std::to_string(inv_sale_get_lines_count(sale)).c_str());
    add_text(info, "print_date", INV_SALE_DATE(sale));
    const char *print_id = inv_sale_get_print_id(sale);
    if (!print_id) {
        fail(contrSaleErrPrintingPreparationNoPrintIdIssue, "no print_id", err);
        return;
    }
    add_text(info, "print_id", print_id);
    // Nothing above sets *err, so this only stops when the caller passed in an error that was
    // already set.
    if (*err != errNone) return;

    add_text(info, "print_total", INV_SALE_DERIVED_TOTAL(sale));
    add_text(info, "print_user_id", INV_SALE_CREATED_BY(sale));
    // Without a transient sales person the print_user_name member is absent, not empty.
    if (sale->transient_sales_person)
        add_text(info, "print_user_name",
                 inv_user_get_transient_full_name(sale->transient_sales_person));
    // The hostname comes from the global application properties, not from the sale.
    const char *hostname = properties_list_get(
        objects_get<&properties_list_free>(get_global_app_objects()), "hostname");
    if (!hostname) {
        fail(contrSaleErrPrintingPreparationNoHostnameIssue, "no hostname", err);
        return;
    }
    add_text(info, "print_hostname", hostname);

    // Customer and lines are added before the payments check. A sale without payments still
    // carries them, with the error set.
    if (INV_SALE_CUSTOMER_ID(sale)) add_customer(ticket, sale);
    if (inv_sale_get_lines_count(sale) > 0) add_lines(ticket, sale);
    if (inv_receipt_get_payments_count(sale->raw_receipt) > 0)
        add_payments(ticket, sale->raw_receipt);
    else
        fail(contrSaleErrPrintingPreparationNoPaymentsIssue, "no payments", err);
}

} // namespace

// Returns nullptr for a null sale without touching err. Otherwise it always returns the sale's own
// buffer, even when fill reported an error, so callers must check err to know whether the document
// is complete.
buffer_t inv_sale_to_json(inv_sale_t rec, Err *err) {
    if (!rec) return nullptr;
    Err local = errNone;
    // With no caller err, a local one lets fill record failures without a null check at each step.
    if (!err) err = &local;
    JsonNode *root = json_mkobject();
    fill(root, rec, err);
    // The buffer is created once, with 256 as its starting size, and reused: it is cleared on each
    // call and stays owned by the sale. A failed allocation makes the call return nullptr.
    if (!rec->data_as_json) rec->data_as_json = buffer_alloc(256);
    if (rec->data_as_json) {
        buffer_clear(rec->data_as_json);
        char *text = json_stringify(root, nullptr);
        if (text) buffer_append_string(rec->data_as_json, text);
        // The terminator is appended even when stringify gives nothing, so the buffer always holds
        // a C string; it is empty in that case.
        buffer_append_single(rec->data_as_json, '\0');
        std::free(text);
    }
    json_delete(root);
    return rec->data_as_json;
}
