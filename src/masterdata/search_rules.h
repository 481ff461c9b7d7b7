#pragma once

// What the master-data lists and pickers share when the user types in their
// search field: which released keys reload the list, and whether the search
// text is turned to capitals first.

#include <string>

#include "foundation/config/properties.h"

// Whether the key `key_code` released in a search field reloads the list. With
// text in the field, a letter or digit reloads when the right-trimmed text
// differs from the one of the last reload; back space (8) and delete (127)
// always reload, also in an empty field. Space, arrows, shift and the like
// never do.
bool search_key_reloads(const std::string &trimmed_text, const std::string &previous_text,
                        int key_code);

// True when the property force_search_string_to_upper_for_queries begins with
// "true": the lists then search for the typed text in capitals.
bool search_text_forced_to_upper(properties_set_t properties);
