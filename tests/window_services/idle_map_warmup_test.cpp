// A large store is got ready at the program's idle moments: the reading
// handles of a read in parts are opened and every page of every map of the
// file is read; then the reading stops asking for idle time.

#include "window_services/idle_map_warmup.h"

#include <chrono>
#include <climits>
#include <memory>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>

#include "foundation/records/map_warmup.h"
#include "foundation/records/parallel_select.h"
#include "gui_support/gui_test.h"
#include "support/mapped_file.h"
#include "support/test_database.h"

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

// Pads `db` to the size of a store whose file is got ready.
void make_large(TestDatabase &db) {
    db.exec("create table padding (bytes blob); insert into padding values (zeroblob(" +
            std::to_string(MAP_WARMUP_MIN_BYTES) + "))");
}

std::string real_path(const std::string &path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? resolved : "";
}

TEST(IdleMapWarmup, ALargeStoresHandlesAreOpenedAndAllTheirMapsReadOverIdleMoments) {
    TestDatabase db;
    make_large(db);
    idle_map_warmup_start(db.conn());
    const std::shared_ptr<void> stop(nullptr, [](void *) { idle_map_warmup_stop(); });
    // One idle moment does one slice, not the whole: a key pressed meanwhile
    // is never kept waiting long.
    EXPECT_TRUE(wxTheApp->ProcessIdle());
    EXPECT_FALSE(idle_map_warmup_done());
    run_idle_until_done(60);
    ASSERT_TRUE(idle_map_warmup_done());
    const int readers = parallel_select_parts() - 1;
    for (int i = 0; i < CONNECTION_READERS; ++i)
        EXPECT_EQ(db.conn()->readers[i] != nullptr, i < readers) << "reading handle " << i;
    // The connection's map and each handle's, each read whole.
    EXPECT_GE(MappedFile::resident_kib(real_path(db.path())),
              (readers + 1) * (MAP_WARMUP_MIN_BYTES / 1024));
    gui_pump_events();
    EXPECT_FALSE(wxTheApp->ProcessIdle()) << "the reading still asks for idle time";
}

TEST(IdleMapWarmup, StoppedItReadsNoMore) {
    TestDatabase db;
    make_large(db);
    idle_map_warmup_start(db.conn());
    EXPECT_FALSE(idle_map_warmup_done());
    idle_map_warmup_stop();
    EXPECT_TRUE(idle_map_warmup_done());
    gui_pump_events();
    EXPECT_FALSE(wxTheApp->ProcessIdle()) << "the reading still asks for idle time";
    for (sqlite3 *reader : db.conn()->readers)
        EXPECT_EQ(reader, nullptr);
}

TEST(IdleMapWarmup, ASmallStoreNeedsNothing) {
    TestDatabase db;
    idle_map_warmup_start(db.conn());
    EXPECT_TRUE(idle_map_warmup_done());
    run_idle_until_done(1);
    for (sqlite3 *reader : db.conn()->readers)
        EXPECT_EQ(reader, nullptr);
}

} // namespace
