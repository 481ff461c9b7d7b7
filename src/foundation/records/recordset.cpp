/*
 * Record sets: each keeps its row list in a vector whose buffer, like the rows made by
 * recordset_insert_texts, lies in the set's own record_storage, so recordset_flush drops the list,
 * frees what rows added later, releases the storage at once and frees the parts it absorbed. A
 * cursor (1-based current_row with bof/eof flags) walks the list through recordset_first,
 * recordset_movenext and their kin, and the cloning helpers build new sets by walking the source's
 * cursor to its end. recordset_append_parts lists the rows of separately read sets, concatenated
 * or merged in an order, and takes ownership of those sets so that their storage lives as long as
 * this one. Counts report zero until a first row has been inserted.
 */
#include "foundation/records/recordset.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory_resource>
#include <new>
#include <string>
#include <vector>

#include "foundation/records/record_storage.h"

// num_rows is kept by insertion, recordset_append_parts and recordset_keep_first rather than
// recomputed from rows, and the cursor fields describe positions in rows.
struct recordset_s {
    // The rows read from queries, their texts and the list of every row,
    // released together.
    record_storage storage;
    // The list's buffer comes from storage, so it is swapped for an empty vector before
    // storage.release, leaving no vector pointing into released memory.
    std::pmr::vector<record_t> rows{&storage};
    // Record sets read apart whose rows this one lists (recordset_append_parts):
    // the rows lie in their storage, released with this one's.
    std::vector<recordset_t> parts;
    bool has_row_list = false; // set by the first insertion, even if rows are flushed later
    record_t actual_record = nullptr;
    fields_t fields_l = nullptr;
    // Both flags start at 1 and current_row at -1, so recordset_movenext on a set never positioned
    // returns null.
    int eof = 1;
    int bof = 1;
    int num_rows = 0;
    int num_fields = 0;
    int current_row = -1;
};

namespace {

int row_count(recordset_t rs) {
    return static_cast<int>(rs->rows.size());
}

// pos is 1-based and unchecked here: every caller has already kept it within 1..row_count.
record_t make_current(recordset_t rs, int pos) {
    rs->current_row = pos;
    rs->actual_record = rs->rows[static_cast<size_t>(pos - 1)];
    return rs->actual_record;
}

// column is 1-based and props has count entries; a column past count or without a property is not
// editable, e.g. count 3, column 4 gives false.
bool cell_editable(map_t *props, int count, int column) {
    return props != nullptr && column - 1 < count && props[column - 1] != nullptr &&
           props[column - 1]->is_editable != 0;
}

std::string text_or_empty(const char *text) {
    return text != nullptr ? text : "";
}

// A record set holding copies of the descriptors of `rs`, or null.
recordset_t alloc_with_fields_of(recordset_t rs) {
    // Descriptors are copied only when the source has some; if cloning them fails the new set is
    // freed and null returned.
    recordset_t copy = recordset_alloc();
    if (copy == nullptr) return nullptr;
    if (lomi_list_get_size(rs->fields_l) > 0) {
        fields_t fields = fields_clone(rs->fields_l);
        if (fields == nullptr) {
            recordset_free(copy);
            return nullptr;
        }
        recordset_set_fields(copy, fields);
    }
    return copy;
}

// On failure the row is freed here, so the caller must not touch it afterwards.
bool insert_or_free(recordset_t rs, record_t row) {
    if (recordset_insert(rs, row) == 1) return true;
    record_free(row);
    return false;
}

// Appends to `copy` one new row per row of `rs` (moving the cursor of `rs` past
// its last row), each text made by make_text(source row, column, &text): false
// for a value without text.
template <typename MakeText> bool copy_rows(recordset_t rs, recordset_t copy, MakeText make_text) {
    // Reused across rows; each pointer into texts stays valid until the next assign, by which time
    // recordset_insert_texts has copied it into the copy's storage.
    std::vector<std::string> texts;
    std::vector<const char *> pointers;
    for (record_t row = recordset_first(rs); row != nullptr; row = recordset_movenext(rs)) {
        const size_t columns = static_cast<size_t>(record_columns_count(row));
        // Reset per row, so a column whose make_text returns false stays a null pointer, an SQL
        // NULL in the copy.
        texts.assign(columns, std::string());
        pointers.assign(columns, nullptr);
        for (size_t column = 0; column < columns; ++column)
            if (make_text(row, static_cast<int>(column) + 1, &texts[column]))
                pointers[column] = texts[column].c_str();
        if (recordset_insert_texts(copy, static_cast<int>(columns), pointers.data()) != 1)
            return false;
    }
    return true;
}

} // namespace

