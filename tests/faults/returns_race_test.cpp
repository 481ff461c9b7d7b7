// Two tills, one book: two processes on one database file race, round after
// round, for what a document holds once. Each till loads what it relies on
// (the draft of what is left to return, the stock take it counts), both wait
// for each other, and both save at the same moment, as two cashiers pressing
// "Grabar" together. Whatever the order the engine gives them, each unit comes
// back once, a sale is annulled or credited but not both, a stock take is
// finished once, and every loser is refused with its reason, storing nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "entities/buying/inv_debit_note.h"
#include "entities/buying/inv_purchase.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale.h"
#include "entities/stock_control/inv_stock_take.h"
#include "faults/till_process_support.h"
#include "foundation/records/recordset.h"
#include "operations/cash/contr_cash.h"
#include "operations/returns/contr_devolution.h"
#include "operations/sales/contr_sale.h"
#include "operations/stock_control/contr_asset_control.h"
#include "stock_control/stock_take_rules.h"

namespace {

constexpr const char *k_day = "20210121"; // the day after the small store's last
// The same day as k_day in the form stored in documents and the ledger. The purchase-return test
// counts ledger rows from this day on.
constexpr const char *k_iso_day = "2021-01-21";
// Every race runs this many rounds. The tests also size their stock and documents from it, for
// example three units per sale times k_rounds.
constexpr int k_rounds = 20;
constexpr int k_saved = 0; // a round's outcome when the save went through

// What one till does in a round: `prepare` runs in the till's own session
// before the two tills meet and gives the save, which runs once both are
// ready. The save gives k_saved or the refusal's error number (-1 for a
// refusal without one).
using TillSave = std::function<int()>;
using TillRound = std::function<TillSave(StoreSession &, int round)>;

// The user and host open the till's own session. The round function builds that till's save for
// each round.
struct Till {
    const char *user;
    const char *host;
    TillRound round;
};

// Runs as one child process with its own session on the shared database file. It returns 0 on
// success, 2 without a connection, 3 when a pipe closes mid-round, and 4 on a short report write.
int run_till(const std::string &path, const Till &till, int ready, int go, int out) {
    StoreSession session(path, till.user, k_day, 5000, till.host);
    if (!session.conn()) return 2;
    std::string report;
    for (int round = 0; round < k_rounds; ++round) {
        // Prepare runs before the ready signal, so both tills have loaded their documents before
        // either one saves.
        const TillSave save = till.round(session, round);
        char signal = 'r';
        // The till sends its ready signal and then blocks until the parent writes to go. If the
        // parent closed go, the read returns 0 and the till stops with 3.
        if (write(ready, &signal, 1) != 1 || read(go, &signal, 1) != 1) return 3;
        // A round without a save is recorded as -2. Outcomes are space-separated numbers, such as
        // "0 -2 0 ".
        report += std::to_string(save ? save() : -2) + " ";
    }
    // The whole report is written once, after the last round, and the parent reads it until end of
    // file.
    return write(out, report.c_str(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 4;
}

// Reads until every write end is closed, which happens when the child exits and the parent has
// closed its copy. Then it parses the numbers, so "0 -2 " gives {0, -2}.
std::vector<int> read_outcomes(int in) {
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = read(in, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<size_t>(got));
    std::istringstream words(text);
    std::vector<int> outcomes;
    for (int outcome; words >> outcome;)
        outcomes.push_back(outcome);
    return outcomes;
}

// Runs the two tills in two processes, releasing them together at each round;
// gives each till's outcome per round.
std::pair<std::vector<int>, std::vector<int>> race(const StoreFile &store, const Till &first,
                                                   const Till &second) {
    // Each till gets three pipes: ready goes from child to parent, go from parent to child, and
    // out carries the child's report.
    int ready[2][2], go[2][2], out[2][2];
    for (int till = 0; till < 2; ++till)
        if (pipe(ready[till]) != 0 || pipe(go[till]) != 0 || pipe(out[till]) != 0) return {};
    // The tills inherit the redirected output, so anything they print is captured here and
    // discarded after they finish.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const Till *tills[2] = {&first, &second};
    pid_t pids[2];
    for (int till = 0; till < 2; ++till)
        pids[till] = run_child([&, till] {
            return run_till(store.path(), *tills[till], ready[till][1], go[till][0], out[till][1]);
        });
    // The parent closes its copies of the children's pipe ends. Without this, reading ready or out
    // would never see end of file, and a till that exited would leave the loop below blocked.
    for (int till = 0; till < 2; ++till) {
        close(ready[till][1]);
        close(go[till][0]);
        close(out[till][1]);
    }
    // Rounds run in lockstep. The parent waits until both tills report ready and then releases
    // both, so each pair of saves starts together.
    for (int round = 0; round < k_rounds; ++round) {
        char signal = 0;
        // A read of 0 means a till exited early, so the remaining rounds are abandoned.
        if (read(ready[0][0], &signal, 1) != 1 || read(ready[1][0], &signal, 1) != 1) break;
        if (write(go[0][1], "g", 1) != 1 || write(go[1][1], "g", 1) != 1) break;
    }
    // A till that ended early leaves the other waiting for its turn no more.
    for (int till = 0; till < 2; ++till)
        close(go[till][1]);
    // Each child writes its report only after its last round, so reading the first till fully and
    // then the second cannot wait on unsent data.
    std::pair<std::vector<int>, std::vector<int>> outcomes{read_outcomes(out[0][0]),
                                                           read_outcomes(out[1][0])};
    for (int till = 0; till < 2; ++till) {
        // Each child's exit code is expected to be 0, the value run_till returns after a complete
        // report.
        EXPECT_EQ(wait_child(pids[till]), 0) << "till " << till + 1;
        for (int fd : {ready[till][0], out[till][0]})
            close(fd);
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // If a till reported the wrong number of outcomes, every outcome becomes -3. Callers can still
    // index k_rounds entries, and all their checks against k_saved then fail.
    if (outcomes.first.size() != static_cast<size_t>(k_rounds) ||
        outcomes.second.size() != static_cast<size_t>(k_rounds)) {
        ADD_FAILURE() << "a till did not finish its rounds";
        return {std::vector<int>(k_rounds, -3), std::vector<int>(k_rounds, -3)};
    }
    return outcomes;
}

// The refusals of both tills, by error number.
std::map<int, int> refusals(const std::pair<std::vector<int>, std::vector<int>> &outcomes) {
    // Counts every outcome other than k_saved from both tills, including -1, -2 and -3. A test
    // expecting a single error number therefore also fails on those values.
    std::map<int, int> counted;
    for (const std::vector<int> *till : {&outcomes.first, &outcomes.second})
        for (int outcome : *till)
            if (outcome != k_saved) ++counted[outcome];
    return counted;
}

std::string described(const std::map<int, int> &counted) {
    // Gives one phrase per error number: a count of 20 for error E reads "20 refused with E; ".
    std::string text;
    for (const auto &[error, count] : counted)
        text += std::to_string(count) + " refused with " + std::to_string(error) + "; ";
    return text;
}

// A save that went through gives k_saved. A refusal gives its error number, or -1 when it carried
// none.
int outcome_of(int saved, Err error) {
    return saved ? k_saved : error != errNone ? static_cast<int>(error) : -1;
}

// Gives store product `spd_id` `units` on the shop floor and none in the back
// room, with the ledger row that explains it.
bool stock_shop_floor(const StoreFile &store, int spd_id, int units) {
    // The ledger row is built from the detail row before the update. Its initial quantities are
    // therefore the old values, and its final ones are the new shop-floor count and an empty back
    // room.
    const std::string id = std::to_string(spd_id);
    const std::string count = std::to_string(units);
    return store.exec(
        "insert into kardex (store_product_detail_id, store_id, product_id, transaction_date, "
        "frontshop_quantity, backroom_quantity, initial_frontshop_quantity, "
        "final_frontshop_quantity, initial_backroom_quantity, final_backroom_quantity, "
        "transaction_type, source_document_id) select id, 1, product_id, '2021-01-21 00:00:00', "
        "0, 0, frontshop_quantity, " +
        count + ", backroom_quantity, 0, 'H', 0 from store_product_details where id = " + id +
        "; update store_product_details set frontshop_quantity = " + count +
        ", backroom_quantity = 0 where id = " + id + ";");
}

// A user of the store with one role, as the user window stores one.
bool add_user(const StoreFile &store, const std::string &username, const char *role) {
    // A user is added, then a link to the role with the given name. If no role has that name, the
    // select links nothing.
    return store.exec("insert into users (first_name, last_name, username, enable) values ('" +
                      username + "', 'Till', '" + username +
                      "', 1); insert into ascribes (user_id, role_id, enable) select u.id, r.id, "
                      "1 from users u, roles r where u.username = '" +
                      username + "' and r.name = '" + role + "';");
}

// `count` cash sales of `units` units of store product `spd_id`, made by
// "cajero1" on "caja-1" (whose till stays open); their ids.
std::vector<std::string> sales_of(const StoreFile &store, int spd_id, int units, int count) {
    // Only the ids of sales that saved are returned, so callers check the count. The loop stops
    // early if the session has no connection.
    std::vector<std::string> ids;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        // The session closes when this block ends, before the captured output is released.
        StoreSession session(store.path(), "cajero1", k_day, 0, "caja-1");
        for (int i = 0; i < count && session.conn(); ++i) {
            // A cash sale in store 1 on k_iso_day, with one line of `units` units of store product
            // `spd_id`.
            inv_sale_t sale =
                store_new_cash_sale(session.conn(), "1", k_iso_day, {{spd_id, units}});
            Err error = errNone;
            if (sale && contr_sale_save(sale, session.cashier(), &error))
                ids.push_back(INV_SALE_GET_ID(sale));
            inv_sale_free(sale);
        }
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return ids;
}

// Two empty payments are attached, matching the receipt the devolution and return windows save.
inv_receipt_t receipt_with_two_payments(conn_t conn) {
    inv_receipt_t receipt = inv_receipt_alloc(conn);
    inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
    inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
    return receipt;
}

// The devolution of everything left of the sale, as the devolution window
// saves it once the cashier took every line of its draft: the draft's lines,
// a new credit note, its receipt with two empty payments. Null when nothing
// is left.
inv_credit_note_t devolution_of_what_is_left(conn_t conn, const std::string &sale_id) {
    inv_sale_t sale = inv_sale_alloc(conn);
    // The draft covers only what is still left to return of the sale. It is null if the sale does
    // not load or nothing is left.
    inv_credit_note_t note = sale && inv_sale_load(sale, sale_id.c_str())
                                 ? contr_devolution_get_full_devolution_draft(sale)
                                 : nullptr;
    if (note) {
        // Marking the draft as a new instance makes the save insert a new credit note.
        inv_credit_note_set_new_instance(note);
        INV_CREDIT_NOTE_SET_DATE(note, k_iso_day);
        INV_CREDIT_NOTE_SET_CUSTOMER_ID(note, INV_SALE_CUSTOMER_ID(sale));
        INV_CREDIT_NOTE_SET_GIFT(note, "0");
        INV_CREDIT_NOTE_SET_STATUS(note, DEVOLUTION_STATUS_CREATED);
        long long total = 0;
        // Lines are numbered from 1. Each line total is summed in cents, so two lines of 15.50
        // give 3100 before formatting.
        for (int pos = 1; pos <= inv_credit_note_get_lines_count(note); ++pos)
            total += money_cents_or_zero(INV_CREDIT_NOTE_LINE_DERIVED_TOTAL(
                inv_credit_note_get_line_by_position(note, pos)));
        INV_CREDIT_NOTE_SET_DERIVED_TOTAL(note, money_format_cents(total).c_str());
        INV_CREDIT_NOTE_SET_DERIVED_VAT(note, "0.00");
        inv_credit_note_set_receipt(note, receipt_with_two_payments(conn));
    }
    inv_sale_free(sale);
    return note;
}

TillSave save_devolution(StoreSession &session, inv_credit_note_t note) {
    // The session is captured by reference. That is valid because the save runs inside run_till's
    // loop while the session is alive. A null note is not saved and gives -1.
    return [&session, note] {
        Err error = errNone;
        const int saved =
            note ? contr_devolution_save_devolution(note, session.cashier(), &error) : 0;
        inv_credit_note_free(note);
        return outcome_of(saved, error);
    };
}

// Both tills build the full draft of the same sale in the same round, so each sees three units
// left. One save must go through, and the other must be refused because nothing is left.
TEST(ReturnsRace, TwoDevolutionsOfTheLastUnitsOfASoldLineGiveThemBackOnce) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    // The k_rounds sales of three units take all of these units from the shop floor. The
    // devolutions bring them all back, so the final check expects the same count.
    ASSERT_TRUE(stock_shop_floor(store, 1, 3 * k_rounds));
    const std::vector<std::string> sales = sales_of(store, 1, 3, k_rounds);
    ASSERT_EQ(sales.size(), static_cast<size_t>(k_rounds));
    const std::string notes_before = store.scalar("select count(*) from credit_notes");

    // Round r of both tills works on the r-th sale, so the two tills always contend for the same
    // document.
    const TillRound take_back_the_rest = [&sales](StoreSession &session, int round) {
        return save_devolution(session, devolution_of_what_is_left(session.conn(), sales[round]));
    };
    const auto outcomes = race(store, {"cajero1", "caja-1", take_back_the_rest},
                               {"cajero2", "caja-2", take_back_the_rest});
    const std::map<int, int> refused = refusals(outcomes);
    // The map must hold exactly one error number, with a count of k_rounds: one refusal out of
    // each round's two saves.
    EXPECT_EQ(refused, (std::map<int, int>{{contrDevolutionErrNotLeftToReturn, k_rounds}}))
        << described(refused);
    // Printed after the capture ended, so the outcome tally shows in the test output.
    std::printf("[ returns race ] last units of a sold line: %d rounds, %s\n", k_rounds,
                described(refused).c_str());

    // Exactly one new credit note per round.
    EXPECT_EQ(std::stoi(store.scalar("select count(*) from credit_notes")) -
                  std::stoi(notes_before),
              k_rounds);
    // Counts the race's sales that have other than one credit note, or whose credit lines do not
    // add up to three units. The id range relies on sales_of having created them in order.
    EXPECT_EQ(store.scalar("select count(*) from (select cn.sale_source_document_id from "
                           "credit_notes cn join credit_note_line_items l on l.credit_note_id = "
                           "cn.id where cn.sale_source_document_id between " +
                           sales.front() + " and " + sales.back() +
                           " group by cn.sale_source_document_id having count(distinct cn.id) "
                           "<> 1 or sum(l.product_quantity) <> 3)"),
              "0")
        << "each sale credited once, for its three units";
    // One ledger row of type 'D' per credited sale, so stock moved back once per round.
    EXPECT_EQ(store.scalar("select count(*) from kardex k join credit_notes cn on cn.id = "
                           "k.source_document_id where k.transaction_type = 'D' and "
                           "cn.sale_source_document_id between " +
                           sales.front() + " and " + sales.back()),
              std::to_string(k_rounds));
    // No receipt of the type counted here exists without its credit note, so a refused save left
    // no receipt behind.
    EXPECT_EQ(store.scalar("select count(*) from receipts r where r.type = '4' and not exists "
                           "(select 1 from credit_notes where id = r.document_id)"),
              "0")
        << "no receipt of a refused devolution";
    // Sales took all 3 × k_rounds units and the devolutions returned them, so the shop floor is
    // back to where stock_shop_floor set it.
    EXPECT_EQ(store.scalar("select frontshop_quantity from store_product_details where id = 1"),
              std::to_string(3 * k_rounds));
    EXPECT_EQ(store.broken_rules(), "");
}

// Each round, one till returns the sale and the other annuls it. Exactly one of the two saves must
// go through, and the sale must end either annulled without a credit note or standing with one.
TEST(ReturnsRace, ASaleAnnulledWhileItsDevolutionSavesIsEitherAnnulledOrCredited) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    ASSERT_TRUE(stock_shop_floor(store, 2, 2 * k_rounds));
    const std::vector<std::string> sales = sales_of(store, 2, 2, k_rounds);
    ASSERT_EQ(sales.size(), static_cast<size_t>(k_rounds));

    const TillRound take_back = [&sales](StoreSession &session, int round) {
        return save_devolution(session, devolution_of_what_is_left(session.conn(), sales[round]));
    };
    // The sale is loaded and marked cancelled with its receipt before the tills meet. If the load
    // fails, there is no save and run_till records -2.
    const TillRound annul = [&sales](StoreSession &session, int round) -> TillSave {
        inv_sale_t sale = inv_sale_alloc(session.conn());
        if (!sale || !inv_sale_load(sale, sales[round].c_str())) {
            inv_sale_free(sale);
            return nullptr;
        }
        INV_SALE_SET_STATUS(sale, SALE_STATUS_CANCELLED);
        inv_sale_set_receipt(sale, inv_receipt_alloc(session.conn()));
        inv_sale_load_receipt(sale);
        return [&session, sale] {
            Err error = errNone;
            const int saved = contr_sale_save_to_nil(sale, session.cashier(), &error);
            inv_sale_free(sale);
            return outcome_of(saved, error);
        };
    };
    const auto outcomes =
        race(store, {"cajero1", "caja-1", take_back}, {"cajero2", "caja-2", annul});
    // Each round's two outcomes must contain exactly one saved.
    for (int round = 0; round < k_rounds; ++round)
        EXPECT_EQ((outcomes.first[round] == k_saved) + (outcomes.second[round] == k_saved), 1)
            << "round " << round << ": devolution " << outcomes.first[round] << ", annulment "
            << outcomes.second[round];
    const std::map<int, int> refused = refusals(outcomes);
    // The only refusals allowed are the devolution's "sale not standing" and the annulment's "has
    // a devolution".
    for (const auto &[error, count] : refused)
        EXPECT_TRUE(error == contrDevolutionErrSaleNotStanding ||
                    error == contrSaleErrHasDevolution)
            << count << " refused with " << error;
    std::printf("[ returns race ] sale annulled while its devolution saves: %d rounds, %s\n",
                k_rounds, described(refused).c_str());

    const std::string range = " between " + sales.front() + " and " + sales.back();
    EXPECT_EQ(store.scalar("select count(*) from sale_documents s where s.id" + range +
                           " and s.status = 'A' and exists (select 1 from credit_notes where "
                           "sale_source_document_id = s.id)"),
              "0")
        << "no annulled sale was credited";
    EXPECT_EQ(store.scalar("select count(*) from sale_documents s where s.id" + range +
                           " and s.status = 'C' and (select count(*) from credit_notes where "
                           "sale_source_document_id = s.id) <> 1"),
              "0")
        << "every sale left standing was credited once";
    // Each sale's two units come back once, whichever path won, so the floor returns to 2 ×
    // k_rounds.
    EXPECT_EQ(store.scalar("select frontshop_quantity from store_product_details where id = 2"),
              std::to_string(2 * k_rounds))
        << "each sale's units came back once, by the annulment or by the devolution";
    EXPECT_EQ(store.broken_rules(), "");
}

// The return of everything left of the purchase, as the return window saves
// it once the supervisor took every line of its draft. Null when nothing is
// left.
inv_debit_note_t return_of_what_is_left(conn_t conn, const std::string &purchase_id) {
    // The purchase-side counterpart of devolution_of_what_is_left: a draft of what is left to send
    // back, set up as a new, non-consigned debit note totalled from its lines.
    inv_purchase_t purchase = inv_purchase_alloc(conn);
    inv_debit_note_t note = purchase && inv_purchase_load(purchase, purchase_id.c_str())
                                ? contr_devolution_get_full_return_draft(purchase)
                                : nullptr;
    if (note) {
        inv_debit_note_set_new_instance(note);
        INV_DEBIT_NOTE_SET_DATE(note, k_iso_day);
        INV_DEBIT_NOTE_SET_SUPPLIER_ID(note, INV_PURCHASE_SUPPLIER_ID(purchase));
        INV_DEBIT_NOTE_SET_CONSIGNED(note, "0");
        INV_DEBIT_NOTE_SET_STATUS(note, RETURN_STATUS_CREATED);
        long long total = 0;
        for (int pos = 1; pos <= inv_debit_note_get_lines_count(note); ++pos)
            total += money_cents_or_zero(
                INV_DEBIT_NOTE_LINE_DERIVED_TOTAL(inv_debit_note_get_line_by_position(note, pos)));
        INV_DEBIT_NOTE_SET_DERIVED_TOTAL(note, money_format_cents(total).c_str());
        INV_DEBIT_NOTE_SET_DERIVED_VAT(note, "0.00");
        inv_debit_note_set_receipt(note, receipt_with_two_payments(conn));
    }
    inv_purchase_free(purchase);
    return note;
}

// Two supervisors race to return the same purchase each round. One must send back its two units,
// and the other must be refused because nothing is left.
TEST(ReturnsRace, TwoReturnsOfTheLastUnitsOfAPurchasedLineSendThemBackOnce) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    constexpr int spd = 3;
    // The returns send back 2 × k_rounds of these 4 × k_rounds units, so half remain, as the final
    // check expects.
    ASSERT_TRUE(stock_shop_floor(store, spd, 4 * k_rounds));
    ASSERT_TRUE(add_user(store, "jefe1", "supervisor") && add_user(store, "jefe2", "supervisor"));
    std::vector<std::string> purchases;
    for (int round = 0; round < k_rounds; ++round) {
        // Each purchase has status 'C' and one line of two units of store product 3. The ids are
        // collected in order, so the checks can use a range.
        ASSERT_TRUE(store.exec(
            "insert into purchase_documents (supplier_id, date, derived_total, status) select "
            "p.supplier_id, '2021-01-20', 20, 'C' from products p join store_product_details "
            "spd on spd.product_id = p.id where spd.id = " +
            std::to_string(spd) +
            "; insert into purchase_document_line_items (purchase_document_id, product_id, "
            "store_product_detail_id, product_name, purchase_quantity, unit_cost, discount, "
            "purchase_value, purchase_cost, derived_vat_payable, line_amount, "
            "frontshop_quantity) select (select max(id) from purchase_documents), product_id, "
            "id, 'CAMISA', 2, 10, 0, 10, 8.47, 1.53, 20, 2 from store_product_details where id "
            "= " +
            std::to_string(spd)));
        purchases.push_back(store.scalar("select max(id) from purchase_documents"));
    }
    // A supervisor books returns on the till a cashier opened.
    testing::internal::CaptureStderr();
    {
        StoreSession counter(store.path(), "cajero1", k_day, 0, "caja-1");
        Err error = errNone;
        // Run as the cashier on caja-1 before the race; it must give a cash id.
        ASSERT_NE(contr_cash_get_cash_id(counter.cashier(), &error), nullptr) << error;
    }
    testing::internal::GetCapturedStderr();

    const TillRound send_back_the_rest = [&purchases](StoreSession &session,
                                                      int round) -> TillSave {
        // The draft is built in the prepare step, so both supervisors load the same remaining
        // units before either one saves.
        inv_debit_note_t note = return_of_what_is_left(session.conn(), purchases[round]);
        return [&session, note] {
            Err error = errNone;
            const int saved =
                note ? contr_devolution_save_return(note, session.cashier(), &error) : 0;
            inv_debit_note_free(note);
            return outcome_of(saved, error);
        };
    };
    const auto outcomes = race(store, {"jefe1", "caja-1", send_back_the_rest},
                               {"jefe2", "caja-2", send_back_the_rest});
    const std::map<int, int> refused = refusals(outcomes);
    // Same shape as the sales race: k_rounds refusals, all for nothing left to return.
    EXPECT_EQ(refused, (std::map<int, int>{{contrReturnErrNotLeftToReturn, k_rounds}}))
        << described(refused);
    std::printf("[ returns race ] last units of a purchased line: %d rounds, %s\n", k_rounds,
                described(refused).c_str());

    // Counts the purchases that have other than one debit note, or whose debit lines do not add up
    // to two units.
    EXPECT_EQ(store.scalar("select count(*) from purchase_documents p where p.id between " +
                           purchases.front() + " and " + purchases.back() +
                           " and ((select count(*) from debit_notes where "
                           "purchase_source_document_id = p.id) <> 1 or (select "
                           "sum(l.product_quantity) from debit_note_line_items l join "
                           "debit_notes dn on dn.id = l.debit_note_id where "
                           "dn.purchase_source_document_id = p.id) <> 2)"),
              "0")
        << "each purchase returned once, for its two units";
    // One ledger row of type 'B' per round. The 'H' row written by stock_shop_floor on the same
    // day has another type and is not counted.
    EXPECT_EQ(store.scalar("select count(*) from kardex where transaction_type = 'B' and "
                           "store_product_detail_id = " +
                           std::to_string(spd) + " and transaction_date >= '" + k_iso_day + "'"),
              std::to_string(k_rounds));
    EXPECT_EQ(store.scalar("select count(*) from receipts r where r.type = '3' and not exists "
                           "(select 1 from debit_notes where id = r.document_id)"),
              "0")
        << "no receipt of a refused return";
    // 4 × k_rounds units minus two per round gives 2 × k_rounds across both rooms.
    EXPECT_EQ(store.scalar("select frontshop_quantity + backroom_quantity from "
                           "store_product_details where id = " +
                           std::to_string(spd)),
              std::to_string(2 * k_rounds));
    EXPECT_EQ(store.broken_rules(), "");
}

// A stock take of the first supplier's products in store 1, opened by the
// admin; its id.
std::string open_stock_take(StoreSession &session, const std::string &supplier_id, int round) {
    // Type "3", store 1 and the given supplier. The round number makes each name distinct. The id
    // is empty when the save is refused.
    inv_stock_take_t stock_take = inv_stock_take_alloc(session.conn());
    inv_stock_take_set_new_instance(stock_take);
    INV_STOCK_TAKE_SET_STOCK_TAKE_TYPE_ID(stock_take, "3");
    INV_STOCK_TAKE_SET_SUPPLIER_ID(stock_take, supplier_id.c_str());
    INV_STOCK_TAKE_SET_STORE_ID(stock_take, "1");
    INV_STOCK_TAKE_SET_DATE(stock_take, k_iso_day);
    INV_STOCK_TAKE_SET_NAME(stock_take, ("INV-" + std::to_string(round)).c_str());
    INV_STOCK_TAKE_SET_ENABLE(stock_take, "1");
    const std::string id =
        contr_asset_control_save_stock_take(stock_take, credentials_get_user_id(session.cashier()))
            ? INV_STOCK_TAKE_GET_ID(stock_take)
            : "";
    inv_stock_take_free(stock_take);
    return id;
}

// Returns null when allocation or loading fails, freeing what was allocated.
inv_stock_take_t loaded_stock_take(conn_t conn, const std::string &id) {
    inv_stock_take_t stock_take = inv_stock_take_alloc(conn);
    if (stock_take && inv_stock_take_load(stock_take, id.c_str())) return stock_take;
    inv_stock_take_free(stock_take);
    return nullptr;
}

int finish(StoreSession &session, inv_stock_take_t stock_take) {
    // Without a pending-count query nothing is closed, and the outcome is -1.
    const auto query = stock_take_pendant_count_query(stock_take);
    Err error = errNone;
    const int closed = query && contr_asset_control_close_stock_take(
                                    stock_take, 0, query->c_str(),
                                    credentials_get_user_id(session.cashier()), &error);
    return outcome_of(closed, error);
}

// The agent saves three typed counts and then finishes the stock take, while the executive
// finishes the same one. Every stock take must finish exactly once. It keeps the counts only if
// they were saved before the close.
TEST(ReturnsRace, AStockTakeFinishedWhileCountsSaveTakesTheCountsBeforeOrNone) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    ASSERT_TRUE(add_user(store, "agente", "stock_agent") &&
                add_user(store, "jefa", "stock_executive"));
    const std::string supplier = store.scalar("select min(supplier_id) from products");
    // The ids of up to three of the supplier's products in store 1, as a comma-separated list used
    // in the typed rows and the final checks.
    const std::string counted = store.scalar(
        "select group_concat(id) from (select spd.id from store_product_details spd join "
        "products p on p.id = spd.product_id where spd.store_id = 1 and p.supplier_id = " +
        supplier + " order by spd.id limit 3)");
    // The number of products the stock take covers, which is its expected line count.
    const std::string scope =
        store.scalar("select count(*) from store_product_details spd join products p on p.id = "
                     "spd.product_id where spd.store_id = 1 and p.supplier_id = " +
                     supplier);
    std::vector<std::string> stock_takes;
    testing::internal::CaptureStdout();
    {
        StoreSession office(store.path(), "jefa", k_day);
        for (int round = 0; round < k_rounds; ++round)
            stock_takes.push_back(open_stock_take(office, supplier, round));
    }
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(stock_takes.size(), static_cast<size_t>(k_rounds));
    ASSERT_NE(stock_takes.back(), "");

