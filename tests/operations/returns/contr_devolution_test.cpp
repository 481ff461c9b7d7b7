// Goods that come back: customer devolutions (credit note, receipt, shop-floor
// stock, ledger rows "D", and the automatic debit notes of consigned goods
// already settled with their supplier), returns to suppliers (debit note,
// receipt, the move from the shop floor a return needs first, back-room stock,
// ledger rows "B"), and the drafts of what is left to return. A refused
// operation leaves nothing behind.

#include "operations/returns/contr_devolution.h"

#include <gtest/gtest.h>

#include "entities/buying/inv_purchase.h"
#include "operations/cash/contr_cash.h"
#include "operations/consignment/consign_test_support.h"

namespace {

using DebitNotePtr = Owned<inv_debit_note_s, inv_debit_note_free>;
using PurchasePtr = Owned<inv_purchase_s, inv_purchase_free>;

// What a save reports: its return value (1 when stored, 0 when refused, in these tests) and the
// error code it set.
struct Outcome {
    int result;
    Err err;
};

// A store with consigning support plus one supplier, and helpers that build credit and debit notes
// the way the windows do. Each test seeds its own products and sales.
class DevolutionTest : public ConsignStore {
  protected:
    // The supplier's id, used in SQL and as the supplier of consigned lines.
    std::string supplier = add_supplier("TEJIDOS");

