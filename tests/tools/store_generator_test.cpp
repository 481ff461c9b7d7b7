// The generated store agrees with itself the way the operations leave a
// store, and the same seed gives the same store.

#include "store_generator.h"

#include <gtest/gtest.h>

#include "faults/store_checks.h"
#include "support/test_database.h"

namespace {

// One seeded database is generated once with seed 7 and shared by every test in the suite. The
// tests only read it, so their order does not matter.
class GeneratedStoreTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        db_ = new TestDatabase(TestDatabase::Contents::Seeded);
        // ok_ and counts_ keep the outcome for the tests. A failed generation makes each test stop
        // at ASSERT_TRUE(ok_).
        ok_ = store_generate(db_->conn()->sqlite_database, StoreSize::small(), 7, &counts_);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    std::string scalar(const std::string &sql) { return db_->scalar(sql); }

    static TestDatabase *db_;
    static bool ok_;
    static StoreCounts counts_;
};
// Static data members need these definitions outside the class.
TestDatabase *GeneratedStoreTest::db_ = nullptr;
bool GeneratedStoreTest::ok_ = false;
StoreCounts GeneratedStoreTest::counts_;

TEST_F(GeneratedStoreTest, HoldsTheSizeAskedFor) {
    ASSERT_TRUE(ok_);
    const StoreSize size = StoreSize::small();
    // Every product gets a detail row for store 1, so both counts must equal size.products.
    EXPECT_EQ(scalar("select count(*) from products"), std::to_string(size.products));
    EXPECT_EQ(scalar("select count(*) from store_product_details where store_id = 1"),
              std::to_string(size.products));
    EXPECT_EQ(scalar("select count(*) from sale_documents"), std::to_string(size.sales));
    // The line and kardex counts depend on the generated data, so they come from counts_ and not
    // from size.
    EXPECT_EQ(scalar("select count(*) from sale_document_line_items"),
              std::to_string(counts_.sale_lines));
    EXPECT_EQ(scalar("select count(*) from kardex"), std::to_string(counts_.kardex));
    EXPECT_EQ(scalar("select count(*) from credit_notes"), std::to_string(size.customer_returns));
    EXPECT_GT(std::stoi(scalar("select count(*) from sale_documents where status = 'A'")), 0);
    EXPECT_EQ(scalar("pragma integrity_check"), "ok");
}

TEST_F(GeneratedStoreTest, KeepsEveryRuleOfAStore) {
    ASSERT_TRUE(ok_);
    // store_rules yields pairs of a rule name and a query that counts the rows breaking it. Every
    // count must be "0", and the rule name labels a failure.
    for (const auto &[rule, breaking] : store_rules())
        EXPECT_EQ(scalar(breaking), "0") << rule;
    // For each sale with status A, the number of kardex rows of type N that point at it must equal
    // its number of line items.
    EXPECT_EQ(scalar("select count(*) from sale_documents s where s.status = 'A' and (select "
                     "count(*) from kardex where transaction_type = 'N' and source_document_id = "
                     "s.id) <> (select count(*) from sale_document_line_items where "
                     "sale_document_id = s.id)"),
              "0");
}

TEST(GeneratedStore, TheSameSeedGivesTheSameStoreAndAnotherSeedAnother) {
    // The fingerprint strings together each product's name with its front and back quantities,
    // then the count and quantity sum of the sale lines. Each call builds its own database, so two
    // runs share nothing.
    auto fingerprint = [](unsigned seed) {
        TestDatabase db(TestDatabase::Contents::Seeded);
        EXPECT_TRUE(store_generate(db.conn()->sqlite_database, StoreSize::small(), seed));
        return db.scalar("select group_concat(name || frontshop_quantity || '/' || "
                         "backroom_quantity, ',') from products p join store_product_details "
                         "spd on spd.product_id = p.id") +
               db.scalar("select count(*) || '/' || sum(product_quantity) from "
                         "sale_document_line_items");
    };
    const std::string first = fingerprint(3);
    EXPECT_EQ(fingerprint(3), first);
    // A different seed must change the fingerprint, which shows that the seed drives the
    // generator.
    EXPECT_NE(fingerprint(4), first);
}

} // namespace
