/*
 * Tests the transaction date window: it proposes today, accepts a date up to today and then opens
 * the main menu, refuses later or malformed dates with a status message, and takes today on cancel
 * or the close box.
 */
#include "app/DateSelectionFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/textctrl.h>

#include "app/MainMenuFrm.h"
#include "gui_support/window_test.h"

namespace {

// Formats a day as the window expects it typed: eight digits, giving the year, then the month,
// then the day.
std::string typed(const wxDateTime &day) {
    return day.Format("%Y%m%d").utf8_string();
}

class DateWindow : public WindowTest {
  protected:
    DateSelectionFrm *open_date_window() {
        auto *frame = new DateSelectionFrm(nullptr, wxID_ANY, "Fecha Transaccion", wxPoint(50, 50),
                                           wxSize(450, 340));
        frame->Show();
        gui_pump_events();
        save_screenshot(frame, "transaction-date");
        return frame;
    }

    std::string transaction_date() const {
        const char *date = bizcfg_get_transaction_date(settings());
        return date ? date : "<none>";
    }

    // Computed once per test, when the fixture is built.
    const std::string today_ = typed(wxDateTime::Today());
};

TEST_F(DateWindow, ProposesTodayAndAcceptingItSetsTodayAndCloses) {
    DateSelectionFrm *frame = open_date_window();
    EXPECT_EQ(frame->txtDate->GetValue().utf8_string(), today_);
    // Opening the window sets no date by itself.
    EXPECT_EQ(transaction_date(), "<none>");

    click(frame->btnAdd);
    EXPECT_EQ(transaction_date(), today_);
    EXPECT_EQ(open_frame<DateSelectionFrm>(), nullptr);
    auto *menu = open_frame<MainMenuFrm>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->GetTitle(), "Menu Principal");
}

TEST_F(DateWindow, DatesUpToTodayAreAcceptedAndLaterOrMalformedOnesRefused) {
    const wxDateTime today = wxDateTime::Today();
    // The refused cases include a day that does not exist, a string one digit short and an empty
    // string.
    struct Case {
        std::string typed;
        bool accepted;
    } cases[] = {
        {typed(today - wxDateSpan::Day()), true},
        {typed(today - wxDateSpan::Years(3)), true},
        {typed(today + wxDateSpan::Day()), false},
        {typed(today + wxDateSpan::Years(1)), false},
        {"20230230", false}, // no such day
        {"2023011", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh window is opened for each case, since an accepted date closes it.
        DateSelectionFrm *frame = open_date_window();
        frame->txtDate->ChangeValue(c.typed);
        click(frame->btnAdd);
        if (c.accepted) {
            EXPECT_EQ(transaction_date(), c.typed);
            EXPECT_EQ(open_frame<DateSelectionFrm>(), nullptr);
            // An accepted date opens the main menu; destroying it lets the next case start without
            // one.
            open_frame<MainMenuFrm>()->Destroy();
            gui_pump_events();
        } else {
            EXPECT_EQ(transaction_date(), "<none>");
            ASSERT_EQ(open_frame<DateSelectionFrm>(), frame);
            EXPECT_EQ(status_text(frame), "Fecha Invalida");
            EXPECT_TRUE(status_text_fits(frame));
            EXPECT_TRUE(title_fits(frame));
            frame->Destroy();
            gui_pump_events();
        }
        bizcfg_set_transaction_date(settings(), nullptr);
    }
    // Some refusal among the cases logged this error message.
    EXPECT_TRUE(gui_logged_error("Fecha debe ser menor"));
}

TEST_F(DateWindow, CancelAndTheCloseBoxTakeToday) {
    DateSelectionFrm *frame = open_date_window();
    frame->txtDate->ChangeValue(typed(wxDateTime::Today() - wxDateSpan::Day()));
    // btnClean cancels: the typed yesterday is dropped and today is set.
    click(frame->btnClean);
    EXPECT_EQ(transaction_date(), today_);
    EXPECT_EQ(open_frame<DateSelectionFrm>(), nullptr);

    // Unset again so the close-box half shows today being set anew.
    bizcfg_set_transaction_date(settings(), nullptr);
    frame = open_date_window();
    frame->txtDate->ChangeValue("99999999"); // nothing is validated on the way out
    frame->Close();
    gui_pump_events();
    EXPECT_EQ(transaction_date(), today_);
    EXPECT_EQ(open_frame<DateSelectionFrm>(), nullptr);
    EXPECT_NE(open_frame<MainMenuFrm>(), nullptr);
}

} // namespace
