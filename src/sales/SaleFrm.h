#pragma once

// The point-of-sale window. With an empty sale id it records a new sale: the
// cashier finds each product by typing part of its name or code (or through
// the product picker), sets the quantity and, through a manual price, a
// discount; the line is checked against the stock and the cost and added to
// the grid, and the totals follow every change. Saving opens the payment
// dialog and stores the sale, its receipt, stock moves and ledger in one
// operation, then prints the ticket; the window then starts the next sale.
//
// With a stored sale's id it shows that sale read-only and offers to annul it
// while the annulment rule allows (operations/sales/sale_annulment.h). Such a
// window can also run modally, as a viewer for other windows: the opener
// creates it with new, runs ShowModal and deletes it once ShowModal returns.

#include <string>

#include <wx/string.h>

#include "entities/selling/inv_sale.h"
#include "foundation/registry/objects.h"
#include "lists/unique_match_field.h"
#include "sales/SaleFrmDsgn.h"
#include "sales/sale_product_rules.h"
#include "widgets/list_interfaces.h"
#include "widgets/modal_frame_runner.h"

class wxKeyEvent;

class SaleFrm : public SaleFrmDsgn, public IListFrameProcessor, public IFrameAsModal {
  public:
    SaleFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos, const wxSize &size,
            long style, const wxString &sale_id);
    ~SaleFrm() override;

    // Runs the window in its own event loop, every other window disabled,
    // until it closes (it is then hidden, not destroyed); always gives
    // wxID_CANCEL.
    int ShowModal() override;
    bool isModal() override;
    // A view-mode window opened as a viewer offers no annulment.
    void HideActionButtons();
    // The customer form tells the id of a customer it created from here; the
    // sale takes that customer the next time the window is shown.
    void SetLastInsertedEntityID(const char *id) override;

  protected:
    void AddSaleLine(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnSave(wxCommandEvent &event);
    void OnClean(wxCommandEvent &event);
    void OnPressSaleNote(wxCommandEvent &event);
    void OnPressManualPrice(wxCommandEvent &event);
    void OnShowError(wxCommandEvent &event);
    void OnShow(wxShowEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnKeyUpTxtProduct(wxKeyEvent &event);
    void OnKeyDownGrid(wxKeyEvent &event);
    void OnFocusTxtQuantity(wxFocusEvent &event);
    void OnKeyUpTxtQuantity(wxKeyEvent &event);
    void OnFocusTxtItemDiscount(wxFocusEvent &event);
    void OnKeyUpTxtItemDiscount(wxKeyEvent &event);
    void OnFocusTxtPrice(wxFocusEvent &event);
    void OnPressToShowGeneratedCreditNotes(wxCommandEvent &event);
    void OnPressProducts(wxCommandEvent &event);
    void OnPressCustomers(wxCommandEvent &event);
    void OnPressToPickReverseCreditNotes(wxCommandEvent &event);
    void OnPressShowAppliedCreditNotes(wxCommandEvent &event);

    void Settings();
    void set_labels();
    void SetUpGrid();
    void do_load_data(const wxString &sale_id);

    void SearchUniqueProduct();
    // Chooses the product for the line; refuses (false, with its message) a
    // product without stock. The product field is the caller's.
    bool LineItemValidationHelper(const char *store_id, const char *product_id);
    bool isValidAddingSaleLine();
    bool IsDiscountValid();
    void CleanAfterLineAdding();
    // The line entry without its product: the product field stays as it is.
    void forget_product();
    int CalculateSaleTotals();

    void FillEntityWithUIData(inv_sale_t sale);
    void MarkLinesWithoutEnoughStock(inv_sale_t sale);
    void CleanAfterSaleSaving();
    void OnNulling();

    wxString m_product_code; // product id; empty: no product chosen
    wxString m_store_product_code;
    sale_product_choice m_selected_product_items; // prices in cents, stock in units
    long long m_line_price = 0;                   // the unit price the line will charge, in cents
    wxString m_sale_note;
    wxString m_manual_sale_price;
    bool m_entity_is_new;
    bool m_refresh_caller = false;
    UniqueMatchField m_product_field; // the keyboard of txtProductName
    wxString m_entity_code;
    wxString m_customer_code;
    wxString m_product_name;
    bool m_is_modal = false;
    ModalFrameRunner m_modal;
    std::string m_last_added_customer_code; // empty: none waiting
    objects_t m_app_objects;
    wxString m_refusal; // the refusal shown until a key is typed; empty: none

  private:
    inv_sale_t stored_sale() const;
    double vat_rate() const;
    std::string store_id() const;
    std::string products_in_grid();
    void show_customer(const char *customer_id);
    // The sale's customer from now on; the credit notes picked for the one
    // before are forgotten.
    void choose_customer(const wxString &customer_id);
    void set_status(const wxString &text, int field = 0);
    void post_error(int number);
    bool annulment_allowed();
    // True while the status bar still shows the last refusal and no key was
    // typed since: the hint of the field it sent the focus to (however many
    // focus events the display delivers) then leaves the message in place.
    bool refusal_stands();
    // A new last row of the grid, its price and amount right-aligned and coloured.
    int append_line_row();
    void append_stored_line(inv_sale_line_t line);
    void open_product_picker();
    // Adds the credit notes picked for reversal to the sale, with one payment
    // each; false (the error event posted) when one cannot be reversed.
    bool add_picked_credit_notes(inv_sale_t sale);
    // The check list of the customer's free credit notes, read afresh, with
    // the notes picked before still ticked where still free.
    void pick_credit_notes();

    wxDECLARE_EVENT_TABLE();
};
