/*
 * Builds the supplier window's controls, then gives them sizes, input rules and page captions,
 * then arranges them in a notebook with general, purchases and products pages above Save and
 * Cancel. The steps must run in that order. The constructor creates every control, set_properties
 * sets the tooltips that do_layout uses as page captions, and do_layout adds the pages in the
 * order the subclass's page indices expect.
 */
#include "masterdata/SupplierFrmDsgn.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "widgets/InvDBGrid.h"
#include "widgets/IncludedCharsValidator.h"

namespace {

// The pages and the top panel take part in tab traversal and draw no border.
constexpr long k_page_style = wxTAB_TRAVERSAL | wxBORDER_NONE;

wxStaticText *label(wxWindow *parent, const wxString &text) {
    return new wxStaticText(parent, wxID_ANY, text);
}

// Makes an empty text control; `id` lets the subclass's event table find it, as it does for the
// code field.
wxTextCtrl *field(wxWindow *parent, long style = 0, int id = wxID_ANY) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
}

// A validator that lets only the characters of `chars` into its field.
IncludedCharsValidator chars_only(const wxArrayString &chars) {
    // The characters are joined into one string of allowed characters; for example, digits() gives
    // "0123456789".
    wxString included;
    for (const wxString &c : chars)
        included += c;
    return IncludedCharsValidator(included);
}

wxArrayString digits() {
    wxArrayString list;
    for (int digit = 0; digit <= 9; ++digit)
        list.Add(wxString::Format("%d", digit));
    return list;
}

wxArrayString digits_and_dash() {
    // Phones, fax and the bank account take digits and '-'.
    wxArrayString list = digits();
    list.Add("-");
    return list;
}

// A row of the general page's grid whose field box grows with the column.
wxBoxSizer *row_box(std::initializer_list<std::pair<wxWindow *, int>> items) {
    auto *box = new wxBoxSizer(wxHORIZONTAL);
    // Each window is added with its proportion and no border or flags, so a proportion of 1
    // stretches it along the row.
    for (const auto &[window, proportion] : items)
        box->Add(window, proportion, 0, 0);
    return box;
}

// A page holding a caption over a grid that fills it.
void lay_out_grid_page(wxPanel *page, wxStaticText *caption, wxGrid *grid) {
    auto *page_sizer = new wxBoxSizer(wxVERTICAL);
    // One row with two columns holds only the caption, so the caption keeps its natural size.
    auto *caption_sizer = new wxFlexGridSizer(1, 2, 0, 0);
    caption_sizer->Add(caption, 0, 0, 0);
    page_sizer->Add(caption_sizer, 0, 0, 0);
    // Proportion 1 with wxEXPAND lets the grid fill the page's remaining height and its width.
    page_sizer->Add(grid, 1, wxEXPAND, 0);
    page->SetSizer(page_sizer);
    page->Layout();
}

} // namespace

