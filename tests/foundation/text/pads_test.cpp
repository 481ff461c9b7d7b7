/*
 * Tests the in-place text helpers: padding and unpadding at either end, `mid` substring copies,
 * and `compare_doubles`. Each test writes into a caller's array, and `Guarded` checks that nothing
 * is written past the allowed bytes. The pad cases show the text padded to `size` with the first
 * pad character, then cut to `size`.
 */
#include "foundation/text/pads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The text in an array with room for `size` + 1 bytes followed by a guard
// area, so that a write past the allowed bytes shows.
struct Guarded {
    std::vector<char> bytes;
    size_t allowed;
    // `allowed` is the longer of the text and the padded size, plus a terminator, and 16 `#` guard
    // bytes follow. For example, "123" with size 12 gives `allowed` 13 in a 29-byte array.
    Guarded(const char *text, size_t size)
        : bytes(std::max(std::strlen(text), size) + 1 + 16, '#'),
          allowed(std::max(std::strlen(text), size) + 1) {
        std::memcpy(bytes.data(), text, std::strlen(text) + 1);
    }
    char *data() { return bytes.data(); }
    // True only if every byte from `allowed` to the end is still `#`.
    bool guard_intact() const {
        return std::string(bytes.begin() + allowed, bytes.end()) == std::string(16, '#');
    }
};

struct PadCase {
    const char *text;
    // Signed so that a negative size can be tested.
    int size;
    const char *pad;
    const char *left;
    const char *right;
};

} // namespace

TEST(Pads, PadToSizeThenCutAtSize) {
    // The cases show several rules. A pad of "*x" uses only `*`. An empty pad, or a size of -1,
    // leaves the text. A size of 0 empties it. Longer text is cut to its first 12 characters at
    // both ends.
    const PadCase cases[] = {
        {"123", 12, "0", "000000000123", "123000000000"},
        {"12345678901234", 12, "0", "123456789012", "123456789012"},
        {"abc", 3, " ", "abc", "abc"},
        {"", 4, "*x", "****", "****"},
        {"abc", 6, "", "abc", "abc"},
        {"abc", 0, "0", "", ""},
        {"abc", -1, "0", "abc", "abc"},
    };
    for (const PadCase &c : cases) {
        // `Guarded` needs a non-negative size, so -1 maps to 0 and only the text's own bytes are
        // allowed.
        size_t size = c.size < 0 ? 0 : static_cast<size_t>(c.size);
        Guarded left(c.text, size);
        EXPECT_STREQ(helper_pad_left(left.data(), c.size, c.pad), c.left)
            << c.text << " " << c.size;
        EXPECT_TRUE(left.guard_intact());
        Guarded right(c.text, size);
        EXPECT_STREQ(PadRight(right.data(), c.size, c.pad), c.right) << c.text << " " << c.size;
        EXPECT_TRUE(right.guard_intact());
    }
}

TEST(Pads, SizesBeyondTheOldWorkingArraysStayWithinTheText) {
    // Sizes up to 2000 must give exactly `size` characters. The '7' lands last when padding left
    // and first when padding right.
    for (int size : {99, 100, 511, 512, 2000}) {
        Guarded left("7", static_cast<size_t>(size));
        EXPECT_EQ(std::strlen(helper_pad_left(left.data(), size, "0")), static_cast<size_t>(size));
        EXPECT_EQ(left.data()[size - 1], '7');
        EXPECT_TRUE(left.guard_intact());
        Guarded right("7", static_cast<size_t>(size));
        EXPECT_EQ(std::strlen(PadRight512(right.data(), size, " ")), static_cast<size_t>(size));
        EXPECT_EQ(right.data()[0], '7');
        EXPECT_TRUE(right.guard_intact());
    }
}

TEST(Pads, UnpadRemovesPadCharactersAtOneEnd) {
    struct {
        const char *text;
        const char *pad;
        const char *unpad_right;
        const char *unpad_left;
    } cases[] = {
        {"000120", "0", "00012", "120"},    {"0000", "0", "", ""}, {"abc", "0", "abc", "abc"},
        {"  a b  ", " ", "  a b", "a b  "}, {"", " ", "", ""},
    };
    for (const auto &c : cases) {
        std::string right = c.text, left = c.text;
        // Each end keeps the pad characters at the other end; text made only of pad characters
        // becomes empty.
        EXPECT_STREQ(helper_unpad_right(right.data(), c.pad), c.unpad_right) << c.text;
        EXPECT_STREQ(UnPadLeft(left.data(), c.pad), c.unpad_left) << c.text;
    }
    // 600 zeros followed by "5" checks unpadding of a long text.
    std::string long_text = std::string(600, '0') + "5";
    EXPECT_STREQ(UnPadLeft(long_text.data(), "0"), "5");
}

TEST(Mid, CopiesFromOneBasedStartWithinTheText) {
    struct {
        int start;
        int length;
        const char *expected;
    } cases[] = {{1, 3, "abc"}, {3, 2, "cd"}, {4, -2, "de"}, {5, 10, "ef"},
                 {7, 2, ""},    {20, 2, ""},  {0, 2, "ab"},  {2, 0, ""}};
    for (const auto &c : cases) {
        char out[16];
        std::memset(out, '#', sizeof out);
        mid("abcdef", c.start, c.length, out);
        EXPECT_STREQ(out, c.expected) << c.start << "," << c.length;
    }
    char same[] = "abcdef";
    // The output may be the source array itself.
    mid(same, 3, 3, same);
    EXPECT_STREQ(same, "cde");
}

TEST(CompareDoubles, EqualWithinOneHundredMillionth) {
    // Returns 1 when the values differ by less than about 1e-8: 5e-9 counts as equal and 2e-8 does
    // not.
    EXPECT_EQ(compare_doubles(0.1 + 0.2, 0.3), 1);
    EXPECT_EQ(compare_doubles(10.0, 10.0 + 5e-9), 1);
    EXPECT_EQ(compare_doubles(10.0, 10.0 + 2e-8), 0);
    EXPECT_EQ(compare_doubles(19.99, 20.0), 0);
    EXPECT_EQ(compare_doubles(-1.0, 1.0), 0);
}
