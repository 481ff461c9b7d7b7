/*
 * Drives the payment window through its controls. Each test logs a user in, opens a PaymentFrm of
 * one payment kind over a plain menu frame, types an amount and a note, clicks Save or Cancel, and
 * then checks the window, its status text and the payments and receipts rows in the test database.
 * `open` must run before `save`, because `save` reaches the window's own fields. The menu frame is
 * kept in `menu_` so Cancel can be checked against it.
 */
#include "cash/PaymentFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "cash/cash_labels.h"
#include "cash/cash_window_test.h"

namespace {

// Fixture for the payment window; `menu_` holds the frame that `open` last created.
class PaymentWindow : public CashWindowTest {
  protected:
    // The menu frame is created and handed to frm_mngr_add before the payment window exists. That
    // gives Cancel a frame to return to, which CancelReturnsToTheMenu checks by hiding it first.
    PaymentFrm *open(inv_payment_frm_enum kind, const char *title) {
        menu_ = new wxFrame(nullptr, wxID_ANY, "Caja");
        frm_mngr_add(menu_);
        auto *frame = new PaymentFrm(nullptr, wxID_ANY, title, kind);
        show_until_painted(frame);
        return frame;
    }

    // Types into both fields and then saves. The note goes through FromUTF8, so non-ASCII notes
    // arrive intact; its default of "" leaves the note empty.
    void save(PaymentFrm *frame, const char *amount, const char *note = "") {
        type_text(frame->txtAmount, amount);
        type_text(frame->txtNote, wxString::FromUTF8(note));
        click(frame->btnSave);
    }

    // Returned as text from the scalar query. In the first test, each successful save of any of
    // the three kinds adds one row.
    std::string receipts_of_type_6() {
        return db_.scalar("select count(*) from receipts where type = 6");
    }

    wxFrame *menu_ = nullptr;
};

// A single test opens and saves three windows in turn, so `stored` counts receipts across all of
// them. Input amounts are stored positive, while output and withdrawal amounts are stored
// negative. For example, "20.5" typed in the output kind becomes type 9 with total -20.50.
TEST_F(PaymentWindow, EachKindStoresTwoDecimalsWithTheSignOfItsType) {
    log_in("caja", {"cashier"});
    const struct {
        inv_payment_frm_enum kind;
        const char *typed;
        const char *type;
        const char *stored;
    } cases[] = {
        {invINPUT_PAYMENT_OPERATION, "15", "8", "15.00"},
        {invOUTPUT_PAYMENT_OPERATION, "20.5", "9", "-20.50"},
        {invWITHDRAWAL_PAYMENT_OPERATION, "7.25", "10", "-7.25"},
    };
    int stored = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        PaymentFrm *frame = open(c.kind, "Gastos");
        if (c.kind == invOUTPUT_PAYMENT_OPERATION) save_screenshot(frame, "cash-payment");
        save(frame, c.typed, "luz");
        // A saved payment closes its window, so the next pass of the loop opens a new one rather
        // than reusing it.
        EXPECT_EQ(open_frame<PaymentFrm>(), nullptr) << "a saved payment closes the window";
        ++stored;
        EXPECT_EQ(receipts_of_type_6(), std::to_string(stored));
        // Takes the newest payment by id; printf rounds the total to two places so "15" compares
        // as "15.00".
        EXPECT_EQ(
            db_.scalar(
                "select p.type || ' ' || printf('%.2f', p.total) || ' ' || p.notes from payments p "
                "order by p.id desc limit 1"),
            std::string(c.type) + " " + c.stored + " luz");
    }
}

