#pragma once

// Totals shown when a cash session is closed, computed from its receipts and
// never stored: inv_pop_terminal_bean_t for a till session, inv_main_cash_bean_t
// for the business cash. Money totals are given with two decimals.

#include <optional>
#include <string>

#include "entities/money/inv_biz_cash.h"
#include "entities/money/inv_pos_terminal.h"

struct inv_pop_terminal_bean_s {
    conn_t conn = nullptr;
    std::optional<std::string> payments;       // number of payments counted
    std::optional<std::string> payments_total; // their sum
    std::optional<std::string> sales_number;   // number of standing sales
    std::optional<std::string> sales_amount;   // their totals less VAT
    std::optional<std::string> taxes;          // their VAT
    std::optional<std::string> sales_base;     // their totals less VAT, again
};
using inv_pop_terminal_bean_t = inv_pop_terminal_bean_s *;

inv_pop_terminal_bean_t inv_pop_terminal_bean_alloc(conn_t conn);
void inv_pop_terminal_bean_free(inv_pop_terminal_bean_t bean);
// Runs, in order, the payments, sales and taxes queries of the till session;
// stops at the first that finds nothing to count (1 only when all three did).
// Payments count the session's standing receipts except credit notes issued
// and applied, sales on credit, cards and money returned to customers.
int inv_pop_terminal_bean_load(inv_pop_terminal_bean_t bean, inv_pos_terminal_t session);
const char *inv_pop_terminal_bean_get_number_of_payments(inv_pop_terminal_bean_t bean);
const char *inv_pop_terminal_bean_get_payments_money(inv_pop_terminal_bean_t bean);
const char *inv_pop_terminal_bean_get_number_of_sales(inv_pop_terminal_bean_t bean);
const char *inv_pop_terminal_bean_get_sales_net(inv_pop_terminal_bean_t bean);
const char *inv_pop_terminal_bean_get_taxes(inv_pop_terminal_bean_t bean);
const char *inv_pop_terminal_bean_get_sales_base(inv_pop_terminal_bean_t bean);
// Taxes plus base (summed in cents) when both are set; else 0.
double inv_pop_terminal_bean_get_sales_total(inv_pop_terminal_bean_t bean);

struct inv_main_cash_bean_s {
    conn_t conn = nullptr;
    std::optional<std::string> operations;       // number of payments booked
    std::optional<std::string> operations_total; // their sum
};
using inv_main_cash_bean_t = inv_main_cash_bean_s *;

inv_main_cash_bean_t inv_main_cash_bean_alloc(conn_t conn);
void inv_main_cash_bean_free(inv_main_cash_bean_t bean);
// Counts and sums every payment of every receipt booked on the business cash,
// whatever its status or type. 1 when there was something to sum.
int inv_main_cash_bean_load(inv_main_cash_bean_t bean, inv_biz_cash_t cash);
const char *inv_main_cash_bean_get_payment_operations_number(inv_main_cash_bean_t bean);
double inv_main_cash_bean_get_operations_total(inv_main_cash_bean_t bean);
const char *inv_main_cash_bean_get_operations_total_as_string(inv_main_cash_bean_t bean);
