/*
 * Saves a product and its store values in one OperationTransaction, taking stock quantities from
 * the database first. take_stored_quantities loads a fresh copy of the store record by id and
 * copies only the front-shop and back-room quantities onto the caller's record. The store record
 * is saved and its changes recorded before the product is saved. Any failure returns not_saved.
 */
#include "operations/maintenance/contr_maintenance_products.h"

#include "entities/products/inv_store_prod_detail_enver.h"
#include "operations/operation_error.h"
#include "operations/record_rollback.h"
#include "operations/transaction.h"

namespace {

int not_saved(Err *err) {
    return OPERATION_FAIL(err, contrMaintenanceErrStatementFailed, "%s",
                          "No se pudo grabar el producto");
}

// The stored stock of the store record, in place of the one loaded.
bool take_stored_quantities(inv_store_product_detail_t store_values) {
    // A separate record, so the caller's other edited fields are kept.
    inv_store_product_detail_t stored =
        inv_store_product_detail_alloc(inv_store_product_detail_get_conn(store_values));
    const bool found =
        inv_store_product_detail_load(stored, INV_STORE_PRODUCT_DETAIL_ID(store_values)) != 0;
    if (found)
        for (int column :
             {store_product_detail_frontshop_quantity, store_product_detail_backroom_quantity})
            inv_store_product_detail_set_data(store_values, column,
                                              inv_store_product_detail_get_data(stored, column));
    // Freed whether or not the load found the record.
    inv_store_product_detail_free(stored);
    // A store record that cannot be loaded makes the whole save fail rather than write the
    // window's quantities.
    return found;
}

} // namespace

int contr_maintenance_save_product(inv_product_t product, inv_store_product_detail_t store_values,
                                   const char *user_id, Err *err) {
    OperationTransaction tx(inv_product_get_conn(product), err);
    if (!tx.is_open()) return not_saved(err);
    // Called for every product, new or not.
    operation_forget_new_record_on_rollback(product);
    // A null store_values skips the store part entirely.
    if (store_values != nullptr &&
        (!take_stored_quantities(store_values) ||
         !inv_store_product_detail_save(store_values, user_id) ||
         !inv_store_prod_detail_enver_record_changes(store_values, user_id)))
        return not_saved(err);
    if (!inv_product_save(product, user_id)) return not_saved(err);
    return tx.commit() ? 1 : not_saved(err);
}
