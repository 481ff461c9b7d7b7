/*
 * Pads or strips a caller's zero-terminated text in place. The first character of the pad text is
 * the fill, and an empty or null pad text disables filling. Padding builds the result in a
 * std::string, then copies at most size characters and a zero byte back over the caller's text.
 * mid takes a 1-based substring and also serves the left unpadding.
 */
#include "foundation/text/pads.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char pad_char(const char *pad) {
    return pad == nullptr ? '\0' : pad[0];
}

// Writes `padded` cut at `size` back over the caller's text.
char *store(char *text, const std::string &padded, size_t size) {
    // A longer text is cut to size. The caller's storage must hold size + 1 bytes, because the
    // zero byte is written at text[length].
    size_t length = padded.size() < size ? padded.size() : size;
    std::memcpy(text, padded.data(), length);
    text[length] = '\0';
    return text;
}

char *pad(char *text, int size, const char *pad_text, bool at_front) {
    if (text == nullptr || size < 0) return text;
    auto wanted = static_cast<size_t>(size);
    std::string padded(text);
    char c = pad_char(pad_text);
    // Without a fill character nothing is added, but the text is still cut to size.
    if (c != '\0' && padded.size() < wanted) {
        std::string fill(wanted - padded.size(), c);
        padded = at_front ? fill + padded : padded + fill;
    }
    return store(text, padded, wanted);
}

} // namespace

char *helper_pad_left(char *text, int size, const char *pad_text) {
    return pad(text, size, pad_text, true);
}

char *PadRight(char *text, int size, const char *pad_text) {
    return pad(text, size, pad_text, false);
}

char *PadRight512(char *text, int size, const char *pad_text) {
    return PadRight(text, size, pad_text);
}

char *helper_unpad_right(char *text, const char *pad_text) {
    char c = pad_char(pad_text);
    if (text == nullptr || c == '\0') return text;
    size_t length = std::strlen(text);
    // Trailing fill characters are removed, so a text made only of them becomes empty.
    while (length > 0 && text[length - 1] == c)
        --length;
    text[length] = '\0';
    return text;
}

char *UnPadLeft(char *text, const char *pad_text) {
    char c = pad_char(pad_text);
    if (text == nullptr || c == '\0') return text;
    // strspn counts the leading fill characters. mid copies the rest onto the same storage, and
    // memmove handles the overlap. Example: "0042" with "0" gives first 2 and rest 2, so mid(text,
    // 3, 2, text) leaves "42".
    size_t first = std::strspn(text, std::string(1, c).c_str());
    int rest = static_cast<int>(std::strlen(text + first));
    mid(text, static_cast<int>(first) + 1, rest, text);
    return text;
}

void mid(const char *text, int start, int length, char *output) {
    if (output == nullptr) return;
    if (text == nullptr) {
        output[0] = '\0';
        return;
    }
    size_t available = std::strlen(text);
    // A start below 1 counts as 1, and a start past the end gives an empty result.
    size_t from = start < 1 ? 0 : static_cast<size_t>(start) - 1;
    if (from > available) from = available;
    // A negative length uses its absolute value, so -3 copies 3 characters.
    size_t wanted = static_cast<size_t>(std::abs(static_cast<long>(length)));
    size_t copied = wanted < available - from ? wanted : available - from;
    std::memmove(output, text + from, copied);
    output[copied] = '\0';
}

int compare_doubles(double a, double b) {
    // Returns 1 when the values differ by less than 1e-8 and 0 otherwise; there is no ordering.
    return std::fabs(a - b) < 1e-8 ? 1 : 0;
}
