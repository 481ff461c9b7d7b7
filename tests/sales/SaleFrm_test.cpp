// The point-of-sale window on a small store: finding products, the line entry
// with its stock, price and discount rules, the totals, saving through the
// payment dialog (rows, ledger, ticket), and the view of a stored sale with
// its annulment.

#include "sales/SaleFrm.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statbox.h>
#include <wx/textdlg.h>

#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "entities/notes/inv_resource.h"
#include "lists/CheckListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "lists/list_test_support.h"
#include "masterdata/CustomerFrm.h"
#include "masterdata/CustomersDlg.h"
#include "masterdata/ProductsDlg.h"
#include "receipt/printing/contr_print.h"
#include "sales/PaymentDlg.h"
#include "sales/sale_window_support.h"
#include "widgets/MTextArea.h"
#include "support/escpos_decode.h"

namespace {

// Each test opens the sale window over the small store set up by the base fixture. Answers to
// modal dialogs are scripted with ModalAnswer objects, which must exist before the click that
// opens the dialog.
class SaleFrmTest : public SaleStoreWindowTest {
  protected:
    // An empty id opens a new sale. Any other id opens the stored sale with that id as a view,
    // titled with the id.
    SaleFrm *open_sale(const std::string &sale_id = "") {
        const wxString title =
            sale_id.empty() ? wxString("Registro de Ventas") : wxString("Sale ID:" + sale_id);
        auto *frame = new SaleFrm(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(500, 700),
                                  wxDEFAULT_FRAME_STYLE, wxString::FromUTF8(sale_id));
        // The window is painted before it is returned, so the handlers that load the customer, the
        // cashier and the date have already run.
        show_until_painted(frame);
        return frame;
    }
    // Close(true) closes without asking. Pumping the events lets the deferred destruction finish
    // before the next step reads the database.
    void close(SaleFrm *frame) {
        frame->Close(true);
        gui_pump_events();
    }

    // Types a product search as the cashier does, key by key at the end.
    static void search(SaleFrm *frame, const std::string &text) {
        // Only the final key release triggers the search, so the whole text is put in place first.
        // The released key is the upper-case form of the last character, as a real keyboard
        // reports it.
        type_text(frame->txtProductName, wxString::FromUTF8(text));
        key_up(frame->txtProductName, std::toupper(static_cast<unsigned char>(text.back())));
    }
    static void manual_price(SaleFrm *frame, const char *price) {
        // Answers the price prompt that the manual-price button opens with the given text, as if
        // it were typed and confirmed with OK.
        ModalAnswer typed([price](wxDialog *dialog) {
            dynamic_cast<wxTextEntryDialog &>(*dialog).SetValue(price);
            return wxID_OK;
        });
        click(frame->btnManualPrice);
    }
    static void add_line(SaleFrm *frame, const std::string &product, const char *quantity) {
        search(frame, product);
        type_text(frame->txtQuantity, quantity);
        click(frame->btnAdd);
    }
    // Reads a grid cell as UTF-8 so that it can be compared with plain string literals.
    static std::string cell(SaleFrm *frame, int row, int column) {
        return frame->grid->GetCellValue(row, column).utf8_string();
    }
    static std::string text(wxTextCtrl *field) { return field->GetValue().utf8_string(); }
    // Reads the totals in the order net, discount, subtotal, VAT and total, which is the order the
    // expectations below use.
    static std::vector<std::string> totals(SaleFrm *frame) {
        return {text(frame->txtNeto), text(frame->txtDiscount), text(frame->txtSubTotal),
                text(frame->txtVAT), text(frame->txtTotal)};
    }

    // Saves the sale on screen, paying in the payment dialog with `pay` (which
    // gives the dialog's result); other dialogs (messages) are answered OK and
    // their texts kept in `messages_`.
    void save(SaleFrm *frame, const std::function<int(PaymentDlg &)> &pay = pay_exactly) {
        // Counts every payment dialog and lets `pay` choose its result. Every other dialog is
        // taken as a message: its text is recorded and it is answered with OK.
        ModalAnswer answer([&](wxDialog *dialog) -> int {
            if (auto *payment = dynamic_cast<PaymentDlg *>(dialog)) {
                ++payment_dialogs_;
                return pay(*payment);
            }
            messages_.push_back(message_of(dialog));
            return wxID_OK;
        });
        click(frame->btnSave);
    }
    // Accepts the dialog as it opens, with the full amount due. Returning the dialog's own return
    // code makes the modal result match what the OK button set.
    static int pay_exactly(PaymentDlg &payment) {
        click(payment.btnOk);
        return payment.GetReturnCode();
    }

    // A sale stored through the window; gives its id.
    std::string sell(const std::function<void(SaleFrm *)> &enter,
                     const std::function<int(PaymentDlg &)> &pay = pay_exactly) {
        // Each call opens a new window, enters the lines, saves and closes. The newest document id
        // is therefore the sale just stored.
        SaleFrm *frame = open_sale();
        enter(frame);
        save(frame, pay);
        close(frame);
        return db_.scalar("select max(id) from sale_documents");
    }

    // Texts of the message boxes shown during save(), in the order they appeared. Tests that
    // expect exactly one message check the size first.
    std::vector<std::string> messages_;
    // Zero after a save means the window refused the sale before it asked for payment.
    int payment_dialogs_ = 0;
};

TEST_F(SaleFrmTest, NewSaleStartsEmptyForTheDefaultCustomerAndTheCashier) {
    SaleFrm *frame = open_sale();
    save_screenshot(frame, "sale_new");
    EXPECT_EQ(text(frame->txtDate), "20240301");
    // All five totals start at 0.00.
    EXPECT_EQ(totals(frame), (std::vector<std::string>(5, "0.00")));
    EXPECT_EQ(text(frame->txtQuantity), "0");
    EXPECT_EQ(frame->lblClientName->GetLabel(), "Cliente Varios");
    // The second status-bar field holds the cashier's name once the window is painted.
    EXPECT_EQ(status_text(frame, 1), "Cajero: Lucia, Paredes");
    EXPECT_TRUE(title_fits(frame));
    EXPECT_EQ(frame->btnSave->GetLabel(), "&Grabar");
    EXPECT_EQ(frame->btnAdditionalDetails->GetLabel(), "&Nota");
    EXPECT_FALSE(frame->btnCNDetails->IsEnabled());
    EXPECT_FALSE(frame->btnCNDocs->IsShown());
    EXPECT_FALSE(frame->btnTip->IsShown());
    EXPECT_FALSE(frame->txtTotal->IsEditable());
    EXPECT_EQ(frame->grid->GetNumberCols(), Grid_Sale_Columns_Number);
    EXPECT_EQ(frame->grid->GetColLabelValue(Grid_Sale_Product_Column), "Producto");
    // The hidden columns exist in the grid with a width of zero, so they hold data that the
    // cashier never sees.
    EXPECT_EQ(frame->grid->GetColSize(Grid_Sale_Moving_Quantity_Hidden_Column), 0);
}

TEST_F(SaleFrmTest, TypingNarrowsTheSearchUntilOneProductIsChosen) {
    SaleFrm *frame = open_sale();
    // "cam" matches three products, so none of them is chosen. Only the count of matches appears
    // in the status bar.
    search(frame, "cam");
    EXPECT_EQ(status_text(frame), "3 ocurrences");
    EXPECT_TRUE(frame->lblProductName->GetLabel().Strip(wxString::both).IsEmpty());

    // A single match chooses the product. It fills the name in upper case, the label, a quantity
    // of 1 and the tag price, and clears the status text.
    search(frame, "camisa");
    EXPECT_EQ(status_text(frame), "");
    EXPECT_EQ(text(frame->txtProductName), "CAMISA OXFORD");
    EXPECT_EQ(frame->lblProductName->GetLabel(), "TEXAND/CAM/Azul/M/CA");
    EXPECT_EQ(text(frame->txtQuantity), "1");
    EXPECT_EQ(text(frame->txtPrice), "69.00");

    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Product_Column), "TEXAND/CAM/Azul/M/CAMISA OXFORD");
    // The same search after the line is added finds nothing, because products already on the sale
    // are left out of the search.
    search(frame, "camisa");
    EXPECT_EQ(status_text(frame), "0 ocurrences") << "a product on the sale is not found again";

    // Quotes and wildcards are searched as typed.
    search(frame, "o'x%");
    EXPECT_EQ(status_text(frame), "0 ocurrences");
}

