#pragma once

// Who may annul a stored purchase, and until when: the one rule the purchase
// window asks before it offers the annulment and again before it runs it.
//
// - a purchase is annulled once: an annulled purchase ("A") never again;
// - a purchase from which goods were returned to the supplier (debit notes
//   issued from it) stays;
// - a cashier annuls only purchases of the business (transaction) date;
// - any other user annuls a purchase until 30 days after its date: on its
//   29th day still, from the 30th no more.
//
// The annulment operation (contr_purchase_save_to_nil) reads the purchase's
// status and its returns again inside its transaction, so a purchase annulled
// or returned meanwhile elsewhere is refused there too.

#include <chrono>

#include "entities/buying/inv_purchase.h"
#include "entities/users/credentials.h"

enum class purchase_annulment {
    allowed,
    no_purchase,       // no stored purchase, or one without a readable date
    already_annulled,  // status "A"
    has_returns,       // debit notes were issued from the purchase
    not_business_date, // a cashier, and the purchase is not of the transaction date
    too_old,           // 30 days or more after the purchase's date
};

// Days after its date during which a purchase may be annulled by a user who
// is not a cashier.
inline constexpr int PURCHASE_ANNULMENT_DAYS = 30;

// The verdict for the loaded `purchase` (its status, date and the flag of
// issued debit notes that inv_purchase_load keeps), the logged user's roles,
// the business date `transaction_date` (YYYYMMDD) and the calendar date `today`.
purchase_annulment contr_purchase_annulment_check(inv_purchase_t purchase,
                                                  credentials_t credentials,
                                                  const char *transaction_date,
                                                  std::chrono::year_month_day today);
