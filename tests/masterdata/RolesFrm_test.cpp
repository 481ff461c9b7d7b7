/*
 * Tests the role list reached from the maintenance menu, and the report of users holding a role
 * that its OK button opens. The fixture loads the demo store and logs in an administrator.
 * open_from_maintenance_menu clicks the menu's Roles button and returns the frame that click
 * opened. Each window opened this way hides its opener, which is shown again when it closes. The
 * helpers read a list column, drive the search as a final keystroke would, and set an exact
 * selection.
 */
#include "masterdata/RolesFrm.h"

#include <algorithm>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "app/MaintenanceFrm.h"
#include "gui_support/window_test.h"
#include "reports/AllProductsRptImpl.h"
#include "widgets/InvDBGrid.h"

namespace {

using texts = std::vector<std::string>;

class RoleListTest : public WindowTest {
  protected:
    RoleListTest() {
        load_demo_store(); // rosa (admin, supervisor, stock_executive), jorge, lucia
        log_in("ana", {"admin"}, "Ana", "Ruiz");
    }

    // As the maintenance menu opens it, from its "Roles" button.
    RolesFrm *open_from_maintenance_menu() {
        menu_ = new MaintenanceFrm(nullptr, wxID_ANY, "Mantenimientos", wxPoint(50, 50),
                                   wxSize(450, 340));
        show_until_painted(menu_);
        click(menu_->btnRoles);
        // Returns null when the click opened no role list, which the tests assert against.
        return open_frame<RolesFrm>();
    }

    static texts column(wxListCtrl *list, int col) {
        // Reads item text per row, which works here because the list holds real items rather than
        // virtual ones.
        texts values;
        for (long row = 0; row < list->GetItemCount(); ++row)
            values.push_back(list->GetItemText(row, col).utf8_string());
        return values;
    }

    static void type_search(RolesFrm *roles, const wxString &text) {
        type_text(roles->txtSearch, text);
        // After the text is set, a key-up is sent carrying the last typed character, or backspace
        // for empty text, mimicking the keystroke that ends the typing.
        wxKeyEvent key(wxEVT_KEY_UP);
        key.m_keyCode = text.empty() ? WXK_BACK : static_cast<int>(text.Last().GetValue());
        key.SetEventObject(roles->txtSearch);
        roles->txtSearch->GetEventHandler()->ProcessEvent(key);
        gui_pump_events();
    }

