/*
 * Tests the stock-take operations against a seeded database: creating a stock take with its
 * opening log, saving counts from a recordset shaped like the counting grid, counting pending
 * products, closing (which adds a pending line for each uncounted product in scope), and reopening
 * (which removes those lines). Each test builds supplier 5's ten store-1 products as the scope,
 * plus two products outside it. Users 2 and 3 act as creator and closer, so the logs read like
 * "C>O@2". Triggers that abort inserts into stock_take_logs force a late step to fail, to show
 * that the header, the lines and the in-memory record are left as they were. Other tests check the
 * stored status, agent assignment and saving a header together with its agents.
 */
#include "operations/stock_control/contr_asset_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/app_object_macros.h"
#include "entities/entity_test_support.h"
#include "entities/stock_control/inv_stock_take.h"
#include "support/test_database.h"

namespace {

using StockTakePtr = Owned<inv_stock_take_s, inv_stock_take_free>;

// One row of the counting grid; every value is kept as text so that tests can pass empty, negative
// or non-id values exactly as typed.
struct Count {
    std::string frontshop;
    std::string backroom;
    std::string spd_id;
};

// A store with a supplier whose ten products (store 1) make the scope of a
// supplier stock take, beside products that are out of it: another
// supplier's, and the same supplier's in store 2.
class StockTakeOperationsTest : public testing::Test {
  protected:
    // Scope product i (1..10) has i units on the shop floor and 10 + i in the back room, so
    // scope_[k] books k + 1 and k + 11.
    void SetUp() override {
        db_.exec("insert into users (id, first_name, last_name, username) values "
                 "(2, 'Ana', 'Rios', 'ana'), (3, 'Luis', 'Paz', 'luis')");
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values "
                 "(5, 'TEX', 'Textil SA'), (6, 'OTR', 'Otros SA')");
        for (int i = 1; i <= 10; ++i)
            scope_.push_back(insert_spd(5, 1, std::to_string(i), std::to_string(10 + i)));
        // Out of scope on two counts: another supplier in store 1, and the same supplier in store
        // 2.
        outside_.push_back(insert_spd(6, 1, "4", "4"));
        outside_.push_back(insert_spd(5, 2, "4", "4"));
    }

    std::string insert_spd(int supplier, int store, const std::string &frontshop,
                           const std::string &backroom) {
        // Each product takes the newest products id right after this insert, so calls must not
        // interleave with other product inserts.
        db_.exec("insert into products (name, supplier_id) values ('Polo', " +
                 std::to_string(supplier) + ")");
        db_.exec("insert into store_product_details (store_id, product_id, frontshop_quantity, "
                 "backroom_quantity) values (" +
                 std::to_string(store) + ", (select max(id) from products), " + frontshop + ", " +
                 backroom + ")");
        return db_.scalar("select max(id) from store_product_details");
    }

    // A new stock take of supplier 5 in store 1, as the editor fills it.
    StockTakePtr make_stock_take() {
        StockTakePtr st(inv_stock_take_alloc(db_.conn()));
        inv_stock_take_set_new_instance(st.get());
        // Fills what the editor fills: type, supplier 5, store 1, date, name and enable; id and
        // status are left for the save to set.
        INV_STOCK_TAKE_SET_STOCK_TAKE_TYPE_ID(st.get(), "3");
        INV_STOCK_TAKE_SET_SUPPLIER_ID(st.get(), "5");
        INV_STOCK_TAKE_SET_STORE_ID(st.get(), "1");
        INV_STOCK_TAKE_SET_DATE(st.get(), "2024-03-05");
        INV_STOCK_TAKE_SET_NAME(st.get(), "INV-TEX");
        INV_STOCK_TAKE_SET_ENABLE(st.get(), "1");
        return st;
    }
    StockTakePtr created_stock_take() {
        StockTakePtr st = make_stock_take();
        // Saved by user 2, which is why every created stock take's log starts "C>O@2".
        EXPECT_EQ(contr_asset_control_save_stock_take(st.get(), "2"), 1);
        return st;
    }
    std::string id_of(inv_stock_take_t st) { return INV_STOCK_TAKE_GET_ID(st); }

