/*
 * Saves a purchase, or the annulment of a stored one, as one transaction. It first checks status,
 * returns and line quantities and prepares the paid-on-delivery receipt. For an annulment, it then
 * checks stock and registers the moves between shop floor and back room that the check asks for.
 * After that come one store product entry per line, the purchase row, its debit notes, one kardex
 * row per line, and the store products' new stock. The last three steps share the list of store
 * product entries, in which position N belongs to line N. Transient fields on the lines and on the
 * purchase carry the transfer plan from the stock check to the moves.
 */
#include "operations/purchases/contr_purchase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entities/buying/buying_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/products/inv_product.h"
#include "entities/products/inv_store_prod_detail_enver.h"
#include "entities/stock/inv_kardex.h"
#include "entities/stock/inv_stock_transfer.h"
#include "foundation/records/sql_safe.h"
#include "operations/operation_error.h"
#include "operations/cash/contr_cash.h"
#include "operations/receipt_rollback.h"
#include "operations/record_rollback.h"
#include "operations/stock/stock_rooms.h"
#include "operations/transaction.h"

// Counts debit notes made from the purchase that still stand (status 'C'); any such return blocks
// the annulment.
#define QUERY_PURCHASE_ACTIVE_RETURNS                                                              \
    "select count(id) from debit_notes where purchase_source_document_id = PID and status='C' "
#define QUERY_PURCHASE_STATUS "select status from purchase_documents where id = PID"
// Counts receipts of the purchase type whose document_id is this purchase, that is, whether it has
// its own receipt.
#define QUERY_PURCHASE_RECEIPT_COUNT                                                               \
    "select count(id) from receipts where type = PTYPE and document_id = PID"

