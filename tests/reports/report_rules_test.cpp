/*
 * Checks report query composition, the supplier-id filter, disabling store products and the role
 * check for it. report_compose_query fills only the first PID with the store id. It swaps
 * PDATE_STAR and PDATE__END for the dates only when the bean has the date-range bit and both
 * dates. The filter text goes between the select and its suffix. Any refused value gives a result
 * that tests false instead of a query. The disabling tests run on a fixture database with three
 * store products of store 1.
 */
#include "reports/report_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entities/users/credentials.h"
#include "support/test_database.h"

namespace {

struct BeanDeleter {
    void operator()(_report_info_bean *bean) const { report_info_bean_free(bean); }
};
using BeanPtr = std::unique_ptr<_report_info_bean, BeanDeleter>;

// Builds a bean with only the menu bits set and the other three flags zero. A null text argument
// leaves that field null.
BeanPtr report(int bits, const char *select, const char *suffix = nullptr,
               const char *start = nullptr, const char *end = nullptr) {
    BeanPtr bean(report_info_bean_alloc(bits, 0, 0, 0));
    report_info_bean_set_sql_select(bean.get(), select);
    report_info_bean_set_sql_select_suffix(bean.get(), suffix);
    report_info_bean_set_start_date(bean.get(), start);
    report_info_bean_set_end_date(bean.get(), end);
    return bean;
}

TEST(ReportQuery, PlaceholdersAreFilledOnceAndFilterAndSuffixFollowAsTheyAre) {
    const int dates = invRPT_MENU_FILTER_BY_DATE_RANGE;
    // The text holds two PIDs. The expected strings below show that only the first becomes the
    // store id and the second stays literal.
    const char *with_dates = "s where d >= DATE('PDATE_STAR') and d <= DATE('PDATE__END') "
                             "and store = PID and other = PID";
    struct Case {
        const char *name;
        BeanPtr bean;
        std::string filter;
        std::string expected;
    } cases[] = {
        {"no date bit: the dates stay words",
         report(0, with_dates, nullptr, "2024-01-01", "2024-01-31"), "",
         "s where d >= DATE('PDATE_STAR') and d <= DATE('PDATE__END') and store = 1 and other = "
         "PID"},
        {"date bit and both dates", report(dates, with_dates, nullptr, "2024-01-01", "2024-01-31"),
         "",
         "s where d >= DATE('2024-01-01') and d <= DATE('2024-01-31') and store = 1 and other = "
         "PID"},
        {"date bit but no end date", report(dates, with_dates, nullptr, "2024-01-01"), "",
         "s where d >= DATE('PDATE_STAR') and d <= DATE('PDATE__END') and store = 1 and other = "
         "PID"},
        {"filter then suffix, nothing between",
         report(invRPT_MENU_FILTER, "select * from t where 1", " order by 1"),
         " and suppliers.id in (3)", "select * from t where 1 and suppliers.id in (3) order by 1"},
    };
    // Each case owns its bean, and an empty filter adds nothing. For example, without the date
    // bit, or with only a start date, the date words stay as written while PID is still filled
    // with "1".
    for (Case &c : cases)
        EXPECT_EQ(report_compose_query(c.bean.get(), "1", c.filter), c.expected) << c.name;
}

// A store id with more than digits, a null store when the query has PID, a start date holding a
// quote, and a null select each compose nothing. A query without PID composes even with a null
// store.
TEST(ReportQuery, RefusedValuesComposeNothing) {
    const int dates = invRPT_MENU_FILTER_BY_DATE_RANGE;
    EXPECT_FALSE(report_compose_query(report(0, "where store = PID").get(), "1 or 1=1", ""));
    EXPECT_FALSE(report_compose_query(report(0, "where store = PID").get(), nullptr, ""));
    EXPECT_FALSE(report_compose_query(
        report(dates, "d = 'PDATE_STAR'", nullptr, "2024-01-01' or '1", "2024-01-31").get(), "1",
        ""));
    EXPECT_FALSE(report_compose_query(report(0, nullptr).get(), "1", ""));
    EXPECT_EQ(report_compose_query(report(0, "select 1").get(), nullptr, ""), "select 1")
        << "a query without PID needs no store";
}

// Ids are joined with commas inside " and suppliers.id in (...)". An empty list gives an empty
// string, and one non-integer id refuses the whole list rather than being dropped.
TEST(ReportQuery, SupplierFilterTakesIntegerIdsOnly) {
    EXPECT_EQ(report_supplier_filter({"3", "7"}), " and suppliers.id in (3,7)");
    EXPECT_EQ(report_supplier_filter({}), "");
    EXPECT_FALSE(report_supplier_filter({"3", "7) or (1=1"}));
}

class ReportDisabling : public DatabaseTest {
  protected:
    // All three rows are expected to start enabled, as the untouched case reads "1,2,3".
    void SetUp() override {
        db_.exec("insert into store_product_details (id, store_id, product_id) values "
                 "(1, 1, 1), (2, 1, 2), (3, 1, 3)");
    }
    // Returns the ids of the enabled rows in ascending order joined by commas, for example "2"
    // once 1 and 3 are disabled.
    std::string enabled() {
        return db_.scalar("select group_concat(id) from (select id from store_product_details "
                          "where enable = 1 order by id)");
    }
};

TEST_F(ReportDisabling, DisablesExactlyTheChosenStoreProducts) {
    EXPECT_EQ(report_disable_store_products(db_.conn(), {"1", "3"}), 1);
    EXPECT_EQ(enabled(), "2");
}

TEST_F(ReportDisabling, AnIdThatIsNotANumberDisablesNothing) {
    // One bad id makes the whole call return 0 and leaves even the valid id 1 enabled. An empty
    // list returns 0 as well.
    EXPECT_EQ(report_disable_store_products(db_.conn(), {"1", "2) or (1=1"}), 0);
    EXPECT_EQ(report_disable_store_products(db_.conn(), {}), 0);
    EXPECT_EQ(enabled(), "1,2,3");
}

TEST(ReportDisablingRole, OnlyAnAdministratorMayDisable) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    db.register_settings();
    // For each role, a user named after it is created and given that role through the roles table.
    // Its credentials are then loaded, and only the admin may disable. Null credentials are
    // refused.
    for (const char *role : {"admin", "supervisor"}) {
        db.exec(std::string("insert into users (username) values ('") + role + "')");
        const std::string id =
            db.scalar(std::string("select id from users where username = '") + role + "'");
        db.exec("insert into ascribes (user_id, role_id) select " + id +
                ", id from roles where name = '" + role + "'");
        credentials_t cred = credentials_alloc(db.conn(), role, id.c_str(), nullptr);
        credentials_loading_user(cred);
        EXPECT_EQ(report_may_disable_products(cred), std::string(role) == "admin") << role;
        credentials_free(cred);
    }
    EXPECT_FALSE(report_may_disable_products(nullptr));
}

} // namespace
