/*
 * Exercises the consignee operations window on the consignment fixture's data for supplier 1. It
 * covers loading the open consigned lines, checking the To date, settling through the purchase
 * payment dialog, returning unsold lines, and the refusals raised when data changes between the
 * summary and the save. `confirm_next` carries the flow. It installs answers for the modal payment
 * dialog and message boxes and a driver for the modal summary frame, then clicks the button. It
 * leaves what was shown in `amount_`, `count_`, `rows_`, `payment_shown_`, `asked_` and `shown_`,
 * which the tests read afterwards.
 */
#include "consignment/ConsigneeOperationsFrm.h"

#include <gtest/gtest.h>
#include <functional>
#include <wx/bmpbuttn.h>
#include <wx/datetime.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include "consignment/ConsigneeIssueDlg.h"
#include "consignment/consignment_window_test.h"
#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "purchases/BuyingPaymentsDlg.h"

namespace {

// Fixture whose members hold what the last `confirm_next` captured from the summary, the payment
// dialog and the message boxes.
class ConsigneeOperations : public ConsignmentWindowTest {
  protected:
    // The window with supplier 1 chosen and its list loaded.
    ConsigneeOperationsFrm *open_loaded(const char *screenshot = nullptr) {
        auto *frame = new ConsigneeOperationsFrm(nullptr, wxID_ANY, "Label:Procesar-Consignados");
        show_until_painted(frame);
        // ChooseSupplier loads supplier 1 without typing. Pumping events lets the list fill before
        // the screenshot and before any check.
        frame->ChooseSupplier("1");
        gui_pump_events();
        if (screenshot) save_screenshot(frame, screenshot);
        return frame;
    }

