// Stock ledger rows: filled from a store product whose quantities changed,
// inserted with only the columns the movement gives, changed only in type.

#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/products/inv_store_product_detail.h"
#include "entities/stock/inv_kardex.h"
#include "support/test_database.h"

namespace {

using KardexPtr = Owned<inv_kardex_s, inv_kardex_free>;

// Fixture that sets up one store product with stock and builds sale ledger rows against it.
class KardexTest : public DatabaseTest {
  protected:
    void SetUp() override {
        insert_product(db_.conn(), "Otro"); // so that product id and store id differ
        product_ = insert_product(db_.conn(), "Jean");
        // The store product starts with 5 on the floor and 3 in the back room of store 1.
        db_.exec("insert into store_product_details (store_id, product_id, frontshop_quantity, "
                 "backroom_quantity, reorder_level) values (1, " +
                 product_ + ", 5, 3, 0)");
        // max(id) picks the row just inserted, since it is the last one written.
        spd_id_ = db_.scalar("select max(id) from store_product_details");
    }

    // The store product after a sale of `sold` units off the shop floor,
    // saved, with the quantities before kept in memory.
    StoreProductPtr sell(int sold) {
        // Loads the row saved in SetUp and keeps its current floor and back-room counts as the
        // transient before values. It then lowers the floor count by `sold` and saves with user 1;
        // for sold = 2 that gives 5/3 before and 3/3 after.
        StoreProductPtr spd = new_store_product(db_.conn());
        EXPECT_EQ(inv_store_product_detail_load(spd.get(), spd_id_.c_str()), 1);
        // std::stoi throws if the stored quantity is not numeric text.
        const int fs = std::stoi(INV_STORE_PRODUCT_DETAIL_GET_FRONTSHOP_QUANTITY(spd.get()));
        const int br = std::stoi(INV_STORE_PRODUCT_DETAIL_GET_BACKROOM_QUANTITY(spd.get()));
        inv_store_product_detail_set_transient_frontshop_qty(spd.get(), fs);
        inv_store_product_detail_set_transient_backroom_qty(spd.get(), br);
        INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(spd.get(),
                                                        std::to_string(fs - sold).c_str());
        EXPECT_EQ(inv_store_product_detail_save(spd.get(), "1"), 1);
        return spd;
    }

    KardexPtr sale_row(inv_store_product_detail_t spd, int sold) {
        KardexPtr kardex(inv_kardex_alloc(db_.conn()));
        // fill_data takes `sold` as the floor movement and 0 as the back-room movement of a sale.
        // The date and source document are set after it, and the row is marked new so that save
        // inserts it.
        inv_kardex_fill_data(kardex.get(), spd, sold, 0, KARDEX_TRANSACTION_TYPE_SALE);
        INV_KARDEX_SET_TRANSACTION_DATE(kardex.get(), "20240105");
        INV_KARDEX_SET_SOURCE_DOCUMENT_ID(kardex.get(), "41");
        inv_kardex_set_new_instance(kardex.get());
        return kardex;
    }

