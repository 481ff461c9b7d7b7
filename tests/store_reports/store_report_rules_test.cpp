/*
 * Tests for the SQL behind the store reports, run against small SQLite stores. StoreReports seeds
 * four products and three sales, then checks what each query builder or statement returns:
 * `column` reads one column, and `as_window_runs` composes a query the way a report window does
 * for store 1. GroupedReports adds rows step by step, and the steps stay for the steps after them;
 * after each step it checks that every reshaped report gives the same text dump as the longer
 * statement written out here. GeneratedStoreReports builds one generated store for the whole suite
 * and checks two things: reshaped statements match their former forms row for row, and a report
 * read in parts gives the rows of its whole statement.
 */
#include "store_reports/store_report_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "reports/report_rules.h"
#include "store_generator.h"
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
    // Customers are not inserted here, so sale_documents.customer_id 7 matches a customer only in
    // tests that add one. Sale 3 has status 'A', and every check on sales "in force" depends on
    // that. The biz_lines codes '01'/'00' and '01'/'01' match category_id 1 and subcategory_id 1
    // once the statements CAST them to integers.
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
        // Stock is frontshop plus backroom: POL 0, JEA 0, CAS 3+2=5, GOR 2+0=2. Detail 5 puts GOR
        // in store 2 with 9, which no store-1 report may count. The reorder levels 0, 0, 1 and 2
        // are chosen so that POL (0<=0), JEA (0<=0) and GOR (2<=2) fall at or below them, and CAS
        // (5>1) does not.
        db_.exec("insert into store_product_details (id, product_id, store_id, "
                 "frontshop_quantity, backroom_quantity, reorder_level, enable) values "
                 "(1, 1, 1, 0, 0, 0, 1), (2, 2, 1, 0, 0, 0, 1), (3, 3, 1, 3, 2, 1, 1), "
                 "(4, 4, 1, 2, 0, 2, 1), (5, 4, 2, 9, 0, 0, 1)");
        db_.exec("insert into sale_documents (id, date, status, customer_id, created_by, "
                 "derived_total) values (1, '2024-03-10 10:00:00', 'C', 7, 1, 30), "
                 "(2, '2024-01-05 09:00:00', 'C', 7, 1, 50), "
                 "(3, '2024-03-12 11:00:00', 'A', 7, 1, 50)");
        // Sale 1 holds one POL and two CAS at 10 each, which makes its total of 30. Sales 2 and 3
        // each hold one JEA, and sale 3 is the annulled one.
        db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
                 "store_product_detail_id, product_name, product_quantity, product_price) values "
                 "(1, 1, 1, 'Polo', 1, 10), (1, 3, 3, 'Casaca', 2, 10), (2, 2, 2, 'Jean', 1, 50), "
                 "(3, 2, 2, 'Jean', 1, 50)");
    }

    // Reads the 1-based column `col` of every row in order and turns SQL NULL into "<null>". A
    // builder that returned no query fails the expectation and yields an empty list, so the
    // comparison that follows fails too instead of crashing.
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
                                                     const char *end = nullptr,
                                                     const std::string &filter = "") {
        // The date-range flag is set only when a start is given, so reports without a period
        // compose without one. A null start or end is passed on as it is.
        report_info_bean_t info =
            report_info_bean_alloc(start ? invRPT_MENU_FILTER_BY_DATE_RANGE : 0, 0, 0, 0);
        report_info_bean_set_sql_select(info, select);
        report_info_bean_set_sql_select_suffix(info, suffix);
        report_info_bean_set_start_date(info, start);
        report_info_bean_set_end_date(info, end);
        // The store id is passed as the text "1". `filter` is appended by the composer, and empty
        // means no supplier filter.
        std::optional<std::string> query = report_compose_query(info, "1", filter);
        report_info_bean_free(info);
        return query;
    }
};

using texts = std::vector<std::string>;

// With the cut-off 2023-12-01, JEA's confirmed sale of 2024-01-05 falls after it, so no stockless
// product is left unsold.
TEST_F(StoreReports, AlmostDisabledListsStocklessProductsNotSoldInForceSinceTheCutOff) {
    // JEA's last confirmed sale is before the cut-off (its later sale is
    // annulled); POL sold after it.
    EXPECT_EQ(column(almost_disabled_query("1", "2024-03-01")), texts{"JEA"});
    EXPECT_EQ(column(almost_disabled_query("1", "2023-12-01")), texts{});
    // Detail 6 is POL's detail in store 2, and moving POL's sale line onto it means store 1 no
    // longer sees that sale. POL then counts as unsold in store 1.
    db_.exec("insert into store_product_details (id, product_id, store_id, frontshop_quantity, "
             "backroom_quantity, enable) values (6, 1, 2, 0, 0, 1)");
    db_.exec("update sale_document_line_items set store_product_detail_id = 6 where "
             "product_id = 1");
    // A sale of another store does not count as sold here.
    const std::optional<std::string> both = almost_disabled_query("1", "2024-03-01");
    // Two rows now, so " order by 1" fixes their order for the comparison.
    EXPECT_EQ(column(as_window_runs(both->c_str(), " order by 1")), (texts{"JEA", "POL"}));
    // A store id that is not a plain integer, or a cut-off with text after the date, makes the
    // builder return no query at all.
    EXPECT_FALSE(almost_disabled_query("1 or 1=1", "2024-03-01"));
    EXPECT_FALSE(almost_disabled_query("1", "2024-03-01') --"));
}

TEST_F(StoreReports, UnsalableListsProductsInStockNotSoldInForceInThePeriod) {
    // A builder that fails passes its empty optional straight to `column`, which then records the
    // failure.
    const auto unsalable = [this](const char *start, const char *end) {
        std::optional<std::string> sql = unsalable_products_query("1", start, end);
        return column(sql ? as_window_runs(sql->c_str(), " order by 1") : sql);
    };
    // March: POL and CAS sold on 03-10 and JEA has no stock, so only GOR is in stock and unsold.
    // From 03-11, CAS's sale falls outside the period and CAS, with stock 5, joins GOR.
    EXPECT_EQ(unsalable("2024-03-01", "2024-03-31"), texts{"GOR"});
    EXPECT_EQ(unsalable("2024-03-11", "2024-03-31"), (texts{"CAS", "GOR"}));
    // The last day counts whole.
    EXPECT_EQ(unsalable("2024-02-01", "2024-03-10"), texts{"GOR"});
}

