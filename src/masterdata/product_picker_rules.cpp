/*
 * Builds the SQL text of the product picker for sale and purchase mode. Each entry point copies a
 * fixed select template and appends optional clauses (consigned kind, search, id lists) that hold
 * named placeholders. fill then gives the template and every placeholder value to sql_fill in one
 * pass. The id lists are split and checked here first, then passed as trusted text, because each
 * part has already passed sql_is_integer. A failed check at any step returns nullopt and no SQL.
 */
#include "masterdata/product_picker_rules.h"

#include <sstream>
#include <vector>

#include "foundation/records/sql_safe.h"

namespace {

// The business lines with their codes as numbers, read once per statement:
// joined by the CAST of their codes, the few lines were scanned once per product.
#define BUSINESS_LINES                                                                             \
    "with bl as materialized (select CAST (line_code AS INTEGER) as line, CAST (subline_code AS "  \
    "INTEGER) as subline, short_name, name from biz_lines) "

// The inner join from store_product_details lists only products that have a row in the store. The
// qty column is -1 only when a quantity there is null.
constexpr const char *k_sale_select = BUSINESS_LINES
    "select spd.product_id, p.name, p.consigned, supp.natural_key as supplier, sz.desc1 as size, "
    "co.desc1 as colour, coalesce(spd.frontshop_quantity+spd.backroom_quantity, -1) as qty, "
    "bl.short_name, bs.desc1 as seg from store_product_details spd inner join products p on "
    "spd.product_id = p.id left join suppliers supp on p.supplier_id = supp.id left join sizes "
    "sz on p.size_id = sz.id left join colors co on p.color_id = co.id left join bl on "
    "p.category_id = bl.line and p.subcategory_id = bl.subline left join biz_segments bs on "
    "p.segment_id = bs.id where spd.store_id=PSTORE and spd.enable=1";

// Six patterns, PS1 to PS6. prepare_query_for_sale passes 6, so fill gives each of them a value.
constexpr const char *k_sale_search =
    " and ( CAST(p.id AS VARCHAR) like PS1 or p.name like PS2 or p.natural_key like PS3 or "
    "sz.desc1 like PS4 or co.desc1 like PS5 or supp.corporate_name like PS6)";

// Starts from products and left-joins the store row, so a product of the supplier that has no row
// in the user's store still appears, with qty -1.
constexpr const char *k_purchase_select = BUSINESS_LINES
    "select p.id, p.name, p.consigned, supp.natural_key as supplier, sz.desc1 as size, co.desc1 "
    "as colour, coalesce(spd.frontshop_quantity+spd.backroom_quantity, -1) as qty, "
    "bl.short_name, bs.desc1 as seg from products p left join suppliers supp on p.supplier_id = "
    "supp.id left join store_product_details spd on p.id = spd.product_id and spd.store_id = "
    "PSTORE left join sizes sz on p.size_id = sz.id left join colors co on p.color_id = co.id "
    "left join bl on p.category_id = bl.line and p.subcategory_id = bl.subline left join "
    "biz_segments bs on p.segment_id = bs.id where p.supplier_id=PSUPPLIER and p.enable=1";

// Nine patterns, PS1 to PS9. prepare_query_for_purchase passes 9.
constexpr const char *k_purchase_search =
    " and (CAST (p.id AS VARCHAR) like PS1 or p.name like PS2 or p.natural_key like PS3 or "
    "p.supplier_product_code like PS4 or sz.desc1 like PS5 or co.desc1 like PS6 or bl.name like "
    "PS7 or bs.desc1 like PS8 or supp.corporate_name like PS9)";

// fill takes these names in order, so search_values can be at most 9.
constexpr const char *k_search_names[] = {"PS1", "PS2", "PS3", "PS4", "PS5",
                                          "PS6", "PS7", "PS8", "PS9"};

// Null and empty both count as not given.
bool is_set(const char *text) {
    return text && *text;
}

// The ids of a list joined by commas, each checked as a whole number; nullopt
// when one is not.
std::optional<std::string> checked_ids(const char *ids) {
    // Example: " 12, 7 ,30," splits into " 12", " 7 " and "30" (getline gives no empty part after
    // the trailing comma), and these join as "12,7,30". A middle empty part, as in "1,,2", is
    // checked as "".
    std::stringstream input(ids);
    std::string id;
    std::string joined;
    while (std::getline(input, id, ',')) {
        // Only spaces are trimmed, so a tab or other white space stays in the part that
        // sql_is_integer checks.
        const size_t first = id.find_first_not_of(' ');
        const size_t last = id.find_last_not_of(' ');
        // When a part is all spaces, first is npos and substr would be given a bad range, so the
        // part becomes empty instead.
        id = first == std::string::npos ? "" : id.substr(first, last - first + 1);
        if (!sql_is_integer(id.c_str())) return std::nullopt;
        joined += (joined.empty() ? "" : ",") + id;
    }
    return joined;
}

// Appends `clause` (holding PIDS) with the checked ids of `ids` when given.
bool add_id_list(std::string &templ, std::vector<std::string> &lists, const char *ids,
                 const char *clause) {
    // A missing list is no error: no clause is added and lists stays as it was.
    if (!is_set(ids)) return true;
    const auto checked = checked_ids(ids);
    if (!checked) return false;
    // The list is pushed in the same step as its clause is appended, so the nth list clause is
    // filled from lists[n-1].
    lists.push_back(*checked);
    templ += clause;
    return true;
}

// Fills the template: its fixed values, the search patterns (as many as the
// search clause holds) and the id lists, numbered PIDS1, PIDS2 in order.
std::optional<std::string> fill(const std::string &templ, std::vector<sql_placeholder> values,
                                const char *search, int search_values,
                                const std::vector<std::string> &lists) {
    if (is_set(search))
        for (int i = 0; i < search_values; ++i)
            values.push_back({k_search_names[i], SQL_LIKE_CONTAINS, search});
    // There are only two list names; prepare_query_for_sale adds at most two lists and
    // prepare_query_for_purchase at most one.
    static constexpr const char *k_list_names[] = {"PIDS1", "PIDS2"};
    for (size_t i = 0; i < lists.size(); ++i)
        values.push_back({k_list_names[i], SQL_TRUSTED, lists[i].c_str()});
    return sql_fill(templ.c_str(), values);
}

} // namespace

