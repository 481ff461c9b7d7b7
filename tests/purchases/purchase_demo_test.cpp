// The demo store of `make run` lets a newcomer try the purchase window: a
// supervisor views and annuls the demo's purchase, finds the unpaid one, and
// fills up the consigned jacket.

#include <ctime>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "gui_support/window_test.h"
#include "purchases/ConsignFrm.h"
#include "purchases/PurchaseFrm.h"

namespace {

// Today's local date as YYYYMMDD; the buffer holds the 8 digits and the terminating NUL.
std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[9];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

class PurchaseDemoTest : public WindowTest {
  protected:
    // The demo store is loaded, the transaction date is set to today and a supervisor logs in
    // before each test, so the windows open on the demo's data with today's date.
    PurchaseDemoTest() {
        load_demo_store();
        bizcfg_set_transaction_date(settings(), today().c_str());
        log_in("jefe", {"supervisor"});
    }
    // Gives the front-shop and backroom quantities of one store product detail as "front/back".
    std::string stock(const char *store_product) {
        return db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                          "store_product_details where id = " +
                          std::string(store_product));
    }
    static void close(wxFrame *frame) {
        frame->Close(true);
        gui_pump_events();
    }
    // Sends a key-up event to the window, since typing text alone does not raise one; type_keyed
    // follows typing with the release of 'A', so the supplier and product fields act on the text.
    static void key_up(wxWindow *window, int key_code) {
        wxKeyEvent event(wxEVT_KEY_UP);
        event.m_keyCode = key_code;
        event.SetId(window->GetId());
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
        gui_pump_events();
    }
    static void type_keyed(wxTextCtrl *field, const char *text) {
        type_text(field, text);
        key_up(field, 'A');
    }
};

TEST_F(PurchaseDemoTest, DemoPurchaseIsViewedAndAnnulledAndTheOtherAwaitsPayment) {
    EXPECT_EQ(db_.scalar("select count(*) from purchase_documents where id = 101 and payed_at is "
                         "null and status = 'C'"),
              "1")
        << "an unpaid purchase";
    // Purchase 100 opens as a saved purchase whose save button is shown; its stock of 10/15 drops
    // to 5/15 once it is annulled.
    PurchaseFrm *view = new_purchase_window("100");
    show_until_painted(view);
    EXPECT_EQ(view->lblSupplierName->GetLabel(), "Textil Andina S.A.C.");
    EXPECT_EQ(view->grid->GetCellValue(0, Grid_Purchase_Quantity_Label_Column), "5/5/0");
    EXPECT_EQ(view->txtTotal->GetValue(), "73.75");
    ASSERT_TRUE(view->btnSave->IsShown());
    EXPECT_EQ(stock("2"), "10/15");
    {
        // Default answers go to the confirmation box; the boxes are only live inside this block.
        MessageBoxes answers;
        click(view->btnSave);
    }
    EXPECT_EQ(status_text(view), "Compra anulada exitosamente");
    EXPECT_EQ(stock("2"), "5/15");
    close(view);
}

TEST_F(PurchaseDemoTest, ConsignedJacketIsFilledUp) {
    ConsignFrm *frame = new_fill_up_window();
    show_until_painted(frame);
    // The date is typed as today's YYYYMMDD, then the supplier and the product are chosen by
    // typing part of their names.
    type_text(frame->txtDate, wxString::FromUTF8(today()));
    type_keyed(frame->txtSupplier, "Abrigos");
    EXPECT_EQ(frame->lblSupplierName->GetLabel(), "Abrigos Lima S.R.L.");
    type_keyed(frame->txtProduct, "cortavientos");
    EXPECT_EQ(frame->txtProduct->GetValue(), "Cortavientos");
    type_text(frame->txtCost, "60.00");
    type_text(frame->txtQuantity, "3");
    type_text(frame->txtQuantityTend, "3");
    type_text(frame->txtPrice, "119.00");
    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    click(frame->btnSave);
    EXPECT_EQ(status_text(frame), "Consignacion Grabada exitosamente");
    // After the save, product 100 holds 3 in the front shop and none in the backroom, matching the
    // quantity of 3.
    EXPECT_EQ(db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                         "store_product_details where product_id = 100"),
              "3/0");
    close(frame);
}

} // namespace
