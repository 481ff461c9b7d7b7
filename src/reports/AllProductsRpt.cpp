/*
 * Builds the report frame's widgets and lays them out. The constructor makes the panel, the grid,
 * the menu bar and the status line. set_properties and do_layout run later, after rows are loaded,
 * so the fit reflects what the grid holds. do_layout grows the frame to fit the grid, but never
 * below the size it was opened with.
 */
#include "reports/AllProductsRpt.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include "widgets/window_icon.h"
#include "widgets/InvDBGrid.h"

namespace {

// Entries whose bit is set go in table order between the separator and Export; with only the
// filter and order bits set, File reads Print, Page Setup, Preview, separator, Filtro, Hacer
// Pedido, Exportar, Cancel.
wxMenuBar *report_menu_bar(int bits) {
    auto *file = new wxMenu;
    file->Append(wxID_PRINT, "&Print\tCtrl-P");
    file->Append(wxID_PRINT_PAGE_SETUP, "Page Set&up...");
    file->Append(wxID_PRINT_PREVIEW, "Print Pre&view");
    file->AppendSeparator();
    const struct {
        int bit;
        int id;
        const char *label;
    } optional_entries[] = {
        {invRPT_MENU_FILTER, wxID_FILTER_BY_SUPPLIER, "F&iltro"},
        {invRPT_MENU_FILTER_BY_DATE_RANGE, wxID_FILTER_BY_DATE_RANGE, "Rango de Fechas"},
        {invRPT_MENU_NK_FILTER_THE_SIZES, wxID_MENU_NK_FILTER_THE_SIZES, "Seleccionar Co&lumnas"},
        {invRPT_MENU_DISABLE_PRODUCT, wxID_MENU_DISABLE_PRODUCTS, "&Deshabilitar Productos"},
        {invRPT_MENU_MAKE_ORDER, wxID_MENU_MAKE_ORDER, "Hacer Pedid&o"},
    };
    for (const auto &entry : optional_entries)
        if (bits & entry.bit) file->Append(entry.id, entry.label);
    file->Append(wxID_PRINT_EXPORT_CSV, "&Exportar\tAlt-E");
    file->Append(wxID_CANCEL_VOID, "C&ancel\tAlt-C");
    auto *help = new wxMenu;
    help->Append(wxID_ABOUT, "&About TendaLux");
    auto *bar = new wxMenuBar;
    bar->Append(file, "&File");
    bar->Append(help, "&Help");
    return bar;
}

} // namespace

AllProductsRpt::AllProductsRpt(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                               const wxSize &size, long /*style*/, report_info_bean_t info)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      m_is_previous_frame_visible(report_info_bean_is_previous_frame_visible(info) != 0),
      m_opened_size(size) {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    m_grid = new InvDBGrid(panel, wxID_ANY);
    m_grid->SetRowLabelSize(50);
    m_grid->EnableDragGridSize(false);
    m_grid->SetMargins(0, 0);
    m_grid->EnableGridLines(true);
    menubar = report_menu_bar(report_info_bean_get_menu_types_bits(info));
    SetMenuBar(menubar);
    statusbar = CreateStatusBar(1, 0, 0, "status_line");
}

void AllProductsRpt::set_properties() {
    set_icon_of_top_window(this);
}

void AllProductsRpt::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    // A single cell that grows in both directions, so the grid fills the panel.
    auto *grid_sizer = new wxFlexGridSizer(1, 1, 0, 0);
    grid_sizer->Add(m_grid, 1, wxEXPAND, 0);
    grid_sizer->AddGrowableRow(0);
    grid_sizer->AddGrowableCol(0);
    panel->SetSizer(grid_sizer);
    frame_sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(frame_sizer);
    // Fit sets the frame to the sizers' minimum, which the two checks below then raise where
    // needed.
    frame_sizer->Fit(this);
    Layout();
    // A report without rows would leave the grid a sliver.
    if (m_grid->GetSize().GetHeight() < 100) {
        m_grid->SetMinSize(wxSize(600, 500));
        frame_sizer->Fit(this);
    }
    // A report of few narrow columns keeps the size it was opened with.
    const wxSize fitted = GetSize();
    // Each dimension takes the larger value: a fitted 420 by 700 in a frame opened at 600 by 500
    // becomes 600 by 700.
    SetSize(std::max(fitted.GetWidth(), m_opened_size.GetWidth()),
            std::max(fitted.GetHeight(), m_opened_size.GetHeight()));
}
