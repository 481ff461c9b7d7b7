#pragma once

// The rules of the customer debt payment, without a display: what a customer
// owes, as the cash menu decides whether to open the payment window and as
// the window shows it.

#include <optional>
#include <string>

#include "foundation/records/connection_params.h"

// The stored current debt of the customer with id `customer_id`, in cents: an
// empty or unset debt is 0. None when no such customer loads.
std::optional<long long> customer_debt_cents(conn_t conn, const char *customer_id);

// A stored debt or credit limit as the window shows it, and the debt as the
// payment dialog takes it for the amount due: with two decimals, an empty one
// as "0.00" ("12.5" -> "12.50").
std::string customer_debt_for_display(const char *stored);
