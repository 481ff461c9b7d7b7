/*
 * Carries out the consignment operations against stock and money: a fill-up puts consigned goods
 * into a store, a settlement (issue) bills sold units against open consigning lines, and a return
 * takes units back out of the store. Each public entry opens one OperationTransaction and runs
 * every check that can refuse before its first write. It registers new records to be forgotten on
 * rollback, saves the document and then its counters, stock and ledger rows, and commits only when
 * every step succeeded. Settlement and return compare the balances their lines kept from the draft
 * with the stored counters, so a change by another till refuses the operation. The settlement
 * draft pairs sold units from a caller-supplied query, grouped by store product, with open
 * consigning lines from a second query, then attaches unbound credit-note lines and debit notes.
 */
#include "operations/consignment/contr_consign.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entities/consignment/inv_sold_group_bean.h"
#include "entities/money/money_cents.h"
#include "entities/products/inv_product.h"
#include "entities/products/inv_store_prod_detail_enver.h"
#include "entities/stock/inv_kardex.h"
#include "entities/stock/inv_stock_transfer.h"
#include "entities/users/inv_user.h"
#include "foundation/records/record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "operations/cash/contr_cash.h"
#include "operations/operation_error.h"
#include "operations/receipt_rollback.h"
#include "operations/record_rollback.h"
#include "operations/stock/stock_rooms.h"
#include "operations/transaction.h"

// Sums, per sale line in PSUBSET, the credit-note quantities not yet bound to a consigned
// operation. Only positive sums become rows, so any row at all means there is a return still to
// bind.
#define QUERY_FOR_UNBOUND_CREDIT_NOTE_RETURNS                                                      \
    "Select line3.sale_document_line_id, Sum(line3.product_quantity) as returned_qty From "        \
    "credit_note_line_items line3 Where line3.consigned_operation_id Is NULL AND "                 \
    "line3.sale_document_line_id In (PSUBSET) Group By sale_document_line_id Having "              \
    "Sum(line3.product_quantity) > 0 order by 1"
// Selects the ids of the same unbound credit-note lines, without the positive-sum filter;
// attach_unbound_credit_note_lines loads each one and adds it to the draft.
#define QUERY_FOR_UNBOUND_CREDIT_NOTE_LINES                                                        \
    " Select line3.id  From credit_note_line_items line3 Where line3.consigned_operation_id Is "   \
    "NULL AND line3.sale_document_line_id IN (PSUBSET) order by 1"
// Selects the supplier's unused consigned debit notes; attach_unbound_debit_notes reads column 2
// as the id and column 4 as the total. DEBIT_NOTE_UNUSED is joined in as SQL text when the macro
// expands.
#define QUERY_FOR_UNBOUND_CONSIGNED_DEBIT_NOTES                                                    \
    "Select date, id, credit_note_source_document_id, derived_total From debit_notes dn Where "    \
    "consigned=1 and supplier_id = PSUPPLIERID and " DEBIT_NOTE_UNUSED " order by id;"
// Gives the earliest date of a supplier document with status 'C' that still has a line with units
// neither billed nor returned, counting only store products of PSTOREID. With no such line, MIN
// yields no date.
#define QUERY_FOR_SUPPLIER_EARLIEST_OPEN_CONSIGNING                                                \
    "Select MIN(date) From consigning_documents doc, consigning_document_line_items line, "        \
    "store_product_details spd Where doc.supplier_id = PSUPPLIERID AND doc.status = 'C' AND "      \
    "doc.id = line.consigning_document_id AND line.consigning_quantity > (line.billed_quantity "   \
    "+ line.returned_quantity) AND line.store_product_detail_id = spd.id AND spd.store_id "        \
    "=PSTOREID;"

// Columns of the window's sold-items query.
enum sold_query_column {
    // Numbering starts at 1 because record_column_value takes 1-based column positions; the
    // caller's sold query must return its columns in this order.
    sold_sale_id = 1,
    sold_sale_line_id,
    sold_store_product_id,
    sold_sale_date,
    sold_description,
    sold_net_quantity,
};

// Columns of the window's pending-consignment query.
enum pending_query_column {
    // These are 1-based positions as well; the caller's pending query must list its columns
    // exactly in this order.
    pending_date = 1,
    pending_consigning_id,
    pending_consigning_line_id,
    pending_description,
    pending_consigning_value,
    pending_consigning_quantity,
    pending_balance,
    pending_store_product_id,
    pending_product_id,
    pending_consigning_cost,
    pending_vat_payable,
    pending_natural_key,
};

