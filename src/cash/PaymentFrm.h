#pragma once

// Records one income, expense or withdrawal of the cash the logged user works
// on (his till session, or the business cash): an amount above 0 and a note,
// stored by the saving operation as a receipt of type "6", negative for
// expenses and withdrawals. A save that succeeded closes the window; one that
// failed keeps what was typed and says why.

#include "cash/PaymentFrmDsgn.h"

enum inv_payment_frm_enum {
    invINPUT_PAYMENT_OPERATION = 0,
    invOUTPUT_PAYMENT_OPERATION = 1,
    invWITHDRAWAL_PAYMENT_OPERATION = 2,
};

class PaymentFrm : public PaymentFrmDsgn {
  public:
    PaymentFrm(wxWindow *parent, wxWindowID id, const wxString &title, inv_payment_frm_enum kind);
    ~PaymentFrm() override;

    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    // True for an amount above 0; else says why in the status bar and focuses the amount.
    bool isInputDataValid();

    inv_payment_frm_enum m_pmt_type;
    double m_fp_val_match_value = 0; // bound to the amount's validator
};
