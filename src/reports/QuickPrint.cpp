/*
 * Prints a record set as text, one row per line with each value followed by "|", and cuts a row
 * wider than the page into pieces on successive lines. PageLines recomputes scale, font and layout
 * on the drawing surface at each call, then lays pages out in order. As it goes it records in
 * m_page_starts where the next page begins, so StartAt can restore that position and
 * LayOutNextPage can lay out any page again. OnPreparePrinting uses HasPage and PageLines to count
 * the pages, which GetPageInfo then reports. OnPrintPage draws a page's lines and then its "PAGE
 * n" label.
 */
#include "reports/QuickPrint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <wx/dc.h>

namespace {

// The printing framework's own highest page number.
constexpr int k_page_amount = 32000;

// Only the width is used; the height is discarded.
int text_width(wxDC &dc, const wxString &text) {
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(text, &width, &height);
    return width;
}

} // namespace

// Page 1 always starts at no rows and no characters printed. A null record set leaves both counts
// at 0, so no page has rows.
QuickPrint::QuickPrint(const wxString &title, recordset_t records, int margin_left, int margin_top,
                       int margin_right, int margin_bottom)
    : wxPrintout(title), m_margin_left(margin_left), m_margin_right(margin_right),
      m_margin_top(margin_top), m_margin_bottom(margin_bottom),
      m_records(records), m_page_starts{{0, 0}} {
    // With null records the counts stay 0, and every later step treats that as nothing to print.
    if (m_records) {
        m_records_count = recordset_count(m_records);
        m_recordColumns = recordset_columns_count(m_records);
    }
}

QuickPrint::~QuickPrint() {
    recordset_free(m_records);
}

void QuickPrint::OnPreparePrinting() {
    wxDC *dc = GetDC();
    // Without a surface or rows m_page_count stays 0, so GetPageInfo falls back to the framework's
    // range.
    if (dc == nullptr || m_records_count == 0) return;
    int page = 1;
    // Laying out page p also records where page p+1 starts, which the next HasPage test reads. For
    // example, 25 narrow rows at 10 lines a page give pages 1 to 3; page 4's start has 25 rows
    // printed, so the loop stops.
    while (HasPage(page))
        PageLines(*dc, page++);
    // The loop ends one past the last page.
    m_page_count = page - 1;
}

void QuickPrint::GetPageInfo(int *minPage, int *maxPage, int *selPageFrom, int *selPageTo) {
    if (m_page_count == 0) return wxPrintout::GetPageInfo(minPage, maxPage, selPageFrom, selPageTo);
    *minPage = *selPageFrom = 1;
    *maxPage = *selPageTo = m_page_count;
}

