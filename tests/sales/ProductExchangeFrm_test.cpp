// The product exchange window: a sold size M swapped for L through the sale,
// line, choice, size, colour and quantity pickers, with the part the shop
// floor lacks brought from the back room first; quantities beyond what is left
// of the sold line refused; the customer of a sale without one chosen.

#include "sales/ProductExchangeFrm.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "dialogs/PickItemFromThreeOptionsDlg.h"
#include "gui_support/gui_test.h"
#include "gui_support/window_test.h"
#include "lists/CheckListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "lists/list_test_support.h"
#include "masterdata/CustomerFrm.h"
#include "masterdata/CustomersDlg.h"
#include "reports/OperationsDlg.h"
#include "widgets/InvDBGrid.h"
#include "widgets/MTextArea.h"

namespace {

// What the user answers in the pickers of one pass.
struct exchange_answers {
    // Index into the choice dialog's three radio buttons: 0 size, 1 colour, 2 both.
    int change = 2;         // 0 size, 1 colour, 2 both
    std::string size = "L"; // picked in the size list; empty: cancelled
    // Matched against column 0 of the colour list. A colour not listed cancels that list.
    std::string colour = "Blanco";
    std::string quantity = "2"; // typed in the quantity dialog
};

// Boutique Estrella bought two basic polos in black M (store product 2) from
// the cashier yesterday (the business date is today); the white L (store product 3) has 1 unit on
// the floor and 5 in the back room.
class ProductExchangeFrmTest : public WindowTest {
  protected:
    ProductExchangeFrmTest() {
        load_demo_store();
        const std::string cashier = log_in("caja1", {"cashier"});
        bizcfg_set_transaction_date(settings(), today_.Format("%Y%m%d").utf8_str());
        db_.exec("update store_product_details set frontshop_quantity = 1, backroom_quantity = "
                 "5 where id = 3");
        db_.exec("insert into sale_documents (id, customer_id, date, derived_total, status, "
                 "created_by) values (5, 2, date('now', 'localtime', '-1 day'), 59.80, 'C', " +
                 cashier + ")");
        db_.exec("insert into sale_document_line_items (id, store_product_detail_id, "
                 "product_id, sale_document_id, product_name, product_quantity, product_price) "
                 "values (9, 2, 2, 5, 'Polo basico', 2, 29.90)");
        frame_ = new ProductExchangeFrm(nullptr, -1, " Intercambio de Mercaderia", wxPoint(50, 50),
                                        wxSize(500, 700));
        // The frame is shown and painted before any test clicks on it.
        show_until_painted(frame_);
    }

    std::string cell(int row, int column) {
        return frame_->grid->GetCellValue(row, column).utf8_string();
    }