TEST_F(SaleFrmTest, ProductFoundWhileTypingStaysChosenAsTheCashierTypesOn) {
    SaleFrm *frame = open_sale();
    // Typing key by key searches after each release. The product is already chosen at "camp", and
    // the remaining letters still match it.
    type_keys(frame->txtProductName, "camper"); // "camp" alone finds CAMPERA
    EXPECT_EQ(text(frame->txtProductName), "CAMPERA");
    // The caret stays at the end of the filled-in name, so the cashier's next keystrokes keep
    // adding to the name.
    EXPECT_EQ(frame->txtProductName->GetInsertionPoint(), frame->txtProductName->GetLastPosition());
    EXPECT_EQ(text(frame->txtPrice), "120.00");

    // The name counts as the last search: a key that changes nothing searches nothing.
    frame->GetStatusBar()->SetStatusText("sin buscar");
    release_key_in(frame->txtProductName, 'R');
    EXPECT_EQ(status_text(frame), "sin buscar");

    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Product_Column), "TEXAND/CAM/Azul/M/CAMPERA");

    // A letter that the product does not match drops it.
    type_keys(frame->txtProductName, "camisax");
    EXPECT_EQ(text(frame->txtProductName), "camisax");
    EXPECT_EQ(status_text(frame), "0 ocurrences");
    EXPECT_TRUE(frame->lblProductName->GetLabel().IsEmpty());
}

// A second size of CAMPERA is added at 125.00. It shares the name of the first, so a search by
// name alone would find two products.
TEST_F(SaleFrmTest, ProductPickedStaysChosenThroughAltAAndItsLineIsAdded) {
    // Every size of an article has the same name: a search by name finds both.
    db_.exec("insert into sizes (id, desc1) values (2, 'L')");
    const std::string large = add_product("CAMPERA", "CAM004", "125.00", "50.00", 2, 0);
    db_.exec("update products set size_id = 2 where id = " + product_of(large));
    SaleFrm *frame = open_sale();
    ModalAnswer picked([](wxDialog *dialog) -> int {
        auto &picker = dynamic_cast<ProductsDlg &>(*dialog);
        type_search(picker.txtSearch, "CAM004");
        click(picker.btnOk);
        return picker.GetReturnCode();
    });
    // F3 released in the product field opens the product picker. The picker chooses the larger
    // size by its code.
    release_key_in(frame->txtProductName, WXK_F3);
    ASSERT_EQ(picked.shown(), 1);
    EXPECT_EQ(text(frame->txtPrice), "125.00");

    // Releasing Alt+A, then Alt alone, then a bare A are all key releases in the product field.
    // The field text is unchanged, so none of them searches again. A new search could find both
    // sizes and lose the 125.00 choice.
    release_key_in(frame->txtProductName, 'A', wxMOD_ALT); // "&Agregar"
    release_key_in(frame->txtProductName, WXK_ALT);
    release_key_in(frame->txtProductName, 'A'); // Alt let go first
    EXPECT_EQ(text(frame->txtPrice), "125.00");
    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    // The line holds the id of the larger size, not the one that matches by name alone.
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Product_Code_Hidden_Column), product_of(large));
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Price_Column), "125.00");
}

TEST_F(SaleFrmTest, AltChordsInTheQuantityFieldAddTheLineAndSaveTheSale) {
    SaleFrm *frame = open_sale();
    type_keys(frame->txtProductName, "camiset");
    ASSERT_EQ(text(frame->txtProductName), "CAMISETA");
    // The quantity field already holds 1 from the choice. Selecting all makes the typed text
    // replace it.
    frame->txtQuantity->SelectAll();
    type_keys(frame->txtQuantity, "2x");
    EXPECT_EQ(text(frame->txtQuantity), "2") << "a plain letter is still refused";

    // Alt+A in the quantity field acts like the Add button, even though the field's validator
    // refuses letters.
    press_chord_in(frame->txtQuantity, 'a', wxMOD_ALT); // "&Agregar"
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Quantity_Column), "2");

    ModalAnswer pay([&](wxDialog *dialog) -> int {
        if (auto *payment = dynamic_cast<PaymentDlg *>(dialog)) {
            ++payment_dialogs_;
            return pay_exactly(*payment);
        }
        messages_.push_back(message_of(dialog));
        return wxID_OK;
    });
    // Alt+G in the same field saves. The payment dialog is answered through the scripted handler
    // set up just above.
    press_chord_in(frame->txtQuantity, 'g', wxMOD_ALT); // "&Grabar"
    EXPECT_EQ(payment_dialogs_, 1);
    // Two CAMISETA units at 30.00 each give the stored total of 60.
    EXPECT_EQ(count("sale_documents", "derived_total = 60"), 1);
}

TEST_F(SaleFrmTest, ProductWithoutStockIsRefusedAndTheTypedTextStays) {
    SaleFrm *frame = open_sale();
    // Every prefix of "medias" from "me" on selects MEDIAS. Each selection is refused, so the
    // typed text stays in lower case.
    type_keys(frame->txtProductName, "medias"); // "me" alone finds MEDIAS, which has no stock
    EXPECT_EQ(text(frame->txtProductName), "medias");
    EXPECT_EQ(status_text(frame), "Productos con stock 0 no pueden ser seleccionados")
        << "every letter finds the same product and the same refusal";
    EXPECT_TRUE(frame->lblProductName->GetLabel().IsEmpty());
    // A refused product does not set the quantity to 1, and Add then reports an empty product.
    EXPECT_EQ(text(frame->txtQuantity), "0");
    click(frame->btnAdd);
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    EXPECT_EQ(status_text(frame), "Producto no puede ser vacio");
}

TEST_F(SaleFrmTest, DownThenEnterInTheProductPickerTakesTheRowDownMovedTo) {
    SaleFrm *frame = open_sale();
    const struct {
        int downs;
        long row;
    } cases[] = {{1, 0}, {2, 1}, {4, 2}};
    for (const auto &c : cases) {
        std::string expected;
        ModalAnswer picked([&](wxDialog *dialog) -> int {
            auto &picker = dynamic_cast<ProductsDlg &>(*dialog);
            type_keys(picker.txtSearch, "cam");
            EXPECT_EQ(picker.lstItems->GetItemCount(), 3);
            for (int down = 0; down < c.downs; ++down)
                press_key_in(picker.txtSearch, WXK_DOWN);
            // The expected text is read before Enter closes the picker, while the list is still
            // filled.
            expected = picker.OnGetItemTextMessage(c.row, 0).utf8_string();
            press_key_in(picker.txtSearch, WXK_RETURN);
            return picker.GetReturnCode();
        });
        click(frame->btnSearchProduct);
        // The picker's first column is the chosen name with the prefix "CAM-". Adding the prefix
        // lets the name field be compared with the list text.
        EXPECT_EQ("CAM-" + text(frame->txtProductName), expected) << c.downs << " x Down";
    }

    // Enter takes a row selected with the mouse too.
    std::string expected;
    ModalAnswer picked([&](wxDialog *dialog) -> int {
        auto &picker = dynamic_cast<ProductsDlg &>(*dialog);
        // Nothing is typed this time, so the list is not filtered down to three rows and row 3
        // exists. The click selects the row without ticking it.
        click_row(picker.lstItems, 3, false);
        expected = picker.OnGetItemTextMessage(3, 0).utf8_string();
        press_key_in(picker.txtSearch, WXK_RETURN);
        return picker.GetReturnCode();
    });
    click(frame->btnSearchProduct);
    EXPECT_EQ("CAM-" + text(frame->txtProductName), expected);
}

