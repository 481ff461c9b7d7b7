#pragma once

// A write that holds only while the row still is what the operation relies
// on: one UPDATE whose WHERE names that state (a note's link still NULL, a
// purchase still unpaid). The engine's count of changed rows decides: of two
// tills writing the same row, the second finds the row changed, writes
// nothing and is told so, where a read followed by a write would let it
// overwrite what the first stored.
//
//   switch (operation_update_if(conn,
//           "update credit_notes set sale_target_document_id = ?, updated_by = ?, "
//           "updated_at = PNOW where id = ? and sale_target_document_id is null",
//           {sale_id, user_id, note_id})) { ... }

#include <vector>

#include "foundation/records/connection_params.h"
#include "foundation/records/sql_safe.h"

enum class conditional_update {
    done,    // the row was as expected and is written
    refused, // no row was as expected: nothing is written
    failed,  // the statement failed (or wrote more than the one row it names)
};

// Runs the one UPDATE `sql` with its "?" bound to `params`. The word PNOW in
// `sql` stands for the dialect's "now" (for updated_at); without a dialect the
// statement does not run and the result is failed.
conditional_update operation_update_if(conn_t conn, const char *sql,
                                       const std::vector<sql_param> &params);
