/*
 * Builds the payment dialog's widgets and arranges them, in three steps that must run in order.
 * The constructor creates every control, parenting the amounts, the add and remove buttons, OK and
 * Cancel to panel_top and each kind of payment's controls to its own notebook page.
 * set_properties() then sets sizes, tool tips, starting enabled states and the grey of the
 * display-only amount fields. do_layout() lays out each page with lay_out_pairs and adds the pages
 * to the notebook. set_properties() disables txtGivenDebt, so the debt page gets a tab only if
 * that field is enabled again before do_layout() runs.
 */
#include "sales/PaymentDlgDsgn.h"

#include <initializer_list>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "sales/sale_labels.h"
#include "widgets/inventory_labels.h"
#include "widgets/notebook_pages.h"
#include "widgets/window_texts.h"

namespace {

// wxTAB_TRAVERSAL lets the Tab key move between the fields of the page.
wxPanel *page_panel(wxWindow *parent) {
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxNO_BORDER);
}

wxStaticText *label(wxWindow *parent, const char *text) {
    return new wxStaticText(parent, wxID_ANY, utf8(text));
}

// The field starts empty; `style` carries read-only, right alignment or multiline as each caller
// needs.
wxTextCtrl *field(wxWindow *parent, long style = 0) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
}

// Label and field pairs, two to a row, laid out on their page.
void lay_out_pairs(wxPanel *page, std::initializer_list<wxWindow *> pairs,
                   wxWindow *above = nullptr, wxWindow *below = nullptr) {
    // The flex grid has two columns and fills row by row, so `pairs` must alternate label and
    // control; an odd count leaves the last row half filled. `above` goes over the grid and
    // `below` under it, for the card reader message and the no-customer text.
    auto *column = new wxBoxSizer(wxVERTICAL);
    if (above) column->Add(above, 0, wxALL, 5);
    // The arguments are columns, vertical gap and horizontal gap: two columns with 5 pixels
    // between cells.
    auto *grid = new wxFlexGridSizer(2, 5, 5);
    for (wxWindow *window : pairs)
        grid->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    column->Add(grid, 0, wxALL, 5);
    if (below) column->Add(below, 0, wxALL, 5);
    page->SetSizerAndFit(column);
}

} // namespace

