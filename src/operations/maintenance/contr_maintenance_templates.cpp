/*
 * Stores the whole text of a template file as a row of `resources`, and writes the stored
 * sale-ticket row back to a file. The save reads the file first and keeps the text in a buffer
 * that is zeroed when the function leaves. Inside one transaction it then loads or prepares the
 * resource by name, sets its value, saves it, writes the audit row and commits. The fetch opens no
 * transaction: it runs one fixed-name query, then appends to the file.
 */
#include "operations/maintenance/contr_maintenance_templates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "operations/operation_error.h"
#include "entities/notes/inv_resource.h"
#include "entities/record/entity_record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/text/whole_file.h"
#include "operations/transaction.h"
#include "operations/maintenance/contr_maintenance_audit.h"

namespace {

// Lets resource_ptr free the record with inv_resource_free, so each early return in the save
// releases it.
struct resource_deleter {
    void operator()(inv_resource_s *rec) const { inv_resource_free(rec); }
};
using resource_ptr = std::unique_ptr<inv_resource_s, resource_deleter>;

// Wipes the template text before its storage goes.
struct wiped_text {
    std::string text;
    // Overwrites each character of the string's current contents with '\0' before the string's
    // destructor releases its storage.
    ~wiped_text() { std::fill(text.begin(), text.end(), '\0'); }
};

// The resource named `name` ready to save: loaded when it exists, else new.
resource_ptr resource_named(conn_t conn, const char *name) {
    resource_ptr rec(inv_resource_alloc(conn));
    if (!rec) return rec;
    std::optional<std::string> id = entity_query_value(
        conn, sql_fill("select id from resources where name=PNAME;", {{"PNAME", SQL_TEXT, name}}));
    // A row that is found and loaded is returned as loaded, so saving it updates that row. No row,
    // or a load that fails, falls through to a new record carrying the name and the template type.
    if (id && inv_resource_load(rec.get(), id->c_str()) == 1) return rec;
    inv_resource_data_free(rec.get());
    inv_resource_set_new_instance(rec.get());
    INV_RESOURCE_SET_NAME(rec.get(), name);
    INV_RESOURCE_SET_TYPE(rec.get(), RESOURCE_TYPE_TEMPLATE);
    return rec;
}

} // namespace

int contr_maintenance_save_printer_template_file_to_database(conn_t conn, const char *resource_name,
                                                             const char *file_name,
                                                             const char *user_id, Err *err) {
    std::optional<std::string> read = read_whole_text_file(file_name);
    if (!read) {
        std::fprintf(stderr, "Err\ncontr_maintenance_put_template_file error reading file %s\n",
                     file_name ? file_name : "(null)");
        return OPERATION_FAIL(err, contrMaintenanceErrCannotReadFile, "%s",
                              "No se pudo leer el archivo de la plantilla");
    }
    wiped_text content{std::move(*read)};

    OperationTransaction tx(conn);
    // A transaction that did not open, or a null resource name, leaves rec empty, which ends in
    // contrMaintenanceErrStatementFailed below.
    resource_ptr rec =
        tx.is_open() && resource_name ? resource_named(conn, resource_name) : nullptr;
    if (rec) INV_RESOURCE_SET_VALUE(rec.get(), content.text.c_str());
    bool saved = rec && inv_resource_save(rec.get(), user_id) == 1;
    if (saved)
        std::printf("contr_maintenance_put_template_file rsc_id=%s\n",
                    INV_RESOURCE_GET_ID(rec.get()));
    // Short-circuit order: the audit row is written only after a successful save, and the commit
    // runs only after both, so any return here leaves the transaction uncommitted.
    if (!saved ||
        !contr_maintenance_save_audit_trail(conn, user_id, AUDIT_TRAIL_TEMPLATE, file_name) ||
        !tx.commit())
        return OPERATION_FAIL(err, contrMaintenanceErrStatementFailed, "%s",
                              "No se pudo guardar la plantilla");
    return 1;
}

int contr_maintenance_get_printer_template_file_from_database(conn_t conn, const char *file_name,
                                                              const char * /*user_id*/, Err *err) {
    // The name is joined into the text at compile time from the macro, so no caller value enters
    // the statement. No row and a query that cannot run both give nullopt and are reported alike
    // as not found.
    std::optional<std::string> value = entity_query_value(
        conn, std::string("select value from resources where name = '" TEMPLATE_NAME_PRINTER_TICKET
                          "';"));
    if (!value)
        return OPERATION_FAIL(err, contrMaintenanceErrTemplateNotFound, "%s",
                              "No hay plantilla de ticket guardada");
    std::FILE *file = file_name ? std::fopen(file_name, "a+") : nullptr;
    if (file == nullptr) {
        std::fprintf(stderr,
                     "Err\ncontr_maintenance_get_printer_template_file_from_database error opening "
                     "%s\n",
                     file_name ? file_name : "(null)");
        return OPERATION_FAIL(err, contrMaintenanceErrCannotWriteFile, "%s",
                              "No se pudo abrir el archivo de la plantilla");
    }
    bool written = std::fprintf(file, "%s\n", value->c_str()) >= 0;
    // The file is closed even when the write failed, and a failing close also reports the file as
    // not written.
    if (std::fclose(file) != 0 || !written)
        return OPERATION_FAIL(err, contrMaintenanceErrCannotWriteFile, "%s",
                              "No se pudo escribir el archivo de la plantilla");
    return 1;
}
