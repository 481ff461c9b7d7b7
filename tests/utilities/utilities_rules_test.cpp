/*
 * Tests two query helpers against the test database. run_select_refusal decides whether a
 * statement typed by a user may run as a single read, and returns a message only when it refuses.
 * read_only_scope holds the connection read-only for its lifetime. operations_query turns an
 * operations_filter into SQL; the filter holds a date range, four kind and status check boxes, a
 * cashier and a product search. The listed helper runs that SQL and reduces each row to a "type
 * id" string, so each test compares order and membership directly.
 */
#include "utilities/utilities_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

class RunSelect : public DatabaseTest {
  protected:
    void SetUp() override {
        // Two known rows let the first test check afterwards that no refused statement changed
        // anything.
        db_.exec("insert into customers (id, name) values (1, 'Rosa'), (2, 'Luis')");
    }
};

TEST_F(RunSelect, OnlyOneStatementThatReadsMayRun) {
    const struct {
        const char *sql;
        bool allowed;
    } cases[] = {
        {"select name from customers", true},
        {"  select count(*) from customers;  ", true},
        {"with c as (select name from customers) select * from c", true},
        {"pragma table_list", true},
        {"update customers set name = 'X'", false},
        {"delete from customers", false},
        {"insert into customers (name) values ('X')", false},
        {"select 1; delete from customers", false},
        {"attach database 'other.db' as other", false},
        {"pragma user_version = 7", false},
        {"pragma query_only = 0", false},
        {"create table t (a)", false},
        {"drop table customers", false},
        {"", false},
        {"selec nonsense", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(!run_select_refusal(db_.conn(), c.sql).has_value(), c.allowed) << c.sql;
    // The statements are only inspected, never run, so the delete, the update and the user_version
    // assignment above must leave the seeded rows and the version as they were.
    EXPECT_EQ(db_.scalar("select count(*) from customers where name in ('Rosa', 'Luis')"), "2");
    EXPECT_EQ(db_.scalar("pragma user_version"), "0");
}

TEST_F(RunSelect, TheConnectionRefusesChangesWhileHeldReadOnly) {
    {
        read_only_scope read_only(db_.conn());
        // recordset_execute returns nonzero when it fails; inside the scope the write fails while
        // the select below still succeeds.
        EXPECT_NE(recordset_execute(nullptr, "update customers set name = 'X'", db_.conn()), 0);
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), "select name from customers", db_.conn()), 0);
    }
    // Writes work again once the scope ends. The earlier update to 'X' was refused, so only Luis
    // changes.
    EXPECT_EQ(
        recordset_execute(nullptr, "update customers set name = 'Y' where id = 2", db_.conn()), 0);
    EXPECT_EQ(db_.scalar("select group_concat(name) from customers"), "Rosa,Y");
}

// Purchases and sales of two users in January 2024.
class OperationsQuery : public DatabaseTest {
  protected:
    void SetUp() override {
        db_.exec("insert into users (id, first_name, last_name, username) values "
                 "(10, 'Lucia', 'Paredes', 'lucia'), (11, 'Jorge', 'Salazar', 'jorge')");
        db_.exec("insert into products (id, natural_key, name) values (5, 'POL001', 'Polo')");
        db_.exec("insert into sale_documents (id, date, status, created_by) values "
                 "(1, '2024-01-10 10:00:00', 'C', 10), (2, '2024-01-12 09:00:00', 'A', 11)");
        db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
                 "product_name, product_quantity) values (1, 5, 'Polo', 2)");
        db_.exec("insert into purchase_documents (id, date, status, created_by) values "
                 "(8, '2024-01-11', 'C', 10), (9, '2024-01-13', 'A', 11)");
    }

    // "type id" of every document listed.
    std::vector<std::string> listed(const operations_filter &filter) {
        std::vector<std::string> documents;
        const std::optional<std::string> sql = operations_query(filter);
        EXPECT_TRUE(sql.has_value());
        // An empty SQL text means no kind is selected, so there is nothing to run.
        if (!sql || sql->empty()) return documents;
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), sql->c_str(), db_.conn()), 0) << *sql;
        // Columns count from 1: column 3 holds the kind letter and column 1 the id.
        for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get()))
            documents.push_back(std::string(record_column_value(row, 3)) + " " +
                                record_column_value(row, 1));
        return documents;
    }

    static operations_filter january() {
        operations_filter filter;
        filter.from = "20240101";
        filter.to = "20240131";
        return filter;
    }
};

