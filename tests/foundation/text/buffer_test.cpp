/*
 * Tests the growable byte buffer. Its content lies in `chunk` between `offset`, the read position,
 * and `end`. `buffer_consume` moves `offset` forward and `buffer_consume_end` moves `end` back. An
 * append that does not fit either compacts the content to the front, when more than half the
 * capacity has been consumed, or grows the buffer by count plus the appended length plus 16.
 * Formatted writes restart at offset zero. `buffer_replace_str` replaces the first placeholder
 * from the read position and leaves exactly one zero byte at the end. Each buffer sits in a
 * `unique_ptr` so it is freed even when an assertion stops the test.
 */
#include "foundation/text/buffer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct BufferDeleter {
    // Lets `unique_ptr` release buffers through `buffer_free`.
    void operator()(buffer_s *b) const { buffer_free(b); }
};
using Buffer = std::unique_ptr<buffer_s, BufferDeleter>;

Buffer make(size_t capacity) {
    return Buffer(buffer_alloc(capacity));
}

// Built from the length, not the terminator, so a zero byte that belongs to the content shows in
// comparisons.
std::string content(buffer_t b) {
    return std::string(buffer_ptr(b), buffer_len(b));
}

void vsprint(buffer_t b, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Passes a `va_list`, which is the only way to reach `buffer_vsprint_string`. The attribute lets
// the compiler check the format against its arguments.
void vsprint(buffer_t b, const char *format, ...) {
    va_list args;
    va_start(args, format);
    buffer_vsprint_string(b, format, args);
    va_end(args);
}

// Thirty characters, more than a capacity of 16, so formatted writes must grow.
const char kThirty[] = "abcdefghijklmnopqrstuvwxyz0123";

} // namespace

TEST(Buffer, SmallCapacityBecomesSixteenAndGrowsByLengthPlusSixteen) {
    Buffer b = make(0);
    EXPECT_EQ(buffer_count(b.get()), 16u);
    buffer_append(b.get(), "123456789012345", 15);
    EXPECT_EQ(buffer_count(b.get()), 16u);
    buffer_append_single(b.get(), 'x');
    // The sixteenth byte already grows the buffer, to 16 + 1 + 16 = 33.
    EXPECT_EQ(buffer_count(b.get()), 33u);
    EXPECT_EQ(content(b.get()), "123456789012345x");
}

TEST(Buffer, CompactsInsteadOfGrowingWhenMoreThanHalfIsConsumed) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "0123456789ab");
    buffer_consume(b.get(), 10); // offset 10 > 16 / 2
    // The five new bytes would reach 17, past a count of 16. Since `offset` 10 is more than 8,
    // "ab" moves to the front instead, and the count stays 16.
    buffer_append_string(b.get(), "cdefg");
    EXPECT_EQ(buffer_count(b.get()), 16u);
    EXPECT_EQ(b->offset, 0u);
    EXPECT_EQ(content(b.get()), "abcdefg");
}

TEST(Buffer, GrowsWhenHalfOrLessIsConsumed) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "0123456789ab");
    buffer_consume(b.get(), 8); // offset 8 is not more than half
    // `offset` 8 is not more than 8, so the buffer grows to 16 + 5 + 16 = 37 and "89ab" stays in
    // place.
    buffer_append_string(b.get(), "cdefg");
    EXPECT_EQ(buffer_count(b.get()), 16u + 5 + 16);
    EXPECT_EQ(b->offset, 8u);
    EXPECT_EQ(content(b.get()), "89abcdefg");
}

TEST(Buffer, AppendAfterEverythingConsumedRestartsAtZero) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "abc");
    buffer_consume(b.get(), 3);
    // With everything consumed, `offset` and `end` return to 0 before the byte is written.
    buffer_append_single(b.get(), 'x');
    EXPECT_EQ(b->offset, 0u);
    EXPECT_EQ(b->end, 1u);
    EXPECT_EQ(content(b.get()), "x");
}

