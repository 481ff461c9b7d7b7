/*
 * Provides the base shared by the report menus. The constructor builds the designer buttons from
 * the entries, takes the global object registry and its business configuration, and binds the last
 * button to Cancel, the close box to OnBack and resizing to OnResize. Cancel goes through Close,
 * so both ways of leaving run OnBack. OnBack calls on_closing, destroys the window and pops the
 * form stack. Reports are built with new_report_info and opened with launch_report.
 */
#include "store_reports/ReportMenuFrm.h"

#include <cstdio>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/panel.h>

#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "dialogs/prompts.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "operations/document_dates.h"
#include "reports/AllProductsRpt.h"
#include "reports/AllProductsRptImpl.h"
#include "store_reports/store_report_labels.h"
#include "store_reports/store_report_rules.h"
#include "widgets/window_icon.h"

ReportMenuFrm::ReportMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                             const wxPoint &pos, const wxSize &size,
                             std::initializer_list<report_menu_entry> entries,
                             report_menu_style style)
    : ReportMenuFrmDsgn(parent, id, title, pos, size, entries, style),
      m_app_objects(get_global_app_objects()), m_bizcfg(objects_get<&bizcfg_free>(m_app_objects)) {
    set_icon_of_top_window(this);
    // Only stretched menus get a minimum size, which stops their stretched buttons from
    // collapsing.
    if (style == report_menu_style::stretched) SetMinSize(wxSize(400, 300));
    do_layout();
    // Every menu must keep Cancel as its last entry, because this binding takes buttons.back().
    buttons.back()->Bind(wxEVT_BUTTON, &ReportMenuFrm::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &ReportMenuFrm::OnBack, this);
    Bind(wxEVT_SIZE, &ReportMenuFrm::OnResize, this);
}

void ReportMenuFrm::OnCancel(wxCommandEvent &event) {
    // Closing through the close event sends Cancel down the same OnBack path as the close box.
    Close(false);
    event.Skip();
}

void ReportMenuFrm::OnBack(wxCloseEvent &event) {
    // The subclass cleanup runs first, while the window and its registry are still intact. Only
    // then is the window destroyed and the menu below shown again.
    on_closing();
    Destroy();
    frm_mngr_back();
    event.Skip();
}

void ReportMenuFrm::OnResize(wxSizeEvent &event) {
    // Keeps the button panel filling the client area as the frame is resized.
    panel->SetSize(GetClientSize());
    event.Skip();
}

void ReportMenuFrm::NavigationHelper(wxFrame *frame, int button_id) {
    open_from_menu(this, frame, button_id);
}

report_info_bean_t ReportMenuFrm::new_report_info(int menu_bits, bool beside, const char *menu_name,
                                                  int line) {
    // The beside flag is stored as 1/0. launch_report reads it back to choose how to open the
    // window.
    report_info_bean_t info = report_info_bean_alloc(menu_bits, beside ? 1 : 0, 0, 0);
    // A failed allocation is logged with the menu name and line, and null is still returned to the
    // caller.
    if (info == nullptr)
        fprintf(stderr, " !report_info_bean [file %s, line %d]\nErr\n", menu_name, line);
    return info;
}

void ReportMenuFrm::launch_report(const wxString &title, report_info_bean_t info, int button_id) {
    // A report opened beside the menu is just shown, not pushed on the form stack. Otherwise
    // NavigationHelper hides the menu until the report closes.
    const bool beside = report_info_bean_is_previous_frame_visible(info) != 0;
    auto *report = new AllProductsRptImpl(nullptr, wxID_ANY, title, wxDefaultPosition,
                                          REPORT_FRAME_SIZE, wxDEFAULT_FRAME_STYLE, info);
    if (beside)
        report->Show();
    else
        NavigationHelper(report, button_id);
}

std::string ReportMenuFrm::ask_report_day() {
    const char *business_day = bizcfg_get_transaction_date(m_bizcfg);
    const wxString answer = ShowPickDateDlg(this, wxString::FromUTF8(LABEL_REPORTS_PICK_DATE),
                                            wxString::FromUTF8(LABEL_REPORTS_DATE_CAPTION),
                                            wxString::FromUTF8(business_day ? business_day : ""));
    // An answer that document_iso_date cannot read falls back to the business date in ISO form, or
    // to today when there is none.
    if (std::optional<std::string> day = document_iso_date(answer.utf8_string())) return *day;
    const char *iso = bizcfg_get_transaction_date_iso_dashes(m_bizcfg);
    return iso ? iso : today();
}

std::string ReportMenuFrm::months_ago(int months) {
    return (wxDateTime::Now() - wxDateSpan::Months(months)).FormatISODate().utf8_string();
}

std::string ReportMenuFrm::today() {
    return wxDateTime::Now().FormatISODate().utf8_string();
}

std::string ReportMenuFrm::store_id() const {
    const char *id = credentials_get_user_store_id(objects_get_credentials(m_app_objects));
    // Gives "" when the credentials carry no store id.
    return id ? id : "";
}
