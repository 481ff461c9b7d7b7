// Consignment: fill-ups put consigned goods in store with their ledger rows and
// price history; settlements pay the supplier for what was sold; returns take
// unsold units out of the back room (moving them there first); the settlement
// draft pairs sold lines with open consigning lines. Refused operations leave
// nothing behind.

#include "operations/consignment/contr_consign.h"

#include <gtest/gtest.h>

#include "operations/consignment/consign_test_support.h"
#include "operations/returns/contr_devolution.h"

namespace {

// Each test gets its own supplier and the cashier's user id for calling operations directly.
class ConsignTest : public ConsignStore {
  protected:
    std::string supplier = add_supplier("TEJIDOS");
    const char *user_id = credentials_get_user_id(cashier);

    // Builds a return against the fixture's supplier.
    ConsignedPtr return_operation(const std::vector<std::pair<std::string, int>> &lines) {
        return consigned_return_operation(supplier, lines);
    }
};

// ---- fill-up ------------------------------------------------------------------------------

TEST_F(ConsignTest, FillUpOfAProductNeverHeldCreatesItsStoreProductAndPutsTheGoodsInStore) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    // Ten units, 4 on the shop floor and 6 in the back room, at value 11.80 and price 25.00, of a
    // product with no store product yet.
    const std::string doc = fill_up(supplier, {{product, 4, 6, "11.80", "25.00"}});

    const std::string spd = spd_of(product);
    // The fill-up itself created store 1's store product.
    ASSERT_NE(spd, "<none>");
    EXPECT_EQ(stock(spd), "4/6");
    // Cost, price, the transient discount limit of 5, the product's natural key and the enabled
    // flag all land on the new store product.
    EXPECT_EQ(
        scalar("select printf('%.2f/%.2f/%d/', product_cost, product_price, discount_limit) "
               "|| product_natural_key || '/' || enable from store_product_details where id = " +
               spd),
        "11.80/25.00/5/K-Chompa/1");
    // One ledger row of type C: 4 and 6 units in, each room going from 0 to its new count.
    EXPECT_EQ(kardex(spd), "C 4/6 0->4 0->6\n");
    // The ledger price is the VAT-inclusive 11.80, the cost is the net 10.00, and the total is
    // 11.80 × 10 = 118.00, tied to the fill-up document.
    EXPECT_EQ(scalar("select printf('%.2f %.2f %.2f %.2f', price, cost, discount, total) || ' ' || "
                     "source_document_id || ' ' || transaction_date from kardex"),
              "11.80 10.00 0.00 118.00 " + doc + " 2024-02-20 00:00:00");
    // Open history records: cost (type C) at 11.80 and price (type P) at 25.00.
    EXPECT_EQ(scalar("select group_concat(type || printf('%.2f', value), ' ') from (select * from "
                     "store_product_detail_envers where end_date is null order by type)"),
              "C11.80 P25.00");
    EXPECT_EQ(scalar("select store_product_detail_id from consigning_document_line_items"), spd);
}

TEST_F(ConsignTest, LaterFillUpWithANewCostAddsToTheStockAndOpensANewCostRecord) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    fill_up(supplier, {{product, 2, 0, "11.80"}});
    // The second fill-up, at 12.98, adds 1 front and 3 back to the existing 2/0.
    fill_up(supplier, {{product, 1, 3, "12.98"}}, "2024-02-25");

    const std::string spd = spd_of(product);
    EXPECT_EQ(stock(spd), "3/3");
    EXPECT_EQ(kardex(spd), "C 2/0 0->2 0->0\nC 1/3 2->3 0->3\n");
    // Each cost record prints its value followed by whether it is still open. 11.80 was closed (0)
    // when 12.98 opened (1).
    EXPECT_EQ(scalar("select group_concat(printf('%.2f', value) || (end_date is null), ' ') from "
                     "store_product_detail_envers where type = 'C'"),
              "11.800 12.981");
}

