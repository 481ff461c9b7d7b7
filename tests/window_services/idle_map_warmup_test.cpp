// The database file's map is read at the program's idle moments until every
// page was, and then the reading stops asking for idle time.

#include "window_services/idle_map_warmup.h"

#include <chrono>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "foundation/records/map_warmup.h"
#include "gui_support/gui_test.h"
#include "support/mapped_file.h"

namespace {

// Runs the program's idle moments until the reading is done, for at most
// `seconds`.
void run_idle_until_done(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!idle_map_warmup_done() && std::chrono::steady_clock::now() < deadline) {
        gui_pump_events();
        wxTheApp->ProcessIdle();
    }
}

TEST(IdleMapWarmup, TheWholeMapIsReadOverIdleMomentsAndThenTheyStop) {
    MappedFile file(MAP_WARMUP_MIN_BYTES * 2);
    ASSERT_FALSE(file.path().empty());
    idle_map_warmup_start(file.path().c_str());
    // One idle moment reads a slice, not the whole: a key pressed meanwhile is
    // never kept waiting long.
    EXPECT_TRUE(wxTheApp->ProcessIdle());
    EXPECT_FALSE(idle_map_warmup_done());
    run_idle_until_done(60);
    ASSERT_TRUE(idle_map_warmup_done());
    EXPECT_EQ(MappedFile::resident_kib(file.path()), static_cast<long>(file.bytes() / 1024));
    gui_pump_events();
    EXPECT_FALSE(wxTheApp->ProcessIdle()) << "the reading still asks for idle time";
}

TEST(IdleMapWarmup, ASmallFileNeedsNoReading) {
    MappedFile small(MAP_WARMUP_MIN_BYTES / 2);
    idle_map_warmup_start(small.path().c_str());
    EXPECT_TRUE(idle_map_warmup_done());
    run_idle_until_done(1);
    EXPECT_EQ(MappedFile::resident_kib(small.path()), 0);
}

} // namespace
