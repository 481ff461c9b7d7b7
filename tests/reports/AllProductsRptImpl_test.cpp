/*
 * Drives the report window AllProductsRptImpl over the demo store database using real wx events.
 * The tests cover its File menu, its grid contents, its supplier and date-range filters, the
 * pipe-separated export, the print preview and the disabling of store products. Each test logs a
 * user in and builds a report_info_bean holding an SQL select, a suffix and menu bits. It then
 * opens the report with open_report, which first pushes a hidden opener frame onto the form
 * manager stack. Commands go through menu(), which dispatches a wxEVT_MENU to the frame and pumps
 * events, so the handler's effects can be read straight afterwards. Dialogs and frames the command
 * opens are answered by callbacks given to ModalAnswer and ModalFrameDriver, which are set up
 * before the command.
 */
#include "reports/AllProductsRptImpl.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/textdlg.h>
#include <wx/weakref.h>

#include "gui_support/window_test.h"
#include "lists/CheckListUIFrame.h"
#include "lists/list_test_support.h"
#include "widgets/InvDBGrid.h"

namespace {

// The store products of the demo store with their supplier; the last column
// is the store product's id, which disabling reads.
constexpr const char *k_products =
    "select p.natural_key as nk, p.name as nombre, suppliers.corporate_name as proveedor, "
    "spd.frontshop_quantity as tienda, spd.id as hspd_id from products p, suppliers, "
    "store_product_details spd where p.supplier_id = suppliers.id and spd.product_id = p.id and "
    "spd.enable = 1 and spd.store_id = PID";

// Sales of a date range.
constexpr const char *k_sales = "select id as venta, DATE(date) as fecha from sale_documents "
                                "where DATE(date) >= DATE('PDATE_STAR') and "
                                "DATE(date) <= DATE('PDATE__END')";

class ReportWindowTest : public WindowTest {
  protected:
    ReportWindowTest() {
        load_demo_store();
        // Two sales fall in March and one in April. A March range selects ids 1 and 2, and a range
        // from 10 March to 30 April selects ids 2 and 3.
        db_.exec("insert into sale_documents (id, date, status) values "
                 "(1, '2024-03-01 10:00:00', 'C'), (2, '2024-03-15 11:00:00', 'C'), "
                 "(3, '2024-04-02 12:00:00', 'C')");
    }

    // As a report menu opens it: the menu hidden on the form stack.
    AllProductsRptImpl *open_report(report_info_bean_t info, const char *title = "Productos") {
        // The hidden opener on the stack lets the closing test see whether the report shows it
        // again and removes it.
        opener_ = new wxFrame(nullptr, wxID_ANY, "Reporte(s) de Productos");
        opener_->Hide();
        frm_mngr_add(opener_);
        auto *report = new AllProductsRptImpl(nullptr, wxID_ANY, title, wxDefaultPosition,
                                              REPORT_FRAME_SIZE, wxDEFAULT_FRAME_STYLE, info);
        // Waits for the first paint, so the grid is filled before anything is checked.
        show_until_painted(report);
        return report;
    }

    static report_info_bean_t products(int bits = 0) {
        // The bits choose which optional File menu entries the report builds.
        report_info_bean_t info = report_info_bean_alloc(bits, 0, 0, 0);
        report_info_bean_set_sql_select(info, k_products);
        report_info_bean_set_sql_select_suffix(info, " order by spd.id");
        return info;
    }

    static report_info_bean_t sales(const char *start, const char *end) {
        // Sets the date-range filter bit, which makes the date-range command available to the
        // tests that use these sales.
        report_info_bean_t info = report_info_bean_alloc(invRPT_MENU_FILTER_BY_DATE_RANGE, 0, 0, 0);
        report_info_bean_set_sql_select(info, k_sales);
        report_info_bean_set_sql_select_suffix(info, " order by id");
        report_info_bean_set_start_date(info, start);
        report_info_bean_set_end_date(info, end);
        return info;
    }

    static void menu(wxFrame *frame, int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        // The handler's work is done while the event is processed; the pump then runs anything it
        // queued, such as repaints.
        frame->ProcessWindowEvent(event);
        gui_pump_events();
    }

