#pragma once

// Single-value reads of the maintenance controller: the checks before a
// product or a store product is disabled, and the numeric value of a query the
// program composed itself.

#include "foundation/records/connection_params.h"

// 1 when no store product of product `product_id` holds stock on the shop
// floor or in the back room; 0 otherwise, and when the query fails.
int contr_maintenance_is_biz_product_ready_for_disabling(conn_t conn, const char *product_id);
// 1 when store product `store_product_id` holds no stock; 0 otherwise, and when
// the query fails.
int contr_maintenance_is_store_product_ready_for_disabling(conn_t conn,
                                                           const char *store_product_id);

// The integer value of the first column of the first row of `sql`; 0 when the
// query fails, gives no row or a NULL. `sql` is run as given: the program's
// own text, with any value already put in through the safe layer.
int contr_maintenance_get_single_numeric_value_from_query(conn_t conn, const char *sql);
