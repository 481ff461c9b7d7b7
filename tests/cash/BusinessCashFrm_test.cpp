/*
 * Drives the business-cash window in retail-seller mode against a seeded database. The fixture
 * opens a business cash on a starting balance and a cashier's till on it. Each test opens the
 * window with a plain frame already on the frame stack, then checks its figures, its transfers to
 * the till, its details dialog, its teller view and its close. Modal lists and dialogs are
 * answered by drivers installed before the click that opens them, and results are read back
 * through db_ by SQL.
 */
#include "cash/BusinessCashFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "cash/CloseCashFrm.h"
#include "cash/cash_labels.h"
#include "cash/cash_window_test.h"
#include "entities/money/inv_biz_cash.h"
#include "dialogs/ShowQueryDlg.h"
#include "lists/list_test_support.h"
#include "foundation/registry/app_context.h"
#include "lists/ListUIFrame.h"
#include "operations/cash/contr_cash.h"

namespace {

// Retail-seller mode: a business cash opened on an initial balance of
// 1500.00, with a cashier's till open on it and an annulled income of 999.00.
class BusinessCashWindow : public CashWindowTest {
  protected:
    // The order matters. The executive sets the balance first, and biz_ is read only once the
    // cashier holds a till, picking the business cash still open. Another executive is logged in
    // last, so every test runs the window as an executive.
    BusinessCashWindow() {
        app_context_current()->mode = ea_RETAILSELLER;
        log_in("jefa", {"cashier_executive"});
        Err err = 0;
        EXPECT_EQ(contr_cash_init_biz_cash_balance(1500.00, credentials(), &err), 1);
        log_in("caja", {"cashier"});
        const char *till = contr_cash_get_cash_id(credentials(), &err);
        till_ = till ? till : "";
        biz_ = db_.scalar("select id from biz_cashes where updated_by is null");
        // The receipt and its payment both carry status 'A', so the totals must leave this 999.00
        // out. The payment finds its receipt through max(id), so the two inserts must stay in this
        // order.
        db_.exec("insert into receipts (cash_id, type, date, document_id, is_biz_cash, status) "
                 "values (" +
                 biz_ + ", '6', '2024-03-01', 0, 1, 'A')");
        db_.exec("insert into payments (receipt_id, type, total, status) values ((select "
                 "max(id) from receipts), '8', 999, 'A')");
        log_in("jefa2", {"cashier_executive"});
    }

    BusinessCashFrm *open() {
        menu_ = new wxFrame(nullptr, wxID_ANY, "Caja");
        frm_mngr_add(menu_);
        auto *frame = new BusinessCashFrm(nullptr, wxID_ANY, "Ver Caja");
        show_until_painted(frame);
        return frame;
    }

    // Transfers `typed` to the only open till, through its pick list.
    void transfer(BusinessCashFrm *frame, const char *typed) {
        // The pick list is accepted with its own OK, and the amount dialog is given `typed`. Both
        // drivers must exist before the click, and the count of 1 checks that the list opened
        // exactly once.
        ModalFrameDriver pick(
            [](wxFrame *list) { click(static_cast<ListUIFrame *>(list)->btnOk); });
        ModalAnswer amount([typed](wxDialog *dialog) {
            static_cast<wxTextEntryDialog *>(dialog)->SetValue(typed);
            return wxID_OK;
        });
        click(frame->btnDoTransfers);
        EXPECT_EQ(pick.driven(), 1);
    }

    std::string received_by_till() {
        // Lists every type '20' payment on the till's own non-business receipts, comma-joined with
        // two decimals. It gives the empty string when there are none.
        return db_.scalar("select ifnull(group_concat(printf('%.2f', p.total)), '') from "
                          "payments p join receipts r on p.receipt_id = r.id where r.cash_id = " +
                          till_ + " and r.is_biz_cash = 0 and p.type = '20'");
    }

