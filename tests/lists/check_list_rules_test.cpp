#include "lists/check_list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CheckListStart, IdsAreTickedOnlyForwardFromThePreviousMatch) {
    const std::vector<const char *> rows = {"3", "5", nullptr, "8", "5"};
    const struct {
        bool all;
        std::vector<std::string> ids;
        std::vector<bool> ticked;
    } cases[] = {
        {false, {}, {false, false, false, false, false}},
        {true, {}, {true, true, true, true, true}},
        {false, {"3", "8"}, {true, false, false, true, false}},
        // The second id's row lies before the first match: never reached.
        {false, {"8", "3"}, {false, false, false, true, false}},
        // A repeated id takes the next row that carries it.
        {false, {"5", "5"}, {false, true, false, false, true}},
        // An id not found leaves the search where it was.
        {false, {"9", "5"}, {false, true, false, false, false}},
        {false, {""}, {false, false, false, false, false}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(check_list_initial_states(rows, c.all, c.ids), c.ticked);
}

TEST(CheckListAccept, SumsTheTickedAmountsInCents) {
    const struct {
        std::vector<check_list_row> ticked;
        std::vector<std::string> ids;
        long long cents;
    } cases[] = {
        {{{"1", "10.50"}, {"2", "4.25"}}, {"1", "2"}, 1475},
        {{{"1", "10.50"}, {"2", nullptr}}, {"1", "2"}, 1050},
        {{{"1", "10.50"}, {"2", ""}}, {"1", "2"}, 1050},
        {{{"1", "0.1"}, {"2", "0.2"}, {"3", "0.3"}}, {"1", "2", "3"}, 60},
        {{{"1", "-2.5"}, {"2", "abc"}}, {"1", "2"}, -250},
        {{}, {}, 0},
        // An empty id ends the walk: it and what follows are not taken.
        {{{"1", "1"}, {"", "2"}, {"3", "4"}}, {"1"}, 100},
        {{{nullptr, "2"}, {"3", "4"}}, {}, 0},
    };
    for (const auto &c : cases) {
        const check_list_choice choice = check_list_collect(c.ticked);
        EXPECT_EQ(choice.ids, c.ids);
        EXPECT_EQ(choice.total_cents, c.cents);
    }
}
