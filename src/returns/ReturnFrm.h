#pragma once

// The return window: goods of an earlier purchase go back to their supplier.
// The user picks the purchase; the window offers only what of it has not been
// returned yet (the draft, kept in the registry under inv_debit_note_free);
// the lines entered are saved as a debit note with its receipt, the goods
// leaving the back room (moved there from the shop floor first where it lacks
// them). With a debit note's id the window shows that note read-only.
// What it does alike with the devolution window (picking, lines, totals, the
// note's text, saving) is the note form's, over a debit note.

#include <string>

#include <wx/string.h>

#include "foundation/registry/objects.h"
#include "returns/ReturnFrmDsgn.h"
#include "returns/note_form.h"
#include "widgets/modal_frame_runner.h"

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
    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnPressReceiptDetails(wxCommandEvent &event);
    void OnPressPurchaseOrIssueDetails(wxCommandEvent &event);

    void Settings();
    void set_labels();

    wxString m_supplier_code;
    wxString m_entity_code;
    bool m_entity_is_new;
    bool m_refresh_caller = false;
    bool m_is_modal = false;
    ModalFrameRunner m_modal;
    objects_t m_app_objects;
    NoteForm m_form;

  private:
    // Loads the purchase and what is left to return of it (the draft, with
    // the purchase's supplier); false, with the purchase forgotten, when
    // nothing is left or the purchase cannot be read.
    bool load_purchase(const wxString &purchase_id);
    // After a save refused on what the purchase holds now: loads it again and
    // keeps the rows that still fit, or empties the window when nothing is
    // left.
    void reload_purchase();
    // Forgets the purchase and its supplier: nothing to return from.
    void drop_purchase();
    void forget_supplier();

    wxDECLARE_EVENT_TABLE();
};
