// What a newcomer finds of stock control in the demo store of `make run`.

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listctrl.h>

#include "entities/users/credentials.h"
#include "gui_support/window_test.h"
#include "lists/list_test_support.h"
#include "stock_control/StockTakeActionFrm.h"
#include "stock_control/StockTakeMenuFrm.h"
#include "stock_control/StockTakeReviewFrm.h"
#include "stock_control/StockTakesFrm.h"
#include "widgets/InvDBGrid.h"

namespace {

// Every test here starts from the demo store, with the business date set to today in YYYYMMDD
// form; the reconcile list below counts on both demo stock takes being of that day.
class StockDemo : public WindowTest {
  protected:
    StockDemo() {
        load_demo_store();
        bizcfg_set_transaction_date(settings(),
                                    wxDateTime::Today().Format("%Y%m%d").utf8_string().c_str());
    }

    // Logs in a user of the demo store, as the login window does.
    void log_in_demo(const char *username) {
        // The user's id is looked up by username, which is put between quotes in the query text,
        // so the name must not contain a quote.
        const std::string id =
            db_.scalar(std::string("select id from users where username = '") + username + "'");
        credentials_t cred = credentials_alloc(db_.conn(), username, id.c_str(), nullptr);
        objects_set_credentials(db_.objects(), cred);
        // The credentials go into the shared objects before the check, and the test stops unless
        // loading the user returned 1.
        ASSERT_EQ(credentials_loading_user(cred), 1);
    }
};

TEST_F(StockDemo, TheSupervisorCountsTheOpenStockTakeAndReviewsTheFinishedOne) {
    log_in_demo("supervisor");
    auto *main_menu = new wxFrame(nullptr, wxID_ANY, "Menu Principal");
    // A bare frame titled as the main menu is pushed on the form manager before the stock menu is
    // shown.
    frm_mngr_add(main_menu);
    auto *menu = new StockTakeMenuFrm(nullptr, wxID_ANY, "Chequeo de Stock");
    show_until_painted(menu);
    for (wxButton *button :
         {menu->btnCreateStockTake, menu->btnProceedWithStockTake, menu->btnReconcileStock})
        EXPECT_TRUE(button->IsEnabled()) << button->GetLabel();

    click(menu->btnProceedWithStockTake);
    StockTakeActionFrm *count = open_frame<StockTakeActionFrm>();
    ASSERT_NE(count, nullptr) << "the supervisor's one open stock take";
    EXPECT_EQ(count->GetTitle(), "Take Stock Control for id=400");
    // Row 2 is edited below, so at least three rows must be shown; its columns 1 and 2 get 1 and
    // 0, and the save menu entry then leaves three lines stored for stock take 400.
    ASSERT_GT(count->m_grid->GetNumberRows(), 2);
    count->m_grid->SetCellValue(2, 1, "1");
    count->m_grid->SetCellValue(2, 2, "0");
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    count->ProcessWindowEvent(save);
    EXPECT_EQ(db_.scalar("select count(*) from stock_take_line_items where stock_take_id = 400"),
              "3");
    count->Close(true);
    gui_pump_events();

    click(menu->btnReconcileStock);
    StockTakesFrm *list = open_frame<StockTakesFrm>();
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> names = column_texts(list->m_lstHeader, 0);
    ASSERT_EQ(names.size(), 2u) << "both demo stock takes are of today";
    // The list's order is not assumed: the row named All-demo-cerrado is row 0, or else row 1.
    activate_row(list->m_lstHeader, names[0] == "All-demo-cerrado" ? 0 : 1);
    StockTakeReviewFrm *review = open_frame<StockTakeReviewFrm>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->m_grid->GetNumberRows(), 3);
    EXPECT_FALSE(review->lines_with_differences().empty()) << "one product is a unit short";
    review->Close(true);
    list->Close(true);
    menu->Close();
    gui_pump_events();
}

} // namespace
