/*
 * Allocates, frees and reads the record that sets up one date field's validator. Allocation
 * zero-fills the record, copies the two bounds through bean_set_text and gives it a zeroed date
 * buffer. Freeing clears the bounds the same way, wipes the buffer and the record, then releases
 * both. Every reader answers a null record with 0 or null.
 */
#include "lists/validator_setup_bean.h"

#include <cstdlib>
#include <cstring>

#include "lists/list_bean_fields.h"

namespace {

// Eight digits and the terminator, the size the header gives the validator buffer.
constexpr size_t k_date_buffer = 9;

} // namespace

validator_setup_bean_t validator_setup_bean_alloc(int window_id, int empty_allowed,
                                                  const char *lower_bound,
                                                  const char *higher_bound) {
    auto *bean =
        static_cast<validator_setup_bean_t>(std::calloc(1, sizeof(validator_setup_bean_s)));
    if (bean == nullptr) return nullptr;
    bean->window_id = window_id;
    bean->val_could_be_empty = empty_allowed;
    bean_set_text(&bean->lower_bound_date, lower_bound);
    bean_set_text(&bean->higher_bound_date, higher_bound);
    // calloc leaves the buffer zeroed, so it reads as an empty string until a date is written. If
    // this allocation fails, the record is still returned, with a null buffer.
    bean->validator_ptr = static_cast<char *>(std::calloc(k_date_buffer, 1));
    return bean;
}

void validator_setup_bean_free(validator_setup_bean_t bean) {
    if (bean == nullptr) return;
    bean_set_text(&bean->lower_bound_date, nullptr);
    bean_set_text(&bean->higher_bound_date, nullptr);
    // The buffer is wiped only when it exists; free is called either way.
    if (bean->validator_ptr) std::memset(bean->validator_ptr, 0, k_date_buffer);
    std::free(bean->validator_ptr);
    std::memset(bean, 0, sizeof(validator_setup_bean_s));
    std::free(bean);
}

int validator_setup_bean_get_window_id(validator_setup_bean_t bean) {
    return bean ? bean->window_id : 0;
}

int validator_setup_bean_is_empty_value_enabled(validator_setup_bean_t bean) {
    return bean ? bean->val_could_be_empty : 0;
}

const char *validator_setup_bean_get_lower_limit(validator_setup_bean_t bean) {
    return bean ? bean->lower_bound_date : nullptr;
}

const char *validator_setup_bean_get_higher_limit(validator_setup_bean_t bean) {
    return bean ? bean->higher_bound_date : nullptr;
}

char *validator_setup_bean_get_validator_ptr(validator_setup_bean_t bean) {
    return bean ? bean->validator_ptr : nullptr;
}
