#pragma once

// Readers of configuration: the key=value file into the program's property
// list, a file into a line file or a callback, and database rows into a
// callback.
//
// File format, line by line (a line longer than `max` - 1 characters is read
// as several lines):
//   1. trim " \r\n\t" from both ends;
//   2. skip an empty line or one starting with "#" or ";";
//   3. cut the line at its first "#";
//   4. split at the first "=" (a line without one is ignored); key and value are
//      each trimmed of spaces only, and the value may hold further "=".
// Every pair is appended, so the first occurrence of a key is the one found.

#include "foundation/config/file_object.h"
#include "foundation/records/connection_params.h"

enum readcfg_error_e {
    READCFG_ERROR_NONE = 0,
    READCFG_ERROR_SYNTAXIS = -1,
    READCFG_ERROR_MEMORY = -2,
    READCFG_ERROR_FILETOOLONG = -3,
    READCFG_ERROR_OPENFILE = -4,
};

// Row callback: (user data, key, value, error number) -> nonzero to go on, 0 to stop.
using pfn_setentry = int (*)(void *user, const char *key, const char *value, int error);
// Line callback: (user data, line) -> int (the result is not used).
using pfn_setentry2 = int (*)(void *user, const char *line);

// Appends every pair of the file to the property list held in the registry
// (under properties_list_free). 0 when the whole file was read; 1 when the name
// is null or empty, the file cannot be opened or read (pairs read before a read
// error stay in the list).
int readcfg_put_init_file_to_tendalux_object(const char *file_name, int max);

// Sets the line file's marks to "#" and "=" and appends every line of the file,
// trimmed of " \r\n\t", marked as a comment when it starts with "#". 0 on
// success, 1 when the file cannot be read.
int readcfg_read_file_settings(file_object_t fo, const char *file_name, int max);

// Runs `query` on `conn` and calls `callback` for each row in order with column
// 1 as key and column 2 as value, stopping when the callback gives 0. When the
// query is null or empty or fails, calls it once with null key and value and
// READCFG_ERROR_OPENFILE. 0 when the query ran, 1 otherwise.
int readcfg_read_db_settings(conn_t conn, const char *query, pfn_setentry callback, void *user);

// Reads the file with steps 1 to 3 of the format and hands each remaining
// non-empty line, its comment cut off, to `callback`. 0 on success, 1 when the
// file cannot be read.
int readcfg_read_file_settings_by_line(const char *file_name, int max, pfn_setentry2 callback,
                                       void *user);
