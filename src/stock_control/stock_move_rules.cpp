/*
 * Checks and texts for the stock transfer and write-off lines: a typed quantity is read from its
 * leading digits, that number is tested against the line's source stock, a product is described
 * from labels loaded through the connection, and a write-off line is priced in cents. Nothing is
 * kept between calls.
 */
#include "stock_control/stock_move_rules.h"

#include <cctype>
#include <memory>

#include "entities/money/money_cents.h"
#include "entities/products/inv_product.h"

int stock_typed_quantity(const std::string &typed) {
    long long quantity = 0;
    for (char c : typed) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        quantity = quantity * 10 + (c - '0');
        // Stops once past a billion, so the running value stays far inside long long; "12abc"
        // stops at 'a' and gives 12.
        if (quantity > 1000000000) break;
    }
    return static_cast<int>(quantity);
}

stock_line_fault stock_line_check(bool product_chosen, const std::string &typed_quantity,
                                  int source_stock) {
    if (!product_chosen) return stock_line_fault::no_product;
    // Checked before parsing, because an empty text would parse to 0 and be reported as not above
    // zero.
    if (typed_quantity.empty()) return stock_line_fault::no_quantity;
    const int quantity = stock_typed_quantity(typed_quantity);
    if (quantity <= 0) return stock_line_fault::not_above_zero;
    if (quantity > source_stock) return stock_line_fault::above_stock;
    return stock_line_fault::none;
}

bool stock_quantity_fits(const std::string &typed_quantity, int source_stock) {
    const int quantity = stock_typed_quantity(typed_quantity);
    return quantity >= 1 && quantity <= source_stock;
}

std::string stock_product_description(conn_t conn, const char *product_id, const char *name) {
    // The deleter frees the product on every return path. A failed allocation or a null id leaves
    // all four labels empty, which gives "////name".
    std::unique_ptr<inv_product_s, decltype(&inv_product_free)> product(inv_product_alloc(conn),
                                                                        &inv_product_free);
    std::string labels[4];
    if (product && product_id) {
        INV_PRODUCT_SET_ID(product.get(), product_id);
        if (inv_product_load_labels(product.get())) {
            const char *found[4] = {INV_PRODUCT_SUPPLIER_LABEL(product.get()),
                                    INV_PRODUCT_SUBCATEGORY_LABEL(product.get()),
                                    INV_PRODUCT_COLOR_LABEL(product.get()),
                                    INV_PRODUCT_TAMANHO_LABEL(product.get())};
            for (int i = 0; i < 4; ++i)
                if (found[i]) labels[i] = found[i];
        }
    }
    return labels[0] + "/" + labels[1] + "/" + labels[2] + "/" + labels[3] + "/" +
           (name ? name : "");
}

long long stock_disposal_line_cents(int quantity, const char *price) {
    return quantity * money_parse_cents(price).value_or(0);
}
