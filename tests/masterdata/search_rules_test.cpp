#include "masterdata/search_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchRules, OnlyLettersDigitsBackSpaceAndDeleteReload) {
    struct Case {
        const char *text;
        const char *previous;
        int key;
        bool reloads;
    } cases[] = {
        {"ab", "a", 'b', true},   // a letter that changed the text
        {"ab1", "ab", '1', true}, // a digit
        {"ab", "ab", 'b', false}, // the text is what was searched last
        {"ab", "ab", ' ', false}, // a space never reloads (trailing blanks are trimmed)
        {"ab", "a", 314, false},  // an arrow key
        {"ab", "a", 306, false},  // shift
        {"", "", 'a', false},     // nothing typed
        {"", "a", 8, true},       // back space empties the field: every row again
        {"ab", "ab", 8, true},    // back space and delete always reload
        {"ab", "ab", 127, true},  {"ab", "a", 0x1F1, false}, // a key code beyond the characters
    };
    for (const Case &c : cases)
        EXPECT_EQ(search_key_reloads(c.text, c.previous, c.key), c.reloads)
            << "'" << c.text << "' after '" << c.previous << "', key " << c.key;
}

TEST(SearchRules, CapitalsAreForcedByAPropertyThatBeginsWithTrue) {
    for (const auto &[value, forced] :
         {std::pair{"true", true}, std::pair{"trueish", true}, std::pair{"TRUE", false},
          std::pair{"false", false}, std::pair{"tru", false}}) {
        properties_set_t properties = properties_list_alloc();
        properties_list_set(properties, "force_search_string_to_upper_for_queries", value);
        EXPECT_EQ(search_text_forced_to_upper(properties), forced) << value;
        properties_list_free(properties);
    }
    properties_set_t empty = properties_list_alloc();
    EXPECT_FALSE(search_text_forced_to_upper(empty));
    properties_list_free(empty);
    EXPECT_FALSE(search_text_forced_to_upper(nullptr));
}

} // namespace
