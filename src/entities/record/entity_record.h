#pragma once

// The entity record engine: one implementation of load, save and delete for
// every table the business layer writes, driven by a per-table descriptor.
//
// A record holds one text per column (index = the table's column enumerator,
// 1 is the id, 0 is never used), the borrowed connection, the new-record flag
// and whatever the entity keeps in memory. A new record is inserted by its next
// save (and then holds the new id); any other record is updated by id.
//
// Every value reaches SQL safely: a text column is bound as a parameter, a
// bare column (id, number, quantity, flag) is written only after it was
// checked to be a number, a date column goes through the dialect's date
// literal. A mandatory bare or date column that is unset or malformed fails
// the save without running anything; a mandatory text column that is unset is
// written as ''. An optional column that is unset is left out of the
// statement, so an INSERT takes the database default and an UPDATE keeps the
// stored value.
//
// ---------------------------------------------------------------------------
// Adding an entity (entities/products/inv_product.h and .cpp are a full example)
//
// Header, inv_thing.h:
//   1. The column enumeration, in the table's column order:
//        enum tbl_thing_e { thing_ai_id = 1, thing_name, ..., thing_num_items };
//   2. The record: a struct named <prefix>_s that derives from entity_record_s,
//      holding what the record keeps only in memory (its destructor releases
//      what it owns; `bool allocate_children()` may create owned lists, see
//      entity_alloc), and the pointer type <prefix>_t:
//        struct inv_thing_s : entity_record_s { int transient_flag = 0; };
//        using inv_thing_t = inv_thing_s *;
//   3. ENTITY_RECORD_DECLARE(inv_thing); declares the family listed below.
//   4. The functions whose arguments differ between entities, written out:
//        int inv_thing_load(inv_thing_t rec, const char *id);
//        int inv_thing_save(inv_thing_t rec, const char *user_id);
//        int inv_thing_delete(inv_thing_t rec, const char *user_id);
//   5. Three accessor macros per column:
//        #define INV_THING_NAME(r) ENTITY_VALUE(inv_thing, r, thing_name)
//        #define INV_THING_GET_NAME(r) ENTITY_GET_VALUE(inv_thing, r, thing_name)
//        #define INV_THING_SET_NAME(r, v) ENTITY_SET_VALUE(inv_thing, r, thing_name, v)
//
// Source, inv_thing.cpp:
//   1. The columns the statements write, in statement order, with the short
//      forms below (entity_text, entity_bare, entity_date, .insert_only(),
//      .on(insert, update), .when(condition), entity_created_by() ...). A
//      column the record does not hold (an audit column outside the
//      enumeration) has index 0.
//   2. The descriptor (entity_descriptor_s, designated initializers): table,
//      num_items, columns, the full SELECT by id with its mode, the delete
//      statement (id and ";" appended), the save diagnostic, and what differs:
//      update_notice for tables written once, keeps_new_after_insert, hooks
//      after_load / before_save / after_data_free. Diagnostics name the file
//      and line where the descriptor is defined.
//   3. ENTITY_RECORD_DEFINE(inv_thing, k_thing_descriptor) and one-liners:
//        int inv_thing_load(inv_thing_t r, const char *id) { return entity_load(r, id); }
//        int inv_thing_save(inv_thing_t r, const char *u) { return entity_save(r, u); }
//        int inv_thing_delete(inv_thing_t r, const char *) { return entity_delete(r); }
//      A save with extra steps (children, a receipt) calls entity_save first.
//   Custom statements (finds by other keys, counts) put their values in through
//   foundation/records/sql_safe.h (sql_fill with typed placeholders, or bound
//   parameters), never by pasting a value; entity_load_sql / entity_load_result
//   then copy the row into the record as a load does.
//
// Worth knowing:
//   - The statements name their columns, so their order in the column table
//     only decides the order in the text.
//   - The user id is written bare: it must be an integer whenever the
//     statement writes an audit column from it.
//   - An UPDATE that matches no row fails: a record whose INSERT was rolled
//     back, or whose row was deleted, never "saves" by writing nothing.
//   - The new id is read inside the save, right after its own INSERT.
//   - Descriptors and column lists are constants at namespace scope: the
//     statement texts composed from them are kept by their addresses.
//
// Documents with lines and an owned receipt: entities/record/entity_lines.h.
// ---------------------------------------------------------------------------
//
// The family that ENTITY_RECORD_DECLARE(prefix) declares (prefix_t must exist):
//   prefix_alloc(conn)           -> prefix_t: no values, flag 0; null on exhaustion
//   prefix_free(rec)             null accepted; wipes the values, releases all it owns
//   prefix_get_data(rec, col)    -> const char *: null for a null record, a column
//                                   outside 1..num_items-1, or an unset column
//   prefix_set_data(rec, col, v) -> the stored copy; a null text unsets the column;
//                                   a column outside the table changes nothing (null)
//   prefix_set_new_instance(rec) the next save inserts (only a save clears it)
//   prefix_is_new_instance(rec)  -> int: the flag (0 for null)
//   prefix_data_free(rec)        unsets every column, overwriting the texts first
//   prefix_get_conn(rec)         -> conn_t (null for null)