    // Collects one column of every row as UTF-8, top to bottom, so a test can compare a whole
    // column at once.
    static std::vector<std::string> column(wxListCtrl *list, int col) {
        std::vector<std::string> texts;
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, col).utf8_string());
        return texts;
    }

    // Confirms the next settlement or return in its summary, keeping what it
    // showed; a settlement's payment dialog is answered by `pay`, and the
    // message boxes that followed are answered Yes and kept, the question
    // first. `meanwhile` runs while the summary is open, as another user would.
    void confirm_next(wxButton *button, const std::function<void()> &meanwhile = {},
                      const std::function<int(BuyingPaymentsDlg &)> &pay = pay_what_is_shown) {
        // Cleared first so only this confirmation's message boxes are counted.
        shown_.clear();
        // The payment dialog is recognised first. Its title and three amounts are recorded as it
        // opened, and then `pay` decides its return code. A message box is recorded and answered
        // Yes, and any other dialog is answered Cancel.
        ModalAnswer answers([this, &pay](wxDialog *dialog) -> int {
            if (auto *payment = dynamic_cast<BuyingPaymentsDlg *>(dialog)) {
                payment_shown_ = {payment->GetTitle().utf8_string(), text_of(payment->txtTotal),
                                  text_of(payment->txtRemaining), text_of(payment->txtGivenCash)};
                return pay(*payment);
            }
            auto *box = dynamic_cast<wxMessageDialog *>(dialog);
            if (!box) return static_cast<int>(wxID_CANCEL);
            shown_.push_back({box->GetCaption().utf8_string(), box->GetMessage().utf8_string(),
                              box->GetMessageDialogStyle()});
            return static_cast<int>(wxID_YES);
        });
        // Runs when the summary frame is shown modally. The cast relies on that frame being the
        // issue dialog for both settlements and returns.
        ModalFrameDriver driver([this, &meanwhile](wxFrame *frame) {
            auto *summary = static_cast<ConsigneeIssueDlg *>(frame);
            amount_ = summary->lblTotalAmount1->GetLabel().utf8_string();
            count_ = summary->lblTotal->GetLabel().utf8_string();
            rows_ = summary->grid->GetNumberRows();
            // The title tells a settlement's summary from a return's, so each gets its own
            // screenshot name.
            save_screenshot(summary, summary->GetTitle() == "Confirmar Liquidacion"
                                         ? "consignment_confirm_issue"
                                         : "consignment_confirm_return");
            // Runs after the summary's figures are read but before OK. A change made here falls
            // between what the user confirmed and the save.
            if (meanwhile) meanwhile();
            click(summary->btnOk);
        });
        click(button);
        gui_pump_events();
        // Exactly one summary must appear per click; a refusal before the summary would leave this
        // at 0.
        EXPECT_EQ(driver.driven(), 1);
        // Only the texts are kept, in the order shown, so `asked_[0]` is the confirmation
        // question.
        asked_.clear();
        for (const shown_message &message : shown_)
            asked_.push_back(message.text);
    }

    // OK on the amount the dialog proposes: what remains to pay, in cash.
    static int pay_what_is_shown(BuyingPaymentsDlg &payment) {
        // Clicks OK without typing, so the dialog pays the remaining amount it proposed, in cash.
        // The dialog's own return code is passed back.
        click(payment.btnOk);
        return payment.GetReturnCode();
    }
    static std::string text_of(wxTextCtrl *field) { return field->GetValue().utf8_string(); }

    // Lists the type and total of each payment on the type '5' receipt of the given operation, in
    // id order and space-separated, e.g. "7:-20 1:-130". The operation id is concatenated into the
    // query and comes from a max(id) read.
    std::string receipt_payments(const std::string &operation) {
        return db_.scalar("select group_concat(type || ':' || total, ' ') from (select type, "
                          "total from payments where receipt_id = (select id from receipts where "
                          "type = '5' and document_id = " +
                          operation + ") order by id)");
    }

    // `amount_` and `count_` are the summary's two labels as shown, e.g. "150.00 - 20.00 = 130.00"
    // and "23/10 consig./vend."; `rows_` is its grid's row count.
    std::string amount_, count_;
    int rows_ = 0;
    // The payment dialog's title, Total, Remaining and cash amount as it opened.
    std::vector<std::string> payment_shown_;
    // The message texts of the last confirmation, built from `shown_`.
    std::vector<std::string> asked_;
    // Caption, text and style of each message box of the last confirmation.
    std::vector<shown_message> shown_;
};

