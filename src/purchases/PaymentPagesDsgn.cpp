/*
 * Creates and arranges the four payment pages that the supplier payment dialogs share.
 * create_pages makes the notebook and, on each page, a right-aligned amount field plus the labels,
 * choices and text fields that page's kind of payment needs. lay_out_pages then puts each page's
 * controls into a two-column grid and adds the pages to the notebook. The small helpers in the
 * anonymous namespace fix the panel style and the minimum widths, so the pages match one another.
 */
#include "purchases/PaymentPagesDsgn.h"

#include <initializer_list>
#include <utility>

#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "purchases/purchase_labels.h"
#include "widgets/notebook_pages.h"

namespace {

// Minimum width of every text field, and of the choices when they are wide; the -1 height keeps
// the control's default height.
constexpr int kFieldWidth = 200;

wxPanel *page_panel(wxWindow *parent) {
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxNO_BORDER);
}

wxStaticText *label(wxWindow *parent, const wxString &text) {
    return new wxStaticText(parent, wxID_ANY, text);
}

wxTextCtrl *field(wxWindow *parent, long style = 0) {
    auto *text =
        new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    text->SetMinSize(wxSize(kFieldWidth, -1));
    return text;
}

wxChoice *choice(wxWindow *parent, bool wide) {
    auto *list = new wxChoice(parent, wxID_ANY);
    if (wide) list->SetMinSize(wxSize(kFieldWidth, -1));
    return list;
}

// Label and field pairs, one pair to a row.
void lay_out_pairs(wxPanel *page, std::initializer_list<wxWindow *> pairs) {
    // Two columns with 5-pixel gaps; windows fill the grid left to right, so the list passed in
    // must alternate label and field.
    auto *grid = new wxFlexGridSizer(2, 5, 5);
    for (wxWindow *window : pairs)
        grid->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 5);
    // SetSizerAndFit sizes the page to its grid, so the notebook later sees each page's own best
    // size.
    page->SetSizerAndFit(column);
}

} // namespace

void PaymentPagesDsgn::create_pages(wxWindow *parent, const wxString &account_label,
                                    bool wide_choices) {
    // The cash, cheque, bank and card pages share this one amount label, converted from UTF-8
    // once.
    const wxString given = wxString::FromUTF8(LABEL_BUYING_GIVEN);
    note = new wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_LEFT);
    // The pages are created as children of the notebook, which wxNotebook requires of every page
    // passed to AddPage.
    panel_card = page_panel(note);
    panel_bank = page_panel(note);
    panel_check = page_panel(note);
    panel_cash = page_panel(note);
    lblGivenCash = label(panel_cash, given);
    txtGivenCash = field(panel_cash, wxTE_RIGHT);
    lblGivenCheck = label(panel_check, given);
    txtGivenCheck = field(panel_check, wxTE_RIGHT);
    lblBankNameCheck = label(panel_check, account_label);
    bankNameCheck = choice(panel_check, wide_choices);
    lbnNumberCheck = label(panel_check, wxString::FromUTF8(LABEL_BUYING_CHECK_NUMBER));
    checkNumber = field(panel_check);
    lblPayToCheck = label(panel_check, wxString::FromUTF8(LABEL_BUYING_PAY_TO));
    payToCheck = field(panel_check);
    lblGivenBank = label(panel_bank, given);
    txtGivenBank = field(panel_bank, wxTE_RIGHT);
    lblBankNameBank = label(panel_bank, account_label);
    bankNameBank = choice(panel_bank, wide_choices);
    lblOperationNumberBank = label(panel_bank, wxString::FromUTF8(LABEL_BUYING_OPERATION_NUMBER));
    operationNumberBank = field(panel_bank);
    lblGivenCard = label(panel_card, given);
    txtGivenCard = field(panel_card, wxTE_RIGHT);
    lblBankNameCard = label(panel_card, account_label);
    bankNameCard = choice(panel_card, wide_choices);
}

void PaymentPagesDsgn::lay_out_pages() {
    lay_out_pairs(panel_cash, {lblGivenCash, txtGivenCash});
    lay_out_pairs(panel_check, {lblGivenCheck, txtGivenCheck, lblBankNameCheck, bankNameCheck,
                                lbnNumberCheck, checkNumber, lblPayToCheck, payToCheck});
    lay_out_pairs(panel_bank, {lblGivenBank, txtGivenBank, lblBankNameBank, bankNameBank,
                               lblOperationNumberBank, operationNumberBank});
    lay_out_pairs(panel_card, {lblGivenCard, txtGivenCard, lblBankNameCard, bankNameCard});
    // Each page carries its name as its tooltip too.
    const std::pair<wxPanel *, const char *> pages[] = {{panel_cash, LABEL_BUYING_PAGE_CASH},
                                                        {panel_check, LABEL_BUYING_PAGE_CHECK},
                                                        {panel_bank, LABEL_BUYING_PAGE_BANK},
                                                        {panel_card, LABEL_BUYING_PAGE_CARD}};
    // The tab text is read back from the tooltip just set, so tab and tooltip always hold the same
    // string.
    for (const auto &[page, name] : pages) {
        page->SetToolTip(wxString::FromUTF8(name));
        note->AddPage(page, page->GetToolTipText());
    }
    // Runs after the last AddPage, when every tab whose width it has to account for exists.
    fit_notebook_to_tabs(note);
}
