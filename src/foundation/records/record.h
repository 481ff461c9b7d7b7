#pragma once

// One row of a record set: its column values in column order, each held as
// text (null for an SQL NULL). Columns are numbered from 1.
//
// A row is one block holding itself, its values and the texts it was made
// with (a record set's rows read from a query: in the record set's own
// storage), so reading a row costs one allocation whatever its number of
// columns, and a column is found by its position without a walk. One text
// given for consecutive values (the same pointer) is kept once.

#include <cstddef>
#include <memory_resource>

struct value_s {
    char *item; // the column's text, or null for an SQL NULL
};
using value_t = value_s *;

struct record_s;
using record_t = record_s *;

// A new row without columns; null when memory runs out.
record_t record_alloc();

// A new row holding copies of `count` texts (a null text is an SQL NULL);
// null when memory runs out.
record_t record_from_texts(int count, const char *const *texts);

// The same made in `storage`, which must outlive it: the row and its texts are
// released with the storage, record_free only releases what was added later.
// With `lengths`, lengths[i] is strlen(texts[i]) for each text that is not
// null, so that the texts are not measured again.
record_t record_from_texts_in(std::pmr::memory_resource *storage, int count,
                              const char *const *texts, const size_t *lengths = nullptr);

void record_free(record_t record); // accepts null; releases every value

// Appends a value, which the row then owns (the value itself is released; its
// text stays in the row); 1 on success, 0 for a null value or on failure.
int record_insert(record_t record, value_t value);

// Number of columns; 0 for a null row.
int record_columns_count(record_t record);

// The text at the 1-based `pos`; null for an SQL NULL, a null row or a
// position out of range. The text belongs to the row.
const char *record_column_value(record_t record, int pos);

// Replaces the text at `pos` with a copy of `text`. 0 on success; 1 when the
// position does not exist or no copy can be made (a null text leaves the value
// without text and gives 1).
int record_update_column(record_t record, int pos, const char *text);

// A new row with copies of every value; null for a null or empty row or when
// memory runs out.
record_t record_clone(record_t record);

// A new value holding a copy of `text` (a null text gives a value without text).
value_t column_alloc(const char *text);

void column_free(value_t value); // accepts null; clears the text before releasing it

// Number of UTF-8 characters in `text` (continuation bytes are not counted).
int text_char_count(const char *text);
