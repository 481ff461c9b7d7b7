#pragma once

// The forward payment window: records money handed to a supplier ahead of
// its invoices. The user picks the supplier, enters the payments in the
// forward payment dialog, may write a note, and saves: one forward payment
// (status "C") with its receipt of type "8", holding the payments entered and
// one payment "15" of the advance's amount. The window below it on the form
// stack (the list of forward payments) reloads and the window closes. A save
// that fails keeps everything entered.

#include "entities/money/inv_receipt.h"
#include "foundation/registry/objects.h"
#include "purchases/ForwardPaymentFrmDsgn.h"

class ForwardPaymentFrm : public ForwardPaymentFrmDsgn {
  public:
    ForwardPaymentFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                      const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(500, 570));
    ~ForwardPaymentFrm() override;

    void OnSupplier(wxCommandEvent &event);
    void OnPaymentsAmount(wxCommandEvent &event);
    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

    // True when the window may be saved; else says why in the status bar and
    // puts the focus on the button to use.
    bool isInputDataValid();

  private:
    objects_t m_app_objects;
    wxString m_supplier_code;
    inv_receipt_t m_receipt; // the payments entered; owned until a save hands it over
};
