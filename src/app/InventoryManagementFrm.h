#pragma once

// The inventory management menu, behind the main menu's "Manejo de
// Inventarios" (open to every user): the store's stock operations, each
// enabled by the user's roles once, when the menu is built, and only once the
// window behind it exists. The banner describes the button that has the
// focus. "&Cancelar" or the close box closes the menu and pops the form stack,
// which shows the main menu again.

#include "app/InventoryManagementFrmDsgn.h"
#include "foundation/registry/objects.h"

class InventoryManagementFrm : public InventoryManagementFrmDsgn {
  public:
    // Reads the credentials of the registry for the role gating and the status
    // bar's user name.
    InventoryManagementFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    // Drops the list records its windows left in the registry, so that the
    // next visit starts its lists afresh.
    ~InventoryManagementFrm() override;

    // Opens the point-of-sale window for a new sale (a cashier's).
    virtual void GoRecordingSales(wxCommandEvent &event);
    // Opens the browser of product exchanges (a stock manager's).
    virtual void GoExchangeProducts(wxCommandEvent &event);
    // Opens the purchases menu (a stock manager's).
    virtual void GoPurchasesManagement(wxCommandEvent &event);
    // Open the product quick search and the browser of sales and purchases.
    void GoProductBrowser(wxCommandEvent &event);
    void GoOperationsList(wxCommandEvent &event);
    // Opens the consignment menu (a stock manager's).
    virtual void GoConsignmentManagement(wxCommandEvent &event);
    // Open the stock transfers (a stock manager's) and the write-offs (a disposer's).
    void GoStockTransfers(wxCommandEvent &event);
    void GoAssetDisposals(wxCommandEvent &event);
    // Opens the list of devolutions and returns (cashiers and stock managers).
    virtual void GoDevolutions(wxCommandEvent &event);
    virtual void OnBack(wxCloseEvent &event);
    virtual void OnCancel(wxCommandEvent &event);
    virtual void OnResize(wxSizeEvent &event);
    void OnFocusButton(wxFocusEvent &event);

  protected:
    objects_t m_app_objects;

  private:
    void apply_roles();

    wxDECLARE_EVENT_TABLE();
};
