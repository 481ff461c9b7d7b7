/*
 * Drives the till window, CloseCashFrm, over a retail-seller fixture whose till holds in-force
 * sales, an expense, a debt payment and an annulled sale. Each figure, row and details dialog can
 * then be checked against sums worked out by hand. The close and transfer tests read the resulting
 * type '9' transfer receipts back through transfers(), and the session's state through
 * till_closed_by(). Other tests alter the rows by SQL before open() to reach card-only, closed,
 * refused and non-retail cases.
 */
#include "cash/CloseCashFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "cash/cash_labels.h"
#include "cash/cash_window_test.h"
#include "dialogs/ShowQueryDlg.h"
#include "lists/list_test_support.h"
#include "foundation/registry/app_context.h"
#include "operations/cash/contr_cash.h"

namespace {

// Returns a host name other than the one the till session was opened on. It is installed as the
// host name source so that closing happens on another machine.
std::string other_host() {
    return "caja-2";
}

// Retail-seller mode: a business cash opened on an initial balance of 1500.00
// and a cashier's till on it holding a cash sale of 118.00, a card sale of
// 59.00, an expense of 20.00, a debt payment of 30.00 and an annulled sale.
class TillWindow : public CashWindowTest {
  protected:
    // The executive sets the balance before the cashier's cash id is fetched, which is expected to
    // yield a till id. biz_ then names the business cash still open.
    TillWindow() {
        app_context_current()->mode = ea_RETAILSELLER;
        log_in("jefa", {"cashier_executive"});
        Err err = 0;
        EXPECT_EQ(contr_cash_init_biz_cash_balance(1500.00, credentials(), &err), 1);
        log_in("caja", {"cashier"});
        const char *till = contr_cash_get_cash_id(credentials(), &err);
        EXPECT_TRUE(till);
        till_ = till ? till : "";
        biz_ = db_.scalar("select id from biz_cashes where updated_by is null");
        // Each sale is a sale document plus a type '1' receipt on the till. The third sale is
        // annulled, so its 100 and its 15.25 of tax must never show.
        sale("118", "18", "C", "1");
        sale("59", "9", "C", "14");
        sale("100", "15.25", "A", "1");
        // Two receipts without a document: a payment of -20, and a cash payment of 30 on a type
        // '7' receipt.
        receipt("6", "C", "0", "9", "-20");
        receipt("7", "C", "0", "1", "30");
    }

    void receipt(const char *type, const char *status, const std::string &document,
                 const char *payment_type, const char *total) {
        // The payment finds its receipt through max(id), so it must follow the receipt's insert.
        // Both get the same status.
        db_.exec(std::string("insert into receipts (cash_id, type, date, document_id, "
                             "is_biz_cash, status) values (") +
                 till_ + ", '" + type + "', '2024-03-01', " + document + ", 0, '" + status + "')");
        db_.exec(std::string("insert into payments (receipt_id, type, total, status) values "
                             "((select max(id) from receipts), '") +
                 payment_type + "', " + total + ", '" + status + "')");
    }

    void sale(const char *total, const char *vat, const char *status, const char *payment_type) {
        db_.exec(std::string("insert into sale_documents (customer_id, date, derived_vat, "
                             "derived_total, status) values (1, '2024-03-01', ") +
                 vat + ", " + total + ", '" + status + "')");
        // The receipt points at the sale document just inserted, which is again found by max(id).
        receipt("1", status, db_.scalar("select max(id) from sale_documents"), payment_type, total);
    }

    CloseCashFrm *open() {
        menu_ = new wxFrame(nullptr, wxID_ANY, "Caja");
        frm_mngr_add(menu_);
        auto *frame = new CloseCashFrm(nullptr, wxID_ANY, "Ver Caja");
        show_until_painted(frame);
        return frame;
    }

    // The transfer payments, sent first: "cash:is_biz_cash:type:total".
    std::string transfers() {
        // Only receipts of type '9' are read, ordered by payment type, so the till's leg always
        // comes before the business cash's: 19 before 20.
        return db_.scalar("select ifnull(group_concat(line, ' '), '') from (select r.cash_id || "
                          "':' || r.is_biz_cash || ':' || p.type || ':' || printf('%.2f', "
                          "p.total) as line from receipts r join payments p on p.receipt_id = "
                          "r.id where r.type = '9' order by p.type)");
    }