    // Column `col` of every row the grid shows.
    static std::vector<std::string> column(AllProductsRptImpl *report, int col) {
        std::vector<std::string> values;
        for (int row = 0; row < report->m_grid->GetNumberRows(); ++row)
            values.push_back(report->m_grid->GetCellValue(row, col).utf8_string());
        return values;
    }

    std::string enabled_store_products() {
        // Reads the database directly and returns the enabled store product ids in ascending
        // order, comma-joined, so the effect of disabling can be checked without the grid.
        return db_.scalar("select group_concat(id) from (select id from store_product_details "
                          "where enable = 1 order by id)");
    }

    wxFrame *opener_ = nullptr;
};

using texts = std::vector<std::string>;

TEST_F(ReportWindowTest, FileMenuHoldsTheEntriesTheMenuBitsAskFor) {
    log_in("rosa", {"admin"});
    // The four fixed entries come first and the two fixed entries come last. The entries chosen by
    // the bits go between them, in a fixed order.
    const texts always_before = {"&Print\tCtrl-P", "Page Set&up...", "Print Pre&view", "-"};
    const texts always_after = {"&Exportar\tAlt-E", "C&ancel\tAlt-C"};
    struct Case {
        int bits;
        texts optional;
    } cases[] = {
        {0, {}},
        {invRPT_MENU_FILTER | invRPT_MENU_DISABLE_PRODUCT | invRPT_MENU_RIGHT_CLICK,
         {"F&iltro", "&Deshabilitar Productos"}},
        {0x1f,
         {"F&iltro", "Rango de Fechas", "Seleccionar Co&lumnas", "&Deshabilitar Productos",
          "Hacer Pedid&o"}},
    };
    for (const Case &c : cases) {
        AllProductsRptImpl *report = open_report(products(c.bits));
        texts labels;
        for (wxMenuItem *item : report->menubar->GetMenu(0)->GetMenuItems())
            labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
        texts expected = always_before;
        expected.insert(expected.end(), c.optional.begin(), c.optional.end());
        expected.insert(expected.end(), always_after.begin(), always_after.end());
        EXPECT_EQ(labels, expected) << "bits " << c.bits;
        EXPECT_EQ(report->menubar->GetMenuLabel(1), "&Help");
        // Closing and pumping events between cases destroys each report before the next one opens.
        report->Close();
        gui_pump_events();
    }
}

TEST_F(ReportWindowTest, ShowsTheRowsReadOnlyWithTheStatusText) {
    log_in("rosa", {"admin"});
    report_info_bean_t info = products();
    report_info_bean_set_status_message(info, "Stock al día");
    AllProductsRptImpl *report = open_report(info);
    save_screenshot(report, "report-window");
    EXPECT_EQ(report->GetTitle(), "Productos");
    EXPECT_EQ(status_text(report), "Stock al día");
    ASSERT_EQ(report->m_grid->GetNumberRows(), 10);
    // The demo store has 10 enabled products, and all 5 selected columns are shown, the id column
    // included.
    EXPECT_EQ(report->m_grid->GetNumberCols(), 5) << "the h columns show unless hidden";
    EXPECT_EQ(report->m_grid->GetColLabelValue(0), "nk");
    EXPECT_EQ(column(report, 0)[0], "POL001");
    EXPECT_EQ(column(report, 2)[7], "Abrigos Lima S.R.L.");
    EXPECT_FALSE(report->m_grid->IsEditable());
    EXPECT_TRUE(report->m_grid->IsInSelection(0, 0)) << "the first row is selected";
}

TEST_F(ReportWindowTest, HidingColumnsShowsThoseBeforeTheFirstHColumn) {
    log_in("rosa", {"admin"});
    report_info_bean_t info = products();
    report_info_bean_set_is_hiding_columns(info, 1);
    AllProductsRptImpl *report = open_report(info);
    EXPECT_EQ(report->m_grid->GetNumberCols(), 4);
    // Hiding drops only the trailing column from the grid; the records still hold all 5 columns.
    EXPECT_EQ(recordset_columns_count(report->GetRecords()), 5) << "hidden, not dropped";
}

TEST_F(ReportWindowTest, TheSuppliersChosenNarrowTheRowsAndStayTickedForTheNextChoice) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(products(invRPT_MENU_FILTER));
    texts offered;
    // Answers the supplier list that opens as a frame: it records the suppliers offered, ticks the
    // second one and confirms.
    ModalFrameDriver tick_denim([&](wxFrame *frame) {
        auto *suppliers = dynamic_cast<CheckListUIFrame *>(frame);
        ASSERT_NE(suppliers, nullptr);
        EXPECT_EQ(suppliers->GetTitle(), "Proveedores ");
        offered = column_texts(suppliers->lstItems, 0);
        click_row(suppliers->lstItems, 1, true); // Denim del Sur
        click(suppliers->btnOk);
    });
    menu(report, wxID_FILTER_BY_SUPPLIER);
    EXPECT_EQ(offered, (texts{"Textil Andina S.A.C.", "Denim del Sur E.I.R.L.",
                              "Abrigos Lima S.R.L.", "Alpaca Andina S.A.C."}));
    EXPECT_EQ(column(report, 0), (texts{"JEA001", "JEA001"}));

