#pragma once

// Shows one till session: its payments by type with a last row of customer
// debt payments, and its summary. Non-modal (from the cash menu) it shows the
// logged user's current or newest session and can close it and, in
// retail-seller mode, move money to the business cash; modal (style exactly
// caption, system menu and close box) it shows the session its caller put in
// the registry under inv_pos_terminal_free, read-only.

#include <vector>

#include "cash/CloseCashFrmDsgn.h"
#include "cash/cash_rules.h"
#include "widgets/modal_frame_runner.h"

class wxListEvent;

class CloseCashFrm : public CloseCashFrmDsgn {
  public:
    CloseCashFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                 const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize,
                 long style = wxDEFAULT_FRAME_STYLE);

    // Runs the window modally until it closes, hidden; gives wxID_CANCEL. The
    // caller deletes the window afterwards.
    int ShowModal();
    // Reads the session's figures again.
    void RefreshInfo() { do_load_data(); }

    void OnCloseCash(wxCommandEvent &event);
    void OnTransferMoneyToBizCash(wxCommandEvent &event);
    void OnSelected(wxListEvent &event);
    void OnItemRightClick(wxListEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    void set_labels();
    void do_load_data();
    // The payments behind a row of the list, or the card row's payments
    // summed by card type.
    void ShowDetailsDialog(const CashPaymentRow &row, bool by_card_type);

    std::vector<CashPaymentRow> m_rows; // the rows lstPayments shows, in order

    bool m_is_modal;
    ModalFrameRunner m_modal;
};
