/*
 * Drives the ticking list window through its modal loop as a user would, and checks what it writes
 * back to its bean: the ids of the ticked rows and the sum of their amounts. Each test configures
 * a bean in the database's registry; run then builds the frame on that registry and shows it
 * modally, while a ModalFrameDriver hands the frame to the test's lambda, which ends by closing
 * it. The bean outlives each run, so its ids and sum are read after ShowModal returns.
 */
#include "lists/CheckListUIFrame.h"

#include <functional>

#include <wx/button.h>
#include <wx/stattext.h>

#include "lists/list_test_support.h"

namespace {

// What a customer owes, to be ticked and summed: the demo store's three named
// customers (ids 2 to 4; the walk-in customer 1 is left out) with 10.50, 4.25
// and nothing.
class CheckListUIFrameTest : public WindowTest {
  protected:
    // The walk-in customer and customer 4 keep a null debt, so customer 4, the last row, shows how
    // an empty amount sums.
    CheckListUIFrameTest() {
        load_demo_store();
        db_.exec("update customers set current_debt = case id when 2 then '10.50' when 3 then "
                 "'4.25' else null end");
    }

    // Lists customers 2 to 4 in id order. Without with_search there is no search statement, and
    // the search row is hidden, as the last test checks. The bean goes into db_'s registry, which
    // run hands to the frame.
    check_list_ui_bean_t configure(bool with_search = true) {
        check_list_ui_bean_t bean = check_list_ui_bean_alloc("Deudas");
        const int sizes[] = {200, 80, 40};
        const char *const names[] = {"Cliente", "Deuda", "Id"};
        check_list_ui_bean_set_columns_count(bean, 3);
        check_list_ui_bean_set_column_sizes(bean, sizes);
        check_list_ui_bean_set_column_names(bean, names);
        check_list_ui_bean_set_select_sql_default_string(
            bean, "select name, current_debt, id from customers where id > 1 order by id");
        if (with_search)
            check_list_ui_bean_set_select_sql_search_string(
                bean, "select name, current_debt, id from customers where id > 1 and "
                      "name like '%PSEARCH_PARAM%' order by id");
        // Counted from one, column 2 is the debt: the expected sums, such as 14.75 from 10.50 and
        // 4.25, come from it and not from the ids.
        check_list_ui_bean_set_column_to_accumulate(bean, 2);
        check_list_ui_bean_set_button_ok_label(bean, "&Aplicar");
        check_list_ui_bean_set_min_size(bean, 340, 150);
        return objects_set<&check_list_ui_bean_free>(db_.objects(), bean);
    }

    // The driver must exist before ShowModal blocks; it gives the frame to drive once the loop
    // runs. The result, wxID_OK or wxID_CANCEL, is what the tests read as accepted or not.
    int run(const std::function<void(CheckListUIFrame *)> &drive) {
        objects_t registry = db_.objects();
        auto *check = new CheckListUIFrame(nullptr, -1, "Deudas", wxDefaultPosition, wxDefaultSize,
                                           wxDEFAULT_FRAME_STYLE, registry, true, true, false);
        ModalFrameDriver driver(
            [&](wxFrame *frame) { drive(static_cast<CheckListUIFrame *>(frame)); });
        const int result = check->ShowModal();
        delete check;
        return result;
    }

    static std::vector<std::string> ids(check_list_ui_bean_t bean) {
        std::vector<std::string> found;
        // Positions run from 1 to the count inclusive.
        for (size_t i = 1; i <= check_list_ui_bean_get_ids_count(bean); ++i)
            found.emplace_back(check_list_ui_bean_get_id_by_position(bean, i));
        return found;
    }

    static std::string sum(check_list_ui_bean_t bean) {
        const char *value = check_list_ui_bean_get_accumulated_value(bean);
        // A null sum reads "<null>", so a bean never accepted differs from one accepted with
        // "0.00".
        return value ? value : "<null>";
    }

    static std::vector<bool> ticks(CheckListUIFrame *check) {
        std::vector<bool> ticked;
        for (long row = 0; row < check->lstItems->GetItemCount(); ++row) {
            ticked.push_back(check->IsListItemChecked(row));
            // Each tick must also show in the row's image: 1 when ticked, 0 when not.
            EXPECT_EQ(check->OnGetItemImageMessage(row), ticked.back() ? 1 : 0);
        }
        return ticked;
    }
};

} // namespace

