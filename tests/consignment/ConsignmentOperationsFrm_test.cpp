/*
 * Tests the consignment operations browser and the windows that it and the consignment menu open,
 * on the consignment fixture plus two closed operations. The constructor adds a settlement ('I')
 * and a return ('R') on the business day and moves fill-up 2 to that day, so the browser's default
 * range lists three documents. Grids are driven by setting the cursor and pumping events. Child
 * windows open on a click and are found with open_frame, and each test checks that the opener
 * hides while a child is open and shows again once it closes. Modal summaries and dialogs are
 * answered by drivers set up before the click that opens them.
 */
#include "consignment/ConsignmentOperationsFrm.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <fstream>
#include <sstream>

#include "consignment/ConsigneeFrm.h"
#include "purchases/ConsignFrm.h"
#include "consignment/ConsigneeIssueDlg.h"
#include "consignment/ConsigneeOperationsFrm.h"
#include "consignment/ConsignmentMenuFrm.h"
#include "consignment/consignment_window_test.h"
#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "window_services/menu_helpers.h"

namespace {

// The fixture's store after a settlement (operation 1) and a return of the
// Polo's open units (operation 2), both on the business date 2024-03-01.
class ConsignmentBrowsing : public ConsignmentWindowTest {
  protected:
    // Operation 1's lines cost 12.50 + 2.50 = 15.00 a unit, so 2, 3 and 5 units give 30.00, 45.00
    // and 75.00, which sum to its 150.00 total. The update ties the 20.00 debit note to it.
    // Operation 2 returns the Polo's 6 units at 11.80, which is 70.80.
    ConsignmentBrowsing() {
        db_.exec(
            "insert into consigned_operations (id, supplier_id, date, begin_point, end_point, "
            "derived_vat, derived_total, debit_notes_total, has_credit_note_lines, status, type) "
            "values (1, 1, '2024-03-01', '2024-02-01', '2024-02-29', 0, 150.00, 20.00, 0, 'C', "
            "'I'), (2, 1, '2024-03-01', '2024-02-01', '2024-02-29', 0, 70.80, 0.00, 0, 'C', 'R');"
            "insert into consigned_operation_line_items (id, consigning_document_line_id, "
            "consigned_operation_id, product_id, store_product_detail_id, product_name, "
            "operated_quantity, consigning_cost, consigning_vat_payable, line_amount) values "
            "(1, 1, 1, 1, 1, 'TEJ/Negro/M/Chompa', 2, 12.50, 2.50, 30.00),"
            "(2, 3, 1, 1, 1, 'TEJ/Negro/M/Chompa', 3, 12.50, 2.50, 45.00),"
            "(3, 4, 1, 3, 3, 'TEJ/Negro/M/Gorro', 5, 12.50, 2.50, 75.00),"
            "(4, 2, 2, 2, 2, 'TEJ/Negro/M/Polo', 6, 10.00, 1.80, 70.80);"
            "update debit_notes set consigned_operation_target_document_id = 1;"
            "update consigning_documents set date = '2024-03-01' where id = 2;");
    }

    // The row of the documents grid whose type is `type`; -1 when none.
    static int row_of(ConsignmentOperationsFrm *browser, const char *type) {
        // Column 3 holds the document's type letter; with several rows of one type only the
        // topmost is returned.
        for (int row = 0; row < browser->m_gridHeader->GetNumberRows(); ++row)
            if (browser->m_gridHeader->GetCellValue(row, 3) == type) return row;
        return -1;
    }