recordset_t recordset_alloc() {
    return new (std::nothrow) recordset_s;
}

void recordset_free(recordset_t rs) {
    if (rs == nullptr) return;
    // Flushing first releases rows, storage and parts; the descriptor list itself is freed only
    // here.
    recordset_flush(rs);
    fields_free(rs->fields_l);
    delete rs;
}

void recordset_flush(recordset_t rs) {
    if (rs == nullptr) return;
    for (auto it = rs->rows.rbegin(); it != rs->rows.rend(); ++it)
        record_free(*it);
    // Swapping in an empty vector on the same storage hands the old buffer to a temporary that
    // dies here, before storage.release below.
    std::pmr::vector<record_t>(&rs->storage).swap(rs->rows);
    rs->storage.release();
    // The parts hold the memory of rows listed here, so they are freed only after those rows have
    // been.
    for (recordset_t part : rs->parts)
        recordset_free(part);
    rs->parts.clear();
    rs->actual_record = nullptr;
    // Empties the descriptors but keeps the list, which recordset_free frees.
    lomi_list_flush(rs->fields_l);
}

// The set owns the row only when 1 is returned; on 0 the caller still owns it.
int recordset_insert(recordset_t rs, record_t row) {
    if (rs == nullptr || row == nullptr) return 0;
    try {
        rs->rows.push_back(row);
    } catch (const std::bad_alloc &) {
        return 0;
    }
    rs->has_row_list = true;
    rs->num_rows++;
    return 1;
}

namespace {

// Makes `rs` the owner of `part`, whose rows it already lists: the part keeps
// their memory, no longer their list. `rs` takes its descriptors when it has
// none.
void take_part(recordset_t rs, recordset_t part) {
    // Swapping the part's list for an empty one means freeing the part later frees no row, only
    // its storage, where the rows lie. A part of 10 rows adds 10 to num_rows.
    rs->parts.push_back(part);
    rs->num_rows += static_cast<int>(part->rows.size());
    rs->has_row_list = rs->has_row_list || part->has_row_list;
    std::pmr::vector<record_t>(&part->storage).swap(part->rows);
    // The descriptors are moved, not copied: the part's pointer is cleared so they are freed once,
    // with rs.
    if (lomi_list_get_size(rs->fields_l) == 0 && lomi_list_get_size(part->fields_l) > 0) {
        fields_free(rs->fields_l);
        recordset_set_fields(rs, part->fields_l);
        part->fields_l = nullptr;
    }
}

// How `a` compares with `b` on `column` as the engine compares texts with its
// binary collation: NULL first, then byte by byte.
int compare_texts(const char *left, const char *right) {
    // Both null gives 0, a null left gives -1 (before), a null right gives 1.
    if (left == nullptr || right == nullptr) return (right == nullptr) - (left == nullptr);
    return std::strcmp(left, right);
}

// The same for values read as numbers: NULL first, then by value.
int compare_numbers(const char *left, const char *right) {
    if (left == nullptr || right == nullptr) return (right == nullptr) - (left == nullptr);
    // strtod reads text that is not a number as 0, so "abc" compares equal to "0".
    const double a = std::strtod(left, nullptr);
    const double b = std::strtod(right, nullptr);
    return (a > b) - (a < b);
}

// Whether `a` sorts before `b` in `order`.
bool sorts_before(record_t a, record_t b, const recordset_order &order) {
    // Keys are tried in turn and the first that differs decides; rows equal on every key give
    // false, so the merge keeps the earlier part's row.
    for (const recordset_order_key &key : order) {
        const char *left = record_column_value(a, key.column);
        const char *right = record_column_value(b, key.column);
        int sign = key.as_number ? compare_numbers(left, right) : compare_texts(left, right);
        if (key.descending) sign = -sign;
        if (sign != 0) return sign < 0;
    }
    return false;
}

} // namespace

