/*
 * Parses JSON text into a tree of JsonNode values, writes such trees back as compact or indented
 * text, and checks a tree's links for consistency. A node keeps its children in a doubly linked
 * list (head and tail) with parent pointers, and an object member's key is stored on the member
 * node itself. Reader parses by recursive descent; given a null output it only validates and
 * builds no tree. The emit_* functions append to a std::string, which the public functions copy
 * into malloc'd memory that the caller frees. Allocation failures end the process through
 * out_of_memory instead of being reported to callers.
 */
#include "foundation/json/json.h"

#include <cassert>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <new>
#include <string>

namespace {

// Writes a message to standard error and ends the process with status 1, so the helpers that call
// it never return null to their callers.
[[noreturn]] void out_of_memory() {
    std::fputs("Out of memory.\n", stderr);
    std::exit(1);
}

// Copies the text with its terminating zero into malloc'd memory that the caller releases with
// free.
char *json_strdup(const char *str) {
    size_t n = std::strlen(str) + 1;
    char *copy = static_cast<char *>(std::malloc(n));
    if (copy == nullptr) out_of_memory();
    std::memcpy(copy, str, n);
    return copy;
}

// Copies size() + 1 bytes so that the zero c_str() places after the characters comes along as the
// terminator.
char *json_strdup(const std::string &str) {
    char *copy = static_cast<char *>(std::malloc(str.size() + 1));
    if (copy == nullptr) out_of_memory();
    std::memcpy(copy, str.c_str(), str.size() + 1);
    return copy;
}

// ---- UTF-8 -------------------------------------------------------------------

bool is_continuation(unsigned char c) {
    // Every UTF-8 continuation byte has the bit pattern 10xxxxxx, which is exactly the range 0x80
    // to 0xBF.
    return c >= 0x80 && c <= 0xBF;
}

// Length of the well-formed UTF-8 character at `s` (RFC 3629: no overlong forms,
// no surrogates, nothing above U+10FFFF), or 0 when it is malformed.
int utf8_validate_cz(const char *s) {
    // Reads the bytes as unsigned so that comparisons against 0x80 and above work where char is
    // signed; because of short-circuiting, a zero terminator fails the next byte check and no byte
    // after it is read.
    auto c = reinterpret_cast<const unsigned char *>(s);
    unsigned char lead = c[0];
    if (lead < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 are excluded because they could only encode overlong two-byte
    // forms; for example "é" is C3 A9, which gives 2.
    if (lead >= 0xC2 && lead <= 0xDF) return is_continuation(c[1]) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        unsigned char lo = 0x80, hi = 0xBF;
        // E0 followed by a byte below A0 would be an overlong form of a code point below U+0800,
        // and ED followed by a byte above 9F would encode a surrogate in D800 to DFFF.
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
        if (c[1] < lo || c[1] > hi) return 0;
        return is_continuation(c[2]) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        unsigned char lo = 0x80, hi = 0xBF;
        // F0 followed by a byte below 90 would be overlong (below U+10000), and F4 followed by a
        // byte above 8F would pass U+10FFFF.
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
        if (c[1] < lo || c[1] > hi) return 0;
        return is_continuation(c[2]) && is_continuation(c[3]) ? 4 : 0;
    }
    // Reached for stray continuation bytes 0x80 to 0xBF, the overlong leads 0xC0 and 0xC1, and
    // 0xF5 to 0xFF.
    return 0;
}

// Steps one whole character at a time and gives true for the empty text.
bool utf8_validate(const char *s) {
    while (*s != '\0') {
        int len = utf8_validate_cz(s);
        if (len == 0) return false;
        s += len;
    }
    return true;
}

// Expects a non-surrogate code point no greater than 0x10FFFF, which parse_unicode_escape
// guarantees; for example 0xE9 becomes 0xC0|3 = C3 and 0x80|0x29 = A9.
void utf8_write_char(uint32_t cp, std::string &out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

uint32_t from_surrogate_pair(uint16_t high, uint16_t low) {
    // Example: the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x10000 + 0xF400 + 0x200
    // = 0x1F600.
    return 0x10000 + ((static_cast<uint32_t>(high) - 0xD800) << 10) + (low - 0xDC00);
}

// ---- Nodes -------------------------------------------------------------------

JsonNode *mknode(JsonTag tag) {
    // calloc zeroes the whole node, so its links, key, children and payload start empty and only
    // the tag has to be set.
    auto node = static_cast<JsonNode *>(std::calloc(1, sizeof(JsonNode)));
    if (node == nullptr) out_of_memory();
    node->tag = tag;
    return node;
}

// Takes ownership of `str`, which was allocated with malloc.
JsonNode *mkstring(char *str) {
    JsonNode *node = mknode(JSON_STRING);
    node->string_ = str;
    return node;
}

// Adds the child as the last child in constant time through the tail pointer; the child must not
// already belong to another list.
void append_node(JsonNode *parent, JsonNode *child) {
    child->parent = parent;
    child->prev = parent->children.tail;
    child->next = nullptr;
    if (parent->children.tail != nullptr)
        parent->children.tail->next = child;
    else
        parent->children.head = child;
    parent->children.tail = child;
}

// Mirror image of append_node: the child becomes the first child and, in an empty list, also the
// tail.
void prepend_node(JsonNode *parent, JsonNode *child) {
    child->parent = parent;
    child->prev = nullptr;
    child->next = parent->children.head;
    if (parent->children.head != nullptr)
        parent->children.head->prev = child;
    else
        parent->children.tail = child;
    parent->children.head = child;
}

// Takes ownership of `key`, which was allocated with malloc.
void append_member(JsonNode *object, char *key, JsonNode *value) {
    // The key is set before linking, so the member is never in the object without its key.
    value->key = key;
    append_node(object, value);
}

// Frees the old key before copying the new one, so re-keying a node does not leak; free of a null
// key does nothing.
void set_key(JsonNode *node, const char *key) {
    std::free(node->key);
    node->key = json_strdup(key);
}

// Keys belong to the child nodes, so each child's key is freed here, while the node's own key is
// left to the caller (json_delete frees it). next is read before the child is freed.
void free_subtree(JsonNode *node) {
    if (node->tag == JSON_STRING) {
        std::free(node->string_);
    } else if (node->tag == JSON_ARRAY || node->tag == JSON_OBJECT) {
        JsonNode *child = node->children.head;
        while (child != nullptr) {
            JsonNode *next = child->next;
            std::free(child->key);
            free_subtree(child);
            child = next;
        }
    }
    std::free(node);
}

// ---- Reader ------------------------------------------------------------------

// The end of the JSON number that starts at `s` (RFC 8259's grammar), or null
// when no number starts there.
const char *scan_number(const char *s) {
    // Example: "-0.5e+3," stops at the ','; "01" stops after the '0', leaving '1' for the caller
    // to reject; "1." and "+1" give null.
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (*s == '-') ++s;
    if (*s == '0') {
        ++s;
    } else if (*s >= '1' && *s <= '9') {
        while (digit(*s))
            ++s;
    } else {
        return nullptr;
    }
    if (*s == '.') {
        ++s;
        if (!digit(*s)) return nullptr;
        while (digit(*s))
            ++s;
    }
    if (*s == 'e' || *s == 'E') {
        ++s;
        if (*s == '+' || *s == '-') ++s;
        if (!digit(*s)) return nullptr;
        while (digit(*s))
            ++s;
    }
    return s;
}

// Recursive descent over the text. Given a null output it only validates, so that
// json_validate builds no tree. Every parse_* function advances `s` past what it
// read and gives false on malformed text, having released whatever it built.
class Reader {
  public:
    // The text must be zero-terminated, and each parse_* function reads only until it sees the
    // terminator.
    explicit Reader(const char *text) : s_(text) {}

    // Only whitespace may follow the value: "[1] x" fails, and the tree already built is deleted
    // so the caller gets nothing to free.
    bool parse_document(JsonNode **out) {
        skip_space();
        if (!parse_value(out)) return false;
        skip_space();
        if (*s_ != '\0') {
            if (out != nullptr) json_delete(*out);
            return false;
        }
        return true;
    }

  private:
    const char *s_;
    // Number of containers currently open, limited to JSON_MAX_DEPTH so that deeply nested text
    // cannot recurse without bound.
    int depth_ = 0;

    void skip_space() {
        // These four characters are the only whitespace JSON allows.
        while (*s_ == ' ' || *s_ == '\t' || *s_ == '\n' || *s_ == '\r')
            ++s_;
    }

    bool expect_literal(const char *literal) {
        size_t n = std::strlen(literal);
        // strncmp stops at the text's terminator, so a truncated literal such as "tru" fails
        // without reading past the end.
        if (std::strncmp(s_, literal, n) != 0) return false;
        s_ += n;
        return true;
    }

    // `out` is null when validating only.
    bool parse_value(JsonNode **out) {
        // Picks the parser from the first character; anything unlisted, including the terminator,
        // goes to parse_number, which rejects what is not a number.
        switch (*s_) {
        case '"': {
            std::string value;
            // The string is built in a std::string first and then copied into malloc'd memory for
            // the node.
            if (!parse_string(out != nullptr ? &value : nullptr)) return false;
            if (out != nullptr) *out = mkstring(json_strdup(value));
            return true;
        }
        case '[':
            return parse_array(out);
        case '{':
            return parse_object(out);
        case 'f':
            if (!expect_literal("false")) return false;
            if (out != nullptr) *out = json_mkbool(0);
            return true;
        case 'n':
            if (!expect_literal("null")) return false;
            if (out != nullptr) *out = json_mknull();
            return true;
        case 't':
            if (!expect_literal("true")) return false;
            if (out != nullptr) *out = json_mkbool(1);
            return true;
        default: {
            double number = 0;
            if (!parse_number(out != nullptr ? &number : nullptr)) return false;
            if (out != nullptr) *out = json_mknumber(number);
            return true;
        }
        }
    }

    // Counts the container before comparing, so JSON_MAX_DEPTH nested containers are accepted and
    // one more fails; a failed parse never restores the count, but the whole parse is abandoned
    // then anyway.
    bool enter_container() { return ++depth_ <= JSON_MAX_DEPTH; }

    bool parse_array(JsonNode **out) {
        if (!enter_container()) return false;
        JsonNode *array = out != nullptr ? json_mkarray() : nullptr;
        // Deletes the partial array together with the elements already appended; in validate mode
        // array is null and json_delete returns at once.
        auto fail = [&] {
            json_delete(array);
            return false;
        };
        ++s_; // '['
        skip_space();
        if (*s_ == ']') {
            ++s_;
        } else {
            for (;;) {
                JsonNode *element = nullptr;
                if (!parse_value(array != nullptr ? &element : nullptr)) return fail();
                if (array != nullptr) append_node(array, element);
                skip_space();
                if (*s_ == ']') {
                    ++s_;
                    break;
                }
                // A trailing comma fails: in "[1,]" the loop calls parse_value on ']', which falls
                // through to parse_number and is rejected.
                if (*s_ != ',') return fail();
                ++s_;
                skip_space();
            }
        }
        // Restored only on success, so the count reflects the nesting of the containers still
        // open.
        --depth_;
        if (out != nullptr) *out = array;
        return true;
    }

    bool parse_object(JsonNode **out) {
        if (!enter_container()) return false;
        JsonNode *object = out != nullptr ? json_mkobject() : nullptr;
        auto fail = [&] {
            json_delete(object);
            return false;
        };
        ++s_; // '{'
        skip_space();
        if (*s_ == '}') {
            ++s_;
        } else {
            for (;;) {
                std::string key;
                // Keys must be strings; duplicate keys are kept as separate members in text order.
                if (*s_ != '"' || !parse_string(object != nullptr ? &key : nullptr)) return fail();
                skip_space();
                if (*s_ != ':') return fail();
                ++s_;
                skip_space();
                JsonNode *value = nullptr;
                if (!parse_value(object != nullptr ? &value : nullptr)) return fail();
                // The key is copied into malloc'd memory that the member node then owns.
                if (object != nullptr) append_member(object, json_strdup(key), value);
                skip_space();
                if (*s_ == '}') {
                    ++s_;
                    break;
                }
                if (*s_ != ',') return fail();
                ++s_;
                skip_space();
            }
        }
        --depth_;
        if (out != nullptr) *out = object;
        return true;
    }

    bool parse_hex16(uint16_t *result) {
        uint16_t value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *s_;
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            // Example: "00e9" gives 0x00, 0x00, 0x0E, then 0xE9.
            value = static_cast<uint16_t>(value << 4 | digit);
            ++s_;
        }
        *result = value;
        return true;
    }

    // After the backslash and the 'u': one \u escape, or a surrogate pair.
    bool parse_unicode_escape(uint32_t *cp) {
        uint16_t unit;
        if (!parse_hex16(&unit)) return false;
        // The texts of the tree are zero-terminated, so they cannot hold U+0000.
        if (unit == 0) return false;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            uint16_t low;
            // s_[1] is read only when s_[0] is a backslash, so the check never reads past the
            // terminator.
            if (s_[0] != '\\' || s_[1] != 'u') return false;
            s_ += 2;
            if (!parse_hex16(&low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return false;
            *cp = from_surrogate_pair(unit, low);
            return true;
        }
        *cp = unit;
        return true;
    }

    // `out` is null when validating only.
    bool parse_string(std::string *out) {
        // Called with s_ on the opening quote; the closing quote is consumed on success.
        ++s_; // opening quote
        for (;;) {
            auto c = static_cast<unsigned char>(*s_);
            if (c == '"') {
                ++s_;
                return true;
            }
            // JSON requires control characters to be escaped, and the zero terminator also falls
            // in this range, so an unterminated string fails here.
            if (c < 0x20) return false; // control character or end of text
            if (c == '\\') {
                ++s_;
                char escaped;
                switch (*s_++) {
                case '"':
                    escaped = '"';
                    break;
                case '\\':
                    escaped = '\\';
                    break;
                case '/':
                    escaped = '/';
                    break;
                case 'b':
                    escaped = '\b';
                    break;
                case 'f':
                    escaped = '\f';
                    break;
                case 'n':
                    escaped = '\n';
                    break;
                case 'r':
                    escaped = '\r';
                    break;
                case 't':
                    escaped = '\t';
                    break;
                case 'u': {
                    uint32_t cp;
                    if (!parse_unicode_escape(&cp)) return false;
                    if (out != nullptr) utf8_write_char(cp, *out);
                    continue;
                }
                default:
                    return false;
                }
                if (out != nullptr) *out += escaped;
                continue;
            }
            // Any other byte must begin a well-formed UTF-8 character, which is copied unchanged.
            int len = utf8_validate_cz(s_);
            if (len == 0) return false;
            if (out != nullptr) out->append(s_, static_cast<size_t>(len));
            s_ += len;
        }
    }

    // `out` is null when validating only.
    bool parse_number(double *out) {
        const char *start = s_;
        const char *end = scan_number(s_);
        if (end == nullptr) return false;
        s_ = end;
        // Only the scanned characters are converted, so the conversion sees exactly one number and
        // nothing after it.
        if (out != nullptr) *out = to_double(std::string(start, s_));
        return true;
    }

    // Converts in the "C" locale whatever numeric locale the program has set, so
    // that the decimal point is always '.'; out-of-range values become
    // infinities or zeros as strtod makes them.
    static double to_double(const std::string &text) {
        // Created on the first call and reused by every later one.
        static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
        return strtod_l(text.c_str(), nullptr, c_locale);
    }
};

// Whether `text` is exactly one JSON number.
bool number_is_valid(const char *text) {
    // emit_number uses this to reject output that is not a JSON number, such as "inf" or "nan".
    const char *end = scan_number(text);
    return end != nullptr && *end == '\0';
}

// ---- Writer ------------------------------------------------------------------

void write_hex16(uint16_t value, std::string &out) {
    // Writes four uppercase digits, most significant first; for example 0x1F gives "001F".
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}

void emit_string(const char *str, std::string &out) {
    out += '"';
    const char *s = str;
    while (*s != '\0') {
        auto c = static_cast<unsigned char>(*s);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u";
                write_hex16(c, out);
            } else {
                int len = utf8_validate_cz(s);
                if (len == 0) {
                    // break leaves the switch so that ++s below skips one byte; each invalid byte
                    // becomes one U+FFFD, so "\xFF" gives EF BF BD.
                    out += "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no character
                    break;
                }
                out.append(s, static_cast<size_t>(len));
                s += len;
                continue;
            }
        }
        ++s;
    }
    out += '"';
}