namespace {

template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using ProductPtr = std::unique_ptr<inv_product_s, FreeWith<inv_product_free>>;
using KardexPtr = std::unique_ptr<inv_kardex_s, FreeWith<inv_kardex_free>>;
using TransferPtr = std::unique_ptr<inv_stock_transfer_s, FreeWith<inv_stock_transfer_free>>;
using ListPtr = std::unique_ptr<lomi_list_s, FreeWith<lomi_list_free>>;

bool is_text(const char *value, const char *expected) {
    return value && std::strcmp(value, expected) == 0;
}

bool is_set(const char *value) {
    return value && *value;
}

// Base-10 whole part: null, or text with no number, gives 0; "12.5" gives 12.
int whole_of(const char *text) {
    return text ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0;
}

bool is_saving(inv_purchase_t self) {
    return is_text(INV_PURCHASE_STATUS(self), PURCHASE_STATUS_CREATED);
}

bool is_annulment(inv_purchase_t self) {
    return is_text(INV_PURCHASE_STATUS(self), PURCHASE_STATUS_CANCELLED);
}

bool is_new_purchase(inv_purchase_t self) {
    return !is_set(INV_PURCHASE_ID(self));
}

// The list's positions run from 1, as every loop over it does.
inv_store_product_detail_t store_product_at(lomi_list_t list, int position) {
    return static_cast<inv_store_product_detail_t>(
        lomi_list_search_by_position(list, static_cast<size_t>(position)));
}

// The latest entry of `list` before `position` for the same store product.
inv_store_product_detail_t earlier_entry(lomi_list_t list, int position, const char *spd_id) {
    // Walks backwards so the nearest earlier entry wins. With entries for the same store product
    // at 1 and 3, position 4 gets the one at 3, which already holds the stock after both lines.
    for (int pos = position - 1; pos >= 1; --pos) {
        inv_store_product_detail_t spd = store_product_at(list, pos);
        if (is_text(INV_STORE_PRODUCT_DETAIL_ID(spd), spd_id)) return spd;
    }
    return nullptr;
}

// Forward twin of earlier_entry: true when a later position names the same store product id.
bool has_later_entry(lomi_list_t list, int position, const char *spd_id) {
    const int count = lomi_list_get_size(list);
    for (int pos = position + 1; pos <= count; ++pos)
        if (is_text(INV_STORE_PRODUCT_DETAIL_ID(store_product_at(list, pos)), spd_id)) return true;
    return false;
}

// The store product of the line's product in `store_id`, created when the
// store never held it.
store_product_ptr find_or_create_store_product(conn_t conn, const char *store_id,
                                               const char *product_id, const char *user_id) {
    store_product_ptr spd(inv_store_product_detail_alloc(conn));
    if (!spd) return nullptr;
    // A store product that is found is re-enabled when its enable flag reads 0, and is returned as
    // loaded.
    if (inv_store_product_detail_find_by_store(spd.get(), store_id, product_id)) {
        if (whole_of(INV_STORE_PRODUCT_DETAIL_ENABLE(spd.get())) == 0)
            INV_STORE_PRODUCT_DETAIL_SET_ENABLE(spd.get(), "1");
        return spd;
    }
    // A new one gets enabled, zero stock and zero prices from contr_set_product_store_base_info.
    // It is inserted and then read back by its id, so the returned copy holds what was stored. Any
    // failure returns null.
    if (!contr_set_product_store_base_info(spd.get(), store_id, product_id)) return nullptr;
    inv_store_product_detail_set_new_instance(spd.get());
    if (!inv_store_product_detail_save(spd.get(), user_id)) return nullptr;
    const std::string id = INV_STORE_PRODUCT_DETAIL_GET_ID(spd.get());
    store_product_ptr stored(inv_store_product_detail_alloc(conn));
    if (!stored || !inv_store_product_detail_load(stored.get(), id.c_str())) return nullptr;
    return stored;
}

// What a purchase being saved writes into the store product besides the stock.
void take_line_prices(inv_store_product_detail_t spd, inv_purchase_line_t line) {
    // A reorder level of 0 leaves the stored level as it was; the discount limit, cost and sale
    // price are always overwritten from the line.
    const int reorder_level = inv_purchase_line_get_transient_reorder_level(line);
    if (reorder_level != 0)
        INV_STORE_PRODUCT_DETAIL_SET_REORDER_LEVEL(spd, std::to_string(reorder_level).c_str());
    INV_STORE_PRODUCT_DETAIL_SET_DISCOUNT_LIMIT(
        spd, std::to_string(inv_purchase_line_get_transient_discount_limit(line)).c_str());
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(spd, INV_PURCHASE_LINE_PURCHASE_VALUE(line));
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(spd, INV_PURCHASE_LINE_RECORDED_SALE_PRICE(line));
}

// Parses the first value as a base-10 count; nullopt only when the query gives nothing.
std::optional<long long> query_count(conn_t conn, const std::optional<std::string> &sql) {
    const auto value = entity_query_value(conn, sql);
    if (!value) return std::nullopt;
    return std::strtoll(value->c_str(), nullptr, 10);
}

// Standing returns to the supplier made from the purchase; nullopt when the
// count cannot run.
std::optional<long long> active_returns(inv_purchase_t self) {
    return query_count(
        inv_purchase_get_conn(self),
        sql_fill(QUERY_PURCHASE_ACTIVE_RETURNS, {{"PID", SQL_INTEGER, INV_PURCHASE_ID(self)}}));
}

// True means refuse. That happens when the count cannot run (with *error left unset) and when any
// return stands (with contrPurchaseErrHasReturn). False only for a count of 0.
bool refuse_with_returns(inv_purchase_t self, Err *error) {
    const auto returns = active_returns(self);
    if (!returns) return true;
    if (*returns == 0) return false;
    std::fprintf(stderr, "Puchase NULLING has %d return\n", static_cast<int>(*returns));
    if (error) *error = contrPurchaseErrHasReturn;
    return true;
}

// Read inside the annulment's transaction: only a standing purchase is
// annulled, and only once.
bool is_standing(inv_purchase_t self, Err *error) {
    const char *id = INV_PURCHASE_ID(self);
    const auto status = entity_query_value(
        inv_purchase_get_conn(self), sql_fill(QUERY_PURCHASE_STATUS, {{"PID", SQL_INTEGER, id}}));
    // No status row means the id is not a stored purchase; a status other than created means it
    // was annulled already.
    if (!status)
        return OPERATION_FAIL(error, contrErrorClass, "the purchase with id=%s is not stored",
                              id ? id : "");
    if (*status != PURCHASE_STATUS_CREATED)
        return OPERATION_FAIL(error, contrErrorClass,
                              "the purchase with id=%s has been annulled before", id);
    return true;
}

// A new line's units: whole numbers, some bought, neither room below zero,
// and every unit bought placed in one of them.
bool line_quantities_add_up(inv_purchase_line_t line) {
    int bought = 0;
    int shop_floor = 0;
    // Example: 10 bought, 6 for the shop floor and 4 in the back room passes. 10, 6 and 3 fails,
    // and so does 0 bought or a quantity that is not a whole number.
    if (!stock_parse_quantity(INV_PURCHASE_LINE_PURCHASE_QUANTITY(line), &bought) ||
        !stock_parse_quantity(INV_PURCHASE_LINE_FRONTSHOP_QUANTITY(line), &shop_floor))
        return false;
    const int back_room = inv_purchase_line_get_transient_backroom_qty(line);
    return bought > 0 && shop_floor >= 0 && back_room >= 0 && bought == shop_floor + back_room;
}

bool refuse_lines_not_adding_up(inv_purchase_t self, Err *error) {
    const int count = inv_purchase_get_lines_count(self);
    // Stops at the first line that does not add up and reports its position and quantities; true
    // means the purchase is refused.
    for (int pos = 1; pos <= count; ++pos) {
        inv_purchase_line_t line = inv_purchase_get_line_by_position(self, pos);
        if (line_quantities_add_up(line)) continue;
        const char *quantity = INV_PURCHASE_LINE_PURCHASE_QUANTITY(line);
        const char *frontshop = INV_PURCHASE_LINE_FRONTSHOP_QUANTITY(line);
        OPERATION_FAIL(error, contrPurchaseErrLineQuantitiesDoNotAddUp,
                       "Purchase line %d: %s units bought are not %s for the shop floor plus %d "
                       "for the back room",
                       pos, quantity ? quantity : "no", frontshop ? frontshop : "none",
                       inv_purchase_line_get_transient_backroom_qty(line));
        return true;
    }
    return false;
}

// The purchase's own receipt (paid on delivery), attached for the annulment
// when the caller did not attach it.
bool attach_own_receipt(inv_purchase_t self) {
    if (inv_purchase_get_receipt(self)) return true;
    const auto count = query_count(
        inv_purchase_get_conn(self),
        sql_fill(QUERY_PURCHASE_RECEIPT_COUNT, {{"PTYPE", SQL_TEXT, DB_LUT_RECEIPT_TYPE_PURCHASE},
                                                {"PID", SQL_INTEGER, INV_PURCHASE_ID(self)}}));
    // A count that cannot run fails the annulment; a count of 0 means a purchase without its own
    // receipt, which needs nothing attached.
    if (!count) return false;
    return *count == 0 || inv_purchase_load_receipt(self) == 1;
}

// A purchase paid on delivery carries its receipt with at least one payment;
// a new one books it on the user's cash session.
bool prepare_receipt(inv_purchase_t self, bool is_new, credentials_t credentials, Err *error) {
    // Only a purchase with payed_at set needs a receipt with at least one payment, both when
    // saving and when annulling. Only a new purchase marks the receipt new, registers the hook
    // that makes it new again on rollback, and books it on the user's cash session.
    if (!is_set(INV_PURCHASE_PAYED_AT(self))) return true;
    inv_receipt_t receipt = inv_purchase_get_receipt(self);
    if (!receipt) {
        std::fprintf(stderr, "Purchase does not have a receipt\n");
        if (error) *error = contrPurchaseErrReceiptNotPresent;
        return false;
    }
    if (inv_receipt_get_payments_count(receipt) == 0) {
        std::fprintf(stderr, "Purchase receipt does not have at least a payment\n");
        if (error) *error = contrPurchaseErrReceiptDoesNotHavePayment;
        return false;
    }
    if (!is_new) return true;
    inv_receipt_set_new_instance(receipt);
    operation_forget_new_receipt_on_rollback(receipt);
    return contr_cash_book_receipt_on_users_cash(receipt, credentials, error);
}

void forget_transfers_on_rollback(inv_purchase_t self) {
    // If the transaction is not committed, the transfer ids recorded during the annulment are
    // cleared, so the purchase keeps none from a rolled-back attempt.
    operation_transaction_on_rollback(inv_purchase_get_conn(self), [self] {
        inv_purchase_set_transient_stock_transfer_id(self, 0);
        inv_purchase_set_transient_stock_transfer_id2(self, 0);
    });
}

// The check, then the moves between the rooms it asks for.
bool prepare_annulment_stock(inv_purchase_t self, const char *user_id, Err *error) {
    // The check also writes the transfer plan: on each line a direction and quantity, and on the
    // purchase the OR of all directions.
    if (!contr_purchase_validate_enough_stock_to_null_aux(self)) {
        std::fprintf(stderr, "Puchase not enough stock\n");
        if (error) *error = contrPurchaseErrNotEnoughStock;
        return false;
    }
    forget_transfers_on_rollback(self);
    const int moves = inv_purchase_get_transient_stock_transfer_type(self);
    // Both bits can be set when different store products are short in different rooms. Each
    // direction gets its own stock transfer, with the shop floor (FACE) registered before the back
    // room (UNFACE).
    if ((moves & PURCHASE_STOCK_TRANSFER_TO_FRONTSHOP) &&
        !contr_purchase_register_stock_transfers_aux(self, KARDEX_TRANSACTION_TYPE_FACE, user_id))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the goods of the purchase with id=%s could not be moved to the "
                              "shop floor",
                              INV_PURCHASE_ID(self));
    if ((moves & PURCHASE_STOCK_TRANSFER_TO_BACKROOM) &&
        !contr_purchase_register_stock_transfers_aux(self, KARDEX_TRANSACTION_TYPE_UNFACE, user_id))
        return OPERATION_FAIL(error, contrErrorClass,
                              "the goods of the purchase with id=%s could not be moved to the "
                              "back room",
                              INV_PURCHASE_ID(self));
    return true;
}

