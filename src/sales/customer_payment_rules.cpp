/*
 * Reads a customer's stored debt as a count of cents, and formats a stored amount with two
 * decimals for display.
 */
#include "sales/customer_payment_rules.h"

#include "entities/money/money_cents.h"
#include "entities/parties/inv_customer.h"
#include "entities/record/entity_ptr.h"

std::optional<long long> customer_debt_cents(conn_t conn, const char *customer_id) {
    entity_ptr<inv_customer_s, inv_customer_free> customer(inv_customer_alloc(conn));
    // A failed allocation, a null id or a failed load each give none; the customer record is freed
    // when the function returns.
    if (!customer || !customer_id || !inv_customer_load(customer.get(), customer_id))
        return std::nullopt;
    return money_cents_or_zero(INV_CUSTOMER_CURRENT_DEBT(customer.get()));
}

std::string customer_debt_for_display(const char *stored) {
    return money_format_cents(money_cents_or_zero(stored));
}
