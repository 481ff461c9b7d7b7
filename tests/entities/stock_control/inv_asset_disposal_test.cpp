/*
 * Tests asset disposal write-offs and their lines against the test database. make_line and
 * make_disposal build an unsaved document and lines with fixed values. The tests add lines, save
 * with a user id, then read the tables back with db_.scalar or load into a fresh object. They
 * check that a saved document accepts only status changes and that its lines are never updated.
 * They also check that a date must be eight digits or dashed, that a document without lines loads
 * its columns but reports 0, and that delete clears both lines and document.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/stock_control/inv_asset_disposal.h"
#include "support/test_database.h"

namespace {

using DisposalPtr = Owned<inv_asset_disposal_s, inv_asset_disposal_free>;
using DisposalLinePtr = Owned<inv_asset_disposal_line_s, inv_asset_disposal_line_free>;

// A line as the write-off form makes it.
inv_asset_disposal_line_t make_line(conn_t conn, const char *spd, const char *quantity) {
    // Every line is priced 25.00 at cost 12.50, with no VAT and a fixed amount of 50.00, whatever
    // quantity is passed.
    inv_asset_disposal_line_t line = inv_asset_disposal_line_alloc(conn);
    INV_ASSET_DISPOSAL_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, spd);
    INV_ASSET_DISPOSAL_LINE_SET_ASSET_DISPOSAL_REASON_ID(line, "2");
    INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_QUANTITY(line, quantity);
    INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_PRICE(line, "25.00");
    INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_COST(line, "12.50");
    INV_ASSET_DISPOSAL_LINE_SET_DERIVED_VAT_PAYABLE(line, "0.00");
    INV_ASSET_DISPOSAL_LINE_SET_LINE_AMOUNT(line, "50.00");
    return line;
}

// The default date has no dashes, and the total 75.00 is set as given rather than summed from the
// lines.
DisposalPtr make_disposal(conn_t conn, const char *date = "20240305") {
    DisposalPtr doc(inv_asset_disposal_alloc(conn));
    inv_asset_disposal_set_new_instance(doc.get());
    INV_ASSET_DISPOSAL_SET_FRONTSHOP_TYPE(doc.get(), "1");
    INV_ASSET_DISPOSAL_SET_DATE(doc.get(), date);
    INV_ASSET_DISPOSAL_SET_DERIVED_TOTAL(doc.get(), "75.00");
    INV_ASSET_DISPOSAL_SET_STATUS(doc.get(), ASSET_DISPOSAL_STATUS_CREATED);
    return doc;
}

class AssetDisposalTest : public DatabaseTest {};

TEST_F(AssetDisposalTest, WriteOffIsSavedAndLoadedWithItsLines) {
    DisposalPtr doc = make_disposal(db_.conn());
    inv_asset_disposal_add_line(doc.get(), make_line(db_.conn(), "31", "2"));
    inv_asset_disposal_add_line(doc.get(), make_line(db_.conn(), "32", "1"));
    ASSERT_EQ(inv_asset_disposal_save(doc.get(), "3"), 1);
    const std::string id = INV_ASSET_DISPOSAL_GET_ID(doc.get());
    // The expected text shows frontshop type 1, the dashless date stored in dashed form, 75.00
    // read back as 75, status C and creator 3.
    EXPECT_EQ(db_.scalar("select frontshop_type || '/' || substr(date, 1, 10) || '/' || "
                         "derived_total || '/' || status || '/' || created_by from "
                         "asset_disposal_documents where id = " +
                         id),
              "1/2024-03-05/75/C/3");

    DisposalPtr loaded(inv_asset_disposal_alloc(db_.conn()));
    ASSERT_EQ(inv_asset_disposal_load(loaded.get(), id.c_str()), 1);
    ASSERT_EQ(inv_asset_disposal_get_lines_count(loaded.get()), 2);
    // get_line looks up by store product id as an int. 32 is the second line added, the same
    // object as position 2.
    inv_asset_disposal_line_t second = inv_asset_disposal_get_line(loaded.get(), 32);
    ASSERT_EQ(second, inv_asset_disposal_get_line_by_position(loaded.get(), 2));
    // The loaded line holds the id of the document it was saved under.
    EXPECT_STREQ(INV_ASSET_DISPOSAL_LINE_GET_ASSET_DISPOSAL_DOCUMENT_ID(second), id.c_str());
    EXPECT_STREQ(INV_ASSET_DISPOSAL_LINE_GET_ASSET_DISPOSAL_REASON_ID(second), "2");
    EXPECT_STREQ(INV_ASSET_DISPOSAL_LINE_GET_PRODUCT_QUANTITY(second), "1");
    // The cost 12.50 comes back as 12.5 once read from the table.
    EXPECT_STREQ(INV_ASSET_DISPOSAL_LINE_GET_PRODUCT_COST(second), "12.5");
    EXPECT_EQ(inv_asset_disposal_get_line(loaded.get(), 99), nullptr);

    DisposalLinePtr line(inv_asset_disposal_line_alloc(db_.conn()));
    // find_by_id takes the line id as an int, so the text id is converted with std::stoi; 999 has
    // no row and gives 0.
    ASSERT_EQ(inv_asset_disposal_line_find_by_id(line.get(),
                                                 std::stoi(INV_ASSET_DISPOSAL_LINE_GET_ID(second))),
              1);
    EXPECT_STREQ(INV_ASSET_DISPOSAL_LINE_GET_STORE_PRODUCT_DETAIL_ID(line.get()), "32");
    EXPECT_EQ(inv_asset_disposal_line_find_by_id(line.get(), 999), 0);
}

TEST_F(AssetDisposalTest, DateTakesEightDigitsOrDashesAndRefusesShortText) {
    struct Case {
        const char *date;
        const char *stored; // null: nothing is written
    } const cases[] = {
        {"20240305", "2024-03-05"},
        {"2024-03-06", "2024-03-06"},
        {"2024030", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        db_.exec("delete from asset_disposal_documents; delete from asset_disposal_line_items");
        DisposalPtr doc = make_disposal(db_.conn(), c.date);
        inv_asset_disposal_add_line(doc.get(), make_line(db_.conn(), "31", "1"));
        // Seven digits and empty text are refused: save returns 0, and neither the document nor
        // its line is written.
        EXPECT_EQ(inv_asset_disposal_save(doc.get(), "3"), c.stored ? 1 : 0);
        EXPECT_EQ(db_.scalar("select substr(date, 1, 10) from asset_disposal_documents"),
                  c.stored ? c.stored : "<none>");
        EXPECT_EQ(db_.scalar("select count(*) from asset_disposal_line_items"),
                  c.stored ? "1" : "0");
    }
}

TEST_F(AssetDisposalTest, StoredWriteOffChangesOnlyItsStatusAndLinesNever) {
    DisposalPtr doc = make_disposal(db_.conn());
    inv_asset_disposal_add_line(doc.get(), make_line(db_.conn(), "31", "2"));
    ASSERT_EQ(inv_asset_disposal_save(doc.get(), "3"), 1);

    inv_asset_disposal_line_t line = inv_asset_disposal_get_line_by_position(doc.get(), 1);
    INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_QUANTITY(line, "9");
    testing::internal::CaptureStdout();
    // Saving a stored line prints the no-update message and returns 1, yet the quantity stays 2.
    EXPECT_EQ(inv_asset_disposal_line_save(line), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "asset_disposal_line_items has no update option\n");
    EXPECT_EQ(db_.scalar("select product_quantity from asset_disposal_line_items"), "2");

    INV_ASSET_DISPOSAL_SET_STATUS(doc.get(), "A");
    INV_ASSET_DISPOSAL_SET_DERIVED_TOTAL(doc.get(), "1.00");
    // Only the status and the update audit are written. 'A/75/4' keeps total 75 rather than 1.00,
    // and the line count stays 1.
    ASSERT_EQ(inv_asset_disposal_save(doc.get(), "4"), 1);
    EXPECT_EQ(db_.scalar("select status || '/' || derived_total || '/' || updated_by from "
                         "asset_disposal_documents"),
              "A/75/4");
    EXPECT_EQ(db_.scalar("select count(*) from asset_disposal_line_items"), "1");
}

TEST_F(AssetDisposalTest, WriteOffWithoutLinesLoadsItsColumnsButReportsNoLines) {
    DisposalPtr doc = make_disposal(db_.conn());
    ASSERT_EQ(inv_asset_disposal_save(doc.get(), "3"), 1);
    DisposalPtr loaded(inv_asset_disposal_alloc(db_.conn()));
    // A document without lines loads as 0 but still fills its columns, so the total reads 75.
    EXPECT_EQ(inv_asset_disposal_load(loaded.get(), INV_ASSET_DISPOSAL_ID(doc.get())), 0);
    EXPECT_STREQ(INV_ASSET_DISPOSAL_GET_DERIVED_TOTAL(loaded.get()), "75");

    db_.exec("alter table asset_disposal_documents rename to moved");
    // With the table renamed the load fails again, and the values from the previous load are left
    // in place.
    EXPECT_EQ(inv_asset_disposal_load(loaded.get(), INV_ASSET_DISPOSAL_ID(doc.get())), 0);
    EXPECT_STREQ(INV_ASSET_DISPOSAL_GET_DERIVED_TOTAL(loaded.get()), "75");
}

TEST_F(AssetDisposalTest, DeleteRemovesTheLinesThenTheDocument) {
    DisposalPtr doc = make_disposal(db_.conn());
    inv_asset_disposal_add_line(doc.get(), make_line(db_.conn(), "31", "2"));
    inv_asset_disposal_add_line(doc.get(), make_line(db_.conn(), "32", "1"));
    ASSERT_EQ(inv_asset_disposal_save(doc.get(), "3"), 1);
    // Delete returns 1, and both the line rows and the document row are gone.
    EXPECT_EQ(inv_asset_disposal_delete(doc.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from asset_disposal_line_items"), "0");
    EXPECT_EQ(db_.scalar("select count(*) from asset_disposal_documents"), "0");

    DisposalLinePtr line(inv_asset_disposal_line_alloc(db_.conn()));
    // The transient kardex id is an int kept only in memory on the line.
    inv_asset_disposal_line_set_transient_kardex_id(line.get(), 12);
    EXPECT_EQ(inv_asset_disposal_line_get_transient_kardex_id(line.get()), 12);
}

} // namespace
