// The sale: what a committed sale leaves in the database (sale, receipt and
// payments on the cashier's till session, stock, ledger rows, automatic
// moves, debt, credit notes), what a refused one leaves (nothing), and the
// annulment that takes a sale back.

#include "operations/sales/contr_sale.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "operations/sales/sale_ops_test_support.h"

namespace {

// A fixture for contr_sale_save and contr_sale_save_to_nil. Its helpers edit the first line or the
// first payment of a sale built by new_sale, run the two calls and collect the result with the
// Err, reload a stored sale, and check that the sale left no row anywhere.
class SaleSaveTest : public SaleStore {
  protected:
    // Lines and payments are counted from position 1, so these helpers change the first line and
    // the first payment.
    static void set_line_quantity(inv_sale_t sale, const char *quantity) {
        INV_SALE_LINE_SET_PRODUCT_QUANTITY(inv_sale_get_line_by_position(sale, 1), quantity);
    }
    static void set_line_price(inv_sale_t sale, const char *price) {
        INV_SALE_LINE_SET_PRODUCT_PRICE(inv_sale_get_line_by_position(sale, 1), price);
    }
    static void set_payment(inv_sale_t sale, const char *total) {
        INV_PAYMENT_SET_TOTAL(inv_receipt_get_payment_by_position(inv_sale_get_receipt(sale), 1),
                              total);
    }

    std::string customer = add_customer("Rosa");

