/*
 * Tests saving and annulling purchases: stock split between the shop floor and the back room,
 * kardex ledger rows, the price and cost history, payment on delivery through a receipt, debit
 * notes taken as payment, and the refusals that must leave the store unchanged. The
 * PurchaseOperationTest fixture builds on PurchaseStore's helpers, such as new_purchase,
 * save_purchase, stock, kardex and snapshot. It adds string renderings of history and prices, an
 * annulment shortcut, a debit-note inserter and a pay-on-delivery step. Failure tests take a
 * snapshot() before the call and compare it with one taken after, together with the ids cleared on
 * the caller's objects.
 */
#include "operations/purchases/contr_purchase.h"

#include <gtest/gtest.h>

#include <string>

#include "entities/buying/inv_debit_note.h"
#include "operations/purchases/purchases_test_support.h"

namespace {

class PurchaseOperationTest : public PurchaseStore {
  protected:
    // Lists a store product's history rows ordered by type, then id, as "type:value:open|closed",
    // where open means end_date is null. For example, "C:10.00:open P:25.00:open".
    std::string history(const std::string &spd) {
        return scalar("select group_concat(row, ' ') from (select type || ':' || printf('%.2f', "
                      "value) || ':' || (case when end_date is null then 'open' else 'closed' "
                      "end) as row from store_product_detail_envers where store_product_detail_id "
                      "= " +
                      spd + " order by type, id)");
    }
    // Renders price:cost:discount_limit. For example, "25.00:10.00:3" for the first purchase test.
    std::string money(const std::string &spd) {
        return scalar("select printf('%.2f:%.2f', product_price, product_cost) || ':' || "
                      "discount_limit from store_product_details where id = " +
                      spd);
    }
    // Loads the stored purchase through purchase_to_annul and annuls it with the cashier's
    // credentials.
    int annul(const std::string &id, Err *err) {
        PurchasePtr purchase = purchase_to_annul(id);
        return contr_purchase_save_to_nil(purchase.get(), cred_, err);
    }
    // A debit note of a return of goods of purchase `source`, for 11.80, with
    // its line; `target` when a purchase already used it.
    std::string insert_debit_note(const std::string &source, const char *target = nullptr) {
        // The note's status is C and it is not consigned. A null target leaves it free to be taken
        // as payment.
        exec("insert into debit_notes (supplier_id, purchase_source_document_id, "
             "purchase_target_document_id, date, derived_vat, derived_total, consigned, status) "
             "values (1, " +
             source + ", " + (target ? target : "NULL") + ", '2024-02-29', 1.80, 11.80, 0, 'C')");
        const std::string id = scalar("select max(id) from debit_notes");
        // The note's single line points at store product detail 1 for one trouser at 11.80.
        exec("insert into debit_note_line_items (debit_note_id, store_product_detail_id, "
             "product_id, product_name, product_quantity, derived_total) values (" +
             id + ", 1, " + trouser_ + ", 'Pantalon', 1, 11.80)");
        return id;
    }
    // A purchase paid on delivery: its receipt with the cash payment the
    // payment dialog adds for what the handed-in debit notes leave open.
    void pay_on_delivery(inv_purchase_t purchase) {
        // A receipt already attached, for example by filling in debit-note payments, is reused, so
        // the note payments and the cash payment end up on one receipt.
        INV_PURCHASE_SET_PAYED_AT(purchase, "2024-02-28");
        if (!inv_purchase_get_receipt(purchase))
            inv_purchase_set_receipt(purchase, inv_receipt_alloc(conn()));
        inv_purchase_insert_main_payment(purchase);
    }
};

// ---- saving ---------------------------------------------------------------------------

TEST_F(PurchaseOperationTest,
       NewPurchaseOfAProductNeverHeldCreatesItsStoreProductLedgerAndHistory) {
    // A shirt never held: 10 units with 4 on the shop floor, priced at 25.00, with a discount
    // limit of 3.
    PurchasePtr purchase = new_purchase({{shirt_, 10, 4, "25.00", 3}});
    Err err = 0;
    ASSERT_EQ(contr_purchase_save(purchase.get(), cred_, &err), 1);
    const std::string id = INV_PURCHASE_GET_ID(purchase.get());
    const std::string spd = spd_of(shirt_);

    // The new store product row belongs to store 1, carries the product's natural key and is
    // enabled.
    EXPECT_EQ(scalar("select store_id || ':' || product_natural_key || ':' || enable from "
                     "store_product_details where id = " +
                     spd),
              "1:CAM-01:1");
    EXPECT_EQ(stock(spd), "4/6");
    EXPECT_EQ(money(spd), "25.00:10.00:3");
    inv_purchase_line_t line = inv_purchase_get_line_by_position(purchase.get(), 1);
    EXPECT_EQ(INV_PURCHASE_LINE_GET_STORE_PRODUCT_DETAIL_ID(line), spd);
    EXPECT_EQ(scalar("select store_product_detail_id from purchase_document_line_items"), spd);

    // The kardex row reads "type moved-front,moved-back before>after": purchase P moves 4 front
    // and 6 back from 0,0 to 4,6.
    EXPECT_EQ(kardex(spd), "P 4,6 0,0>4,6");
    // 10 units at a cost of 11.80 give the 118.00 total, and the row's source is the purchase.
    EXPECT_EQ(scalar("select printf('%.2f|%.2f|%.2f|%.2f', price, cost, discount, total) || '|' "
                     "|| date(transaction_date) || '|' || source_document_id from kardex"),
              "10.00|11.80|2.00|118.00|2024-02-28|" + id);
    // The line's transient kardex id is the id of the stored kardex row.
    EXPECT_EQ(std::to_string(inv_purchase_line_get_transient_kardex_id(line)),
              scalar("select id from kardex"));
    EXPECT_EQ(history(spd), "C:10.00:open P:25.00:open");
    // Not paid on delivery, so payed_at stays null and no receipt is written.
    EXPECT_EQ(scalar("select status || ':' || ifnull(payed_at, '-') from purchase_documents"),
              "C:-");
    EXPECT_EQ(count("receipts"), 0);
}

TEST_F(PurchaseOperationTest, DisabledStoreProductIsEnabledAndItsHistoryMovesOn) {
    // A disabled row priced at 20 and costed at 8, with stock 2/3, plus open history rows for both
    // values.
    exec("insert into store_product_details (store_id, product_id, product_natural_key, "
         "product_price, product_cost, frontshop_quantity, backroom_quantity, enable) values (1, " +
         shirt_ + ", 'CAM-01', 20, 8, 2, 3, 0)");
    const std::string spd = spd_of(shirt_);
    exec("insert into store_product_detail_envers (store_product_detail_id, value, effect_date, "
         "type) values (" +
         spd + ", 20, '2024-01-01', 'P'), (" + spd + ", 8, '2024-01-01', 'C')");

    // 5 units with 1 on the shop floor take 2/3 to 3/7. The purchase enables the row, sets price
    // 22 and cost 10, and resets the limit to 0. It closes the old history rows and opens new
    // ones.
    ASSERT_NE(save_purchase({{shirt_, 5, 1, "22.00"}}), "");

    EXPECT_EQ(scalar("select enable from store_product_details where id = " + spd), "1");
    EXPECT_EQ(stock(spd), "3/7");
    EXPECT_EQ(kardex(spd), "P 1,4 2,3>3,7");
    EXPECT_EQ(money(spd), "22.00:10.00:0");
    EXPECT_EQ(history(spd), "C:8.00:closed C:10.00:open P:20.00:closed P:22.00:open");
}

TEST_F(PurchaseOperationTest, LinesOfOneStoreProductAreAppliedOneAfterTheOther) {
    // Shirt lines of 3 (1 front) and 5 (2 front): the second kardex row starts from the first
    // line's result, 1,2, and ends at 3,5. The last line's price of 27 is the one kept.
    ASSERT_NE(save_purchase({{shirt_, 3, 1, "25.00"}, {trouser_, 2, 2}, {shirt_, 5, 2, "27.00"}}),
              "");
    const std::string spd = spd_of(shirt_);

    EXPECT_EQ(stock(spd), "3/5");
    EXPECT_EQ(kardex(spd), "P 1,2 0,0>1,2 | P 2,3 1,2>3,5");
    EXPECT_EQ(money(spd), "27.00:10.00:0");
    EXPECT_EQ(history(spd), "C:10.00:open P:27.00:open");
    EXPECT_EQ(stock(spd_of(trouser_)), "2/0");
    EXPECT_EQ(count("store_product_details"), 2);
}

TEST_F(PurchaseOperationTest, PurchasePaidOnDeliveryBooksItsReceiptOnTheUsersTill) {
    // All 10 units go to the shop floor.
    PurchasePtr purchase = new_purchase({{shirt_, 10, 10}});
    pay_on_delivery(purchase.get());
    Err err = 0;
    ASSERT_EQ(contr_purchase_save(purchase.get(), cred_, &err), 1);

    const std::string till = scalar("select id from pos_terminals");
    // The receipt has type 2 for the purchase and is booked on the user's till rather than the
    // business cash. Its single cash payment is −118.00, 10 × 11.80 paid out.
    EXPECT_EQ(scalar("select type || ':' || document_id || ':' || person_id || ':' || cash_id || "
                     "':' || is_biz_cash || ':' || status || ':' || date(date) from receipts"),
              "2:" + std::string(INV_PURCHASE_GET_ID(purchase.get())) + ":1:" + till +
                  ":0:C:2024-03-01");
    EXPECT_EQ(scalar("select type || ':' || printf('%.2f', total) || ':' || status from payments"),
              "1:-118.00:C");
    EXPECT_EQ(scalar("select date(payed_at) from purchase_documents"), "2024-02-28");
}

TEST_F(PurchaseOperationTest, RefusedOrFailedNewPurchaseLeavesEverythingAsItWas) {
    // A stock agent with no cashier role, used for the case where no till can be opened.
    CredentialsPtr no_cash = store_.new_user("bruno", {"stock_agent"});
    // paid, receipt and payment choose how far the purchase is prepared. trigger installs a
    // database refusal. expected is 0 where the database, not a controller check, refuses.
    const struct {
        const char *name;
        bool paid;
        bool receipt;
        bool payment;
        bool cashless_user;
        const char *trigger;
        Err expected;
    } cases[] = {
        {"paid without receipt", true, false, false, false, nullptr,
         contrPurchaseErrReceiptNotPresent},
        {"receipt without payment", true, true, false, false, nullptr,
         contrPurchaseErrReceiptDoesNotHavePayment},
        {"user without a cash", true, true, true, true, nullptr,
         contrCashErrUserDoesNotHaveTheNeededRole},
        {"ledger row refused", true, true, true, false,
         "create trigger closed_ledger before insert on kardex begin select raise(abort, "
         "'closed'); end",
         0},
        {"store product refused", false, false, false, false,
         "create trigger closed_store before update on store_product_details begin select "
         "raise(abort, 'closed'); end",
         0},
    };
    // A store product already held, so that a refused update has something to keep.
    ASSERT_NE(save_purchase({{trouser_, 2, 1}}), "");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Triggers are dropped at the end of each iteration so that they never reach the next
        // case.
        if (c.trigger) exec(c.trigger);
        PurchasePtr purchase = new_purchase({{shirt_, 10, 4}, {trouser_, 3, 3}});
        if (c.paid) INV_PURCHASE_SET_PAYED_AT(purchase.get(), "2024-02-28");
        if (c.receipt) inv_purchase_set_receipt(purchase.get(), inv_receipt_alloc(conn()));
        if (c.payment) inv_purchase_insert_main_payment(purchase.get());
        // The snapshot is taken after the purchase is prepared and just before the save, so only
        // the save's writes are compared.
        const std::string before = snapshot();
        Err err = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(
            contr_purchase_save(purchase.get(), c.cashless_user ? no_cash.get() : cred_, &err), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.expected);
        EXPECT_EQ(snapshot(), before);
        // The rollback clears the ids the save assigned to the purchase and its receipt, so both
        // objects read as unsaved again.
        EXPECT_EQ(INV_PURCHASE_ID(purchase.get()), nullptr);
        if (c.receipt) {
            EXPECT_EQ(INV_RECEIPT_ID(inv_purchase_get_receipt(purchase.get())), nullptr);
        }
        exec("drop trigger if exists closed_ledger");
        exec("drop trigger if exists closed_store");
    }
}

