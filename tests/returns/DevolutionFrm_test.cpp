// The devolution window on a store with sales to return goods from: the pick
// of the sale and of what is left of it, the line amounts and totals, the
// saving as a credit note, and the view of a stored one.

#include "returns/DevolutionFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "returns/returns_window_support.h"

namespace {

// Builds on ReturnsWindowTest for its database, stock ids and window helpers. Each helper drives
// the window through its buttons as a user would.
class DevolutionFrmTest : public ReturnsWindowTest {
  protected:
    // An empty id opens a new devolution. A stored credit note's id opens that note read-only, as
    // the last test shows.
    DevolutionFrm *open_devolution(const std::string &id = "") {
        auto *frame =
            new DevolutionFrm(nullptr, wxID_ANY, "Devolucion-Cliente", wxPoint(50, 50),
                              wxSize(500, 700), wxDEFAULT_FRAME_STYLE, wxString::FromUTF8(id));
        show_until_painted(frame);
        return frame;
    }
    // The answer for the modal document picker is set up before the click that opens it and
    // chooses the sale with the given id.
    static void pick_sale(DevolutionFrm *frame, const std::string &id) {
        ModalAnswer picked([&](wxDialog *dialog) { return pick_document(dialog, id); });
        click(frame->btnSearchReceiptNumber);
    }
    // The picker answer is scoped to the product search only, so it cannot answer any box that Add
    // may raise. When offered is given, it receives the product codes the picker listed.
    static void add(DevolutionFrm *frame, const std::string &product, const char *quantity,
                    std::vector<std::string> *offered = nullptr) {
        {
            ModalAnswer picked(
                [&](wxDialog *dialog) { return pick_product(dialog, product, offered); });
            click(frame->btnSearchProduct);
        }
        type_text(frame->txtQuantity, quantity);
        click(frame->btnAdd);
    }
    // The order is neto, discount, subtotal, VAT, total, matching the expected vectors below.
    static std::vector<std::string> totals(DevolutionFrm *frame) {
        return {text(frame->txtNeto), text(frame->txtDiscount), text(frame->txtSubTotal),
                text(frame->txtVAT), text(frame->txtTotal)};
    }
};

TEST_F(DevolutionFrmTest, APickedSaleOffersWhatIsLeftOfItAndNoMore) {
    DevolutionFrm *frame = open_devolution();
    // Status field 1 shows the cashier who is logged in, as surname, name.
    EXPECT_EQ(status_text(frame, 1), "Cajero: Lucia, Paredes");
    click(frame->btnSearchProduct); // no sale yet: the focus goes to the sale search
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);

    pick_sale(frame, "1");
    EXPECT_EQ(text(frame->txtReceiptNumber), "1");
    EXPECT_EQ(frame->lblClientName->GetLabel(), "Rosa Quispe");
    EXPECT_FALSE(frame->btnSearchReceiptNumber->IsEnabled()) << "one sale per devolution";
    EXPECT_TRUE(frame->chkIsGift->IsEnabled()) << "a named customer's note may be a gift";
    EXPECT_FALSE(frame->btnSearchClient->IsEnabled());

    std::vector<std::string> offered;
    // Only products of the picked sale that match the search are offered. Four camisetas is more
    // than is left of the sale, so nothing is added and the status asks for a quantity within
    // stock.
    add(frame, "camiseta", "4", &offered);
    EXPECT_EQ(offered, (std::vector<std::string>{"CAM-CAMISETA", "CAM-CAMPERA"}));
    EXPECT_EQ(status_text(frame), "La cantidad debe ser menor o igual al Stock");
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    type_text(frame->txtQuantity, "3");
    click(frame->btnAdd);
    EXPECT_EQ(frame->grid->GetNumberRows(), 1);
    // The status counts rows and units: one row of three.
    EXPECT_EQ(status_text(frame), "1 filas/3 unidades");
    save_screenshot(frame, "devolution_new");
    frame->Close(true);
    gui_pump_events();
}

TEST_F(DevolutionFrmTest, ALineIsWorthWhatTheSaleChargedWithItsDiscountAndVat) {
    DevolutionFrm *frame = open_devolution();
    pick_sale(frame, "1");
    add(frame, "campera", "2");
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(frame->grid, 0, Grid_Devolution_Unit_Discount_Percentage_Column), "20.00");
    EXPECT_EQ(cell(frame->grid, 0, Grid_Devolution_Unit_Discount_Amount_Column), "2.50");
    EXPECT_EQ(cell(frame->grid, 0, Grid_Devolution_Price_Column), "10.00");
    EXPECT_EQ(cell(frame->grid, 0, Grid_Devolution_Line_Amount_Column), "20.00");
    EXPECT_EQ(cell(frame->grid, 0, Grid_Devolution_Line_VAT_Hidden_Column), "3.05");
    EXPECT_EQ(totals(frame), (std::vector<std::string>{"25.00", "5.00", "16.95", "3.05", "20.00"}));
    frame->Close(true);
    gui_pump_events();
}