    // One line handed back: the store product, the sale line it came from, and how many units.
    struct Returned {
        std::string spd_id;
        std::string sale_line_id;
        int quantity;
        const char *supplier_id = nullptr; // the product's supplier, for consigned goods
    };
    // A credit note as the devolution window builds it: the lines at 10.00 a
    // unit, cost 11.80, and a receipt with two empty payments.
    CreditNotePtr devolution(const std::string &sale_id, const std::vector<Returned> &lines) {
        CreditNotePtr note(inv_credit_note_alloc(conn));
        inv_credit_note_set_new_instance(note.get());
        INV_CREDIT_NOTE_SET_SALE_SOURCE_DOCUMENT_ID(note.get(), sale_id.c_str());
        INV_CREDIT_NOTE_SET_CUSTOMER_ID(note.get(), customer.c_str());
        INV_CREDIT_NOTE_SET_DATE(note.get(), "2024-03-01");
        INV_CREDIT_NOTE_SET_GIFT(note.get(), "0");
        INV_CREDIT_NOTE_SET_STATUS(note.get(), DEVOLUTION_STATUS_CREATED);
        int units = 0;
        for (const Returned &r : lines) {
            inv_credit_note_line_t line = inv_credit_note_line_alloc(conn);
            INV_CREDIT_NOTE_LINE_SET_SALE_DOCUMENT_LINE_ID(line, r.sale_line_id.c_str());
            INV_CREDIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, r.spd_id.c_str());
            // The product id is read from the store product detail, so each line's product matches
            // its spd.
            INV_CREDIT_NOTE_LINE_SET_PRODUCT_ID(
                line, scalar("select product_id from store_product_details where id = " + r.spd_id)
                          .c_str());
            INV_CREDIT_NOTE_LINE_SET_PRODUCT_NAME(line, "Chompa");
            INV_CREDIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line, std::to_string(r.quantity).c_str());
            INV_CREDIT_NOTE_LINE_SET_PRODUCT_PRICE(line, "10.00");
            INV_CREDIT_NOTE_LINE_SET_PRODUCT_COST(line, "11.80");
            INV_CREDIT_NOTE_LINE_SET_ITEM_DISCOUNT(line, "0.00");
            INV_CREDIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(line, "1.53");
            // Line total in cents at 10.00 a unit: 2 units give 1000 × 2 = 2000.
            INV_CREDIT_NOTE_LINE_SET_DERIVED_TOTAL(line,
                                                   money_format_cents(1000LL * r.quantity).c_str());
            // Only lines given a supplier are marked consigned, and any such line marks the whole
            // note. The save then looks for settled units the supplier owes back.
            if (r.supplier_id) {
                inv_credit_note_line_set_transient_is_consigned(line, 1);
                inv_credit_note_line_set_transient_supplier_id(line, r.supplier_id);
                inv_credit_note_set_transient_has_consigned_products(note.get());
            }
            inv_credit_note_add_line(note.get(), line);
            units += r.quantity;
        }
        // The note total is 10.00 times the units of all lines, with no VAT at note level.
        INV_CREDIT_NOTE_SET_DERIVED_TOTAL(note.get(), money_format_cents(1000LL * units).c_str());
        INV_CREDIT_NOTE_SET_DERIVED_VAT(note.get(), "0.00");
        inv_credit_note_set_receipt(note.get(), receipt_with_two_payments());
        return note;
    }
    Outcome save(inv_credit_note_t note, credentials_t who = nullptr) {
        // The cashier saves unless other credentials are given.
        Err err = errNone;
        const int result = contr_devolution_save_devolution(note, who ? who : cashier, &err);
        return {result, err};
    }

    // A purchase of the supplier, `quantity` units of each store product.
    std::string purchase_of(const std::vector<std::string> &spd_ids, int quantity) {
        // A standing purchase (status 'C') of the fixture's supplier. Its id is read back as the
        // table's highest.
        exec("insert into purchase_documents (supplier_id, date, status) values (" + supplier +
             ", '2024-02-01', 'C')");
        const std::string purchase = scalar("select max(id) from purchase_documents");
        // One purchase line per store product, copied from store_product_details, at 8.00 a unit
        // with amount 8 × quantity, all on the shop floor. A store product listed twice gets two
        // lines.
        for (const std::string &spd : spd_ids)
            exec("insert into purchase_document_line_items (purchase_document_id, product_id, "
                 "store_product_detail_id, product_name, purchase_quantity, unit_cost, discount, "
                 "purchase_value, purchase_cost, derived_vat_payable, line_amount, "
                 "frontshop_quantity) select " +
                 purchase + ", product_id, id, 'Camisa', " + std::to_string(quantity) +
                 ", 8, 0, 8, 6.78, 1.22, 8 * " + std::to_string(quantity) + ", " +
                 std::to_string(quantity) + " from store_product_details where id = " + spd);
        return purchase;
    }
    // The lowest id, so a store product bought on two lines maps to its first line.
    std::string purchase_line_of(const std::string &purchase, const std::string &spd_id) {
        return scalar("select min(id) from purchase_document_line_items where "
                      "purchase_document_id = " +
                      purchase + " and store_product_detail_id = " + spd_id);
    }

    // A debit note as the return window builds it: lines at 8.00 a unit and a
    // receipt with two empty payments, against `purchase` (by default one
    // bought for it, of twenty units of each store product).
    DebitNotePtr supplier_return(const std::vector<std::pair<std::string, int>> &lines,
                                 std::string purchase = "") {
        // With no purchase given, one is bought holding twenty of each listed store product. The
        // left-to-return check then stays out of the way and stock alone decides.
        if (purchase.empty()) {
            std::vector<std::string> bought;
            for (const auto &[spd_id, quantity] : lines)
                bought.push_back(spd_id);
            purchase = purchase_of(bought, 20);
        }
        DebitNotePtr note(inv_debit_note_alloc(conn));
        inv_debit_note_set_new_instance(note.get());
        INV_DEBIT_NOTE_SET_DATE(note.get(), "2024-03-01");
        INV_DEBIT_NOTE_SET_PURCHASE_SOURCE_DOCUMENT_ID(note.get(), purchase.c_str());
        INV_DEBIT_NOTE_SET_SUPPLIER_ID(note.get(), supplier.c_str());
        INV_DEBIT_NOTE_SET_CONSIGNED(note.get(), "0");
        INV_DEBIT_NOTE_SET_STATUS(note.get(), RETURN_STATUS_CREATED);
        int units = 0;
        for (const auto &[spd_id, quantity] : lines) {
            inv_debit_note_line_t line = inv_debit_note_line_alloc(conn);
            INV_DEBIT_NOTE_LINE_SET_PURCHASE_DOCUMENT_LINE_ID(
                line, purchase_line_of(purchase, spd_id).c_str());
            INV_DEBIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, spd_id.c_str());
            INV_DEBIT_NOTE_LINE_SET_PRODUCT_ID(line, "1");
            INV_DEBIT_NOTE_LINE_SET_PRODUCT_NAME(line, "Camisa");
            INV_DEBIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line, std::to_string(quantity).c_str());
            INV_DEBIT_NOTE_LINE_SET_PRODUCT_PRICE(line, "8.00");
            INV_DEBIT_NOTE_LINE_SET_PRODUCT_COST(line, "6.78");
            INV_DEBIT_NOTE_LINE_SET_ITEM_DISCOUNT(line, "0.00");
            INV_DEBIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(line, "1.22");
            INV_DEBIT_NOTE_LINE_SET_DERIVED_TOTAL(line,
                                                  money_format_cents(800LL * quantity).c_str());
            inv_debit_note_add_line(note.get(), line);
            units += quantity;
        }
        INV_DEBIT_NOTE_SET_DERIVED_TOTAL(note.get(), money_format_cents(800LL * units).c_str());
        INV_DEBIT_NOTE_SET_DERIVED_VAT(note.get(), "0.00");
        inv_debit_note_set_receipt(note.get(), receipt_with_two_payments());
        return note;
    }
    // Saved by a supervisor, who books it on the till the cashier opened.
    Outcome save(inv_debit_note_t note, credentials_t who = nullptr) {
        Err err = errNone;
        // The cashier's till must be open, or the supervisor has no cash session to book the
        // return on.
        EXPECT_NE(contr_cash_get_cash_id(cashier, &err), nullptr) << err;
        const int result = contr_devolution_save_return(note, who ? who : supervisor.get(), &err);
        return {result, err};
    }
    // A user holding only the supervisor role.
    CredentialsPtr supervisor = store.new_user("jefe", {"supervisor"});

    // A new receipt with two blank payments, as both notes need. Tests remove one or drop the
    // receipt to provoke refusals.
    inv_receipt_t receipt_with_two_payments() {
        inv_receipt_t receipt = inv_receipt_alloc(conn);
        inv_receipt_set_new_instance(receipt);
        inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
        inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
        return receipt;
    }
    // "type:total" of the payments of the receipt of `type` for `document`.
    std::string payments_of(const char *type, const std::string &document) {
        // The receipt's payments joined by a space, each as type:total with two decimals.
        return scalar("select group_concat(p.type || ':' || printf('%.2f', p.total), ' ') from "
                      "payments p, receipts r where p.receipt_id = r.id and r.type = '" +
                      std::string(type) + "' and r.document_id = " + document);
    }
    // The newest till, where the tests expect these operations' receipts to be booked.
    std::string till() { return scalar("select max(id) from pos_terminals"); }
};

// ---- customer devolutions --------------------------------------------------------------------