TEST_F(StoreReports, BestSellersByQuantityThenCodeCutToTheRowsShown) {
    // One more POL sold on 03-20 brings POL's March total to 2, tying CAS's 2. The tie is broken
    // by code, so CAS comes first, and a cut to one row keeps only CAS.
    db_.exec("insert into sale_documents (id, date, status) values (4, '2024-03-20', 'C')");
    db_.exec("insert into sale_document_line_items (sale_document_id, product_id, "
             "store_product_detail_id, product_quantity) values (4, 1, 1, 1)");
    // Column 2 holds the product code, and `rows` becomes the limit through hot_products_suffix.
    const auto best = [this](int rows, const char *start, const char *end) {
        return column(as_window_runs(QUERY_HOT_PRODUCTS_REPORT, hot_products_suffix(rows).c_str(),
                                     start, end),
                      2);
    };
    EXPECT_EQ(best(10, "2024-03-01", "2024-03-31"), (texts{"CAS", "POL"}));
    EXPECT_EQ(best(1, "2024-03-01", "2024-03-31"), texts{"CAS"});
    // Two each in January to March: equal quantities in code order.
    EXPECT_EQ(best(10, "2024-01-01", "2024-03-20"), (texts{"CAS", "POL", "JEA"}));
    // No sale lies after 03-20, so the period gives no rows rather than zero quantities.
    EXPECT_EQ(best(10, "2024-03-21", "2024-03-31"), texts{});
}

TEST_F(StoreReports, SoldOnADayListsTheLinesOfItsSalesInForce) {
    // Only sale 1 falls on 03-10, and its lines come in their own order, POL then CAS. On 03-12
    // the only sale is annulled.
    EXPECT_EQ(column(sold_on_day_query("1", "2024-03-10")), (texts{"POL", "CAS"}));
    EXPECT_EQ(column(sold_on_day_query("1", "2024-03-12")), texts{});
    // A day written as dd/mm/yyyy is not accepted, and no query is built.
    EXPECT_FALSE(sold_on_day_query("1", "10/03/2024"));
}

TEST_F(StoreReports, ProductReportsShowTheirRows) {
    // Every product of the catalogue, stocked or not, gets a row for store 1.
    EXPECT_EQ(column(as_window_runs(QUERY_ALL_PRODUCTS_REPORT, " order by 1")),
              (texts{"CAS", "GOR", "JEA", "POL"}));
    EXPECT_EQ(column(as_window_runs(QUERY_MINIMAL_STOCK_REPORT, " order by 1")),
              (texts{"GOR", "JEA", "POL"}));
    // One supplier row whose quantity is 0+0+5+2 = 7. GOR's 9 in store 2 is left out.
    EXPECT_EQ(column(as_window_runs(QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT), 2), texts{"7"});
}

TEST_F(StoreReports, CustomerReports) {
    // Customer 9 is disabled and still owes 12.5; customer 8 owes nothing.
    db_.exec("insert into customers (id, name, current_debt, enable) values (7, 'Rosa', 30, 1), "
             "(8, 'Luis', 0, 1), (9, 'Mara', 12.5, 0)");
    // Receipt 1 is tied to sale 1; receipt 2 has type '7' and no document.
    db_.exec("insert into receipts (id, type, document_id, customer_id, status, created_at) values "
             "(1, '1', 1, 7, 'C', '2024-03-10'), (2, '7', 0, 7, 'C', '2024-03-15')");
    db_.exec("insert into payments (receipt_id, type, total) values (1, '13', 30), "
             "(2, '1', 50)");
    // Luis, owing 0, is left out. Mara is listed although disabled.
    EXPECT_EQ(column(QUERY_CUSTOMERS_DEBTORS_REPORT), (texts{"Rosa", "Mara"}));
    // Column 6 of Rosa's diary shows receipt 1's payment as 30.00 and receipt 2's payment of 50 as
    // -50.00, both with two decimals.
    EXPECT_EQ(column(customer_debt_diary_query("7"), 6), (texts{"30.00", "-50.00"}));
    // Only Rosa's sale 1 has a receipt of type 1, so she counts one sale and the others none.
    EXPECT_EQ(column(QUERY_CUSTOMERS_SALES_NUMBER_REPORT, 2), (texts{"1", "0", "0"}));
    EXPECT_EQ(column(customer_sales_query("7")), texts{"1"});
    // As with the store id, a customer id that is not a plain integer gives no query.
    EXPECT_FALSE(customer_sales_query("7 or 1=1"));
    // The debt is printed with two decimals, 12.5 becoming 12.50.
    EXPECT_EQ(customer_report_line(db_.conn(), "9"), "Mara: Debt=12.50");
    db_.exec("update customers set current_debt = null where id = 8");
    // A NULL debt prints as nothing after "Debt=".
    EXPECT_EQ(customer_report_line(db_.conn(), "8"), "Luis: Debt=");
}

TEST_F(StoreReports, CardPaymentsOfADaySummedPerCardType) {
    db_.exec("insert into lut_income_card_types (id, name) values (1, 'VISA'), (2, 'AMEX')");
    // Receipts 1 and 2 fall on 03-10, one with a time and one late in the day. Receipt 3 is
    // annulled on the same day, and receipt 4 falls on the next day.
    db_.exec("insert into receipts (id, type, date, status) values (1, '1', '2024-03-10 "
             "10:00:00', 'C'), (2, '1', '2024-03-10 18:00:00', 'C'), (3, '1', '2024-03-10', 'A'), "
             "(4, '1', '2024-03-11', 'C')");
    db_.exec("insert into payments (receipt_id, type, total, card_type_id) values "
             "(1, '14', 10, 1), (2, '14', 15, 1), (3, '14', 99, 1), (4, '14', 7, 2)");
    // VISA on 03-10 sums 10+15 = 25.00 in column 3. The annulled 99 and AMEX's 7 of 03-11 do not
    // count.
    EXPECT_EQ(column(card_payments_query("2024-03-10"), 3), texts{"25.00"});
    EXPECT_EQ(column(card_payments_query("2024-03-09")), texts{});
}