// The debit notes the annulled purchase used, as the database holds them now.
void load_used_debit_notes(inv_purchase_t self) {
    // The list is emptied and reloaded from the database, so the notes handled are those stored
    // with the purchase, not those the caller attached.
    lomi_list_flush(self->reverse_debit_notes);
    inv_purchase_load_reverse_debit_notes(self);
}

} // namespace

int contr_set_product_store_base_info(inv_store_product_detail_t spd, const char *store_id,
                                      const char *product_id) {
    if (!spd) return 0;
    ProductPtr product(inv_product_alloc(inv_store_product_detail_get_conn(spd)));
    if (!product) return 0;
    inv_product_load(product.get(), product_id);
    INV_STORE_PRODUCT_DETAIL_SET_STORE_ID(spd, store_id);
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_ID(spd, product_id);
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_NATURAL_KEY(spd, INV_PRODUCT_NATURAL_KEY(product.get()));
    // Base values for a store product that never held the product: enabled, with zero price, cost,
    // stock and reorder level.
    INV_STORE_PRODUCT_DETAIL_SET_ENABLE(spd, "1");
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(spd, "0.00");
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(spd, "0.00");
    INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(spd, "0");
    INV_STORE_PRODUCT_DETAIL_SET_BACKROOM_QUANTITY(spd, "0");
    INV_STORE_PRODUCT_DETAIL_SET_REORDER_LEVEL(spd, "0");
    return 1;
}

