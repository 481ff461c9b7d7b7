#include "operations/search/contr_search.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

namespace {

// One category a word can be recognised as: the products whose `matched`
// column is LIKE the word (with the enabled-products condition, which sizes
// alone do not ask for). The join keeps the small lookup table as the outer
// loop (cross join), so a word that names no supplier, size... costs one pass
// over that table, and a match reaches its products through their lookup
// index, which holds enable too: no product row is read.
struct category {
    int weight;
    const char *from;
    const char *enabled; // "products.enable=1 and " or ""
    const char *matched;
};

constexpr category k_categories[] = {
    {20, "suppliers cross join products on products.supplier_id = suppliers.id",
     "products.enable=1 and ", "suppliers.natural_key"},
    {20, "suppliers cross join products on products.supplier_id = suppliers.id",
     "products.enable=1 and ", "suppliers.corporate_name"},
    {15,
     "biz_lines cross join products on products.category_id = CAST (biz_lines.line_code AS "
     "Integer) and biz_lines.subline_code = '00'",
     "products.enable=1 and ", "biz_lines.name"},
    {15,
     "biz_lines cross join products on products.subcategory_id = CAST (biz_lines.subline_code AS "
     "Integer) AND products.category_id = CAST (biz_lines.line_code AS Integer)",
     "products.enable=1 and ", "biz_lines.name"},
    {10, "sizes cross join products on products.size_id = sizes.id", "", "sizes.desc1"},
    {10, "colors cross join products on products.color_id = colors.id", "products.enable=1 and ",
     "colors.desc1"},
    {5, "biz_segments cross join products on products.segment_id = biz_segments.id",
     "products.enable=1 and ", "biz_segments.desc1"},
    {5, "biz_seasons cross join products on products.season_id = biz_seasons.id",
     "products.enable=1 and ", "biz_seasons.desc1"},
    {1, "products", "products.enable=1 and ", "products.name"},
};

// The weights in the order they are tried. An exclusive level is tried once;
// the other is tried again while its last category took a word.
struct level {
    int weight;
    bool exclusive;
};
constexpr level k_levels[] = {{20, true}, {15, true}, {10, true}, {5, false}, {1, true}};

// Up to this many selected products, later counts are restricted to a list of
// their ids; beyond it, to the query that gives them, which SQLite runs only
// for a count whose lookup matched something.
constexpr long k_id_list_limit = 2000;

struct word {
    std::string pattern; // the word as a quoted LIKE literal (contains, taken literally)
    bool match = false;
};

std::vector<word> split_words(const char *typed_text) {
    std::vector<word> words;
    if (typed_text == nullptr) return words;
    const std::string text = typed_text;
    size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string::npos) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(at, end - at);
        words.push_back({sql_literal(SQL_LIKE_CONTAINS, piece.c_str()).value_or("")});
        at = end;
    }
    return words;
}

struct recordset_deleter {
    void operator()(recordset_s *rs) const { recordset_free(rs); }
};
using recordset_ptr = std::unique_ptr<recordset_s, recordset_deleter>;

// The rows of `sql`, or null when it failed.
recordset_ptr select(conn_t conn, const std::string &sql) {
    recordset_ptr rs(recordset_alloc());
    if (rs && recordset_select(rs.get(), sql.c_str(), conn) != 0) rs.reset();
    return rs;
}

class great_search {
  public:
    great_search(conn_t conn, std::vector<word> words) : conn_(conn), words_(std::move(words)) {}

    // Runs every level; true when at least one word matched.
    bool match_words() {
        for (const level &lvl : k_levels) {
            while (try_level(lvl.weight) && !lvl.exclusive) {
            }
        }
        return !subset_.empty();
    }

    // The query giving the selected products (each match nested in the next).
    const std::string &subset() const { return subset_; }
    // The same products for the final query: their ids (read once, whatever
    // their number), else the query.
    const std::string &selected_products() const {
        return selected_ids_.empty() ? subset_ : selected_ids_;
    }

  private:
    // One pass over the categories of `weight`; true when its last category won.
    bool try_level(int weight) {
        bool last_won = false;
        for (const category &cat : k_categories)
            if (cat.weight == weight) last_won = try_category(cat);
        return last_won;
    }

    // `cat`'s rows for the LIKE condition `condition`, within the selection.
    std::string rows_of(const category &cat, const std::string &condition) const {
        std::string sql = std::string(" from ") + cat.from + " where " + cat.enabled + condition;
        if (!selection_.empty()) sql += " and products.id in (" + selection_ + ")";
        return sql;
    }

