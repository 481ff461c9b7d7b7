#pragma once

// The rules of the product exchange window, without the toolkit: how many
// units of a sold line may still be exchanged, whether a typed quantity fits,
// how many units of the article taken must first come from the back room, and
// the statements of the lists in which the lines and the new article are picked.

#include <optional>
#include <string>
#include <vector>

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

// The two statements of an exchange pick list: the one run while the search
// text is empty and the one with the search pattern ('%PSEARCH_PARAM%').
struct exchange_list_sql {
    std::string default_sql;
    std::string search_sql;
};

// The sold lines `ids` (product name, quantity, id) in id order, for ticking
// the lines to exchange. nullopt when there is no id or one is not a number.
std::optional<exchange_list_sql> exchange_sold_lines_sql(const std::vector<std::string> &ids);

// The article of a sold line as the size and colour pickers match it: the
// variants of the same supplier, natural key, category and subcategory, sold
// at the line's price. The natural key is read from the sold product by its
// id, so that the statement holds no stored text: the list fills its search
// pattern into it once and nothing a product code holds can be taken for it.
struct exchange_article {
    std::string supplier_id;
    std::string product_id; // the sold product, whose natural key the variants share
    std::string category_id;
    std::string subcategory_id;
    std::string price;
};

enum class exchange_variant { size, colour };

// The sizes (or colours) of the article's variants that have stock on the
// shop floor or in the back room of any store (description, id), restricted
// to the variants of colour (or size) `restriction_id` when it is not empty.
// nullopt when a value of the article or the restriction does not fit its
// column.
std::optional<exchange_list_sql> exchange_variants_sql(exchange_variant kind,
                                                       const exchange_article &article,
                                                       const std::string &restriction_id);
