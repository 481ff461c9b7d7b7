/*
 * Drives the suppliers' pick list window through its modal life and checks what each user action
 * leaves in the configuration bean and in the code ShowModal returns. The fixture seeds the demo
 * store plus two suppliers, configure() registers a bean in the database's object registry, and
 * create() builds a frame from that same registry. run() then shows the frame modally while
 * ModalFrameDriver hands it to a lambda acting for the user. Each test calls configure() before
 * run() or create(), and reads the outcome through selected() once the modal loop has returned.
 */
#include "lists/ListUIFrame.h"

#include <algorithm>
#include <functional>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "lists/list_test_support.h"

namespace {

// With suppliers 4 and 5 added, the unfiltered default statement lists six rows in id order, and
// several tests count on that total.
class ListUIFrameTest : public WindowTest {
  protected:
    ListUIFrameTest() {
        load_demo_store();
        // Ids are given explicitly because later tests expect 4 back for D'Angelo. The doubled
        // quote is SQL escaping, and the two names carry the quote and percent sign that the
        // search cases must find literally.
        db_.exec("insert into suppliers (id, natural_key, corporate_name, enable) values "
                 "(4, 'DANG', 'D''Angelo Textiles', 1), (5, 'ALG', 'Algodon 100% Peruano', 1)");
    }

    // The suppliers' pick list as the document windows configure it.
    list_ui_bean_t configure(const char *where = "", const char *ok_label = "&Ok") {
        list_ui_bean_t bean = list_ui_bean_alloc("Proveedores");
        // Sizes and names pair up by position with the three selected columns: name, code, id.
        // Column index 2, the id, is what the Enter test reads back.
        const int sizes[] = {220, 90, 40};
        const char *const names[] = {"Razon social", "Codigo", "Id"};
        list_ui_bean_set_columns_count(bean, 3);
        list_ui_bean_set_column_sizes(bean, sizes);
        list_ui_bean_set_column_names(bean, names);
        const std::string base = "select corporate_name, natural_key, id from suppliers";
        // `where` is spliced between the base select and the ordering, so configure(" where id =
        // 3") leaves exactly one row. The search statement below ignores it.
        list_ui_bean_set_select_sql_default_string(bean, (base + where + " order by id").c_str());
        // PSEARCH_PARAM appears twice, so a typed text has to reach both the name and the code
        // pattern.
        list_ui_bean_set_select_sql_search_string(
            bean, (base + " where corporate_name like '%PSEARCH_PARAM%' or natural_key like "
                          "'%PSEARCH_PARAM%' order by id")
                      .c_str());
        // ok_label may be nullptr; the Agregar test depends on that case.
        list_ui_bean_set_button_ok_label(bean, ok_label);
        list_ui_bean_set_min_size(bean, 380, 200);
        // The bean goes into the database's object registry with list_ui_bean_free passed as its
        // release function. create() hands that same registry to the frame, so configure must run
        // before create.
        return objects_set<&list_ui_bean_free>(db_.objects(), bean);
    }

    // The two false flags and `modal` are positional constructor arguments. The first-button test
    // builds its own frame with true in the first of them.
    ListUIFrame *create(bool modal = true) {
        objects_t registry = db_.objects();
        return new ListUIFrame(nullptr, -1, "Proveedores", wxDefaultPosition, wxDefaultSize,
                               wxDEFAULT_FRAME_STYLE, registry, false, false, modal);
    }

    // Runs the pick list as its callers do, with `drive` acting for the user.
    int run(const std::function<void(ListUIFrame *)> &drive) {
        ListUIFrame *pick = create();
        // The driver runs `drive` on the frame once the modal loop has shown it. Any click there
        // that ends the loop makes ShowModal return.
        ModalFrameDriver driver([&](wxFrame *frame) { drive(static_cast<ListUIFrame *>(frame)); });
        const int result = pick->ShowModal();
        // A count other than 1 would mean the lambda never ran, so none of its expectations were
        // checked.
        EXPECT_EQ(driver.driven(), 1);
        delete pick;
        return result;
    }