namespace {

// Deleter that passes a record to its C free function, so the unique_ptr aliases below release
// entity records on every early return.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using ProductPtr = std::unique_ptr<inv_product_s, FreeWith<inv_product_free>>;
using ConsigningLinePtr =
    std::unique_ptr<inv_consigning_line_s, FreeWith<inv_consigning_line_free>>;
using KardexPtr = std::unique_ptr<inv_kardex_s, FreeWith<inv_kardex_free>>;
using TransferPtr = std::unique_ptr<inv_stock_transfer_s, FreeWith<inv_stock_transfer_free>>;
using RecordsetOwner = std::unique_ptr<recordset_s, FreeWith<recordset_free>>;
using GroupPtr = std::unique_ptr<inv_sold_group_bean_s, FreeWith<inv_sold_group_bean_free>>;

// Text that stock_parse_quantity rejects counts as 0, so a missing or non-numeric quantity or id
// reads as zero instead of failing; "12" gives 12.
int quantity_of(const char *text) {
    int quantity = 0;
    return stock_parse_quantity(text, &quantity) ? quantity : 0;
}

// Reformats an amount through its cents value from money_cents_or_zero, so every stored amount
// passes the same formatting.
std::string money_text(const char *amount) {
    return money_format_cents(money_cents_or_zero(amount));
}

// Clamps the caller's count into [0, lines_count]: a count of 5 with 3 lines gives 3, and a
// negative count gives 0, so no line is operated.
int lines_to_operate(int count, int lines_count) {
    return std::max(0, std::min(count, lines_count));
}

// ---- fill-up -----------------------------------------------------------------------

// The product of a fill-up line must exist and be consigned; checked for every
// line before anything is written.
bool check_consigned_product(conn_t conn, inv_consigning_line_t line, Err *error) {
    // The product is loaded only to read its consigned flag; a failed allocation and a failed load
    // both report it as not found.
    ProductPtr product(inv_product_alloc(conn));
    const char *product_id = INV_CONSIGNING_LINE_PRODUCT_ID(line);
    if (!product || !inv_product_load(product.get(), product_id)) {
        std::fprintf(stderr, "product with id=%s have not been found \n",
                     product_id ? product_id : "");
        if (error) *error = contrConsignProductNotFound;
        return false;
    }
    // A consigned flag that does not parse counts as 0, which means not consigned.
    if (quantity_of(INV_PRODUCT_CONSIGNED(product.get())) == 0) {
        std::fprintf(stderr, "spd_id=%s, p_id=%s no es un producto consignado\n",
                     INV_CONSIGNING_LINE_GET_STORE_PRODUCT_DETAIL_ID(line), product_id);
        if (error) *error = contrConsignNotAConsignedProduct;
        return false;
    }
    return true;
}

// A fill-up line's units: whole numbers, some consigned, neither room below
// zero, and every unit consigned placed in one of them.
bool check_fill_up_line_quantities(inv_consigning_line_t line, int position, Err *error) {
    const char *quantity = INV_CONSIGNING_LINE_CONSIGNING_QUANTITY(line);
    const char *frontshop = INV_CONSIGNING_LINE_FRONTSHOP_QUANTITY(line);
    // The back-room units exist only as a transient value on the line, not as stored text.
    const int back_room = inv_consigning_line_get_transient_backroom_qty(line);
    int consigned = 0;
    int shop_floor = 0;
    // All six conditions must hold. For example, 10 consigned with 6 on the shop floor needs a
    // transient back room of exactly 4; with 3 the line fails.
    if (stock_parse_quantity(quantity, &consigned) &&
        stock_parse_quantity(frontshop, &shop_floor) && consigned > 0 && shop_floor >= 0 &&
        back_room >= 0 && consigned == shop_floor + back_room)
        return true;
    // The message names the 1-based position the caller's loop counts and the raw texts, with "no"
    // and "none" written in place of null texts.
    return OPERATION_FAIL(error, contrConsignErrLineQuantitiesDoNotAddUp,
                          "Fill-up line %d: %s units consigned are not %s for the shop floor plus "
                          "%d for the back room",
                          position, quantity ? quantity : "no", frontshop ? frontshop : "none",
                          back_room);
}

// The store product of the line's product in the store, created (with zero
// price, cost and stock) when the store does not carry it yet, enabled when it
// was disabled; its id goes to the line.
bool register_product_on_store(conn_t conn, inv_consigning_line_t line, const char *store_id,
                               const char *user_id) {
    store_product_ptr spd(inv_store_product_detail_alloc(conn));
    if (!spd) return false;
    const char *product_id = INV_CONSIGNING_LINE_PRODUCT_ID(line);
    // When the store already carries the product, the record is saved again only if it was
    // disabled; an enabled one is left untouched.
    if (inv_store_product_detail_find_by_store(spd.get(), store_id, product_id)) {
        if (quantity_of(INV_STORE_PRODUCT_DETAIL_ENABLE(spd.get())) == 0) {
            INV_STORE_PRODUCT_DETAIL_SET_ENABLE(spd.get(), "1");
            if (!inv_store_product_detail_save(spd.get(), user_id)) return false;
        }
    } else {
        // When the store does not carry it, the product is loaded only to copy its natural key
        // onto the new store product.
        ProductPtr product(inv_product_alloc(conn));
        if (!product || !inv_product_load(product.get(), product_id)) return false;
        INV_STORE_PRODUCT_DETAIL_SET_STORE_ID(spd.get(), store_id);
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_ID(spd.get(), product_id);
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_NATURAL_KEY(spd.get(),
                                                         INV_PRODUCT_NATURAL_KEY(product.get()));
        INV_STORE_PRODUCT_DETAIL_SET_ENABLE(spd.get(), "1");
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(spd.get(), "0.00");
        INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(spd.get(), "0.00");
        INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(spd.get(), "0");
        INV_STORE_PRODUCT_DETAIL_SET_BACKROOM_QUANTITY(spd.get(), "0");
        INV_STORE_PRODUCT_DETAIL_SET_REORDER_LEVEL(spd.get(), "0");
        // The record is flagged as a new instance before the save, and its id is read only after
        // that save.
        inv_store_product_detail_set_new_instance(spd.get());
        if (!inv_store_product_detail_save(spd.get(), user_id)) return false;
    }
    // The id goes onto the line both as text and as an integer transient;
    // put_fill_up_line_in_store later loads the store product by the text id.
    const char *spd_id = INV_STORE_PRODUCT_DETAIL_ID(spd.get());
    INV_CONSIGNING_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, spd_id);
    inv_consigning_line_set_transient_store_product_detail_id(line, quantity_of(spd_id));
    return true;
}

// A ledger row with the money columns a consignment movement carries.
int write_consign_kardex(inv_store_product_detail_t spd, int frontshop_moved, int backroom_moved,
                         const char *type, const char *date, const char *document_id,
                         const char *user_id, const char *price, const char *cost,
                         const char *discount, const char *total) {
    // Returns the new ledger row's id, or 0 when allocation or the save fails; callers treat
    // anything not above 0 as failure.
    KardexPtr kardex(inv_kardex_alloc(inv_store_product_detail_get_conn(spd)));
    if (!kardex) return 0;
    // fill_data gets the units moved per room and the type; the date, source document and money
    // columns are set after it.
    inv_kardex_fill_data(kardex.get(), spd, frontshop_moved, backroom_moved, type);
    INV_KARDEX_SET_TRANSACTION_DATE(kardex.get(), date);
    INV_KARDEX_SET_SOURCE_DOCUMENT_ID(kardex.get(), document_id);
    INV_KARDEX_SET_PRICE(kardex.get(), price);
    INV_KARDEX_SET_COST(kardex.get(), cost);
    INV_KARDEX_SET_DISCOUNT(kardex.get(), discount);
    INV_KARDEX_SET_TOTAL(kardex.get(), total);
    inv_kardex_set_new_instance(kardex.get());
    if (!inv_kardex_save(kardex.get(), user_id)) return 0;
    return quantity_of(INV_KARDEX_ID(kardex.get()));
}

