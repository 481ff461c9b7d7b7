/*
 * Moves purchase and fill-up lines between the window's grid, their line records and the stored
 * documents. purchase_grid_columns describes the grid once. Entered rows, stored rows and the
 * records written back all use the same column ids, so a purchase line and a fill-up line pass
 * through the same cells and differ only in the record fields that kLineFields and the
 * stored_fields tables pair with them. Cells are read through a purchase_cell_reader by row and
 * column, which keeps the toolkit out of this code. The file also turns line faults into refusals
 * that name the entry field, totals the rows, and looks up suppliers, products and store-product
 * details.
 */
#include "purchases/purchase_line_rules.h"

#include <memory>

#include "entities/money/money_cents.h"
#include "entities/products/inv_product.h"
#include "entities/products/inv_store_product_detail.h"
#include "entities/record/entity_ptr.h"
#include "purchases/purchase_labels.h"

namespace {

using product_ptr = entity_ptr<inv_product_s, inv_product_free>;
using store_product_ptr = entity_ptr<inv_store_product_detail_s, inv_store_product_detail_free>;

// A null field value becomes an empty string.
std::string text(const char *value) {
    return value ? value : "";
}

// A stored amount in money_normalize's form, or an empty cell when it gives nothing.
std::string stored_money(const char *value) {
    return money_normalize(value).value_or("");
}

// The fields of a stored line the grid shows, in a purchase line or a
// fill-up line.
struct stored_fields {
    // One field id per grid value, so stored_rows can read both kinds of line with a single body.
    int name, quantity, frontshop, unit_cost, discount, value, cost, vat, amount, price;
};
// Aggregate initialisation is by position, so these values must keep the member order of
// stored_fields; swapping two of them would silently put a value in the wrong column.
constexpr stored_fields kPurchaseLineFields{
    purch_line_product_name,       purch_line_purchase_quantity,
    purch_line_frontshop_quantity, purch_line_unit_cost,
    purch_line_discount,           purch_line_purchase_value,
    purch_line_purchase_cost,      purch_line_derived_vat_payable,
    purch_line_line_amount,        purch_line_recorded_sale_price};
constexpr stored_fields kFillUpLineFields{
    cons_line_product_name,       cons_line_consigning_quantity,
    cons_line_frontshop_quantity, cons_line_unit_cost,
    cons_line_discount,           cons_line_consigning_value,
    cons_line_consigning_cost,    cons_line_derived_vat_payable,
    cons_line_line_amount,        cons_line_recorded_sale_price};

// The rows of the lines of a saved document, whichever its kind.
template <typename Document, typename Line>
std::vector<purchase_row_cells>
stored_rows(Document document, int (*count)(Document), Line (*line_at)(Document, int),
            const char *(*get)(Line, int), const stored_fields &fields) {
    std::vector<purchase_row_cells> rows;
    // Line positions run from 1 to the count, both included.
    for (int pos = 1; pos <= count(document); ++pos) {
        Line line = line_at(document, pos);
        const auto value = [get, line](int field) { return get(line, field); };
        const std::string quantity = text(value(fields.quantity));
        const std::string frontshop = text(value(fields.frontshop));
        const std::string unit_cost = stored_money(value(fields.unit_cost));
        const std::string discount = text(value(fields.discount));
        // The back room is what the front shop does not take; e.g. quantity "10" and front shop
        // "4" give 6 and the label cell "10/4/6".
        const int backroom = purchase_leading_integer(quantity.c_str()) -
                             purchase_leading_integer(frontshop.c_str());
        // Besides the visible cells, each row carries the raw quantity, unit cost and discount in
        // their hidden columns. Unlike entered rows, stored rows set no product id, front-shop,
        // back-room, reorder-level or discount-limit cells.
        rows.push_back({{Grid_Purchase_Product_Column, text(value(fields.name))},
                        {Grid_Purchase_Quantity_Label_Column,
                         quantity + "/" + frontshop + "/" + std::to_string(backroom)},
                        {Grid_Purchase_Unitarial_Cost_Label_Column, unit_cost + "/" + discount},
                        {Grid_Purchase_PValue_Column, stored_money(value(fields.value))},
                        {Grid_Purchase_Purchase_Cost_Column, stored_money(value(fields.cost))},
                        {Grid_Purchase_VAT_Column, stored_money(value(fields.vat))},
                        {Grid_Purchase_Line_Amount_Column, stored_money(value(fields.amount))},
                        {Grid_Purchase_Sale_Price_Column, stored_money(value(fields.price))},
                        {Grid_Purchase_Quantity_Hidden_Column, quantity},
                        {Grid_Purchase_Unitarial_Cost_Hidden_Column, unit_cost},
                        {Grid_Purchase_Discount_Hidden_Column, discount}});
    }
    return rows;
}

// Where each field of a line record is read from in the grid: the same
// columns for a purchase line and a fill-up line.
struct line_field {
    int purchase_field;
    int fill_up_field;
    int column;
};
// The front-shop quantity comes from its hidden column. Back room, reorder level and discount
// limit are not listed here, because they are set as transients.
constexpr line_field kLineFields[] = {
    {purch_line_product_id, cons_line_product_id, Grid_Purchase_Product_Code_Hidden_Column},
    {purch_line_product_name, cons_line_product_name, Grid_Purchase_Product_Column},
    {purch_line_purchase_quantity, cons_line_consigning_quantity,
     Grid_Purchase_Quantity_Hidden_Column},
    {purch_line_unit_cost, cons_line_unit_cost, Grid_Purchase_Unitarial_Cost_Hidden_Column},
    {purch_line_discount, cons_line_discount, Grid_Purchase_Discount_Hidden_Column},
    {purch_line_purchase_value, cons_line_consigning_value, Grid_Purchase_PValue_Column},
    {purch_line_purchase_cost, cons_line_consigning_cost, Grid_Purchase_Purchase_Cost_Column},
    {purch_line_derived_vat_payable, cons_line_derived_vat_payable, Grid_Purchase_VAT_Column},
    {purch_line_line_amount, cons_line_line_amount, Grid_Purchase_Line_Amount_Column},
    {purch_line_recorded_sale_price, cons_line_recorded_sale_price,
     Grid_Purchase_Sale_Price_Column},
    {purch_line_frontshop_quantity, cons_line_frontshop_quantity,
     Grid_Purchase_Tend_Quantity_Hidden_Column}};

// What a line record keeps in memory only, for the operation: the back-room
// units, the reorder level and the discount limit of its store product.
struct line_transients {
    // Read as integers from hidden cells, never stored as fields.
    int backroom, reorder_level, discount_limit;
};

// Each value is the leading integer of its hidden cell; e.g. a back-room cell "6" gives 6.
line_transients transients_of(const purchase_cell_reader &cell, int row) {
    const auto integer = [&cell, row](int column) {
        return purchase_leading_integer(cell(row, column).c_str());
    };
    return {integer(Grid_Purchase_Store_Quantity_Hidden_Column),
            integer(Grid_Purchase_Minimal_Stock_Hidden_Column),
            integer(Grid_Purchase_Product_Discount_Hidden_Column)};
}

void fill_purchase_line(inv_purchase_line_t line, const purchase_cell_reader &cell, int row) {
    // Every field of kLineFields is set from its cell as text, then the three transients as
    // integers; fill_fill_up_line does the same with the fill-up field ids.
    for (const line_field &field : kLineFields)
        inv_purchase_line_set_data(line, field.purchase_field, cell(row, field.column).c_str());
    const line_transients kept = transients_of(cell, row);
    inv_purchase_line_set_transient_backroom_qty(line, kept.backroom);
    inv_purchase_line_set_transient_reorder_level(line, kept.reorder_level);
    inv_purchase_line_set_transient_discount_limit(line, kept.discount_limit);
}

void fill_fill_up_line(inv_consigning_line_t line, const purchase_cell_reader &cell, int row) {
    for (const line_field &field : kLineFields)
        inv_consigning_line_set_data(line, field.fill_up_field, cell(row, field.column).c_str());
    const line_transients kept = transients_of(cell, row);
    inv_consigning_line_set_transient_backroom_qty(line, kept.backroom);
    inv_consigning_line_set_transient_reorder_level(line, kept.reorder_level);
    inv_consigning_line_set_transient_discount_limit(line, kept.discount_limit);
}

// Pairs each fault with its message and the entry field to focus. none, no_supplier and any value
// not listed fall through to the supplier refusal.
purchase_line_refusal refusal_of(purchase_line_fault fault) {
    using f = purchase_line_fault;
    using field = purchase_entry_field;
    switch (fault) {
    case f::no_product:
        return {LABEL_PURCHASE_NO_PRODUCT, field::product};
    case f::no_quantity:
        return {LABEL_PURCHASE_NO_QUANTITY, field::quantity};
    case f::no_backroom:
        return {LABEL_PURCHASE_NO_BACKROOM, field::backroom};
    case f::no_frontshop:
        return {LABEL_PURCHASE_NO_FRONTSHOP, field::frontshop};
    case f::no_reorder_level:
        return {LABEL_PURCHASE_NO_REORDER_LEVEL, field::reorder_level};
    case f::no_cost:
        return {LABEL_PURCHASE_NO_COST, field::cost};
    case f::no_discount:
        return {LABEL_PURCHASE_NO_DISCOUNT, field::discount};
    case f::no_price:
        return {LABEL_PURCHASE_NO_PRICE, field::price};
    case f::quantity_not_positive:
        return {LABEL_PURCHASE_QUANTITY_NOT_POSITIVE, field::quantity};
    case f::backroom_above_quantity:
        return {LABEL_PURCHASE_BACKROOM_ABOVE_QUANTITY, field::backroom};
    case f::quantities_do_not_add_up:
        return {LABEL_PURCHASE_QUANTITIES_DO_NOT_ADD_UP, field::quantity};
    case f::cost_not_positive:
        return {LABEL_PURCHASE_COST_NOT_POSITIVE, field::cost};
    case f::discount_out_of_range:
        return {LABEL_PURCHASE_DISCOUNT_OUT_OF_RANGE, field::discount};
    case f::price_not_positive:
        return {LABEL_PURCHASE_PRICE_NOT_POSITIVE, field::price};
    case f::price_not_above_cost:
        return {LABEL_PURCHASE_PRICE_NOT_ABOVE_COST, field::price};
    case f::none: // never asked: no refusal
    case f::no_supplier:
        break;
    }
    return {LABEL_PURCHASE_NO_SUPPLIER_TYPED, field::supplier};
}

} // namespace

