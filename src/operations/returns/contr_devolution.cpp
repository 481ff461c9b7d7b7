/*
 * Saves customer devolutions (credit notes against a sale) and returns to a supplier (debit notes
 * against a purchase), and builds drafts of what a sale or purchase still has to return. Each save
 * runs in one OperationTransaction: it checks the source document and what is left to return,
 * books the receipt on the user's cash and fills its two payments, stores the note and then moves
 * stock with a kardex row per line. A devolution whose consigned lines were settled also stores
 * one automatic debit note per supplier and lowers the billed quantities of the consigning lines
 * behind them.
 */
#include "operations/returns/contr_devolution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entities/consignment/inv_consigning_line.h"
#include "entities/consignment/inv_consigning_line_addendum.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_supplier.h"
#include "entities/stock/inv_kardex.h"
#include "entities/stock/inv_stock_transfer.h"
#include "entities/users/inv_user.h"
#include "foundation/records/record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "operations/cash/contr_cash.h"
#include "operations/operation_error.h"
#include "operations/receipt_rollback.h"
#include "operations/record_rollback.h"
#include "operations/stock/stock_rooms.h"
#include "operations/transaction.h"

// sql_fill replaces PID with the credit-note line's sale line id as an integer. The first row
// gives the consigned operation and the operation line that settled that sale line, and only links
// of status 'C' count.
#define QUERY_FOR_DEVOLVED_ISSUED_LINE_ITEM                                                        \
    "Select consigned_operation_id, consigned_operation_line_id From "                             \
    "sale_docli_consigned_operli Where sale_document_line_id = PID and status = 'C'"
// The links of one sale line (PID) to consigning lines that still have billed units, reached
// through their consigned operation. lower_billed_quantities reads columns 1 to 3: the link id,
// the consigning document and its line. Every document on the path must have status 'C'.
#define QUERY_FOR_INTRUST_APPLIED_TO_LINE_SOLD                                                     \
    "Select issue.id As issue, src_src.id As consign_id, src_src_line.id As consign_line_id, "     \
    "issue.sale_document_line_id As sale_line_id, src_src_line.billed_quantity As billed_qty "     \
    "FROM sale_docli_consigned_operli issue Inner Join consigned_operation_line_items source On "  \
    "issue.consigned_operation_line_id = source.id Inner Join consigned_operations src_header On " \
    "issue.consigned_operation_id = src_header.id, consigning_document_line_items src_src_line, "  \
    "consigning_documents src_src Where issue.status = 'C' AND issue.sale_document_line_id = PID " \
    "AND src_header.status = 'C' AND source.consigning_document_line_id = src_src_line.id AND "    \
    "src_src_line.billed_quantity > 0 AND src_src_line.consigning_document_id = src_src.id AND "   \
    "src_src.status = 'C'"
// Units already returned of a sale (PID) per store product, summed over all its credit notes.
// returned_per_store_product reads only the first column and the sum in the fourth.
#define QUERY_FOR_DEVOLVED_SOLD_PRODUCTS                                                           \
    "Select store_product_detail_id, product_id, product_name, sum(product_quantity), "            \
    "product_price, product_cost, item_discount, derived_vat_payable, line.derived_total, "        \
    "item_note From credit_note_line_items line, credit_notes cn Where line.credit_note_id = "     \
    "cn.id and cn.sale_source_document_id = PID group by store_product_detail_id"
#define QUERY_SALE_STATUS "select status from sale_documents where id = ?"
// Finds the store product of a sale line only when that line belongs to the given sale, so a line
// id of another document gives no row.
#define QUERY_SALE_LINE_STORE_PRODUCT                                                              \
    "select store_product_detail_id from sale_document_line_items where id = ? and "               \
    "sale_document_id = ?"
// ?1 is the sale and ?2 the store product. The result is units sold minus units its credit notes
// took back, each side 0 when it has no rows. For example, 3 and 2 sold on two lines with 4
// returned gives 1.
#define QUERY_LEFT_TO_RETURN_OF_SALE                                                               \
    "select (select coalesce(sum(product_quantity), 0) from sale_document_line_items where "       \
    "sale_document_id = ?1 and store_product_detail_id = ?2) - (select "                           \
    "coalesce(sum(line.product_quantity), 0) from credit_note_line_items line join credit_notes "  \
    "cn on cn.id = line.credit_note_id where cn.sale_source_document_id = ?1 and "                 \
    "line.store_product_detail_id = ?2)"
#define QUERY_PURCHASE_STATUS "select status from purchase_documents where id = ?"
#define QUERY_PURCHASE_LINE_STORE_PRODUCT                                                          \
    "select store_product_detail_id from purchase_document_line_items where id = ? and "           \
    "purchase_document_id = ?"
// Gives the same count for a purchase and its debit notes, read by check_left_to_return for
// returns to a supplier.
#define QUERY_LEFT_TO_RETURN_OF_PURCHASE                                                           \
    "select (select coalesce(sum(purchase_quantity), 0) from purchase_document_line_items where "  \
    "purchase_document_id = ?1 and store_product_detail_id = ?2) - (select "                       \
    "coalesce(sum(line.product_quantity), 0) from debit_note_line_items line join debit_notes dn " \
    "on dn.id = line.debit_note_id where dn.purchase_source_document_id = ?1 and "                 \
    "line.store_product_detail_id = ?2)"
// Units already returned to the supplier of a purchase (PID) per store product. The columns follow
// the order of the sold-products query, so one reader serves both.
#define QUERY_FOR_RETURNED_BOUGHT_PRODUCTS                                                         \
    "Select store_product_detail_id, product_id, product_name, sum(product_quantity), "            \
    "product_price, product_cost, item_discount, derived_vat_payable, line.derived_total, "        \
    "item_note From debit_note_line_items line, debit_notes dn Where line.debit_note_id = dn.id "  \
    "and dn.purchase_source_document_id = PID group by store_product_detail_id"

