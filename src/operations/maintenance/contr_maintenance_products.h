#pragma once

// The product window's save: a product and, when the window changed them, its
// values in the user's store, stored together or not at all.

#include "entities/errors/inv_errno.h"
#include "entities/products/inv_product.h"

// Saves `store_values` (when not null) and then `product`, with the user's
// id, in one transaction. The store record's stock quantities are read again
// inside the transaction and written as stored, so that stock moved while the
// window was open (a sale on another till) is never overwritten. A new price
// closes the price history record in force and opens one of its own. 1 on success;
// 0 with the error number in *err (when given) and in the last-error record,
// everything rolled back and a new product left new.
int contr_maintenance_save_product(inv_product_t product, inv_store_product_detail_t store_values,
                                   const char *user_id, Err *err = nullptr);
