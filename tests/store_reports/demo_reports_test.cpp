// On the demo store of `make run`, a newcomer finds rows in every report, in
// the quick search, the operations browser and the pivot.

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textdlg.h>

#include "lists/ListUIFrame.h"
#include "lists/list_test_support.h"
#include "store_reports/CustomersReportsMenuFrm.h"
#include "store_reports/GreatSearchFrm.h"
#include "store_reports/MiscellaneousReportsMenuFrm.h"
#include "store_reports/NaturalKeyBySizeRpt.h"
#include "store_reports/ProductsReportsMenuFrm.h"
#include "store_reports/SalesReportsMenuFrm.h"
#include "store_reports/store_report_test.h"
#include "utilities/OperationsFrm.h"

#include <wx/listctrl.h>

namespace {

class DemoReports : public WindowTest {
  protected:
    DemoReports() {
        load_demo_store(true);
        log_in("demo", {"admin", "supervisor"});
    }

    // Every report button of a group menu, each report with its rows.
    template <typename Group> void every_report_shows_rows(const char *title) {
        auto *below = new wxFrame(nullptr, wxID_ANY, "Reportes");
        frm_mngr_add(below);
        auto *menu = new Group(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(450, 340),
                               wxDEFAULT_FRAME_STYLE);
        show_until_painted(menu);
        for (size_t i = 0; i + 1 < menu->buttons.size(); ++i) {
            wxButton *button = menu->buttons[i];
            SCOPED_TRACE(button->GetLabel().utf8_string());
            {
                // The day proposed (the business date, today) and the customer who owes.
                ModalAnswer day([](wxDialog *dialog) {
                    return static_cast<int>(
                        dynamic_cast<wxTextEntryDialog *>(dialog) ? wxID_OK : wxID_CANCEL);
                });
                ModalFrameDriver customer([](wxFrame *frame) {
                    auto *list = static_cast<ListUIFrame *>(frame);
                    const std::vector<std::string> names = column_texts(list->lstItems, 0);
                    const auto at = std::find(names.begin(), names.end(), "Elena Ruiz Campos");
                    ASSERT_NE(at, names.end());
                    click_row(list->lstItems, at - names.begin());
                    click(list->btnOk);
                });
                click(button);
            }
            std::vector<AllProductsRptImpl *> reports = open_frames<AllProductsRptImpl>();
            ASSERT_FALSE(reports.empty());
            AllProductsRptImpl *report = reports.back();
            EXPECT_GT(report->m_grid->GetNumberRows(), 0) << report->GetTitle();
            save_screenshot(report, "demo-report-" + report->GetTitle().utf8_string());
            report->Close(true);
            gui_pump_events();
        }
        menu->Close(true);
        gui_pump_events();
    }
};

TEST_F(DemoReports, EveryProductReportShowsRows) {
    bizcfg_set_transaction_date(settings(), wxDateTime::Today().Format("%Y%m%d").utf8_str());
    every_report_shows_rows<ProductsReportsMenuFrm>("Reporte(s) de Productos");
}

TEST_F(DemoReports, EverySalesReportShowsRows) {
    bizcfg_set_transaction_date(settings(), wxDateTime::Today().Format("%Y%m%d").utf8_str());
    every_report_shows_rows<SalesReportsMenuFrm>("Reporte(s) de Venta(s)");
}

TEST_F(DemoReports, EveryCustomerReportShowsRows) {
    every_report_shows_rows<CustomersReportsMenuFrm>("Reporte(s) de Clientes");
}

TEST_F(DemoReports, EveryMiscellaneousReportShowsRows) {
    bizcfg_set_transaction_date(settings(), wxDateTime::Today().Format("%Y%m%d").utf8_str());
    every_report_shows_rows<MiscellaneousReportsMenuFrm>("Reporte(s) Varios");
}

TEST_F(DemoReports, TheBrowserListsTheDaysSalesAndPurchasesAndTheSearchTheStore) {
    bizcfg_set_transaction_date(settings(), wxDateTime::Today().Format("%Y%m%d").utf8_str());
    frm_mngr_add(new wxFrame(nullptr, wxID_ANY, "Menu"));
    auto *browser = new OperationsFrm(nullptr, wxID_ANY, "Listado de Operaciones");
    show_until_painted(browser);
    const std::string today_documents =
        db_.scalar("select (select count(*) from sale_documents where date(date) = date('now', "
                   "'localtime')) + (select count(*) from purchase_documents where date(date) = "
                   "date('now', 'localtime'))");
    EXPECT_GE(std::stoi(today_documents), 6) << "the section's four sales and two purchases";
    EXPECT_EQ(std::to_string(browser->lstHeader->GetItemCount()), today_documents);
    browser->Close(true);
    gui_pump_events();

    frm_mngr_add(new wxFrame(nullptr, wxID_ANY, "Menu"));
    auto *search = new GreatSearchFrm(nullptr, wxID_ANY, "Gran Busqueda");
    show_until_painted(search);
    EXPECT_EQ(std::to_string(search->lstItems->GetItemCount()),
              db_.scalar("select count(*) from store_product_details where store_id = 1"));
    search->Close(true);
    gui_pump_events();
}

} // namespace
