#include "operations/reports/contr_report.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/parallel_select.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/reports/product_id_ranges.h"

namespace {

const char *text_or_empty(const char *text) {
    return text ? text : "";
}

char *copy_or_null(const char *text) {
    return text ? strdup(text) : nullptr;
}

void free_size_bean(void *bean) {
    inv_size_bean_free(bean);
}

// " and id in (3,7)" from the chosen sizes; empty for none; nullopt when an
// id is not an integer.
std::optional<std::string> chosen_sizes_filter(lomi_list_t chosen) {
    const int count = lomi_list_get_size(chosen);
    if (count == 0) return std::string();
    std::string ids;
    for (int pos = 1; pos <= count; ++pos) {
        auto *size = static_cast<inv_size_bean_t>(lomi_list_search_by_position(chosen, pos));
        std::optional<std::string> id = sql_literal(SQL_INTEGER, inv_size_bean_get_id(size));
        if (!id) return std::nullopt;
        ids += (ids.empty() ? "" : ",") + *id;
    }
    return " and id in (" + ids + ")";
}

// The sizes by description, as contr_report_cmp_size_bean_key finds them in
// the list (tried from both ends in turn: of two sizes of one description,
// the one found first), sorted by description for a binary search.
class size_columns {
  public:
    explicit size_columns(lomi_list_t sizes) {
        const int count = lomi_list_get_size(sizes);
        for (int tried = 0; tried < count; ++tried) {
            const int pos = tried % 2 == 0 ? 1 + tried / 2 : count - tried / 2;
            auto *size = static_cast<inv_size_bean_t>(lomi_list_search_by_position(sizes, pos));
            const std::string_view desc = text_or_empty(size->entity_desc);
            const auto at = std::lower_bound(by_desc_.begin(), by_desc_.end(), desc, before);
            if (at == by_desc_.end() || at->first != desc) by_desc_.insert(at, {desc, size});
        }
    }

    // The size column of `desc`, or null.
    inv_size_bean_t find(std::string_view desc) const {
        const auto at = std::lower_bound(by_desc_.begin(), by_desc_.end(), desc, before);
        return at != by_desc_.end() && at->first == desc ? at->second : nullptr;
    }

  private:
    using entry = std::pair<std::string_view, inv_size_bean_t>;
    static bool before(const entry &size, std::string_view desc) { return size.first < desc; }

    std::vector<entry> by_desc_;
};

// The pivot's record set, its columns named but without rows yet: "nk",
// "name" and one column per size.
recordset_t pivot_recordset(lomi_list_t sizes) {
    recordset_t pivot = recordset_alloc();
    if (pivot == nullptr) return nullptr;
    fields_t fields = fields_alloc();
    fields_insert(fields, field_alloc("nk", RS_CHAR, 0));
    fields_insert(fields, field_alloc("name", RS_CHAR, 0));
    const int count = lomi_list_get_size(sizes);
    for (int pos = 1; pos <= count; ++pos) {
        auto *size = static_cast<inv_size_bean_t>(lomi_list_search_by_position(sizes, pos));
        fields_insert(fields, field_alloc(size->entity_desc ? size->entity_desc : "", RS_CHAR, 0));
    }
    recordset_set_fields(pivot, fields);
    return pivot;
}

// Writes pivot rows: a natural key, a name and one number per size. A
// product has one size, so most cells of a row are 0: their texts stay "0"
// from row to row, and only the others are written and put back afterwards.
class pivot_writer {
  public:
    pivot_writer(recordset_t pivot, size_t sizes)
        : pivot_(pivot), numbers_(sizes * k_digits), texts_(sizes + 2, "0"),
          lengths_(sizes + 2, 1) {}

    // False when memory ran out.
    bool write(const char *nk, const char *name, const long *cells) {
        texts_[0] = nk;
        lengths_[0] = strlen(nk);
        texts_[1] = name;
        lengths_[1] = strlen(name);
        const size_t sizes = texts_.size() - 2;
        for (size_t size = 0; size < sizes; ++size)
            if (cells[size] != 0) {
                char *number = &numbers_[size * k_digits];
                char *end = std::to_chars(number, number + k_digits - 1, cells[size]).ptr;
                *end = '\0';
                texts_[size + 2] = number;
                lengths_[size + 2] = static_cast<size_t>(end - number);
            }
        const bool written = recordset_insert_texts(pivot_, static_cast<int>(texts_.size()),
                                                    texts_.data(), lengths_.data()) == 1;
        for (size_t size = 0; size < sizes; ++size)
            if (cells[size] != 0) {
                texts_[size + 2] = "0";
                lengths_[size + 2] = 1;
            }
        return written;
    }

