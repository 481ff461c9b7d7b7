/*
 * Works mostly in place on the caller's C strings, with a few routines writing into a buffer_t.
 * The set routines share in_set, which treats each character of a set text as a member.
 * str_replace finds its matches with strchar, and the tokenizer keeps its position only in the
 * caller's saved pointer.
 */
#include "foundation/text/strtools.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

char *replace_str(buffer_t buffer, const char *placeholder, const char *replacement) {
    return buffer_replace_str(buffer, placeholder, replacement);
}

char *entity_to_string(const char *const *values, const char *const *field_names, int count,
                       buffer_t buffer) {
    if (values == nullptr || buffer == nullptr) return nullptr;
    for (int i = 1; i < count; ++i) {
        if (values[i] == nullptr) continue;
        const char *name = field_names != nullptr ? field_names[i - 1] : nullptr;
        if (name != nullptr)
            buffer_append_string(buffer, name);
        else
            buffer_append_string(buffer, std::to_string(i).c_str());
        buffer_append_single(buffer, '=');
        buffer_append_string(buffer, values[i]);
        buffer_append_single(buffer, '\n');
    }
    if (buffer_len(buffer) == 0) return nullptr;
    buffer_append_space(buffer, 1);
    return buffer_ptr(buffer);
}

void my_strdup_free(char *text) {
    if (text == nullptr) return;
    // Zeroing before std::free leaves no copy of the text in the released block.
    std::memset(text, 0, std::strlen(text) + 1);
    std::free(text);
}

char *get_time(buffer_t buffer) {
    constexpr size_t kRoom = 64;
    if (buffer == nullptr) return nullptr;
    if (buffer->count - buffer->offset < kRoom) {
        char *storage = static_cast<char *>(std::realloc(buffer->chunk, buffer->offset + kRoom));
        if (storage == nullptr) return nullptr;
        buffer->chunk = storage;
        buffer->count = buffer->offset + kRoom;
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char *out = buffer->chunk + buffer->offset;
    // strftime returns 0 when the result does not fit and the contents are then indeterminate,
    // hence the empty text; a fit gives eight characters such as 14:05.09.
    if (std::strftime(out, kRoom, "%H:%M.%S", &local) == 0) out[0] = '\0';
    return out;
}

namespace {

bool in_set(char c, const char *set) {
    // strchr would match the set's own terminator for '\0', so the zero byte is excluded
    // explicitly.
    return c != '\0' && std::strchr(set, c) != nullptr;
}

} // namespace

char *strtrim(char *text, const char *set) {
    if (text == nullptr || set == nullptr) return text;
    size_t length = std::strlen(text);
    size_t first = 0;
    while (first < length && in_set(text[first], set))
        ++first;
    size_t last = length;
    while (last > first && in_set(text[last - 1], set))
        --last;
    // Example: "  ab  " with set " " gives first 2 and last 4, so two bytes move to the front; a
    // text made only of set characters becomes empty.
    std::memmove(text, text + first, last - first);
    text[last - first] = '\0';
    return text;
}

char *strchar(const char *text, const char *set) {
    if (text == nullptr || set == nullptr) return nullptr;
    for (const char *p = text; *p != '\0'; ++p)
        if (in_set(*p, set)) return const_cast<char *>(p);
    return nullptr;
}

int strntok(const char *text, const char *set) {
    if (text == nullptr || set == nullptr) return 0;
    int words = 0;
    bool inside = false;
    for (const char *p = text; *p != '\0'; ++p) {
        bool separator = in_set(*p, set);
        // A word is counted on each step from a separator, or the start, into a non-separator:
        // "a,,b" with "," counts 2.
        if (!separator && !inside) ++words;
        inside = !separator;
    }
    return words;
}

char *str_replace(char *text, const char *old_set, const char *new_text) {
    if (text == nullptr || old_set == nullptr || new_text == nullptr) return text;
    size_t width = std::strlen(new_text);
    // An empty new_text would copy nothing and p would never advance, so the loop would not end.
    if (width == 0) return text;
    char *p = text;
    while ((p = strchar(p, old_set)) != nullptr) {
        size_t room = std::strlen(p);
        size_t copied = width < room ? width : room;
        // The copy overwrites the characters after the match too: "a-b" with old set "-" and new
        // text "xy" becomes "axy".
        std::memcpy(p, new_text, copied);
        p += copied;
    }
    return text;
}

char *strcut(char *text, const char *word) {
    if (text == nullptr || word == nullptr || *word == '\0') return text;
    size_t width = std::strlen(word);
    char *p;
    // The search restarts at the text's start after each removal, so new joins are caught: "aabb"
    // without "ab" becomes "ab" and then empty.
    while ((p = std::strstr(text, word)) != nullptr)
        std::memmove(p, p + width, std::strlen(p + width) + 1);
    return text;
}

char *strdblk(char *text, const char *set) {
    if (text == nullptr || set == nullptr) return text;
    char *out = text;
    for (const char *p = text; *p != '\0'; ++p)
        if (!in_set(*p, set)) *out++ = *p;
    *out = '\0';
    return text;
}

char *portable_functions_strnstr_source(const char *text, const char *word, size_t limit) {
    if (text == nullptr || word == nullptr) return nullptr;
    size_t width = std::strlen(word);
    if (width == 0) return const_cast<char *>(text);
    // i + width <= limit keeps the whole match inside the limit; the terminator check stops at a
    // shorter text.
    for (size_t i = 0; i + width <= limit && text[i] != '\0'; ++i)
        if (std::strncmp(text + i, word, width) == 0) return const_cast<char *>(text + i);
    return nullptr;
}

char *portable_functions_strtok_r_source(char *text, const char *separators, char **saved) {
    if (separators == nullptr || saved == nullptr) return nullptr;
    char *p = text != nullptr ? text : *saved;
    if (p == nullptr) return nullptr;
    p += std::strspn(p, separators);
    if (*p == '\0') {
        *saved = p;
        return nullptr;
    }
    char *token = p;
    p += std::strcspn(p, separators);
    // The separator after the token is overwritten and skipped, so the next call starts just past
    // it.
    if (*p != '\0') *p++ = '\0';
    *saved = p;
    return token;
}
