/*
 * Builds a dialog of four label and field pairs, with OK and Cancel below. The fields only display
 * what the caller passes through the four setters, and every field is disabled, so the user can
 * only confirm or cancel.
 */
#include "purchases/CustomerDiscountDlg.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "purchases/purchase_labels.h"
#include "widgets/fit_to_texts.h"
#include "widgets/inventory_labels.h"
#include "widgets/window_icon.h"
#include "widgets/window_texts.h"

CustomerDiscountDlg::CustomerDiscountDlg(wxWindow *parent, int id, const wxString &title,
                                         const wxPoint &pos, const wxSize &size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    lblDescription = new wxStaticText(panel, wxID_ANY, utf8(LABEL_DISCOUNT_DOCUMENTS));
    txtDescription = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblNCAmount = new wxStaticText(panel, wxID_ANY, utf8(LABEL_DISCOUNT_AMOUNT));
    txtNCAmount = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_RIGHT);
    lblSubtotal = new wxStaticText(panel, wxID_ANY, utf8(LABEL_DISCOUNT_SUBTOTAL));
    txtSubtotal = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_RIGHT);
    lblTotalWithDiscount = new wxStaticText(panel, wxID_ANY, utf8(LABEL_DISCOUNT_TOTAL));
    txtTotalWithDiscount = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                          wxDefaultSize, wxTE_RIGHT);
    // Because the buttons use the standard ids, wxDialog ends the modal run by itself: OK ends it
    // with wxID_OK after validation and data transfer, and Cancel ends it with wxID_CANCEL. No
    // handler is bound here.
    btnOk = new wxButton(panel, wxID_OK, utf8(LABEL_PURCHASE_OK));
    btnCancel = new wxButton(panel, wxID_CANCEL, utf8(LABEL_CANCEL));
    set_properties();
    do_layout();
}

void CustomerDiscountDlg::set_properties() {
    set_icon_of_top_window(this);
    // Only the description gets a minimum width (200 pixels); the amount fields keep their default
    // width.
    txtDescription->SetMinSize(wxSize(200, -1));
    for (wxTextCtrl *field : {txtDescription, txtNCAmount, txtSubtotal, txtTotalWithDiscount})
        field->Disable();
}

void CustomerDiscountDlg::do_layout() {
    auto *dialog_sizer = new wxBoxSizer(wxVERTICAL);
    // Two rows: the 4 by 2 grid of pairs with a 10-pixel margin, then the buttons centred with 10
    // pixels below them.
    auto *panel_sizer = new wxFlexGridSizer(2, 1, 10, 10);
    auto *pairs = new wxFlexGridSizer(4, 2, 5, 10);
    for (wxWindow *window :
         {static_cast<wxWindow *>(lblDescription), static_cast<wxWindow *>(txtDescription),
          static_cast<wxWindow *>(lblNCAmount), static_cast<wxWindow *>(txtNCAmount),
          static_cast<wxWindow *>(lblSubtotal), static_cast<wxWindow *>(txtSubtotal),
          static_cast<wxWindow *>(lblTotalWithDiscount),
          static_cast<wxWindow *>(txtTotalWithDiscount)})
        pairs->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxEXPAND, 0);
    panel_sizer->Add(pairs, 0, wxALL, 10);
    auto *buttons = new wxGridSizer(1, 2, 20, 10);
    buttons->Add(btnOk, 0, 0, 0);
    buttons->Add(btnCancel, 0, 0, 0);
    panel_sizer->Add(buttons, 1, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
    panel->SetSizer(panel_sizer);
    dialog_sizer->Add(panel, 1, wxEXPAND, 0);
    SetSizer(dialog_sizer);
    dialog_sizer->Fit(this);
    // fit_to_texts runs after the sizer's Fit and before Layout, so Layout places the controls in
    // whatever size it leaves.
    fit_to_texts(this);
    Layout();
}

void CustomerDiscountDlg::SetDescriptionValue(const wxString &value) {
    // ChangeValue sets the text without sending a text-changed event, and so do the other three
    // setters.
    txtDescription->ChangeValue(value);
}

void CustomerDiscountDlg::SetAmountValue(const wxString &value) {
    txtNCAmount->ChangeValue(value);
}

void CustomerDiscountDlg::SetSubtotalValue(const wxString &value) {
    txtSubtotal->ChangeValue(value);
}

void CustomerDiscountDlg::SetTotalWithDiscountValue(const wxString &value) {
    txtTotalWithDiscount->ChangeValue(value);
}
