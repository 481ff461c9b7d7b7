#pragma once

// The statements of the product picker, without the toolkit. Both list, per
// product, the columns of the product list (inv_products_get_id_fields_enum of
// masterdata/product_list_rules.h), whose row icon rule the picker shares too;
// every value reaches
// SQL through the safe layer, so a typed text is a plain contains-pattern and
// the id lists are checked numbers.
//
// Sale mode lists the store's enabled store products; purchase mode lists a
// supplier's enabled products, optionally only the consigned or only the
// other ones, with their stock in the logged user's store.

#include <optional>
#include <string>

// Which products purchase mode lists.
enum inv_frm_products_enum {
    invFRM_PRODUCTS_ALL = 0,
    invFRM_CONSIGNED_PRODUCTS = 1,
    invFRM_NOT_CONSIGNED_PRODUCTS = 2,
};

// Sale mode: the enabled store products of `store_id`, restricted to the
// product ids `restrict_to` and leaving out `leave_out` (ids joined by commas;
// null or empty: no such condition), narrowed by `search` (null or empty: no
// narrowing) on the id, name, code, size, colour and supplier name. A product
// whose supplier, size, colour, business line or segment is missing is listed
// with that value empty. nullopt when the store id or an id is no number.
std::optional<std::string> prepare_query_for_sale(const char *search, const char *store_id,
                                                  const char *restrict_to, const char *leave_out);

// Purchase mode: the enabled products of `supplier_id` of `kind`, with their
// stock in `user_store_id`, narrowed by `search` on the id, name, code,
// supplier's code, size, colour, business line name, segment and supplier
// name, leaving out `leave_out`. nullopt when an id is no number.
std::optional<std::string> prepare_query_for_purchase(const char *search, const char *supplier_id,
                                                      const char *user_store_id,
                                                      const char *leave_out,
                                                      inv_frm_products_enum kind);
