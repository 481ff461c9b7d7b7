/*
 * Gives the consignment tests a store fixture, built on SaleStore, whose helpers build fill-ups,
 * sales, settlement drafts and consigned returns field by field and pass them to
 * contr_consign_fill_up, contr_sale_save, contr_consigned_issue and contr_consigned_return.
 * Helpers that expect success record a failed expectation and give back the new row's id as text.
 * The fill_up_document, settlement_draft and consigned_return_operation variants give back the
 * unsaved object, so a test can alter it before it runs the operation itself. Read-back helpers
 * such as spd_of, billed, consigning_line and footprint turn table state into strings that tests
 * compare. A product gets a store product only at its first fill-up, and settlement_draft gives
 * null when the supplier has no open consigning line.
 */
#pragma once

// A store for the tests of consignment, devolutions and returns: the sales
// counter's store (seeded, kiosk mode, a cashier on this machine) with
// suppliers, consigned products, fill-ups, sales and settlements made the way
// the consignment, point-of-sale and settlement windows make them, through the
// operations themselves.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entities/consignment/inv_consigned.h"
#include "entities/consignment/inv_consigning.h"
#include "entities/money/money_cents.h"
#include "entities/selling/inv_credit_note.h"
#include "operations/consignment/contr_consign.h"
#include "operations/sales/contr_sale.h"
#include "operations/sales/sale_ops_test_support.h"

using ConsigningPtr = Owned<inv_consigning_s, inv_consigning_free>;
using ConsignedPtr = Owned<inv_consigned_s, inv_consigned_free>;

// The settlement window's queries for one supplier in store 1.
inline std::string pending_consignment_query(const std::string &supplier_id) {
    // Picks the lines of the supplier's status 'C' consigning documents that still hold units
    // neither billed nor returned. For example, a line of 5 with 3 billed and 0 returned stays in
    // with 2 open. Rows come oldest document first, then by document id and line id, and the draft
    // spends sold units on lines in that order.
    return "Select doc.date, doc.id, line.id, line.product_name, line.consigning_value, "
           "line.consigning_quantity, line.billed_quantity + line.returned_quantity, "
           "line.store_product_detail_id, line.product_id, line.consigning_cost, "
           "line.derived_vat_payable, p.natural_key From consigning_documents doc, "
           "consigning_document_line_items line, products p Where doc.id = "
           "line.consigning_document_id and p.id = line.product_id and doc.status = 'C' and "
           "doc.supplier_id = " +
           supplier_id +
           " and line.consigning_quantity > line.billed_quantity + line.returned_quantity Order "
           "By doc.date, doc.id, line.id";
}

// Lists sale lines of status 'C' sales of the supplier's consigned products. Each line's units are
// net of its credit notes: coalesce gives 0 when there are none, so 3 sold with 1 credited gives
// 2. Sale lines already linked to a consigned operation are left out, so a settled sale is not
// offered again.
inline std::string sold_items_query(const std::string &supplier_id) {
    return "Select s.id, l.id, l.store_product_detail_id, s.date, l.product_name, "
           "l.product_quantity - coalesce((Select sum(c.product_quantity) From "
           "credit_note_line_items c Where c.sale_document_line_id = l.id), 0) From "
           "sale_documents s, sale_document_line_items l, products p Where s.id = "
           "l.sale_document_id and s.status = 'C' and p.id = l.product_id and p.consigned = 1 "
           "and p.supplier_id = " +
           supplier_id +
           " and not exists (Select 1 From sale_docli_consigned_operli k Where "
           "k.sale_document_line_id = l.id) Order By l.store_product_detail_id, s.date, l.id";
}

// Helpers return ids and readings as the strings that scalar yields, so tests can compare them
// directly with other query results.
class ConsignStore : public SaleStore {
  protected:
    // Made as each fixture is built; every sell charges this customer.
    std::string customer = add_customer("Rosa");

