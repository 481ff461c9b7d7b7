// The purchase window on a small store: the new purchase and its line entry
// (supplier and product lookup, line amounts, price suggestion, refusals, the
// supplier lock), saving paid on delivery through the payment dialog with
// debit notes deducted, the view of a saved purchase with its annulment rule
// and annulment, and the windows that cannot load.

#include "purchases/PurchaseFrm.h"

#include <chrono>
#include <ctime>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include "lists/CheckListUIFrame.h"
#include "lists/check_list_ui_bean.h"
#include "lists/list_test_support.h"
#include "purchases/BuyingPaymentsDlg.h"
#include "purchases/CustomerDiscountDlg.h"
#include "purchases/purchase_window_support.h"

namespace {

// The local date `days_ago` days before today, as YYYYMMDD.
std::string days_ago(int days) {
    // Subtracts whole days as seconds from the current time, so 29 days is 29 × 86400 = 2,505,600
    // seconds, and reads the result in the local time zone.
    const std::time_t when = std::time(nullptr) - static_cast<std::time_t>(days) * 24 * 3600;
    std::tm local{};
    localtime_r(&when, &local);
    // Eight digits for YYYYMMDD plus the terminating null that strftime writes.
    char text[9];
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

// Fixture for every purchase window test here: it opens windows on the store set up by its base,
// answers the dialogs a save raises, and keeps what those dialogs showed for the test to check.
class PurchaseFrmTest : public PurchaseStoreWindowTest {
  protected:
    // The business date decides the year and month that a new purchase proposes, and the annulment
    // fixture below passes its own.
    explicit PurchaseFrmTest(const char *business_date = "20240301")
        : PurchaseStoreWindowTest(business_date) {}

    // An empty id gives a new purchase; the id of a saved purchase opens that purchase for
    // viewing. The window is shown before it is returned, so the tests read painted controls.
    PurchaseFrm *open_purchase(const std::string &id = "") {
        PurchaseFrm *frame = new_purchase_window(wxString::FromUTF8(id));
        show_until_painted(frame);
        return frame;
    }
    // Forces the close, then runs pending events so the window's closing is handled before the
    // next step or test.
    void close(PurchaseFrm *frame) {
        frame->Close(true);
        gui_pump_events();
    }

    // The date typed and validated as leaving the field does.
    static void type_date(PurchaseFrm *frame, const std::string &date) {
        type_text(frame->txtDate, wxString::FromUTF8(date));
        // The kill-focus event is sent by hand so the date check runs whether or not the window
        // really holds the focus, which on a shared display it may not.
        wxFocusEvent left(wxEVT_KILL_FOCUS, frame->txtDate->GetId());
        left.SetEventObject(frame->txtDate);
        frame->txtDate->ProcessWindowEvent(left);
        gui_pump_events();
    }
    // The product goes first because finding it fills the cost and price fields, so the values
    // typed after it replace those suggestions.
    static void enter_line(PurchaseFrm *frame, const char *product, const char *cost,
                           const char *discount, const char *quantity, const char *price) {
        type_keyed(frame->txtProduct, product);
        type_keyed(frame->txtCost, cost);
        type_keyed(frame->txtDiscount, discount);
        type_keyed(frame->txtQuantity, quantity);
        type_keyed(frame->txtPrice, price);
    }
    // Net, tax and total, in the order the totals tests compare them.
    static std::vector<std::string> totals(PurchaseFrm *frame) {
        return {text_of(frame->txtNeto), text_of(frame->txtVAT), text_of(frame->txtTotal)};
    }

    // Saves the purchase on screen; the payment dialog is handled by `pay`
    // (which gives its result), message boxes are answered OK and kept.
    void save(PurchaseFrm *frame,
              const std::function<int(BuyingPaymentsDlg &)> &pay = pay_remaining) {
        // One callback answers each modal dialog the save opens: payment dialogs are counted and
        // passed to `pay`, the discount dialog has its four fields recorded, message boxes have
        // their text kept, and any other dialog is answered OK.
        ModalAnswer answer([&](wxDialog *dialog) -> int {
            if (auto *payment = dynamic_cast<BuyingPaymentsDlg *>(dialog)) {
                ++payment_dialogs_;
                return pay(*payment);
            }
            if (auto *discount = dynamic_cast<CustomerDiscountDlg *>(dialog)) {
                discount_shown_ = {text_of(discount->txtDescription),
                                   text_of(discount->txtNCAmount), text_of(discount->txtSubtotal),
                                   text_of(discount->txtTotalWithDiscount)};
                return wxID_OK;
            }
            // Text is kept in the order the boxes appear, so tests can compare the whole list.
            if (auto *box = dynamic_cast<wxMessageDialogBase *>(dialog))
                messages_.push_back(box->GetMessage().utf8_string());
            return wxID_OK;
        });
        click(frame->btnSave);
    }
    // Returns the dialog's own return code after OK, so a refused OK gives the save that result
    // and not a made-up one.
    static int pay_remaining(BuyingPaymentsDlg &payment) {
        click(payment.btnOk);
        return payment.GetReturnCode();
    }

    // Texts of the message boxes shown during saves; tests that save more than once clear it
    // themselves.
    std::vector<std::string> messages_;
    // Description, amount deducted, subtotal and total after the deduction, as the discount dialog
    // showed them.
    std::vector<std::string> discount_shown_;
    // Stays zero when the purchase is not paid on delivery or when the save stops before the
    // payment.
    int payment_dialogs_ = 0;
};

TEST_F(PurchaseFrmTest, NewPurchaseOpensOnTheBusinessMonthWithAnEmptyEntry) {
    // Created but not yet shown, so the status can be read before any focus change runs the date
    // check.
    PurchaseFrm *frame = new_purchase_window();
    // Read before the window is shown: once shown, any window that takes the
    // focus (another test's, on a shared display) leaves the date field, which
    // refuses its half date.
    EXPECT_EQ(status_text(frame), "") << "half a date is not refused before the field is left";
    show_until_painted(frame);
    save_screenshot(frame, "purchase_new");
    // The year and month come from the business date 20240301; the day is left for the user, so
    // the field starts unfinished.
    EXPECT_EQ(text_of(frame->txtDate), "202403") << "the user types the day";
    // Red marks the half date as not yet valid.
    EXPECT_EQ(frame->txtDate->GetBackgroundColour(), *wxRED);
    // The three other dates start as the full business date.
    for (wxTextCtrl *date : {frame->txtEmitedDate, frame->txtReceptionDate, frame->txtDueDate})
        EXPECT_EQ(text_of(date), "20240301");
    EXPECT_EQ(text_of(frame->txtCost), "");
    EXPECT_EQ(text_of(frame->txtPrice), "");
    EXPECT_EQ(text_of(frame->txtDiscount), "0.00");
    EXPECT_EQ(text_of(frame->txtQuantity), "0");
    EXPECT_EQ(text_of(frame->txtMinimalStock), "1");
    EXPECT_EQ(totals(frame), (std::vector<std::string>(3, "0.00")));
    EXPECT_EQ(status_text(frame, 1), "Usuario: Ana, Ruiz");
    EXPECT_FALSE(frame->btnSelectDebitNote->IsShown()) << "not paid on delivery";
    EXPECT_FALSE(frame->txtTotal->IsEditable());
    // The product code column is kept at zero width, while the unit cost column with the same
    // suffix is given a width.
    EXPECT_EQ(frame->grid->GetColSize(Grid_Purchase_Product_Code_Hidden_Column), 0);
    EXPECT_GT(frame->grid->GetColSize(Grid_Purchase_Unitarial_Cost_Hidden_Column), 0);
    EXPECT_TRUE(title_fits(frame));
    close(frame);
}

TEST_F(PurchaseFrmTest, LineOfASupplierWithoutTaxGivesItsAmountsAndLocksTheSupplier) {
    PurchaseFrm *frame = open_purchase();
    // A full date is needed before a line is accepted, as the half-date test below shows.
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "tex");
    EXPECT_EQ(frame->lblSupplierName->GetLabel(), "Textil Andina");
    EXPECT_EQ(status_text(frame), "");

    // The partial text is replaced by the product's code, and its last cost, price and minimal
    // stock are filled in.
    type_keyed(frame->txtProduct, "cami");
    EXPECT_EQ(text_of(frame->txtProduct), "CAMISA");
    EXPECT_EQ(frame->lblProductName->GetLabel(), "CAM/Azul/M/CAMISA");
    EXPECT_EQ(text_of(frame->txtCost), "80.00");
    EXPECT_EQ(text_of(frame->txtPrice), "120.00");
    EXPECT_EQ(text_of(frame->txtMinimalStock), "2");

    // Cost 100 with a 10% discount gives 90 per unit before tax; this supplier's costs carry no
    // tax, so the line adds 18%.
    type_keyed(frame->txtCost, "100.00");
    type_keyed(frame->txtDiscount, "10");
    type_keyed(frame->txtQuantity, "3");
    // With nothing in the back room, the shop floor gets all three units.
    EXPECT_EQ(text_of(frame->txtQuantityTend), "3");
    type_keyed(frame->txtPrice, "150.00");
    click(frame->btnAdd);

    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    const std::vector<std::string> shown = {
        cell(frame, 0, Grid_Purchase_Quantity_Label_Column),
        cell(frame, 0, Grid_Purchase_Unitarial_Cost_Label_Column),
        cell(frame, 0, Grid_Purchase_PValue_Column),
        cell(frame, 0, Grid_Purchase_Purchase_Cost_Column),
        cell(frame, 0, Grid_Purchase_VAT_Column),
        cell(frame, 0, Grid_Purchase_Line_Amount_Column),
        cell(frame, 0, Grid_Purchase_Sale_Price_Column)};
    // Quantity reads bought/shop floor/back room; unit cost 100 × 1.18 = 118.00 with its discount;
    // 90 + 16.20 tax = 106.20 per unit; 3 × 106.20 = 318.60 for the line.
    EXPECT_EQ(shown, (std::vector<std::string>{"3/3/0", "118.00/10", "106.20", "90.00", "16.20",
                                               "318.60", "150.00"}));
    EXPECT_EQ(cell(frame, 0, Grid_Purchase_Unitarial_Cost_Hidden_Column), "118.00");
    EXPECT_EQ(cell(frame, 0, Grid_Purchase_Discount_Hidden_Column), "10");
    // Net 3 × 90 = 270.00, tax 3 × 16.20 = 48.60, total 318.60.
    EXPECT_EQ(totals(frame), (std::vector<std::string>{"270.00", "48.60", "318.60"}));
    // Rows and units in the purchase.
    EXPECT_EQ(status_text(frame), "1 filas/3 unidades");
    // The entry is cleared so the next line starts empty.
    EXPECT_EQ(text_of(frame->txtCost), "0.00") << "the entry is emptied for the next line";
    save_screenshot(frame, "purchase_with_line");

    // The supplier stays: not by typing, not by its key, not by the picker.
    EXPECT_FALSE(frame->txtSupplier->IsEditable());
    // The supplier is locked three ways here: the field is read-only, the search button is
    // disabled, and F3 opens no picker.
    EXPECT_FALSE(frame->btnSearchSupplier->IsEnabled());
    type_keyed(frame->txtSupplier, "moda");
    EXPECT_EQ(frame->lblSupplierName->GetLabel(), "Textil Andina");
    {
        // Any dialog that appears while this answer is active fails the test.
        ModalAnswer no_picker([](wxDialog *) -> int {
            ADD_FAILURE() << "no supplier picker while the purchase has lines";
            return wxID_CANCEL;
        });
        key_up(frame->txtSupplier, WXK_F3);
    }
    // Deleting the last line frees it again.
    frame->grid->SetGridCursor(0, 0);
    frame->grid->SelectRow(0);
    wxKeyEvent remove(wxEVT_KEY_DOWN);
    remove.m_keyCode = WXK_DELETE;
    // Delete is sent as a key-down on the grid itself, which is where the removal is handled.
    frame->grid->ProcessWindowEvent(remove);
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    // With no lines left, the supplier can be changed again and the totals go back to zero.
    EXPECT_TRUE(frame->txtSupplier->IsEditable());
    EXPECT_EQ(totals(frame), (std::vector<std::string>(3, "0.00")));
    close(frame);
}

TEST_F(PurchaseFrmTest, ProductFoundWhileTypingStaysChosenAsTheUserTypesOn) {
    PurchaseFrm *frame = open_purchase();
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "andina");
    // The product is looked up on each key, so a single letter already matches.
    type_keys(frame->txtProduct, "camisa"); // "c" alone finds the supplier's CAMISA
    EXPECT_EQ(text_of(frame->txtProduct), "CAMISA");
    // The caret at the end lets the letters that follow extend the text instead of being inserted
    // before the code.
    EXPECT_EQ(frame->txtProduct->GetInsertionPoint(), frame->txtProduct->GetLastPosition());
    EXPECT_EQ(frame->lblProductName->GetLabel(), "CAM/Azul/M/CAMISA");
    EXPECT_EQ(text_of(frame->txtCost), "80.00");

