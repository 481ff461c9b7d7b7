#include "app/MaintenanceFrm.h"

#include <functional>
#include <set>
#include <string>

#include <wx/weakref.h>

#include "app/MainMenuFrm.h"
#include "app/menu_fixture.h"
#include "masterdata/CustomersFrm.h"
#include "masterdata/LookupsFrm.h"
#include "masterdata/ProductsFrm.h"
#include "masterdata/SuppliersFrm.h"
#include "masterdata/UsersFrm.h"

namespace {

class MaintenanceMenuTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Every test runs as this admin user, and the expected status text "Usuario: Rosa, Huaman"
        // and the set of enabled buttons both follow from this login.
        log_in("rosa", {"admin"}, "Rosa", "Huaman");
    }

    // As the main menu opens it, from its "&Mantenimientos" button.
    MaintenanceFrm *open_from_main_menu() {
        // The login window goes onto the form stack first, so that closing the main menu later
        // hands back to it, as the cancel test checks against login_.
        leave_login();
        main_menu_ =
            new MainMenuFrm(nullptr, wxID_ANY, "Menu Principal", wxPoint(50, 50), wxSize(450, 340));
        show_until_painted(main_menu_);
        click(main_menu_->btnMaintenance);
        // open_frame gives null when the click opened no maintenance menu, which is why every
        // caller asserts on the result.
        MaintenanceFrm *menu = open_frame<MaintenanceFrm>();
        // Lets the events the new menu posted while showing itself run before any test inspects
        // it.
        gui_pump_events();
        return menu;
    }

    // Labels come back as GetLabel gives them, mnemonic ampersands included, which is why the
    // expected sets hold "C&lientes" and "&Cancelar"; every one of the eight buttons must also be
    // shown, since the menu disables buttons and never hides them.
    static std::set<std::string> enabled_buttons(MaintenanceFrm *menu) {
        std::set<std::string> enabled;
        for (wxButton *button :
             {menu->btnUsers, menu->btnRoles, menu->btnSuppliers, menu->btnProducts,
              menu->btnTables, menu->btnUtilities, menu->btnClients, menu->btnCancel}) {
            EXPECT_TRUE(button->IsShown()) << "a button is disabled, never hidden";
            if (button->IsEnabled()) enabled.insert(button->GetLabel().utf8_string());
        }
        return enabled;
    }

    MainMenuFrm *main_menu_ = nullptr;
};

TEST_F(MaintenanceMenuTest, MainMenuOpensItWithTheUserNamedAndTheMenuStacked) {
    MaintenanceFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    save_screenshot(menu, "maintenance-menu");
    EXPECT_EQ(menu->GetTitle(), "Mantenimientos");
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FALSE(main_menu_->IsShown());
    // The main menu is the last form pushed, which is what lets closing the maintenance menu
    // return to it.
    EXPECT_EQ(frm_mngr_last_added_form(), main_menu_);
    EXPECT_EQ(status_text(menu), "Usuario: Rosa, Huaman");
    EXPECT_TRUE(status_text_fits(menu));
    EXPECT_TRUE(title_fits(menu));
    EXPECT_TRUE(menu->HasFlag(wxCLOSE_BOX));
    EXPECT_TRUE(menu->HasFlag(wxRESIZE_BORDER));
    EXPECT_GE(menu->btnUsers->GetSize().GetWidth(), 300) << "the users button sets the width";
}

TEST_F(MaintenanceMenuTest, OnlyTheButtonsOfBuiltWindowsAreEnabled) {
    MaintenanceFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    // With the admin login all eight buttons, cancel included, are expected enabled.
    EXPECT_EQ(enabled_buttons(menu),
              (std::set<std::string>{"Usuarios", "Roles", "Proveedores", "Productos", "Tablas",
                                     "Utilidades", "C&lientes", "&Cancelar"}));
}

TEST_F(MaintenanceMenuTest, TheMasterDataAndPeopleButtonsOpenTheirListsWithTheMenuStacked) {
    struct Case {
        // A pointer to the button member, so one loop can click each button on the same menu
        // instance.
        wxButton *MaintenanceFrmDsgn::*button;
        const char *title;
        std::function<wxFrame *()> opened;
    } cases[] = {
        {&MaintenanceFrmDsgn::btnSuppliers, "Listado de Proveedores",
         [] { return open_frame<SuppliersFrm>(); }},
        {&MaintenanceFrmDsgn::btnProducts, "Listado de Productos",
         [] { return open_frame<ProductsFrm>(); }},
        {&MaintenanceFrmDsgn::btnTables, "LISTADO de Tablas de Busqueda",
         [] { return open_frame<LookupsFrm>(); }},
        {&MaintenanceFrmDsgn::btnUsers, "Listado de Usuarios",
         [] { return open_frame<UsersFrm>(); }},
        {&MaintenanceFrmDsgn::btnClients, "Clientes", [] { return open_frame<CustomersFrm>(); }},
    };
    MaintenanceFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    for (const Case &c : cases) {
        click(menu->*c.button);
        wxFrame *list = c.opened();
        ASSERT_NE(list, nullptr) << c.title;
        EXPECT_EQ(list->GetTitle(), c.title);
        EXPECT_FALSE(menu->IsShown());
        EXPECT_EQ(frm_mngr_last_added_form(), menu);
        // Closing the list must bring the menu back; the check that follows expects focus on the
        // very button that opened that list.
        show_until_painted(menu, [list] { list->Close(); });
        EXPECT_EQ(menu->FindFocus(), menu->*c.button);
    }
}

TEST_F(MaintenanceMenuTest, CancelOrTheCloseBoxBringsBackTheMainMenu) {
    for (bool with_close_box : {false, true}) {
        // The weak reference becomes null when the frame is destroyed, so the check below can test
        // for destruction without touching freed memory.
        wxWeakRef<MaintenanceFrm> menu(open_from_main_menu());
        ASSERT_TRUE(menu);
        show_until_painted(main_menu_, [&] {
            if (with_close_box)
                menu->Close();
            else
                click(menu->btnCancel);
        });
        EXPECT_FALSE(menu) << "the menu is destroyed";
        EXPECT_TRUE(main_menu_->IsShown());
        // Once the maintenance menu has been popped, the login window pushed by leave_login is
        // back on top of the stack.
        EXPECT_EQ(frm_mngr_last_added_form(), login_);
        EXPECT_EQ(main_menu_->FindFocus(), main_menu_->btnMaintenance);
        // The main menu is closed so the next pass builds a fresh one and main_menu_ points to it.
        main_menu_->Close();
        gui_pump_events();
    }
}

} // namespace
