/*
 * Decides whether a stored sale may be annulled by checking its reasons in a fixed order, where
 * the first that applies wins: no stored sale or unreadable date, status "A", credit notes, a
 * printing till, then a date limit that depends on the role. So an annulled sale always reports
 * already_annulled, even to a cashier on another date.
 */
#include "operations/sales/sale_annulment.h"

#include <cstring>
#include <string>

#include "operations/document_dates.h"

namespace {

bool is_status(inv_sale_t sale, const char *status) {
    const char *stored = INV_SALE_STATUS(sale);
    return stored && std::strcmp(stored, status) == 0;
}

// Only the exact text "true" counts; a missing property or any other value means the till does not
// print.
bool machine_prints(properties_set_t props) {
    const char *value = properties_list_get(props, "machine_is_printing");
    return value && std::strcmp(value, "true") == 0;
}

} // namespace

sale_annulment contr_sale_annulment_check(inv_sale_t sale, credentials_t credentials,
                                          properties_set_t props, const char *transaction_date,
                                          std::chrono::year_month_day today) {
    if (!sale || !INV_SALE_ID(sale)) return sale_annulment::no_sale;
    // sale_day is compared as text with the business date, so both must be in the same compact
    // form.
    const std::string sale_day = document_compact_date(INV_SALE_DATE(sale));
    const auto sale_date = document_calendar_date(sale_day);
    if (!sale_date) return sale_annulment::no_sale;
    if (is_status(sale, SALE_STATUS_CANCELLED)) return sale_annulment::already_annulled;
    if (inv_sale_get_transient_has_credit_notes(sale)) return sale_annulment::has_credit_notes;
    if (machine_prints(props)) return sale_annulment::printing_till;
    // A cashier without a business date always gets not_business_date.
    if (credentials_has_role(credentials, "cashier"))
        return transaction_date && sale_day == transaction_date ? sale_annulment::allowed
                                                                : sale_annulment::not_business_date;
    // For a sale of day D, last_day is D+30. The sale may be annulled through D+29 and is too_old
    // from D+30 on.
    const std::chrono::sys_days last_day =
        std::chrono::sys_days(*sale_date) + std::chrono::days(SALE_ANNULMENT_DAYS);
    return std::chrono::sys_days(today) < last_day ? sale_annulment::allowed
                                                   : sale_annulment::too_old;
}

std::chrono::year_month_day contr_sale_local_today() {
    return document_local_today();
}
