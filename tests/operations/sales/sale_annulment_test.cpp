// Who may annul a stored sale, and until when: one rule for every window that
// offers the annulment.

#include "operations/sales/sale_annulment.h"

#include <gtest/gtest.h>

#include "operations/sales/sale_ops_test_support.h"

namespace {

using namespace std::chrono;

// Checks contr_sale_annulment_check, which judges a sale against a user, a property set, the
// business date and today's date, and returns one sale_annulment verdict. Besides the shared
// cashier, the fixture adds a supervisor and a user with no role, and it reads the store
// properties once so that a test can change them. stored_sale builds a sale as the store would
// load it, with id 7, a date and a status. check passes the fixture properties and a business date
// of 20240301 unless told otherwise.
class SaleAnnulmentTest : public SaleStore {
  protected:
    credentials_t supervisor_ = store.new_user("super", {"supervisor"}).release();
    credentials_t no_role_ = store.new_user("nadie", {}).release();
    properties_set_t props_ = store.db.properties();

    // Both users were released from their owning wrappers at construction, so they are freed here.
    ~SaleAnnulmentTest() override {
        credentials_free(supervisor_);
        credentials_free(no_role_);
    }

    // A stored sale of `date` as inv_sale_load leaves it.
    SalePtr stored_sale(const char *date, const char *status = SALE_STATUS_CREATED) {
        SalePtr sale(inv_sale_alloc(conn));
        INV_SALE_SET_ID(sale.get(), "7");
        INV_SALE_SET_DATE(sale.get(), date);
        INV_SALE_SET_STATUS(sale.get(), status);
        return sale;
    }
    sale_annulment check(inv_sale_t sale, credentials_t who, year_month_day today,
                         const char *business_date = "20240301") {
        return contr_sale_annulment_check(sale, who, props_, business_date, today);
    }
};

TEST_F(SaleAnnulmentTest, CashierAnnulsOnlySalesOfTheBusinessDate) {
    const year_month_day today = 2024y / March / 1d;
    EXPECT_EQ(check(stored_sale("2024-03-01").get(), cashier, today), sale_annulment::allowed);
    // A time after the date does not stop the match with the business date.
    EXPECT_EQ(check(stored_sale("2024-03-01 10:15:00").get(), cashier, today),
              sale_annulment::allowed);
    EXPECT_EQ(check(stored_sale("2024-02-29").get(), cashier, today),
              sale_annulment::not_business_date);
    // Without a business date a cashier is refused, even for a sale of today.
    EXPECT_EQ(check(stored_sale("2024-03-01").get(), cashier, today, nullptr),
              sale_annulment::not_business_date);
}

TEST_F(SaleAnnulmentTest, OtherUsersAnnulUntilThirtyDaysAfterTheSale) {
    SalePtr sale = stored_sale("2024-03-01");
    // Thirty days run from the sale date: March 30 is 29 days on and still allowed, while March 31
    // is 30 days on and already too old. The supervisor and the user with no role get the same
    // verdict.
    struct Case {
        year_month_day today;
        sale_annulment verdict;
    } cases[] = {
        {2024y / March / 1d, sale_annulment::allowed},
        {2024y / March / 30d, sale_annulment::allowed},
        {2024y / March / 31d, sale_annulment::too_old},
        {2024y / May / 1d, sale_annulment::too_old},
    };
    for (const Case &c : cases) {
        // The day is printed as a number so that a failing case can be told apart.
        const unsigned day = static_cast<unsigned>(c.today.day());
        EXPECT_EQ(check(sale.get(), supervisor_, c.today), c.verdict) << "day " << day;
        EXPECT_EQ(check(sale.get(), no_role_, c.today), c.verdict) << "day " << day;
    }
}

TEST_F(SaleAnnulmentTest, NeverTwiceNeverWithCreditNotesNeverOnAPrintingTill) {
    const year_month_day today = 2024y / March / 1d;
    EXPECT_EQ(check(stored_sale("2024-03-01", SALE_STATUS_CANCELLED).get(), cashier, today),
              sale_annulment::already_annulled);

    SalePtr returned = stored_sale("2024-03-01");
    inv_sale_set_transient_has_credit_notes(returned.get(), 1);
    EXPECT_EQ(check(returned.get(), supervisor_, today), sale_annulment::has_credit_notes);

    // The property is set last, so the earlier checks in this test run without it.
    properties_list_set(props_, "machine_is_printing", "true");
    EXPECT_EQ(check(stored_sale("2024-03-01").get(), cashier, today),
              sale_annulment::printing_till);
}

TEST_F(SaleAnnulmentTest, NoStoredSaleOrNoReadableDateIsNeverAnnulled) {
    const year_month_day today = 2024y / March / 1d;
    EXPECT_EQ(check(nullptr, cashier, today), sale_annulment::no_sale);
    SalePtr unsaved(inv_sale_alloc(conn));
    INV_SALE_SET_DATE(unsaved.get(), "2024-03-01");
    // A sale with a date but no id counts as not stored.
    EXPECT_EQ(check(unsaved.get(), cashier, today), sale_annulment::no_sale);
    // 2024 has no 30 February, so like garbage this date cannot be read.
    EXPECT_EQ(check(stored_sale("2024-02-30").get(), supervisor_, today), sale_annulment::no_sale);
    EXPECT_EQ(check(stored_sale("garbage").get(), supervisor_, today), sale_annulment::no_sale);
}

TEST_F(SaleAnnulmentTest, TodayIsAValidCalendarDate) {
    EXPECT_TRUE(contr_sale_local_today().ok());
}

} // namespace