    // The code serves as the natural key and, with a suffix, as the corporate name. The id comes
    // from max(id) right after the insert, which is the new row as long as nothing else inserts
    // suppliers in between.
    std::string add_supplier(const std::string &code) {
        exec("insert into suppliers (natural_key, corporate_name) values ('" + code + "', '" +
             code + " SAC')");
        return scalar("select max(id) from suppliers");
    }
    // A consigned product of the supplier, not yet carried by the store.
    std::string add_consigned_product(const std::string &supplier_id, const std::string &name,
                                      int consigned = 1) {
        // Passing consigned = 0 makes an ordinary product, which the fill-up refuses. The natural
        // key is the name prefixed with "K-", and the first fill-up copies it onto the store
        // product.
        exec("insert into products (name, natural_key, supplier_id, consigned, enable) values ('" +
             name + "', 'K-" + name + "', " + supplier_id + ", " + std::to_string(consigned) +
             ", 1)");
        return scalar("select max(id) from products");
    }
    std::string spd_of(const std::string &product_id) {
        return scalar("select id from store_product_details where store_id = 1 and product_id = " +
                      product_id);
    }

    // One fill-up line as the window takes it: units for the shop floor and for the back room,
    // plus the consigning value and the recorded sale price as money strings.
    struct FillLine {
        std::string product_id;
        int frontshop;
        int backroom;
        const char *cost = "11.80"; // consigning value: cost plus VAT per unit
        const char *price = "20.00";
    };
    // A fill-up document of the supplier as the fill-up window builds it.
    ConsigningPtr fill_up_document(const std::string &supplier_id,
                                   const std::vector<FillLine> &lines,
                                   const char *date = "2024-02-20") {
        // The document is marked new with all its totals at zero; only the lines carry amounts.
        ConsigningPtr doc(inv_consigning_alloc(conn));
        inv_consigning_set_new_instance(doc.get());
        INV_CONSIGNING_SET_SUPPLIER_ID(doc.get(), supplier_id.c_str());
        INV_CONSIGNING_SET_SUPPLIER_NATURAL_KEY(doc.get(), "PROV");
        INV_CONSIGNING_SET_DATE(doc.get(), date);
        INV_CONSIGNING_SET_SUPPLIER_WAYBILL_CODE(doc.get(), "GR-001");
        INV_CONSIGNING_SET_TOTAL(doc.get(), "0.00");
        INV_CONSIGNING_SET_DERIVED_VAT(doc.get(), "0.00");
        INV_CONSIGNING_SET_DERIVED_TOTAL(doc.get(), "0.00");
        INV_CONSIGNING_SET_STATUS(doc.get(), CONSIGN_STATUS_CREATED);
        for (const FillLine &fill : lines) {
            // The line's consigned units must equal both rooms together. One test overwrites this
            // with 5 for a 2 + 1 line to get the refusal.
            const int quantity = fill.frontshop + fill.backroom;
            const long long cost = money_cents_or_zero(fill.cost);
            // Splits the VAT-inclusive value at 18% by integer division. 1180 cents gives 118000 /
            // 118 = 1000 net and 180 VAT; 1298 gives 1100 and 198. When the division is not exact,
            // the net is truncated and the leftover cents go to the VAT.
            const long long net = cost * 100 / 118;
            inv_consigning_line_t line = inv_consigning_line_alloc(conn);
            INV_CONSIGNING_LINE_SET_PRODUCT_ID(line, fill.product_id.c_str());
            INV_CONSIGNING_LINE_SET_PRODUCT_NAME(line, "Chompa");
            INV_CONSIGNING_LINE_SET_CONSIGNING_QUANTITY(line, std::to_string(quantity).c_str());
            INV_CONSIGNING_LINE_SET_UNIT_COST(line, fill.cost);
            INV_CONSIGNING_LINE_SET_DISCOUNT(line, "0");
            INV_CONSIGNING_LINE_SET_CONSIGNING_VALUE(line, fill.cost);
            INV_CONSIGNING_LINE_SET_CONSIGNING_COST(line, money_format_cents(net).c_str());
            INV_CONSIGNING_LINE_SET_DERIVED_VAT_PAYABLE(line,
                                                        money_format_cents(cost - net).c_str());
            // Line amount is value times units, so 11.80 for 10 units is 118.00, the total the
            // fill-up's ledger row carries.
            INV_CONSIGNING_LINE_SET_LINE_AMOUNT(line, money_format_cents(cost * quantity).c_str());
            INV_CONSIGNING_LINE_SET_RECORDED_SALE_PRICE(line, fill.price);
            INV_CONSIGNING_LINE_SET_FRONTSHOP_QUANTITY(line,
                                                       std::to_string(fill.frontshop).c_str());
            // Back-room units and the discount limit are set as transient values that the fill-up
            // reads. The limit of 5 is what a test later finds in the store product's
            // discount_limit.
            inv_consigning_line_set_transient_backroom_qty(line, fill.backroom);
            inv_consigning_line_set_transient_discount_limit(line, 5);
            inv_consigning_add_line(doc.get(), line);
        }
        return doc;
    }
    // Fills up and expects success; gives the document's id.
    std::string fill_up(const std::string &supplier_id, const std::vector<FillLine> &lines,
                        const char *date = "2024-02-20") {
        // The line count passed is the vector's size, and the id is read back from the document
        // after the save.
        ConsigningPtr doc = fill_up_document(supplier_id, lines, date);
        Err err = errNone;
        EXPECT_EQ(contr_consign_fill_up(doc.get(), static_cast<int>(lines.size()),
                                        credentials_get_user_id(cashier), "1", &err),
                  1);
        EXPECT_EQ(err, errNone);
        return INV_CONSIGNING_GET_ID(doc.get());
    }

