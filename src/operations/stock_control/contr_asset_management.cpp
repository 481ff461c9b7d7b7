/*
 * Saves a new write-off document and, in one transaction, takes each line's units out of its store
 * product's shop floor or back room and writes a stock-ledger row for it.
 * contr_asset_management_save_disposal opens the transaction, registers an undo for the ids the
 * inserts give, saves the header, then runs dispose_line for each line in position order. The
 * first failing line returns 0, and the transaction's destructor rolls everything back.
 * dispose_line reloads the store product every time, so each check sees the stock as stored now,
 * including what earlier lines of the same document left.
 */
#include "operations/stock_control/contr_asset_management.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "entities/products/inv_product.h"
#include "entities/products/inv_store_product_detail.h"
#include "entities/stock/inv_kardex.h"
#include "operations/operation_error.h"
#include "operations/transaction.h"

// The frontshop_type value that selects the shop floor; any other value writes off from the back
// room.
#define ASSET_DISPOSAL_FRONTSHOP_TYPE "1"

namespace {

// Lets unique_ptr free a record with its entity's own free function, so every early return in
// dispose_line releases the records it loaded.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using StoreProductPtr =
    std::unique_ptr<inv_store_product_detail_s, FreeWith<inv_store_product_detail_free>>;
using KardexPtr = std::unique_ptr<inv_kardex_s, FreeWith<inv_kardex_free>>;
using ProductPtr = std::unique_ptr<inv_product_s, FreeWith<inv_product_free>>;

// The whole text as an integer; `fallback` for anything else.
int whole_number(const char *text, int fallback) {
    if (!text) return fallback;
    const char *end = text + std::strlen(text);
    int value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    // "12" gives 12. "12a" stops before 'a', "" leaves stop at text, and an out-of-range number
    // sets an error, so each of those gives the fallback.
    return error == std::errc() && stop == end && stop != text ? value : fallback;
}

// If the transaction rolls back, the document and its lines forget the ids
// and ledger rows that the rolled-back inserts gave them.
void forget_new_disposal_on_rollback(inv_asset_disposal_t disposal) {
    // Registered before any insert, so the undo runs whichever later step fails. Undo steps run in
    // the reverse order of registration.
    operation_transaction_on_rollback(inv_asset_disposal_get_conn(disposal), [disposal] {
        INV_ASSET_DISPOSAL_SET_ID(disposal, nullptr);
        inv_asset_disposal_set_new_instance(disposal);
        const int count = inv_asset_disposal_get_lines_count(disposal);
        for (int pos = 1; pos <= count; ++pos) {
            inv_asset_disposal_line_t line = inv_asset_disposal_get_line_by_position(disposal, pos);
            INV_ASSET_DISPOSAL_LINE_SET_ID(line, nullptr);
            INV_ASSET_DISPOSAL_LINE_SET_ASSET_DISPOSAL_DOCUMENT_ID(line, nullptr);
            inv_asset_disposal_line_set_transient_kardex_id(line, 0);
        }
    });
}

// The place holds fewer units than the line writes off, as stored now:
// another till sold or moved some since the window read the stock.
bool refuse_short_write_off(inv_store_product_detail_t spd, int quantity, int stock,
                            bool from_frontshop, Err *error) {
    // The product is loaded only to name it in the message; when it cannot be loaded, the message
    // names the store product's id.
    ProductPtr product(inv_product_alloc(inv_store_product_detail_get_conn(spd)));
    const bool named =
        product && inv_product_load(product.get(), INV_STORE_PRODUCT_DETAIL_PRODUCT_ID(spd));
    return OPERATION_FAIL(error, contrAssetDisposalErrNotEnoughStock,
                          "No se grabo el Retiro de Mercaderia: de %s quedan %d en %s, no "
                          "alcanzan para retirar %d",
                          named ? entity_text_or_empty(INV_PRODUCT_NAME(product.get()))
                                : entity_text_or_empty(INV_STORE_PRODUCT_DETAIL_ID(spd)),
                          stock, from_frontshop ? "Tienda" : "Almacen", quantity);
}

// Takes the line's units out of its store product and writes the ledger row.
// `compared` is the stock the previous line was compared with; it takes this
// line's.
bool dispose_line(inv_asset_disposal_t disposal, inv_asset_disposal_line_t line,
                  const char *user_id, const char *transaction_date, int &compared, Err *error) {
    const char *spd_id = INV_ASSET_DISPOSAL_LINE_GET_STORE_PRODUCT_DETAIL_ID(line);
    // A quantity that is not a whole number becomes 0, so "abc" and "0" are both refused. The
    // message prints the stock the previous line was compared with.
    const int quantity = whole_number(INV_ASSET_DISPOSAL_LINE_PRODUCT_QUANTITY(line), 0);
    if (quantity <= 0) {
        std::printf("contr_asset_management_save_disposal qty_is_zero spd.id=%s ;qty=%d;ms=%d\n",
                    spd_id, quantity, compared);
        return false;
    }

    conn_t conn = inv_asset_disposal_get_conn(disposal);
    StoreProductPtr spd(inv_store_product_detail_alloc(conn));
    // Loaded inside the transaction, so a second line for the same store product sees the quantity
    // the first line saved.
    if (!spd || !inv_store_product_detail_load(spd.get(), spd_id)) {
        std::fprintf(stderr, "contr_asset_management_save_disposal store product %s not found\n",
                     spd_id);
        return false;
    }
    const int frontshop = whole_number(INV_STORE_PRODUCT_DETAIL_FRONTSHOP_QUANTITY(spd.get()), 0);
    const int backroom = whole_number(INV_STORE_PRODUCT_DETAIL_BACKROOM_QUANTITY(spd.get()), 0);
    const bool from_frontshop = std::strcmp(INV_ASSET_DISPOSAL_GET_FRONTSHOP_TYPE(disposal),
                                            ASSET_DISPOSAL_FRONTSHOP_TYPE) == 0;
    const int stock = from_frontshop ? frontshop : backroom;
    compared = stock;
    if (quantity > stock) {
        std::printf("contr_asset_management_save_disposal not enough spd.id=%s ;qty=%d:ms=%d\n",
                    spd_id, quantity, stock);
        return refuse_short_write_off(spd.get(), quantity, stock, from_frontshop, error);
    }

    // The transient quantities keep the stock from before this line, alongside the new quantity
    // set below.
    inv_store_product_detail_set_transient_frontshop_qty(spd.get(), frontshop);
    inv_store_product_detail_set_transient_backroom_qty(spd.get(), backroom);
    // Shop floor 10, quantity 3: "7" is written to the shop floor and the back room is left
    // untouched.
    const std::string left = std::to_string(stock - quantity);
    if (from_frontshop)
        INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(spd.get(), left.c_str());
    else
        INV_STORE_PRODUCT_DETAIL_SET_BACKROOM_QUANTITY(spd.get(), left.c_str());
    if (!inv_store_product_detail_save(spd.get(), user_id)) return false;

    KardexPtr kardex(inv_kardex_alloc(conn));
    if (!kardex) return false;
    // The same quantity goes in as both moved quantities.
    inv_kardex_fill_data(kardex.get(), spd.get(), quantity, quantity,
                         KARDEX_TRANSACTION_TYPE_ASSET_DISPOSAL);
    INV_KARDEX_SET_TRANSACTION_DATE(kardex.get(), transaction_date);
    // The document already has its id, because its header was saved before any line.
    INV_KARDEX_SET_SOURCE_DOCUMENT_ID(kardex.get(), INV_ASSET_DISPOSAL_ID(disposal));
    inv_kardex_set_new_instance(kardex.get());
    if (!inv_kardex_save(kardex.get(), user_id)) return false;
    // Kept only in memory; the rollback undo resets it to 0.
    inv_asset_disposal_line_set_transient_kardex_id(line,
                                                    whole_number(INV_KARDEX_ID(kardex.get()), 0));
    return true;
}

} // namespace

