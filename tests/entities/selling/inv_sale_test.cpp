// Sales: a new sale saved whole (row, lines, receipt with merged payments),
// loaded back, annulled through its receipt; the printed receipt number; the
// lists of the exchange window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "entities/record/entity_lines.h"
#include "entities/selling/selling_test_support.h"
#include "foundation/config/properties.h"
#include "support/test_database.h"

namespace {

class SaleTest : public DatabaseTest {
  protected:
    // Sets the transaction date 20240301, which is written as 2024-03-01 in the sale and receipt
    // rows.
    void SetUp() override { bizcfg_set_transaction_date(db_.register_settings(), "20240301"); }

    // A sale paid with cash 10.00 (tendered 20.00) and cash 5.00.
    SalePtr paid_sale(const char *customer_id = "3") {
        SalePtr sale = make_sale(db_.conn(), customer_id);
        ReceiptPtr receipt = make_receipt(db_.conn());
        inv_receipt_add_payment(
            receipt.get(), make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CASH, "10.00", "20.00"));
        inv_receipt_add_payment(receipt.get(),
                                make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CASH, "5.00"));
        inv_sale_set_receipt(sale.get(), receipt.release());
        return sale;
    }

    // Saves a paid sale as user "2" and returns its id. EXPECT is used because ASSERT cannot be
    // used in a function returning a value.
    std::string saved_sale_id() {
        SalePtr sale = paid_sale();
        EXPECT_EQ(inv_sale_save(sale.get(), "2"), 1);
        return INV_SALE_GET_ID(sale.get());
    }
};

// One save writes the sale row, both lines and a receipt. The two cash payments become one payment
// of 15 whose tendered value is also 15, not the 20.00 entered.
TEST_F(SaleTest, NewSaleInsertsRowLinesAndReceiptWithMergedPayments) {
    SalePtr sale = paid_sale();
    ASSERT_EQ(inv_sale_save(sale.get(), "2"), 1);
    const std::string id = INV_SALE_GET_ID(sale.get());
    EXPECT_EQ(id, "1");
    EXPECT_NE(inv_sale_is_new_instance(sale.get()), 0); // still new after its save
    EXPECT_STREQ(INV_SALE_GET_CREATED_BY(sale.get()), "2");
    // The VAT of 2.29 and the total of 15 come from make_sale's lines. The coalesce gives 'unset'
    // only when ticket_number, reference and note are all NULL.
    EXPECT_EQ(db_.scalar("select customer_id || '|' || date(date) || '|' || derived_vat || '|' "
                         "|| derived_total || '|' || status || '|' || created_by || '|' || "
                         "coalesce(ticket_number, reference, note, 'unset') || '|' || "
                         "is_customer_credit_charged from sale_documents"),
              "3|2024-03-01|2.29|15|C|2|unset|0");
    // Lines get ids 1 and 2 in the order added: Polo azul with quantity 2 for 10, and Gorra with
    // quantity 1 for 5.
    EXPECT_EQ(db_.scalar("select group_concat(id || ':' || sale_document_id || ':' || "
                         "store_product_detail_id || ':' || product_name || ':' || "
                         "product_quantity || ':' || derived_total, ' ') from "
                         "sale_document_line_items"),
              "1:1:11:Polo azul:2:10 2:1:12:Gorra:1:5");
    EXPECT_EQ(db_.scalar("select type || '|' || date(date) || '|' || document_id || '|' || "
                         "customer_id || '|' || status from receipts"),
              "1|2024-03-01|1|3|C");
    EXPECT_EQ(db_.scalar("select count(*) || '|' || type || '|' || total || '|' || tendered from "
                         "payments"),
              "1|1|15|15");
}

TEST_F(SaleTest, SaleWithoutCustomerLeavesTheColumnOut) {
    SalePtr sale = paid_sale(nullptr);
    ASSERT_EQ(inv_sale_save(sale.get(), "2"), 1);
    EXPECT_EQ(db_.scalar("select coalesce(customer_id, 'null') from sale_documents"), "null");
    EXPECT_EQ(db_.scalar("select coalesce(customer_id, 'null') from receipts"), "null");
}