// Puts one line's goods in store, starting from the stock as stored now (so a
// second line of the same store product adds to what the first wrote), then
// writes the price and cost history and the ledger row "C".
bool put_fill_up_line_in_store(inv_consigning_t doc, inv_consigning_line_t line,
                               const char *user_id, Err *error) {
    // The store product is loaded from storage for each line rather than kept on the line, so two
    // lines of one store product accumulate.
    store_product_ptr spd =
        stock_load_store_product(doc->conn, INV_CONSIGNING_LINE_STORE_PRODUCT_DETAIL_ID(line));
    if (!spd) return false;
    const int frontshop_in = quantity_of(INV_CONSIGNING_LINE_FRONTSHOP_QUANTITY(line));
    const int backroom_in = inv_consigning_line_get_transient_backroom_qty(line);
    // Each new level is the stored level plus the line's incoming units; 5 stored and 3 arriving
    // gives 8.
    const int frontshop = stock_frontshop(spd.get()) + frontshop_in;
    const int backroom = stock_backroom(spd.get()) + backroom_in;
    if (frontshop < 0) {
        std::fprintf(stderr, "fs_qty lesser than 0 when nulling fillUp\n");
        if (error) *error = contrConsignNegativeValuesOnFS;
    }
    if (backroom < 0) {
        std::fprintf(stderr, "br_qty lesser than 0 when nulling fillUp\n");
        if (error) *error = contrConsignNegativeValuesOnBR;
    }
    stock_set_quantities(spd.get(), frontshop, backroom);
    // A transient reorder level of 0 leaves the stored one unchanged, while the discount limit is
    // overwritten every time, even with 0.
    const int reorder_level = inv_consigning_line_get_transient_reorder_level(line);
    if (reorder_level != 0)
        INV_STORE_PRODUCT_DETAIL_SET_REORDER_LEVEL(spd.get(),
                                                   std::to_string(reorder_level).c_str());
    INV_STORE_PRODUCT_DETAIL_SET_DISCOUNT_LIMIT(
        spd.get(), std::to_string(inv_consigning_line_get_transient_discount_limit(line)).c_str());
    // Cost takes the line's consigning value and price takes its recorded sale price, each
    // reformatted through cents.
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_COST(
        spd.get(), money_text(INV_CONSIGNING_LINE_CONSIGNING_VALUE(line)).c_str());
    INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(
        spd.get(), money_text(INV_CONSIGNING_LINE_RECORDED_SALE_PRICE(line)).c_str());
    if (!inv_store_product_detail_save(spd.get(), user_id)) return false;
    // The history rows do not decide the fill-up.
    inv_store_prod_detail_enver_record_changes(spd.get(), user_id);

    // The discount is the unit cost minus the consigning value in cents: a unit cost of 12.00 and
    // a value of 10.00 give 200 cents, written through money_format_cents.
    const long long discount = money_cents_or_zero(INV_CONSIGNING_LINE_UNIT_COST(line)) -
                               money_cents_or_zero(INV_CONSIGNING_LINE_CONSIGNING_VALUE(line));
    // In the ledger row, the price column takes the consigning value, the cost column the
    // consigning cost and the total the line amount; the units are booked per room as they
    // arrived.
    const int kardex_id = write_consign_kardex(
        spd.get(), frontshop_in, backroom_in, KARDEX_TRANSACTION_TYPE_CONSIGN_FILL_UP,
        INV_CONSIGNING_DATE(doc), INV_CONSIGNING_ID(doc), user_id,
        money_text(INV_CONSIGNING_LINE_CONSIGNING_VALUE(line)).c_str(),
        money_text(INV_CONSIGNING_LINE_CONSIGNING_COST(line)).c_str(),
        money_format_cents(discount).c_str(),
        money_text(INV_CONSIGNING_LINE_LINE_AMOUNT(line)).c_str());
    // The id stays on the line as a transient; a 0 there marks a failed write, and the caller's
    // fill-up then fails.
    inv_consigning_line_set_transient_kardex_id(line, kardex_id);
    return kardex_id > 0;
}

// ---- settlements and returns --------------------------------------------------------

ConsigningLinePtr load_consigning_line(conn_t conn, inv_consigned_line_t line) {
    // Returns null when allocation or the load by consigning_document_line_id fails; the callers
    // skip such lines.
    ConsigningLinePtr consigning(inv_consigning_line_alloc(conn));
    if (!consigning || !inv_consigning_line_load(
                           consigning.get(), INV_CONSIGNED_LINE_CONSIGNING_DOCUMENT_LINE_ID(line)))
        return nullptr;
    return consigning;
}

// Units already taken off a consigning line are billed plus returned: 3 billed and 2 returned give
// 5.
int stored_balance(inv_consigning_line_t consigning) {
    return quantity_of(INV_CONSIGNING_LINE_BILLED_QUANTITY(consigning)) +
           quantity_of(INV_CONSIGNING_LINE_RETURNED_QUANTITY(consigning));
}

// Every consigning line must still have the balance it was read with; a
// return must also find its units still open. The position of the first line
// that fails, 0 when none does.
int first_changed_consigning_line(inv_consigned_t self, int count, bool is_return) {
    for (int pos = 1; pos <= count; ++pos) {
        inv_consigned_line_t line = inv_consigned_get_line_by_position(self, pos);
        ConsigningLinePtr consigning = load_consigning_line(self->conn, line);
        // A line whose consigning line cannot be loaded is neither checked nor refused here.
        if (!consigning) continue;
        const int kept = inv_consigned_line_get_transient_consigning_balance(line);
        const int stored = stored_balance(consigning.get());
        // The draft kept the billed plus returned sum it read, so any difference means another
        // write since then.
        if (kept != stored) {
            std::printf("contr_consigned_validate_consigning_lines balance has changed "
                        "spd_id=%s;sb=%d;rb=%d\n",
                        INV_CONSIGNED_LINE_GET_STORE_PRODUCT_DETAIL_ID(line), kept, stored);
            return pos;
        }
        if (!is_return) continue;
        // Open units are the consigned units minus billed and returned ones. For example, 10
        // consigned with 5 taken and a return of 6 leaves -1, which refuses the return at this
        // position.
        const int available =
            quantity_of(INV_CONSIGNING_LINE_CONSIGNING_QUANTITY(consigning.get())) - stored;
        const int operated = quantity_of(INV_CONSIGNED_LINE_OPERATED_QUANTITY(line));
        const int left = available - operated;
        if (available <= 0 || left < 0) {
            // The logged idx is 0-based (pos - 1), while the returned position is 1-based.
            std::printf("contr_consigned_validate_consigning_lines cdid=%s;spd_id=%s;idx=%d;qty "
                        "avai=%d; ope=%d; after_ope=%d\n",
                        INV_CONSIGNING_LINE_GET_ID(consigning.get()),
                        INV_CONSIGNED_LINE_GET_STORE_PRODUCT_DETAIL_ID(line), pos - 1, available,
                        operated, left);
            return pos;
        }
    }
    // 0 can mean that no line failed because positions start at 1.
    return 0;
}

