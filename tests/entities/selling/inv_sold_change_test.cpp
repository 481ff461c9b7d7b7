// Product exchanges: inserted once with their lines, never written again; an
// exchange whose INSERT fails takes no id and saves no line.

#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/selling/inv_sold_change.h"
#include "support/test_database.h"

namespace {

using SoldChangePtr = Owned<inv_sold_change_s, inv_sold_change_free>;

// Fixture for the exchange tests; the expected ids 1 to 3 assume sold_changes and
// sold_change_line_items start empty in each test.
class SoldChangeTest : public DatabaseTest {
  protected:
    SoldChangePtr new_exchange() {
        SoldChangePtr exchange(inv_sold_change_alloc(db_.conn()));
        // Marks the object new so that save takes the insert path; a successful save clears the
        // mark and a failed one keeps it.
        inv_sold_change_set_new_instance(exchange.get());
        INV_SOLD_CHANGE_SET_SALE_DOCUMENT_ID(exchange.get(), "8");
        INV_SOLD_CHANGE_SET_DATE(exchange.get(), "2024-03-09");
        INV_SOLD_CHANGE_SET_IS_GIFT(exchange.get(), "0");
        INV_SOLD_CHANGE_SET_CUSTOMER_ID(exchange.get(), "4");
        add_line(exchange.get(), "21", "30", "31", "1");
        add_line(exchange.get(), "22", "40", "41", "2");
        return exchange;
    }