// Sale 2 has already been returned in full. Picking it leaves the receipt number empty and the
// sale search enabled, and the product search adds nothing.
TEST_F(DevolutionFrmTest, ASaleReturnedWholeHasNothingToOffer) {
    DevolutionFrm *frame = open_devolution();
    pick_sale(frame, "2");
    EXPECT_EQ(status_text(frame), "Venta no tiene productos para devolver");
    EXPECT_EQ(text(frame->txtReceiptNumber), "");
    EXPECT_TRUE(frame->btnSearchReceiptNumber->IsEnabled());
    click(frame->btnSearchProduct);
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    frame->Close(true);
    gui_pump_events();
}

// After a save the window resets for a new devolution: empty grid, zero totals and the sale search
// enabled again.
TEST_F(DevolutionFrmTest, ASavedDevolutionIsACreditNoteTheCustomerCanSpend) {
    DevolutionFrm *frame = open_devolution();
    pick_sale(frame, "1");
    add(frame, "camiseta", "2");
    click(frame->btnSave);
    EXPECT_EQ(status_text(frame), "Devolución Grabada exitosamente");
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    EXPECT_EQ(totals(frame), (std::vector<std::string>(5, "0.00")));
    EXPECT_TRUE(frame->btnSearchReceiptNumber->IsEnabled());

    const std::string note = db_.scalar("select max(id) from credit_notes");
    // The expected note is for customer 2 on sale 1, with a total of 60.00 for the two camisetas
    // and status C.
    EXPECT_EQ(db_.scalar("select customer_id || '|' || sale_source_document_id || '|' || "
                         "printf('%.2f', derived_total) || '|' || status from credit_notes "
                         "where id = " +
                         note),
              "2|1|60.00|C");
    EXPECT_EQ(db_.scalar("select count(*) from credit_note_line_items where credit_note_id = " +
                         note + " and sale_document_line_id = 1 and product_quantity = 2"),
              "1");
    // The note's type 4 receipt is expected to carry two payments.
    EXPECT_EQ(db_.scalar("select count(*) from receipts r, payments p where p.receipt_id = r.id "
                         "and r.type = 4 and r.document_id = " +
                         note),
              "2");
    EXPECT_EQ(stock(camiseta_), "7/0") << "the goods are back on the shop floor";
    // Exactly one kardex row of type D is expected for this note and store product.
    EXPECT_EQ(
        db_.scalar(
            "select count(*) from kardex where transaction_type = 'D' and source_document_id = " +
            note + " and store_product_detail_id = " + camiseta_),
        "1");
    // The customer's next sale offers it among the credit notes to spend.
    EXPECT_EQ(db_.scalar("select count(*) from credit_notes where customer_id = 2 and status = "
                         "'C' and sale_target_document_id is null and id = " +
                         note),
              "1");

    // What is left of the sale shrinks: 1 CAMISETA.
    pick_sale(frame, "1");
    // Only one camiseta is left of the sale now, so two are refused.
    add(frame, "camiseta", "2");
    EXPECT_EQ(status_text(frame), "La cantidad debe ser menor o igual al Stock");
    frame->Close(true);
    gui_pump_events();
}

// Another till's devolution of the same sale, stored straight in the
// database after this window loaded the sale.
void devolution_elsewhere(TestDatabase &db, const std::string &store_product,
                          const std::string &product, int units) {
    // Uses fixed credit note id 2, so it can run only once per test database.
    db.exec("insert into credit_notes (id, sale_source_document_id, customer_id, date, "
            "derived_total, status) values (2, 1, 2, '2024-03-01', 0, 'C')");
    db.exec("insert into credit_note_line_items (credit_note_id, sale_document_line_id, "
            "store_product_detail_id, product_id, product_name, product_quantity, product_price, "
            "derived_total) values (2, 1, " +
            store_product + ", " + product + ", 'CAMISETA', " + std::to_string(units) +
            ", 30.00, 0)");
}

