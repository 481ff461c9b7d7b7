/*
 * Drives the user window. It loads or creates an inv_user record, stores it in the shared
 * registry, copies its fields into the form and writes them back on save through
 * contr_maintenance_save_user, together with the chosen role ids. Roles are picked in a
 * MultipleSelectionDlg fed by a multiple_selection_bean record kept in the same registry. That
 * record's validation procedure checks the chosen roles against the retail seller mode before OK
 * is let through. Each administrative handler re-checks the logged user's right first, and
 * forget_registry_objects removes only the records this window stored.
 */
#include "masterdata/UserFrm.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "dialogs/MultipleSelectionDlg.h"
#include "entities/app_object_macros.h"
#include "entities/users/inv_user.h"
#include "entities/users/login_checks.h"
#include "foundation/registry/app_context.h"
#include "masterdata/people_labels.h"
#include "masterdata/user_rules.h"
#include "operations/maintenance/contr_maintenance_people.h"
#include "widgets/error_box.h"
#include "widgets/fit_to_texts.h"
#include "widgets/window_texts.h"

// clang-format off
wxBEGIN_EVENT_TABLE(UserFrm, UserFrmDsgn)
    EVT_BUTTON(invID_RESET_USER_PASSWORD, UserFrm::OnPressResetPassword)
    EVT_BUTTON(wxID_ASSIGN_ROLES_USER, UserFrm::OnPressRoles)
    EVT_BUTTON(wxID_SAVE_USER, UserFrm::OnSave)
    EVT_BUTTON(wxID_CANCEL, UserFrm::OnCancel)
    EVT_SIZE(UserFrm::OnResize)
    EVT_CLOSE(UserFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// A red background marks a refused user name; white restores it once the name is accepted.
const wxColour k_refused_field("#FC0000");
const wxColour k_accepted_field("#FFFFFF");

// Null is false; so is any text atoi reads as 0, including non-numeric text such as "yes". "1"
// gives true.
bool flag_is_set(const char *value) {
    return value && std::atoi(value) != 0;
}

} // namespace

#define QUERY_FOR_ROLES "select mainset.id, mainset.name, mainset.description  from roles mainset"

multiple_selection_bean_t
user_frame_alloc_and_prepare_bean_for_ui(const std::string &bar_joined_ids) {
    multiple_selection_bean_t bean = multiple_selection_bean_alloc(LABEL_ROLES_SELECTION_TITLE);
    if (!bean) return nullptr;
    // The dialog lists id, name and description of every role.
    multiple_selection_bean_set_selecteds_sql_string(bean, QUERY_FOR_ROLES);
    multiple_selection_bean_set_validation_procedure(bean, proc_validate_roles_before_saving);
    for (const std::string &id : split_role_ids(bar_joined_ids))
        multiple_selection_bean_append_selected_id(bean, id.c_str());
    return bean;
}

void proc_validate_roles_before_saving(objects_t objects) {
    // The bean is read from the registry passed in, so only the record stored under
    // multiple_selection_bean_free is checked.
    multiple_selection_bean_t bean = objects_get<&multiple_selection_bean_free>(objects);
    if (!bean) return;
    // Null when the docking frame is not a MultipleSelectionDlg; the message box then has no
    // parent, and OK is not continued.
    auto *dialog =
        dynamic_cast<MultipleSelectionDlg *>(multiple_selection_bean_get_docking_frame(bean));
    // Role names are loaded only for this check and flushed right after. Only cashier,
    // cashier_executive and supervisor are tested.
    multiple_selection_bean_load_role_names(bean, objects_get<&connection_params_free>(objects));
    std::vector<std::string> chosen;
    for (const char *role : {"cashier", "cashier_executive", "supervisor"})
        if (multiple_selection_bean_check_role_have_been_selected(bean, role))
            chosen.emplace_back(role);
    multiple_selection_bean_flush_role_names(bean);

    // A null message means the choice is accepted under the current app mode.
    const char *refusal =
        role_choice_message(check_role_choice(chosen, get_global_app_mode_is_retail_seller_mode()));
    if (refusal) {
        std::fprintf(stderr, "%s\n", refusal);
        wxMessageBox(utf8(refusal), utf8(LABEL_ERROR), wxOK | wxICON_ERROR, dialog);
    } else if (dialog) {
        // Only an accepted choice lets the dialog finish its OK; a refusal leaves it open.
        dialog->OnOkValidationContinue();
    }
}

UserFrm::UserFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style, const wxString &entity_code)
    : UserFrmDsgn(parent, id, title, pos, size, style), m_app_objects(get_global_app_objects()) {
    // Set before Settings because set_properties reads m_entity_is_new to hide the reset button.
    m_entity_is_new = entity_code.empty();
    Settings(entity_code);
}

UserFrm::~UserFrm() {
    forget_registry_objects();
}