    // Pairs the call's return value (1 when the sale was stored, 0 when refused, in these tests)
    // with the Err it set.
    struct Saved {
        int result;
        Err err;
    };
    Saved save(inv_sale_t sale) {
        Err err = errNone;
        const int result = contr_sale_save(sale, cashier, &err);
        return {result, err};
    }
    // The status is set to SALE_STATUS_CANCELLED before contr_sale_save_to_nil is called. The
    // annulment works on that marked sale.
    Saved annul(inv_sale_t sale) {
        Err err = errNone;
        INV_SALE_SET_STATUS(sale, SALE_STATUS_CANCELLED);
        const int result = contr_sale_save_to_nil(sale, cashier, &err);
        return {result, err};
    }
    // The stored sale, loaded with its receipt as the sale window loads it.
    SalePtr stored_sale(const std::string &id) {
        SalePtr sale(inv_sale_alloc(conn));
        EXPECT_EQ(inv_sale_load(sale.get(), id.c_str()), 1);
        // An empty receipt is attached first, and inv_sale_load_receipt then loads the stored
        // receipt into it.
        inv_sale_set_receipt(sale.get(), inv_receipt_alloc(conn));
        EXPECT_EQ(inv_sale_load_receipt(sale.get()), 1);
        return sale;
    }
    // These are the tables a sale save writes to. A count above zero in any of them fails with
    // that table's name.
    void expect_nothing_stored() {
        for (const char *table :
             {"sale_documents", "sale_document_line_items", "receipts", "payments", "kardex",
              "stock_transfers", "customer_debt_balances"})
            EXPECT_EQ(count(table), 0) << table;
    }
};

TEST_F(SaleSaveTest, CashSaleOfTwoLinesLowersStockAndWritesOneSaleRowPerLine) {
    // Polo starts with 5 on the shop floor and 2 in the back room. The stock helper reports them
    // as "floor/back".
    const std::string polo = add_store_product("Polo", 5, 2);
    const std::string gorra = add_store_product("Gorra", 3, 0);
    // Two payments of type "1", each 15.00. Their sum of 30.00 is checked below as one merged
    // payment.
    SalePtr sale = new_sale(customer, {{"1", "15.00"}, {"1", "15.00"}});
    inv_sale_add_line(sale.get(), line(polo, 2));
    inv_sale_add_line(sale.get(), line(gorra, 1));

    const Saved saved = save(sale.get());
    ASSERT_EQ(saved.result, 1);
    EXPECT_EQ(saved.err, errNone);

    EXPECT_EQ(stock(polo), "3/2");
    EXPECT_EQ(stock(gorra), "2/0");
    // Each kardex row gives the stock before and after. Here 5->3 is the shop floor dropping by
    // the 2 sold, and 2->2 is the back room, which is left alone.
    EXPECT_EQ(kardex(polo), "S 2/0 5->3 2->2\n");
    EXPECT_EQ(kardex(gorra), "S 1/0 3->2 0->0\n");
    const std::string id = INV_SALE_ID(sale.get());
    // Both kardex rows point at the sale and carry the same transaction date.
    EXPECT_EQ(count("kardex", "source_document_id = " + id +
                                  " and transaction_date = "
                                  "'2024-03-01 00:00:00'"),
              2);
    // The second line's transient kardex id is the newest kardex row. This shows the lines are
    // written in order and each line is told its row.
    EXPECT_EQ(inv_sale_line_get_transient_kardex_id(inv_sale_get_line_by_position(sale.get(), 2)),
              std::stoi(scalar("select max(id) from kardex")));

    // The receipt is booked on the till session opened for the cashier, with
    // the two cash payments merged; no number while printing is off.
    EXPECT_EQ(count("pos_terminals", "updated_by is null and host = 'caja-1'"), 1);
    // The receipt's cash_id is the terminal row's id. Its type is 1, its document is the sale,
    // is_biz_cash is 0, its status is C, and it has no number.
    EXPECT_EQ(scalar("select cash_id || ' ' || type || ' ' || document_id || ' ' || is_biz_cash "
                     "|| ' ' || status || ' ' || ifnull(number, '-') from receipts"),
              scalar("select id from pos_terminals") + " 1 " + id + " 0 C -");
    // One payment of type "1" totalling 30 is left, so the two 15.00 payments were merged into
    // one.
    EXPECT_EQ(scalar("select count(*) || ' ' || sum(total) from payments where type = '1'"),
              "1 30");
    EXPECT_EQ(count("sale_document_line_items", "sale_document_id = " + id), 2);
    EXPECT_EQ(count("ticket_numbers"), 0);
}

// Polo has 1 unit on the floor and 5 in the back. The line sells 4 and brings 3 forward. The move
// takes the floor from 1 to 4 and the back from 5 to 2, then the sale takes the floor from 4 to 0.
TEST_F(SaleSaveTest, AutomaticMoveBringsBackRoomUnitsForwardBeforeTheSale) {
    const std::string polo = add_store_product("Polo", 1, 5);
    SalePtr sale = new_sale(customer);
    inv_sale_add_line(sale.get(), line(polo, 4, 3));
    inv_sale_set_stock_transfers(sale.get());

    ASSERT_EQ(save(sale.get()).result, 1);

    EXPECT_EQ(stock(polo), "0/2");
    EXPECT_EQ(kardex(polo), "F 3/3 1->4 5->2\n"
                            "S 4/0 4->0 2->2\n");
    // The transfer's id is kept on the sale. Its row concatenates type, status and source type
    // into "FPS", followed by the sale's id.
    const std::string transfer = inv_sale_get_transient_stock_transfer_id(sale.get());
    EXPECT_EQ(scalar("select type || status || source_document_type || source_document_id from "
                     "stock_transfers where id = " +
                     transfer),
              std::string("FPS") + INV_SALE_ID(sale.get()));
    // The line's move kardex id points to the F row, whose source is the transfer.
    inv_sale_line_t sold = inv_sale_get_line_by_position(sale.get(), 1);
    EXPECT_EQ(scalar("select transaction_type || source_document_id from kardex where id = " +
                     std::to_string(inv_sale_line_get_transient_mv_kardex_id(sold))),
              "F" + transfer);
}

// Polo has 4 units in all and 5 are wanted. Gorra has exactly the 4 it sells, so it is not short.
// Media has 1 and 2 are wanted. Every line is checked, not only the first short one.
TEST_F(SaleSaveTest, ShortStockIsRefusedWith268MarkingEveryShortLineAndStoresNothing) {
    const std::string polo = add_store_product("Polo", 2, 2);
    const std::string gorra = add_store_product("Gorra", 4, 0);
    const std::string media = add_store_product("Media", 1, 0);
    SalePtr sale = new_sale(customer);
    inv_sale_add_line(sale.get(), line(polo, 5));
    inv_sale_add_line(sale.get(), line(gorra, 4));
    inv_sale_add_line(sale.get(), line(media, 2));

    const Saved saved = save(sale.get());

    EXPECT_EQ(saved.result, 0);
    EXPECT_EQ(saved.err, contrSaleErrNotEnoughStock);
    EXPECT_EQ(
        inv_sale_line_get_transient_out_of_stock(inv_sale_get_line_by_position(sale.get(), 1)), 1);
    EXPECT_EQ(
        inv_sale_line_get_transient_out_of_stock(inv_sale_get_line_by_position(sale.get(), 2)), 0);
    EXPECT_EQ(
        inv_sale_line_get_transient_out_of_stock(inv_sale_get_line_by_position(sale.get(), 3)), 1);
    expect_nothing_stored();
    EXPECT_EQ(stock(polo), "2/2");
    EXPECT_EQ(count("pos_terminals"), 0); // the session opened for it went with the rollback
}

// After a refusal the window corrects the sale and saves the same record
// again: it must be stored afresh, as a new sale with its lines.
TEST_F(SaleSaveTest, RolledBackSaleIsNewAgainAndCanBeSavedOnceCorrected) {
    // There is 1 unit on the floor, and bringing 2 forward makes 3 against the 4 sold. The shop
    // floor would need to go to -1.
    const std::string polo = add_store_product("Polo", 1, 5);
    SalePtr sale = new_sale(customer);
    inv_sale_add_line(sale.get(), line(polo, 4, 2)); // one unit short on the shop floor
    inv_sale_set_stock_transfers(sale.get());

    testing::internal::CaptureStderr();
    const Saved refused = save(sale.get());
    const std::string err_stream = testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.err, contrErrorClass); // the shop floor would go below zero
    EXPECT_NE(err_stream.find("frontshop quantity is negative when saling"), std::string::npos);
    expect_nothing_stored();
    // After the rollback the sale and its receipt have null ids again, so the next save inserts
    // them as new rows.
    EXPECT_EQ(INV_SALE_ID(sale.get()), nullptr);
    EXPECT_EQ(INV_RECEIPT_ID(inv_sale_get_receipt(sale.get())), nullptr);