TEST_F(ConsignTest, TwoLinesOfOneStoreProductInAFillUpBothReachTheStock) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    fill_up(supplier, {{product, 2, 1}, {product, 3, 4}});

    const std::string spd = spd_of(product);
    EXPECT_EQ(stock(spd), "5/5");
    // The second row starts where the first ended (front 2 -> 5, back 1 -> 5), so lines apply in
    // document order.
    EXPECT_EQ(kardex(spd), "C 2/1 0->2 0->1\nC 3/4 2->5 1->5\n");
}

TEST_F(ConsignTest, FillUpWithAMissingOrNotConsignedProductIsRefusedAndLeavesNothing) {
    const std::string good = add_consigned_product(supplier, "Chompa");
    const std::string plain = add_consigned_product(supplier, "Polo", 0);
    // Each case pairs the offending product id with the error it must raise; no product has id
    // "999".
    const struct {
        std::string product;
        Err expected;
    } cases[] = {{plain, contrConsignNotAConsignedProduct}, {"999", contrConsignProductNotFound}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.product);
        const std::string before = footprint();
        // The good line comes first, so refusing the second line must also undo the first one's
        // work.
        ConsigningPtr doc = fill_up_document(supplier, {{good, 1, 1}, {c.product, 1, 0}});
        Err err = errNone;
        // stderr is captured only to keep the output quiet; its text is not checked.
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_consign_fill_up(doc.get(), 2, user_id, "1", &err), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.expected);
        EXPECT_EQ(footprint(), before);
        // Not even the good product's store product survives the refusal.
        EXPECT_EQ(spd_of(good), "<none>");
    }
}

TEST_F(ConsignTest, FillUpLineWhoseUnitsAreNotItsTwoRoomsIsRefusedAndLeavesNothing) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    ConsigningPtr doc = fill_up_document(supplier, {{product, 2, 1}});
    // Forces 5 consigned units while the rooms hold 2 + 1.
    INV_CONSIGNING_LINE_SET_CONSIGNING_QUANTITY(inv_consigning_get_line_by_position(doc.get(), 1),
                                                "5");
    const std::string before = footprint();
    Err err = errNone;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_consign_fill_up(doc.get(), 1, user_id, "1", &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrConsignErrLineQuantitiesDoNotAddUp);
    // The message names the line's position and all three counts.
    EXPECT_EQ(store.error_text(),
              "Fill-up line 1: 5 units consigned are not 2 for the shop floor plus 1 "
              "for the back room");
    EXPECT_EQ(footprint(), before);
}

TEST_F(ConsignTest, FillUpThatLeavesARoomNegativeIsSavedAndReportsIt) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    fill_up(supplier, {{product, 1, 1}});
    const std::string spd = spd_of(product);
    // The shop floor is at -3 before a second fill-up of 2 front and 1 back.
    set_stock(spd, -3, 0);
    ConsigningPtr doc = fill_up_document(supplier, {{product, 2, 1}});
    Err err = errNone;
    testing::internal::CaptureStderr();
    // The fill-up still saves and returns 1, yet reports the negative shop floor in err and on
    // stderr. A nonzero err does not mean failure here: -3 + 2 leaves -1.
    EXPECT_EQ(contr_consign_fill_up(doc.get(), 1, user_id, "1", &err), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "fs_qty lesser than 0 when nulling fillUp\n");
    EXPECT_EQ(err, contrConsignNegativeValuesOnFS);
    EXPECT_EQ(stock(spd), "-1/1");
}

// ---- settlement draft -----------------------------------------------------------------------

