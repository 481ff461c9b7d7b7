#pragma once

// SQL functions every connection of the program has, which name a product's
// attributes by their ids from the small naming tables:
//
//   name_of('sizes', id)                      the desc1 of that size; the same
//                                             for 'colors', 'biz_segments',
//                                             'biz_seasons' and 'biz_materials'
//   name_of('biz_lines', line, subline)       the name of the business line
//   short_name_of('biz_lines', line, subline) and its short name, by the line
//                                             and subline codes as numbers (a
//                                             category's own line is subline 0,
//                                             its code "00")
//
// NULL when an id is NULL or names no row, as a left join on the table gives.
// Each function reads its table once per run of the statement that calls it
// (the table's name is a constant of the statement), so a report over the
// whole catalogue looks its names up in memory instead of searching the
// table for every product. Another table name is an SQL error.

#include <sqlite3.h>

// Registers the functions on `db`. SQLITE_OK, or the engine's error code.
int naming_functions_register(sqlite3 *db);