    // A letter the product does not match drops it, and the text stays as typed.
    type_keys(frame->txtProduct, "x");
    EXPECT_EQ(text_of(frame->txtProduct), "camisax");
    EXPECT_EQ(status_text(frame), "0 ocurrences");
    EXPECT_EQ(frame->lblProductName->GetLabel(), "");
    close(frame);
}

TEST_F(PurchaseFrmTest, AltChordInANumberFieldAddsTheLine) {
    // Each case names a numeric field through a member pointer, so the same steps run on both
    // fields.
    const struct {
        const char *field;
        wxTextCtrl *PurchaseFrmDsgn::*control;
    } cases[] = {{"Cant. ingresada", &PurchaseFrmDsgn::txtQuantity},
                 {"# Fact.", &PurchaseFrmDsgn::txtInvoiceNumber}};
    for (const auto &c : cases) {
        PurchaseFrm *frame = open_purchase();
        type_date(frame, "20240301");
        type_keyed(frame->txtSupplier, "andina");
        enter_line(frame, "camisa", "100.00", "0", "2", "150.00");
        wxTextCtrl *field = frame->*c.control;
        const std::string before = text_of(field);
        // The field accepts only numbers, so a plain letter leaves its text unchanged.
        type_keys(field, "x");
        EXPECT_EQ(text_of(field), before) << c.field << ": a plain letter is still refused";
        // Alt+A is the accelerator of the add button, and it must still reach the button from
        // inside a field that refuses letters.
        press_chord_in(field, 'a', wxMOD_ALT); // "&Agregar"
        EXPECT_EQ(frame->grid->GetNumberRows(), 1) << c.field;
        close(frame);
    }
}