TEST_F(StoreReports, CreditNotesOfThePeriodWhateverTheirStatus) {
    db_.exec("insert into customers (id, name) values (7, 'Rosa')");
    db_.exec("insert into credit_notes (id, customer_id, date, status, created_by) values "
             "(1, 7, '2024-01-05', 'C', 1), (2, 7, '2024-03-10 12:00:00', 'A', 1)");
    // Note 2, annulled at noon on the last day, is still counted: its status is not checked and
    // the end day counts whole. Note 1 of January falls outside the period.
    EXPECT_EQ(column(as_window_runs(QUERY_CREDIT_NOTES_REPORT, "", "2024-03-01", "2024-03-10")),
              texts{"2"});
    db_.exec("insert into debit_notes (id, supplier_id, date, status, created_by, created_at) "
             "values (1, 1, '2024-01-01', 'C', 1, '2024-03-10 09:00:00')");
    // The debit note's date lies in January, yet it is counted because its created_at, 03-10
    // 09:00, falls inside the period.
    EXPECT_EQ(
        column(as_window_runs(QUERY_RECEIVED_CREDIT_NOTES_REPORT, "", "2024-03-01", "2024-03-10")),
        texts{"1"});
}

TEST_F(StoreReports, ASettingCountsAsItsDefaultWhenMissingAndAsZeroWhenNotANumber) {
    // The hot-rows setting holds text that is not a number, and the months setting holds '4'. The
    // days-unsold setting is not stored at all.
    db_.exec("insert into settings (var, value, enable) values ('rpt-hot-products-rows-to-show', "
             "'abc', 1), ('rpt-unsalable-products', '4', 1)");
    bizcfg_t cfg = db_.register_settings();
    EXPECT_EQ(report_setting_number(cfg, SETTING_REPORT_MONTHS, 3), 4);
    EXPECT_EQ(report_setting_number(cfg, SETTING_REPORT_HOT_ROWS, 20), 0);
    EXPECT_EQ(report_setting_number(cfg, SETTING_REPORT_DAYS_UNSOLD, 30), 30);
    // A negative row count gives a limit of 0, not a negative limit.
    EXPECT_EQ(hot_products_suffix(-3).substr(hot_products_suffix(-3).size() - 8), " limit 0");
}

// The three reports that are computed by one grouped pass each, beside the
// straightforward forms they replaced (a sub-query per customer, the lines of
// the period joined one by one, a distinct list of the products sold): both
// must give the same columns, rows and order on every edge of the data.
constexpr const char *k_sales_per_customer_by_subquery =
    "select  clients.name as Customer , (select count(sale.id) from sale_documents sale cross join "
    "receipts r where sale.customer_id = clients.id and r.type=1 and r.document_id = sale.id) as "
    "sales from customers clients order by 2 desc, 1";

// The best sellers written line by line. PID, PDATE_STAR and PDATE__END are filled in when the
// report composes it with a period, and date(end, '+1 day') with `<` makes the whole last day
// count. The unary plus on docs.status keeps SQLite from using an index on that column.
constexpr const char *k_best_sellers_per_line =
    "with bl as materialized (select CAST (line_code AS INTEGER) as line, CAST (subline_code AS "
    "INTEGER) as subline, subline_code, name, short_name from biz_lines) "
    "select p.id, p.natural_key, subcat.short_name || '/' || color.desc1  || '/' || size.desc1  || "
    "'/' || p.name as desc, sum(line.product_quantity) as sold From sale_documents docs cross join "
    "sale_document_line_items line on docs.id = line.sale_document_id inner join "
    "store_product_details spd on line.store_product_detail_id = spd.id, suppliers, products p, bl "
    "subcat, colors color, sizes size Where spd.store_id=PID and spd.enable=1 and +docs.status = "
    "'C' and docs.date >= 'PDATE_STAR' and docs.date < date('PDATE__END', '+1 day') and "
    "spd.product_id = p.id and p.supplier_id = suppliers.id AND p.category_id = subcat.line AND "
    "p.subcategory_id = subcat.subline AND p.color_id = color.id AND p.size_id = size.id ";

// Appended to QUERY_STORE_PRODUCTS_REPORT: it keeps products in stock whose id is not among those
// with a confirmed sale in store PID between PSTART and the end of PEND.
constexpr const char *k_unsalable_by_distinct_list =
    " AND (spd.frontshop_quantity+spd.backroom_quantity)>0 AND p.id NOT IN (select distinct "
    "line.product_id From sale_documents doc cross join sale_document_line_items line on "
    "line.sale_document_id = doc.id inner join store_product_details spd on "
    "line.store_product_detail_id = spd.id Where spd.store_id=PID and +doc.status = 'C' and ( "
    "doc.date >= PSTART AND doc.date < date(PEND, '+1 day'))) ";

// The supplier totals summed straight per supplier, product by product, and
// the almost disabled products with the sold ones listed distinct.
constexpr const char *k_supplier_totals_per_product =
    "select suppliers.corporate_name as supplier, sum(spd.frontshop_quantity + "
    "spd.backroom_quantity) as quantity, sum(spd.frontshop_quantity) as tienda_qty, "
    "sum(spd.backroom_quantity) as store_qty from products p left join suppliers on p.supplier_id "
    "= suppliers.id left join store_product_details spd on p.id = spd.product_id and spd.store_id "
    "= PID group by suppliers.id";

