/*
 * Tests lomi_list, a list of opaque item pointers that can be given a release function. The
 * fixture allocates a list with record_release, feeds it C strings kept in a deque so they outlive
 * the list, and frees the list in TearDown. The release and compare callbacks log what they are
 * given into global vectors, which SetUp clears, so tests can check which items were released or
 * compared and in what order. The tests cover two-ended search order, one-based positions,
 * inserting, removing without release, flush, free, three kinds of delete with their return values
 * and stderr messages, and a list without a release function.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "foundation/list/lomi_list.h"

namespace {

// Items are C strings owned by the test; the release function only records
// which ones it was given, in order.
std::vector<std::string> released;
// Only logs a copy of the text; the strings themselves stay owned by the fixture's deque.
void record_release(void *item) {
    released.emplace_back(static_cast<const char *>(item));
}

// Matches items whose text begins with the value: "a1" and "a2" both match "a".
std::vector<std::string> compared;
// Returns 0 on a match, as strncmp does, comparing only strlen(value) characters. Each item
// visited is logged so tests can see the search order.
int starts_with(const void *item, const void *value) {
    const auto *text = static_cast<const char *>(item);
    compared.emplace_back(text);
    const auto *prefix = static_cast<const char *>(value);
    return std::strncmp(text, prefix, std::strlen(prefix));
}

class ListTest : public ::testing::Test {
  protected:
    // The globals outlive each test, so they are emptied before it starts.
    void SetUp() override {
        released.clear();
        compared.clear();
    }
    // TearDown runs before the members are destroyed, so the deque's strings still exist while the
    // list is freed. Tests that free the list themselves set it to null first.
    void TearDown() override { lomi_list_free(list); }

    // A copy of `t` that outlives the list (a deque never moves its strings).
    char *keep(const char *t) { return items.emplace_back(t).data(); }
    // Appends the given texts; gives their items.
    std::vector<char *> fill(std::initializer_list<const char *> texts) {
        std::vector<char *> added;
        for (const char *t : texts) {
            added.push_back(keep(t));
            EXPECT_NE(lomi_list_insert_tail(list, added.back()), nullptr);
        }
        return added;
    }
    // Gives "<null>" when the lookup finds nothing, so failures print readably.
    std::string at(size_t pos) {
        auto *item = static_cast<const char *>(lomi_list_search_by_position(list, pos));
        return item ? item : "<null>";
    }

    // Allocated when the fixture is constructed, before SetUp runs.
    lomi_list_t list = lomi_list_alloc(record_release);
    std::deque<std::string> items;
};

// Turns an item handle into its text, or "<null>" for a null handle.
const char *text(handle_t item) {
    return item ? static_cast<const char *>(item) : "<null>";
}

TEST_F(ListTest, SearchTestsBothEndsInTurn) {
    fill({"x1", "x2", "x3", "x4", "x5"});
    // Search alternates ends and moves inward: with five items it compares x1, x5, x2, x4, x3,
    // testing each item once.
    EXPECT_EQ(lomi_list_search(list, starts_with, "none"), nullptr);
    EXPECT_EQ(compared, (std::vector<std::string>{"x1", "x5", "x2", "x4", "x3"}));

    compared.clear();
    lomi_list_remove_tail(list);
    EXPECT_EQ(lomi_list_search(list, starts_with, "none"), nullptr);
    // With four items the order is x1, x4, x2, x3.
    EXPECT_EQ(compared, (std::vector<std::string>{"x1", "x4", "x2", "x3"}));
}

TEST_F(ListTest, SearchReturnsFirstMatchInTwoEndedOrder) {
    struct Case {
        std::initializer_list<const char *> texts;
        const char *found;
    };
    // The first match in two-ended order wins: in {b, a2, a3}, a3 is compared second and is
    // returned ahead of a2. In {b, a2, c}, a2 comes third after b and c.
    for (const Case &c : {Case{{"b", "a2", "a3"}, "a3"}, Case{{"a1", "b", "a3"}, "a1"},
                          Case{{"b", "a2", "c"}, "a2"}, Case{{"a1"}, "a1"}}) {
        lomi_list_flush(list);
        fill(c.texts);
        EXPECT_STREQ(text(lomi_list_search(list, starts_with, "a")), c.found);
    }
}

// A null list, an empty list and a null compare function all give null.
TEST_F(ListTest, SearchRefusesNullListEmptyListAndNullCompare) {
    EXPECT_EQ(lomi_list_search(nullptr, starts_with, "a"), nullptr);
    EXPECT_EQ(lomi_list_search(list, starts_with, "a"), nullptr);
    fill({"a"});
    EXPECT_EQ(lomi_list_search(list, nullptr, "a"), nullptr);
}

TEST_F(ListTest, PositionLookupIsOneBasedAndBounded) {
    // Position 0 and any position past the size give null, whether the list is empty or full.
    EXPECT_EQ(lomi_list_search_by_position(list, 1), nullptr);
    fill({"p1", "p2", "p3", "p4", "p5"});
    EXPECT_EQ(at(0), "<null>");
    for (size_t pos = 1; pos <= 5; ++pos)
        EXPECT_EQ(at(pos), "p" + std::to_string(pos));
    EXPECT_EQ(at(6), "<null>");
    EXPECT_EQ(lomi_list_search_by_position(nullptr, 1), nullptr);

    // After removing the head, the positions shift down by one.
    lomi_list_remove_head(list);
    for (size_t pos = 1; pos <= 4; ++pos)
        EXPECT_EQ(at(pos), "p" + std::to_string(pos + 1));
    EXPECT_EQ(at(5), "<null>");
}

// The returned count is capped at the list's size: asking for 4 from 3 items copies 3 and leaves
// out[3] untouched.
TEST_F(ListTest, CopyingItemsGivesTheFirstOnesInOrder) {
    const std::vector<char *> added = fill({"c1", "c2", "c3"});
    handle_t out[4] = {};
    EXPECT_EQ(lomi_list_copy_items(list, out, 2), 2u);
    EXPECT_EQ(std::vector<handle_t>(out, out + 2),
              std::vector<handle_t>(added.begin(), added.begin() + 2));
    EXPECT_EQ(lomi_list_copy_items(list, out, 4), 3u) << "no more than the list holds";
    EXPECT_EQ(out[2], added[2]);
    EXPECT_EQ(lomi_list_copy_items(nullptr, out, 4), 0u);
}

// Null items are refused at both ends and the size stays at 1.
TEST_F(ListTest, InsertRefusesNullItemAndKeepsCount) {
    char *a = fill({"a"})[0];
    EXPECT_EQ(lomi_list_insert_tail(list, nullptr), nullptr);
    EXPECT_EQ(lomi_list_insert_head(list, nullptr), nullptr);
    EXPECT_EQ(lomi_list_insert_tail(nullptr, a), nullptr);
    EXPECT_EQ(lomi_list_get_size(list), 1);
}

TEST_F(ListTest, HeadAndTailInsertionsKeepOrder) {
    lomi_list_insert_tail(list, keep("b"));
    lomi_list_insert_head(list, keep("a"));
    lomi_list_insert_tail(list, keep("c"));
    EXPECT_EQ(lomi_list_get_size(list), 3);
    EXPECT_STREQ(text(lomi_list_get_head(list)), "a");
    EXPECT_STREQ(text(lomi_list_get_tail(list)), "c");
    EXPECT_EQ(at(2), "b");
}

TEST_F(ListTest, NullAndEmptyListsGiveZeroAndNull) {
    EXPECT_EQ(lomi_list_get_size(nullptr), 0);
    EXPECT_EQ(lomi_list_get_head(list), nullptr);
    EXPECT_EQ(lomi_list_get_tail(nullptr), nullptr);
    EXPECT_EQ(lomi_list_remove_head(list), nullptr);
    EXPECT_EQ(lomi_list_remove_tail(list), nullptr);
    EXPECT_EQ(lomi_list_get_size(list), 0);
    lomi_list_free(nullptr);
}

TEST_F(ListTest, FlushReleasesLastToFirstAndListIsReusable) {
    fill({"first", "second", "third"});
    lomi_list_flush(list);
    // Flush releases from tail to head and leaves an empty list that can take new items.
    EXPECT_EQ(released, (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(lomi_list_get_size(list), 0);
    EXPECT_EQ(lomi_list_get_head(list), nullptr);

    ASSERT_NE(lomi_list_insert_head(list, keep("again")), nullptr);
    EXPECT_EQ(lomi_list_get_size(list), 1);
    EXPECT_STREQ(text(lomi_list_get_tail(list)), "again");
}

TEST_F(ListTest, FreeReleasesEveryItem) {
    fill({"a", "b"});
    lomi_list_free(list);
    // Set to null so TearDown's free does nothing and the items are not released twice.
    list = nullptr;
    EXPECT_EQ(released, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ListTest, RemovingNeverReleases) {
    fill({"h", "m", "t"});
    // The remove calls hand the item back without releasing it; a second remove of "m" finds
    // nothing and gives null.
    EXPECT_STREQ(text(lomi_list_remove_head(list)), "h");
    EXPECT_STREQ(text(lomi_list_remove_tail(list)), "t");
    EXPECT_STREQ(text(lomi_list_remove(list, starts_with, "m")), "m");
    EXPECT_EQ(lomi_list_remove(list, starts_with, "m"), nullptr);
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(lomi_list_get_size(list), 0);
}

TEST_F(ListTest, DeleteReleasesMatchOrGivesNull) {
    // The returned list means nothing was left to match (empty list or null compare) or a match
    // was released. Null means a null list or no match.
    EXPECT_EQ(lomi_list_delete(list, starts_with, "a"), list) << "empty list comes back untouched";
    EXPECT_EQ(lomi_list_delete(nullptr, starts_with, "a"), nullptr);
    fill({"a", "b"});
    EXPECT_EQ(lomi_list_delete(list, nullptr, "a"), list);
    EXPECT_EQ(lomi_list_delete(list, starts_with, "z"), nullptr);
    EXPECT_EQ(lomi_list_get_size(list), 2);
    EXPECT_EQ(lomi_list_delete(list, starts_with, "b"), list);
    EXPECT_EQ(released, (std::vector<std::string>{"b"}));
    EXPECT_EQ(lomi_list_get_size(list), 1);
}

TEST_F(ListTest, DeleteLineMatchesTheItemPointerNotItsText) {
    std::vector<char *> same = fill({"same", "same"});
    testing::internal::CaptureStderr();
    // Matching is by pointer: a new copy of "same" is not in the list, so it gives null, prints
    // this message and changes nothing.
    EXPECT_EQ(lomi_list_delete_line(list, keep("same")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "that's a big problem, element should exist\n");
    EXPECT_EQ(lomi_list_get_size(list), 2);
    EXPECT_TRUE(released.empty());

    // Deleting the second pointer leaves the first one as the only item.
    EXPECT_EQ(lomi_list_delete_line(list, same[1]), list);
    EXPECT_EQ(lomi_list_get_size(list), 1);
    EXPECT_EQ(lomi_list_get_head(list), same[0]);
    EXPECT_EQ(lomi_list_delete_line(list, nullptr), list);
}

TEST_F(ListTest, DeleteByPositionChecksBounds) {
    // An empty list, position 0 and a position past the end all give 0. Only the last of these
    // prints a message.
    EXPECT_EQ(lomi_list_delete_by_position(list, 1), 0);
    fill({"a", "b", "c"});
    EXPECT_EQ(lomi_list_delete_by_position(list, 0), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(lomi_list_delete_by_position(list, 4), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "that's a big problem, item should exist\n");
    EXPECT_EQ(lomi_list_get_size(list), 3);

    // Deleting position 3 and then position 1 of {a, b, c} releases c and then a, leaving b as
    // both head and tail.
    EXPECT_EQ(lomi_list_delete_by_position(list, 3), 1);
    EXPECT_EQ(lomi_list_delete_by_position(list, 1), 1);
    EXPECT_EQ(released, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(at(1), "b");
    EXPECT_EQ(lomi_list_get_tail(list), lomi_list_get_head(list));
}

// A list of borrowed items has no release function: deleting from it unlinks
// the item and leaves it to its owner instead of calling through null.
TEST(ListBorrowed, DeletingFromListWithoutReleaseFunctionOnlyUnlinks) {
    // Each delete only unlinks, so after all three the strings are still intact and the list is
    // empty.
    lomi_list_t borrowed = lomi_list_alloc(nullptr);
    std::string a = "a", b = "b", c = "c";
    for (auto *s : {&a, &b, &c})
        lomi_list_insert_tail(borrowed, s->data());
    EXPECT_EQ(lomi_list_delete(borrowed, starts_with, "a"), borrowed);
    EXPECT_EQ(lomi_list_delete_line(borrowed, b.data()), borrowed);
    EXPECT_EQ(lomi_list_delete_by_position(borrowed, 1), 1);
    EXPECT_EQ(lomi_list_get_size(borrowed), 0);
    EXPECT_EQ(a + b + c, "abc");
    lomi_list_free(borrowed);
}

} // namespace
