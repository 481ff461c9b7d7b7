/*
 * Checks that compact_time_stamp joins a stored date or date-time into one word without separators
 * and gives empty text for null.
 */
#include "widgets/time_stamp_rules.h"

#include <gtest/gtest.h>

TEST(TimeStampRules, AStoredTimeStampShowsAsOneWord) {
    EXPECT_EQ(compact_time_stamp("2016-05-02 13:45:10"), "20160502T134510");
    EXPECT_EQ(compact_time_stamp("2016-05-02"), "20160502");
    EXPECT_EQ(compact_time_stamp(nullptr), "");
}
