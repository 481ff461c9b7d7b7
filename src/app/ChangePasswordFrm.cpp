/*
 * Implements the password change window. The constructor builds three password fields, the OK and
 * Cancel buttons and a one-field status bar on a single panel. The creator then runs
 * set_properties and do_layout. OnOK checks the typed current password by hashing it with the
 * user's stored salt. It then checks the new password and its confirmation, writes a fresh salt,
 * digest and cleared flag into the user record and saves it; if the save fails it puts the old
 * values back. Every close, OK's included, ends in OnBack, which destroys the window and pops the
 * form stack. The local secret and scoped_buffer types zero typed passwords and digests when their
 * scope ends.
 */
#include "app/ChangePasswordFrm.h"

#include <algorithm>
#include <string>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "widgets/inventory_labels.h"
#include "entities/app_object_macros.h"
#include "entities/users/login_checks.h"
#include "entities/users/password_digest.h"
#include "foundation/text/buffer.h"
#include "widgets/enter_key.h"
#include "widgets/fit_to_texts.h"

namespace {

// Applied to each of the three fields in set_properties, so no typed password is longer than 16
// characters.
constexpr int FIELD_MAX_LENGTH = 16;

// What the status bar says of a change refused.
const char *const CURRENT_IS_WRONG = "Actual pwd is incorrect";
// These four texts also go to fit_to_texts in do_layout, so the frame is sized with the refusals
// in mind.
const char *const NEW_IS_EMPTY = "New pwd must not be empty";
const char *const NEW_IS_THE_CURRENT = "New pwd must be different from actual pwd";
const char *const CONFIRMATION_DIFFERS = "New pwd does not match";

// A text that is wiped when it goes.
struct secret {
    // A UTF-8 copy of the typed text; the destructor overwrites each of its characters with '\0'
    // before the string releases it.
    std::string text;
    explicit secret(const wxString &typed) : text(typed.utf8_string()) {}
    // A null value gives an empty text rather than constructing a std::string from null.
    explicit secret(const char *value) : text(value ? value : "") {}
    ~secret() { std::fill(text.begin(), text.end(), '\0'); }
    // Copying is deleted so that no second, unwiped copy of a password can be made from one of
    // these.
    secret(const secret &) = delete;
    secret &operator=(const secret &) = delete;
};

// Owns a buffer from buffer_alloc of DEFAULT_ARRAY_SIZE, which the credential helpers write their
// salt or digest into.
struct scoped_buffer {
    buffer_t buf = buffer_alloc(DEFAULT_ARRAY_SIZE);
    scoped_buffer() = default;
    ~scoped_buffer() {
        // Zeroes only when the buffer exists and holds bytes; buffer_free is called either way.
        if (buf && buffer_len(buf) > 0) std::fill_n(buffer_ptr(buf), buffer_len(buf), '\0');
        buffer_free(buf);
    }
    scoped_buffer(const scoped_buffer &) = delete;
    scoped_buffer &operator=(const scoped_buffer &) = delete;
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ChangePasswordFrm, wxFrame)
    EVT_BUTTON(wxID_OK, ChangePasswordFrm::OnOK)
    EVT_BUTTON(wxID_CANCEL, ChangePasswordFrm::OnCancel)
    EVT_CLOSE(ChangePasswordFrm::OnBack)
wxEND_EVENT_TABLE()
    // clang-format on

    ChangePasswordFrm::ChangePasswordFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                         const wxPoint &pos, const wxSize &size, long)
    : wxFrame(parent, id, title, pos, size,
              wxCAPTION | wxTAB_TRAVERSAL | wxSYSTEM_MENU | wxCLOSE_BOX, "frame"),
      m_app_objects(get_global_app_objects()) {
    // The stored registry handle comes from get_global_app_objects; the style argument is ignored,
    // and the frame style is fixed in the initializer.
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    lblPrevious = new wxStaticText(panel, wxID_ANY, _("&previous"));
    txtPrevious = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxTE_PASSWORD);
    lblNew = new wxStaticText(panel, wxID_ANY, _("&new"));
    txtNew = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_PASSWORD);
    lblConfirm = new wxStaticText(panel, wxID_ANY, _("&confirm"));
    txtConfirm = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_PASSWORD);
    // The empty label with wxID_OK lets wxWidgets supply its stock OK label.
    btnOk = new wxButton(panel, wxID_OK, wxEmptyString);
    btnCancel = new wxButton(panel, wxID_CANCEL, wxString::FromUTF8(LABEL_CANCEL));
    // Field 0 of this bar is where OnOK writes each refusal.
    statusbar = CreateStatusBar(1, 0, wxID_ANY, "status_line");
    // Bound here, before set_properties and do_layout run, so Enter works however the creator
    // proceeds.
    enter_confirms_through(this, btnOk);
}

// Focus goes to the current-password field, the first one OnOK checks.
void ChangePasswordFrm::set_properties() {
    for (wxTextCtrl *field : {txtPrevious, txtNew, txtConfirm})
        field->SetMaxLength(FIELD_MAX_LENGTH);
    txtPrevious->SetFocus();
}