TEST_F(SaleFrmTest, SearchFieldsTakeASensibleLengthSoThatAPastedPageNeverBreaksTheSearch) {
    SaleFrm *frame = open_sale();
    // The pasted text is 50003 characters long and mostly percent signs.
    const wxString pasted = "cam" + wxString('%', 50000);
    search(frame, pasted.utf8_string());
    EXPECT_LE(frame->txtProductName->GetValue().length(), size_t(LIST_SEARCH_MAX_LENGTH));
    // After the cap, a normal search in the same field still finds CAMPERA.
    search(frame, "campe");
    EXPECT_EQ(text(frame->txtProductName), "CAMPERA");

    ModalAnswer picked([&](wxDialog *dialog) -> int {
        auto &picker = dynamic_cast<ProductsDlg &>(*dialog);
        // The picker's search field keeps the same cap. The dialog is then cancelled without
        // choosing anything.
        type_text(picker.txtSearch, pasted);
        EXPECT_LE(picker.txtSearch->GetValue().length(), size_t(LIST_SEARCH_MAX_LENGTH));
        return wxID_CANCEL;
    });
    click(frame->btnSearchProduct);
    EXPECT_EQ(picked.shown(), 1);
}

TEST_F(SaleFrmTest, ManualPriceGivesTheDiscountAndTheTotalsFollow) {
    SaleFrm *frame = open_sale();
    search(frame, "camisa");
    // A manual price of 59.00 on a 69.00 tag is a discount of 10.00, and 10 / 69 = 14.49 %.
    manual_price(frame, "59.00");
    EXPECT_EQ(text(frame->txtItemDiscount), "14.49");
    EXPECT_EQ(text(frame->txtPrice), "59.00");
    type_text(frame->txtQuantity, "2");
    click(frame->btnAdd);

    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Quantity_Column), "2");
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Unit_Discount_Percentage_Column), "14.49");
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Unit_Discount_Amount_Column), "10.00");
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Price_Column), "59.00");
    // Two units at 59.00 give a line amount of 118.00. The hidden columns keep the 69.00 tag and
    // the 40.00 cost, used to rebuild and check the line.
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Line_Amount_Column), "118.00");
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Stored_Tag_Price_Hidden_Column), "69.00");
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Product_Cost_Hidden_Column), "40.00");
    // The line VAT is included in the price: 118.00 − 118.00 / 1.18 = 18.00.
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Line_VAT_Hidden_Column), "18.00");
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Moving_Quantity_Hidden_Column), "0");
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Product_Code_Hidden_Column), product_of(camisa_));
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Store_Product_Code_Hidden_Column), camisa_);
    // Neto, Descuento, SubTotal, IGV, Total.
    EXPECT_EQ(totals(frame),
              (std::vector<std::string>{"138.00", "20.00", "100.00", "18.00", "118.00"}));
    // The status bar counts rows and units, here one row of two units.
    EXPECT_EQ(status_text(frame), "1 filas/2 unidades");
    EXPECT_EQ(text(frame->txtPrice), "0.00") << "the entry is emptied for the next line";
    for (int column : {Grid_Sale_Quantity_Column, Grid_Sale_Price_Column})
        EXPECT_TRUE(frame->grid->IsReadOnly(0, column)) << "lines change through the entry only";
    save_screenshot(frame, "sale_with_line");
}

TEST_F(SaleFrmTest, ManualPriceIsChargedAsTypedAndRefusedWhereItCannotBe) {
    SaleFrm *frame = open_sale();
    search(frame, "campera");
    // 120.00 − 99.99 = 20.01, and 20.01 / 120 is 16.675 %, shown rounded to 16.68.
    manual_price(frame, "99.99");
    EXPECT_EQ(text(frame->txtItemDiscount), "16.68");
    click(frame->btnAdd);
    // Applying the rounded 16.68 % to 120 again would give 99.98. The line keeps the typed price
    // instead of recomputing it from the percentage.
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Price_Column), "99.99") << "not 99.98 via the percentage";
    EXPECT_EQ(text(frame->txtTotal), "99.99");

    search(frame, "gorra");
    // GORRA has no sale price, so no manual price applies to it and the entry price stays 0.00.
    manual_price(frame, "5");
    EXPECT_EQ(status_text(frame), "Producto sin precio: no admite precio manual");
    EXPECT_TRUE(status_text_fits(frame));
    EXPECT_EQ(text(frame->txtPrice), "0.00");

    search(frame, "camisa");
    manual_price(frame, "47.20");
    EXPECT_EQ(status_text(frame), "El precio debe ser mayor que el costo");
    EXPECT_TRUE(status_text_fits(frame));
    // A manual price above the 69.00 tag is refused as well. Every refusal leaves the tag price in
    // place.
    manual_price(frame, "70");
    EXPECT_EQ(status_text(frame), "El precio manual supera al de venta");
    EXPECT_TRUE(status_text_fits(frame));
    EXPECT_EQ(text(frame->txtPrice), "69.00") << "a refused price changes nothing";
    click(frame->btnAdd);
    // Row 1, because CAMPERA at 99.99 is already row 0.
    EXPECT_EQ(cell(frame, 1, Grid_Sale_Price_Column), "69.00");
}

TEST_F(SaleFrmTest, QuantityMayTakeTheBackRoomButNotMore) {
    SaleFrm *frame = open_sale();
    search(frame, "camisa");
    // Six units are more than CAMISA has available. The colour is updated on key release, before
    // Add is pressed.
    type_text(frame->txtQuantity, "6");
    key_up(frame->txtQuantity, '6');
    EXPECT_EQ(frame->txtQuantity->GetBackgroundColour(), *wxRED);
    click(frame->btnAdd);
    EXPECT_EQ(status_text(frame), "La cantidad debe ser menor o igual al Stock");
    EXPECT_TRUE(status_text_fits(frame));
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);

    // A zero quantity and an empty quantity are both refused, each with its own message.
    for (const auto &[typed, message] :
         {std::pair{"0", "La cantidad comprada del producto debe ser mayor que cero"},
          std::pair{"", "La cantidad comprada del producto no puede ser vacio"}}) {
        type_text(frame->txtQuantity, typed);
        click(frame->btnAdd);
        EXPECT_EQ(status_text(frame), message);
    }

    type_text(frame->txtQuantity, "5");
    key_up(frame->txtQuantity, '5');
    EXPECT_NE(frame->txtQuantity->GetBackgroundColour(), *wxRED);
    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Quantity_Column), "5");
    // Of the 5 units, 3 are taken from the back room. The row's product cell is tinted cyan to
    // show that.
    EXPECT_EQ(cell(frame, 0, Grid_Sale_Moving_Quantity_Hidden_Column), "3");
    EXPECT_EQ(frame->grid->GetCellBackgroundColour(0, Grid_Sale_Product_Column), *wxCYAN);

    search(frame, "medias");
    EXPECT_EQ(status_text(frame), "Productos con stock 0 no pueden ser seleccionados");
    EXPECT_TRUE(status_text_fits(frame));
    click(frame->btnAdd);
    EXPECT_EQ(status_text(frame), "Producto no puede ser vacio");
}