TEST(Buffer, TerminatingZeroBelongsToContentAndCanBeDropped) {
    Buffer b = make(DEFAULT_ARRAY_SIZE);
    buffer_append_string(b.get(), "select 1,");
    // A null string appends nothing; the length is still 9 before the zero byte is added.
    buffer_append_string(b.get(), nullptr);
    char *zero = buffer_append_space(b.get(), 1);
    EXPECT_EQ(*zero, '\0');
    EXPECT_EQ(buffer_len(b.get()), 10u);
    EXPECT_STREQ(buffer_ptr(b.get()), "select 1,");

    buffer_consume_end(b.get(), 1); // the zero byte
    buffer_consume_end(b.get(), 1); // the trailing comma
    buffer_append_string(b.get(), " from t");
    buffer_append_space(b.get(), 1);
    EXPECT_STREQ(buffer_ptr(b.get()), "select 1 from t");
}

// The cases cover several rules. Only the first placeholder is replaced, and a match inside a
// longer word ("PIDX") still counts. An empty or null replacement deletes the placeholder. A
// replacement longer than the capacity makes the buffer grow.
TEST(Buffer, ReplaceChangesOnlyTheFirstOccurrenceAndEndsWithOneZero) {
    struct {
        const char *text, *placeholder, *replacement, *expected;
    } cases[] = {
        {"a PID b PID", "PID", "7", "a 7 b PID"},
        {"PID", "PID", "42", "42"},
        {"where id=PID", "PID", "", "where id="},
        {"where id=PID", "PID", nullptr, "where id="},
        {"PIDX and PID", "PID", "7", "7X and PID"},
        {"x=PVALUE;", "PVALUE", "a replacement far longer than the buffer's capacity",
         "x=a replacement far longer than the buffer's capacity;"},
    };
    for (const auto &c : cases) {
        Buffer b = make(16);
        buffer_append_string(b.get(), c.text);
        char *result = buffer_replace_str(b.get(), c.placeholder, c.replacement);
        EXPECT_EQ(result, buffer_ptr(b.get()));
        // The input had no zero byte, yet the result ends with exactly one.
        EXPECT_EQ(content(b.get()), std::string(c.expected) + '\0') << c.text;
    }
}

TEST(Buffer, ReplaceOfTerminatedTextKeepsExactlyOneZero) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "id=PID;");
    buffer_append_space(b.get(), 1);
    buffer_replace_str(b.get(), "PID", "12");
    EXPECT_EQ(content(b.get()), std::string("id=12;") + '\0');
}

TEST(Buffer, ReplaceOfAbsentPlaceholderLeavesContentAndLength) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "no words");
    buffer_replace_str(b.get(), "PID", "7");
    // With no match, no zero byte is added and the length is unchanged.
    EXPECT_EQ(content(b.get()), "no words");
}

TEST(Buffer, ReplaceReadsFromTheReadPosition) {
    Buffer b = make(64);
    buffer_append_string(b.get(), "PID skipped, PID kept");
    // Consuming 13 bytes skips "PID skipped, ", so the first placeholder in the content is the
    // second one, and the consumed text is gone.
    buffer_consume(b.get(), 13);
    buffer_replace_str(b.get(), "PID", "7");
    EXPECT_EQ(content(b.get()), std::string("7 kept") + '\0');
}

TEST(Buffer, ReplacementMayComeFromTheBufferItself) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "id=PID");
    buffer_append_space(b.get(), 1);
    // The replacement points into the buffer's own chunk; the result shows it was read as "id=PID"
    // before any change.
    buffer_replace_str(b.get(), "PID", buffer_ptr(b.get()));
    EXPECT_EQ(content(b.get()), std::string("id=id=PID") + '\0');
}

TEST(Buffer, FormattedWriteGrowsToHoldTheWholeText) {
    Buffer b = make(16);
    buffer_sprint_string(b.get(), "%s", kThirty);
    EXPECT_EQ(buffer_len(b.get()), 30u);
    // The terminator is stored but not counted in the length. The count here is 31, while the
    // `va_list` path below gives 32.
    EXPECT_EQ(buffer_count(b.get()), 31u);
    EXPECT_STREQ(buffer_ptr(b.get()), kThirty);

    Buffer v = make(16);
    vsprint(v.get(), "%s", kThirty);
    EXPECT_EQ(buffer_len(v.get()), 30u);
    EXPECT_EQ(buffer_count(v.get()), 32u);
    EXPECT_STREQ(buffer_ptr(v.get()), kThirty);
}

