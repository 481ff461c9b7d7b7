#pragma once

// What a grid over a record set shows, decided without a toolkit: how many of
// a result's columns are shown when the identifier columns are hidden, and
// which editor each column gets.
//
// Queries shown in grids put their identifier columns after the shown ones,
// under names that begin with a lower-case "h" ("hspd_id"); the grid hides
// them, and the window reads them by column number.

#include "foundation/records/recordset.h"

// The number of columns before the first whose name begins with a lower-case
// "h"; every column when no name does. 0 for a null record set or one without
// columns.
int grid_shown_columns_count(recordset_t rs);

// The type name the grid chooses a column's renderer and editor by:
// "string:80" (text of at most 80 characters) without properties, for a
// column that is not editable or is edited as text; "long", "double" or
// "bool" for an editable number, decimal or check box column; the empty text
// for a column beyond the `count` properties or without one.
const char *grid_column_type_name(const map_t *props, int count, int col);

// Where Tab (Shift-Tab with `shift`) goes from a grid whose cursor is in
// column `col` (-1: no cursor) of `cols`: out of the grid to the previous
// control (-1) from the first column, to the next control (+1) from the last,
// or 0 to stay in the grid and move between its cells.
int grid_tab_direction(bool shift, int col, int cols);