std::optional<std::string> prepare_query_for_sale(const char *search, const char *store_id,
                                                  const char *restrict_to, const char *leave_out) {
    std::string templ = k_sale_select;
    if (is_set(search)) templ += k_sale_search;
    std::vector<std::string> lists;
    // The restrict clause always takes PIDS1, because no list has been pushed yet.
    if (!add_id_list(templ, lists, restrict_to, " and spd.product_id in (PIDS1)")) return {};
    // The leave-out clause takes PIDS2 only when a restrict list was pushed. Example: restrict_to
    // null and leave_out "5,6" give "not in (PIDS1)", filled with "5,6".
    const char *leave_out_clause =
        lists.empty() ? " and spd.product_id not in (PIDS1)" : " and spd.product_id not in (PIDS2)";
    if (!add_id_list(templ, lists, leave_out, leave_out_clause)) return {};
    // store_id goes in as SQL_INTEGER, and the 6 matches PS1 to PS6 of k_sale_search.
    return fill(templ, {{"PSTORE", SQL_INTEGER, store_id}}, search, 6, lists);
}

std::optional<std::string> prepare_query_for_purchase(const char *search, const char *supplier_id,
                                                      const char *user_store_id,
                                                      const char *leave_out,
                                                      inv_frm_products_enum kind) {
    std::string templ = k_purchase_select;
    // invFRM_PRODUCTS_ALL adds neither consigned condition.
    if (kind == invFRM_CONSIGNED_PRODUCTS) templ += " and p.consigned = 1";
    if (kind == invFRM_NOT_CONSIGNED_PRODUCTS) templ += " and p.consigned = 0";
    if (is_set(search)) templ += k_purchase_search;
    std::vector<std::string> lists;
    if (!add_id_list(templ, lists, leave_out, " and p.id not in (PIDS1)")) return {};
    // A null or empty user store id is filled as 0 rather than failing the integer check.
    return fill(templ,
                {{"PSTORE", SQL_INTEGER, is_set(user_store_id) ? user_store_id : "0"},
                 {"PSUPPLIER", SQL_INTEGER, supplier_id}},
                search, 9, lists);
}