// "%.16g" in the "C" locale; "null" for what JSON cannot express (NaN, infinities).
void emit_number(double number, std::string &out) {
    char buf[64];
    // Ends the range one byte early to leave room for the terminator; to_chars does not depend on
    // the locale, and the general format with precision 16 turns 0.1 into "0.1" and 1e21 into
    // "1e+21".
    auto result = std::to_chars(buf, buf + sizeof buf - 1, number, std::chars_format::general, 16);
    *result.ptr = '\0';
    // Infinities and NaN come out as text that is not a JSON number, so this check also filters
    // them out.
    if (number_is_valid(buf))
        out += buf;
    else
        out += "null";
}

void emit_value(const JsonNode *node, std::string &out);

void emit_array(const JsonNode *array, std::string &out) {
    out += '[';
    for (const JsonNode *element = array->children.head; element != nullptr;
         element = element->next) {
        emit_value(element, out);
        // A comma is written only between elements, never after the last one.
        if (element->next != nullptr) out += ',';
    }
    out += ']';
}

void emit_object(const JsonNode *object, std::string &out) {
    out += '{';
    for (const JsonNode *member = object->children.head; member != nullptr; member = member->next) {
        // The key is escaped in the same way as string values.
        emit_string(member->key, out);
        out += ':';
        emit_value(member, out);
        if (member->next != nullptr) out += ',';
    }
    out += '}';
}

