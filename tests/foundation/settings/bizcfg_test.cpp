/*
 * Tests the business settings object in four areas. It loads name and value rows from a settings
 * query, pulling out the store id and keeping the rest as a list. It holds a transaction date in
 * both a plain and a dashed form, and it builds date literals through the database dialect. It
 * also looks up the rate in force on a date from stored rate periods. The fixture seeds rates 1
 * and 2 and allocates `cfg_` before each test, so rate tests only add periods. Settings tests
 * insert their rows first and then load an object of their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/settings/bizcfg.h"
#include "support/test_database.h"

namespace {

class BizcfgTest : public DatabaseTest {
  protected:
    void SetUp() override {
        // Rate id 1 is the one `bizcfg_get_VAT` reads and id 2 the one `bizcfg_get_GPM` reads, as
        // the periods added in the rate tests show.
        db_.exec("insert into pricing_rates (id, name) values (1, 'VAT'), (2, 'GPM')");
        // Allocated with no settings query; the fixture object serves only the date and rate
        // tests.
        cfg_ = bizcfg_alloc(db_.conn(), nullptr);
    }
    void TearDown() override { bizcfg_free(cfg_); }

    // Builds the row by concatenation: `value` goes in unquoted as a number, the dates are quoted,
    // and a null `until` becomes SQL NULL, an open period. For example, `(1, "1800", "2024-03-01",
    // nullptr)` gives `values (1, 1800, '2024-03-01', NULL)`.
    void add_period(int rate, const char *value, const char *from, const char *until) {
        db_.exec("insert into pricing_rate_details (pricing_rate_id, value, effect_date, end_date) "
                 "values (" +
                 std::to_string(rate) + ", " + value + ", '" + from + "', " +
                 (until != nullptr ? "'" + std::string(until) + "'" : "NULL") + ")");
    }

    bizcfg_t cfg_ = nullptr;
};

} // namespace

TEST_F(BizcfgTest, LoadingTakesTheStoreIdAndKeepsOtherSettingsInOrder) {
    // The rows include a duplicate `schema-version` and a disabled row (`enable` 0), so the test
    // can check which duplicate wins and that disabled rows are dropped.
    db_.exec("insert into settings (var, value, enable) values "
             "('schema-version', '1.4', 1), ('main-store-id', '2', 1), "
             "('rpt-hot-products-rows-to-show', '20', 1), ('schema-version', '9.9', 1), "
             "('rpt-unsalable-products', '90', 0)");
    bizcfg_t cfg = db_.register_settings();
    ASSERT_NE(cfg, nullptr);
    // The text `'2'` comes back as the number 2 through the store id key, not through the value
    // list.
    EXPECT_EQ(bizcfg_get(cfg, BIZCFG_STORE_ID), 2u);
    EXPECT_EQ(bizcfg_get_value(cfg, "main-store-id"), nullptr) << "taken, not kept";
    EXPECT_STREQ(bizcfg_get_value(cfg, "schema-version"), "1.4") << "the first row returned wins";
    EXPECT_STREQ(bizcfg_get_value(cfg, "rpt-hot-products-rows-to-show"), "20");
    EXPECT_EQ(bizcfg_get_value(cfg, "rpt-unsalable-products"), nullptr) << "disabled";
    // The loaded object is the one the test database holds under `bizcfg_free`, so this test does
    // not free `cfg` itself.
    EXPECT_EQ(objects_get<&bizcfg_free>(db_.objects()), cfg);
}

TEST_F(BizcfgTest, RowWithoutValueIsSkippedAndLoadingGoesOn) {
    db_.exec("insert into settings (var, value) values ('schema-version', NULL), "
             "('main-store-id', NULL), ('rpt-hot-products-rows-to-show', '20'), "
             "('main-store-id', '3')");
    // The custom query has no `enable` filter, and `order by id` keeps insert order, so the null
    // `main-store-id` row comes before the `'3'` row.
    bizcfg_t cfg = bizcfg_alloc(db_.conn(), "select var, value from settings order by id");
    EXPECT_EQ(bizcfg_get_value(cfg, "schema-version"), nullptr);
    EXPECT_STREQ(bizcfg_get_value(cfg, "rpt-hot-products-rows-to-show"), "20");
    // The earlier null `main-store-id` row did not stop loading; the later row still sets the id
    // to 3.
    EXPECT_EQ(bizcfg_get(cfg, BIZCFG_STORE_ID), 3u);
    bizcfg_free(cfg);
}

TEST_F(BizcfgTest, FailedSettingsQueryLeavesNoSettings) {
    // The failing query writes to stderr; capturing it keeps the test output quiet.
    testing::internal::CaptureStderr();
    bizcfg_t cfg = bizcfg_alloc(db_.conn(), "select var, value from no_such_table");
    testing::internal::GetCapturedStderr();
    // A failed query still yields an object, with store id 0 and an empty settings list.
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(bizcfg_get(cfg, BIZCFG_STORE_ID), 0u);
    EXPECT_EQ(lomi_list_get_size(cfg->settings_l), 0);
    bizcfg_free(cfg);
}

TEST_F(BizcfgTest, TransactionDateKeepsBothFormsInStep) {
    EXPECT_STREQ(bizcfg_set_transaction_date(cfg_, "20240229"), "20240229");
    EXPECT_STREQ(bizcfg_get_transaction_date(cfg_), "20240229");
    EXPECT_STREQ(bizcfg_get_transaction_date_iso_dashes(cfg_), "2024-02-29");

    testing::internal::CaptureStderr();
    // The text `"2024"` is too short, and `"2024-02-2"` is neither eight digits nor a full dashed
    // date.
    EXPECT_EQ(bizcfg_set_transaction_date(cfg_, "2024"), nullptr);
    EXPECT_EQ(bizcfg_set_transaction_date(cfg_, "2024-02-2"), nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(bizcfg_get_transaction_date(cfg_), "20240229") << "a refused date changes nothing";

    // A null date is not refused: it clears both forms, and the call returns null.
    EXPECT_EQ(bizcfg_set_transaction_date(cfg_, nullptr), nullptr);
    EXPECT_EQ(bizcfg_get_transaction_date(cfg_), nullptr);
    EXPECT_EQ(bizcfg_get_transaction_date_iso_dashes(cfg_), nullptr);
}

// Eight digits get their dashes in a new text of 11 bytes; anything else is
// refused, so that no caller reads past a short text or stores a date that is
// not one.
TEST(BizcfgDates, ConvertingATransactionDateGivesANewDashedTextOrNull) {
    const struct {
        const char *typed;
        const char *dashed;
    } cases[] = {
        {"20240229", "2024-02-29"}, {"20241301", "2024-13-01"}, // the calendar is the caller's
        {nullptr, nullptr},         {"", nullptr},
        {"2024031", nullptr},       {"202403011", nullptr},
        {"2024-3-1", nullptr},      {"2024ab01", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(null)");
        char *dashed = bizcfg_convert_transaction_date_helper(c.typed);
        EXPECT_STREQ(dashed, c.dashed);
        // The result is a new allocation, freed here; the refused cases return null, which `free`
        // accepts.
        std::free(dashed);
    }
}

TEST_F(BizcfgTest, SmartDateLiteralTakesBothDateForms) {
    char a[I_DIALECT_DATE_LITERAL_SIZE];
    char b[I_DIALECT_DATE_LITERAL_SIZE];
    EXPECT_STREQ(call_IDialect_getDatTimeStringSmart(db_.dialect(), "20240301", a),
                 "datetime('2024-03-01')");
    // The dashed form gives the same literal as the eight-digit form.
    EXPECT_STREQ(call_IDialect_getDatTimeStringSmart(db_.dialect(), "2024-03-01", b), a);
    EXPECT_EQ(call_IDialect_getDatTimeStringSmart(db_.dialect(), "2024031", a), nullptr);
    EXPECT_EQ(call_IDialect_getDatTimeStringSmart(db_.dialect(), nullptr, a), nullptr);
    EXPECT_EQ(call_IDialect_getDatTimeStringSmart(nullptr, "20240301", a), nullptr);
    testing::internal::CaptureStderr();
    // Text that is not a date, and a month of 13, both return null and write to stderr.
    EXPECT_EQ(call_IDialect_getDatTimeStringSmart(db_.dialect(), "2024'); --", a), nullptr);
    EXPECT_EQ(call_IDialect_getDatTimeStringSmart(db_.dialect(), "20241301", a), nullptr);
    testing::internal::GetCapturedStderr();
}

TEST_F(BizcfgTest, RateInForceAtADate) {
    // VAT is 1600 from 2023-01-01 until 2024-03-01, then 1800 with no end. GPM is 1850.5 from
    // 2024-02-29.
    add_period(1, "1600", "2023-01-01", "2024-03-01");
    add_period(1, "1800", "2024-03-01", nullptr);
    add_period(2, "1850.5", "2024-02-29", nullptr);
    struct Case {
        const char *date;
        double vat;
        double gpm;
    };
    // The expected rates are the stored values with the fraction dropped, divided by 10000. For
    // example, 1850.5 becomes 1850 and then 0.185. The start day counts as in force and the end
    // day does not.
    const Case cases[] = {
        {"2022-12-31", 0.0, 0.0},    // before any period
        {"2023-01-01", 0.16, 0.0},   // the start day is in force
        {"2024-02-29", 0.16, 0.185}, // the fraction of a stored value is dropped
        {"2024-03-01", 0.18, 0.185}, // the end day is not: the next period is
        {"2030-06-15", 0.18, 0.185}, // an open period has no end
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_DOUBLE_EQ(bizcfg_get_VAT(cfg_, c.date), c.vat);
        EXPECT_DOUBLE_EQ(bizcfg_get_GPM(cfg_, c.date), c.gpm);
    }
}

TEST_F(BizcfgTest, RateOfADateWithATimeIsTheRateOfItsDay) {
    add_period(1, "1800", "2024-03-01", nullptr);
    // The time part is ignored, so the last second of 2024-03-01 falls in the period starting that
    // day.
    EXPECT_DOUBLE_EQ(bizcfg_get_VAT(cfg_, "2024-03-01 23:59:59"), 0.18);
}

TEST_F(BizcfgTest, RateOfSomethingThatIsNotADateIsZeroAndRunsNothing) {
    // An open period from 2000 exists, so a 0.0 result can only mean the date was refused, not
    // that no period matched.
    add_period(1, "1800", "2000-01-01", nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_DOUBLE_EQ(bizcfg_get_VAT(cfg_, "x') or 1=1 --"), 0.0);
    EXPECT_DOUBLE_EQ(bizcfg_get_VAT(cfg_, nullptr), 0.0);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
}

TEST(BizcfgSeeded, StartupSettingsAndRatesOfANewInstallation) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    bizcfg_t cfg = db.register_settings();
    EXPECT_EQ(bizcfg_get(cfg, BIZCFG_STORE_ID), 1u);
    EXPECT_STREQ(bizcfg_get_value(cfg, "rpt-hot-products-rows-to-show"), "20");
    EXPECT_DOUBLE_EQ(bizcfg_get_VAT(cfg, "2024-06-01"), 0.18);
    EXPECT_DOUBLE_EQ(bizcfg_get_GPM(cfg, "2024-06-01"), 0.30);
}
