/*
 * Builds the product window's controls and arranges them, without loading or saving any data. The
 * constructor creates every control as a child of its notebook page: the general data, the store
 * values and three history pages, each history page holding a title over a grid. It also creates
 * the save and cancel buttons under the notebook and a one-field status bar. set_properties then
 * attaches validators, length limits, minimum widths and a tooltip to each page. do_layout puts
 * everything into sizers and uses each page's tooltip as its tab title, so the tooltips must be
 * set before do_layout runs.
 */
#include "masterdata/ProductFrmDsgn.h"

#include <initializer_list>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "widgets/fsFloatingPointValidator.h"
#include "widgets/IncludedCharsValidator.h"

namespace {

// Shared by the top panel and every notebook page: the keyboard Tab key moves between controls,
// and no border is drawn.
constexpr long k_page_style = wxTAB_TRAVERSAL | wxBORDER_NONE;

wxStaticText *label(wxWindow *parent, const wxString &text = wxEmptyString) {
    return new wxStaticText(parent, wxID_ANY, text);
}

wxTextCtrl *field(wxWindow *parent, int id = wxID_ANY, long style = 0) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
}

// By default a read-only drop-down that starts with no choices, so the user can only pick entries
// added to it later.
wxComboBox *dropdown(wxWindow *parent, long style = wxCB_DROPDOWN | wxCB_READONLY) {
    return new wxComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                          nullptr, style);
}

InvDBGrid *log_grid(wxWindow *parent) {
    return new InvDBGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
}

// Joins the one-character entries into one string of allowed characters; for example {"0", "1",
// "-"} gives "01-".
IncludedCharsValidator chars_only(const wxArrayString &chars) {
    wxString included;
    for (const wxString &c : chars)
        included += c;
    return IncludedCharsValidator(included);
}

// Wraps one window in its own box sizer with no border, so a grid cell can hold it with its own
// proportion and flags.
wxBoxSizer *box(int orientation, wxWindow *window, int proportion, int flags) {
    auto *sizer = new wxBoxSizer(orientation);
    sizer->Add(window, proportion, flags, 0);
    return sizer;
}

// A history page: its title over its grid.
void lay_out_log_page(wxPanel *page, wxStaticText *title, wxGrid *grid, bool lay_out) {
    // The title sits in a one-row, two-column flex grid; the grid below it gets proportion 1 and
    // wxEXPAND, so it takes all the height left on the page.
    auto *page_sizer = new wxBoxSizer(wxVERTICAL);
    auto *title_sizer = new wxFlexGridSizer(1, 2, 0, 0);
    title_sizer->Add(title, 0, 0, 0);
    page_sizer->Add(title_sizer, 0, 0, 0);
    page_sizer->Add(grid, 1, wxEXPAND, 0);
    page->SetSizer(page_sizer);
    // The consignings page passes false, so only its sizer is set, with no immediate Layout call.
    if (lay_out) page->Layout();
}

} // namespace

