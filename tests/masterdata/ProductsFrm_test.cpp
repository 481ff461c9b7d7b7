/*
 * Tests the product list window against the demo store plus four added products, one for each
 * stock icon the list can show. The fixture inserts products 9 to 12 and gives store details to
 * three of them, so that icons and cells can be checked row by row. row_of finds a product's row
 * by the id shown in column 1. The tests check row order, search across several fields, who may
 * add products, that opening a product hides the list, and that saving a product reloads the list
 * under the search still typed.
 */
#include "masterdata/ProductsFrm.h"

#include <string>
#include <vector>

#include <wx/button.h>

#include "lists/list_test_support.h"
#include "masterdata/ProductFrm.h"
#include "masterdata/master_data_test_support.h"

namespace {

using texts = std::vector<std::string>;

class ProductsFrmTest : public WindowTest {
  protected:
    ProductsFrmTest() {
        load_demo_store();
        // 9 consigned and sold out, 10 consigned with stock, 11 not kept in
        // the store, 12 sold out.
        db_.exec("insert into products (id, natural_key, supplier_id, name, size_id, color_id, "
                 "category_id, subcategory_id, consigned) values "
                 "(9, 'CAS002', 3, 'Casaca ligera', 3, 4, 3, 1, 1),"
                 "(10, 'CAS003', 3, 'Chaleco', 2, 1, 3, 1, 1),"
                 "(11, 'CAS004', 3, 'Poncho', 2, 1, 3, 1, 0),"
                 "(12, 'CAS005', 3, 'Gorro', 1, 1, 3, 1, 0)");
        // Product 11 gets no store_product_details row, which is what leaves its stock cell empty.
        // Product 10's stock of 3 below is its frontshop 2 plus backroom 1.
        db_.exec("insert into store_product_details (store_id, product_id, frontshop_quantity, "
                 "backroom_quantity) values (1, 9, 0, 0), (1, 10, 2, 1), (1, 12, 0, 0)");
        db_.exec("update products set segment_id = 1, season_id = 1");
    }

    ProductsFrm *open_list() {
        auto *list = new ProductsFrm(nullptr, wxID_ANY, "Listado de Productos", wxPoint(50, 50),
                                     wxSize(450, 340));
        show_until_painted(list);
        return list;
    }

