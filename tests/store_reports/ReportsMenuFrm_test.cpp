/*
 * Drives the reports menu and its four group menus, products, sales, customers and miscellaneous,
 * opened from the main menu or pushed directly. It checks each report's title, leading headers,
 * rows, preview and export, and the size pivot with its detail dialog and size filter. It also
 * checks how group menus, reports and the customer pick list share the form stack and the objects
 * store. Modal prompts are answered by installed handlers: the day prompt with today's date, and
 * the customer pick list by clicking its first row. Screenshots of the windows are saved along the
 * way.
 */
#include "store_reports/ReportsMenuFrm.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/textdlg.h>

#include "app/MainMenuFrm.h"
#include "dialogs/SingleChoiceDlg.h"
#include "lists/CheckListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "lists/list_test_support.h"
#include "lists/list_ui_bean.h"
#include "store_reports/CustomersReportsMenuFrm.h"
#include "store_reports/MiscellaneousReportsMenuFrm.h"
#include "store_reports/NaturalKeyBySizeRpt.h"
#include "store_reports/ProductsReportsMenuFrm.h"
#include "store_reports/SalesReportsMenuFrm.h"
#include "store_reports/store_report_test.h"

namespace {

using texts = std::vector<std::string>;

class ReportsMenus : public StoreReportTest {
  protected:
    // A group menu as the reports menu opens it: shown, the reports menu
    // hidden below it on the form stack.
    template <typename Group> Group *open_group(const char *title) {
        // The frame pushed here is the form below the group; once the group and its reports are
        // closed, the stack is expected to be empty again.
        auto *below = new wxFrame(nullptr, wxID_ANY, "Reportes");
        frm_mngr_add(below);
        auto *group = new Group(nullptr, wxID_ANY, wxString::FromUTF8(title), wxPoint(50, 50),
                                wxSize(450, 340), wxDEFAULT_FRAME_STYLE);
        show_until_painted(group);
        return group;
    }

    // The report window opened last.
    static AllProductsRptImpl *last_report() {
        std::vector<AllProductsRptImpl *> reports = open_frames<AllProductsRptImpl>();
        // An empty list gives nullptr, which callers assert on.
        return reports.empty() ? nullptr : reports.back();
    }

    // Answers the day prompt with today.
    static ModalAnswer answer_today() {
        return ModalAnswer([](wxDialog *dialog) {
            auto *prompt = dynamic_cast<wxTextEntryDialog *>(dialog);
            // Any other dialog is cancelled; the text prompt gets today as YYYYMMDD and is
            // accepted.
            if (prompt == nullptr) return static_cast<int>(wxID_CANCEL);
            prompt->SetValue(wxDateTime::Today().Format("%Y%m%d"));
            return static_cast<int>(wxID_OK);
        });
    }

