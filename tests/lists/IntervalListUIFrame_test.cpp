/*
 * Checks the list of an interval of dates over suppliers' advance payments: its two date fields,
 * its search, its refresh message and the procedures its buttons run. The fixture adds four
 * payments, three in February 2023 and one in March. It also adds a top window that handles the
 * asynchronous callback events through which the follow-up procedures run; those procedures are
 * plain functions that record what they saw in globals. open shows the list the way the menus do,
 * and a last test lays out a frame built on ListIntervalDetailBase.
 */
#include "lists/IntervalListUIFrame.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "window_services/MyAsyncCallbackEvent.h"
#include "lists/ListIntervalDetailBase.h"
#include "lists/list_test_support.h"

namespace {

// What the follow-up procedures saw when they ran.
struct procedure_call {
    objects_s *registry;
    // The bean's selected code, or empty when it has none.
    std::string code;
    // The bean's parent frame, compared with the list window.
    void *frame;
};
// They are globals because a procedure is a plain function that receives only the registry.
std::vector<procedure_call> g_ok_calls, g_insert_calls;

void record_call(std::vector<procedure_call> &calls, objects_s *registry) {
    // The bean is found under the same free function it was stored with in configure.
    list_ui_bean_t bean = objects_get<&interval_list_ui_bean_free>(registry);
    const char *code = list_ui_bean_get_selected_code(bean);
    calls.push_back({registry, code ? code : "", list_ui_bean_get_parent_frame(bean)});
}
void on_ok(objects_s *registry) {
    record_call(g_ok_calls, registry);
}
void on_insert(objects_s *registry) {
    record_call(g_insert_calls, registry);
}

// The suppliers' advance payments of February 2023, as the purchases menu
// lists them, with the login window as the top window that runs the
// follow-up procedures.
class IntervalListUIFrameTest : public WindowTest {
  protected:
    IntervalListUIFrameTest() {
        load_demo_store();
        // The doubled quote stores the name D'Angelo Textiles, and the search test later types its
        // apostrophe.
        db_.exec("insert into suppliers (id, natural_key, corporate_name) values (4, 'DANG', "
                 "'D''Angelo Textiles')");
        // These rows take ids 1 to 4 in this order, as the tests expect (id 3 is the D'Angelo
        // payment). The March payment lies outside the configured interval.
        add_payment(1, "2023-02-01 09:00:00", "100");
        add_payment(2, "2023-02-15 12:30:00", "50");
        add_payment(4, "2023-02-28 18:00:00", "75");
        add_payment(1, "2023-03-05 10:00:00", "20");
        // The globals outlive each test, so they are emptied here.
        g_ok_calls.clear();
        g_insert_calls.clear();
        top_ = new wxFrame(nullptr, wxID_ANY, "Sistema de Inventario");
        // Posted follow-up procedures reach the top window as these events and run there on db_'s
        // registry, so a procedure runs only once events are pumped.
        top_->Bind(MyAsyncCallbackEventType, [this](MyAsyncCallbackEvent &event) {
            run_async_procedure(event, db_.objects());
        });
        wxTheApp->SetTopWindow(top_);
    }

    void add_payment(int supplier, const char *at, const char *amount) {
        db_.exec("insert into supplier_forward_payments (supplier_id, amount, status, created_at) "
                 "values (" +
                 std::to_string(supplier) + ", " + amount + ", 'C', '" + at + "')");
    }

