/*
 * Builds the SQL text of the stock-take windows by joining a fixed macro head to a tail chosen by
 * the stock take's type. It then replaces the PSTOREID, PSTOCKTAKEID, PSUBCATEGORYID and
 * PSUPPLIERID placeholders through sql_fill with the stock take's own ids. type_of gives the one
 * number that picks both the tail and the placeholders supplied, so the two stay in step. Besides
 * the queries, it parses a typed count, composes a default name, checks a header in a fixed order
 * and compares lists of agents split by split_ids.
 */
#include "stock_control/stock_take_rules.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

#include "foundation/records/sql_safe.h"

// The product as the rows show it: its name, then its size and colour when it
// has them ("Camisa / M / Azul"), so that the sizes of one article can be told
// apart, as in the product picker.
#define PRODUCT_SHOWN_NAME                                                                         \
    "p.name || coalesce(' / ' || (select desc1 from sizes where sizes.id = p.size_id), '') || "    \
    "coalesce(' / ' || (select desc1 from colors where colors.id = p.color_id), '') as nombre"

// Left-joins the lines so that products nobody counted still give a row, with their missing counts
// shown as -1. This is the only "Left Join " in the text, and stock_take_scope_view_query rewrites
// it. Suppliers and sizes are only comma-joined here and are tied to the product by scope_tail's
// where clause.
#define QUERY_SCOPE_HEAD                                                                           \
    "select " PRODUCT_SHOWN_NAME ", (Case When stli.frontshop_quantity IS NULL Then -1 Else "      \
    "stli.frontshop_quantity End) as qty, (Case When stli.backroom_quantity IS NULL Then -1 Else " \
    "stli.backroom_quantity End) as qty_alm, spd.id as h_spd_id, p.id as h_p_id, p.natural_key "   \
    "as h_p_nk from store_product_details spd inner join products p on spd.product_id = p.id and " \
    "spd.store_id = PSTOREID Left Join stock_take_line_items stli on spd.id = "                    \
    "stli.store_product_detail_id and stli.stock_take_id = PSTOCKTAKEID, suppliers supp , sizes "  \
    "sz"

// The inner join keeps only the lines whose status is still NULL. The query works out diff and
// diff2 as each place's _real column minus its plain one.
#define QUERY_REVIEW_HEAD                                                                          \
    "select " PRODUCT_SHOWN_NAME                                                                   \
    ", stli.frontshop_quantity as qty, stli.backroom_quantity as qty_sto, "                        \
    "stli.frontshop_quantity_real as _qty, stli.backroom_quantity_real as _qty_sto, "              \
    "(stli.frontshop_quantity_real - stli.frontshop_quantity) as diff, "                           \
    "(stli.backroom_quantity_real - stli.backroom_quantity) as diff2, stli.id as h_stli_id, "      \
    "spd.id as h_spd_id, p.id as h_p_id, p.natural_key as h_p_nk from store_product_details spd "  \
    "inner join products p on spd.product_id = p.id and spd.store_id = PSTOREID Inner Join "       \
    "stock_take_line_items stli on spd.id = stli.store_product_detail_id and stli.stock_take_id "  \
    "= "                                                                                           \
    "PSTOCKTAKEID and stli.status is NULL, suppliers supp , sizes sz"

// With the left join and the tail's "stli.id is NULL", only the store products that have no line
// in the stock take are kept. The head has no where clause, so every tail opens one.
#define QUERY_PENDANT_COUNT_HEAD                                                                   \
    "select count(spd.id) from store_product_details spd Left Join stock_take_line_items stli on " \
    "spd.id = stli.store_product_detail_id and stli.stock_take_id = PSTOCKTAKEID"

// These columns use p and the size and colour subqueries, so the items query asks pendant_tail for
// a tail that joins products even for type 1.
#define QUERY_PENDANT_ITEMS_COLUMNS                                                                \
    PRODUCT_SHOWN_NAME ", spd.frontshop_quantity as _qty, spd.backroom_quantity as _qty_sto"

