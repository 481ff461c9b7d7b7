#pragma once

// The rules of the product exchange window, without the toolkit: how many
// units of a sold line may still be exchanged, whether a typed quantity fits,
// and how many units of the article taken must first come from the back room.

#include <optional>
#include <string>

#include "foundation/records/connection_params.h"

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