// Another till settled or returned units of the line's consigning line since
// the draft read it: the clerk learns which product and what is open now.
int refuse_changed_settlement(inv_consigned_t self, int position, Err *error) {
    inv_consigned_line_t line = inv_consigned_get_line_by_position(self, position);
    // The consigning line is reloaded to show the clerk what is open now next to what the draft
    // read; a line that cannot be loaded shows 0 open.
    ConsigningLinePtr consigning = load_consigning_line(self->conn, line);
    const int open_now =
        consigning ? quantity_of(INV_CONSIGNING_LINE_CONSIGNING_QUANTITY(consigning.get())) -
                         stored_balance(consigning.get())
                   : 0;
    // What the draft saw open is its transient consigned quantity minus its transient balance, for
    // example 10 - 4 = 6 against 3 open now.
    const int open_read = inv_consigned_line_get_transient_consigning_quantity(line) -
                          inv_consigned_line_get_transient_consigning_balance(line);
    return OPERATION_FAIL(error, contrConsignErrNotUptoDateIssue,
                          "No se grabo la Liquidacion: otro usuario liquido o devolvio unidades "
                          "de %s (consignacion %d) mientras tanto; quedan %d sin liquidar ni "
                          "devolver, no %d",
                          entity_text_or_empty(INV_CONSIGNED_LINE_PRODUCT_NAME(line)),
                          inv_consigned_line_get_transient_consigning_document_id(line), open_now,
                          open_read);
}

// Raises the billed (settlement) or returned (return) counter of each line's
// consigning line by the operated quantity.
bool update_consigning_balances(inv_consigned_t self, int count, bool is_return,
                                const char *user_id) {
    for (int pos = 1; pos <= count; ++pos) {
        inv_consigned_line_t line = inv_consigned_get_line_by_position(self, pos);
        ConsigningLinePtr consigning = load_consigning_line(self->conn, line);
        if (!consigning) continue;
        // Each counter is raised from the freshly loaded record, so it adds to what is stored now:
        // 4 returned plus 2 operated is saved as 6.
        const int operated = quantity_of(INV_CONSIGNED_LINE_OPERATED_QUANTITY(line));
        if (is_return) {
            const int returned =
                quantity_of(INV_CONSIGNING_LINE_RETURNED_QUANTITY(consigning.get()));
            INV_CONSIGNING_LINE_SET_RETURNED_QUANTITY(consigning.get(),
                                                      std::to_string(returned + operated).c_str());
        } else {
            const int billed = quantity_of(INV_CONSIGNING_LINE_BILLED_QUANTITY(consigning.get()));
            INV_CONSIGNING_LINE_SET_BILLED_QUANTITY(consigning.get(),
                                                    std::to_string(billed + operated).c_str());
            // Only a settlement flags the record with issue_update before the save.
            inv_consigning_line_set_issue_update(consigning.get());
        }
        // A failed save stops the loop and returns false, so the caller ends without committing.
        if (!inv_consigning_line_save(consigning.get(), user_id)) return false;
    }
    return true;
}

// Writes this settlement's id onto each unbound credit-note line the draft gathered, so the
// unbound-line queries stop finding them; the settlement must already be saved for its id to
// exist.
bool bind_credit_note_lines(inv_consigned_t self, const char *user_id) {
    const int count = inv_consigned_get_unnoticed_credit_notes_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_credit_note_line_t line =
            inv_consigned_get_unnoticed_credit_note_line_by_position(self, pos);
        INV_CREDIT_NOTE_LINE_SET_CONSIGNED_OPERATION_ID(line, INV_CONSIGNED_ID(self));
        if (!inv_credit_note_line_save(line, user_id)) return false;
    }
    return true;
}

// Each listed debit note is taken by the settlement only while no purchase or
// settlement has taken it since the draft listed it: the engine's count of the
// changed rows decides, not the draft.
bool bind_debit_notes(inv_consigned_t self, const char *user_id, Err *error) {
    const int count = inv_consigned_get_reverse_debit_notes_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        const char *note_id =
            INV_DEBIT_NOTE_ID(inv_consigned_get_reverse_debit_note_by_position(self, pos));
        const int taken =
            inv_debit_note_take(self->conn, note_id, debit_note_deduction::settlement,
                                INV_CONSIGNED_ID(self), INV_CONSIGNED_SUPPLIER_ID(self), user_id);
        // A result of 0 is reported to the clerk as a note already reversed; a negative result
        // fails without setting an error code.
        if (taken == 0)
            return OPERATION_FAIL(error, contrConsignErrNotValidDebitNoteForReversing,
                                  "Issue invalid debit note to reverse. The doc with id=%s has "
                                  "been reversed before",
                                  note_id);
        if (taken < 0) return false;
    }
    return true;
}

