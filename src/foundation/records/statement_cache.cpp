/*
 * Keeps one connection's prepared statements by exact text, in a list ordered by use plus a hash
 * map from text to list node. The map's string_view keys point into each entry's own sql string,
 * which stays put because list nodes never move, even when spliced. Each statement_cache_take must
 * be followed by statement_cache_give_back, which resets a kept statement or finalizes an unkept
 * one. The cache is created on the first take; if that allocation fails, each statement is
 * prepared and finalized per call.
 */
#include "foundation/records/statement_cache.h"

#include <list>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

struct statement_cache_s {
    struct entry {
        std::string sql;
        sqlite3_stmt *stmt;
        // An offset, not a pointer: each call passes its own copy of the text, and the tail is
        // rebuilt as sql plus this offset.
        size_t tail; // where the first statement of `sql` ends
    };
    std::list<entry> recent; // most recently used first
    std::unordered_map<std::string_view, std::list<entry>::iterator> by_text;

    statement_cache_s() = default;
    statement_cache_s(const statement_cache_s &) = delete;
    statement_cache_s &operator=(const statement_cache_s &) = delete;
    ~statement_cache_s() {
        for (entry &kept : recent)
            sqlite3_finalize(kept.stmt);
    }
};

namespace {

statement_cache_s *cache_of(conn_t conn) {
    if (conn->statements == nullptr) conn->statements = new (std::nothrow) statement_cache_s();
    return conn->statements;
}

void evict_oldest(statement_cache_s &cache) {
    statement_cache_s::entry &oldest = cache.recent.back();
    // The key views oldest.sql, so it leaves the map before the node is popped.
    cache.by_text.erase(oldest.sql);
    sqlite3_finalize(oldest.stmt);
    cache.recent.pop_back();
}

bool keep(statement_cache_s &cache, const char *sql, const cached_statement &prepared) {
    try {
        cache.recent.push_front({sql, prepared.stmt, static_cast<size_t>(prepared.tail - sql)});
    } catch (const std::bad_alloc &) {
        return false;
    }
    try {
        cache.by_text.emplace(cache.recent.front().sql, cache.recent.begin());
    } catch (const std::bad_alloc &) {
        // Undoes the list insert so no entry is left that cannot be found by text.
        cache.recent.pop_front();
        return false;
    }
    // Runs after the new entry is at the front, so the 65th statement evicts the least recently
    // used, never itself.
    if (static_cast<int>(cache.recent.size()) > STATEMENT_CACHE_CAPACITY) evict_oldest(cache);
    return true;
}

} // namespace

cached_statement statement_cache_take(conn_t conn, const char *sql) {
    cached_statement taken;
    statement_cache_s *cache = cache_of(conn);
    if (cache != nullptr) {
        const auto found = cache->by_text.find(sql);
        if (found != cache->by_text.end()) {
            cache->recent.splice(cache->recent.begin(), cache->recent, found->second);
            taken.prepared = true;
            taken.stmt = found->second->stmt;
            taken.tail = sql + found->second->tail;
            taken.kept = true;
            return taken;
        }
    }
    taken.prepared =
        sqlite3_prepare_v2(conn->sqlite_database, sql, -1, &taken.stmt, &taken.tail) == SQLITE_OK;
    if (!taken.prepared || taken.stmt == nullptr) return taken;
    taken.kept = cache != nullptr && keep(*cache, sql, taken);
    return taken;
}

void statement_cache_give_back(const cached_statement &taken) {
    if (taken.stmt == nullptr) return;
    if (!taken.kept) {
        sqlite3_finalize(taken.stmt);
        return;
    }
    sqlite3_reset(taken.stmt);
    sqlite3_clear_bindings(taken.stmt);
}

int statement_cache_size(conn_t conn) {
    if (conn == nullptr || conn->statements == nullptr) return 0;
    return static_cast<int>(conn->statements->recent.size());
}

void statement_cache_free(statement_cache_s *cache) {
    delete cache;
}
