/*
 * Tests the consignment rule helpers. They check the amount text, the query builders' refusals
 * (std::nullopt) of arguments that are not of their kind, and the browser's document query run on
 * a seeded database to show that search text is matched literally.
 */
#include "consignment/consignment_rules.h"

#include <gtest/gtest.h>

#include "support/test_database.h"

namespace {

// Amounts are in cents: 15000 and 2000 give 150.00 - 20.00 = 130.00. A zero or negative deduction
// shows the gross alone.
TEST(ConsignmentRules, AmountShowsTheNetOnlyWhenDebitNotesAreDeducted) {
    EXPECT_EQ(consigned_amount_text(15000, 2000), "150.00 - 20.00 = 130.00");
    EXPECT_EQ(consigned_amount_text(7080, 0), "70.80");
    EXPECT_EQ(consigned_amount_text(7080, -5), "70.80");
}

// Ids with non-digits, an empty list of lines and no checked kind are all refused. A date is not
// refused; its quote is doubled inside the literal.
TEST(ConsignmentRules, QueriesRefuseValuesThatAreNotOfTheirKind) {
    EXPECT_EQ(prepare_consigned_items_query("1 or 1=1", "1"), std::nullopt);
    EXPECT_EQ(prepare_return_items_query("1", "1", {"3", "4);drop table users;--"}), std::nullopt);
    EXPECT_EQ(prepare_return_items_query("1", "1", {}), std::nullopt);
    EXPECT_EQ(prepare_consignment_documents_query("2024-03-01", "2024-03-01", nullptr,
                                                  {false, false, false}),
              std::nullopt);
    const auto sold = prepare_consigned_sold_items_query("1", "1", "2024-03-01'", true);
    ASSERT_TRUE(sold);
    // "2024-03-01'" ends up as '2024-03-01''' in the DATE call.
    EXPECT_NE(sold->find("DATE ('2024-03-01''')"), std::string::npos);
}

// A search typed in the browser is a LIKE pattern and nothing more: on a real
// database a quote, a percent sign or an underscore find what they say.
TEST(ConsignmentRules, BrowserSearchFindsWhatItSaysOnTheStore) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    // The supplier's name holds a quote and a percent sign. The two product names would both match
    // "o_a" if the underscore were a wildcard.
    db.exec(
        "insert into suppliers (id, natural_key, corporate_name) values (1, 'OBRI', "
        "'O''Brien 100%');"
        "insert into consigned_operations (id, supplier_id, date, status, type) values "
        "(1, 1, '2024-03-01', 'C', 'I'), (2, 1, '2024-03-01', 'C', 'R');"
        "insert into products (id, name, natural_key) values (1, 'Polo_a', 'P1'), (2, 'Poloxa', "
        "'P2');"
        "insert into consigned_operation_line_items (consigned_operation_id, product_id, "
        "product_name) values (1, 1, 'Polo_a'), (2, 2, 'Poloxa');");
    // Runs the built query as a subquery and joins the matching ids with commas, or returns
    // "refused" when no query is built.
    auto ids = [&db](const char *search, consignment_kinds kinds) {
        const auto sql =
            prepare_consignment_documents_query("2024-03-01", "2024-03-01", search, kinds);
        if (!sql) return std::string("refused");
        return db.scalar("select group_concat(id, ',') from (" + *sql + ")");
    };
    // A default-constructed kinds value checks every kind, as "1,2" shows.
    const consignment_kinds all;
    EXPECT_EQ(ids(nullptr, all), "1,2");
    EXPECT_EQ(ids("O'Brien", all), "1,2");
    EXPECT_EQ(ids("100%", all), "1,2");
    // Only Polo_a holds "o_a" literally; a wildcard would also match the "oxa" in Poloxa.
    EXPECT_EQ(ids("o_a", all), "1") << "an underscore is no wildcard";
    // The third flag alone keeps only the return.
    EXPECT_EQ(ids(nullptr, {false, false, true}), "2");
}

} // namespace