int contr_register_new_products_on_store(inv_purchase_t self, int lines_count, const char *user_id,
                                         const char *store_id, lomi_list_t list) {
    if (!self || !list) return 0;
    const bool saving = is_saving(self);
    for (int pos = 1; pos <= lines_count; ++pos) {
        inv_purchase_line_t line = inv_purchase_get_line_by_position(self, pos);
        if (!line) return 0;
        store_product_ptr spd = find_or_create_store_product(
            inv_purchase_get_conn(self), store_id, INV_PURCHASE_LINE_PRODUCT_ID(line), user_id);
        if (!spd) return 0;
        const char *spd_id = INV_STORE_PRODUCT_DETAIL_ID(spd.get());
        // The line takes the store product id before the purchase row is saved, so the saved line
        // names its store product.
        INV_PURCHASE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, spd_id);

        // An earlier line of the same store product has already changed its
        // stock in memory: this line goes on from there.
        inv_store_product_detail_t earlier = earlier_entry(list, pos, spd_id);
        const int frontshop = earlier ? stock_frontshop(earlier) : stock_frontshop(spd.get());
        const int backroom = earlier ? stock_backroom(earlier) : stock_backroom(spd.get());
        const int line_frontshop = whole_of(INV_PURCHASE_LINE_FRONTSHOP_QUANTITY(line));
        const int line_backroom = inv_purchase_line_get_transient_backroom_qty(line);
        const int sign = saving ? 1 : -1;
        const int new_frontshop = frontshop + sign * line_frontshop;
        const int new_backroom = backroom + sign * line_backroom;
        // A result below zero is only reported; the quantities are still set as computed.
        if (new_frontshop < 0) std::fprintf(stderr, "fs_qty lesser than 0 when nulling purchase\n");
        if (new_backroom < 0) std::fprintf(stderr, "br_qty lesser than 0 when nulling purchase\n");
        if (earlier) {
            INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(spd.get(),
                                                            std::to_string(frontshop).c_str());
            INV_STORE_PRODUCT_DETAIL_SET_BACKROOM_QUANTITY(spd.get(),
                                                           std::to_string(backroom).c_str());
        }
        stock_set_quantities(spd.get(), new_frontshop, new_backroom);
        if (saving) take_line_prices(spd.get(), line);
        // The list, built over inv_store_product_detail_free, takes the entry. The release follows
        // only a successful insert, so after a failed insert the unique pointer still frees the
        // entry.
        if (!lomi_list_insert_tail(list, spd.get())) return 0;
        spd.release();
    }
    return 1;
}

