/*
 * Tests the disabling checks and the single-value helper. A product is ready to disable only when
 * its frontshop and backroom quantities are zero in every store. A store-product row is judged
 * alone. Each check answers 0 when its query cannot run.
 */
#include "operations/maintenance/contr_maintenance_checks.h"

#include "operations/operations_test_support.h"

namespace {

TEST(DisablingCheck, ProductIsReadyOnlyWithoutStockInAnyStoreOrRoom) {
    const struct {
        const char *store_1; // frontshop, backroom
        const char *store_2;
        int ready;
    } cases[] = {{"0, 0", "0, 0", 1}, {"1, 0", "0, 0", 0}, {"0, 0", "0, 1", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.store_1) + " | " + c.store_2);
        TestDatabase db(TestDatabase::Contents::Seeded);
        db.exec("insert into products (id, name) values (5, 'Polo')");
        db.exec(std::string("insert into store_product_details (id, store_id, product_id, "
                            "frontshop_quantity, backroom_quantity) values (11, 1, 5, ") +
                c.store_1 + "), (12, 2, 5, " + c.store_2 + ")");
        EXPECT_EQ(contr_maintenance_is_biz_product_ready_for_disabling(db.conn(), "5"), c.ready);
        // Both store rows being ready must agree with the product-wide answer in each case.
        const int both_ready =
            contr_maintenance_is_store_product_ready_for_disabling(db.conn(), "11") &&
            contr_maintenance_is_store_product_ready_for_disabling(db.conn(), "12");
        EXPECT_EQ(both_ready, c.ready);
    }
}

TEST(DisablingCheck, FailedQueryAnswersNotReady) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    // A non-numeric id gives 0 rather than matching every row.
    EXPECT_EQ(contr_maintenance_is_biz_product_ready_for_disabling(db.conn(), "5 or 1=1"), 0);
    db.exec("drop table store_product_details");
    EXPECT_EQ(contr_maintenance_is_store_product_ready_for_disabling(db.conn(), "1"), 0);
}

// Only the first column of the first row counts, so count(*) gives 8 and the trailing 99 is
// ignored. No row, NULL and a failing query all give 0.
TEST(SingleNumericValue, FirstColumnOfFirstRowOrZero) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    EXPECT_EQ(contr_maintenance_get_single_numeric_value_from_query(
                  db.conn(), "select count(*), 99 from roles"),
              8);
    EXPECT_EQ(contr_maintenance_get_single_numeric_value_from_query(
                  db.conn(), "select id from roles where id = 0"),
              0);
    EXPECT_EQ(contr_maintenance_get_single_numeric_value_from_query(db.conn(), "select null"), 0);
    EXPECT_EQ(
        contr_maintenance_get_single_numeric_value_from_query(db.conn(), "select * from nope"), 0);
}

} // namespace