    static long row_of(ProductsFrm *list, const std::string &id) {
        const auto ids = column_texts(list->lstItems, 1);
        // When the id is absent, find yields the end, so the result equals the number of rows.
        return std::find(ids.begin(), ids.end(), id) - ids.begin();
    }
};

TEST_F(ProductsFrmTest, EveryProductShowsItsStockIconAndCells) {
    log_in("ana", {"admin"});
    ProductsFrm *list = open_list();
    save_list_screenshot(list, list->lstItems, "product_list");
    // 15 rows are the demo's 11 products plus the four inserted here.
    EXPECT_EQ(list->lstItems->GetItemCount(), 15);
    // By supplier code (ABRL, ALPA, DENS, TEXA), then product code and id; 100 is the
    // demo's consigned jacket.
    EXPECT_EQ(column_texts(list->lstItems, 1),
              (texts{"7", "8", "9", "10", "11", "12", "100", "300", "301", "5", "6", "1", "2",
                     "3", "4"}));
    // Each case lists all PRODUCT_LIST_COLUMNS cells. The name carries a dash suffix, and column 4
    // holds total stock, empty only for a product with no store row.
    struct Case {
        const char *id;
        texts cells;
        int icon;
    } cases[] = {
        {"7",
         {"Casaca acolchada-CIN", "7", "L", "Rojo", "6", "ABRL", "DAMA"},
         invPRODUCTS_IMG_EMPTY},
        {"9",
         {"Casaca ligera-CIN", "9", "L", "Rojo", "0", "ABRL", "DAMA"},
         invPRODUCTS_IMG_ZERO_CONSIGNEE},
        {"10", {"Chaleco-CIN", "10", "M", "Negro", "3", "ABRL", "DAMA"}, invPRODUCTS_IMG_CONSIGNEE},
        {"11",
         {"Poncho-CIN", "11", "M", "Negro", "", "ABRL", "DAMA"},
         invPRODUCTS_IMG_NOT_WITHIN_STORE},
        {"12", {"Gorro-CIN", "12", "S", "Negro", "0", "ABRL", "DAMA"}, invPRODUCTS_IMG_ZERO},
    };
    for (const Case &c : cases) {
        const long row = row_of(list, c.id);
        texts cells;
        for (int column = 0; column < PRODUCT_LIST_COLUMNS; ++column)
            cells.push_back(list->lstItems->GetItemText(row, column).utf8_string());
        EXPECT_EQ(cells, c.cells) << c.id;
        EXPECT_EQ(list->OnGetItemImageMessage(row), c.icon) << c.id;
    }
}

TEST_F(ProductsFrmTest, AProductIsFoundByItsSupplierNameAndOtherWords) {
    log_in("ana", {"admin"});
    ProductsFrm *list = open_list();
    // A word from a supplier's name finds that supplier's products, here products 5 and 6.
    type_search(list->txtSearch, "denim");
    EXPECT_EQ(column_texts(list->lstItems, 1), (texts{"5", "6"}));
    type_search(list->txtSearch, "negro");
    EXPECT_EQ(column_texts(list->lstItems, 1), (texts{"8", "10", "11", "12", "300", "1", "2"}));
    // A fragment of a supplier product code, dash included, narrows the list to one row.
    type_search(list->txtSearch, "ta-2");
    EXPECT_EQ(column_texts(list->lstItems, 1), (texts{"4"}));
    // Clearing the search restores every row.
    type_search(list->txtSearch, "");
    EXPECT_EQ(list->lstItems->GetItemCount(), 15);
}

TEST_F(ProductsFrmTest, RowsOpenTheProductWindowAndOnlyAdministratorsAdd) {
    log_in("pepe", {"supervisor"});
    ProductsFrm *list = open_list();
    // OK creates a product, and it is disabled for a user without the admin role.
    EXPECT_FALSE(list->btnOk->IsEnabled());
    activate_row(list->lstItems, row_of(list, "5"));
    ProductFrm *editor = open_frame<ProductFrm>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTitle(), "Product ID:5");
    // Opening a product window hides the list; cancelling it shows the list again.
    EXPECT_FALSE(list->IsShown());
    click(editor->btnCancel);
    EXPECT_TRUE(list->IsShown());

    log_in("ana", {"admin"});
    ProductsFrm *admin_list = open_list();
    EXPECT_TRUE(admin_list->btnOk->IsEnabled());
    click(admin_list->btnOk);
    editor = open_frame<ProductFrm>();
    ASSERT_NE(editor, nullptr);
    // An administrator's OK opens an empty product window titled for a new product.
    EXPECT_EQ(editor->GetTitle(), "this is a new product");
}

TEST_F(ProductsFrmTest, AfterAProductIsSavedTheListReloadsForTheSearchInForce) {
    log_in("ana", {"admin"});
    ProductsFrm *list = open_list();
    type_search(list->txtSearch, "polo");
    EXPECT_EQ(column_texts(list->lstItems, 1), (texts{"1", "2", "3", "4"}));
    activate_row(list->lstItems, 0);
    ProductFrm *editor = open_frame<ProductFrm>();
    ASSERT_NE(editor, nullptr);
    // Closing without saving reloads nothing.
    db_.exec("update products set name = 'Camiseta', category_id = 0, subcategory_id = 0 "
             "where id = 1");
    click(editor->btnCancel);
    EXPECT_EQ(column_texts(list->lstItems, 1), (texts{"1", "2", "3", "4"}));

    activate_row(list->lstItems, 1);
    editor = open_frame<ProductFrm>();
    type_text(editor->txtCodeSuplierProduct, "TA-101");
    click(editor->btnSave);
    EXPECT_EQ(open_frame<ProductFrm>(), nullptr);
    EXPECT_TRUE(list->IsShown());
    // Saving reloads with "polo" still in force, so product 1, renamed earlier, drops out.
    EXPECT_EQ(column_texts(list->lstItems, 1), (texts{"2", "3", "4"}));
}

} // namespace
