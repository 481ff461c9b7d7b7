#pragma once

// The rules of the check-list window, without the toolkit: which rows start
// ticked, and what an acceptance gives back (the ids of the ticked rows and
// the sum of one column over them, in cents).

#include <string>
#include <vector>

// The starting state of each row, given each row's id cell (null for SQL
// NULL), whether every row starts ticked, and the ids to show ticked. The ids
// are looked for in the rows' order: each is searched from the row after the
// previous match onwards (an id not found leaves the search where it was), so
// an id whose row lies before the previous match's is not ticked. A row whose
// id is null matches nothing.
std::vector<bool> check_list_initial_states(const std::vector<const char *> &row_ids,
                                            bool all_checked, const std::vector<std::string> &ids);

// A ticked row: its id cell and its cell of the summed column (null when the
// row has no such cell or it is SQL NULL).
struct check_list_row {
    const char *id;
    const char *amount;
};

struct check_list_choice {
    std::vector<std::string> ids;
    long long total_cents = 0;
};

// The ids of the ticked rows, in order, and the sum of their amounts in cents
// (an amount that is not a number counts 0). A row with an empty or null id
// ends the walk: it and the rows after it are not taken.
check_list_choice check_list_collect(const std::vector<check_list_row> &ticked);
