#pragma once

// The printout with which the report windows print and preview a record set:
// every row becomes one text line of its values, each followed by "|", in a
// fixed-pitch font between the page margins; a row wider than the page is cut
// into pieces that fill successive lines, each piece the longest that fits
// (never wider than the line, and at least one character).
// Each page carries "PAGE n" in its top-left corner.
//
// The printout owns the rows it prints (give it a copy padded for printing,
// recordset_clone_for_printing), so an open preview never reads rows that the
// report window has since released. Pages are laid out in order; the position
// where each page starts is kept, so the preview may ask for any page again,
// or for a later one, and gets the same page.

#include <vector>

#include <wx/print.h>

#include "foundation/records/recordset.h"

class QuickPrint : public wxPrintout {
  public:
    // Takes `records` over (freed with the printout; null prints nothing).
    // Margins in millimetres.
    QuickPrint(const wxString &title, recordset_t records, int margin_left, int margin_top,
               int margin_right, int margin_bottom);
    ~QuickPrint() override;

    // Lays every page out once on the drawing surface, so that the page range
    // is the real number of pages.
    void OnPreparePrinting() override;
    // Pages 1 to the number laid out; before that, the framework's own range.
    void GetPageInfo(int *minPage, int *maxPage, int *selPageFrom, int *selPageTo) override;
    bool OnBeginDocument(int startPage, int endPage) override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    // True while rows remain for that page; a page past the ones laid out so
    // far answers as the next one would.
    bool HasPage(int pageNum) override;
    bool OnPrintPage(int pageNum) override;

    // Sets the drawing surface's scale, font and layout for a page and gives
    // the text lines of page `pageNum`, top to bottom, as they are drawn.
    std::vector<wxString> PageLines(wxDC &dc, int pageNum);

    // Of the last page laid out: the text lines a page holds and the width
    // available to one line, in logical units.
    int GetLinesPerPage() const { return m_lines_per_page; }
    int GetAvailableWidth() const { return m_availableWidth; }

  private:
    // Where a page starts: rows printed whole before it, and the characters of
    // a long row already printed.
    struct PageStart {
        int printed_records;
        int drawed_long_len;
    };

    wxString GetRecord();
    void CalculateScale(wxDC &dc);
    void CalculateLayout(wxDC &dc);
    void CalculateAvailablePageWidth();
    int SubstractLongLinePiece(wxDC &dc);
    void StartAt(const PageStart &start);
    std::vector<wxString> LayOutNextPage(wxDC &dc);
    void NextRow();

    int m_margin_left;
    int m_margin_right;
    int m_margin_top;
    int m_margin_bottom;
    int m_lines_per_page = 0;
    int m_printed_records = 0;
    int m_records_count = 0;
    int m_availableWidth = 0;
    int m_recordColumns = 0;
    recordset_t m_records;
    float m_logUnitsFactorMM = 0;
    float m_page_height = 0;
    float m_line_height = 0;
    float m_top_mm = 0;
    float m_left_mm = 0;
    bool m_isLongLine = false;
    wxString m_longLineStr;
    int m_longLineLen = -1;
    int m_drawedLongLineLen = 0;
    wxString m_drawingLinePieceStr;
    // m_page_starts[p - 1]: where page p starts, for every page laid out and
    // the one after the last.
    std::vector<PageStart> m_page_starts;
    int m_page_count = 0; // 0: not laid out yet
};