    // A cash sale of `quantity` units of each store product; gives the sale id.
    std::string sell(const std::vector<std::pair<std::string, int>> &items) {
        SalePtr sale = new_sale(customer);
        int units = 0;
        for (const auto &[spd_id, quantity] : items) {
            inv_sale_add_line(sale.get(), line(spd_id, quantity));
            units += quantity;
        }
        // Every unit counts as 10.00. Selling 2 and 3 units gives "50.00", set both as the sale's
        // derived total and as the first payment's total.
        const std::string total = std::to_string(units * 10) + ".00";
        INV_SALE_SET_DERIVED_TOTAL(sale.get(), total.c_str());
        INV_PAYMENT_SET_TOTAL(
            inv_receipt_get_payment_by_position(inv_sale_get_receipt(sale.get()), 1),
            total.c_str());
        Err err = errNone;
        // Streaming err makes a failed save show its error code.
        EXPECT_EQ(contr_sale_save(sale.get(), cashier, &err), 1) << err;
        return INV_SALE_GET_ID(sale.get());
    }
    std::string sale_line_of(const std::string &sale_id, const std::string &spd_id) {
        // Gives the lowest line id when the sale holds several lines of the store product.
        return scalar("select min(id) from sale_document_line_items where sale_document_id = " +
                      sale_id + " and store_product_detail_id = " + spd_id);
    }