int recordset_append_parts(recordset_t rs, const std::vector<recordset_t> &parts,
                           const recordset_order &order) {
    // Every part is checked and both vectors reserved before anything moves, so a null part, rs
    // itself or a failed reservation returns 0 with rs untouched and no later push_back can throw
    // midway.
    if (rs == nullptr) return 0;
    size_t rows = rs->rows.size();
    for (recordset_t part : parts) {
        if (part == nullptr || part == rs) return 0;
        rows += part->rows.size();
    }
    try {
        rs->parts.reserve(rs->parts.size() + parts.size());
        rs->rows.reserve(rows);
    } catch (const std::bad_alloc &) {
        return 0;
    }
    // Without an order the parts' rows follow rs's existing rows, part after part.
    if (order.empty()) {
        for (recordset_t part : parts)
            rs->rows.insert(rs->rows.end(), part->rows.begin(), part->rows.end());
    } else {
        // A few parts: the next row is the least of their first rows left, the
        // earlier part's on a tie.
        std::vector<size_t> next(parts.size(), 0);
        // Starts at rs's existing row count and takes one part row per turn. Parts A [1,3] and B
        // [2] give 1 from A, 2 from B, 3 from A; least equal to parts.size() means no candidate
        // yet.
        for (size_t taken = rs->rows.size(); taken < rows; ++taken) {
            size_t least = parts.size();
            for (size_t i = 0; i < parts.size(); ++i)
                if (next[i] < parts[i]->rows.size() &&
                    (least == parts.size() ||
                     sorts_before(parts[i]->rows[next[i]], parts[least]->rows[next[least]], order)))
                    least = i;
            rs->rows.push_back(parts[least]->rows[next[least]++]);
        }
    }
    // From here rs owns each part; the caller must not free them, as read_parts in parallel_select
    // clears its entries after a success.
    for (recordset_t part : parts)
        take_part(rs, part);
    return 1;
}

int recordset_keep_first(recordset_t rs, int count) {
    if (rs == nullptr) return 0;
    // A negative count keeps no row, one past the end keeps all; the cursor is reset because
    // actual_record could be a freed row.
    const size_t kept = static_cast<size_t>(std::clamp(count, 0, row_count(rs)));
    for (size_t i = kept; i < rs->rows.size(); ++i)
        record_free(rs->rows[i]);
    rs->num_rows -= static_cast<int>(rs->rows.size() - kept);
    rs->rows.resize(kept);
    rs->actual_record = nullptr;
    rs->current_row = -1;
    return 1;
}

int recordset_insert_texts(recordset_t rs, int count, const char *const *texts,
                           const size_t *lengths) {
    if (rs == nullptr) return 0;
    // The row is made in rs's storage; if it cannot be listed, record_free releases only what the
    // row added, its block staying until the storage is released.
    record_t row = record_from_texts_in(&rs->storage, count, texts, lengths);
    if (recordset_insert(rs, row) == 1) return 1;
    record_free(row);
    return 0;
}

int recordset_set_fields(recordset_t rs, fields_t fields) {
    if (rs == nullptr) return 0;
    // rs then owns fields, freed in recordset_free; num_fields follows its size.
    rs->fields_l = fields;
    rs->num_fields = lomi_list_get_size(fields);
    return 0;
}

fields_t recordset_get_fields(recordset_t rs) {
    return rs != nullptr ? rs->fields_l : nullptr;
}

int recordset_count(recordset_t rs) {
    // Zero until a row has been inserted, whatever num_rows holds.
    return rs != nullptr && rs->has_row_list ? rs->num_rows : 0;
}

int recordset_fields_count(recordset_t rs) {
    return rs != nullptr && rs->has_row_list ? rs->num_fields : 0;
}

int recordset_columns_count(recordset_t rs) {
    return recordset_fields_count(rs);
}

// -1 without descriptors; otherwise the 1-based position of the first exact match, or one past the
// last for an absent or null name, e.g. 4 among 3 fields.
int recordset_get_column_pos(recordset_t rs, const char *name) {
    int count = rs != nullptr ? lomi_list_get_size(rs->fields_l) : 0;
    if (count == 0) return -1;
    for (int pos = 1; pos <= count && name != nullptr; ++pos) {
        const char *field_name = field_get_name(fields_select_field(rs->fields_l, pos));
        if (field_name != nullptr && strcmp(field_name, name) == 0) return pos;
    }
    return count + 1;
}