TEST_F(PurchaseFrmTest, PriceIsSuggestedFromTheCostWithTaxAndTheMargin) {
    PurchaseFrm *frame = open_purchase();
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "moda");
    type_keyed(frame->txtProduct, "polo");
    // Releasing a key with the last cost still in the field leaves the last price in place.
    key_up(frame->txtCost, '0');
    EXPECT_EQ(text_of(frame->txtPrice), "120.00") << "the last cost keeps its price";
    // This supplier's costs already include tax: 90 × 1.30 = 117.00.
    type_keyed(frame->txtCost, "90");
    EXPECT_EQ(text_of(frame->txtPrice), "117.00");
    // The status gives the cost without tax (90 / 1.18 = 76.27), the cost with tax, and the last
    // cost and price of the product.
    EXPECT_EQ(status_text(frame), "no IGV 76.27/con IGV 90.00 :: Ult. Costo/Precio=80.00/120.00");
    EXPECT_TRUE(status_text_fits(frame));
    close(frame);

    frame = open_purchase();
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "andina");
    type_keyed(frame->txtProduct, "camisa");
    type_keyed(frame->txtCost, "90");
    // The cost without tax gets 18% first: 90 × 1.18 = 106.20, then 106.20 × 1.30 = 138.06.
    EXPECT_EQ(text_of(frame->txtPrice), "138.06") << "a cost without tax takes it first";
    close(frame);
}

TEST_F(PurchaseFrmTest, RefusedLinesLeaveTheGridAsItWas) {
    PurchaseFrm *frame = open_purchase();
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "andina");
    // Each case keeps product and cost fixed and changes only the value under test.
    struct Case {
        const char *discount, *quantity, *backroom, *price;
        std::string message;
    } cases[] = {
        {"100", "3", "0", "150.00", "El dscto. debe ser un numero desde 0 hasta menos de 100"},
        {"-5", "3", "0", "150.00", "El dscto. debe ser un numero desde 0 hasta menos de 100"},
        {"0", "3", "5", "150.00",
         "La cantidad en el almacen no puede ser mayor que la cantidad comprada"},
        {"0", "3", "0", "100.00",
         "El precio del producto no puede ser menor o igual que el costo."},
    };
    // The same window is reused, so every refusal must also leave the earlier refusals' state
    // alone.
    for (const Case &c : cases) {
        enter_line(frame, "camisa", "100.00", c.discount, c.quantity, c.price);
        // The back-room quantity is typed after the line so it is checked against the quantity
        // just entered.
        type_keyed(frame->txtQuantityStore, c.backroom);
        click(frame->btnAdd);
        // A refused line adds no row, and the status gives the reason.
        EXPECT_EQ(frame->grid->GetNumberRows(), 0) << c.discount << " " << c.backroom;
        EXPECT_EQ(status_text(frame), c.message);
    }
    close(frame);
}