namespace {

// A unique_ptr deleter that calls the C free function given as template argument, so each owner
// below frees its object on every return path of the function that holds it.
template <auto Free> struct FreeWith {
    template <typename T> void operator()(T *record) const { Free(record); }
};
using RecordsetOwner = std::unique_ptr<recordset_s, FreeWith<recordset_free>>;
using DebitNotePtr = std::unique_ptr<inv_debit_note_s, FreeWith<inv_debit_note_free>>;
using SupplierPtr = std::unique_ptr<inv_supplier_s, FreeWith<inv_supplier_free>>;
using ConsigningLinePtr =
    std::unique_ptr<inv_consigning_line_s, FreeWith<inv_consigning_line_free>>;
using AddendumPtr =
    std::unique_ptr<inv_consigning_line_addendum_s, FreeWith<inv_consigning_line_addendum_free>>;
using TransferPtr = std::unique_ptr<inv_stock_transfer_s, FreeWith<inv_stock_transfer_free>>;

// A quantity or id text that stock_parse_quantity rejects counts as 0, and callers read 0 as no
// units or no id.
int quantity_of(const char *text) {
    int quantity = 0;
    return stock_parse_quantity(text, &quantity) ? quantity : 0;
}

// A statement that sql_fill refused (nullopt) and a failed select both give null, which callers
// take as no rows.
RecordsetOwner run_query(conn_t conn, const std::optional<std::string> &sql) {
    if (!sql) return nullptr;
    RecordsetOwner rs(recordset_alloc());
    if (!rs || recordset_select(rs.get(), sql->c_str(), conn) != 0) return nullptr;
    return rs;
}

// The receipt's two payments: `first_type` with the total paid out or in, the
// second type with its opposite. A missing payment is left alone.
void fill_two_payments(inv_receipt_t receipt, const char *total, const char *first_type,
                       bool first_paid_out, const char *second_type) {
    // Amounts are worked in cents, so a total of 1250 gives 1250 and -1250. With first_paid_out
    // the first payment gets -1250 and the second 1250; otherwise it is the reverse, so the two
    // always sum to zero.
    const std::string amount = money_format_cents(money_cents_or_zero(total));
    const std::string negated = money_format_cents(-money_cents_or_zero(total));
    if (inv_payment_t first = inv_receipt_get_payment_by_position(receipt, 1)) {
        INV_PAYMENT_SET_TYPE(first, first_type);
        INV_PAYMENT_SET_TOTAL(first, (first_paid_out ? negated : amount).c_str());
    }
    if (inv_payment_t second = inv_receipt_get_payment_by_position(receipt, 2)) {
        INV_PAYMENT_SET_TYPE(second, second_type);
        INV_PAYMENT_SET_TOTAL(second, (first_paid_out ? amount : negated).c_str());
    }
}

// ---- devolutions ---------------------------------------------------------------------

// Marks the consigned lines whose sale line a settlement covered with that
// settlement and settlement line; gives how many there are.
int count_settled_lines(inv_credit_note_t self) {
    // Only lines marked consigned are queried. A line whose query gives no row keeps its ids and
    // is not counted. The ids are read through quantity_of, so a text that does not parse leaves
    // 0.
    int settled = 0;
    const int count = inv_credit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_credit_note_line_t line = inv_credit_note_get_line_by_position(self, pos);
        if (!inv_credit_note_line_get_transient_is_consigned(line)) continue;
        RecordsetOwner rs = run_query(
            self->conn,
            sql_fill(QUERY_FOR_DEVOLVED_ISSUED_LINE_ITEM,
                     {{"PID", SQL_INTEGER, INV_CREDIT_NOTE_LINE_SALE_DOCUMENT_LINE_ID(line)}}));
        record_t row = rs ? recordset_first(rs.get()) : nullptr;
        if (!row) continue;
        inv_credit_note_line_set_transient_consigned_operation_id(
            line, quantity_of(record_column_value(row, 1)));
        inv_credit_note_line_set_transient_consigned_operation_item_id(
            line, quantity_of(record_column_value(row, 2)));
        ++settled;
    }
    return settled;
}

// A line is settled once count_settled_lines gave it a consigned operation line id above 0. The
// other lines take no part in the automatic debit notes.
bool is_settled(inv_credit_note_line_t line) {
    return inv_credit_note_line_get_transient_consigned_operation_item_id(line) > 0;
}

std::string supplier_of(inv_credit_note_line_t line) {
    // Lines without a supplier id are grouped under the empty id.
    const char *id = inv_credit_note_line_get_transient_supplier_id(line);
    return id ? id : "";
}

// The suppliers of the settled lines, in line order; a supplier that does not
// load is left out.
std::vector<std::string> suppliers_of_settled_lines(inv_credit_note_t self) {
    std::vector<std::string> suppliers;
    const int count = inv_credit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_credit_note_line_t line = inv_credit_note_get_line_by_position(self, pos);
        if (!is_settled(line)) continue;
        const std::string id = supplier_of(line);
        // An id already kept is not loaded again. An id whose supplier failed to load is tried
        // again on its next line and is never kept.
        if (std::find(suppliers.begin(), suppliers.end(), id) != suppliers.end()) continue;
        SupplierPtr supplier(inv_supplier_alloc(self->conn));
        if (supplier && inv_supplier_load(supplier.get(), id.c_str())) suppliers.push_back(id);
    }
    return suppliers;
}

// A debit-note line for a returned consigned line: the supplier is owed the
// unit cost u the store paid (VAT included), split into cost and the VAT it
// contains at the rate in force on the store product's last consigning date.
inv_debit_note_line_t debit_line_from(inv_credit_note_t note, inv_credit_note_line_t credit_line) {
    // Worked example at a rate of 0.19: a unit cost of 1190 cents gives 1190 / 1.19 = 1000 cost
    // and 190 VAT, rounded to the nearest cent. With 3 units the total is unit times quantity,
    // 3570, and the price is the whole unit cost.
    inv_debit_note_line_t line = inv_debit_note_line_alloc(note->conn);
    if (!line) return nullptr;
    INV_DEBIT_NOTE_LINE_SET_CREDIT_NOTE_LINE_ID(line, INV_CREDIT_NOTE_LINE_ID(credit_line));
    // The consigned operation line comes from count_settled_lines, which must have run on the
    // credit note first.
    INV_DEBIT_NOTE_LINE_SET_CONSIGNED_OPERATION_LINE_ID(
        line,
        std::to_string(inv_credit_note_line_get_transient_consigned_operation_item_id(credit_line))
            .c_str());
    INV_DEBIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(
        line, INV_CREDIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(credit_line));
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_ID(line, INV_CREDIT_NOTE_LINE_PRODUCT_ID(credit_line));
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_NAME(line, INV_CREDIT_NOTE_LINE_PRODUCT_NAME(credit_line));
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line,
                                             INV_CREDIT_NOTE_LINE_PRODUCT_QUANTITY(credit_line));
    INV_DEBIT_NOTE_LINE_SET_ITEM_DISCOUNT(line, INV_CREDIT_NOTE_LINE_ITEM_DISCOUNT(credit_line));

    const long long unit = money_cents_or_zero(INV_CREDIT_NOTE_LINE_PRODUCT_COST(credit_line));
    store_product_ptr spd = stock_load_store_product(
        note->conn, INV_CREDIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(credit_line));
    // The rate date falls back to the credit note's date when the store product does not load or
    // has no last consigning date.
    const char *rate_date =
        spd ? inv_store_product_detail_get_transient_last_consigning_doc_date(spd.get()) : nullptr;
    const double vat_rate = bizcfg_get_VAT(objects_get<&bizcfg_free>(get_global_app_objects()),
                                           rate_date ? rate_date : INV_CREDIT_NOTE_DATE(note));
    const long long vat = std::llround(static_cast<double>(unit) - unit / (1.0 + vat_rate));
    const int quantity = quantity_of(INV_CREDIT_NOTE_LINE_PRODUCT_QUANTITY(credit_line));
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_PRICE(line, money_format_cents(unit).c_str());
    INV_DEBIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(line, money_format_cents(vat).c_str());
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_COST(line, money_format_cents(unit - vat).c_str());
    INV_DEBIT_NOTE_LINE_SET_DERIVED_TOTAL(line, money_format_cents(unit * quantity).c_str());
    // The sale line id is kept as a transient so that lower_billed_quantities can find the
    // consigning links of that sale line after the note is saved.
    inv_debit_note_line_set_transient_sale_document_line_id(
        line, quantity_of(INV_CREDIT_NOTE_LINE_SALE_DOCUMENT_LINE_ID(credit_line)));
    return line;
}

