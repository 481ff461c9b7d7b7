/*
 * Tests the inventory menu as the main menu opens it: the user in the status bar and the main menu
 * stacked, which buttons each role enables, that the handlers check roles even when a disabled
 * button is pressed, the windows the buttons open and the return on close, the focus banner,
 * leaving by Cancel or the close box, and the list records dropped on leaving.
 */
#include "app/InventoryManagementFrm.h"
#include "consignment/ConsignmentMenuFrm.h"

#include <set>
#include <string>

#include <wx/bannerwindow.h>
#include <wx/bmpbuttn.h>
#include <wx/weakref.h>

#include "app/MainMenuFrm.h"
#include "window_services/MyAsyncCallbackEvent.h"
#include "app/menu_fixture.h"
#include "purchases/PurchasesMenuFrm.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/list_ui_bean.h"
#include "purchases/ConsignFrm.h"
#include "purchases/PurchaseFrm.h"
#include "sales/ProductExchangeFrm.h"
#include "sales/SaleFrm.h"

namespace {

class InventoryMenuTest : public MenuTest {
  protected:
    // As the main menu opens it, from its "Manejo de Inventarios" button.
    InventoryManagementFrm *open_from_main_menu() {
        leave_login();
        main_menu_ =
            new MainMenuFrm(nullptr, wxID_ANY, "Menu Principal", wxPoint(50, 50), wxSize(450, 340));
        show_until_painted(main_menu_);
        // The click opens the inventory menu over the main menu, which hides.
        click(main_menu_->btnInventoryManagement);
        InventoryManagementFrm *menu = open_frame<InventoryManagementFrm>();
        gui_pump_events();
        return menu;
    }

    // The banner's text after `button` received the focus, compared by the
    // size the banner asks for.
    static bool banner_shows(InventoryManagementFrm *menu, wxButton *button, const char *text) {
        // A synthetic focus event on `button`, sent to its handler as a real focus change would
        // arrive.
        wxFocusEvent focus(wxEVT_SET_FOCUS, button->GetId());
        focus.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(focus);
        // The banner's size with whatever text the focus handler set.
        const wxSize shown = menu->banner->GetBestSize();
        // Replacing the text with `text` changes that size unless the texts match; the banner
        // keeps `text` afterwards.
        menu->banner->SetText(text, wxEmptyString);
        // Texts of equal best size count as the same.
        return menu->banner->GetBestSize() == shown;
    }

