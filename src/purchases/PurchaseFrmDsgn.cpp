/*
 * Builds the purchase window's controls: the constructor makes every widget on one panel,
 * set_properties gives them validators, length limits, starting values and visibility, and
 * do_layout places them in nested sizers and fits the frame to them. The two later methods use the
 * widgets the constructor made, so they must run after it. The widgets live in the designed base
 * class and carry the command ids the derived window's event table handles.
 */
#include "purchases/PurchaseFrmDsgn.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "purchases/purchase_labels.h"
#include "widgets/document_commands.h"
#include "widgets/fsFloatingPointValidator.h"
#include "widgets/inventory_labels.h"
#include "widgets/window_icon.h"
#include "widgets/IncludedCharsValidator.h"
#include "widgets/window_texts.h"

namespace {

// Quantity fields take at most four digits, so a quantity can be at most 9999.
constexpr int kQuantityLength = 4;
constexpr int kAmountLength = 18;
constexpr int kInvoiceLength = 64;
// The amount validator gets its own width of 19 and two decimal places, while the text field
// itself is capped at 18 characters.
constexpr int kAmountValidatorLength = 19;
constexpr int kAmountPrecision = 2;
// Wide enough for the names typed and the chosen supplier's and product's names.
constexpr int kLookupFieldWidth = 180;
constexpr int kEntryFieldWidth = 80;

// A button showing a stock picture from the art provider, sized to that bitmap.
wxBitmapButton *art_button(wxWindow *parent, int id, const wxArtID &art) {
    return new wxBitmapButton(parent, id, wxArtProvider::GetBitmap(art, wxART_OTHER),
                              wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
}

// A right-aligned field for a total, starting with the given zero text.
wxTextCtrl *money_field(wxWindow *parent, const wxString &zero) {
    return new wxTextCtrl(parent, wxID_ANY, zero, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
}

// A field of the line entry, its tooltip naming it.
wxTextCtrl *entry_field(wxWindow *parent, const char *tip, long style = 0) {
    // The tip is both the field's starting text and its tooltip, so an empty entry row shows what
    // each box is for.
    auto *field =
        new wxTextCtrl(parent, wxID_ANY, utf8(tip), wxDefaultPosition, wxDefaultSize, style);
    field->SetToolTip(utf8(tip));
    field->SetMinSize(wxSize(kEntryFieldWidth, -1));
    return field;
}

using windows = std::initializer_list<wxWindow *>;

// One row with a column per window, `hgap` pixels apart, each centred vertically.
wxFlexGridSizer *row_of(int hgap, windows items) {
    auto *sizer = new wxFlexGridSizer(1, static_cast<int>(items.size()), 0, hgap);
    for (wxWindow *window : items)
        sizer->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    return sizer;
}

} // namespace

PurchaseFrmDsgn::PurchaseFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    // "0.00" with two decimals, shared by the three total fields so they start alike.
    const wxString zero = wxString::Format("%.2f", 0.0);
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    lblDate = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_DATE));
    txtDate = new wxTextCtrl(panel, wxID_ANY, "20111017");
    lblSupplier = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_SUPPLIER));
    txtSupplier = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    btnSearchSupplier = art_button(panel, wxID_SEARCH_SUPPLIERS, wxART_FIND);
    // Twenty spaces give the label a width before any supplier name is set, so the first fit
    // leaves room for it.
    lblSupplierName = new wxStaticText(panel, wxID_ANY, wxString(' ', 20));
    btnSelectDebitNote =
        new wxButton(panel, wxID_SEARCH_DEBIT_NOTE, utf8(LABEL_PURCHASE_PICK_DEBIT_NOTES));
    btnDNDetails = art_button(panel, wxID_SHOW_REVERSED_DEBIT_NOTE, wxART_INFORMATION);
    btnDNDocs = art_button(panel, wxID_SHOW_ISSUEED_DEBIT_NOTE, wxART_LIST_VIEW);
    lblDebitNoteInfo = new wxStaticText(panel, wxID_ANY, wxString(' ', 20));
    lblInvoiceNumber = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_INVOICE_NUMBER));
    txtInvoiceNumber = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblEmitedDate = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_EMITTED));
    txtEmitedDate = new wxTextCtrl(panel, wxID_ANY, "20111017");
    lblReceptionDate = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_RECEPTION));
    txtReceptionDate = new wxTextCtrl(panel, wxID_ANY, "20111017");
    lblDueDate = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_DUE));
    txtDueDate = new wxTextCtrl(panel, wxID_ANY, "20111017");
    btnAdditionalDetails = new wxButton(panel, wxID_PURCHASE_NOTE, utf8(LABEL_NOTE));
    // wxWANTS_CHARS lets the grid receive keys such as Tab and Enter itself rather than losing
    // them to panel navigation.
    grid = new wxGrid(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    grid->SetMinSize(wxSize(625, 300));
    lblNeto = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_NETO));
    txtNeto = money_field(panel, zero);
    lblVAT = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_VAT));
    txtVAT = money_field(panel, zero);
    lblTotal = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_TOTAL));
    txtTotal = money_field(panel, zero);
    lblProduct = new wxStaticText(panel, wxID_ANY, utf8(LABEL_PURCHASE_PRODUCT));
    txtProduct = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    btnSearchProduct = art_button(panel, wxID_SEARCH_PRODUCTS, wxART_FIND);
    lblProductName = new wxStaticText(panel, wxID_ANY, wxString(' ', 19));
    txtQuantity = entry_field(panel, LABEL_PURCHASE_TIP_QUANTITY);
    txtQuantityStore = entry_field(panel, LABEL_PURCHASE_TIP_BACKROOM);
    txtQuantityTend = entry_field(panel, LABEL_PURCHASE_TIP_FRONTSHOP);
    txtMinimalStock = entry_field(panel, LABEL_PURCHASE_TIP_REORDER_LEVEL);
    txtCost = entry_field(panel, LABEL_PURCHASE_TIP_COST, wxTE_RIGHT);
    txtDiscount = entry_field(panel, LABEL_PURCHASE_TIP_DISCOUNT, wxTE_RIGHT);
    txtPrice = entry_field(panel, LABEL_PURCHASE_TIP_PRICE, wxTE_RIGHT);
    btnViewProductDetailInfo = art_button(panel, wxID_PRODUCT_DETAIL_INPUT, wxART_INFORMATION);
    btnTip = art_button(panel, wxID_MYTIP, wxART_TIP);
    btnAdd = new wxButton(panel, wxID_ADD_PURCHASE_LINE, utf8(LABEL_PURCHASE_ADD));
    btnClean = new wxButton(panel, wxID_CLEAN_FORM, utf8(LABEL_PURCHASE_CLEAN));
    btnSave = new wxButton(panel, wxID_SAVE, utf8(LABEL_PURCHASE_SAVE));
    btnCancel = new wxButton(panel, wxID_CANCEL, utf8(LABEL_CANCEL));
    // Two status fields; their widths are set in set_properties.
    statusbar = CreateStatusBar(2, 0, 0);
}

void PurchaseFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    // Messages and the price suggestion need more room than the user's name.
    const int status_widths[] = {-3, -1};
    statusbar->SetStatusWidths(2, status_widths);
    txtSupplier->SetMinSize(wxSize(kLookupFieldWidth, -1));
    txtProduct->SetMinSize(wxSize(kLookupFieldWidth, -1));
    btnSelectDebitNote->SetToolTip(utf8(LABEL_PURCHASE_TIP_PICK_DEBIT_NOTES));
    btnDNDetails->SetToolTip(utf8(LABEL_PURCHASE_TIP_APPLIED_DEBIT_NOTES));
    // The applied-notes button starts disabled and the issued-notes button hidden.
    btnDNDetails->Disable();
    btnDNDocs->SetToolTip(utf8(LABEL_PURCHASE_TIP_ISSUED_DEBIT_NOTES));
    btnDNDocs->Hide();
    txtInvoiceNumber->SetMaxLength(kInvoiceLength);
    // The invoice number accepts only digits and dashes, up to 64 characters.
    txtInvoiceNumber->SetValidator(IncludedCharsValidator("0123456789-"));
    // SetValidator clones the validator, so this one object serves all four quantity fields.
    const IncludedCharsValidator digits("0123456789");
    for (wxTextCtrl *quantity : {txtQuantity, txtQuantityStore, txtQuantityTend, txtMinimalStock}) {
        quantity->SetValidator(digits);
        quantity->SetMaxLength(kQuantityLength);
    }
    txtQuantity->ChangeValue("0");
    txtQuantityStore->ChangeValue("0");
    txtQuantityTend->ChangeValue("0");
    // The reorder level starts at 1, while the three quantities start at 0.
    txtMinimalStock->ChangeValue("1");
    // Cost and price each get a copy of one validator bound to m_value, with zero shown as blank
    // and two decimals.
    const fsFloatingPointValidator amount(fsNTV_ZERO_AS_BLANK, &m_value, kAmountValidatorLength,
                                          kAmountPrecision);
    for (wxTextCtrl *money : {txtCost, txtPrice}) {
        money->SetValidator(amount);
        money->SetMaxLength(kAmountLength);
    }
    // The discount gets no validator, only a length cap and a "0.00" start.
    txtDiscount->ChangeValue(wxString::Format("%.2f", 0.0));
    txtDiscount->SetMaxLength(kAmountLength);
    btnViewProductDetailInfo->SetSize(btnViewProductDetailInfo->GetBestSize());
    btnTip->SetSize(btnTip->GetBestSize());
    // The tip button is hidden from the start.
    btnTip->Hide();
}