// The whole return against the stock, before anything is written: the units
// of all its lines of one store product must be in store (either room). Every
// short line carries 257.
bool check_return_stock(inv_consigned_t self, int count, Err *error) {
    // Each store product's stock is loaded once and every line's units are subtracted from it, so
    // lines of one product share the total. With 8 in store and lines of 5 and 4, the second line
    // is short.
    std::map<std::string, int> in_store; // store product id -> units not yet taken
    bool enough = true;
    for (int pos = 1; pos <= count; ++pos) {
        inv_consigned_line_t line = inv_consigned_get_line_by_position(self, pos);
        const std::string spd_id = INV_CONSIGNED_LINE_GET_STORE_PRODUCT_DETAIL_ID(line);
        auto found = in_store.find(spd_id);
        if (found == in_store.end()) {
            store_product_ptr spd = stock_load_store_product(self->conn, spd_id.c_str());
            // A store product that cannot be loaded counts as 0 units, so any line of it with
            // units is short.
            const int units = spd ? stock_frontshop(spd.get()) + stock_backroom(spd.get()) : 0;
            found = in_store.emplace(spd_id, units).first;
        }
        const int quantity = quantity_of(INV_CONSIGNED_LINE_OPERATED_QUANTITY(line));
        // A short line takes nothing from the remaining count, and the loop goes on, so every
        // short line is marked and later lines are checked against the unchanged rest.
        if (quantity > found->second) {
            inv_consigned_line_set_transient_error_code(line, contrConsignErrInsufficientStock);
            enough = false;
        } else {
            found->second -= quantity;
        }
    }
    // The code goes both to the out parameter and onto the document.
    if (!enough) {
        if (error) *error = contrConsignErrInsufficientStock;
        inv_consigned_set_error(self, contrConsignErrInsufficientStock);
    }
    return enough;
}

// The pending transfer that carries the moves of a return, written once.
bool ensure_return_transfer(inv_consigned_t self, TransferPtr &transfer, const char *user_id) {
    // A transfer already written in this return is reused, so every line that needs shop-floor
    // units shares one transfer.
    if (transfer) return true;
    transfer.reset(inv_stock_transfer_alloc(self->conn));
    if (!transfer) return false;
    INV_STOCK_TRANSFER_SET_TYPE(transfer.get(), KARDEX_TRANSACTION_TYPE_UNFACE);
    INV_STOCK_TRANSFER_SET_STATUS(transfer.get(), STOCK_TRANSFER_STATUS_PENDANT_CONFIRMATION);
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_ID(transfer.get(), INV_CONSIGNED_ID(self));
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_TYPE(transfer.get(), "R");
    inv_stock_transfer_set_new_instance(transfer.get());
    // Saved at once so that its id can serve as the source document of the room moves.
    if (!inv_stock_transfer_save(transfer.get(), user_id)) return false;
    const int id = quantity_of(INV_STOCK_TRANSFER_ID(transfer.get()));
    inv_consigned_set_transient_stock_transfer_id(self, id);
    // On rollback, the transient id on the document is reset to 0, so it does not name a transfer
    // that was never stored.
    operation_transaction_on_rollback(
        self->conn, [self] { inv_consigned_set_transient_stock_transfer_id(self, 0); });
    return true;
}

// Takes one line's units out of the back room, moving what it lacks from the
// shop floor first; then the ledger row "R".
bool take_returned_line_out(inv_consigned_t self, inv_consigned_line_t line, TransferPtr &transfer,
                            const char *user_id) {
    const char *spd_id = INV_CONSIGNED_LINE_STORE_PRODUCT_DETAIL_ID(line);
    store_product_ptr spd = stock_load_store_product(self->conn, spd_id);
    if (!spd) return false;
    // Returned units leave from the back room only. To return 7 with 3 in the back room, 4 are
    // first moved from the shop floor, so the back room holds 7 before the subtraction.
    const int quantity = quantity_of(INV_CONSIGNED_LINE_OPERATED_QUANTITY(line));
    const int backroom = stock_backroom(spd.get());
    if (quantity > backroom) {
        if (!ensure_return_transfer(self, transfer, user_id)) {
            std::fprintf(stderr, "contr_consign_saving_stock_transfer_spd failed\n");
            return false;
        }
        // The move uses the document's date and the transfer's id as its source document.
        const room_move_outcome_s moved = stock_move_between_rooms(
            self->conn, {spd_id, quantity - backroom, KARDEX_TRANSACTION_TYPE_UNFACE,
                         INV_CONSIGNED_DATE(self), INV_STOCK_TRANSFER_ID(transfer.get()), user_id});
        if (moved.result != room_move_result::moved) {
            std::fprintf(stderr, "contr_consign_register_stock_movement_on_kardex_aux failed\n");
            return false;
        }
        // Reloaded because the move changed the stored rooms; saving the earlier copy would write
        // the old levels back.
        spd = stock_load_store_product(self->conn, spd_id);
        if (!spd) return false;
    }
    // The back room loses the returned units, and the shop floor keeps its level as now stored.
    stock_set_quantities(spd.get(), stock_frontshop(spd.get()),
                         stock_backroom(spd.get()) - quantity);
    if (!inv_store_product_detail_save(spd.get(), user_id)) return false;
    // The ledger price per unit is cost plus VAT in cents: cost 10.00 and VAT 1.60 give 11.60. No
    // discount is passed for a return.
    const long long cost = money_cents_or_zero(INV_CONSIGNED_LINE_CONSIGNING_COST(line));
    const long long vat = money_cents_or_zero(INV_CONSIGNED_LINE_CONSIGNING_VAT_PAYABLE(line));
    const int kardex_id = write_consign_kardex(
        spd.get(), 0, quantity, KARDEX_TRANSACTION_TYPE_CONSIGNED_RETURN, INV_CONSIGNED_DATE(self),
        INV_CONSIGNED_ID(self), user_id, money_format_cents(cost + vat).c_str(),
        money_format_cents(cost).c_str(), nullptr,
        money_text(INV_CONSIGNED_LINE_LINE_AMOUNT(line)).c_str());
    inv_consigned_line_set_transient_kardex_id(line, kardex_id);
    return kardex_id > 0;
}

// ---- settlement draft --------------------------------------------------------------

RecordsetOwner run_query(conn_t conn, const char *sql) {
    // Returns null for null SQL, a failed allocation or a select that returns nonzero.
    if (!sql) return nullptr;
    RecordsetOwner rs(recordset_alloc());
    if (!rs || recordset_select(rs.get(), sql, conn) != 0) return nullptr;
    return rs;
}

// NULL column values become empty strings so they can be compared and copied.
std::string column_text(record_t row, int column) {
    const char *value = record_column_value(row, column);
    return value ? value : "";
}

// Holds the sold units of the window: total_sold sums only the positive net quantities that became
// links of a group.
struct sold_rows {
    std::vector<GroupPtr> groups; // in the order of the query: one per run of a store product
    std::string sale_line_ids;    // ", " between them
    int total_sold = 0;
};

