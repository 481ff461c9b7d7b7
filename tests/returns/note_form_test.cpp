// The note form that the devolution and return windows share, over a credit
// note and a debit note alike: a saved note holds each line as the grid showed
// it, its text and its header; the stored note shows its text read-only.

#include "returns/note_form.h"

#include <algorithm>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include "operations/cash/contr_cash.h"
#include "returns/DevolutionFrm.h"
#include "returns/ReturnFrm.h"
#include "returns/returns_window_support.h"
#include "widgets/MTextArea.h"

namespace {

class NoteFormTest : public ReturnsWindowTest {
  protected:
    template <typename Frame> Frame *open_note(const std::string &id = "") {
        auto *frame = new Frame(nullptr, wxID_ANY, "Nota", wxPoint(50, 50), wxSize(500, 700),
                                wxDEFAULT_FRAME_STYLE, wxString::FromUTF8(id));
        show_until_painted(frame);
        return frame;
    }
    template <typename Frame> static void pick_source(Frame *frame) {
        ModalAnswer picked([](wxDialog *dialog) { return pick_document(dialog, "1"); });
        click(frame->btnSearchReceiptNumber);
    }
    template <typename Frame>
    static void add(Frame *frame, const std::string &product, const char *quantity) {
        {
            ModalAnswer picked([&](wxDialog *dialog) { return pick_product(dialog, product); });
            click(frame->btnSearchProduct);
        }
        type_text(frame->txtQuantity, quantity);
        click(frame->btnAdd);
    }
    static void write_text(wxButton *button, const char *text) {
        ModalAnswer typed([text](wxDialog *dialog) {
            dynamic_cast<MTextArea &>(*dialog).dialogText->SetValue(wxString::FromUTF8(text));
            return wxID_OK;
        });
        click(button);
    }
    // The stored note shows its text, which cannot be changed, and its creator.
    template <typename Frame>
    void expect_shown_read_only(const std::string &note, const char *text, const char *cashier) {
        Frame *view = open_note<Frame>(note);
        ModalAnswer read([text](wxDialog *dialog) {
            auto &shown = dynamic_cast<MTextArea &>(*dialog);
            EXPECT_EQ(shown.dialogText->GetValue().utf8_string(), text);
            EXPECT_FALSE(shown.btnOk->IsShown());
            return wxID_CANCEL;
        });
        click(view->btnAdditionalDetails);
        EXPECT_EQ(read.shown(), 1);
        EXPECT_EQ(status_text(view, 1), cashier);
        view->Close(true);
        gui_pump_events();
    }
    // Tab pressed from the note's button, as a cashier walks the window, until
    // the focus reaches "&Grabar" (at most `presses` times): every window the
    // focus went to, in order.
    template <typename Frame> static std::vector<wxWindow *> tab_from_note(Frame *frame) {
        constexpr int presses = 40; // through every cell of a line of the grid, and on
        frame->btnAdditionalDetails->SetFocus();
        gui_pump_events();
        std::vector<wxWindow *> reached;
        for (int press = 0;
             press < presses && (reached.empty() || reached.back() != frame->btnSave); ++press)
            reached.push_back(press_tab());
        return reached;
    }
    // Forwards from the note, Tab leaves the grid, with no line and with one,
    // for the line entry and the window's buttons, and never stops at a
    // disabled control.
    template <typename Frame> void expect_tab_reaches_the_buttons() {
        Frame *frame = open_note<Frame>();
        pick_source(frame);
        for (const bool with_line : {false, true}) {
            if (with_line) add(frame, "campera", "1");
            const std::vector<wxWindow *> reached = tab_from_note(frame);
            const auto went_to = [&reached](wxWindow *window) {
                return std::find(reached.begin(), reached.end(), window) != reached.end();
            };
            EXPECT_TRUE(went_to(frame->grid)) << with_line;
            EXPECT_TRUE(went_to(frame->btnSearchProduct)) << with_line;
            EXPECT_TRUE(went_to(frame->txtQuantity)) << with_line;
            EXPECT_TRUE(went_to(frame->btnAdd)) << with_line;
            EXPECT_TRUE(went_to(frame->btnSave)) << with_line;
            for (wxWindow *window : reached)
                EXPECT_TRUE(window && window->IsEnabled())
                    << (window ? window->GetName() : "nothing") << " has the focus";
        }
        frame->Close(true);
        gui_pump_events();
    }
    // Alt+N, which "Receipt &Number:" shares with "&Nota", takes the focus to
    // each in turn: the label's to the receipt search beside its disabled
    // field. Alt+P, the only "&Product", presses the product search beside
    // the disabled product field, which opens the product picker.
    template <typename Frame> void expect_label_chords_reach_the_searches() {
        Frame *frame = open_note<Frame>();
        std::vector<wxWindow *> focused;
        for (int press = 0; press < 2; ++press) {
            frame->txtQuantity->SetFocus();
            press_chord_in(frame->txtQuantity, 'n', wxMOD_ALT);
            focused.push_back(wxWindow::FindFocus());
        }
        EXPECT_NE(std::find(focused.begin(), focused.end(), frame->btnSearchReceiptNumber),
                  focused.end());
        pick_source(frame);
        {
            ModalAnswer picked([](wxDialog *dialog) { return pick_product(dialog, "campera"); });
            press_chord_in(frame->txtQuantity, 'p', wxMOD_ALT);
            EXPECT_EQ(picked.shown(), 1);
        }
        EXPECT_EQ(text(frame->txtProductName), "CAMPERA");
        frame->Close(true);
        gui_pump_events();
    }
    // The grid's first row as the note's line stores it: name, quantity,
    // price, cost, unit discount, VAT, amount, store product, product.
    static std::string first_row(wxGrid *grid) {
        std::string row;
        for (int column :
             {Grid_Devolution_Product_Column, Grid_Devolution_Quantity_Column,
              Grid_Devolution_Price_Column, Grid_Devolution_Product_Cost_Hidden_Column,
              Grid_Devolution_Unit_Discount_Amount_Column, Grid_Devolution_Line_VAT_Hidden_Column,
              Grid_Devolution_Line_Amount_Column, Grid_Devolution_Store_Product_Code_Hidden_Column,
              Grid_Devolution_Product_Code_Hidden_Column})
            row += (row.empty() ? "" : "|") + cell(grid, 0, column);
        return row;
    }
    std::string stored_line(const std::string &table, const std::string &note_column,
                            const std::string &note) {
        return db_.scalar("select product_name || '|' || product_quantity || '|' || "
                          "printf('%.2f|%.2f|%.2f|%.2f|%.2f', product_price, product_cost, "
                          "item_discount, derived_vat_payable, derived_total) || '|' || "
                          "store_product_detail_id || '|' || product_id from " +
                          table + " where " + note_column + " = " + note);
    }
};

TEST_F(NoteFormTest, ASavedCreditNoteHoldsItsLinesAsShownItsTextAndTheGift) {
    DevolutionFrm *frame = open_note<DevolutionFrm>();
    pick_source(frame);
    write_text(frame->btnAdditionalDetails, "talla equivocada");
    frame->chkIsGift->SetValue(true);
    add(frame, "campera", "2");
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    const std::string shown = first_row(frame->grid);
    EXPECT_NE(shown.find("|2|10.00|5.00|2.50|3.05|20.00|" + campera_ + "|"), std::string::npos)
        << shown;
    click(frame->btnSave);
    EXPECT_EQ(status_text(frame), "Devolución Grabada exitosamente");
    frame->Close(true);
    gui_pump_events();

    const std::string note = db_.scalar("select max(id) from credit_notes");
    EXPECT_EQ(db_.scalar("select note || '|' || gift || '|' || printf('%.2f', derived_vat) || '|' "
                         "|| created_by from credit_notes where id = " +
                         note),
              "talla equivocada|1|3.05|" + cashier_id_);
    EXPECT_EQ(stored_line("credit_note_line_items", "credit_note_id", note), shown);
    EXPECT_EQ(db_.scalar("select sale_document_line_id from credit_note_line_items where "
                         "credit_note_id = " +
                         note),
              "2");

    expect_shown_read_only<DevolutionFrm>(note, "talla equivocada", "Cajero: Lucia, Paredes");
}

TEST_F(NoteFormTest, ASavedDebitNoteHoldsItsLinesAsShownAndItsText) {
    Err error = errNone;
    EXPECT_NE(contr_cash_get_cash_id(credentials(), &error), nullptr);
    const std::string supervisor = log_in("jefe", {"supervisor"}, "Mario", "Soto");
    ReturnFrm *frame = open_note<ReturnFrm>();
    pick_source(frame);
    write_text(frame->btnAdditionalDetails, "fallas de costura");
    add(frame, "camisa", "2");
    ASSERT_EQ(frame->grid->GetNumberRows(), 1);
    const std::string shown = first_row(frame->grid);
    EXPECT_NE(shown.find("|2|40.00|0.00|0.00|12.20|80.00|" + camisa_ + "|"), std::string::npos)
        << shown;
    EXPECT_EQ(text(frame->txtNeto), "67.80") << "the return's Neto is the total without VAT";
    click(frame->btnSave);
    EXPECT_EQ(status_text(frame), "Retorno a Prov. Grabada exitosamente");
    frame->Close(true);
    gui_pump_events();

    const std::string note = db_.scalar("select max(id) from debit_notes");
    EXPECT_EQ(db_.scalar("select note || '|' || consigned || '|' || printf('%.2f', derived_vat) || "
                         "'|' || created_by from debit_notes where id = " +
                         note),
              "fallas de costura|0|12.20|" + supervisor);
    EXPECT_EQ(stored_line("debit_note_line_items", "debit_note_id", note), shown);
    EXPECT_EQ(db_.scalar("select count(*) from debit_note_line_items d, "
                         "purchase_document_line_items p where d.debit_note_id = " +
                         note +
                         " and d.purchase_document_line_id = p.id and "
                         "p.store_product_detail_id = " +
                         camisa_),
              "1");

    expect_shown_read_only<ReturnFrm>(note, "fallas de costura", "Cajero: Mario, Soto");
}

TEST_F(NoteFormTest, TabFromTheNoteLeavesTheGridForTheEntryAndTheButtons) {
    expect_tab_reaches_the_buttons<DevolutionFrm>();
    expect_tab_reaches_the_buttons<ReturnFrm>();
}

TEST_F(NoteFormTest, AltChordsOfTheReceiptAndProductLabelsReachTheirSearchButtons) {
    expect_label_chords_reach_the_searches<DevolutionFrm>();
    expect_label_chords_reach_the_searches<ReturnFrm>();
}

} // namespace
