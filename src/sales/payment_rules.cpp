/*
 * Reduces a receipt's payments and the dialog's amounts to whole-cent arithmetic. The two receipt
 * sums share one helper that walks payment positions 1 to count and adds only positive totals.
 */
#include "sales/payment_rules.h"

#include <cstring>

#include "entities/money/money_cents.h"

namespace {

// Zero, negative and unreadable totals are skipped before the filter runs.
template <typename Wanted> long long sum_positive(inv_receipt_t receipt, Wanted wanted) {
    long long sum = 0;
    const int count = inv_receipt_get_payments_count(receipt);
    for (int pos = 1; pos <= count; ++pos) {
        inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, pos);
        const long long total = money_cents_or_zero(INV_PAYMENT_TOTAL(payment));
        if (total > 0 && wanted(payment)) sum += total;
    }
    return sum;
}

} // namespace

long long payment_field_cents(const char *text) {
    return money_cents_or_zero(text);
}

long long payment_positive_total_cents(inv_receipt_t receipt) {
    return sum_positive(receipt, [](inv_payment_t) { return true; });
}

long long payment_credit_notes_cents(inv_receipt_t receipt) {
    return sum_positive(receipt, [](inv_payment_t payment) {
        const char *type = INV_PAYMENT_TYPE(payment);
        // A payment with no type is never counted.
        return type && std::strcmp(type, DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_REVERSE) == 0;
    });
}

bool payment_settles(long long due, long long paid) {
    // Example: due 3570 and paid 3570 settle; due and paid both 0 do not.
    return paid > 0 && paid == due;
}

bool payment_settles_debt(long long debt, long long paid) {
    return paid > 0 && paid <= debt;
}

long long payment_change_cents(long long given, long long remaining) {
    // Example: 5000 given on 3570 remaining gives 1430.
    return given > remaining ? given - remaining : 0;
}

payment_credit payment_credit_for(long long limit, long long current, long long remaining) {
    payment_credit credit;
    credit.offered = limit > 0 && limit > current;
    if (!credit.offered) return credit;
    credit.left = limit - current;
    // Example: limit 10000 and debt 7000 leave 3000; remaining 5000 bounds the debt payment at
    // 3000, while remaining 2000 gives 0.
    credit.bound = remaining > credit.left ? credit.left : 0;
    return credit;
}