// `typed` sends keystrokes through the field's key filtering, while `left` sets the value and then
// sends a kill-focus event. The first checks the input rule and the second the reformatting on
// leaving.
TEST_F(PaymentWindow, TheAmountTakesTwoDecimalsNoSignAndIsWrittenWithTwoDecimalsOnLeaving) {
    log_in("caja", {"cashier"});
    PaymentFrm *frame = open(invOUTPUT_PAYMENT_OPERATION, "Gastos");
    const auto typed = [frame](const char *keys) {
        // ChangeValue empties the field without a text event, so each keystroke sequence starts
        // from nothing.
        frame->txtAmount->ChangeValue("");
        type_keys(frame->txtAmount, keys);
        return frame->txtAmount->GetValue().utf8_string();
    };
    const auto left = [frame](const char *keys) {
        frame->txtAmount->ChangeValue(keys);
        wxFocusEvent focus(wxEVT_KILL_FOCUS, frame->txtAmount->GetId());
        focus.SetEventObject(frame->txtAmount);
        frame->txtAmount->ProcessWindowEvent(focus);
        gui_pump_events();
        return frame->txtAmount->GetValue().utf8_string();
    };
    // A third decimal is dropped ("1.234" → "1.23"), a second dot is ignored, and a minus or
    // letters are not taken ("-5a" → "5"). On leaving, a lone "." becomes "0.00".
    EXPECT_EQ(typed("1.234"), "1.23");
    EXPECT_EQ(typed("1.."), "1.");
    EXPECT_EQ(typed("-5a"), "5");
    EXPECT_EQ(left("."), "0.00");
    EXPECT_EQ(left("12.5"), "12.50");
    save(frame, "12.5", "agua");
    EXPECT_EQ(db_.scalar("select printf('%.2f', total) from payments"), "-12.50");
}

// The same window serves every case because a refused save leaves it open. "0.004", being under a
// cent, is refused as zero is.
TEST_F(PaymentWindow, AmountsOfZeroOrNothingAreRefusedAndStoreNothing) {
    log_in("caja", {"cashier"});
    PaymentFrm *frame = open(invOUTPUT_PAYMENT_OPERATION, "Gastos");
    const std::pair<const char *, const char *> cases[] = {
        {"", "Monto no puede ser vacio!"},
        {"0", MSG_CASH_AMOUNT_ABOVE_ZERO},
        {"0.00", MSG_CASH_AMOUNT_ABOVE_ZERO},
        {"0.004", MSG_CASH_AMOUNT_ABOVE_ZERO},
    };
    for (const auto &[typed, message] : cases) {
        SCOPED_TRACE(typed);
        save(frame, typed);
        EXPECT_EQ(status_text(frame), message);
        EXPECT_EQ(open_frame<PaymentFrm>(), frame);
    }
    EXPECT_EQ(receipts_of_type_6(), "0");
}

TEST_F(PaymentWindow, RefusedSaveShowsTheErrorAndKeepsWhatWasTyped) {
    // ModalAnswer answers the one modal dialog with OK and counts how often it appeared. The test
    // then expects the failure status, the typed values still in place, and no rows written.
    log_in("nadie", {}); // no cashier role: no cash to book on
    PaymentFrm *frame = open(invINPUT_PAYMENT_OPERATION, "Ingresos");
    ModalAnswer answer([](wxDialog *) { return wxID_OK; });
    save(frame, "12", "caja chica");
    EXPECT_EQ(answer.shown(), 1);
    EXPECT_EQ(status_text(frame), MSG_CASH_NOT_SAVED);
    EXPECT_EQ(frame->txtAmount->GetValue(), "12");
    EXPECT_EQ(frame->txtNote->GetValue(), "caja chica");
    EXPECT_EQ(receipts_of_type_6(), "0");
    EXPECT_EQ(db_.scalar("select count(*) from payments"), "0");
}

// No user is logged in here; Cancel closes the payment window and shows again the menu hidden just
// before.
TEST_F(PaymentWindow, CancelReturnsToTheMenu) {
    PaymentFrm *frame = open(invWITHDRAWAL_PAYMENT_OPERATION, "Retiros");
    menu_->Hide();
    click(frame->btnCancel);
    EXPECT_EQ(open_frame<PaymentFrm>(), nullptr);
    EXPECT_TRUE(menu_->IsShown());
}

} // namespace