    // Bringing 3 forward instead makes 1 + 3 = 4 on the floor and leaves 5 - 3 = 2 in the back,
    // which gives the stock 0/2 checked next.
    inv_sale_line_set_transient_backroom_qty_to_transfer(
        inv_sale_get_line_by_position(sale.get(), 1), 3);
    ASSERT_EQ(save(sale.get()).result, 1);
    EXPECT_EQ(stock(polo), "0/2");
    EXPECT_EQ(count("sale_documents"), 1);
    EXPECT_EQ(count("sale_document_line_items",
                    "sale_document_id = " + std::string(INV_SALE_ID(sale.get()))),
              1);
    EXPECT_EQ(count("receipts"), 1);
    // The receipt is booked on the one session this successful save opened.
    EXPECT_EQ(scalar("select cash_id from receipts"), scalar("select id from pos_terminals"));
}

// The second line starts from the 3 left by the first line, so together they empty the 5 units.
TEST_F(SaleSaveTest, TwoLinesOfOneStoreProductApplyOneAfterTheOther) {
    const std::string polo = add_store_product("Polo", 5, 0);
    SalePtr sale = new_sale(customer);
    inv_sale_add_line(sale.get(), line(polo, 2));
    inv_sale_add_line(sale.get(), line(polo, 3));

    ASSERT_EQ(save(sale.get()).result, 1);
    EXPECT_EQ(stock(polo), "0/0");
    EXPECT_EQ(kardex(polo), "S 2/0 5->3 0->0\n"
                            "S 3/0 3->0 0->0\n");
}

// The texts of the statements the engine runs on a connection while it lives.
class StatementLog {
  public:
    // Registers seen as a statement trace on the SQLite handle behind conn, with this object as
    // context. The destructor turns tracing off with mask 0, so the callback never outlives the
    // log.
    explicit StatementLog(conn_t conn) : db_(conn->sqlite_database) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementLog::seen, this);
    }
    ~StatementLog() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    // rfind with position 0 matches the prefix only at the start of a statement's text.
    int count(const std::string &prefix) const {
        int found = 0;
        for (const std::string &sql : texts_)
            if (sql.rfind(prefix, 0) == 0) ++found;
        return found;
    }

  private:
    // For SQLITE_TRACE_STMT the third argument is the prepared statement, and sqlite3_sql returns
    // the text it was prepared from. A null text is skipped.
    static int seen(unsigned, void *self, void *stmt, void *) {
        const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(stmt));
        if (sql) static_cast<StatementLog *>(self)->texts_.emplace_back(sql);
        return 0;
    }
    sqlite3 *db_;
    std::vector<std::string> texts_;
};

// There are two products, so two reads of the store products are expected: one for polo and one
// for gorra, even though polo appears on two lines and also in the move.
TEST_F(SaleSaveTest, EachStoreProductIsReadOncePerSaveAndEveryStepSeesTheLastWrite) {
    const std::string polo = add_store_product("Polo", 2, 5);
    const std::string gorra = add_store_product("Gorra", 3, 0);
    SalePtr sale = new_sale(customer, {{"1", "60.00"}});
    inv_sale_add_line(sale.get(), line(polo, 4, 3));
    inv_sale_add_line(sale.get(), line(gorra, 1));
    inv_sale_add_line(sale.get(), line(polo, 1));
    inv_sale_set_stock_transfers(sale.get());

    {
        StatementLog log(conn);
        ASSERT_EQ(save(sale.get()).result, 1);
        EXPECT_EQ(log.count("select id, store_id, product_id"), 2)
            << "the check, the move and the stock step share one read";
        // No separate "select changes()" statement may run during the save.
        EXPECT_EQ(log.count("select changes()"), 0) << "the engine counts an update's rows itself";
    }

    // The move, then each line, start from what the step before wrote.
    EXPECT_EQ(stock(polo), "0/2");
    // The move takes the floor from 2 to 5 and the back from 5 to 2. The first polo line then
    // takes the floor from 5 to 1, and the last polo line from 1 to 0. Each step starts from the
    // one before.
    EXPECT_EQ(kardex(polo), "F 3/3 2->5 5->2\n"
                            "S 4/0 5->1 2->2\n"
                            "S 1/0 1->0 2->2\n");
    EXPECT_EQ(stock(gorra), "2/0");
    EXPECT_EQ(kardex(gorra), "S 1/0 3->2 0->0\n");
}

// Each line alone fits within the 5 units, so the refusal comes from the stock step rather than
// the shortage check. The error is contrErrorClass, and the whole sale is rolled back.
TEST_F(SaleSaveTest, TwoLinesOfOneStoreProductThatTogetherExceedTheStockRollBackWithAnError) {
    const std::string polo = add_store_product("Polo", 5, 0);
    SalePtr sale = new_sale(customer);
    inv_sale_add_line(sale.get(), line(polo, 3));
    inv_sale_add_line(sale.get(), line(polo, 3));

    testing::internal::CaptureStderr();
    const Saved saved = save(sale.get());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(saved.result, 0);
    EXPECT_EQ(saved.err, contrErrorClass);
    // The message is read from the global application error bean.
    EXPECT_STREQ(inv_error_bean_get_description(objects_get_error_bean(get_global_app_objects())),
                 "Sale the store stock was not updated");
    expect_nothing_stored();
    EXPECT_EQ(stock(polo), "5/0");
}

