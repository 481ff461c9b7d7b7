#pragma once

// Owns a record released by its free function (inv_sale_free, inv_customer_free
// ...) for the length of a scope:
//
//   entity_ptr<inv_customer_s, inv_customer_free> customer(inv_customer_alloc(conn));
//   if (customer && inv_customer_load(customer.get(), id)) ...

#include <memory>

template <auto Free> struct entity_deleter {
    template <typename T> void operator()(T *record) const { Free(record); }
};

template <typename T, auto Free> using entity_ptr = std::unique_ptr<T, entity_deleter<Free>>;