    std::string till_closed_by() {
        // Gives 'open' while updated_by is null, and otherwise the closing user's id.
        return db_.scalar("select ifnull(updated_by, 'open') from pos_terminals where id = " +
                          till_);
    }

    std::string till_;
    std::string biz_;
    wxFrame *menu_ = nullptr;
};

TEST_F(TillWindow, ShowsItsFiguresEachCountedOnItsOwn) {
    CloseCashFrm *frame = open();
    save_screenshot(frame, "cash-till");
    EXPECT_EQ(frame->txtTransfers->GetValue(), "3");
    // Money is 118 + 30 - 20 = 128.00 of cash payments in force. Net is (118-18) + (59-9) =
    // 150.00, taxes are 18 + 9 = 27.00 and the total is 118 + 59 = 177.00, counting only the two
    // sales in force.
    EXPECT_EQ(frame->txtMoney->GetValue(), "128.00");
    EXPECT_EQ(frame->txtSales->GetValue(), "2");
    EXPECT_EQ(frame->txtNet->GetValue(), "150.00");
    EXPECT_EQ(frame->txtTaxes->GetValue(), "27.00");
    EXPECT_EQ(frame->txtTotal->GetValue(), "177.00");
    EXPECT_TRUE(frame->btnClose->IsEnabled());
    EXPECT_TRUE(frame->btnDoTransfers->IsShown());
    // The debt payment comes last, in its own row; no row shows the annulled sale's 100.
    const int rows = frame->lstPayments->GetItemCount();
    ASSERT_GE(rows, 3);
    EXPECT_EQ(frame->lstPayments->GetItemText(rows - 1, 1), "30.00");
    // No row may merge the annulled 100 into the cash row's 118, which would give 218.00.
    for (int i = 0; i < rows; ++i)
        EXPECT_NE(frame->lstPayments->GetItemText(i, 1), "218.00");
}

TEST_F(TillWindow, CardOnlyTillStillShowsItsSales) {
    // Annuls every non-sale receipt and every receipt paid in cash, leaving only the card sale: no
    // money, one sale, and 59 - 9 = 50.00 net.
    db_.exec("update receipts set status = 'A' where type <> '1' or id in (select r.id from "
             "receipts r join payments p on p.receipt_id = r.id where p.type = '1')");
    CloseCashFrm *frame = open();
    EXPECT_EQ(frame->txtTransfers->GetValue(), "");
    EXPECT_EQ(frame->txtMoney->GetValue(), "0.00");
    EXPECT_EQ(frame->txtSales->GetValue(), "1");
    EXPECT_EQ(frame->txtNet->GetValue(), "50.00");
    EXPECT_EQ(frame->txtTaxes->GetValue(), "9.00");
    EXPECT_EQ(frame->txtTotal->GetValue(), "59.00");
}

TEST_F(TillWindow, ClosingMovesTheCashToTheBusinessCashOnce) {
    CloseCashFrm *frame = open();
    ModalAnswer yes([](wxDialog *) { return wxID_YES; });
    click(frame->btnClose);
    EXPECT_EQ(status_text(frame), MSG_CASH_OPERATION_SAVED);
    EXPECT_FALSE(frame->btnClose->IsEnabled());
    // The till's 128.00 leaves it as a type 19 payment of -128.00 and enters the business cash as
    // type 20. The session is closed with 2 sales recorded.
    EXPECT_EQ(transfers(), till_ + ":0:19:-128.00 " + biz_ + ":1:20:128.00");
    EXPECT_NE(till_closed_by(), "open");
    EXPECT_EQ(db_.scalar("select sales_number from pos_terminals where id = " + till_), "2");

    // A second press finds the till closed: nothing moves again.
    frame->btnClose->Enable();
    click(frame->btnClose);
    EXPECT_EQ(status_text(frame), MSG_CASH_OPERATION_NOT_SAVED);
    EXPECT_EQ(db_.scalar("select count(*) from receipts where type = '9'"), "2");
}

TEST_F(TillWindow, OutsideRetailModeClosingMovesNoMoney) {
    // In store mode the transfer button is hidden, and closing, though saved, creates no transfer
    // receipts.
    app_context_current()->mode = ea_STORE;
    CloseCashFrm *frame = open();
    EXPECT_FALSE(frame->btnDoTransfers->IsShown());
    ModalAnswer yes([](wxDialog *) { return wxID_YES; });
    click(frame->btnClose);
    EXPECT_EQ(status_text(frame), MSG_CASH_OPERATION_SAVED);
    EXPECT_EQ(transfers(), "");
    EXPECT_NE(till_closed_by(), "open");
}

TEST_F(TillWindow, ClosedSessionShowsWithCloseDisabled) {
    // The session is already closed, so close is disabled and the end time shows in compact ISO
    // form. The figures are still counted.
    db_.exec("update pos_terminals set updated_by = 1, sales_number = 2, updated_at = "
             "'2024-03-01 20:15:00'");
    CloseCashFrm *frame = open();
    EXPECT_FALSE(frame->btnClose->IsEnabled());
    EXPECT_EQ(frame->txtEnd->GetValue(), "20240301T201500");
    EXPECT_EQ(frame->txtMoney->GetValue(), "128.00");
}

TEST_F(TillWindow, CloseRefusedOnAnotherHostMovesNothingAndSaysWhyNotAnEarlierReason) {
    CloseCashFrm *frame = open();
    // From here on the host looks different. The error record already holds an unrelated error,
    // which the refusal must replace rather than show.
    inv_pos_terminal_set_host_name_source(&other_host);
    inv_error_bean_t record = objects_get_error_bean(db_.objects());
    inv_error_bean_set_data(record, contrCashErrSupervisorDoesNotHaveAnOpenedCash, nullptr,
                            "the user=Ana needs an opened cash for using.");
    MessageBoxes boxes(wxID_YES);
    click(frame->btnClose);
    EXPECT_EQ(status_text(frame), MSG_CASH_OPERATION_NOT_SAVED);
    EXPECT_EQ(transfers(), "");
    EXPECT_EQ(till_closed_by(), "open");
    // The second box must carry the host check's error 281, naming the host the session was opened
    // on.
    ASSERT_EQ(boxes.shown.size(), 2u); // the question, then the refusal
    EXPECT_EQ(boxes.shown[1].caption, "Error");
    EXPECT_EQ(boxes.shown[1].text, "the till session is closed only on the machine caja-1 and by "
                                   "the user that opened it\n (error 281)");
    EXPECT_EQ(inv_error_bean_get_number(record), 0) << "the record is cleared once shown";
}

TEST_F(TillWindow, CloseIntoAClosedBusinessCashMovesNothing) {
    // With the business cash closed, the close is refused and the till stays open with nothing
    // moved.
    db_.exec("update biz_cashes set updated_by = 1 where id = " + biz_);
    CloseCashFrm *frame = open();
    ModalAnswer answer([](wxDialog *) { return wxID_YES; });
    click(frame->btnClose);
    EXPECT_EQ(status_text(frame), MSG_CASH_OPERATION_NOT_SAVED);
    EXPECT_EQ(transfers(), "");
    EXPECT_EQ(till_closed_by(), "open");
}

TEST_F(TillWindow, AnsweringNoChangesNothing) {
    CloseCashFrm *frame = open();
    ModalAnswer no([](wxDialog *) { return wxID_NO; });
    click(frame->btnClose);
    EXPECT_EQ(transfers(), "");
    EXPECT_EQ(till_closed_by(), "open");
}

TEST_F(TillWindow, TransferTakesAtMostTheTillsCash) {
    CloseCashFrm *frame = open();
    wxString typed;
    ModalAnswer amount([&typed](wxDialog *dialog) {
        static_cast<wxTextEntryDialog *>(dialog)->SetValue(typed);
        return wxID_OK;
    });
    // Amounts above the till's 128.00, and zero in both spellings, are each refused without a
    // transfer.
    for (const char *refused : {"128.01", "0", "0.00"}) {
        typed = refused;
        click(frame->btnDoTransfers);
        EXPECT_EQ(transfers(), "") << refused;
    }
    typed = "128.00";
    click(frame->btnDoTransfers);
    EXPECT_EQ(transfers(), till_ + ":0:19:-128.00 " + biz_ + ":1:20:128.00");
    EXPECT_EQ(frame->txtMoney->GetValue(), "0.00");
    EXPECT_EQ(frame->txtTransfers->GetValue(), "4");
    // The business cash's type-20 payment names as its document the receipt of the till's type-19
    // payment, which links the two legs.
    EXPECT_EQ(db_.scalar("select document_id from payments where type = '20'"),
              db_.scalar("select receipt_id from payments where type = '19'"));
}

// The "total" column of the details dialog that `act` opens; "no dialog" when
// none opens.
std::string details_totals(const std::function<void()> &act) {
    // Stays "no dialog" when `act` opens none. Otherwise each row gives its first cell and its
    // value in the column labelled "total", as first:total, space-joined.
    std::string totals = "no dialog";
    ModalAnswer answer([&totals](wxDialog *dialog) {
        InvDBGrid *grid = static_cast<ShowQueryDlg *>(dialog)->m_grid;
        totals.clear();
        for (int col = 0; col < grid->GetNumberCols(); ++col)
            if (grid->GetColLabelValue(col) == "total")
                for (int row = 0; row < grid->GetNumberRows(); ++row)
                    totals += (row ? " " : "") + grid->GetCellValue(row, 0).ToStdString() + ":" +
                              grid->GetCellValue(row, col).ToStdString();
        return wxID_CANCEL;
    });
    act();
    return totals;
}

void right_click_row(wxListCtrl *list, long row) {
    // Sends a synthetic right click on `row` through the list's handler, so the window's bindings
    // run as they would for a real click.
    wxListEvent event(wxEVT_LIST_ITEM_RIGHT_CLICK, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    list->GetEventHandler()->ProcessEvent(event);
}

TEST_F(TillWindow, RowDetailsListThePaymentsTheRowSums) {
    // Activating the card row shows the card type's name, given here as a fixed string. A right
    // click shows the payment type's name from the lookup table, and a right click on the cash row
    // opens nothing.
    db_.exec("update payments set card_type_id = 2 where type = '14'");
    CloseCashFrm *frame = open();
    wxListCtrl *list = frame->lstPayments;
    const auto row_of = [list](const wxString &sum) {
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 1) == sum) return i;
        ADD_FAILURE() << "no row sums " << sum;
        return 0;
    };
    const std::string cash = db_.scalar("select name from lut_payment_types where id = 1");
    const std::string card = db_.scalar("select name from lut_payment_types where id = 14");
    // The cash row leaves out the debt payment (its own row) and the annulled sale.
    EXPECT_EQ(details_totals([&] { activate_row(list, row_of("118.00")); }), cash + ":118.00");
    // The last row is the debt payment: 30.00 of cash in a row of its own.
    EXPECT_EQ(details_totals([&] { activate_row(list, list->GetItemCount() - 1); }),
              cash + ":30.00");
    EXPECT_EQ(details_totals([&] { activate_row(list, row_of("59.00")); }), "MASTERCARD:59.00");
    EXPECT_EQ(details_totals([&] { right_click_row(list, row_of("59.00")); }), card + ":59.00");
    EXPECT_EQ(details_totals([&] { right_click_row(list, row_of("118.00")); }), "no dialog");
}

TEST_F(TillWindow, ModalUseShowsOnlyCancel) {
    inv_pos_terminal_t chosen = inv_pos_terminal_alloc(db_.conn());
    ASSERT_EQ(inv_pos_terminal_load(chosen, till_.c_str()), 1);
    // The loaded terminal is put in the registry under the terminal's key before the window is
    // built. Built with this caption-only style, the window then shows Cancel alone and that
    // session's 128.00.
    objects_change(db_.objects(), objects_key(&inv_pos_terminal_free), chosen,
                   objects_killer<&inv_pos_terminal_free>);
    auto *frame = new CloseCashFrm(nullptr, wxID_ANY, "POS TERMINAL", wxDefaultPosition,
                                   wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    EXPECT_FALSE(frame->btnClose->IsShown());
    EXPECT_FALSE(frame->btnDoTransfers->IsShown());
    EXPECT_FALSE(frame->btnPrint->IsShown());
    EXPECT_TRUE(frame->btnCancel->IsShown());
    EXPECT_EQ(frame->txtMoney->GetValue(), "128.00");
    // The window is never shown: it is destroyed, and the pending deletion runs while events are
    // pumped.
    frame->Destroy();
    gui_pump_events();
}

} // namespace