// The automatic debit note of one supplier: the settled consigned lines of
// the devolution that are that supplier's, with a receipt paid out in cash
// and in a consigned debit note, on the devolution's cash session.
DebitNotePtr automatic_debit_note(inv_credit_note_t self, const std::string &supplier_id,
                                  credentials_t credentials) {
    // The note is new and consigned, dated like the devolution and pointing back at it by its id.
    // On any failure below, the partly built note is freed by its owner, and null tells the caller
    // to abandon the save.
    DebitNotePtr note(inv_debit_note_alloc(self->conn));
    if (!note) return nullptr;
    inv_debit_note_set_new_instance(note.get());
    INV_DEBIT_NOTE_SET_DATE(note.get(), INV_CREDIT_NOTE_DATE(self));
    INV_DEBIT_NOTE_SET_SUPPLIER_ID(note.get(), supplier_id.c_str());
    INV_DEBIT_NOTE_SET_CREDIT_NOTE_SOURCE_DOCUMENT_ID(note.get(), INV_CREDIT_NOTE_ID(self));
    INV_DEBIT_NOTE_SET_CONSIGNED(note.get(), "1");
    long long total = 0;
    long long vat = 0;
    const int count = inv_credit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_credit_note_line_t credit_line = inv_credit_note_get_line_by_position(self, pos);
        if (!is_settled(credit_line) || supplier_of(credit_line) != supplier_id) continue;
        inv_debit_note_line_t line = debit_line_from(self, credit_line);
        if (!line) return nullptr;
        total += money_cents_or_zero(INV_DEBIT_NOTE_LINE_DERIVED_TOTAL(line));
        vat += money_cents_or_zero(INV_DEBIT_NOTE_LINE_DERIVED_VAT_PAYABLE(line));
        // A line the note takes is not freed here; only a refused one is.
        if (!inv_debit_note_add_line(note.get(), line)) {
            inv_debit_note_line_free(line);
            return nullptr;
        }
    }
    // The note's totals are the sums of its lines' cents, so they match the lines exactly.
    INV_DEBIT_NOTE_SET_DERIVED_TOTAL(note.get(), money_format_cents(total).c_str());
    INV_DEBIT_NOTE_SET_DERIVED_VAT(note.get(), money_format_cents(vat).c_str());
    INV_DEBIT_NOTE_SET_STATUS(note.get(), RETURN_STATUS_CREATED);

    // The receipt is attached to the note right after it is allocated, before its payments are
    // added. It uses the cash session already booked for the devolution's receipt.
    inv_receipt_t receipt = inv_receipt_alloc(self->conn);
    if (!receipt) return nullptr;
    inv_debit_note_set_receipt(note.get(), receipt);
    inv_receipt_set_new_instance(receipt);
    INV_RECEIPT_SET_CASH_ID(receipt, INV_RECEIPT_CASH_ID(inv_credit_note_get_receipt(self)));
    INV_RECEIPT_SET_IS_BIZ_CASH(receipt, inv_user_get_transient_is_biz_cash_id_as_string(
                                             credentials_get_logged_user(credentials)));
    // Adds two payments, which fill_two_payments expects at positions 1 and 2. A payment the
    // receipt refuses is freed here.
    for (int i = 0; i < 2; ++i) {
        inv_payment_t payment = inv_payment_alloc(self->conn);
        if (!payment || !inv_receipt_add_payment(receipt, payment)) {
            inv_payment_free(payment);
            return nullptr;
        }
    }
    // Cash goes out for the total, and the consigned debit note issue takes the same amount in.
    fill_two_payments(receipt, INV_DEBIT_NOTE_DERIVED_TOTAL(note.get()), DB_LUT_PAYMENT_TYPE_CASH,
                      true, DB_LUT_PAYMENT_TYPE_CONSIGNED_DEBIT_NOTE_ISSUE);
    return note;
}

