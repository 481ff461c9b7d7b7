// The browser of product exchanges: the exchanges of the last months in the
// interval list, and the lines of the chosen one in a modal pick list.

#include "sales/exchange_browser.h"

#include <wx/bmpbuttn.h>
#include <wx/datetime.h>

#include "window_services/MyAsyncCallbackEvent.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "lists/list_test_support.h"
#include "sales/ProductExchangeFrm.h"

namespace {

// Loads the demo store and builds a top frame that runs async callbacks against the test database;
// the helpers add exchanges, open the browser and read the lines list it opens.
class ExchangeBrowserTest : public WindowTest {
  protected:
    ExchangeBrowserTest() {
        load_demo_store();
        top_ = new wxFrame(nullptr, wxID_ANY, "Sistema de Inventario");
        // Work posted as MyAsyncCallbackEvent is run with the fixture's database objects, so it
        // reads and writes the same data the test checks.
        top_->Bind(MyAsyncCallbackEventType, [this](MyAsyncCallbackEvent &event) {
            run_async_procedure(event, db_.objects());
        });
        wxTheApp->SetTopWindow(top_);
    }

    // An exchange of `customer` dated `days_ago`, returning Negro/M and taking
    // Blanco/L of the basic polo, and the jean 30 for the jean 32 when asked.
    std::string add_exchange(int customer, int days_ago, bool with_jean = false) {
        // The date is counted back from now, so an exchange stays inside or outside the browser's
        // months whenever the test runs; days_ago 40 gives a date forty days back.
        const std::string date =
            (wxDateTime::Now() - wxDateSpan::Days(days_ago)).Format("%Y-%m-%d").ToStdString();
        db_.exec("insert into sold_changes (sale_document_id, date, customer_id) values (5, '" +
                 date + "', " + std::to_string(customer) + ")");
        // The new exchange's id is taken as the largest one; it links the lines and is the value
        // the browser shows in column 3.
        const std::string id = db_.scalar("select max(id) from sold_changes");
        db_.exec("insert into sold_change_line_items (sold_change_id, sale_document_line_id, "
                 "source_store_product_detail_id, target_store_product_detail_id, "
                 "target_product_quantity) values (" +
                 id + ", 9, 2, 3, 1)");
        if (with_jean)
            db_.exec("insert into sold_change_line_items (sold_change_id, "
                     "sale_document_line_id, source_store_product_detail_id, "
                     "target_store_product_detail_id, target_product_quantity) values (" +
                     id + ", 10, 5, 6, 1)");
        return id;
    }

    IntervalListUIFrame *open() {
        // The bean is stored before the frame is created, with interval_list_ui_bean_free
        // registered to release it.
        objects_set<&interval_list_ui_bean_free>(
            db_.objects(), inventory_management_fill_sold_changes_4_interval_list_ui_bean(
                               db_.objects(), "Intercambiar Productos"));
        auto *list = new IntervalListUIFrame(nullptr, -1, "Intercambiar Productos");
        top_->Hide();
        show_until_painted(list);
        frm_mngr_add(top_);
        return list;
    }

    // The rows of the lines list that OK on row `row` of the browser shows.
    std::vector<std::vector<std::string>> view(IntervalListUIFrame *list, long row) {
        std::vector<std::vector<std::string>> rows;
        // The driver runs on the modal lines frame and must cancel it, or the OK click below would
        // not return.
        ModalFrameDriver driver([&](wxFrame *frame) {
            auto *lines = static_cast<ListUIFrame *>(frame);
            EXPECT_EQ(lines->GetTitle(), "Detalle del Intercambio");
            // Each entry of rows is one column, not one row: rows[0] holds column 0's texts down
            // the list.
            for (int column = 0; column < 3; ++column)
                rows.push_back(column_texts(lines->lstItems, column));
            save_list_screenshot(lines, lines->lstItems, "exchange_lines");
            click(lines->btnCancel);
        });
        // Selecting the row and pressing OK opens the lines list modally; pumping events lets the
        // driver run, and driven() must count exactly one frame.
        click_row(list->m_lstHeader, row);
        click(list->btnOk);
        gui_pump_events();
        EXPECT_EQ(driver.driven(), 1);
        return rows;
    }

    wxFrame *top_;
};

} // namespace