    std::vector<bool> ticked;
    ModalFrameDriver add_coats([&](wxFrame *frame) {
        auto *suppliers = static_cast<CheckListUIFrame *>(frame);
        for (long row = 0; row < suppliers->lstItems->GetItemCount(); ++row)
            ticked.push_back(suppliers->IsListItemChecked(row));
        // The second round first records which rows are ticked. Adding the third supplier then
        // widens the rows to both suppliers' products.
        click_row(suppliers->lstItems, 2, true);
        click(suppliers->btnOk);
    });
    menu(report, wxID_FILTER_BY_SUPPLIER);
    EXPECT_EQ(ticked, (std::vector<bool>{false, true, false, false})) << "the last choice is kept";
    EXPECT_EQ(column(report, 0), (texts{"JEA001", "JEA001", "CAS001", "CAS001"}));
}

TEST_F(ReportWindowTest, TheDateRangeChosenChangesTheRows) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(sales("2024-03-01", "2024-03-31"));
    EXPECT_EQ(column(report, 0), (texts{"1", "2"}));

    std::vector<std::string> defaults;
    std::vector<std::string> answers = {"20240310", "20240430"};
    // The first prompt asks for the start date and the second for the end date. Each is pre-filled
    // with the bean's date written without dashes, and is answered from answers in the same
    // yyyymmdd form.
    ModalAnswer dates([&](wxDialog *dialog) {
        auto *prompt = dynamic_cast<wxTextEntryDialog *>(dialog);
        if (prompt == nullptr) return static_cast<int>(wxID_CANCEL);
        defaults.push_back(prompt->GetValue().utf8_string());
        prompt->SetValue(answers[defaults.size() - 1]);
        return static_cast<int>(wxID_OK);
    });
    menu(report, wxID_FILTER_BY_DATE_RANGE);
    EXPECT_EQ(defaults, (texts{"20240301", "20240331"})) << "the record's dates are offered";
    EXPECT_EQ(column(report, 0), (texts{"2", "3"}));
}

TEST_F(ReportWindowTest, ACancelledDateKeepsTheRangeAndTheRows) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(sales("2024-03-01", "2024-03-31"));
    int asked = 0;
    ModalAnswer cancel([&](wxDialog *dialog) {
        // The start prompt is confirmed with a new date and the end prompt is cancelled. The rows
        // stay those of March, so a new start date alone is not applied.
        if (++asked == 1) dynamic_cast<wxTextEntryDialog *>(dialog)->SetValue("20240101");
        return static_cast<int>(asked == 1 ? wxID_OK : wxID_CANCEL);
    });
    menu(report, wxID_FILTER_BY_DATE_RANGE);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(column(report, 0), (texts{"1", "2"}));
}

TEST_F(ReportWindowTest, ExportWritesTheRowsAsAPipeSeparatedFile) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(sales("2024-03-01", "2024-03-31"));
    // Writes next to the test database file, so the export needs no other folder.
    const std::string path = db_.path() + "-export.csv";
    std::string offered;
    ModalAnswer save_as([&](wxDialog *dialog) {
        auto *file = dynamic_cast<wxFileDialog *>(dialog);
        if (file == nullptr) return static_cast<int>(wxID_CANCEL);
        offered = file->GetFilename().utf8_string();
        file->SetPath(path);
        return static_cast<int>(wxID_OK);
    });
    menu(report, wxID_PRINT_EXPORT_CSV);
    EXPECT_EQ(offered, "tendalux-output.csv");
    std::ifstream file(path);
    std::stringstream written;
    written << file.rdbuf();
    // A header of column names, then one line per row. Every field, the last one included, is
    // followed by "|".
    EXPECT_EQ(written.str(), "venta|fecha|\n1|2024-03-01|\n2|2024-03-15|\n");
    std::remove(path.c_str());
}

