#include "store_reports/store_report_rules.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"
#include "reports/report_rules.h"

// The periods of the sales reports are ranges on the date column itself
// (from the first day, before the day after the last), which its index
// serves, rather than DATE(column) compared with a day, which no index does;
// the sales of the period drive the query (a CROSS JOIN keeps them first, and
// "+status" keeps the status index from being taken for the date's).
//
// Amounts leave the queries as texts with two decimals (printf('%.2f')),
// which is how the report window shows, prints and exports them.
//
// A product's names, from the small naming tables by the naming functions
// every connection has (foundation/records/naming_functions.h): each table is
// read once per report instead of searched once per product. Products name
// their category and subcategory by number, the lines by codes as texts: the
// functions compare the codes as numbers, a category's own line being
// subline "00".
#define PRODUCT_NAMES                                                                              \
    "name_of('biz_lines', p.category_id, 0) as categoria, name_of('biz_lines', p.category_id, "    \
    "p.subcategory_id) as subcategoria, name_of('biz_segments', p.segment_id) as segmento, "       \
    "name_of('sizes', p.size_id) as tamaño, name_of('colors', p.color_id) as color, "             \
    "name_of('biz_seasons', p.season_id) as estacion, name_of('biz_materials', p.material_id) as " \
    "material, "

const char *const QUERY_ALL_PRODUCTS_REPORT =
    "select p.natural_key as nk, p.name as nombre, " PRODUCT_NAMES
    "spd.frontshop_quantity as tienda,  spd.backroom_quantity as almacen, "
    "(spd.frontshop_quantity +  spd.backroom_quantity) as t_stock, suppliers.natural_key as supp, "
    "spd.id as hspd_id from products p left join suppliers on p.supplier_id = suppliers.id left "
    "join store_product_details spd on p.id = spd.product_id and spd.store_id = PID where "
    "p.supplier_id = suppliers.id";

// Only the store's enabled products of a named category and subcategory,
// segment, size and colour. The small tables the product must be found in are
// joined (a search by row id, as cheap as the function here), the lines by
// their names.
const char *const QUERY_STORE_PRODUCTS_REPORT =
    "select p.natural_key as nk, p.name as nombre, name_of('biz_lines', p.category_id, 0) as "
    "categoria, name_of('biz_lines', p.category_id, p.subcategory_id) as subcategoria, "
    "biz_s.desc1 as segmento, s.desc1 as   tamaño, co.desc1 as color, seasons.desc1 as estacion,   "
    "materials.desc1 as material, spd.frontshop_quantity as tienda,   spd.backroom_quantity as "
    "almacen, (spd.frontshop_quantity +   spd.backroom_quantity) as t_stock, "
    "suppliers.natural_key as supp   from products p inner join suppliers on p.supplier_id =   "
    "suppliers.id inner join biz_segments biz_s on p.segment_id = biz_s.id   inner join sizes s on "
    "p.size_id = s.id inner join colors co on   p.color_id = co.id left join biz_seasons as "
    "seasons on p.season_id =   seasons.id left join biz_materials as materials on p.material_id "
    "=   materials.id inner join store_product_details spd on p.id =   spd.product_id and "
    "spd.store_id = PID where p.supplier_id =   suppliers.id and spd.enable=1 and "
    "name_of('biz_lines', p.category_id, 0) is not null and name_of('biz_lines', p.category_id, "
    "p.subcategory_id) is not null";

const char *const QUERY_MINIMAL_STOCK_REPORT =
    "select p.natural_key as nk, p.name as nombre, " PRODUCT_NAMES
    "(spd.frontshop_quantity + spd.backroom_quantity) as t_stock, spd.reorder_level, "
    "suppliers.natural_key as supp from products p left join suppliers on p.supplier_id = "
    "suppliers.id left join store_product_details spd on p.id = spd.product_id and spd.store_id = "
    "PID and spd.enable =1 where (spd.frontshop_quantity + spd.backroom_quantity) <= "
    "spd.reorder_level";

// The stock is summed per supplier id of the products first, in the order of
// the products' supplier index, so no product waits in a sort; only those few
// hundred sums are then joined to the suppliers and summed again per supplier
// (ids that name no supplier together, as one row without a name). A sum of
// no stock stays NULL, as before.
const char *const QUERY_SUPPLIER_MERCHANDISE_TOTAL_REPORT =
    "select suppliers.corporate_name as supplier, sum(per_id.quantity) as quantity, "
    "sum(per_id.tienda_qty) as tienda_qty, sum(per_id.store_qty) as store_qty from (select "
    "p.supplier_id, sum(spd.frontshop_quantity + spd.backroom_quantity) as quantity, "
    "sum(spd.frontshop_quantity) as tienda_qty, sum(spd.backroom_quantity) as store_qty from "
    "products p left join store_product_details spd on p.id = spd.product_id and spd.store_id = "
    "PID group by p.supplier_id) per_id left join suppliers on per_id.supplier_id = suppliers.id "
    "group by suppliers.id";

