// Two tills deducting the same debit note at the same moment, each in its own
// process on its own connection to one database file: two purchases paid on
// delivery, and a purchase against a consignment settlement. Each till first
// prepares its document as its window does (the window's early check of the
// note included), then both save at once. The note is deducted once; the
// other till is refused with 272 and its reason, and stores nothing; the
// ledger checks hold.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "consignment/consignment_rules.h"
#include "entities/app_object_macros.h"
#include "entities/buying/inv_purchase.h"
#include "entities/consignment/inv_consigned.h"
#include "entities/consignment/inv_consigning.h"
#include "entities/money/money_cents.h"
#include "entities/selling/inv_sale.h"
#include "faults/till_process_support.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "operations/consignment/contr_consign.h"
#include "operations/purchases/contr_purchase.h"
#include "operations/sales/contr_sale.h"

namespace {

constexpr const char *k_session_day = "20210121"; // the day after the small store's last
constexpr const char *k_day = "2021-01-21";
constexpr int k_rounds = 20;
constexpr const char *k_note_total = "5.00";

// ---- what one till does --------------------------------------------------------------

// How a till's save ended: saved, or refused with its number and the text of
// the last-error record.
struct Outcome {
    bool saved = false;
    Err error = errNone;
    std::string text;
};

// A document a till prepared, saved when both tills are ready.
using Save = std::function<Outcome()>;
// Prepares a till's document for a round from the round's word (a note id, a
// supplier id), as the till's window would.
using Prepare = std::function<Save(StoreSession &, const std::string &)>;

Outcome outcome_of(StoreSession &session, int saved, Err error) {
    Outcome outcome{saved == 1, error, ""};
    inv_error_bean_t holder = objects_get_error_bean(session.objects());
    if (!outcome.saved && inv_error_bean_get_number(holder) != 0) {
        const char *text = inv_error_bean_get_description(holder);
        outcome.text = text ? text : "";
    }
    inv_error_bean_clear(holder);
    return outcome;
}

std::string read_line(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

bool write_line(int fd, const std::string &line) {
    const std::string text = line + "\n";
    return write(fd, text.c_str(), text.size()) == static_cast<ssize_t>(text.size());
}

// A till: once logged in (which writes to the database) it says "up"; then,
// for each round word read from `in`, prepares its document, says "ready",
// waits for "go", saves, and writes how it ended; "end" ends it.
int till(const std::string &path, const char *cashier, const char *host, int in, int out,
         const Prepare &prepare) {
    StoreSession session(path, cashier, k_session_day, 5000, host);
    if (!session.conn() || !write_line(out, "up")) return 2;
    for (std::string word = read_line(in); word != "end" && !word.empty(); word = read_line(in)) {
        const Save save = prepare(session, word);
        if (!write_line(out, "ready") || read_line(in) != "go") return 3;
        const Outcome outcome = save();
        if (!write_line(out, outcome.saved
                                 ? "saved"
                                 : "refused " + std::to_string(outcome.error) + " " + outcome.text))
            return 4;
    }
    return 0;
}

// Two tills in child processes, each given its own round word, saving at the
// same moment round after round.
class TwoTills {
  public:
    TwoTills(const StoreFile &store, const Prepare &first, const Prepare &second) {
        const Prepare *prepares[2] = {&first, &second};
        const char *cashiers[2] = {"cajero1", "cajero2"};
        const char *hosts[2] = {"caja-1", "caja-2"};
        for (int t = 0; t < 2; ++t) {
            int in[2], out[2];
            if (pipe(in) != 0 || pipe(out) != 0) return;
            pids_[t] = run_child([&] {
                close(in[1]);
                close(out[0]);
                return till(store.path(), cashiers[t], hosts[t], in[0], out[1], *prepares[t]);
            });
            close(in[0]);
            close(out[1]);
            to_[t] = in[1];
            from_[t] = out[0];
        }
        // The test writes its rounds' notes only while no till writes.
        for (int t = 0; t < 2; ++t)
            up_ = read_line(from_[t]) == "up" && (t == 0 || up_);
    }
    bool up() const { return up_; }
    ~TwoTills() {
        for (int t = 0; t < 2; ++t) {
            write_line(to_[t], "end");
            close(to_[t]);
            EXPECT_EQ(wait_child(pids_[t]), 0) << "till " << t + 1;
            close(from_[t]);
        }
    }

    // One round: each till prepares its document for its word; once both are
    // ready they are let go together (the first one told alternates). Their
    // lines: "saved" or "refused <number> <text>".
    std::pair<std::string, std::string> round(const std::string &first, const std::string &second) {
        write_line(to_[0], first);
        write_line(to_[1], second);
        for (int t = 0; t < 2; ++t)
            if (read_line(from_[t]) != "ready") return {"no till", "no till"};
        const int lead = rounds_++ % 2;
        write_line(to_[lead], "go");
        write_line(to_[1 - lead], "go");
        const std::string one = read_line(from_[0]);
        return {one, read_line(from_[1])};
    }

  private:
    pid_t pids_[2] = {0, 0};
    int to_[2] = {-1, -1};
    int from_[2] = {-1, -1};
    int rounds_ = 0;
    bool up_ = false;
};

// ---- the documents -------------------------------------------------------------------

std::string scalar(conn_t conn, const std::string &sql) {
    recordset_t rs = recordset_alloc();
    std::string value;
    if (recordset_select(rs, sql.c_str(), conn) == 0 && recordset_first(rs)) {
        const char *text = record_column_value(recordset_first(rs), 1);
        value = text ? text : "";
    }
    recordset_free(rs);
    return value;
}

// A purchase of 2 units of `product_id` (1 for the shop floor, 1 for the back
// room) paid on delivery with the debit note `note_id` and cash for the rest,
// as the purchase window builds it after the payment dialog. The window's
// early check of the note has run; it passed when `checked` holds true.
inv_purchase_t purchase_paying_with_note(StoreSession &session, const std::string &product_id,
                                         const std::string &note_id, bool *checked) {
    conn_t conn = session.conn();
    const std::string supplier =
        scalar(conn, "select supplier_id from products where id = " + product_id);
    inv_purchase_t purchase = inv_purchase_alloc(conn);
    inv_purchase_set_new_instance(purchase);
    INV_PURCHASE_SET_SUPPLIER_ID(purchase, supplier.c_str());
    INV_PURCHASE_SET_SUPPLIER_NATURAL_KEY(purchase, ("SUP" + supplier).c_str());
    INV_PURCHASE_SET_TRANSACTION_DATE(purchase, k_day);
    INV_PURCHASE_SET_TOTAL(purchase, "16.94");
    INV_PURCHASE_SET_DERIVED_VAT(purchase, "3.06");
    INV_PURCHASE_SET_DERIVED_TOTAL(purchase, "20.00");
    inv_purchase_line_t line = inv_purchase_line_alloc(conn);
    INV_PURCHASE_LINE_SET_PRODUCT_ID(line, product_id.c_str());
    INV_PURCHASE_LINE_SET_PRODUCT_NAME(line, "Articulo");
    INV_PURCHASE_LINE_SET_PURCHASE_QUANTITY(line, "2");
    INV_PURCHASE_LINE_SET_FRONTSHOP_QUANTITY(line, "1");
    inv_purchase_line_set_transient_backroom_qty(line, 1);
    INV_PURCHASE_LINE_SET_UNIT_COST(line, "10.00");
    INV_PURCHASE_LINE_SET_DISCOUNT(line, "0");
    INV_PURCHASE_LINE_SET_PURCHASE_VALUE(line, "10.00");
    INV_PURCHASE_LINE_SET_PURCHASE_COST(line, "8.47");
    INV_PURCHASE_LINE_SET_DERIVED_VAT_PAYABLE(line, "1.53");
    INV_PURCHASE_LINE_SET_LINE_AMOUNT(line, "20.00");
    INV_PURCHASE_LINE_SET_RECORDED_SALE_PRICE(line, "15.00");
    inv_purchase_add_line(purchase, line);

    INV_PURCHASE_SET_PAYED_AT(purchase, k_day);
    inv_purchase_set_receipt(purchase, inv_receipt_alloc(conn));
    inv_debit_note_t note = inv_debit_note_alloc(conn);
    INV_DEBIT_NOTE_SET_ID(note, note_id.c_str());
    inv_purchase_add_reverse_debit_note(purchase, note);
    Err error = errNone;
    *checked = contr_purchase_fill_debit_notes_payments_for_reverse(purchase, &error) == 1;
    INV_PURCHASE_SET_IS_AVAILABLE_CREDIT_CHARGED(purchase, "1");
    inv_purchase_insert_main_payment(purchase);
    INV_PURCHASE_SET_STATUS(purchase, PURCHASE_STATUS_CREATED);
    return purchase;
}

// The purchasing till: its round word is "<product id> <note id>".
Save prepare_purchase(StoreSession &session, const std::string &word) {
    const size_t blank = word.find(' ');
    bool checked = false;
    inv_purchase_t purchase =
        purchase_paying_with_note(session, word.substr(0, blank), word.substr(blank + 1), &checked);
    return [&session, purchase, checked] {
        if (!checked) {
            inv_purchase_free(purchase);
            return Outcome{false, -1, "the note was refused before the race"};
        }
        Err error = errNone;
        const int saved = contr_purchase_save(purchase, session.cashier(), &error);
        inv_purchase_free(purchase);
        return outcome_of(session, saved, error);
    };
}

// The settling till: the settlement of the supplier of its round word as the
// consignee operations window builds it, its debit notes deducted and the
// rest paid in cash.
Save prepare_settlement(StoreSession &session, const std::string &supplier) {
    conn_t conn = session.conn();
    const auto items = prepare_consigned_items_query(supplier.c_str(), "1");
    const auto sold = prepare_consigned_sold_items_query(supplier.c_str(), "1", k_day, false);
    inv_consigned_t draft =
        items && sold ? contr_consign_get_consigning_issue_draft(conn, supplier.c_str(),
                                                                 items->c_str(), sold->c_str())
                      : nullptr;
    const int listed_notes = inv_consigned_get_reverse_debit_notes_count(draft);
    if (draft) {
        recordset_free(prepare_issue_draft_recordset(draft));
        const long long rest = money_cents_or_zero(INV_CONSIGNED_DERIVED_TOTAL(draft)) -
                               money_cents_or_zero(INV_CONSIGNED_DEBIT_NOTES_TOTAL(draft));
        inv_receipt_t paid = inv_receipt_alloc(conn);
        inv_payment_t cash = inv_payment_alloc(conn);
        INV_PAYMENT_SET_TYPE(cash, DB_LUT_PAYMENT_TYPE_CASH);
        INV_PAYMENT_SET_TOTAL(cash, money_format_cents(-rest).c_str());
        inv_receipt_add_payment(paid, cash);
        settlement_attach_payments(draft, paid);
        inv_receipt_free(paid);
        inv_consigned_set_new_instance(draft);
        INV_CONSIGNED_SET_SUPPLIER_ID(draft, supplier.c_str());
        INV_CONSIGNED_SET_DATE(draft, k_day);
        INV_CONSIGNED_SET_BEGIN_POINT(draft, "2021-01-01");
        INV_CONSIGNED_SET_END_POINT(draft, k_day);
        INV_CONSIGNED_SET_DERIVED_VAT(draft, "0");
        INV_CONSIGNED_SET_STATUS(draft, CONSIGNED_OPERATION_STATUS_CREATED);
        INV_CONSIGNED_SET_TYPE(draft, CONSIGNED_OPERATION_TYPE_ISSUE);
    }
    return [&session, draft, listed_notes] {
        if (!draft || listed_notes != 1) {
            inv_consigned_free(draft);
            return Outcome{false, -1, "the draft did not list the note"};
        }
        Err error = errNone;
        const int saved = contr_consigned_issue(draft, session.cashier(), &error);
        inv_consigned_free(draft);
        return outcome_of(session, saved, error);
    };
}

// ---- the store -----------------------------------------------------------------------

// A debit note of `total` owed by `supplier`: a return of goods of one of its
// purchases, or (`consigned`) the note a customer's devolution of settled
// consigned goods leaves. Gives its id.
std::string add_debit_note(const StoreFile &store, const std::string &supplier, bool consigned) {
    const std::string source =
        consigned ? "NULL"
                  : store.scalar("select min(id) from purchase_documents where supplier_id = " +
                                 supplier);
    store.exec("insert into debit_notes (supplier_id, purchase_source_document_id, date, "
               "derived_vat, derived_total, consigned, status) values (" +
               supplier + ", " + source + ", '2021-01-20', 0.76, " + k_note_total + ", " +
               (consigned ? "1" : "0") + ", 'C')");
    const std::string id = store.scalar("select max(id) from debit_notes");
    store.exec("insert into debit_note_line_items (debit_note_id, product_id, product_name, "
               "product_quantity, derived_total) values (" +
               id + ", 1, 'Articulo', 1, " + k_note_total + ")");
    return id;
}

// A supplier with a product bought as usual and a consigned one: 3 consigned
// units filled up on the eve of the session day, one of them sold on the day
// (not settled yet). Made through the operations, as the windows make them, on
// `session`, a till of the test's own. Gives the supplier's id and its usual
// product's.
std::pair<std::string, std::string> consignment_supplier(const StoreFile &store,
                                                         StoreSession &session, int n) {
    const std::string code = "CONS" + std::to_string(n);
    store.exec("insert into suppliers (natural_key, corporate_name) values ('" + code +
               "', 'Consignas " + std::to_string(n) + "')");
    const std::string supplier = store.scalar("select max(id) from suppliers");
    store.exec("insert into products (natural_key, supplier_id, name, color_id, size_id, "
               "category_id, subcategory_id, consigned, enable) select '" +
               code + "-K', " + supplier +
               ", 'Chal', color_id, size_id, category_id, subcategory_id, 1, 1 from products "
               "where id = 1");
    const std::string consigned = store.scalar("select max(id) from products");
    store.exec("insert into products (natural_key, supplier_id, name, color_id, size_id, "
               "category_id, subcategory_id, consigned, enable) select '" +
               code + "-P', " + supplier +
               ", 'Polo', color_id, size_id, category_id, subcategory_id, 0, 1 from products "
               "where id = 1");
    const std::string usual = store.scalar("select max(id) from products");

    conn_t conn = session.conn();
    inv_consigning_t fill_up = inv_consigning_alloc(conn);
    inv_consigning_set_new_instance(fill_up);
    INV_CONSIGNING_SET_SUPPLIER_ID(fill_up, supplier.c_str());
    INV_CONSIGNING_SET_SUPPLIER_NATURAL_KEY(fill_up, code.c_str());
    INV_CONSIGNING_SET_DATE(fill_up, "2021-01-20");
    INV_CONSIGNING_SET_TOTAL(fill_up, "30.00");
    INV_CONSIGNING_SET_DERIVED_VAT(fill_up, "5.40");
    INV_CONSIGNING_SET_DERIVED_TOTAL(fill_up, "35.40");
    INV_CONSIGNING_SET_STATUS(fill_up, CONSIGN_STATUS_CREATED);
    inv_consigning_line_t line = inv_consigning_line_alloc(conn);
    INV_CONSIGNING_LINE_SET_PRODUCT_ID(line, consigned.c_str());
    INV_CONSIGNING_LINE_SET_PRODUCT_NAME(line, "Chal");
    INV_CONSIGNING_LINE_SET_CONSIGNING_QUANTITY(line, "3");
    INV_CONSIGNING_LINE_SET_UNIT_COST(line, "11.80");
    INV_CONSIGNING_LINE_SET_DISCOUNT(line, "0");
    INV_CONSIGNING_LINE_SET_CONSIGNING_VALUE(line, "11.80");
    INV_CONSIGNING_LINE_SET_CONSIGNING_COST(line, "10.00");
    INV_CONSIGNING_LINE_SET_DERIVED_VAT_PAYABLE(line, "1.80");
    INV_CONSIGNING_LINE_SET_LINE_AMOUNT(line, "35.40");
    INV_CONSIGNING_LINE_SET_RECORDED_SALE_PRICE(line, "20.00");
    INV_CONSIGNING_LINE_SET_FRONTSHOP_QUANTITY(line, "3");
    inv_consigning_add_line(fill_up, line);
    Err error = errNone;
    EXPECT_EQ(
        contr_consign_fill_up(fill_up, 1, credentials_get_user_id(session.cashier()), "1", &error),
        1)
        << error;
    inv_consigning_free(fill_up);

    const std::string spd =
        scalar(conn, "select id from store_product_details where product_id = " + consigned);
    inv_sale_t sale = store_new_cash_sale(conn, "1", k_day, {{std::stol(spd), 1}});
    EXPECT_EQ(sale ? contr_sale_save(sale, session.cashier(), &error) : 0, 1) << error;
    inv_sale_free(sale);
    return {supplier, usual};
}

std::string refused_text(const char *document, const std::string &note) {
    return std::string("refused ") + std::to_string(contrPurchaseErrNotValidDebitNoteForReversing) +
           " " + document + " invalid debit note to reverse. The doc with id=" + note +
           " has been reversed before";
}

// How many documents deducted the note: the purchases and settlements naming
// it, and the payments that deduct it.
std::string uses_of(const StoreFile &store, const std::string &note) {
    return store.scalar(
        "select ((purchase_target_document_id is not null) + "
        "(consigned_operation_target_document_id is not null)) || ' ' || (select count(*) from "
        "payments where type in ('3', '7') and document_id = " +
        note + ") from debit_notes where id = " + note);
}

// What a round left: each till's line and the note's uses.
struct RoundSeen {
    std::string first, second, uses;
};

TEST(DebitNoteRace, TwoPurchasesDeductingOneNoteUseItOnceAndTheOtherIsRefused) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    const std::string product = store.scalar("select min(id) from products where supplier_id = 1");
    const int purchases = std::stoi(store.scalar("select count(*) from purchase_documents"));
    const int receipts = std::stoi(store.scalar("select count(*) from receipts"));
    std::vector<std::string> notes;
    std::vector<RoundSeen> rounds;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        TwoTills tills(store, prepare_purchase, prepare_purchase);
        for (int round = 0; tills.up() && round < k_rounds; ++round) {
            // Half the notes come from returns of goods, half from consigned goods.
            notes.push_back(add_debit_note(store, "1", round % 2 == 1));
            const auto [one, two] =
                tills.round(product + " " + notes.back(), product + " " + notes.back());
            rounds.push_back({one, two, uses_of(store, notes.back())});
        }
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();

    ASSERT_EQ(rounds.size(), static_cast<size_t>(k_rounds)) << "the tills did not start";
    int refusals = 0;
    for (size_t round = 0; round < rounds.size(); ++round) {
        const RoundSeen &seen = rounds[round];
        const std::string refused = refused_text("Purchase", notes[round]);
        EXPECT_TRUE((seen.first == "saved" && seen.second == refused) ||
                    (seen.first == refused && seen.second == "saved"))
            << "round " << round << ": " << seen.first << " / " << seen.second;
        refusals += (seen.first == refused) + (seen.second == refused);
        EXPECT_EQ(seen.uses, "1 1") << "round " << round;
    }
    EXPECT_EQ(refusals, k_rounds);
    EXPECT_EQ(std::stoi(store.scalar("select count(*) from purchase_documents")) - purchases,
              k_rounds)
        << "one purchase a round, none of a refused till";
    EXPECT_EQ(std::stoi(store.scalar("select count(*) from receipts")) - receipts, k_rounds);
    EXPECT_EQ(store.scalar("select count(*) from debit_notes dn where purchase_target_document_id "
                           "is not null and not exists (select 1 from purchase_documents p where "
                           "p.id = dn.purchase_target_document_id and p.status = 'C')"),
              "0");
    EXPECT_EQ(store.broken_rules(), "");
    std::cout << "[ debit notes ] two purchases: " << rounds.size() << " rounds raced, " << refusals
              << " refusals\n";
}

TEST(DebitNoteRace, APurchaseAndASettlementDeductingOneNoteUseItOnce) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    std::vector<std::pair<std::string, std::string>> suppliers;
    std::vector<std::string> notes;
    std::vector<RoundSeen> rounds;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        StoreSession session(store.path(), "cajero1", k_session_day, 5000, "caja-1");
        for (int n = 0; n < k_rounds; ++n) {
            suppliers.push_back(consignment_supplier(store, session, n));
            notes.push_back(add_debit_note(store, suppliers.back().first, true));
        }
    }
    const int purchases = std::stoi(store.scalar("select count(*) from purchase_documents"));
    const std::string before_rules = store.broken_rules();
    {
        TwoTills tills(store, prepare_purchase, prepare_settlement);
        for (size_t round = 0; tills.up() && round < suppliers.size(); ++round) {
            const auto &[supplier, product] = suppliers[round];
            const auto [purchase, settlement] = tills.round(product + " " + notes[round], supplier);
            rounds.push_back({purchase, settlement, uses_of(store, notes[round])});
        }
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(before_rules, "");
    ASSERT_EQ(rounds.size(), static_cast<size_t>(k_rounds)) << "the tills did not start";
    int purchases_won = 0;
    int settlements_won = 0;
    for (size_t round = 0; round < rounds.size(); ++round) {
        const RoundSeen &seen = rounds[round];
        if (seen.first == "saved" && seen.second == refused_text("Issue", notes[round]))
            ++purchases_won;
        else if (seen.second == "saved" && seen.first == refused_text("Purchase", notes[round]))
            ++settlements_won;
        else
            ADD_FAILURE() << "round " << round << ": " << seen.first << " / " << seen.second;
        EXPECT_EQ(seen.uses, "1 1") << "round " << round;
    }
    EXPECT_EQ(purchases_won + settlements_won, k_rounds);
    EXPECT_EQ(std::stoi(store.scalar("select count(*) from purchase_documents")) - purchases,
              purchases_won);
    EXPECT_EQ(store.scalar("select count(*) from consigned_operations"),
              std::to_string(settlements_won));
    // A refused settlement settled nothing: its sold unit is still open.
    EXPECT_EQ(store.scalar("select count(*) from consigning_document_line_items where "
                           "billed_quantity = 1"),
              std::to_string(settlements_won));
    EXPECT_EQ(store.broken_rules(), "");
    std::cout << "[ debit notes ] a purchase and a settlement: " << rounds.size()
              << " rounds raced, " << purchases_won + settlements_won << " refusals ("
              << purchases_won << " settlements, " << settlements_won << " purchases refused)\n";
}

} // namespace