#define QUERY_CLOSED_PENDANT                                                                       \
    "select " PRODUCT_SHOWN_NAME                                                                   \
    ", stli.frontshop_quantity_real as _qty, stli.backroom_quantity_real "                         \
    "as _qty_sto from store_product_details spd inner join products p on spd.product_id = p.id "   \
    "and spd.store_id = PSTOREID Inner Join stock_take_line_items stli on spd.id = "               \
    "stli.store_product_detail_id and stli.stock_take_id = PSTOCKTAKEID and stli.status is not "   \
    "NULL"

// Only PSTOREID is filled here. The text stops at "in (", and stock_take_differences_query appends
// the line ids, so the ids alone decide which lines show.
#define QUERY_DIFFERENCES_HEAD                                                                     \
    "select " PRODUCT_SHOWN_NAME                                                                   \
    ", stli.frontshop_quantity as qty, stli.backroom_quantity as qty_sto, "                        \
    "stli.frontshop_quantity_real as _qty, stli.backroom_quantity_real as _qty_sto  from "         \
    "store_product_details spd inner join products p on spd.product_id = p.id and spd.store_id = " \
    "PSTOREID Inner Join stock_take_line_items stli on spd.id = stli.store_product_detail_id and " \
    "stli.status is NULL where stli .id in ("

// Ties a product to the chosen business line by comparing its category and subcategory with the
// line's codes cast to integers. Any tail that uses it must list biz_lines as bl.
#define BIZ_LINE_OF_PRODUCT                                                                        \
    "bl.id = PSUBCATEGORYID and p.category_id = CAST (bl.line_code AS INTEGER) and "               \
    "p.subcategory_id = CAST (bl.subline_code AS INTEGER)"

namespace {

// The count of a product nobody counted.
constexpr const char *k_not_counted = "-1";

// A missing type reads as 0, and atoi also gives 0 for text that is no number.
int type_of(inv_stock_take_t stock_take) {
    const char *type = INV_STOCK_TAKE_STOCK_TAKE_TYPE_ID(stock_take);
    return type ? std::atoi(type) : 0;
}

// The narrowing of the scope and review queries by the stock take's type.
const char *scope_tail(int type) {
    // Each tail supplies the where clause that ties supp and sz to the product. The subcategory
    // types first add biz_lines to the from list, so their tail starts with a comma.
    switch (type) {
    case wxINV_ST_ALL:
        return " where p.supplier_id = supp.id and sz.id = p.size_id";
    case wxINV_ST_SUBCATEGORY:
        return ", biz_lines bl where p.supplier_id = supp.id and sz.id = p.size_id "
               "and " BIZ_LINE_OF_PRODUCT;
    case wxINV_ST_SUPPLIER:
        return " where supp.id = PSUPPLIERID and p.supplier_id = supp.id and sz.id = p.size_id";
    case wxINV_ST_SUPPLIER_AND_SUBCATEGORY:
        return ", biz_lines bl where supp.id = PSUPPLIERID and p.supplier_id = supp.id and sz.id "
               "= p.size_id and " BIZ_LINE_OF_PRODUCT;
    default:
        return "";
    }
}

// The products of the scope without a line, after the pending queries' join
// on the lines; `products_for_all` joins the products for type 1 too.
std::string pendant_tail(int type, bool products_for_all) {
    // Every tail ends in a where clause closed by "stli.id is NULL", because the callers append "
    // and spd.store_id = PSTOREID" to it. The tables a type filters on are added to the from list
    // here, after the left join.
    switch (type) {
    case wxINV_ST_SUBCATEGORY:
        return " ,products p, biz_lines bl where spd.product_id = p.id and " BIZ_LINE_OF_PRODUCT
               " and stli.id is NULL";
    case wxINV_ST_SUPPLIER:
        return " ,products p, suppliers supp where spd.product_id = p.id and supp.id = PSUPPLIERID "
               "and p.supplier_id = supp.id and stli.id is NULL";
    case wxINV_ST_SUPPLIER_AND_SUBCATEGORY:
        return " ,products p, suppliers supp, biz_lines bl where spd.product_id = p.id and supp.id "
               "= PSUPPLIERID and p.supplier_id = supp.id and " BIZ_LINE_OF_PRODUCT
               " and stli.id is NULL";
    default:
        return products_for_all ? " ,products p where spd.product_id = p.id and stli.id is NULL"
                                : " where stli.id is NULL";
    }
}

// The stock take's ids for the placeholders its type uses; a missing one
// makes the fill fail.
std::optional<std::string> fill(const std::string &templ, inv_stock_take_t stock_take) {
    if (!stock_take) return std::nullopt;
    const int type = type_of(stock_take);
    // Store and stock-take ids are supplied for every template; the subcategory and supplier only
    // when the type uses them. So a subcategory-only stock take with no supplier id still fills.
    std::vector<sql_placeholder> values = {
        {"PSTOREID", SQL_INTEGER, INV_STOCK_TAKE_STORE_ID(stock_take)},
        {"PSTOCKTAKEID", SQL_INTEGER, INV_STOCK_TAKE_ID(stock_take)},
    };
    if (stock_take_type_needs_subcategory(type))
        values.push_back(
            {"PSUBCATEGORYID", SQL_INTEGER, INV_STOCK_TAKE_SUBCATEGORY_ID(stock_take)});
    if (stock_take_type_needs_supplier(type))
        values.push_back({"PSUPPLIERID", SQL_INTEGER, INV_STOCK_TAKE_SUPPLIER_ID(stock_take)});
    return sql_fill(templ.c_str(), values);
}

// A comma is appended so that the last piece is flushed too. Spaces are dropped anywhere and empty
// pieces are skipped, so " 4, 9||12" gives 4, 9 and 12.
std::vector<std::string> split_ids(const std::string &ids) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : ids + ",") {
        if (c == ',' || c == '|') {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else if (c != ' ') {
            piece += c;
        }
    }
    return pieces;
}

} // namespace