    // The counting window's pending-count query for a supplier stock take.
    std::string pendant_query(inv_stock_take_t st) {
        // Counts scope products with no line in this stock take. The stock take id sits in the
        // left join's condition, so lines of other stock takes don't hide a product, and stli.id
        // is NULL keeps only the uncounted ones.
        return "select count(spd.id) from store_product_details spd left join "
               "stock_take_line_items stli on spd.id = stli.store_product_detail_id and "
               "stli.stock_take_id = " +
               id_of(st) +
               " ,products p, suppliers supp where spd.product_id = p.id and supp.id = 5 and "
               "p.supplier_id = supp.id and stli.id is NULL and spd.store_id = 1";
    }

    // The counting grid's rows: name, shop floor, back room, store product.
    RecordsetPtr counts(const std::vector<Count> &rows) {
        // Joins literal selects with union all, quoting every value, so even text like "1 or 1=1"
        // reaches the save as a column value. Columns: name, shop-floor count, back-room count,
        // store product.
        std::string sql;
        for (const Count &row : rows) {
            if (!sql.empty()) sql += " union all ";
            sql += "select 'Polo', '" + row.frontshop + "', '" + row.backroom + "', '" +
                   row.spd_id + "'";
        }
        RecordsetPtr rs(recordset_alloc());
        // recordset_select gives 0 on success.
        EXPECT_EQ(recordset_select(rs.get(), sql.c_str(), db_.conn()), 0);
        return rs;
    }
    int save_counts(inv_stock_take_t st, const std::vector<Count> &rows) {
        RecordsetPtr rs = counts(rows);
        return contr_asset_control_save_stock_take_items(st, rs.get(), db_.conn(), "3");
    }

