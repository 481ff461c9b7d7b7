/*
 * Wraps the store-product lookups the sale window needs. A count-then-fetch search chooses a
 * product on a single match. A loader fills a sale_product_choice from the store product detail
 * and product records, converting text fields to cents and stock units with the money and sale
 * rules.
 */
#include "sales/sale_product_rules.h"

#include <memory>

#include "entities/money/money_cents.h"
#include "entities/products/inv_product.h"
#include "entities/products/inv_store_product_detail.h"
#include "operations/sales/contr_sale_lookup.h"
#include "sales/sale_rules.h"

namespace {

// Adapts a record's free function to unique_ptr, so each allocated record is freed on every return
// path.
template <typename T, void (*Free)(T *)> struct record_deleter {
    void operator()(T *record) const { Free(record); }
};

std::string or_empty(const char *text) {
    return text ? text : "";
}

} // namespace

sale_product_search sale_search_products(conn_t conn, const char *store_id, const char *text,
                                         const char *leave_out) {
    // Empty strings become null, so an empty search or leave-out list behaves like an absent one.
    const char *search = text && *text ? text : nullptr;
    const char *chosen = leave_out && *leave_out ? leave_out : nullptr;
    sale_product_search found;
    found.count =
        contr_sale_get_count_on_store_products_matches_aux(search, conn, store_id, chosen);
    // The id is fetched only for a single match; an id of 0 or less still leaves product_id empty.
    if (found.count == 1) {
        const int id = contr_sale_get_on_store_product_match_aux(search, conn, store_id, chosen);
        if (id > 0) found.product_id = std::to_string(id);
    }
    return found;
}

sale_product_choice sale_load_product_choice(conn_t conn, const char *store_id,
                                             const char *product_id, double rate) {
    sale_product_choice choice;
    // Set before allocating, so a failed allocation still returns the requested id with zero
    // amounts.
    choice.product_id = or_empty(product_id);
    std::unique_ptr<inv_store_product_detail_s,
                    record_deleter<inv_store_product_detail_s, inv_store_product_detail_free>>
        spd(inv_store_product_detail_alloc(conn));
    std::unique_ptr<inv_product_s, record_deleter<inv_product_s, inv_product_free>> product(
        inv_product_alloc(conn));
    if (!spd || !product) return choice;
    if (inv_store_product_detail_find_by_store(spd.get(), store_id, product_id)) {
        choice.store_product_id = or_empty(INV_STORE_PRODUCT_DETAIL_ID(spd.get()));
        choice.tag_price = money_cents_or_zero(INV_STORE_PRODUCT_DETAIL_PRODUCT_PRICE(spd.get()));
        // The stored cost is taken as being without VAT and is raised by `rate`.
        choice.cost_with_vat = sale_with_vat_cents(
            money_cents_or_zero(INV_STORE_PRODUCT_DETAIL_PRODUCT_COST(spd.get())), rate);
        choice.frontshop =
            sale_stock_quantity(INV_STORE_PRODUCT_DETAIL_FRONTSHOP_QUANTITY(spd.get()));
        choice.backroom =
            sale_stock_quantity(INV_STORE_PRODUCT_DETAIL_BACKROOM_QUANTITY(spd.get()));
    }
    if (inv_product_load(product.get(), product_id)) {
        // Called before the label fields below are read.
        inv_product_load_labels(product.get());
        choice.name = or_empty(INV_PRODUCT_NAME(product.get()));
        // Empty labels keep their slashes: with no supplier or subcategory, the result looks like
        // "//red/M/shirt".
        choice.description = or_empty(INV_PRODUCT_SUPPLIER_LABEL(product.get())) + "/" +
                             or_empty(INV_PRODUCT_SUBCATEGORY_LABEL(product.get())) + "/" +
                             or_empty(INV_PRODUCT_COLOR_LABEL(product.get())) + "/" +
                             or_empty(INV_PRODUCT_TAMANHO_LABEL(product.get())) + "/" + choice.name;
    }
    return choice;
}
