// The return window on a store with a purchase to return goods from: the
// pick of the purchase and of what is left of it, a return the stock covers
// only after a move from the shop floor, one the stock cannot cover, and the
// view of a stored debit note.

#include "returns/ReturnFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "operations/cash/contr_cash.h"
#include "returns/returns_window_support.h"

namespace {

class ReturnFrmTest : public ReturnsWindowTest {
  protected:
    // A supervisor books returns on the till a cashier opened on this machine.
    ReturnFrmTest() {
        // Under the credentials in force before the switch, a till id must be found. Only then
        // does the supervisor log in.
        Err error = errNone;
        EXPECT_NE(contr_cash_get_cash_id(credentials(), &error), nullptr);
        log_in("jefe", {"supervisor"}, "Mario", "Soto");
    }

    // An empty id opens a new return. A stored debit note's id opens that note read-only.
    ReturnFrm *open_return(const std::string &id = "") {
        auto *frame =
            new ReturnFrm(nullptr, wxID_ANY, "Devolucion-Proveedor", wxPoint(50, 50),
                          wxSize(500, 700), wxDEFAULT_FRAME_STYLE, wxString::FromUTF8(id));
        show_until_painted(frame);
        return frame;
    }
    static void add(ReturnFrm *frame, const std::string &product, const char *quantity) {
        {
            ModalAnswer picked([&](wxDialog *dialog) { return pick_product(dialog, product); });
            click(frame->btnSearchProduct);
        }
        type_text(frame->txtQuantity, quantity);
        click(frame->btnAdd);
    }
    // Always picks purchase 1, the only purchase the tests return from.
    static void pick_purchase(ReturnFrm *frame) {
        ModalAnswer picked([](wxDialog *dialog) { return pick_document(dialog, "1"); });
        click(frame->btnSearchReceiptNumber);
    }
};

// Six shirts are more than the stock allows, so four are added instead: 4 × 40.00 = 160.00. The
// save then stores a debit note for supplier 1 on purchase 1. It gets one type 3 receipt and one
// kardex row of type B.
TEST_F(ReturnFrmTest, AReturnTheBackRoomLacksMovesGoodsFromTheShopFloorFirst) {
    ReturnFrm *frame = open_return();
    pick_purchase(frame);
    EXPECT_EQ(text(frame->txtSupplier), "Textil Andina");
    add(frame, "camisa", "6");
    EXPECT_EQ(status_text(frame), "La cantidad debe ser menor o igual al Stock");
    type_text(frame->txtQuantity, "4");
    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(frame->grid, 0, Grid_Return_Line_Amount_Column), "160.00");
    EXPECT_EQ(text(frame->txtTotal), "160.00");
    save_screenshot(frame, "return_new");
    click(frame->btnSave);
    EXPECT_EQ(status_text(frame), "Retorno a Prov. Grabada exitosamente");
    EXPECT_EQ(stock(camisa_), "1/0") << "one unit came from the shop floor, four left";
    const std::string note = db_.scalar("select max(id) from debit_notes");
    EXPECT_EQ(db_.scalar("select supplier_id || '|' || purchase_source_document_id || '|' || "
                         "printf('%.2f', derived_total) from debit_notes where id = " +
                         note),
              "1|1|160.00");
    EXPECT_EQ(db_.scalar("select count(*) from receipts where type = 3 and document_id = " + note),
              "1");
    EXPECT_EQ(db_.scalar("select count(*) from kardex where transaction_type = 'B' and "
                         "source_document_id = " +
                         note),
              "1");
    frame->Close(true);
    gui_pump_events();
}

// Five camperas are accepted into the grid but refused at save. The quantity cell turns red, an
// error box reports not enough stock, and nothing is stored, so the stock stays "4/0".
TEST_F(ReturnFrmTest, AReturnTheStockCannotCoverIsRefusedWithItsLineInRed) {
    MessageBoxes boxes;
    ReturnFrm *frame = open_return();
    pick_purchase(frame);
    add(frame, "campera", "5");
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    click(frame->btnSave);
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    EXPECT_EQ(frame->grid->GetCellBackgroundColour(0, Grid_Return_Quantity_Column), *wxRED);
    EXPECT_EQ(frame->grid->GetNumberRows(), 1) << "the lines stay to be corrected";
    EXPECT_EQ(db_.scalar("select count(*) from debit_notes"), "0");
    EXPECT_EQ(stock(campera_), "4/0");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_NE(boxes.shown[0].text.find("not enough stock"), std::string::npos);
    frame->Close(true);
    gui_pump_events();
}