// Groups the sold rows by consecutive store product; every row with units
// becomes a sale link of its group.
sold_rows read_sold_rows(conn_t conn, recordset_t rs) {
    // A store product that shows up in two separate runs gets two groups, and find_group later
    // returns only the first of them.
    sold_rows sold;
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        const std::string sale_line_id = column_text(row, sold_sale_line_id);
        // Only integer ids join the list, because it is spliced into PSUBSET as trusted SQL; an id
        // is listed even when its quantity is zero or negative.
        if (sql_is_integer(sale_line_id.c_str())) {
            if (!sold.sale_line_ids.empty()) sold.sale_line_ids += ", ";
            sold.sale_line_ids += sale_line_id;
        }
        const int quantity = quantity_of(record_column_value(row, sold_net_quantity));
        // Rows with no positive net quantity create no link and no group.
        if (quantity <= 0) continue;
        const std::string spd_id = column_text(row, sold_store_product_id);
        inv_sold_group_bean_t group = sold.groups.empty() ? nullptr : sold.groups.back().get();
        if (!group || spd_id != inv_sold_group_bean_get_store_product_detail_id(group)) {
            sold.groups.emplace_back(inv_sold_group_bean_alloc(conn));
            group = sold.groups.back().get();
            // When allocation fails, the null entry is removed and the row is skipped.
            if (!group) {
                sold.groups.pop_back();
                continue;
            }
            inv_sold_group_bean_set_store_product_detail_id(group, spd_id.c_str());
        }
        inv_intrust_line_sold_t link = inv_intrust_line_sold_alloc(conn);
        if (!link) continue;
        INV_INTRUST_LINE_SOLD_SET_SALE_DOCUMENT_LINE_ID(link, sale_line_id.c_str());
        INV_INTRUST_LINE_SOLD_SET_QUANTITY(link, std::to_string(quantity).c_str());
        INV_INTRUST_LINE_SOLD_SET_SALE_DOCUMENT_ID(link, column_text(row, sold_sale_id).c_str());
        INV_INTRUST_LINE_SOLD_SET_STATUS(link, INTRUST_STATUS_CREATED);
        // A link the group does not take is freed here and not counted; otherwise the group's sum
        // and line count grow.
        if (!inv_sold_group_bean_add_line(group, link)) {
            inv_intrust_line_sold_free(link);
            continue;
        }
        inv_sold_group_bean_set_qty_sum(group, inv_sold_group_bean_get_qty_sum(group) + quantity);
        inv_sold_group_bean_set_sold_lines_count(
            group, inv_sold_group_bean_get_sold_lines_count(group) + 1);
        sold.total_sold += quantity;
    }
    return sold;
}

// Linear scan that returns the first group of that store product, or null.
inv_sold_group_bean_t find_group(const sold_rows &sold, const std::string &spd_id) {
    for (const GroupPtr &group : sold.groups) {
        const char *id = inv_sold_group_bean_get_store_product_detail_id(group.get());
        if (id && spd_id == id) return group.get();
    }
    return nullptr;
}

// Copies onto the line the links of the group that pay its units: each link
// gives what it has not yet given to an earlier line, so a link that is used
// up is never copied again.
void append_sold_links(inv_consigned_line_t line, inv_sold_group_bean_t group, int needed) {
    // Each link's applied quantity records what earlier lines used, and the copy carries only this
    // line's share. With links of 3 and 4 and a need of 5, the first gives 3, the second gives 2
    // and keeps 2 for the next line.
    const int count = lomi_list_get_size(group->lines_l);
    for (int pos = 1; pos <= count && needed > 0; ++pos) {
        inv_intrust_line_sold_t link = inv_sold_group_bean_get_line_by_position(group, pos);
        const int unapplied = quantity_of(INV_INTRUST_LINE_SOLD_QUANTITY(link)) -
                              inv_intrust_line_sold_get_applied_qty(link);
        if (unapplied <= 0) continue;
        const int take = std::min(unapplied, needed);
        // The original is marked before it is cloned, so the clone's applied quantity is then set
        // down to this line's share.
        inv_intrust_line_sold_set_applied_qty(link,
                                              inv_intrust_line_sold_get_applied_qty(link) + take);
        needed -= take;
        inv_intrust_line_sold_t copy = inv_intrust_line_sold_clone(link);
        if (!copy) continue;
        inv_intrust_line_sold_set_applied_qty(copy, take);
        if (!inv_consigned_line_add_line(line, copy)) inv_intrust_line_sold_free(copy);
    }
}

void add_draft_line(inv_consigned_t draft, record_t row, inv_sold_group_bean_t group) {
    // The line operates the smaller of the consigning line's open units and the group's sold units
    // not yet applied: 10 open and 4 unapplied gives 4.
    const int open = quantity_of(record_column_value(row, pending_consigning_quantity)) -
                     quantity_of(record_column_value(row, pending_balance));
    const int unapplied =
        inv_sold_group_bean_get_qty_sum(group) - inv_sold_group_bean_get_applied_qty(group);
    const int operated = std::min(open, unapplied);
    // When nothing is open or nothing is left to apply, no line is created and the group is
    // unchanged.
    if (operated <= 0) return;
    inv_consigned_line_t line = inv_consigned_line_alloc(draft->conn);
    if (!line) return;
    INV_CONSIGNED_LINE_SET_STORE_PRODUCT_DETAIL_ID(
        line, record_column_value(row, pending_store_product_id));
    INV_CONSIGNED_LINE_SET_PRODUCT_NAME(line, record_column_value(row, pending_description));
    INV_CONSIGNED_LINE_SET_CONSIGNING_DOCUMENT_LINE_ID(
        line, record_column_value(row, pending_consigning_line_id));
    INV_CONSIGNED_LINE_SET_PRODUCT_ID(line, record_column_value(row, pending_product_id));
    INV_CONSIGNED_LINE_SET_CONSIGNING_COST(line, record_column_value(row, pending_consigning_cost));
    INV_CONSIGNED_LINE_SET_CONSIGNING_VAT_PAYABLE(line,
                                                  record_column_value(row, pending_vat_payable));
    INV_CONSIGNED_LINE_SET_OPERATED_QUANTITY(line, std::to_string(operated).c_str());
    // The line amount is the unit cost plus VAT payable, in cents, times the operated units: 11.60
    // times 4 gives 46.40.
    const long long unit = money_cents_or_zero(record_column_value(row, pending_consigning_cost)) +
                           money_cents_or_zero(record_column_value(row, pending_vat_payable));
    INV_CONSIGNED_LINE_SET_LINE_AMOUNT(line, money_format_cents(unit * operated).c_str());
    // The transient consigning quantity and balance are the values that
    // first_changed_consigning_line and refuse_changed_settlement later compare with storage.
    inv_consigned_line_set_transient_consigning_date_str(line,
                                                         record_column_value(row, pending_date));
    inv_consigned_line_set_transient_consigning_document_id(
        line, quantity_of(record_column_value(row, pending_consigning_id)));
    inv_consigned_line_set_transient_consigning_quantity(
        line, quantity_of(record_column_value(row, pending_consigning_quantity)));
    inv_consigned_line_set_transient_consigning_balance(
        line, quantity_of(record_column_value(row, pending_balance)));
    append_sold_links(line, group, operated);
    // The group's applied total grows by the same operated count that its links gave.
    inv_sold_group_bean_set_applied_qty(group,
                                        inv_sold_group_bean_get_applied_qty(group) + operated);
    // A line the draft does not take is freed here.
    if (!inv_consigned_add_line(draft, line)) inv_consigned_line_free(line);
}