TEST_F(PurchaseFrmTest, SavedPurchaseNotPaidOnDeliveryWritesItsRowsStockAndLedger) {
    PurchaseFrm *frame = open_purchase();
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "andina");
    enter_line(frame, "camisa", "100.00", "10", "3", "150.00");
    // One of three units goes to the back room, leaving two on the shop floor.
    type_keyed(frame->txtQuantityStore, "1");
    click(frame->btnAdd);
    type_text(frame->txtInvoiceNumber, "F001-77");
    save(frame);
    // Without the cash_on_delivery property, no payment dialog is shown.
    EXPECT_EQ(payment_dialogs_, 0) << "cash_on_delivery is not set";
    EXPECT_EQ(status_text(frame), "Compra Grabada exitosamente");
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    // After the save, the next purchase starts on the half date again.
    EXPECT_EQ(text_of(frame->txtDate), "202403");
    EXPECT_TRUE(frame->txtSupplier->IsEditable());

    // Net 270, tax 48.6 and total 318.6 as on screen; status C; no payment date, because nothing
    // was paid on delivery.
    EXPECT_EQ(
        db_.scalar("select supplier_id || '|' || date(date) || '|' || supplier_invoice_code || '|' "
                   "|| total || '|' || derived_vat || '|' || derived_total || '|' || status "
                   "|| '|' || coalesce(payed_at, '-') from purchase_documents"),
        "1|2024-03-01|F001-77|270|48.6|318.6|C|-");
    // No receipt is written when the purchase is not paid on delivery.
    EXPECT_EQ(count("receipts"), 0);
    // Bought 3, shop floor 2; unit cost with tax 118, purchase value 106.2 after the discount,
    // sale price 150.
    EXPECT_EQ(db_.scalar("select purchase_quantity || '/' || frontshop_quantity || '|' || "
                         "unit_cost || '|' || purchase_value || '|' || recorded_sale_price from "
                         "purchase_document_line_items"),
              "3/2|118|106.2|150");
    // Stock reads shop floor/back room: 2/1 before the purchase, plus 2 and 1 makes 4/2.
    EXPECT_EQ(stock(camisa_), "4/2");
    // The product takes the new sale price and the purchase value as its cost.
    EXPECT_EQ(db_.scalar("select product_price || '/' || product_cost from store_product_details "
                         "where product_id = " +
                         camisa_),
              "150/106.2");
    // The purchase leaves one ledger entry of type P.
    EXPECT_EQ(count("kardex", "transaction_type = 'P'"), 1);
    close(frame);
}

TEST_F(PurchaseFrmTest, PickedDebitNotesAreDeductedBeforeTheRestIsPaid) {
    // Paying on delivery shows the debit-note button and opens the payment dialog on save.
    set_property("cash_on_delivery", "true");
    // Two returns of goods of an earlier purchase from Moda Incluida.
    db_.exec("insert into purchase_documents (id, supplier_id, date, status) values (7, 2, "
             "'2024-02-01', 'C')");
    // Both notes come from purchase 7 of supplier 2, are not consigned, and no document has
    // deducted them yet.
    db_.exec("insert into debit_notes (id, supplier_id, purchase_source_document_id, date, "
             "derived_total, consigned, status) values (41, 2, 7, '2024-02-20', 30.00, 0, 'C'), "
             "(42, 2, 7, '2024-02-21', 20.50, 0, 'C')");
    db_.exec("insert into debit_note_line_items (debit_note_id, product_id, product_quantity, "
             "derived_total) values (41, " +
             polo_ + ", 1, 30.00), (42, " + polo_ + ", 1, 20.50)");
    PurchaseFrm *frame = open_purchase();
    EXPECT_TRUE(frame->btnSelectDebitNote->IsShown());
    type_date(frame, "20240301");
    type_text(frame->txtDueDate, "20240301");
    type_keyed(frame->txtSupplier, "moda");
    enter_line(frame, "polo", "100.00", "0", "1", "130.00");
    click(frame->btnAdd);
    // One polo at cost 100 from a supplier whose costs include tax, so the total stays 100.00.
    EXPECT_EQ(text_of(frame->txtTotal), "100.00");
    {
        // The pick list opens as its own frame; the driver ticks every row and confirms.
        ModalFrameDriver driver([&](wxFrame *window) {
            auto *check = dynamic_cast<CheckListUIFrame *>(window);
            ASSERT_NE(check, nullptr);
            for (long row = 0; row < check->lstItems->GetItemCount(); ++row)
                click_row(check->lstItems, row, true);
            click(check->btnOk);
        });
        click(frame->btnSelectDebitNote);
    }
    // The picked notes total 30.00 + 20.50 = 50.50.
    EXPECT_EQ(frame->lblDebitNoteInfo->GetLabel(), "50.50");

    std::string remaining;
    save(frame, [&](BuyingPaymentsDlg &payment) {
        remaining = text_of(payment.txtRemaining);
        return pay_remaining(payment);
    });
    // Two notes deducted: 100.00 − 50.50 = 49.50 is left to pay.
    EXPECT_EQ(discount_shown_, (std::vector<std::string>{"2", "50.50", "100.00", "49.50"}));
    EXPECT_EQ(remaining, "49.50");
    EXPECT_EQ(status_text(frame), "Compra Grabada exitosamente");
    const std::string purchase = db_.scalar("select max(id) from purchase_documents");
    // Each note is paid out as a type 3 payment, and the rest as a type 1 payment; all amounts are
    // negative.
    EXPECT_EQ(db_.scalar("select group_concat(type || ':' || total, ' ') from (select * from "
                         "payments order by id)"),
              "3:-30 3:-20.5 1:-49.5");
    // Both notes now point to the purchase that deducted them.
    EXPECT_EQ(db_.scalar("select group_concat(id || ':' || coalesce(purchase_target_document_id, "
                         "'-')) from debit_notes"),
              "41:" + purchase + ",42:" + purchase);
    // The picks are cleared after the save so they cannot be deducted twice.
    EXPECT_EQ(frame->lblDebitNoteInfo->GetLabel(), "") << "the next purchase starts without picks";
    close(frame);
}

