/*
 * Applies the toolkit-free Tab rule to a wxGrid after trimming its zero-width trailing columns.
 */
#include "widgets/grid_tab.h"

#include <wx/grid.h>

#include "widgets/grid_rules.h"

int grid_tab_direction(const wxGrid *grid, bool shift) {
    int shown = grid->GetNumberCols();
    while (shown > 0 && grid->GetColSize(shown - 1) == 0)
        --shown;
    return grid_tab_direction(shift, grid->GetGridCursorCol(), shown);
}