// ---- annulling ------------------------------------------------------------------------

TEST_F(PurchaseOperationTest, AnnulmentAfterSalesIsRefusedWhenTheStockCannotGiveTheGoodsBack) {
    const std::string id = save_purchase({{shirt_, 10, 4}});
    const std::string spd = spd_of(shirt_);
    // Bought as 4/6, the stock is now 1/6, which is short of the 10 units to give back.
    set_stock(spd, 1, 6); // three units sold from the shop floor
    const std::string before = snapshot();

    PurchasePtr purchase = purchase_to_annul(id);
    Err err = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_purchase_save_to_nil(purchase.get(), cred_, &err), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Puchase not enough stock\n"),
              std::string::npos);
    EXPECT_EQ(err, contrPurchaseErrNotEnoughStock);
    // The short line is flagged low-stock so that it can be shown to the user.
    EXPECT_EQ(inv_purchase_line_get_transient_low_stock_to_null(
                  inv_purchase_get_line_by_position(purchase.get(), 1)),
              1);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PurchaseOperationTest, AnnulmentMovesGoodsBetweenTheRoomsFirstAndKeepsPriceCostAndLimit) {
    // The goods are first rebalanced to the purchase's 4/6 split by a transfer: type F when the
    // shop floor is short (2/8), type U when the back room is short (8/2). Only then does the
    // annulment's A row take 4,6 down to 0,0.
    const struct {
        std::string product;
        int frontshop;
        int backroom;
        const char *type;
        const char *move;
    } cases[] = {
        {shirt_, 2, 8, "F", "F 2,2 2,8>4,6"},
        {trouser_, 8, 2, "U", "U 4,4 8,2>4,6"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const std::string id = save_purchase({{c.product, 10, 4, "25.00", 3}});
        const std::string spd = spd_of(c.product);
        // Repriced after the purchase; the goods moved between the rooms.
        exec("update store_product_details set product_price = 30, discount_limit = 5 where id "
             "= " +
             spd);
        // Repriced to 30 with a limit of 5 after the purchase. The annulment keeps these, keeps
        // cost 10, and adds no history rows.
        set_stock(spd, c.frontshop, c.backroom);
        const int history_rows = count("store_product_detail_envers");

        PurchasePtr purchase = purchase_to_annul(id);
        Err err = 0;
        ASSERT_EQ(contr_purchase_save_to_nil(purchase.get(), cred_, &err), 1);

        const std::string transfer =
            scalar("select max(id) from stock_transfers where source_document_id = " + id);
        // The transfer is stored with status P and source document type A, and the purchase's
        // transient transfer id names it.
        EXPECT_EQ(scalar("select type || ':' || status || ':' || source_document_type from "
                         "stock_transfers where id = " +
                         transfer),
                  std::string(c.type) + ":P:A");
        EXPECT_EQ(std::to_string(inv_purchase_get_transient_stock_transfer_id(purchase.get())),
                  transfer);
        EXPECT_EQ(kardex(spd), std::string("P 4,6 0,0>4,6 | ") + c.move + " | A 4,6 4,6>0,0");
        // The transfer's kardex row points at the transfer, and the A row points at the purchase.
        EXPECT_EQ(scalar("select source_document_id from kardex where transaction_type = '" +
                         std::string(c.type) + "'"),
                  transfer);
        EXPECT_EQ(scalar("select source_document_id from kardex where transaction_type = 'A' and "
                         "store_product_detail_id = " +
                         spd),
                  id);
        EXPECT_EQ(stock(spd), "0/0");
        EXPECT_EQ(money(spd), "30.00:10.00:5");
        EXPECT_EQ(count("store_product_detail_envers"), history_rows);
        EXPECT_EQ(scalar("select status from purchase_documents where id = " + id), "A");
    }
}

TEST_F(PurchaseOperationTest, LinesOfOneStoreProductAreGivenBackTogether) {
    // Shirt lines of 3 (1 front) and 5 (2 front) leave 3/5, that is, 8 units.
    const std::string id = save_purchase({{shirt_, 3, 1}, {shirt_, 5, 2}});
    const std::string spd = spd_of(shirt_);

    // Two units sold: each line alone would still fit, both together do not.
    set_stock(spd, 1, 5);
    const std::string before = snapshot();
    PurchasePtr short_purchase = purchase_to_annul(id);
    Err err = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_purchase_save_to_nil(short_purchase.get(), cred_, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrPurchaseErrNotEnoughStock);
    for (int pos : {1, 2})
        EXPECT_EQ(inv_purchase_line_get_transient_low_stock_to_null(
                      inv_purchase_get_line_by_position(short_purchase.get(), pos)),
                  1);
    // Both lines are flagged and the store is untouched, because the 8 units are checked against
    // the 6 held in total.
    EXPECT_EQ(snapshot(), before);

    // Everything in the back room: one move for both lines, then each line in turn.
    set_stock(spd, 0, 8);
    // From 0/8, one F transfer brings the stock to 3,5. Each line then gives back its own units in
    // order: 3,5 → 2,3 → 0,0.
    EXPECT_EQ(annul(id, &err), 1);
    EXPECT_EQ(kardex(spd), "P 1,2 0,0>1,2 | P 2,3 1,2>3,5 | F 3,3 0,8>3,5 | A 1,2 3,5>2,3 | A "
                           "2,3 2,3>0,0");
    EXPECT_EQ(stock(spd), "0/0");
    EXPECT_EQ(count("stock_transfers"), 1);
}

TEST_F(PurchaseOperationTest, FailedMoveBeforeTheAnnulmentFailsIt) {
    const std::string id = save_purchase({{shirt_, 10, 4}});
    const std::string spd = spd_of(shirt_);
    set_stock(spd, 2, 8);
    // The trigger refuses only F kardex rows, so the transfer that must come before the annulment
    // fails.
    exec("create trigger no_moves before insert on kardex when new.transaction_type = 'F' begin "
         "select raise(abort, 'moves closed'); end");
    const std::string before = snapshot();

    PurchasePtr purchase = purchase_to_annul(id);
    Err err = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_purchase_save_to_nil(purchase.get(), cred_, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrErrorClass);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(stock(spd), "2/8");
    // The transient transfer id is reset to 0 with the rollback.
    EXPECT_EQ(inv_purchase_get_transient_stock_transfer_id(purchase.get()), 0);
}

TEST_F(PurchaseOperationTest, AnnulmentReadsThePurchaseStatusAgainInsideItsTransaction) {
    const std::string id = save_purchase({{shirt_, 10, 4}});
    const std::string spd = spd_of(shirt_);
    // Loaded before the annulment, so this object still shows the purchase as standing.
    PurchasePtr stale = purchase_to_annul(id);
    Err err = 0;
    ASSERT_EQ(annul(id, &err), 1);
    // A new purchase brings the stock back to 4/6, so only the stored status, read again inside
    // the transaction, can refuse the stale annulment.
    ASSERT_NE(save_purchase({{shirt_, 10, 4}}), ""); // the stock is back by another purchase
    const std::string before = snapshot();

    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_purchase_save_to_nil(stale.get(), cred_, &err), 0);
    EXPECT_EQ(err, contrErrorClass);
    EXPECT_NE(store_.error_text().find("has been annulled before"), std::string::npos);

    // A stored purchase is never booked a second time either.
    PurchasePtr again(inv_purchase_alloc(conn()));
    // Reloading the newest stored purchase and saving it again returns 0 with contrErrorClass and
    // stocks nothing.
    ASSERT_EQ(
        inv_purchase_load(again.get(), scalar("select max(id) from purchase_documents").c_str()),
        1);
    err = 0;
    EXPECT_EQ(contr_purchase_save(again.get(), cred_, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrErrorClass);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(stock(spd), "4/6");
}

TEST_F(PurchaseOperationTest, AnnulmentWithAStandingReturnIsRefused) {
    // A debit note sourced from the purchase counts as a standing return. The log line reports the
    // number of such returns, and err is contrPurchaseErrHasReturn.
    const std::string id = save_purchase({{shirt_, 10, 4}});
    insert_debit_note(id);
    const std::string before = snapshot();
    Err err = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(annul(id, &err), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Puchase NULLING has 1 return\n");
    EXPECT_EQ(err, contrPurchaseErrHasReturn);
    EXPECT_EQ(snapshot(), before);
}

// ---- debit notes taken as payment --------------------------------------------------------

TEST_F(PurchaseOperationTest, UsedDebitNoteIsRefusedAndAddsNoPayment) {
    const std::string earlier = save_purchase({{trouser_, 5, 5}});
    const std::string free_note = insert_debit_note(earlier);
    // Passing the purchase id as the target marks this note as already taken.
    const std::string used_note = insert_debit_note(earlier, earlier.c_str());

    PurchasePtr purchase = new_purchase({{shirt_, 10, 4}});
    inv_purchase_set_receipt(purchase.get(), inv_receipt_alloc(conn()));
    for (const std::string &note_id : {free_note, used_note}) {
        inv_debit_note_t note = inv_debit_note_alloc(conn());
        INV_DEBIT_NOTE_SET_ID(note, note_id.c_str());
        inv_purchase_add_reverse_debit_note(purchase.get(), note);
    }
    Err err = 0;
    // A single used note refuses the fill, and no payment is added, not even for the free note.
    EXPECT_EQ(contr_purchase_fill_debit_notes_payments_for_reverse(purchase.get(), &err), 0);
    EXPECT_EQ(err, contrPurchaseErrNotValidDebitNoteForReversing);
    EXPECT_EQ(store_.error_text(), "Purchase invalid debit note to reverse. The doc with id=" +
                                       used_note + " has been reversed before");
    EXPECT_EQ(inv_receipt_get_payments_count(inv_purchase_get_receipt(purchase.get())), 0);
}

// The note passed the window's check, then another till deducted it: by a
// purchase, or (a consigned note) by a settlement. The save reads the stored
// note itself and is refused, storing nothing.
TEST_F(PurchaseOperationTest, DebitNoteDeductedAfterTheCheckIsRefusedAtTheSave) {
    // Each pass takes the note by a different column after the fill has accepted it. Both ways are
    // refused at the save.
    const std::string earlier = save_purchase({{trouser_, 5, 5}});
    for (const char *taken :
         {"purchase_target_document_id", "consigned_operation_target_document_id"}) {
        const std::string note_id = insert_debit_note(earlier);
        PurchasePtr purchase = new_purchase({{shirt_, 10, 4}});
        inv_purchase_set_receipt(purchase.get(), inv_receipt_alloc(conn()));
        inv_debit_note_t note = inv_debit_note_alloc(conn());
        INV_DEBIT_NOTE_SET_ID(note, note_id.c_str());
        inv_purchase_add_reverse_debit_note(purchase.get(), note);
        Err err = 0;
        ASSERT_EQ(contr_purchase_fill_debit_notes_payments_for_reverse(purchase.get(), &err), 1);
        // Set as in the successful debit-note payment path, so that the refusal comes only from
        // the note having been taken.
        INV_PURCHASE_SET_IS_AVAILABLE_CREDIT_CHARGED(purchase.get(), "1");
        pay_on_delivery(purchase.get());
        exec(std::string("update debit_notes set ") + taken + " = " + earlier +
             " where id = " + note_id);
        const std::string before = snapshot();
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_purchase_save(purchase.get(), cred_, &err), 0) << taken;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, contrPurchaseErrNotValidDebitNoteForReversing);
        EXPECT_EQ(store_.error_text(), "Purchase invalid debit note to reverse. The doc with id=" +
                                           note_id + " has been reversed before");
        EXPECT_EQ(snapshot(), before);
    }
}

