#include "masterdata/search_rules.h"

#include <cstring>

namespace {

// Back space and delete reload even in an empty field, so erasing the last character still
// reloads.
constexpr int k_key_back = 8;
constexpr int k_key_delete = 127;

bool is_letter_or_digit(int key_code) {
    return (key_code >= '0' && key_code <= '9') || (key_code >= 'A' && key_code <= 'Z') ||
           (key_code >= 'a' && key_code <= 'z');
}

} // namespace

bool search_key_reloads(const std::string &trimmed_text, const std::string &previous_text,
                        int key_code) {
    if (key_code == k_key_back || key_code == k_key_delete) return true;
    // Example: previous "AB", and "ABC" after 'C' reloads; releasing shift with the text unchanged
    // does not.
    return !trimmed_text.empty() && trimmed_text != previous_text && is_letter_or_digit(key_code);
}

bool search_text_forced_to_upper(properties_set_t properties) {
    const char *value = properties_list_get(properties, "force_search_string_to_upper_for_queries");
    // Only the first four characters are compared, so "trueish" counts and "True" does not.
    return value != nullptr && std::strncmp(value, "true", 4) == 0;
}