PaymentDlgDsgn::PaymentDlgDsgn(wxWindow *parent, wxWindowID id, const wxString &title,
                               const wxPoint &pos, const wxSize &size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
    // Every top-level control is a child of panel_top rather than of the dialog, so the dialog's
    // own sizer holds only this one panel.
    panel_top = page_panel(this);
    lblTotal = label(panel_top, LABEL_PAYMENT_TOTAL);
    txtTotal = field(panel_top, wxTE_READONLY | wxTE_RIGHT);
    lblRemaining = label(panel_top, LABEL_PAYMENT_REMAINING);
    txtRemaining = field(panel_top, wxTE_RIGHT);
    btnAddPayment = new wxBitmapButton(panel_top, wxID_ANY,
                                       wxArtProvider::GetBitmap(wxART_ADD_BOOKMARK, wxART_OTHER),
                                       wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    btnRemovePayment = new wxBitmapButton(panel_top, wxID_ANY,
                                          wxArtProvider::GetBitmap(wxART_DEL_BOOKMARK, wxART_OTHER),
                                          wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    // wxNB_LEFT puts the tabs down the left side of the pages.
    note = new wxNotebook(panel_top, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_LEFT);
    // The pages are children of the notebook, as AddPage requires.
    panel_cash = page_panel(note);
    panel_check = page_panel(note);
    panel_bank = page_panel(note);
    panel_debt = page_panel(note);
    panel_card = page_panel(note);

    lblGivenCash = label(panel_cash, LABEL_PAYMENT_GIVEN);
    txtGivenCash = field(panel_cash, wxTE_RIGHT);
    lblChange = label(panel_cash, LABEL_PAYMENT_CHANGE);
    txtChange = field(panel_cash, wxTE_RIGHT);
    lblGivenCheck = label(panel_check, LABEL_PAYMENT_GIVEN);
    txtGivenCheck = field(panel_check, wxTE_RIGHT);
    lblGivenBank = label(panel_bank, LABEL_PAYMENT_GIVEN);
    txtGivenBank = field(panel_bank, wxTE_RIGHT);
    lblBankNameBank = label(panel_bank, LABEL_PAYMENT_BANK);
    bankNameBank = new wxChoice(panel_bank, wxID_ANY);
    lblDebt = label(panel_debt, LABEL_PAYMENT_GIVEN_DEBT);
    txtGivenDebt = field(panel_debt, wxTE_RIGHT);
    lblName = label(panel_debt, LABEL_PAYMENT_NAME);
    txtDebtName = field(panel_debt);
    lblNotes = label(panel_debt, LABEL_PAYMENT_NOTES);
    txtDebtNotes = field(panel_debt, wxTE_MULTILINE);
    lblCreditLimit = label(panel_debt, LABEL_PAYMENT_CREDIT_LIMIT);
    txtCreditLimit = field(panel_debt, wxTE_RIGHT);
    lblCurrentDebt = label(panel_debt, LABEL_PAYMENT_CURRENT_DEBT);
    txtCurrentDebt = field(panel_debt, wxTE_RIGHT);
    lblDebtDate = label(panel_debt, LABEL_PAYMENT_DEBT_DATE);
    txtDebtDate = field(panel_debt);
    // This multiline field has no label; do_layout puts it under the debt page's grid.
    txtDebtNoCustomer = field(panel_debt, wxTE_MULTILINE);
    lblMessage = label(panel_card, LABEL_PAYMENT_CARD_READER);
    lblGivenCard = label(panel_card, LABEL_PAYMENT_GIVEN_CARD);
    txtGivenCard = field(panel_card, wxTE_RIGHT);
    lblCardTypeCard = label(panel_card, LABEL_PAYMENT_CARD_TYPE);
    btnCardType = new wxChoice(panel_card, wxID_ANY);
    // With wxID_ANY rather than wxID_OK or wxID_CANCEL, wxDialog's built-in handling of those ids
    // does not apply, so these buttons act only through handlers bound to them.
    btnOk = new wxButton(panel_top, wxID_ANY, utf8(LABEL_PAYMENT_OK));
    btnCancel = new wxButton(panel_top, wxID_ANY, utf8(LABEL_CANCEL));
}

void PaymentDlgDsgn::set_properties() {
    set_icon_of_top_window(this);
    // A width of -1 leaves the width at its default and fixes only the minimum height.
    note->SetMinSize(wxSize(-1, 200));
    txtDebtNotes->SetMinSize(wxSize(200, -1));
    txtDebtName->SetMinSize(wxSize(200, -1)); // a customer's name shows whole
    txtDebtNoCustomer->SetMinSize(wxSize(400, -1));
    txtGivenCard->SetMinSize(wxSize(200, -1));
    // Both payment buttons start disabled and at their best size.
    for (wxBitmapButton *button : {btnAddPayment, btnRemovePayment}) {
        button->Disable();
        button->SetSize(button->GetBestSize());
    }
    btnAddPayment->SetToolTip(utf8(LABEL_ADD_PAYMENT_TIP));
    panel_cash->SetToolTip(utf8(LABEL_PAYMENT_CASH));
    panel_check->SetToolTip(utf8(LABEL_PAYMENT_CHECK));
    panel_bank->SetToolTip(utf8(LABEL_PAYMENT_BANK));
    panel_debt->SetToolTip(utf8(LABEL_PAYMENT_DEBT));
    panel_card->SetToolTip(utf8(LABEL_PAYMENT_CARD));
    // The debt page's fields only show customer data, so they start disabled; the amount field
    // also decides in do_layout whether the page gets a tab.
    for (wxWindow *display : {txtGivenDebt, txtDebtName, txtDebtNotes, txtCreditLimit,
                              txtCurrentDebt, txtDebtDate, txtDebtNoCustomer})
        display->Disable();
    btnCardType->Hide();
    // SetEditable(false) blocks typing but keeps the text selectable, unlike Disable.
    for (wxTextCtrl *shown : {txtTotal, txtRemaining, txtChange}) {
        shown->SetEditable(false);
        shown->SetBackgroundColour(*wxLIGHT_GREY);
    }
}

void PaymentDlgDsgn::do_layout() {
    lay_out_pairs(panel_cash, {lblGivenCash, txtGivenCash, lblChange, txtChange});
    lay_out_pairs(panel_check, {lblGivenCheck, txtGivenCheck});
    lay_out_pairs(panel_bank, {lblGivenBank, txtGivenBank, lblBankNameBank, bankNameBank});
    lay_out_pairs(panel_debt,
                  {lblDebt, txtGivenDebt, lblName, txtDebtName, lblNotes, txtDebtNotes,
                   lblCreditLimit, txtCreditLimit, lblCurrentDebt, txtCurrentDebt, lblDebtDate,
                   txtDebtDate},
                  nullptr, txtDebtNoCustomer);
    lay_out_pairs(panel_card, {lblGivenCard, txtGivenCard, lblCardTypeCard, btnCardType},
                  lblMessage);

    note->AddPage(panel_cash, utf8(LABEL_PAYMENT_CASH));
    note->AddPage(panel_check, utf8(LABEL_PAYMENT_CHECK));
    note->AddPage(panel_bank, utf8(LABEL_PAYMENT_BANK));
    // The debt page gets its tab only when its amount field was enabled after set_properties().
    if (txtGivenDebt->IsEnabled())
        note->AddPage(panel_debt, utf8(LABEL_PAYMENT_DEBT));
    else
        panel_debt->Hide();
    // Nothing in this code disables panel_card, so the card page is left out only when the dialog
    // that derives from this one disables it first.
    if (panel_card->IsEnabled())
        note->AddPage(panel_card, utf8(LABEL_PAYMENT_CARD));
    else
        panel_card->Hide();
    note->SetSelection(0);
    // At least 200 high, and high enough for its tallest page and its tabs.
    fit_notebook_to_tabs(note);

    auto *header = new wxBoxSizer(wxHORIZONTAL);
    // One row of four cells: label and amount due, then label and remaining.
    auto *amounts = new wxFlexGridSizer(1, 4, 0, 5);
    for (wxWindow *window :
         std::initializer_list<wxWindow *>{lblTotal, txtTotal, lblRemaining, txtRemaining})
        amounts->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    header->Add(amounts, 0, wxALL, 5);
    auto *payments = new wxFlexGridSizer(1, 2, 0, 5);
    payments->Add(btnAddPayment, 0, 0, 0);
    payments->Add(btnRemovePayment, 0, 0, 0);
    header->Add(payments, 0, wxALL, 5);

    auto *footer = new wxFlexGridSizer(1, 2, 0, 5);
    footer->Add(btnOk, 0, 0, 0);
    footer->Add(btnCancel, 0, 0, 0);

    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(header, 0, 0, 0);
    // Proportion 1 with wxEXPAND gives the notebook any height the dialog gains when it grows.
    column->Add(note, 1, wxEXPAND | wxALL, 5);
    column->Add(footer, 0, wxALIGN_RIGHT | wxALL, 5);
    panel_top->SetSizer(column);

    auto *dialog_sizer = new wxBoxSizer(wxVERTICAL);
    dialog_sizer->Add(panel_top, 1, wxEXPAND, 0);
    SetSizer(dialog_sizer);
    // Fit sizes the dialog to the minimum its sizer asks for.
    dialog_sizer->Fit(this);
    Layout();
}
