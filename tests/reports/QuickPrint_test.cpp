/*
 * Tests QuickPrint, which lays a one-column record set out as lines of text on A4 pages. The
 * fixture builds the record set from a table in a test database and gives the printout screen and
 * printer resolutions, a page size and a memory DC over a bitmap of that size, so text is measured
 * on that DC. PageLines returns one page's lines, with "|" after each row's last piece. A row
 * wider than the available width is cut into several lines. HasPage, GetPageInfo and OnPrintPage
 * expose the same pages to the wxWidgets print framework.
 */
#include "reports/QuickPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/printdlg.h>

#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

// Pages of A4 drawn at the screen's resolution, as the preview draws them.
class QuickPrintTest : public ::testing::Test {
  protected:
    // The rows of `texts` as a one-column record set.
    recordset_t rows(const std::vector<std::string> &texts) {
        // The table is created on each call, so a second rows() in the same test needs a drop
        // first.
        db_.exec("create table lines (n integer primary key, text text)");
        // The integer primary key numbers the rows in insert order, and the select sorts by it.
        for (const std::string &text : texts)
            db_.exec("insert into lines (text) values ('" + text + "')");
        recordset_t rs = recordset_alloc();
        EXPECT_EQ(recordset_select(rs, "select text from lines order by n", db_.conn()), 0);
        return rs;
    }

    void prepare(QuickPrint &printout) {
        // Screen and printer share 96 ppi, so nothing is scaled. At that resolution 794 by 1123
        // pixels is A4: 210 mm / 25.4 × 96 ≈ 794.
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(96, 96);
        printout.SetPageSizePixels(k_width, k_height);
        printout.SetPageSizeMM(210, 297);
        printout.SetDC(&dc_);
    }

    // Every line of every page, in order, page by page.
    std::vector<std::vector<wxString>> all_pages(QuickPrint &printout) {
        std::vector<std::vector<wxString>> pages;
        // Pages are numbered from 1 and collected until HasPage says there is no such page.
        for (int page = 1; printout.HasPage(page); ++page)
            pages.push_back(printout.PageLines(dc_, page));
        return pages;
    }

    int width(const wxString &text) {
        wxCoord w = 0, h = 0;
        dc_.GetTextExtent(text, &w, &h);
        return w;
    }

    static constexpr int k_width = 794;
    static constexpr int k_height = 1123;
    TestDatabase db_;
    wxBitmap bitmap_{k_width, k_height};
    wxMemoryDC dc_{bitmap_};
};

std::vector<std::string> numbered(int count, const std::string &prefix = "row ") {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i)
        texts.push_back(prefix + std::to_string(i));
    return texts;
}

TEST_F(QuickPrintTest, RowsThatFitPrintOnePerLineAndFillWholePages) {
    const int count = 130;
    QuickPrint printout("Todos los productos", rows(numbered(count)), 15, 15, 15, 15);
    prepare(printout);
    const auto pages = all_pages(printout);
    const int per_page = printout.GetLinesPerPage();
    ASSERT_GT(per_page, 20);
    ASSERT_LT(per_page, count);
    // Ceiling division: with 50 lines per page, (130 + 49) / 50 = 3 pages.
    EXPECT_EQ(pages.size(), static_cast<size_t>((count + per_page - 1) / per_page));
    int row = 0;
    for (size_t page = 0; page < pages.size(); ++page) {
        // Only the last page may hold fewer than a full page of lines.
        if (page + 1 < pages.size()) {
            EXPECT_EQ(pages[page].size(), static_cast<size_t>(per_page));
        }
        for (const wxString &line : pages[page])
            EXPECT_EQ(line, "row " + std::to_string(++row) + "|");
    }
    EXPECT_EQ(row, count);
    EXPECT_FALSE(printout.HasPage(static_cast<int>(pages.size()) + 1));

    // The page range the preview and the print dialog offer.
    printout.OnPreparePrinting();
    int min_page = 0, max_page = 0, from = 0, to = 0;
    printout.GetPageInfo(&min_page, &max_page, &from, &to);
    EXPECT_EQ(min_page, 1);
    EXPECT_EQ(max_page, static_cast<int>(pages.size()));
}

TEST_F(QuickPrintTest, AWideRowIsCutIntoTheLongestPiecesThatFit) {
    // 250 x's followed by a y, too wide for a single line.
    const std::string wide(250, 'x');
    QuickPrint printout("t", rows({"before", wide + "y", "after"}), 15, 15, 15, 15);
    prepare(printout);
    const std::vector<wxString> lines = printout.PageLines(dc_, 1);
    const int available = printout.GetAvailableWidth();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "before|");
    EXPECT_EQ(lines.back(), "after|") << "the next row starts on the line after the last piece";
    wxString joined;
    // Lines between "before" and "after" are the pieces of the wide row.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_LE(width(lines[i]), available);
        // Every piece except the last is as long as possible: one more character would exceed the
        // available width.
        if (i + 2 < lines.size()) {
            EXPECT_GT(width(lines[i] + "x"), available) << "longest piece";
        }
        joined += lines[i];
    }
    // Put back together, the pieces give the row unchanged, with the bar only after its last
    // piece.
    EXPECT_EQ(joined, wide + "y|");
}