TEST_F(ConsignTest, DraftSpreadsSoldUnitsOverOpenLinesOldestFirstWithoutReusingSpentSaleLinks) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    // Lines of 2 and then 5 units, followed by sales of 2 and 3.
    const std::string first = fill_up(supplier, {{product, 2, 0}}, "2024-02-10");
    const std::string second = fill_up(supplier, {{product, 5, 0}}, "2024-02-12");
    const std::string spd = spd_of(product);
    const std::string sale_a = sell({{spd, 2}});
    const std::string sale_b = sell({{spd, 3}});

    ConsignedPtr draft = settlement_draft(supplier);
    ASSERT_NE(draft, nullptr);
    // Both sales together give 5 sold units.
    EXPECT_EQ(inv_consigned_get_transient_total_sold_items(draft.get()), 5);
    ASSERT_EQ(inv_consigned_get_lines_count(draft.get()), 2);
    const std::string link_a = sale_line_of(sale_a, spd);
    const std::string link_b = sale_line_of(sale_b, spd);
    // Expected lines in order. The older line takes 2 units from the first sale: 2 × 11.80 =
    // 23.60. The newer line takes the second sale's 3: 35.40.
    const struct {
        std::string consigning_line;
        const char *operated;
        const char *amount;
        std::vector<std::pair<std::string, int>> links; // sale line, units applied
    } expected[] = {{consigning_line(first, spd), "2", "23.60", {{link_a, 2}}},
                    {consigning_line(second, spd), "3", "35.40", {{link_b, 3}}}};
    for (int pos = 1; pos <= 2; ++pos) {
        SCOPED_TRACE(pos);
        inv_consigned_line_t line = inv_consigned_get_line_by_position(draft.get(), pos);
        const auto &e = expected[pos - 1];
        EXPECT_EQ(INV_CONSIGNED_LINE_GET_CONSIGNING_DOCUMENT_LINE_ID(line), e.consigning_line);
        EXPECT_STREQ(INV_CONSIGNED_LINE_OPERATED_QUANTITY(line), e.operated);
        EXPECT_STREQ(INV_CONSIGNED_LINE_LINE_AMOUNT(line), e.amount);
        ASSERT_EQ(inv_consigned_line_get_lines_count(line), static_cast<int>(e.links.size()));
        for (int k = 1; k <= inv_consigned_line_get_lines_count(line); ++k) {
            inv_intrust_line_sold_t link = inv_consigned_line_get_line_by_position(line, k);
            EXPECT_EQ(INV_INTRUST_LINE_SOLD_GET_SALE_DOCUMENT_LINE_ID(link), e.links[k - 1].first);
            EXPECT_EQ(inv_intrust_line_sold_get_applied_qty(link), e.links[k - 1].second);
        }
    }
    // Neither debit notes nor credit-note lines touch this draft.
    EXPECT_STREQ(INV_CONSIGNED_DEBIT_NOTES_TOTAL(draft.get()), "0.00");
    EXPECT_STREQ(INV_CONSIGNED_HAS_CREDIT_NOTE_LINES(draft.get()), "0");
}

TEST_F(ConsignTest, DraftSplitsASaleLineThatTwoConsigningLinesPayInPart) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    fill_up(supplier, {{product, 2, 0}}, "2024-02-10");
    fill_up(supplier, {{product, 5, 0}}, "2024-02-12");
    const std::string spd = spd_of(product);
    // Sales of 3 and 2 against lines holding 2 and 5.
    const std::string sale_a = sell({{spd, 3}});
    const std::string sale_b = sell({{spd, 2}});

    ConsignedPtr draft = settlement_draft(supplier);
    ASSERT_NE(draft, nullptr);
    ASSERT_EQ(inv_consigned_get_lines_count(draft.get()), 2);
    // The older line is used up by 2 of the first sale's 3. The remaining unit and the second
    // sale's 2 go to the newer line, giving it 3 units and two links, the first for 1 unit.
    inv_consigned_line_t second = inv_consigned_get_line_by_position(draft.get(), 2);
    EXPECT_STREQ(
        INV_CONSIGNED_LINE_OPERATED_QUANTITY(inv_consigned_get_line_by_position(draft.get(), 1)),
        "2");
    EXPECT_STREQ(INV_CONSIGNED_LINE_OPERATED_QUANTITY(second), "3");
    ASSERT_EQ(inv_consigned_line_get_lines_count(second), 2);
    EXPECT_EQ(INV_INTRUST_LINE_SOLD_GET_SALE_DOCUMENT_LINE_ID(
                  inv_consigned_line_get_line_by_position(second, 1)),
              sale_line_of(sale_a, spd));
    EXPECT_EQ(
        inv_intrust_line_sold_get_applied_qty(inv_consigned_line_get_line_by_position(second, 1)),
        1);
    EXPECT_EQ(INV_INTRUST_LINE_SOLD_GET_SALE_DOCUMENT_LINE_ID(
                  inv_consigned_line_get_line_by_position(second, 2)),
              sale_line_of(sale_b, spd));
}

