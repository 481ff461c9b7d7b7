#include "purchases/ForwardPaymentDlgDsgn.h"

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

namespace {

wxPanel *page_panel(wxWindow *parent, const char *name) {
    auto *page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER);
    page->SetToolTip(name);
    return page;
}

wxStaticText *label(wxWindow *parent, const char *text) {
    return new wxStaticText(parent, wxID_ANY, text);
}

wxTextCtrl *field(wxWindow *parent, long style = 0) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
}

wxBitmapButton *art_button(wxWindow *parent, const wxArtID &art) {
    return new wxBitmapButton(parent, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_OTHER));
}

// Label and field pairs, one pair to a row.
void lay_out_pairs(wxPanel *page, std::initializer_list<wxWindow *> pairs) {
    auto *grid = new wxFlexGridSizer(2, 5, 5);
    for (wxWindow *window : pairs)
        grid->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 0, wxALL, 5);
    page->SetSizerAndFit(column);
}

} // namespace

ForwardPaymentDlgDsgn::ForwardPaymentDlgDsgn(wxWindow *parent, wxWindowID id, const wxString &title)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    panel_top = new wxPanel(this, wxID_ANY);
    note = new wxNotebook(panel_top, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_LEFT);
    panel_card = page_panel(note, "Card");
    panel_bank = page_panel(note, "Bank");
    panel_check = page_panel(note, "Check");
    panel_cash = page_panel(note, "Cash");
    lblTotal = label(panel_top, "Total");
    txtTotal = field(panel_top, wxTE_READONLY | wxTE_RIGHT);
    btnAddPayment = art_button(panel_top, wxART_ADD_BOOKMARK);
    btnRemovePayment = art_button(panel_top, wxART_DEL_BOOKMARK);
    lblGivenCash = label(panel_cash, "Given");
    txtGivenCash = field(panel_cash, wxTE_RIGHT);
    lblGivenCheck = label(panel_check, "Given");
    txtGivenCheck = field(panel_check, wxTE_RIGHT);
    lblBankNameCheck = label(panel_check, "Bank");
    bankNameCheck = new wxChoice(panel_check, wxID_ANY);
    lbnNumberCheck = label(panel_check, "Check Number");
    checkNumber = field(panel_check);
    lblPayToCheck = label(panel_check, "Pay To");
    payToCheck = field(panel_check);
    lblGivenBank = label(panel_bank, "Given");
    txtGivenBank = field(panel_bank, wxTE_RIGHT);
    lblBankNameBank = label(panel_bank, "Bank");
    bankNameBank = new wxChoice(panel_bank, wxID_ANY);
    lblOperationNumberBank = label(panel_bank, "Operation Number");
    operationNumberBank = field(panel_bank);
    lblGivenCard = label(panel_card, "Given");
    txtGivenCard = field(panel_card, wxTE_RIGHT);
    lblBankNameCard = label(panel_card, "Bank");
    bankNameCard = new wxChoice(panel_card, wxID_ANY);
    btnOk = new wxButton(panel_top, wxID_ANY, "&Ok");
    btnCancel = new wxButton(panel_top, wxID_ANY, "&Cancelar");
}

void ForwardPaymentDlgDsgn::set_properties() {
    set_icon_of_top_window(this);
    note->SetMinSize(wxSize(-1, 260)); // its four tabs, on the left, show whole
    for (wxWindow *wide : std::initializer_list<wxWindow *>{
             txtGivenCash, txtGivenCheck, checkNumber, payToCheck, txtGivenBank,
             operationNumberBank, txtGivenCard, bankNameCheck, bankNameBank, bankNameCard})
        wide->SetMinSize(wxSize(200, -1));
    txtTotal->SetEditable(false);
    txtTotal->SetBackgroundColour(*wxLIGHT_GREY);
    txtTotal->Disable();
    btnRemovePayment->Disable();
    for (wxBitmapButton *button : {btnAddPayment, btnRemovePayment})
        button->SetSize(button->GetBestSize());
}

void ForwardPaymentDlgDsgn::do_layout() {
    lay_out_pairs(panel_cash, {lblGivenCash, txtGivenCash});
    lay_out_pairs(panel_check, {lblGivenCheck, txtGivenCheck, lblBankNameCheck, bankNameCheck,
                                lbnNumberCheck, checkNumber, lblPayToCheck, payToCheck});
    lay_out_pairs(panel_bank, {lblGivenBank, txtGivenBank, lblBankNameBank, bankNameBank,
                               lblOperationNumberBank, operationNumberBank});
    lay_out_pairs(panel_card, {lblGivenCard, txtGivenCard, lblBankNameCard, bankNameCard});
    note->AddPage(panel_cash, "Cash");
    note->AddPage(panel_check, "Check");
    note->AddPage(panel_bank, "Bank");
    note->AddPage(panel_card, "Card");
    note->SetSelection(0);

    auto *header = new wxBoxSizer(wxHORIZONTAL);
    auto *total = new wxFlexGridSizer(1, 4, 0, 5);
    total->Add(lblTotal, 0, wxALIGN_CENTER_VERTICAL, 0);
    total->Add(txtTotal, 0, wxALIGN_CENTER_VERTICAL, 0);
    header->Add(total, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto *payments = new wxFlexGridSizer(1, 2, 0, 5);
    payments->Add(btnAddPayment, 0, wxEXPAND, 0);
    payments->Add(btnRemovePayment, 0, wxEXPAND, 0);
    header->Add(payments, 0, wxALL, 5);

    auto *footer = new wxFlexGridSizer(1, 2, 0, 5);
    footer->Add(btnOk, 0, wxEXPAND, 0);
    footer->Add(btnCancel, 0, wxEXPAND, 0);

    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(header, 0, wxEXPAND, 0);
    column->Add(note, 1, wxEXPAND | wxALL, 5);
    column->Add(footer, 0, wxALIGN_RIGHT | wxALL, 5);
    panel_top->SetSizer(column);

    auto *dialog_sizer = new wxBoxSizer(wxVERTICAL);
    dialog_sizer->Add(panel_top, 1, wxEXPAND, 0);
    SetSizer(dialog_sizer);
    dialog_sizer->Fit(this);
    Layout();
    Centre(wxBOTH);
}
