// The lines of the purchase window without a display: the grid's columns, the
// row of a line entered and the records read back from it, the rows of a
// saved purchase, the totals of the rows, why an entry makes no line, and
// what a line takes of its product.

#include "purchases/purchase_line_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "entities/consignment/inv_consigning.h"
#include "operations/purchases/purchases_test_support.h"
#include "purchases/purchase_labels.h"

namespace {

using ConsigningPtr = Owned<inv_consigning_s, inv_consigning_free>;

// Rows of texts by column, read as the window reads its grid.
class Rows {
  public:
    // Each call appends one row; if a column appears twice in the cells, the later text overwrites
    // the earlier one.
    void add(const purchase_row_cells &cells) {
        std::map<int, std::string> row;
        for (const auto &[column, text] : cells)
            row[column] = text;
        rows_.push_back(row);
    }
    int count() const { return static_cast<int>(rows_.size()); }
    // A column the row never received reads as an empty text. rows_.at throws std::out_of_range
    // for a row at or past count().
    std::string cell(int row, int column) const {
        const auto found = rows_.at(row).find(column);
        return found == rows_.at(row).end() ? "" : found->second;
    }
    // The lambda captures this, so the Rows must outlive every use of the reader. The purchase_*
    // functions call it with a row and a column.
    purchase_cell_reader reader() const {
        return [this](int row, int column) { return cell(row, column); };
    }