TEST_F(ReportWindowTest, AnExportThatCannotBeWrittenSaysSo) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(sales("2024-03-01", "2024-03-31"));
    std::vector<std::string> boxes;
    ModalAnswer answer([&](wxDialog *dialog) {
        if (auto *file = dynamic_cast<wxFileDialog *>(dialog)) {
            // A folder that does not exist makes writing fail. The file dialog is answered first,
            // and the error box that follows is recorded.
            file->SetPath("/no/such/folder/tendalux-output.csv");
            return static_cast<int>(wxID_OK);
        }
        auto *box = dynamic_cast<wxMessageDialogBase *>(dialog);
        boxes.push_back((box->GetTitle() + ": " + box->GetMessage()).utf8_string());
        return static_cast<int>(wxID_OK);
    });
    menu(report, wxID_PRINT_EXPORT_CSV);
    EXPECT_EQ(boxes, (texts{"Error: No se pudo escribir el archivo "
                            "/no/such/folder/tendalux-output.csv"}));
}

TEST_F(ReportWindowTest, WithoutRowsPrintingPreviewAndExportDoNothing) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(sales("2030-01-01", "2030-01-31"));
    EXPECT_EQ(report->m_grid->GetNumberRows(), 0);
    // Every dialog would be cancelled, but the count below expects none to be shown at all.
    ModalAnswer nothing([](wxDialog *) { return static_cast<int>(wxID_CANCEL); });
    const int windows = open_frame_count();
    // With no rows, export, preview and page setup each return before opening a dialog or a frame.
    for (int id : {wxID_PRINT_EXPORT_CSV, wxID_PRINT_PREVIEW, wxID_PRINT_PAGE_SETUP})
        menu(report, id);
    EXPECT_EQ(nothing.shown(), 0);
    EXPECT_EQ(open_frame_count(), windows);
}

TEST_F(ReportWindowTest, PreviewRendersAndOutlivesAReloadOfTheReport) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(sales("2024-03-01", "2024-03-31"));
    menu(report, wxID_PRINT_PREVIEW);
    auto previews = open_frames<wxPreviewFrame>();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0]->GetTitle(), "Tendalux Print Preview");
    // A modal preview would disable the report while it is open.
    EXPECT_TRUE(report->IsEnabled()) << "the preview is modeless";
    show_until_painted(previews[0], [&previews] { previews[0]->Refresh(); });
    save_screenshot(previews[0], "report-preview");
    wxPrintPreviewBase *preview = nullptr;
    for (wxWindow *child : previews[0]->GetChildren())
        if (auto *bar = dynamic_cast<wxPreviewControlBar *>(child))
            preview = bar->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->IsOk());
    // Two rows fit on one page, and the printout reports that page count.
    EXPECT_EQ(preview->GetMaxPage(), 1) << "the real number of pages";

    // The report reads its rows again: the preview keeps its own.
    ModalAnswer dates([](wxDialog *dialog) {
        auto *prompt = dynamic_cast<wxTextEntryDialog *>(dialog);
        // The start prompt, pre-filled with the March start, is answered with 1 April, and the end
        // prompt with 30 April. The report then reloads with only sale 3.
        prompt->SetValue(prompt->GetValue() == "20240301" ? "20240401" : "20240430");
        return static_cast<int>(wxID_OK);
    });
    menu(report, wxID_FILTER_BY_DATE_RANGE);
    EXPECT_EQ(column(report, 0), (texts{"3"}));
    // The preview still renders from its own rows after the report has reloaded.
    EXPECT_TRUE(preview->RenderPage(1));
    EXPECT_FALSE(preview->GetPrintout()->HasPage(2));
}

