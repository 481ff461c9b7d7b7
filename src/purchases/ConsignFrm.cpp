/*
 * Turns the purchase window into a fill-up window. It passes true to PurchaseFrm, labels the
 * invoice number as a waybill number, and hides the three date labels and their fields.
 */
#include "purchases/ConsignFrm.h"

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "purchases/purchase_labels.h"
#include "window_services/menu_helpers.h"

// An empty id gives the menu button's title for a new fill-up; any other id is put into the view
// title.
ConsignFrm *new_fill_up_window(const wxString &fill_up_id) {
    const wxString title =
        fill_up_id.IsEmpty()
            ? title_from_label(LABEL_FILL_UP_MENU_BUTTON)
            : wxString::Format(wxString::FromUTF8(LABEL_FILL_UP_TITLE_VIEW), fill_up_id);
    return new ConsignFrm(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(700, 600),
                          wxDEFAULT_FRAME_STYLE, fill_up_id);
}

ConsignFrm::ConsignFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style, const wxString &fill_up_id)
    : PurchaseFrm(parent, id, title, pos, size, style, fill_up_id, true) {
    lblInvoiceNumber->SetLabel(wxString::FromUTF8(LABEL_FILL_UP_WAYBILL_NUMBER));
    for (wxWindow *date :
         {static_cast<wxWindow *>(lblEmitedDate), static_cast<wxWindow *>(txtEmitedDate),
          static_cast<wxWindow *>(lblReceptionDate), static_cast<wxWindow *>(txtReceptionDate),
          static_cast<wxWindow *>(lblDueDate), static_cast<wxWindow *>(txtDueDate)})
        date->Hide();
    // Lays the panel out again after hiding, so the hidden dates leave no empty space.
    panel->Layout();
}
