#include "store_reports/store_report_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/records/statement.h"
#include "reports/report_rules.h"
#include "support/test_database.h"

namespace {

// A store (1) of four products of one supplier, all with a category,
// subcategory, segment, size and colour, and the sales that tell them apart:
//   1 POL  stock 0, sold 2024-03-10 (confirmed)
//   2 JEA  stock 0, sold 2024-01-05 (confirmed) and 2024-03-12 (annulled)
//   3 CAS  stock 5, sold 2024-03-10 (confirmed, twice the quantity of POL)
//   4 GOR  stock 2, never sold; its detail in store 2 only has stock too
class StoreReports : public DatabaseTest {
  protected:
    void SetUp() override {
        db_.exec("insert into users (id, first_name, last_name, username) values (1, 'Ana', "
                 "'Ruiz', 'ana')");
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values (1, 'SUP1', "
                 "'Textil')");
        db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) values "
                 "('01', '00', 'Caballero', 'CAB'), ('01', '01', 'Polos', 'POL')");
        db_.exec("insert into biz_segments (id, desc1) values (1, 'Adulto')");
        db_.exec("insert into sizes (id, desc1) values (1, 'M')");
        db_.exec("insert into colors (id, desc1) values (1, 'Negro')");
        db_.exec("insert into products (id, natural_key, name, supplier_id, category_id, "
                 "subcategory_id, segment_id, size_id, color_id) values "
                 "(1, 'POL', 'Polo', 1, 1, 1, 1, 1, 1), (2, 'JEA', 'Jean', 1, 1, 1, 1, 1, 1), "
                 "(3, 'CAS', 'Casaca', 1, 1, 1, 1, 1, 1), (4, 'GOR', 'Gorra', 1, 1, 1, 1, 1, 1)");
        db_.exec("insert into store_product_details (id, product_id, store_id, "
                 "frontshop_quantity, backroom_quantity, reorder_level, enable) values "
                 "(1, 1, 1, 0, 0, 0, 1), (2, 2, 1, 0, 0, 0, 1), (3, 3, 1, 3, 2, 1, 1), "
                 "(4, 4, 1, 2, 0, 2, 1), (5, 4, 2, 9, 0, 0, 1)");
        db_.exec("insert into sale_documents (id, date, status, customer_id, created_by, "
                 "derived_total) values (1, '2024-03-10 10:00:00', 'C', 7, 1, 30), "
                 "(2, '2024-01-05 09:00:00', 'C', 7, 1, 50), "
                 "(3, '2024-03-12 11:00:00', 'A', 7, 1, 50)");
        db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
                 "store_product_detail_id, product_name, product_quantity, product_price) values "
                 "(1, 1, 1, 'Polo', 1, 10), (1, 3, 3, 'Casaca', 2, 10), (2, 2, 2, 'Jean', 1, 50), "
                 "(3, 2, 2, 'Jean', 1, 50)");
    }

    std::vector<std::string> column(const std::optional<std::string> &sql, int col = 1) {
        std::vector<std::string> values;
        EXPECT_TRUE(sql.has_value());
        if (!sql) return values;
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), sql->c_str(), db_.conn()), 0) << *sql;
        for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get())) {
            const char *value = record_column_value(row, col);
            values.push_back(value ? value : "<null>");
        }
        return values;
    }

    // The query as the report window composes it for store 1.
    static std::optional<std::string> as_window_runs(const char *select, const char *suffix = "",
                                                     const char *start = nullptr,
                                                     const char *end = nullptr) {
        report_info_bean_t info =
            report_info_bean_alloc(start ? invRPT_MENU_FILTER_BY_DATE_RANGE : 0, 0, 0, 0);
        report_info_bean_set_sql_select(info, select);
        report_info_bean_set_sql_select_suffix(info, suffix);
        report_info_bean_set_start_date(info, start);
        report_info_bean_set_end_date(info, end);
        std::optional<std::string> query = report_compose_query(info, "1", "");
        report_info_bean_free(info);
        return query;
    }
};

using texts = std::vector<std::string>;