// Takes the units of one debit-note line off the billed quantities of the
// consigning lines that settled its sale line, in the order of the links,
// with one addendum per consigning line touched. Each consigning line is read
// as it stands now.
bool lower_billed_quantities(inv_debit_note_t note, inv_debit_note_line_t line,
                             const char *user_id) {
    // Worked example: a line of 5 units has links whose consigning lines hold 3 and 4 billed. The
    // first takes 3 (3 to 0), the second takes 2 (4 to 2), and the loop ends with 0 remaining.
    // Units left when the links run out are not reported.
    int remaining = quantity_of(INV_DEBIT_NOTE_LINE_PRODUCT_QUANTITY(line));
    const std::string sale_line_id =
        std::to_string(inv_debit_note_line_get_transient_sale_document_line_id(line));
    RecordsetOwner rs =
        run_query(note->conn, sql_fill(QUERY_FOR_INTRUST_APPLIED_TO_LINE_SOLD,
                                       {{"PID", SQL_INTEGER, sale_line_id.c_str()}}));
    // A failed query counts as no links, so nothing is lowered and the save goes on.
    if (!rs) return true;
    for (record_t row = recordset_first(rs.get()); row && remaining > 0;
         row = recordset_movenext(rs.get())) {
        ConsigningLinePtr consigning(inv_consigning_line_alloc(note->conn));
        if (!consigning || !inv_consigning_line_load(consigning.get(), record_column_value(row, 3)))
            return false;
        // Billed units are read from the consigning line as loaded, not from the query row, so two
        // debit-note lines that touch one consigning line see each other's changes.
        const int billed = quantity_of(INV_CONSIGNING_LINE_BILLED_QUANTITY(consigning.get()));
        if (billed <= 0) continue;
        const int take = std::min(remaining, billed);
        // The addendum records the units taken and the billed quantity before and after. It is
        // saved before the consigning line changes, and either save failing fails the whole
        // dispatch.
        AddendumPtr addendum(inv_consigning_line_addendum_alloc(note->conn));
        if (!addendum) return false;
        inv_consigning_line_addendum_t a = addendum.get();
        INV_CONSIGNING_LINE_ADDENDUM_SET_CONSIGNING_DOCUMENT_ID(a, record_column_value(row, 2));
        INV_CONSIGNING_LINE_ADDENDUM_SET_CONSIGNING_DOCUMENT_LINE_ID(a,
                                                                     record_column_value(row, 3));
        INV_CONSIGNING_LINE_ADDENDUM_SET_DEBIT_NOTE_ID(a, INV_DEBIT_NOTE_ID(note));
        INV_CONSIGNING_LINE_ADDENDUM_SET_DEBIT_NOTE_LINE_ID(a, INV_DEBIT_NOTE_LINE_ID(line));
        INV_CONSIGNING_LINE_ADDENDUM_SET_INTRUST_ID(a, record_column_value(row, 1));
        INV_CONSIGNING_LINE_ADDENDUM_SET_QUANTITY(a, std::to_string(take).c_str());
        INV_CONSIGNING_LINE_ADDENDUM_SET_INITIAL_BILLED_QUANTITY(a, std::to_string(billed).c_str());
        INV_CONSIGNING_LINE_ADDENDUM_SET_FINAL_BILLED_QUANTITY(
            a, std::to_string(billed - take).c_str());
        INV_CONSIGNING_LINE_ADDENDUM_SET_TYPE(a, CONSIGNING_LINE_ADDENDUM_TYPE_ISSUE);
        inv_consigning_line_addendum_set_new_instance(a);
        if (!inv_consigning_line_addendum_save(a, user_id)) return false;
        INV_CONSIGNING_LINE_SET_BILLED_QUANTITY(consigning.get(),
                                                std::to_string(billed - take).c_str());
        inv_consigning_line_set_issue_update(consigning.get());
        if (!inv_consigning_line_save(consigning.get(), user_id)) return false;
        remaining -= take;
    }
    return true;
}

// Stores one automatic debit note per supplier of the settled lines. The receipt is registered for
// rollback before the note's save, as receipt_rollback.h requires. The note is saved before its
// lines lower the billed quantities, because their addenda name the note and its lines.
bool dispatch_debit_notes(inv_credit_note_t self, credentials_t credentials, const char *user_id) {
    for (const std::string &supplier_id : suppliers_of_settled_lines(self)) {
        DebitNotePtr note = automatic_debit_note(self, supplier_id, credentials);
        if (!note) return false;
        operation_forget_new_receipt_on_rollback(inv_debit_note_get_receipt(note.get()));
        if (!inv_debit_note_save(note.get(), user_id)) return false;
        const int count = inv_debit_note_get_lines_count(note.get());
        for (int pos = 1; pos <= count; ++pos)
            if (!lower_billed_quantities(
                    note.get(), inv_debit_note_get_line_by_position(note.get(), pos), user_id))
                return false;
        // The credit note is marked as having sourced debit notes after each supplier's note is
        // fully written.
        inv_credit_note_set_transient_has_sourced_debit_notes(self);
    }
    return true;
}

// One line's units back on the shop floor, added to the stock as it stands
// now, and its ledger row "D".
bool put_back_on_shop_floor(inv_credit_note_t self, inv_credit_note_line_t line,
                            const char *user_id) {
    // The store product is read afresh, so the units are added to the shop-floor count as it
    // stands now, while the back room keeps the count just read. The kardex row takes the units
    // and 0, dated and sourced by the credit note.
    store_product_ptr spd =
        stock_load_store_product(self->conn, INV_CREDIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(line));
    if (!spd) return false;
    const int quantity = quantity_of(INV_CREDIT_NOTE_LINE_PRODUCT_QUANTITY(line));
    stock_set_quantities(spd.get(), stock_frontshop(spd.get()) + quantity,
                         stock_backroom(spd.get()));
    if (!inv_store_product_detail_save(spd.get(), user_id)) return false;
    const int kardex_id =
        stock_write_kardex(spd.get(), quantity, 0, KARDEX_TRANSACTION_TYPE_CLIENT_DEVOLUTION,
                           INV_CREDIT_NOTE_DATE(self), INV_CREDIT_NOTE_ID(self), user_id);
    inv_credit_note_line_set_transient_kardex_id(line, kardex_id);
    // A kardex id of 0 or below counts as a failed write.
    return kardex_id > 0;
}

// ---- returns to suppliers --------------------------------------------------------------

// The whole return against the stock, before anything is written, with the
// lines of one store product taken in turn from what the earlier ones leave:
// a line whose units are not in store (either room) is marked short; a line
// the back room cannot serve gets the units to move from the shop floor.
bool check_return_stock(inv_debit_note_t self) {
    // Worked example for one store product with 5 on the shop floor and 2 in the back room. A line
    // of 3 moves 1 (floor 4, back room 3) and leaves the back room at 0. A line of 4 then moves 4
    // (floor 0) and leaves 0. A line of 1 finds 0 in both rooms and is marked short. Nothing is
    // written to the database here.
    struct rooms {
        int frontshop;
        int backroom;
    };
    std::map<std::string, rooms> stock;
    bool enough = true;
    bool moves = false;
    const int count = inv_debit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_debit_note_line_t line = inv_debit_note_get_line_by_position(self, pos);
        // Marks from an earlier check are cleared first, so a line that now fits is no longer
        // short.
        inv_debit_note_line_set_transient_low_stock_to_null(line, 0);
        inv_debit_note_line_set_transient_stock_transfer_quantity(line, 0);
        const std::string spd_id =
            entity_text_or_empty(INV_DEBIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(line));
        auto found = stock.find(spd_id);
        if (found == stock.end()) {
            store_product_ptr spd = stock_load_store_product(self->conn, spd_id.c_str());
            // A store product that does not load marks the line short and is not cached, so its
            // next line tries to load it again.
            if (!spd) {
                inv_debit_note_line_set_transient_low_stock_to_null(line, 1);
                enough = false;
                continue;
            }
            found =
                stock.emplace(spd_id, rooms{stock_frontshop(spd.get()), stock_backroom(spd.get())})
                    .first;
        }
        rooms &room = found->second;
        const int quantity = quantity_of(INV_DEBIT_NOTE_LINE_PRODUCT_QUANTITY(line));
        if (room.frontshop + room.backroom < quantity) {
            inv_debit_note_line_set_transient_low_stock_to_null(line, 1);
            enough = false;
            continue;
        }
        if (room.backroom < quantity) {
            const int move = quantity - room.backroom;
            inv_debit_note_line_set_transient_stock_transfer_quantity(line, move);
            room.frontshop -= move;
            room.backroom += move;
            moves = true;
        }
        room.backroom -= quantity;
    }
    // The note's flags tell the window that some line is short, and tell
    // contr_devolution_save_return that moves are needed.
    inv_debit_note_set_transient_low_stock_to_null(self, enough ? 0 : 1);
    inv_debit_note_set_transient_has_stock_movement(self, moves ? 1 : 0);
    return enough;
}