    // Each line of the stock take in id order: store product, counts, book
    // quantities, status.
    std::string lines(inv_stock_take_t st) {
        // Per line: the two counts, the two book quantities, then the status. For example, a Polo
        // counted 0/11 that books 1/11 reads "spd:0/11/1/11/-"; a pending line reads
        // "-1/-1/book/book/P". ifnull turns "no lines" into an empty string.
        return db_.scalar("select ifnull(group_concat(line, ' '), '') from (select "
                          "store_product_detail_id || ':' || frontshop_quantity || '/' || "
                          "backroom_quantity || '/' || frontshop_quantity_real || '/' || "
                          "backroom_quantity_real || '/' || ifnull(status, '-') as line from "
                          "stock_take_line_items where stock_take_id = " +
                          id_of(st) + " order by id)");
    }
    std::string logs(inv_stock_take_t st) {
        return db_.scalar("select ifnull(group_concat(log, ' '), '') from (select "
                          "previous_status || '>' || new_status || '@' || created_by as log "
                          "from stock_take_logs where stock_take_id = " +
                          id_of(st) + " order by id)");
    }
    std::string stored_status(inv_stock_take_t st) {
        return db_.scalar("select status from stock_takes where id = " + id_of(st));
    }
    void fail_inserts_into(const std::string &table) {
        // Makes every later insert into the table abort, so an operation can be made to fail after
        // its earlier writes to check that they roll back.
        db_.exec("create trigger refuse_" + table + " before insert on " + table +
                 " begin select raise(abort, 'refused'); end");
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
    std::vector<std::string> scope_;
    std::vector<std::string> outside_;
};

TEST_F(StockTakeOperationsTest, CreatingOpensTheStockTakeAndLogsItsCreationOnce) {
    StockTakePtr st = created_stock_take();
    EXPECT_EQ(inv_stock_take_is_new_instance(st.get()), 0);
    EXPECT_EQ(stored_status(st.get()), "O");
    EXPECT_EQ(logs(st.get()), "C>O@2");

    // A second save, by user 3, updates the note and updated_by but adds no log: only creation
    // logs C>O.
    INV_STOCK_TAKE_SET_NOTE(st.get(), "faltan probadores");
    ASSERT_EQ(contr_asset_control_save_stock_take(st.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select note || '/' || updated_by from stock_takes"),
              "faltan probadores/3");
    EXPECT_EQ(logs(st.get()), "C>O@2");
}

TEST_F(StockTakeOperationsTest, FailedCreationLeavesNoRowAndARecordThatInsertsAgain) {
    // The log insert comes after the header insert, so this failure shows that the header is taken
    // back too.
    fail_inserts_into("stock_take_logs");
    StockTakePtr st = make_stock_take();
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_asset_control_save_stock_take(st.get(), "2"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(db_.scalar("select count(*) from stock_takes"), "0");
    // The record is reset to a new instance with no id or status, so the retry below inserts
    // instead of updating a missing row.
    EXPECT_EQ(inv_stock_take_is_new_instance(st.get()), 1);
    EXPECT_EQ(INV_STOCK_TAKE_ID(st.get()), nullptr);
    EXPECT_EQ(INV_STOCK_TAKE_STATUS(st.get()), nullptr);

    db_.exec("drop trigger refuse_stock_take_logs");
    ASSERT_EQ(contr_asset_control_save_stock_take(st.get(), "2"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from stock_takes"), "1");
    EXPECT_EQ(logs(st.get()), "C>O@2");
}

TEST_F(StockTakeOperationsTest, ClosingGivesEachUncountedScopeProductOnePendingLine) {
    StockTakePtr st = created_stock_take();
    // Seven counted, each one short on the shop floor: count i, book i + 1.
    std::vector<Count> counted;
    std::string counted_lines;
    for (int i = 0; i < 7; ++i) {
        counted.push_back({std::to_string(i), std::to_string(11 + i), scope_[i]});
        counted_lines += (i ? " " : "") + scope_[i] + ":" + std::to_string(i) + "/" +
                         std::to_string(11 + i) + "/" + std::to_string(i + 1) + "/" +
                         std::to_string(11 + i) + "/-";
    }
    ASSERT_EQ(save_counts(st.get(), counted), 1);
    ASSERT_EQ(lines(st.get()), counted_lines);
    // A sale after the count: the pending line takes the book quantity of the closing.
    db_.exec("update store_product_details set frontshop_quantity = 2 where id = " + scope_[9]);

    const std::string query = pendant_query(st.get());
    // Set to -5 so the checks show that the call writes both outputs.
    int lines_count = -5;
    int half_done = -5;
    // Ten in scope less seven counted leaves 3 pending; no counted line lacks a count, so none is
    // half done.
    EXPECT_EQ(contr_asset_control_get_stock_take_pendant_items_count(st.get(), query.c_str(),
                                                                     &lines_count, &half_done),
              3);
    EXPECT_EQ(lines_count, 7);
    EXPECT_EQ(half_done, 0);

    ASSERT_EQ(contr_asset_control_close_stock_take(st.get(), 3, query.c_str(), "3"), 1);
    EXPECT_STREQ(INV_STOCK_TAKE_STATUS(st.get()), "F");
    EXPECT_EQ(stored_status(st.get()), "F");
    EXPECT_EQ(logs(st.get()), "C>O@2 O>F@3");
    // The pending lines get -1 counts and the book quantity read at closing: scope_[7] 8/18,
    // scope_[8] 9/19, and scope_[9] 2/20, because the update above set its floor to 2.
    EXPECT_EQ(lines(st.get()), counted_lines + " " + scope_[7] + ":-1/-1/8/18/P " + scope_[8] +
                                   ":-1/-1/9/19/P " + scope_[9] + ":-1/-1/2/20/P");
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_line_items where status = 'P' and "
                         "created_by = 3 and created_at is not null"),
              "3");
    // The pending query's scope decides which lines are added: the other supplier's and the other
    // store's products get none.
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_line_items where "
                         "store_product_detail_id in (" +
                         outside_[0] + ", " + outside_[1] + ")"),
              "0");

    ASSERT_EQ(contr_asset_control_reopen_stock_take(st.get(), "2"), 1);
    EXPECT_EQ(stored_status(st.get()), "O");
    EXPECT_EQ(logs(st.get()), "C>O@2 O>F@3 F>O@2");
    // Reopening deletes the pending lines and keeps the counted ones.
    EXPECT_EQ(lines(st.get()), counted_lines);

    // Counting a product that had a pending line inserts a line of its own.
    ASSERT_EQ(save_counts(st.get(), {{"2", "20", scope_[9]}}), 1);
    // The line takes its book quantity when it is saved: 2 on the floor after the sale, 20 in the
    // back room.
    EXPECT_EQ(lines(st.get()), counted_lines + " " + scope_[9] + ":2/20/2/20/-");
}

TEST_F(StockTakeOperationsTest, ClosingWithEveryScopeProductCountedStillFinishes) {
    StockTakePtr st = created_stock_take();
    std::vector<Count> counted;
    for (const std::string &spd : scope_)
        counted.push_back({"1", "1", spd});
    ASSERT_EQ(save_counts(st.get(), counted), 1);
    const std::string query = pendant_query(st.get());
    // With nothing pending, 0 is passed; the take still finishes and no P line is added.
    ASSERT_EQ(contr_asset_control_close_stock_take(st.get(), 0, query.c_str(), "3"), 1);
    EXPECT_EQ(stored_status(st.get()), "F");
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_line_items where status is not null"),
              "0");
}