// A line stores and stocks its units only when they are its shop-floor units
// plus its back-room units: a quantity changed without its split is refused.
TEST_F(PurchaseOperationTest, LineWhoseUnitsAreNotItsTwoRoomsIsRefusedAndStoresNothing) {
    // {12, 6, 4} does not add up. {3, 4, -1} and {0, 0, 0} add up yet are still refused, so
    // negative and zero counts fail too.
    struct Case {
        int quantity, frontshop, backroom;
    } cases[] = {{12, 6, 4}, {3, 4, -1}, {0, 0, 0}};
    const std::string before = snapshot();
    for (const Case &c : cases) {
        PurchasePtr purchase = new_purchase({{trouser_, 5, 5}, {shirt_, c.quantity, c.frontshop}});
        inv_purchase_line_set_transient_backroom_qty(
            inv_purchase_get_line_by_position(purchase.get(), 2), c.backroom);
        Err err = 0;
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_purchase_save(purchase.get(), cred_, &err), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, contrPurchaseErrLineQuantitiesDoNotAddUp);
        EXPECT_EQ(store_.error_text(), "Purchase line 2: " + std::to_string(c.quantity) +
                                           " units bought are not " + std::to_string(c.frontshop) +
                                           " for the shop floor plus " +
                                           std::to_string(c.backroom) + " for the back room");
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(PurchaseOperationTest, DebitNotesPayPartOfAPurchaseAndItsAnnulmentFreesThem) {
    const std::string earlier = save_purchase({{trouser_, 5, 5}});
    const std::string note_id = insert_debit_note(earlier);

    PurchasePtr purchase = new_purchase({{shirt_, 10, 4}});
    inv_purchase_set_receipt(purchase.get(), inv_receipt_alloc(conn()));
    inv_debit_note_t note = inv_debit_note_alloc(conn());
    INV_DEBIT_NOTE_SET_ID(note, note_id.c_str());
    inv_purchase_add_reverse_debit_note(purchase.get(), note);
    Err err = 0;
    // The 11.80 note becomes a reverse-debit-note payment of −11.80 that carries the note's id.
    ASSERT_EQ(contr_purchase_fill_debit_notes_payments_for_reverse(purchase.get(), &err), 1);
    inv_payment_t note_payment =
        inv_receipt_get_payment_by_position(inv_purchase_get_receipt(purchase.get()), 1);
    EXPECT_STREQ(INV_PAYMENT_TYPE(note_payment), DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE);
    EXPECT_STREQ(INV_PAYMENT_TOTAL(note_payment), "-11.80");
    EXPECT_EQ(INV_PAYMENT_GET_DOCUMENT_ID(note_payment), note_id);
    INV_PURCHASE_SET_IS_AVAILABLE_CREDIT_CHARGED(purchase.get(), "1");
    // The cash payment covers the rest: 118.00 − 11.80 = 106.20, which is paid out as −106.20.
    pay_on_delivery(purchase.get());
    ASSERT_EQ(contr_purchase_save(purchase.get(), cred_, &err), 1);
    const std::string id = INV_PURCHASE_GET_ID(purchase.get());

    // Saving records the purchase as the note's target, so the note cannot be taken again.
    EXPECT_EQ(scalar("select purchase_target_document_id from debit_notes where id = " + note_id),
              id);
    EXPECT_EQ(scalar("select group_concat(type || ':' || printf('%.2f', total), ' ') from "
                     "payments where receipt_id = (select id from receipts where document_id = " +
                     id + " and type = '2')"),
              "1:-106.20 3:-11.80");

    // The annulment attaches the purchase's own receipt itself.
    ASSERT_EQ(annul(id, &err), 1);
    // Annulment frees the note and marks the purchase's receipt and both of its payments A. It
    // gives back the 4/6 shirts, leaving 0/0.
    EXPECT_EQ(scalar("select ifnull(purchase_target_document_id, 'free') from debit_notes where "
                     "id = " +
                     note_id),
              "free");
    EXPECT_EQ(scalar("select status from receipts where type = '2' and document_id = " + id), "A");
    EXPECT_EQ(scalar("select group_concat(status, '') from payments"), "AA");
    EXPECT_EQ(stock(spd_of(shirt_)), "0/0");
}

} // namespace
