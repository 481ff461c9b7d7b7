/*
 * Lays out the forward payment dialog's controls: the constructor creates the total line, the add
 * and remove buttons and OK and Cancel on one panel, and create_pages adds the notebook of payment
 * pages to that panel. set_properties then sets their look and do_layout stacks them in sizers and
 * sizes the dialog. The constructor calls neither, so the class that owns the behaviour has to run
 * both after it, set_properties first.
 */
#include "purchases/ForwardPaymentDlgDsgn.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/inventory_labels.h"
#include "widgets/window_icon.h"

namespace {

wxStaticText *label(wxWindow *parent, const char *text) {
    return new wxStaticText(parent, wxID_ANY, text);
}

wxTextCtrl *field(wxWindow *parent, long style = 0) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
}

wxBitmapButton *art_button(wxWindow *parent, const wxArtID &art) {
    return new wxBitmapButton(parent, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_OTHER));
}

} // namespace

ForwardPaymentDlgDsgn::ForwardPaymentDlgDsgn(wxWindow *parent, wxWindowID id, const wxString &title)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE) {
    // Every control sits on this panel, so the one sizer that do_layout sets on it arranges them
    // all.
    panel_top = new wxPanel(this, wxID_ANY);
    // The notebook and its pages come from PaymentPagesDsgn and sit on the same panel as the
    // controls below.
    create_pages(panel_top, "Bank", true);
    lblTotal = label(panel_top, "Total");
    txtTotal = field(panel_top, wxTE_READONLY | wxTE_RIGHT);
    btnAddPayment = art_button(panel_top, wxART_ADD_BOOKMARK);
    btnRemovePayment = art_button(panel_top, wxART_DEL_BOOKMARK);
    btnOk = new wxButton(panel_top, wxID_ANY, "&Ok");
    btnCancel = new wxButton(panel_top, wxID_ANY, "&Cancelar");
}

void ForwardPaymentDlgDsgn::set_properties() {
    set_icon_of_top_window(this);
    note->SetMinSize(wxSize(-1, 260)); // its four tabs, on the left, show whole
    // The total is only for showing: it can't be edited, it is greyed and it is disabled, so only
    // the dialog's code writes it.
    txtTotal->SetEditable(false);
    txtTotal->SetBackgroundColour(*wxLIGHT_GREY);
    txtTotal->Disable();
    // Remove starts disabled, and the two bitmap buttons are then shrunk or grown to their
    // bitmap's best size.
    btnRemovePayment->Disable();
    btnAddPayment->SetToolTip(wxString::FromUTF8(LABEL_ADD_PAYMENT_TIP));
    for (wxBitmapButton *button : {btnAddPayment, btnRemovePayment})
        button->SetSize(button->GetBestSize());
}

void ForwardPaymentDlgDsgn::do_layout() {
    lay_out_pages();

    // Top row: the total on the left takes the spare width, and the add and remove buttons sit at
    // its right.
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
    // Fit sizes the dialog to what the sizers need, and only after that is it centred on both
    // axes.
    dialog_sizer->Fit(this);
    Layout();
    Centre(wxBOTH);
}
