/*
 * Contains the display-free rules of the cash windows. It decides the cash menu's buttons from a
 * state, turns a typed amount into the text stored, and builds or runs SQL over payments joined to
 * their receipts. Statements are filled either by sql_fill, with named integer placeholders
 * (PCASH_ID, PPMT_ID), or by one "?" parameter. Only receipts with status 'C' count, and
 * is_biz_cash separates till sessions (0) from the business cash (1). Money is added as cents and
 * formatted with two decimals only at the end.
 */
#include "cash/cash_rules.h"

#include "entities/money/cash_query.h"
#include "entities/money/money_cents.h"
#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"

// Payments that are no cash movement: credit notes issued and applied, sales
// on credit, cards and money returned to customers.
#define QUERY_TILL_PAYMENTS                                                                        \
    "select count(*), sum(p.total) from payments p, receipts r where p.receipt_id = r.id and "     \
    "r.cash_id = PCASH_ID and r.is_biz_cash = 0 and r.status = 'C' and p.type not in (4, 5, 13, "  \
    "14, 17)"

// Counts distinct receipts of type 1 whose sale document also has status 'C'; net is derived_total
// less derived_vat, summed.
#define QUERY_TILL_SALES                                                                           \
    "select count(distinct r.id), sum(sales.derived_total - sales.derived_vat), "                  \
    "sum(sales.derived_vat) from receipts r, sale_documents sales where r.document_id = "          \
    "sales.id and r.cash_id = PCASH_ID and r.is_biz_cash = 0 and r.type = 1 and r.status = 'C' "   \
    "and sales.status = 'C'"

// Every payment type outside receipt type 7, grouped by type and ordered by name (column 1); the
// type-7 receipts are summed separately by the debt query.
#define QUERY_TILL_PAYMENTS_BY_TYPE                                                                \
    "select lookup.name, sum(p.total), p.type from payments p, receipts r, lut_payment_types "     \
    "lookup where p.receipt_id = r.id and r.cash_id = ? and r.is_biz_cash = 0 and r.status = "     \
    "'C' and r.type not in (7) and p.type = lookup.id group by p.type, lookup.name order by 1"

// This has no group by, so it yields one row even when no payment matches; the sum is then null
// and append_payment_rows drops the row. The row takes the receipt type's name and the highest
// payment type among the debt payments.
#define QUERY_TILL_DEBT_PAYMENTS                                                                   \
    "select lookup.name, sum(p.total), max(p.type) from payments p, receipts r, "                  \
    "lut_receipt_types lookup where p.receipt_id = r.id and r.cash_id = ? and r.is_biz_cash = 0 "  \
    "and r.status = 'C' and r.type in (7) and r.type = lookup.id"

// No credit notes, sales on credit, cards, returns or money sent away.
const char *const CASH_PAST_SESSIONS_SELECT =
    "select Date(bt.date) as Date, bt.payments_total as efectivo, (select printf('%.2f', "
    "SUM(p.total)) as y FROM payments p, receipts r WHERE p.receipt_id = r.id AND r.cash_id = "
    "bt.id And is_biz_cash=0 and r.status='C' and p.type not in (4, 5, 13, 14, 17, 19) ) as "
    "Amount, bt.id as Id  from pos_terminals bt Where  DATE(bt.date)>=DATE('PDATE_STAR') And "
    "DATE(bt.date)<=DATE('PDATE__END')";

CashMenuButtons cash_menu_buttons(const CashMenuState &s) {
    CashMenuButtons b;
    // Example: in retail-seller mode, an executive with no previous balance sees "Saldo Inicial";
    // a cashier alone does not.
    b.init_balance_shown = s.retail_seller && s.executive && !s.previous_balance;
    // In retail mode, an executive or a cashier sees "Abrir Caja" while no business cash is open.
    // Otherwise, only a non-executive whose own till is closed sees it.
    b.open_cash_shown = s.retail_seller ? (s.executive || s.cashier) && !s.biz_cash_open
                                        : !s.executive && !s.own_till_open;
    b.customer_payment_enabled = s.cashier;
    b.past_sessions_shown = s.executive;
    b.business_cash_view = s.executive;
    return b;
}

// Returns nullopt both for text that does not parse and for 0 or fewer cents, so an empty, zero or
// negative entry is refused.
std::optional<std::string> business_payment_amount(const char *typed) {
    const auto cents = money_parse_cents(typed);
    if (!cents || *cents <= 0) return std::nullopt;
    return money_format_cents(*cents);
}