int contr_register_purchase_on_kardex(inv_purchase_t self, int lines_count, const char *user_id,
                                      const char *, lomi_list_t list) {
    if (!self || !list) return 0;
    // One kardex row per line, typed purchase or purchase cancellation by the purchase's status.
    const char *type = is_saving(self) ? KARDEX_TRANSACTION_TYPE_PURCHASE
                                       : KARDEX_TRANSACTION_TYPE_PURCHASE_CANCELLATION;
    int result = 1;
    for (int pos = 1; pos <= lines_count; ++pos) {
        inv_purchase_line_t line = inv_purchase_get_line_by_position(self, pos);
        inv_store_product_detail_t spd = store_product_at(list, pos);
        KardexPtr kardex(inv_kardex_alloc(inv_purchase_get_conn(self)));
        // A failed line does not stop the rest: the loop goes on and the function returns 0 at the
        // end.
        if (!line || !spd || !kardex) {
            result = 0;
            continue;
        }
        inv_kardex_fill_data(kardex.get(), spd,
                             whole_of(INV_PURCHASE_LINE_FRONTSHOP_QUANTITY(line)),
                             inv_purchase_line_get_transient_backroom_qty(line), type);
        INV_KARDEX_SET_TRANSACTION_DATE(kardex.get(), INV_PURCHASE_TRANSACTION_DATE(self));
        INV_KARDEX_SET_SOURCE_DOCUMENT_ID(kardex.get(), INV_PURCHASE_ID(self));
        INV_KARDEX_SET_PRICE(kardex.get(), INV_PURCHASE_LINE_PURCHASE_VALUE(line));
        INV_KARDEX_SET_COST(kardex.get(), INV_PURCHASE_LINE_PURCHASE_COST(line));
        // The discount is the unit cost less the purchase value, in cents: 12.50 and 11.00 give
        // "1.50".
        const long long discount = money_cents_or_zero(INV_PURCHASE_LINE_UNIT_COST(line)) -
                                   money_cents_or_zero(INV_PURCHASE_LINE_PURCHASE_VALUE(line));
        INV_KARDEX_SET_DISCOUNT(kardex.get(), money_format_cents(discount).c_str());
        INV_KARDEX_SET_TOTAL(kardex.get(), INV_PURCHASE_LINE_LINE_AMOUNT(line));
        inv_kardex_set_new_instance(kardex.get());
        if (!inv_kardex_save(kardex.get(), user_id)) {
            result = 0;
            continue;
        }
        // The line keeps the kardex row's id as a whole number.
        inv_purchase_line_set_transient_kardex_id(line, whole_of(INV_KARDEX_ID(kardex.get())));
    }
    return result;
}

int contr_register_purchase_on_store_stock(inv_purchase_t self, int, const char *user_id, conn_t,
                                           lomi_list_t list) {
    if (!self || !list) return 0;
    const bool saving = is_saving(self);
    int result = 1;
    const int count = lomi_list_get_size(list);
    for (int pos = 1; pos <= count; ++pos) {
        inv_store_product_detail_t spd = store_product_at(list, pos);
        // A later line of the same store product carries the stock of this one too.
        if (has_later_entry(list, pos, INV_STORE_PRODUCT_DETAIL_ID(spd))) continue;
        // A failed save makes the result 0, but the other store products are still saved. Change
        // history is recorded only when saving, not on an annulment.
        if (!inv_store_product_detail_save(spd, user_id)) {
            result = 0;
            continue;
        }
        if (saving) inv_store_prod_detail_enver_record_changes(spd, user_id);
    }
    return result;
}