// The pending transfer "U" of the return and the moves its lines need.
bool move_to_back_room(inv_debit_note_t self, const char *user_id) {
    // One pending transfer per return holds all the moves. It must be saved before the moves,
    // which carry its id. Its id is stored on the note and reset to 0 on rollback, so a retried
    // save does not name a transfer that was never kept.
    TransferPtr transfer(inv_stock_transfer_alloc(self->conn));
    if (!transfer) return false;
    INV_STOCK_TRANSFER_SET_TYPE(transfer.get(), KARDEX_TRANSACTION_TYPE_UNFACE);
    INV_STOCK_TRANSFER_SET_STATUS(transfer.get(), STOCK_TRANSFER_STATUS_PENDANT_CONFIRMATION);
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_ID(transfer.get(), INV_DEBIT_NOTE_ID(self));
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_TYPE(transfer.get(), "R");
    std::printf("contr_devolution_register_stock_transfers_aux %s\n", INV_DEBIT_NOTE_GET_ID(self));
    inv_stock_transfer_set_new_instance(transfer.get());
    if (!inv_stock_transfer_save(transfer.get(), user_id)) return false;
    inv_debit_note_set_transient_stock_transfer_id(
        self, quantity_of(INV_STOCK_TRANSFER_ID(transfer.get())));
    operation_transaction_on_rollback(
        self->conn, [self] { inv_debit_note_set_transient_stock_transfer_id(self, 0); });
    const int count = inv_debit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_debit_note_line_t line = inv_debit_note_get_line_by_position(self, pos);
        // Only lines that check_return_stock gave a move quantity take part, so that check must
        // run first.
        const int quantity = inv_debit_note_line_get_transient_stock_transfer_quantity(line);
        if (quantity <= 0) continue;
        const room_move_outcome_s moved = stock_move_between_rooms(
            self->conn, {INV_DEBIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(line), quantity,
                         KARDEX_TRANSACTION_TYPE_UNFACE, INV_DEBIT_NOTE_DATE(self),
                         INV_STOCK_TRANSFER_ID(transfer.get()), user_id});
        // Any outcome other than moved fails the save and leaves the transaction uncommitted.
        if (moved.result != room_move_result::moved) {
            std::fprintf(stderr, "can not save spd\n");
            return false;
        }
    }
    return true;
}

// One line's units out of the back room as it stands now, and its ledger row "B".
bool take_out_of_back_room(inv_debit_note_t self, inv_debit_note_line_t line, const char *user_id) {
    // The back room is read again after the moves, because the earlier check worked on counts read
    // before any write. A line that would take the back room below 0 fails the save, and the shop
    // floor keeps the count just read.
    store_product_ptr spd =
        stock_load_store_product(self->conn, INV_DEBIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(line));
    if (!spd) return false;
    const int quantity = quantity_of(INV_DEBIT_NOTE_LINE_PRODUCT_QUANTITY(line));
    const int backroom = stock_backroom(spd.get()) - quantity;
    if (backroom < 0) return false;
    stock_set_quantities(spd.get(), stock_frontshop(spd.get()), backroom);
    if (!inv_store_product_detail_save(spd.get(), user_id)) return false;
    const int kardex_id =
        stock_write_kardex(spd.get(), quantity, 0, KARDEX_TRANSACTION_TYPE_SUPPLIER_RETURN,
                           INV_DEBIT_NOTE_DATE(self), INV_DEBIT_NOTE_ID(self), user_id);
    inv_debit_note_line_set_transient_kardex_id(line, kardex_id);
    return kardex_id > 0;
}

// ---- what the source document still allows ------------------------------------------

// The first column of the first row of `sql`; nullopt when it gives no row,
// a NULL, or fails.
std::optional<std::string> first_value(conn_t conn, const char *sql,
                                       const std::vector<sql_param> &params) {
    // Only the first row is looked at, because the callback asks to stop after it. A NULL first
    // column leaves nullopt, and so does a failed select even when a row was seen.
    std::optional<std::string> value;
    const int failed = recordset_select_rows(
        sql, conn, params, [&](int columns, const char *const *values, const char *const *) {
            if (columns > 0 && values[0]) value = values[0];
            return sql_row_step::enough;
        });
    return failed ? std::nullopt : value;
}

// One line of a note as the check reads it.
struct returned_line {
    // Null fields become empty texts, so a missing id fails the integer checks later.
    std::string source_line_id; // the line of the sale or purchase
    std::string store_product_id;
    std::string product_name;
    std::string quantity;
};

// The queries and error numbers of one kind of source document.
struct source_document {
    // Used only in error messages; the queries and statuses below tell the two kinds apart.
    const char *what; // "sale" or "purchase"
    const char *status_query;
    const char *line_query;
    const char *left_query;
    // A status other than this one means the document can no longer be returned against.
    const char *standing_status;
    Err not_standing;
    Err not_left;
};

// The sale side, used when a customer returns goods on a credit note.
const source_document k_sale_source = {
    "sale",
    QUERY_SALE_STATUS,
    QUERY_SALE_LINE_STORE_PRODUCT,
    QUERY_LEFT_TO_RETURN_OF_SALE,
    SALE_STATUS_CREATED,
    contrDevolutionErrSaleNotStanding,
    contrDevolutionErrNotLeftToReturn,
};

// The purchase side, used when goods go back to a supplier on a debit note.
const source_document k_purchase_source = {
    "purchase",
    QUERY_PURCHASE_STATUS,
    QUERY_PURCHASE_LINE_STORE_PRODUCT,
    QUERY_LEFT_TO_RETURN_OF_PURCHASE,
    PURCHASE_STATUS_CREATED,
    contrReturnErrPurchaseNotStanding,
    contrReturnErrNotLeftToReturn,
};