namespace {

// Maps a null column to an empty string.
std::string text_or_empty(const std::optional<std::string> &value) {
    return value.value_or("");
}

} // namespace

// Each query is read on its own, so a session with card payments only still shows its sales. A
// missing row or a null sum leaves that part's fields empty.
TillFigures till_figures(conn_t conn, const char *session_id) {
    TillFigures figures;
    const auto id = [session_id](const char *templ) {
        return sql_fill(templ, {{"PCASH_ID", SQL_INTEGER, session_id}});
    };
    // Starts at 0, so "Efectivo" always shows an amount even when the count stays empty.
    long long money = 0;
    // The test is on the sum and not the count: with no payments, count(*) gives 0 and the sum is
    // null, so the count is left empty rather than showing "0".
    if (const auto row = cash_query_row(conn, id(QUERY_TILL_PAYMENTS), 2); row && (*row)[1]) {
        figures.transfers = text_or_empty((*row)[0]);
        money = money_cents_or_zero((*row)[1]->c_str());
    }
    figures.money = money_format_cents(money);

    long long net = 0;
    long long taxes = 0;
    if (const auto row = cash_query_row(conn, id(QUERY_TILL_SALES), 3); row && (*row)[1]) {
        figures.sales = text_or_empty((*row)[0]);
        net = money_cents_or_zero((*row)[1]->c_str());
        // Read through text_or_empty, so a null VAT sum becomes 0 cents.
        taxes = money_cents_or_zero(text_or_empty((*row)[2]).c_str());
        figures.net = money_format_cents(net);
        figures.taxes = money_format_cents(taxes);
    }
    // Added in cents, for example 1000 net plus 180 taxes gives 1180; with no sales, both are 0.
    figures.total = money_format_cents(net + taxes);
    return figures;
}

namespace {

// Rows of name, sum and type; rows without a sum are left out.
void append_payment_rows(std::vector<CashPaymentRow> &rows, conn_t conn, const char *sql,
                         const char *session_id, bool debt = false) {
    // Each record column is read by a 1-based index: 1 is the name, 2 the sum and 3 the type.
    recordset_t rs = recordset_alloc();
    if (rs && recordset_select_params(rs, sql, conn, {session_id}) == 0) {
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
            const char *sum = record_column_value(row, 2);
            // A null or empty sum skips the row; this is how the debt query's one row disappears
            // when the session has no debt payments.
            if (!sum || !*sum) continue;
            const char *name = record_column_value(row, 1);
            const char *type = record_column_value(row, 3);
            // The sum is formatted again through cents, so every row shows two decimals whatever
            // the database returned.
            rows.push_back({name ? name : "", money_format_cents(money_cents_or_zero(sum)),
                            type ? type : "", debt});
        }
    }
    recordset_free(rs);
}

} // namespace

std::vector<CashPaymentRow> till_payment_rows(conn_t conn, const char *session_id) {
    std::vector<CashPaymentRow> rows;
    // The order matters: the by-type rows come first, and the debt row, when present, is always
    // last.
    append_payment_rows(rows, conn, QUERY_TILL_PAYMENTS_BY_TYPE, session_id);
    append_payment_rows(rows, conn, QUERY_TILL_DEBT_PAYMENTS, session_id, true);
    return rows;
}

// In the details "+p.type" keeps the engine from reading every payment of the
// type through its index (most payments are cash) before the cash's receipts;
// the type, a number, is compared as the text the column holds.
#define QUERY_TILL_PAYMENT_DETAILS                                                                 \
    "select lpt.name, r.document_id, printf('%.2f', p.total) as total, p.notes from payments p "   \
    "inner join receipts r on p.receipt_id = r.id inner join lut_payment_types lpt on p.type = "   \
    "lpt.id where r.cash_id = PCASH_ID and r.is_biz_cash = 0 and r.status = 'C' and r.type not "   \
    "in (7) and +p.type = CAST(PPMT_ID AS TEXT) order by r.id"

#define QUERY_TILL_DEBT_PAYMENT_DETAILS                                                            \
    "select lpt.name, r.document_id, printf('%.2f', p.total) as total, p.notes from payments p "   \
    "inner join receipts r on p.receipt_id = r.id inner join lut_payment_types lpt on p.type = "   \
    "lpt.id where r.cash_id = PCASH_ID and r.is_biz_cash = 0 and r.status = 'C' and r.type in "    \
    "(7) order by r.id"

