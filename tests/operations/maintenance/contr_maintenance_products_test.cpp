/*
 * Checks how saving a product together with its per-store values behaves against a seeded database
 * holding product 7 and its store record 3 (price 20, front shop 10, back room 4). The save writes
 * the product and the chosen store values in one transaction. It adds a price-history row only
 * when the price really changes, and leaves stock quantities as the database holds them. SQLite
 * triggers that abort a chosen insert or update force the failures, and the tests then check that
 * nothing was kept.
 */
#include "operations/maintenance/contr_maintenance_products.h"

#include <string>

#include "operations/operations_test_support.h"

namespace {

class ProductSaveTest : public ::testing::Test {
  protected:
    // Loads both records before any test changes the tables, as a window opened on them would.
    ProductSaveTest() {
        db_.exec("insert into products (id, natural_key, supplier_id, name) values "
                 "(7, 'P7', 1, 'POLO')");
        db_.exec("insert into store_product_details (id, store_id, product_id, product_price, "
                 "discount_limit, frontshop_quantity, backroom_quantity, reorder_level, enable) "
                 "values (3, 1, 7, 20, 5, 10, 4, 2, 1)");
        product_ = inv_product_alloc(db_.conn());
        EXPECT_EQ(inv_product_load(product_, "7"), 1);
        store_values_ = inv_store_product_detail_alloc(db_.conn());
        EXPECT_EQ(inv_store_product_detail_find_by_store(store_values_, "1", "7"), 1);
    }
    ~ProductSaveTest() override {
        inv_product_free(product_);
        inv_store_product_detail_free(store_values_);
    }

    // Declared before error_, so the database exists when the error record is registered in it;
    // members are initialised in declaration order.
    TestDatabase db_{TestDatabase::Contents::Seeded};
    inv_error_bean_t error_ = register_error_bean(db_);
    inv_product_t product_ = nullptr;
    inv_store_product_detail_t store_values_ = nullptr;
};

TEST_F(ProductSaveTest, StockMovedWhileTheWindowWasOpenIsKept) {
    // A sale on another till after the window read the store record.
    db_.exec("update store_product_details set frontshop_quantity = 9 where id = 3");
    INV_PRODUCT_SET_NAME(product_, "POLO PIQUE");
    inv_store_product_detail_set_data(store_values_, store_product_detail_product_price, "25.50");
    ASSERT_EQ(contr_maintenance_save_product(product_, store_values_, "1"), 1);
    // The price is stored as 25.5 and the front shop count stays 9, which shows the save does not
    // write quantities from the stale record.
    EXPECT_EQ(db_.scalar("select product_price || '/' || frontshop_quantity || '/' || "
                         "backroom_quantity from store_product_details where id = 3"),
              "25.5/9/4");
    EXPECT_EQ(db_.scalar("select name from products where id = 7"), "POLO PIQUE");
}

TEST_F(ProductSaveTest, ANewPriceTakesOverThePriceHistoryAndOtherValuesLeaveIt) {
    db_.exec("insert into store_product_detail_envers (id, store_product_detail_id, value, "
             "effect_date, type) values (1, 3, 18, '2024-01-01', 'P'), (2, 3, 20, '2024-02-01', "
             "'P'), (3, 3, 9, '2024-02-01', 'C')");
    // Row 1 is closed, which leaves P row 2 (20) and C row 3 (9) open.
    db_.exec("update store_product_detail_envers set end_date = '2024-02-01' where id = 1");
    const auto history = [this] {
        return db_.scalar("select group_concat(id || ':' || type || ':' || printf('%.2f', value) "
                          "|| ':' || (end_date is null), ' ') from store_product_detail_envers");
    };
    // The discount limit changes, but 20.00 equals the stored 20, so no history row is added or
    // closed.
    inv_store_product_detail_set_data(store_values_, store_product_detail_discount_limit, "11");
    inv_store_product_detail_set_data(store_values_, store_product_detail_product_price, "20.00");
    ASSERT_EQ(contr_maintenance_save_product(product_, store_values_, "1"), 1);
    EXPECT_EQ(history(), "1:P:18.00:0 2:P:20.00:1 3:C:9.00:1") << "the same price in cents";

    // A real change: P row 2 gets an end date and a new open P row 4 is added at 24.90, while the
    // C row is untouched.
    inv_store_product_detail_set_data(store_values_, store_product_detail_product_price, "24.9");
    ASSERT_EQ(contr_maintenance_save_product(product_, store_values_, "1"), 1);
    EXPECT_EQ(history(), "1:P:18.00:0 2:P:20.00:0 3:C:9.00:1 4:P:24.90:1");
}

TEST_F(ProductSaveTest, AFailedHistoryRecordUndoesTheWholeSave) {
    // Aborting the history insert must also undo the name and price written earlier in the same
    // save.
    db_.exec("create trigger refuse before insert on store_product_detail_envers begin "
             "select raise(abort, 'refused'); end");
    INV_PRODUCT_SET_NAME(product_, "POLO PIQUE");
    inv_store_product_detail_set_data(store_values_, store_product_detail_product_price, "24.90");
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_maintenance_save_product(product_, store_values_, "1"), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(db_.scalar("select product_price from store_product_details where id = 3"), "20");
    EXPECT_EQ(db_.scalar("select name from products where id = 7"), "POLO");
}

TEST_F(ProductSaveTest, AFailedProductSaveUndoesTheStoreValues) {
    db_.exec("create trigger refuse before update on products begin "
             "select raise(abort, 'refused'); end");
    // The refused product update must roll back the store values as well, leaving the discount
    // limit at 5.
    inv_store_product_detail_set_data(store_values_, store_product_detail_discount_limit, "11");
    Err err = errNone;
    EXPECT_EQ(contr_maintenance_save_product(product_, store_values_, "1", &err), 0);
    EXPECT_EQ(err, contrMaintenanceErrStatementFailed);
    EXPECT_STREQ(inv_error_bean_get_description(error_), "No se pudo grabar el producto");
    EXPECT_EQ(db_.scalar("select discount_limit from store_product_details where id = 3"), "5");
}

TEST_F(ProductSaveTest, ANewProductThatFailsStaysNewAndIsInsertedByTheNextSave) {
    inv_product_t fresh = inv_product_alloc(db_.conn());
    inv_product_set_new_instance(fresh);
    INV_PRODUCT_SET_NATURAL_KEY(fresh, "P8");
    INV_PRODUCT_SET_NAME(fresh, "FALDA");
    INV_PRODUCT_SET_ENABLE(fresh, "1");
    INV_PRODUCT_SET_CONSIGNED(fresh, "0");
    // The trigger fires after the insert, so the row is written and then aborted. This checks that
    // the new-instance state is restored too.
    db_.exec("create trigger refuse after insert on products begin "
             "select raise(abort, 'refused'); end");
    // A null store record saves the product on its own.
    EXPECT_EQ(contr_maintenance_save_product(fresh, nullptr, "1"), 0);
    EXPECT_EQ(inv_product_is_new_instance(fresh), 1);
    EXPECT_EQ(db_.scalar("select count(*) from products where natural_key = 'P8'"), "0");
    db_.exec("drop trigger refuse");
    // With the trigger gone, the same object inserts exactly once and takes the new row's id.
    ASSERT_EQ(contr_maintenance_save_product(fresh, nullptr, "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from products where natural_key = 'P8'"), "1");
    EXPECT_EQ(INV_PRODUCT_GET_ID(fresh),
              db_.scalar("select id from products where name = 'FALDA'"));
    inv_product_free(fresh);
}

} // namespace