TEST_F(DevolutionTest, PlainDevolutionIssuesACreditNoteAndPutsTheGoodsBackOnTheShopFloor) {
    // Stock reads front/back: 5 on the shop floor, 2 in the back room.
    const std::string spd = add_store_product("Polo", 5, 2);
    const std::string sale = sell({{spd, 3}});
    CreditNotePtr note = devolution(sale, {{spd, sale_line_of(sale, spd), 2}});

    const Outcome out = save(note.get());
    ASSERT_EQ(out.result, 1);
    const std::string id = INV_CREDIT_NOTE_GET_ID(note.get());
    // Status C, no debit notes and no target sale: the credit note is left free to be spent.
    EXPECT_EQ(scalar("select status || has_debit_notes || '/' || sale_source_document_id || '/' || "
                     "coalesce(sale_target_document_id, 'free') from credit_notes"),
              "C0/" + sale + "/free");
    // Two payments that cancel out: 2 units at 10.00, credited as 20.00 and -20.00.
    EXPECT_EQ(payments_of(DB_LUT_RECEIPT_TYPE_CREDIT_NOTE, id), "17:20.00 4:-20.00");
    EXPECT_EQ(scalar("select cash_id || '/' || is_biz_cash || '/' || status from receipts where "
                     "type = '4'"),
              till() + "/0/C");
    // The sale took 3 from the front (5 → 2) and 2 came back there (2 → 4); the back room keeps
    // its 2.
    EXPECT_EQ(stock(spd), "4/2");
    // Each ledger row reads type, front/back units moved, then front and back stock as
    // before->after.
    EXPECT_EQ(kardex(spd), "S 3/0 5->2 2->2\nD 2/0 2->4 2->2\n");
    EXPECT_EQ(scalar("select source_document_id from kardex where transaction_type = 'D'"), id);
    // Goods not consigned give no debit note.
    EXPECT_EQ(count("debit_notes"), 0);
}

TEST_F(DevolutionTest, TwoLinesOfOneStoreProductInADevolutionBothReachTheShopFloor) {
    const std::string spd = add_store_product("Polo", 5, 0);
    const std::string sale = sell({{spd, 2}, {spd, 3}});
    const std::string first = sale_line_of(sale, spd);
    const std::string second = scalar("select max(id) from sale_document_line_items");
    CreditNotePtr note = devolution(sale, {{spd, first, 2}, {spd, second, 1}});

    ASSERT_EQ(save(note.get()).result, 1);
    EXPECT_EQ(stock(spd), "3/0");
    // The second line starts from the stock the first left (0 → 2, then 2 → 3), so both lines land
    // on the shop floor.
    EXPECT_EQ(kardex(spd), "S 2/0 5->3 0->0\nS 3/0 3->0 0->0\nD 2/0 0->2 0->0\nD 1/0 2->3 0->0\n");
}

TEST_F(DevolutionTest, DevolutionOfSettledConsignedGoodsGivesTheSupplierAnAutomaticDebitNote) {
    const std::string settled_product = add_consigned_product(supplier, "Chompa");
    const std::string doc = fill_up(supplier, {{settled_product, 5, 0}}, "2024-02-20");
    const std::string settled = spd_of(settled_product);
    // A consigned article of the same supplier held without a consigning
    // document: sold, but no settlement can cover it.
    const std::string loose = add_store_product("Gorro", 4, 0);
    exec("update products set consigned = 1, supplier_id = " + supplier +
         " where id = (select product_id from store_product_details where id = " + loose + ")");
    const std::string sale = sell({{settled, 3}, {loose, 2}});
    settle(supplier);
    const std::string line = consigning_line(doc, settled);
    // Settling bills the 3 sold units on the consigning line; billed reads billed/returned.
    ASSERT_EQ(billed(line), "3/0");

    CreditNotePtr note =
        devolution(sale, {{settled, sale_line_of(sale, settled), 1, supplier.c_str()},
                          {loose, sale_line_of(sale, loose), 1, supplier.c_str()}});
    // One unit of each comes back, both marked consigned with this supplier.
    ASSERT_EQ(save(note.get()).result, 1);
    const std::string credit_note = INV_CREDIT_NOTE_GET_ID(note.get());
    EXPECT_STREQ(INV_CREDIT_NOTE_HAS_DEBIT_NOTES(note.get()), "1");
    EXPECT_EQ(inv_credit_note_get_transient_has_sourced_debit_notes(note.get()), 1);

    EXPECT_EQ(count("debit_notes"), 1);
    const std::string debit_note = scalar("select id from debit_notes");
    // The supplier owes the settled unit at its credit-line cost 11.80, of which 1.80 is VAT. The
    // debit line's price is that 11.80, and its cost is 11.80 - 1.80 = 10.00.
    EXPECT_EQ(scalar("select status || consigned || '/' || supplier_id || '/' || "
                     "credit_note_source_document_id || '/' || printf('%.2f/%.2f', derived_total, "
                     "derived_vat) from debit_notes"),
              "C1/" + supplier + "/" + credit_note + "/11.80/1.80");
    // Only the settled line is owed back by the supplier.
    EXPECT_EQ(scalar("select group_concat(store_product_detail_id || ' x' || product_quantity || "
                     "printf(' %.2f %.2f %.2f %.2f', product_price, product_cost, "
                     "derived_vat_payable, derived_total), '; ') from debit_note_line_items"),
              settled + " x1 11.80 10.00 1.80 11.80");
    // The debit line is tied to the newest consigned operation line.
    EXPECT_EQ(scalar("select consigned_operation_line_id from debit_note_line_items"),
              scalar("select max(id) from consigned_operation_line_items"));
    // The debit note's receipt pays -11.80 and 11.80 and is booked on the newest till.
    EXPECT_EQ(payments_of(DB_LUT_RECEIPT_TYPE_DEBIT_NOTE, debit_note), "1:-11.80 6:11.80");
    EXPECT_EQ(scalar("select cash_id from receipts where type = '3'"), till());
    // One intrust row takes the returned unit off the consigning line: 3 - 1 = 2 billed.
    EXPECT_EQ(
        scalar("select initial_billed_quantity || '-' || quantity || '=' || "
               "final_billed_quantity || type || '/' || consigning_document_line_id || '/' || "
               "debit_note_id from debit_docli_intrust"),
        "3-1=2I/" + line + "/" + debit_note);
    EXPECT_EQ(billed(line), "2/0");
    // Both units came back to the shop floor: 5 - 3 + 1 = 3 and 4 - 2 + 1 = 3. The loose one
    // counts only there.
    EXPECT_EQ(stock(settled), "3/0");
    EXPECT_EQ(stock(loose), "3/0");
}

