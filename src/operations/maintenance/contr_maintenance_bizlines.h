#pragma once

// The business lines: categories (subline code "00") and their subcategories.
// Codes are two-digit texts, "01" to "99"; a category gets the next free line
// code, a subcategory the next subline code under its category (the
// category's own "00" row counts, so the first subcategory gets "01").
// Products refer to them by number (category_id = line code, subcategory_id =
// subline code).
//
// Names and short names travel quoted by the safe layer. Results: 1 when the
// statements ran; 0 otherwise, with the error number in *err (when given) and
// in the last-error record.

#include <optional>
#include <string>

#include "entities/errors/inv_errno.h"
#include "foundation/records/connection_params.h"

// Renames business line `id` (its codes and short name stay), or, with a null
// id, inserts a category (is_category nonzero) or a subcategory of the
// category row `category_id` whose line code is `category_code`, with the next
// code. The reading of the next code and the insert form one transaction.
// When no two-digit code is left (after "99") nothing is written:
// contrMaintenanceErrCodesExhausted.
int contr_maintenance_save_bizline_item(conn_t conn, const char *id, const char *name,
                                        const char *short_name, int is_category, int category_id,
                                        const char *category_code, const char *user_id,
                                        Err *err = nullptr);
// Deletes the business lines named `name`.
int contr_maintenance_delete_bizline_item(conn_t conn, const char *name, Err *err = nullptr);
// 1 when a business line already has `short_name`.
int contr_maintenance_is_bizline_shortname_duplicated(conn_t conn, const char *short_name);

// The highest category line code + 1 (1 when there is none).
int contr_maintenance_get_next_category_code(conn_t conn);
// The highest subline code under the category row `category_id` + 1.
int contr_maintenance_get_next_code_by_category(conn_t conn, int category_id);

// The two-digit code text of n ("01" ... "99"); nullopt outside 1..99.
std::optional<std::string> contr_maintenance_bizline_code(int n);
