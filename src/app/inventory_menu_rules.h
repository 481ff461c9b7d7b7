#pragma once

// Which operations of the inventory management menu a user's roles allow.

#include "entities/users/credentials.h"

struct inventory_menu_access {
    bool product_browser = false;
    bool purchases = false;
    bool recording_sales = false;
    bool operations_list = false;
    bool move_in_out_shelf = false;
    bool devolutions = false;
    bool asset_disposals = false;
    bool exchange_products = false;
    bool consignment = false;
};

// A supervisor or cashier executive runs the store's stock (products,
// purchases, moves, returns, exchanges, consignment); a cashier sells and
// takes returns; the three list the operations; a disposer writes goods off.
inventory_menu_access inventory_menu_allowed(credentials_t cred);