    // Reads the whole exported file so that its exact text, line breaks included, can be compared.
    static std::string read_file(const wxString &path) {
        std::ifstream file(path.utf8_string());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(ConsignmentBrowsing, BrowserListsTheDaysDocumentsOfTheCheckedKindsAndTheirLines) {
    auto *browser = new ConsignmentOperationsFrm(nullptr, wxID_ANY, "Label:Listado-Operaciones");
    show_until_painted(browser);
    save_screenshot(browser, "consignment_browser");
    // Both ends of the range default to the business date that the fixture sets.
    EXPECT_EQ(browser->txtFrom->GetValue(), "20240301");
    EXPECT_EQ(browser->txtTo->GetValue(), "20240301");
    // Three documents: settlement 1, return 2 and fill-up 2, which the constructor moved onto the
    // day.
    ASSERT_EQ(browser->m_gridHeader->GetNumberRows(), 3);
    EXPECT_NE(row_of(browser, "F"), -1);
    EXPECT_NE(row_of(browser, "R"), -1);
    EXPECT_EQ(browser->m_gridDetails->GetNumberRows(), 0) << "no lines before a selection";

    // Selecting the settlement loads its three lines, and the third is the Gorro's 5 units.
    browser->m_gridHeader->SetGridCursor(row_of(browser, "I"), 0);
    gui_pump_events();
    ASSERT_EQ(browser->m_gridDetails->GetNumberRows(), 3);
    EXPECT_EQ(browser->m_gridDetails->GetCellValue(2, 1), "5");

    // A fill-up's lines show below; "&Ver" opens the fill-up window on it.
    browser->m_gridHeader->SetGridCursor(row_of(browser, "F"), 0);
    gui_pump_events();
    EXPECT_EQ(browser->m_gridDetails->GetNumberRows(), 2);
    // The browser stays hidden while the fill-up window is open and shows again when that window
    // closes.
    click(browser->btnSave);
    ConsignFrm *fill_up = open_frame<ConsignFrm>();
    ASSERT_NE(fill_up, nullptr);
    EXPECT_EQ(fill_up->GetTitle(), "Consignation ID:2");
    EXPECT_FALSE(browser->IsShown());
    fill_up->Close();
    gui_pump_events();
    EXPECT_TRUE(browser->IsShown());

    // A search for a product the return holds, with a quote that is only text.
    type_text(browser->txtSearch, "Polo'");
    // The trailing quote is matched as text, so "Polo'" finds no document. Lowercase "polo" then
    // matches only the return's Polo line.
    browser->RefreshGrid();
    EXPECT_EQ(browser->m_gridHeader->GetNumberRows(), 0);
    type_text(browser->txtSearch, "polo");
    browser->RefreshGrid();
    ASSERT_EQ(browser->m_gridHeader->GetNumberRows(), 1);
    EXPECT_EQ(browser->m_gridHeader->GetCellValue(0, 3), "R");

    type_text(browser->txtSearch, "");
    // With the search cleared and fill-ups and returns unchecked, only the settlement is left.
    browser->chkFillUp->SetValue(false);
    browser->chkReturns->SetValue(false);
    browser->RefreshGrid();
    ASSERT_EQ(browser->m_gridHeader->GetNumberRows(), 1);
    EXPECT_EQ(browser->m_gridHeader->GetCellValue(0, 3), "I");
}

TEST_F(ConsignmentBrowsing, ViewOfASettlementShowsItsAmountAndExportsItsConsolidatedLines) {
    auto *browser = new ConsignmentOperationsFrm(nullptr, wxID_ANY, "Label:Listado-Operaciones");
    show_until_painted(browser);
    browser->m_gridHeader->SetGridCursor(row_of(browser, "I"), 0);
    gui_pump_events();
    // Viewing the settlement opens a ConsigneeFrm titled with its type and id.
    click(browser->btnSave);
    auto *view = open_frame<ConsigneeFrm>();
    ASSERT_NE(view, nullptr);
    show_until_painted(view);
    save_screenshot(view, "consigned_operation_view");
    EXPECT_FALSE(browser->IsShown());
    EXPECT_EQ(view->GetTitle(), "Issue ID:1");
    EXPECT_EQ(view->lblSupplier->GetLabel(), "Confecciones Sur");
    EXPECT_EQ(view->lblFromValue->GetLabel(), "2024-02-01");
    // The 10 units are the 2 + 3 + 5 of the settlement's lines.
    EXPECT_EQ(view->lblTotal->GetLabel(), "10 productos");
    // The 150.00 gross less the 20.00 debit note gives 130.00.
    EXPECT_EQ(view->lblTotalAmount1->GetLabel(), "150.00 - 20.00 = 130.00");
    ASSERT_EQ(view->grid->GetNumberRows(), 3);
    EXPECT_EQ(view->grid->GetCellValue(1, 1), "2") << "the fill-up the units came from";
    EXPECT_EQ(view->grid->GetCellValue(1, 5), "45.00");
    ASSERT_NE(view->toolbar, nullptr) << "the debit notes the settlement applied";

    const wxString path = wxFileName::CreateTempFileName("consolidated");
    std::string count;
    // The driver acts on the modal summary that OK opens: it records the count label, checks the
    // tool states, exports to the temp file and closes.
    ModalFrameDriver driver([&](wxFrame *frame) {
        auto *summary = static_cast<ConsigneeIssueDlg *>(frame);
        count = summary->lblTotal->GetLabel().utf8_string();
        EXPECT_FALSE(summary->toolbar->GetToolEnabled(wxID_TOOL_NEW));
        EXPECT_TRUE(summary->toolbar->GetToolEnabled(wxID_TOOL_PDF));
        summary->ExportTo(path);
        click(summary->btnOk);
    });
    click(view->btnOk);
    EXPECT_EQ(count, "10 liq.");
    // The export groups by product: the Chompa's lines of 2 and 3 units become one row of 5 units
    // at 75.00, and each field ends with a pipe.
    EXPECT_EQ(read_file(path), "date|doc|nk|SingleDesc|GroupVal|GroupQty|\n"
                               "2024-03-01|1|CH-01|TEJ/Negro/M/Chompa|75.00|5|\n"
                               "2024-03-01|1|GO-01|TEJ/Negro/M/Gorro|75.00|5|\n");
    wxRemoveFile(path);

    int notes = -1;
    // Counts the rows of the debit notes dialog and then closes it with OK.
    ModalAnswer notes_shown([&notes](wxDialog *dialog) {
        notes = dynamic_cast<ConsigneeSoldDlgDsgn &>(*dialog).grid->GetNumberRows();
        return static_cast<int>(wxID_OK);
    });
    wxCommandEvent tool(wxEVT_TOOL, wxID_PROPERTIES);
    // Called directly with a made-up tool event rather than through a toolbar click.
    view->OnPressShowDebitNotes(tool);
    EXPECT_EQ(notes, 1) << "the debit note the settlement applied";

    // Cancel closes the view, and the browser shows again.
    click(view->btnCancel);
    gui_pump_events();
    EXPECT_EQ(open_frame<ConsigneeFrm>(), nullptr);
    EXPECT_TRUE(browser->IsShown());
}

TEST_F(ConsignmentBrowsing, ViewOfAReturnRunsModallyAndShowsTheGrossAlone) {
    // The view is built on the stack for the return, with its id "2" as the last argument.
    ConsigneeFrm view(nullptr, wxID_ANY, "Devolution ID:2", wxPoint(50, 50), wxSize(500, 700), 0,
                      false, "2");
    // With no debit notes applied, only the gross is shown and no toolbar is built.
    EXPECT_EQ(view.lblTotalAmount1->GetLabel(), "70.80");
    EXPECT_EQ(view.toolbar, nullptr);
    // The driver closes the modal frame at once, so ShowModal returns wxID_CANCEL.
    ModalFrameDriver driver([](wxFrame *frame) { frame->Close(); });
    EXPECT_EQ(view.ShowModal(), wxID_CANCEL);
}

TEST_F(ConsignmentBrowsing, MenuOpensEachWindowAndComesBackWhenItCloses) {
    auto *menu = new ConsignmentMenuFrm(nullptr, wxID_ANY, "Manejo de Consignados");
    show_until_painted(menu);
    save_screenshot(menu, "consignment_menu");
    // Focus starts on the cancel button.
    EXPECT_EQ(wxWindow::FindFocus(), menu->btnCancel);
    click(menu->btnConsigneesCarrying);
    auto *operations = open_frame<ConsigneeOperationsFrm>();
    ASSERT_NE(operations, nullptr);
    EXPECT_FALSE(menu->IsShown());
    // The child window takes its title from the label of the button that opened it.
    EXPECT_EQ(operations->GetTitle(), "Procesar Consignados") << "its button's label";
    click(operations->btnCancel);
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown());
    click(menu->btnOperationsList);
    auto *browser = open_frame<ConsignmentOperationsFrm>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetTitle(), "Consulta de Operaciones");
    browser->Close();
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown());
    click(menu->btnRecordingConsignees);
    auto *fill_up = open_frame<ConsignFrm>();
    ASSERT_NE(fill_up, nullptr);
    EXPECT_EQ(fill_up->GetTitle(), "Registro de Consignados") << "its button's label";
    EXPECT_EQ(fill_up->GetTitle(), title_from_label(menu->btnRecordingConsignees->GetLabel()));
    fill_up->Close();
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown());
    click(menu->btnCancel);
    gui_pump_events();
    // Cancelling the menu closes it, leaving no menu frame open.
    EXPECT_EQ(open_frame<ConsignmentMenuFrm>(), nullptr);
}

} // namespace
