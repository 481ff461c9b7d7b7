/*
 * Carries out the start-up that needs no window. tendalux_prepare_registry makes a registry with
 * the form stack, the last-error record and a property list, and installs it as the current
 * context. The configuration step then fills that property list from the file beside the
 * executable, builds a connection from it and checks it. It registers the connection with a
 * matching dialect and loads the business settings through it. The prepare step must run first,
 * because read_properties_file works on the property list of get_global_app_objects().
 */
#include "app/app_startup.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/config/cfgtools.h"
#include "foundation/dialect/postgres_dialect.h"
#include "foundation/dialect/sqlite_dialect.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "foundation/settings/bizcfg.h"
#include "foundation/text/paths.h"

namespace {

// The line size handed to the configuration reader together with the file path.
constexpr int CONFIG_LINE_SIZE = 1024;

// Says what went wrong on the standard error (in English, for whoever started
// the program from a terminal) and keeps the words the user sees in the error
// box in the last-error record.
void startup_failed(objects_t registry, int number, const std::string &console,
                    const std::string &user_text) {
    std::fprintf(stderr, "tendalux: %s\n", console.c_str());
    // The user text goes in as the argument of "%s", never as the format, so a path holding '%' is
    // shown as it is.
    inv_error_bean_set_data(objects_get_error_bean(registry), number, nullptr, "%s",
                            user_text.c_str());
}

// The non-empty pieces of `text` between dots.
std::vector<std::string> dot_pieces(const char *text) {
    std::vector<std::string> pieces;
    std::string piece;
    // Example: "conf/inv.cfg" gives "conf/inv" and "cfg"; "..inv..cfg." also gives "inv" and
    // "cfg", because empty pieces are dropped; an empty text gives none.
    for (const char *c = text; *c; ++c) {
        if (*c == '.') {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += *c;
        }
    }
    // The last piece has no dot after it, so it is kept here.
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

std::string executable_folder() {
    char path[512] = "";
    // The result is empty when the path is null, empty or has no slash; otherwise the folder keeps
    // its slash, e.g. "/opt/app/tendalux" gives "/opt/app/".
    const char *exe = portable_functions_GetExecutablePath(path);
    if (!exe || !*exe) return {};
    const std::string full(exe);
    const auto slash = full.rfind('/');
    return slash == std::string::npos ? std::string{} : full.substr(0, slash + 1);
}

// True when the database holds the schema: its settings table can be read.
bool has_schema(conn_t conn) {
    recordset_t rs = recordset_alloc();
    // A recordset that cannot be made counts as no schema.
    if (!rs) return false;
    // Only a return of 0 counts and the count itself is not looked at, so an empty settings table
    // still passes.
    const bool ok = recordset_select(rs, "select count(*) from settings", conn) == 0;
    recordset_free(rs);
    return ok;
}

// Registers the connection and the dialect that matches it; gives the
// connection, which the registry then owns.
conn_t register_connection(objects_t registry, conn_t conn) {
    // The registry takes the connection first, so every later step leaves it owned.
    objects_set<&connection_params_free>(registry, conn);
    IDialect_t dialect = nullptr;
    // The kind of connection picks the dialect. The registry keeps the variant, and the connection
    // and the context get its base.
    if (connection_params_is_server_based(conn)) {
        postgres_dialect_t variant = postgres_dialect_alloc();
        objects_set<&postgres_dialect_free>(registry, variant);
        dialect = postgres_dialect_get_base(variant);
    } else {
        SQLiteDialect_t variant = sqlite_dialect_alloc();
        objects_set<&sqlite_dialect_free>(registry, variant);
        dialect = sqlite_dialect_get_base(variant);
    }
    connection_params_set_database_dialect(conn, dialect);
    // The one-shot jobs run before the windows open and already write rows
    // that need the dialect's current time.
    if (app_context_s *context = app_context_current(); context && context->app_objects == registry)
        context->app_db_dialect = dialect;
    // Goes to standard output, unlike the failure messages.
    std::printf("starting global connection %s...\n",
                connection_params_is_server_based(conn) ? "PG" : "sqlite3");
    std::printf("C-M middle click showing wxwidgets version\n");
    return conn;
}

} // namespace

bool tendalux_prepare_registry(app_context_s &ctx) {
    // Kiosk mode and no dialect are set before anything can fail, so the context holds them even
    // when false is returned.
    ctx.mode = ea_KIOSK;
    ctx.app_db_dialect = nullptr;
    objects_t objs = objects_alloc();
    if (!objs) return false;
    bool ok = true;
    frame_mngr_t stack = frm_mngr_alloc();
    // Each object is made only while ok holds. An object the registry did not take is freed on the
    // spot; the ones it took are freed by objects_free below.
    if (!stack || !objects_set<&frm_mngr_free>(objs, stack)) {
        if (stack) frm_mngr_free(stack);
        ok = false;
    }
    inv_error_bean_t bean = ok ? inv_error_bean_alloc() : nullptr;
    if (ok && (!bean || !objects_set_error_bean(objs, bean))) {
        inv_error_bean_free(bean);
        ok = false;
    }
    properties_set_t props = ok ? properties_list_alloc() : nullptr;
    if (ok && (!props || !objects_set<&properties_list_free>(objs, props))) {
        properties_list_free(props);
        ok = false;
    }
    if (!ok) {
        // Frees the objects registered so far; ctx.app_objects is not set and nothing is
        // installed.
        objects_free(objs);
        return false;
    }
    ctx.app_objects = objs;
    // Installed only once all three objects are in the registry, so the context never points at a
    // half-built registry.
    app_context_install(&ctx);
    return true;
}

void tendalux_release_registry(app_context_s &ctx) {
    // Freed while still installed: releasing an object may reach the context.
    objects_free(ctx.app_objects);
    ctx.app_objects = nullptr;
    ctx.app_db_dialect = nullptr;
    // Clears the process context only when it is this one, so another installed context is left
    // alone.
    if (app_context_current() == &ctx) app_context_clear();
}

std::string tendalux_config_file_path(const std::string &executable_path, const char *file_name) {
    // Example: "/opt/app/tendalux" with "inv.cfg.bak" gives "/opt/app/inv.cfg"; "inv" alone gives
    // an empty path.
    const auto slash = executable_path.rfind('/');
    if (slash == std::string::npos || !file_name) return {};
    const std::vector<std::string> pieces = dot_pieces(file_name);
    if (pieces.size() < 2) return {};
    return executable_path.substr(0, slash + 1) + pieces[0] + "." + pieces[1];
}

int read_properties_file(const char *file_name, int *pairs_read) {
    // The property list comes from the global registry, not from a parameter.
    properties_set_t props = objects_get<&properties_list_free>(get_global_app_objects());
    const std::string folder = executable_folder();
    if (folder.empty()) {
        std::fputs("tendalux: the folder of the executable cannot be found\n", stderr);
        // Returns before reading and leaves `pairs_read` unchanged.
        return 1;
    }
    // Set before the count is taken, like config-file-fullname, so neither key ever counts as a
    // pair from the file.
    properties_list_set(props, "bin-path", folder.c_str());
    // The path helper wants a file name after the folder; any name serves.
    const std::string config = tendalux_config_file_path(folder + "tendalux", file_name);
    if (config.empty()) {
        std::fprintf(stderr,
                     "tendalux: the configuration file name %s needs a name and an extension\n",
                     file_name ? file_name : "");
        return 1;
    }
    properties_list_set(props, "config-file-fullname", config.c_str());
    // The pair count is how much the list grows across the read.
    const int before = properties_list_count(props);
    const int result = readcfg_put_init_file_to_tendalux_object(config.c_str(), CONFIG_LINE_SIZE);
    // Written even when the read fails.
    if (pairs_read) *pairs_read = properties_list_count(props) - before;
    if (result != 0)
        std::fprintf(stderr, "tendalux: cannot read the configuration file %s\n", config.c_str());
    // The defaults are added whether or not the read succeeded.
    after_reading_properties_file(props);
    return result;
}

void after_reading_properties_file(properties_set_t properties) {
    // A value the file already gave is kept.
    if (!properties_list_get(properties, "force_search_string_to_upper_for_queries"))
        properties_list_set(properties, "force_search_string_to_upper_for_queries", "false");
}

bool tendalux_sqlite_is_chosen(properties_set_t properties) {
    const char *sqlite = properties_list_get(properties, "sqlite");
    // strncmp compares 4 characters, so "true" and "trueish" choose SQLite while "True" and "yes"
    // do not. Without sql_file_name the answer is false whatever "sqlite" says.
    return sqlite && properties_list_get(properties, "sql_file_name") &&
           std::strncmp(sqlite, "true", 4) == 0;
}

app_mode_enum tendalux_mode_from_outlet_type(const char *type) {
    if (!type) return ea_KIOSK;
    // Prefix tests in order: "storefront" gives store, "retailseller2" gives retail seller, and
    // "Store" gives kiosk.
    if (std::strncmp(type, "store", 5) == 0) return ea_STORE;
    if (std::strncmp(type, "retailseller", 12) == 0) return ea_RETAILSELLER;
    return ea_KIOSK;
}

void tendalux_read_configuration_file_and_load_database_support(objects_t registry,
                                                                const char *file_name) {
    properties_set_t props = objects_get<&properties_list_free>(registry);
    // Both the property list and the form stack must already be in the registry, as
    // tendalux_prepare_registry leaves them.
    if (!props || !objects_search(registry, &frm_mngr_free)) {
        std::fputs("tendalux_read_configuration_file_and_load_database_support, could not create "
                   "some objects\n",
                   stderr);
        startup_failed(registry, appStartUpErr,
                       "the program could not set itself up (out of memory)",
                       "El programa no pudo iniciarse: falta memoria.");
        return;
    }
    int pairs = 0;
    // A failed read covers a missing executable folder, a file name without base or extension, and
    // an unreadable file. The message names the full path when it was set, otherwise the bare
    // name.
    if (read_properties_file(file_name, &pairs) != 0) {
        std::fputs("configuration file without any data\n", stderr);
        const char *path = properties_list_get(props, "config-file-fullname");
        const std::string where = path ? path : (file_name ? file_name : "");
        startup_failed(registry, appStartUpErr,
                       "no configuration: " + where +
                           " is missing or unreadable (the configuration file is looked for "
                           "beside the executable)",
                       "No se puede leer el archivo de configuracion:\n" + where);
        return;
    }
    const std::string config = properties_list_get(props, "config-file-fullname");
    // The file was read but added no key to the list.
    if (pairs == 0) {
        std::fputs("configuration file without the needed values\n", stderr);
        startup_failed(registry, appStartUpErr, "the configuration file " + config + " is empty",
                       "El archivo de configuracion no tiene datos:\n" + config);
        return;
    }

    const bool sqlite = tendalux_sqlite_is_chosen(props);
    const char *db_file = properties_list_get(props, "sql_file_name");
    const char *server = properties_list_get(props, "cadena_conexion");
    conn_t conn = nullptr;
    // SQLite wins when both are set. With neither, no connection is made and the no-database
    // branch below reports it.
    if (sqlite)
        conn = connection_params_alloc(nullptr, db_file);
    else if (server)
        conn = connection_params_alloc(server, nullptr);

    // Only a file database is checked for the settings table. The connection is freed here because
    // the registry does not hold it yet.
    if (conn && !connection_params_is_server_based(conn) && !has_schema(conn)) {
        connection_params_free(conn);
        std::fputs("NO global connection ...\n", stderr);
        startup_failed(registry, appStartUpErr,
                       std::string("the database ") + db_file +
                           " has no schema; build it from db/schema.sql and db/seed.sql",
                       std::string("La base de datos no tiene las tablas del sistema:\n") +
                           db_file);
        return;
    }
    // The reason depends on the configuration. SQLite may be chosen but fail to open, or a server
    // string may be given, which gets appIncorrectVersionErr. Otherwise no database is named.
    if (!conn) {
        std::fputs("NO global connection ...\n", stderr);
        std::fprintf(stderr, "the required connection was %s...\n", sqlite ? "sqlite3" : "PG");
        if (sqlite)
            startup_failed(registry, appStartUpErr,
                           std::string("no database: the file ") + db_file + " named in " + config +
                               " is missing or does not open",
                           std::string("No se puede abrir la base de datos:\n") + db_file);
        else if (server)
            startup_failed(registry, appIncorrectVersionErr,
                           "the configuration " + config +
                               " asks for a database server, which this program cannot use; "
                               "set sqlite=true and sql_file_name",
                           "Esta version solo trabaja con una base de datos SQLite "
                           "(sqlite=true y sql_file_name en la configuracion). Para una base de "
                           "datos en un servidor consulte al soporte del sistema.");
        else
            startup_failed(registry, appStartUpErr,
                           "the configuration " + config +
                               " names no database; set sqlite=true and sql_file_name",
                           "La configuracion no indica la base de datos:\n" + config);
        return;
    }

    // Registers the connection and its dialect before the settings load, which reads through this
    // connection.
    register_connection(registry, conn);
    // The settings are the enabled rows of the settings table, read with TENDALUX_SETTINGS_QUERY.
    objects_set<&bizcfg_free>(registry, bizcfg_alloc(conn, TENDALUX_SETTINGS_QUERY));
}
