#include "widgets/DbGridTable.h"

#include "widgets/grid_rules.h"

int DbGridTable::GetNumberRows() {
    return recordset_count(rs_data);
}

int DbGridTable::GetNumberCols() {
    return m_flag_hidden_columns ? GetShowingColsNumber() : recordset_fields_count(rs_data);
}

int DbGridTable::GetShowingColsNumber() const {
    return grid_shown_columns_count(rs_data);
}

wxString DbGridTable::GetValue(int row, int col) {
    record_t record = recordset_select_row_by_index(rs_data, row + 1);
    if (record == nullptr) return wxString();
    if (row != m_cached_row || record != m_cached_record) {
        std::vector<handle_t> values(static_cast<size_t>(lomi_list_get_size(record)));
        values.resize(lomi_list_copy_items(record, values.data(), values.size()));
        m_row_values.clear();
        for (handle_t value : values)
            m_row_values.push_back(static_cast<value_t>(value));
        m_cached_row = row;
        m_cached_record = record;
    }
    if (col < 0 || static_cast<size_t>(col) >= m_row_values.size()) return wxString();
    const char *text = m_row_values[static_cast<size_t>(col)]->item;
    return text ? wxString::FromUTF8(text) : wxString();
}

void DbGridTable::SetValue(int row, int col, const wxString &value) {
    record_t record = recordset_select_row_by_index(rs_data, row + 1);
    if (record == nullptr) return;
    record_update_column(record, col + 1, value.utf8_string().c_str());
    m_has_data_changed = true;
}

wxString DbGridTable::GetTypeName(int, int col) {
    return grid_column_type_name(m_cols_m, m_map_size, col);
}

wxString DbGridTable::GetColLabelValue(int col) {
    const char *name = field_get_name(fields_select_field(recordset_get_fields(rs_data), col + 1));
    return name ? wxString::FromUTF8(name) : wxString();
}