// Appended to QUERY_ALL_PRODUCTS_REPORT: it keeps enabled, stockless products with no confirmed
// sale in store PSTORE2 after the cut-off, which is read with datetime().
constexpr const char *k_almost_disabled_by_distinct_list =
    " AND spd.enable = 1 AND (spd.frontshop_quantity+spd.backroom_quantity)=0 AND p.id NOT IN "
    "(select distinct line.product_id From sale_documents doc cross join sale_document_line_items "
    "line on line.sale_document_id = doc.id inner join store_product_details spd on "
    "line.store_product_detail_id = spd.id Where spd.store_id=PSTORE2 and spd.enable=1 and "
    "+doc.status = 'C' and doc.date>datetime(PCUTOFF)) ";

// Both store placeholders are filled with 1 and the cut-off as text. sql_fill's empty optional, if
// any, is returned as it is.
std::optional<std::string> almost_disabled_by_distinct_list(const char *cutoff_day) {
    const std::string former =
        std::string(QUERY_ALL_PRODUCTS_REPORT) + k_almost_disabled_by_distinct_list;
    return sql_fill(former.c_str(), {{"PID", SQL_INTEGER, "1"},
                                     {"PSTORE2", SQL_INTEGER, "1"},
                                     {"PCUTOFF", SQL_TEXT, cutoff_day}});
}

// The product reports beside the forms that looked up the category and the
// subcategory of every product apart.
constexpr const char *k_all_products_two_lookups =
    "with bl as materialized (select CAST (line_code AS INTEGER) as line, CAST (subline_code AS "
    "INTEGER) as subline, subline_code, name, short_name from biz_lines) "
    "select p.natural_key as nk, p.name as nombre, c.name as categoria, subcat.name as "
    "subcategoria, biz_s.desc1 as segmento, s.desc1 as tamaño, co.desc1 as color, seasons.desc1 as "
    "estacion, materials.desc1 as material, spd.frontshop_quantity as tienda,  "
    "spd.backroom_quantity as almacen, (spd.frontshop_quantity +  spd.backroom_quantity) as "
    "t_stock, suppliers.natural_key as supp, spd.id as hspd_id from products p left join bl c on "
    "p.category_id = c.line and c.subline_code = '00' left join bl subcat on p.category_id = "
    "subcat.line and p.subcategory_id = subcat.subline left join suppliers on p.supplier_id = "
    "suppliers.id left join biz_segments biz_s on p.segment_id = biz_s.id left join sizes s on "
    "p.size_id = s.id left join colors co on p.color_id = co.id left join biz_seasons as seasons "
    "on p.season_id = seasons.id left join biz_materials as materials on p.material_id = "
    "materials.id left join store_product_details spd on p.id = spd.product_id and spd.store_id = "
    "PID where p.supplier_id = suppliers.id";

// Inner joins here, so a product lacking a category, subcategory, supplier, segment, size, colour
// or enabled store-1 detail gives no row. Only season and material stay optional.
constexpr const char *k_store_products_two_lookups =
    "with bl as materialized (select CAST (line_code AS INTEGER) as line, CAST (subline_code AS "
    "INTEGER) as subline, subline_code, name, short_name from biz_lines) "
    "select p.natural_key as nk, p.name as nombre, c.name as categoria,   subcat.name as "
    "subcategoria, biz_s.desc1 as segmento, s.desc1 as   tamaño, co.desc1 as color, seasons.desc1 "
    "as estacion,   materials.desc1 as material, spd.frontshop_quantity as tienda,   "
    "spd.backroom_quantity as almacen, (spd.frontshop_quantity +   spd.backroom_quantity) as "
    "t_stock, suppliers.natural_key as supp   from products p inner join bl c on p.category_id = "
    "c.line   and c.subline_code = '00' inner join bl subcat on   p.category_id = subcat.line and "
    "p.subcategory_id =   subcat.subline inner join suppliers on p.supplier_id =   suppliers.id "
    "inner join biz_segments biz_s on p.segment_id = biz_s.id   inner join sizes s on p.size_id = "
    "s.id inner join colors co on   p.color_id = co.id left join biz_seasons as seasons on "
    "p.season_id =   seasons.id left join biz_materials as materials on p.material_id =   "
    "materials.id inner join store_product_details spd on p.id =   spd.product_id and spd.store_id "
    "= PID where p.supplier_id =   suppliers.id and spd.enable=1";

// enable=1 sits in the join condition, so a disabled detail leaves NULL stock. NULL <=
// reorder_level is not true, so such products drop out in the where clause.
constexpr const char *k_minimal_stock_two_lookups =
    "with bl as materialized (select CAST (line_code AS INTEGER) as line, CAST (subline_code AS "
    "INTEGER) as subline, subline_code, name, short_name from biz_lines) "
    "select p.natural_key as nk, p.name as nombre, c.name as categoria, subcat.name as "
    "subcategoria,  biz_s.desc1 as segmento, s.desc1 as tamaño, co.desc1 as color, seasons.desc1 "
    "as estacion, materials.desc1 as material,   (spd.frontshop_quantity + spd.backroom_quantity) "
    "as t_stock, spd.reorder_level, suppliers.natural_key as supp from products p left join bl c "
    "on p.category_id = c.line and c.subline_code = '00' left join bl subcat on p.category_id = "
    "subcat.line and p.subcategory_id = subcat.subline left join suppliers on p.supplier_id = "
    "suppliers.id left join biz_segments biz_s on p.segment_id = biz_s.id left join sizes s on "
    "p.size_id = s.id left join colors co on p.color_id = co.id left join biz_seasons as seasons "
    "on p.season_id = seasons.id left join biz_materials as materials on p.material_id = "
    "materials.id left join store_product_details spd on p.id = spd.product_id and spd.store_id = "
    "PID and spd.enable =1 where (spd.frontshop_quantity + spd.backroom_quantity) <= "
    "spd.reorder_level";

