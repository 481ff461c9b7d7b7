#pragma once

// The confirmation of a consigned operation, run modally: the summary of a
// new settlement or return (or, with the question off, of a saved one) over
// the caller's record set of its lines. OK (or the "new" tool) asks "Confirmar
// %s?" naming the operation and, on Yes, ends with wxID_OK; Cancel, the
// "cancel" tool and the close box end with wxID_CANCEL. Without the question
// OK ends at once and the "pdf" tool exports the rows ("|" after every value,
// hidden columns included) to a file the user names.
//
// Calling order: construct, call the setters the use needs, ShowModal, delete
// the window, then free the record set, which the window only reads.

#include "consignment/ConsignedSummaryDsgn.h"
#include "widgets/list_interfaces.h"
#include "widgets/modal_frame_runner.h"

enum inv_consignee_frm_enum { invRETURN_OPERATION = 0, invISSUE_OPERATION = 1 };

enum {
    wxID_BACK_MIM = 1001,
    wxID_OK_MIM = 1002,
    wxID_TOOL_NEW = 1003,
    wxID_TOOL_PDF = 1004,
    wxID_TOOL_CANCEL = 1005,
};

class ConsigneeIssueDlg : public ConsignedSummaryDsgn, public IFrameAsModal {
  public:
    // The count label reads "%d/%d consig./vend." with the two counts; the
    // amount the gross, or gross - debit notes = net when there are debit notes.
    ConsigneeIssueDlg(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                      const wxSize &size, long style, const wxString &supplierName,
                      const wxString &fromTxt, const wxString &toTxt, recordset_t ors,
                      int total_consigned_items, int total_sold_items, long long total_cents,
                      long long debit_notes_cents);

    void SetTotalLabel(const wxString &label);
    void SetOkLabel(const wxString &label);
    void SetOperationCalling(inv_consignee_frm_enum operation) { m_operation_calling = operation; }
    // True (the default) asks the question and offers "new"; false offers "pdf".
    void SetShowConfirmDialog(bool confirm);

    int ShowModal() override;
    bool isModal() override { return m_is_modal; }

    // The export, to a path of the caller's (the "pdf" tool asks the user for it).
    void ExportTo(const wxString &path);

  private:
    void OnOk(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnSaveAs(wxCommandEvent &event);

    inv_consignee_frm_enum m_operation_calling = invISSUE_OPERATION;
    bool m_confirm_dialog = true;
    bool m_return_ok = false;
    bool m_is_modal = false;
    recordset_t m_zorvintal;
    ModalFrameRunner m_modal;
};