using documents = std::vector<std::string>;

TEST_F(OperationsQuery, EveryKindNewestFirst) {
    // Ordered by date, newest first: purchase 9 on the 13th, sale 2 on the 12th, purchase 8 on the
    // 11th and sale 1 on the 10th.
    EXPECT_EQ(listed(january()), (documents{"P 9", "S 2", "P 8", "S 1"}));
}

// Both kinds on one day: by id, whatever the kind, status or time of day;
// one kind alone: by status, then id, as the document picker lists them.
TEST_F(OperationsQuery, WithinADayDocumentsComeInTheOrderOfTheirIds) {
    db_.exec("insert into sale_documents (id, date, status, created_by) values "
             "(31, '2024-01-20 08:00:00', 'C', 10), (29, '2024-01-20 18:00:00', 'A', 11)");
    db_.exec("insert into purchase_documents (id, date, status, created_by) values "
             "(30, '2024-01-20 07:00:00', 'C', 10), (28, '2024-01-20', 'C', 11)");
    // All four documents of 2024-01-20 come first, in id order from 28 to 31, although 30 is the
    // earliest in the day and 29 the latest.
    EXPECT_EQ(listed(january()),
              (documents{"P 28", "S 29", "P 30", "S 31", "P 9", "S 2", "P 8", "S 1"}));
    operations_filter sales = january();
    sales.purchases_in_force = sales.purchases_annulled = false;
    // With sales alone, 29 ('A') comes before 31 ('C') because status sorts ahead of id.
    EXPECT_EQ(listed(sales), (documents{"S 29", "S 31", "S 2", "S 1"}));
}

TEST_F(OperationsQuery, TheCheckBoxesChooseKindAndStatus) {
    operations_filter filter = january();
    filter.purchases_annulled = false;
    filter.sales_in_force = false;
    // Only purchases in force and annulled sales are left on, so 'C' marks a document in force and
    // 'A' an annulled one: sale 2 and purchase 8 remain.
    EXPECT_EQ(listed(filter), (documents{"S 2", "P 8"}));
    filter.purchases_in_force = false;
    EXPECT_EQ(listed(filter), (documents{"S 2"}));
    filter.sales_annulled = false;
    // With every box cleared the result is an empty string, not an empty optional, and listed
    // turns it into an empty list.
    EXPECT_EQ(operations_query(filter), std::string());
}

TEST_F(OperationsQuery, ACashierSeesOnlyOwnDocuments) {
    operations_filter filter = january();
    filter.cashier_user_id = "10";
    EXPECT_EQ(listed(filter), (documents{"P 8", "S 1"}));
    // A cashier id that is not a plain number makes operations_query return no value at all.
    filter.cashier_user_id = "10 or 1=1";
    EXPECT_FALSE(operations_query(filter).has_value());
}

TEST_F(OperationsQuery, TheSearchFindsADocumentByItsProductsAsTyped) {
    operations_filter filter = january();
    filter.search = "POL";
    // 'POL' matches the product on sale 1's only line. Purchases have no lines, so none of them
    // match.
    EXPECT_EQ(listed(filter), (documents{"S 1"}));
    filter.search = "O'Brien%";
    // The quote and the percent sign are searched as typed: the query still runs, which listed
    // checks, and it finds nothing.
    EXPECT_EQ(listed(filter), documents{});
}

} // namespace