TEST_F(ConsigneeOperations, ChosenSupplierShowsItsOpenLinesWithTheSoldUnitsPairedOldestFirst) {
    auto *frame = new ConsigneeOperationsFrm(nullptr, wxID_ANY, "Label:Procesar-Consignados");
    show_until_painted(frame);
    // Issue stays disabled until a supplier's lines are loaded.
    EXPECT_FALSE(frame->btnIssue->IsEnabled());
    EXPECT_EQ(status_text(frame, 1), "Usuario: Ana, Ruiz");
    type_text(frame->txtSupplier, "Confec");
    // The key-up handler is called directly with a made-up event carrying the last key, as if it
    // had been released in the supplier field.
    wxKeyEvent released(wxEVT_KEY_UP);
    released.m_keyCode = 'C';
    frame->OnKeyUpTxtSupplier(released);
    gui_pump_events();
    save_screenshot(frame, "consignee_operations");

    EXPECT_EQ(frame->lblSupplierName->GetLabel(), "Confecciones Sur");
    // To defaults to yesterday, computed at run time the same way the window does.
    EXPECT_EQ(frame->txtFrom->GetValue(), "20240201") << "the oldest fill-up with open units";
    EXPECT_EQ(frame->txtTo->GetValue(),
              wxDateTime::Now().Subtract(wxDateSpan::Day()).Format("%Y%m%d"));
    EXPECT_EQ(column(frame->lstHeader, Lst_Header_Column_Line_Id),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    // Chompa sold 3 and 2 against its open lines of 2 and 5; Gorro 5; Polo none.
    EXPECT_EQ(column(frame->lstHeader, Lst_Header_Column_SQty),
              (std::vector<std::string>{"2", "", "3", "5"}));
    EXPECT_EQ(column(frame->lstHeader, Lst_Header_Column_CValue),
              (std::vector<std::string>{"15.00", "11.80", "15.00", "15.00"}));
    EXPECT_EQ(column(frame->lstHeader, Lst_Header_Column_Name)[0], "TEJ/Negro/M/Chompa");
    EXPECT_TRUE(frame->btnIssue->IsEnabled());

    // An unknown supplier clears the label and the list, and the status reports zero matches.
    type_text(frame->txtSupplier, "nadie");
    released.m_keyCode = 'E';
    frame->OnKeyUpTxtSupplier(released);
    EXPECT_EQ(status_text(frame), "0 ocurrences");
    EXPECT_EQ(frame->lblSupplierName->GetLabel(), "No Proveedor");
    EXPECT_EQ(frame->lstHeader->GetItemCount(), 0);
}

// The typed supplier is looked up as the purchase window looks it up, by
// corporate name and code: supplier 1's id holds a "1", but its name and code
// do not.
TEST_F(ConsigneeOperations, TypedSupplierIsFoundByItsNameOrCodeNotByItsId) {
    // Supplier 3's corporate name contains "1" and it has one consigned product but no consignment
    // documents; that is why no interval appears.
    db_.exec("insert into suppliers (id, natural_key, corporate_name, enable) values "
             "(3, 'TEJI', 'Tejidos 1990', 1);"
             "insert into products (id, natural_key, supplier_id, name, color_id, size_id, "
             "category_id, subcategory_id, consigned, enable) values "
             "(4, 'CH-91', 3, 'Chal', 1, 2, 1, 1, 1, 1);");
    auto *frame = new ConsigneeOperationsFrm(nullptr, wxID_ANY, "Label:Procesar-Consignados");
    show_until_painted(frame);
    // A typed "1" matches supplier 3 by name, although supplier 1's id is 1.
    type_text(frame->txtSupplier, "1");
    wxKeyEvent released(wxEVT_KEY_UP);
    released.m_keyCode = '1';
    frame->OnKeyUpTxtSupplier(released);
    gui_pump_events();
    EXPECT_EQ(frame->lblSupplierName->GetLabel(), "Tejidos 1990");
    // It has no open consigning: no interval is shown, and the empty To is
    // refused as any empty date is.
    EXPECT_EQ(frame->txtFrom->GetValue(), "");
    EXPECT_EQ(frame->txtTo->GetValue(), "");
    EXPECT_EQ(status_text(frame), "Fecha Invalida");
}

// Leaving To with a date checks it: one before the oldest fill-up or after
// today is refused and empties the list; the same accepted date and supplier
// as at the last load do not load again; another accepted date does.
TEST_F(ConsigneeOperations, ToDateIsCheckedWhenLeftAndReloadsOnlyWhenChanged) {
    // `leave_to` sets To and calls the kill-focus handler directly, then pumps events so any
    // reload finishes before the checks.
    ConsigneeOperationsFrm *frame = open_loaded();
    auto leave_to = [frame](const wxString &date) {
        frame->txtTo->ChangeValue(date);
        wxFocusEvent left(wxEVT_KILL_FOCUS, frame->txtTo->GetId());
        frame->OnTxtToKillFocus(left);
        gui_pump_events();
    };
    // "20240131" falls a day before the oldest fill-up (20240201), "20991231" lies after today,
    // and "2024022" has only seven digits; each one also empties the list.
    for (const char *refused : {"20240131", "20991231", "2024022"}) {
        leave_to(refused);
        EXPECT_EQ(status_text(frame), "Fecha Invalida") << refused;
        EXPECT_EQ(frame->lstHeader->GetItemCount(), 0) << refused;
    }
    // The list was emptied by the refusals, so it stays empty here; this shows that the same date
    // and supplier as the last load do not reload.
    leave_to(wxDateTime::Now().Subtract(wxDateSpan::Day()).Format("%Y%m%d"));
    EXPECT_EQ(status_text(frame), "");
    EXPECT_EQ(frame->lstHeader->GetItemCount(), 0) << "the date of the last load: no reload";
    // Nothing was sold by the 15th, so all four lines show no sold units and Issue stays disabled.
    leave_to("20240215");
    ASSERT_EQ(frame->lstHeader->GetItemCount(), 4);
    EXPECT_EQ(column(frame->lstHeader, Lst_Header_Column_SQty),
              (std::vector<std::string>{"", "", "", ""}))
        << "nothing was sold up to the 15th";
    EXPECT_FALSE(frame->btnIssue->IsEnabled());
}

// The payment dialog asks for the net the confirmation showed; a transfer
// pays part of it and cash the rest. The receipt keeps the debit note's "7"
// payment before the payments entered; the operation keeps the gross.
TEST_F(ConsigneeOperations, SettlementPaysTheGrossLessTheDebitNotesThroughThePaymentDialog) {
    // A bank account with id 5 is set up so the payment dialog can take a transfer.
    db_.exec("insert into banks (id, desc1) values (1, 'Banco Andino');"
             "insert into biz_banks (id, bank_id) values (1, 1);"
             "insert into biz_bank_accounts (id, biz_bank_id, number) values (5, 1, '191-77')");
    ConsigneeOperationsFrm *frame = open_loaded();
    confirm_next(frame->btnIssue, {}, [](BuyingPaymentsDlg &payment) {
        // The modal dialog is shown and painted so the screenshot captures it.
        show_until_painted(&payment, [&payment] { payment.Show(); });
        save_screenshot(&payment, "consignment_issue_payment");
        // Switching pages needs a pump so the page-change handling runs before typing.
        payment.note->SetSelection(purchases::invPAYMENTDLG_NB_BANK);
        gui_pump_events();
        type_text(payment.txtGivenBank, "100");
        type_text(payment.operationNumberBank, "OP-881");
        click(payment.btnAddPayment);
        payment.note->SetSelection(purchases::invPAYMENTDLG_NB_CASH);
        gui_pump_events();
        // The cash field proposes what the transfer left: 130.00 − 100 = 30.00.
        EXPECT_EQ(text_of(payment.txtGivenCash), "30.00") << "what the transfer left";
        click(payment.btnOk);
        return payment.GetReturnCode();
    });
    // The gross of 150.00 less the debit notes' 20.00 gives the 130.00 the payment dialog asks
    // for, in all three amounts.
    EXPECT_EQ(amount_, "150.00 - 20.00 = 130.00");
    EXPECT_EQ(payment_shown_,
              (std::vector<std::string>{"pagar issue", "130.00", "130.00", "130.00"}));
    EXPECT_EQ(count_, "23/10 consig./vend.");
    EXPECT_EQ(rows_, 3);
    EXPECT_EQ(asked_, (std::vector<std::string>{"Confirmar Liquidacion?"}));
    EXPECT_EQ(status_text(frame), "Liquidacion Grabada exitosamente");
    EXPECT_FALSE(frame->btnIssue->IsEnabled());
    EXPECT_EQ(frame->lstHeader->GetItemCount(), 0);

    const std::string op = db_.scalar("select max(id) from consigned_operations");
    // The operation is type I, stores the gross 150 and the notes' 20 apart, and begins at the
    // interval's From, 2024-02-01.
    EXPECT_EQ(db_.scalar("select type || ' ' || derived_total || ' ' || debit_notes_total || ' ' "
                         "|| date(begin_point) || ' ' || date(date) from consigned_operations"),
              "I 150 20 2024-02-01 2024-03-01");
    // Before the settlement the billed quantities were 0,2,0,0, as the cancel test shows; each
    // line is now billed up to its sold units.
    EXPECT_EQ(db_.scalar("select group_concat(billed_quantity, ',') from "
                         "consigning_document_line_items order by id"),
              "2,2,3,5");
    // The Chompa's sale of 3 is paid on both its lines: 2 and 1.
    EXPECT_EQ(count("sale_docli_consigned_operli", "consigned_operation_id = " + op), 4);
    // The debit note's payment (type 7) comes first, then the transfer (12) and the cash (1), all
    // negative.
    EXPECT_EQ(receipt_payments(op), "7:-20 12:-100 1:-30");
    EXPECT_EQ(db_.scalar("select biz_bank_account_id || ' ' || document_number from payments "
                         "where type = '12'"),
              "5 OP-881");
    // The debit note now points at this settlement, which keeps it from being deducted again.
    EXPECT_EQ(db_.scalar("select consigned_operation_target_document_id from debit_notes"), op);
    // The window shows the new interval; leaving To loads what is left.
    EXPECT_EQ(frame->txtFrom->GetValue(), "20240201");
}

// Backing out of the payment saves nothing and leaves the draft as it was: the
// next settlement is paid and saved once, with no payment of the first try.
TEST_F(ConsigneeOperations, CancelledPaymentSavesNothingAndTheNextSettlementPaysOnce) {
    // Cash of 50 is added and the dialog is then cancelled; the settlement must roll back
    // completely.
    ConsigneeOperationsFrm *frame = open_loaded();
    confirm_next(frame->btnIssue, {}, [](BuyingPaymentsDlg &payment) {
        type_text(payment.txtGivenCash, "50");
        click(payment.btnAddPayment);
        click(payment.btnCancel);
        return payment.GetReturnCode();
    });
    EXPECT_EQ(payment_shown_.size(), 4u);
    EXPECT_EQ(asked_, (std::vector<std::string>{"Confirmar Liquidacion?"})) << "and nothing else";
    EXPECT_EQ(status_text(frame), "");
    for (const char *table : {"consigned_operations", "receipts", "payments"})
        EXPECT_EQ(count(table), 0) << table;
    // Billed quantities keep the values loaded before the attempt.
    EXPECT_EQ(db_.scalar("select group_concat(billed_quantity, ',') from "
                         "consigning_document_line_items order by id"),
              "0,2,0,0");
    EXPECT_EQ(frame->lstHeader->GetItemCount(), 4);
    EXPECT_TRUE(frame->btnIssue->IsEnabled());

    // The retry uses the default payer, so the receipt holds only the debit note and the full 130
    // in cash, with no trace of the cancelled 50.
    confirm_next(frame->btnIssue);
    EXPECT_EQ(status_text(frame), "Liquidacion Grabada exitosamente");
    EXPECT_EQ(receipt_payments(db_.scalar("select max(id) from consigned_operations")),
              "7:-20 1:-130");
}

// After "Confirmar Liquidacion?", Enter in the payment dialog pays what it
// proposes and the settlement is saved, as OK does.
TEST_F(ConsigneeOperations, EnterInThePaymentDialogSavesTheSettlement) {
    ConsigneeOperationsFrm *frame = open_loaded();
    confirm_next(frame->btnIssue, {}, [](BuyingPaymentsDlg &payment) {
        // Enter in the cash field acts as OK does.
        press_key_in(payment.txtGivenCash, WXK_RETURN);
        return payment.GetReturnCode();
    });
    EXPECT_EQ(asked_, (std::vector<std::string>{"Confirmar Liquidacion?"}));
    EXPECT_EQ(status_text(frame), "Liquidacion Grabada exitosamente");
    EXPECT_EQ(receipt_payments(db_.scalar("select max(id) from consigned_operations")),
              "7:-20 1:-130");
}

TEST_F(ConsigneeOperations, FailedSettlementSaysWhyAndARetrySavesItOnce) {
    // With the terminal row changed this way, the save fails with an error that mentions an opened
    // cash. `shown_[0]` is the question and `shown_[1]` is the error box.
    db_.exec("update pos_terminals set updated_by = " + cashier_);
    ConsigneeOperationsFrm *frame = open_loaded();
    confirm_next(frame->btnIssue);
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].caption, "Error");
    EXPECT_NE(shown_[1].text.find("needs an opened cash"), std::string::npos) << shown_[1].text;
    EXPECT_EQ(count("consigned_operations"), 0);
    EXPECT_EQ(count("receipts"), 0);
    // The loaded lines stay so the same settlement can be retried once the cause is cleared.
    EXPECT_EQ(frame->lstHeader->GetItemCount(), 4) << "the list stays for a retry";

    // Resetting the column lets the retry save: one operation with three lines, four sale links,
    // and two payments (the debit note and the cash).
    db_.exec("update pos_terminals set updated_by = null");
    confirm_next(frame->btnIssue);
    EXPECT_EQ(status_text(frame), "Liquidacion Grabada exitosamente");
    EXPECT_EQ(count("consigned_operations"), 1);
    EXPECT_EQ(count("consigned_operation_line_items"), 3);
    EXPECT_EQ(count("sale_docli_consigned_operli"), 4);
    EXPECT_EQ(count("payments"), 2);
}

