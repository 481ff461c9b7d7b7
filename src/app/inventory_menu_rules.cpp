/*
 * Turns a user's credentials into the inventory menu operations they may use, from a manager test
 * and a cashier test combined per operation and a separate "disposer" check.
 */
#include "app/inventory_menu_rules.h"

inventory_menu_access inventory_menu_allowed(credentials_t cred) {
    inventory_menu_access access;
    const bool manager = credentials_is_supervisor_or_cashier_executive(cred);
    const bool cashier = credentials_has_role(cred, "cashier");
    access.product_browser = manager;
    access.purchases = manager;
    access.move_in_out_shelf = manager;
    access.exchange_products = manager;
    access.consignment = manager;
    access.recording_sales = cashier;
    // Returns and the operations list are the only ones open to both groups.
    access.devolutions = manager || cashier;
    access.operations_list = manager || cashier;
    access.asset_disposals = credentials_has_role(cred, "disposer");
    return access;
}