// Adds a second CAS, product 5 of supplier 2 in size L with 1 in stock, so that code ties span two
// products and two suppliers. Customers 7 to 10 get names here, which StoreReports left out.
class GroupedReports : public StoreReports {
  protected:
    void SetUp() override {
        StoreReports::SetUp();
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values (2, 'SUP2', "
                 "'Hilos')");
        db_.exec("insert into sizes (id, desc1) values (2, 'L')");
        // A second size of CAS from another supplier, in stock.
        db_.exec("insert into products (id, natural_key, name, supplier_id, category_id, "
                 "subcategory_id, segment_id, size_id, color_id) values "
                 "(5, 'CAS', 'Casaca', 2, 1, 1, 1, 2, 1)");
        db_.exec("insert into store_product_details (id, product_id, store_id, "
                 "frontshop_quantity, backroom_quantity, enable) values (6, 5, 1, 1, 0, 1)");
        db_.exec("insert into customers (id, name) values (7, 'Rosa'), (8, 'Luis'), (9, 'Mara'), "
                 "(10, 'Ana')");
    }

    // Every column name and value of every row, in order, as the window exports
    // them; empty without rows.
    std::string dump(const std::optional<std::string> &sql) {
        EXPECT_TRUE(sql.has_value());
        if (!sql) return "";
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), sql->c_str(), db_.conn()), 0) << *sql;
        return dump(rs.get());
    }
    // The file is removed first, so a failed dump cannot return an earlier test's text. A dump
    // that fails gives "", which the callers compare like any other text.
    static std::string dump(recordset_t rs) {
        // Named after the test: ctest runs the tests side by side.
        const std::string file = ::testing::TempDir() +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".txt";
        std::remove(file.c_str());
        if (recordset_dump_to_file(rs, "|", file.c_str()) != 0) return "";
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The statement, the sub-query per customer, and the report window's
    // reading: counted per customer by its rows reader.
    void expect_sales_per_customer_agree(const char *step) {
        // Besides agreeing with the sub-query form, the dump must not be empty, so two failing
        // runs cannot agree on "".
        const std::string rows = dump(QUERY_CUSTOMERS_SALES_NUMBER_REPORT);
        EXPECT_EQ(rows, dump(k_sales_per_customer_by_subquery)) << step;
        EXPECT_NE(rows, "") << step;
        report_info_bean_t info = report_info_bean_alloc(0, 0, 0, 0);
        report_info_bean_set_sql_select(info, QUERY_CUSTOMERS_SALES_NUMBER_REPORT);
        // The rows reader counts per customer in the report window. Its output must match the
        // plain statement's dump line for line.
        report_info_bean_set_rows_reader(info, customers_sales_number_rs);
        RecordsetPtr read(report_run_query(info, "1", "", db_.conn()));
        report_info_bean_free(info);
        EXPECT_EQ(dump(read.get()), rows) << step;
    }

    void expect_best_sellers_agree(const char *step) {
        // Two filters by three row counts by four periods: 24 comparisons for each step.
        for (const char *filter : {"", " and suppliers.id in (1)"})
            for (int rows : {1, 2, 10})
                for (const auto &[start, end] : k_periods) {
                    const std::string suffix = hot_products_suffix(rows);
                    EXPECT_EQ(dump(as_window_runs(QUERY_HOT_PRODUCTS_REPORT, suffix.c_str(), start,
                                                  end, filter)),
                              dump(as_window_runs(k_best_sellers_per_line, suffix.c_str(), start,
                                                  end, filter)))
                        << step << ": " << start << " to " << end << ", " << rows << filter;
                }
    }

    // The best sellers of the period around every sale, `rows` of them.
    std::string best_sellers(int rows) {
        // k_periods[3] runs from 01-01 to 03-31, around every sale of the fixture.
        return dump(as_window_runs(QUERY_HOT_PRODUCTS_REPORT, hot_products_suffix(rows).c_str(),
                                   k_periods[3].first, k_periods[3].second, ""));
    }

    void expect_unsalable_agree(const char *step) {
        // The former form fills its own placeholders with sql_fill, while the current builder
        // takes the period as arguments. Both then run through the same window composition with "
        // order by 1".
        const std::string former =
            std::string(QUERY_STORE_PRODUCTS_REPORT) + k_unsalable_by_distinct_list;
        for (const char *filter : {"", " and suppliers.id in (1)"})
            for (const auto &[start, end] : k_periods) {
                const std::optional<std::string> now = unsalable_products_query("1", start, end);
                const std::optional<std::string> then =
                    sql_fill(former.c_str(), {{"PID", SQL_INTEGER, "1"},
                                              {"PSTART", SQL_TEXT, start},
                                              {"PEND", SQL_TEXT, end}});
                // ASSERT ends only this helper, and the step loop goes on with the next step.
                ASSERT_TRUE(now && then);
                EXPECT_EQ(
                    dump(as_window_runs(now->c_str(), " order by 1", nullptr, nullptr, filter)),
                    dump(as_window_runs(then->c_str(), " order by 1", nullptr, nullptr, filter)))
                    << step << ": " << start << " to " << end << filter;
            }
    }

    // A period's first and last day both count: periods that start or end on
    // the day of a sale (03-10, 03-20) or next to one (01-06 after sale 2,
    // 03-09 before sale 1), and one around them all.
    static constexpr std::pair<const char *, const char *> k_periods[] = {
        {"2024-03-10", "2024-03-10"},
        {"2024-03-11", "2024-03-20"},
        {"2024-01-06", "2024-03-09"},
        {"2024-01-01", "2024-03-31"}};
};

// Each step changes the store and stays for the steps after it.
struct Step {
    // Labels the failures of its step.
    const char *what;
    // Run through exec, and it may hold several statements separated by ';'. "select 1" leaves the
    // data as it is.
    const char *sql;
};

