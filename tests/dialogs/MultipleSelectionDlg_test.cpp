/*
 * Exercises the two-list dialog that moves rows between an available list and a chosen list,
 * backed by a multiple-selection bean kept in the database's object registry. The fixture stores
 * the bean, gives it a listing statement over eight roles, and installs a top window that runs
 * deferred procedures through run_async_procedure, so an optional validation procedure set on the
 * bean can decide whether OK ends the dialog. Tests open the dialog from the bean, move rows with
 * buttons, selections or double clicks, and read the chosen ids as a pipe-joined string. Modal
 * tests use ModalDriver to click inside the real loop and to answer message boxes.
 */
#include "dialogs/MultipleSelectionDlg.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>

#include "window_services/MyAsyncCallbackEvent.h"
#include "dialogs/modal_driver.h"
#include "gui_support/window_test.h"

namespace {

// The mainset alias matters: the listing rules add clauses on mainset.id to this statement.
constexpr const char *k_roles = "select mainset.id, mainset.name from roles mainset";

// The roles' dialog of a user window: the record in the registry, as callers
// keep it, and a top window that runs deferred procedures as the login
// window does.
class MultipleSelectionTest : public WindowTest {
  protected:
    MultipleSelectionTest() {
        // The bean is stored under the free function as template argument, the same argument
        // accept_two_or_more passes to objects_get to find it again.
        bean_ = objects_set<&multiple_selection_bean_free>(db_.objects(),
                                                           multiple_selection_bean_alloc("Roles"));
        multiple_selection_bean_set_selecteds_sql_string(bean_, k_roles);
        top_ = new wxFrame(nullptr, wxID_ANY, "login");
        // The validation test depends on this window to run the deferred procedure that the OK
        // button posts.
        top_->Bind(MyAsyncCallbackEventType, [this](MyAsyncCallbackEvent &event) {
            run_async_procedure(event, db_.objects());
        });
        wxTheApp->SetTopWindow(top_);
    }

    MultipleSelectionDlg *open() {
        // Passing the bean lets the dialog read the bean's statement and chosen ids; the first
        // test checks that the dialog also becomes the bean's docking frame.
        dialog_ = std::make_unique<MultipleSelectionDlg>(
            nullptr, -1, wxString::FromUTF8(multiple_selection_bean_get_title(bean_)),
            wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE, bean_);
        return dialog_.get();
    }

    // Collects the labels as UTF-8 strings in display order.
    static std::vector<std::string> labels(wxListBox *list) {
        std::vector<std::string> found;
        for (unsigned int n = 0; n < list->GetCount(); ++n)
            found.push_back(list->GetString(n).utf8_string());
        return found;
    }

    // The list is cleared first because, in a multiple-selection list, SetSelection adds to the
    // current selection; no selection event is sent either way.
    static void select(wxListBox *list, std::initializer_list<const char *> names) {
        list->DeselectAll();
        for (const char *name : names)
            list->SetSelection(list->FindString(name));
    }

    static void double_click(wxListBox *list, const char *name) {
        select(list, {name});
        // The double-click event is built by hand and sent through the list's own handlers, as a
        // real double click would reach the dialog.
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
    }