// A loaded sale is no longer new and has its lines, but its receipt stays null until
// inv_sale_load_receipt is called.
TEST_F(SaleTest, LoadedSaleHasItsLinesInIdOrderAndItsReceiptOnRequest) {
    const std::string id = saved_sale_id();
    SalePtr loaded(inv_sale_alloc(db_.conn()));
    ASSERT_EQ(inv_sale_load(loaded.get(), id.c_str()), 1);
    EXPECT_EQ(inv_sale_is_new_instance(loaded.get()), 0);
    EXPECT_STREQ(INV_SALE_GET_STATUS(loaded.get()), "C");
    ASSERT_EQ(inv_sale_get_lines_count(loaded.get()), 2);
    EXPECT_STREQ(INV_SALE_LINE_GET_PRODUCT_NAME(inv_sale_get_line_by_position(loaded.get(), 1)),
                 "Polo azul");
    EXPECT_STREQ(INV_SALE_LINE_GET_ID(inv_sale_get_line_by_position(loaded.get(), 2)), "2");
    EXPECT_EQ(inv_sale_get_receipt(loaded.get()), nullptr);
    EXPECT_EQ(inv_sale_get_transient_has_credit_notes(loaded.get()), 0);

    ASSERT_EQ(inv_sale_load_receipt(loaded.get()), 1);
    EXPECT_EQ(inv_receipt_get_payments_count(inv_sale_get_receipt(loaded.get())), 1);

    // A sale row without lines loads its columns but gives 0.
    db_.exec("insert into sale_documents (date, status) values ('2024-03-01', 'C')");
    SalePtr bare(inv_sale_alloc(db_.conn()));
    // Row 2 has no lines, so the load returns 0 even though it filled the status. A missing id 99
    // also returns 0.
    EXPECT_EQ(inv_sale_load(bare.get(), "2"), 0);
    EXPECT_STREQ(INV_SALE_GET_STATUS(bare.get()), "C");
    EXPECT_EQ(inv_sale_load(bare.get(), "99"), 0);
}

// Saving a loaded sale whose receipt is loaded and whose status is cancelled writes 'A' into the
// sale, its receipt and both payments. The lines are left in place.
TEST_F(SaleTest, AnnulmentWritesTheStatusIntoSaleReceiptAndEveryPayment) {
    SalePtr sale = make_sale(db_.conn());
    ReceiptPtr receipt = make_receipt(db_.conn());
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "10.00"));
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "14", "5.00"));
    inv_sale_set_receipt(sale.get(), receipt.release());
    ASSERT_EQ(inv_sale_save(sale.get(), "2"), 1);

    SalePtr loaded(inv_sale_alloc(db_.conn()));
    ASSERT_EQ(inv_sale_load(loaded.get(), "1"), 1);
    ASSERT_EQ(inv_sale_load_receipt(loaded.get()), 1);
    INV_SALE_SET_STATUS(loaded.get(), SALE_STATUS_CANCELLED);
    ASSERT_EQ(inv_sale_save(loaded.get(), "8"), 1);
    EXPECT_EQ(db_.scalar("select status || updated_by from sale_documents"), "A8");
    EXPECT_EQ(db_.scalar("select status from receipts"), "A");
    EXPECT_EQ(db_.scalar("select group_concat(status, '') from payments"), "AA");
    EXPECT_EQ(db_.scalar("select count(*) from sale_document_line_items"), "2");
}

