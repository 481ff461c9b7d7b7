#pragma once

// Tab in a grid of document lines whose last columns are hidden (0 wide, read
// by the window only): the grid's cursor never reaches them, so the last
// shown column is the grid's edge, from which Tab leaves it.

class wxGrid;

// Where Tab (Shift-Tab with `shift`) goes from `grid` (grid_tab_direction,
// over the columns up to the last one that is shown): out of the grid to the
// next control (+1) from its last shown column or with no cursor, to the
// previous one (-1) from its first column, or 0 to stay in it.
int grid_tab_direction(const wxGrid *grid, bool shift);