    // Picks sale `sale_id` in the document picker, ticks every line, and
    // answers the pickers of each line with `answers`. Gives the titles of the
    // modal lists shown.
    std::vector<std::string> plan(const std::string &sale_id, const exchange_answers &answers) {
        std::vector<std::string> titles;
        // Modal frames come in two kinds. The check list of lines has every row ticked and is
        // confirmed. A list whose first column is headed "Talla" is the size list, and any other
        // list is the colour list.
        ModalFrameDriver lists([&](wxFrame *window) {
            titles.push_back(window->GetTitle().utf8_string());
            if (auto *check = dynamic_cast<CheckListUIFrame *>(window)) {
                for (long row = 0; row < check->lstItems->GetItemCount(); ++row)
                    click_row(check->lstItems, row, true);
                save_list_screenshot(check, check->lstItems, "exchange_lines_to_tick");
                click(check->btnOk);
                return;
            }
            auto *list = dynamic_cast<ListUIFrame *>(window);
            ASSERT_NE(list, nullptr);
            wxListItem header;
            header.SetMask(wxLIST_MASK_TEXT);
            list->lstItems->GetColumn(0, header);
            const bool sizes = header.GetText() == "Talla";
            const std::string wanted = sizes ? answers.size : answers.colour;
            if (sizes) save_list_screenshot(list, list->lstItems, "exchange_sizes");
            const std::vector<std::string> offered = column_texts(list->lstItems, 0);
            const auto found = std::find(offered.begin(), offered.end(), wanted);
            // An answer not offered in the list cancels it, which ends the planning of that line.
            if (found == offered.end()) {
                click(list->btnCancel);
                return;
            }
            activate_row(list->lstItems, found - offered.begin());
        });
        ModalAnswer dialogs([&](wxDialog *dialog) -> int {
            if (auto *picker = dynamic_cast<OperationsDlg *>(dialog)) {
                titles.push_back(picker->GetTitle().utf8_string());
                // Focus leaving the from-field is sent first because the receipts grid is read
                // only after it. The row whose first cell is `sale_id` is then selected and saved.
                wxFocusEvent left(wxEVT_KILL_FOCUS, picker->txtFrom->GetId());
                left.SetEventObject(picker->txtFrom);
                picker->txtFrom->GetEventHandler()->ProcessEvent(left);
                gui_pump_events();
                for (int row = 0; row < picker->m_gridHeader->GetNumberRows(); ++row)
                    if (picker->m_gridHeader->GetCellValue(row, 0) == sale_id)
                        picker->m_gridHeader->SelectRow(row);
                click(picker->btnSave);
                return wxID_OK;
            }
            if (auto *choice = dynamic_cast<PickItemFromThreeOptionsDlg *>(dialog)) {
                titles.push_back(choice->GetTitle().utf8_string());
                wxRadioButton *options[] = {choice->sizeCtl, choice->colourCtl,
                                            choice->colourSizeCtl};
                // Selects size, colour or both for the line.
                options[answers.change]->SetValue(true);
                return wxID_OK;
            }
            if (auto *quantity = dynamic_cast<wxTextEntryDialog *>(dialog)) {
                titles.push_back(quantity->GetTitle().utf8_string());
                quantity->SetValue(answers.quantity);
                return wxID_OK;
            }
            // Any other dialog is cancelled.
            return wxID_CANCEL;
        });
        // The receipt search starts the whole chain of modal windows answered above.
        click(frame_->btnSearchReceiptNumber);
        gui_pump_events();
        return titles;
    }

    std::string stock(int spd) {
        // Stock as "floor/back room" for store product `spd`.
        return db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                          "store_product_details where id = " +
                          std::to_string(spd));
    }

    // Read once, so every date comparison in a test uses the same day.
    const wxDateTime today_ = wxDateTime::Today();
    ProductExchangeFrm *frame_;
};

} // namespace

