/*
 * Tests the customer window against a test database. Each test logs in with given roles, opens the
 * window for an empty or existing code, and drives its fields, buttons and dialogs with
 * synthesized events. It then reads the stored row back with SQL. The CustomerWindow fixture
 * registers a list window with frm_mngr_add and records saved ids as the window's list processor.
 * CustomerDebtLog adds a customer with a credit sale and a payment on the debt log. Modal dialogs
 * and message boxes are answered by ModalAnswer and MessageBoxes scopes, which are created before
 * the click that opens them.
 */
#include "masterdata/CustomerFrm.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui_support/window_test.h"
#include "lists/list_test_support.h"
#include "masterdata/LocationsDlg.h"
#include "masterdata/master_data_test_support.h"
#include "masterdata/people_window_test.h"
#include "widgets/MTextArea.h"
#include "widgets/InvDBGrid.h"

namespace {

// The window that opened the customer window and hears the saved id.
struct Opener : IListFrameProcessor {
    // A null id is recorded as "<null>", so a call without an id still shows up in the list.
    void SetLastInsertedEntityID(const char *id) override { ids.emplace_back(id ? id : "<null>"); }
    std::vector<std::string> ids;
};

class CustomerWindow : public WindowTest {
  protected:
    CustomerWindow() {
        list_ = new ListStandIn();
        // Registered with frm_mngr_add; the first test checks that it is still shown after the
        // customer window closes.
        frm_mngr_add(list_);
    }

    CustomerFrm *open(const std::string &code) {
        auto *frame = new CustomerFrm(
            nullptr, wxID_ANY, code.empty() ? "new customer" : "Customer ID:" + code,
            wxPoint(50, 50), wxSize(450, 340), wxDEFAULT_FRAME_STYLE, wxString::FromUTF8(code));
        // Set before showing, so a save during the test reaches the opener.
        frame->SetListFrameProcessor(&opener_);
        show_until_painted(frame);
        return frame;
    }
    std::string insert_customer(const std::string &columns, const std::string &values) {
        db_.exec("insert into customers (" + columns + ") values (" + values + ")");
        // The highest id is taken as the row just inserted.
        return db_.scalar("select max(id) from customers");
    }
    std::string stored(const std::string &column, const std::string &id) {
        return db_.scalar("select " + column + " from customers where id = " + id);
    }
    // Types `text` as a user does: the value, then the key release.
    static void type_keys(wxTextCtrl *field, const wxString &text) {
        // SetValue alone sends no key event. MarkDirty and a key-up with an arbitrary letter make
        // the window's key-release handling run, which is where the tests below see the name
        // upper-cased.
        field->SetValue(text);
        field->MarkDirty();
        wxKeyEvent key(wxEVT_KEY_UP);
        key.m_keyCode = 'A';
        key.SetEventObject(field);
        field->ProcessWindowEvent(key);
        gui_pump_events();
    }
    // The field loses the focus; its check runs once the focus change is over.
    static void leave(wxTextCtrl *field) {
        wxFocusEvent focus(wxEVT_KILL_FOCUS, field->GetId());
        focus.SetEventObject(field);
        field->ProcessWindowEvent(focus);
        // Pumping after the event lets that check run before the test reads the status bar or the
        // colour.
        gui_pump_events();
    }
    // Whether the field's validator lets the typed character through.
    static bool lets_through(wxTextCtrl *field, wxChar c) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = c;
        key.m_uniChar = c;
        key.SetEventObject(field);
        // ProcessEventLocally returns true when the validator handles the character without
        // skipping it, which means it was swallowed. The negation turns that into "let through".
        return !field->GetValidator()->ProcessEventLocally(key);
    }
    static void show_page(CustomerFrm *frame, wxWindow *page) {
        // FindPage turns the page window into its tab index; pumping runs the page-change
        // handlers.
        frame->note->SetSelection(frame->note->FindPage(page));
        gui_pump_events();
    }

    ListStandIn *list_ = nullptr;
    Opener opener_;
};

