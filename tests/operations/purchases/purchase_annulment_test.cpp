// Who may annul a stored purchase, and until when: the one rule the purchase
// window asks when it opens a purchase and again when the annulment is pressed.

#include "operations/purchases/purchase_annulment.h"

#include <gtest/gtest.h>

#include "operations/purchases/purchases_test_support.h"

namespace {

using namespace std::chrono;

// Builds purchases in memory only. The check reads the fields it needs from the purchase and never
// loads it.
class PurchaseAnnulmentTest : public PurchaseStore {
  protected:
    // A stored purchase of `date` as inv_purchase_load leaves it.
    PurchasePtr stored(const char *date, const char *status = PURCHASE_STATUS_CREATED) {
        // Sets id 7, the date (which may carry a time) and the status, as inv_purchase_load would
        // leave them.
        PurchasePtr purchase(inv_purchase_alloc(conn()));
        inv_purchase_set_data(purchase.get(), purch_ai_id, "7");
        inv_purchase_set_data(purchase.get(), purch_date, date);
        inv_purchase_set_data(purchase.get(), purch_status, status);
        return purchase;
    }
};

// A supervisor counts days from the purchase date. The 30th of the month is 29 days after the 1st
// and is allowed, while the 31st is 30 days after and is too old.
TEST_F(PurchaseAnnulmentTest, OthersAnnulOnTheTwentyNinthDayAndNotOnTheThirtieth) {
    const auto supervisor = store_.new_user("super", {"supervisor"});
    PurchasePtr purchase = stored("2024-03-01 10:00:00");
    struct Case {
        year_month_day today;
        purchase_annulment verdict;
    } cases[] = {
        {2024y / March / 1d, purchase_annulment::allowed},
        {2024y / March / 30d, purchase_annulment::allowed}, // the 29th day after
        {2024y / March / 31d, purchase_annulment::too_old}, // the 30th
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            contr_purchase_annulment_check(purchase.get(), supervisor.get(), "20240301", c.today),
            c.verdict);
}

// A cashier may annul only a purchase dated on the business date. A purchase from the day before
// gets not_business_date, and one already cancelled gets already_annulled.
TEST_F(PurchaseAnnulmentTest, CashierAnnulsOnlyOnTheBusinessDateAndNothingAnnulsTwice) {
    const year_month_day today = 2024y / March / 2d;
    EXPECT_EQ(contr_purchase_annulment_check(stored("2024-03-02").get(), cred_, "20240302", today),
              purchase_annulment::allowed);
    EXPECT_EQ(contr_purchase_annulment_check(stored("2024-03-01").get(), cred_, "20240302", today),
              purchase_annulment::not_business_date);
    EXPECT_EQ(contr_purchase_annulment_check(stored("2024-03-02", PURCHASE_STATUS_CANCELLED).get(),
                                             cred_, "20240302", today),
              purchase_annulment::already_annulled);
    // A purchase date that cannot be read is answered with no_purchase, the same verdict as a null
    // purchase.
    EXPECT_EQ(contr_purchase_annulment_check(stored("not a date").get(), cred_, "20240302", today),
              purchase_annulment::no_purchase);
    EXPECT_EQ(contr_purchase_annulment_check(nullptr, cred_, "20240302", today),
              purchase_annulment::no_purchase);
}

} // namespace
