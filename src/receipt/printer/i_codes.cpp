/*
 * Provides the base code table: every operation returns null, and i_codes_alloc gives a record
 * pointing at that table until an implementation such as CodesEpson replaces it.
 */
#include "receipt/printer/i_codes.h"

#include <new>

namespace {

const char *no_code() {
    return nullptr;
}

const i_codes_vtable_s empty_codes = {
    no_code, no_code, no_code, no_code, no_code, no_code,
    no_code, no_code, no_code, no_code, no_code,
};

} // namespace

ICodes_t i_codes_alloc() {
    return new (std::nothrow) ICodes{&empty_codes};
}

void i_codes_free(ICodes_t codes) {
    if (!codes) return;
    // The table pointer is cleared before deletion; the table itself is static and never released.
    codes->vptr = nullptr;
    delete codes;
}
