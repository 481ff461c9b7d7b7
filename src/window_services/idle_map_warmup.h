#pragma once

// While the program waits for its user (the login, the menus), the main
// thread reads the database file's map a slice at a time, at each idle moment,
// so that the first reports of the session read pages already warm
// (foundation/records/map_warmup.h). At an idle moment no engine call runs on
// any handle, which that reading needs; a slice is short enough that a key
// pressed meanwhile waits a few milliseconds at most.
//
//   idle_map_warmup_start(connection_params_get_sqlite_database_name(conn));

// Starts reading the maps of `db_path` (again from the start when called
// again); nothing for a file too small to need it.
void idle_map_warmup_start(const char *db_path);

// True once every page was read, or there was nothing to read.
bool idle_map_warmup_done();
