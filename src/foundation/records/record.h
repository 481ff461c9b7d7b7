#pragma once

// One row of a record set: a list of column values in column order, each held
// as text (null for an SQL NULL). Columns are numbered from 1.

#include "foundation/list/lomi_list.h"

struct value_s {
    char *item; // the column's text, or null for an SQL NULL
};
using value_t = value_s *;

// A list of value_t, released with its values by record_free.
using record_t = lomi_list_t;

record_t record_alloc();
void record_free(record_t record); // accepts null; releases every value

// Appends a value; 1 on success, 0 for a null value or on failure.
int record_insert(record_t record, value_t value);

// The value at the 1-based `pos`; null for a null row or a position out of range.
value_t record_select_column(record_t record, int pos);

// That value's text; null also for an SQL NULL. The text belongs to the row.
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

// A new value holding `text` followed by blanks up to `width` characters
// (UTF-8 characters, not bytes); a null text gives a value without text.
value_t column_alloc_for_printing(const char *text, int width);

void column_free(value_t value); // accepts null; clears the text before releasing it

// Replaces the value's text with a copy of `text`; gives the value, or null
// when no copy can be made.
value_t column_update(value_t value, const char *text);

// The row list's own functions: identity and release of one value.
handle_t columns_alloc(handle_t value);
void columns_free(void *value);

// Number of UTF-8 characters in `text` (continuation bytes are not counted).
int text_char_count(const char *text);
