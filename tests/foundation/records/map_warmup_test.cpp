// A connection to a large database file has its map filled in ahead, the
// map's lines are found by the file's path alone, and every page of a file's
// map is read a slice at a time, wherever the map is at each slice, but never
// past the file's end at that slice.

#include "foundation/records/map_warmup.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "foundation/records/connection_params.h"
#include "support/mapped_file.h"
#include "support/test_database.h"

namespace {

TEST(MapWarmup, FindsTheLinesThatMapTheFileAndNoOther) {
    const std::string maps = "7f00-7f80 r--s 00000000 08:01 1234 /data/store.db\n"
                             "7f80-8000 r--s 00000000 08:01 1235 /data/store.db-shm\n"
                             "8000-9000 rw-p 00000000 00:00 0 \n"
                             "a000-c000 r--s 0001f000 08:01 1234 /data/store.db\n"
                             "d000-e000 r--s 00000000 08:01 99 /data/my store.db\n"
                             "garbage\n";
    using ranges = std::vector<map_range>;
    EXPECT_EQ(map_warmup_ranges(maps, "/data/store.db"),
              (ranges{{0x7f00, 0x80, 0}, {0xa000, 0x2000, 0x1f000}}));
    EXPECT_EQ(map_warmup_ranges(maps, "/data/my store.db"), (ranges{{0xd000, 0x1000, 0}}));
    EXPECT_EQ(map_warmup_ranges(maps, "/data/other.db"), ranges{});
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
    while ((kib = MappedFile::resident_kib(resolved)) < MAP_WARMUP_MIN_BYTES / 1024 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(kib, MAP_WARMUP_MIN_BYTES / 1024);
    connection_params_free(conn);
}

constexpr std::size_t k_page = 4096;

TEST(MapWarmup, EveryPageOfTheFilesMapIsReadASliceAtATimeAndNoOtherFile) {
    MappedFile file(MAP_WARMUP_MIN_BYTES + 3 * k_page);
    ASSERT_FALSE(file.path().empty());
    MappedFile other(MAP_WARMUP_MIN_BYTES);
    ASSERT_EQ(MappedFile::resident_kib(file.path()), 0);
    map_touch touch = map_touch_begin(file.path().c_str());
    const std::size_t pages = file.bytes() / k_page;
    const std::size_t slice = pages / 4; // four slices and three pages
    int slices = 1;
    while (map_touch_step(touch, slice))
        ++slices;
    EXPECT_EQ(slices, 5);
    EXPECT_EQ(MappedFile::resident_kib(file.path()), static_cast<long>(file.bytes() / 1024));
    EXPECT_EQ(MappedFile::resident_kib(other.path()), 0);
    EXPECT_FALSE(map_touch_step(touch, slice)) << "nothing is left once every page was read";
}

TEST(MapWarmup, AMapMovedBetweenSlicesIsReadWhereItIsNow) {
    MappedFile file(MAP_WARMUP_MIN_BYTES);
    ASSERT_FALSE(file.path().empty());
    map_touch touch = map_touch_begin(file.path().c_str());
    ASSERT_TRUE(map_touch_step(touch, 16));
    ASSERT_TRUE(file.remap());
    while (map_touch_step(touch, 1024)) {
    }
    // The new map from the slice's place on; its first pages were read before
    // the move, through the old map.
    EXPECT_GE(MappedFile::resident_kib(file.path()),
              static_cast<long>((file.bytes() - 16 * k_page) / 1024));
}

// A map of the file from `offset` on, as long as the file: its last `offset`
// bytes lie past the file's end.
class MapPastTheEnd {
  public:
    MapPastTheEnd(const MappedFile &file, std::size_t offset) : length_(file.bytes()) {
        const int fd = open(file.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        map_ = mmap(nullptr, length_, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(offset));
        close(fd);
    }
    ~MapPastTheEnd() {
        if (mapped()) munmap(map_, length_);
    }
    MapPastTheEnd(const MapPastTheEnd &) = delete;
    MapPastTheEnd &operator=(const MapPastTheEnd &) = delete;
    bool mapped() const { return map_ != MAP_FAILED; }

  private:
    std::size_t length_;
    void *map_ = MAP_FAILED;
};

TEST(MapWarmup, OnlyTheBytesOfAMapThatTheFileHoldsAreRead) {
    MappedFile file(MAP_WARMUP_MIN_BYTES + 3 * k_page);
    ASSERT_FALSE(file.path().empty());
    const std::size_t offset = 8 * k_page;
    MapPastTheEnd past(file, offset);
    ASSERT_TRUE(past.mapped());
    map_touch touch = map_touch_begin(file.path().c_str());
    while (map_touch_step(touch, 1024)) {
    }
    // The whole of the first map, the second up to the file's end.
    EXPECT_EQ(MappedFile::resident_kib(file.path()),
              static_cast<long>((2 * file.bytes() - offset) / 1024));
}

TEST(MapWarmup, AFileShrunkBetweenSlicesStopsTheReading) {
    // Another program's VACUUM, or a smaller copy written over the file: the
    // map stays as long as it was, and its pages past the new end cannot be read.
    for (const long long shrunk_to : {MAP_WARMUP_MIN_BYTES / 2 + 1, 0LL}) {
        MappedFile file(MAP_WARMUP_MIN_BYTES + 3 * k_page);
        ASSERT_FALSE(file.path().empty());
        map_touch touch = map_touch_begin(file.path().c_str());
        ASSERT_TRUE(map_touch_step(touch, 16));
        ASSERT_EQ(truncate(file.path().c_str(), shrunk_to), 0);
        EXPECT_FALSE(map_touch_step(touch, 1024)) << shrunk_to;
        EXPECT_FALSE(map_touch_step(touch, 1024)) << shrunk_to;
    }
}

TEST(MapWarmup, ASmallOrMissingFileHasNothingToRead) {
    MappedFile small(MAP_WARMUP_MIN_BYTES - k_page);
    for (const char *path : {small.path().c_str(), "/nonexistent/store.db", ""}) {
        map_touch touch = map_touch_begin(path);
        EXPECT_TRUE(touch.path.empty()) << path;
        EXPECT_FALSE(map_touch_step(touch, 1024)) << path;
    }
    EXPECT_EQ(MappedFile::resident_kib(small.path()), 0);
    map_touch none = map_touch_begin(nullptr);
    EXPECT_FALSE(map_touch_step(none, 1024));
}

} // namespace