  private:
    std::vector<std::map<int, std::string>> rows_;
};

// conn(), exec(), save_purchase(), shirt_ and trouser_ are used unqualified in the tests below, so
// they come from PurchaseStore.
class PurchaseLineRulesTest : public PurchaseStore {
  protected:
    // 3 units at 100.00 without tax less 10 %, 2 to the shop floor, sold at
    // 150.00, reorder level 2, discount limit 15.
    static purchase_entered_line entered_line(const std::string &product) {
        // The amounts come from purchase_compute_line, as traced in the rules test. 100.00 plus 18
        // % is 118.00, less 10 % is 106.20, which splits into 90.00 cost and 16.20 tax; 3 units
        // make 318.60. The last field, 15000 cents, is the 150.00 sale price.
        return {product,
                "CAM/Azul/M/CAMISA",
                3,
                2,
                1,
                "2",
                "10",
                "15",
                purchase_compute_line(10000, false, 1800, 10, 3),
                15000};
    }
};

TEST(PurchaseLineRules, GridHasEveryColumnInOrderWithWhatSavingNeedsHidden) {
    const std::vector<purchase_grid_column> &columns = purchase_grid_columns();
    // This is an ASSERT so that the loop and the indexing by hidden-column constants below never
    // run past the vector.
    ASSERT_EQ(columns.size(), static_cast<size_t>(Grid_Purchase_Columns_Number));
    for (size_t position = 0; position < columns.size(); ++position)
        EXPECT_EQ(columns[position].column, static_cast<int>(position));
    for (int hidden :
         {Grid_Purchase_Product_Code_Hidden_Column, Grid_Purchase_Quantity_Hidden_Column,
          Grid_Purchase_Tend_Quantity_Hidden_Column, Grid_Purchase_Store_Quantity_Hidden_Column,
          Grid_Purchase_Product_Discount_Hidden_Column, Grid_Purchase_Minimal_Stock_Hidden_Column})
        EXPECT_EQ(columns[hidden].width, 0) << hidden;
    EXPECT_EQ(columns[Grid_Purchase_Line_Amount_Column].format, purchase_column_format::money);
}

TEST_F(PurchaseLineRulesTest, EnteredLineIsRecordedAsItsRowShowsIt) {
    Rows grid;
    grid.add(purchase_entered_line_cells(entered_line(shirt_)));
    // The three numbers are the quantity bought, the shop-floor part and the back-room part.
    EXPECT_EQ(grid.cell(0, Grid_Purchase_Quantity_Label_Column), "3/2/1");
    // The unit cost with tax, before the discount, followed by the discount percent.
    EXPECT_EQ(grid.cell(0, Grid_Purchase_Unitarial_Cost_Label_Column), "118.00/10");
    // 3 × 106.20, the net value after tax and discount.
    EXPECT_EQ(grid.cell(0, Grid_Purchase_Line_Amount_Column), "318.60");

    PurchasePtr purchase(inv_purchase_alloc(conn()));
    // purchase_add_rows sees only the row count and the reader, so the line is rebuilt entirely
    // from the grid texts.
    ASSERT_TRUE(purchase_add_rows(purchase.get(), grid.count(), grid.reader()));
    ASSERT_EQ(inv_purchase_get_lines_count(purchase.get()), 1);
    // Lines are counted from position 1.
    inv_purchase_line_t line = inv_purchase_get_line_by_position(purchase.get(), 1);
    // The three cost fields keep different stages: unit_cost is with tax and before the discount,
    // purchase_value is after both, and purchase_cost is without tax.
    const std::pair<int, const char *> fields[] = {
        {purch_line_product_id, shirt_.c_str()},   {purch_line_product_name, "CAM/Azul/M/CAMISA"},
        {purch_line_purchase_quantity, "3"},       {purch_line_frontshop_quantity, "2"},
        {purch_line_unit_cost, "118.00"},          {purch_line_discount, "10"},
        {purch_line_purchase_value, "106.20"},     {purch_line_purchase_cost, "90.00"},
        {purch_line_derived_vat_payable, "16.20"}, {purch_line_line_amount, "318.60"},
        {purch_line_recorded_sale_price, "150.00"}};
    for (const auto &[field, expected] : fields)
        EXPECT_STREQ(inv_purchase_line_get_data(line, field), expected) << field;
    // These transient values come from the back-room quantity and from the "2" and "15" texts of
    // the entered line, read as integers.
    EXPECT_EQ(inv_purchase_line_get_transient_backroom_qty(line), 1);
    EXPECT_EQ(inv_purchase_line_get_transient_reorder_level(line), 2);
    EXPECT_EQ(inv_purchase_line_get_transient_discount_limit(line), 15);

    ConsigningPtr fill_up(inv_consigning_alloc(conn()));
    // The same grid feeds a consigning. It keeps the quantity of 3 and the 90.00 cost without tax,
    // not the 118.00 unit cost.
    ASSERT_TRUE(fill_up_add_rows(fill_up.get(), grid.count(), grid.reader()));
    inv_consigning_line_t consigned = inv_consigning_get_line_by_position(fill_up.get(), 1);
    EXPECT_STREQ(inv_consigning_line_get_data(consigned, cons_line_consigning_quantity), "3");
    EXPECT_STREQ(inv_consigning_line_get_data(consigned, cons_line_consigning_cost), "90.00");
    EXPECT_EQ(inv_consigning_line_get_transient_backroom_qty(consigned), 1);
    EXPECT_EQ(inv_consigning_line_get_transient_discount_limit(consigned), 15);
}

// SQLite gives stored amounts back as numbers ("12", "11.8"): the rows show
// them with two decimals, and the back room as what the shop floor leaves.
TEST_F(PurchaseLineRulesTest, SavedLinesShowTheirAmountsWithTwoDecimals) {
    // The third number of each entry ends up as the shop-floor quantity: 10 with 4 shows as
    // "10/4/6" below.
    const std::string id = save_purchase({{shirt_, 10, 4}, {trouser_, 2, 2}});
    ASSERT_NE(id, "");
    PurchasePtr saved(inv_purchase_alloc(conn()));
    // inv_purchase_load returns 1 when the purchase is found and read.
    ASSERT_EQ(inv_purchase_load(saved.get(), id.c_str()), 1);
    Rows grid;
    for (const purchase_row_cells &row : purchase_stored_rows(saved.get()))
        grid.add(row);
    ASSERT_EQ(grid.count(), 2);
    EXPECT_EQ(grid.cell(0, Grid_Purchase_Quantity_Label_Column), "10/4/6");
    EXPECT_EQ(grid.cell(0, Grid_Purchase_Unitarial_Cost_Label_Column), "12.00/2");
    EXPECT_EQ(grid.cell(0, Grid_Purchase_Purchase_Cost_Column), "11.80");
    // 10 × 11.80, the cost without tax shown in the column above.
    EXPECT_EQ(grid.cell(0, Grid_Purchase_Line_Amount_Column), "118.00");
    EXPECT_EQ(grid.cell(1, Grid_Purchase_Quantity_Label_Column), "2/2/0");

    // The totals are computed from the row texts through the reader, not from the saved purchase.
    // Units are 10 + 2, neto is 12 × 11.80, vat is 12 × 1.80, and total is neto plus vat.
    const purchase_totals totals = purchase_rows_totals(grid.count(), grid.reader());
    EXPECT_EQ(totals.units, 12);
    EXPECT_EQ(totals.neto, 12 * 1180);
    EXPECT_EQ(totals.vat, 12 * 180);
    EXPECT_EQ(totals.total, 12 * 1360);
}

TEST(PurchaseLineRules, EntryIsRefusedAtItsFirstFaultWithTheFieldToMend) {
    const purchase_line_entry good{"TEX", "CAMISA", "3", "0", "3", "1", "100.00", "10", "150.00"};
    EXPECT_FALSE(purchase_refuse_line(good, true, true));
    using field = purchase_entry_field;
    // supplier_taken and product_taken say whether a supplier or a product was actually found for
    // the typed names. Each case changes one thing of the good entry.
    struct Case {
        void (*change)(purchase_line_entry &);
        bool supplier_taken, product_taken;
        const char *message;
        field sent_to;
    } cases[] = {
        {[](purchase_line_entry &e) { e.supplier.clear(); }, true, true,
         LABEL_PURCHASE_NO_SUPPLIER_TYPED, field::supplier},
        {[](purchase_line_entry &e) { e.quantity = "0"; }, true, true,
         LABEL_PURCHASE_QUANTITY_NOT_POSITIVE, field::quantity},
        {[](purchase_line_entry &e) { e.backroom = "5"; }, true, true,
         LABEL_PURCHASE_BACKROOM_ABOVE_QUANTITY, field::backroom},
        {[](purchase_line_entry &e) { e.discount = "100"; }, true, true,
         LABEL_PURCHASE_DISCOUNT_OUT_OF_RANGE, field::discount},
        {[](purchase_line_entry &e) { e.price = "100.00"; }, true, true,
         LABEL_PURCHASE_PRICE_NOT_ABOVE_COST, field::price},
        // Names only typed: no supplier or product was found for them.
        {[](purchase_line_entry &) {}, false, true, LABEL_PURCHASE_NO_SUPPLIER_TYPED,
         field::supplier},
        {[](purchase_line_entry &) {}, true, false, LABEL_PURCHASE_NO_PRODUCT, field::product},
        {[](purchase_line_entry &e) { e.cost.clear(); }, false, false, LABEL_PURCHASE_NO_COST,
         field::cost},
    };
    for (const Case &c : cases) {
        purchase_line_entry entry = good;
        c.change(entry);
        const auto refusal = purchase_refuse_line(entry, c.supplier_taken, c.product_taken);
        // This is an ASSERT so that refusal-> is never reached when no refusal came back.
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_STREQ(refusal->message, c.message);
        EXPECT_EQ(refusal->field, c.sent_to) << c.message;
    }
}

TEST_F(PurchaseLineRulesTest, LineTakesTheStoresLastCostAndPriceUnlessTheProductIsNewToIt) {
    // The size, color and business-line rows give the description its parts, which are joined with
    // slashes in the order line short name, color, size, name.
    exec("insert into sizes (id, desc1) values (1, 'M')");
    exec("insert into colors (id, desc1) values (1, 'Azul')");
    exec("insert into biz_lines (line_code, subline_code, name, short_name) values ('01', '01', "
         "'Camisas', 'CAM')");
    exec("update products set color_id = 1, size_id = 1, category_id = 1, subcategory_id = 1");
    // Store 1 keeps 120 and 80.5 as plain numbers, which are read back in cents as 12000 and 8050.
    // The reorder level and the discount limit come back as texts.
    exec("insert into store_product_details (store_id, product_id, product_price, product_cost, "
         "discount_limit, reorder_level, enable) values (1, " +
         shirt_ + ", 120, 80.5, 12, 3, 1)");

    const auto stored = purchase_load_store_product(conn(), "1", shirt_.c_str());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->last_cost, 8050);
    EXPECT_EQ(stored->last_price, 12000);
    EXPECT_EQ(stored->reorder_level, "3");
    EXPECT_EQ(stored->discount_limit, "12");
    // The trouser has no details row in store 1, and store 2 has no row at all, so both lookups
    // come back empty.
    EXPECT_FALSE(purchase_load_store_product(conn(), "1", trouser_.c_str()));
    EXPECT_FALSE(purchase_load_store_product(conn(), "2", shirt_.c_str())) << "another store";

    const auto names = purchase_describe_product(conn(), shirt_.c_str());
    ASSERT_TRUE(names);
    EXPECT_EQ(names->name, "Camisa");
    EXPECT_EQ(names->description, "CAM/Azul/M/Camisa");
}

TEST_F(PurchaseLineRulesTest, LookupGivesAnIdOnlyWhenOneMatches) {
    // Supplier "1" has two products and nothing is excluded. With more than one match, no id is
    // given.
    const purchase_match both = purchase_find_product(conn(), nullptr, false, "1", "");
    EXPECT_EQ(both.count, 2);
    EXPECT_EQ(both.id, "");
    EXPECT_EQ(purchase_find_product(conn(), nullptr, false, "1", shirt_).id, trouser_)
        << "the product on the grid is left out";
    // The typed text "textil" is lower case and still finds supplier 1.
    EXPECT_EQ(purchase_find_supplier(conn(), "textil").id, "1");
    EXPECT_EQ(purchase_find_supplier(conn(), "nadie").count, 0);
}

} // namespace