TEST_F(PurchaseFrmTest, CancelledPaymentSavesNothingAndKeepsTheEntry) {
    set_property("cash_on_delivery", "true");
    PurchaseFrm *frame = open_purchase();
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "andina");
    enter_line(frame, "camisa", "100.00", "0", "2", "150.00");
    click(frame->btnAdd);
    // Cancelling the payment dialog must stop the save before anything is written.
    save(frame, [](BuyingPaymentsDlg &payment) {
        click(payment.btnCancel);
        return payment.GetReturnCode();
    });
    EXPECT_EQ(payment_dialogs_, 1);
    EXPECT_EQ(count("purchase_documents"), 0);
    EXPECT_EQ(count("receipts"), 0);
    // The line and the stock (2/1 from the store's setup) are untouched after the cancel.
    EXPECT_EQ(frame->grid->GetNumberRows(), 1);
    EXPECT_EQ(stock(camisa_), "2/1");
    // Pressed again, the purchase is built again from the window.
    save(frame);
    EXPECT_EQ(status_text(frame), "Compra Grabada exitosamente");
    // Two units of 100 × 1.18 = 236, paid as one type 1 payment.
    EXPECT_EQ(db_.scalar("select group_concat(type || ':' || total) from payments"), "1:-236");
    close(frame);
}

TEST_F(PurchaseFrmTest, AnotherSupplierForgetsThePickedDebitNotes) {
    set_property("cash_on_delivery", "true");
    db_.exec("insert into purchase_documents (id, supplier_id, date, status) values (7, 2, "
             "'2024-02-01', 'C')");
    db_.exec("insert into debit_notes (id, supplier_id, purchase_source_document_id, date, "
             "derived_total, consigned, status) values (41, 2, 7, '2024-02-20', 30.00, 0, 'C')");
    db_.exec("insert into debit_note_line_items (debit_note_id, product_id, product_quantity, "
             "derived_total) values (41, " +
             polo_ + ", 1, 30.00)");
    PurchaseFrm *frame = open_purchase();
    // No date is typed: picking notes needs only the supplier.
    type_keyed(frame->txtSupplier, "moda");
    {
        ModalFrameDriver driver([&](wxFrame *window) {
            auto *check = dynamic_cast<CheckListUIFrame *>(window);
            ASSERT_NE(check, nullptr);
            click_row(check->lstItems, 0, true);
            click(check->btnOk);
        });
        click(frame->btnSelectDebitNote);
    }
    EXPECT_EQ(frame->lblDebitNoteInfo->GetLabel(), "30.00");
    // Changing the supplier drops the picks of the previous one.
    type_keyed(frame->txtSupplier, "andina");
    EXPECT_EQ(frame->lblSupplierName->GetLabel(), "Textil Andina");
    EXPECT_TRUE(frame->lblDebitNoteInfo->GetLabel().Strip(wxString::both).IsEmpty());
    // The pick list's data kept among the database objects is freed as well, not just the label
    // cleared.
    EXPECT_EQ(objects_get<&check_list_ui_bean_free>(db_.objects()), nullptr)
        << "Moda Incluida's notes are no longer picked";
    close(frame);
}

TEST_F(PurchaseFrmTest, OnlyABuyerSavesAPurchase) {
    // Logged in with only the cashier role.
    log_in("caja2", {"cashier"});
    PurchaseFrm *frame = open_purchase();
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "andina");
    enter_line(frame, "camisa", "100.00", "0", "1", "150.00");
    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    // The save runs through the same dialog answers, and the window itself refuses it for this
    // role.
    save(frame); // a menu button disabled is no guard: the save asks the roles itself
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    EXPECT_EQ(count("purchase_documents"), 0);
    EXPECT_EQ(frame->grid->GetNumberRows(), 1) << "the entry stays";
    close(frame);
}

// The user leaves the date field of a new purchase without finishing it: the
// year and month the window proposed are no date, so leaving the field refuses
// them at once. After a save the next purchase's half date stands until a line
// is added, so that the saved message stays.
TEST_F(PurchaseFrmTest, LeavingTheDateWithYearAndMonthOnlyIsRefusedThere) {
    PurchaseFrm *frame = open_purchase();
    // Moves the real focus away and sends the kill-focus event, as a user leaving the field would.
    const auto leave_date = [frame] {
        frame->txtSupplier->SetFocus();
        wxFocusEvent left(wxEVT_KILL_FOCUS, frame->txtDate->GetId());
        left.SetEventObject(frame->txtDate);
        frame->txtDate->ProcessWindowEvent(left);
        gui_pump_events();
    };
    leave_date();
    EXPECT_EQ(text_of(frame->txtDate), "202403") << "kept for the user to finish";
    EXPECT_EQ(status_text(frame), "Fecha Invalida");
    EXPECT_EQ(frame->txtDate->GetBackgroundColour(), *wxRED);
    // On refusal, the focus returns to the date so the user finishes it there.
    EXPECT_TRUE(gets_focus(frame->txtDate)) << "the focus goes back to the date";

    type_date(frame, "20240301");
    EXPECT_EQ(status_text(frame), "");
    EXPECT_NE(frame->txtDate->GetBackgroundColour(), *wxRED);

    type_keyed(frame->txtSupplier, "andina");
    enter_line(frame, "camisa", "100.00", "0", "1", "150.00");
    click(frame->btnAdd);
    save(frame);
    ASSERT_EQ(status_text(frame), "Compra Grabada exitosamente");
    EXPECT_EQ(text_of(frame->txtDate), "202403");
    // Right after a save, leaving the half date shows no error, so the saved message stays.
    leave_date();
    EXPECT_EQ(status_text(frame), "Compra Grabada exitosamente");
    enter_line(frame, "camisa", "100.00", "0", "1", "150.00");
    click(frame->btnAdd);
    // The half date is refused once a line is added, and the line is not kept.
    EXPECT_EQ(status_text(frame), "Fecha Invalida");
    EXPECT_EQ(frame->grid->GetNumberRows(), 0);
    close(frame);
}