TEST_F(GroupedReports, SalesPerCustomerAgreesWithTheSubQueryPerCustomer) {
    // Order matters: sale 4 and customer 12 are used by later steps, and counts grow from one step
    // to the next.
    const Step steps[] = {
        {"no receipt yet: every customer with 0", "select 1"},
        {"a sale receipt", "insert into receipts (type, document_id, status) values ('1', 1, 'C')"},
        {"another kind of receipt of a sale is not counted",
         "insert into receipts (type, document_id, status) values ('7', 2, 'C')"},
        {"the receipt of an annulled sale counts",
         "insert into receipts (type, document_id, status) values ('1', 3, 'A')"},
        {"a sale with two sale receipts counts twice, a tie with Rosa",
         "insert into sale_documents (id, date, status, customer_id) values (4, '2024-03-20', "
         "'C', 8); insert into receipts (type, document_id) values ('1', 4), ('1', 4)"},
        {"sales of an unknown customer and of none are nobody's",
         "insert into sale_documents (id, status, customer_id) values (5, 'C', 99), (6, 'C', "
         "null); insert into receipts (type, document_id) values ('1', 5), ('1', 6)"},
        {"a receipt for a sale that does not exist",
         "insert into receipts (type, document_id) values ('1', 77)"},
        {"a customer without a name and two of one name, one with a sale",
         "insert into customers (id, name) values (11, null), (12, 'Ana'); insert into "
         "sale_documents (id, status, customer_id) values (7, 'C', 12); insert into receipts "
         "(type, document_id) values ('1', 7)"},
    };
    // Each step is checked on everything the steps before it added.
    for (const Step &step : steps) {
        db_.exec(step.sql);
        expect_sales_per_customer_agree(step.what);
    }
}

TEST_F(GroupedReports, BestSellersAndUnsalableAgreeWithThePerLineForms) {
    // The product 5 and sale 4 lines feed the later ties and cuts. Store product 1 stays disabled
    // for the steps after it.
    const Step steps[] = {
        {"the sales as they are: one annulled", "select 1"},
        {"a sale on the last day of a period, ties on quantity and code",
         "insert into sale_documents (id, date, status) values (4, '2024-03-20 23:59:59', 'C'); "
         "insert into sale_document_line_items (sale_document_id, product_id, "
         "store_product_detail_id, product_quantity) values (4, 5, 6, 2), (4, 1, 1, 1), "
         "(4, 1, 1, 1)"},
        {"GOR sold in the other store only",
         "insert into sale_document_line_items (sale_document_id, product_id, "
         "store_product_detail_id, product_quantity) values (4, 4, 5, 3)"},
        {"a line naming another product than its store product",
         "insert into sale_document_line_items (sale_document_id, product_id, "
         "store_product_detail_id, product_quantity) values (1, 2, 3, 1)"},
        {"a line without quantity",
         "insert into sale_document_line_items (sale_document_id, product_id, "
         "store_product_detail_id, product_quantity) values (1, 3, 3, null)"},
        {"a disabled store product", "update store_product_details set enable = 0 where id = 1"},
        {"a line without product", "insert into sale_document_line_items (sale_document_id, "
                                   "store_product_detail_id, product_quantity) values (4, 3, 1)"},
    };
    for (const Step &step : steps) {
        db_.exec(step.sql);
        expect_best_sellers_agree(step.what);
        expect_unsalable_agree(step.what);
    }
    // With a subcategory's codes written twice, the per-line form sells each of
    // its products once per short name; the report keeps one row per product,
    // named by the line written first.
    const std::string before = best_sellers(10);
    // More than two lines, so the later comparison checks real rows and not an empty result.
    ASSERT_GT(std::count(before.begin(), before.end(), '\n'), 2) << before;
    db_.exec("insert into biz_lines (line_code, subline_code, name, short_name) values "
             "('1', '01', 'Polos', 'PL2'), ('01', '01', 'Polos', 'POL')");
    EXPECT_EQ(best_sellers(10), before);
    expect_unsalable_agree("a subcategory whose codes are written twice");
}

TEST_F(GroupedReports, SupplierTotalsAgreeWithTheSumsPerProduct) {
    // Each comparison uses " order by 1", so rows are matched by supplier name, and the NULL name
    // of unknown or missing suppliers sorts first.
    const Step steps[] = {
        {"two suppliers, one product without stock", "select 1"},
        {"products whose supplier is unknown or missing make one row without a name",
         "insert into products (id, natural_key, name, supplier_id) values (6, 'UNK', 'Sin "
         "proveedor', 99), (7, 'NUL', 'Nulo', null), (8, 'OTR', 'Otro', 98); insert into "
         "store_product_details (id, product_id, store_id, frontshop_quantity, "
         "backroom_quantity) values (7, 6, 1, 2, 1), (8, 7, 1, 1, 5), (9, 8, 1, 4, 0)"},
        {"a supplier whose products have no detail in the store sums to nothing",
         "insert into suppliers (id, natural_key, corporate_name) values (3, 'SUP3', 'Algodon'); "
         "insert into products (id, natural_key, name, supplier_id) values (9, 'ALG', 'Algo', "
         "3); insert into store_product_details (id, product_id, store_id, frontshop_quantity, "
         "backroom_quantity) values (10, 9, 2, 7, 7)"},
        {"a detail without quantities and one with the back room only",
         "insert into products (id, natural_key, name, supplier_id) values (10, 'VAC', 'Vacio', "
         "1), (11, 'BAC', 'Fondo', 2); insert into store_product_details (id, product_id, "
         "store_id, frontshop_quantity, backroom_quantity) values (11, 10, 1, null, null), (12, "
         "11, 1, null, 6)"},
        {"two suppliers of the same name keep their order",
         "insert into suppliers (id, natural_key, corporate_name) values (4, 'SUP4', 'Hilos'), "
         "(5, 'SUP5', 'Textil'); insert into products (id, natural_key, name, supplier_id) "
         "values (12, 'HI4', 'Hilo', 4), (13, 'TX5', 'Tela', 5); insert into "
         "store_product_details (id, product_id, store_id, frontshop_quantity, "
         "backroom_quantity) values (13, 12, 1, 1, 1), (14, 13, 1, 0, 3)"},
    };
    // Both statements must give the same columns and sums; the data of each step stays for the
    // next.
    for (const Step &step : steps) {
        db_.exec(step.sql);
        EXPECT_EQ(dump(as_window_runs(QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT, " order by 1")),
                  dump(as_window_runs(k_supplier_totals_per_product, " order by 1")))
            << step.what;
    }
}

