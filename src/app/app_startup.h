#pragma once

// The start-up steps that need no window: the registry of a run, the
// configuration file found beside the executable, the database connection
// with its dialect and the business settings, and the installation mode. The
// application object runs them before it opens the login window; a run
// without a display runs them for the one-shot command-line jobs.
//
// Every failure is said on the standard error and put into the registry's
// last-error record (number appStartUpErr, or appIncorrectVersionErr for a
// server database), whose text the application shows in a box when it can.

#include <string>

#include "entities/errors/inv_errno.h"
#include "foundation/config/properties.h"
#include "foundation/registry/app_context.h"

// The number of the last error of a failed start-up; the last one of the
// business layer's range, kept for the application.
inline constexpr Err appStartUpErr = contrErrorClass | 0xFF; // 511

// The configuration file read when the command line names none.
inline constexpr const char *TENDALUX_DEFAULT_CONFIG_FILE = "inv.cfg";

// The query of the business settings loaded at start-up.
inline constexpr const char *TENDALUX_SETTINGS_QUERY =
    "select var, value from settings where enable=1";

// Fills `ctx` for a run: kiosk mode, a new registry holding the form stack, the
// last-error record and an empty property list, installed as the process's
// context. False when any of them cannot be made (nothing is left installed).
bool tendalux_prepare_registry(app_context_s &ctx);

// Frees every object of the registry, least recent first, and uninstalls the
// context. Harmless when nothing was prepared.
void tendalux_release_registry(app_context_s &ctx);

// The configuration file that `file_name` names, as a full path: the name is cut
// at "."; its first non-empty piece is the base name and the next one the
// extension (further pieces are ignored), and the file is always looked for
// below the folder of `executable_path` ("conf/x.cfg" is the sub-folder conf
// there). Empty when the executable path has no folder, or the name has no
// base name or no extension.
std::string tendalux_config_file_path(const std::string &executable_path, const char *file_name);

// Puts "bin-path" (the executable's folder, ending in "/") and
// "config-file-fullname" into the registry's property list, then reads the
// configuration file into it and adds the defaults. 0 when the file was read,
// 1 otherwise (with a line on the standard error saying which file). The
// number of pairs the file gave goes to `pairs_read` when it is not null.
int read_properties_file(const char *file_name, int *pairs_read = nullptr);

// Adds "force_search_string_to_upper_for_queries" = "false" when the list does
// not hold the key.
void after_reading_properties_file(properties_set_t properties);

// The configuration and database step: reads the configuration file, opens the
// database it names and registers the connection, its dialect (also stored in
// the connection, and in the installed context when `registry` is its
// registry) and the business settings. Without a connection in the
// registry afterwards the step failed, and the last-error record says why: the
// file could not be read or holds nothing, names no database, the database file
// does not open, or the database has no schema.
void tendalux_read_configuration_file_and_load_database_support(objects_t registry,
                                                                const char *file_name);

// True when "sqlite" begins with "true" (case-sensitive) and "sql_file_name" is set.
bool tendalux_sqlite_is_chosen(properties_set_t properties);

// The installation mode that "retail_outlet_type" asks for: store when the
// value begins with "store", retail seller when it begins with "retailseller"
// (case-sensitive), otherwise (or absent) kiosk.
app_mode_enum tendalux_mode_from_outlet_type(const char *retail_outlet_type);
