// The rules of the supplier payment windows: typed amounts, the payments a
// page makes (money paid out), what a forward payment needs, and the
// statements of a supplier's unpaid purchases and open forward payments.

#include "purchases/supplier_payment_rules.h"

#include "purchases/purchase_rules.h"

#include <gtest/gtest.h>

#include "entities/money/money_test_support.h"
#include "support/test_database.h"

namespace {

// Leading blanks are skipped, and the number ends at the first character that cannot continue it:
// "1.2.3" stops at its second dot. Half a cent rounds up to 1, and a minus sign is kept.
TEST(SupplierPaymentRules, TypedAmountIsTheNumberTheTextStartsWith) {
    const struct {
        const char *typed;
        long long cents;
    } cases[] = {{"150.50", 15050}, {"  80", 8000}, {"12abc", 1200}, {"abc", 0},
                 {"", 0},           {"0.005", 1},   {"-5", -500},    {"1.2.3", 120}};
    for (const auto &c : cases)
        EXPECT_EQ(purchase_leading_cents(c.typed), c.cents) << c.typed;
}

TEST(SupplierPaymentRules, PaidOutIsTheSumOfTheNegativePaymentsInCents) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    // A null receipt counts as nothing paid.
    EXPECT_EQ(purchase_paid_cents(nullptr), 0);
    ReceiptPtr receipt(inv_receipt_alloc(db.conn()));
    // 0.10 + 0.20 as doubles is not 0.30.
    for (const char *total : {"-0.10", "-0.20", "15.00"})
        inv_receipt_add_payment(receipt.get(), make_payment(db.conn(), "1", total));
    EXPECT_EQ(purchase_paid_cents(receipt.get()), 30);
}

TEST(SupplierPaymentRules, EachPageNeedsItsFieldsBeforeItPays) {
    using page = supplier_payment_page;
    // The entry holds the amount, an account or card index (-1 for none), a document number and a
    // receiver. A cheque needs all four, with a receiver that is not just blanks.
    const supplier_payment_entry cheque{"50", 3, "0001", "Textiles"};
    EXPECT_TRUE(supplier_payment_entry_complete(page::check, cheque));
    EXPECT_FALSE(supplier_payment_entry_complete(page::check, {"50", 3, "0001", "   "}))
        << "a payee of blanks";
    EXPECT_FALSE(supplier_payment_entry_complete(page::check, {"50", -1, "0001", "T"}));
    // A bank transfer needs an index and a document number that is not blank, but no receiver. A
    // card needs only its index, and cash needs only the amount.
    EXPECT_TRUE(supplier_payment_entry_complete(page::bank, {"50", 3, "op-9", ""}));
    EXPECT_FALSE(supplier_payment_entry_complete(page::bank, {"50", 3, " ", ""}));
    EXPECT_TRUE(supplier_payment_entry_complete(page::card, {"50", 2, "", ""}));
    EXPECT_FALSE(supplier_payment_entry_complete(page::card, {"50", -1, "", ""}));
    EXPECT_TRUE(supplier_payment_entry_complete(page::cash, {"50", -1, "", ""}));
    // The amount must read as a positive number, so an empty, blank, zero, negative or non-numeric
    // amount is refused on every page.
    for (const char *amount : {"", "  ", "0", "0.00", "-5", "abc"})
        EXPECT_FALSE(supplier_payment_entry_complete(page::cash, {amount, -1, "", ""})) << amount;
}

TEST(SupplierPaymentRules, PagesPayOutTheirAmountWithTheirDetails) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    ReceiptPtr receipt(inv_receipt_alloc(db.conn()));
    using page = supplier_payment_page;
    ASSERT_NE(supplier_payment_add(receipt.get(), page::cash, {"100", -1, "", ""}), nullptr);
    ASSERT_NE(supplier_payment_add(receipt.get(), page::check, {"50.5", 3, "0001 ", "Ana"}),
              nullptr);
    ASSERT_NE(supplier_payment_add(receipt.get(), page::bank, {"20", 4, "op-9", "x"}), nullptr);
    ASSERT_NE(supplier_payment_add(receipt.get(), page::card, {"7.25", 2, "", ""}), nullptr);
    const auto field = [&](int position, int column) {
        const char *value = inv_payment_get_data(
            inv_receipt_get_payment_by_position(receipt.get(), position), column);
        return std::string(value ? value : "null");
    };
    // Each page has its own payment type and stores its total negated with two decimals. The card
    // keeps its index as a credit-card id and not as a bank account. Cash keeps no details, the
    // bank page drops the receiver, and the cheque keeps the document number with its trailing
    // blank.
    const std::vector<std::vector<std::string>> expected = {
        {"1", "-100.00", "null", "null", "null", "null"},
        {"11", "-50.50", "3", "null", "0001 ", "Ana"},
        {"12", "-20.00", "4", "null", "op-9", "null"},
        {"14", "-7.25", "null", "2", "null", "null"}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((std::vector<std::string>{field(i + 1, pmt_type), field(i + 1, pmt_total),
                                            field(i + 1, pmt_biz_bank_account_id),
                                            field(i + 1, pmt_biz_bank_credit_card_id),
                                            field(i + 1, pmt_document_number),
                                            field(i + 1, pmt_document_receiver)}),
                  expected[i]);
    // Without a receipt, no payment is made.
    EXPECT_EQ(supplier_payment_add(nullptr, page::cash, {"1", -1, "", ""}), nullptr);
}