TEST_F(SaleFrmTest, DeleteInTheGridRemovesTheSelectedLines) {
    SaleFrm *frame = open_sale();
    add_line(frame, "camisa", "1");
    add_line(frame, "campera", "1");
    // 02 is read as 2, so 69 + 120 + 2 × 30 = 249.00.
    add_line(frame, "camiseta", "02"); // kept as the whole number it is
    EXPECT_EQ(text(frame->txtTotal), "249.00");
    frame->grid->SetGridCursor(1, Grid_Sale_Product_Column);
    frame->grid->SelectRow(1);
    // A synthetic Delete key-down is sent to the grid itself. A real keystroke would need the grid
    // to have focus in the running session.
    wxKeyEvent del(wxEVT_KEY_DOWN);
    del.m_keyCode = WXK_DELETE;
    del.SetEventObject(frame->grid);
    frame->grid->ProcessWindowEvent(del);
    gui_pump_events();
    ASSERT_EQ(frame->grid->GetNumberRows(), 2);
    // The CAMISETA row moves up to index 1. The total drops by CAMPERA's 120 to 129.00.
    EXPECT_EQ(cell(frame, 1, Grid_Sale_Quantity_Column), "2");
    EXPECT_EQ(text(frame->txtTotal), "129.00");
}

// Tab walks the grid's shown columns and leaves it from the last of them for
// the product field: the hidden columns after them are never reached.
TEST_F(SaleFrmTest, TabFromTheGridsLinesGoesOnToTheProductField) {
    SaleFrm *frame = open_sale();
    add_line(frame, "camisa", "1");
    frame->grid->SetFocus();
    frame->grid->SetGridCursor(0, Grid_Sale_Product_Column);
    gui_pump_events();
    wxWindow *focused = frame->grid;
    // The loop is bounded by the column count so that it ends even if focus never reaches the
    // product field.
    for (int press = 0; press < Grid_Sale_Columns_Number && focused != frame->txtProductName;
         ++press)
        focused = press_tab();
    EXPECT_EQ(focused, frame->txtProductName);
    // Leaving the grid from this column shows that it is the last shown one, and that every hidden
    // column comes after it.
    EXPECT_EQ(frame->grid->GetGridCursorCol(), Grid_Sale_Product_Code_Hidden_Column - 1);
}

TEST_F(SaleFrmTest, SaleWithoutLinesIsNotSaved) {
    SaleFrm *frame = open_sale();
    save(frame);
    // An empty sale is refused before any payment dialog is shown.
    EXPECT_EQ(payment_dialogs_, 0);
    EXPECT_EQ(status_text(frame), "La Venta no tiene articulos");
    EXPECT_EQ(count("sale_documents"), 0);
}

TEST_F(SaleFrmTest, PaymentLeftWithoutOkKeepsTheSaleOnScreen) {
    SaleFrm *frame = open_sale();
    add_line(frame, "camiseta", "1");
    // Cancelling the payment dialog stores nothing in any of the three tables and keeps the line
    // in the grid.
    save(frame, [](PaymentDlg &) { return wxID_CANCEL; });
    EXPECT_EQ(payment_dialogs_, 1);
    EXPECT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(count("sale_documents") + count("receipts") + count("payments"), 0);
}

TEST_F(SaleFrmTest, SavedSaleWritesItsRowsLedgerAndTicketAndStartsTheNextSale) {
    // A file named after the process id stands in for the printer port. Tests running at the same
    // time therefore do not write to the same file.
    const std::string port = "/tmp/tendalux-sale-window-" + std::to_string(getpid());
    properties_set_t props = db_.properties();
    properties_list_set(props, "machine_is_printing", "true");
    properties_list_set(props, "machine_printer_type", "epson");
    properties_list_set(props, "machine_printer_port", port.c_str());
    // The ticket template is stored as a resource before the window opens. The save call must
    // report exactly one stored row.
    inv_resource_t ticket = inv_resource_alloc(db_.conn());
    inv_resource_set_new_instance(ticket);
    INV_RESOURCE_SET_NAME(ticket, PRINTER_TICKET_TEMPLATE);
    INV_RESOURCE_SET_TYPE(ticket, RESOURCE_TYPE_TEMPLATE);
    INV_RESOURCE_SET_VALUE(ticket,
                           read_file_bytes(std::string(TENDALUX_SOURCE_DIR) +
                                           "/tests/receipt/printing/data/printer_ticket.tpl")
                               .c_str());
    ASSERT_EQ(inv_resource_save(ticket, "1"), 1);
    inv_resource_free(ticket);

    SaleFrm *frame = open_sale();
    search(frame, "camisa");
    manual_price(frame, "59.00");
    type_text(frame->txtQuantity, "5");
    click(frame->btnAdd);
    add_line(frame, "campera", "1");
    // Five CAMISA at 59.00 plus one CAMPERA at 120.00 is 295 + 120 = 415.00.
    EXPECT_EQ(text(frame->txtTotal), "415.00");
    save(frame);

    // The stored VAT is the part of 415 included at 18 %: 415 − 415 / 1.18 = 63.31.
    EXPECT_EQ(count("sale_documents", "status = 'C' and customer_id = 1 and derived_total = "
                                      "415 and derived_vat = 63.31"),
              1);
    const std::string sale = db_.scalar("select id from sale_documents");
    EXPECT_EQ(db_.scalar("select group_concat(product_quantity || 'x' || "
                         "printf('%.2f', product_price) || '-' || printf('%.2f', item_discount) || "
                         "'=' || printf('%.2f', derived_total), ' ') from (select * from "
                         "sale_document_line_items order by id)"),
              "5x59.00-10.00=295.00 1x120.00-0.00=120.00");
    // Five CAMISA units empty both of its stock counts, while CAMPERA loses one unit.
    EXPECT_EQ(stock(camisa_), "0/0");
    EXPECT_EQ(stock(campera_), "3/0");
    // Each line writes one sale movement. CAMISA also gets a transfer movement, for the units
    // brought from the back room.
    EXPECT_EQ(count("kardex", "transaction_type = 'S'"), 2);
    EXPECT_EQ(count("kardex", "transaction_type = 'F' and store_product_detail_id = " + camisa_),
              1);
    EXPECT_EQ(count("receipts", "type = 1 and document_id = " + sale), 1);
    EXPECT_EQ(db_.scalar("select type || ':' || printf('%.2f', total) from payments"), "1:415.00");

    const std::string transfer = db_.scalar("select max(id) from stock_transfers");
    // The only message reports the id of the goods movement the sale created. It is taken from the
    // newest stock_transfers row.
    EXPECT_EQ(messages_,
              (std::vector<std::string>{
                  "Venta grabado(a),  movimiento de mercaderia con identificador " + transfer}));
    EXPECT_EQ(status_text(frame), "Venta Grabada exitosamente");
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    EXPECT_EQ(totals(frame), (std::vector<std::string>(5, "0.00")));

    // The port file holds raw printer bytes. They are decoded to text before searching, and the
    // file is then removed.
    const std::string printed = escpos_decode(read_file_bytes(port));
    std::remove(port.c_str());
    EXPECT_NE(printed.find("TICKET"), std::string::npos) << printed;
    // The product name is cut to fit the ticket's column before the 295.00 line amount.
    EXPECT_NE(printed.find("TEXAND/CAM/Azul/M/CAMISA OXFOR    295.00"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("295.00"), std::string::npos) << printed;
    EXPECT_NE(printed.find("415.00"), std::string::npos) << printed;
}

TEST_F(SaleFrmTest, StockThatDropsBeforeTheSaveMarksTheLineAndStoresNothing) {
    SaleFrm *frame = open_sale();
    add_line(frame, "camisa", "5");
    add_line(frame, "campera", "1");
    // The back room drops to 1 after the line of five was entered, so the stock check made at save
    // time fails for CAMISA alone.
    db_.exec("update store_product_details set backroom_quantity = 1 where id = " + camisa_);
    save(frame);
    EXPECT_EQ(messages_, (std::vector<std::string>{"Venta no tiene suficiente stock"}));
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    // Only the line that is short of stock is marked red. The other line keeps its colour.
    EXPECT_EQ(frame->grid->GetCellBackgroundColour(0, Grid_Sale_Quantity_Column), *wxRED);
    EXPECT_NE(frame->grid->GetCellBackgroundColour(1, Grid_Sale_Quantity_Column), *wxRED);
    EXPECT_EQ(frame->grid->GetNumberRows(), 2);
    EXPECT_EQ(count("sale_documents") + count("receipts") + count("kardex"), 0);
    // The stock counts are exactly as they were set, so no part of the failed save was stored.
    EXPECT_EQ(stock(camisa_), "2/1");
    EXPECT_EQ(stock(campera_), "4/0");
}

TEST_F(SaleFrmTest, UserWithoutACashRoleCannotSell) {
    // A user whose only role is stock_agent gets the role message at save, and nothing is written,
    // not even a terminal row.
    log_in("almacen", {"stock_agent"});
    SaleFrm *frame = open_sale();
    add_line(frame, "camiseta", "1");
    save(frame);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("Does Not have the needed role"), std::string::npos)
        << messages_[0];
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    EXPECT_EQ(count("sale_documents") + count("pos_terminals"), 0);
    EXPECT_EQ(stock(camiseta_), "5/0");
}

