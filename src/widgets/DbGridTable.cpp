/*
 * Adapts a record set to wxGrid. The grid's 0-based row and column become the record set's 1-based
 * ones, and counts, labels and editor types come from the record set and grid_rules. LongestTexts
 * serves InvDBGrid's column fitting, and SetValue marks the data changed for the window that
 * saves.
 */
#include "widgets/DbGridTable.h"

#include <algorithm>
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

// Grid cell (0, 0) is row 1, column 1 of the record set.
wxString DbGridTable::GetValue(int row, int col) {
    const char *text =
        record_column_value(recordset_select_row_by_index(rs_data, row + 1), col + 1);
    return text ? wxString::FromUTF8(text) : wxString();
}

std::vector<wxString> DbGridTable::LongestTexts(int cols) const {
    struct longest_text {
        const char *text = nullptr;
        size_t count = 0;
    };
    // A negative `cols` gives an empty result.
    std::vector<longest_text> found(static_cast<size_t>(std::max(cols, 0)));
    for (int row = 1; row <= recordset_count(rs_data); ++row) {
        record_t record = recordset_select_row_by_index(rs_data, row);
        for (int col = 0; col < cols; ++col) {
            const char *text = record_column_value(record, col + 1);
            longest_text &longest = found[static_cast<size_t>(col)];
            // A text has no more characters than bytes: most need no counting.
            if (text == nullptr || (longest.text != nullptr && strlen(text) <= longest.count))
                continue;
            const size_t count = static_cast<size_t>(text_char_count(text));
            if (longest.text == nullptr || count > longest.count) longest = {text, count};
        }
    }
    std::vector<wxString> texts;
    texts.reserve(found.size());
    for (const longest_text &longest : found)
        texts.push_back(longest.text ? wxString::FromUTF8(longest.text) : wxString());
    return texts;
}

void DbGridTable::SetValue(int row, int col, const wxString &value) {
    record_t record = recordset_select_row_by_index(rs_data, row + 1);
    if (record == nullptr) return;
    record_update_column(record, col + 1, value.utf8_string().c_str());
    // The flag is set only when the row exists, and stays set until the window clears it with
    // SetFlagDataChanged(false).
    m_has_data_changed = true;
}

wxString DbGridTable::GetTypeName(int, int col) {
    return grid_column_type_name(m_cols_m, m_map_size, col);
}

wxString DbGridTable::GetColLabelValue(int col) {
    const char *name = field_get_name(fields_select_field(recordset_get_fields(rs_data), col + 1));
    return name ? wxString::FromUTF8(name) : wxString();
}