TEST_F(ConsignTest, NoDraftForASupplierWithoutOpenConsignedLines) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    fill_up(supplier, {{product, 2, 0}});
    sell({{spd_of(product), 2}});
    // Both sold units are settled, leaving the only line with nothing open. A new supplier with no
    // lines gets no draft either.
    settle(supplier);
    EXPECT_EQ(settlement_draft(supplier), nullptr);
    EXPECT_EQ(settlement_draft(add_supplier("OTRO")), nullptr);
}

TEST_F(ConsignTest, EarliestOpenConsigningDateIsAppendedOnlyWhileALineIsOpen) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    fill_up(supplier, {{product, 1, 0}}, "2024-02-10");
    fill_up(supplier, {{product, 1, 0}}, "2024-02-12");
    // The function appends into the buffer, so the buffer is cleared before each later call.
    buffer_t buffer = buffer_alloc(32);
    EXPECT_STREQ(get_supplier_last_issue_date(supplier.c_str(), "1", conn, buffer),
                 "2024-02-10 00:00:00");
    sell({{spd_of(product), 1}});
    // Settling the one sold unit closes the older 1-unit line, so the earliest open line becomes
    // the later fill-up.
    settle(supplier);
    buffer_clear(buffer);
    EXPECT_STREQ(get_supplier_last_issue_date(supplier.c_str(), "1", conn, buffer),
                 "2024-02-12 00:00:00");
    buffer_clear(buffer);
    // Store "2" has no lines, so the function returns null and writes nothing.
    EXPECT_EQ(get_supplier_last_issue_date(supplier.c_str(), "2", conn, buffer), nullptr)
        << "no open line in that store";
    EXPECT_EQ(buffer_len(buffer), 0u);
    buffer_free(buffer);
}

// ---- settlement ------------------------------------------------------------------------------

TEST_F(ConsignTest, SettlementBillsTheSoldUnitsLinksTheSalesAndBooksItsReceiptOnTheTill) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    const std::string doc = fill_up(supplier, {{product, 5, 0}});
    const std::string spd = spd_of(product);
    const std::string sale = sell({{spd, 3}});
    // 5 units in and 3 sold; the stock is kept to compare after settling.
    const std::string stock_before = stock(spd);

    const std::string id = settle(supplier);
    // 3 units billed, none returned.
    EXPECT_EQ(billed(consigning_line(doc, spd)), "3/0");
    EXPECT_EQ(
        scalar("select type || status || supplier_id from consigned_operations where id = " + id),
        "IC" + supplier);
    // A single link row: the sale line, 3 units, and this settlement.
    EXPECT_EQ(
        scalar("select sale_document_line_id || '/' || quantity || '/' || consigned_operation_id "
               "from sale_docli_consigned_operli"),
        sale_line_of(sale, spd) + "/3/" + id);
    // The type '5' receipt is booked on the highest pos terminal id, not as business cash, with
    // the supplier as its person.
    EXPECT_EQ(scalar("select type || '/' || cash_id || '/' || is_biz_cash || '/' || person_id from "
                     "receipts where document_id = " +
                     id + " and type = '5'"),
              "5/" + scalar("select max(id) from pos_terminals") + "/0/" + supplier);
    // Settling moves no goods: the stock is unchanged and there is no ledger row of type I.
    EXPECT_EQ(stock(spd), stock_before);
    EXPECT_EQ(count("kardex", "transaction_type = 'I'"), 0);
}

