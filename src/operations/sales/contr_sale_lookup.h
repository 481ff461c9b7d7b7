#pragma once

// The product look-ups of the sale and stock-transfer windows: the enabled
// store products of one store whose product's name or natural key contains
// the typed text, leaving out the products already chosen.
//
// `search_string` may be null (no text condition); `selected_products` is
// null, empty, or product ids joined by commas ("4,9,12"). The typed text is
// matched literally (a "%" in it is no wildcard).

#include "foundation/records/connection_params.h"

// The number of matching store products; -1 when the query fails or a value
// is malformed (a store id or chosen id that is not a number).
int contr_sale_get_count_on_store_products_matches_aux(const char *search_string, conn_t conn,
                                                       const char *store_id,
                                                       const char *selected_products);

// The product id of the first match; -1 when nothing matches or the query fails.
int contr_sale_get_on_store_product_match_aux(const char *search_string, conn_t conn,
                                              const char *store_id, const char *selected_products);