TEST_F(ProductExchangeFrmTest, SizeMSwappedForLBringsTheMissingUnitFromTheBackRoom) {
    EXPECT_FALSE(frame_->btnSearchClient->IsEnabled());
    EXPECT_EQ(frame_->txtDate->GetValue(), today_.Format("%Y%m%d"));
    EXPECT_EQ(frame_->btnSave->GetLabel(), "&Grabar");
    // The six titles, in the order shown, are the receipt list, the line check list, then the
    // choice, size, colour and quantity pickers for the one line.
    EXPECT_EQ(plan("5", {}),
              (std::vector<std::string>{
                  "Listado de Recibo(s)", "ID:5 Marque los productos que desea intercambiar",
                  "Polo basico", "Polo basico", "Polo basico: sz=L", "PERU"}));
    EXPECT_EQ(frame_->txtReceiptNumber->GetValue(), "5");
    EXPECT_EQ(frame_->lblClientName->GetLabel(), "Boutique Estrella S.");
    EXPECT_FALSE(frame_->btnSearchClient->IsEnabled());
    EXPECT_TRUE(frame_->chkIsGift->IsEnabled());
    ASSERT_EQ(frame_->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(0, Grid_Interchange_Product_Size_Column), "L");
    EXPECT_EQ(cell(0, Grid_Interchange_Product_Color_Column), "Blanco");
    EXPECT_EQ(cell(0, Grid_Interchange_Product_Name_Column), "Polo basico");
    EXPECT_EQ(cell(0, Grid_Interchange_Product_Quantity_Column), "2");
    EXPECT_EQ(cell(0, Grid_Interchange_Store_Product_Code_Hidden_Column), "3");
    // Traced: 2 units of L wanted, 1 on the floor, so 1 must come from the back room.
    EXPECT_EQ(cell(0, Grid_Interchange_Moving_Quantity_Hidden_Column), "1");
    EXPECT_EQ(cell(0, Grid_Interchange_Old_Store_Product_Code_Hidden_Column), "2");
    save_screenshot(frame_, "product_exchange");

    MessageBoxes boxes;
    click(frame_->btnSave);
    ASSERT_EQ(boxes.shown.size(), 1u) << "the stock transfer is announced";
    EXPECT_EQ(boxes.shown[0].caption, "Intercambio de Mercaderia Grabada exitosamente");
    EXPECT_EQ(boxes.shown[0].text,
              "Intercambio de Mercaderia grabado(a),  movimiento de mercaderia con "
              "identificador " +
                  db_.scalar("select id from stock_transfers"));
    EXPECT_EQ(status_text(frame_), "Intercambio de Mercaderia Grabada exitosamente");
    EXPECT_EQ(frame_->grid->GetNumberRows(), 0);
    EXPECT_EQ(frame_->txtReceiptNumber->GetValue(), "");
    EXPECT_EQ(db_.scalar("select sale_document_id || '/' || customer_id || '/' || date(date) || "
                         "'/' || is_gift from sold_changes"),
              "5/2/" + today_.FormatISODate().utf8_string() + "/0");
    EXPECT_EQ(db_.scalar("select sale_document_line_id || ':' || source_store_product_detail_id "
                         "|| '>' || target_store_product_detail_id || 'x' || "
                         "target_product_quantity from sold_change_line_items"),
              "9:2>3x2");
    // Product 3 went from 1/5 to 2/4 after the transfer, then to 0/4 once 2 units left the floor.
    // Product 2 rose from 10/15 to 12/15.
    EXPECT_EQ(stock(3), "0/4") << "one unit from the back room, then two off the floor";
    EXPECT_EQ(stock(2), "12/15") << "the two black M back on the floor";
    // Three kardex rows, read in id order.
    EXPECT_EQ(db_.scalar("select group_concat(store_product_detail_id || transaction_type, ' ') "
                         "from (select * from kardex order by id)"),
              "3F 2E 3E");
}

TEST_F(ProductExchangeFrmTest, AQuantityAboveWhatIsLeftOfTheSoldLineIsRefused) {
    // 3 exceeds the 2 sold and 0 is below 1. Each is refused with the allowed range and plans no
    // line.
    for (const char *typed : {"3", "0"}) {
        exchange_answers answers;
        answers.quantity = typed;
        plan("5", answers);
        EXPECT_EQ(status_text(frame_), "Cantidad a intercambiar: de 1 a 2") << typed;
        EXPECT_EQ(frame_->grid->GetNumberRows(), 0) << typed;
    }

    // Adding directly: 1 unit is planned, leaving 1 of the 2, so a further 2 is refused and the
    // range narrows to 1 to 1.
    ASSERT_TRUE(frame_->AddExchangeLine("9", "3", 1));
    EXPECT_FALSE(frame_->AddExchangeLine("9", "3", 2)) << "one unit is planned already";
    EXPECT_EQ(status_text(frame_), "Cantidad a intercambiar: de 1 a 1");

    // An earlier exchange of 1 unit uses the last one, so nothing is left to plan. The grid keeps
    // the line planned before.
    db_.exec("insert into sold_change_line_items (sold_change_id, sale_document_line_id, "
             "target_product_quantity) values (1, 9, 1)");
    EXPECT_FALSE(frame_->AddExchangeLine("9", "3", 1)) << "one was exchanged before";
    EXPECT_EQ(frame_->grid->GetNumberRows(), 1);
}

