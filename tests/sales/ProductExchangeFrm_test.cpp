// The product exchange window: a sold size M swapped for L, with the part the
// shop floor lacks brought from the back room first, and quantities beyond
// what is left of the sold line refused.

#include "sales/ProductExchangeFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui_support/gui_test.h"
#include "gui_support/window_test.h"

namespace {

// Boutique Estrella bought two basic polos in black M (store product 2); the
// white L (store product 3) has 1 unit on the floor and 5 in the back room.
class ProductExchangeFrmTest : public WindowTest {
  protected:
    ProductExchangeFrmTest() {
        load_demo_store();
        log_in("caja1", {"cashier"});
        bizcfg_set_transaction_date(settings(), "20240302");
        db_.exec("update store_product_details set frontshop_quantity = 1, backroom_quantity = "
                 "5 where id = 3");
        db_.exec("insert into sale_documents (id, customer_id, date, derived_total, status) "
                 "values (5, 2, '2024-03-01', 59.80, 'C')");
        db_.exec("insert into sale_document_line_items (id, store_product_detail_id, "
                 "product_id, sale_document_id, product_name, product_quantity, product_price) "
                 "values (9, 2, 2, 5, 'Polo basico', 2, 29.90)");
        frame_ = new ProductExchangeFrm(nullptr, -1, " Intercambio de Mercaderia", wxPoint(50, 50),
                                        wxSize(500, 700));
        show_until_painted(frame_);
    }

    std::string cell(int row, int column) {
        return frame_->grid->GetCellValue(row, column).utf8_string();
    }

    ProductExchangeFrm *frame_;
};

} // namespace

TEST_F(ProductExchangeFrmTest, SizeMSwappedForLBringsTheMissingUnitFromTheBackRoom) {
    EXPECT_FALSE(frame_->btnSearchClient->IsEnabled());
    EXPECT_EQ(frame_->txtDate->GetValue(), "20240302");
    EXPECT_EQ(frame_->btnSave->GetLabel(), "&Grabar");
    ASSERT_TRUE(frame_->ChooseSale("5"));
    EXPECT_EQ(frame_->txtReceiptNumber->GetValue(), "5");
    EXPECT_EQ(frame_->lblClientName->GetLabel(), "Boutique Estrella S.");
    EXPECT_FALSE(frame_->btnSearchClient->IsEnabled());
    EXPECT_TRUE(frame_->chkIsGift->IsEnabled());

    ASSERT_TRUE(frame_->AddExchangeLine("9", "3", 2));
    ASSERT_EQ(frame_->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(0, Grid_Interchange_Product_Size_Column), "L");
    EXPECT_EQ(cell(0, Grid_Interchange_Product_Color_Column), "Blanco");
    EXPECT_EQ(cell(0, Grid_Interchange_Product_Quantity_Column), "2");
    EXPECT_EQ(cell(0, Grid_Interchange_Moving_Quantity_Hidden_Column), "1");
    save_screenshot(frame_, "product_exchange");

    ModalAnswer answer([](wxDialog *) { return wxID_OK; });
    click(frame_->btnSave);
    EXPECT_EQ(answer.shown(), 1) << "the stock transfer is announced";
    EXPECT_EQ(status_text(frame_), "Intercambio de Mercaderia Grabada exitosamente");
    EXPECT_EQ(frame_->grid->GetNumberRows(), 0);
    EXPECT_EQ(frame_->txtReceiptNumber->GetValue(), "");
    EXPECT_EQ(db_.scalar("select sale_document_id || '/' || customer_id from sold_changes"), "5/2");
    EXPECT_EQ(db_.scalar("select sale_document_line_id || ':' || source_store_product_detail_id "
                         "|| '>' || target_store_product_detail_id || 'x' || "
                         "target_product_quantity from sold_change_line_items"),
              "9:2>3x2");
    EXPECT_EQ(db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                         "store_product_details where id = 3"),
              "0/4");
    EXPECT_EQ(db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                         "store_product_details where id = 2"),
              "12/15");
    EXPECT_EQ(db_.scalar("select group_concat(store_product_detail_id || transaction_type, ' ') "
                         "from (select * from kardex order by id)"),
              "3F 2E 3E");
}

TEST_F(ProductExchangeFrmTest, AQuantityAboveWhatIsLeftOfTheSoldLineIsRefused) {
    ASSERT_TRUE(frame_->ChooseSale("5"));
    for (int refused : {3, 0, -1})
        EXPECT_FALSE(frame_->AddExchangeLine("9", "3", refused)) << refused;
    EXPECT_EQ(status_text(frame_), "Cantidad a intercambiar: de 1 a 2");
    EXPECT_EQ(frame_->grid->GetNumberRows(), 0);

    ASSERT_TRUE(frame_->AddExchangeLine("9", "3", 1));
    EXPECT_FALSE(frame_->AddExchangeLine("9", "3", 2)) << "one unit is planned already";
    EXPECT_EQ(status_text(frame_), "Cantidad a intercambiar: de 1 a 1");

    db_.exec("insert into sold_change_line_items (sold_change_id, sale_document_line_id, "
             "target_product_quantity) values (1, 9, 1)");
    EXPECT_FALSE(frame_->AddExchangeLine("9", "3", 1)) << "one was exchanged before";
    EXPECT_EQ(frame_->grid->GetNumberRows(), 1);
}

TEST_F(ProductExchangeFrmTest, SavingWithoutLinesOnlySaysSo) {
    click(frame_->btnSave);
    EXPECT_EQ(status_text(frame_), "La Intercambio de Mercaderia no tiene articulos");
    EXPECT_EQ(db_.scalar("select count(*) from sold_changes"), "0");
}