void emit_value(const JsonNode *node, std::string &out) {
    // A tag outside these six cases writes nothing.
    switch (node->tag) {
    case JSON_NULL:
        out += "null";
        break;
    case JSON_BOOL:
        out += node->bool_ ? "true" : "false";
        break;
    case JSON_STRING:
        emit_string(node->string_, out);
        break;
    case JSON_NUMBER:
        emit_number(node->number_, out);
        break;
    case JSON_ARRAY:
        emit_array(node, out);
        break;
    case JSON_OBJECT:
        emit_object(node, out);
        break;
    }
}

void emit_value_indented(const JsonNode *node, const char *space, int level, std::string &out);

// Repeats space level times; with space "  " and level 2 this gives four spaces.
void emit_indent(const char *space, int level, std::string &out) {
    for (int i = 0; i < level; ++i)
        out += space;
}

void emit_array_indented(const JsonNode *array, const char *space, int level, std::string &out) {
    // Empty containers stay on one line as "[]" or "{}".
    if (array->children.head == nullptr) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (const JsonNode *element = array->children.head; element != nullptr;
         element = element->next) {
        // Example: with space "  ", [1,[2]] becomes "[\n  1,\n  [\n    2\n  ]\n]".
        emit_indent(space, level + 1, out);
        emit_value_indented(element, space, level + 1, out);
        out += element->next != nullptr ? ",\n" : "\n";
    }
    emit_indent(space, level, out);
    out += ']';
}