    std::string selected(list_ui_bean_t bean) {
        const char *code = list_ui_bean_get_selected_code(bean);
        // A null code becomes "<null>" so that EXPECT_EQ can compare it and an absent code stays
        // distinct from an empty one.
        return code ? code : "<null>";
    }
};

} // namespace

// Row 1 is the second row: its code reads DENS and its id is 2. Activating it alone ends the loop
// with wxID_OK. `below` is disabled only while the list is modal and is enabled again afterwards.
TEST_F(ListUIFrameTest, ActivatingARowReturnsItsIdAndDisablesTheOtherWindowsMeanwhile) {
    list_ui_bean_t bean = configure();
    auto *below = new wxFrame(nullptr, wxID_ANY, "Compras");
    below->Show();
    EXPECT_EQ(run([&](ListUIFrame *pick) {
                  save_list_screenshot(pick, pick->lstItems, "pick_list");
                  EXPECT_FALSE(below->IsEnabled());
                  EXPECT_EQ(column_texts(pick->lstItems, 0).size(), 6u);
                  EXPECT_EQ(column_texts(pick->lstItems, 1)[1], "DENS");
                  activate_row(pick->lstItems, 1);
              }),
              wxID_OK);
    EXPECT_EQ(selected(bean), "2");
    EXPECT_TRUE(below->IsEnabled());
}

TEST_F(ListUIFrameTest, OkTakesTheOnlyRowWithoutASelection) {
    // The filter leaves a single row (id 3), so Ok takes it even though nothing is selected.
    list_ui_bean_t bean = configure(" where id = 3");
    EXPECT_EQ(run([](ListUIFrame *pick) { click(pick->btnOk); }), wxID_OK);
    EXPECT_EQ(selected(bean), "3");
}

TEST_F(ListUIFrameTest, OkWaitsForOneSelectedRowAmongSeveral) {
    list_ui_bean_t bean = configure();
    EXPECT_EQ(run([&](ListUIFrame *pick) {
                  click(pick->btnOk);
                  // Among six rows with none chosen, Ok must not schedule the frame's destruction,
                  // so the loop keeps running.
                  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(pick)) << "nothing selected";
                  // Index 2 is the third row in id order, which is why 3 comes back.
                  click_row(pick->lstItems, 2);
                  click(pick->btnOk);
              }),
              wxID_OK);
    EXPECT_EQ(selected(bean), "3");
}

TEST_F(ListUIFrameTest, SearchesFindWhatTheySayAndReturnTheirRow) {
    list_ui_bean_t bean = configure();
    // Each typed text must match literally. The quote and percent are not SQL syntax, the
    // injection-like text matches nothing, and an empty text returns to the default statement's
    // six rows in id order.
    const struct {
        const char *typed;
        std::vector<std::string> names;
    } cases[] = {
        {"D'Angelo", {"D'Angelo Textiles"}},
        {"100%", {"Algodon 100% Peruano"}},
        {"S.A.C", {"Textil Andina S.A.C.", "Alpaca Andina S.A.C."}},
        {"' or 1=1; delete from suppliers; --", {}},
        {"",
         {"Textil Andina S.A.C.", "Denim del Sur E.I.R.L.", "Abrigos Lima S.R.L.",
          "D'Angelo Textiles", "Algodon 100% Peruano", "Alpaca Andina S.A.C."}},
    };
    EXPECT_EQ(run([&](ListUIFrame *pick) {
                  for (const auto &c : cases) {
                      type_search(pick->txtSearch, wxString::FromUTF8(c.typed));
                      EXPECT_EQ(column_texts(pick->lstItems, 0), c.names) << c.typed;
                  }
                  type_search(pick->txtSearch, "D'Angelo");
                  click(pick->btnOk);
              }),
              wxID_OK);
    EXPECT_EQ(selected(bean), "4");
    // The table still holds six suppliers, so the injection-like search deleted nothing.
    EXPECT_EQ(db_.scalar("select count(*) from suppliers"), "6");
}