    MainMenuFrm *main_menu_ = nullptr;
};

TEST_F(InventoryMenuTest, MainMenuOpensItWithTheUserNamedAndTheMenuStacked) {
    // The status line joins the two name parts with ", ", as checked below.
    log_in("lucia", {"cashier"}, "Lucia Fernanda del Rosario", "Paredes de la Cruz");
    InventoryManagementFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    save_screenshot(menu, "inventory-menu");
    EXPECT_EQ(menu->GetTitle(), "Manejo de Inventarios");
    EXPECT_FALSE(main_menu_->IsShown());
    // The main menu hid and pushed itself, so it tops the stack.
    EXPECT_EQ(frm_mngr_last_added_form(), main_menu_);
    EXPECT_EQ(status_text(menu), "Usuario: Lucia Fernanda del Rosario, Paredes de la Cruz");
    EXPECT_TRUE(status_text_fits(menu)) << "a long name shows whole";
    EXPECT_TRUE(title_fits(menu));
    EXPECT_TRUE(menu->HasFlag(wxCLOSE_BOX));
    EXPECT_EQ(menu->GetDefaultItem(), menu->btnOperationsList);
}

TEST_F(InventoryMenuTest, OnlyOperationsWhoseWindowsExistAreEnabled) {
    // With these three roles, all ten buttons are expected to be enabled.
    log_in("jorge", {"supervisor", "cashier", "disposer"});
    InventoryManagementFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    std::set<std::string> enabled;
    for (wxButton *button :
         {menu->btnProductBrowser, menu->btnPurchasesManagement, menu->btnRecordingSales,
          menu->btnOperationsList, menu->btnMoveInOutShelf, menu->btnDevolutions,
          menu->btnAssetDisposals, menu->btnExchangeProducts, menu->btnConsignmentManagement,
          menu->btnCancel}) {
        EXPECT_TRUE(button->IsShown()) << "a button is disabled, never hidden";
        // Labels are compared as the buttons hold them, ampersands included.
        if (button->IsEnabled()) enabled.insert(button->GetLabel().utf8_string());
    }
    // The shelf and disposal labels are read from their own buttons, so for those two only the
    // enabled state is checked.
    EXPECT_EQ(enabled, (std::set<std::string>{"Consultar &Producto", "Manejo de C&ompras",
                                              "Registro de &Ventas", "Consulta de Ope&raciones",
                                              "&Devolucion", "&Intercambiar Productos (vendidos)",
                                              menu->btnMoveInOutShelf->GetLabel().utf8_string(),
                                              menu->btnAssetDisposals->GetLabel().utf8_string(),
                                              "Manejo de Consi&gnados", "&Cancelar"}));
}

TEST_F(InventoryMenuTest, ConsignmentButtonOpensTheConsignmentMenuForAStockManagerOnly) {
    log_in("lucia", {"cashier"});
    InventoryManagementFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    // The cashier role alone does not enable the consignment button.
    EXPECT_FALSE(menu->btnConsignmentManagement->IsEnabled());
    click(menu->btnConsignmentManagement); // pressed anyway: the handler asks the roles itself
    EXPECT_EQ(open_frame<ConsignmentMenuFrm>(), nullptr);
    // Both menus are closed so that the next login starts from a fresh main menu.
    menu->Close();
    main_menu_->Close();
    gui_pump_events();

    log_in("jorge", {"supervisor"});
    InventoryManagementFrm *other = open_from_main_menu();
    ASSERT_NE(other, nullptr);
    click(other->btnConsignmentManagement);
    ConsignmentMenuFrm *consignment = open_frame<ConsignmentMenuFrm>();
    ASSERT_NE(consignment, nullptr);
    EXPECT_EQ(consignment->GetTitle(), "Manejo de Consignados");
    EXPECT_FALSE(other->IsShown());
    consignment->Close();
    gui_pump_events();
    // Closing the consignment menu pops the stack and shows the inventory menu again.
    EXPECT_TRUE(other->IsShown());
}

TEST_F(InventoryMenuTest, PurchasesButtonOpensThePurchasesMenuForAStockManagerOnly) {
    log_in("lucia", {"cashier"});
    InventoryManagementFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->btnPurchasesManagement->IsEnabled());
    click(menu->btnPurchasesManagement); // pressed anyway: the handler asks the roles itself
    EXPECT_EQ(open_frame<PurchasesMenuFrm>(), nullptr);
    menu->Close();
    main_menu_->Close();
    gui_pump_events();

    // The cashier_executive role alone enables purchases, which cashier alone did not.
    log_in("jorge", {"cashier_executive"});
    InventoryManagementFrm *other = open_from_main_menu();
    ASSERT_NE(other, nullptr);
    click(other->btnPurchasesManagement);
    PurchasesMenuFrm *purchases = open_frame<PurchasesMenuFrm>();
    ASSERT_NE(purchases, nullptr);
    EXPECT_EQ(purchases->GetTitle(), "Manejo de Compras");
    EXPECT_FALSE(other->IsShown());
    click(purchases->btnCancel);
    EXPECT_TRUE(other->IsShown()) << "closing the purchases menu comes back";
}

TEST_F(InventoryMenuTest, SalesButtonOpensANewSaleForACashierOnly) {
    log_in("lucia", {"cashier"});
    InventoryManagementFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    // The cashier role enables sales, unlike purchases and consignment.
    EXPECT_TRUE(menu->btnRecordingSales->IsEnabled());
    click(menu->btnRecordingSales);
    SaleFrm *sale = open_frame<SaleFrm>();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->GetTitle(), "Registro de Ventas");
    EXPECT_EQ(sale->btnSave->GetLabel(), "&Grabar") << "a new sale";
    EXPECT_FALSE(menu->IsShown());
    // The menu pushed itself when it opened the sale.
    EXPECT_EQ(frm_mngr_last_added_form(), menu);
    sale->Close();
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown()) << "closing the sale comes back to the menu";
    menu->Close();
    main_menu_->Close();
    gui_pump_events();

    log_in("jorge", {"supervisor"});
    InventoryManagementFrm *other = open_from_main_menu();
    ASSERT_NE(other, nullptr);
    // The supervisor role alone leaves sales disabled.
    EXPECT_FALSE(other->btnRecordingSales->IsEnabled());
    click(other->btnRecordingSales); // pressed anyway: the handler asks the roles itself
    EXPECT_EQ(open_frame<SaleFrm>(), nullptr);
}

