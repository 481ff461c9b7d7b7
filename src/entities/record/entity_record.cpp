/*
 * Implements the record engine declared in entity_record.h: per-column text slots that are wiped
 * with zero bytes before release, a load by id with the id bound as a parameter, saves that build
 * an INSERT or UPDATE from a descriptor's column table, a delete by checked id, one-value queries
 * and a savepoint guard. A save runs add_column for each column into one composition, holding the
 * names, the SQL fragments and the bound parameters in step. It then turns that into the statement
 * text, runs it on the record's connection and, after an INSERT, reads the new id into slot 1.
 * Loads clear the slots only once a row has actually arrived.
 */
#include "entities/record/entity_record.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/dialect/i_dialect.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "foundation/text/strtools.h"

namespace {

// Overwrites the text before it is released: values may hold digests or
// personal data that must not linger in freed memory.
void wipe(std::optional<std::string> &value) {
    // Only the first size() bytes are zeroed; reset() then marks the slot unset, which readers see
    // as SQL NULL.
    if (value) {
        explicit_bzero(value->data(), value->size());
        value.reset();
    }
}

// The format must take a %s and then a %d, as the ENTITY_*_FAILED formats do: the file and line
// where the descriptor was defined.
void print_at(const entity_record_s *rec, const char *format) {
    const std::source_location &where = rec->descriptor->where;
    std::fprintf(stderr, format, where.file_name(), static_cast<int>(where.line()));
}

// Says which column refused its value (never the value: it may be private).
void print_refused(const entity_record_s *rec, const char *column, const char *why) {
    std::fprintf(stderr, "%s.%s: %s\n", rec->descriptor->table, column, why);
}

// One statement being composed: SQL text of the program, with the record's
// texts as bound parameters and its numbers checked before they are written.
// The numbers are bound too, so the text of a table's INSERT or UPDATE stays
// the same from row to row and its prepared statement is reused.
struct composition {
    // These point at the column table's names, so the column table must outlive the composition,
    // as the namespace-scope constants do.
    std::vector<const char *> names;  // the descriptor's own texts
    std::vector<const char *> values; // SQL fragments: "?", NULL or an expression of the dialect
    // A list because its elements never move when another is added, so the c_str() pointers pushed
    // into values stay valid; a vector could reallocate and leave them dangling.
    std::list<std::string> literals;  // the date literals among the values (they stay put)
    // One entry per "?" in values, in the same order, because placeholders bind by position.
    std::vector<sql_param> params;
    bool refused = false;