// Filled up and sold but never settled, so nothing was billed and the supplier owes nothing.
TEST_F(DevolutionTest, DevolutionOfConsignedGoodsNoSettlementCoveredIssuesNoDebitNote) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    fill_up(supplier, {{product, 5, 0}});
    const std::string spd = spd_of(product);
    const std::string sale = sell({{spd, 3}});
    CreditNotePtr note = devolution(sale, {{spd, sale_line_of(sale, spd), 1, supplier.c_str()}});

    ASSERT_EQ(save(note.get()).result, 1);
    EXPECT_STREQ(INV_CREDIT_NOTE_HAS_DEBIT_NOTES(note.get()), "0");
    EXPECT_EQ(count("debit_notes"), 0);
    EXPECT_EQ(count("debit_docli_intrust"), 0);
}

TEST_F(DevolutionTest, ReturnedUnitsComeOffTheSettledLinesInTurn) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    const std::string first = fill_up(supplier, {{product, 2, 0}}, "2024-02-10");
    const std::string second = fill_up(supplier, {{product, 4, 0}}, "2024-02-12");
    const std::string spd = spd_of(product);
    const std::string sale = sell({{spd, 6}});
    settle(supplier);
    ASSERT_EQ(billed(consigning_line(first, spd)), "2/0");
    // Six sold against two fill-ups are settled as 2 on the first line and 4 on the second.
    ASSERT_EQ(billed(consigning_line(second, spd)), "4/0");

    CreditNotePtr note = devolution(sale, {{spd, sale_line_of(sale, spd), 5, supplier.c_str()}});
    ASSERT_EQ(save(note.get()).result, 1);
    // Five units back: the first line gives all its 2 (2 - 2 = 0) before the second gives the
    // other 3 (4 - 3 = 1).
    EXPECT_EQ(scalar("select group_concat(initial_billed_quantity || '-' || quantity || '=' || "
                     "final_billed_quantity, ' ') from (select * from debit_docli_intrust order by "
                     "id)"),
              "2-2=0 4-3=1");
    EXPECT_EQ(billed(consigning_line(first, spd)), "0/0");
    EXPECT_EQ(billed(consigning_line(second, spd)), "1/0");
}

TEST_F(DevolutionTest, RefusedDevolutionLeavesNothingAndTheNoteCanBeSavedAgain) {
    const std::string spd = add_store_product("Polo", 5, 0);
    const std::string sale = sell({{spd, 2}});
    // A user holding only the stock_agent role has no cash session, which the save refuses.
    CredentialsPtr no_cash = store.new_user("mozo", {"stock_agent"});
    const struct {
        const char *name;
        // The lambdas capture nothing, so they convert to this function pointer.
        void (*spoil)(inv_credit_note_t);
        bool without_cash;
        Err expected;
    } cases[] = {
        {"no receipt", [](inv_credit_note_t n) { inv_credit_note_set_receipt(n, nullptr); }, false,
         contrDevolutionErrReceiptNotPresent},
        {"one payment",
         [](inv_credit_note_t n) {
             inv_payment_free(inv_receipt_remove_last_payment(inv_credit_note_get_receipt(n)));
         },
         false, contrDevolutionErrReceiptDoesNotHavePayment},
        {"no cash session", [](inv_credit_note_t) {}, true,
         contrCashErrUserDoesNotHaveTheNeededRole},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CreditNotePtr note = devolution(sale, {{spd, sale_line_of(sale, spd), 1}});
        c.spoil(note.get());
        // The footprint must be the same after the save: a refusal writes nothing.
        const std::string before = footprint();
        // Standard error is captured so the refusals' log output stays out of the test report.
        testing::internal::CaptureStderr();
        const Outcome out = save(note.get(), c.without_cash ? no_cash.get() : nullptr);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.result, 0);
        EXPECT_EQ(out.err, c.expected);
        EXPECT_EQ(footprint(), before);
    }

    // Failing after its insert: the ledger refuses the row "D".
    exec("create trigger refuse_devolutions before insert on kardex when new.transaction_type = "
         "'D' begin select raise(abort, 'closed'); end");
    CreditNotePtr note = devolution(sale, {{spd, sale_line_of(sale, spd), 1}});
    const std::string before = footprint();
    testing::internal::CaptureStderr();
    EXPECT_EQ(save(note.get()).result, 0);
    testing::internal::GetCapturedStderr();
    // The ledger refuses the row after the note's own insert, yet the whole save leaves nothing
    // behind.
    EXPECT_EQ(footprint(), before);
    // The note and its receipt lose the ids the failed save gave them, so the next save inserts
    // them afresh.
    EXPECT_EQ(INV_CREDIT_NOTE_ID(note.get()), nullptr);
    EXPECT_EQ(INV_RECEIPT_ID(inv_credit_note_get_receipt(note.get())), nullptr);
    exec("drop trigger refuse_devolutions");
    // The same note object now saves. Stock is 5 - 2 + 1 = 4 on the shop floor, and only one
    // credit note exists.
    ASSERT_EQ(save(note.get()).result, 1);
    EXPECT_EQ(count("credit_notes"), 1);
    EXPECT_EQ(stock(spd), "4/0");
}