const std::vector<purchase_grid_column> &purchase_grid_columns() {
    using format = purchase_column_format;
    // Built on the first call and shared by all later calls. Each entry gives the column id,
    // heading, width and format, in the order the grid lists them.
    static const std::vector<purchase_grid_column> columns = {
        {Grid_Purchase_Product_Column, LABEL_PURCHASE_PRODUCT, 300, format::text},
        {Grid_Purchase_Quantity_Label_Column, LABEL_PURCHASE_COLUMN_QUANTITY, 60, format::text},
        {Grid_Purchase_Unitarial_Cost_Label_Column, LABEL_PURCHASE_COLUMN_UNIT_COST, 75,
         format::text},
        {Grid_Purchase_PValue_Column, LABEL_PURCHASE_COLUMN_VALUE, 50, format::text},
        {Grid_Purchase_Purchase_Cost_Column, LABEL_PURCHASE_COLUMN_COST, 50, format::money},
        {Grid_Purchase_VAT_Column, LABEL_PURCHASE_COLUMN_VAT, 50, format::money},
        {Grid_Purchase_Line_Amount_Column, LABEL_PURCHASE_COLUMN_AMOUNT, 58, format::money},
        {Grid_Purchase_Sale_Price_Column, LABEL_PURCHASE_COLUMN_PRICE, 50, format::money},
        {Grid_Purchase_Product_Code_Hidden_Column, "", 0, format::text},
        {Grid_Purchase_Quantity_Hidden_Column, LABEL_PURCHASE_COLUMN_QUANTITY_HIDDEN, 0,
         format::count},
        {Grid_Purchase_Tend_Quantity_Hidden_Column, LABEL_PURCHASE_COLUMN_FRONTSHOP, 0,
         format::count},
        {Grid_Purchase_Store_Quantity_Hidden_Column, LABEL_PURCHASE_COLUMN_BACKROOM, 0,
         format::count},
        {Grid_Purchase_Unitarial_Cost_Hidden_Column, LABEL_PURCHASE_COLUMN_UNIT_COST_HIDDEN, -1,
         format::money},
        {Grid_Purchase_Discount_Hidden_Column, LABEL_PURCHASE_COLUMN_DISCOUNT, -1, format::text},
        {Grid_Purchase_Product_Discount_Hidden_Column, "", 0, format::text},
        {Grid_Purchase_Minimal_Stock_Hidden_Column, LABEL_PURCHASE_COLUMN_REORDER_LEVEL, 0,
         format::count}};
    return columns;
}