ProductFrmDsgn::ProductFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                               const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame") {
    panel_top = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);
    // wxNB_LEFT puts the tabs down the left side; do_layout adds the pages in its own order, not
    // in the order they are created here.
    note = new wxNotebook(panel_top, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_LEFT);
    logConsigning = new wxPanel(note, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);
    logPurch = new wxPanel(note, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);
    logSales = new wxPanel(note, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);
    stores = new wxPanel(note, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);
    general = new wxPanel(note, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);

    lblCode = label(general);
    txtCode = field(general, TXT_PRODUCT_CODE);
    lblSuplier = label(general);
    cmbSuplier = dropdown(general);
    lblCategory = label(general);
    cmbCategory = dropdown(general);
    lblSubCategory = label(general);
    cmbSubcategory = dropdown(general);
    lblSegment = label(general);
    cmbSegment = dropdown(general);
    lblSize = label(general);
    cmbSize = dropdown(general);
    lblColour = label(general);
    // Unlike the other combo boxes, it gets wxCB_READONLY without wxCB_DROPDOWN.
    cmbColour = dropdown(general, wxCB_READONLY);
    lblName = label(general);
    txtName = field(general);
    lblSupplierCode = label(general);
    txtCodeSuplierProduct = field(general);
    lblSupplierSize = label(general, "Suplier sz 4 product");
    txtSizeSuplierProduct = field(general);
    lblNote = label(general);
    // The note cannot be typed into here; btnNote carries the CMD_PRODUCT_NOTE id, for whatever
    // handler binds that id.
    txtNote = field(general, wxID_ANY, wxTE_READONLY);
    btnNote = new wxButton(general, CMD_PRODUCT_NOTE, "...");
    lblEnable = label(general);
    chkEnabled = new wxCheckBox(general, wxID_ANY, wxEmptyString);
    lblConsigned = label(general);
    chkConsigned = new wxCheckBox(general, wxID_ANY, wxEmptyString);
    lblCategory3 = label(general);
    cmbSeason = dropdown(general);
    lblWeave = label(general);
    cmbWeave = dropdown(general);
    lblCategory4 = label(general);
    cmbMaterial = dropdown(general);
    // This fixed, untranslated text belongs to a row that set_properties hides.
    lblCategory5 = label(general, "Category5 (Optional)  ");
    cmbCategory5 = dropdown(general);

    lblID = label(stores, _("Store ID"));
    txtSPDID = field(stores);
    // The store id is shown but cannot be edited.
    txtSPDID->Disable();
    lblPrice = label(stores, _("Price"));
    txtPrice = field(stores);
    lblDiscount = label(stores, _("Discount"));
    txtDiscount = field(stores);
    lblFSQty = label(stores, _("FSQty"));
    txtFSQty = field(stores);
    lblBRQty = label(stores, _("BRQty"));
    txtBRQty = field(stores);
    lblReorderLevel = label(stores, _("Reorder-Level"));
    txtReorderLevel = field(stores);
    lblReorderQty = label(stores, _("Reorder-Qty"));
    txtReorderQty = field(stores);
    lblEnable1 = label(stores);
    chkEnabled1 = new wxCheckBox(stores, wxID_ANY, wxEmptyString);

    lblTitleSales = label(logSales, _("&Last Sales"));
    salesGrid = log_grid(logSales);
    lblTitlePurchases = label(logPurch, _("&Last Purchases"));
    purchasesGrid = log_grid(logPurch);
    lblTitleConsignings = label(logConsigning, wxGetTranslation("&Last Consignings"));
    consigningsGrid = log_grid(logConsigning);

    // wxID_CANCEL is a stock id, so its empty label falls back to the stock "Cancel" text;
    // wxID_SAVE_PRODUCT is not, so its label stays empty.
    btnSave = new wxButton(panel_top, wxID_SAVE_PRODUCT, wxEmptyString);
    btnCancel = new wxButton(panel_top, wxID_CANCEL, wxEmptyString);
    status = CreateStatusBar(1, wxSTB_SIZEGRIP, 0, "status_line");
}

void ProductFrmDsgn::set_properties() {
    // Bound to m_value; SetValidator keeps a clone of it, so this local can end with the method.
    const fsFloatingPointValidator price(fsNTV_ZERO_AS_BLANK, &m_value, 19, 2);
    // The row is still added in do_layout, so both controls keep their place in the grid while
    // hidden.
    lblCategory5->Hide();
    cmbCategory5->Hide();
    set_icon_of_top_window(this);

    // 10 digits, 26 capital letters, 26 small letters and '-', making 63 single-character entries.
    wxArrayString code_chars;
    for (char c = '0'; c <= '9'; ++c)
        code_chars.Add(wxString::Format("%c", c));
    for (char c = 'A'; c <= 'Z'; ++c)
        code_chars.Add(wxString::Format("%c", c));
    for (char c = 'a'; c <= 'z'; ++c)
        code_chars.Add(wxString::Format("%c", c));
    code_chars.Add("-");
    txtCodeSuplierProduct->SetValidator(chars_only(code_chars));

    // The supplier's product code allows at most 16 of the 63 characters above.
    txtName->SetMaxLength(255);
    txtCodeSuplierProduct->SetMaxLength(16);
    // A minimum width of 200 pixels; a height of -1 keeps the default height.
    for (wxTextCtrl *text : {txtCode, txtName, txtCodeSuplierProduct, txtSizeSuplierProduct})
        text->SetMinSize(wxSize(200, -1));
    txtPrice->SetValidator(price);

    wxArrayString digits;
    for (int digit = 0; digit <= 9; ++digit)
        digits.Add(wxString::Format("%d", digit));
    // Each of these three fields takes at most three digits, so 0 to 999, with no sign or decimal
    // point.
    for (wxTextCtrl *number : {txtDiscount, txtReorderLevel, txtReorderQty}) {
        number->SetMaxLength(3);
        number->SetValidator(chars_only(digits));
    }

    // These texts also become the tab titles when do_layout adds the pages.
    general->SetToolTip(wxGetTranslation("General"));
    stores->SetToolTip(wxGetTranslation("info"));
    logSales->SetToolTip(wxGetTranslation("sales"));
    logPurch->SetToolTip(wxGetTranslation("purch(s)"));
    logConsigning->SetToolTip(wxGetTranslation("consign(s)"));
}