// A note saved a second time (a window saving twice) is refused before
// anything is written: its goods were moved once and stay so.
TEST_F(DevolutionTest, NoteAlreadyStoredIsRefusedAndItsGoodsAreNotMovedTwice) {
    const std::string spd = add_store_product("Polo", 5, 2);
    const std::string sale = sell({{spd, 3}});
    CreditNotePtr credit = devolution(sale, {{spd, sale_line_of(sale, spd), 2}});
    ASSERT_EQ(save(credit.get()).result, 1);
    // After the sale and devolution stock is 4/2, so the one returned unit comes from the back
    // room.
    DebitNotePtr debit = supplier_return({{spd, 1}});
    ASSERT_EQ(save(debit.get()).result, 1);
    const std::string stock_after = stock(spd);
    const std::string ledger_after = kardex(spd);

    testing::internal::CaptureStderr();
    // The second save of the stored credit note is refused with this text before anything is
    // written.
    const Outcome credit_again = save(credit.get());
    EXPECT_EQ(store.error_text(),
              "the credit note with id=" + std::string(INV_CREDIT_NOTE_GET_ID(credit.get())) +
                  " is stored already: saving it again would store it and "
                  "move its stock twice");
    const Outcome debit_again = save(debit.get());
    testing::internal::GetCapturedStderr();
    // Both second saves end with result 0 and the general contrErrorClass code.
    for (const Outcome &again : {credit_again, debit_again}) {
        EXPECT_EQ(again.result, 0);
        EXPECT_EQ(again.err, contrErrorClass);
    }
    EXPECT_NE(store.error_text().find("the debit note with id="), std::string::npos);
    EXPECT_EQ(stock(spd), stock_after);
    EXPECT_EQ(kardex(spd), ledger_after);
    EXPECT_EQ(count("credit_notes"), 1);
    EXPECT_EQ(count("debit_notes"), 1);
    // One receipt per note, none added by the refused saves.
    EXPECT_EQ(count("receipts", "type in ('3', '4')"), 2);
}

// What the window's draft said is left of the sale counts for nothing: the
// operation reads the sale again inside its transaction.
TEST_F(DevolutionTest, DevolutionIsRefusedOnWhatTheSaleHoldsNowAndStoresNothing) {
    const std::string spd = add_store_product("Polo", 5, 0);
    const std::string cap = add_store_product("Gorra", 5, 0);
    const std::string sale = sell({{spd, 3}});
    const std::string line = sale_line_of(sale, spd);
    const std::string cap_sale = sell({{cap, 1}});
    // Another till took two of the three units back.
    CreditNotePtr earlier = devolution(sale, {{spd, line, 2}});
    // Two of the three units come back, leaving one on the sale line.
    ASSERT_EQ(save(earlier.get()).result, 1);
    const struct {
        const char *name;
        std::string sale;
        std::vector<Returned> lines;
        Err expected;
        std::string reason;
    } cases[] = {
        {"more than is left",
         sale,
         {{spd, line, 2}},
         contrDevolutionErrNotLeftToReturn,
         "only 1 unit(s) of Chompa are left to return of the sale with id=" + sale + ", not 2"},
        {"two lines more than is left together",
         sale,
         {{spd, line, 1}, {spd, line, 1}},
         contrDevolutionErrNotLeftToReturn,
         "not 2"},
        {"no units",
         sale,
         {{spd, line, 0}},
         contrDevolutionErrNotLeftToReturn,
         "a line of \"0\" units cannot be returned"},
        {"a line of another sale",
         sale,
         {{cap, sale_line_of(cap_sale, cap), 1}},
         contrDevolutionErrNotLeftToReturn,
         "is not on a line of the sale with id=" + sale},
        {"a line of the sale with another product",
         sale,
         {{cap, line, 1}},
         contrDevolutionErrNotLeftToReturn,
         "is not on a line of the sale"},
        {"a sale not stored",
         "9999",
         {{spd, line, 1}},
         contrDevolutionErrSaleNotStanding,
         "the sale with id=9999 is not stored"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CreditNotePtr note = devolution(c.sale, c.lines);
        const std::string before = footprint();
        testing::internal::CaptureStderr();
        const Outcome out = save(note.get());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(out.result, 0);
        EXPECT_EQ(out.err, c.expected);
        // The store's last error number matches the code returned.
        EXPECT_EQ(store.error_number(), c.expected);
        EXPECT_NE(store.error_text().find(c.reason), std::string::npos) << store.error_text();
        EXPECT_EQ(footprint(), before);
    }

    // A sale annulled elsewhere gives nothing back, nor a draft to pick from.
    exec("update sale_documents set status = 'A' where id = " + sale);
    CreditNotePtr late = devolution(sale, {{spd, line, 1}});
    const std::string before = footprint();
    testing::internal::CaptureStderr();
    const Outcome annulled = save(late.get());
    testing::internal::GetCapturedStderr();
    // An annulled sale is refused as not standing, and its text says so.
    EXPECT_EQ(annulled.err, contrDevolutionErrSaleNotStanding);
    EXPECT_NE(store.error_text().find("has been annulled"), std::string::npos);
    EXPECT_EQ(footprint(), before);
    SalePtr loaded(inv_sale_alloc(conn));
    ASSERT_EQ(inv_sale_load(loaded.get(), sale.c_str()), 1);
    // An annulled sale yields no draft.
    EXPECT_EQ(contr_devolution_get_full_devolution_draft(loaded.get()), nullptr);

    exec("update sale_documents set status = 'C' where id = " + sale);
    // Back at status C, the note refused before now saves: 5 - 3 + 2 + 1 = 5 on the shop floor.
    ASSERT_EQ(save(late.get()).result, 1) << "the last unit is still there to return";
    EXPECT_EQ(stock(spd), "5/0");
}

// ---- returns to suppliers --------------------------------------------------------------------

TEST_F(DevolutionTest, ReturnTakesGoodsOutOfTheBackRoomAfterMovingWhatItLacks) {
    const std::string spd = add_store_product("Camisa", 4, 3);
    // Five to return but only 3 in the back room, so 2 must come from the shop floor first.
    DebitNotePtr note = supplier_return({{spd, 5}});

    const Outcome out = save(note.get());
    ASSERT_EQ(out.result, 1);
    const std::string id = INV_DEBIT_NOTE_GET_ID(note.get());
    EXPECT_EQ(stock(spd), "2/0");
    // The move U takes 2 from the front (4 → 2) into the back (3 → 5). The return B then empties
    // the back (5 → 0).
    EXPECT_EQ(kardex(spd), "U 2/2 4->2 3->5\nB 5/0 2->2 5->0\n");
    const std::string transfer = scalar("select id from stock_transfers");
    // The stock transfer row names this debit note as its source document.
    EXPECT_EQ(scalar("select type || status || source_document_type || source_document_id from "
                     "stock_transfers"),
              "UPR" + id);
    // The note keeps the transfer's id, and its line keeps the 2 units moved for it.
    EXPECT_EQ(inv_debit_note_get_transient_stock_transfer_id(note.get()), std::stoi(transfer));
    EXPECT_EQ(inv_debit_note_line_get_transient_stock_transfer_quantity(
                  inv_debit_note_get_line_by_position(note.get(), 1)),
              2);
    EXPECT_EQ(scalar("select source_document_id from kardex where transaction_type = 'B'"), id);
    // 5 units at 8.00, paid as -40.00 and 40.00.
    EXPECT_EQ(payments_of(DB_LUT_RECEIPT_TYPE_DEBIT_NOTE, id), "1:-40.00 2:40.00");
    // Stored, not consigned, and with no target purchase.
    EXPECT_EQ(scalar("select status || consigned || coalesce(purchase_target_document_id, '-') "
                     "from debit_notes"),
              "C0-");
}

TEST_F(DevolutionTest, ReturnServedByTheBackRoomMovesNothing) {
    const std::string spd = add_store_product("Camisa", 4, 6);
    DebitNotePtr note = supplier_return({{spd, 5}});
    ASSERT_EQ(save(note.get()).result, 1);
    // With 6 in the back room all 5 come from there, so no transfer is made.
    EXPECT_EQ(stock(spd), "4/1");
    EXPECT_EQ(count("stock_transfers"), 0);
    EXPECT_EQ(kardex(spd), "B 5/0 4->4 6->1\n");
}

TEST_F(DevolutionTest, ReturnIsCheckedWholeAgainstTheStockBeforeAnythingIsWritten) {
    const std::string spd = add_store_product("Camisa", 4, 3);
    // 7 units in all of the first product (4 front, 3 back), 2 of the other.
    const std::string other = add_store_product("Gorra", 1, 1);
    const struct {
        const char *name;
        std::vector<std::pair<std::string, int>> lines;
        std::vector<int> short_lines;
    } cases[] = {
        {"one line too many", {{other, 1}, {spd, 8}}, {0, 1}},
        {"two lines of one product", {{spd, 4}, {spd, 4}}, {0, 1}},
    };
    // In each case the whole save is refused. The note is flagged, and each line is flagged 1 when
    // short or 0 when it fits.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = footprint();
        DebitNotePtr note = supplier_return(c.lines);
        const Outcome out = save(note.get());
        EXPECT_EQ(out.result, 0);
        EXPECT_EQ(out.err, contrReturnErrNotEnoughStock);
        EXPECT_EQ(inv_debit_note_get_transient_low_stock_to_null(note.get()), 1);
        for (int pos = 1; pos <= static_cast<int>(c.short_lines.size()); ++pos)
            EXPECT_EQ(inv_debit_note_line_get_transient_low_stock_to_null(
                          inv_debit_note_get_line_by_position(note.get(), pos)),
                      c.short_lines[pos - 1]);
        EXPECT_EQ(footprint(), before);
    }

    // Two lines of 3 total 6 ≤ 7. One move of 3 into the back (3 → 6), then each line takes 3 (6 →
    // 3 → 0).
    DebitNotePtr fits = supplier_return({{spd, 3}, {spd, 3}});
    ASSERT_EQ(save(fits.get()).result, 1);
    EXPECT_EQ(stock(spd), "1/0");
    EXPECT_EQ(kardex(spd), "U 3/3 4->1 3->6\nB 3/0 1->1 6->3\nB 3/0 1->1 3->0\n");
}

