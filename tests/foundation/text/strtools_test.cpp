/*
 * Exercises the string helpers. Some work on buffer_s storage: placeholder replacement, numbered
 * entity dumps and time stamps. Others change a char array in place: trimming, character and word
 * removal, and character replacement. A last group only searches or tokenizes. Each buffer is
 * owned by a unique_ptr that frees it through buffer_free. Literals are copied into vectors before
 * the in-place routines touch them.
 */
#include "foundation/text/strtools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Lets unique_ptr release a buffer with buffer_free, even when a test ends early.
struct BufferDeleter {
    void operator()(buffer_s *b) const { buffer_free(b); }
};
using Buffer = std::unique_ptr<buffer_s, BufferDeleter>;

// Copies exactly buffer_len bytes, so a terminating zero that the length counts shows up as a
// trailing '\0'.
std::string content(buffer_t b) {
    return std::string(buffer_ptr(b), buffer_len(b));
}

// A writable copy of a literal for the in-place routines.
std::vector<char> writable(const char *text) {
    // The +1 keeps the terminator, so the in-place routines get a complete C string.
    return std::vector<char>(text, text + std::strlen(text) + 1);
}

} // namespace

TEST(ReplaceStr, EachCallReplacesTheNextOccurrence) {
    Buffer b(buffer_alloc(DEFAULT_ARRAY_SIZE));
    buffer_append_string(b.get(), "select * from t where a=PID or b=PID");
    // Only the first "PID" is replaced; the second waits for the next call.
    replace_str(b.get(), "PID", "1");
    EXPECT_STREQ(buffer_ptr(b.get()), "select * from t where a=1 or b=PID");
    replace_str(b.get(), "PID", "2");
    EXPECT_STREQ(buffer_ptr(b.get()), "select * from t where a=1 or b=2");
    // After a replacement the length also counts the terminating zero.
    EXPECT_EQ(buffer_len(b.get()), std::strlen(buffer_ptr(b.get())) + 1);

    buffer_clear(b.get());
    buffer_append_string(b.get(), "no placeholder");
    EXPECT_EQ(content(b.get()), "no placeholder");
    // With no occurrence the buffer stays as it was, and its length still counts no zero.
    replace_str(b.get(), "PID", "3");
    EXPECT_EQ(content(b.get()), "no placeholder");
}

TEST(EntityToString, DumpsSetPositionsFromOneWithNumbersOrNames) {
    // Index zero is never written, null entries are skipped, and positions count from one:
    // {"never","a",null,"c"} gives "1=a\n3=c\n".
    const char *values[] = {"never", "a", nullptr, "c"};
    Buffer b(buffer_alloc(16));
    EXPECT_STREQ(entity_to_string(values, nullptr, 4, b.get()), "1=a\n3=c\n");
    // The returned text lives in the buffer, and its terminating zero is part of the length.
    EXPECT_EQ(content(b.get()), std::string("1=a\n3=c\n") + '\0');

    const char *names[] = {"id", "name", nullptr};
    Buffer named(buffer_alloc(16));
    // Position i takes names[i-1]; a null name falls back to the number, so position 3 (names[2]
    // is null) stays "3".
    EXPECT_STREQ(entity_to_string(values, names, 4, named.get()), "id=a\n3=c\n");
}

TEST(EntityToString, GivesNullWhenNothingIsWritten) {
    const char *values[] = {"index zero only", nullptr};
    Buffer b(buffer_alloc(16));
    // Only index zero is set, so nothing is written: the result is null and the buffer stays
    // empty.
    EXPECT_EQ(entity_to_string(values, nullptr, 2, b.get()), nullptr);
    EXPECT_EQ(buffer_len(b.get()), 0u);
    EXPECT_EQ(entity_to_string(nullptr, nullptr, 2, b.get()), nullptr);
    EXPECT_EQ(entity_to_string(values, nullptr, 2, nullptr), nullptr);
}

TEST(GetTime, WritesTimeAtReadPositionWithoutChangingLength) {
    Buffer b(buffer_alloc(DEFAULT_ARRAY_SIZE));
    buffer_append_string(b.get(), "xy");
    // After consuming one byte the read position moves; get_time writes there and leaves the
    // length at 1.
    buffer_consume(b.get(), 1);
    char *time = get_time(b.get());
    EXPECT_EQ(time, buffer_ptr(b.get()));
    // Eight characters in the form dd:dd.dd.
    EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d\d:\d\d\.\d\d)"))) << time;
    EXPECT_EQ(buffer_len(b.get()), 1u);
}

TEST(GetTime, SmallStorageIsEnlargedRatherThanOverrun) {
    Buffer b(buffer_alloc(16));
    buffer_append_string(b.get(), "0123456789");
    // Only 7 of 16 bytes remain past the read position, so get_time must grow the storage to at
    // least 64 bytes beyond the offset.
    buffer_consume(b.get(), 9);
    char *time = get_time(b.get());
    EXPECT_GE(buffer_count(b.get()) - b->offset, 64u);
    EXPECT_EQ(std::strlen(time), 8u);
}

