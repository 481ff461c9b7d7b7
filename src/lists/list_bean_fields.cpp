/*
 * Replace-and-copy helpers for the configuration records. Each releases the old value, erasing it
 * where it has a known size, before storing a fresh copy. A null source leaves the field null.
 */
#include "lists/list_bean_fields.h"

#include <cstdlib>
#include <cstring>

#include "foundation/text/strtools.h"

void bean_set_text(char **field, const char *text) {
    my_strdup_free(*field);
    *field = text ? strdup(text) : nullptr;
}

void bean_set_column_sizes(int **field, int count, const int *sizes) {
    // The byte count comes from `count`, which must be the count the array was copied with.
    if (*field) std::memset(*field, 0, sizeof(int) * count);
    std::free(*field);
    *field = nullptr;
    // A null `sizes` or a count of 0 or less leaves the field null.
    if (sizes == nullptr || count <= 0) return;
    *field = static_cast<int *>(std::malloc(sizeof(int) * count));
    if (*field) std::memcpy(*field, sizes, sizeof(int) * count);
}

void bean_set_column_names(char ***field, int count, const char *const *names) {
    if (*field) {
        for (int i = 0; i < count; ++i)
            my_strdup_free((*field)[i]);
        std::free(*field);
        *field = nullptr;
    }
    if (names == nullptr || count <= 0) return;
    *field = static_cast<char **>(std::calloc(count, sizeof(char *)));
    // If allocation fails, the field stays null and no names are copied.
    if (*field == nullptr) return;
    for (int i = 0; i < count; ++i)
        (*field)[i] = names[i] ? strdup(names[i]) : nullptr;
}

void bean_set_columns_count(int *count, int **sizes, char ***names, int new_count) {
    // A changed count leaves sizes and names null until they are set again by the new count.
    if (*count == new_count) return;
    bean_set_column_sizes(sizes, *count, nullptr);
    bean_set_column_names(names, *count, nullptr);
    *count = new_count;
}
