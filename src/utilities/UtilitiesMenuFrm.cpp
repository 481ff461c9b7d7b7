/*
 * Serves the utilities menu: it opens the SQL file window, runs a select typed into a note in a
 * report window, and backs up a local database. The select and the backup check for an
 * administrator each time they run; opening the SQL file window does not, as that window checks
 * when it runs a file. Closing goes through OnBack, which destroys the window and calls
 * frm_mngr_back.
 */
#include "utilities/UtilitiesMenuFrm.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "operations/maintenance/contr_maintenance.h"
#include "reports/AllProductsRpt.h"
#include "reports/AllProductsRptImpl.h"
#include "utilities/RunQueryFrm.h"
#include "utilities/utilities_labels.h"
#include "utilities/utilities_rules.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/window_icon.h"

// The style argument is dropped; the design base gets only the position and size.
UtilitiesMenuFrm::UtilitiesMenuFrm(wxWindow *parent, int id, const wxString &title,
                                   const wxPoint &pos, const wxSize &size, long /*style*/)
    : UtilitiesMenuFrmDsgn(parent, id, title, pos, size), m_app_objects(get_global_app_objects()) {
    set_properties();
    do_layout();
    btnRunQuery->SetFocus();
    Bind(wxEVT_BUTTON, &UtilitiesMenuFrm::GoRunQuery, this, wxID_RUN_QUERY);
    Bind(wxEVT_BUTTON, &UtilitiesMenuFrm::GoRunSelect, this, wxID_RUN_SELECT);
    Bind(wxEVT_BUTTON, &UtilitiesMenuFrm::GoDoSqliteDBBackup, this, wxID_BACKUP_SQLITE_DB);
    Bind(wxEVT_BUTTON, &UtilitiesMenuFrm::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &UtilitiesMenuFrm::OnBack, this);
    Bind(wxEVT_SIZE, &UtilitiesMenuFrm::OnResize, this);
}

void UtilitiesMenuFrm::set_properties() {
    set_icon_of_top_window(this);
    credentials_t cred = objects_get_credentials(m_app_objects);
    // Only an administrator gets the backup button enabled; its handler checks again.
    btnBackup->Enable(utilities_user_is_admin(cred));
    show_connected_user(this, cred);
}

// Shows the error box itself, so callers only return on false.
bool UtilitiesMenuFrm::check_admin() {
    if (utilities_user_is_admin(objects_get_credentials(m_app_objects))) return true;
    show_error_box(this, MSG_UTILITIES_ONLY_ADMIN);
    return false;
}

void UtilitiesMenuFrm::GoRunQuery(wxCommandEvent &event) {
    // open_from_menu also gets the pressed button's id.
    open_from_menu(this,
                   new RunQueryFrm(nullptr, wxID_ANY, _("Execute"), wxPoint(50, 50),
                                   wxSize(340, 450), wxDEFAULT_FRAME_STYLE),
                   event.GetId());
    event.Skip();
}

void UtilitiesMenuFrm::GoRunSelect(wxCommandEvent &event) {
    event.Skip();
    if (!check_admin()) return;
    MTextArea note(this, wxID_ANY, wxString::Format("%s:Nota", "Utilidades del Sistema"),
                   wxEmptyString, 255, wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE);
    // Only OK runs the typed text; a cancelled note drops it.
    if (note.ShowModal() == wxID_OK) RunSelect(note.GetValue());
}

// Checks the administrator again because it can be called without GoRunSelect; returns the shown
// report window, or null when the user or the text was refused.
wxFrame *UtilitiesMenuFrm::RunSelect(const wxString &sql) {
    if (!check_admin()) return nullptr;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    const std::string text = sql.utf8_string();
    // run_select_refusal gives the message to show when the text may not run; nullopt lets it
    // through.
    if (const std::optional<std::string> refusal = run_select_refusal(conn, text.c_str())) {
        show_error_box(this, refusal->c_str());
        return nullptr;
    }
    report_info_bean_t info = report_info_bean_alloc(0, 1, 0, 0);
    if (info == nullptr)
        fprintf(stderr, " !report_info_bean [file %s, line %d]\nErr\n", "UtilitiesMenuFrm",
                __LINE__);
    report_info_bean_set_sql_select(info, text.c_str());
    // The report loads its rows as it is made: only then may the query run.
    read_only_scope read_only(conn);
    // The read-only scope above lasts until RunSelect returns, so it covers this construction,
    // where the rows load.
    auto *report = new AllProductsRptImpl(nullptr, wxID_ANY, _("Run Select"), wxDefaultPosition,
                                          REPORT_FRAME_SIZE, wxDEFAULT_FRAME_STYLE, info);
    report->Show();
    return report;
}

void UtilitiesMenuFrm::GoDoSqliteDBBackup(wxCommandEvent &event) {
    event.Skip();
    if (!check_admin()) return;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // A server-based connection returns silently; only a local database is backed up here.
    if (connection_params_is_server_based(conn)) return;
    buffer_t name = buffer_alloc(128);
    const char *path = contr_maintenance_get_backup_name(name);
    bool go_on = true;
    // A null name skips the question; a name the audit trail already records asks whether to
    // overwrite, and only Yes goes on.
    if (path && contr_maintenance_get_audit_trail_trace(conn, path)) {
        wxMessageDialog question(
            this,
            wxString::Format("desea %s backup %s?", "sobreescribir", wxString::FromUTF8(path)),
            "Confirmacion", wxYES_NO | wxCANCEL | wxICON_QUESTION);
        go_on = question.ShowModal() == wxID_YES;
    }
    // path is read only before this point, so the buffer is freed before the backup runs.
    buffer_free(name);
    if (!go_on) return;
    Err error = 0;
    // Success shows an information box; failure shows the last error the application kept.
    if (contr_maintenance_make_backup(
            conn, credentials_get_user_id(objects_get_credentials(m_app_objects)), nullptr, &error))
        wxMessageBox("Backup", "Termino", wxOK | wxICON_INFORMATION, this);
    else
        show_last_error(this);
}

void UtilitiesMenuFrm::OnCancel(wxCommandEvent &event) {
    Close(true);
    event.Skip();
}

void UtilitiesMenuFrm::OnBack(wxCloseEvent &event) {
    Destroy();
    frm_mngr_back();
    event.Skip();
}

void UtilitiesMenuFrm::OnResize(wxSizeEvent &event) {
    // Keeps the panel filling the client area; Skip lets the frame's default size handling run
    // too.
    panel->SetSize(GetClientSize());
    event.Skip();
}