TEST_F(CustomerWindow, ANewCustomerHasOnlyTheGeneralPageAndIsSavedInCapitals) {
    log_in("guia", {"customer_service_guide"});
    CustomerFrm *frame = open("");
    save_screenshot(frame, "customer_new");
    // A new customer gets only the general page; the credit test shows three pages for an existing
    // customer under an admin.
    EXPECT_EQ(frame->note->GetPageCount(), 1u);
    EXPECT_EQ(frame->lblName->GetLabel(), "&Razon Social");
    EXPECT_EQ(frame->txtBirthday->GetValue(), "");
    EXPECT_FALSE(frame->chkEnabled->GetValue());
    EXPECT_TRUE(frame->btnSave->IsEnabled());

    type_keys(frame->txtName, "marta o'hara");
    // The name is upper-cased on key release, and the apostrophe is kept.
    EXPECT_EQ(frame->txtName->GetValue(), "MARTA O'HARA");
    // A leap-day birthday typed as eight digits passes the check and is stored with a midnight
    // time, as the row below shows.
    frame->txtBirthday->SetValue("19800229");
    leave(frame->txtBirthday);
    EXPECT_EQ(status_text(frame), "");
    frame->txtTin->SetValue("20123456789");
    click(frame->btnSave);

    const std::string id = db_.scalar("select max(id) from customers");
    EXPECT_EQ(db_.scalar("select name || '|' || birthday || '|' || tin || '|' || enable || '|' || "
                         "max_debt from customers where id = " +
                         id),
              "MARTA O'HARA|1980-02-29 00:00:00|20123456789|0|0");
    // The opener hears the new id once, the window closes, and the registered list stays shown.
    EXPECT_EQ(opener_.ids, std::vector<std::string>{id});
    EXPECT_EQ(open_frame<CustomerFrm>(), nullptr);
    EXPECT_TRUE(list_->IsShown());
}

TEST_F(CustomerWindow, AccentedNamesAreUpperCasedAndAccentedNotesKeptWhole) {
    log_in("guia", {"customer_service_guide"});
    CustomerFrm *frame = open("");
    type_keys(frame->txtName, wxString::FromUTF8("muñoz josé"));
    EXPECT_EQ(frame->txtName->GetValue().utf8_string(), "MUÑOZ JOSÉ");
    {
        // The answer fills the note dialog and confirms it; any other dialog is cancelled.
        ModalAnswer note([](wxDialog *dialog) {
            auto *area = dynamic_cast<MTextArea *>(dialog);
            if (area == nullptr) return static_cast<int>(wxID_CANCEL);
            area->dialogText->ChangeValue(wxString::FromUTF8("Paga el miércoles, año nuevo"));
            return static_cast<int>(wxID_OK);
        });
        click(frame->btnNote);
    }
    click(frame->btnSave);
    const std::string id = db_.scalar("select max(id) from customers");
    // Both the upper-cased accented name and the note are stored whole as UTF-8.
    EXPECT_EQ(stored("name || '|' || note", id), "MUÑOZ JOSÉ|Paga el miércoles, año nuevo");

    // Reopening shows the stored text unchanged.
    CustomerFrm *shown = open(id);
    EXPECT_EQ(shown->txtName->GetValue().utf8_string(), "MUÑOZ JOSÉ");
    EXPECT_EQ(shown->txtNote->GetValue().utf8_string(), "Paga el miércoles, año nuevo");
}

TEST_F(CustomerWindow, TheCreditLimitIsStoredInCentsAndShownWithTwoDecimals) {
    log_in("root", {"admin"});
    const std::string id = insert_customer("name, max_debt, current_debt, current_debt_date",
                                           "'Beto', 0, 45.5, '2016-05-02 13:45:10'");
    CustomerFrm *frame = open(id);
    // An admin opening an existing customer gets three pages.
    EXPECT_EQ(frame->note->GetPageCount(), 3u);
    show_page(frame, frame->panel_credit_info);
    save_screenshot(frame, "customer_credit");
    // The stored debt is shown with two decimals and cannot be edited. The last payment time is
    // shown in the compact date-time form.
    EXPECT_EQ(frame->txtDebtAmount->GetValue(), "45.50");
    EXPECT_EQ(frame->txtLastPaymentDate->GetValue(), "20160502T134510");
    EXPECT_FALSE(frame->txtDebtAmount->IsEnabled());

    frame->txtCreditLimit->SetValue("1234.5");
    click(frame->btnSave);
    // printf fixes the stored value to two decimals for the comparison. The debt field, which
    // cannot be edited, keeps its value.
    EXPECT_EQ(stored("printf('%.2f', max_debt)", id), "1234.50");
    EXPECT_EQ(stored("printf('%.2f', current_debt)", id), "45.50") << "the debt is not written";

    frame = open(id);
    EXPECT_EQ(frame->txtCreditLimit->GetValue(), "1234.50");
    frame->txtCreditLimit->SetValue("");
    click(frame->btnSave);
    EXPECT_EQ(stored("max_debt", id), "0") << "an empty limit is no credit";
}

