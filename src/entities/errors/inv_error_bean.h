#pragma once

// The process-wide last error: the number an operation failed with, the words
// a window shows for it and where it was raised. One record lives in the
// registry (objects_get_error_bean, entities/app_object_macros.h); operations
// fill it, and the window that gets the failure shows the description in a
// message box captioned "Error" and clears the record.
//
// Every text is formatted printf-style; a text that comes out empty leaves its
// member null. Replaced texts are overwritten with zero bytes before release.
// Every operation accepts a null record and then does nothing (getters give 0
// or null).

#include "entities/errors/inv_errno.h"

#if defined(__GNUC__)
#define INV_ERROR_BEAN_PRINTF(fmt_index, first_arg)                                                \
    __attribute__((format(printf, fmt_index, first_arg)))
#else
#define INV_ERROR_BEAN_PRINTF(fmt_index, first_arg)
#endif

struct inv_error_bean_s {
    int number;        // errNone when there is no error
    char *description; // owned, or null
    char *source;      // owned, or null: "file:line" where the error was raised
};
using inv_error_bean_t = inv_error_bean_s *;

// Zero-filled record; null when memory runs out.
inv_error_bean_t inv_error_bean_alloc();

// Accepts null. Clears the record, then releases it.
void inv_error_bean_free(inv_error_bean_t bean);

// Wipes and releases both texts and sets the number to errNone.
void inv_error_bean_clear(inv_error_bean_t bean);

int inv_error_bean_get_number(inv_error_bean_t bean);
const char *inv_error_bean_get_description(inv_error_bean_t bean);
const char *inv_error_bean_get_source(inv_error_bean_t bean);

// Sets all three: the number, the source copied (null: none) and the
// description formatted from `description_format` (null: none).
void inv_error_bean_set_data(inv_error_bean_t bean, int number, const char *source,
                             const char *description_format, ...) INV_ERROR_BEAN_PRINTF(4, 5);

// Sets the registry's record to `number` and a copy of `description` (null:
// none), with no source, prints the description and a line end on the standard
// error stream, and gives the number through `err`. With no record in the
// registry nothing changes and `err` is not written. Always gives 0, the
// failure result of the operation that calls it.
int inv_error_bean_set_data_helper(int number, const char *description, Err *err);

// Replaces the description / the source with the formatted text.
void inv_error_bean_sprint_string(inv_error_bean_t bean, const char *format, ...)
    INV_ERROR_BEAN_PRINTF(2, 3);
void inv_error_bean_sprint_string_src(inv_error_bean_t bean, const char *format, ...)
    INV_ERROR_BEAN_PRINTF(2, 3);