// The debit note the window listed is deducted by another till while the
// settlement is being confirmed, by a purchase or by another settlement: the
// settlement is refused with the reason and stores nothing; the list is read
// again, and the next settlement pays the gross without that note.
TEST_F(ConsigneeOperations, DebitNoteDeductedElsewhereMeanwhileRefusesTheSettlement) {
    // The two ways the note can be taken meanwhile: by a purchase or by another settlement.
    const char *elsewhere[] = {"purchase_target_document_id = 7",
                               "consigned_operation_target_document_id = 9"};
    for (const char *taken : elsewhere) {
        // Both targets are cleared at the start of each pass, so the note is free when each window
        // loads it and its 20.00 is offered.
        db_.exec("update debit_notes set purchase_target_document_id = null, "
                 "consigned_operation_target_document_id = null");
        ConsigneeOperationsFrm *frame = open_loaded();
        // The note is taken after the summary showed 130.00, so the save finds it already used.
        confirm_next(frame->btnIssue, [&] {
            db_.exec(std::string("update debit_notes set ") + taken + " where id = 1");
        });
        EXPECT_EQ(amount_, "150.00 - 20.00 = 130.00") << taken;
        EXPECT_EQ(status_text(frame), "No se pudo grabar");
        ASSERT_EQ(shown_.size(), 2u) << taken;
        EXPECT_EQ(shown_[1].caption, "Error");
        EXPECT_NE(shown_[1].text.find("Issue invalid debit note to reverse. The doc with id=1 "
                                      "has been reversed before"),
                  std::string::npos)
            << shown_[1].text;
        for (const char *table : {"consigned_operations", "receipts", "payments"})
            EXPECT_EQ(count(table), 0) << table;
        EXPECT_EQ(db_.scalar("select group_concat(billed_quantity, ',') from "
                             "consigning_document_line_items order by id"),
                  "0,2,0,0");
        EXPECT_EQ(frame->lstHeader->GetItemCount(), 4) << "the list stays, read again";
        // Each pass uses its own window; it is destroyed and events are pumped before the next is
        // opened.
        frame->Destroy();
        gui_pump_events();
    }

    // After the loop the note belongs to settlement 9, so it is no longer offered and the full 150
    // is paid in cash.
    ConsigneeOperationsFrm *frame = open_loaded();
    confirm_next(frame->btnIssue);
    EXPECT_EQ(amount_, "150.00") << "the note is no longer offered";
    EXPECT_EQ(status_text(frame), "Liquidacion Grabada exitosamente");
    EXPECT_EQ(receipt_payments(db_.scalar("select max(id) from consigned_operations")), "1:-150");
    EXPECT_EQ(db_.scalar("select consigned_operation_target_document_id from debit_notes"), "9")
        << "still the other settlement's";
}