bool stock_take_type_needs_subcategory(int type) {
    return type == wxINV_ST_SUBCATEGORY || type == wxINV_ST_SUPPLIER_AND_SUBCATEGORY;
}

bool stock_take_type_needs_supplier(int type) {
    return type == wxINV_ST_SUPPLIER || type == wxINV_ST_SUPPLIER_AND_SUBCATEGORY;
}

std::optional<std::string> stock_take_scope_query(inv_stock_take_t stock_take) {
    // Checked here as well, because type_of reads the stock take before fill is reached.
    if (!stock_take) return std::nullopt;
    return fill(std::string(QUERY_SCOPE_HEAD) + scope_tail(type_of(stock_take)), stock_take);
}

std::string stock_take_scope_view_query(const std::string &scope_query, bool entered_only) {
    std::string query = scope_query;
    const std::string join = "Left Join ";
    // Only the first "Left Join " is rewritten; a text without one comes back unchanged.
    if (const size_t at = query.find(join); at != std::string::npos)
        query.replace(at, join.size(), entered_only ? "Inner Join " : "Left Outer Join ");
    return query;
}

std::optional<std::string> stock_take_review_query(inv_stock_take_t stock_take) {
    if (!stock_take) return std::nullopt;
    return fill(std::string(QUERY_REVIEW_HEAD) + scope_tail(type_of(stock_take)), stock_take);
}

std::optional<std::string> stock_take_pendant_count_query(inv_stock_take_t stock_take) {
    if (!stock_take) return std::nullopt;
    // false keeps type 1's tail to a bare where clause, since the count reads no product column.
    // The store filter goes last because the left join's on clause matches only the stock take id.
    return fill(std::string(QUERY_PENDANT_COUNT_HEAD) + pendant_tail(type_of(stock_take), false) +
                    " and spd.store_id = PSTOREID",
                stock_take);
}

