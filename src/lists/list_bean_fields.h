#pragma once

// What the list configuration records share: private copies of texts and of
// the column arrays, released with their bytes erased.

// Releases *field (erasing it) and stores a copy of `text`, or null.
void bean_set_text(char **field, const char *text);

// Releases the `count` sizes in *field and stores a copy of the first `count`
// of `sizes`, or null.
void bean_set_column_sizes(int **field, int count, const int *sizes);

// Releases the `count` names in *field and the array, and stores copies of the
// first `count` of `names`, or null.
void bean_set_column_names(char ***field, int count, const char *const *names);

// A new column count: when it differs, the columns copied by the old count
// are released first, so that they are never walked by the wrong count.
void bean_set_columns_count(int *count, int **sizes, char ***names, int new_count);