// Another till settles Chompa's oldest line while this one confirms the
// settlement: it is refused with the product and the units open now, stores
// nothing, and the list is read again for a retry.
TEST_F(ConsigneeOperations, SettlementOfGoodsAnotherTillSettledMeanwhileSaysWhy) {
    ConsigneeOperationsFrm *frame = open_loaded();
    confirm_next(frame->btnIssue, [this] {
        db_.exec("update consigning_document_line_items set billed_quantity = 2 where id = 1");
    });
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].caption, "Error");
    EXPECT_EQ(shown_[1].text,
              "No se grabo la Liquidacion: otro usuario liquido o devolvio unidades de "
              "TEJ/Negro/M/Chompa (consignacion 1) mientras tanto; quedan 0 sin liquidar ni "
              "devolver, no 2 (error 258)");
    for (const char *table : {"consigned_operations", "receipts", "payments"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(db_.scalar("select group_concat(billed_quantity, ',') from "
                         "consigning_document_line_items order by id"),
              "2,2,0,0")
        << "the other till's settlement alone";
    EXPECT_EQ(frame->txtTo->GetValue(),
              wxDateTime::Now().Subtract(wxDateSpan::Day()).Format("%Y%m%d"))
        << "the interval stays";
    // The list is read again for the retry and no longer shows the settled line, so three rows
    // remain.
    EXPECT_EQ(frame->lstHeader->GetItemCount(), 3) << "read again, without the settled line";
}

TEST_F(ConsigneeOperations, DebitNotesThatCoverTheGrossRefuseTheSettlement) {
    // The notes now equal the gross of 150.00, so the window refuses before any summary; a plain
    // click is enough and no driver is set.
    db_.exec("update debit_notes set derived_total = 150.00");
    ConsigneeOperationsFrm *frame = open_loaded();
    click(frame->btnIssue);
    EXPECT_EQ(status_text(frame),
              "El monto de la liquidacion es menor que el monto acumulado de las notas de debito");
    EXPECT_EQ(count("consigned_operations"), 0);
}

// Row 1 is the line with no sold units, the one that can be returned.
TEST_F(ConsigneeOperations, ReturnTakesTheOpenUnitsMovingTheShortfallFromTheShopFloor) {
    ConsigneeOperationsFrm *frame = open_loaded("consignee_operations_loaded");
    frame->lstHeader->SetChecked(1, true);
    confirm_next(frame->btnReturn);
    EXPECT_EQ(amount_, "70.80");
    EXPECT_EQ(count_, "23/6 consig./x dev.");
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0], "Confirmar Devolucion de Consignados?");
    EXPECT_EQ(status_text(frame), "Devolucion de Consignados Grabada exitosamente");

    EXPECT_EQ(db_.scalar("select type || ' ' || derived_total from consigned_operations"),
              "R 70.8");
    EXPECT_EQ(
        db_.scalar("select returned_quantity from consigning_document_line_items where id = 2"),
        "8");
    // The shortfall is moved from the shop floor for the return, leaving product detail 2 at 2
    // units on the floor and none in the backroom.
    EXPECT_EQ(db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                         "store_product_details where id = 2"),
              "2/0");
    const std::string transfer = db_.scalar("select max(id) from stock_transfers");
    // The second message gives the id of the stock transfer created for the return.
    EXPECT_EQ(asked_[1], "Devolucion de Consignados grabado(a),  movimiento de "
                         "mercaderia con identificador " +
                             transfer);
}

