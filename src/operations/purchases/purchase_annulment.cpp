/*
 * Decides whether a loaded purchase may be annulled by checking in a fixed order: a stored
 * purchase with a readable date, then its status, then its returns, and last the cashier's
 * business-date rule or the day limit for other users.
 */
#include "operations/purchases/purchase_annulment.h"

#include <cstring>
#include <string>

#include "operations/document_dates.h"

purchase_annulment contr_purchase_annulment_check(inv_purchase_t purchase,
                                                  credentials_t credentials,
                                                  const char *transaction_date,
                                                  std::chrono::year_month_day today) {
    if (!purchase || !inv_purchase_get_data(purchase, purch_ai_id))
        return purchase_annulment::no_purchase;
    const std::string day = document_compact_date(inv_purchase_get_data(purchase, purch_date));
    const auto date = document_calendar_date(day);
    if (!date) return purchase_annulment::no_purchase;
    const char *status = inv_purchase_get_data(purchase, purch_status);
    // A purchase with no status counts as not annulled.
    if (status && std::strcmp(status, PURCHASE_STATUS_CANCELLED) == 0)
        return purchase_annulment::already_annulled;
    if (inv_purchase_get_transient_has_debit_notes(purchase))
        return purchase_annulment::has_returns;
    // A cashier is judged by the business date alone, and the day limit never applies; a null
    // transaction_date is refused.
    if (credentials_has_role(credentials, "cashier"))
        return transaction_date && day == transaction_date ? purchase_annulment::allowed
                                                           : purchase_annulment::not_business_date;
    // For a purchase of day D, last_day is D+30, so today D+29 gives allowed and D+30 gives
    // too_old.
    const std::chrono::sys_days last_day =
        std::chrono::sys_days(*date) + std::chrono::days(PURCHASE_ANNULMENT_DAYS);
    return std::chrono::sys_days(today) < last_day ? purchase_annulment::allowed
                                                   : purchase_annulment::too_old;
}
