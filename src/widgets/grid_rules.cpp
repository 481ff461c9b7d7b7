/*
 * Decides, without the toolkit, how many leading columns of a record set a grid shows, which type
 * name each column's renderer and editor get, and where Tab moves.
 */
#include "widgets/grid_rules.h"

int grid_shown_columns_count(recordset_t rs) {
    const int count = recordset_fields_count(rs);
    fields_t fields = recordset_get_fields(rs);
    // Fields are numbered from 1, so pos - 1 counts the columns before the match: "name", "qty",
    // "hspd_id" gives 2.
    for (int pos = 1; pos <= count; ++pos) {
        const char *name = field_get_name(fields_select_field(fields, pos));
        if (name && name[0] == 'h') return pos - 1;
    }
    return count;
}

const char *grid_column_type_name(const map_t *props, int count, int col) {
    constexpr const char *text = "string:80";
    if (props == nullptr) return text;
    // A null table makes every column text, while a missing or out-of-range entry in a given table
    // gives the empty name.
    if (col < 0 || col >= count || props[col] == nullptr) return "";
    const column_prop &prop = *props[col];
    if (!prop.is_editable) return text;
    switch (prop.edit_col_type) {
    case ec_NUMBER:
        return "long";
    case ec_FLOAT:
        return "double";
    case ec_BOOL:
        return "bool";
    default:
        return text;
    }
}

int grid_tab_direction(bool shift, int col, int cols) {
    if (shift) return col <= 0 ? -1 : 0;
    // With 5 columns: column 4 or no cursor (-1) gives 1, column 2 gives 0; with Shift, column 0
    // gives -1.
    return col < 0 || col == cols - 1 ? 1 : 0;
}
