#pragma once

// The purchase window, in one of four modes fixed when it is made:
//
//   new purchase    the user types or picks the supplier, then each product of
//                   that supplier (a sale price is suggested from the cost),
//                   enters the line and adds it; saving stores the purchase,
//                   its lines, stock and ledger in one operation, paid on
//                   delivery (property cash_on_delivery, due date = date)
//                   through the payment dialog with the supplier's picked
//                   debit notes deducted; the window then starts the next one;
//   new fill-up     the same for goods a supplier leaves on consignment
//                   (ConsignFrm): consigned products only, a waybill number,
//                   no receipt, saved by the consignment operation;
//   saved purchase  shown read-only, with "&Anular" while the annulment rule
//                   (operations/purchases/purchase_annulment.h) allows it;
//   saved fill-up   shown read-only; a fill-up is never annulled.
//
// How other windows open it: make it with new (through the constructor or the
// two functions below), then either show it, hide yourself and push yourself
// on the form stack (menu_helpers' open_from_menu does all three), or, to look
// at a saved purchase from a modal context, call HideActionButtons() and
// ShowModal(), and delete the window once ShowModal returns.

#include <string>
#include <vector>

#include <wx/string.h>

#include "entities/buying/inv_purchase.h"
#include "entities/consignment/inv_consigning.h"
#include "entities/errors/inv_errno.h"
#include "foundation/registry/objects.h"
#include "lists/list_search.h"
#include "lists/unique_match_field.h"
#include "purchases/PurchaseFrmDsgn.h"
#include "purchases/purchase_document_rules.h"
#include "purchases/purchase_line_rules.h"
#include "widgets/date_range.h"
#include "widgets/list_interfaces.h"
#include "widgets/modal_frame_runner.h"

class wxGridEvent;
class wxKeyEvent;

class PurchaseFrm : public PurchaseFrmDsgn, public IFrameAsModal, public IListFrameProcessor {
  public:
    // A window for a new document (`document_id` empty) or for the saved
    // purchase, or with `is_consignment` the saved fill-up, of that id; built
    // hidden. `style` is not used: the frame has the default style.
    PurchaseFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style, const wxString &document_id,
                bool is_consignment = false);
    ~PurchaseFrm() override;

    // Runs the window in its own event loop, every other window disabled,
    // until it closes (it is then hidden, not destroyed: the opener deletes
    // it); always gives wxID_CANCEL.
    int ShowModal() override;
    bool isModal() override;
    // A saved purchase opened only for looking offers no annulment.
    void HideActionButtons();
    // The product form tells the id of a product it created from here; the
    // line takes that product the next time the window is shown.
    void SetLastInsertedEntityID(const char *id) override;

    enum { Selected_Product_Cost = 0, Selected_Product_Price = 1 };

  protected:
    void AddPurchaseLine(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnSave(wxCommandEvent &event);
    void OnClean(wxCommandEvent &event);
    void OnPressSuppliers(wxCommandEvent &event);
    void OnPressProducts(wxCommandEvent &event);
    void OnPressToPickReverseDebitNotes(wxCommandEvent &event);
    void OnPressShowAppliedDebitNotes(wxCommandEvent &event);
    void OnPressShowGeneratedDebitNotes(wxCommandEvent &event);
    void OnPressProductDetailAdditionalInfo(wxCommandEvent &event);
    void OnPressPurchaseNote(wxCommandEvent &event);
    void OnShowError(wxCommandEvent &event);
    void OnShow(wxShowEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnKeyUpTxtSupplier(wxKeyEvent &event);
    void OnKeyUpTxtProduct(wxKeyEvent &event);
    void OnKeyDownGrid(wxKeyEvent &event);
    void OnCellRightClick(wxGridEvent &event);
    void OnKeyUpTxtCost(wxKeyEvent &event);
    void OnKeyUpTxtPrice(wxKeyEvent &event);
    void OnFocusLineEntry(wxFocusEvent &event);

    void Settings();
    void set_after_properties_hook();
    void set_labels();
    void SetUpGrid();
    void do_load_data(const wxString &document_id);

    void SearchUniqueSupplier();
    void SearchUniqueProduct();
    // Takes the product for the line (its store's reorder level, last cost and
    // price); gives the name the product field shows.
    wxString MinimalStockHelper(const char *store_id, const char *product_id);
    bool isValidAddingPurchaseLine();
    void CleanAfterLineAdding();
    int CalculatePurchaseTotals();
    void CleanAfterPurchaseSaving();
    void OnNulling();
    void OnSaveConsigningFillUp();

    wxString m_product_code; // empty: no product taken
    wxString m_product_name;
    std::vector<wxString> m_selected_product_items; // last cost and price; empty: none
    wxString m_discount_value;
    wxString m_previousDate;
    bool m_entity_is_new;
    bool m_refresh_caller = false;
    wxString m_entity_code;
    wxString m_supplier_code; // empty: no supplier taken
    wxString m_purchase_note;
    bool m_supplier_price_includes_VAT = false;
    bool m_is_consigne_frame;
    bool m_is_modal = false;
    ModalFrameRunner m_modal;
    bool m_is_cash_on_delivery;
    std::string m_last_added_product_code; // empty: none waiting
    bool m_keep_refusal = false;           // a refusal just moved the focus
    ListSearch m_supplier_search;
    UniqueMatchField m_product_field; // the keyboard of txtProduct
    objects_t m_app_objects;
    // The purchase date as YYYY-MM-DD once the date field validated it.
    std::string m_date_dashes_str_value;
    // The buffers of the four date validators, each eight digits and a zero.
    char m_date_buffers[4][9] = {};
    // The four date boxes, checked as the user leaves them.
    DateRange m_dates;

  private:
    inv_purchase_t stored_purchase() const;
    inv_consigning_t stored_fill_up() const;
    const char *document_label() const;
    int vat_basis_points() const;
    std::string user_store_id() const;
    void set_status(const wxString &text, int field = 0);
    void post_error(int number);
    // Shows why the operation refused the purchase; picked debit notes are
    // dropped when one of them was deducted elsewhere meanwhile.
    void report_refusal(Err error);
    void refuse(const char *message, wxWindow *focus);
    // Every date field of the header holds a date its validator accepts (the
    // first refused one is marked and takes the focus); the document's date
    // is then taken from the date field.
    bool header_dates_valid();
    // Takes the supplier of `id` for the document: its record in the registry,
    // its code and whether its prices include the tax. False when it does not load.
    bool take_supplier(const wxString &id);
    // The supplier cannot change while the grid has lines.
    bool supplier_locked() const;
    // No product taken for the line.
    void forget_product();
    void forget_picked_debit_notes();
    bool annulment_allowed();
    void apply_annulment_rule();
    // Appends a row showing `cells`.
    void show_row(const purchase_row_cells &cells);
    // The line entry's field of `field`.
    wxTextCtrl *entry_field(purchase_entry_field field) const;
    // True when nothing stops the save; otherwise the status bar says why (a
    // refused date field also takes the focus).
    bool ready_to_save();
    // The new document's header and totals as the window holds them.
    purchase_document document_on_screen() const;
    bool confirm_debit_note_discount(int picked);
    wxString not_loaded_text() const;
    void show_not_loaded();
    // The name of the supplier record the window keeps.
    wxString taken_supplier_name() const;

    wxDECLARE_EVENT_TABLE();
};

// A window for a new purchase (`purchase_id` empty) or showing the saved
// purchase of that id, with the program's title, position and size; hidden.
PurchaseFrm *new_purchase_window(const wxString &purchase_id = wxEmptyString);
