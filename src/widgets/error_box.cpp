#include "widgets/error_box.h"

#include <wx/msgdlg.h>

#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "widgets/inventory_labels.h"

void show_error_box(wxWindow *parent, const char *text_utf8) {
    wxMessageBox(wxString::FromUTF8(text_utf8 ? text_utf8 : ""), wxString::FromUTF8(LABEL_ERROR),
                 wxOK | wxICON_INFORMATION, parent);
}

namespace {

// The last-error record's text and "(error N)", and clears the record; empty
// when it holds no error.
wxString take_last_error() {
    inv_error_bean_t bean = objects_get_error_bean(get_global_app_objects());
    const int number = inv_error_bean_get_number(bean);
    const char *description = inv_error_bean_get_description(bean);
    if (number == errNone && (description == nullptr || *description == '\0')) return {};
    wxString text = wxString::FromUTF8(description ? description : "");
    if (number != errNone) text += wxString::Format(" (error %d)", number);
    // Once told, the failure is over: a later refusal that records nothing
    // must not show this reason again.
    inv_error_bean_clear(bean);
    return text;
}

} // namespace

void show_last_error(wxWindow *parent) {
    const wxString text = take_last_error();
    if (text.empty()) return;
    wxMessageBox(text, wxString::FromUTF8(LABEL_ERROR), wxOK | wxICON_INFORMATION, parent);
}

bool show_last_error_offering_reload(wxWindow *parent, const char *question_utf8) {
    wxString text = take_last_error();
    if (!text.empty()) text += "\n\n";
    text += wxString::FromUTF8(question_utf8 ? question_utf8 : "");
    return wxMessageBox(text, wxString::FromUTF8(LABEL_ERROR), wxYES_NO | wxICON_QUESTION,
                        parent) == wxYES;
}