// The window holds three camisetas and two camperas when another till returns two camisetas of
// sale 1. Saving then fails with error 309. Answering No to the reload keeps the grid and leaves
// the database and stock as they were. Answering Yes reloads the sale and drops the camiseta row.
// The campera row is left at 20.00, and it then saves.
TEST_F(DevolutionFrmTest, UnitsReturnedElsewhereMeanwhileAreRefusedAndTheSaleIsOfferedAgain) {
    DevolutionFrm *frame = open_devolution();
    pick_sale(frame, "1");
    add(frame, "camiseta", "3");
    add(frame, "campera", "2");
    ASSERT_EQ(frame->grid->GetNumberRows(), 2);
    devolution_elsewhere(db_, camiseta_, product_of(camiseta_), 2);

    {
        MessageBoxes boxes(
            [](const shown_message &box) { return box.caption == "Confirm" ? wxID_NO : wxID_OK; });
        click(frame->btnSave);
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].caption, "Error");
        EXPECT_NE(boxes.shown[0].text.find("left to return of the sale with id=1, not 3"),
                  std::string::npos)
            << boxes.shown[0].text;
        EXPECT_NE(boxes.shown[0].text.find("(error 309)"), std::string::npos);
        EXPECT_EQ(boxes.shown[1].text,
                  "¿Cargar de nuevo la venta 1 con lo que ahora queda por devolver?");
    }
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    EXPECT_EQ(frame->grid->GetNumberRows(), 2) << "what was typed stays";
    // Two notes: the fixture's stored one and the one just inserted, with none added by the failed
    // save.
    EXPECT_EQ(db_.scalar("select count(*) from credit_notes"), "2");
    EXPECT_EQ(stock(camiseta_), "5/0");

    {
        MessageBoxes yes(
            [](const shown_message &box) { return box.caption == "Confirm" ? wxID_YES : wxID_OK; });
        click(frame->btnSave);
    }
    EXPECT_EQ(status_text(frame), "Cargada de nuevo: 1 fila(s) quitada(s)");
    EXPECT_TRUE(status_text_fits(frame));
    save_screenshot(frame, "devolution_reloaded");
    ASSERT_EQ(frame->grid->GetNumberRows(), 1) << "three camisetas no longer fit, one does";
    EXPECT_EQ(cell(frame->grid, 0, Grid_Devolution_Quantity_Column), "2");
    EXPECT_EQ(text(frame->txtTotal), "20.00");
    EXPECT_EQ(text(frame->txtReceiptNumber), "1");
    click(frame->btnSave);
    EXPECT_EQ(status_text(frame), "Devolución Grabada exitosamente");
    EXPECT_EQ(db_.scalar("select group_concat(product_quantity) from credit_note_line_items "
                         "where credit_note_id = (select max(id) from credit_notes)"),
              "2");
    frame->Close(true);
    gui_pump_events();
}

// Annulling the sale after it was picked makes the save fail with error 310. Accepting the reload
// leaves nothing to offer, so the window is cleared and no credit note for sale 1 is stored.
TEST_F(DevolutionFrmTest, ASaleAnnulledMeanwhileIsRefusedAndHasNothingLeftToOffer) {
    DevolutionFrm *frame = open_devolution();
    pick_sale(frame, "1");
    add(frame, "camiseta", "1");
    db_.exec("update sale_documents set status = 'A' where id = 1");
    {
        MessageBoxes yes(
            [](const shown_message &box) { return box.caption == "Confirm" ? wxID_YES : wxID_OK; });
        click(frame->btnSave);
        ASSERT_EQ(yes.shown.size(), 2u);
        EXPECT_NE(yes.shown[0].text.find("the sale with id=1 has been annulled"), std::string::npos)
            << yes.shown[0].text;
        EXPECT_NE(yes.shown[0].text.find("(error 310)"), std::string::npos);
    }
    EXPECT_EQ(status_text(frame), "Venta no tiene productos para devolver");
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    EXPECT_EQ(text(frame->txtReceiptNumber), "");
    EXPECT_EQ(text(frame->txtTotal), "0.00");
    EXPECT_TRUE(frame->btnSearchReceiptNumber->IsEnabled());
    EXPECT_EQ(db_.scalar("select count(*) from credit_notes where sale_source_document_id = 1"),
              "0");
    EXPECT_EQ(stock(camiseta_), "5/0");
    frame->Close(true);
    gui_pump_events();
}

TEST_F(DevolutionFrmTest, AStoredCreditNoteIsShownReadOnly) {
    // Stored note 1 belongs to sale 2, which is why the receipt number reads 2. Its editing
    // controls are hidden.
    DevolutionFrm *frame = open_devolution("1");
    save_screenshot(frame, "devolution_view");
    EXPECT_EQ(text(frame->txtReceiptNumber), "2");
    EXPECT_EQ(frame->lblClientName->GetLabel(), "Rosa Quispe");
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(frame->grid, 0, Grid_Devolution_Product_Column), "MEDIAS");
    EXPECT_EQ(cell(frame->grid, 0, Grid_Devolution_Unit_Discount_Percentage_Column), "0.00");
    EXPECT_EQ(text(frame->txtTotal), "10.00");
    EXPECT_FALSE(frame->btnSave->IsShown());
    EXPECT_FALSE(frame->btnSearchProduct->IsShown());
    EXPECT_FALSE(frame->txtQuantity->IsShown());
    frame->Close(true);
    gui_pump_events();
}

} // namespace
