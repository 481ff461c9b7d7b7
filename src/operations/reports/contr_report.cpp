#include "operations/reports/contr_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

namespace {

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

// A pivot row while it is being summed: its natural key and name are texts
// of the products' record set, its cells `cells[first]` onwards, one per size.
struct pivot_row {
    const char *nk;
    const char *name;
    size_t first;
};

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
    std::vector<std::string> numbers(columns);
    std::vector<const char *> texts(columns);
    const auto insert = [&](const char *nk, const char *name, const auto &cell) {
        texts[0] = nk;
        texts[1] = name;
        for (size_t column = 2; column < columns; ++column) {
            numbers[column] = std::to_string(cell(column - 2));
            texts[column] = numbers[column].c_str();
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

const char *text_or_empty(const char *text) {
    return text ? text : "";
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
    recordset_t source = recordset_alloc();
    const std::string sql = std::string(query) + " order by suppliers.natural_key, p.natural_key";
    if (recordset_select(source, sql.c_str(), _conn) != 0) {
        recordset_free(source);
        return *rs;
    }
    lomi_list_flush(_nk_rpt_bean->sizes);
    if (contr_report_get_sizes_list_aux(_conn, _nk_rpt_bean) <= 0) {
        recordset_free(source);
        return *rs;
    }
    const size_t size_count = static_cast<size_t>(lomi_list_get_size(_nk_rpt_bean->sizes));
    std::vector<pivot_row> rows;
    std::vector<long> cells;
    for (record_t row = recordset_first(source); row != nullptr; row = recordset_movenext(source)) {
        const char *nk = text_or_empty(record_column_value(row, 1));
        if (rows.empty() || strcmp(rows.back().nk, nk) != 0) {
            rows.push_back({nk, text_or_empty(record_column_value(row, 2)), cells.size()});
            cells.resize(cells.size() + size_count, 0);
        }
        const char *desc = record_column_value(row, 3);
        if (desc == nullptr) {
            // One product without a size must not hide the rest of the store.
            printf("transform_null %s\n", nk);
            continue;
        }
        auto *size = static_cast<inv_size_bean_t>(
            lomi_list_search(_nk_rpt_bean->sizes, contr_report_cmp_size_bean_key, desc));
        if (size == nullptr) continue;
        const long stock = atol(text_or_empty(record_column_value(row, 4)));
        cells[rows.back().first + size->entity_idx - 1] += stock;
        size->total += static_cast<unsigned int>(stock);
    }
    recordset_free(*rs);
    *rs = pivot_recordset(_nk_rpt_bean->sizes, rows, cells);
    recordset_free(source);
    return *rs;
}
