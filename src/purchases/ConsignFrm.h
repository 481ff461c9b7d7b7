#pragma once

// The purchase window in consignment mode: a fill-up records goods a supplier
// leaves in the store on consignment (consigned products only), under the
// supplier's waybill number, without receipt, payment or debit notes; a saved
// fill-up is shown read-only and is never annulled.
//
// How other windows open it: make it with new (the constructor or
// new_fill_up_window below), show it, hide yourself and push yourself on the
// form stack (menu_helpers' open_from_menu does all three).

#include "purchases/PurchaseFrm.h"

class ConsignFrm : public PurchaseFrm {
  public:
    // A window for a new fill-up (`fill_up_id` empty) or showing the saved
    // fill-up of that id; built hidden.
    ConsignFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
               const wxSize &size, long style, const wxString &fill_up_id);
    ~ConsignFrm() override = default;
};

// A window for a new fill-up (`fill_up_id` empty) or showing the saved fill-up
// of that id, with the program's title, position and size; hidden.
ConsignFrm *new_fill_up_window(const wxString &fill_up_id = wxEmptyString);
