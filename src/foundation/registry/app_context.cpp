/*
 * Holds one process-wide pointer to the installed application context; every accessor reads
 * through it and gives null or false while none is installed.
 */
#include "foundation/registry/app_context.h"

namespace {
// Read and written from the window thread only, like the rest of the registry.
app_context_s *installed_context = nullptr;
} // namespace

// Nothing is freed here; the previous context is given back so the caller can restore it.
app_context_s *app_context_install(app_context_s *ctx) {
    app_context_s *previous = installed_context;
    installed_context = ctx;
    return previous;
}

void app_context_clear() {
    installed_context = nullptr;
}

app_context_s *app_context_current() {
    return installed_context;
}

objects_t get_global_app_objects() {
    return installed_context ? installed_context->app_objects : nullptr;
}

IDialect_t get_global_app_db_dialect() {
    return installed_context ? installed_context->app_db_dialect : nullptr;
}

IDialect_t get_database_dialect() {
    return get_global_app_db_dialect();
}

bool get_global_app_mode_is_kiosk_mode() {
    return installed_context && installed_context->mode == ea_KIOSK;
}

bool get_global_app_mode_is_store_mode() {
    return installed_context && installed_context->mode == ea_STORE;
}

bool get_global_app_mode_is_retail_seller_mode() {
    return installed_context && installed_context->mode == ea_RETAILSELLER;
}
