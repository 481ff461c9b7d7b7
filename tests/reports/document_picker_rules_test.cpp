/*
 * Tests the SQL builders behind the document picker. document_picker_query turns a
 * document_picker_filter (YYYYMMDD start and end, search text, optional cashier id, sales or
 * purchases, with or without annulled documents) into a query, and gives no value when a date or
 * id is refused. document_lines_query gives the lines of one sale or purchase, and
 * document_picker_days_back reads the picker's range length from settings. The fixture's queries
 * run against the test database, and their results are read column by column.
 */
#include "reports/document_picker_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

// Two users' sales and one purchase over a few days of January 2024.
class DocumentPickerQuery : public DatabaseTest {
  protected:
    void SetUp() override {
        db_.exec("insert into users (id, first_name, last_name, username) values "
                 "(10, 'Lucia', 'Paredes', 'lucia'), (11, 'Jorge', 'Salazar', 'jorge')");
        db_.exec("insert into products (id, natural_key, name) values "
                 "(5, 'POL001', 'Polo basico'), (6, 'JEA001', 'Jean 100% algodon'), "
                 "(7, 'CAS001', 'Casaca O''Brien')");
        // Sale 3 is annulled and sale 4 falls before the month, so the confirmed sales in range
        // are 1, 2 and 5.
        db_.exec("insert into sale_documents (id, date, status, created_by) values "
                 "(1, '2024-01-10 10:00:00', 'C', 10), (2, '2024-01-12 09:00:00', 'C', 11), "
                 "(3, '2024-01-11 12:00:00', 'A', 10), (4, '2023-12-20 08:00:00', 'C', 10), "
                 "(5, '2024-01-14 18:00:00', 'C', 10)");
        // Sale 1 has two lines with the same product, so a search on that product must still list
        // sale 1 only once.
        db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
                 "product_name, product_quantity) values (1, 5, 'Polo basico', 2), "
                 "(1, 5, 'Polo basico', 1), (2, 6, 'Jean 100% algodon', 1), "
                 "(5, 7, 'Casaca O''Brien', 1)");
        // Purchase 9 is annulled, so only purchase 8 is listed unless annulled documents are asked
        // for.
        db_.exec("insert into purchase_documents (id, date, status, created_by) values "
                 "(8, '2024-01-11', 'C', 11), (9, '2024-01-12', 'A', 11)");
        db_.exec("insert into purchase_document_line_items (purchase_document_id, product_id, "
                 "product_name, purchase_quantity) values (8, 6, 'Jean 100% algodon', 12)");
    }

    // Column `column` of every row of the query.
    std::vector<std::string> column(const std::optional<std::string> &sql, int column = 1) {
        // When the query was not composed, the failure is recorded and no values are returned.
        std::vector<std::string> values;
        EXPECT_TRUE(sql.has_value());
        if (!sql) return values;
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), sql->c_str(), db_.conn()), 0) << *sql;
        // Query columns count from 1 here: 1 is the id, 2 the user, 3 the type and 5 the date.
        for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get()))
            values.push_back(record_column_value(row, column));
        return values;
    }

    // The whole month with no cashier limit; the other filter fields keep their defaults, which
    // list confirmed sales.
    document_picker_filter sales(const std::string &search = "", const char *cashier = nullptr) {
        document_picker_filter filter;
        filter.from = "20240101";
        filter.to = "20240131";
        filter.search = search;
        filter.cashier_user_id = cashier;
        return filter;
    }
};

using ids = std::vector<std::string>;

TEST_F(DocumentPickerQuery, ConfirmedSalesOfTheRangeNewestFirst) {
    EXPECT_EQ(column(document_picker_query(sales())), (ids{"5", "2", "1"}));
    EXPECT_EQ(column(document_picker_query(sales()), 2),
              (ids{"Lucia, Paredes", "Jorge, Salazar", "Lucia, Paredes"}));
    EXPECT_EQ(column(document_picker_query(sales()), 3), (ids{"S", "S", "S"}));
    EXPECT_EQ(column(document_picker_query(sales()), 5),
              (ids{"2024-01-14", "2024-01-12", "2024-01-10"}));
}

// The period is a range on the date itself: it holds its first and its last
// day whole, whatever the time of day a document was dated at, and nothing of
// the days around it.
TEST_F(DocumentPickerQuery, ThePeriodHoldsItsFirstAndLastDaysWhole) {
    // Documents dated on both edges of the period, with and without a time of day, plus ones a
    // second before it and at the first moment after it.
    db_.exec("insert into sale_documents (id, date, status, created_by) values "
             "(20, '2024-02-01', 'C', 10), (21, '2024-02-01 00:00:00', 'C', 10), "
             "(22, '2024-02-29 23:59:59', 'C', 10), (23, '2024-02-29', 'C', 10), "
             "(24, '2024-01-31 23:59:59', 'C', 10), (25, '2024-03-01 00:00:00', 'C', 10), "
             "(26, '2024-03-01', 'C', 10)");
    document_picker_filter filter = sales();
    filter.from = "20240201";
    filter.to = "20240229";
    // Inside the period are 20 to 23. Days 29 come first, and within each day the ids ascend.
    EXPECT_EQ(column(document_picker_query(filter)), (ids{"22", "23", "20", "21"}));
    // A period of a single day holds both documents of that day.
    filter.to = "20240201";
    EXPECT_EQ(column(document_picker_query(filter)), (ids{"20", "21"}));
}