TEST_F(DevolutionTest, ReturnWithoutItsTwoPaymentsIsRefusedBeforeTheStockCheck) {
    const std::string spd = add_store_product("Camisa", 1, 0);
    // Only 1 unit in stock for a return of 8. The missing payment is still the error reported, so
    // receipt checks come before stock.
    DebitNotePtr note = supplier_return({{spd, 8}});
    inv_payment_free(inv_receipt_remove_last_payment(inv_debit_note_get_receipt(note.get())));
    testing::internal::CaptureStderr();
    const Outcome out = save(note.get());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.err, contrReturnErrReceiptDoesNotHavePayment);

    // With no receipt at all, its own code is reported.
    inv_debit_note_set_receipt(note.get(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(save(note.get()).err, contrReturnErrReceiptNotPresent);
    testing::internal::GetCapturedStderr();
}

TEST_F(DevolutionTest, AFailedMoveBeforeAReturnFailsTheReturn) {
    const std::string spd = add_store_product("Camisa", 4, 3);
    // The return needs a move (3 in back for 5), and this trigger makes the move's ledger row
    // fail.
    exec("create trigger refuse_moves before insert on kardex when new.transaction_type = 'U' "
         "begin select raise(abort, 'no moves'); end");
    const std::string before = footprint();
    DebitNotePtr note = supplier_return({{spd, 5}});
    testing::internal::CaptureStderr();
    EXPECT_EQ(save(note.get()).result, 0);
    testing::internal::GetCapturedStderr();
    // Nothing is written, the note has no id, and its transfer id is back to 0.
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(INV_DEBIT_NOTE_ID(note.get()), nullptr);
    EXPECT_EQ(inv_debit_note_get_transient_stock_transfer_id(note.get()), 0);
}

TEST_F(DevolutionTest, ReturnIsRefusedOnWhatThePurchaseHoldsNowAndStoresNothing) {
    const std::string spd = add_store_product("Camisa", 9, 9);
    const std::string purchase = purchase_of({spd}, 3);
    // A purchase of 3 units; returning 2 leaves 1.
    DebitNotePtr earlier = supplier_return({{spd, 2}}, purchase);
    ASSERT_EQ(save(earlier.get()).result, 1);

    DebitNotePtr late = supplier_return({{spd, 2}}, purchase);
    // Two more are refused with how many are left, and nothing is written.
    std::string before = footprint();
    testing::internal::CaptureStderr();
    Outcome out = save(late.get());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.err, contrReturnErrNotLeftToReturn);
    EXPECT_NE(store.error_text().find("only 1 unit(s) of Camisa are left to return of the "
                                      "purchase with id=" +
                                      purchase + ", not 2"),
              std::string::npos)
        << store.error_text();
    EXPECT_EQ(footprint(), before);

    // Once annulled, the purchase refuses even its last unit and yields no draft.
    exec("update purchase_documents set status = 'A' where id = " + purchase);
    DebitNotePtr last = supplier_return({{spd, 1}}, purchase);
    testing::internal::CaptureStderr();
    out = save(last.get());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.err, contrReturnErrPurchaseNotStanding);
    EXPECT_NE(store.error_text().find("has been annulled"), std::string::npos);
    EXPECT_EQ(footprint(), before);
    PurchasePtr loaded(inv_purchase_alloc(conn));
    ASSERT_EQ(inv_purchase_load(loaded.get(), purchase.c_str()), 1);
    EXPECT_EQ(contr_devolution_get_full_return_draft(loaded.get()), nullptr);
}

