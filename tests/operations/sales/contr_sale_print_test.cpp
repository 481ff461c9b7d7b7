// The ticket of a sale: numbered inside the sale's transaction, printed after
// its commit to the configured port (a temporary file here), and a print that
// fails leaves the sale stored.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "entities/notes/inv_resource.h"
#include "operations/sales/contr_sale.h"
#include "operations/sales/sale_ops_test_support.h"
#include "receipt/printing/contr_print.h"
#include "support/escpos_decode.h"

namespace {

using namespace std::string_literals;

class SalePrintTest : public SaleStore {
  protected:
    std::string customer = add_customer("Rosa");
    std::string polo = add_store_product("Polo", 9, 0);
    // The port path includes the process id so that test processes running at the same time each
    // write to their own file. TearDown removes it.
    std::string port = "/tmp/tendalux-sale-ticket-" + std::to_string(getpid());
    // The property set is read from the store's database. SetUp and switch_printing_on write their
    // settings into it.
    properties_set_t props = store.db.properties();

    // A receipt size of 8 and the prefix "B" produce the complete numbers the tests expect: number
    // 1 becomes "B" followed by the number padded to eight digits, "B00000001".
    void SetUp() override {
        properties_list_set(props, "till_receipt_size", "8");
        properties_list_set(props, "till_receipt_prefix", "B");
    }
    // If no ticket was printed the port file was never created. std::remove then just fails, so
    // TearDown also works for the printing-off tests.
    void TearDown() override { std::remove(port.c_str()); }

    // Printing stays off until this runs. It turns printing on, sets the epson printer type whose
    // ESC/POS bytes escpos_decode reads back, and sets the port.
    void switch_printing_on(const std::string &port_name) {
        properties_list_set(props, "machine_is_printing", "true");
        properties_list_set(props, "machine_printer_type", "epson");
        properties_list_set(props, "machine_printer_port", port_name.c_str());
    }
    // Saves the text as the printer ticket template resource, expects the save to return 1, and
    // frees the resource whether or not it succeeded.
    void store_template(const std::string &text) {
        inv_resource_t rsc = inv_resource_alloc(conn);
        inv_resource_set_new_instance(rsc);
        INV_RESOURCE_SET_NAME(rsc, PRINTER_TICKET_TEMPLATE);
        INV_RESOURCE_SET_TYPE(rsc, RESOURCE_TYPE_TEMPLATE);
        INV_RESOURCE_SET_VALUE(rsc, text.c_str());
        EXPECT_EQ(inv_resource_save(rsc, "1"), 1);
        inv_resource_free(rsc);
    }
    void store_example_template() {
        store_template(read_file_bytes(std::string(TENDALUX_SOURCE_DIR) +
                                       "/tests/receipt/printing/data/printer_ticket.tpl"));
    }