TEST_F(CustomerWindow, ABirthdayAfterTodayIsRefusedAndAStoredOneIsKeptWhenCleared) {
    log_in("root", {"admin"});
    const std::string id = insert_customer("name, birthday", "'Beto', '1975-12-01 00:00:00'");
    CustomerFrm *frame = open(id);
    // A stored birthday is shown as eight digits, year first, and passes the check unchanged.
    EXPECT_EQ(frame->txtBirthday->GetValue(), "19751201");
    leave(frame->txtBirthday);
    EXPECT_EQ(status_text(frame), "") << "the stored date passes the check";

    // Tomorrow, counted from the day the test runs, is always after today, so the check must
    // refuse it.
    const wxString tomorrow = (wxDateTime::Today() + wxDateSpan::Day()).Format("%Y%m%d");
    frame->txtBirthday->SetValue(tomorrow);
    leave(frame->txtBirthday);
    EXPECT_EQ(status_text(frame), "Fecha Invalida");
    // A refused date turns the field red as well as writing the status text.
    EXPECT_EQ(frame->txtBirthday->GetBackgroundColour(), wxColour("#FC0000"));
    click(frame->btnSave);
    EXPECT_EQ(open_frame<CustomerFrm>(), frame) << "a refused birthday is not saved";
    EXPECT_EQ(stored("birthday", id), "1975-12-01 00:00:00");

    // Clearing the field removes the error. Saving then writes the other changes and leaves the
    // stored birthday as it was.
    frame->txtBirthday->SetValue("");
    leave(frame->txtBirthday);
    EXPECT_EQ(status_text(frame), "");
    frame->txtName->SetValue("Alberto");
    click(frame->btnSave);
    EXPECT_EQ(stored("name || '|' || birthday", id), "Alberto|1975-12-01 00:00:00");
}

TEST_F(CustomerWindow, FieldsTakeOnlyWhatTheyHold) {
    log_in("root", {"admin"});
    CustomerFrm *frame = open("");
    // The phone field refuses letters but takes the dash.
    EXPECT_FALSE(lets_through(frame->txtHomePhone, 'a'));
    EXPECT_TRUE(lets_through(frame->txtHomePhone, '-'));
    EXPECT_TRUE(lets_through(frame->txtTin, '7'));
    EXPECT_FALSE(lets_through(frame->txtBirthday, '-'));
    EXPECT_FALSE(frame->txtLocation->IsEditable());
    // Twelve digits are accepted and the thirteenth refused, so the field holds at most twelve
    // characters.
    frame->txtMobilePhone->WriteText("123456789012");
    frame->txtMobilePhone->WriteText("3");
    EXPECT_EQ(frame->txtMobilePhone->GetValue(), "123456789012") << "a thirteenth digit is refused";
}

TEST_F(CustomerWindow, TheLocationIsPickedOrCheckedAndShownByItsNameAndTheNoteEdited) {
    log_in("root", {"admin"});
    // Inserts the location codes that the window looks up.
    insert_locations(db_);
    const std::string id = insert_customer("name, location", "'Beto', '010102'");
    CustomerFrm *frame = open(id);
    EXPECT_EQ(frame->txtLocation->GetValue(), "010102");
    // A stored code is shown with its description on the label.
    EXPECT_EQ(frame->lblLocationDesc->GetLabel(), "ASUNCION/CHACHAPO");
    {
        ModalAnswer picker([](wxDialog *dialog) {
            auto *locations = dynamic_cast<LocationsDlg *>(dialog);
            if (locations == nullptr) return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(dialog->GetTitle(), "Ubigeos");
            // Activating the first row picks it, as a double click would.
            activate_row(locations->lstItems, 0);
            return static_cast<int>(wxID_OK);
        });
        click(frame->btnLocation);
    }
    EXPECT_EQ(frame->txtLocation->GetValue(), "010101") << "10101 picked, six digits shown";
    EXPECT_EQ(frame->lblLocationDesc->GetLabel(), "CHACHAPOYAS/CHACH");

    // ChangeValue sends no text event, so only the key-up below triggers the check. One code turns
    // the field red and the other clears it.
    frame->txtLocation->ChangeValue("010100");
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = '0';
    up.SetEventObject(frame->txtLocation);
    frame->txtLocation->ProcessWindowEvent(up);
    EXPECT_EQ(frame->txtLocation->GetBackgroundColour(), wxColour("#FC0000"));
    frame->txtLocation->ChangeValue("010101");
    frame->txtLocation->ProcessWindowEvent(up);
    EXPECT_NE(frame->txtLocation->GetBackgroundColour(), wxColour("#FC0000"));

    {
        ModalAnswer note([](wxDialog *dialog) {
            auto *area = dynamic_cast<MTextArea *>(dialog);
            if (area == nullptr) return static_cast<int>(wxID_CANCEL);
            EXPECT_EQ(dialog->GetTitle(), "Notas del Proveedor");
            // Trailing spaces and the newline are trimmed from the note before it is shown and
            // stored.
            area->dialogText->ChangeValue("Paga los viernes  \n");
            return static_cast<int>(wxID_OK);
        });
        click(frame->btnNote);
    }
    EXPECT_EQ(frame->txtNote->GetValue(), "Paga los viernes");
    click(frame->btnSave);
    EXPECT_EQ(stored("location || '|' || note", id), "010101|Paga los viernes");
}

