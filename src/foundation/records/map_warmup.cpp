#include "foundation/records/map_warmup.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <sstream>
#include <thread>

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22 // Linux 5.14
#endif

namespace {

std::string read_own_maps() {
    std::string text;
    const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char block[8192];
    ssize_t got = 0;
    while ((got = read(fd, block, sizeof block)) > 0)
        text.append(block, static_cast<size_t>(got));
    close(fd);
    return text;
}

// The real path of `db_path` when it is a file worth warming, else empty.
std::string warmed_path(const char *db_path) {
    struct stat file {};
    char resolved[PATH_MAX];
    if (db_path == nullptr || stat(db_path, &file) != 0 || file.st_size < MAP_WARMUP_MIN_BYTES ||
        realpath(db_path, resolved) == nullptr)
        return {};
    return resolved;
}

void warm(const std::string &path) {
    for (const auto &[start, length] : map_warmup_ranges(read_own_maps(), path))
        madvise(reinterpret_cast<void *>(start), length, MADV_POPULATE_READ);
}

} // namespace

std::vector<std::pair<std::uintptr_t, std::size_t>> map_warmup_ranges(const std::string &maps,
                                                                      const std::string &path) {
    std::vector<std::pair<std::uintptr_t, std::size_t>> ranges;
    std::istringstream lines(maps);
    std::string line;
    while (std::getline(lines, line)) {
        // "start-end perms offset dev inode" and, after blanks, the path.
        std::istringstream fields(line);
        std::string span, perms, offset, device, inode;
        if (!(fields >> span >> perms >> offset >> device >> inode)) continue;
        std::string mapped;
        std::getline(fields >> std::ws, mapped);
        const size_t dash = span.find('-');
        if (mapped != path || dash == std::string::npos) continue;
        const std::uintptr_t start = std::strtoull(span.c_str(), nullptr, 16);
        const std::uintptr_t end = std::strtoull(span.c_str() + dash + 1, nullptr, 16);
        if (end > start) ranges.emplace_back(start, end - start);
    }
    return ranges;
}

void map_warmup_start(sqlite3 *db, const char *db_path) {
    std::string path = warmed_path(db_path);
    if (db == nullptr || path.empty()) return;
    map_warmup_map_file(db);
    std::thread(warm, std::move(path)).detach();
}

void map_warmup_map_file(sqlite3 *db) {
    // The engine maps the file at its first read (here, of the schema, which
    // the handle's first statement would read anyway).
    if (db != nullptr)
        sqlite3_exec(db, "select count(*) from sqlite_schema", nullptr, nullptr, nullptr);
}

map_touch map_touch_begin(const char *db_path) {
    return map_touch{warmed_path(db_path)};
}

bool map_touch_step(map_touch &touch, std::size_t max_pages) {
    if (touch.path.empty()) return false;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t passed = 0; // bytes of the ranges before the current one
    std::size_t left = max_pages;
    const auto ranges = map_warmup_ranges(read_own_maps(), touch.path);
    for (const auto &[start, length] : ranges) {
        const std::size_t end = passed + length;
        for (; touch.done < end && left > 0; touch.done += page, --left)
            (void)*reinterpret_cast<const volatile char *>(start + (touch.done - passed));
        passed = end;
    }
    return touch.done < passed;
}