// Each refusal leaves its number and text in the last-error record: a line
// another till settled units of since the draft read it names the product and
// the units open now.
TEST_F(ConsignTest, SettlementWithoutReceiptOrPaymentOrWithAChangedLineIsRolledBackAndSaysWhy) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    const std::string doc = fill_up(supplier, {{product, 5, 0}});
    const std::string spd = spd_of(product);
    sell({{spd, 3}});
    const std::string changed = "No se grabo la Liquidacion: otro usuario liquido o devolvio "
                                "unidades de Chompa (consignacion " +
                                doc + ") mientras tanto; quedan ";
    // In each case, spoil alters the fresh draft and meanwhile runs before the save. In the third
    // case billed becomes 3 after the draft read 5 open, leaving 2, and the message gives both
    // counts.
    const struct {
        const char *name;
        void (*spoil)(inv_consigned_t);
        const char *meanwhile; // SQL run by someone else before the save
        Err expected;
        std::string text;
    } cases[] = {
        {"no receipt", [](inv_consigned_t op) { inv_consigned_set_receipt(op, nullptr); }, nullptr,
         contrConsignErrReceiptNotPresent, "Issue does not have a receipt"},
        {"no payment",
         [](inv_consigned_t op) {
             // Removes the receipt's last payment and frees it, leaving the receipt with none.
             inv_payment_free(inv_receipt_remove_last_payment(inv_consigned_get_receipt(op)));
         },
         nullptr, contrConsignErrReceiptDoesNotHavePayment,
         "Issue receipt does not have at least a payment"},
        {"settled meanwhile", [](inv_consigned_t) {},
         "update consigning_document_line_items set billed_quantity = 3",
         contrConsignErrNotUptoDateIssue, changed + "2 sin liquidar ni devolver, no 5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new draft, so one case's spoiling does not carry over.
        ConsignedPtr op = settlement_draft(supplier);
        ASSERT_NE(op, nullptr);
        c.spoil(op.get());
        if (c.meanwhile) exec(c.meanwhile);
        const std::string before = footprint();
        Err err = errNone;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        EXPECT_EQ(contr_consigned_issue(op.get(), cashier, &err), 0);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.expected);
        // The last-error record holds the same number as err.
        EXPECT_EQ(store.error_number(), c.expected);
        EXPECT_EQ(store.error_text(), c.text);
        EXPECT_EQ(footprint(), before);
        // A refused operation gets no id.
        EXPECT_EQ(INV_CONSIGNED_ID(op.get()), nullptr);
    }
    // With a null operation the call returns 0.
    EXPECT_EQ(contr_consigned_issue_to_nil(nullptr, 0, user_id, "1"), 0);
}

// The draft listed a consigned debit note; another till's purchase deducted it
// before the save. The settlement reads the stored note itself and is refused;
// the next draft no longer lists the note.
TEST_F(ConsignTest, SettlementWhoseDebitNoteWasDeductedMeanwhileIsRefusedWith272) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    fill_up(supplier, {{product, 5, 0}});
    sell({{spd_of(product), 3}});
    // A consigned debit note in status 'C' for 5.00, with one unit of the product, not yet
    // deducted by any purchase.
    exec("insert into debit_notes (supplier_id, date, derived_total, consigned, status) values (" +
         supplier + ", '2024-02-25', 5.00, 1, 'C')");
    const std::string note = scalar("select max(id) from debit_notes");
    exec("insert into debit_note_line_items (debit_note_id, product_id, product_quantity, "
         "derived_total) values (" +
         note + ", " + product + ", 1, 5.00)");

    ConsignedPtr op = settlement_draft(supplier);
    ASSERT_NE(op, nullptr);
    ASSERT_EQ(inv_consigned_get_reverse_debit_notes_count(op.get()), 1);
    // Setting a purchase target imitates another till's purchase deducting the note after the
    // draft listed it.
    exec("update debit_notes set purchase_target_document_id = 77");
    const std::string before = footprint();
    Err err = errNone;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_consigned_issue(op.get(), cashier, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrConsignErrNotValidDebitNoteForReversing);
    EXPECT_EQ(store.error_text(), "Issue invalid debit note to reverse. The doc with id=" + note +
                                      " has been reversed before");
    EXPECT_EQ(footprint(), before);

    // A new draft no longer lists the note, its debit total is 0.00, and it saves.
    ConsignedPtr again = settlement_draft(supplier);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(inv_consigned_get_reverse_debit_notes_count(again.get()), 0);
    EXPECT_STREQ(INV_CONSIGNED_DEBIT_NOTES_TOTAL(again.get()), "0.00");
    EXPECT_EQ(contr_consigned_issue(again.get(), cashier, &err), 1) << err;
    // The note keeps purchase target 77 and gets no consigned-operation target.
    EXPECT_EQ(scalar("select ifnull(consigned_operation_target_document_id, '-') || '|' || "
                     "purchase_target_document_id from debit_notes"),
              "-|77");
}