TEST_F(ProductExchangeFrmTest, UnitsExchangedElsewhereAfterPlanningAreRefusedOnSaving) {
    // Planned while 2 units were still free. The other till's exchange leaves 1, so saving must
    // fail with no sold change stored and stock of product 2 unchanged at 10/15.
    ASSERT_TRUE(frame_->ChooseSale("5"));
    ASSERT_TRUE(frame_->AddExchangeLine("9", "3", 2));
    // Another till exchanges one of the two units meanwhile.
    db_.exec("insert into sold_change_line_items (sold_change_id, sale_document_line_id, "
             "target_product_quantity) values (77, 9, 1)");
    MessageBoxes boxes;
    click(frame_->btnSave);
    EXPECT_EQ(status_text(frame_), "No se pudo grabar");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_EQ(boxes.shown[0].text,
              "Sold Change quantity is not within what is left of the quantity sold");
    EXPECT_EQ(db_.scalar("select count(*) from sold_changes"), "0");
    EXPECT_EQ(stock(2), "10/15");
    EXPECT_EQ(frame_->grid->GetNumberRows(), 1);
}

TEST_F(ProductExchangeFrmTest, OnlyStockedVariantsAtTheSoldPriceAreOfferedAndACancelPlansNothing) {
    // With the black S out of stock it is not offered, so asking for S cancels the size list. That
    // gives four titles: receipt list, check list, choice and size list.
    db_.exec("update store_product_details set frontshop_quantity = 0, backroom_quantity = 0 "
             "where id = 1"); // the black S
    exchange_answers size_only;
    size_only.change = 0;
    size_only.size = "S";
    const std::vector<std::string> titles = plan("5", size_only);
    EXPECT_EQ(titles.size(), 4u) << "no colour list and no quantity after a cancelled size";
    EXPECT_EQ(frame_->grid->GetNumberRows(), 0);

    exchange_answers same_size;
    same_size.change = 0;
    same_size.size = "M";
    same_size.quantity = "1";
    // Choosing the sold size M again: source and target are both product 2, so nothing needs
    // moving.
    plan("5", same_size);
    ASSERT_EQ(frame_->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(0, Grid_Interchange_Store_Product_Code_Hidden_Column), "2")
        << "the sold size again: source and target are the same store product";
    EXPECT_EQ(cell(0, Grid_Interchange_Moving_Quantity_Hidden_Column), "0");
}

TEST_F(ProductExchangeFrmTest, StockGoneBeforeSavingTurnsTheQuantityRedAndStoresNothing) {
    plan("5", {});
    ASSERT_EQ(frame_->grid->GetNumberRows(), 1);
    // After planning 2 units of L, only 1 is left in stock. Saving fails, marks the quantity cell
    // red, stores nothing, and leaves stock at 0/1.
    db_.exec("update store_product_details set frontshop_quantity = 0, backroom_quantity = 1 "
             "where id = 3");
    MessageBoxes boxes;
    click(frame_->btnSave);
    EXPECT_EQ(status_text(frame_), "No se pudo grabar");
    EXPECT_EQ(frame_->grid->GetCellBackgroundColour(0, Grid_Interchange_Product_Quantity_Column),
              *wxRED);
    EXPECT_TRUE(boxes.shown.empty()) << "a shortage has no text of its own";
    EXPECT_EQ(db_.scalar("select count(*) from sold_changes"), "0");
    EXPECT_EQ(stock(3), "0/1");
    EXPECT_EQ(frame_->grid->GetNumberRows(), 1) << "the plan stays for another try";
}

