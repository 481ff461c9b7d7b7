/*
 * Implements the exchange window's rules as plain functions over numbers, strings and the record
 * layer, keeping no state between calls. The quantity helpers bound how many units of a sold line
 * can still go back, reading stored exchanges with one parameterized sum. The browser helpers turn
 * a settings value into a look-back start date. The SQL builders return paired default and search
 * statements whose only spliced values are ids checked as integers or values bound through
 * sql_fill.
 */
#include "sales/exchange_rules.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"

namespace {

// Accepts only text that is a whole int from start to end: empty text, a leading space or '+',
// trailing characters and values out of int range give nullopt; a leading '-' is read, so callers
// check the sign.
std::optional<int> whole_number(const std::string &text) {
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Lets callers pass a possibly null C string; null gives nullopt instead of reaching the
// std::string constructor.
std::optional<int> whole_number(const char *text) {
    return text ? whole_number(std::string(text)) : std::nullopt;
}

} // namespace

int exchange_quantity_left(int sold, int exchanged_before, int planned) {
    // Example: 5 sold, 2 exchanged before and 4 planned give -1, clamped to 0.
    return std::max(0, sold - exchanged_before - planned);
}

std::optional<int> exchange_quantity_accepted(const std::string &typed, int left) {
    const std::optional<int> quantity = whole_number(typed);
    // With left 2, "3" and "0" are refused; with left 0 every entry is refused.
    if (!quantity || *quantity < 1 || *quantity > left) return std::nullopt;
    return quantity;
}

std::optional<int> exchange_quantity_exchanged_before(conn_t conn, const char *sale_line_id) {
    // The id is checked before anything is allocated, so a bad id costs no database work.
    if (!sql_is_integer(sale_line_id)) return std::nullopt;
    recordset_t rs = recordset_alloc();
    if (!rs) return std::nullopt;
    std::optional<int> exchanged;
    // coalesce makes a line with no stored exchanges sum to 0 instead of null; a sum whole_number
    // cannot read, such as a decimal, leaves nullopt.
    if (recordset_select_params(rs,
                                "select coalesce(sum(target_product_quantity), 0) from "
                                "sold_change_line_items where sale_document_line_id = ?",
                                conn, {sale_line_id}) == 0) {
        record_t row = recordset_first(rs);
        const char *sum = row ? record_column_value(row, 1) : nullptr;
        if (sum) exchanged = whole_number(sum);
    }
    // Freed on both the success and the failed-query path.
    recordset_free(rs);
    return exchanged;
}

int exchange_backroom_move(int frontshop, int backroom, int quantity) {
    // Example: floor 2, back room 5 and quantity 4 give 2; floor 5 gives 0; floor 2 with back room
    // 1 gives 0.
    return frontshop < quantity && quantity <= frontshop + backroom ? quantity - frontshop : 0;
}

int exchange_browser_months(bizcfg_t settings) {
    const std::optional<int> months =
        whole_number(bizcfg_get_value(settings, "rpt-unsalable-products"));
    // A missing, non-numeric or negative setting falls back to the default; 0 is kept.
    return months && *months >= 0 ? *months : EXCHANGE_BROWSER_DEFAULT_MONTHS;
}

std::string exchange_browser_start_date(const std::string &today, int months) {
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0;
    char rest = 0;
    // Exactly three conversions must succeed: any character after the day fills `rest`, the count
    // becomes 4 and the text is refused.
    if (std::sscanf(today.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &rest) != 3) return "";
    const year_month_day date{year{y}, month{m}, day{d}};
    if (!date.ok()) return "";
    // Subtracting on year_month first means no invalid day is ever formed; a negative `months`
    // moves forward.
    const year_month start_month = date.year() / date.month() - std::chrono::months{months};
    const day last = (start_month / std::chrono::last).day();
    // Example: 2024-05-31 less 3 gives month 2024-02, whose last day is 29, so day 31 is cut to
    // 29.
    const year_month_day start{start_month / (date.day() < last ? date.day() : last)};
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", static_cast<int>(start.year()),
                  static_cast<unsigned>(start.month()), static_cast<unsigned>(start.day()));
    return iso;
}

std::optional<exchange_list_sql> exchange_sold_lines_sql(const std::vector<std::string> &ids) {
    if (ids.empty()) return std::nullopt;
    std::string base = "select product_name, product_quantity, id from sale_document_line_items "
                       "where id in ( ";
    for (size_t i = 0; i < ids.size(); ++i) {
        // One id that is not an integer rejects the whole list, since each id is spliced into the
        // statement as text.
        if (!sql_is_integer(ids[i].c_str())) return std::nullopt;
        base += (i ? ", " : "") + ids[i];
    }
    base += ") ";
    // Both statements share the id filter; the search one adds a name-or-id match on the list's
    // pattern before the ordering.
    return exchange_list_sql{base + "order by id",
                             base + " and ( product_name like '%PSEARCH_PARAM%' or CAST (id AS "
                                    "VARCHAR) like '%PSEARCH_PARAM%' ) order by id"};
}

std::optional<exchange_list_sql> exchange_variants_sql(exchange_variant kind,
                                                       const exchange_article &article,
                                                       const std::string &restriction_id) {
    const bool sizes = kind == exchange_variant::size;
    // The colours query aliases its table as colours, so `table` can qualify desc1 and id in the
    // ordering and search for either kind.
    const std::string table = sizes ? "sizes" : "colours";
    const std::string head =
        std::string(sizes ? "select desc1, id from sizes  where id in (select distinct "
                            "prod.size_id"
                          : "select desc1, id from colors colours where id in (select distinct "
                            "prod.color_id") +
        " from products prod inner join suppliers supp on prod.supplier_id = supp.id inner join "
        "store_product_details spd on spd.product_id = prod.id where supp.id = PSUPPLIER and "
        "prod.natural_key = (select natural_key from products where id = PPRODUCT) and "
        "prod.category_id = PCATEGORY and prod.subcategory_id = "
        "PSUBCATEGORY" +
        (restriction_id.empty() ? ""
         : sizes                ? " and prod.color_id = PRESTRICT"
                                : " and prod.size_id = PRESTRICT") +
        " and spd.product_price = PPRICE and (spd.frontshop_quantity + "
        "spd.backroom_quantity)>0)";
    std::vector<sql_placeholder> values = {
        {"PSUPPLIER", SQL_INTEGER, article.supplier_id.c_str()},
        {"PPRODUCT", SQL_INTEGER, article.product_id.c_str()},
        {"PCATEGORY", SQL_INTEGER, article.category_id.c_str()},
        {"PSUBCATEGORY", SQL_INTEGER, article.subcategory_id.c_str()},
        {"PPRICE", SQL_DECIMAL, article.price.c_str()}};
    // PRESTRICT appears in the text only when a restriction is given, so it is bound only then;
    // sizes are restricted by colour and colours by size.
    if (!restriction_id.empty())
        values.push_back({"PRESTRICT", SQL_INTEGER, restriction_id.c_str()});
    const std::optional<std::string> filled = sql_fill(head.c_str(), values);
    if (!filled) return std::nullopt;
    // The search clause follows the subquery's closing parenthesis, so it filters the outer size
    // or colour rows.
    return exchange_list_sql{
        *filled + " order by " + table + ".id",
        *filled + " and ( " + table + ".desc1 like '%PSEARCH_PARAM%' or CAST (" + table +
            ".id AS VARCHAR) like '%PSEARCH_PARAM%' ) order by " + table + ".id"};
}
