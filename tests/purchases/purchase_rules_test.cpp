// The purchase window's rules: a line's amounts and the totals, the price
// suggestion, the line check, whether payments settle an amount, and the
// supplier and product lookups on a real database.

#include "purchases/purchase_rules.h"

#include <gtest/gtest.h>

#include "entities/money/inv_payment.h"
#include "support/test_database.h"

namespace {

// Rates are in basis points (purchase_rate_basis_points(0.18) is 1800): 18 % tax and 30 % margin.
constexpr int kVat = 1800;
constexpr int kMargin = 3000;

TEST(PurchaseRules, LineOfACostWithoutTaxTakesTheTaxThenTheDiscount) {
    // 100.00 without tax, 10 %, 3 units: 118.00, 106.20 net, 90.00 + 16.20.
    const purchase_line_amounts line = purchase_compute_line(10000, false, kVat, 10, 3);
    EXPECT_EQ(line.unit_cost, 11800);
    EXPECT_EQ(line.net_value, 10620);
    EXPECT_EQ(line.cost_without_vat, 9000);
    EXPECT_EQ(line.unit_vat, 1620);
    EXPECT_EQ(line.line_amount, 31860);
    // Each entry is a line's units, its cost without tax and its unit tax. Neto is 3 × 9000, vat
    // is 3 × 1620, and their sum is the total.
    const purchase_totals totals = purchase_compute_totals({{3, 9000, 1620}});
    EXPECT_EQ(totals.neto, 27000);
    EXPECT_EQ(totals.vat, 4860);
    EXPECT_EQ(totals.total, 31860);
    EXPECT_EQ(totals.units, 3);

    // The same cost with the tax in it: 90.00 net, 76.27 + 13.73.
    const purchase_line_amounts inclusive = purchase_compute_line(10000, true, kVat, 10, 1);
    EXPECT_EQ(inclusive.net_value, 9000);
    EXPECT_EQ(inclusive.cost_without_vat, 7627);
    EXPECT_EQ(inclusive.unit_vat, 1373);
}

TEST(PurchaseRules, PriceSuggestionAddsTheMarginToTheNetCostUnlessTheCostIsTheLastOne) {
    // The net value with tax, 9000, plus 30 % gives 11700. The last cost of 8000 differs from the
    // cost of 9000, so a price is suggested.
    const auto with_tax = purchase_suggest_price(9000, true, kVat, 0, kMargin, 8000);
    ASSERT_TRUE(with_tax.price);
    EXPECT_EQ(*with_tax.price, 11700);
    EXPECT_EQ(with_tax.net_without_vat, 7627);
    EXPECT_EQ(with_tax.net_value, 9000);
    // Without tax in the cost, 9000 first takes 18 % to become 10620; plus 30 % that is 13806.
    const auto without_tax = purchase_suggest_price(9000, false, kVat, 0, kMargin, std::nullopt);
    ASSERT_TRUE(without_tax.price);
    EXPECT_EQ(*without_tax.price, 13806);
    // A fractional discount counts whole here: 12.5 % of 100.00.
    EXPECT_EQ(purchase_suggest_price(10000, true, kVat, 1250, 0, std::nullopt).net_value, 8750);
    // A cost equal to the last one, 8000, gives no price.
    EXPECT_FALSE(purchase_suggest_price(8000, true, kVat, 0, kMargin, 8000).price)
        << "the last cost keeps its price";
}

TEST(PurchaseRules, LineCheckRefusesInOrderAndNeverLetsANullCostThrough) {
    const purchase_line_entry good{"TEX", "CAMISA", "3", "0", "3", "1", "100.00", "10", "150.00"};
    // Each case changes one field of the good entry and expects the fault that field brings.
    EXPECT_EQ(purchase_check_line(good), purchase_line_fault::none);
    struct Case {
        void (*change)(purchase_line_entry &);
        purchase_line_fault fault;
    } cases[] = {
        {[](purchase_line_entry &e) { e.supplier.clear(); }, purchase_line_fault::no_supplier},
        {[](purchase_line_entry &e) { e.price.clear(); }, purchase_line_fault::no_price},
        {[](purchase_line_entry &e) { e.quantity = "0"; },
         purchase_line_fault::quantity_not_positive},
        {[](purchase_line_entry &e) { e.backroom = "5"; },
         purchase_line_fault::backroom_above_quantity},
        // Quantity 12 pasted over a split of 10 into 6 + 4 (no key event).
        {[](purchase_line_entry &e) {
             e.quantity = "12";
             e.frontshop = "6";
             e.backroom = "4";
         },
         purchase_line_fault::quantities_do_not_add_up},
        {[](purchase_line_entry &e) {
             e.frontshop = "8";
             // The parts still sum to 3, but a negative back room is refused under the same fault.
             e.backroom = "-5";
         },
         purchase_line_fault::quantities_do_not_add_up},
        {[](purchase_line_entry &e) { e.cost = "0.00"; }, purchase_line_fault::cost_not_positive},
        {[](purchase_line_entry &e) { e.discount = "100"; },
         purchase_line_fault::discount_out_of_range},
        {[](purchase_line_entry &e) { e.discount = "-5"; },
         purchase_line_fault::discount_out_of_range},
        {[](purchase_line_entry &e) { e.discount = "10%"; },
         purchase_line_fault::discount_out_of_range},
        {[](purchase_line_entry &e) {
             // 0.01 less 99 % leaves less than a cent, so a discount that drives the cost to zero
             // is refused even though it is below 100.
             e.cost = "0.01";
             e.discount = "99";
         },
         purchase_line_fault::discount_out_of_range},
        {[](purchase_line_entry &e) { e.price = "100.00"; },
         purchase_line_fault::price_not_above_cost},
    };
    for (const Case &c : cases) {
        purchase_line_entry entry = good;
        c.change(entry);
        EXPECT_EQ(purchase_check_line(entry), c.fault);
    }
    purchase_line_entry fraction = good;
    fraction.discount = "99.99";
    // Here 100.00 less 99.99 % still leaves a cost, so a fractional discount below 100 passes.
    EXPECT_EQ(purchase_check_line(fraction), purchase_line_fault::none);
}

TEST(PurchaseRules, TypedNumbersAreReadByTheirLeadingNumber) {
    // Reading stops at the first character that is not part of a number. Text with no leading
    // number gives 0, and the integer reader drops the fraction.
    EXPECT_EQ(purchase_leading_cents("12.5 kg"), 1250);
    EXPECT_EQ(purchase_leading_cents("abc"), 0);
    EXPECT_EQ(purchase_leading_integer("10.5"), 10);
    EXPECT_EQ(purchase_rate_basis_points(0.18), 1800);
}

class PurchaseLookups : public ::testing::Test {
  protected:
    PurchaseLookups() {
        // Suppliers 1 and 2 both match "TEX", supplier 3 is disabled, and supplier 4 carries a
        // quote and a percent sign. Products 10 and 11 are plain, 12 is consigned and 13 is
        // disabled.
        db_.exec("insert into suppliers (id, natural_key, corporate_name, enable) values "
                 "(1, 'TEXA', 'Textil Andina', 1), (2, 'TEXB', 'Textiles del Sur', 1), "
                 "(3, 'OFF1', 'Apagado SA', 0), (4, 'OBRI', 'O''Brien 100%', 1)");
        db_.exec("insert into products (id, natural_key, supplier_id, name, consigned, enable) "
                 "values (10, 'P10', 1, 'CAMISA', 0, 1), (11, 'P11', 1, 'CAMISETA', 0, 1), "
                 "(12, 'P12', 1, 'CAMISA CONSIG', 1, 1), (13, 'P13', 1, 'CAMISA VIEJA', 0, 0)");
    }
    TestDatabase db_{TestDatabase::Contents::Seeded};
};

TEST_F(PurchaseLookups, SuppliersAreFoundByNameOrCodeAmongTheEnabledOnes) {
    EXPECT_EQ(count_suppliers_matches("TEX", invFRM_SUPPLIERS_ALL, db_.conn()), 2);
    EXPECT_EQ(count_suppliers_matches("andina", invFRM_SUPPLIERS_ALL, db_.conn()), 1);
    EXPECT_EQ(get_supplier_match("andina", invFRM_SUPPLIERS_ALL, db_.conn()), "1");
    EXPECT_EQ(count_suppliers_matches("Apagado", invFRM_SUPPLIERS_ALL, db_.conn()), 0);
    // With no text, every enabled supplier counts (1, 2 and 4). The consigned filter leaves only
    // supplier 1, which owns product 12.
    EXPECT_EQ(count_suppliers_matches(nullptr, invFRM_SUPPLIERS_ALL, db_.conn()), 3);
    EXPECT_EQ(
        count_suppliers_matches(nullptr, invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS, db_.conn()), 1);
    // Quotes and wildcards are searched as typed.
    EXPECT_EQ(count_suppliers_matches("O'Brien 100%", invFRM_SUPPLIERS_ALL, db_.conn()), 1);
    EXPECT_EQ(
        count_suppliers_matches("'; drop table suppliers; --", invFRM_SUPPLIERS_ALL, db_.conn()),
        0);
}

TEST_F(PurchaseLookups, ProductsAreTheSuppliersOfTheKindLeavingOutThoseOnTheDocument) {
    // Product 13 is disabled, so it never counts. Ordinary lookups find 10 and 11, while the
    // consigned lookup finds only 12.
    EXPECT_EQ(count_products_matches("CAMIS", false, db_.conn(), "1", nullptr), 2);
    EXPECT_EQ(count_products_matches("CAMIS", true, db_.conn(), "1", nullptr), 1);
    EXPECT_EQ(count_products_matches("CAMIS", false, db_.conn(), "1", "10"), 1);
    EXPECT_EQ(get_product_match("CAMIS", false, db_.conn(), "1", "10"), "11");
    // Only 10 of the list is a product here. "1" and "110" exclude neither 10 nor 11, which leaves
    // 11.
    EXPECT_EQ(count_products_matches("CAMIS", false, db_.conn(), "1", "1,10,110"), 1)
        << "ids are matched whole";
    // An empty or non-numeric supplier id gives -1 rather than a count.
    EXPECT_EQ(count_products_matches("CAMIS", false, db_.conn(), "", nullptr), -1)
        << "no supplier, no lookup";
    EXPECT_EQ(count_products_matches("CAMIS", false, db_.conn(), "1 or 1=1", nullptr), -1);
}

TEST(PurchaseRules, PaymentsSettleTheAmountToTheCent) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    inv_receipt_t receipt = inv_receipt_alloc(db.conn());
    const auto pay = [&](const char *type, const char *total) {
        inv_payment_t payment = inv_payment_alloc(db.conn());
        inv_payment_set_data(payment, pmt_type, type);
        inv_payment_set_data(payment, pmt_total, total);
        inv_receipt_add_payment(receipt, payment);
    };
    // Payments out are negative totals, and their sum is compared in cents with the amount: 30
    // settles, while 31 and 0 do not.
    pay(DB_LUT_PAYMENT_TYPE_CASH, "-0.10");
    pay(DB_LUT_PAYMENT_TYPE_CASH, "-0.20");
    EXPECT_TRUE(purchase_payments_settle(30, receipt)) << "0.10 + 0.20 pays 0.30";
    EXPECT_FALSE(purchase_payments_settle(31, receipt));
    EXPECT_FALSE(purchase_payments_settle(0, receipt));
    pay(DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE, "-30.00");
    pay(DB_LUT_PAYMENT_TYPE_DEBIT_NOTE_REVERSE, "-20.50");
    // Only the two debit-note reversals count as prepaid (3000 + 2050). The paid sum adds the 30
    // of cash to give 5080.
    EXPECT_EQ(purchase_prepaid_cents(receipt), 5050);
    EXPECT_EQ(purchase_paid_cents(receipt), 5080);
    // The receipt is a raw handle; the checks above are EXPECTs, so this free is always reached.
    inv_receipt_free(receipt);
}

} // namespace