TEST_F(CustomerWindow, WithoutTheRoleSaveIsDisabledAndRefusedAnyway) {
    log_in("caja", {"cashier"});
    const std::string id = insert_customer("name", "'Beto'");
    CustomerFrm *frame = open(id);
    // Without a role that may change customers, Save is disabled. The click below still gets an
    // Error box and changes nothing.
    EXPECT_FALSE(frame->btnSave->IsEnabled());
    MessageBoxes boxes;
    frame->txtName->SetValue("Otro");
    click(frame->btnSave);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Error");
    EXPECT_EQ(stored("name", id), "Beto");
    EXPECT_EQ(open_frame<CustomerFrm>(), frame);
}

TEST_F(CustomerWindow, AFailedSaveShowsTheErrorAndKeepsWhatWasTyped) {
    log_in("root", {"admin"});
    const std::string id = insert_customer("name", "'Beto'");
    // The trigger aborts every update of customers, so saving an existing customer fails in the
    // database.
    db_.exec("create trigger no_changes before update on customers begin select raise(abort, "
             "'locked'); end");
    CustomerFrm *frame = open(id);
    frame->txtName->SetValue("Alberto");
    MessageBoxes boxes;
    // The failure's output on standard error is captured and discarded.
    testing::internal::CaptureStderr();
    click(frame->btnSave);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // One box shows the error text. The window stays open with the typed name, and the opener
    // hears no id.
    EXPECT_EQ(boxes.shown[0].text, "No se pudo grabar el cliente (error 294)");
    EXPECT_EQ(open_frame<CustomerFrm>(), frame);
    EXPECT_EQ(frame->txtName->GetValue(), "Alberto");
    EXPECT_TRUE(opener_.ids.empty());
}

TEST_F(CustomerWindow, AnEmptyNameIsRefusedOnTheStatusBar) {
    log_in("root", {"admin"});
    CustomerFrm *frame = open("");
    click(frame->btnSave);
    // Saving with an empty name writes the refusal on the status bar, which must fit along with
    // the title, and inserts nothing.
    EXPECT_EQ(status_text(frame), "The field 'razon social' is empty");
    EXPECT_TRUE(status_text_fits(frame));
    EXPECT_TRUE(title_fits(frame));
    EXPECT_EQ(db_.scalar("select count(*) from customers"), "0");
}

// A customer with a sale on credit and a debt payment on the log.
class CustomerDebtLog : public CustomerWindow {
  protected:
    CustomerDebtLog() {
        // The customer owes 25. The ledger records a debt of 45 from receipt 40, then a payment of
        // 20 on receipt 41 that brings it to 25, matching current_debt.
        id_ = insert_customer("name, current_debt", "'Marta', 25");
        db_.exec("insert into receipts (id, cash_id, type, date, document_id, customer_id, "
                 "is_biz_cash, status, created_by) values "
                 "(40, 1, '1', '2024-03-01', 9, " +
                 id_ +
                 ", 0, 'C', 1), "
                 "(41, 1, '7', '2024-03-02', 0, " +
                 id_ + ", 0, 'C', 1)");
        db_.exec("insert into payments (receipt_id, type, total, status) values (40, '13', 45, "
                 "'C'), (41, '1', 20, 'C')");
        db_.exec("insert into customer_debt_balances (customer_id, receipt_id, payment_id, "
                 "debt_amount, debt_balance, type, created_by, created_at) values "
                 "(" +
                 id_ +
                 ", 40, 1, 0, 45, '1', 1, '2024-03-01 10:00:00'), "
                 "(" +
                 id_ + ", 41, null, 45, 25, '3', 1, '2024-03-02 10:00:00')");
    }