record_t recordset_first(recordset_t rs) {
    if (rs == nullptr || rs->rows.empty()) return nullptr;
    rs->bof = 1;
    rs->eof = 0;
    return make_current(rs, 1);
}

record_t recordset_last(recordset_t rs) {
    if (rs == nullptr || rs->rows.empty()) return nullptr;
    rs->bof = 0;
    rs->eof = 1;
    return make_current(rs, row_count(rs));
}

// After the last row it returns null and sets eof; since recordset_last sets eof, a movenext right
// after it returns null at once.
record_t recordset_movenext(recordset_t rs) {
    if (rs == nullptr || rs->eof != 0) return nullptr;
    int next = rs->current_row + 1;
    if (next > row_count(rs)) {
        rs->eof = 1;
        return nullptr;
    }
    return make_current(rs, next);
}

record_t recordset_previous(recordset_t rs) {
    if (rs == nullptr || rs->bof != 0) return nullptr;
    int previous = rs->current_row - 1;
    // Stepping back from row 1 gives null and sets bof.
    if (previous <= 0 || previous > row_count(rs)) {
        rs->bof = 1;
        return nullptr;
    }
    return make_current(rs, previous);
}

// The flags change only at the first and last rows; a row between leaves them as they were.
record_t recordset_select_row_by_index(recordset_t rs, int pos) {
    if (rs == nullptr || pos <= 0 || pos > row_count(rs)) return nullptr;
    if (pos == 1) {
        rs->bof = 1;
        rs->eof = 0;
    } else if (pos == row_count(rs)) {
        rs->bof = 0;
        rs->eof = 1;
    }
    return make_current(rs, pos);
}

record_t recordset_get_current_record(recordset_t rs) {
    return rs != nullptr ? rs->actual_record : nullptr;
}

int recordset_isBOF(recordset_t rs) {
    return rs != nullptr ? rs->bof : 1;
}

int recordset_isEOF(recordset_t rs) {
    return rs != nullptr ? rs->eof : 1;
}

// Only editable values that are not NULL are copied, the other cells becoming NULL; the walk
// leaves the cursor of rs past its last row, and a set without descriptors gives a copy without
// rows.
recordset_t recordset_clone(recordset_t rs, map_t *props, int count) {
    if (rs == nullptr) return nullptr;
    recordset_t copy = alloc_with_fields_of(rs);
    if (copy == nullptr || lomi_list_get_size(rs->fields_l) == 0) return copy;
    bool ok = copy_rows(rs, copy, [&](record_t row, int column, std::string *text) {
        const char *value = record_column_value(row, column);
        if (value == nullptr || !cell_editable(props, count, column)) return false;
        *text = value;
        return true;
    });
    if (ok) return copy;
    recordset_free(copy);
    return nullptr;
}

// Each row is compared with the row of copy at the same number; an absent reference row or a NULL
// compares as an empty text. Every differing editable cell counts once and appends its row number
// and a bar, so one row may be listed several times, e.g. "2|2|5|".
int recordset_get_updated_rows_count(recordset_t rs, recordset_t copy, map_t *props, int count,
                                     buffer_t out) {
    if (out != nullptr) buffer_clear(out);
    if (rs == nullptr || copy == nullptr || props == nullptr || count <= 0) return 0;
    int changed = 0;
    int row_number = 0;
    for (record_t row = recordset_first(rs); row != nullptr; row = recordset_movenext(rs)) {
        ++row_number;
        record_t reference = recordset_select_row_by_index(copy, row_number);
        for (int column = 1; column - 1 < count; ++column) {
            if (!cell_editable(props, count, column)) continue;
            if (text_or_empty(record_column_value(row, column)) ==
                text_or_empty(record_column_value(reference, column)))
                continue;
            ++changed;
            if (out != nullptr) {
                buffer_append_string(out, std::to_string(row_number).c_str());
                buffer_append_string(out, "|");
            }
        }
    }
    if (changed > 0 && out != nullptr) {
        buffer_consume_end(out, 1);
        buffer_append_space(out, 1);
    }
    return changed;
}

