#pragma once

// The read-only view of one saved consigned operation, a settlement ("I") or
// a return ("R"): supplier, interval, units processed, amount (gross, or
// gross - debit notes = net), and its lines with units. "&Ver Consolidado"
// shows the lines grouped by product and document in the confirmation window,
// which can export them; a tool lists the debit notes a settlement applied.
// It writes nothing.
//
// Shown on the form stack (closing it pops the stack) or through ShowModal,
// which always gives wxID_CANCEL; the caller then deletes it. The loaded
// operation sits in the registry under inv_consigned_free while the view
// lives, so one view is open at a time.

#include <wx/string.h>

#include "consignment/ConsignedSummaryDsgn.h"
#include "foundation/registry/objects.h"
#include "widgets/list_interfaces.h"
#include "widgets/modal_frame_runner.h"

class ConsigneeFrm : public ConsignedSummaryDsgn, public IFrameAsModal {
  public:
    ConsigneeFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style, bool is_issue, const wxString &entity_code);
    ~ConsigneeFrm() override;

    int ShowModal() override;
    bool isModal() override { return m_is_modal; }

    void OnOk(wxCommandEvent &event);
    void OnPressShowDebitNotes(wxCommandEvent &event);

  private:
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void show_operation();

    recordset_t m_zorvintal = nullptr;
    bool m_is_issue;
    bool m_is_modal = false;
    wxString m_entity_code;
    wxString m_supplier_code;
    objects_t m_app_objects;
    ModalFrameRunner m_modal;
};