// A quantity put into the field without a key (pasted, dropped) splits the
// line again: all of it to the shop floor, then the back room typed takes its
// part; the purchase stores and stocks what the line shows.
TEST_F(PurchaseFrmTest, PastedQuantityIsSplitAgainBetweenShopFloorAndBackRoom) {
    PurchaseFrm *frame = open_purchase();
    type_date(frame, "20240301");
    type_keyed(frame->txtSupplier, "andina");
    enter_line(frame, "camisa", "100.00", "0", "10", "150.00");
    type_keyed(frame->txtQuantityStore, "4");
    // 10 bought with 4 in the back room leaves 6 for the shop floor.
    EXPECT_EQ(text_of(frame->txtQuantityTend), "6");

    // type_text sets the text without key events, which is how a paste reaches the field.
    type_text(frame->txtQuantity, "12"); // pasted: no key is released
    EXPECT_EQ(text_of(frame->txtQuantityTend), "12");
    EXPECT_EQ(text_of(frame->txtQuantityStore), "0");
    // The back room typed afterwards takes its share again: 12 − 4 = 8.
    type_text(frame->txtQuantityStore, "4");
    EXPECT_EQ(text_of(frame->txtQuantityTend), "8");
    click(frame->btnAdd);
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    // The grid shows the split that was recomputed, 12/8/4.
    EXPECT_EQ(cell(frame, 0, Grid_Purchase_Quantity_Label_Column), "12/8/4");
    save(frame);
    EXPECT_EQ(status_text(frame), "Compra Grabada exitosamente");
    EXPECT_EQ(db_.scalar("select purchase_quantity || '/' || frontshop_quantity from "
                         "purchase_document_line_items"),
              "12/8");
    // Starting from 2/1: 2 + 8 = 10 on the shop floor, 1 + 4 = 5 in the back room.
    EXPECT_EQ(stock(camisa_), "10/5") << "2/1 before, 8 and 4 more";
    close(frame);
}

// The notes of Moda Incluida: 41 from a return of goods, 42 from consigned
// goods a customer brought back, 43 a consigned one a settlement deducted.
class PurchaseDebitNotesTest : public PurchaseFrmTest {
  protected:
    // Every test here pays on delivery and has three notes for supplier 2. Note 41 comes from
    // purchase 7; 42 and 43 are consigned notes from credit notes 5 and 6; 43 is already tied to
    // document 9 by its consigned-operation target.
    PurchaseDebitNotesTest() {
        set_property("cash_on_delivery", "true");
        db_.exec("insert into purchase_documents (id, supplier_id, date, status) values (7, 2, "
                 "'2024-02-01', 'C')");
        db_.exec("insert into debit_notes (id, supplier_id, purchase_source_document_id, "
                 "credit_note_source_document_id, consigned_operation_target_document_id, date, "
                 "derived_total, consigned, status) values "
                 "(41, 2, 7, null, null, '2024-02-20', 30.00, 0, 'C'), "
                 "(42, 2, null, 5, null, '2024-02-21', 20.50, 1, 'C'), "
                 "(43, 2, null, 6, 9, '2024-02-22', 10.00, 1, 'C')");
        // One polo line per note, each for the note's total.
        db_.exec("insert into debit_note_line_items (debit_note_id, product_id, product_quantity, "
                 "derived_total) values (41, " +
                 polo_ + ", 1, 30.00), (42, " + polo_ + ", 1, 20.50), (43, " + polo_ +
                 ", 1, 10.00)");
    }

    // A purchase of a polo from Moda Incluida, paid on delivery, with the
    // notes picked that `pick` ticks in the pick list (whose ids it is shown).
    PurchaseFrm *purchase_picking(const std::function<bool(const std::string &)> &pick) {
        // The line is added before the notes are picked, so the pick list opens on a purchase that
        // already has its supplier and a line.
        PurchaseFrm *frame = open_purchase();
        type_date(frame, "20240301");
        type_keyed(frame->txtSupplier, "moda");
        enter_line(frame, "polo", "100.00", "0", "1", "130.00");
        click(frame->btnAdd);
        ModalFrameDriver driver([&](wxFrame *window) {
            auto *check = dynamic_cast<CheckListUIFrame *>(window);
            ASSERT_NE(check, nullptr);
            // Column 3 of the pick list holds the note ids; they are kept in offered_ for the test
            // to compare.
            offered_ = column_texts(check->lstItems, 3);
            for (size_t row = 0; row < offered_.size(); ++row)
                if (pick(offered_[row])) click_row(check->lstItems, static_cast<long>(row), true);
            click(check->btnOk);
        });
        click(frame->btnSelectDebitNote);
        return frame;
    }

    std::vector<std::string> offered_;
};

