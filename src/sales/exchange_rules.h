#pragma once

// The rules of the product exchange window, without the toolkit: how many
// units of a sold line may still be exchanged, whether a typed quantity fits,
// and how many units of the article taken must first come from the back room.

#include <optional>
#include <string>

#include "foundation/records/connection_params.h"
#include "foundation/settings/bizcfg.h"

// Units of a sold line that may still be exchanged: the quantity sold less
// what stored exchanges and the rows already planned took from it, never
// below 0.
int exchange_quantity_left(int sold, int exchanged_before, int planned);

// The quantity typed in the quantity dialog when it is a whole number from 1
// to `left`; nullopt otherwise (empty, not a number, 0, or more than is left,
// which would put back on the floor units that were never sold).
std::optional<int> exchange_quantity_accepted(const std::string &typed, int left);

// Units of a sold line exchanged by stored exchanges; nullopt when the line id
// is not a number or the query fails.
std::optional<int> exchange_quantity_exchanged_before(conn_t conn, const char *sale_line_id);

// Units of the article taken that come from the back room: the part of
// `quantity` the shop floor lacks when floor and back room together hold it,
// else 0 (a quantity the floor covers moves nothing; one that neither covers
// moves nothing and is refused when saving).
int exchange_backroom_move(int frontshop, int backroom, int quantity);

// Months the browser looks back when the setting "rpt-unsalable-products" is
// absent or not a whole number of 0 or more.
constexpr int EXCHANGE_BROWSER_DEFAULT_MONTHS = 3;

// The look-back in months of the business settings.
int exchange_browser_months(bizcfg_t settings);

// The ISO date `months` calendar months before the ISO date `today`, the day
// kept or cut to the month's last ("2024-05-31" less 3 is "2024-02-29"); empty
// when `today` is not a real date.
std::string exchange_browser_start_date(const std::string &today, int months);