const char *const QUERY_NATURAL_KEY_BY_SIZE_PRODUCTS =
    "select p.natural_key as nk, short_name_of('biz_lines', p.category_id, p.subcategory_id) || "
    "'/' || p.name as nombre, name_of('sizes', p.size_id) as tamaño, case when "
    "(spd.frontshop_quantity +  spd.backroom_quantity) is null then 0 else "
    "(spd.frontshop_quantity +  spd.backroom_quantity) end as t_stock, suppliers.natural_key as "
    "supp from products p  left join suppliers on p.supplier_id = suppliers.id left join "
    "store_product_details spd on p.id = spd.product_id and spd.store_id = PID where "
    "p.supplier_id = suppliers.id and spd.enable=1";

const char *const QUERY_CUSTOMERS_DEBTORS_REPORT =
    "select name, printf('%.2f', current_debt) as current_debt from customers where  current_debt "
    "> 0;";

// The sale receipts are counted per customer in one grouped pass (the receipts
// in document order, each finding its sale by its id) instead of one sub-query
// per customer; a customer without any comes out with 0. The report window
// reads these rows through customers_sales_number_rs, which counts them itself.
const char *const QUERY_CUSTOMERS_SALES_NUMBER_REPORT =
    "select clients.name as Customer, coalesce(counted.sales, 0) as sales from customers clients "
    "left join (select sale.customer_id, count(*) as sales from receipts r cross join "
    "sale_documents sale where r.type=1 and r.document_id = sale.id group by sale.customer_id) "
    "counted on counted.customer_id = clients.id order by 2 desc, 1";

const char *const QUERY_CREDIT_NOTES_REPORT =
    "select cn.id, sale_source_document_id as Src, sale_target_document_id as Target, cust.name as "
    "Customer, date, printf('%.2f', derived_total) as total, gift, has_debit_notes as dn, "
    "cn.status, users.first_name || ', ' || users.last_name as user from credit_notes cn inner "
    "join customers cust on cn.customer_id = cust.id inner join users on cn.created_by = users.id "
    "where cn.date >= 'PDATE_STAR' and cn.date < date('PDATE__END', '+1 day') order by 1 desc";

const char *const QUERY_RECEIVED_CREDIT_NOTES_REPORT =
    "select rcn.id, purchase_source_document_id as Src, purchase_target_document_id as Target, "
    "supp.corporate_name as Supplier, date, printf('%.2f', derived_total) as total, rcn.status, "
    "rcn.created_at, users.first_name || ', ' || users.last_name as user from debit_notes rcn "
    "inner join suppliers supp on rcn.supplier_id = supp.id inner join users on rcn.created_by = "
    "users.id where rcn.created_at >= 'PDATE_STAR' and rcn.created_at < date('PDATE__END', '+1 "
    "day') order by 1 desc";

// The lines of the period's confirmed sales are summed per store product and
// product first (line), so that the products, their details and names are
// looked up once per product sold, in store product order, rather than once per
// line in date order. The rows stay those of the per-line join: the suffix
// groups and orders them as before.
const char *const QUERY_HOT_PRODUCTS_REPORT =
    "with line as (select item.store_product_detail_id, item.product_id, "
    "sum(item.product_quantity) as product_quantity from sale_documents docs cross join "
    "sale_document_line_items item on docs.id = item.sale_document_id where +docs.status = 'C' "
    "and docs.date >= 'PDATE_STAR' and docs.date < date('PDATE__END', '+1 day') group by "
    "item.store_product_detail_id, item.product_id) "
    "select p.id, p.natural_key, short_name_of('biz_lines', p.category_id, p.subcategory_id) || "
    "'/' || name_of('colors', p.color_id) || '/' || name_of('sizes', p.size_id) || '/' || p.name "
    "as desc, sum(line.product_quantity) as sold From line cross join store_product_details spd "
    "on line.store_product_detail_id = spd.id, suppliers, products p Where spd.store_id=PID and "
    "spd.enable=1 and spd.product_id = p.id and p.supplier_id = suppliers.id and "
    "short_name_of('biz_lines', p.category_id, p.subcategory_id) is not null and "
    "name_of('colors', p.color_id) is not null and name_of('sizes', p.size_id) is not null ";