TEST_F(QuickPrintTest, AWideRowOnTheLastLineContinuesOnTheNextPage) {
    // A probe printout measures lines per page for these margins and this DC. Page one is asked
    // for first, as in the other tests, before the count is read.
    QuickPrint probe("t", rows(numbered(200)), 15, 15, 15, 15);
    prepare(probe);
    probe.PageLines(dc_, 1);
    const int per_page = probe.GetLinesPerPage();

    // per_page - 1 short rows leave exactly one line on page one, where the 200-character row
    // starts before it continues onto page two.
    std::vector<std::string> texts = numbered(per_page - 1);
    texts.push_back(std::string(200, 'w'));
    texts.push_back("last");
    db_.exec("drop table lines");
    QuickPrint printout("t", rows(texts), 15, 15, 15, 15);
    prepare(printout);
    const auto pages = all_pages(printout);
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), static_cast<size_t>(per_page));
    EXPECT_EQ(pages[0][per_page - 2], "row " + std::to_string(per_page - 1) + "|");
    wxString joined = pages[0].back();
    EXPECT_TRUE(joined.StartsWith("www")) << "the wide row starts on the page's last line";
    for (size_t i = 0; i + 1 < pages[1].size(); ++i)
        joined += pages[1][i];
    EXPECT_EQ(joined, std::string(200, 'w') + "|");
    EXPECT_EQ(pages[1].back(), "last|");
}

TEST_F(QuickPrintTest, APageAskedAgainOrOutOfOrderIsTheSamePage) {
    QuickPrint printout("t", rows(numbered(300)), 15, 15, 15, 15);
    prepare(printout);
    // Page 3 is asked for before page 1 and again after it, and gives the same lines both times.
    // Since every row fits on one line, it starts at row 2 × per_page + 1.
    const std::vector<wxString> third_first = printout.PageLines(dc_, 3);
    const std::vector<wxString> first = printout.PageLines(dc_, 1);
    EXPECT_EQ(first.front(), "row 1|");
    EXPECT_EQ(printout.PageLines(dc_, 3), third_first);
    EXPECT_EQ(third_first.front(),
              "row " + std::to_string(2 * printout.GetLinesPerPage() + 1) + "|");
}

TEST_F(QuickPrintTest, NoRowsPrintNoPage) {
    // An empty record set and a null one both give no page, and printing page 1 of the empty one
    // reports failure.
    QuickPrint empty("t", rows({}), 15, 15, 15, 15);
    prepare(empty);
    EXPECT_FALSE(empty.HasPage(1));
    EXPECT_FALSE(empty.OnPrintPage(1));
    QuickPrint none("t", nullptr, 15, 15, 15, 15);
    EXPECT_FALSE(none.HasPage(1));
}

// Dark pixels of the bitmap: what was drawn on a white page.
int dark_pixels(const wxBitmap &bitmap) {
    // A pixel counts as dark when its red channel is below 128; the page is cleared to white
    // before drawing.
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 128) ++dark;
    return dark;
}

TEST_F(QuickPrintTest, ThePreviewRendersPageOneWithItsRowsAndNumber) {
    wxPrintData data;
    data.SetPaperId(wxPAPER_A4);
    wxPrintDialogData dialog_data(data);
    // The preview takes ownership of the printout, so it is allocated with new and not deleted
    // here.
    auto *shown = new QuickPrint("Todos los productos", rows(numbered(40)), 15, 15, 15, 15);
    wxPrintPreview preview(shown, nullptr, &dialog_data);
    ASSERT_TRUE(preview.IsOk());

    // As the preview renders a page into its bitmap: the page at the screen's
    // resolution, the printout still measuring it in printer pixels.
    int page_width = 0, page_height = 0, printer_ppi = 0, screen_ppi = 0, unused = 0;
    shown->GetPageSizePixels(&page_width, &page_height);
    shown->GetPPIPrinter(&printer_ppi, &unused);
    shown->GetPPIScreen(&screen_ppi, &unused);
    ASSERT_GT(page_width, 0);
    ASSERT_GT(printer_ppi, 0);
    // The bitmap is the page size scaled from printer to screen pixels: a 4960-pixel width at 600
    // printer ppi and 96 screen ppi gives 4960 × 96 / 600 = 793.
    wxBitmap page(page_width * screen_ppi / printer_ppi, page_height * screen_ppi / printer_ppi);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    shown->SetDC(&dc);
    shown->OnPreparePrinting();
    // These are the calls in the order the print framework makes them around one page.
    shown->OnBeginPrinting();
    ASSERT_TRUE(shown->OnBeginDocument(1, 1));
    EXPECT_TRUE(shown->OnPrintPage(1));
    shown->OnEndDocument();
    shown->OnEndPrinting();
    // The DC is detached from the printout and the bitmap released from the DC before the pixels
    // are counted.
    shown->SetDC(nullptr);
    dc.SelectObject(wxNullBitmap);
    EXPECT_GT(dark_pixels(page), 200) << "the rows and the page number are drawn";
}

} // namespace