    multiple_selection_bean_t bean_;
    wxFrame *top_;
    std::unique_ptr<MultipleSelectionDlg> dialog_;
};

// The validation procedure of the tests: accepts a choice of at least two
// roles; every call is counted.
int g_validations = 0;
// Each call is counted. The dialog is continued only when at least two ids are chosen; otherwise
// the function returns and the dialog stays open.
void accept_two_or_more(objects_s *registry) {
    ++g_validations;
    auto bean = objects_get<&multiple_selection_bean_free>(registry);
    if (multiple_selection_bean_get_ids_count(bean) >= 2)
        static_cast<MultipleSelectionDlg *>(multiple_selection_bean_get_docking_frame(bean))
            ->OnOkValidationContinue();
}

TEST_F(MultipleSelectionTest, WithNoIdChosenEveryRowIsAvailable) {
    MultipleSelectionDlg *dialog = open();
    EXPECT_EQ(multiple_selection_bean_get_docking_frame(bean_), dialog);
    // All eight roles are available when no id is chosen.
    EXPECT_EQ(dialog->lstNoSelecteds->GetCount(), 8u);
    EXPECT_EQ(dialog->lstSelecteds->GetCount(), 0u);
    EXPECT_EQ(dialog->GetSelectedsIDs(), "");
    EXPECT_EQ(multiple_selection_bean_get_ids_count(bean_), 0);

    show_until_painted(dialog, [dialog] { dialog->Show(); });
    save_screenshot(dialog, "multiple_selection_roles");
    dialog->Hide();
}

TEST_F(MultipleSelectionTest, IdsChosenAtStartAreListedOnTheRightOnly) {
    // Id 99 matches no role.
    for (const char *id : {"5", "2", "99"})
        multiple_selection_bean_append_selected_id(bean_, id);
    MultipleSelectionDlg *dialog = open();
    EXPECT_EQ(labels(dialog->lstSelecteds), (std::vector<std::string>{"cashier", "disposer"}));
    EXPECT_EQ(dialog->lstNoSelecteds->GetCount(), 6u) << "an unknown id hides nothing";
    EXPECT_EQ(dialog->lstNoSelecteds->FindString("cashier"), wxNOT_FOUND);
    // The ids follow the chosen list's order, not the order they were appended in, and the unknown
    // 99 is dropped.
    EXPECT_EQ(dialog->GetSelectedsIDs(), "2|5");
    EXPECT_EQ(multiple_selection_bean_get_ids_count(bean_), 2);
}

TEST_F(MultipleSelectionTest, MovedRowsKeepTheirIdsAndGoAfterTheTargetsRows) {
    // Id 8 is supervisor.
    multiple_selection_bean_append_selected_id(bean_, "8");
    MultipleSelectionDlg *dialog = open();
    select(dialog->lstNoSelecteds, {"cashier", "admin"});
    click(dialog->btnAddOne);
    // Moved rows go after the rows already chosen, in source-list order, so admin (1) precedes
    // cashier (2) even though cashier was selected first; the ids then read 8|1|2.
    EXPECT_EQ(labels(dialog->lstSelecteds),
              (std::vector<std::string>{"supervisor", "admin", "cashier"}));
    EXPECT_EQ(dialog->lstNoSelecteds->GetCount(), 5u);
    EXPECT_EQ(dialog->GetSelectedsIDs(), "8|1|2");

    // A double click moves that single row in either direction.
    double_click(dialog->lstSelecteds, "supervisor");
    EXPECT_EQ(dialog->GetSelectedsIDs(), "1|2");
    double_click(dialog->lstNoSelecteds, "disposer");
    EXPECT_EQ(dialog->GetSelectedsIDs(), "1|2|5");

    click(dialog->btnRemoveAll);
    EXPECT_EQ(dialog->GetSelectedsIDs(), "");
    click(dialog->btnAddAll);
    EXPECT_EQ(dialog->lstNoSelecteds->GetCount(), 0u);
    EXPECT_EQ(dialog->lstSelecteds->GetCount(), 8u);
    click(dialog->btnRemoveAll);
    // After removing all, every row is available again; stock_agent has id 6.
    select(dialog->lstNoSelecteds, {"stock_agent"});
    click(dialog->btnAddOne);
    EXPECT_EQ(dialog->GetSelectedsIDs(), "6");
}

TEST_F(MultipleSelectionTest, MovingNothingSaysSoAndChangesNothing) {
    MultipleSelectionDlg *dialog = open();
    ModalDriver messages([](wxDialog *) {});
    dialog->lstNoSelecteds->DeselectAll();
    click(dialog->btnAddOne);
    click(dialog->btnRemoveAll);
    // Each refused move shows one message box, which the driver answers OK without showing: adding
    // with nothing selected, then removing all with an empty chosen list.
    EXPECT_EQ(messages.messages, (std::vector<std::string>{"please select at least one item",
                                                           "The source has no items"}));
    EXPECT_EQ(dialog->lstNoSelecteds->GetCount(), 8u);
    EXPECT_EQ(dialog->lstSelecteds->GetCount(), 0u);
}

TEST_F(MultipleSelectionTest, RowsWithTheSameLabelMoveWithTheirOwnIds) {
    db_.exec("create table colours (id integer primary key, name text);"
             "insert into colours values (1, 'Rojo'), (2, 'Rojo'), (3, 'Azul');");
    multiple_selection_bean_set_selecteds_sql_string(
        bean_, "select mainset.id, mainset.name from colours mainset");
    MultipleSelectionDlg *dialog = open();
    // The labels repeat, so the move must carry the selected row's id 2 rather than the id of the
    // first "Rojo".
    dialog->lstNoSelecteds->SetSelection(1); // the second "Rojo"
    click(dialog->btnAddOne);
    EXPECT_EQ(dialog->GetSelectedsIDs(), "2");
    EXPECT_EQ(labels(dialog->lstNoSelecteds), (std::vector<std::string>{"Rojo", "Azul"}));
}

TEST_F(MultipleSelectionTest, OkWithoutValidationEndsAtOnceAndCancelIgnoresTheChoice) {
    {
        MultipleSelectionDlg *dialog = open();
        // The block destroys this driver before the cancel part creates its own.
        ModalDriver driver([dialog](wxDialog *) {
            select(dialog->lstNoSelecteds, {"cashier"});
            click(dialog->btnAddOne);
            click(dialog->btnOk);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_OK);
        // The choice can still be read after the loop ends, because the dialog object persists.
        EXPECT_EQ(dialog->GetSelectedsIDs(), "2");
    }
    // open() replaces dialog_, which destroys the earlier dialog.
    MultipleSelectionDlg *cancelled = open();
    ModalDriver cancel([cancelled](wxDialog *) { click(cancelled->btnCancel); });
    EXPECT_EQ(cancelled->ShowModal(), wxID_CANCEL);
}

TEST_F(MultipleSelectionTest, WithAValidationOkStaysOpenUntilTheProcedureAccepts) {
    multiple_selection_bean_set_validation_procedure(bean_, accept_two_or_more);
    g_validations = 0;
    MultipleSelectionDlg *dialog = open();
    // The first OK sends one id and is refused, so the dialog stays modal; the second OK sends two
    // ids, and the procedure calls OnOkValidationContinue, which ends the loop with wxID_OK.
    ModalDriver driver([this, dialog](wxDialog *) {
        select(dialog->lstNoSelecteds, {"cashier"});
        click(dialog->btnAddOne);
        click(dialog->btnOk); // the procedure runs once the handler has returned
        // By the time click returns, the deferred procedure has already run once.
        EXPECT_EQ(g_validations, 1);
        EXPECT_TRUE(dialog->IsModal()) << "one role is refused: the dialog stays";
        EXPECT_EQ(multiple_selection_bean_get_ids_count(bean_), 1) << "the record got the choice";

        select(dialog->lstNoSelecteds, {"supervisor"});
        click(dialog->btnAddOne);
        click(dialog->btnOk);
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_EQ(g_validations, 2);
    // The ids are joined in chosen-list order: cashier 2, then supervisor 8.
    EXPECT_STREQ(multiple_selection_bean_get_joined_chosen_ids_string(bean_, "|"), "2|8");
}

} // namespace
