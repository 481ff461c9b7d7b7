#pragma once

// Reading one large result in parts at once, each part on a handle of its own
// (a report over the whole catalogue, split into ranges of its products), so
// that the engine's work and the copying of the rows share the processor's
// cores.
//
// The parts read one state of the file: the connection holds a read
// transaction from before the first part starts until the last one ends, and
// no other program can commit while it does. A part that cannot start at once
// because another program is about to commit makes every part run again, one
// after another, on the connection itself (still inside its transaction):
// nobody waits for anybody else.

#include <string>
#include <vector>

#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// Into how many parts a caller splits a large result: one per core this
// process may run on, at most one more than the connection's reading handles.
int parallel_select_parts();

// Runs the select statements `parts` (each run AS GIVEN: see statement.h) and
// appends their rows to `rs` in the order of the parts, as if one statement
// had given them all: the first row found makes the descriptors. With an
// `order`, each part being sorted in it, their rows are merged in that order
// instead (recordset_append_parts). The first part runs on the connection
// itself, the others each on one of its reading handles
// (connection_params_reader).
// It runs them one after another on the connection alone when there is one
// part, more parts than handles, the connection is already inside a
// transaction, or the file is in write-ahead log mode (where a read
// transaction would not hold the other handles to its state).
// 0 on success, and for a server-based connection or one without a handle
// (nothing runs); 1 on an SQL error in any part (its message on the error
// stream), a null record set or connection, or when memory runs out, and no
// row is appended then.
int recordset_select_parts(recordset_t rs, const std::vector<std::string> &parts, conn_t conn,
                           const recordset_order &order = {});