namespace {

// The list after NOT IN keeps each product once by itself: asking for
// distinct ones would sort the period's lines a second time.
constexpr const char *k_almost_disabled_tail =
    " AND spd.enable = 1 AND (spd.frontshop_quantity+spd.backroom_quantity)=0 AND p.id NOT IN "
    "(select line.product_id From sale_documents doc cross join sale_document_line_items "
    "line on line.sale_document_id = doc.id inner join store_product_details spd on "
    "line.store_product_detail_id = spd.id Where spd.store_id=PSTORE2 and spd.enable=1 and "
    "+doc.status = 'C' and doc.date>datetime(PCUTOFF)) ";

// The products sold in the period: the lines of its confirmed sales reduced
// to one row per store product and product before each is checked against the
// store, in store product order. The store product's own product id is tested,
// so that products sold in the period are dropped before the product is read.
// Read in parts, each part reduces only the lines of its own products
// (PLINES_RANGE).
constexpr const char *k_unsalable_tail =
    " AND (spd.frontshop_quantity+spd.backroom_quantity)>0 AND spd.product_id NOT IN (select "
    "sold.product_id from (select line.store_product_detail_id, line.product_id from "
    "sale_documents doc cross join sale_document_line_items line on line.sale_document_id = "
    "doc.id where +doc.status = 'C' and doc.date >= PSTART and doc.date < date(PEND, '+1 day') "
    "PLINES_RANGE group by line.store_product_detail_id, line.product_id) sold cross join "
    "store_product_details spd on sold.store_product_detail_id = spd.id where spd.store_id=PID) ";

constexpr const char *k_sold_on_day =
    "select products.natural_key as nk, sdli.product_name as nombre, sdli.product_quantity as "
    "cantidad, printf('%.2f', sdli.product_price) as precio from sale_documents s cross join "
    "sale_document_line_items sdli, store_product_details spd, products, suppliers where "
    "sdli.sale_document_id = s.id and +s.status = 'C' and sdli.product_id = spd.product_id and "
    "spd.store_id = PSTOREID and spd.enable=1 and spd.product_id = products.id and "
    "products.supplier_id = suppliers.id  and s.date >= PDAY1 and s.date < date(PDAY2, '+1 day')";

constexpr const char *k_debt_diary =
    "select r.id, r.type, pmt.id ,pmt.type, r.created_at, printf('%.2f', pmt.total) as total, "
    "r.document_id from receipts r, payments pmt where r.customer_id = PCUSTOMER1 and r.type = 1 "
    "and r.status = 'C' and r.id = pmt.receipt_id and pmt.type = 13 union select r.id, r.type, "
    "pmt.id ,pmt.type, r.created_at, printf('%.2f', pmt.total * -1) as total, r.document_id from "
    "receipts r, payments pmt where r.customer_id = PCUSTOMER2 and r.type =  7 and r.status = 'C' "
    "and r.id = pmt.receipt_id order by 3;";

constexpr const char *k_customer_sales =
    "select sale.id, printf('%.2f', sale.derived_total) as derived_total, sale.created_at, "
    "r.complete_number, u.first_name || ', ' || u.last_name as fullname, sale.status from "
    "sale_documents sale cross join receipts r, users u where sale.customer_id = PCUSTOMERID and "
    "r.type=1 and r.document_id = sale.id and sale.created_by = u.id;";

constexpr const char *k_card_payments =
    "select lut.name, Date(rcps.date) as  date, printf('%.2f', sum(pmt.total)) as total from "
    "payments pmt inner join receipts rcps on pmt.receipt_id = rcps.id inner join "
    "lut_income_card_types lut on pmt.card_type_id = lut.id where rcps.date >= PDAY1 and rcps.date "
    "< date(PDAY2, '+1 day') and rcps.status = 'C' group by card_type_id";

bool is_day(const char *day) {
    return report_is_iso_date(day);
}

} // namespace

int report_setting_number(bizcfg_t cfg, const char *name, int when_missing) {
    const char *value = bizcfg_get_value(cfg, name);
    if (value == nullptr) return when_missing;
    const int number = atoi(value);
    return number < 0 ? 0 : number;
}

std::optional<std::string> almost_disabled_query(const char *store_id, const char *cutoff_day) {
    if (!is_day(cutoff_day)) return std::nullopt;
    const std::string templ = std::string(QUERY_ALL_PRODUCTS_REPORT) + k_almost_disabled_tail;
    return sql_fill(templ.c_str(), {{"PID", SQL_INTEGER, store_id},
                                    {"PSTORE2", SQL_INTEGER, store_id},
                                    {"PCUTOFF", SQL_TEXT, cutoff_day}});
}