bool has_unbound_credit_note_returns(conn_t conn, const std::string &subset) {
    // An empty list means there are no sold line ids, so no query runs and the answer is false.
    if (subset.empty()) return false;
    const auto sql =
        sql_fill(QUERY_FOR_UNBOUND_CREDIT_NOTE_RETURNS, {{"PSUBSET", SQL_TRUSTED, subset.c_str()}});
    if (!sql) return false;
    RecordsetOwner rs = run_query(conn, sql->c_str());
    return rs && recordset_count(rs.get()) > 0;
}

void attach_unbound_credit_note_lines(inv_consigned_t draft, const std::string &subset) {
    const auto sql =
        sql_fill(QUERY_FOR_UNBOUND_CREDIT_NOTE_LINES, {{"PSUBSET", SQL_TRUSTED, subset.c_str()}});
    RecordsetOwner rs = sql ? run_query(draft->conn, sql->c_str()) : nullptr;
    if (!rs) return;
    for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get())) {
        inv_credit_note_line_t line = inv_credit_note_line_alloc(draft->conn);
        if (!line) continue;
        // A line that fails to load or to attach is freed here.
        if (!inv_credit_note_line_load(line, record_column_value(row, 1)) ||
            !inv_consigned_add_unnoticed_credit_note_line(draft, line))
            inv_credit_note_line_free(line);
    }
}

void attach_unbound_debit_notes(inv_consigned_t draft, const char *supplier_id) {
    long long total = 0;
    const auto sql = sql_fill(QUERY_FOR_UNBOUND_CONSIGNED_DEBIT_NOTES,
                              {{"PSUPPLIERID", SQL_INTEGER, supplier_id}});
    RecordsetOwner rs = sql ? run_query(draft->conn, sql->c_str()) : nullptr;
    for (record_t row = rs ? recordset_first(rs.get()) : nullptr; row;
         row = recordset_movenext(rs.get())) {
        inv_debit_note_t note = inv_debit_note_alloc(draft->conn);
        if (!note) continue;
        // The note is loaded by column 2, the id; a note with no id after loading is dropped.
        inv_debit_note_load(note, record_column_value(row, 2));
        if (!INV_DEBIT_NOTE_ID(note) || !inv_consigned_add_reversed_debit_note(draft, note)) {
            inv_debit_note_free(note);
            continue;
        }
        // The total sums column 4 of the attached notes only; with none it is stored as zero, and
        // contr_consigned_issue then skips bind_debit_notes.
        total += money_cents_or_zero(record_column_value(row, 4));
    }
    INV_CONSIGNED_SET_DEBIT_NOTES_TOTAL(draft, money_format_cents(total).c_str());
}

} // namespace

int contr_consign_fill_up(inv_consigning_t self, int count, const char *user_id,
                          const char *store_id, Err *error) {
    // The code is cleared first, so any code left after the call was set by this call.
    if (error) *error = 0;
    if (!self || !user_id) return 0;
    const int lines = lines_to_operate(count, inv_consigning_get_lines_count(self));
    OperationTransaction tx(self->conn);
    if (!tx.is_open()) return 0;
    // The order is line quantities, then products, then store products, all before the document
    // save. The first two checks write nothing, and store products are registered first so each
    // line has its store product id when its goods go in.
    for (int pos = 1; pos <= lines; ++pos)
        if (!check_fill_up_line_quantities(inv_consigning_get_line_by_position(self, pos), pos,
                                           error))
            return 0;
    for (int pos = 1; pos <= lines; ++pos)
        if (!check_consigned_product(self->conn, inv_consigning_get_line_by_position(self, pos),
                                     error)) {
            std::fprintf(stderr, "prob. within contr_consign_register_new_products_on_store\n");
            return 0;
        }
    for (int pos = 1; pos <= lines; ++pos)
        if (!register_product_on_store(self->conn, inv_consigning_get_line_by_position(self, pos),
                                       store_id, user_id)) {
            std::fprintf(stderr, "prob. within contr_consign_register_new_products_on_store\n");
            return 0;
        }
    // Registered before the save, so a rollback returns the document to new.
    operation_forget_new_record_on_rollback(self);
    if (!inv_consigning_save(self, user_id)) return 0;
    // Goods go in only after the document save, because the ledger rows take its id as their
    // source document.
    for (int pos = 1; pos <= lines; ++pos)
        if (!put_fill_up_line_in_store(self, inv_consigning_get_line_by_position(self, pos),
                                       user_id, error))
            return 0;
    return tx.commit();
}