SupplierFrmDsgn::SupplierFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL) {
    panel_top = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);
    note = new wxNotebook(panel_top, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_LEFT);
    // The pages are created here but are added to the notebook only in do_layout.
    logPurch = new wxPanel(note, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);
    log = new wxPanel(note, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);
    general = new wxPanel(note, wxID_ANY, wxDefaultPosition, wxDefaultSize, k_page_style);

    lblCode = label(general, _("Code"));
    txtCode = field(general, 0, TXT_SUPPLIER_NK);
    lblName = label(general, _("Name"));
    txtName = field(general);
    lblContact = label(general, _("Contact"));
    txtContact = field(general);
    lblAddress = label(general, _("Address"));
    txtAddress = field(general);
    lblLocationTitle = label(general, _("Location"));
    txtLocation = field(general);
    // This is placeholder text, which the subclass's do_load_data replaces with the place name or
    // an empty label.
    lblLocationDesc = label(general, "PACHACUTEC/ICA/ICA");
    btnLocation = new wxBitmapButton(general, wxID_SEARCH_LOCATIONS,
                                     wxArtProvider::GetBitmap(wxART_FIND, wxART_OTHER),
                                     wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    lblHomePhone = label(general, _("Home Phone"));
    txtHomePhone = field(general);
    lblOfficePhone = label(general, _("Office Phone"));
    txtOfficePhone = field(general);
    lblWorkshopPhone = label(general, _("Workshop Phone"));
    txtWorkshopPhone = field(general);
    lblMobilePhone = label(general, _("Mobile Phone"));
    txtMobilePhone = field(general);
    lblMobilePhone2 = label(general, _("Mobile Phone2"));
    txtMobilePhone2 = field(general);
    lblFax = label(general, _("Fax"));
    txtFax = field(general);
    lblEmail = label(general, _("Email"));
    txtEmail = field(general);
    lblWebPage = label(general, _("Web Page"));
    txtWebPage = field(general);
    lblCtaCte = label(general, _("Cta Cte"));
    txtCtaCte = field(general);
    cmbBank = new wxComboBox(general, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    lblNote = label(general, _("Note"));
    // The field is read-only; the note is edited through btnNote, whose id the subclass binds to
    // its editor.
    txtNote = field(general, wxTE_READONLY);
    btnNote = new wxButton(general, CMD_SUPPLIER_NOTE, "...");
    lblTaxInclusivePrice = label(general, _("Price (VAT included)"));
    chkTaxInclusivePrice = new wxCheckBox(general, wxID_ANY, wxEmptyString);
    lblEnable = label(general, _("Enabled"));
    chkEnabled = new wxCheckBox(general, wxID_ANY, wxEmptyString);
    lblLog = label(log, _("Products"));
    productsGrid =
        new InvDBGrid(log, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    lblTitlePurchases = label(logPurch, _("&Last Purchases"));
    purchasesGrid = new InvDBGrid(logPurch, wxID_ANY);
    // These ids are the ones the subclass's event table routes to its save and cancel handlers.
    btnSave = new wxButton(panel_top, wxID_SAVE_SUPPLIER, _("Save"));
    btnCancel = new wxButton(panel_top, wxID_CANCEL, _("_Cancel"));
    // There is one status field, which the subclass writes with index 0.
    status = CreateStatusBar(1, wxSTB_SIZEGRIP, 0);
}

void SupplierFrmDsgn::set_properties() {
    set_icon_of_top_window(this);

    txtCode->SetMinSize(wxSize(200, -1));
    btnLocation->SetSize(btnLocation->GetBestSize());
    txtCtaCte->SetMinSize(wxSize(150, -1));
    cmbBank->SetMinSize(wxSize(120, -1));

    // Location codes take digits only; with the six-character limit below, a full code is six
    // digits.
    txtLocation->SetValidator(chars_only(digits()));
    for (wxTextCtrl *phone : {txtHomePhone, txtOfficePhone, txtWorkshopPhone, txtMobilePhone,
                              txtMobilePhone2, txtFax, txtCtaCte})
        phone->SetValidator(chars_only(digits_and_dash()));

    // Four characters, the code length the subclass's check expects.
    txtCode->SetMaxLength(4);
    txtName->SetMaxLength(64);
    txtContact->SetMaxLength(64);
    txtAddress->SetMaxLength(128);
    // Six characters, the length at which OnKeyUpTxtLocation checks the code.
    txtLocation->SetMaxLength(6);
    for (wxTextCtrl *phone :
         {txtHomePhone, txtOfficePhone, txtWorkshopPhone, txtMobilePhone, txtMobilePhone2, txtFax})
        phone->SetMaxLength(12);
    txtEmail->SetMaxLength(64);
    txtWebPage->SetMaxLength(64);
    txtCtaCte->SetMaxLength(20);

    // The tooltips double as the notebook tab captions in do_layout, so they must be set before it
    // runs.
    general->SetToolTip(wxGetTranslation("General"));
    logPurch->SetToolTip(wxGetTranslation("purch(s)"));
    log->SetToolTip(wxGetTranslation("products"));
}

void SupplierFrmDsgn::do_layout() {
    const int full = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL;
    // Labels sit level with their fields.
    auto *general_sizer = new wxFlexGridSizer(0, 2, 5, 5);
    // The sizer has two columns, labels and then fields, with 5-pixel gaps, and is filled in
    // pairs, so each label must be followed by its field.
    general_sizer->Add(lblCode, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    general_sizer->Add(txtCode, 0, wxALL, 0);
    for (const auto &[caption, text] :
         {std::pair{lblName, txtName}, std::pair{lblContact, txtContact},
          std::pair{lblAddress, txtAddress}}) {
        general_sizer->Add(caption, 0, wxALIGN_CENTER_VERTICAL, 0);
        general_sizer->Add(text, 0, full, 0);
    }
    general_sizer->Add(lblLocationTitle, 0, wxALIGN_CENTER_VERTICAL, 0);
    general_sizer->Add(row_box({{txtLocation, 0}, {btnLocation, 0}, {lblLocationDesc, 0}}), 1,
                       wxEXPAND | wxALL, 0);
    for (const auto &[caption, text] :
         {std::pair{lblHomePhone, txtHomePhone}, std::pair{lblOfficePhone, txtOfficePhone},
          std::pair{lblWorkshopPhone, txtWorkshopPhone}, std::pair{lblMobilePhone, txtMobilePhone},
          std::pair{lblMobilePhone2, txtMobilePhone2}, std::pair{lblFax, txtFax}}) {
        general_sizer->Add(caption, 0, wxALIGN_CENTER_VERTICAL, 0);
        // Each phone sits in its own row box added without wxEXPAND, so it keeps its natural width
        // instead of spanning the column.
        general_sizer->Add(row_box({{text, 1}}), 0, 0, 0);
    }
    general_sizer->Add(lblEmail, 0, wxALIGN_CENTER_VERTICAL, 0);
    general_sizer->Add(txtEmail, 0, full, 0);
    general_sizer->Add(lblWebPage, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto *web_box = new wxBoxSizer(wxHORIZONTAL);
    web_box->Add(txtWebPage, 1, wxEXPAND | wxALL, 0);
    general_sizer->Add(web_box, 1, wxEXPAND, 0);
    general_sizer->Add(lblCtaCte, 0, wxALIGN_CENTER_VERTICAL, 0);
    general_sizer->Add(row_box({{txtCtaCte, 0}, {cmbBank, 0}}), 0, 0, 0);
    general_sizer->Add(lblNote, 0, wxALIGN_CENTER_VERTICAL, 0);
    general_sizer->Add(row_box({{txtNote, 0}, {btnNote, 0}}), 1, wxEXPAND | wxALL, 0);
    general_sizer->Add(lblTaxInclusivePrice, 0, wxALIGN_CENTER_VERTICAL, 0);
    general_sizer->Add(row_box({{chkTaxInclusivePrice, 0}}), 0, 0, 0);
    general_sizer->Add(lblEnable, 0, wxALIGN_CENTER_VERTICAL, 0);
    general_sizer->Add(row_box({{chkEnabled, 0}}), 0, 0, 0);
    general->SetSizer(general_sizer);
    general->Layout();
    // Column 1 grows with the page, widening the fields that were added with wxEXPAND.
    general_sizer->AddGrowableCol(1);

    lay_out_grid_page(log, lblLog, productsGrid);
    lay_out_grid_page(logPurch, lblTitlePurchases, purchasesGrid);

    // Added in this order, the pages get indices 0, 1 and 2, which the subclass's page constants
    // match; its constructor deletes 2 and then 1 for a new supplier.
    note->AddPage(general, general->GetToolTipText());
    note->AddPage(logPurch, logPurch->GetToolTipText());
    note->AddPage(log, log->GetToolTipText());

    auto *top_sizer = new wxBoxSizer(wxVERTICAL);
    // The notebook takes the frame's growth both ways (a vertical sizer ignores
    // the vertical alignment of `full`).
    top_sizer->Add(note, 1, wxEXPAND | wxALL, 0);
    // One row of two equal cells, 5 pixels apart, holds Save and Cancel.
    auto *buttons = new wxGridSizer(1, 2, 0, 5);
    buttons->Add(btnSave, 0, wxEXPAND | wxALL, 0);
    buttons->Add(btnCancel, 0, wxEXPAND | wxALL, 0);
    top_sizer->Add(buttons, 0, 0, 0);
    panel_top->SetSizer(top_sizer);
    // The frame is sized to fit its contents, overriding the size passed to the constructor.
    top_sizer->Fit(this);
    panel_top->Layout();
    Layout();
}
