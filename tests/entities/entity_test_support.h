#pragma once

// Small helpers shared by the entity tests: records owned for a scope, and a
// product inserted the way the product window inserts one.

#include <memory>
#include <string>

#include "entities/products/inv_product.h"
#include "support/test_database.h"

template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
template <typename T, auto Free> using Owned = std::unique_ptr<T, FreeWith<Free>>;

using ProductPtr = Owned<inv_product_s, inv_product_free>;
using StoreProductPtr = Owned<inv_store_product_detail_s, inv_store_product_detail_free>;

inline ProductPtr new_product(conn_t conn) {
    return ProductPtr(inv_product_alloc(conn));
}

inline StoreProductPtr new_store_product(conn_t conn) {
    return StoreProductPtr(inv_store_product_detail_alloc(conn));
}

// Inserts an enabled product named `name` and gives its id.
inline std::string insert_product(conn_t conn, const char *name, const char *user_id = "1") {
    ProductPtr product = new_product(conn);
    inv_product_set_new_instance(product.get());
    INV_PRODUCT_SET_NAME(product.get(), name);
    INV_PRODUCT_SET_ENABLE(product.get(), "1");
    EXPECT_EQ(inv_product_save(product.get(), user_id), 1);
    return INV_PRODUCT_GET_ID(product.get());
}