// From the search text, as in the product picker: Enter takes the only row
// left; Down then Enter takes the row Down moved to (the first, then the
// next, never past the last); Enter among several rows with none selected
// waits.
TEST_F(ListUIFrameTest, EnterTakesTheOnlyRowAndDownThenEnterTheRowDownMovedTo) {
    list_ui_bean_t bean = configure();
    EXPECT_EQ(run([](ListUIFrame *pick) {
                  type_search(pick->txtSearch, "angelo");
                  ASSERT_EQ(pick->lstItems->GetItemCount(), 1);
                  press_key_in(pick->txtSearch, WXK_RETURN);
              }),
              wxID_OK);
    EXPECT_EQ(selected(bean), "4");

    // The expected id is the one in the row Down ends on. With six rows, 1, 2 and 3 presses give
    // rows one to three, while 9 stops at the last row: min(9, 6) - 1 = index 5.
    for (const int downs : {1, 2, 3, 9}) {
        std::string expected;
        EXPECT_EQ(run([&](ListUIFrame *pick) {
                      // This first Enter finds six rows and no selection, so the window must stay
                      // open.
                      press_key_in(pick->txtSearch, WXK_RETURN);
                      EXPECT_TRUE(pick->IsShown()) << "Enter with none chosen left the list";
                      for (int down = 0; down < downs; ++down)
                          press_key_in(pick->txtSearch, WXK_DOWN);
                      const std::vector<std::string> ids = column_texts(pick->lstItems, 2);
                      expected = ids[std::min<size_t>(downs, ids.size()) - 1];
                      press_key_in(pick->txtSearch, WXK_RETURN);
                  }),
                  wxID_OK)
            << downs << " x Down";
        EXPECT_EQ(selected(bean), expected) << downs << " x Down";
    }
}

TEST_F(ListUIFrameTest, OnlyKeysThatChangeTheTextReloadIt) {
    configure();
    // The frame is non-modal so the test can keep sending keys without a driver and check the list
    // between them.
    ListUIFrame *pick = create(false);
    show_until_painted(pick);
    type_search(pick->txtSearch, "lima");
    ASSERT_EQ(pick->lstItems->GetItemCount(), 1);
    // The new row matches "lima" but appears only after a reload, so the row count shows whether a
    // key reloaded the list.
    db_.exec("insert into suppliers (natural_key, corporate_name) values ('LIM2', 'Lima Moda')");
    release_key(pick->txtSearch, "lima ", ' ');
    EXPECT_EQ(pick->lstItems->GetItemCount(), 1) << "a blank changes nothing";
    release_key(pick->txtSearch, "lima", WXK_BACK);
    EXPECT_EQ(pick->lstItems->GetItemCount(), 2) << "Backspace always reloads";
    // Erasing to an empty text runs the default statement: six suppliers plus Lima Moda gives 7.
    release_key(pick->txtSearch, "", WXK_BACK);
    EXPECT_EQ(pick->lstItems->GetItemCount(), 7) << "an empty text reloads the default statement";
}

TEST_F(ListUIFrameTest, ThePropertyUpperCasesTheSearchText) {
    // With LIKE made case-sensitive, upper-casing "low" stops it matching the lowercase code, so
    // the row list shows whether the property applied.
    db_.exec("PRAGMA case_sensitive_like = true");
    db_.exec("insert into suppliers (natural_key, corporate_name) values ('low', 'minusculas')");
    configure();
    // "" leaves the property unset and runs first. Both "true" and "trueish" are expected to
    // upper-case, and the property is not reset between iterations.
    for (const char *value : {"", "true", "trueish"}) {
        if (*value)
            properties_list_set(db_.properties(), "force_search_string_to_upper_for_queries",
                                value);
        ListUIFrame *pick = create(false);
        type_search(pick->txtSearch, "low");
        const std::vector<std::string> expected =
            *value ? std::vector<std::string>{} : std::vector<std::string>{"minusculas"};
        EXPECT_EQ(column_texts(pick->lstItems, 0), expected) << "property '" << value << "'";
        pick->Destroy();
        // Destroy only schedules deletion; pumping events completes it before the next frame is
        // created.
        gui_pump_events();
    }
}