TEST_F(CheckListUIFrameTest, TickedRowsComeBackWithTheSumOfTheirAmounts) {
    check_list_ui_bean_t bean = configure();
    EXPECT_EQ(run([](CheckListUIFrame *check) {
                  // With true the click lands on the row's box and ticks it; rows 0 and 1 are
                  // customers 2 and 3.
                  click_row(check->lstItems, 0, true);
                  click_row(check->lstItems, 1, true);
                  save_list_screenshot(check, check->lstItems, "check_list");
                  click(check->btnOk);
              }),
              wxID_OK);
    EXPECT_EQ(ids(bean), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(sum(bean), "14.75");
}

TEST_F(CheckListUIFrameTest, TheBoxTicksTheTextSelectsAndSpaceTicksTheSelectedRow) {
    configure();
    run([](CheckListUIFrame *check) {
        // A click on the text of row 1 selects it without ticking it.
        click_row(check->lstItems, 1);
        EXPECT_EQ(ticks(check), (std::vector<bool>{false, false, false}));
        EXPECT_EQ(check->lstItems->GetSelectedItemCount(), 1);

        click_row(check->lstItems, 2, true);
        EXPECT_EQ(ticks(check), (std::vector<bool>{false, false, true}));
        EXPECT_EQ(check->lstItems->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1)
            << "a click on the box leaves the selection";
        // A second click on row 2's box unticks it, and a click at row 3, past the three rows,
        // ticks nothing.
        click_row(check->lstItems, 2, true);
        click_row(check->lstItems, 3, true);
        EXPECT_EQ(ticks(check), (std::vector<bool>{false, false, false})) << "below the rows";

        // Space ticks the selected row 1, not the last box clicked.
        press_key(check->lstItems, WXK_SPACE);
        EXPECT_EQ(ticks(check), (std::vector<bool>{false, true, false}));
        click(check->btnCancel);
    });
}

// Enter confirms what is ticked, from the search and from the list alike; with
// nothing ticked it takes the row under the cursor (the one Down moved to, or
// the only one a search left), and with no such row it waits.
TEST_F(CheckListUIFrameTest, EnterConfirmsTheTickedRowsOrElseTheRowUnderTheCursor) {
    // One bean serves every case, and each case flushes its ids first, so the ids read after a run
    // are only what that run accepted.
    check_list_ui_bean_t bean = configure();
    const struct {
        const char *keys;
        std::function<void(CheckListUIFrame *)> press;
        std::vector<std::string> ids; // none: the list stays open
        const char *sum;
    } cases[] = {
        {"two ticks, Enter in the list",
         [](CheckListUIFrame *check) {
             click_row(check->lstItems, 0, true);
             click_row(check->lstItems, 1, true);
             press_key(check->lstItems, WXK_RETURN);
         },
         {"2", "3"},
         "14.75"},
        {"a tick on another row than the selected one, Enter in the search",
         [](CheckListUIFrame *check) {
             // Row 0 is selected but row 1 is ticked, and the tick wins: only customer 3 comes
             // back.
             click_row(check->lstItems, 0);
             click_row(check->lstItems, 1, true);
             press_key_in(check->txtSearch, WXK_RETURN);
         },
         {"3"},
         "4.25"},
        {"Down, Down, Enter in the search",
         [](CheckListUIFrame *check) {
             // Two Downs in the search end on row 1 (customer 3); one Down in the list itself ends
             // on row 0 (customer 2).
             for (int key : {WXK_DOWN, WXK_DOWN, WXK_RETURN})
                 press_key_in(check->txtSearch, key);
         },
         {"3"},
         "4.25"},
        {"Down, Enter in the list",
         [](CheckListUIFrame *check) {
             press_key(check->lstItems, WXK_DOWN);
             press_key(check->lstItems, WXK_RETURN);
         },
         {"2"},
         "10.50"},
        {"Enter on the only row a search left",
         [](CheckListUIFrame *check) {
             // Only Maria Torres Vega, customer 4, matches, and her null debt sums to "0.00".
             type_search(check->txtSearch, "Torres");
             press_key_in(check->txtSearch, WXK_RETURN);
         },
         {"4"},
         "0.00"},
        {"Enter with nothing ticked or selected",
         [](CheckListUIFrame *check) { press_key_in(check->txtSearch, WXK_RETURN); },
         {},
         nullptr},
    };
    for (const auto &c : cases) {
        check_list_ui_bean_flush_ids(bean);
        bool left_open = false;
        const int result = run([&](CheckListUIFrame *check) {
            c.press(check);
            // Read before Cancel closes the frame: a case with no ids must find it still open, and
            // it then ends with wxID_CANCEL.
            left_open = check->IsShown();
            if (left_open) click(check->btnCancel);
        });
        EXPECT_EQ(result, c.ids.empty() ? wxID_CANCEL : wxID_OK) << c.keys;
        EXPECT_EQ(left_open, c.ids.empty()) << c.keys;
        EXPECT_EQ(ids(bean), c.ids) << c.keys;
        // A case with a null sum leaves the sum unchecked.
        if (c.sum) {
            EXPECT_EQ(sum(bean), c.sum) << c.keys;
        }
    }
}

TEST_F(CheckListUIFrameTest, TheRecordsIdsStartTickedInRowOrder) {
    check_list_ui_bean_t bean = configure();
    // {"4", "2"}, out of row order, ends with only customer 4 ticked, so the preselected ids must
    // come in row order.
    const struct {
        std::vector<std::string> ids;
        bool all;
        std::vector<bool> ticked;
    } cases[] = {
        {{"2", "4"}, false, {true, false, true}},
        {{"4", "2"}, false, {false, false, true}},
        {{}, true, {true, true, true}},
    };
    for (const auto &c : cases) {
        check_list_ui_bean_flush_ids(bean);
        for (const std::string &id : c.ids)
            check_list_ui_bean_append_selected_id(bean, id.c_str());
        // The last case leaves this true, so the final run below starts with every row ticked.
        check_list_ui_bean_set_showed_checked(bean, c.all);
        run([&](CheckListUIFrame *check) {
            EXPECT_EQ(ticks(check), c.ticked);
            click(check->btnCancel);
        });
    }
    // Every row ticked from the start: OK at once returns every id.
    EXPECT_EQ(run([](CheckListUIFrame *check) { click(check->btnOk); }), wxID_OK);
    // Customer 4's null debt adds nothing, so the total is still 14.75.
    EXPECT_EQ(ids(bean), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(sum(bean), "14.75");
}

TEST_F(CheckListUIFrameTest, ASearchClearsEveryTick) {
    check_list_ui_bean_t bean = configure();
    EXPECT_EQ(run([](CheckListUIFrame *check) {
                  click_row(check->lstItems, 0, true);
                  click_row(check->lstItems, 2, true);
                  // All three names contain an "r", so the same rows stay, yet the search drops
                  // the ticks on rows 0 and 2.
                  type_search(check->txtSearch, "r");
                  ASSERT_EQ(column_texts(check->lstItems, 0),
                            (std::vector<std::string>{"Boutique Estrella S.A.C.",
                                                      "Carlos Mendoza Rios", "Maria Torres Vega"}));
                  EXPECT_EQ(ticks(check), (std::vector<bool>{false, false, false}));
                  click_row(check->lstItems, 0, true);
                  click(check->btnOk);
              }),
              wxID_OK);
    EXPECT_EQ(ids(bean), std::vector<std::string>{"2"});
    EXPECT_EQ(sum(bean), "10.50");
}

TEST_F(CheckListUIFrameTest, AcceptingWithoutTicksOrWithAnEmptyAmountSumsWhatIsThere) {
    check_list_ui_bean_t bean = configure();
    // Customer 4 starts ticked, so clicking row 2's box unticks it; OK then accepts with nothing
    // ticked, giving no ids and "0.00" rather than null.
    check_list_ui_bean_append_selected_id(bean, "4");
    EXPECT_EQ(run([](CheckListUIFrame *check) {
                  click_row(check->lstItems, 2, true);
                  click(check->btnOk);
              }),
              wxID_OK);
    EXPECT_TRUE(ids(bean).empty());
    EXPECT_EQ(sum(bean), "0.00");

    // The earlier OK left no ids, so nothing starts ticked; customers 2 and 4 give 10.50, with the
    // null debt counted as nothing.
    run([](CheckListUIFrame *check) {
        click_row(check->lstItems, 0, true);
        click_row(check->lstItems, 2, true);
        click(check->btnOk);
    });
    EXPECT_EQ(ids(bean), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(sum(bean), "10.50");
}

TEST_F(CheckListUIFrameTest, OnlyOkAcceptsAndCancellingKeepsTheEarlierIds) {
    check_list_ui_bean_t bean = configure(false);
    check_list_ui_bean_append_selected_id(bean, "3");
    const std::function<void(CheckListUIFrame *)> leave[] = {
        [](CheckListUIFrame *check) { click(check->btnCancel); },
        [](CheckListUIFrame *check) { check->Close(); },
    };
    for (const auto &how : leave)
        EXPECT_EQ(run([&](CheckListUIFrame *check) {
                      EXPECT_FALSE(check->txtSearch->IsShown()) << "no search statement";
                      EXPECT_FALSE(check->lblSearch->IsShown());
                      click_row(check->lstItems, 0, true);
                      // Activating the ticked row leaves the frame open. Neither it nor either way
                      // out writes to the bean, so the id 3 stays and no sum is ever written.
                      activate_row(check->lstItems, 0);
                      EXPECT_TRUE(check->IsShown()) << "activating a row does not accept";
                      how(check);
                  }),
                  wxID_CANCEL);
    EXPECT_EQ(ids(bean), std::vector<std::string>{"3"});
    EXPECT_EQ(sum(bean), "<null>");
}
