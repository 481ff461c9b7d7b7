#include "widgets/date_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "gui_support/gui_test.h"
#include "gui_support/window_test.h"
#include "widgets/CustomDateValidator.h"

namespace {

// A date box as the windows make it: eight digits, not after today.
wxTextCtrl *date_box(wxWindow *parent, char *buffer) {
    auto *box = new wxTextCtrl(parent, wxID_ANY);
    CustomDateValidator validator(buffer);
    validator.SetHigherBoundDate(wxDateTime::Today().FormatISODate().utf8_str());
    box->SetValidator(validator);
    box->SetMaxLength(8);
    return box;
}

// Leaves `box` holding `text`, as the user does, without pumping what it posted.
void leave_unpumped(wxTextCtrl *box, const char *text) {
    box->ChangeValue(text);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, box->GetId());
    lost.SetEventObject(box);
    box->ProcessWindowEvent(lost);
}

void leave(wxTextCtrl *box, const char *text) {
    leave_unpumped(box, text);
    gui_pump_events();
}

// A window with From, To and a button to move the focus to; what the range
// called back is recorded box by box. The window tests share one display,
// which may take the focus from a box at any pump: both boxes open with a
// good date, as in the windows, and the tests count what concerns the box
// they leave.
class DateRangeTest : public ::testing::Test {
  protected:
    DateRangeTest() {
        frame_ = new wxFrame(nullptr, wxID_ANY, "fechas");
        frame_->CreateStatusBar(2);
        from_ = date_box(frame_, from_buffer_);
        to_ = date_box(frame_, to_buffer_);
        from_->ChangeValue("20240301");
        to_->ChangeValue("20240301");
        other_ = new wxButton(frame_, wxID_OK, "OK");
        frame_->Show();
        gui_pump_events();
    }
    ~DateRangeTest() override {
        range_.reset();
        frame_->Destroy();
        gui_pump_events();
    }

    void make_range(DateRange::Handlers handlers = {}) {
        if (!handlers.accepted)
            handlers.accepted = [this](wxTextCtrl *box) { accepted_.push_back(box); };
        handlers.refused = [this](wxTextCtrl *box) { refused_.push_back(box); };
        range_ = std::make_unique<DateRange>(frame_, std::initializer_list{from_, to_},
                                             std::move(handlers));
    }

    static long times(const std::vector<wxTextCtrl *> &calls, wxTextCtrl *box) {
        return std::count(calls.begin(), calls.end(), box);
    }

    wxFrame *frame_;
    wxTextCtrl *from_;
    wxTextCtrl *to_;
    wxButton *other_;
    char from_buffer_[9] = {};
    char to_buffer_[9] = {};
    std::unique_ptr<DateRange> range_;
    std::vector<wxTextCtrl *> accepted_;
    std::vector<wxTextCtrl *> refused_;
};

TEST_F(DateRangeTest, ABadDateIsRefusedInRedWithTheFocusBackAndNothingReloads) {
    make_range();
    const std::string after_today =
        (wxDateTime::Today() + wxDateSpan::Day()).Format("%Y%m%d").utf8_string();
    for (const char *bad : {"20240230", "2024022", "", "2024o301", after_today.c_str()}) {
        to_->ChangeValue("20240301");
        other_->SetFocus();
        gui_pump_events();
        accepted_.clear();
        refused_.clear();
        leave(to_, bad);
        EXPECT_EQ(status_text(frame_), "Fecha Invalida") << bad;
        EXPECT_EQ(to_->GetBackgroundColour(), wxColour(255, 0, 0)) << bad;
        EXPECT_EQ(wxWindow::FindFocus(), to_) << bad;
        EXPECT_GE(times(refused_, to_), 1) << bad;
        EXPECT_EQ(times(accepted_, to_), 0) << bad;
    }
}

TEST_F(DateRangeTest, AGoodDateClearsTheRefusalAndCallsTheReloadOnceTheFocusHasMoved) {
    make_range();
    leave(from_, "2024022");
    accepted_.clear();
    leave_unpumped(from_, "20240229");
    EXPECT_EQ(times(accepted_, from_), 0) << "the check waits until the focus has moved";
    EXPECT_EQ(from_->GetBackgroundColour(), wxColour(255, 0, 0));
    gui_pump_events();
    EXPECT_GE(times(accepted_, from_), 1);
    EXPECT_EQ(status_text(frame_), "");
    EXPECT_NE(from_->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_STREQ(from_buffer_, "20240229") << "the validator copied the accepted date";
    leave(to_, "20240302");
    EXPECT_GE(times(accepted_, to_), 1);
    EXPECT_STREQ(to_buffer_, "20240302");
}

// The consignee window checks its date only once a supplier is chosen.
TEST_F(DateRangeTest, ABoxLeftBeforeTheWindowIsReadyIsNotChecked) {
    bool ready = false;
    make_range({.ready = [&ready](wxTextCtrl *) { return ready; }});
    leave(to_, "2024022");
    EXPECT_EQ(times(refused_, to_), 0);
    EXPECT_NE(to_->GetBackgroundColour(), wxColour(255, 0, 0));
    ready = true;
    leave(to_, "2024022");
    EXPECT_GE(times(refused_, to_), 1);
    refused_.clear();
    EXPECT_FALSE(range_->check(to_)) << "a direct check does not ask";
    EXPECT_EQ(times(refused_, to_), 1);
}

TEST_F(DateRangeTest, TwoRangesOfOneWindowCheckOnlyTheirOwnBoxes) {
    std::vector<wxTextCtrl *> to_accepted;
    range_ = std::make_unique<DateRange>(
        frame_, std::initializer_list{from_},
        DateRange::Handlers{.accepted = [this](wxTextCtrl *box) { accepted_.push_back(box); }});
    DateRange to_range(frame_, {to_}, {.accepted = [&to_accepted](wxTextCtrl *box) {
                           to_accepted.push_back(box);
                       }});
    leave(to_, "20240302");
    EXPECT_EQ(times(accepted_, to_), 0);
    EXPECT_GE(times(to_accepted, to_), 1);
}

// The range goes before the window's children do: a box that loses the focus
// after it (as a focused one does while the window is destroyed) calls nothing.
TEST_F(DateRangeTest, BoxesLeftOnceTheRangeIsGoneAreNotChecked) {
    make_range();
    range_.reset();
    leave(to_, "2024022");
    EXPECT_TRUE(refused_.empty());
    EXPECT_EQ(status_text(frame_), "");
    EXPECT_NE(to_->GetBackgroundColour(), wxColour(255, 0, 0));
}

} // namespace
