// Tills under faults: a till killed at random moments while it sells, and two
// tills selling the same product at once on one database file. Whatever
// happens, the file stays whole and every sale is whole or absent.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "entities/selling/inv_sale.h"
#include "faults/till_process_support.h"
#include "foundation/config/properties.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "foundation/registry/objects.h"
#include "operations/sales/contr_sale.h"

namespace {

constexpr const char *k_session_day = "20210121"; // the day after the small store's last
constexpr const char *k_sale_day = "2021-01-21";

void print_to_nowhere(objects_t objects) {
    properties_set_t props = objects_get<&properties_list_free>(objects);
    properties_list_set(props, "machine_is_printing", "true");
    properties_list_set(props, "machine_printer_type", "epson");
    properties_list_set(props, "machine_printer_port", "/dev/null");
}

// Up to `count` store products with units on the shop floor, at random.
std::vector<StoreSaleLine> random_lines(conn_t conn, int count) {
    recordset_t rs = recordset_alloc();
    recordset_select(rs,
                     ("select id from store_product_details where frontshop_quantity > 0 order by "
                      "random() limit " +
                      std::to_string(count))
                         .c_str(),
                     conn);
    std::vector<StoreSaleLine> lines;
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs))
        lines.push_back({std::stol(record_column_value(row, 1)), 1});
    recordset_free(rs);
    return lines;
}

// A till that sells until it is killed, telling `out` of each sale saved.
int sell_until_killed(const std::string &path, int out) {
    StoreSession session(path, "cajero1", k_session_day, 2000);
    if (!session.conn()) return 2;
    print_to_nowhere(session.objects());
    for (int n = 0;; ++n) {
        inv_sale_t sale = store_new_cash_sale(session.conn(), "1", k_sale_day,
                                              random_lines(session.conn(), 1 + n % 3));
        Err err = errNone;
        const int saved = sale ? contr_sale_save(sale, session.cashier(), &err) : 0;
        inv_sale_free(sale);
        if (saved && write(out, "s", 1) != 1) return 3;
    }
}

TEST(TillFaults, AKilledTillLeavesEverySaleWholeOrAbsent) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    const int generated = std::stoi(store.scalar("select count(*) from sale_documents"));
    std::mt19937 random(424242);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Each round waits for the till's first sale, so that the kill falls
    // while it sells on a loaded machine too, then kills it a moment later.
    for (int round = 0; round < 8; ++round) {
        int saves[2];
        ASSERT_EQ(pipe(saves), 0);
        const pid_t till = run_child([&] { return sell_until_killed(store.path(), saves[1]); });
        ASSERT_GT(till, 0);
        close(saves[1]);
        pollfd first_sale{saves[0], POLLIN, 0};
        const bool selling = poll(&first_sale, 1, 20000) == 1;
        usleep(random() % 40000);
        kill(till, SIGKILL);
        const int status = wait_child(till);
        close(saves[0]);
        ASSERT_TRUE(selling) << "the till saved no sale";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the till ended by itself: " << status;
        const std::string broken = store.broken_rules();
        ASSERT_EQ(broken, "") << "after round " << round;
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    const int sold = std::stoi(store.scalar("select count(*) from sale_documents")) - generated;
    EXPECT_GT(sold, 0) << "no sale was saved between the kills";
    EXPECT_EQ(store.scalar("select count(*) from receipts where type = '1' and number is null and "
                           "document_id > (select max(id) - " +
                           std::to_string(sold) + " from sale_documents)"),
              "0")
        << "every new sale was numbered for its ticket";
}

// One till's attempts: how many sales it saved and the error of each refusal.
struct TillReport {
    int saved = 0;
    std::vector<int> errors;
};

// Sells one unit of `spd_id` `attempts` times, after the start signal, and
// writes its report to `out`: the saves, then each refusal's error number.
int sell_one_product(const std::string &path, const char *cashier, const char *host, int spd_id,
                     int attempts, int start, int out) {
    StoreSession session(path, cashier, k_session_day, 3000, host);
    if (!session.conn()) return 2;
    char go = 0;
    if (read(start, &go, 1) != 1) return 3;
    std::string report;
    int saved = 0;
    for (int i = 0; i < attempts; ++i) {
        inv_sale_t sale = store_new_cash_sale(session.conn(), "1", k_sale_day, {{spd_id, 1}});
        Err err = errNone;
        const int result = sale ? contr_sale_save(sale, session.cashier(), &err) : 0;
        inv_sale_free(sale);
        if (result == 1)
            ++saved;
        else
            report += " " + std::to_string(static_cast<int>(err));
    }
    report = std::to_string(saved) + report;
    return write(out, report.c_str(), report.size()) == static_cast<ssize_t>(report.size()) ? 0 : 4;
}