    // Every unmatched word is counted in one query, which gives per word the
    // ids of the rows of the category's join, within the selection, whose
    // column is LIKE the word (an id once per row). The word with the most rows
    // wins (the first typed on equal counts). True when a word won.
    bool try_category(const category &cat) {
        std::vector<word *> candidates;
        for (word &w : words_)
            if (!w.match) candidates.push_back(&w);
        if (candidates.empty()) return false;

        std::string lists;
        std::string any;
        for (const word *w : candidates) {
            const std::string like = std::string(cat.matched) + " like " + w->pattern;
            lists += std::string(lists.empty() ? "select " : ", ") + "group_concat(case when " +
                     like + " then products.id end, ',')";
            any += (any.empty() ? "(" : " or ") + like;
        }
        recordset_ptr rs = select(conn_, lists + rows_of(cat, any + ")"));
        record_t row = rs ? recordset_first(rs.get()) : nullptr;
        if (row == nullptr) return false;

        size_t best = 0;
        long best_count = 0;
        for (size_t k = 0; k < candidates.size(); ++k) {
            long n = id_count(record_column_value(row, static_cast<int>(k) + 1));
            if (n > best_count) {
                best = k;
                best_count = n;
            }
        }
        if (best_count == 0) return false;
        take(cat, *candidates[best], best_count,
             record_column_value(row, static_cast<int>(best) + 1));
        return true;
    }

    // Entries of an id list "3,5,5,9"; 0 for null.
    static long id_count(const char *ids) {
        if (ids == nullptr || *ids == '\0') return 0;
        long n = 1;
        for (; *ids != '\0'; ++ids)
            n += *ids == ',' ? 1 : 0;
        return n;
    }

    // The selection becomes the winner's products within it: their ids, or
    // the nested query when they are many and later queries would read the
    // long list in vain whenever their lookup matches nothing.
    void take(const category &cat, word &winner, long rows, const char *ids) {
        winner.match = true;
        subset_ = std::string("select products.id from ") + cat.from + " where " + cat.enabled +
                  cat.matched + " like " + winner.pattern +
                  (subset_.empty() ? "" : " and products.id in (" + subset_ + ")");
        const bool only_ids = std::strspn(ids, "0123456789,-") == std::strlen(ids);
        selected_ids_ = only_ids ? ids : "";
        selection_ = only_ids && rows <= k_id_list_limit ? selected_ids_ : subset_;
    }

    conn_t conn_;
    std::vector<word> words_;
    std::string subset_;    // the nested query handed to the caller
    std::string selection_; // what later queries are restricted to
    std::string selected_ids_;
};

void replace_recordset(recordset_t *rs, recordset_t fresh) {
    if (rs == nullptr) {
        recordset_free(fresh);
        return;
    }
    recordset_free(*rs);
    *rs = fresh;
}

// Runs `sql` into *rs; 1 when it ran and gave rows.
int run_final_query(conn_t conn, const std::string &sql, recordset_t *rs) {
    recordset_t fresh = recordset_alloc();
    if (fresh != nullptr && recordset_select(fresh, sql.c_str(), conn) != 0) {
        recordset_free(fresh);
        fresh = nullptr;
    }
    int found = recordset_count(fresh) > 0 ? 1 : 0;
    replace_recordset(rs, fresh);
    return found;
}

} // namespace

int contr_search_great_search(conn_t conn, const char *product_query, const char *typed_text,
                              recordset_t *rs, buffer_t subset) {
    if (product_query == nullptr) return 0;
    std::string sql = product_query;
    std::vector<word> words = split_words(typed_text);
    if (words.empty() && subset != nullptr) buffer_clear(subset);
    if (!words.empty()) {
        great_search search(conn, std::move(words));
        if (!search.match_words()) return 0;
        if (subset != nullptr) {
            buffer_clear(subset);
            buffer_append_string(subset, search.subset().c_str());
            buffer_append_space(subset, 1);
        }
        sql += std::strstr(product_query, " where ") ? " and " : " where ";
        sql += "spd.enable=1 and p.id in (" + search.selected_products() + ")";
    }
    sql += " order by supp.natural_key, p.natural_key, sz.desc1 ";
    return run_final_query(conn, sql, rs);
}