TEST_F(InventoryMenuTest, ExchangeButtonOpensTheBrowserWhoseAddOpensANewExchange) {
    log_in("jorge", {"supervisor"});
    // Async callback events reaching login_ run their procedure against the test database's
    // objects.
    login_->Bind(MyAsyncCallbackEventType, [this](MyAsyncCallbackEvent &event) {
        run_async_procedure(event, db_.objects());
    });
    InventoryManagementFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    click(menu->btnExchangeProducts);
    IntervalListUIFrame *browser = open_frame<IntervalListUIFrame>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetTitle(), "Intercambiar Productos (vendidos)");
    EXPECT_FALSE(menu->IsShown());
    // The menu pushed itself under the browser.
    EXPECT_EQ(frm_mngr_last_added_form(), menu);

    // The browser's Add opens a new exchange over the browser, which hides.
    click(browser->btnAdd);
    gui_pump_events();
    ProductExchangeFrm *exchange = open_frame<ProductExchangeFrm>();
    ASSERT_NE(exchange, nullptr);
    // The title starts with a space and is compared exactly.
    EXPECT_EQ(exchange->GetTitle(), " Intercambio de Mercaderia");
    EXPECT_FALSE(browser->IsShown());
    click(exchange->btnCancel);
    gui_pump_events();
    EXPECT_TRUE(browser->IsShown()) << "closing the exchange comes back to the browser";
    // Closing the browser in turn pops back to the menu.
    browser->Close();
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown());
    menu->Close();
    main_menu_->Close();
    gui_pump_events();

    log_in("lucia", {"cashier"});
    InventoryManagementFrm *other = open_from_main_menu();
    ASSERT_NE(other, nullptr);
    // The cashier role alone leaves the exchange button disabled.
    EXPECT_FALSE(other->btnExchangeProducts->IsEnabled());
    click(other->btnExchangeProducts); // pressed anyway: the handler asks the roles itself
    EXPECT_EQ(open_frame<IntervalListUIFrame>(), nullptr);
}

TEST_F(InventoryMenuTest, TheBannerDescribesTheButtonWithTheFocus) {
    log_in("ana", {});
    InventoryManagementFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    // Each call leaves the banner at its expected text before the next focus event.
    EXPECT_TRUE(banner_shows(menu, menu->btnAssetDisposals, "Retiro de Mercaderia"));
    EXPECT_TRUE(
        banner_shows(menu, menu->btnExchangeProducts, "Cambiar Productos Vendidos al cliente"));
    // The product browser button's description is the text "InventoryManagementFrm".
    EXPECT_TRUE(banner_shows(menu, menu->btnProductBrowser, "InventoryManagementFrm"));
    // A wrong text must change the size, which shows the check can fail.
    EXPECT_FALSE(banner_shows(menu, menu->btnDevolutions, "InventoryManagementFrm"))
        << "the comparison tells texts apart";
}

TEST_F(InventoryMenuTest, CancelOrTheCloseBoxBringsBackTheMainMenu) {
    log_in("ana", {"supervisor"});
    // Leaves the menu once by Cancel and once by the close box, with the same user.
    for (bool with_close_box : {false, true}) {
        // The weak reference becomes null when the menu is destroyed.
        wxWeakRef<InventoryManagementFrm> menu(open_from_main_menu());
        ASSERT_TRUE(menu);
        show_until_painted(main_menu_, [&] {
            if (with_close_box)
                menu->Close();
            else
                click(menu->btnCancel);
        });
        EXPECT_FALSE(menu) << "the menu is destroyed";
        EXPECT_TRUE(main_menu_->IsShown());
        // Popping the main menu back leaves login_ on top.
        EXPECT_EQ(frm_mngr_last_added_form(), login_);
        // Closed so that the next round's open_from_main_menu builds a new one.
        main_menu_->Close();
        gui_pump_events();
    }
}

TEST_F(InventoryMenuTest, LeavingTheMenuDropsTheListRecordsItsWindowsLeft) {
    log_in("ana", {"supervisor"});
    objects_t registry = db_.objects();
    // Two list records, one for each free function, are stored in the registry before the menu
    // opens.
    objects_set<&interval_list_ui_bean_free>(registry, list_ui_bean_alloc("Intercambios"));
    objects_set<&list_ui_bean_free>(registry, list_ui_bean_alloc("Detalle"));
    InventoryManagementFrm *menu = open_from_main_menu();
    ASSERT_NE(menu, nullptr);
    // Leaving the menu, here by its close box, clears both records.
    menu->Close();
    gui_pump_events();
    EXPECT_EQ(objects_get<&interval_list_ui_bean_free>(registry), nullptr);
    EXPECT_EQ(objects_get<&list_ui_bean_free>(registry), nullptr);
}

} // namespace