    // The settlement draft of the supplier, made a settlement as the window
    // makes it: dates, totals, status and a receipt with one cash payment.
    ConsignedPtr settlement_draft(const std::string &supplier_id) {
        // Built from the settlement window's two queries. A null draft is returned untouched so
        // callers can test for it.
        ConsignedPtr draft(contr_consign_get_consigning_issue_draft(
            conn, supplier_id.c_str(), pending_consignment_query(supplier_id).c_str(),
            sold_items_query(supplier_id).c_str()));
        if (!draft) return draft;
        inv_consigned_t op = draft.get();
        inv_consigned_set_new_instance(op);
        INV_CONSIGNED_SET_SUPPLIER_ID(op, supplier_id.c_str());
        INV_CONSIGNED_SET_DATE(op, "2024-03-01");
        INV_CONSIGNED_SET_BEGIN_POINT(op, "2024-02-01");
        INV_CONSIGNED_SET_END_POINT(op, "2024-03-01");
        INV_CONSIGNED_SET_STATUS(op, CONSIGNED_OPERATION_STATUS_CREATED);
        INV_CONSIGNED_SET_TYPE(op, CONSIGNED_OPERATION_TYPE_ISSUE);
        // Sums line amounts in cents: lines of 23.60 and 35.40 give 59.00. The VAT is left at
        // zero.
        long long total = 0;
        for (int pos = 1; pos <= inv_consigned_get_lines_count(op); ++pos)
            total += money_cents_or_zero(
                INV_CONSIGNED_LINE_LINE_AMOUNT(inv_consigned_get_line_by_position(op, pos)));
        INV_CONSIGNED_SET_DERIVED_TOTAL(op, money_format_cents(total).c_str());
        INV_CONSIGNED_SET_DERIVED_VAT(op, "0.00");
        // The receipt gets one cash payment of -1.00. It is handed over with release, so the local
        // ReceiptPtr no longer frees it once the operation holds it.
        ReceiptPtr receipt(inv_receipt_alloc(conn));
        inv_receipt_set_new_instance(receipt.get());
        inv_receipt_add_payment(receipt.get(),
                                make_payment(conn, DB_LUT_PAYMENT_TYPE_CASH, "-1.00"));
        inv_consigned_set_receipt(op, receipt.release());
        return draft;
    }
    // Settles everything the supplier has sold; gives the settlement's id.
    std::string settle(const std::string &supplier_id) {
        ConsignedPtr op = settlement_draft(supplier_id);
        // EXPECT_NE does not stop the test, so the next line returns an empty id instead of using
        // a null operation.
        EXPECT_NE(op, nullptr);
        if (!op) return "";
        Err err = errNone;
        EXPECT_EQ(contr_consigned_issue(op.get(), cashier, &err), 1) << err;
        return INV_CONSIGNED_GET_ID(op.get());
    }