TEST_F(GroupedReports, ProductReportsAgreeWithTheirFormsOfTwoLookupsPerProduct) {
    // The last step is the only one whose text holds "twice", and the loop below keys on that
    // word.
    const Step steps[] = {
        {"every product with its category and subcategory", "select 1"},
        {"a product without subcategory, one without category",
         "insert into products (id, natural_key, name, supplier_id, category_id, subcategory_id, "
         "segment_id, size_id, color_id) values (6, 'SIN', 'Sin sub', 1, 1, null, 1, 1, 1), (7, "
         "'NAD', 'Nada', 1, null, 1, 1, 1, 1); insert into store_product_details (id, "
         "product_id, store_id, frontshop_quantity, backroom_quantity, reorder_level, enable) "
         "values (7, 6, 1, 0, 0, 1, 1), (8, 7, 1, 1, 0, 4, 1)"},
        {"a subcategory whose category has no name of its own, a product of no known line",
         "insert into biz_lines (line_code, subline_code, name, short_name) values ('02', '01', "
         "'Shorts', 'SHO'); insert into products (id, natural_key, name, supplier_id, "
         "category_id, subcategory_id, segment_id, size_id, color_id) values (8, 'SHO', 'Short', "
         "2, 2, 1, 1, 2, 1), (9, 'XXX', 'Sin nombres', 2, 3, 5, 1, 1, 1); insert into "
         "store_product_details (id, product_id, store_id, frontshop_quantity, "
         "backroom_quantity, enable) values (9, 8, 1, 4, 0, 1), (10, 9, 1, 0, 0, 1)"},
        {"a category and a subcategory whose codes are written twice",
         "insert into biz_lines (line_code, subline_code, name, short_name) values ('1', '00', "
         "'Caballeros', 'CAB'), ('01', '1', 'Polos cortos', 'PC')"},
    };
    // The three product reports in the order now[0..2] uses: the catalogue in its own order, the
    // other two with " order by 1".
    const auto reports = [this](const char *filter) {
        return std::vector<std::string>{
            dump(as_window_runs(QUERY_ALL_PRODUCTS_REPORT, "", nullptr, nullptr, filter)),
            dump(as_window_runs(QUERY_STORE_PRODUCTS_REPORT, " order by 1", nullptr, nullptr,
                                filter)),
            dump(as_window_runs(QUERY_MINIMAL_STOCK_REPORT, " order by 1", nullptr, nullptr,
                                filter))};
    };
    // Index 0 of `before` keeps the unfiltered reports and index 1 the supplier-filtered ones.
    const char *const filters[] = {"", " and suppliers.id in (1)"};
    std::vector<std::vector<std::string>> before;
    for (const Step &step : steps) {
        db_.exec(step.sql);
        for (const char *filter : filters) {
            SCOPED_TRACE(std::string(step.what) + filter);
            // After the duplicate codes, the two-lookup forms multiply rows, so the reports are
            // compared with the previous step's output instead.
            if (std::string(step.what).find("twice") != std::string::npos) {
                // The joins of the forms give each product one row per pair of
                // names; the reports list it once, with the names written first.
                EXPECT_EQ(reports(filter), before[filter == filters[0] ? 0 : 1]);
                continue;
            }
            const std::vector<std::string> now = reports(filter);
            EXPECT_EQ(now[0], dump(as_window_runs(k_all_products_two_lookups, "", nullptr, nullptr,
                                                  filter)));
            EXPECT_EQ(now[1], dump(as_window_runs(k_store_products_two_lookups, " order by 1",
                                                  nullptr, nullptr, filter)));
            EXPECT_EQ(now[2], dump(as_window_runs(k_minimal_stock_two_lookups, " order by 1",
                                                  nullptr, nullptr, filter)));
            // Sized once, at the first step, so the twice step, being last, finds both slots
            // filled by the step before it.
            if (before.size() < 2) before.resize(2);
            before[filter == filters[0] ? 0 : 1] = now;
        }
    }
}

// The generated small store (400 products, 600 sales over twenty days): each
// report whose statement was reshaped gives, row for row, what its former
// statement gives.
class GeneratedStoreReports : public ::testing::Test {
  protected:
    // One generated store is shared by every test in the suite. Whether generation worked is kept
    // in ok_ and checked by SetUp.
    static void SetUpTestSuite() {
        db_ = new TestDatabase(TestDatabase::Contents::Seeded);
        ok_ = store_generate(db_->conn()->sqlite_database, StoreSize::small(), 5, &counts_);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    // A failed generation fails each test here, before any query runs.
    void SetUp() override { ASSERT_TRUE(ok_); }

    // Every row as "value|value|...", one a line, and how many there were.
    static std::pair<std::string, int> rows(const std::optional<std::string> &sql) {
        EXPECT_TRUE(sql.has_value());
        if (!sql) return {"", 0};
        RecordsetPtr rs(recordset_alloc());
        EXPECT_EQ(recordset_select(rs.get(), sql->c_str(), db_->conn()), 0) << *sql;
        return dump(rs.get());
    }
    // Values are joined with '|' after each column and a newline after each row, and the row count
    // comes back beside the text. Both must match for two results to be equal.
    static std::pair<std::string, int> dump(recordset_t rs) {
        std::string text;
        int count = 0;
        const int columns = recordset_columns_count(rs);
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
            for (int col = 1; col <= columns; ++col) {
                const char *value = record_column_value(row, col);
                text += value ? value : "<null>";
                text += '|';
            }
            text += '\n';
            ++count;
        }
        return {text, count};
    }

    // A SQLite date modifier applied to the last generated day: "-5 days" gives the day five days
    // before it, and "-0 days" gives that day itself.
    static std::string day_before_last(const char *modifier) {
        return db_->scalar("select date('" + counts_.last_day + "', '" + modifier + "')");
    }

    // Owned by the suite, created in SetUpTestSuite and deleted in TearDownTestSuite.
    static TestDatabase *db_;
    static bool ok_;
    static StoreCounts counts_;
};
TestDatabase *GeneratedStoreReports::db_ = nullptr;
bool GeneratedStoreReports::ok_ = false;
// Filled by store_generate; last_day is the one field these tests read.
StoreCounts GeneratedStoreReports::counts_;