bool QuickPrint::OnBeginDocument(int startPage, int endPage) {
    printf("OnBeginDocument start=%d end=%d\n", startPage, endPage);
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void QuickPrint::OnBeginPrinting() {
    printf("OnBeginPrinting\n");
}

void QuickPrint::OnEndPrinting() {
    printf("OnEndPrinting\n");
}

bool QuickPrint::HasPage(int pageNum) {
    if (pageNum < 1 || pageNum > k_page_amount) return false;
    // A page past the known starts is judged by the last recorded start. That start is where the
    // page after the last laid-out one would begin.
    const size_t known = std::min(static_cast<size_t>(pageNum), m_page_starts.size());
    return m_page_starts[known - 1].printed_records < m_records_count;
}

bool QuickPrint::OnPrintPage(int pageNum) {
    printf("printing->beginPrintPage %d\n", pageNum);
    wxDC *dc = GetDC();
    if (m_records_count == 0) {
        fprintf(stderr, "printing->endPrintPage no records");
        return false;
    }
    if (dc == nullptr) return false;
    const std::vector<wxString> lines = PageLines(*dc, pageNum);
    // The text starts one more factor unit past the left margin; y below gets the same offset from
    // the top.
    const wxCoord x = static_cast<wxCoord>(m_left_mm + m_logUnitsFactorMM);
    float y = m_top_mm + m_logUnitsFactorMM;
    for (const wxString &line : lines) {
        dc->DrawText(line, x, static_cast<wxCoord>(y));
        y += m_line_height;
    }
    // The label is drawn under a fresh screen-sized mapping at the device corner, independent of
    // the user scale set for the text.
    MapScreenSizeToPage();
    dc->SetDeviceOrigin(0, 0);
    dc->DrawText(wxString::Format("PAGE %d", pageNum), 0, 0);
    return true;
}

std::vector<wxString> QuickPrint::PageLines(wxDC &dc, int pageNum) {
    const int lines_before = m_lines_per_page;
    const int width_before = m_availableWidth;
    // These three must run in this order: the layout uses the factor from the scale, and the width
    // uses it too.
    CalculateScale(dc);
    CalculateLayout(dc);
    CalculateAvailablePageWidth();
    // Another surface (a printer after the preview, another zoom) may fit
    // other lines on a page: the page starts found on the old one no longer hold.
    if (m_lines_per_page != lines_before || m_availableWidth != width_before)
        m_page_starts.assign(1, PageStart{0, 0});
    if (pageNum < 1 || m_records_count == 0) return {};
    // Pages before the requested one are laid out first, each recording the next page's start,
    // because a start is only known once the page before it is done.
    while (m_page_starts.size() < static_cast<size_t>(pageNum)) {
        StartAt(m_page_starts.back());
        LayOutNextPage(dc);
        m_page_starts.push_back({m_printed_records, m_drawedLongLineLen});
    }
    StartAt(m_page_starts[pageNum - 1]);
    std::vector<wxString> lines = LayOutNextPage(dc);
    // Only the page that was last known adds a new start, so asking for a page again does not grow
    // the list.
    if (m_page_starts.size() == static_cast<size_t>(pageNum))
        m_page_starts.push_back({m_printed_records, m_drawedLongLineLen});
    return lines;
}

wxString QuickPrint::GetRecord() {
    wxString text;
    // Rows are read by 1-based index, so the row after m_printed_records whole rows is
    // m_printed_records + 1.
    record_t row = recordset_select_row_by_index(m_records, m_printed_records + 1);
    if (row == nullptr) return text;
    for (int column = 1; column <= m_recordColumns; ++column) {
        const char *value = record_column_value(row, column);
        // A null value adds nothing but still gets its "|". For example, "7", "Pen" and null give
        // "7|Pen||".
        if (value) text += wxString::FromUTF8(value);
        text += "|";
    }
    return text;
}

void QuickPrint::CalculateScale(wxDC &dc) {
    int screen_x = 0;
    int screen_y = 0;
    int printer_x = 0;
    int printer_y = 0;
    GetPPIScreen(&screen_x, &screen_y);
    GetPPIPrinter(&printer_x, &printer_y);
    // If either resolution is unknown, both become 72, which makes the scale 1.
    if (screen_x <= 0 || printer_x <= 0) screen_x = printer_x = 72;
    const float scale = static_cast<float>(printer_x) / static_cast<float>(screen_x);
    int page_width = 0;
    int page_height = 0;
    GetPageSizePixels(&page_width, &page_height);
    int dc_width = 0;
    int dc_height = 0;
    dc.GetSize(&dc_width, &dc_height);
    // The scale also follows how much smaller or larger the surface is than the paper, as in a
    // preview; a zero page width keeps the plain ratio.
    const float overall =
        page_width > 0 ? scale * (static_cast<float>(dc_width) / static_cast<float>(page_width))
                       : scale;
    dc.SetUserScale(overall, overall);
    // For example, a screen at 96 and a printer at 600 give a scale of 6.25 and a factor of 600 /
    // (6.25 × 25.4) ≈ 3.78 units per millimetre.
    m_logUnitsFactorMM = static_cast<float>(printer_x / (scale * 25.4));
}

void QuickPrint::CalculateLayout(wxDC &dc) {
    m_left_mm = m_margin_left * m_logUnitsFactorMM;
    m_top_mm = m_margin_top * m_logUnitsFactorMM;
    int dc_width = 0;
    int dc_height = 0;
    dc.GetSize(&dc_width, &dc_height);
    // The surface height is converted to logical units so that it compares with the scaled
    // margins.
    const float bottom = dc.DeviceToLogicalYRel(dc_height) - m_margin_bottom * m_logUnitsFactorMM;
    m_page_height = bottom - m_top_mm - 2 * m_logUnitsFactorMM;
    dc.SetFont(wxFont(11, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                      wxEmptyString, wxFONTENCODING_DEFAULT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetTextBackground(*wxWHITE);
    // The font is set first so that the character height measures the font the lines are drawn in.
    m_line_height = static_cast<float>(dc.GetCharHeight());
    // A page too short for one line still takes one, so that printing ends.
    m_lines_per_page =
        m_line_height > 0 ? std::max(1, static_cast<int>(m_page_height / m_line_height)) : 1;
}

void QuickPrint::CalculateAvailablePageWidth() {
    int width_mm = 0;
    int height_mm = 0;
    GetPageSizeMM(&width_mm, &height_mm);
    // The paper width in millimetres minus both margins, converted with the same factor as the
    // margins.
    m_availableWidth =
        static_cast<int>((width_mm - m_margin_left - m_margin_right) * m_logUnitsFactorMM);
}

int QuickPrint::SubstractLongLinePiece(wxDC &dc) {
    // The longest piece of the rest that fits the line, and at least one
    // character: widths grow with the length, so a halving search finds it.
    const int rest = m_longLineLen - m_drawedLongLineLen;
    int fitting = 1;
    // Length 1 is already the fallback, so the search starts at 2; a rest of one character skips
    // it.
    for (int low = 2, high = rest; low <= high;) {
        const int length = low + (high - low) / 2;
        if (text_width(dc, m_longLineStr.Mid(m_drawedLongLineLen, length)) <= m_availableWidth) {
            fitting = length;
            low = length + 1;
        } else {
            high = length - 1;
        }
    }
    m_drawingLinePieceStr = m_longLineStr.Mid(m_drawedLongLineLen, fitting);
    return fitting;
}

void QuickPrint::StartAt(const PageStart &start) {
    m_printed_records = start.printed_records;
    m_drawedLongLineLen = start.drawed_long_len;
    // A start with characters already drawn is part way into a row, so that row is read again to
    // continue the cut.
    m_isLongLine = m_drawedLongLineLen > 0;
    m_longLineStr = m_isLongLine ? GetRecord() : wxString();
    m_longLineLen = m_isLongLine ? static_cast<int>(m_longLineStr.length()) : -1;
}

std::vector<wxString> QuickPrint::LayOutNextPage(wxDC &dc) {
    std::vector<wxString> lines;
    // A page ends when it is full or when the rows run out, whichever comes first.
    for (int line = 0; line < m_lines_per_page && m_printed_records < m_records_count; ++line) {
        if (!m_isLongLine) {
            wxString text = GetRecord();
            // A row that fits takes one line whole; otherwise it enters the cutting mode below.
            if (text_width(dc, text) <= m_availableWidth) {
                lines.push_back(text);
                NextRow();
                continue;
            }
            m_isLongLine = true;
            m_longLineStr = text;
            m_longLineLen = static_cast<int>(text.length());
            m_drawedLongLineLen = 0;
        }
        // Each piece has at least one character, so a long row always ends.
        m_drawedLongLineLen += SubstractLongLinePiece(dc);
        lines.push_back(m_drawingLinePieceStr);
        // Once the whole row is drawn, the state is reset so the next line reads a fresh row.
        if (m_drawedLongLineLen >= m_longLineLen) {
            m_isLongLine = false;
            m_longLineStr.clear();
            m_longLineLen = -1;
            m_drawedLongLineLen = 0;
            NextRow();
        }
    }
    return lines;
}

void QuickPrint::NextRow() {
    // GetRecord, HasPage and the page starts all read this count.
    ++m_printed_records;
}