// A standing stored sale saved again writes only updated_by. "C158" means status C, total 15, user
// 8, and the receipt's 'A' stays in memory.
TEST_F(SaleTest, StoredStandingSaleWritesOnlyItsOwnRowEvenWithAReceipt) {
    const std::string id = saved_sale_id();
    SalePtr loaded(inv_sale_alloc(db_.conn()));
    ASSERT_EQ(inv_sale_load(loaded.get(), id.c_str()), 1);
    ASSERT_EQ(inv_sale_load_receipt(loaded.get()), 1);
    INV_RECEIPT_SET_STATUS(inv_sale_get_receipt(loaded.get()), "A");
    INV_SALE_SET_DERIVED_TOTAL(loaded.get(), "99.00");
    ASSERT_EQ(inv_sale_save(loaded.get(), "8"), 1);
    EXPECT_EQ(db_.scalar("select status || derived_total || updated_by from sale_documents"),
              "C158");
    EXPECT_EQ(db_.scalar("select status from receipts"), "C");
    EXPECT_EQ(db_.scalar("select count(*) from sale_document_line_items"), "2");
}

TEST_F(SaleTest, ReceiptLoadFailsWithoutARowAndWhenItsQueryCannotRun) {
    const std::string id = saved_sale_id();
    SalePtr loaded(inv_sale_alloc(db_.conn()));
    ASSERT_EQ(inv_sale_load(loaded.get(), id.c_str()), 1);
    // Receipt load matches on document_id, so moving the receipt to document 77 leaves nothing to
    // load and gives 0.
    db_.exec("update receipts set document_id = 77");
    EXPECT_EQ(inv_sale_load_receipt(loaded.get()), 0);
    db_.exec("drop table receipts");
    inv_sale_set_receipt(loaded.get(), make_receipt(db_.conn()).release());
    // When the query fails because the table is gone, load_receipt returns 0 and keeps the receipt
    // already attached.
    EXPECT_EQ(inv_sale_load_receipt(loaded.get()), 0);
    EXPECT_NE(inv_sale_get_receipt(loaded.get()), nullptr); // left as it was
}