// Each case spoils a fresh valid one-line sale in one way. Each must be refused with its own Err
// and text, with no rows stored and no session left.
TEST_F(SaleSaveTest, SaleThatCannotBeRightIsRefusedBeforeAnythingIsWritten) {
    const std::string polo = add_store_product("Polo", 5, 0);
    struct Case {
        const char *what;
        // The lambdas capture nothing, so they convert to these plain function pointers.
        void (*spoil)(inv_sale_t);
        Err err;
        const char *text;
    } cases[] = {
        {"no customer", [](inv_sale_t s) { INV_SALE_SET_CUSTOMER_ID(s, nullptr); },
         contrSaleErrCustomerNotPresent, "Sale does not have customer"},
        {"no receipt", [](inv_sale_t s) { inv_sale_set_receipt(s, nullptr); },
         contrSaleErrReceiptNotPresent, "Sale does not have a receipt"},
        {"no payment",
         [](inv_sale_t s) {
             // Removes and frees the sale's only payment, which leaves the receipt with none.
             inv_payment_free(inv_receipt_remove_last_payment(inv_sale_get_receipt(s)));
         },
         contrSaleErrReceiptDoesNotHavePayment, "Sale receipt does not have at least a payment"},
        {"no units", [](inv_sale_t s) { set_line_quantity(s, "0"); }, contrSaleErrLineNotValid,
         "Sale line 1: the quantity '0' is not a whole number above 0"},
        {"units below zero", [](inv_sale_t s) { set_line_quantity(s, "-2"); },
         contrSaleErrLineNotValid, "Sale line 1: the quantity '-2' is not a whole number above 0"},
        {"a part of a unit", [](inv_sale_t s) { set_line_quantity(s, "1.5"); },
         contrSaleErrLineNotValid, "Sale line 1: the quantity '1.5' is not a whole number above 0"},
        {"a negative price", [](inv_sale_t s) { set_line_price(s, "-10.00"); },
         contrSaleErrLineNotValid, "Sale line 1: the price '-10.00' is not an amount of 0 or more"},
        {"a price that is no amount", [](inv_sale_t s) { set_line_price(s, "diez"); },
         contrSaleErrLineNotValid, "Sale line 1: the price 'diez' is not an amount of 0 or more"},
        {"payments a cent short", [](inv_sale_t s) { set_payment(s, "9.99"); },
         contrSaleErrPaymentsDoNotMatchTotal,
         "Sale the payments (9.99) do not add up to the sale's total '10.00'"},
        {"payments above the total", [](inv_sale_t s) { INV_SALE_SET_DERIVED_TOTAL(s, "9.00"); },
         contrSaleErrPaymentsDoNotMatchTotal,
         "Sale the payments (10.00) do not add up to the sale's total '9.00'"},
        {"a payment that is no amount", [](inv_sale_t s) { set_payment(s, "diez"); },
         contrSaleErrPaymentsDoNotMatchTotal,
         "Sale the payments (not all amounts) do not add up to the sale's total '10.00'"},
        {"a new sale already annulled",
         [](inv_sale_t s) { INV_SALE_SET_STATUS(s, SALE_STATUS_CANCELLED); }, contrErrorClass,
         "a new sale is saved with status C"},
    };
    // Every case builds its own sale. Since each refusal stores nothing, no case can see rows left
    // by an earlier one.
    for (const Case &test : cases) {
        SalePtr sale = new_sale(customer);
        inv_sale_add_line(sale.get(), line(polo, 1));
        test.spoil(sale.get());
        testing::internal::CaptureStderr();
        const Saved saved = save(sale.get());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved.result, 0) << test.what;
        EXPECT_EQ(saved.err, test.err) << test.what;
        EXPECT_EQ(store.error_text(), test.text) << test.what;
        expect_nothing_stored();
        EXPECT_EQ(count("pos_terminals"), 0) << test.what;
    }
}

// Payments are added in cents: 0.10 and 0.20 pay a total of 0.30 exactly. A
// line at price 0 (a gift) is a line like any other.
TEST_F(SaleSaveTest, PaymentsAddUpInCentsAndAGiftLineSells) {
    // The sum 10 + 20 cents equals the 30 cents of "0.3", so the sale is stored.
    const std::string polo = add_store_product("Polo", 5, 0);
    SalePtr sale = new_sale(
        customer, {{DB_LUT_PAYMENT_TYPE_CASH, "0.10"}, {DB_LUT_PAYMENT_TYPE_CASH, "0.20"}});
    inv_sale_add_line(sale.get(), line(polo, 1));
    set_line_price(sale.get(), "0.00");
    // The total is written without a second decimal, and it must still equal the 0.30 paid.
    INV_SALE_SET_DERIVED_TOTAL(sale.get(), "0.3");
    const Saved saved = save(sale.get());
    ASSERT_EQ(saved.result, 1);
    EXPECT_EQ(saved.err, errNone);
    EXPECT_EQ(stock(polo), "4/0");
}

