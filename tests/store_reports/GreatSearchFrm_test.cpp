/*
 * Drives the quick-search window reached from the inventory management menu, on the report
 * fixture's store. It covers the product list with its stock icons, narrowing by typed words, and
 * what the Ver button opens for each answer to its yes/no/cancel box. Yes opens the size pivot
 * over the found products, No the store report, and Cancel nothing. The reports stay open after
 * the search closes.
 */
#include "store_reports/GreatSearchFrm.h"

#include <gtest/gtest.h>

#include <wx/button.h>

#include "app/InventoryManagementFrm.h"
#include "lists/list_test_support.h"
#include "masterdata/product_list_rules.h"
#include "store_reports/NaturalKeyBySizeRpt.h"
#include "store_reports/store_report_test.h"

namespace {

using texts = std::vector<std::string>;

class QuickSearch : public StoreReportTest {
  protected:
    // Logs in as a supervisor and reaches the search through the inventory menu's button, which
    // hides that menu; the result may be null, so each test asserts on it.
    GreatSearchFrm *open() {
        log_in("rosa", {"supervisor"});
        auto *menu =
            new InventoryManagementFrm(nullptr, wxID_ANY, "Manejo de Inventarios", wxPoint(50, 50),
                                       wxSize(450, 340), wxDEFAULT_FRAME_STYLE);
        show_until_painted(menu);
        EXPECT_TRUE(menu->btnProductBrowser->IsEnabled());
        click(menu->btnProductBrowser);
        GreatSearchFrm *search = open_frame<GreatSearchFrm>();
        EXPECT_NE(search, nullptr);
        EXPECT_FALSE(menu->IsShown());
        return search;
    }

    // Reads each row's icon through the window's own image callback, in list order.
    static std::vector<int> icons(GreatSearchFrm *search) {
        std::vector<int> shown;
        for (long row = 0; row < search->lstItems->GetItemCount(); ++row)
            shown.push_back(search->OnGetItemImageMessage(row));
        return shown;
    }
};

TEST_F(QuickSearch, ListsTheStoreWithStockIconsAndNarrowsByTheWeightedWords) {
    GreatSearchFrm *search = open();
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->GetTitle(), "Gran Busqueda");
    EXPECT_EQ(search->btnOk->GetLabel(), "&Ver");
    // By supplier, natural key and size.
    EXPECT_EQ(column_texts(search->lstItems, 1), (texts{"2", "1", "3", "4"}));
    EXPECT_EQ(column_texts(search->lstItems, 0)[0], "POL-Polo");
    // The one row whose column 4 reads 0 is the one drawn with the zero-consignee icon.
    EXPECT_EQ(column_texts(search->lstItems, 4), (texts{"3", "3", "4", "0"}));
    EXPECT_EQ(icons(search),
              (std::vector<int>{invPRODUCTS_IMG_EMPTY, invPRODUCTS_IMG_EMPTY, invPRODUCTS_IMG_EMPTY,
                                invPRODUCTS_IMG_ZERO_CONSIGNEE}));
    save_list_screenshot(search, search->lstItems, "quick-search");

    // "M" is a size (weight 10) before it is a letter of a name (weight 1).
    type_search(search->txtSearch, "negro m");
    EXPECT_EQ(column_texts(search->lstItems, 1), texts{"2"});
    EXPECT_NE(search->GetSubsetQuery(), "");
    // A word that matches nothing is left out; words that all match nothing
    // find nothing.
    type_search(search->txtSearch, "negro m zzz");
    EXPECT_EQ(column_texts(search->lstItems, 1), texts{"2"});
    type_search(search->txtSearch, "zzz");
    EXPECT_EQ(search->lstItems->GetItemCount(), 0);
    type_search(search->txtSearch, "");
    EXPECT_EQ(search->lstItems->GetItemCount(), 4);
}

TEST_F(QuickSearch, VerOpensThePivotOrTheStoreReportOverWhatWasFound) {
    GreatSearchFrm *search = open();
    ASSERT_NE(search, nullptr);
    type_search(search->txtSearch, "negro m");
    ASSERT_EQ(search->lstItems->GetItemCount(), 1);
    {
        // MessageBoxes answers each box with the given button and keeps its text, only within
        // these braces.
        MessageBoxes yes(wxID_YES);
        click(search->btnOk);
        EXPECT_EQ(yes.texts(), texts{"Ver x Acumulado de tallas?"});
    }
    NaturalKeyBySizeRpt *pivot = open_frame<NaturalKeyBySizeRpt>();
    ASSERT_NE(pivot, nullptr);
    EXPECT_TRUE(search->IsShown());
    // The found product A01 fills the first row; the second row has an empty key.
    EXPECT_EQ(column(pivot, 0), (texts{"A01", ""}));
    EXPECT_EQ(column(pivot, 2), (texts{"0", "0"})) << "the other size of A01 is not found";
    EXPECT_EQ(column(pivot, 3), (texts{"3", "3"}));
    {
        MessageBoxes no(wxID_NO);
        click(search->btnOk);
    }
    // The pivot is itself an AllProductsRptImpl, so it is skipped and the last other report is
    // taken.
    std::vector<AllProductsRptImpl *> reports = open_frames<AllProductsRptImpl>();
    AllProductsRptImpl *store = nullptr;
    for (AllProductsRptImpl *report : reports)
        if (dynamic_cast<NaturalKeyBySizeRpt *>(report) == nullptr) store = report;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetTitle(), "Todos los productos");
    EXPECT_EQ(column(store, 0), texts{"A01"});
    {
        MessageBoxes cancel(wxID_CANCEL);
        const int windows = open_frame_count();
        click(search->btnOk);
        // Cancel leaves the number of open frames as it was.
        EXPECT_EQ(open_frame_count(), windows);
    }
    search->Close(true);
    gui_pump_events();
    EXPECT_NE(open_frame<NaturalKeyBySizeRpt>(), nullptr) << "the reports stay open";
}

TEST_F(QuickSearch, AnEmptiedSearchShowsAndViewsTheWholeStore) {
    GreatSearchFrm *search = open();
    ASSERT_NE(search, nullptr);
    type_search(search->txtSearch, "negro m");
    ASSERT_EQ(search->lstItems->GetItemCount(), 1);
    type_search(search->txtSearch, "");
    ASSERT_EQ(search->lstItems->GetItemCount(), 4);
    {
        MessageBoxes no(wxID_NO);
        click(search->btnOk);
    }
    AllProductsRptImpl *store = open_frame<AllProductsRptImpl>();
    ASSERT_NE(store, nullptr);
    // After the search is emptied, No views every product, in the list's order.
    EXPECT_EQ(column(store, 0), (texts{"A01", "A01", "B02", "C03"})) << "what the list shows";
}

} // namespace
