/*
 * Checks the JSON document a debt payment receipt builds for printing, comparing it against golden
 * files. stored_debt_payment saves a receipt and loads it back, so the document comes from stored
 * data. document builds the JSON, checks that it is the copy the receipt keeps, zero-ended and
 * valid, and swaps the print time for a fixed mark so the output can be compared. The tests cover
 * a full receipt, a bare one, and the expression that gives the print time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "entities/money/inv_receipt.h"
#include "entities/money/money_test_support.h"
#include "entities/users/inv_user.h"
#include "foundation/config/properties.h"
#include "foundation/json/json.h"
#include "support/test_database.h"

namespace {

using UserPtr = Owned<inv_user_s, inv_user_free>;

// Golden files are read from the source tree and compared without trailing newlines, so a final
// newline in the file does not break the match.
std::string golden(const std::string &name) {
    std::ifstream in(TENDALUX_SOURCE_DIR "/tests/entities/money/golden/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    while (!content.empty() && content.back() == '\n')
        content.pop_back();
    return content;
}

// The built document, with the print time (read from the database) checked
// and replaced by a fixed mark.
std::string document(inv_receipt_t receipt) {
    // The buffer returned is the one the receipt then gives out through get_json_data, so it is
    // not freed here.
    buffer_t json = inv_receipt_to_json(receipt);
    EXPECT_EQ(json, inv_receipt_get_json_data(receipt));
    if (!json) return "";
    const std::string text(buffer_ptr(json));
    // buffer_len counts the closing zero byte, so it is one more than the text length.
    EXPECT_EQ(buffer_len(json), text.size() + 1); // ended by one zero byte
    EXPECT_EQ(json_validate(text.c_str()), 1) << text;
    // The print time comes from the database when the document is built, so it varies; the regex
    // requires its fixed format and then replaces it.
    const std::regex now("\"print_date\":\"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\"");
    EXPECT_TRUE(std::regex_search(text, now)) << text;
    return std::regex_replace(text, now, "\"print_date\":\"<now>\"");
}

class CustomerPaidDocumentTest : public DatabaseTest {
  protected:
    // A debt payment receipt of customer `customer_id`, saved and read back as
    // a reprint reads it.
    ReceiptPtr stored_debt_payment(const char *customer_id,
                                   std::initializer_list<inv_payment_t> payments) {
        ReceiptPtr receipt = make_receipt(db_.conn(), DB_LUT_RECEIPT_TYPE_DEBT_PAYMENT);
        INV_RECEIPT_SET_CUSTOMER_ID(receipt.get(), customer_id);
        INV_RECEIPT_SET_NUMBER(receipt.get(), "12");
        for (inv_payment_t payment : payments)
            inv_receipt_add_payment(receipt.get(), payment);
        EXPECT_EQ(inv_receipt_save(receipt.get(), "3"), 1);
        ReceiptPtr loaded(inv_receipt_alloc(db_.conn()));
        inv_receipt_load(loaded.get(), INV_RECEIPT_ID(receipt.get()));
        return loaded;
    }
};

TEST_F(CustomerPaidDocumentTest, DocumentOfADebtPaymentMatchesItsGoldenFile) {
    // The name holds a double quote, a backslash and a doubled SQL quote, so the golden file
    // covers JSON escaping.
    db_.exec("insert into customers (id, name, current_debt) values "
             "(7, '15\" jean \\ O''Neil', 100)");
    // The host name printed on the document comes from the properties list.
    properties_list_set(db_.properties(), "hostname", "caja-1");
    UserPtr seller(inv_user_alloc(db_.conn()));
    INV_USER_SET_FIRST_NAME(seller.get(), "Ana");
    INV_USER_SET_LAST_NAME(seller.get(), "Ruiz");

    ReceiptPtr receipt = stored_debt_payment("7", {make_payment(db_.conn(), "1", "15.50", "20.00"),
                                                   make_payment(db_.conn(), "11", "10.00"),
                                                   make_payment(db_.conn(), "1", "4.50", "4.5")});
    inv_receipt_set_sales_person(receipt.get(), seller.get());
    EXPECT_EQ(document(receipt.get()), golden("customer_paid_full.json"));

    // The text of the customer's name comes back whole.
    JsonNode *root = json_decode(buffer_ptr(inv_receipt_get_json_data(receipt.get())));
    ASSERT_NE(root, nullptr);
    JsonNode *name = json_find_member(
        json_find_member(json_find_member(root, "customer_paid"), "customer"), "print_name");
    ASSERT_NE(name, nullptr);
    // Decoding the document gives the name back as stored, with the quote and backslash intact.
    EXPECT_STREQ(name->string_, "15\" jean \\ O'Neil");
    json_delete(root);
}

TEST_F(CustomerPaidDocumentTest, DocumentLeavesOutWhatTheReceiptDoesNotHave) {
    // A customer without debt, no payments, no sales person, no host name yet.
    db_.exec("insert into customers (id, name, current_debt) values (8, 'Luz', 0)");
    ReceiptPtr receipt = make_receipt(db_.conn(), DB_LUT_RECEIPT_TYPE_DEBT_PAYMENT);
    INV_RECEIPT_SET_CUSTOMER_ID(receipt.get(), "8");
    EXPECT_EQ(document(receipt.get()), golden("customer_paid_bare.json"));

    // Without a customer there is no customer object; a customer that does not
    // load gives empty texts. A second build replaces the first.
    INV_RECEIPT_SET_CUSTOMER_ID(receipt.get(), nullptr);
    // With no customer id there is no customer member at all, and an id that loads nothing gives
    // empty print_id and print_name.
    EXPECT_EQ(document(receipt.get()).find("\"customer\":"), std::string::npos);
    INV_RECEIPT_SET_CUSTOMER_ID(receipt.get(), "99");
    EXPECT_NE(document(receipt.get()).find("\"customer\":{\"print_id\":\"\",\"print_name\":\"\"}"),
              std::string::npos);
    // A null receipt gives null.
    EXPECT_EQ(inv_receipt_to_json(nullptr), nullptr);
    EXPECT_EQ(inv_receipt_get_json_data(nullptr), nullptr);
}

// The stored expression is evaluated by the database and its result kept as the transient
// timestamp, and setting null clears it.
TEST_F(CustomerPaidDocumentTest, PrintTimeIsReadWithTheStoredExpression) {
    ReceiptPtr receipt = make_receipt(db_.conn());
    inv_receipt_execute_timestamp_sql_function(receipt.get()); // no expression: nothing
    EXPECT_EQ(inv_receipt_get_transient_timestamp(receipt.get()), nullptr);
    inv_receipt_set_transient_sql_function(receipt.get(), "'2024-03-01 10:00:00'");
    inv_receipt_execute_timestamp_sql_function(receipt.get());
    EXPECT_STREQ(inv_receipt_get_transient_timestamp(receipt.get()), "2024-03-01 10:00:00");
    inv_receipt_set_transient_timestamp(receipt.get(), nullptr);
    EXPECT_EQ(inv_receipt_get_transient_timestamp(receipt.get()), nullptr);
}

} // namespace
