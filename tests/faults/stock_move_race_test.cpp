// Two tills, one book: two supervisors on two tills (two processes, one
// database file) confirm the same pending move of a sale at the same moment,
// round after round. Whatever order the engine gives them, each move is
// confirmed once, by the winner; the loser is refused with its reason and
// writes nothing, and the goods the sale brought forward stay moved once.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "entities/app_object_macros.h"
#include "entities/errors/inv_error_bean.h"
#include "entities/selling/inv_sale.h"
#include "faults/till_process_support.h"
#include "operations/sales/contr_sale.h"
#include "operations/stock/contr_stock_move.h"

namespace {

constexpr const char *k_day = "20210121"; // the day after the small store's last
constexpr const char *k_iso_day = "2021-01-21";
constexpr int k_rounds = 30;
constexpr int k_spd = 4;       // the store product the sales bring forward
constexpr int k_confirmed = 0; // a round's outcome when the confirmation went through
constexpr int k_untold = -4;   // a refusal whose last-error record does not say why

struct Till {
    const char *user;
    const char *host;
};

// A user of the store with one role, as the user window stores one.
bool add_user(const StoreFile &store, const std::string &username, const char *role) {
    return store.exec("insert into users (first_name, last_name, username, enable) values ('" +
                      username + "', 'Till', '" + username +
                      "', 1); insert into ascribes (user_id, role_id, enable) select u.id, r.id, "
                      "1 from users u, roles r where u.username = '" +
                      username + "' and r.name = '" + role + "';");
}

// Gives store product `spd_id` `units` in the back room and none on the shop
// floor, with the ledger row that explains it.
bool stock_back_room(const StoreFile &store, int spd_id, int units) {
    const std::string id = std::to_string(spd_id);
    const std::string count = std::to_string(units);
    return store.exec(
        "insert into kardex (store_product_detail_id, store_id, product_id, transaction_date, "
        "frontshop_quantity, backroom_quantity, initial_frontshop_quantity, "
        "final_frontshop_quantity, initial_backroom_quantity, final_backroom_quantity, "
        "transaction_type, source_document_id) select id, 1, product_id, '2021-01-21 00:00:00', "
        "0, 0, frontshop_quantity, 0, backroom_quantity, " +
        count + ", 'H', 0 from store_product_details where id = " + id +
        "; update store_product_details set frontshop_quantity = 0, backroom_quantity = " + count +
        " where id = " + id + ";");
}

// `count` cash sales of 2 units of `spd_id`, both brought forward from the
// back room, made by "cajero1": the ids of their pending moves.
std::vector<std::string> pending_moves_of_sales(const StoreFile &store, int spd_id, int count) {
    std::vector<std::string> moves;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        StoreSession session(store.path(), "cajero1", k_day, 0, "caja-1");
        for (int i = 0; i < count && session.conn(); ++i) {
            inv_sale_t sale = store_new_cash_sale(session.conn(), "1", k_iso_day, {{spd_id, 2, 2}});
            Err error = errNone;
            if (sale && contr_sale_save(sale, session.cashier(), &error))
                moves.push_back(inv_sale_get_transient_stock_transfer_id(sale));
            inv_sale_free(sale);
        }
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return moves;
}

// The outcome of one confirmation: k_confirmed, or the refusal's number when
// the last-error record holds it with the reason, k_untold when it does not.
int confirm(StoreSession &session, const std::string &move) {
    Err error = errNone;
    if (contr_sale_confirm_automatic_stock_movement(
            session.conn(), std::stoi(move), credentials_get_user_id(session.cashier()), &error))
        return k_confirmed;
    inv_error_bean_t told = objects_get_error_bean(session.objects());
    const char *reason = inv_error_bean_get_description(told);
    const bool says_why = inv_error_bean_get_number(told) == error && reason &&
                          std::string(reason).find("was confirmed already") != std::string::npos;
    return says_why ? static_cast<int>(error) : k_untold;
}

// One till: for each round, tells the parent it is ready, waits for the
// signal that releases both tills together and confirms that round's move;
// then writes its outcomes to `out`.
int run_till(const std::string &path, const Till &till, const std::vector<std::string> &moves,
             int ready, int go, int out) {
    StoreSession session(path, till.user, k_day, 5000, till.host);
    if (!session.conn()) return 2;
    std::string report;
    for (const std::string &move : moves) {
        char signal = 'r';
        if (write(ready, &signal, 1) != 1 || read(go, &signal, 1) != 1) return 3;
        report += std::to_string(confirm(session, move)) + " ";
    }
    return write(out, report.c_str(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 4;
}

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

// Runs both tills over `moves`, releasing them together at each round; gives
// each till's outcome per round.
std::vector<std::vector<int>> race(const StoreFile &store, const std::vector<Till> &tills,
                                   const std::vector<std::string> &moves) {
    std::vector<std::array<int, 2>> ready(tills.size()), go(tills.size()), out(tills.size());
    std::vector<pid_t> pids;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (size_t till = 0; till < tills.size(); ++till) {
        if (pipe(ready[till].data()) != 0 || pipe(go[till].data()) != 0 ||
            pipe(out[till].data()) != 0)
            return {};
        pids.push_back(run_child([&, till] {
            return run_till(store.path(), tills[till], moves, ready[till][1], go[till][0],
                            out[till][1]);
        }));
        close(ready[till][1]);
        close(go[till][0]);
        close(out[till][1]);
    }
    for (size_t round = 0; round < moves.size(); ++round) {
        char signal = 0;
        bool released = true;
        for (auto &pipe_ends : ready)
            released = released && read(pipe_ends[0], &signal, 1) == 1;
        for (auto &pipe_ends : go)
            released = released && write(pipe_ends[1], "g", 1) == 1;
        if (!released) break;
    }
    // A till that ended early leaves the other waiting for its turn no more.
    for (auto &pipe_ends : go)
        close(pipe_ends[1]);
    std::vector<std::vector<int>> outcomes;
    for (size_t till = 0; till < tills.size(); ++till) {
        outcomes.push_back(read_outcomes(out[till][0]));
        EXPECT_EQ(wait_child(pids[till]), 0) << tills[till].user;
        close(ready[till][0]);
        close(out[till][0]);
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return outcomes;
}

TEST(StockMoveRace, TwoTillsConfirmingOneMoveConfirmItOnceAndTheLoserIsToldWhy) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    ASSERT_TRUE(add_user(store, "jefe1", "supervisor") &&
                add_user(store, "jefe2", "cashier_executive"));
    ASSERT_TRUE(stock_back_room(store, k_spd, 2 * k_rounds));
    const std::vector<std::string> moves = pending_moves_of_sales(store, k_spd, k_rounds);
    ASSERT_EQ(moves.size(), static_cast<size_t>(k_rounds));
    std::string in_moves;
    for (const std::string &id : moves)
        in_moves += (in_moves.empty() ? " in (" : ",") + id;
    in_moves += ")";
    const std::string ledger_before = store.scalar("select count(*) from kardex");

    const std::vector<Till> tills = {{"jefe1", "caja-1"}, {"jefe2", "caja-2"}};
    const std::vector<std::vector<int>> outcomes = race(store, tills, moves);
    ASSERT_EQ(outcomes.size(), 2u);
    ASSERT_EQ(outcomes[0].size(), static_cast<size_t>(k_rounds));
    ASSERT_EQ(outcomes[1].size(), static_cast<size_t>(k_rounds));

    std::map<int, int> refused;
    int first_won = 0;
    for (int round = 0; round < k_rounds; ++round) {
        const int a = outcomes[0][round], b = outcomes[1][round];
        EXPECT_EQ((a == k_confirmed) + (b == k_confirmed), 1)
            << "round " << round << ": " << a << " / " << b;
        for (int outcome : {a, b})
            if (outcome != k_confirmed) ++refused[outcome];
        first_won += a == k_confirmed;
        // The winner's confirmation is the one stored.
        const std::string winner = store.scalar(
            "select username from users where id = (select updated_by from stock_transfers "
            "where id = " +
            moves[round] + ")");
        EXPECT_EQ(winner, a == k_confirmed ? "jefe1" : "jefe2") << "round " << round;
    }
    EXPECT_EQ(refused, (std::map<int, int>{{contrStockMoveErrNotPending, k_rounds}}));
    std::printf("[ stock move race ] one pending move confirmed by two tills: %d rounds, "
                "%d refused with %d (till 1 won %d, till 2 won %d)\n",
                k_rounds, refused[contrStockMoveErrNotPending], contrStockMoveErrNotPending,
                first_won, k_rounds - first_won);

    EXPECT_EQ(
        store.scalar("select count(*) from stock_transfers where status <> 'C' and id" + in_moves),
        "0");
    EXPECT_EQ(store.scalar("select count(*) from kardex"), ledger_before)
        << "confirming writes no ledger row";
    EXPECT_EQ(store.scalar("select count(*) from stock_transfers st where st.id" + in_moves +
                           " and (select count(*) from kardex where transaction_type = 'F' and "
                           "source_document_id = st.id and frontshop_quantity = 2) <> 1"),
              "0")
        << "each move brought its two units forward once";
    EXPECT_EQ(store.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                           "store_product_details where id = " +
                           std::to_string(k_spd)),
              "0/0");
    EXPECT_EQ(store.broken_rules(), "");
}

} // namespace
