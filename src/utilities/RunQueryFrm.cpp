/*
 * Builds and runs the SQL file window: RunQueryFrmDsgn creates the widgets and sizers, and
 * RunQueryFrm binds the buttons and the close event. A path comes from the file dialog or is typed
 * in. OnRun checks that the user is an administrator, asks again for a file the audit trail
 * already records, runs the file, and writes the path's tail and the outcome to the status bar.
 * Closing goes through OnBack, which destroys the window and calls frm_mngr_back.
 */
#include "utilities/RunQueryFrm.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "operations/maintenance/contr_maintenance.h"
#include "utilities/utilities_labels.h"
#include "utilities/utilities_rules.h"
#include "widgets/error_box.h"
#include "widgets/window_icon.h"

// Unlike the operations browser, this frame passes on the style it is given.
RunQueryFrmDsgn::RunQueryFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    txtFileName = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 0, wxDefaultValidator, "text");
    txtFileName->SetMinSize(wxSize(400, -1));
    // The id wxID_FIND routes this button to OnSelectingFile.
    btnSearch =
        new wxBitmapButton(panel, wxID_FIND, wxArtProvider::GetBitmap(wxART_FIND, wxART_OTHER));
    btnSearch->SetSize(btnSearch->GetBestSize());
    bntOk = new wxButton(panel, wxID_OK, "&Ok");
    btnCancel = new wxButton(panel, wxID_CANCEL, "&Cancelar");
    // Field 0 shows the end of the path, field 1 the outcome.
    status = CreateStatusBar(2, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void RunQueryFrmDsgn::do_layout() {
    auto *file_row = new wxBoxSizer(wxHORIZONTAL);
    file_row->Add(txtFileName, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    file_row->Add(btnSearch, 0, wxALL, 5);
    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(bntOk, 0, wxALL, 5);
    buttons->Add(btnCancel, 0, wxALL, 5);
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(file_row, 0, wxEXPAND);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    panel->SetSizer(column);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    frame_sizer->Fit(this);
    Layout();
}

RunQueryFrm::RunQueryFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style)
    : RunQueryFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()) {
    set_icon_of_top_window(this);
    do_layout();
    btnSearch->SetFocus();
    Bind(wxEVT_BUTTON, &RunQueryFrm::OnSelectingFile, this, wxID_FIND);
    Bind(wxEVT_BUTTON, &RunQueryFrm::OnRun, this, wxID_OK);
    Bind(wxEVT_BUTTON, &RunQueryFrm::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &RunQueryFrm::OnBack, this);
}

void RunQueryFrm::OnSelectingFile(wxCommandEvent &event) {
    wxFileDialog dialog(this, "Open file", wxEmptyString, wxEmptyString, "Query Files|*.sql",
                        wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    // Clears the last run's path; a cancelled dialog keeps whatever was typed.
    status->SetStatusText(wxEmptyString, 0);
    if (dialog.ShowModal() == wxID_OK) txtFileName->SetValue(dialog.GetPath());
    event.Skip();
}

void RunQueryFrm::OnRun(wxCommandEvent &event) {
    event.Skip();
    status->SetStatusText(wxEmptyString, 0);
    // An empty field does nothing, not even an error.
    if (txtFileName->IsEmpty()) return;
    credentials_t cred = objects_get_credentials(m_app_objects);
    // Checked at run time, since the menu opens this window without an administrator check.
    if (!utilities_user_is_admin(cred)) {
        show_error_box(this, MSG_UTILITIES_ONLY_ADMIN);
        return;
    }
    wxString path = txtFileName->GetValue();
    // Trim(true) removes trailing whitespace only.
    path.Trim(true);
    const std::string file = path.utf8_string();
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // A file the audit trail already records must be confirmed; only Yes goes on, while No, Cancel
    // or closing the dialog abort.
    if (contr_maintenance_get_audit_trail_trace(conn, file.c_str())) {
        wxMessageDialog question(this, wxString::Format("ejecutar nuevamente %s?", path),
                                 "Confirmacion", wxYES_NO | wxCANCEL | wxICON_QUESTION);
        if (question.ShowModal() != wxID_YES) return;
    }
    Err error = 0;
    const bool done = contr_maintenance_process_query_file(conn, file.c_str(),
                                                           credentials_get_user_id(cred), &error);
    const wxString typed = txtFileName->GetValue();
    // The untrimmed text is shown, cut to its last 25 characters: a 40-character path shows
    // characters 16 to 40.
    status->SetStatusText(typed.length() > 25 ? typed.Right(25) : typed, 0);
    status->SetStatusText(done ? "EXITOSO" : "ERR", 1);
    // A success clears the field, so pressing Ok again does not rerun the file.
    if (done) txtFileName->Clear();
}

void RunQueryFrm::OnCancel(wxCommandEvent &event) {
    // Close(true) cannot be vetoed and ends in OnBack.
    Close(true);
    event.Skip();
}

void RunQueryFrm::OnBack(wxCloseEvent &event) {
    Destroy();
    frm_mngr_back();
    event.Skip();
}