void ChangePasswordFrm::do_layout() {
    auto *frame_box = new wxBoxSizer(wxHORIZONTAL);
    // Two rows (the fields, then the buttons); the fields grid is three label/field pairs with
    // 15-pixel gaps, and the buttons share one row with a 5-pixel gap.
    auto *rows = new wxFlexGridSizer(2, 1, 15, 5);
    auto *fields = new wxFlexGridSizer(3, 2, 15, 15);
    auto *buttons_box = new wxBoxSizer(wxVERTICAL);
    auto *buttons = new wxGridSizer(1, 2, 0, 5);

    fields->Add(lblPrevious, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(txtPrevious, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    fields->Add(lblNew, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(txtNew, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    fields->Add(lblConfirm, 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(txtConfirm, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    // Only the field column grows, so the labels keep their natural width and the fields take any
    // extra width.
    fields->AddGrowableCol(1);
    buttons->Add(btnOk, 0, wxEXPAND);
    buttons->Add(btnCancel, 0, wxEXPAND);
    buttons_box->Add(buttons, 0, wxEXPAND);
    rows->Add(fields, 0, wxEXPAND | wxALL, 5);
    rows->Add(buttons_box, 0, wxEXPAND | wxALL, 5);
    rows->AddGrowableCol(0);
    panel->SetSizer(rows);

    frame_box->Add(panel, 1, wxEXPAND);
    SetSizer(frame_box);
    // Fit sizes the frame to its controls first; fit_to_texts then works from that size with the
    // status texts, and Layout applies the result.
    frame_box->Fit(this);
    fit_to_texts(this, {CURRENT_IS_WRONG, NEW_IS_EMPTY, NEW_IS_THE_CURRENT, CONFIRMATION_DIFFERS});
    Layout();
}

// Without a logged-in user the click does nothing: no status text and no change.
void ChangePasswordFrm::OnOK(wxCommandEvent &event) {
    credentials_t cred = objects_get_credentials(m_app_objects);
    inv_user_t user = credentials_get_logged_user(cred);
    if (!user) return;

    // One digest buffer serves both hashes: first the check of the current password, then the new
    // password's digest, which overwrites it.
    scoped_buffer digest;
    {
        // Scoped in this block so the typed current password is wiped as soon as the check is
        // done.
        const secret current(txtPrevious->GetValue());
        const char *hashed =
            credentials_helper_encrypt(INV_USER_GET_SALT(user), current.text.c_str(), digest.buf);
        if (!contr_maintenance_is_user_authenticated(inv_user_get_conn(user),
                                                     INV_USER_GET_USERNAME(user), hashed)) {
            statusbar->SetStatusText(CURRENT_IS_WRONG, 0);
            return;
        }
    }
    // The checks run in this order and the first failure wins: a wrong current password together
    // with an empty new one shows only "Actual pwd is incorrect". Each refusal leaves the fields
    // and the record as they were.
    if (txtNew->GetValue().empty()) {
        statusbar->SetStatusText(NEW_IS_EMPTY, 0);
        return;
    }
    // The texts are compared exactly, so "abc" against "abc" is refused while "abc" against "ABC"
    // passes.
    if (txtNew->GetValue() == txtPrevious->GetValue()) {
        statusbar->SetStatusText(NEW_IS_THE_CURRENT, 0);
        return;
    }
    if (txtConfirm->GetValue() != txtNew->GetValue()) {
        statusbar->SetStatusText(CONFIRMATION_DIFFERS, 0);
        return;
    }

    scoped_buffer salt;
    const secret confirmed(txtConfirm->GetValue());
    // If no salt can be made the click ends with no message and the record unchanged.
    if (!credentials_helper_make_salt(confirmed.text.c_str(), salt.buf)) return;
    // Kept to put back when the write fails, so that the record still matches
    // the stored password and the next attempt can be checked against it.
    const secret old_salt(INV_USER_GET_SALT(user));
    const secret old_digest(INV_USER_GET_HASHED_PASSWORD(user));
    // The flag is kept as a plain string, not a secret; an empty flag is put back as null below.
    const std::string old_flag = INV_USER_GET_CHANGE_PASSWORD_NEXT_LOGON(user);

    // The salt is set first, and the new digest is computed with that same new salt, so that the
    // pair stored together verifies.
    INV_USER_SET_SALT(user, buffer_ptr(salt.buf));
    const secret chosen(txtNew->GetValue());
    INV_USER_SET_HASHED_PASSWORD(
        user, credentials_helper_encrypt(buffer_ptr(salt.buf), chosen.text.c_str(), digest.buf));
    // "0" clears the change-at-next-logon flag as part of the same save.
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user, "0");
    // The save takes the edited user record and the id from the session's credentials; only when
    // it succeeds does the window close.
    if (!inv_user_save_password_change(user, credentials_get_user_id(cred))) {
        INV_USER_SET_SALT(user, old_salt.text.c_str());
        INV_USER_SET_HASHED_PASSWORD(user, old_digest.text.c_str());
        INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user,
                                                old_flag.empty() ? nullptr : old_flag.c_str());
        return;
    }
    // Cleared before Close so that OnBack does not empty the form stack: after a forced change
    // succeeds, the window waiting on the stack is shown.
    m_must_change_pwd = false;
    // Close(false) raises the close event, so OnBack does the destroying and stack handling for OK
    // too.
    Close(false);
    event.Skip();
}

void ChangePasswordFrm::OnCancel(wxCommandEvent &) {
    // Like OK, Cancel closes through OnBack, so cancelling a forced change empties the form stack.
    Close(false);
}

void ChangePasswordFrm::OnBack(wxCloseEvent &) {
    // In forced mode the form stack is flushed before the usual pop; in voluntary mode only the
    // pop runs, returning to the window that opened this one.
    Destroy();
    // Leaving a forced change without changing ends the program: every
    // stacked frame, the login window included, is closed.
    if (m_must_change_pwd) frm_mngr_flush();
    frm_mngr_back();
}
