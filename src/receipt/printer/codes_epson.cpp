/*
 * Supplies the Epson byte strings behind the receipt printer's code-table interface.
 * codes_epson_alloc makes a base ICodes, which starts with the empty table, then points it at
 * epson_codes, so printers that hold only the base read the Epson strings. Each function returns a
 * static literal that may contain zero bytes; the printer that writes it supplies the length.
 * Freeing the wrapper also frees the base.
 */
#include "receipt/printer/codes_epson.h"

#include <new>

namespace {

// The empty init sequence is written with length 0, so no bytes come from it.
const char *init_sequence() {
    return "";
}
const char *size_a() {
    return "\x1d\x21\x00";
}
const char *size_b() {
    return "\x1d\x21\x01";
}
const char *size_c() {
    return "\x1d\x21\x30";
}
const char *size_d() {
    return "\x1d\x21\x31";
}
const char *bold_set() {
    return "\x1b\x45\x01";
}
const char *bold_reset() {
    return "\x1b\x45\x00";
}
const char *underline_set() {
    return "\x1b\x2d\x01";
}
const char *underline_reset() {
    return "\x1b\x2d\x00";
}
const char *cut_receipt() {
    return "\x1b\x69";
}
const char *new_line() {
    return "\r\n";
}

// Entries are positional and must follow the member order of i_codes_vtable_s.
const i_codes_vtable_s epson_codes = {
    init_sequence, size_a,        size_b,          size_c,      size_d,   bold_set,
    bold_reset,    underline_set, underline_reset, cut_receipt, new_line,
};

} // namespace

CodesEpson_t codes_epson_alloc() {
    ICodes_t base = i_codes_alloc();
    if (!base) return nullptr;
    // When the wrapper cannot be made, the base is released here so nothing leaks.
    auto *codes = new (std::nothrow) CodesEpson{base};
    if (!codes) {
        i_codes_free(base);
        return nullptr;
    }
    // The table is switched only after both allocations succeed, so a failed alloc never exposes a
    // half-built object.
    base->vptr = &epson_codes;
    return codes;
}

void codes_epson_free(CodesEpson_t codes) {
    if (!codes) return;
    i_codes_free(codes->base);
    // The pointer is cleared before the wrapper is deleted.
    codes->base = nullptr;
    delete codes;
}

ICodes_t codes_epson_get_base(CodesEpson_t codes) {
    return codes ? codes->base : nullptr;
}
