#pragma once

// How the point-of-sale window finds the product of a line, without the
// toolkit: the incremental search that chooses a product as soon as exactly
// one store product matches, and what the window shows and keeps of the
// product chosen. The benchmarks run the same functions on the generated store.

#include <string>

#include "foundation/records/connection_params.h"

// The outcome of a search: how many enabled store products of the store match
// (-1 when the query failed), and the product id of the match when exactly one
// does.
struct sale_product_search {
    int count = 0;
    std::string product_id; // empty unless count is 1
};

// Searches the store's enabled products whose name or code contains `text`
// (null or empty: every one), leaving out `leave_out` (product ids joined by
// commas, null or empty: none). The text is matched literally.
sale_product_search sale_search_products(conn_t conn, const char *store_id, const char *text,
                                         const char *leave_out);

// What the window keeps of the product chosen for a line.
struct sale_product_choice {
    std::string product_id;
    std::string store_product_id;
    std::string name;        // the product's name
    std::string description; // "supplier/subcategory/colour/size/name"
    long long tag_price = 0; // cents, VAT included
    long long cost_with_vat = 0;
    int frontshop = 0;
    int backroom = 0;
};

// Loads product `product_id` with its store product of `store_id`; the cost
// gets the VAT `rate`. A product without a row in the store reads a stock of
// 0 (and no prices).
sale_product_choice sale_load_product_choice(conn_t conn, const char *store_id,
                                             const char *product_id, double rate);