// Newest day first; within a day by status (annulled before confirmed), then
// by id, whatever the time of day.
TEST_F(DocumentPickerQuery, WithinADayDocumentsComeByStatusThenId) {
    db_.exec("insert into sale_documents (id, date, status, created_by) values "
             "(30, '2024-01-20 10:00:00', 'C', 10), (31, '2024-01-20 08:00:00', 'A', 11), "
             "(32, '2024-01-20 07:00:00', 'C', 11), (33, '2024-01-20 12:00:00', 'A', 10)");
    document_picker_filter filter = sales();
    filter.annulled = true;
    // With annulled documents included, each day lists its A documents before its C ones, in id
    // order: on the twentieth that is 31, 33, then 30, 32. The earlier days follow, including
    // annulled sale 3.
    EXPECT_EQ(column(document_picker_query(filter)),
              (ids{"31", "33", "30", "32", "5", "2", "3", "1"}));
    filter.purchases = true;
    db_.exec("insert into purchase_documents (id, date, status, created_by) values "
             "(40, '2024-01-20 09:00:00', 'C', 11), (41, '2024-01-20 08:00:00', 'A', 11), "
             "(42, '2024-01-20', 'C', 11)");
    // For purchases the same order holds, and 42 (dated without a time) falls by its id after 40.
    EXPECT_EQ(column(document_picker_query(filter)), (ids{"41", "40", "42", "9", "8"}));
}

TEST_F(DocumentPickerQuery, ACashierListsOnlyTheSalesTheyMade) {
    // Cashier 10 keeps sales 5 and 1; their sale 3 is annulled and sale 4 is outside the month.
    EXPECT_EQ(column(document_picker_query(sales("", "10"))), (ids{"5", "1"}));
    EXPECT_EQ(column(document_picker_query(sales("", "11"))), (ids{"2"}));
}

TEST_F(DocumentPickerQuery, SearchMatchesTheIdOrAProductOfTheLinesAndListsADocumentOnce) {
    struct Case {
        std::string search;
        ids expected;
    } cases[] = {
        {"2", {"2"}},       // the sale's id
        {"basico", {"1"}},  // a line's product name, on two lines of sale 1
        {"JEA", {"2"}},     // the product's natural key
        {"7", {"5"}},       // the product's id
        {"100%", {"2"}},    // a % typed is a %
        {"O'Brien", {"5"}}, // a quote typed is a quote
        {"no such thing", {}},
    };
    // Each case's search text is printed with its failure.
    for (const Case &c : cases)
        EXPECT_EQ(column(document_picker_query(sales(c.search))), c.expected) << c.search;
}

TEST_F(DocumentPickerQuery, PurchasesListTheConfirmedPurchases) {
    document_picker_filter filter = sales();
    filter.purchases = true;
    // The cashier limit does not apply to purchases.
    filter.cashier_user_id = "10"; // the purchases are every user's
    EXPECT_EQ(column(document_picker_query(filter)), (ids{"8"}));
    EXPECT_EQ(column(document_picker_query(filter), 3), (ids{"P"}));
    filter.search = "algodon";
    EXPECT_EQ(column(document_picker_query(filter)), (ids{"8"}));
}

TEST_F(DocumentPickerQuery, RefusedDatesOrIdsComposeNothing) {
    document_picker_filter filter = sales();
    // A dashed date, an id carrying extra SQL, and a lines id likewise give no query at all rather
    // than one with the text spliced in.
    filter.from = "2024-01-01";
    EXPECT_FALSE(document_picker_query(filter));
    EXPECT_FALSE(document_picker_query(sales("", "10 or 1=1")));
    EXPECT_FALSE(document_lines_query(false, "1 or 1=1"));
}

TEST_F(DocumentPickerQuery, LinesOfADocument) {
    // false asks for a sale's lines and true for a purchase's; column 2 is the quantity.
    EXPECT_EQ(column(document_lines_query(false, "1")), (ids{"Polo basico", "Polo basico"}));
    EXPECT_EQ(column(document_lines_query(false, "1"), 2), (ids{"2", "1"}));
    EXPECT_EQ(column(document_lines_query(true, "8"), 2), (ids{"12"}));
}

TEST(DocumentPickerDays, TheSettingOrThirtyDays) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    // With no settings the default number of days is used, and a non-numeric or missing value
    // falls back to it too.
    EXPECT_EQ(document_picker_days_back(nullptr), k_document_picker_default_days);
    db.exec("update settings set value = '45' where var = 'rpt-not-sold-on-N-days-and-stock-zero'");
    EXPECT_EQ(document_picker_days_back(db.register_settings()), 45);
    db.exec("update settings set value = 'many' where var = "
            "'rpt-not-sold-on-N-days-and-stock-zero'");
    EXPECT_EQ(document_picker_days_back(db.register_settings()), k_document_picker_default_days);
    db.exec("delete from settings where var = 'rpt-not-sold-on-N-days-and-stock-zero'");
    EXPECT_EQ(document_picker_days_back(db.register_settings()), k_document_picker_default_days);
}

} // namespace