TEST_F(StockTakeOperationsTest, CountsUpdateTheirLinesAndAFailingRowSavesNothingOfTheBatch) {
    StockTakePtr st = created_stock_take();
    // A -1 back-room count leaves scope_[1] counted on the shop floor only.
    ASSERT_EQ(save_counts(st.get(), {{"1", "11", scope_[0]}, {"2", "-1", scope_[1]}}), 1);
    const std::string first = lines(st.get());

    // A line counted on the shop floor only is half done.
    int lines_count = 0;
    int half_done = 0;
    const std::string query = pendant_query(st.get());
    // 10 in scope less 2 with lines leaves 8; of the 2 lines, scope_[1] lacks its back-room count,
    // so it is half done.
    EXPECT_EQ(contr_asset_control_get_stock_take_pendant_items_count(st.get(), query.c_str(),
                                                                     &lines_count, &half_done),
              8);
    EXPECT_EQ(lines_count, 2);
    EXPECT_EQ(half_done, 1);

    // Each batch first recounts scope_[0] to 5/5; because its line stays unchanged, the checks
    // show that a bad later row takes back the whole batch, not just itself.
    const std::vector<std::vector<Count>> refused = {
        {{"5", "5", scope_[0]}, {"1", "1", "9999"}},     // unknown store product
        {{"5", "5", scope_[0]}, {"1", "1", "1 or 1=1"}}, // not an id
        {{"5", "5", scope_[0]}, {"1); delete from stock_take_line_items; --", "1", scope_[2]}},
        {{"5", "5", scope_[0]}, {"", "1", scope_[1]}}, // no shop-floor count
    };
    testing::internal::CaptureStderr();
    for (const auto &batch : refused)
        EXPECT_EQ(save_counts(st.get(), batch), 0);
    EXPECT_EQ(contr_asset_control_save_stock_take_items(st.get(), nullptr, db_.conn(), "3"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(st.get()), first);

    RecordsetPtr empty(recordset_alloc());
    ASSERT_EQ(recordset_select(empty.get(), "select 1, 2, 3, 4 where 0", db_.conn()), 0);
    // An empty grid saves nothing and is refused.
    EXPECT_EQ(contr_asset_control_save_stock_take_items(st.get(), empty.get(), db_.conn(), "3"), 0);

    ASSERT_EQ(save_counts(st.get(), {{"0", "10", scope_[0]}}), 1);
    // Recounting updates the existing line instead of adding one: the counts become 0/10, the book
    // stays 1/11, and scope_[1]'s line is untouched.
    EXPECT_EQ(lines(st.get()), scope_[0] + ":0/10/1/11/- " + scope_[1] + ":2/-1/2/12/-");
    EXPECT_EQ(db_.scalar("select updated_by from stock_take_line_items where "
                         "store_product_detail_id = " +
                         scope_[0]),
              "3");
}

TEST_F(StockTakeOperationsTest, FailedClosingOrReopeningLeavesDatabaseAndRecordAsBefore) {
    StockTakePtr st = created_stock_take();
    ASSERT_EQ(save_counts(st.get(), {{"1", "11", scope_[0]}}), 1);
    const std::string query = pendant_query(st.get());
    const std::string counted = lines(st.get());

    fail_inserts_into("stock_take_logs");
    testing::internal::CaptureStderr();
    // The closing log insert fails, so the status change and the pending lines are taken back, in
    // the database and in the record alike.
    EXPECT_EQ(contr_asset_control_close_stock_take(st.get(), 9, query.c_str(), "3"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(INV_STOCK_TAKE_STATUS(st.get()), "O");
    EXPECT_EQ(stored_status(st.get()), "O");
    EXPECT_EQ(lines(st.get()), counted);
    EXPECT_EQ(logs(st.get()), "C>O@2");

    db_.exec("drop trigger refuse_stock_take_logs");
    ASSERT_EQ(contr_asset_control_close_stock_take(st.get(), 9, query.c_str(), "3"), 1);
    const std::string closed = lines(st.get());

    fail_inserts_into("stock_take_logs");
    testing::internal::CaptureStderr();
    // A failed reopen keeps status F and the pending lines the closing added.
    EXPECT_EQ(contr_asset_control_reopen_stock_take(st.get(), "2"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(INV_STOCK_TAKE_STATUS(st.get()), "F");
    EXPECT_EQ(stored_status(st.get()), "F");
    EXPECT_EQ(lines(st.get()), closed);
    EXPECT_EQ(logs(st.get()), "C>O@2 O>F@3");
}

TEST_F(StockTakeOperationsTest, ClosingNeedsAnOpenStockTakeAndReopeningAFinishedOne) {
    // An error bean is installed so that failures can record their error.
    objects_set_error_bean(db_.objects(), inv_error_bean_alloc());
    StockTakePtr st = created_stock_take();
    const std::string query = pendant_query(st.get());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Err error = errNone;
    // The stock take is open, so reopening is refused with its own code.
    EXPECT_EQ(contr_asset_control_reopen_stock_take(st.get(), "2", &error), 0);
    EXPECT_EQ(error, contrStockTakeErrNotFinished);
    // The closing takes its pending products from the query, not from the number passed. A plain
    // count of products is refused, while the pending query with 0 passed still closes and adds
    // all ten lines, as the last check shows.
    EXPECT_EQ(
        contr_asset_control_close_stock_take(st.get(), 0, "select count(*) from products", "3"), 0);
    ASSERT_EQ(contr_asset_control_close_stock_take(st.get(), 0, query.c_str(), "3"), 1);
    error = errNone;
    // Once the take is finished, a second closing is refused with NotOpen and writes no second
    // log.
    EXPECT_EQ(contr_asset_control_close_stock_take(st.get(), 0, query.c_str(), "3", &error), 0);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(error, contrStockTakeErrNotOpen);
    EXPECT_EQ(logs(st.get()), "C>O@2 O>F@3");
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_line_items"), "10");
}

// Two windows on one stock take: the one still showing it open is refused
// on the status stored, saves nothing and closes nothing a second time.
TEST_F(StockTakeOperationsTest, AStockTakeFinishedElsewhereTakesNoCountsAndNoSecondClosing) {
    objects_set_error_bean(db_.objects(), inv_error_bean_alloc());
    StockTakePtr st = created_stock_take();
    ASSERT_EQ(save_counts(st.get(), {{"1", "11", scope_[0]}}), 1);
    // A second copy, loaded before the closing, still shows status O in memory, as another window
    // would.
    StockTakePtr agents_copy(inv_stock_take_alloc(db_.conn()));
    ASSERT_EQ(inv_stock_take_load(agents_copy.get(), id_of(st.get()).c_str()), 1);
    const std::string query = pendant_query(st.get());
    ASSERT_EQ(contr_asset_control_close_stock_take(st.get(), 9, query.c_str(), "2"), 1);
    const std::string closed = lines(st.get());

    testing::internal::CaptureStderr();
    Err error = errNone;
    RecordsetPtr typed = counts({{"3", "13", scope_[2]}, {"5", "5", scope_[0]}});
    // The save checks the stored status rather than the copy's, so both rows of the batch are
    // refused and the reason is left in the error bean.
    EXPECT_EQ(contr_asset_control_save_stock_take_items(agents_copy.get(), typed.get(), db_.conn(),
                                                        "3", &error),
              0);
    EXPECT_EQ(error, contrStockTakeErrNotOpen);
    const char *reason = inv_error_bean_get_description(objects_get_error_bean(db_.objects()));
    EXPECT_EQ(std::string(reason ? reason : ""),
              "the stock take with id=" + id_of(st.get()) +
                  " is finished, not open: the counts typed were not saved");
    error = errNone;
    EXPECT_EQ(
        contr_asset_control_close_stock_take(agents_copy.get(), 0, query.c_str(), "3", &error), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, contrStockTakeErrNotOpen);
    // A refused call doesn't refresh the copy's status.
    EXPECT_STREQ(INV_STOCK_TAKE_STATUS(agents_copy.get()), "O") << "the record is left as it was";
    EXPECT_EQ(lines(st.get()), closed);
    EXPECT_EQ(logs(st.get()), "C>O@2 O>F@2");

    // Its note still saves, and leaves the stock take finished.
    INV_STOCK_TAKE_SET_NOTE(agents_copy.get(), "contado a medias");
    // A header save from the stale copy stores the note without writing O back; the copy picks up
    // F, and no log is added.
    ASSERT_EQ(contr_asset_control_save_stock_take(agents_copy.get(), "3"), 1);
    EXPECT_EQ(stored_status(st.get()), "F");
    EXPECT_STREQ(INV_STOCK_TAKE_STATUS(agents_copy.get()), "F");
    EXPECT_EQ(logs(st.get()), "C>O@2 O>F@2");
}

TEST_F(StockTakeOperationsTest, AgentCountsOnlyOpenStockTakesAndLearnsTheOneOpen) {
    std::vector<StockTakePtr> takes;
    for (int i = 0; i < 4; ++i)
        takes.push_back(created_stock_take());
    // Stock takes 1 and 2 are finished directly in the table, so only 0 and 3 stay open.
    for (int i : {1, 2})
        db_.exec("update stock_takes set status = 'F' where id = " + id_of(takes[i].get()));
    // Luis counts one open and two finished stock takes; Ana two open ones.
    ASSERT_EQ(inv_stock_take_save_stock_agents(takes[0].get(), "3|2", "2"), 1);
    ASSERT_EQ(inv_stock_take_save_stock_agents(takes[1].get(), "3", "2"), 1);
    ASSERT_EQ(inv_stock_take_save_stock_agents(takes[2].get(), "3|2", "2"), 1);
    ASSERT_EQ(inv_stock_take_save_stock_agents(takes[3].get(), "2", "2"), 1);

    int id = 0;
    // Only take 0 is both open and Luis's, so the count is 1 and its id is written out.
    EXPECT_EQ(contr_asset_control_get_agent_stock_takes_count("3", db_.conn(), &id), 1);
    EXPECT_EQ(std::to_string(id), id_of(takes[0].get()));

    id = 77;
    // With two open takes, no single one is chosen and id keeps 77; a count of 0 and a non-id user
    // (-1) leave it alone too.
    EXPECT_EQ(contr_asset_control_get_agent_stock_takes_count("2", db_.conn(), &id), 2);
    EXPECT_EQ(id, 77);
    EXPECT_EQ(contr_asset_control_get_agent_stock_takes_count("9", db_.conn(), &id), 0);
    EXPECT_EQ(contr_asset_control_get_agent_stock_takes_count("3 or 1=1", db_.conn(), &id), -1);
    EXPECT_EQ(id, 77);
}

TEST_F(StockTakeOperationsTest, HeaderAndAgentsAreSavedTogetherOrNotAtAll) {
    StockTakePtr st = make_stock_take();
    const std::string takes_before = db_.scalar("select count(*) from stock_takes");
    // An agent that isn't an id refuses the whole save: the new header is taken back, no creation
    // log stays, and the record remains new so it can be saved again.
    EXPECT_EQ(contr_asset_control_save_stock_take_with_agents(st.get(), "2|x", "2"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from stock_takes"), takes_before)
        << "a refused agent takes the new header back";
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_logs"), "0");
    EXPECT_TRUE(inv_stock_take_is_new_instance(st.get()));

    ASSERT_EQ(contr_asset_control_save_stock_take_with_agents(st.get(), "2|3", "2"), 1);
    const std::string agents_of =
        "select group_concat(user_id) from (select user_id from stock_take_ascribes where "
        "stock_take_id = " +
        id_of(st.get()) + " order by user_id)";
    EXPECT_EQ(db_.scalar(agents_of), "2,3");

    INV_STOCK_TAKE_SET_NOTE(st.get(), "recontar");
    // A refused agent list also takes back the header update, so the note "recontar" is not
    // stored.
    EXPECT_EQ(contr_asset_control_save_stock_take_with_agents(st.get(), "3|x", "2"), 0);
    EXPECT_EQ(db_.scalar(agents_of), "2,3") << "the stored agents stay";
    EXPECT_EQ(
        db_.scalar("select coalesce(note, '') from stock_takes where id = " + id_of(st.get())), "");
    // A null agent list saves the header and keeps the stored agents.
    EXPECT_EQ(contr_asset_control_save_stock_take_with_agents(st.get(), nullptr, "2"), 1);
    EXPECT_EQ(db_.scalar(agents_of), "2,3") << "no agents given: they are left alone";
}

} // namespace
