#pragma once

// Who may annul a stored sale, and until when: the one rule the point-of-sale
// window asks before it offers the annulment and again before it runs it.
//
// - a sale is annulled once: an annulled sale ("A") never again;
// - a sale against which credit notes were issued stays (its goods came back);
// - a till that prints tickets annuls nothing: the ticket is out;
// - a cashier annuls only sales of the business (transaction) date;
// - any other user annuls a sale until 30 days after its date.
//
// The annulment operation (contr_sale_save_to_nil) reads the sale's status
// again inside its transaction, so a sale annulled meanwhile elsewhere is
// refused there too.

#include <chrono>

#include "entities/selling/inv_sale.h"
#include "entities/users/credentials.h"
#include "foundation/config/properties.h"

enum class sale_annulment {
    allowed,
    no_sale,           // no stored sale, or one without a readable date
    already_annulled,  // status "A"
    has_credit_notes,  // credit notes were issued from the sale
    printing_till,     // the property machine_is_printing is "true"
    not_business_date, // a cashier, and the sale is not of the transaction date
    too_old,           // 30 days or more after the sale's date
};

// Days after its date during which a sale may be annulled by a user who is not
// a cashier.
inline constexpr int SALE_ANNULMENT_DAYS = 30;

// The verdict for the loaded `sale` (its status, date and the credit-note flag
// that inv_sale_load keeps), the logged user's roles, the business date
// `transaction_date` (YYYYMMDD) and the calendar date `today`.
sale_annulment contr_sale_annulment_check(inv_sale_t sale, credentials_t credentials,
                                          properties_set_t props, const char *transaction_date,
                                          std::chrono::year_month_day today);

// Today's date on this machine's clock and time zone.
std::chrono::year_month_day contr_sale_local_today();