#define QUERY_TILL_CARD_TYPE_DETAILS                                                               \
    "select lpt.name, printf('%.2f', sum(p.total)) as total from payments p inner join receipts "  \
    "r on p.receipt_id = r.id inner join lut_income_card_types lpt on p.card_type_id = lpt.id "    \
    "where r.cash_id = PCASH_ID and r.is_biz_cash = 0 and r.status = 'C' and r.type not in (7) "   \
    "and +p.type = CAST(PPMT_ID AS TEXT) group by p.card_type_id, lpt.name order by 1"

std::optional<std::string> till_payment_details_sql(const char *session_id,
                                                    const CashPaymentRow &row, bool by_card_type) {
    // The debt flag takes precedence over by_card_type. A debt row always lists the payments of
    // the type-7 receipts, and the card summary is used only for other rows that ask for it.
    const char *templ = row.debt       ? QUERY_TILL_DEBT_PAYMENT_DETAILS
                        : by_card_type ? QUERY_TILL_CARD_TYPE_DETAILS
                                       : QUERY_TILL_PAYMENT_DETAILS;
    // Both placeholders are given to every template, with the row's type as PPMT_ID.
    return sql_fill(
        templ, {{"PCASH_ID", SQL_INTEGER, session_id}, {"PPMT_ID", SQL_INTEGER, row.type.c_str()}});
}

#define QUERY_BIZ_CASH_PAYMENTS_BY_TYPE                                                            \
    "select lookup.name, sum(p.total), p.type from payments p, receipts r, lut_payment_types "     \
    "lookup where p.receipt_id = r.id and r.cash_id = ? and r.is_biz_cash = 1 and r.status = "     \
    "'C' and p.type = lookup.id group by p.type, lookup.name order by 1"

#define QUERY_BIZ_CASH_OPERATIONS                                                                  \
    "select count(*), sum(p.total) from payments p, receipts r where p.receipt_id = r.id and "     \
    "r.cash_id = PCASH_ID and r.is_biz_cash = 1 and r.status = 'C'"

std::vector<CashPaymentRow> business_cash_payment_rows(conn_t conn, const char *cash_id) {
    std::vector<CashPaymentRow> rows;
    // The business cash has no separate debt row; every receipt type is included in the by-type
    // sums.
    append_payment_rows(rows, conn, QUERY_BIZ_CASH_PAYMENTS_BY_TYPE, cash_id);
    return rows;
}

#define QUERY_BIZ_CASH_PAYMENT_DETAILS                                                             \
    "select lpt.name, date(r.date) as date, r.document_id, printf('%.2f', p.total) as total, "     \
    "p.notes, lrt.name from payments p, receipts r, lut_payment_types lpt, lut_receipt_types lrt " \
    "where p.receipt_id = r.id and r.cash_id = PCASH_ID and r.is_biz_cash = 1 and +p.type = CAST(" \
    "PPMT_ID AS TEXT) and p.type = lpt.id and r.type = lrt.id and r.status = 'C' order by r.id"

std::optional<std::string> business_cash_payment_details_sql(const char *cash_id,
                                                             const char *type) {
    // Both ids pass through SQL_INTEGER, which is where a non-numeric id gives nullopt.
    return sql_fill(QUERY_BIZ_CASH_PAYMENT_DETAILS,
                    {{"PCASH_ID", SQL_INTEGER, cash_id}, {"PPMT_ID", SQL_INTEGER, type}});
}

BusinessCashFigures business_cash_figures(conn_t conn, const char *cash_id,
                                          const char *previous_balance) {
    BusinessCashFigures figures;
    // The total starts from the previous balance in cents; for example, a balance of 100.00 plus
    // payments summing to -30.00 gives 70.00.
    long long total = money_cents_or_zero(previous_balance);
    const auto row = cash_query_row(
        conn, sql_fill(QUERY_BIZ_CASH_OPERATIONS, {{"PCASH_ID", SQL_INTEGER, cash_id}}), 2);
    // Checks the sum so that, with no payments, the operations count stays empty and the total is
    // the previous balance alone.
    if (row && (*row)[1]) {
        figures.operations = text_or_empty((*row)[0]);
        total += money_cents_or_zero((*row)[1]->c_str());
    }
    figures.total = money_format_cents(total);
    return figures;
}