purchase_row_cells purchase_entered_line_cells(const purchase_entered_line &line) {
    const purchase_line_amounts &amounts = line.amounts;
    // The unit cost is formatted once, so the visible label and the hidden cell always show the
    // same text.
    const std::string unit_cost = money_format_cents(amounts.unit_cost);
    // Fills every column, including the product id, back room, reorder level and discount limit
    // that fill_purchase_line and fill_fill_up_line read back when the document is saved; e.g.
    // quantity 10, front shop 4 and back room 6 give the label "10/4/6".
    return {{Grid_Purchase_Product_Column, line.description},
            {Grid_Purchase_Quantity_Label_Column, std::to_string(line.quantity) + "/" +
                                                      std::to_string(line.frontshop) + "/" +
                                                      std::to_string(line.backroom)},
            {Grid_Purchase_Quantity_Hidden_Column, std::to_string(line.quantity)},
            {Grid_Purchase_Store_Quantity_Hidden_Column, std::to_string(line.backroom)},
            {Grid_Purchase_Tend_Quantity_Hidden_Column, std::to_string(line.frontshop)},
            {Grid_Purchase_Minimal_Stock_Hidden_Column, line.reorder_level},
            {Grid_Purchase_Unitarial_Cost_Label_Column, unit_cost + "/" + line.discount},
            {Grid_Purchase_Unitarial_Cost_Hidden_Column, unit_cost},
            {Grid_Purchase_Discount_Hidden_Column, line.discount},
            {Grid_Purchase_PValue_Column, money_format_cents(amounts.net_value)},
            {Grid_Purchase_Purchase_Cost_Column, money_format_cents(amounts.cost_without_vat)},
            {Grid_Purchase_VAT_Column, money_format_cents(amounts.unit_vat)},
            {Grid_Purchase_Line_Amount_Column, money_format_cents(amounts.line_amount)},
            {Grid_Purchase_Sale_Price_Column, money_format_cents(line.price)},
            {Grid_Purchase_Product_Code_Hidden_Column, line.product_id},
            {Grid_Purchase_Product_Discount_Hidden_Column, line.discount_limit}};
}