TEST_F(SaleFrmTest, CustomerCreatedFromTheWindowBuysOnCreditWithinTheLimit) {
    SaleFrm *frame = open_sale();
    // The customer id is set as the last created entity. Hiding and showing the window again makes
    // it take that customer.
    frame->SetLastInsertedEntityID("2");
    frame->Hide();
    show_until_painted(frame);
    EXPECT_EQ(frame->lblClientName->GetLabel(), "Rosa Quispe");
    add_line(frame, "camiseta", "2");
    save(frame, [](PaymentDlg &payment) {
        // Choosing the last page of the payment dialog puts the whole 60.00 on the customer's
        // debt.
        payment.note->SetSelection(payment.note->GetPageCount() - 1); // the debt page
        gui_pump_events();
        click(payment.btnOk);
        return payment.GetReturnCode();
    });
    EXPECT_EQ(status_text(frame), "Venta Grabada exitosamente");
    EXPECT_EQ(frame->lblClientName->GetLabel(), "") << "the next sale is the default customer's";
    EXPECT_EQ(db_.scalar("select customer_id from sale_documents"), "2");
    EXPECT_EQ(db_.scalar("select printf('%.2f', current_debt) from customers where id = 2"),
              "60.00");
    EXPECT_EQ(db_.scalar("select type || ':' || printf('%.2f', total) from payments"), "13:60.00");
    EXPECT_EQ(count("customer_debt_balances"), 1);
}

// Another till sells on credit to the same customer while this payment
// dialog is open: the limit is read again as the sale saves, the sale is
// refused with its reason and stays on screen as typed.
TEST_F(SaleFrmTest, CreditSaleOverTheLimitAfterAnotherTillsSaleIsRefusedAndKept) {
    SaleFrm *frame = open_sale();
    frame->SetLastInsertedEntityID("2");
    frame->Hide();
    show_until_painted(frame);
    add_line(frame, "camiseta", "2");
    save(frame, [this](PaymentDlg &payment) {
        payment.note->SetSelection(payment.note->GetPageCount() - 1); // the debt page
        gui_pump_events();
        // The debt is raised to 50 while the dialog is open. 50 + 60 = 110 exceeds the limit of
        // 100 when the save reads the debt again.
        db_.exec("update customers set current_debt = 50 where id = 2");
        click(payment.btnOk);
        return payment.GetReturnCode();
    });
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "Sale on credit over the customer's limit: the customer with id=2 "
                            "owes 50.00 of a limit of 100.00 and cannot owe 60.00 more");
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    EXPECT_EQ(frame->grid->GetNumberRows(), 1);
    // The refused sale keeps its customer and its line. The debt stays at the 50 set by the other
    // till.
    EXPECT_EQ(frame->lblClientName->GetLabel(), "Rosa Quispe");
    EXPECT_EQ(count("sale_documents") + count("receipts") + count("customer_debt_balances"), 0);
    EXPECT_EQ(db_.scalar("select printf('%.2f', current_debt) from customers where id = 2"),
              "50.00");
    EXPECT_EQ(stock(camiseta_), "5/0");
}

TEST_F(SaleFrmTest, CustomerAddedThroughThePickerBecomesTheSalesCustomer) {
    // This user also has the customer_service_guide role, and the test expects the picker's Add
    // button to be enabled.
    log_in("caja2", {"cashier", "customer_service_guide"});
    SaleFrm *frame = open_sale();
    ModalAnswer add([](wxDialog *dialog) -> int {
        auto &picker = dynamic_cast<CustomersDlg &>(*dialog);
        EXPECT_TRUE(picker.btnAdd->IsEnabled());
        click(picker.btnAdd);
        return picker.GetReturnCode();
    });
    click(frame->btnSearchClient);
    // Add in the picker opens an empty customer window and hides the sale window while the
    // customer is entered.
    auto *customer = open_frame<CustomerFrm>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->GetTitle(), "new customer");
    EXPECT_FALSE(frame->IsShown());

    customer->txtName->SetValue("JUAN PEREZ");
    // Saving the customer closes its window. The sale window is shown again with the new customer
    // chosen.
    show_until_painted(frame, [customer] { click(customer->btnSave); });
    EXPECT_EQ(open_frame<CustomerFrm>(), nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->lblClientName->GetLabel(), "JUAN PEREZ");
    add_line(frame, "camiseta", "1");
    save(frame);
    EXPECT_EQ(db_.scalar("select customer_id from sale_documents"),
              db_.scalar("select id from customers where name = 'JUAN PEREZ'"));
}

TEST_F(SaleFrmTest, NoteIsStoredWithTheSaleAndOnlyShownInItsView) {
    const std::string sale = sell([](SaleFrm *frame) {
        ModalAnswer note([](wxDialog *dialog) {
            // The trailing spaces are dropped when the note is stored.
            dynamic_cast<MTextArea &>(*dialog).dialogText->SetValue("entregar el lunes  ");
            return wxID_OK;
        });
        click(frame->btnAdditionalDetails);
        add_line(frame, "camiseta", "1");
    });
    EXPECT_EQ(db_.scalar("select note from sale_documents where id = " + sale),
              "entregar el lunes");
    SaleFrm *view = open_sale(sale);
    ModalAnswer shown([](wxDialog *dialog) {
        auto &note = dynamic_cast<MTextArea &>(*dialog);
        EXPECT_EQ(note.dialogText->GetValue(), "entregar el lunes");
        // In the view of a stored sale, the note dialog only shows the note and has no OK button.
        EXPECT_FALSE(note.btnOk->IsShown());
        return wxID_CANCEL;
    });
    click(view->btnAdditionalDetails);
    EXPECT_EQ(shown.shown(), 1);
}

// ---- Pickers and credit notes -------------------------------------------------

