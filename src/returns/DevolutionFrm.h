#pragma once

// The devolution window: a customer brings back goods of an earlier sale.
// The cashier picks the sale; the window offers only what of it has not been
// returned yet (the draft, kept in the registry under inv_credit_note_free);
// the lines entered are saved as a credit note with its receipt, the goods
// going back on the shop floor. The customer keeps the credit note for a
// later sale. With a credit note's id the window shows that note read-only.
//
// It can also run modally, as a viewer for other windows: the opener creates
// it, runs ShowModal and deletes it once ShowModal returns.

#include <string>

#include <wx/string.h>

#include "foundation/registry/objects.h"
#include "returns/DevolutionFrmDsgn.h"
#include "returns/note_lines.h"
#include "widgets/list_interfaces.h"
#include "widgets/modal_frame_runner.h"

struct inv_credit_note_line_s;

class DevolutionFrm : public DevolutionFrmDsgn, public IFrameAsModal, public IListFrameProcessor {
  public:
    DevolutionFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                  const wxSize &size, long style, const wxString &credit_note_id);
    ~DevolutionFrm() override;

    // Runs the window in its own event loop, every other window disabled,
    // until it closes (it is then hidden, not destroyed); always gives
    // wxID_CANCEL.
    int ShowModal() override;
    bool isModal() override;
    // The customer form tells the id of a customer it created from here; the
    // devolution takes that customer the next time the window is shown.
    void SetLastInsertedEntityID(const char *id) override;

  protected:
    void OnPressReceipts(wxCommandEvent &event);
    void OnPressOperationNote(wxCommandEvent &event);
    void OnPressCustomers(wxCommandEvent &event);
    void OnPressProducts(wxCommandEvent &event);
    void AddLineToGrid(wxCommandEvent &event);
    void OnClean(wxCommandEvent &event);
    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnShowError(wxCommandEvent &event);
    void OnShow(wxShowEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnCheckChange(wxCommandEvent &event);
    void OnPressReceiptDetails(wxCommandEvent &event);
    void OnPressSaleDetails(wxCommandEvent &event);
    void OnPressShowDebitNotes(wxCommandEvent &event);

    void Settings();
    void set_labels();
    void do_load_data();
    void PostItemSelectionHelper(const char *store_id, const char *product_id);
    int CalculateGridTotals();
    void CleanGridAfterOperationSaving();

    wxString m_sale_code;
    wxString m_customer_code;
    wxString m_operation_note;
    wxString m_entity_code;
    bool m_entity_is_new;
    std::string m_last_added_customer_code; // empty: none waiting
    bool m_refresh_caller = false;
    bool m_is_modal = false;
    ModalFrameRunner m_modal;
    objects_t m_app_objects;
    NoteLineEntry m_entry;

  private:
    double vat_rate() const;
    void set_status(const wxString &text, int field = 0);
    void show_customer(const char *customer_id);
    // Loads the sale and what is left to return of it (the draft, with the
    // sale's customer); false, with the sale forgotten, when nothing is left
    // or the sale cannot be read.
    bool load_sale(const wxString &sale_id);
    // After a save refused on what the sale holds now: loads it again and
    // keeps the rows that still fit (the user's customer too), or empties the
    // window when nothing is left.
    void reload_sale();
    // Forgets the picked sale and its customer: nothing to return from.
    void drop_sale();
    // The line of the draft for the store product; null when none.
    inv_credit_note_line_s *draft_line(const std::string &store_product_id) const;
    // Fills a new credit note with the grid's lines and the header; false
    // when a line's product cannot be loaded.
    bool fill_credit_note(struct inv_credit_note_s *note);
    void open_sale_viewer(const wxString &title, const wxString &sale_id);

    wxDECLARE_EVENT_TABLE();
};

// The draft's line of a store product (its id as an integer); null when the
// registry holds no draft or the draft has no such line.
inv_credit_note_line_s *get_chosen_credit_note_line_aux(int store_product_id);