TillReport read_report(int in) {
    std::string text;
    char chunk[256];
    for (ssize_t got; (got = read(in, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<size_t>(got));
    std::istringstream words(text);
    TillReport report;
    words >> report.saved;
    for (int error; words >> error;)
        report.errors.push_back(error);
    return report;
}

// Gives store product `spd_id` exactly `units` on the shop floor and none in
// the back room, with the ledger row that explains it.
bool stock_shop_floor(const StoreFile &store, int spd_id, int units) {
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

// Two tills, started at the same moment, each selling one unit of its product
// `attempts` times; their reports.
std::pair<TillReport, TillReport> two_tills_selling(const StoreFile &store, int first_spd,
                                                    int second_spd, int attempts) {
    int start[2], out1[2], out2[2];
    if (pipe(start) != 0 || pipe(out1) != 0 || pipe(out2) != 0) return {};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const pid_t first = run_child([&] {
        return sell_one_product(store.path(), "cajero1", "caja-1", first_spd, attempts, start[0],
                                out1[1]);
    });
    const pid_t second = run_child([&] {
        return sell_one_product(store.path(), "cajero2", "caja-2", second_spd, attempts, start[0],
                                out2[1]);
    });
    close(out1[1]);
    close(out2[1]);
    EXPECT_EQ(write(start[1], "go", 2), 2);
    const TillReport one = read_report(out1[0]);
    const TillReport two = read_report(out2[0]);
    EXPECT_EQ(wait_child(first), 0);
    EXPECT_EQ(wait_child(second), 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    for (int fd : {start[0], start[1], out1[0], out2[0]})
        close(fd);
    return {one, two};
}

std::string sales_of_till(const StoreFile &store, const char *host) {
    return store.scalar("select count(*) from receipts r join pos_terminals t on t.id = "
                        "r.cash_id where r.type = '1' and date(r.date) = '2021-01-21' and "
                        "t.host = '" +
                        std::string(host) + "'");
}

// A till that finds the other one writing waits its turn: neither is refused
// as busy, and both tills' sales are stored.
TEST(TillFaults, TwoTillsSavingAtTheSameMomentBothStoreTheirSales) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    constexpr int attempts = 20;
    ASSERT_TRUE(stock_shop_floor(store, 1, 50) && stock_shop_floor(store, 2, 50));
    const int before = std::stoi(store.scalar("select count(*) from sale_documents"));

    const auto [one, two] = two_tills_selling(store, 1, 2, attempts);
    EXPECT_EQ(one.saved, attempts);
    EXPECT_EQ(two.saved, attempts);
    for (const TillReport *till : {&one, &two})
        for (int error : till->errors)
            ADD_FAILURE() << "a sale was refused with error " << error;
    EXPECT_EQ(sales_of_till(store, "caja-1"), std::to_string(attempts));
    EXPECT_EQ(sales_of_till(store, "caja-2"), std::to_string(attempts));
    EXPECT_EQ(std::stoi(store.scalar("select count(*) from sale_documents")) - before,
              2 * attempts);
    EXPECT_EQ(store.scalar("select group_concat(frontshop_quantity) from (select "
                           "frontshop_quantity from store_product_details where id in (1, 2) "
                           "order by id)"),
              std::to_string(50 - attempts) + "," + std::to_string(50 - attempts));
    EXPECT_EQ(store.broken_rules(), "");
}

TEST(TillFaults, TwoTillsSellingTheSameProductNeverSellMissingStockNorLoseASale) {
    StoreFile store;
    ASSERT_TRUE(store.ok());
    constexpr int units = 12;
    ASSERT_TRUE(stock_shop_floor(store, 1, units));
    const int before = std::stoi(store.scalar("select count(*) from sale_documents"));

    const auto [one, two] = two_tills_selling(store, 1, 1, 10);
    const int left = std::stoi(store.scalar("select frontshop_quantity from "
                                            "store_product_details where id = 1"));
    EXPECT_EQ(left, 0) << "twenty attempts sell out twelve units";
    EXPECT_EQ(one.saved + two.saved, units) << "a till's saved sale is missing";
    EXPECT_EQ(sales_of_till(store, "caja-1"), std::to_string(one.saved));
    EXPECT_EQ(std::stoi(store.scalar("select count(*) from sale_documents")) - before,
              one.saved + two.saved);
    // Every refusal is for the stock sold out; none for the other till
    // holding the database.
    for (const TillReport *till : {&one, &two})
        for (int error : till->errors)
            EXPECT_EQ(error, contrSaleErrNotEnoughStock) << "refused with error " << error;
    EXPECT_EQ(store.broken_rules(), "");
}

} // namespace