TEST_F(ConsigneeOperations, ReturnShortOfStockIsRefusedAndSaysWhichProduct) {
    // Only 3 units remain where the return needs 6, so it is refused, naming the product and the
    // units wanted.
    db_.exec("update store_product_details set frontshop_quantity = 2, backroom_quantity = 1 "
             "where id = 2");
    ConsigneeOperationsFrm *frame = open_loaded();
    frame->lstHeader->SetChecked(1, true);
    confirm_next(frame->btnReturn);
    EXPECT_EQ(status_text(frame), "No se pudo grabar");
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1],
              "no hay suficiente stock para efectuar la devolucion en los sgtes productos:\n"
              "prod=TEJ/Negro/M/Polo; ret=6");
    EXPECT_EQ(count("consigned_operations"), 0);
    EXPECT_EQ(count("stock_transfers"), 0);
    EXPECT_TRUE(frame->lstHeader->IsChecked(1)) << "the checks stay for a retry";
}

TEST_F(ConsigneeOperations, ReturnOfALineChangedMeanwhileAsksForAReload) {
    ConsigneeOperationsFrm *frame = open_loaded();
    frame->lstHeader->SetChecked(1, true);
    // Changing the checked line's returned quantity after the summary makes the save see data
    // other than what was loaded.
    confirm_next(frame->btnReturn, [this] {
        db_.exec("update consigning_document_line_items set returned_quantity = 3 where id = 2");
    });
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[1], "informacion ha sido modificada, vuelva a cargarla");
    EXPECT_EQ(count("consigned_operations"), 0);
}