int contr_purchase_validate_enough_stock_to_null_aux(inv_purchase_t self) {
    if (!self) return 0;
    // Sums, per store product, what it holds and what the lines take out; a line's back-room share
    // is its quantity less its shop-floor units.
    struct demand_s {
        int frontshop = 0; // what the store product holds
        int backroom = 0;
        int frontshop_out = 0; // what the lines take out
        int backroom_out = 0;
        std::vector<inv_purchase_line_t> lines;
    };
    // order keeps the store products in the order of their first line, so checks and marks follow
    // the lines.
    std::vector<std::string> order;
    std::map<std::string, demand_s> demands;
    const int count = inv_purchase_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_purchase_line_t line = inv_purchase_get_line_by_position(self, pos);
        store_product_ptr spd =
            line ? stock_load_store_product(inv_purchase_get_conn(self),
                                            INV_PURCHASE_LINE_STORE_PRODUCT_DETAIL_ID(line))
                 : nullptr;
        if (!spd) {
            std::fprintf(stderr, "contr_purchase_validate_enough_stock_to_null_aux inconsistency "
                                 "spd does not exist\n");
            return 0;
        }
        // The line's transient plan is reset on every call, so no plan from an earlier run
        // survives.
        inv_purchase_line_set_transient_stock_transfer_type(line, 0);
        inv_purchase_line_set_transient_stock_transfer_quantity(line, 0);
        inv_purchase_line_set_transient_low_stock_to_null(line, 0);
        const std::string id = INV_STORE_PRODUCT_DETAIL_GET_ID(spd.get());
        // is_first is true only for the first line of a store product, so its stock is read once.
        auto [found, is_first] = demands.try_emplace(id);
        demand_s &demand = found->second;
        if (is_first) {
            order.push_back(id);
            demand.frontshop = stock_frontshop(spd.get());
            demand.backroom = stock_backroom(spd.get());
        }
        const int quantity = whole_of(INV_PURCHASE_LINE_PURCHASE_QUANTITY(line));
        const int frontshop_out = whole_of(INV_PURCHASE_LINE_FRONTSHOP_QUANTITY(line));
        demand.frontshop_out += frontshop_out;
        demand.backroom_out += quantity - frontshop_out;
        demand.lines.push_back(line);
    }

    // All the lines of one store product are given back together, so the
    // check and the move are per store product.
    int result = 1;
    int transfer_type = 0;
    for (const std::string &id : order) {
        const demand_s &demand = demands[id];
        inv_purchase_line_t first = demand.lines.front();
        // When both rooms together hold too little, every line of that store product is flagged
        // low and the result becomes 0; the other store products are still checked. Otherwise at
        // most one room is short, and the other holds the surplus. Example: holding 3 and 10 with
        // 5 and 4 going out, the shop floor is short by 2, so the first line is planned to move 2
        // to the shop floor.
        if (demand.frontshop + demand.backroom < demand.frontshop_out + demand.backroom_out) {
            for (inv_purchase_line_t line : demand.lines)
                inv_purchase_line_set_transient_low_stock_to_null(line, 1);
            result = 0;
        } else if (demand.frontshop < demand.frontshop_out) {
            inv_purchase_line_set_transient_stock_transfer_type(
                first, PURCHASE_STOCK_TRANSFER_TO_FRONTSHOP);
            inv_purchase_line_set_transient_stock_transfer_quantity(first, demand.frontshop_out -
                                                                               demand.frontshop);
            transfer_type |= PURCHASE_STOCK_TRANSFER_TO_FRONTSHOP;
        } else if (demand.backroom < demand.backroom_out) {
            inv_purchase_line_set_transient_stock_transfer_type(
                first, PURCHASE_STOCK_TRANSFER_TO_BACKROOM);
            inv_purchase_line_set_transient_stock_transfer_quantity(first, demand.backroom_out -
                                                                               demand.backroom);
            transfer_type |= PURCHASE_STOCK_TRANSFER_TO_BACKROOM;
        }
    }
    // The purchase gets the OR of every direction planned, which the annulment reads to decide
    // which transfers to register.
    inv_purchase_set_transient_stock_transfer_type(self, transfer_type);
    return result;
}

