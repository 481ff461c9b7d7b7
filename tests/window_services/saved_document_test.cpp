/*
 * Tests the windows on saved sales and purchases. saved_document_title builds the title, with "T."
 * added when the document is the target of a note. new_saved_document_window returns the window
 * hidden at (50, 50) with the annulment offered, for its opener to show; view_saved_document shows
 * it as a modal frame without the annulment. The fixture dates document 1 of each kind to today
 * and logs in a supervisor, and seen_in reads a window's title, whether btnSave is shown and its
 * grid's row count.
 */
#include "window_services/saved_document.h"

#include <string>

#include <gtest/gtest.h>

#include "gui_support/window_test.h"
#include "purchases/PurchaseFrm.h"
#include "returns/returns_window_support.h"
#include "sales/SaleFrm.h"

namespace {

TEST(SavedDocumentTitle, OneRuleForSalesPurchasesAndTheTargetsOfTheirNotes) {
    const struct {
        saved_document kind;
        bool target;
        const char *title;
    } cases[] = {
        {saved_document::sale, false, "Sale ID:42"},
        {saved_document::sale, true, "Sale T. ID:42"},
        {saved_document::purchase, false, "Purchase ID:42"},
        {saved_document::purchase, true, "Purchase T. ID:42"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(saved_document_title(c.kind, "42", c.target), c.title);
}

// Sale 1 and purchase 1, two lines each, dated today: a supervisor may annul
// them where they are opened in their opener's place.
class SavedDocumentWindow : public ReturnsWindowTest {
  protected:
    SavedDocumentWindow() {
        db_.exec("update sale_documents set date = date('now', 'localtime') where id = 1");
        db_.exec("update purchase_documents set date = date('now', 'localtime') where id = 1");
        log_in("jefe", {"supervisor"}, "Mario", "Soto");
    }
};

// What a window on a saved document showed.
struct Seen {
    std::string title;
    // Whether btnSave is shown, which is how these tests tell that the annulment is offered.
    bool action_shown = false;
    int lines = 0;
};

template <class DocumentFrm> Seen seen_in(DocumentFrm *document) {
    return {document->GetTitle().utf8_string(), document->btnSave->IsShown(),
            document->grid->GetNumberRows()};
}

template <class DocumentFrm> Seen opened(saved_document kind, const wxString &id) {
    DocumentFrm *document = new_saved_document_window<DocumentFrm>(kind, id);
    const Seen seen = seen_in(document);
    EXPECT_FALSE(document->IsShown()) << "the opener shows it";
    // Every such window opens at the same fixed position.
    EXPECT_EQ(document->GetPosition(), wxPoint(50, 50));
    document->Destroy();
    // Destroy only takes effect at idle time, so events are pumped before the next window is
    // opened.
    gui_pump_events();
    return seen;
}

template <class DocumentFrm> Seen viewed(saved_document kind, const wxString &id, bool target) {
    Seen seen;
    // ModalFrameDriver hands over the frame while view_saved_document waits; closing it with force
    // lets that call return.
    ModalFrameDriver driver([&seen](wxFrame *frame) {
        auto *document = dynamic_cast<DocumentFrm *>(frame);
        // A failed ASSERT only leaves the lambda, so seen keeps its defaults and the checks below
        // fail.
        ASSERT_NE(document, nullptr);
        seen = seen_in(document);
        frame->Close(true);
    });
    view_saved_document<DocumentFrm>(kind, id, target);
    EXPECT_EQ(driver.driven(), 1);
    // Once closed, no window of that type remains open.
    EXPECT_EQ(open_frame<DocumentFrm>(), nullptr) << "gone once closed";
    return seen;
}

TEST_F(SavedDocumentWindow, AViewerShowsTheSavedDocumentWithoutItsAnnulment) {
    const Seen sale = opened<SaleFrm>(saved_document::sale, "1");
    EXPECT_EQ(sale.title, "Sale ID:1");
    EXPECT_EQ(sale.lines, 2);
    EXPECT_TRUE(sale.action_shown) << "in the opener's place the annulment is offered";
    const Seen sale_viewed = viewed<SaleFrm>(saved_document::sale, "1", false);
    EXPECT_EQ(sale_viewed.title, "Sale ID:1");
    EXPECT_EQ(sale_viewed.lines, 2);
    EXPECT_FALSE(sale_viewed.action_shown);

    const Seen purchase = opened<PurchaseFrm>(saved_document::purchase, "1");
    EXPECT_EQ(purchase.title, "Purchase ID:1");
    EXPECT_EQ(purchase.lines, 2);
    EXPECT_TRUE(purchase.action_shown);
    // Viewing as the target adds "T." to the title; this case covers it for a purchase.
    const Seen purchase_viewed = viewed<PurchaseFrm>(saved_document::purchase, "1", true);
    EXPECT_EQ(purchase_viewed.title, "Purchase T. ID:1");
    EXPECT_EQ(purchase_viewed.lines, 2);
    EXPECT_FALSE(purchase_viewed.action_shown);
}

} // namespace