TEST_F(ExchangeBrowserTest, ListsTheExchangesOfTheLastMonthsAndTheLinesOfTheChosenOne) {
    // Exchanges at 10 and 40 days fall inside the months the browser shows, the one at 200 days
    // outside.
    const std::string recent = add_exchange(2, 10, true);
    const std::string older = add_exchange(3, 40);
    add_exchange(1, 200); // before the three months of the setting
    // An exchange with no sale document and customer 99, whom no customers row names, must not be
    // listed, since only two rows are expected.
    db_.exec("insert into sold_changes (date, customer_id) values (date('now'), 99)");
    IntervalListUIFrame *list = open();
    save_list_screenshot(list, list->m_lstHeader, "exchange_browser");
    // Rows run oldest first: customer 3's exchange from 40 days ago, then customer 2's.
    EXPECT_EQ(column_texts(list->m_lstHeader, 1),
              (std::vector<std::string>{"Carlos Mendoza Rios", "Boutique Estrella S.A.C."}));
    EXPECT_EQ(column_texts(list->m_lstHeader, 3), (std::vector<std::string>{older, recent}));
    EXPECT_EQ(list->btnOk->GetLabel(), "&Ver");

    // Row 1 is the exchange from 10 days ago, which has the polo line and the jean line.
    const auto lines = view(list, 1);
    ASSERT_EQ(lines.size(), 3u);
    // Column 0 holds the returned products and column 1 the ones taken, one entry per line.
    EXPECT_EQ(lines[0], (std::vector<std::string>{"Negro/M/Polo basico", "Azul/30/Jean clasico"}));
    EXPECT_EQ(lines[1], (std::vector<std::string>{"Blanco/L/Polo basico", "Azul/32/Jean clasico"}));
    EXPECT_EQ(view(list, 0)[0], std::vector<std::string>{"Negro/M/Polo basico"})
        << "a second view lists the other exchange's lines";
}

TEST_F(ExchangeBrowserTest, SearchFindsTheExchangesByCustomerWithQuotesTakenLiterally) {
    // The doubled quote is SQL escaping; the stored name holds a quote and a percent sign.
    db_.exec("update customers set name = 'D''Souza 100%' where id = 3");
    add_exchange(2, 5);
    const std::string found = add_exchange(3, 6);
    IntervalListUIFrame *list = open();
    // Both characters are typed raw, and only customer 3's exchange may match.
    type_search(list->txtSearch, "D'Souza 100%");
    EXPECT_EQ(column_texts(list->m_lstHeader, 3), std::vector<std::string>{found});
}

TEST(ExchangeBrowserLines, AnIdThatIsNotANumberMakesNoList) {
    // Text after the number, or a null id, must make no list.
    EXPECT_EQ(inventory_management_fill_sold_change_lines_2_list_bean_for_ui("1 or 1=1", "Detalle"),
              nullptr);
    EXPECT_EQ(inventory_management_fill_sold_change_lines_2_list_bean_for_ui(nullptr, "Detalle"),
              nullptr);
}

TEST_F(ExchangeBrowserTest, AnExchangeSavedInTheWindowOfTheAddButtonIsListedOnComingBack) {
    log_in("jorge", {"supervisor"});
    // The transaction date is set to today in %Y%m%d form, so the sale dated today can be
    // exchanged.
    bizcfg_set_transaction_date(settings(), wxDateTime::Now().Format("%Y%m%d").utf8_str());
    db_.exec("insert into sale_documents (id, customer_id, date, status) values (5, 2, "
             "date('now'), 'C')");
    db_.exec("insert into sale_document_line_items (id, store_product_detail_id, product_id, "
             "sale_document_id, product_name, product_quantity, product_price) values (9, 2, 2, "
             "5, 'Polo basico', 1, 29.90)");
    IntervalListUIFrame *list = open();
    // The browser starts empty, since no exchange is stored yet.
    EXPECT_EQ(list->m_lstHeader->GetItemCount(), 0);
    click(list->btnAdd);
    gui_pump_events();
    // Add hides the browser and opens the exchange window.
    ProductExchangeFrm *exchange = open_frame<ProductExchangeFrm>();
    ASSERT_NE(exchange, nullptr);
    EXPECT_FALSE(list->IsShown());
    ASSERT_TRUE(exchange->ChooseSale("5"));
    ASSERT_TRUE(exchange->AddExchangeLine("9", "3", 1));
    click(exchange->btnSave);
    ASSERT_EQ(db_.scalar("select count(*) from sold_changes"), "1");
    exchange->Close();
    gui_pump_events();
    // Closing the exchange window shows the browser again, refilled with customer 2's new
    // exchange.
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(column_texts(list->m_lstHeader, 1),
              std::vector<std::string>{"Boutique Estrella S.A.C."});
}