std::vector<purchase_row_cells> purchase_stored_rows(inv_purchase_t purchase) {
    // Hands the purchase's count, line and getter functions to the shared stored_rows, with the
    // purchase field table.
    return stored_rows(purchase, inv_purchase_get_lines_count, inv_purchase_get_line_by_position,
                       inv_purchase_line_get_data, kPurchaseLineFields);
}

std::vector<purchase_row_cells> fill_up_stored_rows(inv_consigning_t fill_up) {
    return stored_rows(fill_up, inv_consigning_get_lines_count, inv_consigning_get_line_by_position,
                       inv_consigning_line_get_data, kFillUpLineFields);
}

purchase_totals purchase_rows_totals(int rows, const purchase_cell_reader &cell) {
    std::vector<purchase_totals_line> lines;
    // Each row adds its quantity from the hidden quantity cell and its cost and VAT in cents from
    // the visible cells; purchase_compute_totals then sums them. Zero rows give an empty list.
    for (int row = 0; row < rows; ++row)
        lines.push_back(
            {purchase_leading_integer(cell(row, Grid_Purchase_Quantity_Hidden_Column).c_str()),
             purchase_leading_cents(cell(row, Grid_Purchase_Purchase_Cost_Column).c_str()),
             purchase_leading_cents(cell(row, Grid_Purchase_VAT_Column).c_str())});
    return purchase_compute_totals(lines);
}

