/*
 * Helpers for the check-list window. One scans forward to place the ids that should start ticked
 * onto row positions. The other turns the ticked rows into their ids and a total in cents.
 */
#include "lists/check_list_rules.h"

#include <cstring>

#include "entities/money/money_cents.h"

std::vector<bool> check_list_initial_states(const std::vector<const char *> &row_ids,
                                            bool all_checked, const std::vector<std::string> &ids) {
    std::vector<bool> states(row_ids.size(), all_checked);
    size_t start = 0;
    // With rows A, B, C and ids C, A: C ticks row 2 and moves the search start to row 3, so A is
    // never reached and stays unticked.
    for (const std::string &id : ids)
        for (size_t row = start; row < row_ids.size(); ++row)
            if (row_ids[row] != nullptr && id == row_ids[row]) {
                states[row] = true;
                start = row + 1;
                break;
            }
    return states;
}

check_list_choice check_list_collect(const std::vector<check_list_row> &ticked) {
    check_list_choice choice;
    for (const check_list_row &row : ticked) {
        if (row.id == nullptr || *row.id == '\0') break;
        choice.ids.emplace_back(row.id);
        choice.total_cents += money_cents_or_zero(row.amount);
    }
    return choice;
}