std::optional<std::string> stock_take_pendant_items_query(inv_stock_take_t stock_take) {
    if (!stock_take) return std::nullopt;
    const char *status = INV_STOCK_TAKE_STATUS(stock_take);
    if (status && std::string(status) == STOCK_TAKE_STATUS_FINISHED)
        return fill(QUERY_CLOSED_PENDANT, stock_take);
    std::string query = QUERY_PENDANT_COUNT_HEAD;
    // 13 is the length of "count(spd.id)", so exactly that text is swapped for the item columns.
    query.replace(query.find("count(spd.id)"), 13, QUERY_PENDANT_ITEMS_COLUMNS);
    return fill(query + pendant_tail(type_of(stock_take), true) + " and spd.store_id = PSTOREID",
                stock_take);
}

std::optional<std::string> stock_take_differences_query(const char *store_id,
                                                        const std::string &line_ids) {
    const auto head = sql_fill(QUERY_DIFFERENCES_HEAD, {{"PSTOREID", SQL_INTEGER, store_id}});
    const std::vector<std::string> ids = split_ids(line_ids);
    // A store id that does not fill, or an empty id list, gives nullopt, so "in ()" is never
    // produced.
    if (!head || ids.empty()) return std::nullopt;
    std::string query = *head;
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto id = sql_literal(SQL_INTEGER, ids[i].c_str());
        // Each id goes through sql_literal as an integer, and a single id that is not one drops
        // the whole query.
        if (!id) return std::nullopt;
        query += (i ? "," : "") + *id;
    }
    return query + ")";
}

std::optional<std::string> stock_take_count_text(const std::string &typed) {
    // Only spaces and tabs are trimmed, from both ends, and a blank cell counts as not counted.
    const size_t first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string(k_not_counted);
    const std::string count = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
    if (count == k_not_counted) return count;
    // Anything but digits is refused here, such as the '-' of "-5" or the inner space of "1 2";
    // "-1" was already let through just above.
    if (count.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const size_t digits = count.find_first_not_of('0');
    // All zeros, as in "000", becomes "0". Otherwise the leading zeros are cut, so " 007 " gives
    // "7".
    if (digits == std::string::npos) return std::string("0");
    const std::string number = count.substr(digits);
    // More than 10 digits is refused before stoll, so stoll never overflows. "2147483648" has 10
    // digits but is above the int range, so it is refused too.
    if (number.size() > 10 || std::stoll(number) > std::numeric_limits<int>::max())
        return std::nullopt;
    return number;
}

std::string stock_take_composed_name(int type, const std::string &supplier_natural_key,
                                     const std::string &subcategory, const std::string &date8) {
    std::string name;
    // With type 1 and neither a supplier nor a subcategory, the name is "All-" followed by date8.
    // An empty part adds neither its text nor its dash.
    if (type == wxINV_ST_ALL) name += "All-";
    if (!supplier_natural_key.empty()) name += supplier_natural_key + "-";
    if (!subcategory.empty()) name += subcategory + "-";
    return name + date8;
}

stock_take_header_fault stock_take_header_check(const stock_take_header_input &input) {
    // Type, subcategory and supplier are checked only for a new stock take, so an existing one is
    // stopped only by an empty name. The order of the checks decides which fault is reported when
    // several hold.
    if (input.is_new) {
        if (input.type < 0) return stock_take_header_fault::type;
        if (stock_take_type_needs_subcategory(input.type) && !input.subcategory_selected)
            return stock_take_header_fault::subcategory;
        if (stock_take_type_needs_supplier(input.type) && !input.supplier_chosen)
            return stock_take_header_fault::supplier;
    }
    if (input.name_empty) return stock_take_header_fault::name;
    return stock_take_header_fault::none;
}

bool stock_take_agents_differ(const std::string &a, const std::string &b) {
    const std::vector<std::string> left = split_ids(a), right = split_ids(b);
    // Sets drop order and repeats, so "3|5" and "5,3,3" do not differ.
    return std::set<std::string>(left.begin(), left.end()) !=
           std::set<std::string>(right.begin(), right.end());
}

std::string stock_take_agents_joined(const std::string &ids) {
    std::string joined;
    // The separator goes only between ids, so " 3, 5" gives two ids joined once, and an empty text
    // gives an empty result.
    for (const std::string &id : split_ids(ids))
        joined += (joined.empty() ? "" : DB_STORED_SEPARATOR) + id;
    return joined;
}