TEST_F(SaleSaveTest, UserWithTwoCashRolesGetsTheCashErrorAndNothingIsStored) {
    // This user holds both the supervisor and the cashier roles. The cash step refuses the user
    // and the save rolls back.
    credentials_t clerk = store.log_in("almacen", {"supervisor", "cashier"});
    const std::string polo = add_store_product("Polo", 5, 0);
    SalePtr sale = new_sale(customer);
    inv_sale_add_line(sale.get(), line(polo, 1));
    Err err = errNone;
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_sale_save(sale.get(), clerk, &err), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, contrCashErrUserHasMoreThanOneRole);
    expect_nothing_stored();
    EXPECT_EQ(stock(polo), "5/0");
}

// A credit sale of 3 units paid entirely with 30.00 on debt, with a note on the payment. It is
// then annulled.
TEST_F(SaleSaveTest, CreditSaleRaisesTheDebtAndItsAnnulmentTakesItBack) {
    const std::string polo = add_store_product("Polo", 5, 0);
    SalePtr sale = new_sale(customer, {{DB_LUT_PAYMENT_TYPE_INCREASE_DEBT, "30.00"}});
    INV_PAYMENT_SET_NOTES(inv_receipt_get_last_payment(inv_sale_get_receipt(sale.get())),
                          "paga el viernes");
    inv_sale_set_transient_receipt_has_debt_payment(sale.get(), 1);
    inv_sale_add_line(sale.get(), line(polo, 3));
    ASSERT_EQ(save(sale.get()).result, 1);

    // The customer's note is taken from the debt payment's notes.
    EXPECT_EQ(scalar("select current_debt || ' ' || note from customers where id = " + customer),
              "30 paga el viernes");
    // The first ledger row has type 1 with debt_amount 0 and debt_balance 30. The annulment adds a
    // type 2 row with amount 30 and balance 0.
    EXPECT_EQ(scalar("select customer_id || ' ' || receipt_id || ' ' || payment_id || ' ' || "
                     "debt_amount || ' ' || debt_balance || ' ' || type from "
                     "customer_debt_balances"),
              customer + " " + scalar("select id from receipts") + " " +
                  scalar("select id from payments") + " 0 30 1");

    const std::string id = INV_SALE_ID(sale.get());
    SalePtr loaded = stored_sale(id);
    const Saved annulled = annul(loaded.get());
    ASSERT_EQ(annulled.result, 1);
    EXPECT_EQ(annulled.err, errNone);
    EXPECT_EQ(scalar("select current_debt || ' ' || note from customers where id = " + customer),
              "0 paga el viernes");
    EXPECT_EQ(scalar("select debt_amount || ' ' || debt_balance || ' ' || type from "
                     "customer_debt_balances order by id desc limit 1"),
              "30 0 2");
    EXPECT_EQ(scalar("select status from sale_documents"), "A");
    EXPECT_EQ(scalar("select status from receipts"), "A");
    EXPECT_EQ(scalar("select group_concat(status) from payments"), "A");
    EXPECT_EQ(stock(polo), "5/0");
    // The annulment writes an N row that puts the 3 units back: 2->5.
    EXPECT_EQ(kardex(polo), "S 3/0 5->2 0->0\n"
                            "N 3/0 2->5 0->0\n");
    // The annulment takes no receipt, opens nothing and keeps the session.
    EXPECT_EQ(count("receipts"), 1);
    EXPECT_EQ(count("pos_terminals"), 1);
}

// The customer already owes 0.10. The debt is printed with two decimals so it can be compared as
// text, and only one ledger row is expected.
TEST_F(SaleSaveTest, DebtPaymentIsCountedOnceAndInCents) {
    const std::string polo = add_store_product("Polo", 5, 0);
    const std::string owing = add_customer("Lucho", "0.10");
    SalePtr sale = new_sale(owing, {{DB_LUT_PAYMENT_TYPE_INCREASE_DEBT, "0.20"},
                                    {DB_LUT_PAYMENT_TYPE_INCREASE_DEBT, "5.00"}});
    inv_sale_set_transient_receipt_has_debt_payment(sale.get(), 1);
    inv_sale_add_line(sale.get(), line(polo, 1));
    ASSERT_EQ(save(sale.get()).result, 1);
    EXPECT_EQ(scalar("select printf('%.2f', current_debt) from customers where id = " + owing),
              "0.30");
    EXPECT_EQ(count("customer_debt_balances"), 1);
}

TEST_F(SaleSaveTest, FailedDebtUpdateFailsTheSaleAndRollsItBack) {
    const std::string polo = add_store_product("Polo", 5, 0);
    // This trigger aborts every insert into the ledger, so the debt step fails inside the sale's
    // transaction.
    exec("create trigger no_ledger before insert on customer_debt_balances begin select "
         "raise(abort, 'ledger closed'); end");
    SalePtr sale = new_sale(customer, {{DB_LUT_PAYMENT_TYPE_INCREASE_DEBT, "30.00"}});
    inv_sale_set_transient_receipt_has_debt_payment(sale.get(), 1);
    inv_sale_add_line(sale.get(), line(polo, 1));

    testing::internal::CaptureStderr();
    const Saved saved = save(sale.get());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(saved.result, 0);
    EXPECT_EQ(saved.err, contrErrorClass);
    EXPECT_EQ(store.error_text(), "Sale the customer's debt was not updated");
    expect_nothing_stored();
    // current_debt stays null, and ifnull shows it as "-".
    EXPECT_EQ(scalar("select ifnull(current_debt, '-') from customers where id = " + customer),
              "-");
    EXPECT_EQ(stock(polo), "5/0");
}