void emit_object_indented(const JsonNode *object, const char *space, int level, std::string &out) {
    if (object->children.head == nullptr) {
        out += "{}";
        return;
    }
    out += "{\n";
    for (const JsonNode *member = object->children.head; member != nullptr; member = member->next) {
        emit_indent(space, level + 1, out);
        emit_string(member->key, out);
        // The indented form puts a space after the colon; the compact form does not.
        out += ": ";
        emit_value_indented(member, space, level + 1, out);
        out += member->next != nullptr ? ",\n" : "\n";
    }
    emit_indent(space, level, out);
    out += '}';
}

void emit_value_indented(const JsonNode *node, const char *space, int level, std::string &out) {
    switch (node->tag) {
    case JSON_ARRAY:
        emit_array_indented(node, space, level, out);
        break;
    case JSON_OBJECT:
        emit_object_indented(node, space, level, out);
        break;
    default:
        emit_value(node, out);
        break;
    }
}

// ---- Consistency check -------------------------------------------------------

bool tag_is_valid(unsigned int tag) {
    // Accepts the tag values 0 through 5, the range emit_value's six cases are expected to cover.
    return tag < 6;
}

// Writes at most 256 bytes, terminator included, when errmsg is given, and always returns false so
// callers can return its result directly.
template <typename... Args> bool problem(char *errmsg, const char *format, Args... args) {
    if (errmsg != nullptr) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
        std::snprintf(errmsg, 256, format, args...);
#pragma GCC diagnostic pop
    }
    return false;
}

