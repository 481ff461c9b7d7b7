#pragma once

// The customer debt payment window: shows a customer who owes (identity,
// credit limit, current debt, date of its last change, note), takes payments
// of the debt in the payment dialog and lets the note be edited. The cash menu
// picks the customer from the pick list whose description it leaves in the
// registry under list_ui_bean_free (choose_customer_with_credit); the window
// reads the chosen id from there and removes the description when it closes.
//
// A payment is stored by the debt payment operation, which books it on the
// cashier's till, lowers the debt, writes the debt ledger and prints the
// receipt; the window then shows the debt left and, once nothing is owed,
// offers only to close. A payment for a customer that no longer loads is
// refused before anything is stored.

#include <optional>
#include <string>

#include "entities/parties/inv_customer.h"
#include "entities/record/entity_ptr.h"
#include "foundation/registry/objects.h"
#include "lists/list_ui_bean.h"
#include "sales/CustomerPaymentFrmDsgn.h"

class wxCloseEvent;

class CustomerPaymentFrm : public CustomerPaymentFrmDsgn {
  public:
    // The style is always the default frame's.
    CustomerPaymentFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                       const wxPoint &pos = wxDefaultPosition, const wxSize &size = wxDefaultSize,
                       long style = wxDEFAULT_FRAME_STYLE);
    ~CustomerPaymentFrm() override = default;

    // Fills the fields from the chosen customer as stored; a customer that does
    // not load leaves them as they are.
    void do_load_data();

    void OnPay(wxCommandEvent &event);
    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  protected:
    objects_t m_app_objects;
    list_ui_bean_t m_list_ui_bean; // the registry's, not owned

  private:
    using customer_ptr = entity_ptr<inv_customer_s, inv_customer_free>;
    // The chosen customer as stored now; null when it does not load.
    customer_ptr load_customer() const;
};

// Runs the cash menu's modal pick list of the enabled customers with a credit
// limit. Its description is built afresh and left in the registry under
// list_ui_bean_free, where CustomerPaymentFrm finds the chosen customer. The
// chosen customer's id; none when the list was left without a choice.
std::optional<std::string> choose_customer_with_credit(objects_t registry);
