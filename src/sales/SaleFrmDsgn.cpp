/*
 * Builds the controls, settings and layout of the point-of-sale window. The constructor creates
 * every control on one panel and reads the transaction date from the registry's business settings
 * twice: its dashed form is kept as a member and its plain form fills the date field.
 * set_properties() then adds tooltips, length limits, the digit-only quantity check and the window
 * icon, and starts the credit note buttons disabled or hidden. do_layout() places the controls in
 * nested sizers, stores the line entry box in main_inputs_sizer and fits the frame to them;
 * main_inputs_sizer stays null until do_layout() has run.
 */
#include "sales/SaleFrmDsgn.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/document_commands.h"
#include "widgets/window_icon.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "lists/list_query_rules.h"
#include "sales/sale_labels.h"
#include "widgets/inventory_labels.h"
#include "widgets/IncludedCharsValidator.h"
#include "widgets/window_texts.h"

namespace {

// Limits on typed characters: the quantity takes at most four digits (up to 9999 units), the
// discount and price fields 18 characters, and the date field 8.
constexpr int kQuantityLength = 4;
constexpr int kAmountLength = 18;
constexpr int kDateLength = 8;
// Wide enough for the names the cashier types and the chosen product's name.
constexpr int kProductFieldWidth = 250;

// A bitmap button drawing the stock art `art` from the art provider, for any client (wxART_OTHER).
wxBitmapButton *art_button(wxWindow *parent, int id, const wxArtID &art) {
    return new wxBitmapButton(parent, id, wxArtProvider::GetBitmap(art, wxART_OTHER),
                              wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
}

// A right-aligned text field that starts out showing `zero`.
wxTextCtrl *money_field(wxWindow *parent, const wxString &zero) {
    return new wxTextCtrl(parent, wxID_ANY, zero, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
}

using windows = std::initializer_list<wxWindow *>;

// Lays the windows out in one row of a flex grid; callers pass as many columns as windows. Each
// window is centred vertically, and `hgap` is the space between them.
wxFlexGridSizer *row_of(int columns, int hgap, windows items) {
    auto *sizer = new wxFlexGridSizer(1, columns, 0, hgap);
    for (wxWindow *window : items)
        sizer->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    return sizer;
}

} // namespace

SaleFrmDsgn::SaleFrmDsgn(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE) {
    // Gives "0.00", the text every money field starts with.
    const wxString zero = wxString::Format("%.2f", 0.0);
    bizcfg_t settings = objects_get<&bizcfg_free>(get_global_app_objects());
    // Either date may be null, which gives an empty string. substr(0, 10) keeps the first ten
    // characters, the YYYY-MM-DD part, and copes with a shorter string.
    const char *dashes = bizcfg_get_transaction_date_iso_dashes(settings);
    m_date_dashes_str_value = std::string(dashes ? dashes : "").substr(0, 10);
    const char *date = bizcfg_get_transaction_date(settings);

    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    lblDate = new wxStaticText(panel, wxID_ANY, utf8(LABEL_SALE_DATE));
    txtDate = new wxTextCtrl(panel, wxID_ANY, "20111017");
    txtDate->ChangeValue(utf8(date ? date : ""));
    btnSearchClient = new wxButton(panel, wxID_SALE_SELECT_CUSTOMER, _("C&liente"));
    // The trailing spaces give the label a wider initial size, which Fit uses in do_layout(), so
    // longer names later have room.
    lblClientName = new wxStaticText(panel, wxID_ANY, _("No Client           "));
    btnSearchCreditNote = new wxButton(panel, wxID_SALE_SELECT_CREDIT_NOTE, _("Nota C&redito"));
    btnCNDetails = art_button(panel, wxID_ANY, wxART_INFORMATION);
    btnCNDocs = art_button(panel, wxID_ANY, wxART_LIST_VIEW);
    lblCreditNoteInfo = new wxStaticText(panel, wxID_ANY, _("No Nota Credito       "));
    btnAdditionalDetails = new wxButton(panel, wxID_SALE_NOTE, utf8(LABEL_SALE_MORE_DETAILS));
    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter itself instead of leaving
    // them to panel navigation.
    grid = new wxGrid(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    grid->SetMinSize(wxSize(625, 300));
    lblNeto = new wxStaticText(panel, wxID_ANY, utf8(LABEL_SALE_NETO));
    txtNeto = money_field(panel, zero);
    lblDiscount = new wxStaticText(panel, wxID_ANY, utf8(LABEL_SALE_DISCOUNT));
    txtDiscount = money_field(panel, zero);
    lblSubTotal = new wxStaticText(panel, wxID_ANY, utf8(LABEL_SALE_SUBTOTAL));
    txtSubTotal = money_field(panel, zero);
    lblVAT = new wxStaticText(panel, wxID_ANY, utf8(LABEL_SALE_VAT));
    txtVAT = money_field(panel, zero);
    lblTotal = new wxStaticText(panel, wxID_ANY, utf8(LABEL_SALE_TOTAL));
    txtTotal = money_field(panel, zero);
    lblProduct = new wxStaticText(panel, wxID_ANY, utf8(LABEL_SALE_PRODUCT));
    txtProductName = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    txtProductName->SetMinSize(wxSize(kProductFieldWidth, -1));
    btnSearchProduct = art_button(panel, wxID_SALE_SEARCH_PRODUCTS, wxART_FIND);
    // Eighteen spaces reserve the width of the product name label before any product is chosen.
    lblProductName = new wxStaticText(panel, wxID_ANY, wxString(' ', 18));
    txtQuantity = new wxTextCtrl(panel, wxID_ANY, "0");
    txtQuantity->SetToolTip(utf8(LABEL_SALE_TIP_QUANTITY));
    txtItemDiscount = new wxTextCtrl(panel, wxID_ANY, "0");
    txtItemDiscount->SetToolTip(utf8(LABEL_SALE_TIP_DISCOUNT));
    txtPrice = new wxTextCtrl(panel, wxID_ANY, zero);
    txtPrice->SetToolTip(utf8(LABEL_SALE_TIP_PRICE));
    btnManualPrice = art_button(panel, wxID_SALE_MANUAL_PRICE, wxART_INFORMATION);
    btnTip = new wxBitmapButton(panel, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxDefaultSize,
                                wxBU_AUTODRAW);
    btnAdd = new wxButton(panel, wxID_ADD_SALE_LINE, utf8(LABEL_SALE_ADD));
    btnClean = new wxButton(panel, wxID_SALE_CLEAN_FORM, utf8(LABEL_SALE_CLEAN));
    btnSave = new wxButton(panel, wxID_SAVE, utf8(LABEL_SALE_SAVE));
    btnCancel = new wxButton(panel, wxID_CANCEL, utf8(LABEL_CANCEL));
    // Two fields in the status bar; messages go to field 0 unless another field is given.
    statusbar = CreateStatusBar(2, 0, 0);
    main_inputs_sizer = nullptr;
}

void SaleFrmDsgn::set_properties() {
    btnSearchClient->SetToolTip(_("Pick Customer"));
    btnSearchCreditNote->SetToolTip(_("pick cn for invoice reversal"));
    btnCNDetails->SetToolTip(_("show sel. cn 4 payment details"));
    btnCNDocs->SetToolTip(_("show all cns 4 this sale"));
    set_icon_of_top_window(this);
    // Only digits can be typed into the quantity, so it can never be negative or fractional.
    txtQuantity->SetValidator(IncludedCharsValidator("0123456789"));
    txtQuantity->SetMaxLength(kQuantityLength);
    txtItemDiscount->SetMaxLength(kAmountLength);
    txtPrice->SetMaxLength(kAmountLength);
    txtDate->SetMaxLength(kDateLength);
    txtProductName->SetMaxLength(LIST_SEARCH_MAX_LENGTH);
    // Sends the init-dialog event to the panel, which moves the data to the panel's controls so
    // their validators start out in step.
    panel->InitDialog();
    // The credit note details button starts disabled and the document list button starts hidden.
    btnCNDetails->Disable();
    btnCNDocs->Hide();
}

void SaleFrmDsgn::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    // Five rows in one column: the header, the lines with the totals, the product row, the line
    // entry box and the command buttons.
    auto *panel_sizer = new wxFlexGridSizer(5, 1, 5, 0);

    auto *header = new wxFlexGridSizer(2, 1, 2, 2);
    auto *groups = new wxFlexGridSizer(1, 3, 0, 5);
    groups->Add(row_of(2, 5, {lblDate, txtDate}), 0, wxEXPAND | wxALL, 0);
    groups->Add(row_of(2, 5, {btnSearchClient, lblClientName}), 0, wxALIGN_CENTER_VERTICAL, 0);
    groups->Add(row_of(4, 2, {btnSearchCreditNote, btnCNDetails, btnCNDocs, lblCreditNoteInfo}), 0,
                wxALIGN_CENTER_VERTICAL, 0);
    header->Add(groups, 0, 0, 0);
    header->Add(row_of(1, 0, {btnAdditionalDetails}), 0, 0, 0);
    panel_sizer->Add(header, 0, 0, 0);

    auto *lines = new wxFlexGridSizer(1, 2, 0, 0);
    lines->Add(grid, 1, wxEXPAND | wxALL, 0);
    // Ten rows in one column, so each total's label sits above its field; only txtTotal expands.
    auto *totals = new wxGridSizer(10, 1, 0, 2);
    for (wxWindow *window : windows{lblNeto, txtNeto, lblDiscount, txtDiscount, lblSubTotal,
                                    txtSubTotal, lblVAT, txtVAT, lblTotal})
        totals->Add(window, 0, 0, 0);
    totals->Add(txtTotal, 0, wxEXPAND | wxALL, 0);
    lines->Add(totals, 1, 0, 0);
    // The grid takes all the extra width and height of its row.
    lines->AddGrowableRow(0);
    lines->AddGrowableCol(0);
    panel_sizer->Add(lines, 1, wxEXPAND | wxALL, 0);

    panel_sizer->Add(row_of(4, 0, {lblProduct, txtProductName, btnSearchProduct, lblProductName}),
                     0, 0, 0);

    // The box's label of sixteen spaces gives it an empty caption of a set width.
    main_inputs_sizer = new wxStaticBoxSizer(wxHORIZONTAL, panel, wxString(' ', 16));
    for (wxWindow *window : windows{txtQuantity, txtItemDiscount, txtPrice, btnManualPrice, btnTip})
        main_inputs_sizer->Add(window, 0, 0, 0);
    panel_sizer->Add(main_inputs_sizer, 0, 0, 0);

    panel_sizer->Add(document_commands(btnAdd, btnClean, btnSave, btnCancel), 1, wxEXPAND | wxALL,
                     0);

    // Only the lines row grows when the frame is resized, so the header and entry rows keep their
    // height.
    panel_sizer->AddGrowableRow(1);
    panel_sizer->AddGrowableCol(0);
    panel->SetSizer(panel_sizer);
    frame_sizer->Add(panel, 1, wxEXPAND | wxALL, 0);
    SetSizer(frame_sizer);
    // Gives the frame the smallest size that fits all the controls, including the minimum sizes
    // set on the grid and the product field.
    frame_sizer->Fit(this);
    Layout();
}