    static void select_only(wxListCtrl *list, std::initializer_list<long> rows) {
        // Every row is deselected first, so only the given rows end up selected; an empty list
        // leaves nothing selected.
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    MaintenanceFrm *menu_ = nullptr;
};

TEST_F(RoleListTest, TheMaintenanceMenuOpensTheRolesOrderedByName) {
    RolesFrm *roles = open_from_maintenance_menu();
    ASSERT_NE(roles, nullptr);
    show_until_painted(roles, [] {});
    save_screenshot(roles, "role-list");
    EXPECT_EQ(roles->GetTitle(), "Listado de Roles");
    EXPECT_FALSE(menu_->IsShown());
    // The hidden menu is the form manager's last added form, and closing the role list shows it
    // again.
    EXPECT_EQ(frm_mngr_last_added_form(), menu_);
    wxListItem heading;
    texts headings;
    for (int col = 0; col < roles->lstItems->GetColumnCount(); ++col) {
        roles->lstItems->GetColumn(col, heading);
        headings.push_back(heading.GetText().utf8_string());
    }
    EXPECT_EQ(headings, (texts{"Name", "id", "description"}));
    // Rows are ordered by role name, so "admin" is row 0 and "customer_service_guide" is row 3, as
    // the later tests rely on.
    EXPECT_EQ(column(roles->lstItems, 0),
              (texts{"admin", "cashier", "cashier_executive", "customer_service_guide", "disposer",
                     "stock_agent", "stock_executive", "supervisor"}));
    EXPECT_EQ(column(roles->lstItems, 1)[0], "1");
    EXPECT_EQ(column(roles->lstItems, 2)[0], "Administrador del sistema");
    EXPECT_EQ(roles->btnOk->GetLabel(), "Usuarios");

    roles->Close();
    gui_pump_events();
    EXPECT_TRUE(menu_->IsShown()) << "closing the list shows the maintenance menu again";
}

TEST_F(RoleListTest, TheSearchNarrowsTheRolesByName) {
    RolesFrm *roles = open_from_maintenance_menu();
    ASSERT_NE(roles, nullptr);
    type_search(roles, "stock");
    EXPECT_EQ(column(roles->lstItems, 0), (texts{"stock_agent", "stock_executive"}));
    // A fragment from the middle of the name matches, not only a prefix.
    type_search(roles, "k_e");
    EXPECT_EQ(column(roles->lstItems, 0), (texts{"stock_executive"}));
    // A quote in the search gives an empty list rather than an error.
    type_search(roles, "O'B");
    EXPECT_EQ(column(roles->lstItems, 0), texts{});
    type_search(roles, "");
    EXPECT_EQ(roles->lstItems->GetItemCount(), 8);
}

TEST_F(RoleListTest, UsuariosOpensTheReportOfTheUsersWhoHoldTheSelectedRole) {
    RolesFrm *roles = open_from_maintenance_menu();
    ASSERT_NE(roles, nullptr);
    select_only(roles->lstItems, {0}); // admin
    click(roles->btnOk);
    AllProductsRptImpl *report = open_frame<AllProductsRptImpl>();
    ASSERT_NE(report, nullptr);
    show_until_painted(report, [report] { report->Refresh(); });
    save_screenshot(report, "users-with-role");
    EXPECT_EQ(report->GetTitle(), "Usuarios con rol: admin");
    EXPECT_FALSE(roles->IsShown());
    // The report is opened from the role list, so the list becomes the last added form and is
    // hidden.
    EXPECT_EQ(frm_mngr_last_added_form(), roles);
    texts headings, usernames;
    for (int col = 0; col < report->m_grid->GetNumberCols(); ++col)
        headings.push_back(report->m_grid->GetColLabelValue(col).utf8_string());
    for (int row = 0; row < report->m_grid->GetNumberRows(); ++row)
        usernames.push_back(report->m_grid->GetCellValue(row, 2).utf8_string());
    EXPECT_EQ(headings, (texts{"id", "fullname", "username", "fecha"}));
    // Only the set of usernames is checked, so they are sorted before comparing; column 2 of the
    // grid is the username.
    std::sort(usernames.begin(), usernames.end());
    EXPECT_EQ(usernames, (texts{"admin", "ana"}));

    // The weak reference turns null once the report is deleted, proving that Close destroys it
    // instead of merely hiding it.
    wxWeakRef<AllProductsRptImpl> closing(report);
    report->Close();
    gui_pump_events();
    EXPECT_FALSE(closing);
    EXPECT_TRUE(roles->IsShown()) << "closing the report shows the role list again";
}

TEST_F(RoleListTest, ARoleHeldByNobodyGivesAnEmptyReport) {
    RolesFrm *roles = open_from_maintenance_menu();
    ASSERT_NE(roles, nullptr);
    // No user in the demo store holds this role, so the report opens with zero rows.
    select_only(roles->lstItems, {3}); // customer_service_guide
    click(roles->btnOk);
    AllProductsRptImpl *report = open_frame<AllProductsRptImpl>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetTitle(), "Usuarios con rol: customer_service_guide");
    EXPECT_EQ(report->m_grid->GetNumberRows(), 0);
}

TEST_F(RoleListTest, WithNoRoleOrTwoRolesSelectedNothingOpens) {
    RolesFrm *roles = open_from_maintenance_menu();
    ASSERT_NE(roles, nullptr);
    // Both an empty selection and a two-row selection must open nothing, through OK as well as
    // through list activation.
    for (auto rows : {std::initializer_list<long>{}, std::initializer_list<long>{0, 1}}) {
        select_only(roles->lstItems, rows);
        click(roles->btnOk);
        // The activation event is built and sent by hand, since no single row is being activated.
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, roles->lstItems->GetId());
        activated.SetEventObject(roles->lstItems);
        roles->lstItems->GetEventHandler()->ProcessEvent(activated);
        gui_pump_events();
        EXPECT_EQ(open_frame<AllProductsRptImpl>(), nullptr);
        EXPECT_TRUE(roles->IsShown());
    }
}

} // namespace