  private:
    static constexpr size_t k_digits = 24; // a long, its sign and the end
    recordset_t pivot_;
    std::vector<char> numbers_;
    std::vector<const char *> texts_;
    std::vector<size_t> lengths_;
};

// The pivot's order, and the columns of a product row it sorts on.
constexpr const char *k_pivot_order = " order by suppliers.natural_key, p.natural_key";
constexpr int k_nk_column = 1;
constexpr int k_supplier_column = 5;

// The pivot's statement over `query` in parts by ranges of product ids, each
// in the pivot's order, to be read at once and merged; the whole statement
// alone where it is best read whole.
std::vector<std::string> pivot_parts(conn_t conn, const char *query) {
    std::vector<std::string> parts;
    for (const std::string &range : product_id_ranges(conn, parallel_select_parts()))
        parts.push_back(std::string(query) + " and " + range + k_pivot_order);
    if (parts.empty()) parts.push_back(contr_report_natural_key_by_size_sql(query));
    return parts;
}

// The pivot of the product rows (natural key, name, size description, stock),
// ordered by natural key within their supplier: a pivot row per run of one
// natural key, written once the run ends, and the totals row. Adds each
// size's stock to its total. Null when memory ran out.
recordset_t pivot_of(recordset_t products, lomi_list_t sizes) {
    const size_t size_count = static_cast<size_t>(lomi_list_get_size(sizes));
    const size_columns size_of(sizes);
    std::unique_ptr<recordset_s, void (*)(recordset_t)> pivot(pivot_recordset(sizes),
                                                              recordset_free);
    if (pivot == nullptr) return nullptr;
    pivot_writer writer(pivot.get(), size_count);
    const char *nk = nullptr;
    const char *name = nullptr;
    std::vector<long> cells(size_count, 0);
    for (record_t product = recordset_first(products); product != nullptr;
         product = recordset_movenext(products)) {
        if (record_columns_count(product) < 4) continue;
        const char *product_nk = text_or_empty(record_column_value(product, k_nk_column));
        if (nk == nullptr || strcmp(nk, product_nk) != 0) {
            if (nk != nullptr && !writer.write(nk, name, cells.data())) return nullptr;
            nk = product_nk;
            name = text_or_empty(record_column_value(product, 2));
            std::fill(cells.begin(), cells.end(), 0);
        }
        const char *desc = record_column_value(product, 3);
        if (desc == nullptr) {
            // One product without a size must not hide the rest of the store.
            printf("transform_null %s\n", product_nk);
            continue;
        }
        inv_size_bean_t size = size_of.find(desc);
        if (size == nullptr) continue;
        const long stock = strtol(text_or_empty(record_column_value(product, 4)), nullptr, 10);
        cells[size->entity_idx - 1] += stock;
        size->total += static_cast<unsigned int>(stock);
    }
    if (nk != nullptr) {
        if (!writer.write(nk, name, cells.data())) return nullptr;
        for (size_t size = 0; size < size_count; ++size)
            cells[size] = inv_size_bean_get_total(static_cast<inv_size_bean_t>(
                lomi_list_search_by_position(sizes, static_cast<int>(size) + 1)));
        if (!writer.write("", "", cells.data())) return nullptr;
    }
    return pivot.release();
}

} // namespace

inv_size_bean_t inv_size_bean_alloc(const char *entity_id, const char *desc, unsigned int _idx) {
    auto *bean = static_cast<inv_size_bean_t>(calloc(1, sizeof(inv_size_bean_s)));
    if (bean == nullptr) return nullptr;
    bean->entity_id = copy_or_null(entity_id);
    bean->entity_desc = copy_or_null(desc);
    bean->entity_idx = _idx;
    if ((entity_id && !bean->entity_id) || (desc && !bean->entity_desc)) {
        inv_size_bean_free(bean);
        return nullptr;
    }
    return bean;
}

const char *inv_size_bean_get_id(inv_size_bean_t self) {
    return self ? self->entity_id : nullptr;
}

int inv_size_bean_get_total(inv_size_bean_t self) {
    return self ? static_cast<int>(self->total) : -1;
}