    std::string product_;
    std::string spd_id_;
};

// The expected '2,0,5,3,3,3,S,41,1,7' reads as 2 moved off the floor and 0 in the back, 5/3 before
// from the transient values and 3/3 after from the saved counts. It ends with type S, source 41,
// enabled, created by 7.
TEST_F(KardexTest, SaleRowCarriesMovedQuantitiesAndBothRoomsBeforeAndAfter) {
    StoreProductPtr spd = sell(2);
    KardexPtr kardex = sale_row(spd.get(), 2);
    ASSERT_EQ(inv_kardex_save(kardex.get(), "7"), 1);
    EXPECT_EQ(inv_kardex_is_new_instance(kardex.get()), 0);
    EXPECT_EQ(db_.scalar("select frontshop_quantity || ',' || backroom_quantity || ',' || "
                         "initial_frontshop_quantity || ',' || initial_backroom_quantity || ',' || "
                         "final_frontshop_quantity || ',' || final_backroom_quantity || ',' || "
                         "transaction_type || ',' || source_document_id || ',' || enable || ',' || "
                         "created_by from kardex where id = " +
                         std::string(INV_KARDEX_GET_ID(kardex.get()))),
              "2,0,5,3,3,3,S,41,1,7");
    // A date given without dashes is written as the day it names.
    EXPECT_EQ(db_.scalar("select date(transaction_date) from kardex"), "2024-01-05");
}

TEST_F(KardexTest, RowWithoutMoneyOrSourceLeavesThoseColumnsNull) {
    StoreProductPtr spd = sell(1);
    KardexPtr kardex = sale_row(spd.get(), 1);
    INV_KARDEX_SET_SOURCE_DOCUMENT_ID(kardex.get(), nullptr);
    ASSERT_EQ(inv_kardex_save(kardex.get(), "1"), 1);
    // coalesce gives its first non-null argument, so 'all null' means cost, price, discount,
    // total, previous row and source are each null.
    EXPECT_EQ(db_.scalar("select coalesce(cost, price, discount, total, previous_kardex_id, "
                         "source_document_id, 'all null') from kardex"),
              "all null");

    // The second row sets cost, total and the previous row's id; they read back as 7.5, 30 and 1,
    // while the unset price stays null.
    KardexPtr priced = sale_row(spd.get(), 1);
    INV_KARDEX_SET_COST(priced.get(), "7.50");
    INV_KARDEX_SET_TOTAL(priced.get(), "30.00");
    INV_KARDEX_SET_PREVIOUS_KARDEX_ID(priced.get(), INV_KARDEX_GET_ID(kardex.get()));
    ASSERT_EQ(inv_kardex_save(priced.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select cost || ',' || total || ',' || previous_kardex_id || ',' || "
                         "coalesce(price, 'null') from kardex where id = " +
                         std::string(INV_KARDEX_GET_ID(priced.get()))),
              "7.5,30,1,null");
}

TEST_F(KardexTest, LoadPutsStoreAndProductUnderTheirOwnColumns) {
    StoreProductPtr spd = sell(2);
    KardexPtr kardex = sale_row(spd.get(), 2);
    ASSERT_EQ(inv_kardex_save(kardex.get(), "1"), 1);

    KardexPtr loaded(inv_kardex_alloc(db_.conn()));
    ASSERT_EQ(inv_kardex_load(loaded.get(), INV_KARDEX_GET_ID(kardex.get())), 1);
    EXPECT_STREQ(INV_KARDEX_GET_STORE_ID(loaded.get()), "1");
    EXPECT_EQ(INV_KARDEX_GET_PRODUCT_ID(loaded.get()), product_);
    EXPECT_EQ(INV_KARDEX_GET_STORE_PRODUCT_DETAIL_ID(loaded.get()), spd_id_);
    EXPECT_STREQ(INV_KARDEX_GET_INITIAL_FRONTSHOP_QUANTITY(loaded.get()), "5");
    // An unset previous row reads as an empty string through the _ZZ getter.
    EXPECT_STREQ(INV_KARDEX_GET_PREVIOUS_KARDEX_ID_ZZ(loaded.get()), "");
    // A failed load returns 0 and leaves the object without an id, even though it held row 1
    // before.
    EXPECT_EQ(inv_kardex_load(loaded.get(), "999"), 0);
    EXPECT_EQ(INV_KARDEX_ID(loaded.get()), nullptr);
}

TEST_F(KardexTest, UpdateChangesOnlyTheTypeAndTheUpdateAudit) {
    StoreProductPtr spd = sell(2);
    KardexPtr kardex = sale_row(spd.get(), 2);
    ASSERT_EQ(inv_kardex_save(kardex.get(), "1"), 1);
    const std::string before =
        db_.scalar("select store_product_detail_id || transaction_date || frontshop_quantity || "
                   "final_frontshop_quantity || source_document_id || created_by from kardex");

    // In memory the type, floor quantity and source all change. After saving with user 9, only the
    // type (now N) and the update audit differ; the other columns still match `before`.
    INV_KARDEX_SET_TRANSACTION_TYPE(kardex.get(), KARDEX_TRANSACTION_TYPE_SALE_CANCELLATION);
    INV_KARDEX_SET_FRONTSHOP_QUANTITY(kardex.get(), "99");
    INV_KARDEX_SET_SOURCE_DOCUMENT_ID(kardex.get(), "77");
    ASSERT_EQ(inv_kardex_save(kardex.get(), "9"), 1);
    EXPECT_EQ(db_.scalar("select transaction_type || updated_by from kardex"), "N9");
    EXPECT_NE(db_.scalar("select updated_at from kardex"), "<null>");
    EXPECT_EQ(db_.scalar("select store_product_detail_id || transaction_date || "
                         "frontshop_quantity || final_frontshop_quantity || source_document_id || "
                         "created_by from kardex"),
              before);
}

TEST_F(KardexTest, LatestRowOfAStoreProductAndDelete) {
    StoreProductPtr spd = sell(1);
    KardexPtr first = sale_row(spd.get(), 1);
    ASSERT_EQ(inv_kardex_save(first.get(), "1"), 1);
    KardexPtr second = sale_row(spd.get(), 1);
    INV_KARDEX_SET_TRANSACTION_TYPE(second.get(), KARDEX_TRANSACTION_TYPE_PRODUCT_EXCHANGE);
    ASSERT_EQ(inv_kardex_save(second.get(), "1"), 1);

    KardexPtr latest(inv_kardex_alloc(db_.conn()));
    // The latest row of the store product is the second one saved. Once both are deleted there is
    // none, and the call returns 0.
    ASSERT_EQ(inv_store_product_detail_get_latest_kardex(spd.get(), latest.get()), 1);
    EXPECT_STREQ(INV_KARDEX_GET_ID(latest.get()), INV_KARDEX_GET_ID(second.get()));

    ASSERT_EQ(inv_kardex_delete(second.get(), "1"), 1);
    ASSERT_EQ(inv_kardex_delete(first.get(), "1"), 1);
    EXPECT_EQ(inv_store_product_detail_get_latest_kardex(spd.get(), latest.get()), 0);
}

TEST_F(KardexTest, RowWithoutADateIsNotWritten) {
    StoreProductPtr spd = sell(1);
    KardexPtr kardex = sale_row(spd.get(), 1);
    INV_KARDEX_SET_TRANSACTION_DATE(kardex.get(), nullptr);
    // With no date the save returns 0, the row stays new and nothing is inserted.
    EXPECT_EQ(inv_kardex_save(kardex.get(), "1"), 0);
    EXPECT_EQ(inv_kardex_is_new_instance(kardex.get()), 1);
    EXPECT_EQ(db_.scalar("select count(*) from kardex"), "0");
}

} // namespace
