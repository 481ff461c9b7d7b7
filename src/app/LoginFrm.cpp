/*
 * Runs the login window: it builds the fields over a picture panel, checks the typed name and
 * password against the users table, and on success hands control to the next window through the
 * form stack. A click on OK, or Enter in either field (posted as a click), runs
 * OnSubmitCredentials, which calls CheckCredentialsOk, load_user_credentials,
 * AppValidationOperations, AfterLoginMessages and set_last_user_on_configuration_file_helper in
 * that order, stopping at the first step that fails. Every step reads the connection, properties,
 * credentials and business settings from the one global app-objects registry. The credentials must
 * be loaded before the role check and the notices, because those read them back from the registry.
 */
#include "app/LoginFrm.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/ChangePasswordFrm.h"
#include "app/DateSelectionFrm.h"
#include "window_services/frm_mngr.h"
#include "window_services/icon_files.h"
#include "widgets/inventory_labels.h"
#include "entities/app_object_macros.h"
#include "entities/users/login_checks.h"
#include "entities/users/password_digest.h"
#include "foundation/config/cfgtools.h"
#include "foundation/config/file_object.h"
#include "foundation/records/sql_safe.h"
#include "foundation/settings/bizcfg.h"
#include "operations/cash/contr_cash.h"
#include "foundation/text/buffer.h"
#include "receipt/printing/contr_print.h"
#include "widgets/CustomImagePanel.h"
#include "widgets/fit_to_texts.h"

// A count above zero means some row with this name has enable=0.
#define QUERY_FOR_USR_DISABLED "select count(id) from users where username = ? and enable=0;"
// The bound name is the only parameter; the first column of the first row is the id.
#define QUERY_FOR_USR_FIELDS "select id from users where username = ?;"

namespace {

// Both text fields accept at most 16 characters.
constexpr int FIELD_MAX_LENGTH = 16;
// Passed to the configuration reader as the line size.
constexpr int CONFIG_LINE_SIZE = 1024;

// The first column of the first row of a query on one user name, or nothing.
std::optional<std::string> user_scalar(conn_t conn, const char *sql, const char *username) {
    // If allocation or the query fails, the result is nothing; an empty result also gives nothing,
    // because no column text is found.
    recordset_t rs = recordset_alloc();
    std::optional<std::string> value;
    if (rs && recordset_select_params(rs, sql, conn, {username}) == 0) {
        const char *text = record_column_value(recordset_first(rs), 1);
        // The text is copied into the std::string here, because it belongs to the recordset, which
        // is freed on the next line.
        if (text) value = text;
    }
    recordset_free(rs);
    return value;
}

// Owns a buffer for the length of a scope; its text is wiped before release.
struct scoped_buffer {
    // Holds the salt and the digest, so the text is zeroed before release; copying is deleted so
    // that two objects never free one buffer.
    buffer_t buf = buffer_alloc(DEFAULT_ARRAY_SIZE);
    ~scoped_buffer() {
        if (buf && buffer_len(buf) > 0) std::fill_n(buffer_ptr(buf), buffer_len(buf), '\0');
        buffer_free(buf);
    }
    scoped_buffer() = default;
    scoped_buffer(const scoped_buffer &) = delete;
    scoped_buffer &operator=(const scoped_buffer &) = delete;
};

conn_t registry_connection() {
    return objects_get<&connection_params_free>(get_global_app_objects());
}

void show_notice(const char *text) {
    wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(LABEL_INFORMATION),
                 wxOK | wxICON_INFORMATION);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(LoginFrm, wxFrame)
    EVT_BUTTON(wxID_CANCEL, LoginFrm::OnCancel)
    EVT_CLOSE(LoginFrm::OnBack)
    EVT_SIZE(LoginFrm::OnResize)
    EVT_SHOW(LoginFrm::OnShowOrHide)
    EVT_PAINT(LoginFrm::paintEvent)
wxEND_EVENT_TABLE()
    // clang-format on

    LoginFrm::LoginFrm(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame"),
      m_app_objects(get_global_app_objects()) {
    // Every widget is a child of this panel, not of the frame, so the picture is drawn behind
    // them.
    panel = new CustomImagePanel(this, ICON_LOGIN_PICTURE, wxBITMAP_TYPE_ANY);
    lblLogin = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(LABEL_LOGIN_LOGIN));
    txtLogin = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblPassword = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(LABEL_LOGIN_PASSWORD));
    txtPassword = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_PASSWORD);
    // An empty label with wxID_OK gives the toolkit's stock OK label.
    btnOk = new wxButton(panel, wxID_OK, wxEmptyString);
    btnCancel = new wxButton(panel, wxID_CANCEL, wxString::FromUTF8(LABEL_CANCEL));
    statusbar = CreateStatusBar(2, 0, wxID_ANY, "status_line");

    // Bound directly, without an id filter, so the synthetic click from OnKeyUpText (id 0) reaches
    // it as well.
    btnOk->Bind(wxEVT_BUTTON, &LoginFrm::OnSubmitCredentials, this);
    txtLogin->Bind(wxEVT_KEY_UP, &LoginFrm::OnKeyUpText, this);
    txtPassword->Bind(wxEVT_KEY_UP, &LoginFrm::OnKeyUpText, this);

    // Runs after every widget exists, because it sets field lengths and focus; the layout comes
    // last so that it measures the final texts.
    set_properties();
    do_layout();
}