    // Builds a sale to the fixture customer with one 10.00 cash payment and one line of polo. Only
    // the quantity changes from call to call.
    SalePtr sale_of(int quantity) {
        SalePtr sale = new_sale(customer, {{DB_LUT_PAYMENT_TYPE_CASH, "10.00"}});
        inv_sale_add_line(sale.get(), line(polo, quantity));
        return sale;
    }
    // The save's stderr output is captured and thrown away so it stays out of the test log. The
    // result and err are passed back unchanged.
    int save(inv_sale_t sale, Err *err) {
        testing::internal::CaptureStderr();
        const int result = contr_sale_save(sale, cashier, err);
        testing::internal::GetCapturedStderr();
        return result;
    }
};

// machine_is_printing is never set here. Both number columns must stay null (ifnull turns each
// into "-"), and no ticket_numbers row is written.
TEST_F(SalePrintTest, PrintingOffStoresTheSaleWithoutNumberAndPrintsNothing) {
    SalePtr sale = sale_of(1);
    Err err = errNone;
    ASSERT_EQ(save(sale.get(), &err), 1);
    EXPECT_EQ(err, errNone);
    EXPECT_EQ(scalar("select ifnull(number, '-') || ifnull(complete_number, '-') from receipts"),
              "--");
    EXPECT_EQ(count("ticket_numbers"), 0);
    EXPECT_TRUE(read_file_bytes(port).empty());
}

// Two sales are saved in a row with printing on. Each gets the next number, and the complete
// number is the prefix plus the number padded to size 8.
TEST_F(SalePrintTest, NumberedSalesArePrintedAfterTheCommit) {
    store_example_template();
    switch_printing_on(port);
    Err err = errNone;
    SalePtr first = sale_of(1);
    ASSERT_EQ(save(first.get(), &err), 1);
    EXPECT_EQ(err, errNone);
    SalePtr second = sale_of(2);
    ASSERT_EQ(save(second.get(), &err), 1);
    EXPECT_EQ(err, errNone);

    EXPECT_EQ(scalar("select group_concat(number || ':' || complete_number) from (select number, "
                     "complete_number from receipts order by id)"),
              "1:B00000001,2:B00000002");
    // The port holds the second ticket, written after its commit.
    EXPECT_EQ(escpos_decode(read_file_bytes(port)),
              "[init][font A][size 1][bold]\"                 TICKET                 \"[/bold]\n"
              "[size 0]\"Fecha: 2024-03-01\"\n"
              "[size 0]\"Cliente: Rosa\"\n"
              "[size 0]\"Polo" +
                  std::string(26 + 5, ' ') +
                  "20.00\"\n"
                  "[size 1][bold]\"TOTAL\"[/bold]\"" +
                  std::string(29, ' ') + "10.00\"\n\n\n\n\n[cut]\n");
    // The saved sale records the cashier's user id as its creator.
    EXPECT_EQ(INV_SALE_CREATED_BY(second.get()), std::string(credentials_get_user_id(cashier)));
}

// /dev/full can be opened, but every write to it fails. The sale must still be stored with its
// number even though its ticket fails.
TEST_F(SalePrintTest, FailedTicketLeavesTheSaleCommittedWith277) {
    // A port that opens but takes no byte.
    switch_printing_on("/dev/full");
    // Each case gives a label for failure messages, says whether a template is stored first, and
    // gives the error text expected afterwards.
    struct Case {
        const char *what;
        bool with_template;
        const char *text;
    } cases[] = {
        {"printer refuses the bytes", true,
         "_contr_print_to_esc_pos: problem when writing on printer"},
        {"no template", false, "printer_ticket template is not present"},
    };
    for (const Case &test : cases) {
        // The resources table is emptied at the start of each case. This makes the no-template
        // case really have no template, whatever ran before it.
        exec("delete from resources");
        if (test.with_template) store_example_template();
        SalePtr sale = sale_of(1);
        Err err = errNone;
        // The save still returns 1, yet err reports contrSaleErrPrintingIssue. The sale row and
        // its numbered receipt are checked below.
        EXPECT_EQ(save(sale.get(), &err), 1) << test.what;
        EXPECT_EQ(err, contrSaleErrPrintingIssue) << test.what;
        EXPECT_EQ(store.error_text(), test.text) << test.what;
        EXPECT_EQ(count("sale_documents", "id = " + std::string(INV_SALE_ID(sale.get()))), 1)
            << test.what;
        EXPECT_EQ(count("receipts", "document_id = " + std::string(INV_SALE_ID(sale.get())) +
                                        " and number is not null"),
                  1)
            << test.what;
    }
    // One unit was sold in each of the two cases, out of 9 on the shop floor: 9 - 2 = 7, with 0 in
    // the back room.
    EXPECT_EQ(stock(polo), "7/0");
}

TEST_F(SalePrintTest, ReprintOfASaleStoredWithoutNumberPrintsZeros) {
    SalePtr sale = sale_of(1);
    Err err = errNone;
    ASSERT_EQ(save(sale.get(), &err), 1);
    // With printing off, a reprint returns 0 and leaves err at errNone.
    EXPECT_EQ(contr_sale_reprint_receipt(sale.get(), cashier, &err), 0); // printing off
    EXPECT_EQ(err, errNone);

    // This template prints only the print id, so the decoded output shows just that one text row.
    store_template("{\"ticket\":[\n{\"line\":{\"text\":[{\"content\":\"${ticket.info.print_id()}"
                   "\"}]}}\n]}\n");
    switch_printing_on(port);
    // The sale is loaded afresh with its receipt, the way the sale window loads it. The reprint
    // therefore works from stored rows and not from the object that was saved.
    SalePtr stored(inv_sale_alloc(conn));
    ASSERT_EQ(inv_sale_load(stored.get(), INV_SALE_ID(sale.get())), 1);
    inv_sale_set_receipt(stored.get(), inv_receipt_alloc(conn));
    ASSERT_EQ(inv_sale_load_receipt(stored.get()), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(contr_sale_reprint_receipt(stored.get(), cashier, &err), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, errNone);
    // The sale was stored without a number, so the print id is the prefix followed by eight zeros.
    EXPECT_EQ(escpos_decode(read_file_bytes(port)),
              "[init][font A][size 0]\"B00000000\"\n\n\n\n\n[cut]\n");
    // The reprint must not give the stored receipt a number.
    EXPECT_EQ(scalar("select ifnull(number, '-') from receipts"), "-"); // nothing written
}

} // namespace
