/*
 * Runs the confirmation summary of a consigned operation as a modal frame. The constructor fills
 * the heading from the caller's texts and totals, shows the caller's record set in the grid, and
 * binds the buttons and three tools. OK and the "new" tool share OnOk, and Cancel and the "cancel"
 * tool share OnCancel. Both handlers end by closing, and the close handler hides the frame and
 * ends the modal run. ShowModal then reports whether OnOk got through.
 */
#include "consignment/ConsigneeIssueDlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include "consignment/consignment_labels.h"
#include "consignment/consignment_rules.h"

ConsigneeIssueDlg::ConsigneeIssueDlg(wxWindow *parent, int id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size, long,
                                     const wxString &supplierName, const wxString &fromTxt,
                                     const wxString &toTxt, recordset_t ors,
                                     int total_consigned_items, int total_sold_items,
                                     long long total_cents, long long debit_notes_cents)
    : ConsignedSummaryDsgn(parent, id, title, pos, size, wxID_OK_MIM, wxID_BACK_MIM,
                           LABEL_GENERATE_ISSUE, "&Cancel", "# Items vendidos", 2),
      m_zorvintal(ors) {
    // The tool bar is made before do_layout so the frame's size takes it into account.
    make_toolbar({{wxID_TOOL_NEW, "new", wxART_NEW},
                  {wxID_TOOL_PDF, "pdf", wxART_FILE_SAVE_AS},
                  {wxID_TOOL_CANCEL, "cancel", wxART_GO_BACK}});
    // "pdf" stays off until SetShowConfirmDialog(false) turns it on.
    toolbar->EnableTool(wxID_TOOL_PDF, false);
    lblSupplier->SetLabel(supplierName);
    lblFromValue->SetLabel(fromTxt);
    lblToValue->SetLabel(toTxt);
    // With 12 consigned and 7 sold, the label reads "12/7 consig./vend.".
    lblTotal->SetLabel(
        wxString::Format(LABEL_CONSIGNED_SOLD_COUNT, total_consigned_items, total_sold_items));
    lblTotalAmount1->SetLabel(consigned_amount_text(total_cents, debit_notes_cents));
    show_rows(ors);
    set_properties();
    do_layout();

    Bind(wxEVT_BUTTON, &ConsigneeIssueDlg::OnOk, this, wxID_OK_MIM);
    Bind(wxEVT_BUTTON, &ConsigneeIssueDlg::OnCancel, this, wxID_BACK_MIM);
    Bind(wxEVT_TOOL, &ConsigneeIssueDlg::OnOk, this, wxID_TOOL_NEW);
    Bind(wxEVT_TOOL, &ConsigneeIssueDlg::OnSaveAs, this, wxID_TOOL_PDF);
    Bind(wxEVT_TOOL, &ConsigneeIssueDlg::OnCancel, this, wxID_TOOL_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &ConsigneeIssueDlg::OnBack, this);
}

void ConsigneeIssueDlg::SetTotalLabel(const wxString &label) {
    lblTotal->SetLabel(label);
    // Layout refits the heading row to a label that may be longer than the one it replaces.
    Layout();
}

void ConsigneeIssueDlg::SetOkLabel(const wxString &label) {
    btnOk->SetLabel(label);
    Layout();
}

void ConsigneeIssueDlg::SetShowConfirmDialog(bool confirm) {
    m_confirm_dialog = confirm;
    // The two tools are never on together: "new" follows the question and "pdf" its absence.
    toolbar->EnableTool(wxID_TOOL_NEW, confirm);
    toolbar->EnableTool(wxID_TOOL_PDF, !confirm);
}

int ConsigneeIssueDlg::ShowModal() {
    m_is_modal = true;
    m_modal.Run(this);
    // m_return_ok is set only by OnOk, so Cancel, the "cancel" tool and the close box all give
    // wxID_CANCEL.
    return m_return_ok ? wxID_OK : wxID_CANCEL;
}

void ConsigneeIssueDlg::OnOk(wxCommandEvent &event) {
    event.Skip();
    if (m_confirm_dialog) {
        const char *operation = m_operation_calling == invISSUE_OPERATION ? LABEL_ISSUE_OPERATION
                                                                          : LABEL_RETURN_OPERATION;
        wxMessageDialog question(this, wxString::Format("Confirmar %s?", operation), "velmorasti",
                                 wxYES_NO | wxICON_QUESTION);
        // Answering No leaves the dialog open and the result unset.
        if (question.ShowModal() != wxID_YES) return;
    }
    // The flag is set before Close, so ShowModal sees it once the modal run ends.
    m_return_ok = true;
    Close(true);
}

void ConsigneeIssueDlg::OnCancel(wxCommandEvent &event) {
    event.Skip();
    Close(true);
}

// The caller deletes the window once ShowModal has returned: it is hidden
// here, not destroyed, so that it is destroyed once.
void ConsigneeIssueDlg::OnBack(wxCloseEvent &) {
    Hide();
    m_modal.End(0);
}

void ConsigneeIssueDlg::ExportTo(const wxString &path) {
    // Without a record set nothing is written. Values are separated by "|" even under a .csv name.
    if (m_zorvintal) recordset_dump_to_file(m_zorvintal, "|", path.utf8_str());
}

void ConsigneeIssueDlg::OnSaveAs(wxCommandEvent &event) {
    event.Skip();
    wxFileDialog dialog(this, "Export File As?", wxEmptyString, "tendalux-output.csv",
                        "Comma Separated Files|*.csv", wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    // The file dialog itself asks before an existing file is overwritten; a cancelled dialog
    // exports nothing.
    if (dialog.ShowModal() == wxID_OK) ExportTo(dialog.GetPath());
}