TEST_F(SaleTest, LineThatCannotBeSavedStopsTheSaleAndItsReceipt) {
    SalePtr sale = paid_sale();
    // A quantity of "dos" makes the line insert fail. Save returns 0 and writes no lines and no
    // receipt.
    INV_SALE_LINE_SET_PRODUCT_QUANTITY(inv_sale_get_line_by_position(sale.get(), 1), "dos");
    EXPECT_EQ(inv_sale_save(sale.get(), "2"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from sale_document_line_items"), "0");
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0");
}

// Saving a loaded sale line returns 1 but writes nothing, so the stored quantity stays 2.
TEST_F(SaleTest, StoredSaleLineIsNeverWritten) {
    saved_sale_id();
    Owned<inv_sale_line_s, inv_sale_line_free> line(inv_sale_line_alloc(db_.conn()));
    ASSERT_EQ(inv_sale_line_load(line.get(), "1"), 1);
    INV_SALE_LINE_SET_PRODUCT_QUANTITY(line.get(), "9");
    EXPECT_EQ(inv_sale_line_save(line.get()), 1);
    EXPECT_EQ(db_.scalar("select product_quantity from sale_document_line_items where id = 1"),
              "2");
}

// The print id is the prefix followed by the number left-padded with zeros to the size. Size 2,
// shorter than "42", or no size gives no padding, and a null prefix adds nothing. It is composed
// once per sale: changing the number to 43 keeps the first result.
TEST_F(SaleTest, PrintedReceiptNumberIsPrefixZerosAndNumberComposedOnce) {
    struct Case {
        const char *size;
        const char *prefix;
        const char *expected;
    } cases[] = {
        {"8", "B", "B00000042"},
        {"2", "B", "B42"},
        {nullptr, "B", "B42"},
        {"5", nullptr, "00042"},
    };
    for (const Case &c : cases) {
        properties_set_t properties = properties_list_alloc();
        properties_list_set(properties, "till_receipt_size", c.size);
        properties_list_set(properties, "till_receipt_prefix", c.prefix);
        objects_set<&properties_list_free>(db_.objects(), properties);
        SalePtr sale = paid_sale();
        EXPECT_EQ(inv_sale_get_print_id(sale.get()), nullptr); // no number yet
        INV_RECEIPT_SET_NUMBER(inv_sale_get_receipt(sale.get()), "42");
        const char *print_id = inv_sale_get_print_id(sale.get());
        ASSERT_NE(print_id, nullptr);
        EXPECT_STREQ(print_id, c.expected);
        INV_RECEIPT_SET_NUMBER(inv_sale_get_receipt(sale.get()), "43");
        EXPECT_STREQ(inv_sale_get_print_id(sale.get()), c.expected);
    }
}

// Lookup compares store product id strings and returns the first match. Two lines share id 11, so
// the lookup returns Polo azul, added by make_sale before Polo rojo.
TEST_F(SaleTest, LineLookupGivesTheFirstLineOfAStoreProduct) {
    SalePtr sale = make_sale(db_.conn());
    inv_sale_line_t third = make_sale_line(db_.conn(), "11", "Polo rojo", "1", "5", "0.76", "5");
    inv_sale_add_line(sale.get(), third);
    EXPECT_STREQ(INV_SALE_LINE_GET_PRODUCT_NAME(inv_sale_get_line(sale.get(), "11")), "Polo azul");
    EXPECT_EQ(inv_sale_get_line(sale.get(), "99"), nullptr);
    EXPECT_EQ(inv_sale_get_line(nullptr, "11"), nullptr);
}

TEST_F(SaleTest, ExchangeListsGiveLineIdsAndChosenLinesInIdOrder) {
    // Seven lines for sale 1 are inserted before its row exists. The row added next gets id 1, so
    // the load finds all seven.
    for (int i = 0; i < 7; ++i)
        db_.exec("insert into sale_document_line_items (sale_document_id, product_name) values (1, "
                 "'art" +
                 std::to_string(i + 1) + "')");
    SalePtr sale(inv_sale_alloc(db_.conn()));
    db_.exec("insert into sale_documents (date, status) values ('2024-03-01', 'C')");
    ASSERT_EQ(inv_sale_load(sale.get(), "1"), 1);

    Owned<lomi_list_s, lomi_list_free> ids(lomi_list_alloc(std::free));
    // Appends every line id of the sale as a string: seven ids, with position 7 holding "7".
    inv_sale_get_sold_items_for_product_exchange_helper(sale.get(), ids.get());
    ASSERT_EQ(lomi_list_get_size(ids.get()), 7);
    EXPECT_STREQ(static_cast<const char *>(lomi_list_search_by_position(ids.get(), 7)), "7");

    // The chosen ids are given as 7 then 3, yet the lines come back as art3 then art7, so they are
    // fetched in id order.
    Owned<lomi_list_s, lomi_list_free> chosen(lomi_list_alloc(std::free));
    lomi_list_insert_tail(chosen.get(), strdup("7"));
    lomi_list_insert_tail(chosen.get(), strdup("3"));
    Owned<lomi_list_s, lomi_list_free> lines(lomi_list_alloc(entity_killer<&inv_sale_line_free>));
    ASSERT_EQ(inv_sale_get_chosen_sold_items_for_product_exchange_helper(db_.conn(), chosen.get(),
                                                                         lines.get()),
              1);
    ASSERT_EQ(lomi_list_get_size(lines.get()), 2);
    EXPECT_STREQ(INV_SALE_LINE_GET_PRODUCT_NAME(
                     static_cast<inv_sale_line_t>(lomi_list_search_by_position(lines.get(), 1))),
                 "art3");
    EXPECT_STREQ(INV_SALE_LINE_GET_PRODUCT_NAME(
                     static_cast<inv_sale_line_t>(lomi_list_search_by_position(lines.get(), 2))),
                 "art7");

    // An id that is not a number runs nothing and leaves the list alone.
    lomi_list_insert_tail(chosen.get(), strdup("1) or (1=1"));
    // One bad id fails the whole call, so even the two valid ids add no new lines and the size
    // stays 2.
    EXPECT_EQ(inv_sale_get_chosen_sold_items_for_product_exchange_helper(db_.conn(), chosen.get(),
                                                                         lines.get()),
              0);
    EXPECT_EQ(lomi_list_get_size(lines.get()), 2);
}

} // namespace
