/*
 * Drives the consignee operations window on the demo store with the business date set to
 * 2024-03-01 and a supervisor logged in. The test opens supplier "300" and returns its unsold line
 * through a modal summary. It then adds a till opened that day and issues the settlement of the
 * sold lines. A single frame driver answers both summaries and keeps the last amount. The browser
 * then lists the two new operations.
 */
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include "consignment/ConsigneeIssueDlg.h"
#include "consignment/ConsigneeOperationsFrm.h"
#include "consignment/ConsignmentOperationsFrm.h"
#include "foundation/settings/bizcfg.h"
#include "gui_support/window_test.h"

namespace {

// What a newcomer finds on the demo store of `make run`: a consignment supplier
// whose goods are partly sold, to settle, and partly unsold, to return.
class ConsignmentDemo : public WindowTest {
  protected:
    ConsignmentDemo() {
        load_demo_store();
        bizcfg_set_transaction_date(settings(), "20240301");
        log_in("jefa", {"supervisor"});
    }

    // Opens the window and loads supplier "300" through ChooseSupplier, pumping events so its
    // lines are listed.
    ConsigneeOperationsFrm *open_alpaca() {
        auto *frame = new ConsigneeOperationsFrm(nullptr, wxID_ANY, "Label:Procesar-Consignados");
        show_until_painted(frame);
        frame->ChooseSupplier("300");
        gui_pump_events();
        return frame;
    }
};

TEST_F(ConsignmentDemo, DemoSupplierHasSoldUnitsToSettleAndUnsoldUnitsToReturn) {
    ConsigneeOperationsFrm *frame = open_alpaca();
    save_screenshot(frame, "consignee_operations_demo");
    EXPECT_EQ(frame->lblSupplierName->GetLabel(), "Alpaca Andina S.A.C.");
    ASSERT_EQ(frame->lstHeader->GetItemCount(), 3);
    std::vector<std::string> settled;
    for (long row = 0; row < 3; ++row)
        settled.push_back(frame->lstHeader->GetItemText(row, Lst_Header_Column_SQty).utf8_string());
    // Rows 0 and 2 have sold units to settle; row 1 has none.
    EXPECT_EQ(settled, (std::vector<std::string>{"2", "", "3"}));
    EXPECT_TRUE(frame->btnIssue->IsEnabled());

    // Checks row 1, the line with nothing sold, for return.
    frame->lstHeader->SetChecked(1, true);
    // Every message box is answered Yes, which confirms the return.
    MessageBoxes answers(wxID_YES);
    std::string amount;
    ModalFrameDriver driver([&amount](wxFrame *summary) {
        amount =
            static_cast<ConsigneeIssueDlg *>(summary)->lblTotalAmount1->GetLabel().utf8_string();
        click(static_cast<ConsigneeIssueDlg *>(summary)->btnOk);
    });
    click(frame->btnReturn);
    gui_pump_events();
    EXPECT_EQ(amount, "70.80");
    EXPECT_EQ(status_text(frame), "Devolucion de Consignados Grabada exitosamente");
    // The return empties both the shop floor and the back room stock of store detail 301.
    EXPECT_EQ(db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                         "store_product_details where id = 301"),
              "0/0");

    // The cashier has sold something today: the settlement is paid from that till.
    db_.exec("insert into pos_terminals (date, host, created_by) values ('2024-03-01', "
             "'caja-demo', 3)");
    // Choosing the supplier again reloads its lines after the return.
    frame->ChooseSupplier("300");
    gui_pump_events();
    click(frame->btnIssue);
    gui_pump_events();
    EXPECT_EQ(amount, "75.00");
    EXPECT_EQ(status_text(frame), "Liquidacion Grabada exitosamente");
    // One driver ran both summaries, the return's and the settlement's.
    EXPECT_EQ(driver.driven(), 2);

    auto *browser = new ConsignmentOperationsFrm(nullptr, wxID_ANY, "Label:Listado-Operaciones");
    show_until_painted(browser);
    EXPECT_EQ(browser->m_gridHeader->GetNumberRows(), 2) << "both dated 2024-03-01";
}

} // namespace