bool purchase_add_rows(inv_purchase_t purchase, int rows, const purchase_cell_reader &cell) {
    // Each row gets a new line on the purchase's connection, filled and then added. At the first
    // line that cannot be allocated it returns false, and the lines already added stay in the
    // purchase.
    for (int row = 0; row < rows; ++row) {
        inv_purchase_line_t line = inv_purchase_line_alloc(inv_purchase_get_conn(purchase));
        if (!line) return false;
        fill_purchase_line(line, cell, row);
        inv_purchase_add_line(purchase, line);
    }
    return true;
}

bool fill_up_add_rows(inv_consigning_t fill_up, int rows, const purchase_cell_reader &cell) {
    for (int row = 0; row < rows; ++row) {
        inv_consigning_line_t line = inv_consigning_line_alloc(inv_consigning_get_conn(fill_up));
        if (!line) return false;
        fill_fill_up_line(line, cell, row);
        inv_consigning_add_line(fill_up, line);
    }
    return true;
}

std::optional<purchase_line_refusal> purchase_refuse_line(const purchase_line_entry &entry,
                                                          bool supplier_taken, bool product_taken) {
    // The entry's own check comes first, so an entry that fails on quantity is refused for
    // quantity even when no supplier was taken.
    const purchase_line_fault fault = purchase_check_line(entry);
    if (fault != purchase_line_fault::none) return refusal_of(fault);
    // A product that was never taken (its name only typed) is no line.
    if (!supplier_taken) return refusal_of(purchase_line_fault::no_supplier);
    if (!product_taken) return refusal_of(purchase_line_fault::no_product);
    return std::nullopt;
}

purchase_match purchase_find_supplier(conn_t conn, const char *search) {
    // The id is fetched only when exactly one supplier matches; with zero or several matches it
    // stays empty, and count tells the caller which case it is.
    purchase_match match{count_suppliers_matches(search, invFRM_SUPPLIERS_ALL, conn), ""};
    if (match.count == 1) match.id = get_supplier_match(search, invFRM_SUPPLIERS_ALL, conn);
    return match;
}

purchase_match purchase_find_product(conn_t conn, const char *search, bool consigned,
                                     const std::string &supplier_id, const std::string &leave_out) {
    // The same search, consigned flag, supplier and leave_out go to both the count and the fetch,
    // so the single match fetched is the one counted.
    purchase_match match{
        count_products_matches(search, consigned, conn, supplier_id.c_str(), leave_out.c_str()),
        ""};
    if (match.count == 1)
        match.id =
            get_product_match(search, consigned, conn, supplier_id.c_str(), leave_out.c_str());
    return match;
}

std::optional<purchase_store_product> purchase_load_store_product(conn_t conn, const char *store_id,
                                                                  const char *product_id) {
    // Nothing is returned when the record cannot be allocated or no detail exists for that store
    // and product. Reorder level and discount limit stay text, while cost and price become cents.
    store_product_ptr stored(inv_store_product_detail_alloc(conn));
    if (!stored || !inv_store_product_detail_find_by_store(stored.get(), store_id, product_id))
        return std::nullopt;
    const auto value = [&stored](int column) {
        return inv_store_product_detail_get_data(stored.get(), column);
    };
    return purchase_store_product{
        text(value(store_product_detail_reorder_level)),
        text(value(store_product_detail_discount_limit)),
        purchase_leading_cents(value(store_product_detail_product_cost)),
        purchase_leading_cents(value(store_product_detail_product_price))};
}

std::optional<purchase_product_names> purchase_describe_product(conn_t conn,
                                                                const char *product_id) {
    // Nothing is returned only when the product cannot be allocated.
    product_ptr product(inv_product_alloc(conn));
    if (!product) return std::nullopt;
    inv_product_load(product.get(), product_id);
    inv_product_load_labels(product.get());
    const auto label = [&product](int column) {
        return text(inv_product_get_label(product.get(), column));
    };
    const std::string name = text(inv_product_get_data(product.get(), product_name));
    // The description joins the subcategory, color and size labels and the name with "/"; e.g.
    // labels A, B, C and name N give "A/B/C/N".
    return purchase_product_names{name, label(product_subcategory_id) + "/" +
                                            label(product_color_id) + "/" + label(product_size_id) +
                                            "/" + name};
}