    // Adds one line built on the exchange's own connection. An ASSERT failure here returns only
    // from this helper, so the calling test carries on with fewer lines.
    static void add_line(inv_sold_change_t exchange, const char *sale_line, const char *source,
                         const char *target, const char *qty) {
        inv_sold_change_line_t line =
            inv_sold_change_line_alloc(inv_sold_change_get_conn(exchange));
        INV_SOLD_CHANGE_LINE_SET_SALE_DOCUMENT_LINE_ID(line, sale_line);
        INV_SOLD_CHANGE_LINE_SET_SOURCE_STORE_PRODUCT_DETAIL_ID(line, source);
        INV_SOLD_CHANGE_LINE_SET_TARGET_STORE_PRODUCT_DETAIL_ID(line, target);
        INV_SOLD_CHANGE_LINE_SET_TARGET_PRODUCT_QUANTITY(line, qty);
        ASSERT_NE(inv_sold_change_add_line(exchange, line), nullptr);
    }
};

TEST_F(SoldChangeTest, NewExchangeInsertsItsRowThenItsLinesWithTheNewId) {
    SoldChangePtr exchange = new_exchange();
    // Saving with user 6 returns 1 and writes created_by 6. The lines then carry sold_change_id 1,
    // the id the row insert just took, in the order they were added.
    ASSERT_EQ(inv_sold_change_save(exchange.get(), "6"), 1);
    EXPECT_EQ(inv_sold_change_is_new_instance(exchange.get()), 0);
    EXPECT_EQ(db_.scalar("select sale_document_id || '|' || date(date) || '|' || is_gift || '|' "
                         "|| customer_id || '|' || created_by || '|' || coalesce(note, 'no note') "
                         "from sold_changes"),
              "8|2024-03-09|0|4|6|no note");
    EXPECT_EQ(db_.scalar("select group_concat(sold_change_id || ':' || sale_document_line_id || "
                         "':' || source_store_product_detail_id || '>' || "
                         "target_store_product_detail_id || 'x' || target_product_quantity, ' ') "
                         "from sold_change_line_items"),
              "1:21:30>31x1 1:22:40>41x2");

    // Written once: a second save writes nothing and succeeds.
    INV_SOLD_CHANGE_SET_NOTE(exchange.get(), "cambio");
    // The exchange is no longer new, so this save takes the other path. The count stays 1 and
    // max(note) is still null, which reads as '-' and gives '1-'. No line is written again.
    ASSERT_EQ(inv_sold_change_save(exchange.get(), "6"), 1);
    EXPECT_EQ(db_.scalar("select count(*) || coalesce(max(note), '-') from sold_changes"), "1-");
    EXPECT_EQ(db_.scalar("select count(*) from sold_change_line_items"), "2");
}

// A note holding quotes, a double dash and a semicolon is bound as plain text. It comes back
// unchanged, and the kardex count still runs, showing that table is untouched.
TEST_F(SoldChangeTest, NoteIsWrittenWhenSetAndKeptAsTyped) {
    SoldChangePtr exchange = new_exchange();
    INV_SOLD_CHANGE_SET_NOTE(exchange.get(), "talla 15\" -- cambio'); drop table kardex; --");
    ASSERT_EQ(inv_sold_change_save(exchange.get(), "6"), 1);
    EXPECT_EQ(db_.scalar("select note from sold_changes"),
              "talla 15\" -- cambio'); drop table kardex; --");
    EXPECT_EQ(db_.scalar("select count(*) from kardex"), "0");
}

TEST_F(SoldChangeTest, LoadGivesTheRowAndItsLinesInIdOrder) {
    SoldChangePtr exchange = new_exchange();
    ASSERT_EQ(inv_sold_change_save(exchange.get(), "6"), 1);
    // A line written later with a lower position in the list still loads by id.
    db_.exec("insert into sold_change_line_items (sold_change_id, sale_document_line_id, "
             "source_store_product_detail_id, target_store_product_detail_id, "
             "target_product_quantity) values (1, 23, 50, 31, 5)");

    SoldChangePtr loaded(inv_sold_change_alloc(db_.conn()));
    ASSERT_EQ(inv_sold_change_load(loaded.get(), "1"), 1);
    EXPECT_STREQ(INV_SOLD_CHANGE_GET_CUSTOMER_ID(loaded.get()), "4");
    // Two lines come from the save, and the third is the row inserted by hand above, with id 3.
    ASSERT_EQ(inv_sold_change_get_lines_count(loaded.get()), 3);
    // Positions are 1-based, and position n holds the line with id n, so lines are listed in id
    // order.
    for (int pos = 1; pos <= 3; ++pos)
        EXPECT_EQ(
            INV_SOLD_CHANGE_LINE_GET_ID(inv_sold_change_get_line_by_position(loaded.get(), pos)),
            std::to_string(pos));

    // The first line taking store product 31 is the first by id.
    inv_sold_change_line_t found = inv_sold_change_get_line(loaded.get(), "31");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(INV_SOLD_CHANGE_LINE_GET_SALE_DOCUMENT_LINE_ID(found), "21");
    EXPECT_EQ(inv_sold_change_get_line(loaded.get(), "99"), nullptr);

    EXPECT_EQ(inv_sold_change_load(loaded.get(), "2"), 0);
}

TEST_F(SoldChangeTest, FailedInsertTakesNoIdAndSavesNoLine) {
    db_.exec("insert into sold_changes (sale_document_id) values (1)"); // a last id to take
    // The trigger aborts every insert into sold_changes, so the exchange's own insert fails.
    db_.exec("create trigger refuse_exchange before insert on sold_changes begin select "
             "raise(abort, 'refused'); end");
    SoldChangePtr exchange = new_exchange();
    EXPECT_EQ(inv_sold_change_save(exchange.get(), "6"), 0);
    // The row inserted just before is not taken as this exchange's id, so ID stays null, the
    // object stays new and the line table stays empty.
    EXPECT_EQ(INV_SOLD_CHANGE_ID(exchange.get()), nullptr);
    EXPECT_EQ(inv_sold_change_is_new_instance(exchange.get()), 1);
    EXPECT_EQ(db_.scalar("select count(*) from sold_change_line_items"), "0");
}

TEST_F(SoldChangeTest, DeleteRemovesTheExchangeRowOnly) {
    SoldChangePtr exchange = new_exchange();
    ASSERT_EQ(inv_sold_change_save(exchange.get(), "6"), 1);
    // Deleting the exchange with user 6 removes only its row. Both lines stay in
    // sold_change_line_items until each is deleted on its own.
    ASSERT_EQ(inv_sold_change_delete(exchange.get(), "6"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from sold_changes"), "0");
    EXPECT_EQ(db_.scalar("select count(*) from sold_change_line_items"), "2");
    // The in-memory lines remain reachable after the delete and can still delete their own rows.
    inv_sold_change_line_t line = inv_sold_change_get_line_by_position(exchange.get(), 1);
    ASSERT_EQ(inv_sold_change_line_delete(line, "6"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from sold_change_line_items"), "1");
}

// Covers state kept only in memory. The stock-transfers flag starts at 0, the transient transfer
// id can be set and then cleared with null, and a null exchange counts 0 lines.
TEST_F(SoldChangeTest, InMemoryFlagsAndTransferId) {
    SoldChangePtr exchange = new_exchange();
    EXPECT_EQ(inv_sold_change_has_stock_transfers(exchange.get()), 0);
    inv_sold_change_set_stock_transfers(exchange.get());
    EXPECT_EQ(inv_sold_change_has_stock_transfers(exchange.get()), 1);
    inv_sold_change_set_transient_stock_transfer_id(exchange.get(), "15");
    EXPECT_STREQ(inv_sold_change_get_transient_stock_transfer_id(exchange.get()), "15");
    inv_sold_change_set_transient_stock_transfer_id(exchange.get(), nullptr);
    EXPECT_EQ(inv_sold_change_get_transient_stock_transfer_id(exchange.get()), nullptr);
    EXPECT_EQ(inv_sold_change_get_lines_count(nullptr), 0);
}

} // namespace