// ---- consigned return ---------------------------------------------------------------------------

TEST_F(ConsignTest, ReturnMovesTheShortfallToTheBackRoomOnAPendingTransferThenTakesItOut) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    const std::string doc = fill_up(supplier, {{product, 4, 6}});
    const std::string spd = spd_of(product);
    // Leaves 4 front and 2 back, so the back room holds only 2 of the 5 units to return.
    set_stock(spd, 4, 2);
    const std::string line = consigning_line(doc, spd);

    ConsignedPtr op = return_operation({{line, 5}});
    const ReturnOutcome out = consigned_return(op.get());
    ASSERT_EQ(out.result, 1);
    EXPECT_EQ(out.err, errNone);
    // 3 units move front to back, giving 1/5; then all 5 go out, leaving 1/0.
    EXPECT_EQ(stock(spd), "1/0");
    EXPECT_EQ(billed(line), "0/5");
    const std::string transfer = scalar("select id from stock_transfers");
    EXPECT_EQ(inv_consigned_get_transient_stock_transfer_id(op.get()), std::stoi(transfer));
    // Type U, status P and source type R, followed by the return's id.
    EXPECT_EQ(scalar("select type || status || source_document_type || source_document_id from "
                     "stock_transfers"),
              "UPR" + std::string(INV_CONSIGNED_GET_ID(op.get())));
    // Ledger rows: the fill-up, the move of 3 (front 4 -> 1, back 2 -> 5), then the return of 5
    // from the back room (5 -> 0).
    EXPECT_EQ(kardex(spd), "C 4/6 0->4 0->6\nU 3/3 4->1 2->5\nR 0/5 1->1 5->0\n");
    EXPECT_EQ(scalar("select source_document_id from kardex where transaction_type = 'U'"),
              transfer);
    // The return row has value 11.80, net cost 10.00, total 5 × 11.80 = 59.00 and no discount.
    EXPECT_EQ(scalar("select printf('%.2f %.2f %.2f', price, cost, total) || ' ' || "
                     "coalesce(discount, 'none') from kardex where transaction_type = 'R'"),
              "11.80 10.00 59.00 none");
}

TEST_F(ConsignTest, ReturnShortOfStockMarksEveryShortLineAndLeavesNothing) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    const std::string other = add_consigned_product(supplier, "Gorro");
    const std::string doc = fill_up(supplier, {{product, 4, 6}, {other, 3, 0}});
    const std::string spd = spd_of(product);
    // 2/2 leaves 4 units, fewer than the 5 to return; the other product's 3/0 covers its 2.
    set_stock(spd, 2, 2);
    const std::string before = footprint();

    ConsignedPtr op = return_operation(
        {{consigning_line(doc, spd), 5}, {consigning_line(doc, spd_of(other)), 2}});
    const ReturnOutcome out = consigned_return(op.get());
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.err, contrConsignErrInsufficientStock);
    // Only the short line is marked; the other line's code stays 0, yet the whole return is
    // refused.
    EXPECT_EQ(inv_consigned_line_get_transient_error_code(
                  inv_consigned_get_line_by_position(op.get(), 1)),
              contrConsignErrInsufficientStock);
    EXPECT_EQ(inv_consigned_line_get_transient_error_code(
                  inv_consigned_get_line_by_position(op.get(), 2)),
              0);
    EXPECT_EQ(footprint(), before);
}

