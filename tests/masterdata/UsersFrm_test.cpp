/*
 * Drives the users list window against a test database with three added users, one disabled and
 * one whose last name holds an apostrophe. Each test logs in with a role, opens the list until it
 * is painted, then reads columns, types searches, activates rows or clicks buttons. The list hides
 * while an editor it opened is shown, comes back reloaded with its search text once the editor
 * saves, and on cancel leaves the frame registered through frm_mngr_add shown.
 */
#include "masterdata/UsersFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "gui_support/window_test.h"
#include "lists/list_test_support.h"
#include "masterdata/UserFrm.h"

namespace {

class UsersList : public WindowTest {
  protected:
    UsersList() {
        // Frame beneath the list; the second test checks it is shown again once the list is
        // cancelled.
        menu_ = new wxFrame(nullptr, wxID_ANY, "Mantenimientos");
        frm_mngr_add(menu_);
        // The doubled quote stores O'Brien, and Luis Benitez has enable 0 so the first test can
        // show that disabled users are listed too.
        db_.exec("insert into users (first_name, last_name, username, enable) values "
                 "('Ana', 'Zapata', 'azapata', 1), ('Luis', 'Benitez', 'lbenitez', 0), "
                 "('Rosa', 'O''Brien', 'rob', 1)");
    }

    UsersFrm *open() {
        auto *list = new UsersFrm(nullptr, wxID_ANY, "Listado de Usuarios", wxPoint(50, 50),
                                  wxSize(340, 450));
        show_until_painted(list);
        return list;
    }
    std::string id_of(const std::string &username) {
        // Reads the id straight from the table so the list's id column can be checked against the
        // stored row.
        return db_.scalar("select id from users where username = '" + username + "'");
    }

    wxFrame *menu_ = nullptr;
};

TEST_F(UsersList, EveryUserIsListedByLastNameAndTheSearchNarrowsTheList) {
    log_in("root", {"admin"}, "Root", "Admin");
    UsersFrm *list = open();
    save_list_screenshot(list, list->lstItems, "users_list");
    EXPECT_TRUE(title_fits(list));
    wxListItem heading;
    heading.SetMask(wxLIST_MASK_TEXT);
    list->lstItems->GetColumn(0, heading);
    EXPECT_EQ(heading.GetText(), "FullName");
    // Rows go by last name, Admin < Benitez < O'Brien < Zapata, each shown as first name, then
    // last name.
    EXPECT_EQ(
        column_texts(list->lstItems, 0),
        (std::vector<std::string>{"Root, Admin", "Luis, Benitez", "Rosa, O'Brien", "Ana, Zapata"}))
        << "disabled users too";
    // Column 2 holds the id, and row 3 is Ana Zapata.
    EXPECT_EQ(column_texts(list->lstItems, 2)[3], id_of("azapata"));

    type_search(list->txtSearch, "o'b");
    EXPECT_EQ(column_texts(list->lstItems, 1), std::vector<std::string>{"rob"});
    // A trailing space after the typed text still leaves only rob.
    release_key(list->txtSearch, "o'b ", ' ');
    EXPECT_EQ(column_texts(list->lstItems, 1), std::vector<std::string>{"rob"});
    type_search(list->txtSearch, "");
    EXPECT_EQ(list->lstItems->GetItemCount(), 4) << "Backspace down to nothing lists everybody";
}

TEST_F(UsersList, ASavedUserShowsInTheListThatOpenedIt) {
    log_in("root", {"admin"});
    UsersFrm *list = open();
    type_search(list->txtSearch, "zap");
    // Row 0 is the only row once "zap" narrows the list, and activating it opens that user's
    // editor.
    activate_row(list->lstItems, 0);
    auto *user = open_frame<UserFrm>();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetTitle(), "Editando Usuario");
    EXPECT_EQ(user->txtUserName->GetValue(), "azapata");
    EXPECT_FALSE(list->IsShown());

    user->txtFirstName->SetValue("Anita");
    click(user->btnSave);
    // Saving shows the list again; its reload reuses "zap", so it keeps a single, renamed row.
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(column_texts(list->lstItems, 0), std::vector<std::string>{"Anita, Zapata"})
        << "reloaded with the search text it had";

    click(list->btnCancel);
    EXPECT_EQ(open_frame<UsersFrm>(), nullptr);
    EXPECT_TRUE(menu_->IsShown());
}

TEST_F(UsersList, OnlyAnAdministratorAddsAUser) {
    log_in("guide", {"customer_service_guide"});
    UsersFrm *list = open();
    EXPECT_FALSE(list->btnOk->IsEnabled());
    activate_row(list->lstItems, 0);
    EXPECT_NE(open_frame<UserFrm>(), nullptr) << "existing users still open";
}

TEST_F(UsersList, AddOpensAnEmptyUserWindow) {
    log_in("root", {"admin"});
    UsersFrm *list = open();
    EXPECT_EQ(list->btnOk->GetLabel(), "&Agregar");
    click(list->btnOk);
    auto *user = open_frame<UserFrm>();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetTitle(), "this is a new user");
    EXPECT_EQ(user->txtUserName->GetValue(), "");
}

} // namespace
