#include "widgets/DbGridTable.h"

#include <cstring>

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
    const char *text =
        record_column_value(recordset_select_row_by_index(rs_data, row + 1), col + 1);
    return text ? wxString::FromUTF8(text) : wxString();
}

wxString DbGridTable::LongestText(int col) const {
    const char *longest = nullptr;
    size_t longest_count = 0;
    for (int row = 1; row <= recordset_count(rs_data); ++row) {
        const char *text =
            record_column_value(recordset_select_row_by_index(rs_data, row), col + 1);
        // A text has no more characters than bytes: most need no counting.
        if (text == nullptr || (longest != nullptr && strlen(text) <= longest_count)) continue;
        const size_t count = static_cast<size_t>(text_char_count(text));
        if (longest == nullptr || count > longest_count) {
            longest = text;
            longest_count = count;
        }
    }
    return longest ? wxString::FromUTF8(longest) : wxString();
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
