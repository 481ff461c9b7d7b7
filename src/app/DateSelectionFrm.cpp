/*
 * Implements the transaction-date window. The frame owns a nine-byte buffer holding the date as
 * eight digits and a terminator. The constructor fills it with today and builds the widgets, then
 * runs set_properties and do_layout itself. set_properties binds a date validator to that buffer
 * and caps it at today. Ok stores the buffer's date only when the validator accepts the field.
 * Cancel and the close box rewrite the buffer with today and store that. Either way
 * take_date_and_leave sets the business setting, may open the main menu, and destroys the window.
 */
#include "app/DateSelectionFrm.h"

#include <cstdlib>
#include <cstring>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "app/MainMenuFrm.h"
#include "window_services/frm_mngr.h"
#include "widgets/inventory_labels.h"
#include "app/tendalux.h"
#include "foundation/settings/bizcfg.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/fit_to_texts.h"
#include "widgets/window_icon.h"

namespace {
// Eight digits, YYYYMMDD, plus a terminator: 17 October 2011 is "20111017" followed by '\0'.
constexpr size_t DATE_BUFFER_SIZE = 9;

// The buffer is cleared first so byte 8 stays the terminator; exactly eight bytes of the formatted
// date are copied in.
void write_today(char *buffer) {
    const wxString today = wxDateTime::Today().Format("%Y%m%d");
    std::memset(buffer, 0, DATE_BUFFER_SIZE);
    std::memcpy(buffer, today.utf8_string().c_str(), 8);
}
} // namespace

// Placed at (50, 50), 450 by 340, with no parent; the caller shows it.
wxFrame *create_main_menu_frame() {
    return new MainMenuFrm(nullptr, wxID_ANY, wxString::FromUTF8(LABEL_MAIN_MENU_TITLE),
                           wxPoint(50, 50), wxSize(450, 340), wxDEFAULT_FRAME_STYLE);
}

// clang-format off
wxBEGIN_EVENT_TABLE(DateSelectionFrm, wxFrame)
    EVT_BUTTON(DateSelectionFrm::wxID_SET_ENTERED_DATE, DateSelectionFrm::OnAceptingDate)
    EVT_BUTTON(DateSelectionFrm::wxID_SET_TODAY, DateSelectionFrm::OnChosingTodayDate)
    EVT_CLOSE(DateSelectionFrm::OnClose)
wxEND_EVENT_TABLE()
    // clang-format on

    DateSelectionFrm::DateSelectionFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame"),
      m_app_objects(get_global_app_objects()) {
    // Zero-filled with calloc and released with std::free in the destructor, so the two must stay
    // paired.
    m_date_str_value = static_cast<char *>(std::calloc(DATE_BUFFER_SIZE, 1));
    write_today(m_date_str_value);

    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    lblDate = new wxStaticText(panel, wxID_ANY, "Enter Date");
    txtDate = new wxTextCtrl(panel, wxID_ANY, "20111017");
    lineBeforeButtons2 =
        new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxSize(180, 2), wxLI_HORIZONTAL);
    btnAdd = new wxButton(panel, wxID_SET_ENTERED_DATE, "&Ok");
    btnClean = new wxButton(panel, wxID_SET_TODAY, wxString::FromUTF8(LABEL_CANCEL));
    statusbar = CreateStatusBar(1, 0, wxID_ANY, "status_line");

    // Unlike the password window, this constructor runs set_properties and do_layout itself.
    set_properties();
    do_layout();
}

// The date is zeroed before the buffer is released.
DateSelectionFrm::~DateSelectionFrm() {
    std::memset(m_date_str_value, 0, DATE_BUFFER_SIZE);
    std::free(m_date_str_value);
}