    // The agent saves the counts typed, then finishes the stock take itself;
    // meanwhile the executive finishes it from another till.
    const TillRound agent = [&](StoreSession &session, int round) -> TillSave {
        inv_stock_take_t stock_take = loaded_stock_take(session.conn(), stock_takes[round]);
        recordset_t typed = recordset_alloc();
        // Typed rows, one per counted product. The 7 in the second column is the count the final
        // check expects to see stored.
        recordset_select(
            typed,
            ("select 'x', 7, 1, id from store_product_details where id in (" + counted + ")")
                .c_str(),
            session.conn());
        return [&session, stock_take, typed] {
            Err error = errNone;
            const int saved = contr_asset_control_save_stock_take_items(
                stock_take, typed, session.conn(), credentials_get_user_id(session.cashier()),
                &error);
            recordset_free(typed);
            // The agent's own close is tried only after its counts were saved. Its result is
            // ignored, so the round reports the counts save alone.
            if (saved) finish(session, stock_take);
            inv_stock_take_free(stock_take);
            return outcome_of(saved, error);
        };
    };
    const TillRound executive = [&](StoreSession &session, int round) -> TillSave {
        inv_stock_take_t stock_take = loaded_stock_take(session.conn(), stock_takes[round]);
        return [&session, stock_take] {
            // A stock take that did not load gives -2.
            const int outcome = stock_take ? finish(session, stock_take) : -2;
            inv_stock_take_free(stock_take);
            return outcome;
        };
    };
    const auto outcomes = race(store, {"agente", "caja-1", agent}, {"jefa", "caja-2", executive});
    const std::map<int, int> refused = refusals(outcomes);
    // Either the counts save was refused because the executive had already closed the stock take,
    // or the executive's close was refused because the agent closed first. Both must be refusals
    // for a stock take that is not open.
    for (const auto &[error, count] : refused)
        EXPECT_EQ(error, contrStockTakeErrNotOpen) << count << " refused with " << error;
    // The rounds in which the counts won the race. The test prints this count but does not require
    // it to take any value.
    int counts_first = 0;
    for (int outcome : outcomes.first)
        counts_first += outcome == k_saved;
    std::printf("[ returns race ] stock take finished while counts save: %d rounds, counts "
                "saved first in %d, %s\n",
                k_rounds, counts_first, described(refused).c_str());

