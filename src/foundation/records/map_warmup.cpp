#include "foundation/records/map_warmup.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// Past the file's end (another program shrank it) the system fails the call
// instead of raising SIGBUS.
void warm(const std::string &path) {
    for (const map_range &range : map_warmup_ranges(read_own_maps(), path))
        madvise(reinterpret_cast<void *>(range.start), range.length, MADV_POPULATE_READ);
}

// The bytes of `range` that a file of `file_bytes` holds, in whole pages: the
// page that holds the file's end reads as zeros past it, the next ones raise
// SIGBUS.
std::size_t readable_length(const map_range &range, long long file_bytes, std::size_t page) {
    const auto size = static_cast<unsigned long long>(file_bytes);
    if (size <= range.offset) return 0;
    return std::min<std::size_t>(range.length, (size - range.offset + page - 1) / page * page);
}

// Pages read after each look at whether the file still holds them.
constexpr std::size_t k_pages_per_check = 16;

// Reads one byte of each of `pages` pages from `start`. The system fills in
// their page tables first, which fails where the file no longer holds them
// (shrunk since the slice looked at its size) instead of raising SIGBUS: false
// then, and nothing read. Where the system cannot fill them in ahead, the
// slice's look at the size is the only guard.
bool read_pages(std::uintptr_t start, std::size_t pages, std::size_t page) {
    if (madvise(reinterpret_cast<void *>(start), pages * page, MADV_POPULATE_READ) != 0 &&
        errno != EINVAL)
        return false;
    for (std::size_t i = 0; i < pages; ++i)
        (void)*reinterpret_cast<const volatile char *>(start + i * page);
    return true;
}

} // namespace

std::vector<map_range> map_warmup_ranges(const std::string &maps, const std::string &path) {
    std::vector<map_range> ranges;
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
        if (end > start)
            ranges.push_back({start, end - start, std::strtoull(offset.c_str(), nullptr, 16)});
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
    struct stat file {};
    if (touch.path.empty() || stat(touch.path.c_str(), &file) != 0 ||
        file.st_size < touch.file_bytes)
        return false;
    touch.file_bytes = file.st_size;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t passed = 0; // readable bytes of the ranges before the current one
    std::size_t left = max_pages;
    for (const map_range &range : map_warmup_ranges(read_own_maps(), touch.path)) {
        const std::size_t end = passed + readable_length(range, file.st_size, page);
        while (touch.done < end && left > 0) {
            const std::size_t pages =
                std::min({left, k_pages_per_check, (end - touch.done) / page});
            if (!read_pages(range.start + (touch.done - passed), pages, page)) return false;
            touch.done += pages * page;
            left -= pages;
        }
        passed = end;
    }
    return touch.done < passed;
}