// Read inside the saving transaction, whose write lock keeps every other till
// from changing the document until the note is stored or rolled back: the
// source document is stored and standing; each line returns one unit or more
// of one of its lines, with that line's store product; and the lines of each
// store product together return no more than the document holds of it less
// what the notes stored before took back. What the window's draft said when
// it was loaded does not count.
bool check_left_to_return(conn_t conn, const source_document &source, const char *document_id,
                          const std::vector<returned_line> &lines, Err *error) {
    // An id that is not an integer is not queried and is reported as not stored, as is a document
    // the status query does not find.
    const std::string id = entity_text_or_empty(document_id);
    const std::optional<std::string> status =
        sql_is_integer(id.c_str())
            ? first_value(conn, source.status_query, {sql_param::number(id.c_str())})
            : std::nullopt;
    if (!status)
        return OPERATION_FAIL(error, source.not_standing, "the %s with id=%s is not stored",
                              source.what, id.c_str());
    if (*status != source.standing_status)
        return OPERATION_FAIL(error, source.not_standing,
                              "the %s with id=%s has been annulled: nothing of it can be returned",
                              source.what, id.c_str());

    struct asked {
        int units = 0;
        std::string name;
    };
    std::map<std::string, asked> per_store_product;
    for (const returned_line &line : lines) {
        int units = 0;
        // A quantity that does not parse, or is below 1, refuses the whole note.
        if (!stock_parse_quantity(line.quantity.c_str(), &units) || units < 1)
            return OPERATION_FAIL(error, source.not_left,
                                  "%s: a line of \"%s\" units cannot be returned",
                                  line.product_name.c_str(), line.quantity.c_str());
        // The line must belong to this very document and name the same store product as the note's
        // line; otherwise the note is refused.
        const std::optional<std::string> line_product =
            sql_is_integer(line.source_line_id.c_str())
                ? first_value(conn, source.line_query,
                              {sql_param::number(line.source_line_id.c_str()),
                               sql_param::number(id.c_str())})
                : std::nullopt;
        if (!line_product || *line_product != line.store_product_id)
            return OPERATION_FAIL(error, source.not_left,
                                  "%s is not on a line of the %s with id=%s",
                                  line.product_name.c_str(), source.what, id.c_str());
        // Lines of one store product are summed, so lines of 2 and 3 units are checked together as
        // 5. A message uses the name of the last such line.
        asked &wanted = per_store_product[line.store_product_id];
        wanted.units += units;
        wanted.name = line.product_name;
    }
    for (const auto &[store_product_id, wanted] : per_store_product) {
        const std::optional<std::string> left = first_value(
            conn, source.left_query,
            {sql_param::number(id.c_str()), sql_param::number(store_product_id.c_str())});
        // A failed or NULL count means 0 left. For example, 4 left and 5 asked fails with "only 4
        // ... not 5", and a negative count is shown as 0.
        const int units_left = left ? quantity_of(left->c_str()) : 0;
        if (wanted.units > units_left)
            return OPERATION_FAIL(
                error, source.not_left,
                "only %d unit(s) of %s are left to return of the %s with id=%s, not %d: "
                "load it again to see what is left",
                std::max(units_left, 0), wanted.name.c_str(), source.what, id.c_str(),
                wanted.units);
    }
    return true;
}

// Credit-note lines point at sale lines.
std::vector<returned_line> lines_of(inv_credit_note_t self) {
    std::vector<returned_line> lines;
    const int count = inv_credit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_credit_note_line_t line = inv_credit_note_get_line_by_position(self, pos);
        lines.push_back({entity_text_or_empty(INV_CREDIT_NOTE_LINE_SALE_DOCUMENT_LINE_ID(line)),
                         entity_text_or_empty(INV_CREDIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(line)),
                         entity_text_or_empty(INV_CREDIT_NOTE_LINE_PRODUCT_NAME(line)),
                         entity_text_or_empty(INV_CREDIT_NOTE_LINE_PRODUCT_QUANTITY(line))});
    }
    return lines;
}

// Debit-note lines point at purchase lines.
std::vector<returned_line> lines_of(inv_debit_note_t self) {
    std::vector<returned_line> lines;
    const int count = inv_debit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos) {
        inv_debit_note_line_t line = inv_debit_note_get_line_by_position(self, pos);
        lines.push_back({entity_text_or_empty(INV_DEBIT_NOTE_LINE_PURCHASE_DOCUMENT_LINE_ID(line)),
                         entity_text_or_empty(INV_DEBIT_NOTE_LINE_STORE_PRODUCT_DETAIL_ID(line)),
                         entity_text_or_empty(INV_DEBIT_NOTE_LINE_PRODUCT_NAME(line)),
                         entity_text_or_empty(INV_DEBIT_NOTE_LINE_PRODUCT_QUANTITY(line))});
    }
    return lines;
}

// A null status is never standing.
bool is_standing(const char *status, const char *standing) {
    return status && std::string(status) == standing;
}

// ---- drafts ----------------------------------------------------------------------------

// Units already returned per store product, from the query's first and
// fourth columns.
std::map<std::string, int> returned_per_store_product(conn_t conn, const char *query,
                                                      const char *document_id) {
    // Rows without a store product are skipped. A failed query gives an empty map, read as nothing
    // returned yet.
    std::map<std::string, int> returned;
    RecordsetOwner rs = run_query(conn, sql_fill(query, {{"PID", SQL_INTEGER, document_id}}));
    for (record_t row = rs ? recordset_first(rs.get()) : nullptr; row;
         row = recordset_movenext(rs.get())) {
        const char *spd_id = record_column_value(row, 1);
        if (spd_id) returned[spd_id] += quantity_of(record_column_value(row, 4));
    }
    return returned;
}

// Spreads the units returned of each store product over the document's lines
// of that store product in line order, each line taking at most its own
// quantity; gives each line's returned units.
std::vector<int> spread_returned(std::map<std::string, int> returned,
                                 const std::vector<std::pair<std::string, int>> &lines) {
    // The map is taken by value and used up as lines take units. For example, 4 returned of X over
    // lines X 3, Y 2, X 2 gives 3, 0, 1. A line with a negative quantity takes nothing, and units
    // beyond all lines of a store product are dropped.
    std::vector<int> spread;
    for (const auto &[spd_id, quantity] : lines) {
        int &left = returned[spd_id];
        const int take = std::clamp(left, 0, std::max(quantity, 0));
        left -= take;
        spread.push_back(take);
    }
    return spread;
}

// Joins the product ids with commas and a trailing space, as in "12,15 ". No ids give a single
// space.
std::string junction_of(const std::vector<std::string> &product_ids) {
    std::string text;
    for (const std::string &id : product_ids) {
        if (!text.empty()) text += ",";
        text += id;
    }
    return text + " ";
}

} // namespace