void PurchaseFrmDsgn::do_layout() {
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    // Five rows in one column: the header, the grid with totals, the product row, the line entry
    // and the commands.
    auto *panel_sizer = new wxFlexGridSizer(5, 1, 5, 0);

    // Two header rows: date, supplier and debit notes first, then the invoice and its dates.
    auto *header = new wxFlexGridSizer(2, 1, 2, 2);
    auto *groups = new wxFlexGridSizer(1, 3, 0, 5);
    groups->Add(row_of(10, {lblDate, txtDate}), 0, wxALIGN_CENTER_VERTICAL, 0);
    groups->Add(row_of(10, {lblSupplier, txtSupplier, btnSearchSupplier, lblSupplierName}), 0,
                wxALIGN_CENTER_VERTICAL, 0);
    groups->Add(row_of(5, {btnSelectDebitNote, btnDNDetails, btnDNDocs, lblDebitNoteInfo}), 0,
                wxALIGN_CENTER_VERTICAL, 0);
    header->Add(groups, 0, 0, 0);
    header->Add(row_of(10, {lblInvoiceNumber, txtInvoiceNumber, lblEmitedDate, txtEmitedDate,
                            lblReceptionDate, txtReceptionDate, lblDueDate, txtDueDate,
                            btnAdditionalDetails}),
                0, 0, 0);
    panel_sizer->Add(header, 0, wxALL, 2);

    // The grid and, beside it, the column of totals; the grid's cell takes all the spare space.
    auto *lines = new wxFlexGridSizer(1, 2, 0, 5);
    lines->Add(grid, 1, wxEXPAND | wxALL, 0);
    auto *totals = new wxBoxSizer(wxVERTICAL);
    for (wxWindow *window : windows{lblNeto, txtNeto, lblVAT, txtVAT, lblTotal, txtTotal})
        totals->Add(window, 0, wxEXPAND, 0);
    lines->Add(totals, 0, 0, 0);
    lines->AddGrowableRow(0);
    lines->AddGrowableCol(0);
    panel_sizer->Add(lines, 1, wxEXPAND | wxALL, 2);

    panel_sizer->Add(row_of(10, {lblProduct, txtProduct, btnSearchProduct, lblProductName}), 0,
                     wxALL, 2);

    // The sixteen-space caption gives the box a label width before any text is set.
    main_inputs_sizer = new wxStaticBoxSizer(wxHORIZONTAL, panel, wxString(' ', 16));
    for (wxWindow *window :
         windows{txtQuantity, txtQuantityStore, txtQuantityTend, txtMinimalStock, txtCost,
                 txtDiscount, txtPrice, btnViewProductDetailInfo, btnTip})
        main_inputs_sizer->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    panel_sizer->Add(main_inputs_sizer, 0, wxALL, 2);

    // The commands row has proportion 1, but only growable rows of a flex grid take extra height.
    panel_sizer->Add(document_commands(btnAdd, btnClean, btnSave, btnCancel), 1, wxEXPAND | wxALL,
                     2);

    // Only the grid row stretches vertically, and the single column stretches horizontally.
    panel_sizer->AddGrowableRow(1);
    panel_sizer->AddGrowableCol(0);
    panel->SetSizer(panel_sizer);
    frame_sizer->Add(panel, 1, wxEXPAND | wxALL, 0);
    SetSizer(frame_sizer);
    // Fit sizes the frame to the content's minimum, which includes the grid's 625 by 300.
    frame_sizer->Fit(this);
    Layout();
}