TEST_F(StoreReports, AlmostDisabledListsStocklessProductsNotSoldInForceSinceTheCutOff) {
    // JEA's last confirmed sale is before the cut-off (its later sale is
    // annulled); POL sold after it.
    EXPECT_EQ(column(almost_disabled_query("1", "2024-03-01")), texts{"JEA"});
    EXPECT_EQ(column(almost_disabled_query("1", "2023-12-01")), texts{});
    db_.exec("insert into store_product_details (id, product_id, store_id, frontshop_quantity, "
             "backroom_quantity, enable) values (6, 1, 2, 0, 0, 1)");
    db_.exec("update sale_document_line_items set store_product_detail_id = 6 where "
             "product_id = 1");
    // A sale of another store does not count as sold here.
    const std::optional<std::string> both = almost_disabled_query("1", "2024-03-01");
    EXPECT_EQ(column(as_window_runs(both->c_str(), " order by 1")), (texts{"JEA", "POL"}));
    EXPECT_FALSE(almost_disabled_query("1 or 1=1", "2024-03-01"));
    EXPECT_FALSE(almost_disabled_query("1", "2024-03-01') --"));
}

TEST_F(StoreReports, UnsalableListsProductsInStockNotSoldInForceInThePeriod) {
    const auto unsalable = [this](const char *start, const char *end) {
        std::optional<std::string> sql = unsalable_products_query("1", start, end);
        return column(sql ? as_window_runs(sql->c_str(), " order by 1") : sql);
    };
    EXPECT_EQ(unsalable("2024-03-01", "2024-03-31"), texts{"GOR"});
    EXPECT_EQ(unsalable("2024-03-11", "2024-03-31"), (texts{"CAS", "GOR"}));
    // The last day counts whole.
    EXPECT_EQ(unsalable("2024-02-01", "2024-03-10"), texts{"GOR"});
}

TEST_F(StoreReports, BestSellersByQuantityThenCodeCutToTheRowsShown) {
    db_.exec("insert into sale_documents (id, date, status) values (4, '2024-03-20', 'C')");
    db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
             "store_product_detail_id, product_quantity) values (4, 1, 1, 1)");
    const auto best = [this](int rows, const char *start, const char *end) {
        return column(as_window_runs(QUERY_HOT_PRODUCTS_REPORT, hot_products_suffix(rows).c_str(),
                                     start, end),
                      2);
    };
    EXPECT_EQ(best(10, "2024-03-01", "2024-03-31"), (texts{"CAS", "POL"}));
    EXPECT_EQ(best(1, "2024-03-01", "2024-03-31"), texts{"CAS"});
    // Two each in January to March: equal quantities in code order.
    EXPECT_EQ(best(10, "2024-01-01", "2024-03-20"), (texts{"CAS", "POL", "JEA"}));
    EXPECT_EQ(best(10, "2024-03-21", "2024-03-31"), texts{});
}

TEST_F(StoreReports, SoldOnADayListsTheLinesOfItsSalesInForce) {
    EXPECT_EQ(column(sold_on_day_query("1", "2024-03-10")), (texts{"POL", "CAS"}));
    EXPECT_EQ(column(sold_on_day_query("1", "2024-03-12")), texts{});
    EXPECT_FALSE(sold_on_day_query("1", "10/03/2024"));
}

TEST_F(StoreReports, ProductReportsShowTheirRows) {
    EXPECT_EQ(column(as_window_runs(QUERY_ALL_PRODUCTS_REPORT, " order by 1")),
              (texts{"CAS", "GOR", "JEA", "POL"}));
    EXPECT_EQ(column(as_window_runs(QUERY_MINIMAL_STOCK_REPORT, " order by 1")),
              (texts{"GOR", "JEA", "POL"}));
    EXPECT_EQ(column(as_window_runs(QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT), 2), texts{"7"});
}