#include <new>
#include <optional>
#include <source_location>
#include <span>
#include <string>
#include <vector>

#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "foundation/text/buffer.h"

// How a column's value is written into SQL.
enum class entity_form {
    text, // bound as a text parameter (the statement never sees its characters)
    bare, // a number or id: checked, then written as it stands
    date, // a date "YYYY-MM-DD[...]": written through the dialect's date literal
    // The same, also accepting the eight digits YYYYMMDD the date fields give
    // (call_IDialect_getDatTimeStringSmart).
    date_smart,
};

enum class entity_presence {
    mandatory, // always written; unset text becomes '', unset bare/date fails the save
    optional,  // left out of the statement while unset
    nullable,  // always written; unset is written as NULL (a link being cleared)
};

// What a statement writes for a column.
enum class entity_source {
    none,      // the statement does not name the column
    value,     // the record's value
    user_id,   // the saving user's id, bare (created_by, updated_by)
    timestamp, // the dialect's current-timestamp expression (created_at, updated_at)
};

// The diagnostics most entities print on stderr, with the source file and line.
inline constexpr const char *ENTITY_SAVE_FAILED = "[file %s, line %d]: \nErr\n";
inline constexpr const char *ENTITY_EXECUTE_FAILED = "recordset execute[file %s, line %d]: \nErr\n";
inline constexpr const char *ENTITY_DELETE_FAILED = "delete  [file %s, line %d]: \nErr\n";
inline constexpr const char *ENTITY_NEW_ID_FAILED = " get_new_id failed [file %s, line %d]\nErr\n";

struct entity_record_s;

struct entity_column_s {
    int index;        // the column's enumerator; 0 for a column the record does not hold
    const char *name; // the column's name in SQL
    entity_form form = entity_form::text;
    entity_presence presence = entity_presence::mandatory;
    entity_source on_insert = entity_source::value;
    entity_source on_update = entity_source::value;
    // Extra condition for writing the column at all; null means always. An
    // optional column is further skipped while its value is unset.
    bool (*written_when)(const entity_record_s *rec) = nullptr;
};

// Short forms for the column tables of the entities:
//   entity_text(product_name, "name")                         mandatory text
//   entity_bare(product_size_id, "size_id", ENTITY_OPTIONAL)   optional number
//   entity_bare(product_season_id, "season_id", ENTITY_OPTIONAL).insert_only()
//   entity_created_by(), entity_created_at(), entity_updated_by(), entity_updated_at()
inline constexpr entity_presence ENTITY_MANDATORY = entity_presence::mandatory;
inline constexpr entity_presence ENTITY_OPTIONAL = entity_presence::optional;
inline constexpr entity_presence ENTITY_NULLABLE = entity_presence::nullable;

struct entity_column_builder : entity_column_s {
    constexpr entity_column_builder insert_only() const {
        entity_column_builder c = *this;
        c.on_update = entity_source::none;
        return c;
    }
    constexpr entity_column_builder update_only() const {
        entity_column_builder c = *this;
        c.on_insert = entity_source::none;
        return c;
    }
    constexpr entity_column_builder on(entity_source insert, entity_source update) const {
        entity_column_builder c = *this;
        c.on_insert = insert;
        c.on_update = update;
        return c;
    }
    constexpr entity_column_builder when(bool (*condition)(const entity_record_s *)) const {
        entity_column_builder c = *this;
        c.written_when = condition;
        return c;
    }
};

constexpr entity_column_builder entity_text(int index, const char *name,
                                            entity_presence presence = ENTITY_MANDATORY) {
    return {{index, name, entity_form::text, presence}};
}
constexpr entity_column_builder entity_bare(int index, const char *name,
                                            entity_presence presence = ENTITY_MANDATORY) {
    return {{index, name, entity_form::bare, presence}};
}
constexpr entity_column_builder entity_date(int index, const char *name,
                                            entity_presence presence = ENTITY_MANDATORY) {
    return {{index, name, entity_form::date, presence}};
}
constexpr entity_column_builder entity_date_smart(int index, const char *name,
                                                  entity_presence presence = ENTITY_MANDATORY) {
    return {{index, name, entity_form::date_smart, presence}};
}
constexpr entity_column_builder entity_created_by(const char *name = "created_by") {
    return entity_bare(0, name).on(entity_source::user_id, entity_source::none);
}
constexpr entity_column_builder entity_created_at(const char *name = "created_at") {
    return entity_bare(0, name).on(entity_source::timestamp, entity_source::none);
}
constexpr entity_column_builder entity_updated_by(const char *name = "updated_by") {
    return entity_bare(0, name).on(entity_source::none, entity_source::user_id);
}
constexpr entity_column_builder entity_updated_at(const char *name = "updated_at") {
    return entity_bare(0, name).on(entity_source::none, entity_source::timestamp);
}

