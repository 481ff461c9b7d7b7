/*
 * Tests the main menu as it opens after login. MenuTest logs a user in with chosen roles, and
 * open_main_menu leaves the login window and shows a MainMenuFrm. The tests check which buttons
 * the roles enable, the status bar and icon, and the forced frame style. They also check that each
 * way out returns to the window beneath through the frame manager stack.
 */
#include "app/MainMenuFrm.h"
#include "stock_control/StockTakeMenuFrm.h"

#include <set>
#include <string>

#include <wx/weakref.h>

#include "app/MainMenuAdditionFrm.h"
#include "app/menu_fixture.h"

namespace {

class MainMenuTest : public MenuTest {
  protected:
    // As the login and transaction-date windows open it.
    MainMenuFrm *open_main_menu(long style = wxDEFAULT_FRAME_STYLE) {
        // After this the login window is hidden and is the newest entry on the stack, as the
        // closing test asserts.
        leave_login();
        auto *menu = new MainMenuFrm(nullptr, wxID_ANY, "Menu Principal", wxPoint(50, 50),
                                     wxSize(450, 340), style);
        show_until_painted(menu);
        save_screenshot(menu, "main-menu");
        return menu;
    }

    // Collects the labels of the enabled buttons, so each case compares a set of labels rather
    // than button pointers.
    static std::set<std::string> enabled_buttons(MainMenuFrm *menu) {
        std::set<std::string> enabled;
        for (wxButton *button :
             {menu->btnMaintenance, menu->btnInventoryManagement, menu->btnReports,
              menu->btnInventories, menu->btnCashierCash, menu->btnMoreOptions, menu->btnCancel}) {
            EXPECT_TRUE(button->IsShown()) << "a button is disabled, never hidden";
            if (button->IsEnabled()) enabled.insert(button->GetLabel().utf8_string());
        }
        return enabled;
    }
};

TEST_F(MainMenuTest, ButtonsAreEnabledByTheRolesOfTheLoggedInUser) {
    // The buttons enabled for every role set, including no roles at all.
    const std::set<std::string> always = {"Manejo de Inventarios", "&Reportes", "+ Opciones",
                                          "&Cancelar"};
    const auto with = [&](std::initializer_list<const char *> more) {
        std::set<std::string> expected = always;
        expected.insert(more.begin(), more.end());
        return expected;
    };
    struct Case {
        std::initializer_list<const char *> roles;
        std::set<std::string> enabled;
    } cases[] = {
        {{}, always},
        {{"supervisor"}, always},
        {{"customer_service_guide", "disposer"}, always},
        {{"admin"}, with({"&Mantenimientos"})},
        {{"stock_agent"}, with({"Chequeo de S&tock"})},
        {{"stock_executive"}, with({"Chequeo de S&tock"})},
        {{"cashier"}, with({"Caja"})},
        {{"cashier_executive"}, with({"Caja"})},
        {{"admin", "stock_agent", "cashier", "supervisor"},
         with({"&Mantenimientos", "Chequeo de S&tock", "Caja"})},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case logs in a new user name holding only that case's roles. The menu is closed
        // before the next case, so no more than one is open at a time.
        log_in("user" + std::to_string(++n), c.roles);
        MainMenuFrm *menu = open_main_menu();
        EXPECT_EQ(enabled_buttons(menu), c.enabled) << "case " << n;
        menu->Close();
        gui_pump_events();
    }
}

TEST_F(MainMenuTest, StatusBarNamesTheUserAndTheFrameTakesTheLoginIcon) {
    log_in("maria", {"cashier"}, "María José de los Ángeles", "Núñez de Villaverde");
    MainMenuFrm *menu = open_main_menu();
    EXPECT_EQ(menu->status->GetFieldsCount(), 1);
    EXPECT_EQ(menu->status->GetStatusText(0).utf8_string(),
              "Usuario: María José de los Ángeles, Núñez de Villaverde");
    // The status text must fit its field even for a long name with accents.
    EXPECT_TRUE(status_text_fits(menu)) << "a long name shows whole";
    EXPECT_EQ(menu->GetTitle(), "Menu Principal");
    EXPECT_TRUE(title_fits(menu));
    EXPECT_TRUE(menu->GetIcon().IsOk());
    // The menu's icon must have the same width as the login window's icon.
    EXPECT_EQ(menu->GetIcon().GetWidth(), login_->GetIcon().GetWidth());
}

TEST_F(MainMenuTest, ClosingTheMenuEitherWayShowsTheLoginWindowAgain) {
    log_in("ana", {"supervisor"});
    // Both the Cancel button and the close box must destroy the menu, bring the login window back
    // and leave the stack empty.
    for (bool with_close_box : {false, true}) {
        wxWeakRef<MainMenuFrm> menu(open_main_menu());
        ASSERT_FALSE(login_->IsShown());
        ASSERT_EQ(frm_mngr_last_added_form(), login_);
        show_until_painted(login_, [&] {
            if (with_close_box)
                menu->Close();
            else
                click(menu->btnCancel);
        });
        EXPECT_FALSE(menu) << "the menu is destroyed";
        EXPECT_TRUE(login_->IsShown());
        EXPECT_EQ(frm_mngr_last_added_form(), nullptr);
        EXPECT_NE(objects_get_credentials(db_.objects()), nullptr)
            << "the credentials wait for the next login";
    }
}

TEST_F(MainMenuTest, FrameHasTheFullFrameStyleWhateverItsCreatorPasses) {
    log_in("ana", {});
    // Passing only wxCAPTION still yields the close, resize and maximize boxes.
    MainMenuFrm *menu = open_main_menu(wxCAPTION);
    EXPECT_TRUE(menu->HasFlag(wxCLOSE_BOX));
    EXPECT_TRUE(menu->HasFlag(wxRESIZE_BORDER));
    EXPECT_TRUE(menu->HasFlag(wxMAXIMIZE_BOX));
    // The frame keeps the wx default name, "frame".
    EXPECT_EQ(menu->GetName(), "frame");
}

TEST_F(MainMenuTest, MoreOptionsOpensTheOptionsMenuAndItsCloseComesBack) {
    log_in("ana", {"cashier"});
    MainMenuFrm *menu = open_main_menu();
    click(menu->btnMoreOptions);

    auto options = open_frames<MainMenuAdditionFrm>();
    ASSERT_EQ(options.size(), 1u);
    EXPECT_TRUE(options[0]->IsShown());
    EXPECT_EQ(options[0]->GetTitle(), "+ Opciones");
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(frm_mngr_last_added_form(), menu);

    options[0]->Close();
    gui_pump_events();
    EXPECT_TRUE(open_frames<MainMenuAdditionFrm>().empty());
    EXPECT_TRUE(menu->IsShown());
    // Closing the options menu pops the main menu off the stack, leaving the login window on top.
    EXPECT_EQ(frm_mngr_last_added_form(), login_);
}

TEST_F(MainMenuTest, StockCheckingOpensTheStockTakeMenu) {
    log_in("ana", {"stock_agent"});
    MainMenuFrm *menu = open_main_menu();
    click(menu->btnInventories);
    const auto menus = open_frames<StockTakeMenuFrm>();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]->GetTitle(), "Chequeo de Stock");
    EXPECT_FALSE(menu->IsShown());
    // Closing the stock-take menu must show the main menu again.
    menus[0]->Close();
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown());
}

} // namespace