    // The extra parameter slot is for the id that an UPDATE appends after every column.
    explicit composition(size_t columns) {
        names.reserve(columns);
        values.reserve(columns);
        params.reserve(columns + 1);
    }
};

bool add_value(const entity_record_s *rec, const entity_column_s &column, const char *value,
               composition &out) {
    // An optional column that is unset never gets here with an index, because add_column skips it.
    // A mandatory text that is unset is bound as '' rather than written as NULL.
    if (!value && column.presence == entity_presence::nullable) {
        out.values.emplace_back("NULL");
        return true;
    }
    switch (column.form) {
    case entity_form::text:
        out.values.emplace_back("?");
        out.params.push_back(value ? value : "");
        return true;
    case entity_form::bare:
        // A bare value is bound as a number, and only after sql_is_decimal accepted it; an unset
        // mandatory one refuses the save.
        if (!value || !sql_is_decimal(value)) {
            print_refused(rec, column.name, value ? "not a number" : "missing");
            return false;
        }
        out.values.emplace_back("?");
        out.params.push_back(sql_param::number(value));
        return true;
    case entity_form::date:
    case entity_form::date_smart: {
        // The dialect writes its literal into this stack buffer, and the returned text is copied
        // into literals before the buffer goes away.
        char literal[I_DIALECT_DATE_LITERAL_SIZE] = {};
        IDialect_t dialect = get_database_dialect();
        const char *sql = nullptr;
        if (value && dialect && dialect->vptr)
            sql = column.form == entity_form::date
                      ? dialect->vptr->getDatTimeString(value, literal)
                      : call_IDialect_getDatTimeStringSmart(dialect, value, literal);
        if (!sql) {
            print_refused(rec, column.name, value ? "not a date" : "missing");
            return false;
        }
        out.values.push_back(out.literals.emplace_back(sql).c_str());
        return true;
    }
    }
    // Reached only for a form value outside the enumeration.
    return false;
}

// Adds nothing and returns true when the column is not written. Returns false when its value
// cannot be written, and the caller then stops composing.
bool add_column(const entity_record_s *rec, const entity_column_s &column, const char *user_id,
                bool insert, composition &out) {
    const entity_source source = insert ? column.on_insert : column.on_update;
    if (source == entity_source::none) return true;
    if (column.written_when && !column.written_when(rec)) return true;
    const char *value = column.index ? entity_get_data(rec, column.index) : nullptr;
    // The index test keeps audit columns (index 0, always null here) from being skipped as unset
    // optional values.
    if (column.presence == entity_presence::optional && column.index && !value) return true;

    // The name goes in before its value. On a refusal the two vectors can differ in length, but a
    // refused composition is never turned into text.
    out.names.emplace_back(column.name);
    switch (source) {
    case entity_source::value:
        return add_value(rec, column, value, out);
    case entity_source::user_id:
        if (!user_id || !sql_is_integer(user_id)) {
            print_refused(rec, column.name, "the user id is not a number");
            return false;
        }
        out.values.emplace_back("?");
        out.params.push_back(sql_param::number(user_id));
        return true;
    case entity_source::timestamp:
        if (const char *now = entity_timestamp_expression()) {
            out.values.emplace_back(now);
            return true;
        }
        print_refused(rec, column.name, "no SQL dialect for the current time");
        return false;
    case entity_source::none:
        break;
    }
    // Only reached for none, which already returned above.
    return true;
}

// Names and values are joined in the same order. For example, names {name, size_id} with values
// {?, ?} give "insert into t ( name, size_id ) values ( ?, ? )".
std::string insert_statement(const entity_record_s *rec, const composition &c) {
    std::string sql;
    sql.reserve(512);
    sql += "insert into ";
    sql += rec->descriptor->table;
    sql += " ( ";
    for (size_t i = 0; i < c.names.size(); ++i)
        sql.append(i ? ", " : "").append(c.names[i]);
    sql += " ) values ( ";
    for (size_t i = 0; i < c.values.size(); ++i)
        sql.append(i ? ", " : "").append(c.values[i]);
    sql += " )";
    return sql;
}

// The id is the last parameter.
std::string update_statement(const entity_record_s *rec, const composition &c) {
    std::string sql;
    sql.reserve(512);
    sql += "update ";
    sql += rec->descriptor->table;
    sql += " set ";
    for (size_t i = 0; i < c.names.size(); ++i)
        sql.append(i ? ", " : "").append(c.names[i]).append("=").append(c.values[i]);
    sql += " where id =?";
    return sql;
}

// The descriptor's SELECT by id with a "?" where the id goes, composed once
// per descriptor (the window thread's only).
const std::string &select_by_id_statement(const entity_descriptor_s &descriptor) {
    // The cache is keyed by the descriptor's address, so each descriptor must keep one address for
    // the whole run.
    static std::unordered_map<const entity_descriptor_s *, std::string> composed;
    auto found = composed.find(&descriptor);
    if (found != composed.end()) return found->second;
    std::string sql = descriptor.select_by_id;
    // Concatenation mode ends in "= ", so "?" is appended. Otherwise the first "PID" alone is
    // replaced: "... id = PID" becomes "... id = ?".
    if (descriptor.select_mode == invRS_QUERY_CONCAT) {
        sql += "?";
    } else if (const size_t at = sql.find("PID"); at != std::string::npos) {
        sql.replace(at, 3, "?");
    }
    return composed.emplace(&descriptor, std::move(sql)).first->second;
}

// Reads the last identity of this connection, so it must run right after the save's own INSERT on
// that connection, with no statement in between.
bool take_new_id(entity_record_s *rec) {
    const char *id = recordset_get_last_identity(rec->conn);
    if (!id) {
        print_at(rec, ENTITY_NEW_ID_FAILED);
        return false;
    }
    entity_set_data(rec, 1, id);
    return true;
}

} // namespace

