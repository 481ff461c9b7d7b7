#pragma once

// Receipt templates stored in the database: rows of `resources` of type "T",
// named "printer_ticket" (the sale ticket) and "customer_paid_ticket" (the
// debt-payment receipt), whose value is the whole template text. The command
// line stores "-p" files as the first and "-pc" files as the second, and
// fetches the sale ticket with "-g".

#include "entities/errors/inv_errno.h"
#include "foundation/records/connection_params.h"

#define TEMPLATE_NAME_PRINTER_TICKET "printer_ticket"
#define TEMPLATE_NAME_CUSTOMER_PAID_TICKET "customer_paid_ticket"

// Stores the whole text of `file_name` as the template `resource_name`
// (updating the row of that name, or inserting it) and writes the "P" audit
// row with the file name as given, in one transaction: the audit row exists
// only when storing succeeded. A file that cannot be read stores nothing
// (contrMaintenanceErrCannotReadFile); a failed save or audit row is rolled
// back (contrMaintenanceErrStatementFailed). 1 on success; on failure 0, with
// the number in *err (when given) and in the last-error record.
int contr_maintenance_save_printer_template_file_to_database(conn_t conn, const char *resource_name,
                                                             const char *file_name,
                                                             const char *user_id,
                                                             Err *err = nullptr);

// Appends the sale-ticket template and a line end to `file_name` (created when
// missing); 1 when written. No stored template: 0
// (contrMaintenanceErrTemplateNotFound), file untouched; a file that cannot be
// opened or written: 0 (contrMaintenanceErrCannotWriteFile). `user_id` is not
// used.
int contr_maintenance_get_printer_template_file_from_database(conn_t conn, const char *file_name,
                                                              const char *user_id,
                                                              Err *err = nullptr);
