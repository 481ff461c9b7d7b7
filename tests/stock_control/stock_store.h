#pragma once

// A small store for the stock-control tests: supplier 5 "ACME" (Acme SAC)
// with ten shirts (subcategory 11 "Camisas", size M) in store 1, each with
// i units on the shop floor and 2 in the back room (i = 1..10) and a price of
// 12.50; supplier 6 "BETA" with two trousers (subcategory 12 "Pantalones");
// one more ACME shirt held by store 2 only; and two reasons of write-offs.

#include <string>

#include "support/test_database.h"

inline void add_stock_store(TestDatabase &db) {
    db.exec("insert into sizes (id, desc1) values (1, 'M')");
    db.exec("insert into biz_lines (id, line_code, subline_code, name, short_name) values "
            "(10, '01', '00', 'Ropa', 'ROP'), (11, '01', '02', 'Camisas', 'CAM'), "
            "(12, '01', '03', 'Pantalones', 'PAN')");
    db.exec("insert into asset_disposal_reasons (id, desc1) values (1, 'Dañado'), (2, 'Perdido')");
    db.exec("insert into suppliers (id, natural_key, corporate_name, enable) values "
            "(5, 'ACME', 'Acme SAC', 1), (6, 'BETA', 'Beta SA', 1)");
    const auto product = [&db](int id, int supplier, int subcategory, const std::string &name,
                               int store, int frontshop) {
        db.exec("insert into products (id, natural_key, supplier_id, name, category_id, "
                "subcategory_id, size_id) values (" +
                std::to_string(id) + ", 'P" + std::to_string(id) + "', " +
                std::to_string(supplier) + ", '" + name + "', 1, " + std::to_string(subcategory) +
                ", 1)");
        db.exec("insert into store_product_details (id, store_id, product_id, frontshop_quantity, "
                "backroom_quantity, product_price, product_cost, enable) values (" +
                std::to_string(100 + id) + ", " + std::to_string(store) + ", " +
                std::to_string(id) + ", " + std::to_string(frontshop) + ", 2, 12.50, 8.00, 1)");
    };
    for (int i = 1; i <= 10; ++i)
        product(i, 5, 2, "Camisa " + std::to_string(i), 1, i);
    product(11, 6, 3, "Pantalon 1", 1, 4);
    product(12, 6, 3, "Pantalon 2", 1, 4);
    product(13, 5, 2, "Camisa otra tienda", 2, 4);
}