// Saves a new credit note and its consequences in one transaction. Each early return leaves the
// transaction uncommitted, and the result is that of the commit. A missing note or user returns 0
// with *error left at 0.
int contr_devolution_save_devolution(inv_credit_note_t self, credentials_t credentials,
                                     Err *error) {
    if (error) *error = 0;
    const char *user_id = credentials_get_user_id(credentials);
    if (!self || !user_id) return 0;
    if (OPERATION_REFUSE_STORED(error, self, "credit note")) return 0;
    OperationTransaction tx(self->conn);
    if (!tx.is_open()) return 0;
    // The receipt and its exactly two payments are checked inside the transaction, before anything
    // is written.
    inv_receipt_t receipt = inv_credit_note_get_receipt(self);
    if (!receipt)
        return OPERATION_FAIL(error, contrDevolutionErrReceiptNotPresent,
                              "Devolution does not have a receipt");
    if (inv_receipt_get_payments_count(receipt) != 2)
        return OPERATION_FAIL(error, contrDevolutionErrReceiptDoesNotHavePayment,
                              "Devolution receipt does not have payments");
    // What is left to return is read inside the transaction, so the draft counts the window loaded
    // do not decide it.
    if (!check_left_to_return(self->conn, k_sale_source,
                              INV_CREDIT_NOTE_SALE_SOURCE_DOCUMENT_ID(self), lines_of(self), error))
        return 0;
    // The receipt is booked on the user's cash before its payments are filled. The merchant return
    // takes the total in and the credit note issue takes it out.
    if (!contr_cash_book_receipt_on_users_cash(receipt, credentials, error)) return 0;
    fill_two_payments(receipt, INV_CREDIT_NOTE_DERIVED_TOTAL(self),
                      DB_LUT_PAYMENT_TYPE_MERCHANT_RETURN, false,
                      DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_ISSUE);
    // Settled lines are counted before the note is saved, so its has-debit-notes flag is stored
    // with it.
    const int settled =
        inv_credit_note_get_transient_has_consigned_products(self) ? count_settled_lines(self) : 0;
    INV_CREDIT_NOTE_SET_HAS_DEBIT_NOTES(self, settled > 0 ? "1" : "0");
    // Both rollback actions must be registered before the save, so that a rolled-back save leaves
    // the note and the receipt new for a retry.
    operation_forget_new_record_on_rollback(self);
    operation_forget_new_receipt_on_rollback(receipt);
    if (!inv_credit_note_save(self, user_id)) return 0;
    // The debit notes are built after the credit note's save and point back at it by its id. The
    // stock goes back only after they succeed.
    if (settled > 0 && !dispatch_debit_notes(self, credentials, user_id)) {
        std::fprintf(stderr, "problem  saving automatic debit note\n");
        return 0;
    }
    const int count = inv_credit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos)
        if (!put_back_on_shop_floor(self, inv_credit_note_get_line_by_position(self, pos), user_id))
            return 0;
    return tx.commit();
}

// Only a supervisor or a cashier executive may return goods to a supplier.
bool contr_devolution_may_return_to_supplier(credentials_t credentials) {
    return credentials_is_supervisor_or_cashier_executive(credentials);
}

int contr_devolution_save_return(inv_debit_note_t self, credentials_t credentials, Err *error) {
    if (error) *error = 0;
    const char *user_id = credentials_get_user_id(credentials);
    if (!self || !user_id) return 0;
    if (OPERATION_REFUSE_STORED(error, self, "debit note")) return 0;
    // The role is checked before a transaction opens.
    if (!contr_devolution_may_return_to_supplier(credentials))
        return OPERATION_FAIL(error, contrReturnErrRoleRefused,
                              "the user=%s may not return goods to a supplier: only a supervisor "
                              "or a cashier executive does",
                              credentials_get_user_fullname(credentials));
    OperationTransaction tx(self->conn);
    if (!tx.is_open()) return 0;
    inv_receipt_t receipt = inv_debit_note_get_receipt(self);
    if (!receipt)
        return OPERATION_FAIL(error, contrReturnErrReceiptNotPresent,
                              "Return does not have a receipt");
    if (inv_receipt_get_payments_count(receipt) != 2)
        return OPERATION_FAIL(error, contrReturnErrReceiptDoesNotHavePayment,
                              "Return receipt does not have payments");
    if (!check_left_to_return(self->conn, k_purchase_source,
                              INV_DEBIT_NOTE_PURCHASE_SOURCE_DOCUMENT_ID(self), lines_of(self),
                              error))
        return 0;
    // The stock check runs before any write, so one short line refuses the whole return and leaves
    // each line's short mark for the window.
    if (!check_return_stock(self))
        return OPERATION_FAIL(error, contrReturnErrNotEnoughStock,
                              "not enough stock to return the debit note's goods");
    if (!contr_cash_book_receipt_on_users_cash(receipt, credentials, error)) return 0;
    // Cash is paid out for the total, and the debit note issue takes it in.
    fill_two_payments(receipt, INV_DEBIT_NOTE_DERIVED_TOTAL(self), DB_LUT_PAYMENT_TYPE_CASH, true,
                      DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_ISSUE);
    operation_forget_new_record_on_rollback(self);
    operation_forget_new_receipt_on_rollback(receipt);
    if (!inv_debit_note_save(self, user_id)) return 0;
    // Moves from the shop floor happen before any line leaves the back room, so
    // take_out_of_back_room finds the units there.
    if (inv_debit_note_get_transient_has_stock_movement(self) && !move_to_back_room(self, user_id))
        return 0;
    const int count = inv_debit_note_get_lines_count(self);
    for (int pos = 1; pos <= count; ++pos)
        if (!take_out_of_back_room(self, inv_debit_note_get_line_by_position(self, pos), user_id))
            return 0;
    return tx.commit();
}

