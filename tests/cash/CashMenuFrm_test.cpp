#include "cash/CashMenuFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textdlg.h>

#include "app/MainMenuFrm.h"
#include "cash/CloseCashFrm.h"
#include "cash/PaymentFrm.h"
#include "cash/cash_window_test.h"
#include "foundation/registry/app_context.h"

namespace {

class CashMenuWindow : public CashWindowTest {
  protected:
    CashMenuFrm *open() {
        auto *menu = new CashMenuFrm(nullptr, wxID_ANY, "Caja");
        show_until_painted(menu);
        return menu;
    }
};

TEST_F(CashMenuWindow, MainMenuCashButtonOpensIt) {
    log_in("caja", {"cashier"});
    auto *main = new MainMenuFrm(nullptr, wxID_ANY, "Menu", wxDefaultPosition, wxDefaultSize);
    show_until_painted(main);
    ASSERT_TRUE(main->btnCashierCash->IsEnabled());
    click(main->btnCashierCash);
    CashMenuFrm *menu = open_frame<CashMenuFrm>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetTitle(), "Caja");
    EXPECT_FALSE(main->IsShown());
    save_screenshot(menu, "cash-menu");
    click(menu->btnCancel);
    EXPECT_EQ(open_frame<CashMenuFrm>(), nullptr);
    EXPECT_TRUE(main->IsShown());
}

TEST_F(CashMenuWindow, CashierOpensHisTillByHand) {
    log_in("caja", {"cashier"});
    CashMenuFrm *menu = open();
    ASSERT_TRUE(menu->btnOpenCashManually->IsShown());
    EXPECT_FALSE(menu->btnInitBizCash->IsShown());
    ModalAnswer yes([](wxDialog *) { return wxID_YES; });
    click(menu->btnOpenCashManually);
    EXPECT_EQ(status_text(menu), "Se aperturo la caja.");
    EXPECT_FALSE(menu->btnOpenCashManually->IsEnabled());
    EXPECT_EQ(db_.scalar("select count(*) || ':' || manually_opened from pos_terminals where "
                         "updated_by is null"),
              "1:1");
}

TEST_F(CashMenuWindow, RetailExecutiveGivesTheInitialBalance) {
    app_context_current()->mode = ea_RETAILSELLER;
    log_in("jefa", {"cashier_executive"});
    CashMenuFrm *menu = open();
    ASSERT_TRUE(menu->btnInitBizCash->IsShown());
    EXPECT_TRUE(menu->btnOpenCashManually->IsShown());
    ModalAnswer amount([](wxDialog *dialog) {
        static_cast<wxTextEntryDialog *>(dialog)->SetValue("1500.00");
        return wxID_OK;
    });
    click(menu->btnInitBizCash);
    EXPECT_FALSE(menu->btnInitBizCash->IsEnabled());
    EXPECT_TRUE(menu->btnInitBizCash->IsShown());
    EXPECT_EQ(db_.scalar("select count(*) from biz_cashes where updated_by is not null"), "1");
    EXPECT_EQ(db_.scalar("select printf('%.2f', actual_balance) from biz_cashes"), "1500.00");
}

TEST_F(CashMenuWindow, ButtonsOpenTheirWindowsTitledAfterThem) {
    log_in("caja", {"cashier"});
    CashMenuFrm *menu = open();
    const std::pair<wxButton *, const char *> cases[] = {
        {menu->btnIncomes, "Ingresos"},
        {menu->btnOutcomes, "Gastos"},
        {menu->btnWithDraws, "Retiros"},
    };
    for (const auto &[button, title] : cases) {
        click(button);
        PaymentFrm *payment = open_frame<PaymentFrm>();
        ASSERT_NE(payment, nullptr) << title;
        EXPECT_EQ(payment->GetTitle(), title);
        click(payment->btnCancel);
        EXPECT_TRUE(menu->IsShown());
    }
    click(menu->btnCloseCash);
    CloseCashFrm *till = open_frame<CloseCashFrm>();
    ASSERT_NE(till, nullptr);
    EXPECT_TRUE(till->GetTitle().StartsWith("Ver Caja"));
    click(till->btnCancel);
    EXPECT_TRUE(menu->IsShown());
}

} // namespace