struct entity_descriptor_s {
    const char *table;
    int num_items; // the enumeration's last member: columns + 1
    std::span<const entity_column_s> columns;
    const char *select_by_id; // every column in enumeration order, ending "= PID" or "= "
    inv_rs_query_enum select_mode;
    const char *delete_by_id; // the checked id and ";" are appended; null: no delete
    const char *save_failed;  // printf format with the file and line
    const char *delete_failed = ENTITY_DELETE_FAILED;
    // Tables written once: saving a stored record writes nothing, prints this
    // on stdout (unless it is empty) and counts as success.
    const char *update_notice = nullptr;
    bool keeps_new_after_insert = false;                     // the flag stays set after an insert
    void (*after_load)(entity_record_s *rec) = nullptr;      // after a row was copied
    void (*before_save)(entity_record_s *rec) = nullptr;     // before composing
    void (*after_data_free)(entity_record_s *rec) = nullptr; // release more values
    // Where the diagnostics say the entity is: by default, where the
    // descriptor is defined.
    std::source_location where = std::source_location::current();
};

// Texts by 1-based index, each a private copy or unset (SQL NULL). Index 0 is
// never used. The vector is sized once, so a text stays where it is until its
// own slot changes.
using entity_values = std::vector<std::optional<std::string>>;

// The text at `index`, or null when unset or out of range.
const char *entity_values_get(const entity_values &values, int index);
// Stores a copy (null unsets) and gives it; null when `index` is out of range.
const char *entity_values_set(entity_values &values, int index, const char *value);
// Unsets every text, overwriting it with zero bytes first.
void entity_values_clear(entity_values &values);
// Unsets one text kept in memory, overwriting it with zero bytes first.
void entity_text_wipe(std::optional<std::string> &text);
// Replaces a text kept in memory by a copy of `value` (null unsets), wiping
// the old one; gives the stored copy or null.
const char *entity_text_replace(std::optional<std::string> &text, const char *value);

struct entity_record_s {
    const entity_descriptor_s *descriptor = nullptr;
    conn_t conn = nullptr;
    entity_values data; // num_items slots
    int is_new_record = 0;

    entity_record_s() = default;
    entity_record_s(const entity_record_s &) = delete;
    entity_record_s &operator=(const entity_record_s &) = delete;
    virtual ~entity_record_s() = default;
};

// ---- the engine, on any record -------------------------------------------

const char *entity_get_data(const entity_record_s *rec, int column);
const char *entity_set_data(entity_record_s *rec, int column, const char *value);
void entity_set_new_instance(entity_record_s *rec);
int entity_is_new_instance(const entity_record_s *rec);
void entity_data_free(entity_record_s *rec);
conn_t entity_get_conn(const entity_record_s *rec);

// "" for null: what the GET_ accessor macros give.
inline const char *entity_text_or_empty(const char *text) {
    return text ? text : "";
}

// The descriptor's SELECT with `id` (checked as a number). 1 when a row was
// copied; 0 when the query failed or `id` is not a number (record untouched)
// or when no row came back (record left without values).
int entity_load(entity_record_s *rec, const char *id);

// The same steps on a statement composed by the safe layer (sql_fill); a
// refused composition (nullopt) runs nothing and gives 0, record untouched.
int entity_load_sql(entity_record_s *rec, const std::optional<std::string> &sql);

// Steps after a query for one row: `rs` is the query's result, or null when it
// failed. Takes ownership of `rs`. Same results as entity_load.
int entity_load_result(entity_record_s *rec, recordset_t rs);

// Inserts a new record (then stores its new id) or updates a stored one by id.
// 1 on success; 0 when a value is malformed, the statement fails, or an UPDATE
// finds no row with the record's id (nothing was written). A failed INSERT
// leaves the record as it was, so a later save inserts again.
int entity_save(entity_record_s *rec, const char *user_id);

// Updates only `columns` (what each writes on update) of the stored row with
// the record's id, by the rules of an UPDATE of entity_save, whatever the
// new-record flag says: for an entity's second kind of update beside its
// full save (a debt, a state). 1 or 0.
int entity_update_columns(entity_record_s *rec, const char *user_id,
                          std::span<const entity_column_s> columns);

// The descriptor's delete statement with the record's id. 1 or 0.
int entity_delete(entity_record_s *rec);

// The first column of the first row of a statement composed by the safe layer;
// nullopt when the composition was refused, the query failed, there was no
// row or the value is NULL.
std::optional<std::string> entity_query_value(conn_t conn, const std::optional<std::string> &sql);

