#pragma once

// A connection reads its database file through a map of it. Each page of the
// map costs a fault of its own the first time the process touches it, and on
// a virtual machine a fault costs tens of microseconds: the first report of a
// new process over a large store met thousands of them. Warming the map asks
// the system, from a thread of its own, to fill in the whole map's page tables
// at once (one call, some tens of milliseconds for a store of 300 MB, while the
// user logs in), so that the reports read pages already mapped.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

// Files smaller than this are read quickly enough without it.
inline constexpr long long MAP_WARMUP_MIN_BYTES = 16LL << 20;

// Starts warming the maps of `db_path` this process has, `db` (a connection
// to it) among them, when the file is at least MAP_WARMUP_MIN_BYTES long;
// returns at once. Does nothing where the system cannot fill in a map ahead
// (the warming is only ever a gain).
void map_warmup_start(sqlite3 *db, const char *db_path);

// Has the engine map the file of `db` now, as it would at the handle's first
// read, so that the map exists to be read ahead.
void map_warmup_map_file(sqlite3 *db);

// Filling in the page tables is not all a first read costs: on a virtual
// machine, a page the process reads for the first time can still cost far more
// than its later reads (on the one measured, the first report of a new process
// stayed up to twice its later runs). Only a read by the program itself takes
// that cost ahead (the system reading the pages for it did not), so the maps
// are read too: one byte of each page, a slice at a time, where no engine call
// can run at once (an idle moment of the main thread:
// window_services/idle_map_warmup.h).
//
// A reading of the maps of one file, where the last slice stopped.
struct map_touch {
    std::string path;         // the file's real path; empty when there is nothing to read
    std::size_t done = 0;     // bytes read so far, over the file's maps in address order
    long long file_bytes = 0; // the file's size at the last slice
};

// The reading of `db_path`'s maps; nothing to read when the file is smaller
// than MAP_WARMUP_MIN_BYTES or cannot be found.
map_touch map_touch_begin(const char *db_path);

// Reads one byte of each of the next `max_pages` pages of the maps this process
// has of the file, found afresh at every call: the engine moves or drops its map
// during a call of its own (after a commit that grew the file, or when another
// program changed it). So it must be called where no engine call runs on any
// handle of the process, since reading a page unmapped meanwhile ends the
// program. A map outlives the file's shrinking (another program's VACUUM, a
// smaller copy written over it), and reading a page past the file's end ends
// the program as well: only the pages the file holds at the call are read, and
// a call that finds the file smaller than at the last one reads nothing and
// returns false. True while pages remain.
bool map_touch_step(map_touch &touch, std::size_t max_pages);

// A line of /proc/self/maps that maps a file.
struct map_range {
    std::uintptr_t start;
    std::size_t length;
    unsigned long long offset; // in the file, of the map's first byte
    bool operator==(const map_range &) const = default;
};

// The lines of `maps` (the text of /proc/self/maps) that map the file at
// `path`.
std::vector<map_range> map_warmup_ranges(const std::string &maps, const std::string &path);