void LoginFrm::set_properties() {
    properties_set_t props = objects_get<&properties_list_free>(m_app_objects);
    if (const char *icon_file = properties_list_get(props, "app-icon-name")) {
        wxLogNull quiet; // a missing icon leaves the toolkit's own
        wxIcon icon(wxString::FromUTF8(icon_file), wxBITMAP_TYPE_ANY);
        if (icon.IsOk()) SetIcon(icon);
    }
    txtLogin->SetMaxLength(FIELD_MAX_LENGTH);
    txtPassword->SetMaxLength(FIELD_MAX_LENGTH);

    statusbar->SetStatusText(wxString::FromUTF8(LABEL_LOGIN_WELCOME), 0);
    // Field 1 shows "PG" for a server-based connection and "sqlite3" otherwise.
    statusbar->SetStatusText(
        connection_params_is_server_based(registry_connection()) ? "PG" : "sqlite3", 1);

    if (const char *last = properties_list_get(props, "last_login_user")) {
        txtLogin->SetValue(wxString::FromUTF8(last));
        // When a user name is remembered, the cursor starts in the password field, so a returning
        // user only types the password.
        txtPassword->SetFocus();
    } else {
        txtLogin->SetFocus();
    }
}

void LoginFrm::do_layout() {
    // The sizer is the panel's: the widgets are its children, and the panel
    // fills the frame. The empty band at the left shows the picture.
    auto *outer = new wxBoxSizer(wxHORIZONTAL);
    auto *column = new wxBoxSizer(wxVERTICAL);
    // Two columns, with a 20 px vertical gap and a 5 px horizontal gap; column 1, which holds the
    // text fields, takes the extra width.
    auto *fields = new wxFlexGridSizer(2, 20, 5);
    auto *buttons_row = new wxBoxSizer(wxHORIZONTAL);
    // One row with two equal cells 5 px apart, so OK and Cancel have the same width.
    auto *buttons = new wxGridSizer(1, 2, 0, 5);

    fields->Add(lblLogin, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(txtLogin, 0, wxEXPAND);
    fields->Add(lblPassword, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(txtPassword, 0, wxEXPAND);
    fields->AddGrowableCol(1);
    buttons->Add(btnOk, 0, wxEXPAND);
    buttons->Add(btnCancel, 0, wxEXPAND);
    buttons_row->Add(buttons, 1, wxEXPAND);

    column->Add(120, 40); // keeps the fields below the picture's emblem
    column->Add(fields, 0, wxEXPAND);
    // A 20 px gap between the fields and the buttons.
    column->Add(1, 20);
    column->Add(buttons_row, 0, wxEXPAND);
    column->Add(1, 1);

    outer->Add(125, 1);
    outer->Add(10, 10);
    outer->Add(column, 1, wxALIGN_CENTER_VERTICAL);
    // A 15 px margin on the right.
    outer->Add(15, 1);
    panel->SetSizer(outer);
    // The texts are the four failure messages that CheckCredentialsOk can put in status field 0.
    fit_to_texts(this, {wxString::FromUTF8(LABEL_LOGIN_USER_MUST_NOT_BE_BLANK),
                        wxString::FromUTF8(LABEL_LOGIN_USER__IS_DISABLED),
                        wxString::FromUTF8(LABEL_LOGIN_PASSWORD_IS_INCORRECT),
                        wxString::FromUTF8(LABEL_LOGIN_USER_IS_INCORRECT)});
    // The panel is in no frame sizer, so it is sized by hand here and in OnResize.
    panel->SetSize(GetClientSize());
    Layout();
}

void LoginFrm::OnResize(wxSizeEvent &) {
    // Size events can come while panel is still nullptr.
    if (panel) panel->SetSize(GetClientSize());
}

void LoginFrm::OnShowOrHide(wxShowEvent &event) {
    // This runs on hide as well as on show; Skip lets the toolkit's own handling go on.
    if (txtPassword) txtPassword->Clear();
    event.Skip();
}

void LoginFrm::paintEvent(wxPaintEvent &) {
    wxPaintDC dc(this);
    // The text fields are left out; only the items drawn directly over the picture are refreshed.
    wxWindow *over_picture[] = {lblLogin, lblPassword, btnOk, btnCancel};
    // Redrawing these widgets draws the frame again around them. A paint
    // within the box that holds them is that echo (they are drawn with it):
    // refreshing them once more would redraw the window for as long as it is
    // shown.
    wxRect around;
    // Union of the four widget rectangles in client coordinates; Inflate(2) then widens it by 2 px
    // on each side to catch the echo paint.
    for (wxWindow *widget : over_picture)
        around.Union(wxRect(ScreenToClient(widget->GetScreenPosition()), widget->GetSize()));
    if (around.Inflate(2).Contains(GetUpdateRegion().GetBox())) return;
    for (wxWindow *widget : over_picture)
        widget->Refresh(true);
}

void LoginFrm::OnKeyUpText(wxKeyEvent &event) {
    // Keys other than Enter pass on, so normal editing keeps working.
    if (event.GetKeyCode() != WXK_RETURN) {
        event.Skip();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, 0);
    click.SetEventObject(btnOk);
    // Posted, not processed, so the login runs after this key handler has returned.
    wxPostEvent(btnOk, click);
}

void LoginFrm::OnCancel(wxCommandEvent &) {
    // Close(false) goes through EVT_CLOSE to OnBack.
    Close(false);
}

void LoginFrm::OnBack(wxCloseEvent &) {
    Destroy();
    frm_mngr_back();
}

void LoginFrm::OnMyCustomEventExecuteAsyncProcedure(MyAsyncCallbackEvent &event) {
    run_async_procedure(event, m_app_objects);
}

bool LoginFrm::CheckCredentialsOk(wxTextCtrl *login, wxTextCtrl *password) {
    // A blank name stops here, before any database query.
    if (login->GetValue().empty()) {
        statusbar->SetStatusText(wxString::FromUTF8(LABEL_LOGIN_USER_MUST_NOT_BE_BLANK), 0);
        return false;
    }
    const std::string username = login->GetValue().utf8_string();
    std::string typed = password->GetValue().utf8_string();
    conn_t conn = registry_connection();

    scoped_buffer salt;
    scoped_buffer digest;
    // Fills the salt buffer for a known name; an unknown name is never hashed.
    const bool known = contr_maintenance_check_valid_user(conn, username.c_str(), salt.buf);
    bool authenticated = false;
    if (known) {
        const char *hashed =
            credentials_helper_encrypt(buffer_ptr(salt.buf), typed.c_str(), digest.buf);
        authenticated = contr_maintenance_is_user_authenticated(conn, username.c_str(), hashed);
    }
    // Zeroes this copy of the password; the text control keeps its own text until the window
    // hides.
    std::fill(typed.begin(), typed.end(), '\0');

    if (authenticated) {
        statusbar->SetStatusText(wxString::FromUTF8(LABEL_LOGIN_WELCOME), 0);
        return true;
    }
    // The disabled query runs only for a known name that failed authentication; it only picks
    // which message to show.
    if (known && check_valid_user_is_disabled(conn, username.c_str())) {
        statusbar->SetStatusText(wxString::FromUTF8(LABEL_LOGIN_USER__IS_DISABLED), 0);
        // Not on Cancel, where one more Enter would end the program.
        password->SetFocus();
    } else if (known) {
        statusbar->SetStatusText(wxString::FromUTF8(LABEL_LOGIN_PASSWORD_IS_INCORRECT), 0);
        password->SetFocus();
    } else {
        statusbar->SetStatusText(wxString::FromUTF8(LABEL_LOGIN_USER_IS_INCORRECT), 0);
        // For an unknown name, focus goes back to the user field.
        login->SetFocus();
    }
    return false;
}

bool LoginFrm::AppValidationOperations() {
    credentials_t cred = objects_get_credentials(m_app_objects);
    // Passes when the user lacks cashier_executive, or when the program runs in retail-seller
    // mode.
    if (!credentials_has_role(cred, "cashier_executive") ||
        get_global_app_mode_is_retail_seller_mode())
        return true;
    wxMessageBox(wxString::FromUTF8(LABEL_ROLES_CASHIER_EXECUTIVE_JUST_FOR_RETAIL_SELLER),
                 wxString::FromUTF8(LABEL_ERROR), wxOK | wxICON_ERROR, this);
    // A forced close runs OnBack, which destroys the login window.
    Close(true);
    return false;
}

void LoginFrm::AfterLoginMessages() {
    credentials_t cred = objects_get_credentials(m_app_objects);
    // A cashier whose register is open on another machine gets a notice.
    if (credentials_has_role(cred, "cashier") &&
        contr_cash_check_pos_terminal_opened_on_another_machine(cred))
        show_notice(LABEL_CASHIER_REGISTER_OPENED_ON_ANOTHER_HOST);
    properties_set_t props = objects_get<&properties_list_free>(m_app_objects);
    // Shown only when printing is enabled and the printer does not report ready.
    if (contr_printing_is_printing_enabled(props) && !contr_printing_is_printer_ready(props))
        show_notice(LABEL_PRINTING_PRINTER_IS_NOT_READY);
    const char *outlet = properties_list_get(props, "retail_outlet_type");
    // Without the outlet-type property there is no check; for a non-kiosk type, a missing cashier
    // executive gets a notice.
    if (outlet && std::strncmp(outlet, "kiosk", 4) != 0 &&
        !contr_cash_check_cashier_executive_presence(cred))
        show_notice(LABEL_ROLE_CASHIER_EXECUTIVE_IS_NOT_ASSIGNED);
}

void LoginFrm::OnSubmitCredentials(wxCommandEvent &) {
    if (!CheckCredentialsOk(txtLogin, txtPassword)) return;
    // Must come before the two checks that follow, because they read these credentials from the
    // registry.
    load_user_credentials(txtLogin->GetValue(), txtPassword->GetValue());
    if (!AppValidationOperations()) return;
    AfterLoginMessages();
    // The name is saved only after every check has passed.
    set_last_user_on_configuration_file_helper(objects_get<&properties_list_free>(m_app_objects),
                                               txtLogin->GetValue().utf8_string().c_str());

    // From the second login of a run on, the transaction date is already set.
    wxFrame *next =
        bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects))
            ? create_main_menu_frame()
            : new DateSelectionFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_PICK_DATE_TITLE),
                                   wxPoint(50, 50), wxSize(450, 340),
                                   wxCAPTION | wxTAB_TRAVERSAL | wxCLOSE_BOX);
    // Pushes the login onto the form stack, so that closing the next window brings it back.
    frm_mngr_add(this);

    credentials_t cred = objects_get_credentials(m_app_objects);
    // Any nonzero flag on the logged user forces the password change first.
    if (std::atoi(INV_USER_GET_CHANGE_PASSWORD_NEXT_LOGON(credentials_get_logged_user(cred))) !=
        0) {
        // The next window waits, hidden, under the password change.
        frm_mngr_add(next);
        auto *change = new ChangePasswordFrm(nullptr, wxID_ANY, "Chg Pwd forced");
        change->set_properties();
        change->do_layout();
        change->SetMustChangePassword(true);
        change->Show();
    } else {
        next->Show();
    }
    // Hiding fires OnShowOrHide, which clears the password field.
    Hide();
}

