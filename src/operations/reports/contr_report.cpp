#include "operations/reports/contr_report.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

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

// A pivot row while it is being summed: its natural key and name, its cells
// `cells[first]` onwards, one per size.
struct pivot_row {
    const char *nk;
    const char *name;
    size_t first;
};

// The sizes by description, as contr_report_cmp_size_bean_key finds them in
// the list (tried from both ends in turn: of two sizes of one description,
// the one found first).
std::unordered_map<std::string_view, inv_size_bean_t> size_columns(lomi_list_t sizes) {
    std::unordered_map<std::string_view, inv_size_bean_t> columns;
    const int count = lomi_list_get_size(sizes);
    for (int tried = 0; tried < count; ++tried) {
        const int pos = tried % 2 == 0 ? 1 + tried / 2 : count - tried / 2;
        auto *size = static_cast<inv_size_bean_t>(lomi_list_search_by_position(sizes, pos));
        columns.emplace(text_or_empty(size->entity_desc), size);
    }
    return columns;
}

recordset_t pivot_recordset(lomi_list_t sizes, const std::vector<pivot_row> &rows,
                            const std::vector<long> &cells) {
    recordset_t pivot = recordset_alloc();
    fields_t fields = fields_alloc();
    fields_insert(fields, field_alloc("nk", RS_CHAR, 0));
    fields_insert(fields, field_alloc("name", RS_CHAR, 0));
    const int count = lomi_list_get_size(sizes);
    for (int pos = 1; pos <= count; ++pos) {
        auto *size = static_cast<inv_size_bean_t>(lomi_list_search_by_position(sizes, pos));
        fields_insert(fields, field_alloc(size->entity_desc ? size->entity_desc : "", RS_CHAR, 0));
    }
    recordset_set_fields(pivot, fields);
    const size_t columns = static_cast<size_t>(count) + 2;
    constexpr size_t k_digits = 24; // a long, its sign and the end
    std::vector<char> numbers(columns * k_digits);
    std::vector<const char *> texts(columns);
    const auto insert = [&](const char *nk, const char *name, const auto &cell) {
        texts[0] = nk;
        texts[1] = name;
        for (size_t column = 2; column < columns; ++column) {
            char *number = &numbers[column * k_digits];
            *std::to_chars(number, number + k_digits - 1, cell(column - 2)).ptr = '\0';
            texts[column] = number;
        }
        recordset_insert_texts(pivot, static_cast<int>(columns), texts.data());
    };
    for (const pivot_row &row : rows)
        insert(row.nk, row.name, [&](size_t size) { return cells[row.first + size]; });
    if (!rows.empty())
        insert("", "", [&](size_t size) {
            return inv_size_bean_get_total(static_cast<inv_size_bean_t>(
                lomi_list_search_by_position(sizes, static_cast<int>(size) + 1)));
        });
    return pivot;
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

recordset_t contr_report_get_natural_key_by_size_rs(conn_t _conn, const char *query,
                                                    recordset_t *rs,
                                                    inv_natural_key_report_bean_t _nk_rpt_bean) {
    if (rs == nullptr || query == nullptr || _nk_rpt_bean == nullptr) return rs ? *rs : nullptr;
    lomi_list_flush(_nk_rpt_bean->sizes);
    if (contr_report_get_sizes_list_aux(_conn, _nk_rpt_bean) <= 0) return *rs;
    const size_t size_count = static_cast<size_t>(lomi_list_get_size(_nk_rpt_bean->sizes));
    // The products are summed as the engine gives them: a pivot row per run of
    // one natural key, its key and name copied into `names`.
    std::pmr::monotonic_buffer_resource names;
    const auto keep = [&names](const char *text) {
        const size_t size = strlen(text) + 1;
        return static_cast<const char *>(memcpy(names.allocate(size, 1), text, size));
    };
    const std::unordered_map<std::string_view, inv_size_bean_t> size_of =
        size_columns(_nk_rpt_bean->sizes);
    std::vector<pivot_row> rows;
    std::vector<long> cells;
    const auto sum_product = [&](int columns, const char *const *values, const char *const *) {
        if (columns < 4) return sql_row_step::more;
        const char *nk = text_or_empty(values[0]);
        if (rows.empty() || strcmp(rows.back().nk, nk) != 0) {
            rows.push_back({keep(nk), keep(text_or_empty(values[1])), cells.size()});
            cells.resize(cells.size() + size_count, 0);
        }
        const char *desc = values[2];
        if (desc == nullptr) {
            // One product without a size must not hide the rest of the store.
            printf("transform_null %s\n", nk);
            return sql_row_step::more;
        }
        const auto found = size_of.find(desc);
        if (found == size_of.end()) return sql_row_step::more;
        inv_size_bean_t size = found->second;
        const long stock = atol(text_or_empty(values[3]));
        cells[rows.back().first + size->entity_idx - 1] += stock;
        size->total += static_cast<unsigned int>(stock);
        return sql_row_step::more;
    };
    const std::string sql = std::string(query) + " order by suppliers.natural_key, p.natural_key";
    if (recordset_select_rows(sql.c_str(), _conn, {}, sum_product) != 0) return *rs;
    recordset_free(*rs);
    *rs = pivot_recordset(_nk_rpt_bean->sizes, rows, cells);
    return *rs;
}