void DateSelectionFrm::set_properties() {
    // The validator is bound to the frame's buffer; SetValidator gives the field its own copy, so
    // the upper bound must be set on this one before that call.
    CustomDateValidator validator(m_date_str_value);
    set_icon_of_top_window(this);
    lineBeforeButtons2->SetSize(wxSize(180, 2));
    SetTitle("Pick the transaction date");
    // The upper bound is today in ISO form (YYYY-MM-DD), so no date after today passes.
    validator.SetHigherBoundDate(wxDateTime::Today().FormatISODate().utf8_string().c_str());
    txtDate->SetValidator(validator);
    // Eight characters, the digits the buffer holds.
    txtDate->SetMaxLength(8);
    panel->InitDialog(); // the field shows the buffer: today
    // As the default button, Ok is what Enter triggers.
    btnAdd->SetDefault();
    txtDate->SetFocus();
}

void DateSelectionFrm::do_layout() {
    auto *frame_box = new wxBoxSizer(wxVERTICAL);
    auto *panel_box = new wxBoxSizer(wxVERTICAL);
    auto *rows = new wxFlexGridSizer(2, 1, 3, 0);
    auto *date_row = new wxFlexGridSizer(1, 2, 0, 10);
    auto *buttons = new wxFlexGridSizer(1, 2, 0, 0);

    date_row->Add(lblDate, 0, wxALIGN_CENTER_VERTICAL);
    date_row->Add(txtDate, 0, wxEXPAND);
    // The text field's column takes any extra width, and the label keeps its own.
    date_row->AddGrowableRow(0);
    date_row->AddGrowableCol(1);
    rows->Add(date_row, 1, wxEXPAND);
    rows->Add(lineBeforeButtons2, 0, wxEXPAND);
    // The window may be wider than its controls (its title): they stretch.
    rows->AddGrowableCol(0);
    buttons->Add(btnAdd, 1, wxEXPAND);
    buttons->Add(btnClean, 1, wxEXPAND);
    // Both button columns grow, so Ok and Cancel share the width equally.
    buttons->AddGrowableCol(0);
    buttons->AddGrowableCol(1);
    panel_box->Add(rows, 0, wxEXPAND | wxALL, 5);
    panel_box->Add(buttons, 0, wxEXPAND | wxALL, 5);
    panel->SetSizer(panel_box);

    frame_box->Add(panel, 1, wxEXPAND);
    SetSizer(frame_box);
    frame_box->Fit(this);
    // The invalid-date text is the one the status bar can show.
    fit_to_texts(this, {wxString::FromUTF8(LABEL_INVALID_DATE)});
    Layout();
}

void DateSelectionFrm::take_date_and_leave(bool open_menu) {
    // The date is stored through the business settings kept in the app registry before anything
    // else happens.
    bizcfg_set_transaction_date(objects_get<&bizcfg_free>(m_app_objects), m_date_str_value);
    if (open_menu)
        if (wxFrame *menu = create_main_menu_frame()) menu->Show();
    // The login window stays stacked under the main menu: no pop here.
    Destroy();
}

void DateSelectionFrm::OnAceptingDate(wxCommandEvent &) {
    wxValidator *validator = txtDate->GetValidator();
    // Without a validator, or when it refuses the field, the window stays with focus back on the
    // field and the invalid-date text in the status bar.
    if (validator && validator->Validate(this)) {
        take_date_and_leave(true);
        return;
    }
    txtDate->SetFocus();
    statusbar->SetStatusText(wxString::FromUTF8(LABEL_INVALID_DATE), 0);
}

void DateSelectionFrm::OnChosingTodayDate(wxCommandEvent &) {
    write_today(m_date_str_value);
    // When the form manager reports itself locked the date is still stored, but no main menu is
    // created.
    take_date_and_leave(!frm_mngr_get_is_locked());
}

void DateSelectionFrm::OnClose(wxCloseEvent &) {
    txtDate->SetValidator(wxDefaultValidator); // nothing is validated on the way out
    // Closing goes through the today path, so leaving the window always stores a transaction date;
    // the synthesised event carries the Today id, and the handler ignores it.
    wxCommandEvent today(wxEVT_BUTTON, wxID_SET_TODAY);
    OnChosingTodayDate(today);
}
