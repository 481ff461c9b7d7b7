/*
 * Exercises stock takes, their ascribed agents and their count lines against a test database. Each
 * test builds records through the entity API, then reads the tables back with direct SQL, so the
 * expectations depend on the tables stock_takes, stock_take_ascribes and stock_take_line_items and
 * their column names. The fixture adds users 2 to 4, because agent loading joins ascriptions to
 * user names. Helpers create an opened whole-store take, save it as user 2, and flatten ascribed
 * ids or one line's quantities into a single comparable string.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/stock_control/inv_stock_take.h"
#include "entities/stock_control/inv_stock_take_line.h"
#include "foundation/text/buffer.h"
#include "support/test_database.h"

namespace {

using StockTakePtr = Owned<inv_stock_take_s, inv_stock_take_free>;
using StockTakeLinePtr = Owned<inv_stock_take_line_s, inv_stock_take_line_free>;
using BufferPtr = Owned<buffer_s, buffer_free>;

// Fixture over the shared test database; every test starts from the three users added in SetUp.
class StockTakeTest : public DatabaseTest {
  protected:
    // Inserts users 2, 3 and 4 with fixed ids so agent lists can be compared by id. The doubled
    // quote stores a last name that contains an apostrophe, which later comes back in user 4's
    // agent description.
    void SetUp() override {
        db_.exec("insert into users (id, first_name, last_name, username) values "
                 "(2, 'Ana', 'Rios', 'ana'), (3, 'Luis', 'Paz', 'luis'), "
                 "(4, 'Eva', 'O''Neil', 'eva')");
    }

    // A new open stock take of the whole store 1.
    StockTakePtr make_stock_take() {
        // The record is bound to the test connection, and set_new_instance makes the following
        // save an insert rather than an update.
        StockTakePtr st(inv_stock_take_alloc(db_.conn()));
        inv_stock_take_set_new_instance(st.get());
        INV_STOCK_TAKE_SET_STOCK_TAKE_TYPE_ID(st.get(), "1");
        INV_STOCK_TAKE_SET_STORE_ID(st.get(), "1");
        INV_STOCK_TAKE_SET_DATE(st.get(), "2024-03-05");
        // The name holds single quotes, so the load later in the test also checks that quoted text
        // is stored and read back unchanged.
        INV_STOCK_TAKE_SET_NAME(st.get(), "INV-2024-03-05 'todo'");
        INV_STOCK_TAKE_SET_STATUS(st.get(), STOCK_TAKE_STATUS_OPENED);
        INV_STOCK_TAKE_SET_ENABLE(st.get(), "1");
        return st;
    }

    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a helper that has a
    // return value; a failed save is recorded and the test goes on.
    StockTakePtr saved_stock_take() {
        StockTakePtr st = make_stock_take();
        EXPECT_EQ(inv_stock_take_save(st.get(), "2"), 1);
        return st;
    }

    // Returns the ascribed user ids in ascending order, joined by commas, for example "2,4".
    // ifnull turns the null that group_concat gives for no rows into '', so an emptied list
    // compares as "".
    std::string ascribed(const std::string &stock_take_id) {
        return db_.scalar("select ifnull(group_concat(user_id), '') from (select user_id from "
                          "stock_take_ascribes where stock_take_id = " +
                          stock_take_id + " order by user_id)");
    }

    // Joins front-shop, backroom, real front-shop, real backroom and status with '/', and shows a
    // null status as the word null. A fully counted line reads "5/2/6/1/null".
    std::string line_row(const std::string &id) {
        return db_.scalar("select frontshop_quantity || '/' || backroom_quantity || '/' || "
                          "frontshop_quantity_real || '/' || backroom_quantity_real || '/' || "
                          "ifnull(status, 'null') from stock_take_line_items where id = " +
                          id);
    }
};

// A whole-store take has no subcategory, supplier or note. A later save writes only status, note
// and enable, and ignores a changed scope.
TEST_F(StockTakeTest, ScopeIsSavedAndOnlyStatusNoteAndEnableChangeLater) {
    StockTakePtr whole = saved_stock_take();
    const std::string id = INV_STOCK_TAKE_GET_ID(whole.get());
    // The saving user "2" lands in created_by; the three unset scope columns stay null, giving
    // "null/null/null/2".
    EXPECT_EQ(db_.scalar("select ifnull(subcategory_id, 'null') || '/' || ifnull(supplier_id, "
                         "'null') || '/' || ifnull(note, 'null') || '/' || created_by from "
                         "stock_takes where id = " +
                         id),
              "null/null/null/2");

    // Same header, narrowed to type 4, subcategory 7 and supplier 9 with a note. The load below
    // must return every one of these values.
    StockTakePtr scoped = make_stock_take();
    INV_STOCK_TAKE_SET_STOCK_TAKE_TYPE_ID(scoped.get(), "4");
    INV_STOCK_TAKE_SET_SUBCATEGORY_ID(scoped.get(), "7");
    INV_STOCK_TAKE_SET_SUPPLIER_ID(scoped.get(), "9");
    INV_STOCK_TAKE_SET_NOTE(scoped.get(), "solo pantalones");
    ASSERT_EQ(inv_stock_take_save(scoped.get(), "2"), 1);

    StockTakePtr loaded(inv_stock_take_alloc(db_.conn()));
    // Loading by the id that the insert stored back into the record.
    ASSERT_EQ(inv_stock_take_load(loaded.get(), INV_STOCK_TAKE_ID(scoped.get())), 1);
    EXPECT_STREQ(INV_STOCK_TAKE_GET_STOCK_TAKE_TYPE_ID(loaded.get()), "4");
    EXPECT_STREQ(INV_STOCK_TAKE_GET_SUBCATEGORY_ID(loaded.get()), "7");
    EXPECT_STREQ(INV_STOCK_TAKE_GET_SUPPLIER_ID(loaded.get()), "9");
    EXPECT_STREQ(INV_STOCK_TAKE_GET_NAME(loaded.get()), "INV-2024-03-05 'todo'");
    EXPECT_STREQ(INV_STOCK_TAKE_GET_NOTE(loaded.get()), "solo pantalones");
    // Only the first ten characters are compared, so any time part in the stored date is ignored.
    EXPECT_EQ(std::string(INV_STOCK_TAKE_GET_DATE(loaded.get())).substr(0, 10), "2024-03-05");
    // A plain load brings no agents; they come only from inv_stock_take_load_agents.
    EXPECT_EQ(inv_stock_take_get_agents_count(loaded.get()), 0);

    // Closing: the scope stays, an unset note is written as ''.
    INV_STOCK_TAKE_SET_STATUS(loaded.get(), STOCK_TAKE_STATUS_FINISHED);
    // A null note is written as an empty string rather than NULL, which is why the note part of
    // the expected row is empty.
    INV_STOCK_TAKE_SET_NOTE(loaded.get(), nullptr);
    // The new supplier is not written: the row keeps 9, as the expected "F//9/3/1" shows next to
    // status F, updated_by 3 and a set updated_at.
    INV_STOCK_TAKE_SET_SUPPLIER_ID(loaded.get(), "1");
    ASSERT_EQ(inv_stock_take_save(loaded.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select status || '/' || note || '/' || supplier_id || '/' || updated_by "
                         "|| '/' || (updated_at is not null) from stock_takes where id = " +
                         std::string(INV_STOCK_TAKE_ID(loaded.get()))),
              "F//9/3/1");

    // Removes only the scoped take; the whole-store take saved at the start remains, so one row is
    // left.
    EXPECT_EQ(inv_stock_take_delete(loaded.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from stock_takes"), "1");
}

// Saving agents replaces every ascription of the take, and loading them attaches each user's name.
TEST_F(StockTakeTest, AgentsAreReplacedAndLoadedWithTheirNames) {
    StockTakePtr st = saved_stock_take();
    const std::string id = INV_STOCK_TAKE_GET_ID(st.get());
    // Agent ids are separated by '|'. Saving as user 2 ascribes users 2 and 4.
    ASSERT_EQ(inv_stock_take_save_stock_agents(st.get(), "2|4", "2"), 1);
    EXPECT_EQ(ascribed(id), "2,4");
    // Empty pieces between or after the pipes are skipped here, and the earlier 2 and 4 are
    // removed, leaving 3 and 4. The role list in the user tests rejects such text.
    ASSERT_EQ(inv_stock_take_save_stock_agents(st.get(), "3||4|", "2"), 1);
    EXPECT_EQ(ascribed(id), "3,4");
    // Both rows come from the second save, and each carries the saving user and a creation time.
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_ascribes where created_by = 2 and "
                         "created_at is not null"),
              "2");

    // Returns 1 when at least one ascription was found, and fills the in-memory agent list from
    // the table.
    ASSERT_EQ(inv_stock_take_load_agents(st.get()), 1);
    ASSERT_EQ(inv_stock_take_get_agents_count(st.get()), 2);
    // Positions count from 1, so position 2 is the second agent in list order, user 4.
    inv_agent_bean_t eva = inv_stock_take_get_agent_by_position(st.get(), 2);
    EXPECT_EQ(eva->id, 4);
    // The description is the first name, a comma and a space, then the last name, with the
    // apostrophe kept.
    EXPECT_EQ(eva->description, "Eva, O'Neil");

    // A second load appends: every agent twice, every id repeated.
    ASSERT_EQ(inv_stock_take_load_agents(st.get()), 1);
    // A 16-byte buffer is enough for the seven characters expected.
    BufferPtr buffer(buffer_alloc(16));
    // Ids are written in list order, so the duplicates left by the second load show up as
    // "3,4,3,4".
    EXPECT_STREQ(inv_stock_take_get_ascribed_agent_ids(st.get(), buffer.get()), "3,4,3,4");

    // An empty list clears the ascriptions.
    ASSERT_EQ(inv_stock_take_save_stock_agents(st.get(), "", "2"), 1);
    // An empty list deletes every ascription and inserts none.
    EXPECT_EQ(ascribed(id), "");
    StockTakePtr reloaded(inv_stock_take_alloc(db_.conn()));
    ASSERT_EQ(inv_stock_take_load(reloaded.get(), id.c_str()), 1);
    // With no ascription rows, loading returns 0 and leaves the list empty.
    EXPECT_EQ(inv_stock_take_load_agents(reloaded.get()), 0);
    BufferPtr empty(buffer_alloc(16));
    // An empty agent list gives null and writes nothing into the buffer, whose length stays 0.
    EXPECT_EQ(inv_stock_take_get_ascribed_agent_ids(reloaded.get(), empty.get()), nullptr);
    EXPECT_EQ(buffer_len(empty.get()), 0u);
}

// Any failure while replacing agents leaves the ascriptions exactly as they were before the call.
TEST_F(StockTakeTest, AgentsReplacementFailsWhole) {
    StockTakePtr st = saved_stock_take();
    const std::string id = INV_STOCK_TAKE_GET_ID(st.get());
    ASSERT_EQ(inv_stock_take_save_stock_agents(st.get(), "2|3", "2"), 1);
    // The trigger aborts only the insert for user 99. In the first case this fails the call after
    // the old rows were deleted and user 4 was inserted.
    db_.exec("create trigger refuse_agent before insert on stock_take_ascribes when new.user_id "
             "= 99 begin select raise(abort, 'refused'); end");

    // One way to make the replacement fail, with a label shown by SCOPED_TRACE when an expectation
    // breaks.
    struct Case {
        const char *name;
        const char *agent_ids;
        const char *user_id;
    } const cases[] = {
        {"an insert fails after others succeeded", "4|99", "2"},
        {"an id that is not a number", "4|3 or 1=1", "2"},
        {"the saving user is not a number", "4", "x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case returns 0, and the ascriptions stay at "2,3": nothing from the delete or from
        // partial inserts survives.
        EXPECT_EQ(inv_stock_take_save_stock_agents(st.get(), c.agent_ids, c.user_id), 0);
        EXPECT_EQ(ascribed(id), "2,3");
    }

    // Inside the operation's transaction the failure undoes only its own steps.
    db_.exec("begin");
    // A change made by the caller inside its own open transaction, which must outlive the failed
    // call below.
    db_.exec("update stock_takes set note = 'kept' where id = " + id);
    // The failure rolls back only this call's work; the outer transaction stays open and keeps the
    // note update.
    EXPECT_EQ(inv_stock_take_save_stock_agents(st.get(), "4|99", "2"), 0);
    // A successful replacement inside the same outer transaction becomes permanent at the caller's
    // commit.
    ASSERT_EQ(inv_stock_take_save_stock_agents(st.get(), "4", "2"), 1);
    db_.exec("commit");
    EXPECT_EQ(ascribed(id), "4");
    // The note written before the failed call is still there after commit.
    EXPECT_EQ(db_.scalar("select note from stock_takes where id = " + id), "kept");
}

TEST_F(StockTakeTest, LinesFollowTheTablesPhysicalColumnOrder) {
    EXPECT_EQ(db_.scalar("select group_concat(name, ',') from pragma_table_info("
                         "'stock_take_line_items')"),
              "id,stock_take_id,store_product_detail_id,frontshop_quantity,backroom_quantity,"
              "frontshop_quantity_real,backroom_quantity_real,status,created_by,updated_by,"
              "created_at,updated_at");

    // A line whose four quantities are all set, saved by user 3.
    StockTakePtr st = saved_stock_take();
    const std::string st_id = INV_STOCK_TAKE_GET_ID(st.get());
    StockTakeLinePtr counted(inv_stock_take_line_alloc(db_.conn()));
    inv_stock_take_line_set_new_instance(counted.get());
    INV_STOCK_TAKE_LINE_SET_STOCK_TAKE_ID(counted.get(), st_id.c_str());
    INV_STOCK_TAKE_LINE_SET_STORE_PRODUCT_DETAIL_ID(counted.get(), "31");
    INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY(counted.get(), "5");
    INV_STOCK_TAKE_LINE_SET_BACKROOM_QUANTITY(counted.get(), "2");
    INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY_REAL(counted.get(), "6");
    INV_STOCK_TAKE_LINE_SET_BACKROOM_QUANTITY_REAL(counted.get(), "1");
    ASSERT_EQ(inv_stock_take_line_save(counted.get(), "3"), 1);
    // A counted line keeps a null status.
    EXPECT_EQ(line_row(INV_STOCK_TAKE_LINE_GET_ID(counted.get())), "5/2/6/1/null");

    // The closing adds a pending line with a statement that names no column.
    db_.exec("insert into stock_take_line_items values (null, " + st_id +
             ", 32, -1, -1, 4, 0, 'P', 3, null, '2024-03-06 09:00:00', null)");
    StockTakeLinePtr pending(inv_stock_take_line_alloc(db_.conn()));
    // Finds the line by stock take id and store product detail id, and returns 1 when a row
    // matches.
    ASSERT_EQ(inv_stock_take_line_find_by_stock_take(pending.get(), st_id.c_str(), "32"), 1);
    EXPECT_STREQ(INV_STOCK_TAKE_LINE_GET_FRONTSHOP_QUANTITY_REAL(pending.get()), "4");
    EXPECT_STREQ(INV_STOCK_TAKE_LINE_GET_CREATED_BY(pending.get()), "3");
    EXPECT_STREQ(INV_STOCK_TAKE_LINE_GET_CREATED_AT(pending.get()), "2024-03-06 09:00:00");
    // A column stored as NULL reads back as a null pointer, not as an empty string.
    EXPECT_EQ(INV_STOCK_TAKE_LINE_UPDATED_BY(pending.get()), nullptr);

    // Reopening deletes the lines with a status: the counted line stays.
    db_.exec("delete from stock_take_line_items where status is not null");
    // The counted line, whose status is null, survives the delete and still loads with its creator
    // and quantities.
    StockTakeLinePtr loaded(inv_stock_take_line_alloc(db_.conn()));
    ASSERT_EQ(inv_stock_take_line_load(loaded.get(), INV_STOCK_TAKE_LINE_ID(counted.get())), 1);
    EXPECT_STREQ(INV_STOCK_TAKE_LINE_GET_CREATED_BY(loaded.get()), "3");
    EXPECT_STREQ(INV_STOCK_TAKE_LINE_GET_BACKROOM_QUANTITY_REAL(loaded.get()), "1");
}

// Counts left unset on insert take the defaults; on update, an unset backroom count keeps the
// stored value, while the front-shop count must always be set.
TEST_F(StockTakeTest, LineQuantitiesLeftUnsetKeepDefaultsAndStoredValues) {
    StockTakePtr st = saved_stock_take();
    const std::string st_id = INV_STOCK_TAKE_GET_ID(st.get());
    StockTakeLinePtr line(inv_stock_take_line_alloc(db_.conn()));
    inv_stock_take_line_set_new_instance(line.get());
    INV_STOCK_TAKE_LINE_SET_STOCK_TAKE_ID(line.get(), st_id.c_str());
    INV_STOCK_TAKE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line.get(), "31");
    // Only the take and the product are set before saving.
    ASSERT_EQ(inv_stock_take_line_save(line.get(), "3"), 1);
    const std::string id = INV_STOCK_TAKE_LINE_GET_ID(line.get());
    // Unset counts are written as -1, unset real counts as 0, and status stays null.
    EXPECT_EQ(line_row(id), "-1/-1/0/0/null");

    // A later count of the same product, found by stock take and store product.
    StockTakeLinePtr found(inv_stock_take_line_alloc(db_.conn()));
    // The same row is found again by its take and product, and its id matches the inserted one.
    ASSERT_EQ(inv_stock_take_line_find_by_stock_take(found.get(), st_id.c_str(), "31"), 1);
    EXPECT_STREQ(INV_STOCK_TAKE_LINE_GET_ID(found.get()), id.c_str());
    INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY(found.get(), "7");
    // Clearing the backroom count leaves its stored -1 untouched. The real backroom count was
    // never set and stays 0, so the row becomes "7/-1/8/0/null".
    INV_STOCK_TAKE_LINE_SET_BACKROOM_QUANTITY(found.get(), nullptr);
    INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY_REAL(found.get(), "8");
    ASSERT_EQ(inv_stock_take_line_save(found.get(), "4"), 1);
    EXPECT_EQ(line_row(id), "7/-1/8/0/null");
    // The update records the saving user "4" in updated_by.
    EXPECT_EQ(db_.scalar("select updated_by from stock_take_line_items where id = " + id), "4");

    // The shop-floor count is always written: unset, the update fails.
    INV_STOCK_TAKE_LINE_SET_FRONTSHOP_QUANTITY(found.get(), nullptr);
    // The save returns 0 and the row keeps its earlier values.
    EXPECT_EQ(inv_stock_take_line_save(found.get(), "4"), 0);
    EXPECT_EQ(line_row(id), "7/-1/8/0/null");

    // Not found: the record is left without values; a key that is not a number runs nothing.
    EXPECT_EQ(inv_stock_take_line_find_by_stock_take(found.get(), st_id.c_str(), "99"), 0);
    // A search that matches no row clears the record's fields, so the id reads back null.
    EXPECT_EQ(INV_STOCK_TAKE_LINE_ID(found.get()), nullptr);
    // Setting a marker id shows whether the next search touches the record at all.
    INV_STOCK_TAKE_LINE_SET_ID(found.get(), "kept");
    // A product key that is not a plain number returns 0 without running the query, so the marker
    // id stays.
    EXPECT_EQ(inv_stock_take_line_find_by_stock_take(found.get(), st_id.c_str(), "31 or 1=1"), 0);
    EXPECT_STREQ(INV_STOCK_TAKE_LINE_ID(found.get()), "kept");

    // Reloads the line into the first record, which then deletes it; the table ends empty.
    ASSERT_EQ(inv_stock_take_line_load(line.get(), id.c_str()), 1);
    EXPECT_EQ(inv_stock_take_line_delete(line.get(), "4"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_line_items"), "0");
}

// Agent items copy their description, tolerate a null name, and the agent calls tolerate a null
// stock take.
TEST_F(StockTakeTest, AgentItemsOwnTheirNames) {
    StockTakePtr st(inv_stock_take_alloc(db_.conn()));
    std::string name = "Ana, Rios";
    // A record that was only allocated, never loaded, can still take agents in memory.
    inv_agent_bean_t item = inv_stock_take_add_agent(st.get(), 2, name.c_str());
    ASSERT_NE(item, nullptr);
    // Changing the caller's string afterwards leaves the item's description unchanged, because the
    // item holds its own copy.
    name = "changed";
    EXPECT_EQ(item->description, "Ana, Rios");
    // A null name is accepted and becomes an empty description.
    EXPECT_NE(inv_stock_take_add_agent(st.get(), 3, nullptr), nullptr);
    EXPECT_EQ(inv_stock_take_get_agent_by_position(st.get(), 2)->description, "");
    // A null stock take gives a null item, and counting its agents gives 0.
    EXPECT_EQ(inv_stock_take_add_agent(nullptr, 3, "x"), nullptr);
    EXPECT_EQ(inv_stock_take_get_agents_count(nullptr), 0);
    // Freeing a null item is accepted.
    agent_item_bean_free(nullptr);
}

} // namespace
