/*
 * Creates and arranges the controls of the purchase payment dialog. The constructor makes the
 * payment pages under panel_top, then the total and remaining fields, the add and remove bitmap
 * buttons, and OK and Cancel. set_properties makes the two totals display-only, disables Add and
 * Remove and binds the cash field's validator. do_layout puts everything on one panel and fits the
 * dialog. Both rely on the controls the constructor made, so they run after it.
 */
#include "purchases/BuyingPaymentsDlgDsgn.h"

#include <initializer_list>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "purchases/purchase_labels.h"
#include "widgets/fsFloatingPointValidator.h"
#include "widgets/inventory_labels.h"
#include "widgets/window_icon.h"
#include "widgets/window_texts.h"

namespace {

// Minimum width in pixels of every text field that field() makes; the height is left to the
// control.
constexpr int kFieldWidth = 200;

wxPanel *page_panel(wxWindow *parent) {
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxNO_BORDER);
}

wxStaticText *label(wxWindow *parent, const char *text) {
    return new wxStaticText(parent, wxID_ANY, utf8(text));
}

wxTextCtrl *field(wxWindow *parent, long style = 0) {
    auto *text =
        new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    text->SetMinSize(wxSize(kFieldWidth, -1));
    return text;
}

// The bitmap is a stock image from wxArtProvider. The button is given its best size before any
// sizer places it.
wxBitmapButton *art_button(wxWindow *parent, const wxArtID &art) {
    auto *button = new wxBitmapButton(parent, wxID_ANY, wxArtProvider::GetBitmap(art, wxART_OTHER),
                                      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    button->SetSize(button->GetBestSize());
    return button;
}

} // namespace

BuyingPaymentsDlgDsgn::BuyingPaymentsDlgDsgn(wxWindow *parent, int id, const wxString &title,
                                             const wxPoint &pos, const wxSize &size, long)
    : wxDialog(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE) {
    panel_top = page_panel(this);
    create_pages(panel_top, utf8(LABEL_BUYING_BANK_ACCOUNT), false);
    lblTotal = label(panel_top, LABEL_BUYING_TOTAL);
    txtTotal = field(panel_top, wxTE_READONLY | wxTE_RIGHT);
    lblRemaining = label(panel_top, LABEL_BUYING_REMAINING);
    txtRemaining = field(panel_top, wxTE_READONLY | wxTE_RIGHT);
    btnAddPayment = art_button(panel_top, wxART_ADD_BOOKMARK);
    btnRemovePayment = art_button(panel_top, wxART_DEL_BOOKMARK);
    btnOk = new wxButton(panel_top, wxID_ANY, utf8(LABEL_PURCHASE_OK));
    btnCancel = new wxButton(panel_top, wxID_ANY, utf8(LABEL_CANCEL));
}

void BuyingPaymentsDlgDsgn::set_properties() {
    set_icon_of_top_window(this);
    // Both totals are read-only and disabled, and the grey background marks them as display-only.
    // The dialog still writes them with ChangeValue.
    for (wxTextCtrl *shown : {txtTotal, txtRemaining}) {
        shown->SetEditable(false);
        shown->Disable();
        shown->SetBackgroundColour(*wxLIGHT_GREY);
    }
    btnAddPayment->Disable();
    btnRemovePayment->Disable();
    btnAddPayment->SetToolTip(utf8(LABEL_ADD_PAYMENT_TIP));
    // The validator reads and writes its number through m_fp_val_match_value, which
    // BuyingPaymentsDlg fills in do_load_data before the first transfer.
    txtGivenCash->SetValidator(
        fsFloatingPointValidator(fsNTV_FILTER_NONE, &m_fp_val_match_value, 19, 2));
    // Tall enough for the four tabs down its side.
    note->SetMinSize(wxSize(-1, 300));
    btnOk->SetDefault();
}

void BuyingPaymentsDlgDsgn::do_layout() {
    // lay_out_pages runs before the dialog's sizer is built and fitted, so whatever it lays out
    // counts in the fitted size.
    lay_out_pages();

    auto *top = new wxBoxSizer(wxVERTICAL);
    auto *amounts = new wxBoxSizer(wxHORIZONTAL);
    // One row of four cells, 5 pixels apart: the Total label, Total, the Remaining label and
    // Remaining.
    auto *totals = new wxFlexGridSizer(1, 4, 0, 5);
    for (wxWindow *window :
         {static_cast<wxWindow *>(lblTotal), static_cast<wxWindow *>(txtTotal),
          static_cast<wxWindow *>(lblRemaining), static_cast<wxWindow *>(txtRemaining)})
        totals->Add(window, 0, wxALIGN_CENTER_VERTICAL, 0);
    amounts->Add(totals, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto *payment_buttons = new wxFlexGridSizer(1, 2, 0, 5);
    payment_buttons->Add(btnAddPayment, 0, wxEXPAND, 0);
    payment_buttons->Add(btnRemovePayment, 0, wxEXPAND, 0);
    amounts->Add(payment_buttons, 0, wxLEFT, 5);
    top->Add(amounts, 0, wxALL, 5);
    // Only the notebook gets proportion 1, so it alone grows when the dialog is enlarged.
    top->Add(note, 1, wxEXPAND | wxALL, 5);
    auto *buttons = new wxFlexGridSizer(1, 2, 0, 5);
    buttons->Add(btnOk, 0, wxEXPAND, 0);
    buttons->Add(btnCancel, 0, wxEXPAND, 0);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    panel_top->SetSizer(top);
    auto *dialog_sizer = new wxBoxSizer(wxVERTICAL);
    dialog_sizer->Add(panel_top, 1, wxEXPAND, 0);
    SetSizer(dialog_sizer);
    // Fit sizes the dialog to its sizer's minimum, which includes the notebook's 300-pixel minimum
    // height, before it is centred on the parent.
    dialog_sizer->Fit(this);
    Layout();
    CentreOnParent(wxBOTH);
}