std::optional<std::string> unsalable_products_query(const char *store_id, const char *start,
                                                    const char *end) {
    if (!is_day(start) || !is_day(end)) return std::nullopt;
    const std::string templ = std::string(QUERY_STORE_PRODUCTS_REPORT) + k_unsalable_tail;
    // The first PID is the outer query's; the sub-query's stays for the window.
    return sql_fill(
        templ.c_str(),
        {{"PID", SQL_INTEGER, store_id}, {"PSTART", SQL_TEXT, start}, {"PEND", SQL_TEXT, end}});
}

std::string hot_products_suffix(int rows) {
    return " group by p.id, line.product_id order by sold desc, 2, 1 limit " +
           std::to_string(rows < 0 ? 0 : rows);
}

std::optional<std::string> sold_on_day_query(const char *store_id, const char *day) {
    if (!is_day(day)) return std::nullopt;
    return sql_fill(
        k_sold_on_day,
        {{"PSTOREID", SQL_INTEGER, store_id}, {"PDAY1", SQL_TEXT, day}, {"PDAY2", SQL_TEXT, day}});
}

std::optional<std::string> customer_debt_diary_query(const char *customer_id) {
    return sql_fill(k_debt_diary, {{"PCUSTOMER1", SQL_INTEGER, customer_id},
                                   {"PCUSTOMER2", SQL_INTEGER, customer_id}});
}

std::optional<std::string> customer_sales_query(const char *customer_id) {
    return sql_fill(k_customer_sales, {{"PCUSTOMERID", SQL_INTEGER, customer_id}});
}

std::optional<std::string> card_payments_query(const char *day) {
    if (!is_day(day)) return std::nullopt;
    return sql_fill(k_card_payments, {{"PDAY1", SQL_TEXT, day}, {"PDAY2", SQL_TEXT, day}});
}

std::string customer_report_line(conn_t conn, const char *customer_id) {
    std::string name;
    std::string debt;
    recordset_t rs = recordset_alloc();
    if (recordset_select_params(rs, "select name, current_debt from customers where id = ?", conn,
                                {customer_id}) == 0) {
        if (record_t row = recordset_first(rs)) {
            if (const char *text = record_column_value(row, 1)) name = text;
            if (std::optional<long long> cents = money_parse_cents(record_column_value(row, 2)))
                debt = money_format_cents(*cents);
        }
    }
    recordset_free(rs);
    return name + ": Debt=" + debt;
}

namespace {

// Every customer, then the customer of the sale of every sale receipt, in one
// statement, so that both come from one state of the file; the first column
// tells them apart. A sale without a customer is nobody's.
constexpr const char *k_customers_and_sale_receipts =
    "select 0, id, name from customers union all select 1, sale.customer_id, null from receipts r "
    "cross join sale_documents sale where r.type=1 and r.document_id = sale.id and "
    "sale.customer_id is not null";

struct customer_sales {
    long long id;
    std::optional<std::string> name;
    long long sales = 0;
};

// Most sales first, then by name as the engine orders texts (NULL first, then
// byte by byte).
bool sells_before(const customer_sales &a, const customer_sales &b) {
    if (a.sales != b.sales) return a.sales > b.sales;
    if (!a.name || !b.name) return !a.name && b.name;
    return *a.name < *b.name;
}

recordset_t customers_sales_recordset(const std::vector<customer_sales> &customers) {
    recordset_t rs = recordset_alloc();
    fields_t fields = fields_alloc();
    if (rs == nullptr || fields == nullptr) {
        recordset_free(rs);
        fields_free(fields);
        return nullptr;
    }
    fields_insert(fields, field_alloc("Customer", RS_CHAR, 0));
    fields_insert(fields, field_alloc("sales", RS_CHAR, 0));
    recordset_set_fields(rs, fields);
    for (const customer_sales &customer : customers) {
        const std::string sales = std::to_string(customer.sales);
        const char *texts[] = {customer.name ? customer.name->c_str() : nullptr, sales.c_str()};
        if (recordset_insert_texts(rs, 2, texts) != 1) {
            recordset_free(rs);
            return nullptr;
        }
    }
    return rs;
}

} // namespace

recordset_t customers_sales_number_rs(conn_t conn) {
    std::vector<customer_sales> customers;
    std::unordered_map<long long, long long> sales;
    if (recordset_select_row_values(
            k_customers_and_sale_receipts, conn, {}, [&](const sql_row &row) {
                if (row.integer(0) == 1) {
                    ++sales[row.integer(1)];
                } else {
                    const char *name = row.text(2);
                    customers.push_back(
                        {row.integer(1), name ? std::optional<std::string>(name) : std::nullopt});
                }
                return sql_row_step::more;
            }) != 0)
        return nullptr;
    for (customer_sales &customer : customers)
        if (const auto found = sales.find(customer.id); found != sales.end())
            customer.sales = found->second;
    std::stable_sort(customers.begin(), customers.end(), sells_before);
    return customers_sales_recordset(customers);
}