int contr_purchase_register_stock_transfers_aux(inv_purchase_t self, const char *movement,
                                                const char *user_id) {
    if (!self || !movement) return 0;
    // Any movement other than face is treated as a move to the back room.
    const int line_type = is_text(movement, KARDEX_TRANSACTION_TYPE_FACE)
                              ? PURCHASE_STOCK_TRANSFER_TO_FRONTSHOP
                              : PURCHASE_STOCK_TRANSFER_TO_BACKROOM;
    conn_t conn = inv_purchase_get_conn(self);
    TransferPtr transfer(inv_stock_transfer_alloc(conn));
    if (!transfer) return 0;
    INV_STOCK_TRANSFER_SET_TYPE(transfer.get(), movement);
    INV_STOCK_TRANSFER_SET_STATUS(transfer.get(), STOCK_TRANSFER_STATUS_PENDANT_CONFIRMATION);
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_ID(transfer.get(), INV_PURCHASE_ID(self));
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_TYPE(transfer.get(), STOCK_TRANSFER_SOURCE_PURCHASE);
    inv_stock_transfer_set_new_instance(transfer.get());
    if (!inv_stock_transfer_save(transfer.get(), user_id)) return 0;
    const int transfer_id = whole_of(INV_STOCK_TRANSFER_ID(transfer.get()));
    // The first transfer registered keeps its id in stock_transfer_id and a second in
    // stock_transfer_id2; the rollback hook clears both.
    if (inv_purchase_get_transient_stock_transfer_id(self) == 0)
        inv_purchase_set_transient_stock_transfer_id(self, transfer_id);
    else
        inv_purchase_set_transient_stock_transfer_id2(self, transfer_id);

    const int count = inv_purchase_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_purchase_line_t line = inv_purchase_get_line_by_position(self, pos);
        // Only the first line of each short store product has a planned type, so each store
        // product moves once, by the planned quantity.
        if (inv_purchase_line_get_transient_stock_transfer_type(line) != line_type) continue;
        const room_move_s move = {INV_PURCHASE_LINE_STORE_PRODUCT_DETAIL_ID(line),
                                  inv_purchase_line_get_transient_stock_transfer_quantity(line),
                                  movement,
                                  INV_PURCHASE_TRANSACTION_DATE(self),
                                  INV_STOCK_TRANSFER_ID(transfer.get()),
                                  user_id};
        // Any move that does not end as moved stops the function with 0, leaving the caller's
        // transaction uncommitted.
        if (stock_move_between_rooms(conn, move).result != room_move_result::moved) {
            std::fprintf(stderr, "can not save spd\n");
            return 0;
        }
    }
    return 1;
}

int contr_purchase_apply_reverse_debit_notes(inv_purchase_t self, credentials_t credentials,
                                             Err *error) {
    const int count = inv_purchase_get_reverse_debit_notes_count(self);
    // Returns 0 when there are no notes, so the save calls this only when notes exist.
    if (count == 0) return 0;
    conn_t conn = inv_purchase_get_conn(self);
    const char *purchase_id = INV_PURCHASE_ID(self);
    const char *user_id = credentials_get_user_id(credentials);
    for (int pos = 1; pos <= count; ++pos) {
        const char *note_id =
            INV_DEBIT_NOTE_ID(inv_purchase_get_reverse_debit_note_by_position(self, pos));
        // An annulment releases each note from the purchase; any release that does not give 1
        // stops with 0.
        if (!is_saving(self)) {
            if (inv_debit_note_release_from_purchase(conn, note_id, purchase_id, user_id) != 1)
                return 0;
            continue;
        }
        // What the window read when the note was picked decides nothing: the
        // engine changes the note only while no other document has taken it.
        const int taken = inv_debit_note_take(conn, note_id, debit_note_deduction::purchase,
                                              purchase_id, INV_PURCHASE_SUPPLIER_ID(self), user_id);
        // 0 means another document has already taken the note, and it is reported as such; a
        // negative result fails without setting a number here.
        if (taken == 0)
            return OPERATION_FAIL(error, contrPurchaseErrNotValidDebitNoteForReversing,
                                  "Purchase invalid debit note to reverse. The doc with id=%s has "
                                  "been reversed before",
                                  note_id);
        if (taken < 0) return 0;
    }
    return 1;
}

int contr_purchase_fill_debit_notes_payments_for_reverse(inv_purchase_t self, Err *error) {
    inv_receipt_t receipt = inv_purchase_get_receipt(self);
    if (!self || !receipt) return 0;
    // Every note is checked before any payment is added.
    std::vector<inv_debit_note_t> notes;
    const int count = inv_purchase_get_reverse_debit_notes_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_debit_note_t note = inv_purchase_get_reverse_debit_note_by_position(self, pos);
        const std::string id = INV_DEBIT_NOTE_GET_ID(note);
        // A note that cannot be loaded is skipped, not refused.
        if (!inv_debit_note_load(note, id.c_str())) continue;
        if (!inv_debit_note_is_unused(note))
            return OPERATION_FAIL(error, contrPurchaseErrNotValidDebitNoteForReversing,
                                  "Purchase invalid debit note to reverse. The doc with id=%s has "
                                  "been reversed before",
                                  id.c_str());
        notes.push_back(note);
    }
    for (inv_debit_note_t note : notes) {
        inv_payment_t payment = inv_payment_alloc(inv_purchase_get_conn(self));
        if (!payment) return 0;
        INV_PAYMENT_SET_TYPE(payment, DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE);
        INV_PAYMENT_SET_DOCUMENT_ID(payment, INV_DEBIT_NOTE_ID(note));
        INV_PAYMENT_SET_TOTAL(payment, INV_DEBIT_NOTE_DERIVED_TOTAL(note));
        // Each note becomes a payment of its derived total made negative: 30.00 becomes -30.00.
        inv_payment_convert_total_to_negative_helper(payment);
        // A payment the receipt did not take is freed here; payments added before the failure stay
        // on the receipt.
        if (!inv_receipt_add_payment(receipt, payment)) {
            inv_payment_free(payment);
            return 0;
        }
    }
    return 1;
}