TEST_F(SaleFrmTest, ProductPickerOffersWhatIsNotOnTheSaleAndChoosesTheLine) {
    SaleFrm *frame = open_sale();
    add_line(frame, "camisa", "1");
    std::vector<std::string> offered;
    ModalAnswer picked([&](wxDialog *dialog) -> int {
        auto &picker = dynamic_cast<ProductsDlg &>(*dialog);
        EXPECT_EQ(picker.GetTitle(), "Listado de Productos");
        // The list is read before searching. CAMISA is missing from it because it is already on
        // the sale.
        for (long row = 0; row < picker.lstItems->GetItemCount(); ++row)
            offered.push_back(picker.OnGetItemTextMessage(row, 0).utf8_string());
        type_search(picker.txtSearch, "campera");
        click(picker.btnOk);
        return picker.GetReturnCode();
    });
    click(frame->btnSearchProduct);
    EXPECT_EQ(offered,
              (std::vector<std::string>{"CAM-CAMISETA", "CAM-CAMPERA", "CAM-GORRA", "CAM-MEDIAS"}));
    EXPECT_EQ(text(frame->txtProductName), "CAMPERA");
    EXPECT_EQ(text(frame->txtPrice), "120.00");
    click(frame->btnAdd);
    EXPECT_EQ(frame->grid->GetNumberRows(), 2);

    // The same picker handler answers a second time. It is the only scripted answer left in scope.
    key_up(frame->txtProductName, WXK_F3); // the same picker from the keyboard
    EXPECT_EQ(picked.shown(), 2);
}

TEST_F(SaleFrmTest, CustomerPickerChoosesTheSalesCustomer) {
    SaleFrm *frame = open_sale();
    ModalAnswer picked([](wxDialog *dialog) -> int {
        auto &picker = dynamic_cast<CustomersDlg &>(*dialog);
        EXPECT_EQ(picker.GetTitle(), "Clientes");
        EXPECT_TRUE(picker.btnAdd->IsShown());
        type_search(picker.txtSearch, "rosa");
        click(picker.btnOk);
        return picker.GetReturnCode();
    });
    click(frame->btnSearchClient);
    EXPECT_EQ(frame->lblClientName->GetLabel(), "Rosa Quispe");
    add_line(frame, "camiseta", "1");
    save(frame);
    EXPECT_EQ(db_.scalar("select customer_id from sale_documents"), "2");
}

class SaleCreditNotesTest : public SaleFrmTest {
  protected:
    SaleCreditNotesTest() {
        // Customer 2 has two confirmed notes, 31 and 32. Note 33 belongs to that customer but has
        // status A, and note 34 belongs to customer 1.
        db_.exec("insert into credit_notes (id, customer_id, date, derived_total, status) values "
                 "(31, 2, '2024-02-20', 10, 'C'), (32, 2, '2024-02-25', 15.5, 'C'), "
                 "(33, 2, '2024-02-26', 99, 'A'), (34, 1, '2024-02-26', 7, 'C')");
        // One line is inserted per note. The test that deletes the lines of note 32 expects that
        // note then fails to load.
        db_.exec("insert into credit_note_line_items (credit_note_id, product_name, "
                 "product_quantity, derived_total) select id, 'Devuelto', 1, derived_total from "
                 "credit_notes");
    }
    // The sale of Rosa Quispe (customer 2), taken through the customer picker.
    void choose_rosa(SaleFrm *frame) {
        ModalAnswer picked([](wxDialog *dialog) -> int {
            auto &picker = dynamic_cast<CustomersDlg &>(*dialog);
            type_search(picker.txtSearch, "rosa");
            click(picker.btnOk);
            return picker.GetReturnCode();
        });
        click(frame->btnSearchClient);
    }
    // Ticks every credit note the check list offers and accepts; gives the
    // ids offered.
    std::vector<std::string> pick_every_credit_note(SaleFrm *frame) {
        std::vector<std::string> offered;
        // Cleared before each use, so a second pick does not append to the amounts of the first.
        amounts.clear();
        // The check list is a frame shown modally, so it is driven through ModalFrameDriver rather
        // than through ModalAnswer.
        ModalFrameDriver driver([&](wxFrame *window) {
            auto *check = dynamic_cast<CheckListUIFrame *>(window);
            ASSERT_NE(check, nullptr);
            // Column 3 of the list holds the note ids and column 1 the amounts, both as shown on
            // screen.
            offered = column_texts(check->lstItems, 3);
            amounts = column_texts(check->lstItems, 1);
            for (long row = 0; row < check->lstItems->GetItemCount(); ++row)
                click_row(check->lstItems, row, true);
            click(check->btnOk);
        });
        click(frame->btnSearchCreditNote);
        return offered;
    }
    std::vector<std::string> amounts; // of the notes offered, as shown
};

TEST_F(SaleCreditNotesTest, PickedCreditNotesPayPartOfTheSaleAndAreMarkedUsed) {
    SaleFrm *frame = open_sale();
    choose_rosa(frame);
    EXPECT_EQ(pick_every_credit_note(frame), (std::vector<std::string>{"31", "32"}))
        << "only the customer's confirmed notes that no sale used";
    EXPECT_EQ(amounts, (std::vector<std::string>{"10.00", "15.50"}));
    // The label shows the sum of the picked notes: 10.00 + 15.50 = 25.50.
    EXPECT_EQ(frame->lblCreditNoteInfo->GetLabel(), "25.50");
    add_line(frame, "camiseta", "2");
    std::string remaining;
    save(frame, [&](PaymentDlg &payment) {
        remaining = payment.txtRemaining->GetValue().utf8_string();
        return pay_exactly(payment);
    });
    // The sale of 60.00 less 25.50 in notes leaves 34.50 to pay.
    EXPECT_EQ(remaining, "34.50");
    EXPECT_EQ(status_text(frame), "Venta Grabada exitosamente");
    const std::string sale = db_.scalar("select id from sale_documents");
    EXPECT_EQ(db_.scalar("select is_customer_credit_charged from sale_documents"), "1");
    // One payment row is written for each note, with the note's amount, and then one for the
    // remainder.
    EXPECT_EQ(db_.scalar("select group_concat(type || ':' || printf('%.2f', total), ' ') from "
                         "(select * from payments order by id)"),
              "5:10.00 5:15.50 1:34.50");
    EXPECT_EQ(count("credit_notes", "sale_target_document_id = " + sale), 2);
    // No picked-notes object is left in the shared objects once the sale is stored.
    EXPECT_EQ(objects_get<&check_list_ui_bean_free>(db_.objects()), nullptr)
        << "the picks go with the sale";
    close(frame);

    SaleFrm *view = open_sale(sale);
    EXPECT_EQ(view->lblCreditNoteInfo->GetLabel(), "25.50");
    EXPECT_TRUE(view->btnCNDetails->IsEnabled());
    std::vector<std::string> applied;
    ModalFrameDriver driver([&](wxFrame *window) {
        auto *list = dynamic_cast<ListUIFrame *>(window);
        ASSERT_NE(list, nullptr);
        // The view lists the notes that paid this sale.
        applied = column_texts(list->lstItems, 3);
        list->Close();
    });
    click(view->btnCNDetails);
    EXPECT_EQ(applied, (std::vector<std::string>{"31", "32"}));
}

TEST_F(SaleCreditNotesTest, AnotherCustomerForgetsThePicks) {
    SaleFrm *frame = open_sale();
    choose_rosa(frame);
    pick_every_credit_note(frame);
    ModalAnswer picked([](wxDialog *dialog) -> int {
        auto &picker = dynamic_cast<CustomersDlg &>(*dialog);
        // Choosing the default customer clears the picked notes and the label.
        type_search(picker.txtSearch, "varios");
        click(picker.btnOk);
        return picker.GetReturnCode();
    });
    click(frame->btnSearchClient);
    EXPECT_EQ(frame->lblCreditNoteInfo->GetLabel(), "");
    add_line(frame, "camiseta", "1");
    save(frame);
    // Only one payment row is written, so no note paid part of this sale.
    EXPECT_EQ(db_.scalar("select group_concat(type) from payments"), "1");
    EXPECT_EQ(count("credit_notes", "sale_target_document_id is not null"), 0);
}

