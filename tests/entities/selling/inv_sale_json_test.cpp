// The sale receipt document: compared byte for byte with a kept golden file
// for a two-line sale, then the cases that change its members and its errors.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "entities/app_object_macros.h"
#include "entities/selling/selling_test_support.h"
#include "entities/users/inv_user.h"
#include "foundation/config/properties.h"
#include "foundation/json/json.h"
#include "support/test_database.h"

namespace {

// Reads the golden file from the source tree's test data in binary mode, so bytes are compared as
// stored. Trailing newlines are stripped, because the built document ends without one. A missing
// file yields an empty string, so the test fails on comparison.
std::string golden(const char *name) {
    std::ifstream file(std::string(TENDALUX_SOURCE_DIR) + "/tests/entities/selling/data/" + name,
                       std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    std::string text = content.str();
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

class SaleJsonTest : public DatabaseTest {
  protected:
    void SetUp() override {
        // Installs a fresh error bean, which last_error reads. The two customers get ids 1 and 2:
        // id 1 has debt and the awkward name, and Ana has none.
        objects_set_error_bean(db_.objects(), inv_error_bean_alloc());
        // A name with a double quote and a backslash, as customers type them.
        db_.exec("insert into customers (name, current_debt) values ('Tienda \"La 15\" \\ Sur', "
                 "150.5)");
        db_.exec("insert into customers (name, current_debt) values ('Ana', 0)");
    }

    // Installs a new properties set on each call, freed with properties_list_free. This lets the
    // loop in the missing-members test vary the hostname per case. The defaults, size 8 and prefix
    // B, turn receipt number 42 into B00000042.
    void set_properties(const char *hostname, const char *size = "8", const char *prefix = "B") {
        properties_set_t properties = properties_list_alloc();
        properties_list_set(properties, "hostname", hostname);
        properties_list_set(properties, "till_receipt_size", size);
        properties_list_set(properties, "till_receipt_prefix", prefix);
        objects_set<&properties_list_free>(db_.objects(), properties);
    }

    // The two-line sale of the golden file, numbered 42, as the sale
    // operation holds it after its commit: the stored receipt with one
    // merged cash payment, and the copy with the two payments as entered.
    SalePtr numbered_sale(const char *customer_id = "1") {
        // The default customer "1" is the one whose name holds a quote and a backslash. Both line
        // names also carry one of these characters to exercise escaping.
        SalePtr sale = make_sale(db_.conn(), customer_id);
        INV_SALE_LINE_SET_PRODUCT_NAME(inv_sale_get_line_by_position(sale.get(), 1),
                                       "Jean 15\" azul");
        INV_SALE_LINE_SET_PRODUCT_NAME(inv_sale_get_line_by_position(sale.get(), 2),
                                       "Polo \\ rayas");
        INV_SALE_SET_CREATED_BY(sale.get(), "2");
        // The stored receipt supplies the number 42 and one merged cash payment of 15.00 tendered
        // 25.00. The cloned receipt holds the payments as entered, and the document's get_payments
        // list reads them from there.
        ReceiptPtr stored = make_receipt(db_.conn());
        INV_RECEIPT_SET_NUMBER(stored.get(), "42");
        inv_receipt_add_payment(stored.get(), make_payment(db_.conn(), "1", "15.00", "25.00"));
        inv_sale_set_receipt(sale.get(), stored.release());
        ReceiptPtr entered = make_receipt(db_.conn());
        inv_receipt_add_payment(entered.get(), make_payment(db_.conn(), "1", "10.00", "20.00"));
        inv_receipt_add_payment(entered.get(), make_payment(db_.conn(), "1", "5.00"));
        inv_sale_set_receipt_cloned(sale.get(), entered.release());
        return sale;
    }

    static std::string text_of(buffer_t buffer) {
        // A null buffer becomes "<null>", so a failed build shows up as a string mismatch instead
        // of a null dereference.
        return buffer ? std::string(buffer_ptr(buffer)) : std::string("<null>");
    }

    int last_error() { return inv_error_bean_get_number(objects_get_error_bean(db_.objects())); }
};

TEST_F(SaleJsonTest, TwoLineSaleMatchesTheGoldenDocument) {
    set_properties("caja-1");
    SalePtr sale = numbered_sale();
    Owned<inv_user_s, inv_user_free> seller(inv_user_alloc(db_.conn()));
    INV_USER_SET_FIRST_NAME(seller.get(), "Rosa");
    INV_USER_SET_LAST_NAME(seller.get(), "Quispe");
    inv_sale_set_sales_person(sale.get(), seller.get());
    Err err = errNone;
    buffer_t json = inv_sale_to_json(sale.get(), &err);
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(err, errNone);
    // The sale keeps the very buffer it returned, so inv_sale_get_json_data gives the same pointer
    // afterwards.
    EXPECT_EQ(inv_sale_get_json_data(sale.get()), json);
    const std::string text = text_of(json);
    EXPECT_EQ(text, golden("sale_receipt.json"));
    // The buffer holds the text and its terminating zero byte.
    EXPECT_EQ(buffer_len(json), text.size() + 1);

    // Valid JSON whose names read back as typed.
    JsonNode *root = json_decode(text.c_str());
    ASSERT_NE(root, nullptr);
    JsonNode *ticket = json_find_member(root, "ticket");
    // The escaped customer name decodes back to its quote and backslash, so the escaping
    // round-trips.
    EXPECT_STREQ(json_find_member(json_find_member(ticket, "customer"), "print_name")->string_,
                 "Tienda \"La 15\" \\ Sur");
    JsonNode *first = json_find_element(json_find_member(ticket, "get_lines"), 0);
    EXPECT_STREQ(json_find_member(first, "print_name")->string_, "Jean 15\" azul");
    json_delete(root);
}

TEST_F(SaleJsonTest, CustomerMembersFollowTheDebt) {
    set_properties("caja-1");
    SalePtr without_debt = numbered_sale("2");
    // A null err pointer is accepted. A customer without debt still gets has_info, id and name,
    // and the match ending at get_lines shows these are its only three members.
    std::string text = text_of(inv_sale_to_json(without_debt.get(), nullptr));
    EXPECT_NE(text.find("\"customer\":{\"has_info\":\"1\",\"print_id\":\"2\",\"print_name\":"
                        "\"Ana\"},\"get_lines\""),
              std::string::npos)
        << text;

    SalePtr unknown = numbered_sale("99");
    text = text_of(inv_sale_to_json(unknown.get(), nullptr));
    // Unknown customer 99 still gets has_info "1", with an empty id and name.
    EXPECT_NE(text.find("\"customer\":{\"has_info\":\"1\",\"print_id\":\"\",\"print_name\":\"\"}"),
              std::string::npos)
        << text;

    SalePtr anonymous = numbered_sale(nullptr);
    text = text_of(inv_sale_to_json(anonymous.get(), nullptr));
    // A sale with no customer has no customer member at all.
    EXPECT_EQ(text.find("customer"), std::string::npos);
}

// The cloned receipt is replaced, so get_payments lists these two payments in order. Type 14 gets
// pmt_name "1" and cash gets CASH, and only a payment made with a tendered amount carries
// pmt_tendered.
TEST_F(SaleJsonTest, PaymentNamesTenderedAndChange) {
    set_properties("caja-1");
    SalePtr sale = numbered_sale();
    ReceiptPtr entered = make_receipt(db_.conn());
    inv_receipt_add_payment(entered.get(), make_payment(db_.conn(), "14", "3.00"));
    inv_receipt_add_payment(entered.get(), make_payment(db_.conn(), "1", "12.00", "12"));
    inv_sale_set_receipt_cloned(sale.get(), entered.release());
    const std::string text = text_of(inv_sale_to_json(sale.get(), nullptr));
    EXPECT_NE(text.find("\"get_payments\":[{\"pmt_type\":\"14\",\"pmt_name\":\"1\",\"pmt_total\":"
                        "\"3.00\"},{\"pmt_type\":\"1\",\"pmt_name\":\"CASH\",\"pmt_total\":"
                        "\"12.00\",\"pmt_tendered\":\"12\"}]}}"),
              std::string::npos)
        << text; // 12 tendered on 12.00 gives no change
}

// Each case removes one input: the receipt number, the hostname, or the cloned receipt. The error
// number goes both to err and to the error bean, and the document holds only what was built before
// the missing value was needed.
TEST_F(SaleJsonTest, MissingMembersSetTheirErrorsAndKeepWhatWasBuilt) {
    struct Case {
        const char *hostname;
        bool numbered;
        bool payments;
        int error;
        const char *document;
    } cases[] = {
        {"caja-1", false, true, contrSaleErrPrintingPreparationNoPrintIdIssue,
         "{\"ticket\":{\"info\":{\"print_articles_count\":\"2\",\"print_date\":\"2024-03-01\"}}}"},
        {nullptr, true, true, contrSaleErrPrintingPreparationNoHostnameIssue,
         "{\"ticket\":{\"info\":{\"print_articles_count\":\"2\",\"print_date\":\"2024-03-01\","
         "\"print_id\":\"B00000042\",\"print_total\":\"15.00\",\"print_user_id\":\"2\"}}}"},
        {"caja-1", true, false, contrSaleErrPrintingPreparationNoPaymentsIssue, nullptr},
    };
    for (const Case &c : cases) {
        set_properties(c.hostname);
        SalePtr sale = numbered_sale();
        // Without a receipt number there is no print_id, so the first expected document stops
        // right after print_date.
        if (!c.numbered) INV_RECEIPT_SET_NUMBER(inv_sale_get_receipt(sale.get()), nullptr);
        if (!c.payments) inv_sale_set_receipt_cloned(sale.get(), nullptr);
        Err err = errNone;
        const std::string text = text_of(inv_sale_to_json(sale.get(), &err));
        EXPECT_EQ(err, c.error);
        EXPECT_EQ(last_error(), c.error);
        if (c.document) {
            EXPECT_EQ(text, c.document);
        } else {
            EXPECT_EQ(text.find("get_payments"), std::string::npos);
            EXPECT_NE(text.find("\"get_lines\""), std::string::npos);
        }
    }
    // The bean keeps the last failing case's description, from the no-payments case.
    EXPECT_STREQ(inv_error_bean_get_description(objects_get_error_bean(db_.objects())),
                 "no payments");
}

TEST_F(SaleJsonTest, ErrorOnEntryStopsAfterThePrintedNumber) {
    set_properties("caja-1");
    SalePtr sale = numbered_sale();
    // An error already set on entry is kept unchanged. The build then stops right after print_id,
    // before print_total.
    Err err = contrSaleErrPrintingIssue;
    EXPECT_EQ(text_of(inv_sale_to_json(sale.get(), &err)),
              "{\"ticket\":{\"info\":{\"print_articles_count\":\"2\",\"print_date\":\"2024-03-01\","
              "\"print_id\":\"B00000042\"}}}");
    EXPECT_EQ(err, contrSaleErrPrintingIssue);
}

TEST_F(SaleJsonTest, SecondBuildReplacesTheTextAndKeepsThePrintedNumber) {
    // Size 5 and an empty prefix give 00042. After the number changes to 43 and a third line is
    // added, a second build counts 3 articles but keeps print_id 00042.
    set_properties("caja-1", "5", "");
    SalePtr sale = numbered_sale();
    const std::string first = text_of(inv_sale_to_json(sale.get(), nullptr));
    EXPECT_NE(first.find("\"print_id\":\"00042\""), std::string::npos) << first;
    INV_RECEIPT_SET_NUMBER(inv_sale_get_receipt(sale.get()), "43");
    inv_sale_add_line(sale.get(),
                      make_sale_line(db_.conn(), "13", "Media", "5", "1.00", "0.15", "5.00"));
    const std::string second = text_of(inv_sale_to_json(sale.get(), nullptr));
    EXPECT_NE(second.find("\"print_articles_count\":\"3\""), std::string::npos);
    EXPECT_NE(second.find("\"print_id\":\"00042\""), std::string::npos);
    // A null sale gives null JSON data.
    EXPECT_EQ(inv_sale_get_json_data(nullptr), nullptr);
}

} // namespace