// The return window asks first; the operation refuses anyone else too.
TEST_F(DevolutionTest, OnlyASupervisorOrACashierExecutiveReturnsGoodsToASupplier) {
    const std::string spd = add_store_product("Camisa", 4, 4);
    // A cashier may not return goods; a supervisor or cashier_executive may.
    EXPECT_FALSE(contr_devolution_may_return_to_supplier(cashier));
    EXPECT_TRUE(contr_devolution_may_return_to_supplier(supervisor.get()));
    CredentialsPtr executive = store.new_user("ejecutiva", {"cashier_executive"});
    EXPECT_TRUE(contr_devolution_may_return_to_supplier(executive.get()));

    DebitNotePtr note = supplier_return({{spd, 1}});
    const std::string before = footprint();
    testing::internal::CaptureStderr();
    // Saving as the cashier is refused by role, so nothing is written and stock stays 4/4.
    const Outcome out = save(note.get(), cashier);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.err, contrReturnErrRoleRefused);
    EXPECT_NE(store.error_text().find("may not return goods to a supplier"), std::string::npos);
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(stock(spd), "4/4");
}

// ---- drafts ----------------------------------------------------------------------------------

TEST_F(DevolutionTest, DevolutionDraftHoldsWhatIsLeftOfEachSaleLine) {
    const std::string polo = add_store_product("Polo", 9, 0);
    const std::string cap = add_store_product("Gorra", 9, 0);
    // The polo is sold on two lines (3 and 2), with the cap's line between them.
    const std::string sale = sell({{polo, 3}, {cap, 2}, {polo, 2}});
    // One polo unit comes back against its first line.
    CreditNotePtr earlier = devolution(sale, {{polo, sale_line_of(sale, polo), 1}});
    ASSERT_EQ(save(earlier.get()).result, 1);

    SalePtr loaded(inv_sale_alloc(conn));
    ASSERT_EQ(inv_sale_load(loaded.get(), sale.c_str()), 1);
    CreditNotePtr draft(contr_devolution_get_full_devolution_draft(loaded.get()));
    ASSERT_NE(draft, nullptr);
    EXPECT_STREQ(INV_CREDIT_NOTE_SALE_SOURCE_DOCUMENT_ID(draft.get()), sale.c_str());
    std::string left;
    for (int pos = 1; pos <= inv_credit_note_get_lines_count(draft.get()); ++pos) {
        inv_credit_note_line_t line = inv_credit_note_get_line_by_position(draft.get(), pos);
        left += std::string(INV_CREDIT_NOTE_LINE_GET_STORE_PRODUCT_DETAIL_ID(line)) + "x" +
                INV_CREDIT_NOTE_LINE_GET_PRODUCT_QUANTITY(line) + " ";
    }
    // The unit returned of the polo counts once, against its first line.
    EXPECT_EQ(left, polo + "x2 " + cap + "x2 " + polo + "x2 ");
    // The devolved unit shows on the first line only; the third shows 0.
    EXPECT_EQ(inv_sale_line_get_transient_devolved_quantity(
                  inv_sale_get_line_by_position(loaded.get(), 1)),
              1);
    EXPECT_EQ(inv_sale_line_get_transient_devolved_quantity(
                  inv_sale_get_line_by_position(loaded.get(), 3)),
              0);
    const std::string polo_product =
        scalar("select product_id from store_product_details where id = " + polo);
    const std::string cap_product =
        scalar("select product_id from store_product_details where id = " + cap);
    // The sale's product ids in line order, joined by commas and ending in a space.
    EXPECT_STREQ(inv_sale_get_transient_all_junction(loaded.get()),
                 (polo_product + "," + cap_product + "," + polo_product + " ").c_str());

    // Four polo units against the first line, which has 2 left, are accepted, since the two polo
    // lines together hold 4. With the cap's 2, nothing is left, so there is no draft.
    CreditNotePtr rest =
        devolution(sale, {{polo, sale_line_of(sale, polo), 4}, {cap, sale_line_of(sale, cap), 2}});
    ASSERT_EQ(save(rest.get()).result, 1);
    EXPECT_EQ(contr_devolution_get_full_devolution_draft(loaded.get()), nullptr);
}