TEST_F(PurchaseDebitNotesTest, PickListOffersTheNotesNoDocumentDeductedConsignedOnesToo) {
    // Only the consigned note 42 is picked.
    PurchaseFrm *frame = purchase_picking([](const std::string &id) { return id == "42"; });
    // Note 43 is not offered because a document already deducted it.
    EXPECT_EQ(offered_, (std::vector<std::string>{"41", "42"})) << "43 went to a settlement";
    EXPECT_EQ(frame->lblDebitNoteInfo->GetLabel(), "20.50");
    save(frame);
    EXPECT_EQ(status_text(frame), "Compra Grabada exitosamente");
    const std::string purchase = db_.scalar("select max(id) from purchase_documents");
    // The consigned note is linked to the purchase through the same column the purchase notes use.
    EXPECT_EQ(db_.scalar("select purchase_target_document_id from debit_notes where id = 42"),
              purchase)
        << "a consigned note records the purchase that deducted it";
    close(frame);

    // The second purchase picks nothing; it only reads what the list offers.
    frame = purchase_picking([](const std::string &) { return false; });
    EXPECT_EQ(offered_, (std::vector<std::string>{"41"})) << "42 is deducted once";
    close(frame);
}

// Another till deducts the picked note while the payment dialog is open, by a
// purchase or by a settlement: the save is refused with the reason, stores
// nothing and keeps the lines; the stale pick is dropped for the next try.
TEST_F(PurchaseDebitNotesTest, NoteDeductedElsewhereMeanwhileRefusesThePurchase) {
    // The two columns either of which marks a note as already deducted.
    const char *elsewhere[] = {"purchase_target_document_id = 7",
                               "consigned_operation_target_document_id = 9"};
    for (const char *taken : elsewhere) {
        // Each pass starts with note 42 free again and with the messages of the previous pass
        // cleared.
        db_.exec("update debit_notes set purchase_target_document_id = null, "
                 "consigned_operation_target_document_id = null where id = 42");
        messages_.clear();
        PurchaseFrm *frame = purchase_picking([](const std::string &id) { return id == "42"; });
        // The note is taken while the payment dialog is open, after the window's own check has
        // already passed.
        save(frame, [&](BuyingPaymentsDlg &payment) {
            db_.exec(std::string("update debit_notes set ") + taken + " where id = 42");
            return pay_remaining(payment);
        });
        // The refusal gives the id of the note that was already deducted.
        EXPECT_EQ(messages_, (std::vector<std::string>{"Purchase invalid debit note to reverse. "
                                                       "The doc with id=42 has been reversed "
                                                       "before"}))
            << taken;
        EXPECT_EQ(status_text(frame), "No se pudo grabar");
        // Only the seeded purchase 7 remains; no new purchase, receipt, payment or stock movement
        // is stored.
        EXPECT_EQ(count("purchase_documents"), 1) << "only purchase 7";
        EXPECT_EQ(count("receipts"), 0);
        EXPECT_EQ(count("payments"), 0);
        EXPECT_EQ(stock(polo_), "0/0");
        EXPECT_EQ(frame->grid->GetNumberRows(), 1) << "the lines stay";
        // The stale pick is dropped, both the label and the pick list's data among the database
        // objects.
        EXPECT_TRUE(frame->lblDebitNoteInfo->GetLabel().Strip(wxString::both).IsEmpty())
            << "the user picks again from the notes still free";
        EXPECT_EQ(objects_get<&check_list_ui_bean_free>(db_.objects()), nullptr);
        close(frame);
    }
}

// A consigned note picked, then settled by another till before the save is
// pressed: the window's early check already refuses it, before the payment.
TEST_F(PurchaseDebitNotesTest, NoteSettledBeforeTheSaveIsRefusedBeforeThePayment) {
    PurchaseFrm *frame = purchase_picking([](const std::string &id) { return id == "42"; });
    // The note is settled before the save is pressed.
    db_.exec("update debit_notes set consigned_operation_target_document_id = 9 where id = 42");
    save(frame);
    // The window's check refuses it before any payment dialog is opened.
    EXPECT_EQ(payment_dialogs_, 0);
    EXPECT_EQ(messages_, (std::vector<std::string>{"Purchase invalid debit note to reverse. The "
                                                   "doc with id=42 has been reversed before"}));
    EXPECT_EQ(count("purchase_documents"), 1);
    EXPECT_EQ(frame->grid->GetNumberRows(), 1);
    close(frame);
}

// The purchase window opened on the date of `days` days ago, which the tests
// of the annulment rule need as the business date.
class PurchaseAnnulmentWindowTest : public PurchaseFrmTest {
  protected:
    // day_ is computed once, before any test runs, so the window and the purchase share one date.
    PurchaseAnnulmentWindowTest() : PurchaseFrmTest(day_.c_str()) {}
    // The business date is 29 days ago, the last day on which a saved purchase still offers
    // annulment.
    static inline const std::string day_ = days_ago(29);

    // A purchase paid on delivery, saved through the window; gives its id.
    std::string buy_paid_on_delivery() {
        // Paid on delivery, so the save writes a receipt and a payment that the annulment must
        // undo.
        set_property("cash_on_delivery", "true");
        PurchaseFrm *frame = open_purchase();
        type_date(frame, day_);
        type_keyed(frame->txtSupplier, "andina");
        enter_line(frame, "camisa", "100.00", "10", "3", "150.00");
        click(frame->btnAdd);
        save(frame);
        // The default pay_remaining answer pays the full total.
        EXPECT_EQ(payment_dialogs_, 1);
        close(frame);
        // The purchase just saved has the highest id.
        return db_.scalar("select max(id) from purchase_documents");
    }
    // Moves a saved purchase back `days` days so the window sees it at that age.
    void date_purchase(const std::string &id, int days) {
        const std::string day = days_ago(days);
        // Turns YYYYMMDD into SQL's YYYY-MM-DD, for example 20240301 into 2024-03-01.
        db_.exec("update purchase_documents set date = '" + day.substr(0, 4) + "-" +
                 day.substr(4, 2) + "-" + day.substr(6, 2) + "' where id = " + id);
    }
};