TEST_F(ReportWindowTest, AnAdministratorDisablesTheStoreProductsOfTheSelectedRows) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(
        products(invRPT_MENU_FILTER | invRPT_MENU_DISABLE_PRODUCT | invRPT_MENU_RIGHT_CLICK));
    EXPECT_TRUE(report->menubar->IsEnabled(wxID_MENU_DISABLE_PRODUCTS));
    menu(report, wxID_MENU_RIGHT_CLICK); // "Seleccionar todo"
    // Selecting everything and then clearing one row leaves 9 of the 10 rows selected, which the
    // question's count shows.
    report->m_grid->DeselectRow(1);

    std::string question;
    // Answering No first shows that the confirmation guards the update. Answering Yes then
    // disables all store products except the one on the unselected row, and the reload leaves only
    // that row.
    int answer = wxID_NO;
    ModalAnswer reply([&](wxDialog *dialog) {
        question = dynamic_cast<wxMessageDialogBase *>(dialog)->GetMessage().utf8_string();
        return answer;
    });
    menu(report, wxID_MENU_DISABLE_PRODUCTS);
    EXPECT_EQ(question, "Deshabilitar 9 Productos?");
    EXPECT_EQ(enabled_store_products(), "1,2,3,4,5,6,7,8,300,301") << "No changes nothing";

    answer = wxID_YES;
    menu(report, wxID_MENU_DISABLE_PRODUCTS);
    EXPECT_EQ(enabled_store_products(), "2");
    EXPECT_EQ(column(report, 0), (texts{"POL001"})) << "the disabled rows are gone, no blanks";
}

TEST_F(ReportWindowTest, OnlyAnAdministratorMayDisable) {
    log_in("jorge", {"supervisor"});
    AllProductsRptImpl *report =
        open_report(products(invRPT_MENU_DISABLE_PRODUCT | invRPT_MENU_RIGHT_CLICK));
    // For a supervisor the menu entry is disabled. Sending the command anyway shows that the
    // handler checks the role by itself, refuses with an error box and changes nothing.
    EXPECT_FALSE(report->menubar->IsEnabled(wxID_MENU_DISABLE_PRODUCTS));
    menu(report, wxID_MENU_RIGHT_CLICK);
    std::vector<std::string> boxes;
    ModalAnswer reply([&](wxDialog *dialog) {
        auto *box = dynamic_cast<wxMessageDialogBase *>(dialog);
        boxes.push_back((box->GetTitle() + ": " + box->GetMessage()).utf8_string());
        return static_cast<int>(wxID_YES);
    });
    menu(report, wxID_MENU_DISABLE_PRODUCTS); // the handler checks, whatever the menu shows
    EXPECT_EQ(boxes, (texts{"Error: Solo un administrador puede deshabilitar productos"}));
    EXPECT_EQ(enabled_store_products(), "1,2,3,4,5,6,7,8,300,301");
}

TEST_F(ReportWindowTest, DisablingWithoutASelectionAsksNothing) {
    log_in("rosa", {"admin"});
    AllProductsRptImpl *report = open_report(products(invRPT_MENU_DISABLE_PRODUCT));
    // With nothing selected, disabling returns before asking, so no dialog is shown and the
    // database is unchanged.
    report->m_grid->ClearSelection();
    ModalAnswer reply([](wxDialog *) { return static_cast<int>(wxID_YES); });
    menu(report, wxID_MENU_DISABLE_PRODUCTS);
    EXPECT_EQ(reply.shown(), 0);
    EXPECT_EQ(enabled_store_products(), "1,2,3,4,5,6,7,8,300,301");
}

TEST_F(ReportWindowTest, ClosingReturnsToTheOpenerUnlessItStayedVisible) {
    log_in("rosa", {"admin"});
    for (bool opener_visible : {false, true}) {
        report_info_bean_t info = products();
        report_info_bean_set_is_previous_frame_visible(info, opener_visible);
        // The weak reference becomes null once the report window is destroyed, which proves the
        // cancel command closed it.
        wxWeakRef<AllProductsRptImpl> report(open_report(info));
        menu(report, wxID_CANCEL_VOID);
        EXPECT_FALSE(report);
        // When the opener is not marked visible, closing shows it and takes it off the stack. When
        // it is marked visible, it stays hidden on top of the stack. The flush empties the stack
        // before the next round.
        EXPECT_EQ(opener_->IsShown(), !opener_visible);
        EXPECT_EQ(frm_mngr_last_added_form(), opener_visible ? opener_ : nullptr);
        frm_mngr_flush();
    }
}

} // namespace