int contr_asset_management_save_disposal(inv_asset_disposal_t disposal, const char *user_id,
                                         const char *transaction_date, Err *error) {
    // Cleared first, so a code left by an earlier call does not survive a success.
    if (error) *error = errNone;
    if (!disposal) return 0;
    // A stored write-off has taken its units out already: saving it again
    // must not take them a second time.
    if (!inv_asset_disposal_is_new_instance(disposal)) {
        std::printf("contr_asset_management_save_disposal the write-off %s is stored already\n",
                    INV_ASSET_DISPOSAL_GET_ID(disposal));
        return 0;
    }
    OperationTransaction tx(inv_asset_disposal_get_conn(disposal), error);
    // A begin that failed has written nothing; a busy database has already put 319 in `error`.
    if (!tx.is_open()) return 0;
    forget_new_disposal_on_rollback(disposal);
    if (!inv_asset_disposal_save(disposal, user_id)) return 0;
    int compared = 0;
    const int count = inv_asset_disposal_get_lines_count(disposal);
    for (int pos = 1; pos <= count; ++pos) {
        if (!dispose_line(disposal, inv_asset_disposal_get_line_by_position(disposal, pos), user_id,
                          transaction_date, compared, error))
            return 0;
    }
    // Inside an enclosing transaction, this only marks the inner one done: the writes and the undo
    // wait for the outermost commit or rollback.
    return tx.commit();
}