TEST_F(PurchaseAnnulmentWindowTest, PaidOnDeliveryViewedAndAnnulledWithItsReceipt) {
    const std::string id = buy_paid_on_delivery();
    // Paid on delivery means the payment date equals the purchase date.
    EXPECT_EQ(db_.scalar("select payed_at = date from purchase_documents where id = " + id), "1");
    EXPECT_EQ(db_.scalar("select count(*) || ' ' || status from receipts where type = '2' and "
                         "document_id = " +
                         id),
              "1 C");
    // 3 × (100 − 10%) × 1.18 = 318.6, paid as one type 1 payment.
    EXPECT_EQ(db_.scalar("select type || ':' || total from payments"), "1:-318.6");
    // 2/1 before, plus all 3 units on the shop floor.
    EXPECT_EQ(stock(camisa_), "5/1");

    PurchaseFrm *view = open_purchase(id);
    save_screenshot(view, "purchase_view");
    EXPECT_EQ(text_of(view->txtDate), day_);
    EXPECT_EQ(view->lblSupplierName->GetLabel(), "Textil Andina");
    EXPECT_EQ(status_text(view, 1), "Usuario: Ana, Ruiz");
    EXPECT_EQ(cell(view, 0, Grid_Purchase_Quantity_Label_Column), "3/3/0");
    EXPECT_EQ(cell(view, 0, Grid_Purchase_Unitarial_Cost_Label_Column), "118.00/10");
    EXPECT_EQ(totals(view), (std::vector<std::string>{"270.00", "48.60", "318.60"}));
    EXPECT_FALSE(view->txtProduct->IsShown());
    EXPECT_FALSE(view->txtDate->IsEditable());
    // The save button turns into the annulment button while the rule allows it.
    ASSERT_TRUE(view->btnSave->IsShown()) << "the 29th day after the purchase";
    EXPECT_EQ(view->btnSave->GetLabel(), "&Anular");
    close(view);

    // At 30 days old, the window opens without the annulment button.
    date_purchase(id, 30);
    view = open_purchase(id);
    EXPECT_FALSE(view->btnSave->IsShown()) << "the 30th day";
    close(view);

    // Set back to 29 days, so the annulment is allowed when the window opens.
    date_purchase(id, 29);
    view = open_purchase(id);
    save(view);
    EXPECT_EQ(status_text(view), "Compra anulada exitosamente");
    EXPECT_FALSE(view->btnSave->IsShown());
    // The purchase and its receipt both go to status A.
    EXPECT_EQ(db_.scalar("select status from purchase_documents where id = " + id), "A");
    EXPECT_EQ(db_.scalar("select status from receipts where type = '2' and document_id = " + id),
              "A")
        << "the receipt is annulled with the purchase";
    // The stock goes back to 2/1, and the ledger records one entry of type A.
    EXPECT_EQ(stock(camisa_), "2/1");
    EXPECT_EQ(count("kardex", "transaction_type = 'A'"), 1);
    close(view);
}

// The rule is checked again when the button is pressed, not only when the window opens.
TEST_F(PurchaseAnnulmentWindowTest, AnnulmentRuleIsAskedAgainWhenPressed) {
    const std::string id = buy_paid_on_delivery();
    PurchaseFrm *view = open_purchase(id);
    ASSERT_TRUE(view->btnSave->IsShown());
    // The purchase ages to 30 days while the window is still open.
    date_purchase(id, 30); // the window stayed open past midnight
    // The purchase object the window loaded, kept among the database objects, gets the new date
    // too, so the check on press reads it.
    inv_purchase_set_data(
        objects_get<&inv_purchase_free>(db_.objects()), purch_date,
        db_.scalar("select date from purchase_documents where id = " + id).c_str());
    save(view);
    // The annulment is refused and the purchase stays at status C.
    EXPECT_EQ(status_text(view), "No se pudo anular");
    EXPECT_EQ(db_.scalar("select status from purchase_documents where id = " + id), "C");
    close(view);
}

TEST_F(PurchaseFrmTest, SavedPurchaseThatCannotLoadShowsAnError) {
    // Collects the message boxes shown while it exists.
    MessageBoxes boxes;
    PurchaseFrm *view = open_purchase("999");
    gui_pump_events();
    // No purchase has id 999, so the load fails; the reason goes to the status bar and to one
    // message box, and the save button stays hidden.
    EXPECT_EQ(status_text(view), "La Compra con el ID:999 no se pudo leer");
    EXPECT_FALSE(view->btnSave->IsShown());
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"La Compra con el ID:999 no se pudo leer"}));
    close(view);
}

TEST_F(PurchaseFrmTest, ModalViewEndsItsLoopAndIsDeletedByItsOpener) {
    // Created without being shown, because ShowModal below shows it.
    PurchaseFrm *view = new_purchase_window("999");
    // Hides the action buttons before the window is shown modally.
    view->HideActionButtons();
    MessageBoxes boxes;
    // The driver presses Cancel once the modal loop is running.
    ModalFrameDriver driver([&](wxFrame *) { click(view->btnCancel); });
    // Cancel ends the modal loop with wxID_CANCEL and hides the window.
    EXPECT_EQ(view->ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(view->IsShown());
    // A modal view is not scheduled for deletion, so the code that opened it must delete it, as
    // this test does.
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(view)) << "the opener deletes it";
    delete view;
    gui_pump_events();
}

} // namespace