    // The bean's start and end dates stand for the PDATE_STAR and PDATE__END placeholders. The
    // search statement adds a match on the supplier's name or on the amount as text. OK's
    // procedure is on_ok.
    list_ui_bean_t configure(const char *ok_label = "&Ver") {
        list_ui_bean_t bean = list_ui_bean_alloc("Adelantos a proveedores");
        const int sizes[] = {200, 90, 70, 40};
        const char *const names[] = {"Proveedor", "Fecha", "Monto", "Id"};
        list_ui_bean_set_columns_count(bean, 4);
        list_ui_bean_set_column_sizes(bean, sizes);
        list_ui_bean_set_column_names(bean, names);
        const std::string base =
            "select suppliers.corporate_name, DATE(sfp.created_at), sfp.amount, sfp.id from "
            "supplier_forward_payments sfp inner join suppliers on sfp.supplier_id = "
            "suppliers.id where DATE(sfp.created_at)>=DATE('PDATE_STAR') And "
            "DATE(sfp.created_at)<=DATE('PDATE__END')";
        list_ui_bean_set_select_sql_default_string(bean, (base + " order by sfp.id").c_str());
        list_ui_bean_set_select_sql_search_string(
            bean, (base + " and ( suppliers.corporate_name like '%PSEARCH_PARAM%' or CAST "
                          "(sfp.amount AS VARCHAR) like '%PSEARCH_PARAM%' ) order by sfp.id")
                      .c_str());
        list_ui_bean_set_start_date(bean, "2023-02-01");
        list_ui_bean_set_end_date(bean, "2023-02-28");
        list_ui_bean_set_button_ok_label(bean, ok_label);
        list_ui_bean_set_min_size(bean, 420, 160);
        list_ui_bean_set_procedure(bean, LIST_PROC_BUTTON_ONE, on_ok);
        return objects_set<&interval_list_ui_bean_free>(db_.objects(), bean);
    }

    // Opened as the menus open it: the menu hides and waits on the form stack.
    IntervalListUIFrame *open() {
        // The constructor takes no bean; every test here configures one before opening the list.
        auto *list = new IntervalListUIFrame(nullptr, -1, "Adelantos a proveedores");
        top_->Hide();
        show_until_painted(list);
        // Stacking top_ lets Cancel bring it back; closing the list empties the stack again, as
        // the Cancel test checks.
        frm_mngr_add(top_);
        return list;
    }

    // Types a date into a field and leaves it, as the user does with Tab.
    static void enter_date(wxTextCtrl *field, const char *digits) {
        type_text(field, digits);
        // type_text moves no focus, so leaving the field is sent by hand as a kill-focus event;
        // the field applies its date then, and the pump runs what it posted.
        wxFocusEvent leave(wxEVT_KILL_FOCUS, field->GetId());
        leave.SetEventObject(field);
        field->ProcessWindowEvent(leave);
        gui_pump_events();
    }

    wxFrame *top_;
};

} // namespace

TEST_F(IntervalListUIFrameTest, ShowsTheRecordsIntervalAsEightDigitsAndItsRows) {
    // With a null OK label the button keeps "&Ok".
    configure(nullptr);
    IntervalListUIFrame *list = open();
    save_list_screenshot(list, list->m_lstHeader, "interval_list");
    // The bean's 2023-02-01 and 2023-02-28 show as 20230201 and 20230228, and the March payment is
    // left out.
    EXPECT_EQ(list->m_txtFrom->GetValue(), "20230201");
    EXPECT_EQ(list->m_txtTo->GetValue(), "20230228");
    EXPECT_EQ(column_texts(list->m_lstHeader, 0),
              (std::vector<std::string>{"Textil Andina S.A.C.", "Denim del Sur E.I.R.L.",
                                        "D'Angelo Textiles"}));
    EXPECT_EQ(list->btnOk->GetLabel(), "&Ok");
    // Only the OK procedure is set, so Add stays hidden.
    EXPECT_FALSE(list->btnAdd->IsShown()) << "no insert procedure";
    EXPECT_EQ(list->statusbar->GetFieldsCount(), 2);
}

