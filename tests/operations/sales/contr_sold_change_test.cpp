// The product exchange: goods brought back go onto the shop floor, goods taken
// come off it, two ledger rows "E" per line; a refused exchange stores nothing,
// and no exchange brings back more than was sold.

#include "operations/sales/contr_sold_change.h"

#include <gtest/gtest.h>

#include "operations/sales/sale_ops_test_support.h"

namespace {

using SoldChangePtr = Owned<inv_sold_change_s, inv_sold_change_free>;

class ProductExchangeTest : public SaleStore {
  protected:
    std::string customer = add_customer("Rosa");
    std::string brought = add_store_product("Polo M", 0, 0);
    std::string taken = add_store_product("Polo L", 2, 4);

    // Sale 5 sold ten of the brought goods on its line 9.
    ProductExchangeTest() {
        exec("insert into sale_documents (id, status) values (5, 'C'), (6, 'C')");
        exec("insert into sale_document_line_items (id, sale_document_id, "
             "store_product_detail_id, product_quantity) values (9, 5, " +
             brought + ", 10), (10, 6, " + brought + ", 10)");
    }

    SoldChangePtr exchange(int quantity, int from_backroom = 0, const char *customer_id = nullptr) {
        SoldChangePtr change(inv_sold_change_alloc(conn));
        inv_sold_change_set_new_instance(change.get());
        INV_SOLD_CHANGE_SET_SALE_DOCUMENT_ID(change.get(), "5");
        INV_SOLD_CHANGE_SET_DATE(change.get(), "2024-03-02");
        INV_SOLD_CHANGE_SET_IS_GIFT(change.get(), "0");
        INV_SOLD_CHANGE_SET_CUSTOMER_ID(change.get(), customer_id ? customer_id : customer.c_str());
        inv_sold_change_line_t line = inv_sold_change_line_alloc(conn);
        INV_SOLD_CHANGE_LINE_SET_SALE_DOCUMENT_LINE_ID(line, "9");
        INV_SOLD_CHANGE_LINE_SET_SOURCE_STORE_PRODUCT_DETAIL_ID(line, brought.c_str());
        INV_SOLD_CHANGE_LINE_SET_TARGET_STORE_PRODUCT_DETAIL_ID(line, taken.c_str());
        INV_SOLD_CHANGE_LINE_SET_TARGET_PRODUCT_QUANTITY(line, std::to_string(quantity).c_str());
        inv_sold_change_line_set_transient_backroom_qty_to_transfer(line, from_backroom);
        inv_sold_change_add_line(change.get(), line);
        if (from_backroom > 0) inv_sold_change_set_stock_transfers(change.get());
        return change;
    }
    int save(inv_sold_change_t change, Err *err) {
        // Saving writes to stderr; the text is captured and dropped so the test output stays
        // readable.
        testing::internal::CaptureStderr();
        const int result = contr_sale_save_sold_change(change, cashier, err);
        testing::internal::GetCapturedStderr();
        return result;
    }
    void expect_nothing_stored() {
        for (const char *table :
             {"sold_changes", "sold_change_line_items", "kardex", "stock_transfers"})
            EXPECT_EQ(count(table), 0) << table;
        EXPECT_EQ(stock(brought), "0/0");
        EXPECT_EQ(stock(taken), "2/4");
    }
};

TEST_F(ProductExchangeTest, ExchangeMovesBothStoreProductsWithTwoRowsE) {
    SoldChangePtr change = exchange(1);
    Err err = errNone;
    ASSERT_EQ(save(change.get(), &err), 1);
    EXPECT_EQ(err, errNone);
    // Brought rises from 0 to 1 on the floor and taken falls from 2 to 1, while both back-room
    // figures stay as they were.
    EXPECT_EQ(stock(brought), "1/0");
    EXPECT_EQ(stock(taken), "1/4");
    EXPECT_EQ(kardex(brought), "E 1/0 0->1 0->0\n");
    EXPECT_EQ(kardex(taken), "E 1/0 2->1 4->4\n");
    const std::string id = INV_SOLD_CHANGE_ID(change.get());
    // Both E rows point back to the stored exchange through its id.
    EXPECT_EQ(count("kardex", "source_document_id = " + id), 2);
    // The line keeps the id of the kardex row for the taken product, which is looked up to confirm
    // that the row belongs to taken and not to brought.
    inv_sold_change_line_t line = inv_sold_change_get_line_by_position(change.get(), 1);
    EXPECT_EQ(scalar("select store_product_detail_id from kardex where id = " +
                     std::to_string(inv_sold_change_line_get_transient_kardex_id_for_target(line))),
              taken);
    EXPECT_EQ(count("receipts"), 0); // no money moves
}

TEST_F(ProductExchangeTest, ExchangeAlreadyStoredIsRefusedAndMovesNothingTwice) {
    SoldChangePtr change = exchange(1);
    Err err = errNone;
    ASSERT_EQ(save(change.get(), &err), 1);
    // The same record, now carrying its id, is saved a second time; the refusal must leave the
    // stock and the row counts exactly as the first save left them.
    EXPECT_EQ(save(change.get(), &err), 0);
    EXPECT_EQ(err, contrErrorClass);
    EXPECT_EQ(store.error_text(),
              "the product exchange with id=" + std::string(INV_SOLD_CHANGE_ID(change.get())) +
                  " is stored already: saving it again would store it and "
                  "move its stock twice");
    EXPECT_EQ(stock(brought), "1/0");
    EXPECT_EQ(stock(taken), "1/4");
    EXPECT_EQ(count("sold_changes"), 1);
    EXPECT_EQ(count("kardex"), 2);
}

TEST_F(ProductExchangeTest, ExchangeBringsTheTakenGoodsFromTheBackRoomFirst) {
    SoldChangePtr change = exchange(4, 2);
    Err err = errNone;
    ASSERT_EQ(save(change.get(), &err), 1);
    // Taken had 2 on the floor, so 2 come from the back room (4->2) to make 4, and then all 4
    // leave the floor, ending at 0/2; the F row comes before the E row.
    EXPECT_EQ(stock(taken), "0/2");
    EXPECT_EQ(kardex(taken), "F 2/2 2->4 4->2\n"
                             "E 4/0 4->0 2->2\n");
    // The transfer is stored with the type, status and source document type shown, and names this
    // exchange as its source.
    EXPECT_EQ(scalar("select type || status || source_document_type || source_document_id from "
                     "stock_transfers where id = " +
                     std::string(inv_sold_change_get_transient_stock_transfer_id(change.get()))),
              "FPE" + std::string(INV_SOLD_CHANGE_ID(change.get())));
}

TEST_F(ProductExchangeTest, RefusedExchangeStoresNothingAndCanBeSavedOnceCorrected) {
    Err err = errNone;
    SoldChangePtr nobody = exchange(1);
    INV_SOLD_CHANGE_SET_CUSTOMER_ID(nobody.get(), nullptr);
    EXPECT_EQ(save(nobody.get(), &err), 0);
    EXPECT_EQ(err, contrSaleSoldChangeErrCustomerNotPresent);
    EXPECT_EQ(store.error_text(), "Sold Change does not have customer");
    expect_nothing_stored();

    err = errNone;
    // Seven exceed both the 2 on the floor and the 6 held in all, and no back-room transfer is
    // asked for, so the save is refused and the line is flagged out of stock.
    SoldChangePtr short_change = exchange(7);
    EXPECT_EQ(save(short_change.get(), &err), 0);
    EXPECT_EQ(err, contrSaleSoldChangeErrNotEnoughStock);
    EXPECT_EQ(inv_sold_change_line_get_transient_out_of_stock(
                  inv_sold_change_get_line_by_position(short_change.get(), 1)),
              1);
    expect_nothing_stored();

    // The window lowers the quantity and saves the same record again.
    INV_SOLD_CHANGE_LINE_SET_TARGET_PRODUCT_QUANTITY(
        inv_sold_change_get_line_by_position(short_change.get(), 1), "2");
    err = errNone;
    ASSERT_EQ(save(short_change.get(), &err), 1);
    EXPECT_EQ(count("sold_changes"), 1);
    EXPECT_EQ(count("sold_change_line_items",
                    "sold_change_id = " + std::string(INV_SOLD_CHANGE_ID(short_change.get()))),
              1);
    EXPECT_EQ(stock(taken), "0/4");
}

TEST_F(ProductExchangeTest, NoExchangeBringsBackMoreThanIsLeftOfTheSoldLine) {
    exec("update sale_document_line_items set product_quantity = 3 where id = 9");
    Err err = errNone;
    SoldChangePtr first = exchange(1);
    ASSERT_EQ(save(first.get(), &err), 1);
    // The refused cases come first, because the counts checked inside the loop assume that only
    // the first exchange is stored; the one accepted case must stay last.
    const struct {
        int quantity;
        const char *sale;
        const char *sale_line;
        int saved;
    } cases[] = {
        {3, "5", "9", 0}, // 1 of the 3 exchanged before: 2 left
        {0, "5", "9", 0},  {-1, "5", "9", 0}, {1, "6", "9", 0}, // a line of another sale
        {1, "5", "10", 0}, {1, "5", "9", 1},
    };
    for (const auto &c : cases) {
        SoldChangePtr change = exchange(c.quantity);
        INV_SOLD_CHANGE_SET_SALE_DOCUMENT_ID(change.get(), c.sale);
        INV_SOLD_CHANGE_LINE_SET_SALE_DOCUMENT_LINE_ID(
            inv_sold_change_get_line_by_position(change.get(), 1), c.sale_line);
        err = errNone;
        EXPECT_EQ(save(change.get(), &err), c.saved) << c.quantity << " of " << c.sale_line;
        if (c.saved) continue;
        EXPECT_EQ(err, contrErrorClass);
        EXPECT_EQ(store.error_text(), LABEL_SOLD_CHANGE_BEYOND_THE_SOLD);
        EXPECT_EQ(count("sold_changes"), 1) << c.quantity;
        // Brought stays at the 1 returned by the first exchange.
        EXPECT_EQ(stock(brought), "1/0") << c.quantity;
    }
}

} // namespace