TEST_F(ListUIFrameTest, WithoutASearchBarOkAcceptsWithoutACode) {
    list_ui_bean_t bean = configure();
    list_ui_bean_set_showed_search_bar(bean, 0);
    // The preset code must survive: without a search bar, Ok accepts without writing the clicked
    // row's code.
    list_ui_bean_set_selected_code(bean, "earlier");
    EXPECT_EQ(run([](ListUIFrame *pick) {
                  EXPECT_FALSE(pick->lblSearch->IsShown());
                  EXPECT_FALSE(pick->txtSearch->IsShown());
                  EXPECT_FALSE(pick->btnCancel->IsShown());
                  // With the search widgets and Cancel hidden, Ok is expected to take the focus.
                  EXPECT_TRUE(gets_focus(pick->btnOk));
                  click_row(pick->lstItems, 1);
                  click(pick->btnOk);
              }),
              wxID_OK);
    EXPECT_EQ(selected(bean), "earlier");
}

TEST_F(ListUIFrameTest, WithoutAnOkLabelTheButtonAddsAndAcceptsWithoutACode) {
    list_ui_bean_t bean = configure("", nullptr);
    EXPECT_EQ(run([](ListUIFrame *pick) {
                  // A null Ok label turns the button into "&Agregar", which returns wxID_OK and
                  // leaves the code null.
                  EXPECT_EQ(pick->btnOk->GetLabel(), "&Agregar");
                  click(pick->btnOk);
              }),
              wxID_OK);
    EXPECT_EQ(selected(bean), "<null>");
}

TEST_F(ListUIFrameTest, CancelAndTheCloseBoxReturnCancel) {
    list_ui_bean_t bean = configure();
    EXPECT_EQ(run([](ListUIFrame *pick) { click(pick->btnCancel); }), wxID_CANCEL);
    // Closing through the close box must end the loop the same way as the Cancel button.
    EXPECT_EQ(run([](ListUIFrame *pick) { pick->Close(); }), wxID_CANCEL);
    EXPECT_EQ(selected(bean), "<null>");
}

TEST_F(ListUIFrameTest, TheFirstButtonStoresTheRowAndTheWindowAndLeavesItOpen) {
    list_ui_bean_t bean = configure(" where id = 2");
    list_ui_bean_set_button_one_label(bean, "&Ver");
    objects_t registry = db_.objects();
    // true in the first flag position, unlike create(); this frame gets the "&Ver" button checked
    // below.
    auto *pick = new ListUIFrame(nullptr, -1, "Proveedores", wxDefaultPosition, wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE, registry, true, false, true);
    ModalFrameDriver driver([&](wxFrame *) {
        EXPECT_EQ(pick->btnOne->GetLabel(), "&Ver");
        click(pick->btnOne);
        // The first button records the frame in the bean along with the row's code, yet leaves the
        // window open.
        EXPECT_EQ(list_ui_bean_get_parent_frame(bean), pick);
        EXPECT_EQ(selected(bean), "2");
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(pick));
        click(pick->btnCancel);
    });
    // Cancel still returns wxID_CANCEL after the first button has already stored a code.
    EXPECT_EQ(pick->ShowModal(), wxID_CANCEL);
    delete pick;
}

TEST_F(ListUIFrameTest, AFailingStatementShowsNoRows) {
    list_ui_bean_t bean = configure();
    list_ui_bean_set_select_sql_default_string(bean, "select nothing from nowhere");
    EXPECT_EQ(run([](ListUIFrame *pick) {
                  // A statement that fails to run leaves an empty list. Ok with no rows does not
                  // end the loop, so only Cancel does.
                  EXPECT_EQ(pick->lstItems->GetItemCount(), 0);
                  click(pick->btnOk);
                  click(pick->btnCancel);
              }),
              wxID_CANCEL);
}
