/*
 * Tests the store-product entity and its price and cost history (the enver records).
 * StoreProductTest inserts a product per test and, through insert_store_product, one row for store
 * 1 with known money and quantities. change_money replays a purchase: it saves the new price or
 * cost, then calls record_changes, which closes the record in force and opens a new one. in_force
 * reports how many open records of a type exist and their values, so a history is checked as
 * "count:values". Several tests reset dates or rows with raw SQL to make a write, or its absence,
 * visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/products/inv_product.h"
#include "entities/products/inv_store_prod_detail_enver.h"
#include "entities/products/inv_store_product_detail.h"
#include "support/test_database.h"

namespace {

using EnverPtr = Owned<inv_store_prod_detail_enver_s, inv_store_prod_detail_enver_free>;

class StoreProductTest : public DatabaseTest {
  protected:
    // Store 1 holds the product at 10.00, cost 6.00, 5 on the floor, 2 behind.
    std::string insert_store_product(const std::string &product_id, const char *price = "10.00",
                                     const char *natural_key = "000000000123") {
        StoreProductPtr spd = new_store_product(db_.conn());
        inv_store_product_detail_set_new_instance(spd.get());
        INV_STORE_PRODUCT_DETAIL_SET_STORE_ID(spd.get(), "1");
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_ID(spd.get(), product_id.c_str());
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_NATURAL_KEY(spd.get(), natural_key);
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(spd.get(), price);
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(spd.get(), "6.00");
        INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(spd.get(), "5");
        INV_STORE_PRODUCT_DETAIL_SET_BACKROOM_QUANTITY(spd.get(), "2");
        INV_STORE_PRODUCT_DETAIL_SET_REORDER_LEVEL(spd.get(), "1");
        INV_STORE_PRODUCT_DETAIL_SET_ENABLE(spd.get(), "1");
        // The expectation records a failed save without stopping the caller.
        EXPECT_EQ(inv_store_product_detail_save(spd.get(), "1"), 1);
        return INV_STORE_PRODUCT_DETAIL_GET_ID(spd.get());
    }

    StoreProductPtr load(const std::string &id) {
        StoreProductPtr spd = new_store_product(db_.conn());
        EXPECT_EQ(inv_store_product_detail_load(spd.get(), id.c_str()), 1);
        return spd;
    }

    // Saves a new price and/or cost the way the purchase operation does, and
    // records the history.
    int change_money(const std::string &id, const char *price, const char *cost) {
        StoreProductPtr spd = load(id);
        if (price) INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(spd.get(), price);
        if (cost) INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(spd.get(), cost);
        // The history is recorded only when the save succeeded, so a failed save returns 0 and
        // leaves the history alone.
        if (!inv_store_product_detail_save(spd.get(), "1")) return 0;
        return inv_store_prod_detail_enver_record_changes(spd.get(), "1");
    }

    std::string in_force(const std::string &spd_id, const char *type) {
        // Open records are those with no end_date. "1:12" means one open record whose value is 12.
        return db_.scalar("select count(*) || ':' || ifnull(group_concat(value), '') from "
                          "store_product_detail_envers where end_date is null and "
                          "store_product_detail_id = " +
                          spd_id + " and type = '" + type + "'");
    }

    // The member initializer runs after the DatabaseTest base is constructed, so db_ is ready when
    // the product is inserted.
    std::string product_ = insert_product(db_.conn(), "Polo");
};

TEST_F(StoreProductTest, NewStoreProductWritesBothDatesAndLoadsBack) {
    const std::string id = insert_store_product(product_);
    StoreProductPtr spd = load(id);
    EXPECT_STREQ(INV_STORE_PRODUCT_DETAIL_PRODUCT_ID(spd.get()), product_.c_str());
    EXPECT_STREQ(INV_STORE_PRODUCT_DETAIL_PRODUCT_NATURAL_KEY(spd.get()), "000000000123");
    EXPECT_NE(INV_STORE_PRODUCT_DETAIL_PRICE_DATE(spd.get()), nullptr);
    EXPECT_NE(INV_STORE_PRODUCT_DETAIL_COST_DATE(spd.get()), nullptr);
    // The load keeps the stored price in a transient old price, which the later change checks
    // compare against.
    EXPECT_DOUBLE_EQ(inv_store_product_detail_get_transient_old_price(spd.get()), 10.0);
    EXPECT_EQ(db_.scalar("select created_by from store_product_details"), "1");
}

// Prices are compared in cents, as every amount: the same cents are the same
// price however they are written.
TEST_F(StoreProductTest, PriceEqualInCentsIsNotWrittenAgain) {
    struct Case {
        const char *stored, *typed;
        bool changed;
    };
    // Amounts are compared in cents: 10.004 and 9.999 both round to 1000 cents like 10, and "1e1"
    // parses as 10. Only 10.01 and 9.99 differ by a cent.
    for (const Case &c :
         {Case{"10", "10.00", false}, Case{"10.004", "10.00", false}, Case{"9.999", "10", false},
          Case{"10", "1e1", false}, Case{"10.00", "10.01", true}, Case{"10.00", "9.99", true}}) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.typed);
        // Each case starts from an empty table so its single row is the one checked.
        db_.exec("delete from store_product_details");
        const std::string id = insert_store_product(product_, c.stored);
        // Dates moved to a fixed past day let the check below see whether the save rewrote
        // price_date.
        db_.exec("update store_product_details set price_date = '2000-01-01', cost_date = "
                 "'2000-01-01'");
        StoreProductPtr spd = load(id);
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(spd.get(), c.typed);
        // 6.001 rounds to the same 600 cents as the stored 6.00, so the cost counts as unchanged.
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(spd.get(), "6.001"); // stored as 6.00
        ASSERT_EQ(inv_store_product_detail_save(spd.get(), "1"), 1);
        EXPECT_EQ(inv_store_product_detail_has_price_changed(spd.get()), c.changed ? 1 : 0);
        EXPECT_EQ(inv_store_product_detail_has_cost_changed(spd.get()), 0);
        EXPECT_EQ(db_.scalar("select price_date = '2000-01-01' from store_product_details"),
                  c.changed ? "0" : "1");
    }
}

TEST_F(StoreProductTest, ChangedCostWritesCostAndItsDateAndStaysFlagged) {
    const std::string id = insert_store_product(product_);
    db_.exec("update store_product_details set price_date = '2000-01-01', cost_date = "
             "'2000-01-01'");
    StoreProductPtr spd = load(id);
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(spd.get(), "7.50");
    ASSERT_EQ(inv_store_product_detail_save(spd.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select price_date from store_product_details"), "2000-01-01");
    EXPECT_NE(db_.scalar("select cost_date from store_product_details"), "2000-01-01");
    // The database returns the cost as "7.5"; only cost_date is renewed.
    EXPECT_EQ(db_.scalar("select product_cost from store_product_details"), "7.5");
    EXPECT_EQ(inv_store_product_detail_has_cost_changed(spd.get()), 1);
    EXPECT_EQ(inv_store_product_detail_has_price_changed(spd.get()), 0);
    // A second save with no new change still reports the cost as changed, so the save does not
    // reset the flag.
    ASSERT_EQ(inv_store_product_detail_save(spd.get(), "1"), 1);
    EXPECT_EQ(inv_store_product_detail_has_cost_changed(spd.get()), 1);
}

TEST_F(StoreProductTest, UpdateWritesQuantitiesAsAbsoluteValuesEvenWhenUnchanged) {
    const std::string id = insert_store_product(product_);
    StoreProductPtr spd = load(id);
    // The stored quantities are changed behind the loaded entity. The update then writes its own
    // values, 5, 2 and 1, over them rather than adding to them.
    db_.exec("update store_product_details set frontshop_quantity = 40, backroom_quantity = 30, "
             "reorder_level = 20");
    inv_store_product_detail_set_transient_frontshop_qty(spd.get(), 5);
    inv_store_product_detail_set_transient_backroom_qty(spd.get(), 2);
    ASSERT_EQ(inv_store_product_detail_save(spd.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select frontshop_quantity || ' ' || backroom_quantity || ' ' || "
                         "reorder_level from store_product_details"),
              "5 2 1");
    EXPECT_EQ(inv_store_product_detail_get_transient_frontshop_qty(spd.get()), 5);
    EXPECT_EQ(inv_store_product_detail_get_transient_backroom_qty(spd.get()), 2);
}

TEST_F(StoreProductTest, FindByStoreAndProductLoadsTheRow) {
    const std::string id = insert_store_product(product_);
    StoreProductPtr spd = new_store_product(db_.conn());
    ASSERT_EQ(inv_store_product_detail_find_by_store(spd.get(), "1", product_.c_str()), 1);
    EXPECT_STREQ(INV_STORE_PRODUCT_DETAIL_ID(spd.get()), id.c_str());
    EXPECT_DOUBLE_EQ(inv_store_product_detail_get_transient_old_price(spd.get()), 10.0);
    EXPECT_EQ(inv_store_product_detail_find_by_store(spd.get(), "2", product_.c_str()), 0);
    // Store 2 has no row, and a store id with SQL in it matches nothing.
    EXPECT_EQ(inv_store_product_detail_find_by_store(spd.get(), "1 or 1=1", product_.c_str()), 0);

    ProductPtr product = new_product(db_.conn());
    ASSERT_EQ(inv_store_product_detail_find_by_store(spd.get(), "1", product_.c_str()), 1);
    // get_product loads the product named by the store row; a null entity on either side gives 0.
    ASSERT_EQ(inv_store_product_detail_get_product(spd.get(), product.get()), 1);
    EXPECT_STREQ(INV_PRODUCT_NAME(product.get()), "Polo");
    EXPECT_EQ(inv_store_product_detail_get_product(nullptr, product.get()), 0);
    EXPECT_EQ(inv_store_product_detail_get_product(spd.get(), nullptr), 0);
}

TEST_F(StoreProductTest, LookupByAttributesNeedsExactlyOneMatch) {
    // The update has no filter, so every product takes these attributes.
    db_.exec("update products set supplier_id = 3, natural_key = 'X1', category_id = 1, "
             "subcategory_id = 2, size_id = 5, color_id = 6");
    const std::string id = insert_store_product(product_);
    StoreProductPtr spd = new_store_product(db_.conn());
    auto lookup = [&](const char *code, const char *price, const char *size) {
        // The arguments are store 1, supplier 3, the code, category 1, subcategory 2, the price,
        // the size and colour 6.
        return inv_store_product_detail_find_by_product_size_and_color_helper(
            spd.get(), "1", "3", code, "1", "2", price, size, "6");
    };
    ASSERT_EQ(lookup("X1", "10.00", "5"), 1);
    EXPECT_STREQ(INV_STORE_PRODUCT_DETAIL_ID(spd.get()), id.c_str());
    // An empty size, or a code carrying SQL, finds nothing.
    EXPECT_EQ(lookup("X1", "10.00", ""), 0);
    EXPECT_EQ(lookup("X1' or '1'='1", "10.00", "5"), 0);

    // A second article with the same attributes makes the lookup ambiguous.
    const std::string twin = insert_product(db_.conn(), "Polo");
    // Again unfiltered, so both products now share the attributes and the lookup finds two rows,
    // which is refused.
    db_.exec("update products set supplier_id = 3, natural_key = 'X1', category_id = 1, "
             "subcategory_id = 2, size_id = 5, color_id = 6");
    insert_store_product(twin);
    EXPECT_EQ(lookup("X1", "10.00", "5"), 0);
}

TEST_F(StoreProductTest, LastConsigningDateIsTheNewestConfirmedDocumentAndIsCached) {
    const std::string id = insert_store_product(product_);
    StoreProductPtr spd = load(id);
    // Before any consigning document exists the date is null.
    EXPECT_EQ(inv_store_product_detail_get_transient_last_consigning_doc_date(spd.get()), nullptr);
    db_.exec("insert into consigning_documents (id, date, status) values (1, '2024-03-01 10:00', "
             "'C'), (2, '2024-04-01', 'C'), (3, '2024-05-01', 'A')");
    db_.exec("insert into consigning_document_line_items (consigning_document_id, "
             "store_product_detail_id) values (1, " +
             id + "), (2, " + id + "), (3, " + id + ")");
    // Document 3 is newer but has status 'A', so the newest confirmed ('C') one wins, returned as
    // the day alone.
    EXPECT_STREQ(inv_store_product_detail_get_transient_last_consigning_doc_date(spd.get()),
                 "2024-04-01");
    db_.exec("delete from consigning_documents");
    // The documents are gone but the date is still returned: the first answer is kept in the
    // entity.
    EXPECT_STREQ(inv_store_product_detail_get_transient_last_consigning_doc_date(spd.get()),
                 "2024-04-01");
}

TEST_F(StoreProductTest, DeleteRemovesTheRow) {
    const std::string id = insert_store_product(product_);
    StoreProductPtr spd = load(id);
    EXPECT_EQ(inv_store_product_detail_delete(spd.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from store_product_details"), "0");
    StoreProductPtr without_id = new_store_product(db_.conn());
    // A store product without an id deletes nothing and returns 0.
    EXPECT_EQ(inv_store_product_detail_delete(without_id.get(), "1"), 0);
}

// ---- price and cost history ----

TEST_F(StoreProductTest, OneRecordIsInForceAfterEachChange) {
    const std::string id = insert_store_product(product_);
    // A price-only change opens a price record and no cost record.
    ASSERT_EQ(change_money(id, "12.00", nullptr), 1);
    EXPECT_EQ(in_force(id, "P"), "1:12");
    EXPECT_EQ(in_force(id, "C"), "0:");

    ASSERT_EQ(change_money(id, "15.00", "8.00"), 1);
    EXPECT_EQ(in_force(id, "P"), "1:15");
    EXPECT_EQ(in_force(id, "C"), "1:8");

    // The price is unchanged, so only the cost record is replaced: four records in all, with P 12
    // and C 8 closed by user 1.
    ASSERT_EQ(change_money(id, "15.00", "9.00"), 1); // the price did not change
    EXPECT_EQ(in_force(id, "P"), "1:15");
    EXPECT_EQ(in_force(id, "C"), "1:9");
    EXPECT_EQ(db_.scalar("select count(*) from store_product_detail_envers"), "4");
    EXPECT_EQ(db_.scalar("select count(*) from store_product_detail_envers where end_date is not "
                         "null and updated_by = 1"),
              "2");
}

TEST_F(StoreProductTest, HistoryRecordLoadsAndSavesItsEndDateAsTheUpdateTime) {
    const std::string id = insert_store_product(product_);
    ASSERT_EQ(change_money(id, "12.00", nullptr), 1);
    const std::string enver_id = db_.scalar("select id from store_product_detail_envers");
    EnverPtr enver(inv_store_prod_detail_enver_alloc(db_.conn()));
    ASSERT_EQ(inv_store_prod_detail_enver_load(enver.get(), enver_id.c_str()), 1);
    EXPECT_STREQ(INV_STORE_PROD_DETAIL_ENVER_TYPE(enver.get()), ENVER_TYPE_PRICE);
    EXPECT_STREQ(INV_STORE_PROD_DETAIL_ENVER_PROD_DET_ID(enver.get()), id.c_str());
    EXPECT_NE(INV_STORE_PROD_DETAIL_ENVER_EFFECT_DATE(enver.get()), nullptr);
    EXPECT_EQ(INV_STORE_PROD_DETAIL_ENVER_END_DATE(enver.get()), nullptr);

    // Whatever end date is set, the save stores the moment of the update in end_date, so end_date
    // equals updated_at.
    INV_STORE_PROD_DETAIL_ENVER_SET_END_DATE(enver.get(), "anything");
    ASSERT_EQ(inv_store_prod_detail_enver_save(enver.get(), "2"), 1);
    EXPECT_EQ(db_.scalar("select end_date = updated_at and updated_by = 2 from "
                         "store_product_detail_envers"),
              "1");
}

TEST_F(StoreProductTest, FindingTheRecordInForce) {
    const std::string id = insert_store_product(product_);
    EnverPtr enver(inv_store_prod_detail_enver_alloc(db_.conn()));
    INV_STORE_PROD_DETAIL_ENVER_SET_PROD_DET_ID(enver.get(), id.c_str());
    // Before any change there is no record in force.
    EXPECT_EQ(inv_store_prod_detail_enver_find_previous_valid_record(enver.get(), "P"), 0);
    ASSERT_EQ(change_money(id, "12.00", nullptr), 1);
    EXPECT_EQ(inv_store_prod_detail_enver_find_previous_valid_record(enver.get(), "P"), 1);
    EXPECT_EQ(inv_store_prod_detail_enver_find_previous_valid_record(enver.get(), "C"), 0);
    // A type carrying SQL finds nothing.
    EXPECT_EQ(inv_store_prod_detail_enver_find_previous_valid_record(enver.get(), "' or 1=1 --"),
              0);
}

TEST_F(StoreProductTest, SeveralRecordsInForceAreReportedAndLeftAsTheyAre) {
    const std::string id = insert_store_product(product_);
    // Two open price records are made directly, a state record_changes does not produce.
    db_.exec("insert into store_product_detail_envers (store_product_detail_id, value, type) "
             "values (" +
             id + ", 11, 'P'), (" + id + ", 12, 'P')");
    EnverPtr enver(inv_store_prod_detail_enver_alloc(db_.conn()));
    INV_STORE_PROD_DETAIL_ENVER_SET_PROD_DET_ID(enver.get(), id.c_str());
    testing::internal::CaptureStderr();
    // With two records in force the call still returns 1, reports the count on stderr and closes
    // neither.
    EXPECT_EQ(inv_store_prod_detail_enver_terminate_previous_value(enver.get(), "1", "P"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "Err\nproblem finding previous record count=2\n"),
              std::string::npos);
    EXPECT_EQ(in_force(id, "P"), "2:11,12");
}

TEST_F(StoreProductTest, FailedHistorySearchOpensNoSecondRecordInForce) {
    const std::string id = insert_store_product(product_);
    ASSERT_EQ(change_money(id, "12.00", nullptr), 1);

    // A search that cannot run is a failure, not "nothing in force".
    EnverPtr enver(inv_store_prod_detail_enver_alloc(db_.conn()));
    // A null, empty or SQL-bearing store product id makes the search fail, and the call returns 0
    // instead of treating it as "nothing in force".
    for (const char *spd_id : {static_cast<const char *>(nullptr), "", "1 or 1=1"}) {
        INV_STORE_PROD_DETAIL_ENVER_SET_PROD_DET_ID(enver.get(), spd_id);
        EXPECT_EQ(inv_store_prod_detail_enver_terminate_previous_value(enver.get(), "1", "P"), 0);
    }

    // The same when the query itself fails in the database.
    db_.exec("alter table store_product_detail_envers rename column end_date to closed_at");
    EXPECT_EQ(change_money(id, "15.00", nullptr), 0);
    EXPECT_EQ(db_.scalar("select count(*) from store_product_detail_envers where closed_at is "
                         "null and type = 'P'"),
              "1");
}

TEST_F(StoreProductTest, HistoryDeletes) {
    const std::string id = insert_store_product(product_);
    // Three records result: P 12 and C 7, then P 13, which closes P 12.
    ASSERT_EQ(change_money(id, "12.00", "7.00"), 1);
    ASSERT_EQ(change_money(id, "13.00", nullptr), 1);
    EnverPtr enver(inv_store_prod_detail_enver_alloc(db_.conn()));
    const std::string first = db_.scalar("select min(id) from store_product_detail_envers");
    ASSERT_EQ(inv_store_prod_detail_enver_load(enver.get(), first.c_str()), 1);
    ASSERT_EQ(inv_store_prod_detail_enver_delete(enver.get()), 1);
    EXPECT_EQ(db_.scalar("select count(*) from store_product_detail_envers"), "2");
    // The loaded record names the store product, so deleting by parent removes the two records
    // left.
    ASSERT_EQ(inv_store_prod_detail_enver_delete_by_parent(enver.get()), 1);
    EXPECT_EQ(db_.scalar("select count(*) from store_product_detail_envers"), "0");
}

} // namespace