// The purchase had five shirts. Once another till returns three of them, two are left and the four
// in the grid fail with error 311. Answering No keeps the line, and the one debit note counted is
// the one just inserted. Answering Yes reloads the purchase without the line, and three shirts are
// then refused against the two left.
TEST_F(ReturnFrmTest, UnitsReturnedElsewhereMeanwhileAreRefusedAndThePurchaseIsOfferedAgain) {
    ReturnFrm *frame = open_return();
    pick_purchase(frame);
    add(frame, "camisa", "4");
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    // Another till sends three of the five shirts back first.
    db_.exec("insert into debit_notes (id, supplier_id, purchase_source_document_id, date, "
             "derived_total, status, consigned) values (5, 1, 1, '2024-03-01', 120.00, 'C', 0)");
    db_.exec("insert into debit_note_line_items (debit_note_id, purchase_document_line_id, "
             "store_product_detail_id, product_id, product_name, product_quantity, "
             "product_price, derived_total) select 5, id, store_product_detail_id, product_id, "
             "product_name, 3, 40.00, 120.00 from purchase_document_line_items where "
             "store_product_detail_id = " +
             camisa_);
    {
        MessageBoxes no(
            [](const shown_message &box) { return box.caption == "Confirm" ? wxID_NO : wxID_OK; });
        click(frame->btnSave);
        ASSERT_EQ(no.shown.size(), 2u);
        EXPECT_NE(no.shown[0].text.find("only 2 unit(s) of"), std::string::npos)
            << no.shown[0].text;
        EXPECT_NE(no.shown[0].text.find("(error 311)"), std::string::npos);
        EXPECT_EQ(no.shown[1].text,
                  "¿Cargar de nuevo la compra 1 con lo que ahora queda por devolver?");
    }
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    EXPECT_EQ(frame->grid->GetNumberRows(), 1) << "what was typed stays";
    EXPECT_EQ(db_.scalar("select count(*) from debit_notes"), "1");
    EXPECT_EQ(stock(camisa_), "2/3");

    {
        MessageBoxes yes(
            [](const shown_message &box) { return box.caption == "Confirm" ? wxID_YES : wxID_OK; });
        click(frame->btnSave);
    }
    EXPECT_EQ(status_text(frame), "Cargada de nuevo: 1 fila(s) quitada(s)");
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    EXPECT_EQ(text(frame->txtReceiptNumber), "1") << "two shirts are still there to return";
    add(frame, "camisa", "3");
    EXPECT_EQ(status_text(frame), "La cantidad debe ser menor o igual al Stock");
    frame->Close(true);
    gui_pump_events();
}

// The cashier's save is stopped with the role message and a "No se pudo grabar" status. The line
// stays, and no note or stock change is stored.
TEST_F(ReturnFrmTest, ACashierIsToldThatAReturnToTheSupplierIsNotHisToSave) {
    log_in("caja2", {"cashier"});
    ReturnFrm *frame = open_return();
    pick_purchase(frame);
    add(frame, "camisa", "1");
    MessageBoxes boxes;
    click(frame->btnSave);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Solo un supervisor o un ejecutivo de caja "
                                                      "devuelve mercadería al proveedor"});
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    EXPECT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(db_.scalar("select count(*) from debit_notes"), "0");
    EXPECT_EQ(stock(camisa_), "2/3");
    frame->Close(true);
    gui_pump_events();
}

// A note is saved first and then linked to purchase 1 as its target, so the view shows both detail
// buttons. ModalFrameDriver records each frame those buttons open and closes it.
TEST_F(ReturnFrmTest, AStoredDebitNoteIsShownReadOnly) {
    {
        ReturnFrm *frame = open_return();
        pick_purchase(frame);
        add(frame, "camisa", "1");
        click(frame->btnSave);
        frame->Close(true);
        gui_pump_events();
    }
    const std::string note = db_.scalar("select max(id) from debit_notes");
    db_.exec("update debit_notes set purchase_target_document_id = 1 where id = " + note);
    ReturnFrm *view = open_return(note);
    save_screenshot(view, "return_view");
    EXPECT_EQ(text(view->txtReceiptNumber), "1");
    EXPECT_EQ(text(view->txtSupplier), "Textil Andina");
    EXPECT_FALSE(view->chkIsAutomatic->GetValue());
    ASSERT_EQ(view->grid->GetNumberRows(), 1);
    EXPECT_EQ(text(view->txtTotal), "40.00");
    EXPECT_FALSE(view->btnSave->IsShown());
    std::vector<std::string> titles;
    ModalFrameDriver driver([&](wxFrame *frame) {
        titles.push_back(frame->GetTitle().utf8_string());
        frame->Close(true);
    });
    click(view->btnRNDetails);
    click(view->btnTargetPORIDetails);
    EXPECT_EQ(titles, (std::vector<std::string>{"Purchase ID:1", "Purchase T. ID:1"}));
    view->Close(true);
    gui_pump_events();
}

// The note is inserted as consigned, made from credit note 1 and settled by document 9. The view
// marks it automatic, and its two detail buttons open the settlement and the customer devolution.
TEST_F(ReturnFrmTest, AnAutomaticNoteShowsTheSettlementThatAppliedIt) {
    db_.exec("insert into debit_notes (id, supplier_id, credit_note_source_document_id, "
             "consigned_operation_target_document_id, date, derived_total, status, consigned) "
             "values (7, 1, 1, 9, '2024-03-01', 10.00, 'C', 1)");
    ReturnFrm *view = open_return("7");
    EXPECT_TRUE(view->chkIsAutomatic->GetValue()) << "made from a customer's credit note";
    EXPECT_EQ(text(view->txtReceiptNumber), "1");
    EXPECT_EQ(view->lblTargetDocNumber->GetLabel(), "9");
    ASSERT_TRUE(view->btnTargetPORIDetails->IsShown());
    std::vector<std::string> titles;
    ModalFrameDriver driver([&](wxFrame *frame) {
        titles.push_back(frame->GetTitle().utf8_string());
        frame->Close(true);
    });
    click(view->btnTargetPORIDetails);
    click(view->btnRNDetails);
    EXPECT_EQ(titles, (std::vector<std::string>{"Issue T. ID:9", "Client Dev ID:1"}));
    view->Close(true);
    gui_pump_events();
}

} // namespace