TEST_F(GeneratedStoreReports, ReshapedStatementsGiveTheRowsOfTheirFormerOnes) {
    // As the report windows run them for store 1, ordered by their first column.
    const auto ordered = [](const std::optional<std::string> &sql) {
        // A missing query stays missing, so rows() records the failure.
        return rows(sql ? std::optional<std::string>(*sql + " order by 1") : std::nullopt);
    };
    const auto supplier_totals = [&](const char *select) {
        // Only PID is filled, with no window composition and no period.
        return ordered(sql_fill(select, {{"PID", SQL_INTEGER, "1"}}));
    };
    const auto now = supplier_totals(QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT);
    // More than one supplier row, so the order and the grouping are both put to the test.
    EXPECT_GT(now.second, 1);
    EXPECT_EQ(now, supplier_totals(k_supplier_totals_per_product));

    // Cut-offs on the last day itself, and five and thirty days before it.
    for (const char *modifier : {"-0 days", "-5 days", "-30 days"}) {
        const std::string cutoff = day_before_last(modifier);
        EXPECT_EQ(ordered(almost_disabled_query("1", cutoff.c_str())),
                  ordered(almost_disabled_by_distinct_list(cutoff.c_str())))
            << cutoff;
    }
}

// Read in parts at once, as the windows of the whole catalogue, of the
// unsalable products and of the best sellers read them (and as products to
// reorder could, a third shape of joins), the reports give the rows of their
// whole statement in its order, unfiltered or filtered by one supplier or two;
// a record whose suffix is not the one its way needs is read whole.
TEST_F(GeneratedStoreReports, ReadInPartsTheReportsGiveTheRowsOfTheirWholeStatement) {
    // A week: in three months this small store sells every product it holds.
    const std::string week_ago = day_before_last("-7 days");
    const std::string last_day = day_before_last("-0 days");
    // value() throws if no query is built for these dates.
    const std::string unsalable =
        unsalable_products_query("1", week_ago.c_str(), last_day.c_str()).value();
    // Few rows, so that the cut falls among ties of quantities; more rows
    // than products sold.
    const std::string best_five = hot_products_suffix(5);
    const std::string best_all = hot_products_suffix(100000);
    // Each entry: a statement, its suffix, the way of splitting it into parts that suits that
    // suffix, and a suffix of another way.
    const struct {
        const char *select;
        std::string suffix;
        report_parts_key parts;
        // Used at the end to check that a suffix not matching `parts` makes the report read whole.
        std::string other_suffix; // another way's
        // All the sales: quantities of one digit and of two, many equal.
        const char *start = "2000-01-01";
    } reports[] = {
        {QUERY_ALL_PRODUCTS_REPORT, " order by p.id", REPORT_PARTS_IN_PRODUCT_ORDER, ""},
        {QUERY_STORE_PRODUCTS_REPORT, " order by 1", REPORT_PARTS_IN_FIRST_COLUMN_ORDER, ""},
        {QUERY_MINIMAL_STOCK_REPORT, " order by 1", REPORT_PARTS_IN_FIRST_COLUMN_ORDER, ""},
        {unsalable.c_str(), " order by 1", REPORT_PARTS_IN_FIRST_COLUMN_ORDER, ""},
        {QUERY_HOT_PRODUCTS_REPORT, best_five, REPORT_PARTS_MOST_SOLD_FIRST, " order by 1"},
        {QUERY_HOT_PRODUCTS_REPORT, best_all, REPORT_PARTS_MOST_SOLD_FIRST,
         " group by p.id, line.product_id order by sold desc, 2 limit 5"},
        {QUERY_HOT_PRODUCTS_REPORT, best_all, REPORT_PARTS_MOST_SOLD_FIRST, "", week_ago.c_str()},
    };
    // Products of the lowest supplier id, then of both the lowest and highest, for the one- and
    // two-supplier filters.
    const std::string first_supplier = db_->scalar("select min(supplier_id) from products");
    const std::string one_supplier = report_supplier_filter({first_supplier}).value();
    // Two suppliers, whose products the engine may list one supplier's after
    // the other's when read whole.
    const std::string two_suppliers =
        report_supplier_filter(
            {first_supplier, db_->scalar("select max(supplier_id) from products")})
            .value();
    for (const auto &report : reports)
        for (const std::string &filter : {std::string(), one_supplier, two_suppliers}) {
            // Both the supplier filter and the date range are switched on, so filter and period
            // take part in every composed query.
            report_info_bean_t info = report_info_bean_alloc(
                invRPT_MENU_FILTER | invRPT_MENU_FILTER_BY_DATE_RANGE, 0, 0, 0);
            report_info_bean_set_sql_select(info, report.select);
            report_info_bean_set_sql_select_suffix(info, report.suffix.c_str());
            report_info_bean_set_start_date(info, report.start);
            report_info_bean_set_end_date(info, last_day.c_str());
            // The reference: the whole statement read at once, which must have rows.
            const auto whole = rows(report_compose_query(info, "1", filter));
            EXPECT_GT(whole.second, 0) << report.select;
            report_info_bean_set_parts_key(info, report.parts);
            // From 2 up to one more than CONNECTION_READERS. Each count must split into exactly
            // that many parts and give the whole statement's rows and row count.
            for (int count = 2; count <= CONNECTION_READERS + 1; ++count) {
                const auto parts = report_compose_parts(info, "1", filter, db_->conn(), count);
                ASSERT_TRUE(parts.has_value());
                EXPECT_EQ(static_cast<int>(parts->size()), count);
                RecordsetPtr rs(report_run_query(info, "1", filter, db_->conn(), count));
                EXPECT_EQ(dump(rs.get()), whole) << report.select << filter << count;
            }
            report_info_bean_set_sql_select_suffix(info, report.other_suffix.c_str());
            // With the suffix of another way, even a request for four parts yields a single part:
            // the record is read whole.
            EXPECT_EQ(report_compose_parts(info, "1", filter, db_->conn(), 4)->size(), 1u);
            report_info_bean_free(info);
        }
}

} // namespace
