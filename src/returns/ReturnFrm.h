#pragma once

// The return window: goods of an earlier purchase go back to their supplier.
// The user picks the purchase; the window offers only what of it has not been
// returned yet (the draft, kept in the registry under inv_debit_note_free);
// the lines entered are saved as a debit note with its receipt, the goods
// leaving the back room (moved there from the shop floor first where it lacks
// them). With a debit note's id the window shows that note read-only.

#include <string>

#include <wx/string.h>

#include "foundation/registry/objects.h"
#include "returns/ReturnFrmDsgn.h"
#include "returns/note_lines.h"
#include "widgets/modal_frame_runner.h"

struct inv_debit_note_s;
struct inv_debit_note_line_s;

class ReturnFrm : public ReturnFrmDsgn {
  public:
    ReturnFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
              const wxSize &size, long style, const wxString &debit_note_id);
    ~ReturnFrm() override = default;

    // Runs the window in its own event loop, every other window disabled,
    // until it closes (it is then hidden, not destroyed); always gives
    // wxID_CANCEL.
    int ShowModal();

  protected:
    void OnPressReceipts(wxCommandEvent &event);
    void OnPressOperationNote(wxCommandEvent &event);
    void OnPressProducts(wxCommandEvent &event);
    void AddLineToGrid(wxCommandEvent &event);
    void OnClean(wxCommandEvent &event);
    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnShowError(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnPressReceiptDetails(wxCommandEvent &event);
    void OnPressPurchaseOrIssueDetails(wxCommandEvent &event);

    void Settings();
    void set_labels();
    void do_load_data();
    void PostItemSelectionHelper(const char *store_id, const char *product_id);
    int CalculateGridTotals();
    void CleanGridAfterOperationSaving();
    void MarkLinesWithoutEnoughStock(inv_debit_note_s *note);

    wxString m_purchase_code;
    wxString m_supplier_code;
    wxString m_operation_note;
    wxString m_entity_code;
    bool m_entity_is_new;
    bool m_refresh_caller = false;
    bool m_is_modal = false;
    ModalFrameRunner m_modal;
    objects_t m_app_objects;
    NoteLineEntry m_entry;

  private:
    // Loads the purchase and what is left to return of it (the draft, with
    // the purchase's supplier); false, with the purchase forgotten, when
    // nothing is left or the purchase cannot be read.
    bool load_purchase(const wxString &purchase_id);
    // After a save refused on what the purchase holds now: loads it again and
    // keeps the rows that still fit, or empties the window when nothing is
    // left.
    void reload_purchase();
    double vat_rate() const;
    void set_status(const wxString &text, int field = 0);
    // Fills a new debit note with the grid's lines and the header.
    bool fill_debit_note(inv_debit_note_s *note);

    wxDECLARE_EVENT_TABLE();
};

// The draft's line of a store product; null when the registry holds no draft
// or the draft has no such line.
inv_debit_note_line_s *get_chosen_debit_note_line_aux(int store_product_id);