    // Chooses the first customer of the pick list.
    static ModalFrameDriver choose_first_customer() {
        return ModalFrameDriver([](wxFrame *frame) {
            auto *list = dynamic_cast<ListUIFrame *>(frame);
            // A failed assertion here ends only this lambda, not the test.
            ASSERT_NE(list, nullptr);
            click_row(list->lstItems, 0);
            click(list->btnOk);
        });
    }
};

TEST_F(ReportsMenus, MainMenuOpensItAndEachGroupOpensInItsPlace) {
    log_in("rosa", {"supervisor"});
    auto *main = new MainMenuFrm(nullptr, wxID_ANY, "Menu", wxDefaultPosition, wxDefaultSize);
    show_until_painted(main);
    ASSERT_TRUE(main->btnReports->IsEnabled());
    click(main->btnReports);
    ReportsMenuFrm *reports = open_frame<ReportsMenuFrm>();
    ASSERT_NE(reports, nullptr);
    EXPECT_EQ(reports->GetTitle(), "Reportes");
    EXPECT_FALSE(main->IsShown());
    EXPECT_GE(reports->GetSize().GetWidth(), 400);
    EXPECT_GE(reports->GetSize().GetHeight(), 300);
    save_screenshot(reports, "reports-menu");

    click(reports->btnCustomersReports);
    CustomersReportsMenuFrm *customers = open_frame<CustomersReportsMenuFrm>();
    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(customers->GetTitle(), "Reporte(s) de Clientes");
    EXPECT_FALSE(reports->IsShown());
    save_screenshot(customers, "reports-customers-menu");
    click(customers->btnCancel);
    EXPECT_EQ(open_frame<CustomersReportsMenuFrm>(), nullptr);
    EXPECT_TRUE(reports->IsShown());
    click(reports->btnCancel);
    EXPECT_EQ(open_frame<ReportsMenuFrm>(), nullptr);
    EXPECT_TRUE(main->IsShown());
}

// A report's title as a picture's name: lower-case letters and digits, the
// rest one hyphen.
std::string picture_name(const std::string &title) {
    // For example "Total Mercaderia x Prov." becomes "total-mercaderia-x-prov-": leading
    // separators are dropped, each run of them becomes one hyphen, and a trailing one stays.
    std::string name;
    for (const char c : title)
        if (isalnum(static_cast<unsigned char>(c)))
            name += static_cast<char>(tolower(static_cast<unsigned char>(c)));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    return name;
}

// Each report of the four groups, on the fixture store: its title, its
// columns, rows, a preview and an export with the same columns.
TEST_F(ReportsMenus, EveryReportOpensWithItsColumnsPreviewsAndExports) {
    log_in("rosa", {"admin", "supervisor"});
    // Today in ISO form, as the two dated titles show it; the day prompt itself is answered in
    // YYYYMMDD.
    const std::string today = wxDateTime::Today().FormatISODate().utf8_string();
    struct Case {
        // Each case opens a fresh group menu and names the button to click in it.
        std::function<wxFrame *()> open_menu;
        std::function<wxButton *(wxFrame *)> button;
        std::string title;
        texts first_headers;
    };
    const auto products = [this] {
        return open_group<ProductsReportsMenuFrm>("Reporte(s) de Productos");
    };
    const auto sales = [this] { return open_group<SalesReportsMenuFrm>("Reporte(s) de Venta(s)"); };
    const auto customers = [this] {
        return open_group<CustomersReportsMenuFrm>("Reporte(s) de Clientes");
    };
    const auto various = [this] {
        return open_group<MiscellaneousReportsMenuFrm>("Reporte(s) Varios");
    };
    // These turn a button member of one group into an accessor on a plain frame; the static_cast
    // holds only because each case pairs the accessor with the opener of the same group.
    const auto product = [](wxButton *ProductsReportsMenuFrm::*member) {
        return [member](wxFrame *menu) {
            return static_cast<ProductsReportsMenuFrm *>(menu)->*member;
        };
    };
    const auto sale = [](wxButton *SalesReportsMenuFrm::*member) {
        return
            [member](wxFrame *menu) { return static_cast<SalesReportsMenuFrm *>(menu)->*member; };
    };
    const auto customer = [](wxButton *CustomersReportsMenuFrm::*member) {
        return [member](wxFrame *menu) {
            return static_cast<CustomersReportsMenuFrm *>(menu)->*member;
        };
    };
    const auto misc = [](wxButton *MiscellaneousReportsMenuFrm::*member) {
        return [member](wxFrame *menu) {
            return static_cast<MiscellaneousReportsMenuFrm *>(menu)->*member;
        };
    };
    // Two customer reports share the title Ventas x Cliente and differ in their headers.
    const Case cases[] = {
        {products,
         product(&ProductsReportsMenuFrm::btnAllProducts),
         "Todos los productos",
         {"nk", "nombre", "categoria"}},
        {products,
         product(&ProductsReportsMenuFrm::btnStoreProducts),
         "Productos de la sede",
         {"nk", "nombre"}},
        {products,
         product(&ProductsReportsMenuFrm::btnMinimalStockProducts),
         "Productos a reponer en Stock",
         {"nk", "nombre"}},
        {products,
         product(&ProductsReportsMenuFrm::btnSupplierQty),
         "Total Mercaderia x Prov.",
         {"supplier", "quantity", "tienda_qty", "store_qty"}},
        {products,
         product(&ProductsReportsMenuFrm::btnAlmostDisabled),
         "Casi deshabilitados",
         {"nk", "nombre"}},
        {sales,
         sale(&SalesReportsMenuFrm::btnUnsalableProducts),
         "Productos no vendibles",
         {"nk", "nombre"}},
        {sales,
         sale(&SalesReportsMenuFrm::btnHotProducts),
         "Productos +Vendidos",
         {"id", "natural_key", "desc", "sold"}},
        {sales,
         sale(&SalesReportsMenuFrm::btnSoldProductsOnDate),
         "Productos Vendidos el " + today,
         {"nk", "nombre", "cantidad", "precio"}},
        {customers,
         customer(&CustomersReportsMenuFrm::btnDebtors),
         "Clientes con Deuda",
         {"name", "current_debt"}},
        {customers,
         customer(&CustomersReportsMenuFrm::btnCustomerDiary),
         "Movimiento de Deuda",
         {"id", "type"}},
        {customers,
         customer(&CustomersReportsMenuFrm::btnCustomerSalesNumber),
         "Ventas x Cliente",
         {"Customer", "sales"}},
        {customers,
         customer(&CustomersReportsMenuFrm::btnCustomerSales),
         "Ventas x Cliente",
         {"id", "derived_total"}},
        {various,
         misc(&MiscellaneousReportsMenuFrm::btnCreditNotesRpt),
         "Notas de Credito",
         {"id", "Src", "Target", "Customer"}},
        {various,
         misc(&MiscellaneousReportsMenuFrm::btnPaymentsByCardRpt),
         "Pagos con tarjeta " + today,
         {"name", "date", "total"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        wxFrame *menu = c.open_menu();
        {
            // Both handlers are set for every click, whether the report asks for a day, a customer
            // or nothing, and they last only inside these braces.
            ModalAnswer day = answer_today();
            ModalFrameDriver pick = choose_first_customer();
            click(c.button(menu));
        }
        AllProductsRptImpl *report = last_report();
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->GetTitle().utf8_string(), c.title);
        texts shown = headers(report);
        // Only the leading headers are compared; a report with fewer columns than expected keeps
        // its shorter list and fails.
        shown.resize(std::min(shown.size(), c.first_headers.size()));
        EXPECT_EQ(shown, c.first_headers);
        EXPECT_GT(report->m_grid->GetNumberRows(), 0);
        // Numbered: two reports share a title.
        save_screenshot(report,
                        "report-" + std::to_string(&c - cases) + "-" + picture_name(c.title));
        EXPECT_TRUE(previews(report));
        // The export's first line must start with the first header followed by |.
        EXPECT_EQ(export_header(report).substr(0, c.first_headers[0].size() + 1),
                  c.first_headers[0] + "|");
        report->Close(true);
        gui_pump_events();
        // The group is closed too, so the next case opens its own.
        menu->Close(true);
        gui_pump_events();
    }
}

TEST_F(ReportsMenus, TheNaturalKeyBySizePivotSpreadsTheStockOverTheSizes) {
    log_in("rosa", {"supervisor"});
    auto *menu = open_group<ProductsReportsMenuFrm>("Reporte(s) de Productos");
    save_screenshot(menu, "reports-products-menu");
    click(menu->btnNaturalKeyBySize);
    NaturalKeyBySizeRpt *pivot = open_frame<NaturalKeyBySizeRpt>();
    ASSERT_NE(pivot, nullptr);
    EXPECT_FALSE(menu->IsShown());
    save_screenshot(pivot, "reports-natural-key-by-size");
    EXPECT_EQ(headers(pivot), (texts{"nk", "name", "S", "M"}));
    EXPECT_EQ(column(pivot, 0), (texts{"A01", "B02", "C03", ""}));
    // The last row, with an empty key, holds the column sums: 3 + 4 + 0 = 7 and 3 + 0 + 0 = 3.
    EXPECT_EQ(column(pivot, 2), (texts{"3", "4", "0", "7"}));
    EXPECT_EQ(column(pivot, 3), (texts{"3", "0", "0", "3"}));

    // Enter on a row lists the store products of its natural key.
    int details = -1;
    {
        // The handler records how many rows the choice dialog lists and cancels it; details stays
        // -1 if no such dialog appears.
        ModalAnswer shown([&](wxDialog *dialog) {
            if (auto *choice = dynamic_cast<SingleChoiceDlg *>(dialog))
                details = choice->grid->GetNumberRows();
            return static_cast<int>(wxID_CANCEL);
        });
        // Enter is sent as a key-down to the grid with row 0, A01, selected.
        pivot->m_grid->SelectRow(0);
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        pivot->m_grid->ProcessWindowEvent(enter);
        gui_pump_events();
    }
    EXPECT_EQ(details, 2);

    // Choosing only the size M narrows the columns and the totals.
    {
        MessageBoxes no(wxID_NO);
        // Row 0, S, is clicked to leave only M chosen, and the No answer declines removing
        // zero-total columns.
        ModalFrameDriver untick_s([](wxFrame *frame) {
            auto *sizes = dynamic_cast<CheckListUIFrame *>(frame);
            ASSERT_NE(sizes, nullptr);
            EXPECT_EQ(column_texts(sizes->lstItems, 0), (texts{"S", "M"}));
            click_row(sizes->lstItems, 0, true);
            click(sizes->btnOk);
        });
        // The qualified name is needed because the local menu hides the fixture's menu helper.
        StoreReportTest::menu(pivot, wxID_MENU_NK_FILTER_THE_SIZES);
        EXPECT_EQ(no.texts(), texts{"Remover Columnas con Total Cero?"});
    }
    EXPECT_EQ(headers(pivot), (texts{"nk", "name", "M"}));
    // The rows stay as they were; only the S column is gone, so the M totals are unchanged.
    EXPECT_EQ(column(pivot, 2), (texts{"3", "0", "0", "3"}));
    pivot->Close(true);
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown());
}

TEST_F(ReportsMenus, AReportBesideItsMenuOutlivesIt) {
    log_in("rosa", {"supervisor"});
    auto *menu = open_group<SalesReportsMenuFrm>("Reporte(s) de Venta(s)");
    save_screenshot(menu, "reports-sales-menu");
    // The form below the group is remembered, to show that opening a report leaves the stack
    // alone.
    wxFrame *below = frm_mngr_last_added_form();
    click(menu->btnHotProducts);
    AllProductsRptImpl *report = last_report();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(frm_mngr_last_added_form(), below);
    EXPECT_EQ(column(report, 1), texts{"A01"});
    menu->Close(true);
    gui_pump_events();
    // Closing the menu leaves the report open and still the last one.
    EXPECT_EQ(last_report(), report);
    report->Close(true);
    gui_pump_events();
    EXPECT_EQ(frm_mngr_last_added_form(), nullptr) << "the reports menu was shown again";
}

TEST_F(ReportsMenus, OneCustomerReportsShowTheCustomerAndReuseThePickList) {
    log_in("rosa", {"supervisor"});
    auto *menu = open_group<CustomersReportsMenuFrm>("Reporte(s) de Clientes");
    ModalFrameDriver pick = choose_first_customer();
    click(menu->btnCustomerDiary);
    AllProductsRptImpl *diary = last_report();
    ASSERT_NE(diary, nullptr);
    // The diary's status line names the customer and the debt, which column 5 repeats as 30.00.
    EXPECT_EQ(status_text(diary), "Rosa Quispe: Debt=30.00");
    EXPECT_EQ(column(diary, 5), texts{"30.00"});
    // The pick list is kept in the shared objects after the first report, and is compared after
    // the second to show it was reused.
    list_ui_bean_t list = objects_get<&list_ui_bean_free>(db_.objects());
    diary->Close(true);
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown());
    click(menu->btnCustomerSales);
    EXPECT_EQ(objects_get<&list_ui_bean_free>(db_.objects()), list) << "the same pick list";
    // The driver ran for both reports, once per pick.
    EXPECT_EQ(pick.driven(), 2);
    AllProductsRptImpl *sales = last_report();
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(column(sales, 0), texts{"1"});
    sales->Close(true);
    gui_pump_events();
    menu->Close(true);
    gui_pump_events();
    // Once the report and the group are closed, no pick list remains in the shared objects.
    EXPECT_EQ(objects_get<&list_ui_bean_free>(db_.objects()), nullptr);
}

} // namespace
