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
#include <utility>
#include <vector>

// Files smaller than this are read quickly enough without it.
inline constexpr long long MAP_WARMUP_MIN_BYTES = 16LL << 20;

// Starts warming the maps of `db_path` this process has, `db` (a connection
// to it) among them, when the file is at least MAP_WARMUP_MIN_BYTES long;
// returns at once. Does nothing where the system cannot fill in a map ahead
// (the warming is only ever a gain).
void map_warmup_start(sqlite3 *db, const char *db_path);

// The address ranges (start, length) of the lines of `maps` (the text of
// /proc/self/maps) that map the file at `path`.
std::vector<std::pair<std::uintptr_t, std::size_t>> map_warmup_ranges(const std::string &maps,
                                                                      const std::string &path);