    // A consigned return of `quantity` units of each (consigning line, store
    // product) pair, with the balances as the window read them.
    ConsignedPtr consigned_return_operation(const std::string &supplier,
                                            const std::vector<std::pair<std::string, int>> &lines) {
        // A return as the window builds it: zero totals, no debit notes and no credit-note lines.
        // Each line's store product and product are read from its consigning line.
        ConsignedPtr op(inv_consigned_alloc(conn));
        inv_consigned_set_new_instance(op.get());
        INV_CONSIGNED_SET_SUPPLIER_ID(op.get(), supplier.c_str());
        INV_CONSIGNED_SET_DATE(op.get(), "2024-03-01");
        INV_CONSIGNED_SET_BEGIN_POINT(op.get(), "2024-02-01");
        INV_CONSIGNED_SET_END_POINT(op.get(), "2024-03-01");
        INV_CONSIGNED_SET_DERIVED_VAT(op.get(), "0.00");
        INV_CONSIGNED_SET_DERIVED_TOTAL(op.get(), "0.00");
        INV_CONSIGNED_SET_DEBIT_NOTES_TOTAL(op.get(), "0.00");
        INV_CONSIGNED_SET_HAS_CREDIT_NOTE_LINES(op.get(), "0");
        INV_CONSIGNED_SET_STATUS(op.get(), CONSIGNED_OPERATION_STATUS_CREATED);
        INV_CONSIGNED_SET_TYPE(op.get(), CONSIGNED_OPERATION_TYPE_RETURN);
        for (const auto &[consigning_line_id, quantity] : lines) {
            inv_consigned_line_t line = inv_consigned_line_alloc(conn);
            const std::string of =
                " from consigning_document_line_items where id = " + consigning_line_id;
            INV_CONSIGNED_LINE_SET_CONSIGNING_DOCUMENT_LINE_ID(line, consigning_line_id.c_str());
            INV_CONSIGNED_LINE_SET_STORE_PRODUCT_DETAIL_ID(
                line, scalar("select store_product_detail_id" + of).c_str());
            INV_CONSIGNED_LINE_SET_PRODUCT_ID(line, scalar("select product_id" + of).c_str());
            INV_CONSIGNED_LINE_SET_PRODUCT_NAME(line, "Chompa");
            INV_CONSIGNED_LINE_SET_OPERATED_QUANTITY(line, std::to_string(quantity).c_str());
            // Fixed per-unit cost of 10.00 and VAT of 1.80. The amount is 1180 cents per unit, so
            // 5 units give 59.00.
            INV_CONSIGNED_LINE_SET_CONSIGNING_COST(line, "10.00");
            INV_CONSIGNED_LINE_SET_CONSIGNING_VAT_PAYABLE(line, "1.80");
            INV_CONSIGNED_LINE_SET_LINE_AMOUNT(line, money_format_cents(1180LL * quantity).c_str());
            // Records billed + returned as read now. A test changes the stored balance after this
            // point and the return is then refused, so the save compares the two.
            inv_consigned_line_set_transient_consigning_balance(
                line, std::stoi(scalar("select billed_quantity + returned_quantity" + of)));
            inv_consigned_add_line(op.get(), line);
        }
        return op;
    }
    // Keeps the result and the error together, so one call can be checked both ways.
    struct ReturnOutcome {
        int result;
        Err err;
    };
    ReturnOutcome consigned_return(inv_consigned_t op) {
        Err err = errNone;
        // Passes every line of the operation, the cashier's user id and store "1".
        const int result = contr_consigned_return(op, inv_consigned_get_lines_count(op),
                                                  credentials_get_user_id(cashier), "1", &err);
        return {result, err};
    }
    // Puts the store product's stock at `frontshop`/`backroom` (units sold or
    // moved outside the test's view).
    void set_stock(const std::string &spd_id, int frontshop, int backroom) {
        // Writes stock directly, with no ledger row, so the next operation's kardex rows start
        // from these quantities.
        exec("update store_product_details set frontshop_quantity = " + std::to_string(frontshop) +
             ", backroom_quantity = " + std::to_string(backroom) + " where id = " + spd_id);
    }

    std::string billed(const std::string &consigning_line_id) {
        // Reads as "billed/returned", for example "3/0" after 3 units are settled.
        return scalar("select billed_quantity || '/' || returned_quantity from "
                      "consigning_document_line_items where id = " +
                      consigning_line_id);
    }
    std::string consigning_line(const std::string &doc_id, const std::string &spd_id) {
        return scalar("select id from consigning_document_line_items where "
                      "consigning_document_id = " +
                      doc_id + " and store_product_detail_id = " + spd_id);
    }
    // Rows of every table an operation of this store writes, to show a
    // refused operation wrote nothing.
    std::string footprint() {
        // Counts the rows of each table. It then appends, per store product, its id, shop-floor
        // and back-room stock and the billed+returned pair of each of its consigning lines, for
        // example "5:4/6@0+0". Equal strings before and after mean no rows were added or removed
        // in these tables and no stock or balance moved.
        std::string text;
        for (const char *table :
             {"consigning_documents", "consigning_document_line_items", "consigned_operations",
              "consigned_operation_line_items", "sale_docli_consigned_operli", "credit_notes",
              "credit_note_line_items", "debit_notes", "debit_note_line_items",
              "debit_docli_intrust", "receipts", "payments", "kardex", "stock_transfers",
              "store_product_details", "store_product_detail_envers"})
            text += std::string(table) + "=" + std::to_string(count(table)) + " ";
        return text + scalar("select group_concat(id || ':' || frontshop_quantity || '/' || "
                             "backroom_quantity || '@' || billed_quantity, ' ') from ("
                             "select spd.id, frontshop_quantity, backroom_quantity, "
                             "(select group_concat(billed_quantity || '+' || returned_quantity) "
                             "from consigning_document_line_items l where "
                             "l.store_product_detail_id = spd.id) as billed_quantity from "
                             "store_product_details spd order by spd.id)");
    }
};
