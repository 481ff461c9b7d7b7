#include "app/inventory_menu_rules.h"

#include "consignment/consignment_rules.h"

inventory_menu_access inventory_menu_allowed(credentials_t cred) {
    inventory_menu_access access;
    const bool manager =
        credentials_has_role(cred, "supervisor") || credentials_has_role(cred, "cashier_executive");
    const bool cashier = credentials_has_role(cred, "cashier");
    access.product_browser = manager;
    access.purchases = manager;
    access.move_in_out_shelf = manager;
    access.exchange_products = manager;
    access.consignment = consignment_allowed(cred);
    access.recording_sales = cashier;
    access.devolutions = manager || cashier;
    access.operations_list = manager || cashier;
    access.asset_disposals = credentials_has_role(cred, "disposer");
    return access;
}