TEST_F(ProductExchangeFrmTest, ASaleOfTheDefaultCustomerTakesTheCustomerPickedForTheExchange) {
    // The gift box is ticked before planning. Choosing this sale disables it, yet the exchange is
    // still saved as a gift, and the customer search is enabled.
    db_.exec("update sale_documents set customer_id = 1");
    frame_->chkIsGift->SetValue(true);
    plan("5", {});
    EXPECT_TRUE(frame_->btnSearchClient->IsEnabled());
    EXPECT_FALSE(frame_->chkIsGift->IsEnabled());
    {
        ModalAnswer picked([](wxDialog *dialog) -> int {
            auto &picker = dynamic_cast<CustomersDlg &>(*dialog);
            EXPECT_EQ(picker.GetTitle(), "Clientes");
            EXPECT_FALSE(picker.btnAdd->IsEnabled()) << "a cashier adds no customer";
            type_search(picker.txtSearch, "carlos");
            click(picker.btnOk);
            return picker.GetReturnCode();
        });
        // Carlos, picked by search, is customer 3 in the saved exchange.
        click(frame_->btnSearchClient);
    }
    EXPECT_EQ(frame_->lblClientName->GetLabel(), "Carlos Mendoza Rios");
    MessageBoxes boxes;
    click(frame_->btnSave);
    EXPECT_EQ(db_.scalar("select customer_id || '/' || is_gift from sold_changes"), "3/1");
}

TEST_F(ProductExchangeFrmTest, ASaleWhoseCustomerIsMissingOpensNoLinePicker) {
    // The sale's customer does not exist, so only the receipt list is shown and nothing is
    // planned.
    db_.exec("update sale_documents set customer_id = 99");
    const std::vector<std::string> titles = plan("5", {});
    EXPECT_EQ(titles, std::vector<std::string>{"Listado de Recibo(s)"});
    EXPECT_EQ(frame_->lblClientName->GetLabel(), "");
    EXPECT_EQ(frame_->grid->GetNumberRows(), 0);
}

TEST_F(ProductExchangeFrmTest, SavingWithoutLinesOnlySaysSo) {
    // With no planned lines, saving only sets the status text and stores no sold change.
    click(frame_->btnSave);
    EXPECT_EQ(status_text(frame_), "La Intercambio de Mercaderia no tiene articulos");
    EXPECT_EQ(db_.scalar("select count(*) from sold_changes"), "0");
}

TEST_F(ProductExchangeFrmTest, ACustomerCreatedFromThePickerIsTheExchangesWithItsNote) {
    // An admin may add customers from the picker. Adding opens a new-customer frame, and the
    // exchange frame stays hidden until that frame is saved.
    log_in("rosa_admin", {"admin"});
    db_.exec("update sale_documents set customer_id = 1");
    plan("5", {});
    {
        ModalAnswer add([](wxDialog *dialog) -> int {
            auto &picker = dynamic_cast<CustomersDlg &>(*dialog);
            EXPECT_TRUE(picker.btnAdd->IsEnabled());
            click(picker.btnAdd);
            return picker.GetReturnCode();
        });
        click(frame_->btnSearchClient);
    }
    CustomerFrm *customer = open_frame<CustomerFrm>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->GetTitle(), "new customer");
    EXPECT_FALSE(frame_->IsShown()) << "the exchange waits, stacked";
    type_text(customer->txtName, "LUZ PAREDES");
    click(customer->btnSave);
    gui_pump_events();
    EXPECT_TRUE(frame_->IsShown());
    EXPECT_EQ(frame_->lblClientName->GetLabel(), "LUZ PAREDES");

    // The note is typed with trailing spaces and stored without them.
    ModalAnswer note([](wxDialog *dialog) -> int {
        auto &text = dynamic_cast<MTextArea &>(*dialog);
        EXPECT_EQ(text.GetTitle(), "Venta:Nota");
        text.dialogText->SetValue("cambio por talla  ");
        return wxID_OK;
    });
    click(frame_->btnAdditionalDetails);
    MessageBoxes boxes;
    click(frame_->btnSave);
    EXPECT_EQ(db_.scalar("select c.name || '/' || s.note from sold_changes s join customers c on "
                         "c.id = s.customer_id"),
              "LUZ PAREDES/cambio por talla");
}
