#pragma once

// The lines of the purchase window (a purchase or a consignment fill-up),
// without the toolkit: the columns of its grid, the texts of the row of a line
// entered or stored, the line records and the totals read back from the rows,
// why a line entry is refused, and what a line takes of its product. Texts are
// UTF-8; money is whole cents.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "entities/buying/inv_purchase.h"
#include "entities/consignment/inv_consigning.h"
#include "foundation/records/connection_params.h"
#include "purchases/purchase_rules.h"

// The columns of the grid of lines; the hidden ones (width 0) carry what
// saving needs.
enum {
    Grid_Purchase_Product_Column = 0,
    Grid_Purchase_Quantity_Label_Column,
    Grid_Purchase_Unitarial_Cost_Label_Column,
    Grid_Purchase_PValue_Column,
    Grid_Purchase_Purchase_Cost_Column,
    Grid_Purchase_VAT_Column,
    Grid_Purchase_Line_Amount_Column,
    Grid_Purchase_Sale_Price_Column,
    Grid_Purchase_Product_Code_Hidden_Column,
    Grid_Purchase_Quantity_Hidden_Column,
    Grid_Purchase_Tend_Quantity_Hidden_Column,
    Grid_Purchase_Store_Quantity_Hidden_Column,
    Grid_Purchase_Unitarial_Cost_Hidden_Column,
    Grid_Purchase_Discount_Hidden_Column,
    Grid_Purchase_Product_Discount_Hidden_Column,
    Grid_Purchase_Minimal_Stock_Hidden_Column,
    Grid_Purchase_Columns_Number
};

// How a column shows its values: as they are, as money with two decimals, or
// as a whole number.
enum class purchase_column_format { text, money, count };

struct purchase_grid_column {
    int column;
    const char *label; // the heading as labelled, a mnemonic's "&" included
    int width;         // 0: hidden; -1: the grid's default
    purchase_column_format format;
};
// Every column of the grid, in order.
const std::vector<purchase_grid_column> &purchase_grid_columns();

// The texts of one row of the grid, by column.
using purchase_row_cells = std::vector<std::pair<int, std::string>>;

// A line as the user entered it, with the amounts computed from it.
struct purchase_entered_line {
    std::string product_id;
    std::string description; // "subcategory/colour/size/name"
    int quantity = 0;
    int frontshop = 0;
    int backroom = 0;
    std::string reorder_level;  // as typed
    std::string discount;       // whole percent, as typed
    std::string discount_limit; // the product's, as the user left it
    purchase_line_amounts amounts;
    long long price = 0; // the sale price typed
};
purchase_row_cells purchase_entered_line_cells(const purchase_entered_line &line);

// The rows of the lines of a saved purchase or fill-up, in order, amounts
// with two decimals.
std::vector<purchase_row_cells> purchase_stored_rows(inv_purchase_t purchase);
std::vector<purchase_row_cells> fill_up_stored_rows(inv_consigning_t fill_up);

// The text of a column of a row of the grid.
using purchase_cell_reader = std::function<std::string(int row, int column)>;

// The totals of the first `rows` rows.
purchase_totals purchase_rows_totals(int rows, const purchase_cell_reader &cell);

// Adds to the document one line record per row of the first `rows` rows, as
// the grid holds them. False when a record cannot be made.
bool purchase_add_rows(inv_purchase_t purchase, int rows, const purchase_cell_reader &cell);
bool fill_up_add_rows(inv_consigning_t fill_up, int rows, const purchase_cell_reader &cell);

// The entry field a refusal sends the user back to.
enum class purchase_entry_field {
    supplier,
    product,
    quantity,
    backroom,
    frontshop,
    reorder_level,
    cost,
    discount,
    price
};
struct purchase_line_refusal {
    const char *message;
    purchase_entry_field field;
};
// Why the line entry makes no line, in the order the window checks; none when
// it makes one. `supplier_taken` and `product_taken`: a supplier and a product
// were found, not only typed.
std::optional<purchase_line_refusal> purchase_refuse_line(const purchase_line_entry &entry,
                                                          bool supplier_taken, bool product_taken);

// What a lookup typed in the supplier or product field found: how many match
// (-1 when the statement failed) and the id of the one that does.
struct purchase_match {
    int count = 0;
    std::string id; // empty unless exactly one matched
};
// The enabled suppliers whose name or code contains `search` (null: all).
purchase_match purchase_find_supplier(conn_t conn, const char *search);
// The enabled products of the supplier, consigned or not, whose name or code
// contains `search` (null: all), leaving out the ids of `leave_out` (joined
// by commas).
purchase_match purchase_find_product(conn_t conn, const char *search, bool consigned,
                                     const std::string &supplier_id, const std::string &leave_out);

// What the store's record of a product gives a new line.
struct purchase_store_product {
    std::string reorder_level;
    std::string discount_limit;
    long long last_cost = 0;  // cents
    long long last_price = 0; // cents
};
// The record of `product_id` in the store `store_id`; none when the product is
// new to the store.
std::optional<purchase_store_product> purchase_load_store_product(conn_t conn, const char *store_id,
                                                                  const char *product_id);

// How a line names its product.
struct purchase_product_names {
    std::string name;        // the product's name, which the product field shows
    std::string description; // "subcategory/colour/size/name"
};
// The names of `product_id` (empty parts when it does not load); none when no
// record can be made.
std::optional<purchase_product_names> purchase_describe_product(conn_t conn,
                                                                const char *product_id);
