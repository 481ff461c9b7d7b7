// The product picker on the sale window's store: what each mode lists with
// which icon, the search as the user types, and how a product is chosen.

#include "masterdata/ProductsDlg.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/image.h>

#include "lists/list_test_support.h"
#include "masterdata/product_icons.h"
#include "sales/sale_window_support.h"

namespace {

class ProductsDlgTest : public SaleStoreWindowTest {
  protected:
    ProductsDlgTest() {
        // A consigned article with stock, one consigned and sold out, and one
        // the store has no row for.
        add_product("CASACA CONSIGNADA", "CON001", "80.00", "50.00", 1, 0);
        // The consigned flag is set by an update after add_product, matched by name prefix. Each
        // LIKE pattern must therefore match only the product just added.
        db_.exec("update products set consigned = 1 where name like 'CASACA%'");
        add_product("CHALECO CONSIGNADO", "CON002", "60.00", "30.00", 0, 0);
        db_.exec("update products set consigned = 1 where name like 'CHALECO%'");
        // Inserted straight into products with no store_product_details row, so the listings below
        // show an empty stock cell for it.
        db_.exec("insert into products (natural_key, supplier_id, name, color_id, category_id, "
                 "subcategory_id, size_id) values ('NEW001', 1, 'NUEVO', 1, 1, 1, 1)");
    }
    ~ProductsDlgTest() override {
        // Destroy only schedules deletion of a top-level window. Pumping events afterwards lets
        // that deletion run before the fixture is torn down.
        if (picker_) picker_->Destroy();
        gui_pump_events();
    }

    ProductsDlg *open(const char *supplier = nullptr, const char *on_sale = nullptr,
                      inv_frm_products_enum kind = invFRM_PRODUCTS_ALL) {
        picker_ = new ProductsDlg(nullptr, -1, "Listado de Productos", wxDefaultPosition,
                                  wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, supplier,
                                  on_sale, 1, nullptr, kind);
        // Resetting to 0 lets a test tell an accepted choice, which sets wxID_OK, from a dialog
        // that stayed open.
        picker_->SetReturnCode(0);
        return picker_;
    }
    // "name:stock:icon" of every row.
    std::vector<std::string> rows() const {
        std::vector<std::string> seen;
        // Reads the cells through the dialog's virtual-list callbacks rather than the control, so
        // the strings are exactly what the list would draw: column 0, column 4 and the image
        // index.
        for (long row = 0; row < picker_->lstItems->GetItemCount(); ++row)
            seen.push_back(picker_->OnGetItemTextMessage(row, 0).utf8_string() + ":" +
                           picker_->OnGetItemTextMessage(row, 4).utf8_string() + ":" +
                           std::to_string(picker_->OnGetItemImageMessage(row)));
        return seen;
    }

    ProductsDlg *picker_ = nullptr;
};

TEST_F(ProductsDlgTest, SaleModeListsTheStoreProductsWithTheirStockIcons) {
    const std::string on_sale = product_of(camiseta_);
    ProductsDlg *picker = open(nullptr, on_sale.c_str());
    show_until_painted(picker, [picker] { picker->Show(); });
    save_list_screenshot(picker, picker->lstItems, "product_picker");
    // Icons follow the stock kind: 0 in stock, 1 sold out, 2 consigned with stock, 3 consigned and
    // sold out. The product without a store row does not appear in this mode.
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"CAM-CAMISA OXFORD:5:0", "CAM-CAMPERA:4:0", "CAM-GORRA:3:0",
                                        "CAM-MEDIAS:0:1", "CAM-CASACA CONSIGNADA:1:2",
                                        "CAM-CHALECO CONSIGNADO:0:3"}))
        << "the product on the sale is left out";
    // Columns 1, 2, 3 and 5 of the first row carry the product id, the size, the colour and the
    // supplier code.
    EXPECT_EQ(picker->OnGetItemTextMessage(0, 1), product_of(camisa_));
    EXPECT_EQ(picker->OnGetItemTextMessage(0, 2), "M");
    EXPECT_EQ(picker->OnGetItemTextMessage(0, 3), "Azul");
    EXPECT_EQ(picker->OnGetItemTextMessage(0, 5), "TEXAND");
    // The add button stays hidden unless ShowAddButton is called, as the purchase-mode test does.
    EXPECT_FALSE(picker->btnAdd->IsShown());
}