void UserFrm::Settings(const wxString &entity_code) {
    set_properties();
    set_labels();
    do_load_data(entity_code);
    // A new user gets no next-login option. For a stored user, set_properties has disabled the
    // box, and it is enabled here only while unticked, so a flag already set cannot be cleared
    // from this window.
    if (m_entity_is_new) {
        lblChgPwdNextLogon->Hide();
        chkChgPwdNextLogon->Hide();
    } else if (!chkChgPwdNextLogon->GetValue()) {
        chkChgPwdNextLogon->Enable();
    }
    // Disabling the buttons is not relied on alone: each handler also calls check_administrator.
    if (!contr_maintenance_may_administer_users(objects_get_credentials(m_app_objects))) {
        for (wxButton *button : {btnSave, btnResetPwd, btnRoles})
            button->Disable();
    }
    do_layout();
    // fit_to_texts is given the duplicate user name text that OnSave may put in the status bar.
    fit_to_texts(this, {utf8(LABEL_USER_USERNAME_IS_DUPLICATED)});
}

void UserFrm::set_labels() {
    lblFirstName->SetLabel(utf8(LABEL_USER_FIRST_NAME));
    lblLastName->SetLabel(utf8(LABEL_USER_LAST_NAME));
    lblUserName->SetLabel(utf8(LABEL_LOGIN_LOGIN));
    lblEnable->SetLabel(utf8(LABEL_ENABLED));
    btnSave->SetLabel(utf8(LABEL_SAVE));
    btnCancel->SetLabel(utf8(LABEL_CANCEL));
}

void UserFrm::do_load_data(const wxString &entity_code) {
    inv_user_t user = inv_user_alloc(objects_get<&connection_params_free>(m_app_objects));
    if (entity_code.empty()) {
        inv_user_set_new_instance(user);
    } else {
        inv_user_load(user, entity_code.utf8_string().c_str());
        // A stored user's name is read-only: the field is disabled, and OnSave writes the name
        // only for a new instance.
        txtUserName->Disable();
    }
    // The registry owns the user from here on; m_user only lets forget_registry_objects recognise
    // it later.
    m_user = objects_set<&inv_user_free>(m_app_objects, user);
    // ChangeValue fills the fields without raising text change events.
    txtFirstName->ChangeValue(utf8(INV_USER_FIRST_NAME(user)));
    txtLastName->ChangeValue(utf8(INV_USER_LAST_NAME(user)));
    txtUserName->ChangeValue(utf8(INV_USER_USERNAME(user)));
    chkChgPwdNextLogon->SetValue(flag_is_set(INV_USER_CHANGE_PASSWORD_NEXT_LOGON(user)));
    chkEnabled->SetValue(flag_is_set(INV_USER_ENABLE(user)));
}

bool UserFrm::isUsernameUnique(conn_t conn, const char *username) {
    // A null result means no user already has this name.
    return contr_maintenance_check_valid_user(conn, username, nullptr) == nullptr;
}

bool UserFrm::check_administrator() {
    if (contr_maintenance_may_administer_users(objects_get_credentials(m_app_objects))) return true;
    show_error_box(this, LABEL_USER_NOT_ADMINISTRATOR);
    return false;
}

void UserFrm::OnSave(wxCommandEvent &event) {
    // The checks run in order: rights, required fields, duplicate name, then the save itself. Each
    // failing step returns early and keeps what was typed.
    if (!check_administrator()) return;

    const user_missing_field missing = user_first_missing_field(
        txtFirstName->GetValue().utf8_string(), txtLastName->GetValue().utf8_string(),
        txtUserName->GetValue().utf8_string());
    if (missing != user_missing_field::none) {
        // The first missing field picks both the message and the control to focus; an empty last
        // name after a given first name focuses txtLastName.
        const auto [field, text] = missing == user_missing_field::first_name
                                       ? std::pair{txtFirstName, LABEL_USER_EMPTY_FIRST_NAME}
                                   : missing == user_missing_field::last_name
                                       ? std::pair{txtLastName, LABEL_USER_EMPTY_LAST_NAME}
                                       : std::pair{txtUserName, LABEL_USER_EMPTY_USERNAME};
        wxMessageBox(utf8(text), utf8(LABEL_USER_VALIDATION_TITLE), wxOK | wxICON_ERROR, this);
        field->SetFocus();
        return;
    }

    inv_user_t user = objects_get<&inv_user_free>(m_app_objects);
    const std::string username = txtUserName->GetValue().utf8_string();
    // Uniqueness is checked only for a new user, because a stored user's name cannot be edited.
    if (inv_user_is_new_instance(user)) {
        if (!isUsernameUnique(inv_user_get_conn(user), username.c_str())) {
            // A duplicate name is reported in the status bar and by painting the field red, with
            // no message box; Refresh makes the new colour show.
            statusbar->SetStatusText(utf8(LABEL_USER_USERNAME_IS_DUPLICATED), 0);
            txtUserName->SetFocus();
            txtUserName->SetBackgroundColour(k_refused_field);
            txtUserName->Refresh();
            return;
        }
        txtUserName->SetBackgroundColour(k_accepted_field);
        txtUserName->Refresh();
        INV_USER_SET_USERNAME(user, username.c_str());
    }
    INV_USER_SET_FIRST_NAME(user, txtFirstName->GetValue().utf8_string().c_str());
    INV_USER_SET_LAST_NAME(user, txtLastName->GetValue().utf8_string().c_str());
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user, chkChgPwdNextLogon->GetValue() ? "1" : "0");
    INV_USER_SET_ENABLE(user, chkEnabled->GetValue() ? "1" : "0");

    Err err = errNone;
    // The roles go as bar-joined ids; the text is empty if the roles dialog was never opened.
    if (!contr_maintenance_save_user(user, m_user_ascribed_roles.utf8_string().c_str(),
                                     objects_get_credentials(m_app_objects), &err)) {
        show_last_error(this);
        return;
    }

    const char *saved_id = INV_USER_ID(user);
    // The saved id is reformatted as a number; a null id yields "0".
    const wxString saved = wxString::Format("%d", saved_id ? std::atoi(saved_id) : 0);
    // The registry records are dropped before the opener is asked to reload, then Destroy and
    // frm_mngr_back hand control back.
    forget_registry_objects();
    ask_opener_to_reload(wxID_REDO, saved);
    Destroy();
    frm_mngr_back();
    event.Skip();
}

