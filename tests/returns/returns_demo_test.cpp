// The demo store of `make run` holds a sale to take a customer's devolution
// against and a purchase to return goods from.

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/datetime.h>

#include "returns/DevolutionFrm.h"
#include "returns/ReturnFrm.h"
#include "returns/returns_window_support.h"

namespace {

class ReturnsDemoTest : public WindowTest {
  protected:
    // The transaction date is set to today as eight digits before logging in as a supervisor. The
    // demo documents are then picked under that date.
    ReturnsDemoTest() {
        load_demo_store();
        bizcfg_set_transaction_date(settings(), wxDateTime::Today().Format("%Y%m%d").utf8_str());
        log_in("jefa", {"supervisor"});
    }
};

// Document 600 must be offered by the picker of both windows. The customer window then shows no
// status message, and the supplier window fills in its supplier from the purchase.
TEST_F(ReturnsDemoTest, HoldsASaleAndAPurchaseToReturnGoodsFrom) {
    auto *devolution = new DevolutionFrm(nullptr, wxID_ANY, "Devolucion-Cliente", wxPoint(50, 50),
                                         wxSize(500, 700), wxDEFAULT_FRAME_STYLE, wxEmptyString);
    show_until_painted(devolution);
    {
        ModalAnswer picked([](wxDialog *dialog) { return pick_document(dialog, "600"); });
        click(devolution->btnSearchReceiptNumber);
    }
    EXPECT_EQ(devolution->txtReceiptNumber->GetValue(), "600");
    EXPECT_EQ(status_text(devolution), "");
    // Pumping events after the forced close lets the window finish closing before the next one
    // opens.
    devolution->Close(true);
    gui_pump_events();

    auto *supplier_return =
        new ReturnFrm(nullptr, wxID_ANY, "Devolucion-Proveedor", wxPoint(50, 50), wxSize(500, 700),
                      wxDEFAULT_FRAME_STYLE, wxEmptyString);
    show_until_painted(supplier_return);
    {
        ModalAnswer picked([](wxDialog *dialog) { return pick_document(dialog, "600"); });
        click(supplier_return->btnSearchReceiptNumber);
    }
    EXPECT_EQ(supplier_return->txtReceiptNumber->GetValue(), "600");
    EXPECT_FALSE(supplier_return->txtSupplier->GetValue().IsEmpty());
    supplier_return->Close(true);
    gui_pump_events();
}

} // namespace
