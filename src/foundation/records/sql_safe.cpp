/*
 * Turns values into SQL text by kind. sql_quote doubles single quotes, the number checks accept
 * only an optional minus and digits (decimals allow one point followed by digits), and the LIKE
 * kinds escape wildcards before quoting and add an ESCAPE clause. sql_literal chooses the form for
 * each kind, and sql_append, sql_fill and sql_fill_buffer all build on it. sql_fill computes every
 * literal before it scans the template, so a refused value gives nullopt with no partial result.
 */
#include "foundation/records/sql_safe.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// An empty range is false, so a lone "-" or an empty text is not an integer.
bool all_digits(const char *begin, const char *end) {
    if (begin == end) return false;
    for (const char *p = begin; p != end; ++p)
        if (!isdigit(static_cast<unsigned char>(*p))) return false;
    return true;
}

// The text with LIKE's wildcards and the escape mark escaped by a backslash.
std::string escape_like(const char *text) {
    std::string escaped;
    for (const char *p = text; *p != '\0'; ++p) {
        // "a_b%" becomes "a\_b\%".
        if (*p == '%' || *p == '_' || *p == '\\') escaped += '\\';
        escaped += *p;
    }
    return escaped;
}

std::string like_literal(const char *text, const char *before, const char *after) {
    std::string pattern = before + escape_like(text) + after;
    // Quoting comes after escaping and doubles only quotes, so the backslashes stay single: "100%"
    // with "%" on each side gives '%100\%%' ESCAPE '\'.
    return sql_quote(pattern.c_str()) + " ESCAPE '\\'";
}

} // namespace

std::string sql_quote(const char *text) {
    if (text == nullptr) return "NULL";
    std::string quoted = "'";
    for (const char *p = text; *p != '\0'; ++p) {
        if (*p == '\'') quoted += '\'';
        quoted += *p;
    }
    quoted += '\'';
    return quoted;
}

bool sql_is_integer(const char *text) {
    if (text == nullptr) return false;
    // Only one leading minus is skipped, so "--1" fails the digit check.
    if (*text == '-') ++text;
    return all_digits(text, text + strlen(text));
}

bool sql_is_decimal(const char *text) {
    if (text == nullptr) return false;
    if (*text == '-') ++text;
    // One pass, without the library: every number a save binds is checked here.
    const char *p = text;
    while (*p >= '0' && *p <= '9')
        ++p;
    // Digits must come before any point: ".5" and "-.5" are refused, and "5." is refused below
    // because its fraction is empty.
    if (p == text) return false;
    if (*p == '\0') return true;
    if (*p != '.') return false;
    const char *fraction = ++p;
    while (*p >= '0' && *p <= '9')
        ++p;
    return p != fraction && *p == '\0';
}

std::optional<std::string> sql_literal(sql_kind kind, const char *value) {
    // Text is handled before the null check because a null text becomes NULL, while every other
    // kind refuses null.
    if (kind == SQL_TEXT) return sql_quote(value);
    if (value == nullptr) return std::nullopt;
    switch (kind) {
    case SQL_INTEGER:
        if (sql_is_integer(value)) return std::string(value);
        break;
    case SQL_DECIMAL:
        if (sql_is_decimal(value)) return std::string(value);
        break;
    case SQL_LIKE_CONTAINS:
        return like_literal(value, "%", "%");
    case SQL_LIKE_PREFIX:
        return like_literal(value, "", "%");
    case SQL_LIKE_SUFFIX:
        return like_literal(value, "%", "");
    case SQL_LIKE_EXACT:
        return like_literal(value, "", "");
    case SQL_TRUSTED:
        return std::string(value);
    case SQL_TEXT:
        break;
    }
    // Only a refused integer or decimal reaches this line, and its value is never null here.
    fprintf(stderr, "sql_literal: refused value '%s' where a number was expected\n", value);
    return std::nullopt;
}

bool sql_append(buffer_t buf, sql_kind kind, const char *value) {
    std::optional<std::string> literal = sql_literal(kind, value);
    // The literal is checked before the buffer, so a refused value appends nothing.
    if (!literal || buf == nullptr) return false;
    buffer_append(buf, literal->data(), literal->size());
    return true;
}

std::optional<std::string> sql_fill(const char *templ,
                                    const std::vector<sql_placeholder> &placeholders) {
    if (templ == nullptr) return std::nullopt;
    std::vector<std::string> literals;
    for (const sql_placeholder &placeholder : placeholders) {
        if (placeholder.name == nullptr || placeholder.name[0] == '\0') return std::nullopt;
        std::optional<std::string> literal = sql_literal(placeholder.kind, placeholder.value);
        if (!literal) return std::nullopt;
        literals.push_back(std::move(*literal));
    }
    std::vector<bool> used(placeholders.size(), false);
    std::string filled;
    // Literals go to the output and the scan continues in the template, so a value is never
    // rescanned. A used name no longer matches, so its second occurrence is copied as it stands.
    for (const char *p = templ; *p != '\0';) {
        size_t best = placeholders.size();
        size_t best_length = 0;
        for (size_t i = 0; i < placeholders.size(); ++i) {
            size_t length = strlen(placeholders[i].name);
            if (!used[i] && length > best_length && strncmp(p, placeholders[i].name, length) == 0) {
                best = i;
                best_length = length;
            }
        }
        if (best == placeholders.size()) {
            filled += *p++;
            continue;
        }
        used[best] = true;
        filled += literals[best];
        p += best_length;
    }
    return filled;
}

bool sql_fill_buffer(buffer_t buf, const std::vector<sql_placeholder> &placeholders) {
    if (buf == nullptr) return false;
    std::string templ(buffer_ptr(buf), buffer_len(buf));
    // Cuts the text at its first zero byte and drops whatever follows it in the buffer.
    templ.resize(strlen(templ.c_str()));
    std::optional<std::string> filled = sql_fill(templ.c_str(), placeholders);
    if (!filled) return false;
    buffer_clear(buf);
    buffer_append(buf, filled->data(), filled->size());
    buffer_append_space(buf, 1);
    return true;
}