void inv_size_bean_free(void *self) {
    auto *bean = static_cast<inv_size_bean_t>(self);
    if (bean == nullptr) return;
    free(bean->entity_id);
    free(bean->entity_desc);
    memset(bean, 0, sizeof(*bean));
    free(bean);
}

int contr_report_cmp_size_bean_key(const void *E, const void *value) {
    const char *desc = static_cast<const inv_size_bean_s *>(E)->entity_desc;
    return strcmp(text_or_empty(desc), text_or_empty(static_cast<const char *>(value)));
}

inv_natural_key_report_bean_t inv_natural_key_report_bean_alloc() {
    auto *bean = static_cast<inv_natural_key_report_bean_t>(
        calloc(1, sizeof(inv_natural_key_report_bean_s)));
    if (bean == nullptr) return nullptr;
    bean->chosen_sizes = lomi_list_alloc(free_size_bean);
    bean->sizes = lomi_list_alloc(free_size_bean);
    if (!bean->chosen_sizes || !bean->sizes) {
        inv_natural_key_report_bean_free(bean);
        return nullptr;
    }
    return bean;
}

void inv_natural_key_report_bean_free(inv_natural_key_report_bean_t self) {
    if (self == nullptr) return;
    lomi_list_free(self->chosen_sizes);
    lomi_list_free(self->sizes);
    memset(self, 0, sizeof(*self));
    free(self);
}

void inv_natural_key_report_bean_remove_sizes_with_total_zero(inv_natural_key_report_bean_t self) {
    if (self == nullptr || self->sizes == nullptr) return;
    for (int pos = lomi_list_get_size(self->sizes); pos >= 1; --pos)
        if (inv_size_bean_get_total(
                static_cast<inv_size_bean_t>(lomi_list_search_by_position(self->sizes, pos))) == 0)
            lomi_list_delete_by_position(self->sizes, pos);
}

lomi_list_t inv_natural_key_report_bean_get_sizes(inv_natural_key_report_bean_t self) {
    return self ? self->sizes : nullptr;
}

lomi_list_t inv_natural_key_report_bean_get_chosen_sizes(inv_natural_key_report_bean_t self) {
    return self ? self->chosen_sizes : nullptr;
}

int contr_report_get_sizes_list_aux(conn_t conn, inv_natural_key_report_bean_t _nk_rpt_bean) {
    if (_nk_rpt_bean == nullptr) return -1;
    const std::optional<std::string> chosen = chosen_sizes_filter(_nk_rpt_bean->chosen_sizes);
    if (!chosen) return -1;
    recordset_t rs = recordset_alloc();
    const std::string sql = "select id, desc1 from sizes where enable=1" + *chosen;
    if (recordset_select(rs, sql.c_str(), conn) != 0) {
        recordset_free(rs);
        return -1;
    }
    int added = 0;
    for (record_t row = recordset_first(rs); row != nullptr; row = recordset_movenext(rs)) {
        const unsigned int idx =
            static_cast<unsigned int>(lomi_list_get_size(_nk_rpt_bean->sizes)) + 1;
        if (inv_size_bean_t size = inv_size_bean_alloc(record_column_value(row, 1),
                                                       record_column_value(row, 2), idx)) {
            lomi_list_insert_tail(_nk_rpt_bean->sizes, size);
            ++added;
        }
    }
    recordset_free(rs);
    return added;
}

std::string contr_report_natural_key_by_size_sql(const char *query) {
    return std::string(query) + k_pivot_order;
}

recordset_t contr_report_get_natural_key_by_size_rs(conn_t _conn, const char *query,
                                                    recordset_t *rs,
                                                    inv_natural_key_report_bean_t _nk_rpt_bean) {
    if (rs == nullptr || query == nullptr || _nk_rpt_bean == nullptr) return rs ? *rs : nullptr;
    lomi_list_flush(_nk_rpt_bean->sizes);
    if (contr_report_get_sizes_list_aux(_conn, _nk_rpt_bean) <= 0) return *rs;
    std::unique_ptr<recordset_s, void (*)(recordset_t)> products(recordset_alloc(), recordset_free);
    if (products == nullptr ||
        recordset_select_parts(products.get(), pivot_parts(_conn, query), _conn,
                               {{k_supplier_column}, {k_nk_column}}) != 0)
        return *rs;
    recordset_t pivot = pivot_of(products.get(), _nk_rpt_bean->sizes);
    if (pivot == nullptr) return *rs;
    recordset_free(*rs);
    *rs = pivot;
    return *rs;
}