// Checks the node and then its subtree recursively, stopping at the first problem found; errmsg
// then describes only that problem.
bool check_node(const JsonNode *node, char *errmsg) {
    if (node->key != nullptr && !utf8_validate(node->key))
        return problem(errmsg, "key contains invalid UTF-8");
    if (!tag_is_valid(static_cast<unsigned int>(node->tag)))
        return problem(errmsg, "tag is invalid (%u)", static_cast<unsigned int>(node->tag));

    if (node->tag == JSON_BOOL) {
        if (node->bool_ != 0 && node->bool_ != 1)
            return problem(errmsg, "bool_ is neither false (%d) nor true (%d)", 0, 1);
    } else if (node->tag == JSON_STRING) {
        if (node->string_ == nullptr) return problem(errmsg, "string_ is NULL");
        if (!utf8_validate(node->string_)) return problem(errmsg, "string_ contains invalid UTF-8");
    } else if (node->tag == JSON_ARRAY || node->tag == JSON_OBJECT) {
        const JsonNode *head = node->children.head;
        const JsonNode *tail = node->children.tail;
        // An empty container is consistent only when head and tail are both null.
        if (head == nullptr || tail == nullptr) {
            if (head != nullptr) return problem(errmsg, "tail is NULL, but head is not");
            if (tail != nullptr) return problem(errmsg, "head is NULL, but tail is not");
            return true;
        }
        if (head->prev != nullptr) return problem(errmsg, "First child's prev pointer is not NULL");
        const JsonNode *last = nullptr;
        for (const JsonNode *child = head; child != nullptr; last = child, child = child->next) {
            if (child == node) return problem(errmsg, "node is its own child");
            if (child->next == child) return problem(errmsg, "child->next == child (cycle)");
            if (child->next == head) return problem(errmsg, "child->next == head (cycle)");
            if (child->parent != node)
                return problem(errmsg, "child does not point back to parent");
            if (child->next != nullptr && child->next->prev != child)
                return problem(errmsg, "child->next does not point back to child");
            if (node->tag == JSON_ARRAY && child->key != nullptr)
                return problem(errmsg, "Array element's key is not NULL");
            if (node->tag == JSON_OBJECT && child->key == nullptr)
                return problem(errmsg, "Object member's key is NULL");
            if (!check_node(child, errmsg)) return false;
        }
        // After the walk, last is the final node reached from head, and it must be the recorded
        // tail.
        if (last != tail)
            return problem(errmsg, "tail does not match pointer found by starting at head and "
                                   "following next links");
    }
    return true;
}

} // namespace