// entity_query_value read as an integer (a count); 0 whenever there is no value.
long entity_query_count(conn_t conn, const std::optional<std::string> &sql);

// The dialect's expression for "now" (written bare), or null without a dialect.
const char *entity_timestamp_expression();

// Prints a descriptor diagnostic format with the entity's source location.
void entity_print_diagnostic(const entity_record_s *rec, const char *format);

// The record's set columns as "name=value" lines (entity_to_string, with
// `field_names` by column - 1), appended to `buffer` and ended by a zero byte;
// null when nothing was written.
char *entity_record_to_string(const entity_record_s *rec, const char *const *field_names,
                              buffer_t buffer);

// A nested unit of work for an entity step that writes several rows which
// stand or fall together (replacing a set of links): everything run while it
// is open is undone when it goes out of scope, unless release() succeeded. It
// works inside the operation's transaction as well as without one, and never
// ends that transaction. `name` is a fixed word of the program.
class entity_savepoint {
  public:
    entity_savepoint(conn_t conn, const char *name);
    ~entity_savepoint();
    entity_savepoint(const entity_savepoint &) = delete;
    entity_savepoint &operator=(const entity_savepoint &) = delete;

    bool is_open() const { return open_; }
    // Keeps what was done; false (and everything undone) when it cannot.
    bool release();

  private:
    conn_t conn_;
    std::string name_;
    bool open_ = false;
};

// ---- allocation, used by ENTITY_RECORD_DEFINE ------------------------------

// A record of type T (derived from entity_record_s) on `conn`, or null. When T
// has `bool allocate_children()`, it runs after construction and a false result
// releases the record and gives null.
template <typename T> T *entity_alloc(const entity_descriptor_s &descriptor, conn_t conn) {
    T *rec = nullptr;
    try {
        rec = new T();
        rec->descriptor = &descriptor;
        rec->conn = conn;
        rec->data.resize(static_cast<size_t>(descriptor.num_items));
    } catch (const std::bad_alloc &) {
        delete rec;
        return nullptr;
    }
    if constexpr (requires { rec->allocate_children(); }) {
        if (!rec->allocate_children()) {
            delete rec;
            return nullptr;
        }
    }
    return rec;
}

// Wipes every value, then destroys the record (its destructor releases what it owns).
void entity_free(entity_record_s *rec);

// ---- the family macros --------------------------------------------------------

#define ENTITY_RECORD_DECLARE(prefix)                                                              \
    prefix##_t prefix##_alloc(conn_t conn);                                                        \
    void prefix##_free(prefix##_t rec);                                                            \
    const char *prefix##_get_data(prefix##_t rec, int column);                                     \
    const char *prefix##_set_data(prefix##_t rec, int column, const char *value);                  \
    void prefix##_set_new_instance(prefix##_t rec);                                                \
    int prefix##_is_new_instance(prefix##_t rec);                                                  \
    void prefix##_data_free(prefix##_t rec);                                                       \
    conn_t prefix##_get_conn(prefix##_t rec)

#define ENTITY_RECORD_DEFINE(prefix, descriptor)                                                   \
    prefix##_t prefix##_alloc(conn_t conn) {                                                       \
        return entity_alloc<prefix##_s>(descriptor, conn);                                         \
    }                                                                                              \
    void prefix##_free(prefix##_t rec) {                                                           \
        entity_free(rec);                                                                          \
    }                                                                                              \
    const char *prefix##_get_data(prefix##_t rec, int column) {                                    \
        return entity_get_data(rec, column);                                                       \
    }                                                                                              \
    const char *prefix##_set_data(prefix##_t rec, int column, const char *value) {                 \
        return entity_set_data(rec, column, value);                                                \
    }                                                                                              \
    void prefix##_set_new_instance(prefix##_t rec) {                                               \
        entity_set_new_instance(rec);                                                              \
    }                                                                                              \
    int prefix##_is_new_instance(prefix##_t rec) {                                                 \
        return entity_is_new_instance(rec);                                                        \
    }                                                                                              \
    void prefix##_data_free(prefix##_t rec) {                                                      \
        entity_data_free(rec);                                                                     \
    }                                                                                              \
    conn_t prefix##_get_conn(prefix##_t rec) {                                                     \
        return entity_get_conn(rec);                                                               \
    }

// The three accessors of one column, for the per-column macros of an entity header.
#define ENTITY_VALUE(prefix, rec, column) prefix##_get_data((rec), (column))
#define ENTITY_GET_VALUE(prefix, rec, column)                                                      \
    entity_text_or_empty(prefix##_get_data((rec), (column)))
#define ENTITY_SET_VALUE(prefix, rec, column, value)                                               \
    prefix##_set_data((rec), (column), (const char *)(value))