TEST_F(SaleCreditNotesTest, ACreditNoteUsedMeanwhileRefusesTheSale) {
    SaleFrm *frame = open_sale();
    choose_rosa(frame);
    pick_every_credit_note(frame);
    // Note 32 is marked as used by another sale before saving. The save is refused before the
    // payment dialog is shown.
    db_.exec("update credit_notes set sale_target_document_id = 99 where id = 32");
    add_line(frame, "camiseta", "2");
    save(frame);
    EXPECT_EQ(payment_dialogs_, 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("has been reversed before to 99"), std::string::npos)
        << messages_[0];
    EXPECT_EQ(count("sale_documents") + count("payments"), 0);
    EXPECT_EQ(frame->grid->GetNumberRows(), 1);
}

// Another till's sale takes a picked note while the payment dialog is open:
// the save is refused inside its transaction, the sale stays as typed, and
// the cashier picks the customer's notes again (the used one no longer
// offered, the other still ticked) and saves.
TEST_F(SaleCreditNotesTest, ACreditNoteTakenAtAnotherTillDuringThePaymentIsPickedAgain) {
    SaleFrm *frame = open_sale();
    choose_rosa(frame);
    pick_every_credit_note(frame);
    add_line(frame, "camiseta", "2");
    std::string question;
    std::vector<std::string> offered_again;
    {
        // This driver answers the check list that reopens after the cashier agrees to pick again.
        ModalFrameDriver repick([&](wxFrame *window) {
            auto *check = dynamic_cast<CheckListUIFrame *>(window);
            ASSERT_NE(check, nullptr);
            offered_again = column_texts(check->lstItems, 3);
            EXPECT_TRUE(check->IsListItemChecked(0)) << "the note still free stays picked";
            click(check->btnOk);
        });
        ModalAnswer answer([&](wxDialog *dialog) -> int {
            if (auto *payment = dynamic_cast<PaymentDlg *>(dialog)) {
                // Note 32 is taken while the payment dialog is open. The save finds it used only
                // inside its own transaction.
                db_.exec("update credit_notes set sale_target_document_id = 99 where id = 32");
                return pay_exactly(*payment);
            }
            question = message_of(dialog);
            // Answering Yes to the question about the customer's notes reopens the check list.
            return wxID_YES;
        });
        click(frame->btnSave);
    }
    EXPECT_NE(question.find("id=32 has been reversed before to 99 (error 271)"), std::string::npos)
        << question;
    EXPECT_NE(question.find("notas de crédito del cliente?"), std::string::npos) << question;
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    EXPECT_EQ(count("sale_documents") + count("receipts") + count("kardex"), 0);
    // Nothing is left marked except note 32, which was set by the other till.
    EXPECT_EQ(count("credit_notes", "sale_target_document_id is not null and id <> 32"), 0);
    EXPECT_EQ(stock(camiseta_), "5/0");
    EXPECT_EQ(frame->grid->GetNumberRows(), 1) << "the sale stays as typed";
    EXPECT_EQ(offered_again, (std::vector<std::string>{"31"}));
    // Only note 31 is still picked, so the label drops to 10.00.
    EXPECT_EQ(frame->lblCreditNoteInfo->GetLabel(), "10.00");

    save(frame);
    EXPECT_EQ(status_text(frame), "Venta Grabada exitosamente");
    const std::string sale = db_.scalar("select id from sale_documents");
    EXPECT_EQ(db_.scalar("select group_concat(type || ':' || printf('%.2f', total), ' ') from "
                         "(select * from payments order by id)"),
              "5:10.00 1:50.00");
    EXPECT_EQ(db_.scalar("select sale_target_document_id from credit_notes where id = 31"), sale);
    EXPECT_EQ(db_.scalar("select sale_target_document_id from credit_notes where id = 32"), "99");
}

TEST_F(SaleCreditNotesTest, ACreditNoteThatDoesNotLoadRefusesTheSaleWithItsReason) {
    // Note 32 without its lines cannot be loaded, so the sale is refused with that note's id.
    db_.exec("delete from credit_note_line_items where credit_note_id = 32");
    SaleFrm *frame = open_sale();
    choose_rosa(frame);
    pick_every_credit_note(frame);
    add_line(frame, "camiseta", "2");
    save(frame);
    EXPECT_EQ(payment_dialogs_, 0);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("id=32 could not be loaded"), std::string::npos) << messages_[0];
    EXPECT_EQ(count("sale_documents") + count("payments"), 0);
    EXPECT_EQ(count("credit_notes", "sale_target_document_id is not null"), 0);
    EXPECT_EQ(frame->grid->GetNumberRows(), 1);
}

TEST_F(SaleCreditNotesTest, ACreditNoteThatPaysNothingStaysTheCustomers) {
    // A note with a total of 0 pays nothing. No payment row is written for it, and it stays
    // unused.
    db_.exec("update credit_notes set derived_total = 0 where id = 32");
    SaleFrm *frame = open_sale();
    choose_rosa(frame);
    pick_every_credit_note(frame);
    add_line(frame, "camiseta", "2");
    save(frame);
    EXPECT_EQ(status_text(frame), "Venta Grabada exitosamente");
    EXPECT_EQ(db_.scalar("select group_concat(type || ':' || printf('%.2f', total), ' ') from "
                         "(select * from payments order by id)"),
              "5:10.00 1:50.00");
    EXPECT_EQ(db_.scalar("select group_concat(id) from credit_notes where "
                         "sale_target_document_id is not null"),
              "31");
}

// ---- A stored sale ----------------------------------------------------------

TEST_F(SaleFrmTest, StoredSaleIsShownReadOnlyWithItsDiscountsAndTotals) {
    // The stored sale has one CAMISA line, 2 units at 59.00.
    const std::string sale = sell([](SaleFrm *frame) {
        search(frame, "camisa");
        manual_price(frame, "59.00");
        type_text(frame->txtQuantity, "2");
        click(frame->btnAdd);
    });
    SaleFrm *view = open_sale(sale);
    save_screenshot(view, "sale_view");
    EXPECT_EQ(view->GetTitle(), "Sale ID:" + sale);
    ASSERT_EQ(view->grid->GetNumberRows(), 1);
    EXPECT_EQ(cell(view, 0, Grid_Sale_Unit_Discount_Percentage_Column), "14.49");
    EXPECT_EQ(cell(view, 0, Grid_Sale_Unit_Discount_Amount_Column), "10.00");
    EXPECT_EQ(cell(view, 0, Grid_Sale_Price_Column), "59.00");
    EXPECT_EQ(cell(view, 0, Grid_Sale_Line_Amount_Column), "118.00");
    EXPECT_EQ(totals(view),
              (std::vector<std::string>{"138.00", "20.00", "100.00", "18.00", "118.00"}));
    EXPECT_EQ(text(view->txtDate), "20240301");
    EXPECT_EQ(status_text(view, 1), "Cajero: Lucia, Paredes");
    EXPECT_EQ(view->lblClientName->GetLabel(), "Cliente Varios");
    EXPECT_EQ(view->btnSave->GetLabel(), "&Anular");
    // The cashier sells and views on the business date 20240301, so the annul button is offered.
    EXPECT_TRUE(view->btnSave->IsShown()) << "a cashier annuls a sale of the business date";
    // Every entry control is hidden in the view.
    for (wxWindow *entry :
         {static_cast<wxWindow *>(view->txtProductName), static_cast<wxWindow *>(view->btnAdd),
          static_cast<wxWindow *>(view->txtQuantity),
          static_cast<wxWindow *>(view->btnSearchClient)})
        EXPECT_FALSE(entry->IsShown());
}