// ---- Interface ---------------------------------------------------------------
// The public functions turn an exhausted standard library allocation into the
// module's own out-of-memory exit.

JsonNode *json_decode(const char *json) {
    // A null text gives null, the same result as malformed text.
    if (json == nullptr) return nullptr;
    try {
        JsonNode *root = nullptr;
        // On failure parse_document has already released any partial tree.
        if (!Reader(json).parse_document(&root)) return nullptr;
        return root;
    } catch (const std::bad_alloc &) {
        out_of_memory();
    }
}

int json_validate(const char *json) {
    if (json == nullptr) return 0;
    try {
        // A null output makes the Reader only validate, so no nodes are allocated.
        return Reader(json).parse_document(nullptr) ? 1 : 0;
    } catch (const std::bad_alloc &) {
        out_of_memory();
    }
}

char *json_encode(const JsonNode *node) {
    // Same as json_stringify without indentation.
    return json_stringify(node, nullptr);
}

// A non-null space selects indented output with that text repeated once per level; "" gives line
// breaks without indentation. The result is malloc'd and the caller frees it.
char *json_stringify(const JsonNode *node, const char *space) {
    try {
        std::string out;
        if (space != nullptr)
            emit_value_indented(node, space, 0, out);
        else
            emit_value(node, out);
        return json_strdup(out);
    } catch (const std::bad_alloc &) {
        out_of_memory();
    }
}

