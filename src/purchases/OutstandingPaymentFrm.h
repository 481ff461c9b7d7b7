#pragma once

// The window that pays a supplier's unpaid purchases with one receipt. The
// user looks the supplier up (among those with unpaid purchases), ticks the
// purchases to pay, may pick open forward payments of the supplier to use,
// and presses "&Pagar": the purchase payment dialog collects the rest against
// the total of the ticked purchases, the forward payments being already on
// the receipt. Once paid, the supplier stays chosen, its remaining unpaid
// purchases are listed again, and the list of invoice payments below this
// window on the form stack reloads. A payment refused because another till
// paid one of the purchases or used one of the forward payments meanwhile
// keeps what was ticked, says why and offers to list them again.

#include <string>
#include <vector>

#include "foundation/registry/objects.h"
#include "lists/list_query_rules.h"
#include "lists/list_search.h"
#include "purchases/OutstandingPaymentFrmDsgn.h"
#include "widgets/list_interfaces.h"

class wxListEvent;

class OutstandingPaymentFrm : public OutstandingPaymentFrmDsgn, public IListCtrlProcessor {
  public:
    OutstandingPaymentFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                          const wxPoint &pos = wxPoint(50, 50),
                          const wxSize &size = wxSize(500, 570));
    ~OutstandingPaymentFrm() override;

    wxString OnGetItemTextMessage(long item, long column) override;
    // The ticked box for a ticked row, the empty one otherwise.
    int OnGetItemImageMessage(long item) override;

    void OnPressSearch(wxCommandEvent &event);
    void OnPressPickForwardPaymentsToPay(wxCommandEvent &event);
    void OnButtonOk(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnKeyDown(wxKeyEvent &event);
    void OnKeyDownLst(wxKeyEvent &event);
    void OnItemSelected(wxListEvent &event);
    void OnMouseEvent(wxMouseEvent &event);
    void OnKeyUpText(wxKeyEvent &event);

    // The chosen supplier's id; empty while none is chosen.
    const wxString &supplier_code() const { return m_supplier_code; }
    // Whether the row (0-based) is ticked.
    bool is_ticked(long row) const;

  private:
    // Lists the supplier's unpaid purchases matching `search` (all when
    // empty), every row unticked.
    void do_load_records(const std::string &search);
    void RefreshList();
    void toggle(long row);
    // The ids of the ticked purchases and the sum of their amounts in cents.
    std::vector<std::string> CountSelectedDocuments(long long &amount);
    // Pays `purchases` for `amount`; true when the payment was saved.
    bool pay(const std::vector<std::string> &purchases, long long amount);
    // Shows why a payment was refused (`error`); for a purchase or a forward
    // payment another till took since they were listed, offers to list them
    // again, keeping what was ticked where it is still open.
    void tell_refusal(int error);
    // Lists the supplier's unpaid purchases again, the ticked ones that are
    // still unpaid still ticked.
    void reload_keeping_ticks();
    // The pick list of the supplier's open forward payments, read afresh, the
    // ones picked before still ticked where still open.
    void pick_forward_payments();

    objects_t m_app_objects;
    wxString m_supplier_code;
    long m_selected_index = -1;
    ListRows m_rows;
    ListSearch m_search;
    std::vector<int> m_item_image_idx_l; // one mark per row: 1 ticked, 0 not
};