TEST_F(ConsignTest, TwoReturnLinesOfOneStoreProductAreCheckedTogetherBeforeAnythingIsWritten) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    const std::string first = fill_up(supplier, {{product, 3, 0}});
    const std::string second = fill_up(supplier, {{product, 3, 0}});
    const std::string spd = spd_of(product);
    // 5 units in store against two lines of 3 each, 6 in all.
    set_stock(spd, 2, 3);
    const std::string before = footprint();

    ConsignedPtr op =
        return_operation({{consigning_line(first, spd), 3}, {consigning_line(second, spd), 3}});
    const ReturnOutcome out = consigned_return(op.get());
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.err, contrConsignErrInsufficientStock);
    // The second line is marked because the running total first passes 5 there; the first line
    // alone would fit.
    EXPECT_EQ(inv_consigned_line_get_transient_error_code(
                  inv_consigned_get_line_by_position(op.get(), 2)),
              contrConsignErrInsufficientStock);
    EXPECT_EQ(footprint(), before);

    // 3 + 2 = 5 fits exactly.
    ConsignedPtr fits =
        return_operation({{consigning_line(first, spd), 3}, {consigning_line(second, spd), 2}});
    ASSERT_EQ(consigned_return(fits.get()).result, 1);
    EXPECT_EQ(stock(spd), "0/0");
    // The first line takes its 3 from the back room without a move. The second finds the back room
    // empty, moves 2 from the front and returns them, ending at 0/0.
    EXPECT_EQ(kardex(spd), "C 3/0 0->3 0->0\nC 3/0 3->6 0->0\nR 0/3 2->2 3->0\nU 2/2 2->0 0->2\n"
                           "R 0/2 0->0 2->0\n");
}

TEST_F(ConsignTest, AFailedMoveBeforeAReturnFailsTheReturn) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    // 4 front and 1 back, so returning 3 needs 2 units moved first.
    const std::string doc = fill_up(supplier, {{product, 4, 1}});
    const std::string spd = spd_of(product);
    // The trigger aborts every type U ledger insert, so the move before the return fails.
    exec("create trigger refuse_moves before insert on kardex when new.transaction_type = 'U' "
         "begin select raise(abort, 'no moves'); end");
    const std::string before = footprint();

    ConsignedPtr op = return_operation({{consigning_line(doc, spd), 3}});
    testing::internal::CaptureStderr();
    EXPECT_EQ(consigned_return(op.get()).result, 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(footprint(), before);
    // No transfer id is recorded after the failed move.
    EXPECT_EQ(inv_consigned_get_transient_stock_transfer_id(op.get()), 0);
}

TEST_F(ConsignTest, ReturnOfLinesChangedMeanwhileOrWithNothingOpenIsRefusedWith258) {
    const std::string product = add_consigned_product(supplier, "Chompa");
    const std::string doc = fill_up(supplier, {{product, 4, 1}});
    const std::string line = consigning_line(doc, spd_of(product));
    // Billed as set before the operation is built, billed as set before the save, and units to
    // return. The cases are: 0 open-5 changed to 1; all 5 billed with 0 returned; 3 billed leaving
    // 2 open with 3 asked.
    const struct {
        const char *name;
        int billed_when_read;
        int billed_when_returned;
        int quantity;
    } cases[] = {
        {"balance changed meanwhile", 0, 1, 1},
        {"nothing open", 5, 5, 0},
        {"more than open", 3, 3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Updates every consigning line, and this fill-up's line is the only one.
        exec("update consigning_document_line_items set billed_quantity = " +
             std::to_string(c.billed_when_read));
        ConsignedPtr op = return_operation({{line, c.quantity}});
        exec("update consigning_document_line_items set billed_quantity = " +
             std::to_string(c.billed_when_returned));
        const std::string before = footprint();
        testing::internal::CaptureStdout();
        const ReturnOutcome out = consigned_return(op.get());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.result, 0);
        EXPECT_EQ(out.err, contrConsignErrNotUptoDateReturn);
        // The error is also stored on the operation itself.
        EXPECT_EQ(inv_consigned_get_error(op.get()), contrConsignErrNotUptoDateReturn);
        EXPECT_EQ(footprint(), before);
    }
}

} // namespace