TEST(Buffer, FormattedWritesRestartAtZeroAndReplaceContent) {
    Buffer b = make(64);
    buffer_append_string(b.get(), "old content here");
    buffer_consume(b.get(), 4);
    // The old content and its consumed part are discarded, and the text starts at offset 0 with a
    // zero byte after it.
    buffer_sprint_string(b.get(), "%d-%s", 12, "ab");
    EXPECT_EQ(b->offset, 0u);
    EXPECT_EQ(content(b.get()), "12-ab");
    EXPECT_EQ(b->chunk[5], '\0');

    buffer_consume(b.get(), 2);
    vsprint(b.get(), "%.2f", 3.5);
    EXPECT_EQ(b->offset, 0u);
    EXPECT_EQ(content(b.get()), "3.50");
    EXPECT_EQ(b->chunk[4], '\0');

    // A null format leaves the content as it was.
    buffer_sprint_string(b.get(), nullptr);
    EXPECT_EQ(content(b.get()), "3.50");
}

TEST(Buffer, GetCopiesOnlyWhatIsThereAndReportsTheCount) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "abcdef");
    char out[16] = {};
    EXPECT_EQ(buffer_get(b.get(), out, 4), 4u);
    EXPECT_EQ(std::string(out, 4), "abcd");
    EXPECT_EQ(content(b.get()), "ef");

    std::memset(out, '#', sizeof out);
    // Only the 2 remaining bytes are copied and reported; `out[2]` keeps its `#`.
    EXPECT_EQ(buffer_get(b.get(), out, 10), 2u);
    EXPECT_EQ(std::string(out, 3), "ef#");
    EXPECT_EQ(buffer_len(b.get()), 0u);
    EXPECT_EQ(b->offset, b->end);
}

TEST(Buffer, ConsumingNeverPassesTheOtherEndOfTheContent) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "abcdef");
    EXPECT_EQ(buffer_consume(b.get(), 2), 2u);
    EXPECT_EQ(buffer_consume_end(b.get(), 1), 1u);
    EXPECT_EQ(content(b.get()), "cde");

    // Asking for 10 drops only the 3 bytes left, leaving `offset` equal to `end`.
    EXPECT_EQ(buffer_consume_end(b.get(), 10), 3u);
    EXPECT_EQ(buffer_len(b.get()), 0u);
    EXPECT_EQ(b->offset, b->end);
    EXPECT_EQ(buffer_consume(b.get(), 5), 0u);
    EXPECT_EQ(buffer_consume_end(b.get(), 1), 0u) << "an empty content has no zero byte to drop";
    EXPECT_EQ(b->offset, b->end);

    buffer_append_string(b.get(), "xyz");
    // An oversized consume empties the buffer, and later appends still work.
    EXPECT_EQ(buffer_consume(b.get(), 100), 3u);
    EXPECT_EQ(buffer_len(b.get()), 0u);
    buffer_append_string(b.get(), "ok");
    EXPECT_EQ(content(b.get()), "ok");

    EXPECT_EQ(buffer_consume(nullptr, 1), 0u);
    EXPECT_EQ(buffer_consume_end(nullptr, 1), 0u);
}

TEST(Buffer, AttachAdoptsStorageAndSetFillsAllOfIt) {
    Buffer b = make(16);
    buffer_append_string(b.get(), "abc");
    // Null storage is ignored, and the old content stays.
    buffer_attach(b.get(), nullptr, 40);
    EXPECT_EQ(content(b.get()), "abc");

    auto *storage = static_cast<char *>(std::malloc(40));
    // The buffer takes the malloc'd storage with empty content; the test does not free `storage`
    // itself.
    buffer_attach(b.get(), storage, 40);
    EXPECT_EQ(b->chunk, storage);
    EXPECT_EQ(buffer_count(b.get()), 40u);
    EXPECT_EQ(buffer_len(b.get()), 0u);

    // Fills all 40 bytes of the chunk, not just the content.
    buffer_set(b.get(), 'z');
    EXPECT_EQ(std::string(storage, 40), std::string(40, 'z'));
}

TEST(Buffer, NullBufferReadsAsEmpty) {
    EXPECT_EQ(buffer_len(nullptr), 0u);
    EXPECT_EQ(buffer_count(nullptr), 0u);
    EXPECT_EQ(buffer_ptr(nullptr), nullptr);
    EXPECT_EQ(buffer_replace_str(nullptr, "PID", "1"), nullptr);
    buffer_free(nullptr);
}