TEST_F(IntervalListUIFrameTest, ADateThatIsNotADayOrLiesAheadIsRefusedAndChangesNothing) {
    list_ui_bean_t bean = configure();
    IntervalListUIFrame *list = open();
    const wxString tomorrow = (wxDateTime::Today() + wxDateSpan::Day()).Format("%Y%m%d");
    // 20230230 is no day of the calendar, and tomorrow lies ahead; each is refused without
    // touching the bean's date or reloading the three rows.
    for (const wxString &refused : {wxString("20230230"), tomorrow}) {
        enter_date(list->m_txtFrom, refused);
        EXPECT_EQ(status_text(list), "Fecha Invalida") << refused;
        EXPECT_EQ(list->m_txtFrom->GetBackgroundColour(), *wxRED);
        EXPECT_STREQ(list_ui_bean_get_start_date(bean), "2023-02-01");
        EXPECT_EQ(list->m_lstHeader->GetItemCount(), 3);
    }
    EXPECT_TRUE(gui_logged_error("Fecha debe ser menor"));

    // A good date clears the message and the red. From February 10 only the payments of February
    // 15 and 28 remain; the end date 20230331 then takes in March 5, giving three rows again.
    enter_date(list->m_txtFrom, "20230210");
    EXPECT_EQ(status_text(list), "");
    EXPECT_NE(list->m_txtFrom->GetBackgroundColour(), *wxRED);
    EXPECT_STREQ(list_ui_bean_get_start_date(bean), "2023-02-10");
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 2);
    enter_date(list->m_txtTo, "20230331");
    EXPECT_STREQ(list_ui_bean_get_end_date(bean), "2023-03-31");
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 3);
}

TEST_F(IntervalListUIFrameTest, LeavingADateFieldUnchangedOrEmptiedReloadsNothing) {
    list_ui_bean_t bean = configure();
    IntervalListUIFrame *list = open();
    // This payment shows only after a reload, so a count still at 3 proves that neither leaving
    // below reloaded.
    add_payment(2, "2023-02-20 08:00:00", "10");
    enter_date(list->m_txtTo, "20230228");
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 3);
    // An emptied field keeps the bean's end date and shows no message.
    enter_date(list->m_txtTo, "");
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 3);
    EXPECT_STREQ(list_ui_bean_get_end_date(bean), "2023-02-28");
    EXPECT_EQ(status_text(list), "");
}

TEST_F(IntervalListUIFrameTest, ARefreshMessageReloadsWithTheDatesAndTheSearchText) {
    configure();
    IntervalListUIFrame *list = open();
    // The apostrophe in the search text must still find the D'Angelo payment, id 3.
    type_search(list->txtSearch, "D'Angelo");
    ASSERT_EQ(column_texts(list->m_lstHeader, 3), std::vector<std::string>{"3"});
    // Id 5 falls in February and matches the search; id 6, on March 1, lies outside the interval.
    add_payment(4, "2023-02-27 11:00:00", "30");
    add_payment(4, "2023-03-01 11:00:00", "30");
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 1);
    // The refresh message is a button event with wxID_REDO, and it reloads with both the dates and
    // the search text.
    wxCommandEvent refresh(wxEVT_BUTTON, wxID_REDO);
    list->ProcessWindowEvent(refresh);
    EXPECT_EQ(column_texts(list->m_lstHeader, 3), (std::vector<std::string>{"3", "5"}));
}

TEST_F(IntervalListUIFrameTest, OkRunsItsProcedureOnceAfterTheClickWithTheChosenRow) {
    configure();
    IntervalListUIFrame *list = open();
    // With several rows and none selected, OK runs nothing.
    click(list->btnOk);
    EXPECT_TRUE(g_ok_calls.empty()) << "several rows and none selected";

    click_row(list->m_lstHeader, 1);
    // Sent directly rather than by click, which would pump at once, so the test can see that the
    // procedure has not run yet.
    wxCommandEvent ok(wxEVT_BUTTON, list->btnOk->GetId());
    ok.SetEventObject(list->btnOk);
    list->btnOk->ProcessWindowEvent(ok);
    EXPECT_TRUE(g_ok_calls.empty()) << "the procedure runs after the click was handled";
    gui_pump_events();
    ASSERT_EQ(g_ok_calls.size(), 1u);
    // The procedure sees the registry the top window passed, row 1's code (payment 2) and the list
    // as its parent frame.
    EXPECT_EQ(g_ok_calls[0].registry, db_.objects());
    EXPECT_EQ(g_ok_calls[0].code, "2");
    EXPECT_EQ(g_ok_calls[0].frame, list);
    EXPECT_TRUE(list->IsShown());
}