    const std::string range = " between " + stock_takes.front() + " and " + stock_takes.back();
    // Every stock take of the race ends with status 'F'.
    EXPECT_EQ(store.scalar("select count(*) from stock_takes where status = 'F' and id" + range),
              std::to_string(k_rounds));
    // Each stock take has exactly one log row moving it to 'F', so no stock take was closed twice.
    EXPECT_EQ(store.scalar("select count(*) from stock_takes st where st.id" + range +
                           " and (select count(*) from stock_take_logs where stock_take_id = "
                           "st.id and new_status = 'F') <> 1"),
              "0")
        << "each stock take finished once";
    // Each stock take has one line per product of the scope and no product twice, whichever save
    // ran first.
    EXPECT_EQ(store.scalar("select count(*) from stock_takes st where st.id" + range +
                           " and ((select count(*) from stock_take_line_items where "
                           "stock_take_id = st.id) <> " +
                           scope +
                           " or (select count(distinct store_product_detail_id) from "
                           "stock_take_line_items where stock_take_id = st.id) <> " +
                           scope + ")"),
              "0")
        << "one line for each product of the scope, none twice";
    // A refused save left the counted products pending; a saved one left its
    // counts, which the closing kept.
    for (int round = 0; round < k_rounds; ++round) {
        // When the counts won, the three counted products hold 7 with no status. Otherwise they
        // kept -1 and status 'P' when the close took them.
        const bool counts_saved = outcomes.first[round] == k_saved;
        EXPECT_EQ(store.scalar("select count(*) from stock_take_line_items where stock_take_id = " +
                               stock_takes[round] + " and store_product_detail_id in (" + counted +
                               ") and frontshop_quantity = " +
                               (counts_saved ? "7 and status is null" : "-1 and status = 'P'")),
                  "3")
            << "round " << round;
    }
}

} // namespace
