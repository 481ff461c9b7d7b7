/*
 * Tests which inventory menu operations each combination of roles allows. For each case a new user
 * is inserted into a seeded database and given the listed roles through the ascribes table. The
 * user is then loaded into credentials, and the access flags returned by inventory_menu_allowed
 * are turned into a set of names to compare.
 */
#include "app/inventory_menu_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "support/test_database.h"

namespace {

// Turning the nine flags into names makes a failed comparison print which operations differ.
std::set<std::string> allowed_operations(const inventory_menu_access &access) {
    std::set<std::string> allowed;
    const std::pair<bool, const char *> operations[] = {
        {access.product_browser, "product_browser"},
        {access.purchases, "purchases"},
        {access.recording_sales, "recording_sales"},
        {access.operations_list, "operations_list"},
        {access.move_in_out_shelf, "move_in_out_shelf"},
        {access.devolutions, "devolutions"},
        {access.asset_disposals, "asset_disposals"},
        {access.exchange_products, "exchange_products"},
        {access.consignment, "consignment"},
    };
    for (const auto &[is_allowed, name] : operations)
        if (is_allowed) allowed.insert(name);
    return allowed;
}

TEST(InventoryMenuAccess, EachRoleAllowsItsOperations) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    db.register_settings();
    const std::set<std::string> managing = {"product_browser",   "purchases",   "operations_list",
                                            "move_in_out_shelf", "devolutions", "exchange_products",
                                            "consignment"};
    // The cases show that admin and stock_agent alone allow nothing, that supervisor and
    // cashier_executive share the same seven operations, and that several roles together allow the
    // union of their operations.
    struct Case {
        std::initializer_list<const char *> roles;
        std::set<std::string> allowed;
    } cases[] = {
        {{}, {}},
        {{"admin", "stock_agent"}, {}},
        {{"supervisor"}, managing},
        {{"cashier_executive"}, managing},
        {{"cashier"}, {"recording_sales", "operations_list", "devolutions"}},
        {{"disposer"}, {"asset_disposals"}},
        {{"supervisor", "cashier", "disposer"},
         {"product_browser", "purchases", "recording_sales", "operations_list", "move_in_out_shelf",
          "devolutions", "asset_disposals", "exchange_products", "consignment"}},
    };
    // Numbering the users gives each case a distinct username (user1, user2, …) and names the
    // failing case in the message.
    int n = 0;
    for (const Case &c : cases) {
        const std::string name = "user" + std::to_string(++n);
        db.exec("insert into users (username) values ('" + name + "')");
        const std::string id = db.scalar("select id from users where username = '" + name + "'");
        // Each role is ascribed by looking up its id by name; a name with no matching role would
        // insert no row.
        for (const char *role : c.roles)
            db.exec("insert into ascribes (user_id, role_id) select " + id +
                    ", id from roles where name = '" + role + "'");
        credentials_t cred = credentials_alloc(db.conn(), name.c_str(), id.c_str(), nullptr);
        // The user's roles are loaded here, after the ascribes rows were inserted, so the access
        // computed next reflects them.
        credentials_loading_user(cred);
        EXPECT_EQ(allowed_operations(inventory_menu_allowed(cred)), c.allowed) << "case " << n;
        credentials_free(cred);
    }
}

} // namespace