int contr_purchase_save(inv_purchase_t self, credentials_t credentials, Err *error) {
    const char *user_id = credentials_get_user_id(credentials);
    if (!self || !user_id) return 0;
    const bool is_new = is_new_purchase(self);
    const bool annulment = is_annulment(self);

    OperationTransaction tx(inv_purchase_get_conn(self));
    if (!tx.is_open()) return 0;
    // Three cases pass. The first is an annulment of a stored purchase that still stands and has
    // no standing returns, with its own receipt attached when it has one. The second is a new
    // purchase with status created whose lines add up. Anything else, meaning a stored purchase
    // not being annulled or a new one with another status, is refused.
    if (annulment) {
        if (is_new)
            return OPERATION_FAIL(error, contrErrorClass,
                                  "a purchase not stored can't be annulled");
        if (!is_standing(self, error) || refuse_with_returns(self, error)) return 0;
        if (!attach_own_receipt(self)) return 0;
    } else if (!is_new) {
        return OPERATION_FAIL(error, contrErrorClass,
                              "the purchase with id=%s is stored: only its annulment can be saved",
                              INV_PURCHASE_ID(self));
    } else if (!is_saving(self)) {
        return OPERATION_FAIL(error, contrErrorClass, "a new purchase is saved with status C");
    } else if (refuse_lines_not_adding_up(self, error)) {
        return 0;
    } else {
        inv_purchase_set_new_instance(self);
        // Registers the hook that makes the purchase new again if the transaction is not
        // committed.
        operation_forget_new_record_on_rollback(self);
    }
    if (!prepare_receipt(self, is_new, credentials, error)) return 0;
    if (annulment && !prepare_annulment_stock(self, user_id, error)) return 0;

    ListPtr store_products(lomi_list_alloc(entity_killer<&inv_store_product_detail_free>));
    if (!store_products) return 0;
    const int lines_count = inv_purchase_get_lines_count(self);
    // Runs before the purchase row is saved, so each saved line carries its store product id.
    if (!contr_register_new_products_on_store(self, lines_count, user_id,
                                              credentials_get_user_store_id(credentials),
                                              store_products.get())) {
        std::fprintf(stderr, "contr_register_new_products_on_store Err\n");
        return 0;
    }
    if (!inv_purchase_save(self, user_id))
        return OPERATION_FAIL(error, contrErrorClass, "inv_purchase_save Err\n");
    // After the save, the annulment works from the notes stored with the purchase. A new purchase
    // uses notes only when it is flagged as charged against available credit.
    if (annulment) load_used_debit_notes(self);
    const bool uses_debit_notes =
        annulment ? inv_purchase_get_reverse_debit_notes_count(self) > 0
                  : whole_of(INV_PURCHASE_IS_AVAILABLE_CREDIT_CHARGED(self)) == 1;
    if (uses_debit_notes && !contr_purchase_apply_reverse_debit_notes(self, credentials, error)) {
        std::fprintf(stderr, "contr_purchase_apply_reverse_debit_notes Err\n");
        return 0;
    }
    // The kardex rows come after the purchase row, since each names the purchase id as its source
    // document.
    if (!contr_register_purchase_on_kardex(self, lines_count, user_id, nullptr,
                                           store_products.get())) {
        std::fprintf(stderr, "contr_register_purchase_on_kardex Err\n");
        return 0;
    }
    if (!contr_register_purchase_on_store_stock(
            self, lines_count, user_id, inv_purchase_get_conn(self), store_products.get())) {
        std::fprintf(stderr, "contr_register_purchase_on_store_stock Err\n");
        return 0;
    }
    // The commit's result is the result; every earlier return leaves the transaction uncommitted.
    return tx.commit();
}

int contr_purchase_save_to_nil(inv_purchase_t self, credentials_t credentials, Err *error) {
    if (!self) return 0;
    // Checks for standing returns before the transaction opens; contr_purchase_save checks again
    // inside it when the status is cancelled.
    if (refuse_with_returns(self, error)) return 0;
    return contr_purchase_save(self, credentials, error);
}
