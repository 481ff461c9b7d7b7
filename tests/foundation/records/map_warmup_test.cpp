// A connection to a large database file has its map filled in ahead, and the
// map's lines are found by the file's path alone.

#include "foundation/records/map_warmup.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/records/connection_params.h"
#include "support/test_database.h"

namespace {

TEST(MapWarmup, FindsTheLinesThatMapTheFileAndNoOther) {
    const std::string maps = "7f00-7f80 r--s 00000000 08:01 1234 /data/store.db\n"
                             "7f80-8000 r--s 00000000 08:01 1235 /data/store.db-shm\n"
                             "8000-9000 rw-p 00000000 00:00 0 \n"
                             "a000-c000 r--s 00000000 08:01 1234 /data/store.db\n"
                             "d000-e000 r--s 00000000 08:01 99 /data/my store.db\n"
                             "garbage\n";
    using ranges = std::vector<std::pair<std::uintptr_t, std::size_t>>;
    EXPECT_EQ(map_warmup_ranges(maps, "/data/store.db"),
              (ranges{{0x7f00, 0x80}, {0xa000, 0x2000}}));
    EXPECT_EQ(map_warmup_ranges(maps, "/data/my store.db"), (ranges{{0xd000, 0x1000}}));
    EXPECT_EQ(map_warmup_ranges(maps, "/data/other.db"), ranges{});
}

// The resident kilobytes of this process's maps of `path`, from
// /proc/self/smaps.
long resident_kib(const std::string &path) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    long kib = 0;
    while (std::getline(smaps, line)) {
        if (line.find('-') < line.find(' ') && line.find(' ') != std::string::npos)
            inside = line.size() >= path.size() &&
                     line.compare(line.size() - path.size(), path.size(), path) == 0;
        else if (inside && line.rfind("Rss:", 0) == 0)
            kib += std::stol(line.substr(4));
    }
    return kib;
}

// Whether this system fills in a map ahead (Linux 5.14 and later).
bool system_fills_maps_ahead() {
#ifndef MADV_POPULATE_READ
    constexpr int MADV_POPULATE_READ = 22;
#endif
    const size_t length = 4096;
    void *page = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) return false;
    const bool fills = madvise(page, length, MADV_POPULATE_READ) == 0;
    munmap(page, length);
    return fills;
}

TEST(MapWarmup, ALargeStoreIsMappedAheadOfItsFirstReport) {
    if (!system_fills_maps_ahead()) GTEST_SKIP() << "this system cannot fill in a map ahead";
    TestDatabase db;
    db.exec("create table padding (bytes blob); insert into padding values (zeroblob(" +
            std::to_string(MAP_WARMUP_MIN_BYTES + (1 << 20)) + "))");
    char resolved[4096];
    ASSERT_NE(realpath(db.path().c_str(), resolved), nullptr);
    conn_t conn = connection_params_alloc(nullptr, db.path().c_str());
    ASSERT_NE(conn, nullptr);
    // Nothing reads the padding: only the warming can make it resident.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    long kib = 0;
    while ((kib = resident_kib(resolved)) < MAP_WARMUP_MIN_BYTES / 1024 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(kib, MAP_WARMUP_MIN_BYTES / 1024);
    connection_params_free(conn);
}

} // namespace
