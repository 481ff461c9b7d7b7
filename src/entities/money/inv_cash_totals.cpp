/*
 * Computes closing-time totals of a till session and of the business cash by running summary
 * queries over their receipts, and keeps the answers as text. Each query returns a count x and a
 * database sum y, and money sums pass through money_normalize. A bean is allocated with its
 * connection and filled by its load call. It is then read through getters that return pointers
 * into the bean; those pointers are valid until the next load or free. Freeing zeroes every held
 * string before the bean is deleted.
 */
#include "entities/money/inv_cash_totals.h"

#include <cstring>
#include <new>

#include "entities/money/cash_query.h"
#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"

// SUM over no matching rows is null. A session with no counted payments therefore gives x "0" and
// a null y, and the load stops at this first query.
#define QUERY_FOR_TILL_PAYMENTS                                                                    \
    "select count(*) as x , SUM(p.total) as y FROM payments p, receipts r WHERE p.receipt_id = "   \
    "r.id AND r.cash_id = PCASH_ID And is_biz_cash=0 and r.status='C' and p.type not in (4, 5, "   \
    "13, 14, 17);"

// y is the sale total less VAT, the same figure that the taxes query returns as its y.
#define QUERY_FOR_TILL_SALES_NET                                                                   \
    "select count(distinct r.id) as x , sum(sales.derived_total - sales.derived_vat) as y from "   \
    "receipts r, sale_documents sales where r.document_id = sales.id and r.cash_id = PCASH_ID "    \
    "And is_biz_cash=0 and r.type = 1 and sales.status='C';"

// Same receipts and sale documents as the sales query. Here x is the VAT and y the net, so
// sales_base repeats sales_amount.
#define QUERY_FOR_TILL_TAXES_BASE                                                                  \
    "select sum(sales.derived_vat) as x, sum(sales.derived_total - sales.derived_vat) as y from "  \
    "receipts r, sale_documents sales where r.document_id = sales.id and r.cash_id = PCASH_ID "    \
    "And is_biz_cash=0 and r.type = 1 and sales.status='C';"

// Unlike the till queries, nothing is filtered by receipt status or payment type.
#define QUERY_FOR_BIZ_CASH_OPERATIONS                                                              \
    "select count(*) as x , SUM(p.total) as y FROM payments p inner join receipts r on "           \
    "p.receipt_id = r.id WHERE r.cash_id = PCASH_ID AND r.is_biz_cash=1 ;"

namespace {

// x and y of a totals query on the session `cash_id`; nullopt when it cannot run.
std::optional<cash_row> totals_row(conn_t conn, const char *templ, const char *cash_id) {
    // PCASH_ID is filled as an integer, and 2 asks for the x and y columns.
    return cash_query_row(conn, sql_fill(templ, {{"PCASH_ID", SQL_INTEGER, cash_id}}), 2);
}

// Money summed by the database, rounded to cents and written with two decimals.
std::optional<std::string> money(const std::optional<std::string> &sum) {
    // An unset sum stays unset, for example when SUM found no rows.
    return sum ? money_normalize(sum->c_str()) : std::nullopt;
}

const char *text(const std::optional<std::string> &value) {
    return value ? value->c_str() : nullptr;
}

// The characters are overwritten with zeros before the string is released, so the amounts do not
// linger in freed memory.
void wipe(std::optional<std::string> &value) {
    if (value) {
        std::memset(value->data(), 0, value->size());
        value.reset();
    }
}

} // namespace

inv_pop_terminal_bean_t inv_pop_terminal_bean_alloc(conn_t conn) {
    // nothrow new returns null on allocation failure instead of throwing; every value starts
    // unset.
    auto *bean = new (std::nothrow) inv_pop_terminal_bean_s;
    if (bean) bean->conn = conn;
    return bean;
}

void inv_pop_terminal_bean_free(inv_pop_terminal_bean_t bean) {
    if (!bean) return;
    for (auto *value : {&bean->payments, &bean->payments_total, &bean->sales_number,
                        &bean->sales_amount, &bean->taxes, &bean->sales_base})
        wipe(*value);
    delete bean;
}