TEST_F(ProductsDlgTest, PurchaseModeShowsProductsOutsideTheStoreWithoutStock) {
    log_in("compras", {"supervisor"});
    ProductsDlg *picker = open("1", nullptr, invFRM_NOT_CONSIGNED_PRODUCTS);
    picker->ShowAddButton(true);
    EXPECT_TRUE(picker->btnAdd->IsShown());
    EXPECT_FALSE(picker->btnAdd->IsEnabled()) << "only an administrator creates products here";
    const std::vector<std::string> listed = rows();
    ASSERT_FALSE(listed.empty());
    // The product the store has no row for comes last, with an empty stock cell and icon 4.
    EXPECT_EQ(listed.back(), "CAM-NUEVO::4");
}

TEST_F(ProductsDlgTest, TypingNarrowsTheListAndOkTakesTheOnlyRow) {
    ProductsDlg *picker = open();
    type_search(picker->txtSearch, "cami");
    // "cami" matches two rows, so OK alone cannot pick one.
    EXPECT_EQ(picker->lstItems->GetItemCount(), 2);
    click(picker->btnOk);
    EXPECT_EQ(picker->GetReturnCode(), 0) << "two rows, none selected: the dialog stays";
    EXPECT_EQ(picker->GetSelectedCode(), -1);

    // With one row left, OK takes it even though no row was selected.
    type_search(picker->txtSearch, "camiseta");
    ASSERT_EQ(picker->lstItems->GetItemCount(), 1);
    click(picker->btnOk);
    EXPECT_EQ(picker->GetReturnCode(), wxID_OK);
    EXPECT_EQ(std::to_string(picker->GetSelectedCode()), product_of(camiseta_));
}

TEST_F(ProductsDlgTest, SeveralWordsFindTheProductInBothModesAndItIsReturned) {
    const std::string casaca = db_.scalar("select id from products where name like 'CASACA%'");
    const struct {
        const char *supplier;
        const char *typed;
        std::string chosen;
    } cases[] = {
        {nullptr, "camisa oxf", product_of(camisa_)},
        {"1", "casaca consig", casaca},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        ProductsDlg *picker = open(c.supplier);
        type_search(picker->txtSearch, c.typed);
        ASSERT_EQ(picker->lstItems->GetItemCount(), 1);
        activate_row(picker->lstItems, 0);
        EXPECT_EQ(picker->GetReturnCode(), wxID_OK);
        EXPECT_EQ(std::to_string(picker->GetSelectedCode()), c.chosen);
        // Each case opens its own picker, so it is destroyed here and picker_ is cleared, keeping
        // the destructor from destroying it a second time.
        picker->Destroy();
        picker_ = nullptr;
    }
}

TEST_F(ProductsDlgTest, ADoubleClickChoosesTheRow) {
    ProductsDlg *picker = open();
    // Row 1 of the unfiltered list is the t-shirt product, so activating it returns that id.
    activate_row(picker->lstItems, 1);
    EXPECT_EQ(picker->GetReturnCode(), wxID_OK);
    EXPECT_EQ(std::to_string(picker->GetSelectedCode()), product_of(camiseta_));
}

TEST_F(ProductsDlgTest, StockIconsAreInTheRepository) {
    // The PNG handler is registered first; each file named in PRODUCT_ICON_FILES must then load as
    // PNG.
    tendalux_add_image_handlers();
    for (const char *file : PRODUCT_ICON_FILES) {
        wxImage picture;
        EXPECT_TRUE(picture.LoadFile(file, wxBITMAP_TYPE_PNG)) << file;
    }
}

} // namespace
