#include "operations/search/contr_search.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "entities/record/entity_record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

namespace {

// One category a word can be recognised as. Its query gives the products the
// word selects: FID is the selected expression (the product id, or the count
// of `counted`), PWORD_SEARCH the word as a LIKE pattern. The lookup table
// drives the join (cross join keeps it the outer loop), so a word that names
// no supplier, size... costs one pass over that small table, and a match
// reaches its products through their index.
struct category {
    const char *counted; // the counting expression's column
    int weight;
    const char *query;
};

constexpr category k_categories[] = {
    {"suppliers.natural_key", 20,
     "select FID from suppliers cross join products on products.supplier_id = suppliers.id "
     "where products.enable=1 and suppliers.natural_key like PWORD_SEARCH"},
    {"suppliers.corporate_name", 20,
     "select FID from suppliers cross join products on products.supplier_id = suppliers.id "
     "where products.enable=1 and suppliers.corporate_name like PWORD_SEARCH"},
    {"products.category_id", 15,
     "select FID from biz_lines cross join products on products.category_id = CAST "
     "(biz_lines.line_code AS Integer) and biz_lines.subline_code = '00' where "
     "products.enable=1 and biz_lines.name like PWORD_SEARCH"},
    {"products.subcategory_id", 15,
     "select FID from biz_lines cross join products on products.subcategory_id = CAST "
     "(biz_lines.subline_code AS Integer) AND products.category_id = CAST (biz_lines.line_code "
     "AS Integer) where products.enable=1 and biz_lines.name like PWORD_SEARCH"},
    // Sizes alone do not ask for enabled products.
    {"products.size_id", 10,
     "select FID from sizes cross join products on products.size_id = sizes.id where "
     "sizes.desc1 like PWORD_SEARCH"},
    {"products.color_id", 10,
     "select FID from colors cross join products on products.color_id = colors.id where "
     "products.enable=1 and colors.desc1 like PWORD_SEARCH"},
    {"products.segment_id", 5,
     "select FID from biz_segments cross join products on products.segment_id = "
     "biz_segments.id where products.enable=1 and biz_segments.desc1 like PWORD_SEARCH"},
    {"products.season_id", 5,
     "select FID from biz_seasons cross join products on products.season_id = biz_seasons.id "
     "where products.enable=1 and biz_seasons.desc1 like PWORD_SEARCH"},
    {"products.name", 1,
     "select FID from products where products.enable=1 and products.name like PWORD_SEARCH"},
};

// The weights in the order they are tried. An exclusive level is tried once;
// the other is tried again while its last category took a word.
struct level {
    int weight;
    bool exclusive;
};
constexpr level k_levels[] = {{20, true}, {15, true}, {10, true}, {5, false}, {1, true}};

struct word {
    std::string text;
    long count = 0;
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
        words.push_back({text.substr(at, end - at)});
        at = end;
    }
    return words;
}

// The category's query for `text`, selecting `selected`, within `subset`
// (none when empty). nullopt when the word cannot be written as a pattern.
std::optional<std::string> category_query(const category &cat, const std::string &selected,
                                          const std::string &text, const std::string &subset) {
    std::optional<std::string> sql =
        sql_fill(cat.query, {{"FID", SQL_TRUSTED, selected.c_str()},
                             {"PWORD_SEARCH", SQL_LIKE_CONTAINS, text.c_str()}});
    if (sql && !subset.empty()) *sql += " and products.id in (" + subset + ")";
    return sql;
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

    const std::string &subset() const { return subset_; }

  private:
    // One pass over the categories of `weight`; true when its last category won.
    bool try_level(int weight) {
        bool last_won = false;
        for (const category &cat : k_categories)
            if (cat.weight == weight) last_won = try_category(cat);
        return last_won;
    }

    // The unmatched word matching the most products wins the category (the
    // first typed on equal counts). True when a word won.
    bool try_category(const category &cat) {
        word *best = nullptr;
        const std::string counting = std::string("count(") + cat.counted + ")";
        for (word &w : words_) {
            if (w.match) continue;
            w.count = entity_query_count(conn_, category_query(cat, counting, w.text, subset_));
            if (w.count > 0 && (best == nullptr || w.count > best->count)) best = &w;
        }
        if (best == nullptr) return false;
        std::optional<std::string> narrowed =
            category_query(cat, "products.id", best->text, subset_);
        if (!narrowed) return false;
        best->match = true;
        subset_ = *narrowed;
        return true;
    }

    conn_t conn_;
    std::vector<word> words_;
    std::string subset_;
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
    if (!words.empty()) {
        great_search search(conn, std::move(words));
        if (!search.match_words()) return 0;
        if (subset != nullptr) {
            buffer_clear(subset);
            buffer_append_string(subset, search.subset().c_str());
            buffer_append_space(subset, 1);
        }
        sql += std::strstr(product_query, " where ") ? " and " : " where ";
        sql += "spd.enable=1 and p.id in (" + search.subset() + ")";
    }
    sql += " order by supp.natural_key, p.natural_key, sz.desc1 ";
    return run_final_query(conn, sql, rs);
}