    std::string till_;
    std::string biz_;
    wxFrame *menu_ = nullptr;
};

TEST_F(BusinessCashWindow, TotalsCountOnlyReceiptsInForce) {
    BusinessCashFrm *frame = open();
    save_screenshot(frame, "cash-business");
    // The balance and the total both show 1500.00, with no operations and no rows: the annulled
    // 999.00 counts nowhere.
    EXPECT_EQ(frame->txtInitBalance->GetValue(), "1500.00");
    EXPECT_EQ(frame->txtOperations->GetValue(), "");
    EXPECT_EQ(frame->txtTotal->GetValue(), "1500.00");
    EXPECT_EQ(frame->lstPayments->GetItemCount(), 0);
    EXPECT_TRUE(frame->btnClose->IsEnabled());
    EXPECT_TRUE(frame->GetTitle().StartsWith("Ver Caja " + biz_ + " "));
}

TEST_F(BusinessCashWindow, WithoutAnyBusinessCashShowsNothingToAct) {
    // With nothing to load, the checks below also show that no business cash object was left
    // registered.
    db_.exec("delete from biz_cashes");
    BusinessCashFrm *frame = open();
    EXPECT_FALSE(frame->btnClose->IsEnabled());
    EXPECT_FALSE(frame->btnDoTransfers->IsEnabled());
    EXPECT_EQ(frame->txtTotal->GetValue(), "");
    EXPECT_EQ(frame->GetTitle(), "Ver Caja");
    EXPECT_EQ(objects_get<&inv_biz_cash_free>(db_.objects()), nullptr);
}

TEST_F(BusinessCashWindow, TransferOfTheWholeTotalIsAcceptedOneCentMoreIsNot) {
    BusinessCashFrm *frame = open();
    // One cent above the 1500.00 total is refused, and nothing reaches the till. The exact total
    // then drains it to 0.00 and shows as one operation, whose row is negative at -1500.00.
    transfer(frame, "1500.01");
    EXPECT_EQ(received_by_till(), "");
    transfer(frame, "1500.00");
    EXPECT_EQ(received_by_till(), "1500.00");
    EXPECT_EQ(frame->txtTotal->GetValue(), "0.00");
    EXPECT_EQ(frame->txtOperations->GetValue(), "1");
    ASSERT_EQ(frame->lstPayments->GetItemCount(), 1);
    EXPECT_EQ(frame->lstPayments->GetItemText(0, 1), "-1500.00");
}

TEST_F(BusinessCashWindow, TellerWindowShowsTheChosenTillReadOnly) {
    BusinessCashFrm *frame = open();
    wxString shown;
    // Two modals come in turn: first the till pick list, which is accepted, then the till window.
    // The till window must hide its close and transfer buttons and is left by Cancel, hence
    // driven() is 2.
    ModalFrameDriver driver([&shown](wxFrame *modal) {
        if (auto *list = dynamic_cast<ListUIFrame *>(modal)) {
            click(list->btnOk);
            return;
        }
        auto *till = dynamic_cast<CloseCashFrm *>(modal);
        ASSERT_NE(till, nullptr);
        shown = till->GetTitle();
        EXPECT_FALSE(till->btnClose->IsShown());
        EXPECT_FALSE(till->btnDoTransfers->IsShown());
        click(till->btnCancel);
    });
    click(frame->btnViewBankTellerWindows);
    EXPECT_EQ(driver.driven(), 2);
    EXPECT_TRUE(shown.StartsWith("POS TERMINAL " + till_ + " ")) << shown;
    EXPECT_EQ(open_frame<CloseCashFrm>(), nullptr);
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(BusinessCashWindow, RowDetailsListOnlyThePaymentsInForce) {
    // An in-force ('C') receipt and payment of 50.00 sits next to the fixture's annulled 999.00,
    // and only this one makes a row.
    db_.exec("insert into receipts (cash_id, type, date, document_id, is_biz_cash, status) values "
             "(" +
             biz_ + ", '6', '2024-03-01', 0, 1, 'C')");
    db_.exec("insert into payments (receipt_id, type, total, notes, status) values ((select "
             "max(id) from receipts), '8', 50, 'caja chica', 'C')");
    BusinessCashFrm *frame = open();
    ASSERT_EQ(frame->lstPayments->GetItemCount(), 1);
    EXPECT_EQ(frame->lstPayments->GetItemText(0, 1), "50.00");
    std::vector<std::string> rows;
    ModalAnswer details([&rows](wxDialog *dialog) {
        InvDBGrid *grid = static_cast<ShowQueryDlg *>(dialog)->m_grid;
        for (int row = 0; row < grid->GetNumberRows(); ++row) {
            std::string cells;
            // Starts at column 1, skipping the first column; each cell is followed by '|'.
            for (int col = 1; col < grid->GetNumberCols(); ++col)
                cells += grid->GetCellValue(row, col).ToStdString() + "|";
            rows.push_back(cells);
        }
        return wxID_CANCEL;
    });
    activate_row(frame->lstPayments, 0);
    EXPECT_EQ(details.shown(), 1);
    // The receipt type's name is read from the lookup table rather than written out, so the
    // expectation holds whatever it is called.
    EXPECT_EQ(rows, std::vector<std::string>{"2024-03-01|0|50.00|caja chica|" +
                                             db_.scalar("select name from lut_receipt_types "
                                                        "where id = 6") +
                                             "|"});
}

TEST_F(BusinessCashWindow, ClosesOnlyOnceItsTillsAreClosed) {
    BusinessCashFrm *frame = open();
    {
        // While the cashier's till is still open, closing is refused with one information box, and
        // the business cash stays open.
        MessageBoxes refusal;
        click(frame->btnClose);
        ASSERT_EQ(refusal.shown.size(), 1u);
        EXPECT_EQ(refusal.shown[0].caption, "Información");
    }
    EXPECT_EQ(db_.scalar("select count(*) from biz_cashes where updated_by is null"), "1");

    // Marking every till closed lets the second press, answered yes, close the business cash with
    // 1500.00 as its actual balance.
    db_.exec("update pos_terminals set updated_by = 1, sales_number = 0");
    ModalAnswer yes([](wxDialog *) { return wxID_YES; });
    click(frame->btnClose);
    EXPECT_EQ(status_text(frame), MSG_CASH_OPERATION_SAVED);
    EXPECT_FALSE(frame->btnClose->IsEnabled());
    EXPECT_EQ(db_.scalar("select printf('%.2f', actual_balance) || ' ' || (updated_by is not "
                         "null) from biz_cashes where id = " +
                         biz_),
              "1500.00 1");
}

} // namespace
