#pragma once

// A record set is the in-memory result of a query: its rows (each a record_t of
// text values), its column descriptors, and a cursor over the rows.
//
// Navigation is 1-based. The usual loop:
//
//   for (record_t row = recordset_first(rs); row != nullptr; row = recordset_movenext(rs))
//       use(record_column_value(row, 1));
//
// recordset_first sets the start mark (BOF) and clears the end mark (EOF);
// moving past the last row sets EOF and gives null. Moving forward never clears
// BOF and moving back never clears EOF. The record set owns its rows, their
// values and its descriptors; the texts the accessors give belong to it.
//
// Running SQL into a record set: foundation/records/statement.h, and for
// statements that carry typed values, foundation/records/sql_safe.h.

#include <vector>

#include "foundation/records/field.h"
#include "foundation/records/record.h"
#include "foundation/text/buffer.h"

struct recordset_s;
using recordset_t = recordset_s *;

// Column properties of an editable grid: one entry per column from the first.
enum inv_edit_column_enum : int { ec_STRING = 0, ec_NUMBER = 1, ec_FLOAT = 2, ec_BOOL = 3 };
struct _map {
    int is_editable; // nonzero when the column may be edited
    inv_edit_column_enum edit_col_type;
};
using column_prop = _map;
using map_t = _map *;

// New empty record set (BOF and EOF set, no rows, no descriptors); null when
// memory runs out.
recordset_t recordset_alloc();
void recordset_free(recordset_t rs); // accepts null

// Releases every descriptor and every row; counters and marks stay as they were.
void recordset_flush(recordset_t rs);

// Appends a row, which the record set then owns; 1 on success, 0 for a null row.
int recordset_insert(recordset_t rs, record_t row);

// Appends a row holding copies of `count` texts (a null text is an SQL NULL),
// made in the record set's own storage: how a query's rows are read. With
// `lengths`, lengths[i] is strlen(texts[i]) for each text that is not null.
// 1 on success, 0 when memory runs out.
int recordset_insert_texts(recordset_t rs, int count, const char *const *texts,
                           const size_t *lengths = nullptr);

// One column of an order of rows (1-based): its texts as the engine sorts them
// with its binary collation (NULL first, then byte by byte), or with
// `as_number` its values read as numbers (NULL first); `descending` reverses
// either. An order's first key first, then the next on a tie...
struct recordset_order_key {
    int column;
    bool as_number = false;
    bool descending = false;
};
using recordset_order = std::vector<recordset_order_key>;

// Appends the rows of `parts`, record sets read apart (on other threads, say),
// in order, without copying them, and takes the parts over: they are freed
// when `rs` is flushed or freed, and must not be used any more. `rs` takes the
// descriptors of the first part that has some when it has none. With an
// `order`, the parts being each sorted in it, their rows are merged in that
// order instead, the earlier part's first on a tie. 1 on success; 0 for a null
// record set or a part that is `rs`, or when memory runs out, and then no part
// is taken.
int recordset_append_parts(recordset_t rs, const std::vector<recordset_t> &parts,
                           const recordset_order &order);

// Keeps the first `count` rows and releases the others; the current row is
// none afterwards. 1 on success, 0 for a null record set.
int recordset_keep_first(recordset_t rs, int count);

// Installs the descriptor list (owned from then on) and sets the field count.
// A descriptor list installed before is not released. Gives 0.
int recordset_set_fields(recordset_t rs, fields_t fields);
fields_t recordset_get_fields(recordset_t rs);

// Number of rows inserted; 0 for null.
int recordset_count(recordset_t rs);

// Number of descriptors, but 0 while the record set has never had a row: a
// result without rows reports no columns.
int recordset_fields_count(recordset_t rs);
int recordset_columns_count(recordset_t rs);

// 1-based position of the first column named exactly `name`; -1 when there are
// no descriptors; the descriptor count + 1 (a column whose values read as null)
// when no name matches.
int recordset_get_column_pos(recordset_t rs, const char *name);

record_t recordset_first(recordset_t rs);
record_t recordset_last(recordset_t rs);
record_t recordset_movenext(recordset_t rs);
record_t recordset_previous(recordset_t rs);
// Makes row `pos` current. Position 1 sets BOF and clears EOF; the last
// position clears BOF and sets EOF; other positions leave the marks alone.
record_t recordset_select_row_by_index(recordset_t rs, int pos);
record_t recordset_get_current_record(recordset_t rs);
int recordset_isBOF(recordset_t rs);
int recordset_isEOF(recordset_t rs);

// Reference copy for finding edited cells: same rows and descriptors, but a
// column keeps its texts only when props[j - 1] exists (j - 1 < count) and is
// editable; other columns hold values without text. Null for a null record set.
recordset_t recordset_clone(recordset_t rs, map_t *props, int count);

// Number of editable cells whose text differs between `rs` and its reference
// `copy` (a null text counts as the empty text). With `out`, the buffer is
// emptied and receives the row number of each differing cell followed by "|";
// when something differed the last "|" is replaced by one zero byte ("1|3\0").
int recordset_get_updated_rows_count(recordset_t rs, recordset_t copy, map_t *props, int count,
                                     buffer_t out);

// Copies of the rows whose numbers are listed in `idxs` as text separated by
// "|" (a row listed twice is copied twice), with copies of the descriptors.
// Null when nothing was listed or no listed row exists.
recordset_t recordset_clone_selected_idxs(recordset_t rs, buffer_t idxs);

// Raises widths[i - 1] to the character length of the longest text of column i,
// for the columns that have a descriptor; the caller zeroes the array and
// gives it one entry per descriptor. 1 on success, 0 without rows.
int recordset_calculate_columns_widths_for_printing(recordset_t rs, int *widths);

// A copy in which every text of a column is padded with blanks to the width of
// the column's longest text; null without rows.
recordset_t recordset_clone_for_printing(recordset_t rs);

// Writes the column names, then every row, each item followed by `separator`
// ("|" when null) and each line ended by a line end, to `file_name`
// ("report.csv" when null). A value without text is written as the empty text.
// 0 on success; 1 without rows or columns, or when the file cannot be written.
int recordset_dump_to_file(recordset_t rs, const char *separator, const char *file_name);