void load_user_credentials(const wxString &username, const wxString &) {
    objects_t objs = get_global_app_objects();
    conn_t conn = objects_get<&connection_params_free>(objs);
    const std::string name = username.utf8_string();
    // A name that is not found gives id -1, which is passed on as the text "-1".
    const std::string id = std::to_string(get_user_id(conn, name.c_str()));
    credentials_t cred = credentials_alloc(conn, name.c_str(), id.c_str(), nullptr);
    // If allocation fails, the earlier credentials stay registered.
    if (!cred) return;
    objects_set_credentials(objs, cred);
    credentials_loading_user(cred);
}

bool check_valid_user_is_disabled(conn_t conn, const char *username) {
    const auto count = user_scalar(conn, QUERY_FOR_USR_DISABLED, username);
    // A failed query gives no value and so false.
    return count && std::atoi(count->c_str()) > 0;
}

int get_user_id(conn_t conn, const char *username) {
    const auto id = user_scalar(conn, QUERY_FOR_USR_FIELDS, username);
    return id ? std::atoi(id->c_str()) : -1;
}

void set_last_user_on_configuration_file_helper(properties_set_t properties, const char *username) {
    const char *path = properties_list_get(properties, "config-file-fullname");
    // A missing path property or a null name writes nothing.
    if (!path || !username) return;
    file_object_t file = file_object_alloc(path);
    if (!file) return;
    // Writing back a file that could not be read would leave only this line.
    if (readcfg_read_file_settings(file, path, CONFIG_LINE_SIZE) != 0) {
        std::fprintf(stderr, "tendalux: %s could not be read; last_login_user not saved\n", path);
    } else {
        file_object_set_key_value(file, "last_login_user", username);
        // A failed write leaves the file as it was and is reported on stderr.
        if (!file_object_flush_file_content(file))
            std::fprintf(stderr, "tendalux: %s could not be written; last_login_user not saved\n",
                         path);
    }
    // Freed on both branches.
    file_object_free(file);
}