// Valid indexes run from 1 to size() - 1. With num_items 5, the slots are 0 to 4 and index 5 gives
// null.
const char *entity_values_get(const entity_values &values, int index) {
    if (index < 1 || static_cast<size_t>(index) >= values.size()) return nullptr;
    const std::optional<std::string> &value = values[static_cast<size_t>(index)];
    return value ? value->c_str() : nullptr;
}

// A null return means an out-of-range index, a null value or a failed copy. After a failed copy
// the old text is left in place.
const char *entity_values_set(entity_values &values, int index, const char *value) {
    if (index < 1 || static_cast<size_t>(index) >= values.size()) return nullptr;
    std::optional<std::string> &slot = values[static_cast<size_t>(index)];
    std::optional<std::string> copy; // taken first: `value` may point into the old text
    try {
        if (value) copy.emplace(value);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    wipe(slot);
    slot = std::move(copy);
    return slot ? slot->c_str() : nullptr;
}

void entity_text_wipe(std::optional<std::string> &text) {
    wipe(text);
}

// Works like entity_values_set, for a text held outside the column slots.
const char *entity_text_replace(std::optional<std::string> &text, const char *value) {
    std::optional<std::string> copy; // taken first: `value` may point into the old text
    try {
        if (value) copy.emplace(value);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    wipe(text);
    text = std::move(copy);
    return text ? text->c_str() : nullptr;
}

void entity_values_clear(entity_values &values) {
    for (std::optional<std::string> &value : values)
        wipe(value);
}

const char *entity_get_data(const entity_record_s *rec, int column) {
    return rec ? entity_values_get(rec->data, column) : nullptr;
}

const char *entity_set_data(entity_record_s *rec, int column, const char *value) {
    return rec ? entity_values_set(rec->data, column, value) : nullptr;
}

void entity_set_new_instance(entity_record_s *rec) {
    // Only sets the flag; save_columns clears it after an INSERT.
    if (rec) rec->is_new_record |= 1;
}

int entity_is_new_instance(const entity_record_s *rec) {
    return rec ? rec->is_new_record : 0;
}

void entity_data_free(entity_record_s *rec) {
    if (!rec) return;
    entity_values_clear(rec->data);
    // The hook runs after the slots are cleared, so it can release the entity's own extra values.
    if (rec->descriptor && rec->descriptor->after_data_free) rec->descriptor->after_data_free(rec);
}

conn_t entity_get_conn(const entity_record_s *rec) {
    return rec ? rec->conn : nullptr;
}

// The slots are wiped first. The delete then runs the derived destructor through the virtual
// destructor.
void entity_free(entity_record_s *rec) {
    if (!rec) return;
    entity_data_free(rec);
    delete rec;
}

int entity_load(entity_record_s *rec, const char *id) {
    // A null or non-integer id returns 0 before any query, leaving the record untouched.
    if (!rec || !sql_is_integer(id)) return 0;
    // The row goes straight from the statement into the record.
    bool found = false;
    const int failed = recordset_select_rows(
        select_by_id_statement(*rec->descriptor).c_str(), rec->conn, {sql_param::number(id)},
        [rec, &found](int columns, const char *const *values, const char *const *) {
            found = true;
            entity_data_free(rec);
            // Slot 0 is unused, so row column c - 1 goes into slot c. With num_items 6 and a row
            // of 7 columns, slots 1 to 5 are filled and the rest is dropped.
            const int last = std::min(columns, rec->descriptor->num_items - 1);
            for (int column = 1; column <= last; ++column)
                entity_set_data(rec, column, values[column - 1]);
            // Stops after the first row: an id matches at most one row.
            return sql_row_step::enough;
        });
    if (failed) return 0;
    if (!found) {
        entity_data_free(rec);
        return 0;
    }
    if (rec->descriptor->after_load) rec->descriptor->after_load(rec);
    return 1;
}

// A null rs reaching entity_load_result gives 0, so a failed select needs no separate check here.
int entity_load_sql(entity_record_s *rec, const std::optional<std::string> &sql) {
    if (!rec || !sql) return 0;
    recordset_t rs = nullptr;
    recordset_single_select(&rs, rec->conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT);
    return entity_load_result(rec, rs);
}

// rs is released on every path, including when rec is null.
int entity_load_result(entity_record_s *rec, recordset_t rs) {
    if (!rec || !rs) {
        recordset_free(rs);
        return 0;
    }
    // Cleared before the row is checked, so a query with no row leaves the record with no values.
    entity_data_free(rec);
    record_t row = recordset_first(rs);
    if (row) {
        // Unlike entity_load, record_column_value is read by the slot's own index, and all
        // num_items - 1 slots are filled.
        for (int column = 1; column < rec->descriptor->num_items; ++column)
            entity_set_data(rec, column, record_column_value(row, column));
    }
    recordset_free(rs);
    if (!row) return 0;
    if (rec->descriptor->after_load) rec->descriptor->after_load(rec);
    return 1;
}

namespace {

// Composes and runs the INSERT (insert) or the UPDATE by id of `columns`.
int save_columns(entity_record_s *rec, const char *user_id,
                 std::span<const entity_column_s> columns, bool insert) {
    const entity_descriptor_s &descriptor = *rec->descriptor;
    composition composed(columns.size());
    // Stops at the first refused column, since its diagnostic has already been printed.
    for (const entity_column_s &column : columns) {
        if (!add_column(rec, column, user_id, insert, composed)) {
            composed.refused = true;
            break;
        }
    }
    const char *id = entity_get_data(rec, 1);
    // The id is checked even after a refused column, so both diagnostics are printed.
    if (!insert && !sql_is_integer(id)) {
        print_refused(rec, "id", id ? "not a number" : "missing");
        composed.refused = true;
    }
    // A statement with no column would be invalid SQL, so it fails here.
    if (composed.refused || composed.names.empty()) {
        print_at(rec, descriptor.save_failed);
        return 0;
    }

    // Appended after every column parameter to match the final "where id =?".
    if (!insert) composed.params.push_back(sql_param::number(id));
    const std::string sql =
        insert ? insert_statement(rec, composed) : update_statement(rec, composed);
    if (recordset_execute_params(nullptr, sql.c_str(), rec->conn, composed.params) != 0) {
        print_at(rec, descriptor.save_failed);
        return 0;
    }
    if (!insert) {
        // An UPDATE that matched no row wrote nothing: the row is gone, or its
        // insert was rolled back after the record took the id.
        if (recordset_changed_rows(rec->conn) < 1) {
            print_refused(rec, "id", "no row with this id");
            print_at(rec, descriptor.save_failed);
            return 0;
        }
        return 1;
    }
    // Runs only after a successful INSERT. Its result does not change the 1 returned.
    take_new_id(rec);
    if (!descriptor.keeps_new_after_insert) rec->is_new_record = 0;
    return 1;
}

} // namespace

int entity_save(entity_record_s *rec, const char *user_id) {
    if (!rec) return 0;
    const entity_descriptor_s &descriptor = *rec->descriptor;
    // A stored record of a table written once counts as saved without running anything, and
    // before_save does not run.
    if (!rec->is_new_record && descriptor.update_notice) {
        if (*descriptor.update_notice) std::fputs(descriptor.update_notice, stdout);
        return 1;
    }
    // Runs before composing, so values it sets are the ones written.
    if (descriptor.before_save) descriptor.before_save(rec);
    return save_columns(rec, user_id, descriptor.columns, rec->is_new_record != 0);
}

// Skips update_notice and before_save and always composes an UPDATE.
int entity_update_columns(entity_record_s *rec, const char *user_id,
                          std::span<const entity_column_s> columns) {
    if (!rec) return 0;
    return save_columns(rec, user_id, columns, false);
}

int entity_delete(entity_record_s *rec) {
    if (!rec || !rec->descriptor->delete_by_id) return 0;
    const char *id = entity_get_data(rec, 1);
    // Only a value accepted by sql_is_integer is appended to the text. For example, delete_by_id
    // "delete from t where id = " and id "42" give "delete from t where id = 42;".
    if (!sql_is_integer(id)) {
        print_at(rec, rec->descriptor->delete_failed);
        return 0;
    }
    std::string sql = rec->descriptor->delete_by_id;
    sql += id;
    sql += ";";
    // The changed-row count is not read, so deleting an id that has no row still returns 1.
    if (recordset_execute(nullptr, sql.c_str(), rec->conn) != 0) {
        print_at(rec, rec->descriptor->delete_failed);
        return 0;
    }
    return 1;
}

std::optional<std::string> entity_query_value(conn_t conn, const std::optional<std::string> &sql) {
    if (!sql) return std::nullopt;
    char *out[2] = {nullptr, nullptr};
    // Slot 1 receives the value. The query helper allocates it, and this function frees it below
    // on every path past this test.
    if (!stmt_execute_query(sql->c_str(), conn, 2, out) || !out[1]) return std::nullopt;
    std::optional<std::string> value;
    try {
        value.emplace(out[1]);
    } catch (const std::bad_alloc &) {
    }
    std::free(out[1]);
    return value;
}

long entity_query_count(conn_t conn, const std::optional<std::string> &sql) {
    const std::optional<std::string> value = entity_query_value(conn, sql);
    // A value that is not a number reads as 0; for example, "17" gives 17.
    return value ? std::strtol(value->c_str(), nullptr, 10) : 0;
}

const char *entity_timestamp_expression() {
    IDialect_t dialect = get_database_dialect();
    return dialect && dialect->vptr ? dialect->vptr->getCurrentTimestampString() : nullptr;
}

void entity_print_diagnostic(const entity_record_s *rec, const char *format) {
    if (rec && format) print_at(rec, format);
}

char *entity_record_to_string(const entity_record_s *rec, const char *const *field_names,
                              buffer_t buffer) {
    if (!rec) return nullptr;
    // Slot 0 stays null, so entity_to_string gets num_items entries indexed like the slots.
    std::vector<const char *> values(rec->data.size(), nullptr);
    for (size_t column = 1; column < values.size(); ++column)
        values[column] = entity_get_data(rec, static_cast<int>(column));
    return entity_to_string(values.data(), field_names, static_cast<int>(values.size()), buffer);
}

entity_savepoint::entity_savepoint(conn_t conn, const char *name) : conn_(conn), name_(name) {
    // The savepoint is open only when the query reports success. The name is pasted into SQL, so
    // it must be a fixed word.
    open_ = stmt_execute_query(("SAVEPOINT " + name_).c_str(), conn_, -1, nullptr) != 0;
}

entity_savepoint::~entity_savepoint() {
    // Runs only while release() has not succeeded. A failure here cannot be reported from a
    // destructor.
    if (open_)
        stmt_execute_query(
            ("ROLLBACK TO SAVEPOINT " + name_ + "; RELEASE SAVEPOINT " + name_).c_str(), conn_, -1,
            nullptr);
}

bool entity_savepoint::release() {
    // A second release(), or one after a failed SAVEPOINT, returns false.
    if (!open_) return false;
    if (!stmt_execute_query(("RELEASE SAVEPOINT " + name_).c_str(), conn_, -1, nullptr))
        return false; // the destructor rolls back
    open_ = false;
    return true;
}