int inv_pop_terminal_bean_load(inv_pop_terminal_bean_t bean, inv_pos_terminal_t session) {
    if (!bean || !session) return 0;
    conn_t conn = inv_pos_terminal_get_conn(session);
    const char *cash_id = INV_POS_TERMINAL_ID(session);

    const auto payments = totals_row(conn, QUERY_FOR_TILL_PAYMENTS, cash_id);
    // Both count and sum must be present. Zero payments gives a null sum, and the load fails
    // before writing anything.
    if (!payments || !(*payments)[0] || !(*payments)[1]) return 0;
    bean->payments = (*payments)[0];
    bean->payments_total = money((*payments)[1]);

    const auto sales = totals_row(conn, QUERY_FOR_TILL_SALES_NET, cash_id);
    // A null net sum is accepted here. sales_amount then keeps whatever it held before, which is
    // unset on a fresh bean.
    if (!sales || !(*sales)[0]) return 0;
    bean->sales_number = (*sales)[0];
    if ((*sales)[1]) bean->sales_amount = money((*sales)[1]);

    const auto taxes = totals_row(conn, QUERY_FOR_TILL_TAXES_BASE, cash_id);
    // With no standing sales the VAT sum is null, so the load returns 0 here after payments and
    // sales_number were already filled.
    if (!taxes || !(*taxes)[0]) return 0;
    bean->taxes = money((*taxes)[0]);
    // money of a null net clears sales_base rather than keeping its earlier value.
    bean->sales_base = money((*taxes)[1]);
    return 1;
}

const char *inv_pop_terminal_bean_get_number_of_payments(inv_pop_terminal_bean_t bean) {
    return bean ? text(bean->payments) : nullptr;
}

const char *inv_pop_terminal_bean_get_payments_money(inv_pop_terminal_bean_t bean) {
    return bean ? text(bean->payments_total) : nullptr;
}

const char *inv_pop_terminal_bean_get_number_of_sales(inv_pop_terminal_bean_t bean) {
    return bean ? text(bean->sales_number) : nullptr;
}

const char *inv_pop_terminal_bean_get_sales_net(inv_pop_terminal_bean_t bean) {
    return bean ? text(bean->sales_amount) : nullptr;
}

const char *inv_pop_terminal_bean_get_taxes(inv_pop_terminal_bean_t bean) {
    return bean ? text(bean->taxes) : nullptr;
}

const char *inv_pop_terminal_bean_get_sales_base(inv_pop_terminal_bean_t bean) {
    return bean ? text(bean->sales_base) : nullptr;
}

double inv_pop_terminal_bean_get_sales_total(inv_pop_terminal_bean_t bean) {
    if (!bean || !bean->taxes || !bean->sales_base) return 0;
    // Summing in cents avoids float rounding. For example, taxes "21.00" and base "100.00" give
    // 2100 + 10000 = 12100 cents, returned as 121.0.
    const long long cents =
        money_cents_or_zero(bean->taxes->c_str()) + money_cents_or_zero(bean->sales_base->c_str());
    return static_cast<double>(cents) / 100.0;
}

inv_main_cash_bean_t inv_main_cash_bean_alloc(conn_t conn) {
    auto *bean = new (std::nothrow) inv_main_cash_bean_s;
    if (bean) bean->conn = conn;
    return bean;
}

void inv_main_cash_bean_free(inv_main_cash_bean_t bean) {
    if (!bean) return;
    wipe(bean->operations);
    wipe(bean->operations_total);
    delete bean;
}

int inv_main_cash_bean_load(inv_main_cash_bean_t bean, inv_biz_cash_t cash) {
    if (!bean || !cash) return 0;
    const auto row = totals_row(inv_biz_cash_get_conn(cash), QUERY_FOR_BIZ_CASH_OPERATIONS,
                                INV_BIZ_CASH_ID(cash));
    // A business cash with no payments has a null SUM, so this returns 0 and leaves the earlier
    // values in place.
    if (!row || !(*row)[0] || !(*row)[1]) return 0;
    bean->operations = (*row)[0];
    bean->operations_total = money((*row)[1]);
    return 1;
}

const char *inv_main_cash_bean_get_payment_operations_number(inv_main_cash_bean_t bean) {
    return bean ? text(bean->operations) : nullptr;
}

double inv_main_cash_bean_get_operations_total(inv_main_cash_bean_t bean) {
    if (!bean || !bean->operations_total) return 0;
    // 0 when the total is unset. "150.25" becomes 15025 cents and then 150.25.
    return static_cast<double>(money_cents_or_zero(bean->operations_total->c_str())) / 100.0;
}

const char *inv_main_cash_bean_get_operations_total_as_string(inv_main_cash_bean_t bean) {
    return bean ? text(bean->operations_total) : nullptr;
}