void ProductFrmDsgn::do_layout() {
    const int centred = wxALIGN_CENTER_VERTICAL;
    // Zero rows means the rows grow as pairs are added: two columns, a vertical gap of 2 and a
    // horizontal gap of 4; column 1 is made growable below.
    auto *general_sizer = new wxFlexGridSizer(0, 2, 2, 4);
    // A label beside its field, both level with each other.
    const auto row = [&](wxWindow *left, wxSizer *right) {
        general_sizer->Add(left, 0, centred, 0);
        general_sizer->Add(right, 1, wxEXPAND, 0);
    };
    // Code and name bypass the row helper: txtCode keeps its minimum width, while txtName is
    // stretched by its own wxEXPAND.
    general_sizer->Add(lblCode, 0, centred, 0);
    general_sizer->Add(txtCode, 0, centred, 0);
    // Each combo box gets proportion 1 and wxEXPAND inside its own box, so it fills the width of
    // the growable column.
    row(lblSuplier, box(wxHORIZONTAL, cmbSuplier, 1, wxEXPAND));
    row(lblCategory, box(wxHORIZONTAL, cmbCategory, 1, wxEXPAND));
    row(lblSubCategory, box(wxHORIZONTAL, cmbSubcategory, 1, wxEXPAND));
    row(lblSegment, box(wxHORIZONTAL, cmbSegment, 1, wxEXPAND));
    row(lblSize, box(wxHORIZONTAL, cmbSize, 1, wxEXPAND));
    row(lblColour, box(wxHORIZONTAL, cmbColour, 1, wxEXPAND));
    row(lblCategory3, box(wxHORIZONTAL, cmbSeason, 1, wxEXPAND));
    row(lblWeave, box(wxHORIZONTAL, cmbWeave, 1, wxEXPAND));
    row(lblCategory4, box(wxHORIZONTAL, cmbMaterial, 1, wxEXPAND));
    general_sizer->Add(lblName, 0, centred, 0);
    general_sizer->Add(txtName, 0, centred | wxEXPAND, 0);
    // Proportion 0, so these fields keep their 200-pixel minimum width instead of stretching.
    row(lblSupplierCode, box(wxHORIZONTAL, txtCodeSuplierProduct, 0, centred));
    row(lblSupplierSize, box(wxHORIZONTAL, txtSizeSuplierProduct, 0, centred));
    auto *note_box = new wxBoxSizer(wxHORIZONTAL);
    note_box->Add(txtNote, 0, 0, 0);
    // A spacer 0 wide and 10 high sits between the note field and its button.
    note_box->Add(0, 10, 0, 0, 0);
    note_box->Add(btnNote, 0, 0, 0);
    row(lblNote, note_box);
    row(lblEnable, box(wxHORIZONTAL, chkEnabled, 0, 0));
    row(lblConsigned, box(wxHORIZONTAL, chkConsigned, 0, 0));
    row(lblCategory5, box(wxHORIZONTAL, cmbCategory5, 1, 0));
    general->SetSizer(general_sizer);
    general_sizer->AddGrowableCol(1);

    auto *stores_sizer = new wxBoxSizer(wxVERTICAL);
    // Eight rows: the id row, the six caption and field pairs, and the enabled row.
    auto *stores_grid = new wxFlexGridSizer(8, 2, 0, 0);
    // Only the id row gets a 5-pixel border on every side.
    stores_grid->Add(lblID, 0, wxALL | centred, 5);
    stores_grid->Add(txtSPDID, 0, wxALL, 5);
    for (const auto &[caption, text] :
         {std::pair{lblPrice, txtPrice}, std::pair{lblDiscount, txtDiscount},
          std::pair{lblFSQty, txtFSQty}, std::pair{lblBRQty, txtBRQty},
          std::pair{lblReorderLevel, txtReorderLevel}, std::pair{lblReorderQty, txtReorderQty}}) {
        stores_grid->Add(caption, 0, centred, 0);
        stores_grid->Add(text, 0, 0, 0);
    }
    stores_grid->Add(lblEnable1, 0, centred, 0);
    stores_grid->Add(box(wxHORIZONTAL, chkEnabled1, 0, 0), 0, 0, 0);
    stores_sizer->Add(stores_grid, 0, 0, 0);
    stores->SetSizer(stores_sizer);
    stores->Layout();

    lay_out_log_page(logSales, lblTitleSales, salesGrid, true);
    lay_out_log_page(logPurch, lblTitlePurchases, purchasesGrid, true);
    lay_out_log_page(logConsigning, lblTitleConsignings, consigningsGrid, false);

    // This sets the tab order; each tab takes the page's tooltip as its text.
    for (wxPanel *page : {general, stores, logSales, logPurch, logConsigning})
        note->AddPage(page, page->GetToolTipText());

    auto *top_sizer = new wxBoxSizer(wxVERTICAL);
    top_sizer->Add(note, 1, wxEXPAND, 0);
    // A one-row grid sizer gives both buttons the same width, with a 5-pixel gap.
    auto *buttons = new wxGridSizer(1, 2, 0, 5);
    buttons->Add(btnSave, 0, wxEXPAND, 0);
    buttons->Add(btnCancel, 0, wxEXPAND, 0);
    top_sizer->Add(buttons, 0, 0, 0);
    panel_top->SetSizer(top_sizer);
    // Sizes the frame so its client area fits the sizer's minimum size before the final Layout.
    top_sizer->Fit(this);
    Layout();
}