void UserFrm::OnPressResetPassword(wxCommandEvent &event) {
    if (!check_administrator()) return;
    inv_user_t user = objects_get<&inv_user_free>(m_app_objects);
    const wxString question =
        wxString::Format(utf8(LABEL_USER_RESET_PASSWORD_QUESTION), utf8(INV_USER_USERNAME(user)));
    if (wxMessageBox(question, wxEmptyString, wxYES_NO | wxICON_QUESTION, this) == wxYES) {
        Err err = errNone;
        if (contr_maintenance_reset_user_password(user, objects_get_credentials(m_app_objects),
                                                  &err)) {
            // After a reset the flag is ticked and locked, so the next save stores "1" for it.
            chkChgPwdNextLogon->SetValue(true);
            chkChgPwdNextLogon->Disable();
        } else {
            show_last_error(this);
        }
    }
    event.Skip();
}

void UserFrm::OnPressRoles(wxCommandEvent &event) {
    if (!check_administrator()) return;
    // Stored roles are loaded from the user only when nothing has been chosen yet. The copy kept
    // in m_user_previous_ascribed_roles lets OnBack tell whether the choice changed.
    if (m_user_ascribed_roles.empty() && !m_entity_is_new) {
        inv_user_t user = objects_get<&inv_user_free>(m_app_objects);
        buffer_t ids = buffer_alloc(DEFAULT_ARRAY_SIZE);
        if (inv_user_load_roles(user) && ids) {
            m_user_ascribed_roles =
                utf8(role_ids_with_bars(inv_user_get_ascribed_role_ids(user, ids)));
            m_user_previous_ascribed_roles = m_user_ascribed_roles;
        }
        // The buffer is freed whether or not the load worked.
        buffer_free(ids);
    }
    multiple_selection_bean_t bean = objects_get<&multiple_selection_bean_free>(m_app_objects);
    // The bean is built on first use and kept in the registry, so reopening the dialog reuses that
    // record instead of building another.
    if (!bean) {
        bean = user_frame_alloc_and_prepare_bean_for_ui(m_user_ascribed_roles.utf8_string());
        if (!bean) return;
        m_roles_selection = objects_set<&multiple_selection_bean_free>(m_app_objects, bean);
    }
    MultipleSelectionDlg dialog(this, wxID_ANY, utf8(multiple_selection_bean_get_title(bean)),
                                wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE, bean);
    // Cancel keeps the earlier choice.
    if (dialog.ShowModal() == wxID_OK) m_user_ascribed_roles = dialog.GetSelectedsIDs();
    dialog.Clean();
    event.Skip();
}

void UserFrm::OnBack(wxCloseEvent &) {
    // The window closes without asking when roles_choice_is_unsaved reports no pending change.
    // Otherwise only Yes closes it; No returns and keeps it open.
    if (roles_choice_is_unsaved(m_user_ascribed_roles.utf8_string(),
                                m_user_previous_ascribed_roles.utf8_string(), m_entity_is_new) &&
        wxMessageBox(utf8(LABEL_USER_ROLES_CHANGED_QUESTION), "Confirm",
                     wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
        return;
    forget_registry_objects();
    Destroy();
    frm_mngr_back();
}

void UserFrm::OnCancel(wxCommandEvent &event) {
    // Close(true) forces the close event, yet OnBack can still return on No without destroying the
    // window.
    Close(true);
    event.Skip();
}

void UserFrm::OnResize(wxSizeEvent &event) {
    panel->SetSize(GetClientSize());
    event.Skip();
}

void UserFrm::forget_registry_objects() {
    // Only what this window stored: a later window of the same kind replaces it.
    if (m_user && objects_get<&inv_user_free>(m_app_objects) == m_user)
        objects_delete(m_app_objects, &inv_user_free);
    // The pointers are cleared in every case, so a second call, such as the destructor's after a
    // save, deletes nothing.
    m_user = nullptr;
    if (m_roles_selection &&
        objects_get<&multiple_selection_bean_free>(m_app_objects) == m_roles_selection)
        objects_delete(m_app_objects, &multiple_selection_bean_free);
    m_roles_selection = nullptr;
}
