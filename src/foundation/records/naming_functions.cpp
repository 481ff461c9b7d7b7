#include "foundation/records/naming_functions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// A naming table and how it is read: its keys (one id, or a line and a
// subline), then its name and, for the lines, the short name.
struct table_reading {
    const char *table;
    int keys;
    const char *sql;
};

constexpr std::array<table_reading, 6> k_tables = {{
    {"sizes", 1, "select id, 0, desc1, null from sizes order by id"},
    {"colors", 1, "select id, 0, desc1, null from colors order by id"},
    {"biz_segments", 1, "select id, 0, desc1, null from biz_segments order by id"},
    {"biz_seasons", 1, "select id, 0, desc1, null from biz_seasons order by id"},
    {"biz_materials", 1, "select id, 0, desc1, null from biz_materials order by id"},
    {"biz_lines", 2,
     "select CAST(line_code AS INTEGER), CAST(subline_code AS INTEGER), name, short_name from "
     "biz_lines order by id"},
}};

using key_t = std::pair<long long, long long>;

// One table read into memory: its keys in order, each with its name and short
// name (null for NULL); of two rows with one key the first made is kept. The
// names stay where they are while the table lives, which is as long as the
// statement that read it runs: the functions give them to the engine without a
// copy.
struct naming_table {
    const table_reading *reading = nullptr;
    std::vector<key_t> keys;
    std::vector<std::array<std::optional<std::string>, 2>> names; // name, short name

    const std::optional<std::string> *find(key_t key, bool short_name) const {
        const auto at = std::lower_bound(keys.begin(), keys.end(), key);
        if (at == keys.end() || *at != key) return nullptr;
        return &names[static_cast<size_t>(at - keys.begin())][short_name ? 1 : 0];
    }
};

std::optional<std::string> text_of(sqlite3_stmt *stmt, int column) {
    const unsigned char *text = sqlite3_column_text(stmt, column);
    if (text == nullptr) return std::nullopt;
    return std::string(reinterpret_cast<const char *>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

const table_reading *reading_of(sqlite3_value *name) {
    const unsigned char *text = sqlite3_value_text(name);
    if (text == nullptr) return nullptr;
    for (const table_reading &reading : k_tables)
        if (std::strcmp(reading.table, reinterpret_cast<const char *>(text)) == 0) return &reading;
    return nullptr;
}

// Reads the table through the calling statement's connection (inside its
// transaction, so the names are those the statement's own rows see). False,
// with the engine's message set as the function's error, when it cannot.
bool read_table(sqlite3_context *context, naming_table *table) {
    sqlite3 *db = sqlite3_context_db_handle(context);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, table->reading->sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        sqlite3_finalize(stmt);
        return false;
    }
    // The rows come in the order they were made: a key met again is skipped.
    std::vector<std::pair<key_t, size_t>> order;
    std::vector<std::array<std::optional<std::string>, 2>> names;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        order.push_back(
            {{sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)}, names.size()});
        names.push_back({text_of(stmt, 2), text_of(stmt, 3)});
    }
    if (rc != SQLITE_DONE) sqlite3_result_error(context, sqlite3_errmsg(db), -1);
    sqlite3_finalize(stmt);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[key, row] : order) {
        if (!table->keys.empty() && table->keys.back() == key) continue;
        table->keys.push_back(key);
        table->names.push_back(std::move(names[row]));
    }
    return rc == SQLITE_DONE;
}

// The table the first argument names, read at the statement's first call and
// kept with the statement for the calls that follow. Null, with the error set,
// for a name that is no naming table, a count of keys it does not take, or a
// table that cannot be read.
const naming_table *table_for(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (auto *kept = static_cast<naming_table *>(sqlite3_get_auxdata(context, 0)))
        if (kept->reading->keys == argc - 1) return kept;
    const table_reading *reading = reading_of(argv[0]);
    if (reading == nullptr || reading->keys != argc - 1) {
        sqlite3_result_error(context, "not a naming table, or not its keys", -1);
        return nullptr;
    }
    auto *table = new naming_table{reading, {}};
    if (!read_table(context, table)) {
        delete table;
        return nullptr;
    }
    // The engine keeps it while the name stays the statement's constant, and
    // frees it at once otherwise: read it again through the pointer given back.
    sqlite3_set_auxdata(context, 0, table,
                        [](void *kept) { delete static_cast<naming_table *>(kept); });
    if (auto *kept = static_cast<naming_table *>(sqlite3_get_auxdata(context, 0))) return kept;
    sqlite3_result_error(context, "the naming table could not be kept", -1);
    return nullptr;
}

// An id as a join on the table's integer key compares it: an integer, or a
// real without a fraction; anything else matches no row.
std::optional<long long> id_of(sqlite3_value *value) {
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_FLOAT: {
        const double real = sqlite3_value_double(value);
        if (std::trunc(real) != real || std::fabs(real) > 9.0e18) return std::nullopt;
        return static_cast<long long>(real);
    }
    default:
        return std::nullopt;
    }
}

void give_name(sqlite3_context *context, int argc, sqlite3_value **argv, bool short_name) {
    const naming_table *table = table_for(context, argc, argv);
    if (table == nullptr) return;
    key_t key{0, 0};
    for (int arg = 1; arg < argc; ++arg) {
        const std::optional<long long> id = id_of(argv[arg]);
        if (!id) return sqlite3_result_null(context);
        (arg == 1 ? key.first : key.second) = *id;
    }
    const std::optional<std::string> *name = table->find(key, short_name);
    if (name == nullptr || !*name) return sqlite3_result_null(context);
    // Given as a terminated text (length -1), which the engine then hands out
    // as it is instead of copying it to terminate it.
    sqlite3_result_text(context, (*name)->c_str(), -1, SQLITE_STATIC);
}

void name_of(sqlite3_context *context, int argc, sqlite3_value **argv) {
    give_name(context, argc, argv, false);
}

void short_name_of(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (argc != 3) return sqlite3_result_error(context, "short_name_of takes a line's codes", -1);
    give_name(context, argc, argv, true);
}

} // namespace

int naming_functions_register(sqlite3 *db) {
    // Not deterministic for the engine: the names may change between statements.
    constexpr int flags = SQLITE_UTF8;
    for (int args : {2, 3}) {
        const int rc =
            sqlite3_create_function(db, "name_of", args, flags, nullptr, name_of, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return sqlite3_create_function(db, "short_name_of", 3, flags, nullptr, short_name_of, nullptr,
                                   nullptr);
}
