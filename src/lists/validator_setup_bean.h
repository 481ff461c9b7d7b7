#pragma once

// One date field that a window equips with a date validator
// (widgets/CustomDateValidator.h): the text control's window id, whether an
// empty field is valid, the ISO bounds, and the buffer that receives the
// accepted date as 8 digits (year, month, day) and a terminator. The window
// that makes it keeps it for its own life.

struct validator_setup_bean_s {
    int window_id;
    int val_could_be_empty;
    char *lower_bound_date;  // ISO, or null for no bound
    char *higher_bound_date; // ISO, or null for no bound
    char *validator_ptr;     // 9 bytes, zero-filled at allocation
};
using validator_setup_bean_t = validator_setup_bean_s *;

// Null when memory runs out. Null bounds stay null.
validator_setup_bean_t validator_setup_bean_alloc(int window_id, int empty_allowed,
                                                  const char *lower_bound,
                                                  const char *higher_bound);
// Erases and releases everything; null is ignored.
void validator_setup_bean_free(validator_setup_bean_t bean);

// For a null record: 0, 0, null, null, null.
int validator_setup_bean_get_window_id(validator_setup_bean_t bean);
int validator_setup_bean_is_empty_value_enabled(validator_setup_bean_t bean);
const char *validator_setup_bean_get_lower_limit(validator_setup_bean_t bean);
const char *validator_setup_bean_get_higher_limit(validator_setup_bean_t bean);
char *validator_setup_bean_get_validator_ptr(validator_setup_bean_t bean);
