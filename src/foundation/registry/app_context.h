#pragma once

// The few process-wide facts the business layer reads: the registry, the SQL
// dialect of the open connection and the application mode. The application
// object owns an app_context_s and installs it at start-up; tests install their
// own (see tests/support/app_context_fixture.h). The core never owns it.
//
// With no context installed the accessors give null, and the mode tests false.

#include "foundation/registry/objects.h"

struct IDialect;
using IDialect_t = IDialect *;

enum app_mode_enum { ea_KIOSK = 0, ea_STORE = 1, ea_RETAILSELLER = 2 };

struct app_context_s {
    objects_t app_objects = nullptr;     // the registry
    IDialect_t app_db_dialect = nullptr; // null while no connection is open
    app_mode_enum mode = ea_KIOSK;       // kiosk until the configuration says otherwise
};

// Makes `ctx` (may be null) the process's context and gives the previous one.
// The caller keeps ownership and must keep `ctx` alive while installed.
app_context_s *app_context_install(app_context_s *ctx);

// Uninstalls the current context; the accessors then give null / false.
void app_context_clear();

// The installed context, or null.
app_context_s *app_context_current();

objects_t get_global_app_objects();
IDialect_t get_global_app_db_dialect();
IDialect_t get_database_dialect();
bool get_global_app_mode_is_kiosk_mode();
bool get_global_app_mode_is_store_mode();
bool get_global_app_mode_is_retail_seller_mode();
