#pragma once

// What the reports menus share: closing (Cancel or the close box pops the
// form stack, which shows the menu below again), and opening a report, either
// in place of the menu (the menu hides and waits on the form stack until the
// report closes) or beside it (the menu stays usable; the report lives until
// the user closes it).

#include <string>

#include "foundation/registry/objects.h"
#include "foundation/settings/bizcfg.h"
#include "reports/report_config_rules.h"
#include "store_reports/ReportMenuFrmDsgn.h"

class ReportMenuFrm : public ReportMenuFrmDsgn {
  public:
    ReportMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                  const wxSize &size, std::initializer_list<report_menu_entry> entries,
                  report_menu_style style);

    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);

  protected:
    // Hides the menu, shows `frame` and pushes the menu on the form stack; the
    // focus is on button `button_id` when the menu comes back.
    void NavigationHelper(wxFrame *frame, int button_id = wxID_NONE);
    // A report record with these menu entries, opened beside the menu or in
    // its place; on failure a line on the standard error naming `menu_name`,
    // and null (the report still opens, showing nothing).
    report_info_bean_t new_report_info(int menu_bits, bool beside, const char *menu_name, int line);
    // Opens the report window over `info` (taken over), beside the menu or in
    // its place as the record says.
    void launch_report(const wxString &title, report_info_bean_t info, int button_id);
    // Asks for a day, proposing the business date; the business date when the
    // answer is cancelled or not a date. ISO form.
    std::string ask_report_day();
    // "YYYY-MM-DD" of now minus `months` months, and of now.
    static std::string months_ago(int months);
    static std::string today();
    std::string store_id() const;
    // Run when the menu closes, before the form stack is popped.
    virtual void on_closing() {}

    objects_t m_app_objects;
    bizcfg_t m_bizcfg;
};