int contr_consigned_issue(inv_consigned_t self, credentials_t credentials, Err *error) {
    if (error) *error = 0;
    const int lines = inv_consigned_get_lines_count(self);
    // A settlement with no lines returns 0 without opening a transaction.
    if (lines == 0) return 0;
    const char *user_id = credentials_get_user_id(credentials);
    if (!user_id) return 0;
    OperationTransaction tx(self->conn);
    if (!tx.is_open()) return 0;
    inv_receipt_t receipt = inv_consigned_get_receipt(self);
    if (!receipt)
        return OPERATION_FAIL(error, contrConsignErrReceiptNotPresent,
                              "Issue does not have a receipt");
    if (inv_receipt_get_payments_count(receipt) < 1)
        return OPERATION_FAIL(error, contrConsignErrReceiptDoesNotHavePayment,
                              "Issue receipt does not have at least a payment");
    const char *id = INV_CONSIGNED_ID(self);
    // A document with no id yet has its receipt booked on the user's cash first; a document with
    // an id skips that step.
    if (!id || !*id) {
        if (!contr_cash_book_receipt_on_users_cash(receipt, credentials, error)) return 0;
    }
    // Checked inside the transaction and before any settlement write.
    if (const int changed = first_changed_consigning_line(self, lines, false))
        return refuse_changed_settlement(self, changed, error);
    operation_forget_new_record_on_rollback(self);
    operation_forget_new_receipt_on_rollback(receipt);
    // The settlement is saved before its counters and bindings, because the bindings store its id.
    if (!inv_consigned_save(self, user_id)) return 0;
    if (!update_consigning_balances(self, lines, false, user_id)) return 0;
    // Credit-note lines are bound only when the draft marked them present, and debit notes only
    // when their total is above zero.
    if (quantity_of(INV_CONSIGNED_HAS_CREDIT_NOTE_LINES(self)) != 0 &&
        !bind_credit_note_lines(self, user_id))
        return 0;
    if (money_cents_or_zero(INV_CONSIGNED_DEBIT_NOTES_TOTAL(self)) > 0 &&
        !bind_debit_notes(self, user_id, error))
        return 0;
    return tx.commit();
}

int contr_consigned_return(inv_consigned_t self, int count, const char *user_id, const char *,
                           Err *error) {
    if (error) *error = 0;
    if (!self || !user_id) return 0;
    const int lines = lines_to_operate(count, inv_consigned_get_lines_count(self));
    OperationTransaction tx(self->conn);
    if (!tx.is_open()) return 0;
    // A stale line or a return beyond the open units refuses the whole return; the code goes both
    // to the out parameter and onto the document.
    if (first_changed_consigning_line(self, lines, true) != 0) {
        if (error) *error = contrConsignErrNotUptoDateReturn;
        inv_consigned_set_error(self, contrConsignErrNotUptoDateReturn);
        return 0;
    }
    // Stock is checked after the counters are known to be current and before any write.
    if (!check_return_stock(self, lines, error)) return 0;
    operation_forget_new_record_on_rollback(self);
    if (!inv_consigned_save(self, user_id)) return 0;
    if (!update_consigning_balances(self, lines, true, user_id)) return 0;
    // Stays empty until a line needs units from the shop floor; then a single transfer is written
    // and shared by all later lines.
    TransferPtr transfer;
    for (int pos = 1; pos <= lines; ++pos)
        if (!take_returned_line_out(self, inv_consigned_get_line_by_position(self, pos), transfer,
                                    user_id))
            return 0;
    return tx.commit();
}

// Returns 0 and touches nothing, whatever it is given.
int contr_consigned_issue_to_nil(inv_consigned_t, int, const char *, const char *) {
    return 0;
}

inv_consigned_t contr_consign_get_consigning_issue_draft(conn_t conn, const char *supplier_id,
                                                         const char *pending_sql,
                                                         const char *sold_sql) {
    // The sold query may give nothing; then there are no groups, and no pending row finds one.
    RecordsetOwner sold_rs = run_query(conn, sold_sql);
    const sold_rows sold = sold_rs ? read_sold_rows(conn, sold_rs.get()) : sold_rows{};
    const bool credit_note_returns = has_unbound_credit_note_returns(conn, sold.sale_line_ids);

    RecordsetOwner pending = run_query(conn, pending_sql);
    // No pending rows, or a failed pending query, gives no draft at all.
    if (!pending || recordset_count(pending.get()) == 0) return nullptr;
    inv_consigned_t draft = inv_consigned_alloc(conn);
    if (!draft) return nullptr;
    inv_consigned_set_transient_total_sold_items(draft, sold.total_sold);
    int applied = 0;
    for (record_t row = recordset_first(pending.get()); row;
         row = recordset_movenext(pending.get())) {
        // Stops once every sold unit is applied; with nothing sold there are no groups, so no line
        // is added anyway.
        if (sold.total_sold > 0 && applied >= sold.total_sold) break;
        inv_sold_group_bean_t group = find_group(sold, column_text(row, pending_store_product_id));
        // Pending rows of products that were not sold in the window are skipped.
        if (!group) continue;
        const int before = inv_sold_group_bean_get_applied_qty(group);
        add_draft_line(draft, row, group);
        // applied counts only what add_draft_line really gave, read as the change in the group's
        // applied total.
        applied += inv_sold_group_bean_get_applied_qty(group) - before;
    }
    if (credit_note_returns) attach_unbound_credit_note_lines(draft, sold.sale_line_ids);
    // The flag is stored as the text "1" or "0", which contr_consigned_issue reads back through
    // quantity_of.
    INV_CONSIGNED_SET_HAS_CREDIT_NOTE_LINES(draft, credit_note_returns ? "1" : "0");
    // Debit notes are attached even when no draft line was added.
    attach_unbound_debit_notes(draft, supplier_id);
    return draft;
}

// Writes the earliest date of a still-open consigning into the buffer, followed by a terminating
// zero, and returns the buffer's storage. It returns null when there is no buffer, the query fails
// or no date comes back.
char *get_supplier_last_issue_date(const char *supplier_id, const char *store_id, conn_t conn,
                                   buffer_t buffer) {
    if (!buffer) return nullptr;
    const auto sql =
        sql_fill(QUERY_FOR_SUPPLIER_EARLIEST_OPEN_CONSIGNING,
                 {{"PSUPPLIERID", SQL_INTEGER, supplier_id}, {"PSTOREID", SQL_INTEGER, store_id}});
    RecordsetOwner rs = sql ? run_query(conn, sql->c_str()) : nullptr;
    record_t row = rs ? recordset_first(rs.get()) : nullptr;
    const char *date = row ? record_column_value(row, 1) : nullptr;
    // Without a date the buffer holds no text: its storage may never have
    // been written, so it is not handed out.
    if (!date || !*date) return nullptr;
    // The date is appended after whatever the buffer already holds, while the returned pointer is
    // the buffer's start.
    buffer_append_string(buffer, date);
    buffer_append_single(buffer, '\0');
    return buffer_ptr(buffer);
}