TEST_F(StoreReports, CustomerReports) {
    db_.exec("insert into customers (id, name, current_debt, enable) values (7, 'Rosa', 30, 1), "
             "(8, 'Luis', 0, 1), (9, 'Mara', 12.5, 0)");
    db_.exec("insert into receipts (id, type, document_id, customer_id, status, created_at) values "
             "(1, '1', 1, 7, 'C', '2024-03-10'), (2, '7', 0, 7, 'C', '2024-03-15')");
    db_.exec("insert into payments (receipt_id, type, total) values (1, '13', 30), "
             "(2, '1', 50)");
    EXPECT_EQ(column(QUERY_CUSTOMERS_DEBTORS_REPORT), (texts{"Rosa", "Mara"}));
    EXPECT_EQ(column(customer_debt_diary_query("7"), 6), (texts{"30.00", "-50.00"}));
    EXPECT_EQ(column(QUERY_CUSTOMERS_SALES_NUMBER_REPORT, 2), (texts{"1", "0", "0"}));
    EXPECT_EQ(column(customer_sales_query("7")), texts{"1"});
    EXPECT_FALSE(customer_sales_query("7 or 1=1"));
    EXPECT_EQ(customer_report_line(db_.conn(), "9"), "Mara: Debt=12.50");
    db_.exec("update customers set current_debt = null where id = 8");
    EXPECT_EQ(customer_report_line(db_.conn(), "8"), "Luis: Debt=");
}

TEST_F(StoreReports, CardPaymentsOfADaySummedPerCardType) {
    db_.exec("insert into lut_income_card_types (id, name) values (1, 'VISA'), (2, 'AMEX')");
    db_.exec("insert into receipts (id, type, date, status) values (1, '1', '2024-03-10 "
             "10:00:00', 'C'), (2, '1', '2024-03-10 18:00:00', 'C'), (3, '1', '2024-03-10', 'A'), "
             "(4, '1', '2024-03-11', 'C')");
    db_.exec("insert into payments (receipt_id, type, total, card_type_id) values "
             "(1, '14', 10, 1), (2, '14', 15, 1), (3, '14', 99, 1), (4, '14', 7, 2)");
    EXPECT_EQ(column(card_payments_query("2024-03-10"), 3), texts{"25.00"});
    EXPECT_EQ(column(card_payments_query("2024-03-09")), texts{});
}

TEST_F(StoreReports, CreditNotesOfThePeriodWhateverTheirStatus) {
    db_.exec("insert into customers (id, name) values (7, 'Rosa')");
    db_.exec("insert into credit_notes (id, customer_id, date, status, created_by) values "
             "(1, 7, '2024-01-05', 'C', 1), (2, 7, '2024-03-10 12:00:00', 'A', 1)");
    EXPECT_EQ(column(as_window_runs(QUERY_CREDIT_NOTES_REPORT, "", "2024-03-01", "2024-03-10")),
              texts{"2"});
    db_.exec("insert into debit_notes (id, supplier_id, date, status, created_by, created_at) "
             "values (1, 1, '2024-01-01', 'C', 1, '2024-03-10 09:00:00')");
    EXPECT_EQ(
        column(as_window_runs(QUERY_RECEIVED_CREDIT_NOTES_REPORT, "", "2024-03-01", "2024-03-10")),
        texts{"1"});
}

TEST_F(StoreReports, ASettingCountsAsItsDefaultWhenMissingAndAsZeroWhenNotANumber) {
    db_.exec("insert into settings (var, value, enable) values ('rpt-hot-products-rows-to-show', "
             "'abc', 1), ('rpt-unsalable-products', '4', 1)");
    bizcfg_t cfg = db_.register_settings();
    EXPECT_EQ(report_setting_number(cfg, SETTING_REPORT_MONTHS, 3), 4);
    EXPECT_EQ(report_setting_number(cfg, SETTING_REPORT_HOT_ROWS, 20), 0);
    EXPECT_EQ(report_setting_number(cfg, SETTING_REPORT_DAYS_UNSOLD, 30), 30);
    EXPECT_EQ(hot_products_suffix(-3).substr(hot_products_suffix(-3).size() - 8), " limit 0");
}

} // namespace
