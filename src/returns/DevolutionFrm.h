#pragma once

// The devolution window: a customer brings back goods of an earlier sale.
// The cashier picks the sale; the window offers only what of it has not been
// returned yet (the draft, kept in the registry under inv_credit_note_free);
// the lines entered are saved as a credit note with its receipt, the goods
// going back on the shop floor. The customer keeps the credit note for a
// later sale. With a credit note's id the window shows that note read-only.
// What it does alike with the return window (picking, lines, totals, the
// note's text, saving) is the note form's, over a credit note.
//
// It can also run modally, as a viewer for other windows: the opener creates
// it, runs ShowModal and deletes it once ShowModal returns.

#include <string>

#include <wx/string.h>

#include "foundation/registry/objects.h"
#include "returns/DevolutionFrmDsgn.h"
#include "returns/note_form.h"
#include "widgets/list_interfaces.h"
#include "widgets/modal_frame_runner.h"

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
    void OnPressCustomers(wxCommandEvent &event);
    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnShow(wxShowEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnCheckChange(wxCommandEvent &event);
    void OnPressReceiptDetails(wxCommandEvent &event);
    void OnPressSaleDetails(wxCommandEvent &event);
    void OnPressShowDebitNotes(wxCommandEvent &event);

    void Settings();
    void set_labels();

    wxString m_customer_code;
    wxString m_entity_code;
    bool m_entity_is_new;
    std::string m_last_added_customer_code; // empty: none waiting
    bool m_refresh_caller = false;
    bool m_is_modal = false;
    ModalFrameRunner m_modal;
    objects_t m_app_objects;
    NoteForm m_form;

  private:
    void set_status(const wxString &text, int field = 0);
    void show_customer(const char *customer_id);
    void forget_customer();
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

    wxDECLARE_EVENT_TABLE();
};