TEST_F(IntervalListUIFrameTest, AddRunsTheInsertProcedureWithTheListHiddenAndStacked) {
    list_ui_bean_t bean = configure();
    // Setting the insert procedure is what shows the Add button.
    list_ui_bean_set_procedure(bean, LIST_PROC_INSERT, on_insert);
    IntervalListUIFrame *list = open();
    ASSERT_TRUE(list->btnAdd->IsShown());
    click(list->btnAdd);
    EXPECT_EQ(g_insert_calls.size(), 1u);
    EXPECT_TRUE(g_ok_calls.empty());
    // Add hides the list and stacks it as the last form.
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(frm_mngr_last_added_form(), list);
}

TEST_F(IntervalListUIFrameTest, CancelClosesTheListAndBringsBackItsOpener) {
    configure();
    for (bool close_box : {false, true}) {
        // A weak reference, so the destroyed list reads as null.
        wxWeakRef<IntervalListUIFrame> list(open());
        // Closing brings the top window back, so the close runs inside show_until_painted for
        // top_, which waits until top_ is painted again.
        show_until_painted(top_, [&] {
            if (close_box)
                list->Close();
            else
                click(list->btnCancel);
        });
        // The pump lets the list's scheduled destruction happen before the weak reference is read.
        gui_pump_events();
        EXPECT_FALSE(list);
        EXPECT_EQ(frm_mngr_last_added_form(), nullptr);
    }
}

TEST_F(IntervalListUIFrameTest, WithoutASearchBarTheSearchRowIsHiddenAndTheListGrowsWithTheWindow) {
    list_ui_bean_t bean = configure();
    // Zero hides the search row.
    list_ui_bean_set_showed_search_bar(bean, 0);
    IntervalListUIFrame *list = open();
    EXPECT_FALSE(list->lblSearch->IsShown());
    EXPECT_FALSE(list->txtSearch->IsShown());
    const int height = list->m_lstHeader->GetSize().y;
    // After growing by 100 by 120, the panel must still fill the client area and the list must
    // take the extra height.
    list->SetSize(list->GetSize() + wxSize(100, 120));
    gui_pump_events();
    EXPECT_EQ(list->m_panel->GetSize(), list->GetClientSize());
    EXPECT_GT(list->m_lstHeader->GetSize().y, height);
}

namespace {

// What the stock-take, transfer and write-off lists build on.
class DocumentsOfAnInterval : public ListIntervalDetailBase {
  public:
    // Builds the base as the lists built on it do: the base constructor, then set_properties and
    // do_layout.
    DocumentsOfAnInterval()
        : ListIntervalDetailBase(nullptr, wxID_ANY, "Tomas de inventario", wxDefaultPosition,
                                 wxDefaultSize) {
        set_properties();
        do_layout();
    }
};

} // namespace

TEST_F(IntervalListUIFrameTest, TheDetailBaseSharesTheHeightBetweenItsTwoLists) {
    auto *frame = new DocumentsOfAnInterval;
    // The Add button is hidden before the frame is shown.
    frame->HideAddButton();
    show_until_painted(frame);
    save_screenshot(frame, "interval_detail_base");
    // The base gives its header list the stock-take id, an English "From:" label, and OK the stock
    // id wxID_OK.
    EXPECT_EQ(frame->m_lstHeader->GetId(), wxID_STOCKTX_LIST);
    EXPECT_EQ(frame->m_lblFrom->GetLabel(), "From:");
    EXPECT_EQ(frame->btnOk->GetId(), wxID_OK);
    EXPECT_FALSE(frame->btnAdd->IsShown());
    // The 200 extra pixels of height must be shared so that both lists end the same size, each
    // taller than 100 pixels.
    frame->SetSize(frame->GetSize() + wxSize(0, 200));
    gui_pump_events();
    EXPECT_EQ(frame->m_lstHeader->GetSize(), frame->m_lstDetail->GetSize());
    EXPECT_GT(frame->m_lstHeader->GetSize().y, 100);
}