TEST_F(DevolutionTest, ReturnDraftHoldsWhatIsLeftOfEachPurchaseLine) {
    const std::string spd = add_store_product("Camisa", 9, 9);
    exec("insert into purchase_documents (supplier_id, date, status) values (" + supplier +
         ", '2024-02-01', 'C')");
    const std::string purchase = scalar("select max(id) from purchase_documents");
    // A purchase line of 3 units of product 7, line amount 24.
    exec("insert into purchase_document_line_items (purchase_document_id, product_id, "
         "store_product_detail_id, product_name, purchase_quantity, unit_cost, discount, "
         "purchase_value, purchase_cost, derived_vat_payable, line_amount, frontshop_quantity) "
         "values (" +
         purchase + ", 7, " + spd + ", 'Camisa', 3, 8, 0, 8, 6.78, 1.22, 24, 3)");
    // One unit returned, 2 left.
    DebitNotePtr earlier = supplier_return({{spd, 1}}, purchase);
    ASSERT_EQ(save(earlier.get()).result, 1);

    PurchasePtr loaded(inv_purchase_alloc(conn));
    ASSERT_EQ(inv_purchase_load(loaded.get(), purchase.c_str()), 1);
    testing::internal::CaptureStdout();
    DebitNotePtr draft(contr_devolution_get_full_return_draft(loaded.get()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "l00k_4t_m3 7 \n");
    ASSERT_NE(draft, nullptr);
    ASSERT_EQ(inv_debit_note_get_lines_count(draft.get()), 1);
    inv_debit_note_line_t line = inv_debit_note_get_line_by_position(draft.get(), 1);
    // The draft line holds the 2 left. Price, cost and total are the purchase line's own, so the
    // total is still 24, as for all three bought.
    EXPECT_STREQ(INV_DEBIT_NOTE_LINE_PRODUCT_QUANTITY(line), "2");
    EXPECT_EQ(std::string(INV_DEBIT_NOTE_LINE_GET_PRODUCT_PRICE(line)) + "/" +
                  INV_DEBIT_NOTE_LINE_GET_PRODUCT_COST(line) + "/" +
                  INV_DEBIT_NOTE_LINE_GET_DERIVED_TOTAL(line),
              "8/6.78/24");

    // The last 2 are returned, so the purchase has nothing left and yields no draft.
    DebitNotePtr rest = supplier_return({{spd, 2}}, purchase);
    ASSERT_EQ(save(rest.get()).result, 1);
    EXPECT_EQ(contr_devolution_get_full_return_draft(loaded.get()), nullptr);
}

} // namespace

namespace {

// The life of consigned goods: received, sold, settled, partly brought back by
// a customer (the supplier owes the settled unit back), sold again and settled
// net of that debit note, and the unsold rest handed back after a move.
TEST_F(DevolutionTest, ConsignedGoodsFromFillUpToSettlementWithADebitNoteAndReturn) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    // 5 in front and 5 in back on one consigning line.
    const std::string doc = fill_up(supplier, {{product, 5, 5}});
    const std::string spd = spd_of(product);
    const std::string line = consigning_line(doc, spd);

    const std::string first_sale = sell({{spd, 3}});
    // The first settlement bills the 3 sold.
    const std::string first = settle(supplier);
    CreditNotePtr brought_back =
        devolution(first_sale, {{spd, sale_line_of(first_sale, spd), 1, supplier.c_str()}});
    // One unit back gives a debit note, and billed drops to 2.
    ASSERT_EQ(save(brought_back.get()).result, 1);
    EXPECT_EQ(billed(line), "2/0");
    const std::string debit_note = scalar("select id from debit_notes");

    sell({{spd, 2}});
    // The next settlement draft carries that debit note's 11.80 to be netted.
    ConsignedPtr second = settlement_draft(supplier);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(INV_CONSIGNED_DEBIT_NOTES_TOTAL(second.get()), "11.80");
    ASSERT_EQ(inv_consigned_get_reverse_debit_notes_count(second.get()), 1);
    EXPECT_STREQ(
        INV_DEBIT_NOTE_ID(inv_consigned_get_reverse_debit_note_by_position(second.get(), 1)),
        debit_note.c_str());
    Err err = errNone;
    // Issuing it bills the 2 new sales (2 + 2 = 4) and makes it the debit note's target.
    ASSERT_EQ(contr_consigned_issue(second.get(), cashier, &err), 1) << err;
    const std::string second_id = INV_CONSIGNED_GET_ID(second.get());
    EXPECT_NE(second_id, first);
    EXPECT_EQ(scalar("select consigned_operation_target_document_id from debit_notes"), second_id);
    EXPECT_EQ(billed(line), "4/0");
    // Front is 5 - 3 + 1 - 2 = 1, and the back still holds 5.
    EXPECT_EQ(stock(spd), "1/5");

    // Handing back 6 first moves the 1 front unit into the back (5 → 6). Then all 6 go back, and
    // billed reads 4 billed, 6 returned.
    ConsignedPtr back = consigned_return_operation(supplier, {{line, 6}});
    ASSERT_EQ(consigned_return(back.get()).result, 1);
    EXPECT_EQ(billed(line), "4/6");
    EXPECT_EQ(stock(spd), "0/0");
    EXPECT_EQ(kardex(spd), "C 5/5 0->5 0->5\nS 3/0 5->2 5->5\nD 1/0 2->3 5->5\nS 2/0 3->1 5->5\n"
                           "U 1/1 1->0 5->6\nR 0/6 0->0 6->0\n");
    // Nothing is left to settle, so there is no draft.
    EXPECT_EQ(settlement_draft(supplier), nullptr);
}

} // namespace
