#pragma once

// The rules of the cash windows, without a display: which buttons of the cash
// menu a user sees, what an income, expense or withdrawal stores as its
// amount, and the three figures of a till session.

#include <optional>
#include <string>
#include <vector>

#include "foundation/records/connection_params.h"

// What decides the cash menu's buttons.
struct CashMenuState {
    bool retail_seller = false;    // the installation's mode
    bool cashier = false;          // the user holds the role "cashier"
    bool executive = false;        // the user holds the role "cashier_executive"
    bool biz_cash_open = false;    // exactly one business cash is open
    bool own_till_open = false;    // the user has exactly one open till session
    bool previous_balance = false; // a closed business cash gives a balance
};

struct CashMenuButtons {
    bool open_cash_shown = false;          // "&Abrir Caja"
    bool init_balance_shown = false;       // "Saldo Inicial"
    bool customer_payment_enabled = false; // "Pago de Cliente"
    bool past_sessions_shown = false;      // "Ir a Caja Antigua "
    bool business_cash_view = false;       // "Ver Caja" opens the business cash, else the till
};

CashMenuButtons cash_menu_buttons(const CashMenuState &state);

// The amount an income, expense or withdrawal stores, with two decimals and
// without sign (the saving operation gives expenses and withdrawals theirs):
// nullopt unless `typed` is an amount of more than 0 cents.
std::optional<std::string> business_payment_amount(const char *typed);

// The figures of a till session's summary, each counted on its own: a session
// paid only by card still has its sales. Money with two decimals; a count
// empty when there was nothing to count.
struct TillFigures {
    std::string transfers; // the number of payments counted as cash movements
    std::string money;     // "Efectivo": their sum
    std::string sales;     // the number of standing sales
    std::string net;       // their amounts less VAT
    std::string taxes;     // their VAT
    std::string total;     // net plus taxes
};

TillFigures till_figures(conn_t conn, const char *session_id);

// The select of the list of past till sessions, 'PDATE_STAR' and 'PDATE__END'
// left for the interval list to fill: each session of those days with its
// date, its stored cash total, the sum of its confirmed payments that moved
// cash (two decimals) and its id.
extern const char *const CASH_PAST_SESSIONS_SELECT;

// A row of a cash's payments summed by type: the type's name, the sum with two
// decimals, the type's id; `debt` for the row of a till's customer debt
// payments, whose type is that of one of them.
struct CashPaymentRow {
    std::string name;
    std::string sum;
    std::string type;
    bool debt = false;
};

// The till session's standing payments by payment type, then, when it has
// any, one row of its customer debt payments (named after their receipt type).
std::vector<CashPaymentRow> till_payment_rows(conn_t conn, const char *session_id);

// The statement of the details dialog of a row of a till's payments: the
// payments the row sums (the debt row: every payment of the debt receipts;
// another row: the payments of its type outside them), or, with
// `by_card_type`, the card row's payments summed by card type. nullopt when
// the session id or the type is no number.
std::optional<std::string> till_payment_details_sql(const char *session_id,
                                                    const CashPaymentRow &row, bool by_card_type);

// The business cash's receipts in force: their payments by type.
std::vector<CashPaymentRow> business_cash_payment_rows(conn_t conn, const char *cash_id);

// The business cash's figures over its receipts in force: the number of their
// payments (empty when none) and the previous balance plus their sum, with
// two decimals.
struct BusinessCashFigures {
    std::string operations;
    std::string total;
};
// The statement of the details dialog of a row of the business cash's
// payments: each payment of type `type` of its receipts in force, with its
// date, document and receipt type. nullopt when an id is no number.
std::optional<std::string> business_cash_payment_details_sql(const char *cash_id, const char *type);

BusinessCashFigures business_cash_figures(conn_t conn, const char *cash_id,
                                          const char *previous_balance);