    // Right-clicks row `row` of the log, answering the question with `answer`.
    std::vector<shown_message> right_click(CustomerFrm *frame, int row, int answer) {
        // Yes/no questions get the given answer and any other box gets OK; every box shown is
        // returned.
        MessageBoxes boxes([answer](const shown_message &m) {
            return m.style & wxYES_NO ? answer : static_cast<int>(wxID_OK);
        });
        // A right click on the row's cell in column 1 is sent straight to the grid.
        wxGridEvent event(frame->debtLogGrid->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK,
                          frame->debtLogGrid, row, 1);
        frame->debtLogGrid->ProcessWindowEvent(event);
        gui_pump_events();
        return boxes.shown;
    }
    std::string ledger() {
        // Lists each ledger row as type:balance, so a reversal shows up as an extra entry.
        return db_.scalar("select group_concat(type || ':' || printf('%.2f', debt_balance), ' ') "
                          "from customer_debt_balances");
    }
    static std::string cell(CustomerFrm *frame, int row, int column) {
        return frame->debtLogGrid->GetCellValue(row, column).utf8_string();
    }

    std::string id_;
};

TEST_F(CustomerDebtLog, TheLogShowsNewestFirstAndAPaymentIsRevertedOnce) {
    log_in("guia", {"customer_service_guide"});
    CustomerFrm *frame = open(id_);
    show_page(frame, frame->panel_log);
    save_screenshot(frame, "customer_debt_log");
    ASSERT_EQ(frame->debtLogGrid->GetNumberRows(), 2);
    // Column 5 is headed qty, and column 6 shows the ledger type.
    EXPECT_EQ(frame->debtLogGrid->GetColLabelValue(5), "qty");
    // Newest first: row 0 is the type 3 payment, shown as -20, and row 1 is the type 1 sale entry.
    EXPECT_EQ(cell(frame, 0, 6) + " " + cell(frame, 0, 5), "3 -20");
    EXPECT_EQ(cell(frame, 1, 6), "1");

    // The sale entry is not a payment, so it is refused without asking.
    auto shown = right_click(frame, 1, wxID_YES);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "No es un recibo de pago pendiente de ser revertido.");
    EXPECT_EQ(shown[0].caption, "Confirmar ?");

    shown = right_click(frame, 0, wxID_NO);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Revertir Ultimo Pago?");
    EXPECT_EQ(ledger(), "1:45.00 3:25.00") << "answered No";

    // Answering Yes adds a type 4 entry that returns the balance to 45 and sets current_debt back.
    // It also reloads the log with the new entry on top and selects that entry.
    shown = right_click(frame, 0, wxID_YES);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "Pago fue revertido.");
    EXPECT_EQ(ledger(), "1:45.00 3:25.00 4:45.00");
    EXPECT_EQ(stored("printf('%.2f', current_debt)", id_), "45.00");
    ASSERT_EQ(frame->debtLogGrid->GetNumberRows(), 3) << "the log reloaded";
    EXPECT_EQ(cell(frame, 0, 6), "4");
    EXPECT_TRUE(frame->debtLogGrid->IsInSelection(0, 0));

    // Row 1 is now the reverted payment, which is refused a second reversal, with no change to the
    // ledger.
    shown = right_click(frame, 1, wxID_YES);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "El pago no puede ser revertido 2 veces.");
    EXPECT_EQ(ledger(), "1:45.00 3:25.00 4:45.00");
}

TEST_F(CustomerDebtLog, SomebodyWhoMayNotChangeCustomersCannotRevertAPayment) {
    // The cashier and supervisor roles are not enough; the refusal comes as an error box, and the
    // ledger stays as set up.
    log_in("caja", {"cashier", "supervisor"});
    CustomerFrm *frame = open(id_);
    show_page(frame, frame->panel_log);
    const auto shown = right_click(frame, 0, wxID_YES);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[0].text,
              "Solo un administrador o un guia de atencion al cliente puede revertir pagos");
    EXPECT_EQ(ledger(), "1:45.00 3:25.00");
}

} // namespace
