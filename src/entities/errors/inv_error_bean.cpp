/*
 * Keeps the last-error record's two texts on the heap, each owned by the record, copied in and
 * overwritten with zeros before release. Setters format printf-style into a std::string and copy
 * it, an empty result becoming null, and only then replace the old text. The set_data_helper entry
 * works on the registry's record rather than one passed in; it also echoes the description to the
 * standard error stream and writes the number through Err.
 */
#include "entities/errors/inv_error_bean.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"

namespace {

// Error texts may quote user data; zero them before the memory goes back.
void wipe_and_release(char *&text) {
    if (text == nullptr) return;
    // The writes go through a volatile pointer so that stores followed only by delete[] are not
    // dropped as dead.
    volatile char *p = text;
    // The length is measured once, before the loop; zeroing the first byte would make a later
    // strlen give 0.
    for (size_t i = 0, n = std::strlen(text); i < n; ++i)
        p[i] = '\0';
    delete[] text;
    text = nullptr;
}

// A new copy of `text`, or null when it is null or empty (or memory runs out).
char *copy_or_null(const char *text) {
    // An empty text gives null, which is how an empty formatted result leaves its member null.
    if (text == nullptr || text[0] == '\0') return nullptr;
    size_t size = std::strlen(text) + 1;
    char *copy = new (std::nothrow) char[size];
    if (copy != nullptr) std::memcpy(copy, text, size);
    return copy;
}

std::string vformat(const char *format, va_list args) {
    if (format == nullptr) return {};
    va_list measure;
    // vsnprintf consumes the list, so the length is measured on a copy and args stays whole for
    // the real write.
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A negative result (an encoding error) or zero gives an empty text.
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    // For "%d" with 42 the length is 2, and the size given is 3: the terminator lands in the slot
    // std::string keeps after its last character.
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// Takes `text`. Callers make the new text before the old one goes, so an error
// may be rephrased from its own description or source.
void assign_text(char *&member, char *text) {
    // The old text is released only after the caller has made the new one.
    wipe_and_release(member);
    member = text;
}

} // namespace

inv_error_bean_t inv_error_bean_alloc() {
    return new (std::nothrow) inv_error_bean_s{};
}

void inv_error_bean_free(inv_error_bean_t bean) {
    if (bean == nullptr) return;
    inv_error_bean_clear(bean);
    delete bean;
}

void inv_error_bean_clear(inv_error_bean_t bean) {
    if (bean == nullptr) return;
    wipe_and_release(bean->description);
    wipe_and_release(bean->source);
    bean->number = errNone;
}

int inv_error_bean_get_number(inv_error_bean_t bean) {
    return bean == nullptr ? 0 : bean->number;
}

const char *inv_error_bean_get_description(inv_error_bean_t bean) {
    return bean == nullptr ? nullptr : bean->description;
}

const char *inv_error_bean_get_source(inv_error_bean_t bean) {
    return bean == nullptr ? nullptr : bean->source;
}

void inv_error_bean_set_data(inv_error_bean_t bean, int number, const char *source,
                             const char *description_format, ...) {
    if (bean == nullptr) return;
    va_list args;
    va_start(args, description_format);
    // The description is formatted and copied before any member changes.
    char *description = copy_or_null(vformat(description_format, args).c_str());
    va_end(args);
    // The number is set even when a copy runs out of memory and its text ends up null.
    bean->number = number;
    assign_text(bean->source, copy_or_null(source));
    assign_text(bean->description, description);
}

int inv_error_bean_set_data_helper(int number, const char *description, Err *err) {
    inv_error_bean_t bean = objects_get_error_bean(get_global_app_objects());
    if (bean == nullptr) return 0;
    bean->number = number;
    // The caller's description is printed unchanged; only the stored copy drops an empty text.
    if (description != nullptr) std::fprintf(stderr, "%s\n", description);
    assign_text(bean->description, copy_or_null(description));
    // A source left over from an earlier error is cleared.
    assign_text(bean->source, nullptr);
    if (err != nullptr) *err = number;
    return 0;
}

void inv_error_bean_sprint_string(inv_error_bean_t bean, const char *format, ...) {
    if (bean == nullptr) return;
    va_list args;
    va_start(args, format);
    char *description = copy_or_null(vformat(format, args).c_str());
    va_end(args);
    // Only the description changes; the number and source stay as they were.
    assign_text(bean->description, description);
}

void inv_error_bean_sprint_string_src(inv_error_bean_t bean, const char *format, ...) {
    if (bean == nullptr) return;
    va_list args;
    va_start(args, format);
    char *source = copy_or_null(vformat(format, args).c_str());
    va_end(args);
    // Only the source changes; the number and description stay as they were.
    assign_text(bean->source, source);
}