// Row 0 shows sold units, so checking it with row 1 is refused before any summary, and nothing is
// stored.
TEST_F(ConsigneeOperations, ALineWithSoldUnitsCannotBeReturned) {
    ConsigneeOperationsFrm *frame = open_loaded();
    frame->lstHeader->SetChecked(0, true);
    frame->lstHeader->SetChecked(1, true);
    MessageBoxes errors;
    click(frame->btnReturn);
    EXPECT_EQ(errors.texts(),
              (std::vector<std::string>{"No se pueden seleccionar lineas con productos vendidos"}));
    EXPECT_EQ(count("consigned_operations"), 0);
}

TEST_F(ConsigneeOperations, OnlyAStockManagerSettlesOrReturns) {
    // A user with only the cashier role is refused on both buttons before any summary.
    log_in("caja2", {"cashier"});
    ConsigneeOperationsFrm *frame = open_loaded();
    frame->lstHeader->SetChecked(1, true);
    MessageBoxes errors;
    click(frame->btnIssue);
    click(frame->btnReturn);
    EXPECT_EQ(errors.texts(), (std::vector<std::string>{"No tiene permiso para esta operacion",
                                                        "No tiene permiso para esta operacion"}));
    EXPECT_EQ(count("consigned_operations"), 0);
}