recordset_t recordset_clone_selected_idxs(recordset_t rs, buffer_t idxs) {
    // The list is read up to its first NUL and split on bars; each token is a 1-based row number
    // read by atoi. "3||x|2" copies rows 3 and 2, since the empty token and x (read as 0) are
    // skipped.
    if (rs == nullptr || idxs == nullptr || buffer_len(idxs) == 0) return nullptr;
    std::string list(buffer_ptr(idxs), buffer_len(idxs));
    list.resize(strlen(list.c_str()));
    recordset_t copy = recordset_alloc();
    if (copy == nullptr) return nullptr;
    size_t start = 0;
    // The test is <= so that a last token after the final bar is still read; start then passes the
    // end.
    while (start <= list.size()) {
        size_t bar = list.find('|', start);
        if (bar == std::string::npos) bar = list.size();
        std::string token = list.substr(start, bar - start);
        start = bar + 1;
        if (token.empty()) continue;
        record_t row = recordset_select_row_by_index(rs, atoi(token.c_str()));
        if (row == nullptr) continue;
        record_t cloned = record_clone(row);
        if (cloned == nullptr || !insert_or_free(copy, cloned)) {
            recordset_free(copy);
            return nullptr;
        }
    }
    if (copy->rows.empty()) {
        recordset_free(copy);
        return nullptr;
    }
    if (lomi_list_get_size(rs->fields_l) > 0) {
        fields_t fields = fields_clone(rs->fields_l);
        if (fields == nullptr) {
            recordset_free(copy);
            return nullptr;
        }
        recordset_set_fields(copy, fields);
    }
    return copy;
}

// widths needs num_fields entries set by the caller; values only grow, in UTF-8 characters, and
// columns past num_fields are ignored.
int recordset_calculate_columns_widths_for_printing(recordset_t rs, int *widths) {
    if (rs == nullptr || rs->rows.empty() || widths == nullptr) return 0;
    for (record_t row : rs->rows) {
        int columns = std::min(record_columns_count(row), rs->num_fields);
        for (int column = 1; column <= columns; ++column) {
            const char *text = record_column_value(row, column);
            if (text == nullptr) continue;
            widths[column - 1] = std::max(widths[column - 1], text_char_count(text));
        }
    }
    return 1;
}

recordset_t recordset_clone_for_printing(recordset_t rs) {
    if (rs == nullptr || rs->rows.empty()) return nullptr;
    std::vector<int> widths(static_cast<size_t>(rs->num_fields) + 1, 0);
    recordset_calculate_columns_widths_for_printing(rs, widths.data());
    recordset_t copy = alloc_with_fields_of(rs);
    if (copy == nullptr) return nullptr;
    bool ok = copy_rows(rs, copy, [&](record_t row, int column, std::string *text) {
        const char *value = record_column_value(row, column);
        if (value == nullptr) return false;
        // Padded with blanks to the column's width in characters, not bytes.
        const int width = column <= rs->num_fields ? widths[static_cast<size_t>(column - 1)] : 0;
        *text = value;
        text->append(static_cast<size_t>(std::max(0, width - text_char_count(value))), ' ');
        return true;
    });
    if (ok) return copy;
    recordset_free(copy);
    return nullptr;
}

int recordset_dump_to_file(recordset_t rs, const char *separator, const char *file_name) {
    // This positions the cursor and gives 1 for an empty set or one without descriptors. Every
    // name and value is followed by the separator, the last too: fields a, b give "a|b|" then a
    // newline. Any write or close error gives 1.
    if (recordset_first(rs) == nullptr || rs->num_fields == 0) return 1;
    if (separator == nullptr) separator = "|";
    if (file_name == nullptr) file_name = "report.csv";
    FILE *file = fopen(file_name, "w");
    if (file == nullptr) {
        printf("There has been an error opening your file");
        return 1;
    }
    for (int pos = 1; pos <= rs->num_fields; ++pos)
        fprintf(file, "%s%s",
                text_or_empty(field_get_name(fields_select_field(rs->fields_l, pos))).c_str(),
                separator);
    fputs("\n", file);
    for (record_t row = recordset_first(rs); row != nullptr; row = recordset_movenext(rs)) {
        int columns = record_columns_count(row);
        for (int column = 1; column <= columns; ++column)
            fprintf(file, "%s%s", text_or_empty(record_column_value(row, column)).c_str(),
                    separator);
        fputs("\n", file);
    }
    bool failed = ferror(file) != 0;
    failed = fclose(file) != 0 || failed;
    return failed ? 1 : 0;
}
