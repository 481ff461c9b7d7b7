/*
 * Builds the widgets of the consignee operations window and gives them their look and arrangement.
 * The constructor creates each control as a child of one panel, with the status bar on the frame
 * itself. set_properties then sets tooltips, limits and the list's columns, and do_layout places
 * everything in nested sizers and fits the frame. Both helpers dereference the pointers the
 * constructor fills, so they can run only after it.
 */
#include "consignment/ConsigneeOperationsFrmDsgn.h"

#include <wx/artprov.h>
#include <wx/bannerwindow.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"

namespace {

struct column_spec {
    const char *heading;
    int width;
};
// One entry per list column, indexed by consignee_list_column, so its order must follow the enum.
// The array is sized by the enum's count, so a new column needs its heading and width added here.
constexpr column_spec k_columns[Lst_Header_Column_Count] = {
    {"Date", 117}, {"Doc", 40}, {"line", 40},    {"name", 180}, {"value", 60},
    {"CQty", 45},  {"Acc", 40}, {"Pendant", 60}, {"nk", 70}};

// The art bitmap is taken for wxART_OTHER, and the button is resized to its best size because it
// was created with the default size.
wxBitmapButton *art_button(wxWindow *parent, int id, const wxArtID &art) {
    auto *button = new wxBitmapButton(parent, id, wxArtProvider::GetBitmap(art, wxART_OTHER),
                                      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    button->SetSize(button->GetBestSize());
    return button;
}

} // namespace

ConsigneeOperationsFrmDsgn::ConsigneeOperationsFrmDsgn(wxWindow *parent, int id,
                                                       const wxString &title, const wxPoint &pos,
                                                       const wxSize &size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    lblSupplier = new wxStaticText(panel, wxID_ANY, "&Proveedor");
    txtSupplier = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    btnSearchSupplier = art_button(panel, wxID_FIND, wxART_FIND);
    lblSupplierName = new wxStaticText(panel, wxID_ANY, "ProveedorNombre67890");
    lblFrom = new wxStaticText(panel, wxID_ANY, "Desde:");
    txtFrom = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblTo = new wxStaticText(panel, wxID_ANY, "Hasta:");
    txtTo = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    btnSold = art_button(panel, wxID_VIEW_DETAILS, wxART_TIP);
    btnShowCreditNotes = art_button(panel, wxID_PROPERTIES, wxART_LIST_VIEW);
    lstHeader = new wxCheckedListCtrl(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxLC_REPORT | wxBORDER_SUNKEN);
    btnPreIssue = new wxButton(panel, wxID_ANY, "&Pre-Liquidar");
    btnIssue = new wxButton(panel, wxID_ADD, "&Liquidar");
    btnReturn = new wxButton(panel, wxID_REVERT, "&Devolver");
    btnCancel = new wxButton(panel, wxID_CANCEL, "&Cancelar");
    // Two fields; this bar belongs to the frame, not to the panel.
    status = CreateStatusBar(2, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
    banner = new wxBannerWindow(panel, wxTOP);
    banner->SetText("ConsigneeOperationsFrm", wxEmptyString);
}

void ConsigneeOperationsFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    btnSold->SetToolTip("Sold");
    btnShowCreditNotes->SetToolTip("DN");
    // From is only shown; the user edits just To.
    txtFrom->Disable();
    // Eight characters fit the derived window's m_date_str_value, a nine-byte buffer with room for
    // the terminator.
    txtTo->SetMaxLength(8);
    // Replaces the constructor's placeholder name with 18 spaces, so the label is blank until a
    // supplier is chosen.
    lblSupplierName->SetLabel(wxString(' ', 18));
    for (int column = 0; column < Lst_Header_Column_Count; ++column)
        lstHeader->InsertColumn(column, k_columns[column].heading, wxLIST_FORMAT_LEFT,
                                k_columns[column].width);
    lstHeader->SetMinSize(wxSize(680, 300));
    txtSupplier->SetMinSize(wxSize(200, -1));
}

void ConsigneeOperationsFrmDsgn::do_layout() {
    auto *supplier_row = new wxFlexGridSizer(1, 4, 0, 5);
    supplier_row->Add(lblSupplier, 0, wxALIGN_CENTER_VERTICAL);
    supplier_row->Add(txtSupplier, 0, wxALIGN_CENTER_VERTICAL);
    supplier_row->Add(btnSearchSupplier, 0, wxALIGN_CENTER_VERTICAL);
    supplier_row->Add(lblSupplierName, 0, wxALIGN_CENTER_VERTICAL);
    auto *interval_row = new wxFlexGridSizer(1, 6, 0, 5);
    for (wxWindow *item :
         {static_cast<wxWindow *>(lblFrom), static_cast<wxWindow *>(txtFrom),
          static_cast<wxWindow *>(lblTo), static_cast<wxWindow *>(txtTo),
          static_cast<wxWindow *>(btnSold), static_cast<wxWindow *>(btnShowCreditNotes)})
        interval_row->Add(item, 0, wxALIGN_CENTER_VERTICAL);
    auto *buttons = new wxGridSizer(1, 4, 0, 5);
    // A plain grid sizer, so the four buttons get equal cells.
    for (wxButton *button : {btnPreIssue, btnIssue, btnReturn, btnCancel})
        buttons->Add(button, 0, wxALL | wxEXPAND, 5);

    // Five rows of one column: supplier, interval, list, buttons and banner. Only row 2, the list,
    // grows in height, so extra height from resizing goes to the list.
    auto *grid = new wxFlexGridSizer(5, 1, 5, 0);
    grid->Add(supplier_row, 0, wxEXPAND);
    grid->Add(interval_row, 0, wxEXPAND);
    grid->Add(lstHeader, 1, wxEXPAND);
    grid->Add(buttons, 0, wxEXPAND);
    grid->Add(banner, 0, wxEXPAND);
    grid->AddGrowableRow(2);
    grid->AddGrowableCol(0);
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    panel_sizer->Add(grid, 1, wxEXPAND | wxALL, 5);
    panel->SetSizer(panel_sizer);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND | wxALL, 5);
    SetSizer(frame_sizer);
    // Fit resizes the frame to the sizers' minimum, which includes the list's 680 by 300 minimum,
    // so the size given to the constructor is replaced.
    frame_sizer->Fit(this);
    Layout();
    Centre(wxBOTH);
}