TEST_F(SaleFrmTest, AnnulmentRestoresStockAndDebtAndMakesTheOpenerReload) {
    const std::string sale = sell(
        [](SaleFrm *frame) {
            frame->SetLastInsertedEntityID("2");
            frame->Hide();
            show_until_painted(frame);
            add_line(frame, "camisa", "4");
        },
        [](PaymentDlg &payment) {
            payment.note->SetSelection(payment.note->GetPageCount() - 1);
            gui_pump_events();
            // Add payment on the debt page charges 100.00, the customer's whole credit limit.
            click(payment.btnAddPayment); // 100.00 on credit, the customer's limit
            payment.note->SetSelection(0);
            gui_pump_events();
            // On the cash page, OK pays the rest: 4 × 69 − 100 = 176.00.
            click(payment.btnOk); // the rest in cash
            return payment.GetReturnCode();
        });
    ASSERT_EQ(db_.scalar("select printf('%.2f', current_debt) from customers where id = 2"),
              "100.00");
    // Four CAMISA were sold, and the stock stands at 0/1 afterwards.
    ASSERT_EQ(stock(camisa_), "0/1");

    // The window that opened the view, waiting on the form stack.
    auto *opener = new wxFrame(nullptr, wxID_ANY, "Operaciones");
    int reloads = 0;
    // The opener counts button events with this id. The count shows whether closing the view asks
    // the opener to reload.
    opener->Bind(
        wxEVT_BUTTON, [&reloads](wxCommandEvent &) { ++reloads; }, 5008);
    // The opener is put on the form stack, where the view finds it when it closes.
    frm_mngr_add(opener);

    SaleFrm *view = open_sale(sale);
    messages_.clear();
    {
        ModalAnswer sure([&](wxDialog *dialog) {
            messages_.push_back(message_of(dialog));
            return wxID_OK;
        });
        click(view->btnSave);
    }
    EXPECT_EQ(messages_, (std::vector<std::string>{
                             "Seguro que desea anular la Venta con el ID:" + sale + "?"}));
    EXPECT_EQ(status_text(view), "Venta anulada exitosamente");
    EXPECT_FALSE(view->btnSave->IsShown());
    EXPECT_EQ(db_.scalar("select status from sale_documents where id = " + sale), "A");
    // The annulment puts the four units back, and the stock reads 4/1.
    EXPECT_EQ(stock(camisa_), "4/1") << "the units come back to the shop floor";
    EXPECT_EQ(db_.scalar("select printf('%.2f', current_debt) from customers where id = 2"),
              "0.00");
    close(view);
    // Closing the view sends the reload event exactly once and leaves the opener shown.
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(opener->IsShown());
}

TEST_F(SaleFrmTest, AnnulmentIsNotOfferedOutsideTheRule) {
    const std::string sale = sell([](SaleFrm *frame) { add_line(frame, "camiseta", "1"); });
    struct Case {
        const char *what;
        std::function<void()> arrange;
    } cases[] = {
        {"a cashier, another business date",
         [this] { bizcfg_set_transaction_date(settings(), "20240302"); }},
        {"a till that prints tickets",
         [this] {
             // The date is set back first, so this case fails only because the till prints.
             bizcfg_set_transaction_date(settings(), "20240301");
             properties_list_set(db_.properties(), "machine_is_printing", "true");
         }},
    };
    for (const Case &c : cases) {
        c.arrange();
        SaleFrm *view = open_sale(sale);
        EXPECT_FALSE(view->btnSave->IsShown()) << c.what;
        close(view);
    }
    // Pressed anyway (a stale window): the handler asks the rule itself.
    properties_list_set(db_.properties(), "machine_is_printing", "false");
    SaleFrm *view = open_sale(sale);
    properties_list_set(db_.properties(), "machine_is_printing", "true");
    // Any dialog at all fails the test, since the refusal must come before the confirmation
    // question.
    ModalAnswer never([](wxDialog *) {
        ADD_FAILURE() << "no question when the rule refuses";
        return wxID_OK;
    });
    click(view->btnSave);
    EXPECT_EQ(status_text(view), "No se pudo anular");
    EXPECT_EQ(db_.scalar("select status from sale_documents where id = " + sale), "C");
}

TEST_F(SaleFrmTest, OtherRolesAnnulForThirtyDaysAndNeverTwice) {
    const std::string sale = sell([](SaleFrm *frame) { add_line(frame, "camiseta", "1"); });
    log_in("jefe", {"supervisor"});
    // The sale's date is moved with SQLite's date() to a number of days before the local today.
    const auto dated = [&](const char *days_ago) {
        db_.exec(std::string("update sale_documents set date = date('now', 'localtime', '-") +
                 days_ago + " days') where id = " + sale);
    };
    // A supervisor can annul up to 29 days after the sale but not 31.
    for (const auto &[days_ago, offered] : {std::pair{"29", true}, std::pair{"31", false}}) {
        dated(days_ago);
        SaleFrm *view = open_sale(sale);
        EXPECT_EQ(view->btnSave->IsShown(), offered) << days_ago << " days after the sale";
        close(view);
    }

    // Annulled meanwhile from elsewhere: the annulment reads the status again.
    dated("1");
    SaleFrm *view = open_sale(sale);
    ASSERT_TRUE(view->btnSave->IsShown());
    // The status is set to A behind the view's back.
    db_.exec("update sale_documents set status = 'A' where id = " + sale);
    save(view);
    // The first message is the confirmation question. The second is the refusal.
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_NE(messages_[1].find("is not a standing sale"), std::string::npos) << messages_[1];
    EXPECT_EQ(status_text(view), "No se pudo anular");
    EXPECT_EQ(stock(camiseta_), "4/0") << "nothing put back";
    close(view);

    // Reopened after the status change, the view hides the button.
    view = open_sale(sale);
    EXPECT_FALSE(view->btnSave->IsShown()) << "an annulled sale";
}

TEST_F(SaleFrmTest, SaleWithCreditNotesIssuedListsThemAndIsNotAnnulled) {
    const std::string sale = sell([](SaleFrm *frame) { add_line(frame, "camiseta", "2"); });
    // A confirmed note issued from this sale. Its presence alone hides the annulment.
    db_.exec("insert into credit_notes (sale_source_document_id, customer_id, date, "
             "derived_total, status) values (" +
             sale + ", 1, '2024-03-01', 30, 'C')");
    SaleFrm *view = open_sale(sale);
    EXPECT_TRUE(view->btnCNDocs->IsShown());
    EXPECT_FALSE(view->btnSave->IsShown());
    ModalAnswer listed([&](wxDialog *dialog) {
        auto &notes = dynamic_cast<ConsigneeSoldDlgDsgn &>(*dialog);
        EXPECT_EQ(notes.GetTitle(), "Sale " + sale + ":Notas de credito");
        EXPECT_EQ(notes.grid->GetNumberRows(), 1);
        return wxID_OK;
    });
    click(view->btnCNDocs);
    EXPECT_EQ(listed.shown(), 1);
}

TEST_F(SaleFrmTest, ModalViewerReturnsCancelWhenClosedAndLeavesTheSaleToItsOpener) {
    const std::string sale = sell([](SaleFrm *frame) { add_line(frame, "camiseta", "1"); });
    // As a devolution window opens it: a viewer without the annulment.
    auto *view = new SaleFrm(nullptr, wxID_ANY, "Sale ID:" + sale, wxPoint(50, 50),
                             wxSize(500, 700), wxDEFAULT_FRAME_STYLE, sale);
    // The view is built without the annul and save actions, which are hidden before it is shown
    // modally.
    view->HideActionButtons();
    EXPECT_FALSE(view->btnSave->IsShown());
    bool modal_inside = false;
    ModalFrameDriver driver([&](wxFrame *frame) {
        // The driver runs while the view itself is the modal frame.
        modal_inside = view->isModal() && frame == view;
        click(view->btnCancel);
    });
    EXPECT_EQ(view->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(modal_inside);
    EXPECT_FALSE(view->IsShown());
    // Closing a modal view only hides it. The opener deletes it, and the view frees its loaded
    // sale before that.
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(view)) << "the opener deletes it";
    EXPECT_EQ(objects_get<&inv_sale_free>(db_.objects()), nullptr);
    delete view;
}

} // namespace
