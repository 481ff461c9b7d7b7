/*
 * Builds the SQL of a report from its configuration record and runs it. compose_head fills the
 * record's select placeholders and appends the caller's filter; report_compose_query adds the
 * record's suffix. report_compose_parts splits the query into product-id ranges only when the
 * record's parts key matches its suffix, and report_run_query runs either the one query or the
 * parts merged in merge_order. Values reach SQL through sql_literal or sql_fill with a declared
 * kind. The supplier filter and the single update that disables store products are built here too.
 */
#include "reports/report_rules.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/maintenance/contr_maintenance_sql.h"
#include "operations/reports/product_id_ranges.h"

namespace {

// The placeholder that compose_head replaces with the sales-line range condition, or with nothing
// when there is no range.
constexpr const char *k_lines_range_word = "PLINES_RANGE";

// "1,2,3" from integer ids; nullopt when one is not an integer.
std::optional<std::string> id_list(const std::vector<std::string> &ids) {
    // One id refused by sql_literal drops the whole list, so a partly valid list never reaches a
    // query. An empty vector gives an empty string, not nullopt, so callers check emptiness
    // themselves.
    std::string list;
    for (const std::string &id : ids) {
        std::optional<std::string> literal = sql_literal(SQL_INTEGER, id.c_str());
        if (!literal) return std::nullopt;
        if (!list.empty()) list += ",";
        list += *literal;
    }
    return list;
}

// The record's select with its words filled in and the filter appended; the
// word PLINES_RANGE becomes " and " followed by `lines_range` when there is
// one, and nothing otherwise.
std::optional<std::string> compose_head(report_info_bean_t bean, const char *store_id,
                                        const std::string &filter,
                                        const std::string &lines_range = "") {
    const char *select = report_info_bean_get_sql_select(bean);
    if (select == nullptr) return std::nullopt;
    std::vector<sql_placeholder> placeholders;
    const char *start = report_info_bean_get_start_date(bean);
    const char *end = report_info_bean_get_end_date(bean);
    // The date placeholders get entries only when the record filters by date and both dates are
    // set.
    if ((report_info_bean_get_menu_types_bits(bean) & invRPT_MENU_FILTER_BY_DATE_RANGE) && start &&
        end) {
        // The dates were made by the program (a date prompt or a menu's
        // computation); checked as ISO dates they carry digits and hyphens only.
        if (!report_is_iso_date(start) || !report_is_iso_date(end)) return std::nullopt;
        placeholders.push_back({"PDATE_STAR", SQL_TRUSTED, start});
        placeholders.push_back({"PDATE__END", SQL_TRUSTED, end});
    }
    if (strstr(select, "PID")) placeholders.push_back({"PID", SQL_INTEGER, store_id});
    // Kept in a named local because the placeholder holds only its c_str pointer, which must stay
    // valid until sql_fill runs. For a range R it reads " and R".
    const std::string lines_condition = lines_range.empty() ? "" : " and " + lines_range;
    if (strstr(select, k_lines_range_word))
        placeholders.push_back({k_lines_range_word, SQL_TRUSTED, lines_condition.c_str()});
    std::optional<std::string> query = sql_fill(select, placeholders);
    // The filter is appended after filling, so placeholder words inside it stay as they are.
    if (query) *query += filter;
    return query;
}

std::string suffix_of(report_info_bean_t bean) {
    const char *suffix = report_info_bean_get_sql_select_suffix(bean);
    return suffix != nullptr ? suffix : "";
}

// The end of the best sellers' suffix, before the number of rows they keep.
constexpr const char *k_most_sold_order = " order by sold desc, 2, 1 limit ";

// The rows kept by a suffix ending in k_most_sold_order and a number; nullopt
// for another suffix.
std::optional<int> most_sold_rows(const std::string &suffix) {
    // rfind takes the last occurrence. For " order by sold desc, 2, 1 limit 50" the text after it
    // is "50", which gives 50.
    const size_t at = suffix.rfind(k_most_sold_order);
    if (at == std::string::npos) return std::nullopt;
    const std::string rows = suffix.substr(at + strlen(k_most_sold_order));
    // Only digits are accepted, at most nine, so std::stoi cannot overflow an int. "limit
    // 1234567890" and "limit 5 " both give nullopt.
    if (rows.empty() || rows.size() > 9 ||
        rows.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(rows);
}

// The record's way of reading in parts, when its suffix is the one that way
// needs (report_parts_key).
report_parts_key report_parts_key_kept(report_info_bean_t bean) {
    // A parts key is honoured only with the exact suffix its merge relies on; with any other
    // suffix the report runs as one whole query.
    const report_parts_key key = report_info_bean_get_parts_key(bean);
    const std::string suffix = suffix_of(bean);
    if (key == REPORT_PARTS_IN_PRODUCT_ORDER && suffix == " order by p.id") return key;
    if (key == REPORT_PARTS_IN_FIRST_COLUMN_ORDER && suffix == " order by 1") return key;
    if (key == REPORT_PARTS_MOST_SOLD_FIRST && most_sold_rows(suffix)) return key;
    return REPORT_PARTS_NONE;
}

// The column of product ids a way's ranges are taken on.
const char *range_column(report_parts_key key) {
    return key == REPORT_PARTS_MOST_SOLD_FIRST ? "line.product_id" : "p.id";
}

// The order a way's parts are merged in; none when they follow each other.
recordset_order merge_order(report_parts_key key) {
    // Parts in product-id order already follow each other, so they need no merge key. " order by
    // 1" merges on column 1. The best sellers merge on columns 4, 2 and 1, in that order.
    switch (key) {
    case REPORT_PARTS_IN_FIRST_COLUMN_ORDER:
        return {{1}};
    case REPORT_PARTS_MOST_SOLD_FIRST:
        return {{4, true, true}, {2}, {1, true}};
    default:
        return {};
    }
}

} // namespace

bool report_is_iso_date(const char *text) {
    // Checks only the shape: ten characters, hyphens at positions 4 and 7, digits elsewhere. The
    // month and day values are not checked.
    if (text == nullptr || strlen(text) != 10) return false;
    for (int i = 0; i < 10; ++i) {
        const bool hyphen = i == 4 || i == 7;
        if (hyphen ? text[i] != '-' : !isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::optional<std::string> report_compose_query(report_info_bean_t bean, const char *store_id,
                                                const std::string &filter) {
    std::optional<std::string> query = compose_head(bean, store_id, filter);
    if (query) *query += suffix_of(bean);
    return query;
}

std::optional<std::vector<std::string>> report_compose_parts(report_info_bean_t bean,
                                                             const char *store_id,
                                                             const std::string &filter, conn_t conn,
                                                             int count) {
    // The ranges on the way's column and, the same, on the sales lines'.
    std::vector<std::vector<std::string>> ranges(2);
    // ranges starts as two empty lists, so products and lines stay valid references when no parts
    // key applies.
    if (const report_parts_key key = report_parts_key_kept(bean); key != REPORT_PARTS_NONE)
        ranges = product_id_ranges(conn, count,
                                   std::vector<std::string>{range_column(key), "line.product_id"});
    const std::vector<std::string> &products = ranges[0];
    const std::vector<std::string> &lines = ranges[1];
    std::vector<std::string> parts;
    if (products.empty()) {
        const std::optional<std::string> whole = report_compose_query(bean, store_id, filter);
        if (!whole) return std::nullopt;
        parts.push_back(*whole);
    }
    for (size_t part = 0; part < products.size(); ++part) {
        // Each part needs its own head because the lines range goes inside the select at
        // PLINES_RANGE, while the product range goes after the filter. lines[part] is read at the
        // same index as products[part].
        const std::optional<std::string> head = compose_head(bean, store_id, filter, lines[part]);
        if (!head) return std::nullopt;
        parts.push_back(*head + " and " + products[part] + suffix_of(bean));
    }
    return parts;
}

recordset_t report_run_query(report_info_bean_t bean, const char *store_id,
                             const std::string &filter, conn_t conn, int count) {
    // A rows reader replaces the composed SQL entirely; store id, filter and count are not used on
    // this path.
    if (const report_rows_reader reader = report_info_bean_get_rows_reader(bean)) {
        const char *select = report_info_bean_get_sql_select(bean);
        if (report_info_bean_is_printing_the_sql(bean) && select != nullptr)
            printf("rptQRY=%s\n", select);
        return reader(conn);
    }
    const std::optional<std::vector<std::string>> parts =
        report_compose_parts(bean, store_id, filter, conn, count);
    if (!parts) return nullptr;
    if (report_info_bean_is_printing_the_sql(bean))
        for (const std::string &part : *parts)
            printf("rptQRY=%s\n", part.c_str());
    recordset_t rs = recordset_alloc();
    const report_parts_key key = report_parts_key_kept(bean);
    const int status = parts->size() == 1
                           ? recordset_select(rs, parts->front().c_str(), conn)
                           : recordset_select_parts(rs, *parts, conn, merge_order(key));
    // The record set is freed here, so on failure the caller gets null and has nothing to release.
    if (status != 0) {
        recordset_free(rs);
        return nullptr;
    }
    // Each part keeps up to N rows of its own range, so the merged set can hold N per part;
    // keeping the first N restores the single query's limit. most_sold_rows has already parsed,
    // because the key was kept only then.
    if (parts->size() > 1 && key == REPORT_PARTS_MOST_SOLD_FIRST)
        recordset_keep_first(rs, *most_sold_rows(suffix_of(bean)));
    return rs;
}

std::optional<std::string> report_supplier_filter(const std::vector<std::string> &supplier_ids) {
    // An empty string, not nullopt: no supplier chosen means no filtering.
    if (supplier_ids.empty()) return std::string();
    std::optional<std::string> ids = id_list(supplier_ids);
    if (!ids) return std::nullopt;
    return " and suppliers.id in (" + *ids + ")";
}

bool report_may_disable_products(credentials_t cred) {
    return credentials_has_role(cred, "admin") != 0;
}

int report_disable_store_products(conn_t conn, const std::vector<std::string> &store_product_ids) {
    std::optional<std::string> ids = id_list(store_product_ids);
    // id_list of an empty vector is an empty string, so the emptiness check is what stops an "in
    // ()" statement from running.
    if (store_product_ids.empty() || !ids ||
        !contr_maintenance_execute(
            conn,
            ("update store_product_details set enable=0 where id in (" + *ids + ");").c_str())) {
        fprintf(stderr, "problem disabling\n");
        return 0;
    }
    return 1;
}
