#pragma once

// While the program waits for its user (the login, the menus), the main
// thread gets the database file ready for the first reports of the session, a
// slice at a time, at each idle moment: it opens the connection's reading
// handles that a report read in parts uses (foundation/records/parallel_select.h),
// one per slice, each mapping the file, then reads every page of all those
// maps (foundation/records/map_warmup.h). At an idle moment no engine call
// runs on any handle, which that reading needs; a slice is short enough that
// a key pressed meanwhile waits a few milliseconds at most.
//
//   idle_map_warmup_start(conn);
//   ...
//   idle_map_warmup_stop(); // before conn closes

#include "foundation/records/connection_params.h"

// Starts getting the file of `conn` ready (again from the start when called
// again); nothing for a file too small to need it. `conn` must stay open
// until idle_map_warmup_done() or idle_map_warmup_stop().
void idle_map_warmup_start(conn_t conn);

// Stops the reading where it is (before its connection closes).
void idle_map_warmup_stop();

// True once every page was read, or there was nothing to read.
bool idle_map_warmup_done();
