// The purchase window in consignment mode: a fill-up of consigned products
// recorded with its stock and ledger rows, and viewed.

#include "purchases/ConsignFrm.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "purchases/purchase_window_support.h"

namespace {

// An empty id opens a new fill-up; the id of a saved consignment document opens that document for
// viewing.
class ConsignFrmTest : public PurchaseStoreWindowTest {
  protected:
    ConsignFrm *open_fill_up(const std::string &id = "") {
        ConsignFrm *frame = new_fill_up_window(wxString::FromUTF8(id));
        show_until_painted(frame);
        return frame;
    }
    // The frame is closed by force, and events are pumped so its destruction runs before the next
    // step.
    void close(PurchaseFrm *frame) {
        frame->Close(true);
        gui_pump_events();
    }
};

TEST_F(ConsignFrmTest, FillUpOfConsignedProductsIsRecordedWithItsStockAndLedgerAndViewed) {
    // Cash on delivery is switched on to show that it changes nothing here: no payment dialog may
    // open on save.
    set_property("cash_on_delivery", "true"); // plays no part in a fill-up
    ConsignFrm *frame = open_fill_up();
    EXPECT_EQ(frame->lblInvoiceNumber->GetLabel(), "# Guia.");
    EXPECT_FALSE(frame->txtDueDate->IsShown());
    EXPECT_FALSE(frame->btnSelectDebitNote->IsShown());
    EXPECT_EQ(text_of(frame->txtDate), "");
    type_text(frame->txtDate, "20240301");
    type_keyed(frame->txtSupplier, "cons");
    type_keyed(frame->txtProduct, "cam");
    // "cam" matches no consigned product, so the status bar reports no matches.
    EXPECT_EQ(status_text(frame), "0 ocurrences") << "only consigned products are offered";
    type_keyed(frame->txtProduct, "chal");
    // Typing "chal" selects that product, and its code is shown in capitals.
    EXPECT_EQ(text_of(frame->txtProduct), "CHAL");
    EXPECT_TRUE(frame->txtMinimalStock->IsEditable()) << "new to the store: its reorder level";
    type_keyed(frame->txtCost, "50.00");
    type_keyed(frame->txtQuantity, "4");
    type_keyed(frame->txtQuantityStore, "1");
    // Of the 4 received, 1 goes to the store, so 3 are left for the front shop.
    EXPECT_EQ(text_of(frame->txtQuantityTend), "3");
    type_keyed(frame->txtMinimalStock, "2");
    type_keyed(frame->txtPrice, "80.00");
    type_text(frame->txtInvoiceNumber, "G-12");
    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    save_screenshot(frame, "fill_up_new");
    {
        // Any dialog that opens while saving fails the test; the braces limit this check to the
        // save click.
        ModalAnswer none([](wxDialog *) -> int {
            ADD_FAILURE() << "a fill-up has no payment";
            return wxID_CANCEL;
        });
        click(frame->btnSave);
    }
    EXPECT_EQ(status_text(frame), "Consignacion Grabada exitosamente");
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);

    // The id of the document just saved is kept so it can be opened again for viewing at the end.
    const std::string id = db_.scalar("select max(id) from consigning_documents");
    // The stored total, 236, is 4 units at the stored unit cost of 59 rather than at the 50.00
    // typed; status is "C".
    EXPECT_EQ(
        db_.scalar("select supplier_id || '|' || date(date) || '|' || supplier_waybill_code || "
                   "'|' || derived_total || '|' || status from consigning_documents"),
        "3|2024-03-01|G-12|236|C");
    EXPECT_EQ(db_.scalar("select consigning_quantity || '/' || frontshop_quantity || '|' || "
                         "consigning_value from consigning_document_line_items"),
              "4/3|59");
    // The stock matches the split typed above: 3 in the front shop and 1 in the store.
    EXPECT_EQ(stock(chal_), "3/1");
    EXPECT_EQ(db_.scalar("select reorder_level || '|' || product_cost || '|' || product_price "
                         "from store_product_details where product_id = " +
                         chal_),
              "2|59|80");
    // A fill-up writes one kardex row of type "C" and no receipt, since nothing is paid.
    EXPECT_EQ(count("kardex", "transaction_type = 'C'"), 1);
    EXPECT_EQ(count("receipts"), 0);
    close(frame);

    ConsignFrm *view = open_fill_up(id);
    save_screenshot(view, "fill_up_view");
    EXPECT_EQ(text_of(view->txtDate), "20240301");
    EXPECT_EQ(view->lblSupplierName->GetLabel(), "Consignas SA");
    // The quantity cell shows received, front shop and store quantities as "4/3/1".
    EXPECT_EQ(cell(view, 0, Grid_Purchase_Quantity_Label_Column), "4/3/1");
    EXPECT_EQ(cell(view, 0, Grid_Purchase_Line_Amount_Column), "236.00");
    EXPECT_EQ(text_of(view->txtTotal), "236.00");
    // The viewed document offers neither a save button nor product entry, so it cannot be changed.
    EXPECT_FALSE(view->btnSave->IsShown()) << "a fill-up is never annulled";
    EXPECT_FALSE(view->txtProduct->IsShown());
    close(view);
}

} // namespace