// Returns null when the sale is missing or not standing, or when every line is fully returned.
// Each sale line gets its returned units as a transient. The draft holds one line per sale line
// with units left, carrying that many units and the sale line's price, cost, discount, VAT and
// total as they are.
inv_credit_note_t contr_devolution_get_full_devolution_draft(inv_sale_t sale) {
    if (!sale || !is_standing(INV_SALE_STATUS(sale), SALE_STATUS_CREATED)) return nullptr;
    const int count = inv_sale_get_lines_count(sale);
    std::vector<std::pair<std::string, int>> lines;
    for (int pos = 1; pos <= count; ++pos) {
        inv_sale_line_t line = inv_sale_get_line_by_position(sale, pos);
        lines.emplace_back(INV_SALE_LINE_GET_STORE_PRODUCT_ID(line),
                           quantity_of(INV_SALE_LINE_PRODUCT_QUANTITY(line)));
    }
    const std::vector<int> returned = spread_returned(
        returned_per_store_product(sale->conn, QUERY_FOR_DEVOLVED_SOLD_PRODUCTS, INV_SALE_ID(sale)),
        lines);
    bool anything_left = false;
    for (int pos = 1; pos <= count; ++pos) {
        inv_sale_line_set_transient_devolved_quantity(inv_sale_get_line_by_position(sale, pos),
                                                      returned[pos - 1]);
        anything_left = anything_left || lines[pos - 1].second > returned[pos - 1];
    }
    if (!anything_left) return nullptr;

    inv_credit_note_t draft = inv_credit_note_alloc(sale->conn);
    if (!draft) return nullptr;
    INV_CREDIT_NOTE_SET_SALE_SOURCE_DOCUMENT_ID(draft, INV_SALE_ID(sale));
    std::vector<std::string> product_ids;
    for (int pos = 1; pos <= count; ++pos) {
        // For example, a sale line of 3 with 1 returned gets a draft line of 2 units.
        const int left = lines[pos - 1].second - returned[pos - 1];
        if (left <= 0) continue;
        inv_sale_line_t sale_line = inv_sale_get_line_by_position(sale, pos);
        inv_credit_note_line_t line = inv_credit_note_line_alloc(sale->conn);
        if (!line) continue;
        INV_CREDIT_NOTE_LINE_SET_SALE_DOCUMENT_LINE_ID(line, INV_SALE_LINE_ID(sale_line));
        INV_CREDIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line,
                                                         INV_SALE_LINE_STORE_PRODUCT_ID(sale_line));
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_ID(line, INV_SALE_LINE_PRODUCT_ID(sale_line));
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_NAME(line, INV_SALE_LINE_PRODUCT_NAME(sale_line));
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line, std::to_string(left).c_str());
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_PRICE(line, INV_SALE_LINE_PRODUCT_PRICE(sale_line));
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_COST(line, INV_SALE_LINE_PRODUCT_COST(sale_line));
        INV_CREDIT_NOTE_LINE_SET_ITEM_DISCOUNT(line, INV_SALE_LINE_ITEM_DISCOUNT(sale_line));
        INV_CREDIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(line,
                                                     INV_SALE_LINE_DERIVED_VAT_PAYABLE(sale_line));
        INV_CREDIT_NOTE_LINE_SET_DERIVED_TOTAL(line, INV_SALE_LINE_DERIVED_TOTAL(sale_line));
        if (!inv_credit_note_add_line(draft, line)) inv_credit_note_line_free(line);
        product_ids.push_back(INV_SALE_LINE_GET_PRODUCT_ID(sale_line));
    }
    // The sale gets the product ids of the draft's lines, joined as junction_of gives them.
    inv_sale_set_transient_all_junction(sale, junction_of(product_ids).c_str());
    return draft;
}

// Builds the same draft for a purchase: null unless the purchase is standing and has units left.
// Each purchase line gets its returned units, and each draft line carries what is left with the
// purchase line's value, cost, discount, VAT and line amount.
inv_debit_note_t contr_devolution_get_full_return_draft(inv_purchase_t purchase) {
    if (!purchase || !is_standing(INV_PURCHASE_STATUS(purchase), PURCHASE_STATUS_CREATED))
        return nullptr;
    const int count = inv_purchase_get_lines_count(purchase);
    std::vector<std::pair<std::string, int>> lines;
    for (int pos = 1; pos <= count; ++pos) {
        inv_purchase_line_t line = inv_purchase_get_line_by_position(purchase, pos);
        lines.emplace_back(INV_PURCHASE_LINE_GET_STORE_PRODUCT_DETAIL_ID(line),
                           quantity_of(INV_PURCHASE_LINE_PURCHASE_QUANTITY(line)));
    }
    const std::vector<int> returned = spread_returned(
        returned_per_store_product(purchase->conn, QUERY_FOR_RETURNED_BOUGHT_PRODUCTS,
                                   INV_PURCHASE_ID(purchase)),
        lines);
    bool anything_left = false;
    for (int pos = 1; pos <= count; ++pos) {
        inv_purchase_line_set_transient_returned_quantity(
            inv_purchase_get_line_by_position(purchase, pos), returned[pos - 1]);
        anything_left = anything_left || lines[pos - 1].second > returned[pos - 1];
    }
    if (!anything_left) return nullptr;

    inv_debit_note_t draft = inv_debit_note_alloc(purchase->conn);
    if (!draft) return nullptr;
    INV_DEBIT_NOTE_SET_PURCHASE_SOURCE_DOCUMENT_ID(draft, INV_PURCHASE_ID(purchase));
    std::vector<std::string> product_ids;
    for (int pos = 1; pos <= count; ++pos) {
        const int left = lines[pos - 1].second - returned[pos - 1];
        if (left <= 0) continue;
        inv_purchase_line_t bought = inv_purchase_get_line_by_position(purchase, pos);
        inv_debit_note_line_t line = inv_debit_note_line_alloc(purchase->conn);
        if (!line) continue;
        INV_DEBIT_NOTE_LINE_SET_PURCHASE_DOCUMENT_LINE_ID(line, INV_PURCHASE_LINE_ID(bought));
        INV_DEBIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(
            line, INV_PURCHASE_LINE_STORE_PRODUCT_DETAIL_ID(bought));
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_ID(line, INV_PURCHASE_LINE_PRODUCT_ID(bought));
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_NAME(line, INV_PURCHASE_LINE_PRODUCT_NAME(bought));
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line, std::to_string(left).c_str());
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_PRICE(line, INV_PURCHASE_LINE_PURCHASE_VALUE(bought));
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_COST(line, INV_PURCHASE_LINE_PURCHASE_COST(bought));
        INV_DEBIT_NOTE_LINE_SET_ITEM_DISCOUNT(line, INV_PURCHASE_LINE_DISCOUNT(bought));
        INV_DEBIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(line,
                                                    INV_PURCHASE_LINE_DERIVED_VAT_PAYABLE(bought));
        INV_DEBIT_NOTE_LINE_SET_DERIVED_TOTAL(line, INV_PURCHASE_LINE_LINE_AMOUNT(bought));
        if (!inv_debit_note_add_line(draft, line)) inv_debit_note_line_free(line);
        product_ids.push_back(INV_PURCHASE_LINE_GET_PRODUCT_ID(bought));
    }
    // The joined product ids go on the purchase and to the standard output.
    const std::string junction = junction_of(product_ids);
    inv_purchase_set_transient_all_junction(purchase, junction.c_str());
    std::printf("l00k_4t_m3 %s\n", junction.c_str());
    return draft;
}