TEST_F(ConsigneeOperations, FamilyAndAllChecksAndTheViewsOfSalesAndDebitNotes) {
    ConsigneeOperationsFrm *frame = open_loaded();
    // Checks the rows of the product with natural key CH-01, rows 0 and 2, and leaves row 1
    // unchecked; SelectAllOnList then checks every row.
    frame->SelectNKOnList("CH-01");
    EXPECT_TRUE(frame->lstHeader->IsChecked(0));
    EXPECT_FALSE(frame->lstHeader->IsChecked(1));
    EXPECT_TRUE(frame->lstHeader->IsChecked(2));
    frame->SelectAllOnList();
    EXPECT_TRUE(frame->lstHeader->IsChecked(1));

    std::vector<int> rows;
    // Both views are modal dialogs. Each is answered OK after recording its grid's row count, in
    // the order the buttons were clicked.
    ModalAnswer views([&rows](wxDialog *dialog) {
        rows.push_back(dynamic_cast<ConsigneeSoldDlgDsgn &>(*dialog).grid->GetNumberRows());
        return static_cast<int>(wxID_OK);
    });
    click(frame->btnSold);
    click(frame->btnShowCreditNotes);
    EXPECT_EQ(rows, (std::vector<int>{3, 1})) << "three sale lines unsettled, one debit note";
}

} // namespace