TEST(SupplierPaymentRules, ForwardPaymentNeedsASupplierAndAnAmountAboveZero) {
    const struct {
        const char *supplier;
        const char *amount;
        forward_payment_field field;
        const char *message;
    } cases[] = {
        {"", "150.00", forward_payment_field::supplier, "Proveedor no puede ser vacio"},
        {"  ", "", forward_payment_field::supplier, "Proveedor no puede ser vacio"},
        {"201", "", forward_payment_field::amount, "Monto no puede ser vacio!"},
        {"201", "0.00", forward_payment_field::amount, "Monto debe ser mayor que cero"},
        {"201", "150.00", forward_payment_field::none, ""},
    };
    for (const auto &c : cases) {
        // The supplier is checked before the amount, so a blank supplier with an empty amount
        // reports the supplier.
        const forward_payment_refusal refusal = forward_payment_check(c.supplier, c.amount);
        EXPECT_EQ(refusal.field, c.field) << c.supplier << "/" << c.amount;
        EXPECT_EQ(refusal.message, c.message);
    }
}

class SupplierPaymentStatements : public ::testing::Test {
  protected:
    SupplierPaymentStatements() {
        db_.exec("insert into suppliers (id, corporate_name, enable) values (7, 'Tex', 1), (8, "
                 "'Otro', 1)");
        // 1: unpaid; 2: paid; 3: annulled; 4: another supplier's; 5: unpaid, 100%.
        db_.exec("insert into purchase_documents (id, supplier_id, due_at, derived_total, status, "
                 "payed_at) values (1, 7, '2024-03-01', 100.5, 'C', null), (2, 7, '2024-03-02', "
                 "50, 'C', '2024-03-05'), (3, 7, '2024-03-03', 60, 'A', null), (4, 8, "
                 "'2024-03-04', 70, 'C', null), (5, 7, '2024-03-09', 100, 'C', null)");
        db_.exec(
            "insert into supplier_forward_payments (id, supplier_id, amount, status, "
            "target_receipt_id, created_at) values (11, 7, 40, 'C', null, '2024-03-01'), "
            "(12, 7, 30, 'A', null, '2024-03-01'), (13, 7, 20, 'C', 99, '2024-03-01'), (14, 8, "
            "10, 'C', null, '2024-03-01')");
    }
    TestDatabase db_{TestDatabase::Contents::Seeded};
};

TEST_F(SupplierPaymentStatements, UnpaidPurchasesOfTheSupplierOnlyAndTypedTextIsNoSql) {
    const auto ids = [&](const std::string &search) {
        // The statement must yield the columns id, due and total. value_or keeps the query
        // runnable, so a missing statement fails the EXPECT above instead of throwing.
        const std::optional<std::string> sql = outstanding_purchases_sql("7", search);
        EXPECT_TRUE(sql.has_value());
        return db_.scalar("with t(id, due, total) as (" + sql.value_or("select 1, 1, 1") +
                          ") select ifnull(group_concat(id || '=' || total, ','), '') from t");
    };
    // Totals come out with two decimals, and only supplier 7's unpaid purchases that are not
    // annulled are listed.
    EXPECT_EQ(ids(""), "1=100.50,5=100.00");
    EXPECT_EQ(ids("03-09"), "5=100.00");
    // The search matches the text of the due date or of the total: "100.50" contains "100.5",
    // while "100.00" does not.
    EXPECT_EQ(ids("100.5"), "1=100.50");
    EXPECT_EQ(ids("' or 1=1 --"), "") << "a typed quote is text";
    // A supplier id that is not a plain number, or an empty one, gives no statement at all.
    EXPECT_EQ(outstanding_purchases_sql("7 or 1=1", ""), std::nullopt);
    EXPECT_EQ(outstanding_purchases_sql("", ""), std::nullopt);
}

TEST_F(SupplierPaymentStatements, OpenForwardPaymentsAreTheSuppliersStandingAndUnused) {
    const std::optional<supplier_list_sql> sql = open_forward_payments_sql("7");
    ASSERT_TRUE(sql.has_value());
    // 12 is annulled, 13 already has a target receipt and 14 belongs to another supplier, so only
    // 11 stays open.
    EXPECT_EQ(db_.scalar("with t(created, amount, id) as (" + sql->default_sql +
                         ") select group_concat(id || '=' || amount) from t"),
              "11=40.00");
    EXPECT_NE(sql->search_sql.find("'%PSEARCH_PARAM%'"), std::string::npos)
        << "the check list fills the pattern";
    EXPECT_EQ(open_forward_payments_sql("7; drop table suppliers"), std::nullopt);
}

TEST(SupplierPaymentRules, ForwardPaymentsUsedAreThoseStillAmongTheFirstPayments) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    ReceiptPtr receipt(inv_receipt_alloc(db.conn()));
    const auto add = [&](const char *type, const char *document) {
        inv_payment_t payment = make_payment(db.conn(), type, "-10.00");
        INV_PAYMENT_SET_DOCUMENT_ID(payment, document);
        inv_receipt_add_payment(receipt.get(), payment);
    };
    add(DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_REVERSE, "11");
    add(DB_LUT_PAYMENT_TYPE_CASH, nullptr);
    // Only the first n payments are looked at, and forward-payment reversals among them give their
    // document ids. Asking for more payments than the receipt holds finds the same one, and asking
    // for 0 finds none.
    EXPECT_EQ(applied_forward_payment_ids(receipt.get(), 2), (std::vector<std::string>{"11"}))
        << "the second advance was taken off in the dialog: a cash payment took its place";
    EXPECT_EQ(applied_forward_payment_ids(receipt.get(), 5), (std::vector<std::string>{"11"}));
    EXPECT_TRUE(applied_forward_payment_ids(receipt.get(), 0).empty());
}

} // namespace