// Returns str as a quoted, escaped JSON string literal in malloc'd memory.
char *json_encode_string(const char *str) {
    try {
        std::string out;
        emit_string(str, out);
        return json_strdup(out);
    } catch (const std::bad_alloc &) {
        out_of_memory();
    }
}

void json_delete(JsonNode *node) {
    if (node == nullptr) return;
    // Unlinks the node first so the parent's list stays consistent; that step also frees and
    // clears the key of a node that had a parent.
    json_remove_from_parent(node);
    std::free(node->key); // a root may still carry one
    free_subtree(node);
}

JsonNode *json_find_element(JsonNode *array, int index) {
    // Walks the list from the head, so lookup takes time proportional to index; an index at or
    // past the end gives null.
    if (array == nullptr || array->tag != JSON_ARRAY || index < 0) return nullptr;
    JsonNode *element = array->children.head;
    for (int i = 0; element != nullptr && i < index; ++i)
        element = element->next;
    return element;
}

JsonNode *json_find_member(JsonNode *object, const char *key) {
    if (object == nullptr || object->tag != JSON_OBJECT || key == nullptr) return nullptr;
    // Returns the first member whose key matches, so with duplicate keys the later members cannot
    // be reached this way.
    for (JsonNode *member = object->children.head; member != nullptr; member = member->next)
        if (std::strcmp(member->key, key) == 0) return member;
    return nullptr;
}

JsonNode *json_first_child(JsonNode *node) {
    // Further children are reached through each child's next pointer.
    if (node != nullptr && (node->tag == JSON_ARRAY || node->tag == JSON_OBJECT))
        return node->children.head;
    return nullptr;
}

JsonNode *json_mknull(void) {
    return mknode(JSON_NULL);
}

JsonNode *json_mkbool(int b) {
    JsonNode *node = mknode(JSON_BOOL);
    // b is stored as given; json_check reports any value other than 0 or 1, so json_mkbool(2)
    // yields a node that fails the check.
    node->bool_ = b;
    return node;
}

JsonNode *json_mkstring(const char *s) {
    // The node gets its own copy of s.
    return mkstring(json_strdup(s));
}

JsonNode *json_mknumber(double n) {
    JsonNode *node = mknode(JSON_NUMBER);
    node->number_ = n;
    return node;
}

JsonNode *json_mkarray(void) {
    return mknode(JSON_ARRAY);
}

JsonNode *json_mkobject(void) {
    return mknode(JSON_OBJECT);
}

void json_append_element(JsonNode *array, JsonNode *element) {
    // The asserts do nothing when NDEBUG is defined; the element must already be detached from any
    // parent.
    assert(array->tag == JSON_ARRAY);
    assert(element->parent == NULL);
    append_node(array, element);
}

void json_prepend_element(JsonNode *array, JsonNode *element) {
    assert(array->tag == JSON_ARRAY);
    assert(element->parent == NULL);
    prepend_node(array, element);
}

void json_append_member(JsonNode *object, const char *key, JsonNode *value) {
    assert(object->tag == JSON_OBJECT);
    assert(value->parent == NULL);
    // set_key replaces any key the value already carried.
    set_key(value, key);
    append_node(object, value);
}

void json_prepend_member(JsonNode *object, const char *key, JsonNode *value) {
    assert(object->tag == JSON_OBJECT);
    assert(value->parent == NULL);
    set_key(value, key);
    prepend_node(object, value);
}

// A node without a parent is left unchanged; otherwise its key is freed, since keys only mean
// something inside an object, and the node can then be attached elsewhere.
void json_remove_from_parent(JsonNode *node) {
    JsonNode *parent = node->parent;
    if (parent == nullptr) return;
    if (node->prev != nullptr)
        node->prev->next = node->next;
    else
        parent->children.head = node->next;
    if (node->next != nullptr)
        node->next->prev = node->prev;
    else
        parent->children.tail = node->prev;
    std::free(node->key);
    node->key = nullptr;
    node->parent = node->prev = node->next = nullptr;
}

// errmsg may be null; the result is 1 when the whole tree is consistent and 0 otherwise.
int json_check(const JsonNode *node, char errmsg[256]) {
    return check_node(node, errmsg) ? 1 : 0;
}