struct SetCase {
    const char *text;
    const char *set;
    const char *expected;
};

TEST(Strtrim, RemovesSetCharactersFromBothEnds) {
    const SetCase cases[] = {
        {"  ab c  ", " ", "ab c"}, {" \t\n", " \t\n", ""}, {"xxaxx", "x", "a"},
        {"abc", " ", "abc"},       {"", " ", ""},          {"-+a+-", "+-", "a"}};
    for (const SetCase &c : cases) {
        std::vector<char> text = writable(c.text);
        EXPECT_STREQ(strtrim(text.data(), c.set), c.expected) << c.text;
    }
    // A null text gives null; a null set leaves the text untrimmed.
    EXPECT_EQ(strtrim(nullptr, " "), nullptr);
    char kept[] = " a ";
    EXPECT_STREQ(strtrim(kept, nullptr), " a ");
}

TEST(Strdblk, RemovesEverySetCharacter) {
    const SetCase cases[] = {{" a b  c ", " ", "abc"}, {"a-b+c", "+-", "abc"}, {"---", "-", ""}};
    for (const SetCase &c : cases) {
        std::vector<char> text = writable(c.text);
        EXPECT_STREQ(strdblk(text.data(), c.set), c.expected) << c.text;
    }
}

// "aabb" minus "ab" leaves "ab", which is removed too, so removal repeats until none is left; an
// empty word changes nothing.
TEST(Strcut, RemovesEveryOccurrenceOfTheWord) {
    const SetCase cases[] = {{"a--b--c", "--", "abc"},
                             {"abc", "", "abc"},
                             {"abc", "x", "abc"},
                             {"abab", "ab", ""},
                             {"aabb", "ab", ""}};
    for (const SetCase &c : cases) {
        std::vector<char> text = writable(c.text);
        EXPECT_STREQ(strcut(text.data(), c.set), c.expected) << c.text;
    }
}

TEST(StrReplace, OverwritesEverySetCharacterWithinTheText) {
    char bars[] = "1|2|3";
    EXPECT_STREQ(str_replace(bars, "|", ","), "1,2,3");
    // A wider new text is cut at the text's own end instead of running past it.
    char tail[] = "ab|";
    EXPECT_STREQ(str_replace(tail, "|", "XYZ"), "abX");
}

TEST(Strchar, FindsFirstCharacterOfTheSet) {
    const char *text = "abc,def;g";
    // The earliest character in the text wins, whatever its place in the set: ',' at 3 comes
    // before ';' at 7.
    EXPECT_EQ(strchar(text, ";,"), text + 3);
    EXPECT_EQ(strchar(text, "xyz"), nullptr);
    EXPECT_EQ(strchar(nullptr, ","), nullptr);
}

// Leading, trailing and repeated separators add no words.
TEST(Strntok, CountsRunsOutsideTheSet) {
    struct {
        const char *text;
        int words;
    } cases[] = {{"a b  c", 3}, {"  a  ", 1}, {"", 0}, {"   ", 0}, {"abc", 1}};
    for (const auto &c : cases)
        EXPECT_EQ(strntok(c.text, " "), c.words) << c.text;
    EXPECT_EQ(strntok(nullptr, " "), 0);
}

TEST(Strnstr, FindsOnlyWordsWhollyWithinTheLimit) {
    const char *text = "hello world";
    EXPECT_EQ(portable_functions_strnstr_source(text, "world", 11), text + 6);
    // With a limit of 10 the final 'd' at index 10 lies outside it, so "world" is not found; a
    // limit past the end stops at the terminator.
    EXPECT_EQ(portable_functions_strnstr_source(text, "world", 10), nullptr);
    EXPECT_EQ(portable_functions_strnstr_source(text, "world", 100), text + 6);
    EXPECT_EQ(portable_functions_strnstr_source(text, "lo", 5), text + 3);
    EXPECT_EQ(portable_functions_strnstr_source(text, "xyz", 11), nullptr);
}

TEST(StrtokR, SplitsAcrossCallsAndSkipsRepeatedSeparators) {
    char text[] = ",,a,bc;;d";
    char *saved = nullptr;
    std::vector<std::string> tokens;
    for (char *t = portable_functions_strtok_r_source(text, ",;", &saved); t != nullptr;
         t = portable_functions_strtok_r_source(nullptr, ",;", &saved))
        tokens.emplace_back(t);
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "bc", "d"}));
    // After the last token the saved pointer rests on the terminating zero.
    EXPECT_EQ(*saved, '\0');

    char only[] = ",,,";
    // A text of separators alone yields no token on the first call.
    EXPECT_EQ(portable_functions_strtok_r_source(only, ",", &saved), nullptr);
}

TEST(MyStrdupFree, AcceptsNullAndReleases) {
    // A null pointer is accepted; the second call releases a strdup copy.
    my_strdup_free(nullptr);
    my_strdup_free(strdup("secret"));
}