// The limit is read inside the save: another till's credit sale a moment
// before counts, a customer without a limit buys nothing on credit, and a
// payment on credit counts whether or not the window marked the sale.
TEST_F(SaleSaveTest, CreditSaleIsHeldToTheCustomersLimitAsStoredWhenItSaves) {
    // Each case sells 3 units of 10.00 to a new customer with the given limit, after setting a
    // debt as another till would. The sale is either stored or refused with the limit message.
    const std::string polo = add_store_product("Polo", 20, 0);
    const struct {
        const char *name;
        const char *debt;
        const char *limit;
        const char *amount;
        bool marked;
        const char *refusal; // null: the sale is stored
    } cases[] = {
        {"up to the limit", "70.00", "100", "30.00", true, nullptr},
        {"unmarked, within", "0", "100", "30.00", false, nullptr},
        {"a cent over", "70.01", "100", "30.00", true,
         "owes 70.01 of a limit of 100.00 and cannot owe 30.00 more"},
        {"unmarked, over", "90", "100", "30.00", false,
         "owes 90.00 of a limit of 100.00 and cannot owe 30.00 more"},
        {"no limit", "0", "0", "10.00", true,
         "owes 0.00 of a limit of 0.00 and cannot owe 10.00 more"},
        {"nothing on credit", "0", "100", "0.00", true,
         "owes 0.00 of a limit of 100.00 and cannot owe 0.00 more"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string buyer = add_customer(c.name, "0", c.limit);
        // Three units of 10.00: the amount on credit, the rest in cash.
        const std::string cash = money_format_cents(3000 - money_cents_or_zero(c.amount));
        // The credit amount plus cash always comes to 30.00. For example, 30.00 on credit leaves
        // "0.00" in cash, and 10.00 leaves "20.00".
        SalePtr sale = new_sale(buyer, {{DB_LUT_PAYMENT_TYPE_INCREASE_DEBT, c.amount},
                                        {DB_LUT_PAYMENT_TYPE_CASH, cash.c_str()}});
        inv_sale_add_line(sale.get(), line(polo, 3));
        inv_sale_set_transient_receipt_has_debt_payment(sale.get(), c.marked ? 1 : 0);
        // Another till's credit sale has just raised the debt.
        exec("update customers set current_debt = " + std::string(c.debt) + " where id = " + buyer);
        const int sales = count("sale_documents");
        testing::internal::CaptureStderr();
        const Saved saved = save(sale.get());
        testing::internal::GetCapturedStderr();
        const std::string debt =
            scalar("select printf('%.2f', current_debt) from customers where id = " + buyer);
        // A stored sale raises the debt by exactly the amount. For example, 70.00 + 30.00 = 100.00
        // reaches the limit and is accepted.
        if (!c.refusal) {
            EXPECT_EQ(saved.result, 1);
            EXPECT_EQ(debt, money_format_cents(money_cents_or_zero(c.debt) +
                                               money_cents_or_zero(c.amount)));
            EXPECT_EQ(count("customer_debt_balances", "customer_id = " + buyer), 1);
            continue;
        }
        // A refused sale leaves the sale count, the debt and the ledger unchanged. A cent over the
        // limit is refused: 70.01 + 30.00 = 100.01 > 100.00. So are a limit of 0 and a credit
        // amount of 0.00.
        EXPECT_EQ(saved.result, 0);
        EXPECT_EQ(saved.err, contrSaleErrCreditLimitExceeded);
        EXPECT_EQ(store.error_text(),
                  "Sale on credit over the customer's limit: the customer with id=" + buyer + " " +
                      c.refusal);
        EXPECT_EQ(count("sale_documents"), sales);
        EXPECT_EQ(debt, money_format_cents(money_cents_or_zero(c.debt)));
        EXPECT_EQ(count("customer_debt_balances", "customer_id = " + buyer), 0);
    }
}

// A fixture for sales paid with credit notes. The notes are stored for sale id 77, and sales are
// built that hand them in by id before saving.
class SaleCreditNotePaymentTest : public SaleSaveTest {
  protected:
    std::string polo = add_store_product("Polo", 5, 0);
    std::string earlier_sale = "77";

    // Stores a credit note for the fixture customer, with a credit-note receipt and one issue
    // payment of the total, and returns the note's id.
    std::string stored_credit_note(const char *total) {
        CreditNotePtr note = make_credit_note(conn, earlier_sale.c_str(), total, customer.c_str());
        inv_credit_note_set_receipt(note.get(),
                                    make_receipt(conn, DB_LUT_RECEIPT_TYPE_CREDIT_NOTE).release());
        inv_receipt_add_payment(inv_credit_note_get_receipt(note.get()),
                                make_payment(conn, DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_ISSUE, total));
        EXPECT_EQ(inv_credit_note_save(note.get(), "1"), 1);
        return INV_CREDIT_NOTE_ID(note.get());
    }
    // A sale paying with the notes `ids` (handed in by id) and 1.00 cash; its
    // total is what they pay together.
    SalePtr sale_paid_with(std::initializer_list<std::string> ids, Err *err, int *filled) {
        SalePtr sale = new_sale(customer, {{DB_LUT_PAYMENT_TYPE_CASH, "1.00"}});
        inv_sale_add_line(sale.get(), line(polo, 1));
        for (const std::string &id : ids) {
            inv_credit_note_t note = inv_credit_note_alloc(conn);
            INV_CREDIT_NOTE_SET_ID(note, id.c_str());
            inv_sale_add_reverse_credit_note(sale.get(), note);
        }
        INV_SALE_SET_IS_CUSTOMER_CREDIT_CHARGED(sale.get(), "1");
        testing::internal::CaptureStderr();
        *filled = contr_sale_fill_credit_notes_payments_for_reverse(sale.get(), err);
        testing::internal::GetCapturedStderr();
        inv_receipt_t receipt = inv_sale_get_receipt(sale.get());
        long long paid = 0;
        for (int pos = 1; pos <= inv_receipt_get_payments_count(receipt); ++pos)
            paid += money_cents_or_zero(
                INV_PAYMENT_TOTAL(inv_receipt_get_payment_by_position(receipt, pos)));
        INV_SALE_SET_DERIVED_TOTAL(sale.get(), money_format_cents(paid).c_str());
        return sale;
    }
    // Lists each note's target sale in id order, with "-" for a note that has none.
    std::string targets() {
        return scalar("select group_concat(ifnull(sale_target_document_id, '-')) from (select "
                      "sale_target_document_id from credit_notes order by id)");
    }
};

TEST_F(SaleCreditNotePaymentTest, CreditNotesPayTheSaleAndItsAnnulmentFreesThem) {
    const std::string first = stored_credit_note("4.00");
    const std::string second = stored_credit_note("5.50");
    Err err = errNone;
    int filled = 0;
    SalePtr sale = sale_paid_with({first, second}, &err, &filled);
    ASSERT_EQ(filled, 1);
    // The receipt holds three payments: the 1.00 cash payment and one per note.
    EXPECT_EQ(inv_receipt_get_payments_count(inv_sale_get_receipt(sale.get())), 3);

    ASSERT_EQ(save(sale.get()).result, 1);
    const std::string id = INV_SALE_ID(sale.get());
    EXPECT_EQ(targets(), id + "," + id);
    // Payments of type '5' carry the note's id as document_id. SQLite shows their totals as 4 and
    // 5.5.
    EXPECT_EQ(scalar("select group_concat(document_id || ':' || total) from (select document_id, "
                     "total from payments where type = '5' order by id)"),
              first + ":4," + second + ":5.5");

    SalePtr loaded = stored_sale(id);
    ASSERT_EQ(annul(loaded.get()).result, 1);
    // Annulling the sale clears the target on both notes, so they can be used again.
    EXPECT_EQ(targets(), "-,-");
}

// A note already targeted at sale 12 is refused by the fill itself. filled starts at -1 so that a
// 0 shows the call really set it.
TEST_F(SaleCreditNotePaymentTest, CreditNoteAlreadyUsedIsRefusedWith271AndAddsNoPayment) {
    const std::string used = stored_credit_note("4.00");
    exec("update credit_notes set sale_target_document_id = 12 where id = " + used);
    Err err = errNone;
    int filled = -1;
    SalePtr sale = sale_paid_with({used}, &err, &filled);
    EXPECT_EQ(filled, 0);
    EXPECT_EQ(err, contrSaleErrNotValidCreditNoteForReversing);
    EXPECT_EQ(store.error_text(), "Sale invalid credit note to reverse. The doc with id=" + used +
                                      " has been reversed before to 12");
    // No payment was added for the refused note, so only the cash payment is left.
    EXPECT_EQ(inv_receipt_get_payments_count(inv_sale_get_receipt(sale.get())), 1);
}

// A note free when the window handed it in, and taken or annulled before the
// sale saves (another till): the sale is refused inside its transaction and
// stores nothing; the note keeps what the database says.
TEST_F(SaleCreditNotePaymentTest, CreditNoteTakenAfterItWasHandedInRefusesTheWholeSale) {
    const struct {
        const char *name;
        const char *meanwhile;
        const char *reason;
        const char *target;
    } cases[] = {
        {"taken by another sale", "sale_target_document_id = 12", " has been reversed before to 12",
         "12"},
        {"annulled", "status = 'A'", " is annulled", "-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string free_note = stored_credit_note("2.00");
        const std::string note = stored_credit_note("4.00");
        Err err = errNone;
        int filled = 0;
        SalePtr sale = sale_paid_with({free_note, note}, &err, &filled);
        ASSERT_EQ(filled, 1);
        // The second note changes after the fill has accepted it, the way another till could
        // change it before this sale saves.
        exec("update credit_notes set " + std::string(c.meanwhile) + " where id = " + note);
        const int sales = count("sale_documents");
        const int payments = count("payments");
        const int kardex_rows = count("kardex");
        testing::internal::CaptureStderr();
        const Saved saved = save(sale.get());
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved.result, 0);
        EXPECT_EQ(saved.err, contrSaleErrNotValidCreditNoteForReversing);
        EXPECT_EQ(store.error_text(),
                  "Sale invalid credit note to reverse. The doc with id=" + note + c.reason);
        EXPECT_EQ(count("sale_documents"), sales);
        EXPECT_EQ(count("payments"), payments);
        EXPECT_EQ(count("kardex"), kardex_rows);
        EXPECT_EQ(stock(polo), "5/0");
        // The first note was free and was taken by this sale before the refusal. It must be free
        // again after the rollback.
        EXPECT_EQ(scalar("select ifnull(sale_target_document_id, '-') from credit_notes where id "
                         "= " +
                         free_note),
                  "-")
            << "the note taken first in the sale is free again";
        EXPECT_EQ(scalar("select ifnull(sale_target_document_id, '-') from credit_notes where id "
                         "= " +
                         note),
                  c.target);
    }
}

// A stored sale saved again as a sale (a window saving twice, or the stored
// sale reloaded) is refused before anything is written: one sale, its stock
// taken once.
TEST_F(SaleSaveTest, StoredSaleSavedAgainIsRefusedAndTakesNoStockTwice) {
    const std::string polo = add_store_product("Polo", 5, 0);
    SalePtr sale = new_sale(customer);
    inv_sale_add_line(sale.get(), line(polo, 1));
    ASSERT_EQ(save(sale.get()).result, 1);
    const std::string id = INV_SALE_ID(sale.get());
    SalePtr reloaded = stored_sale(id);

    testing::internal::CaptureStderr();
    // Both the object just saved and a freshly loaded copy of it must be refused with the same
    // text.
    for (inv_sale_t again : {sale.get(), reloaded.get()}) {
        const Saved refused = save(again);
        EXPECT_EQ(refused.result, 0);
        EXPECT_EQ(refused.err, contrErrorClass);
        EXPECT_EQ(store.error_text(), "the sale with id=" + id +
                                          " is stored already: saving it again would store it "
                                          "and move its stock twice");
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(stock(polo), "4/0");
    EXPECT_EQ(count("sale_documents"), 1);
    EXPECT_EQ(count("sale_document_line_items"), 1);
    EXPECT_EQ(count("kardex", "transaction_type = 'S'"), 1);
    EXPECT_EQ(count("receipts"), 1);
    EXPECT_EQ(count("payments"), 1);
}

TEST_F(SaleSaveTest, AnnulmentIsRefusedForReturnsSettlementsAndSalesAlreadyAnnulled) {
    const std::string polo = add_store_product("Polo", 5, 0);
    SalePtr sale = new_sale(customer);
    inv_sale_add_line(sale.get(), line(polo, 2));
    ASSERT_EQ(save(sale.get()).result, 1);
    const std::string id = INV_SALE_ID(sale.get());

    // A standing credit note (status C) whose source is this sale blocks the annulment, and the
    // exact message is printed to stderr.
    exec("insert into credit_notes (sale_source_document_id, customer_id, status) values (" + id +
         ", " + customer + ", 'C')");
    SalePtr loaded = stored_sale(id);
    testing::internal::CaptureStderr();
    Saved refused = annul(loaded.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Sale NULLING has 1 devolution\n");
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.err, contrSaleErrHasDevolution);
    // Annulling that note removes the first obstacle, so the next attempt reaches the consigned
    // check.
    exec("update credit_notes set status = 'A'");

    // A consigned row with status C for this sale blocks the annulment next.
    exec("insert into sale_docli_consigned_operli (sale_document_id, status) values (" + id +
         ", 'C')");
    testing::internal::CaptureStderr();
    refused = annul(loaded.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Sale NULLING has 1 issues\n");
    EXPECT_EQ(refused.err, contrSaleErrIsAnIssuePart);
    exec("delete from sale_docli_consigned_operli");
    // After both refusals the sale is still standing, and 3 units remain sold.
    EXPECT_EQ(scalar("select status from sale_documents"), "C");
    EXPECT_EQ(stock(polo), "3/0");

    // The third attempt succeeds and puts the 2 units back: 3 + 2 = 5.
    ASSERT_EQ(annul(loaded.get()).result, 1);
    EXPECT_EQ(stock(polo), "5/0");
    // A second annulment of the same sale (a stale window) puts nothing back twice.
    SalePtr stale = stored_sale(id);
    testing::internal::CaptureStderr();
    refused = annul(stale.get());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(refused.result, 0);
    EXPECT_EQ(refused.err, contrErrorClass);
    EXPECT_EQ(store.error_text(),
              "Sale NULLING the sale with id=" + id + " is not a standing sale");
    EXPECT_EQ(stock(polo), "5/0");
    // Only one N kardex row exists, so the stale annulment wrote no second return of stock.
    EXPECT_EQ(count("kardex", "transaction_type = 'N'"), 1);
}

} // namespace
