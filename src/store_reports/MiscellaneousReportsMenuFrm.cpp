/*
 * Builds the miscellaneous reports menu with four buttons and opens each report beside the menu.
 * Both credit note listings go through open_notes_report with a preset date range, and the card
 * payments report asks for a single day first. When the menu closes, on_closing frees the list UI
 * objects kept in the shared object registry.
 */
#include "store_reports/MiscellaneousReportsMenuFrm.h"

#include <wx/button.h>

#include "lists/list_ui_bean.h"
#include "store_reports/store_report_labels.h"
#include "store_reports/store_report_rules.h"

MiscellaneousReportsMenuFrm::MiscellaneousReportsMenuFrm(wxWindow *parent, wxWindowID id,
                                                         const wxString &title, const wxPoint &pos,
                                                         const wxSize &size, long /*style*/)
    : ReportMenuFrm(parent, id, title, pos, size,
                    {{wxID_ANY, LABEL_REPORTS_CREDIT_NOTES},
                     {wxID_ANY, LABEL_REPORTS_RECEIVED_CREDIT_NOTES},
                     {wxID_ANY, LABEL_REPORTS_CARD_PAYMENTS},
                     {wxID_ANY, LABEL_REPORTS_CANCEL}},
                    report_menu_style::stretched),
      btnCreditNotesRpt(buttons[0]), btnReceivedCreditNotesRpt(buttons[1]),
      btnPaymentsByCardRpt(buttons[2]), btnCancel(buttons[3]) {
    // Every entry was created with wxID_ANY, so each button is bound on itself. Binding on the
    // frame by id could not tell them apart. Cancel is bound by ReportMenuFrm as the last entry.
    btnCreditNotesRpt->Bind(wxEVT_BUTTON, &MiscellaneousReportsMenuFrm::GoCreditNotesListing, this);
    btnReceivedCreditNotesRpt->Bind(
        wxEVT_BUTTON, &MiscellaneousReportsMenuFrm::GoReceivedCreditNotesListing, this);
    btnPaymentsByCardRpt->Bind(wxEVT_BUTTON, &MiscellaneousReportsMenuFrm::GoPaymentsByCardReport,
                               this);
    // Focus starts on Cancel, so Enter on a fresh menu closes it rather than running a report.
    btnCancel->SetFocus();
}

void MiscellaneousReportsMenuFrm::on_closing() {
    // Runs from ReportMenuFrm::OnBack before the window is destroyed, so the registry entries are
    // released while the menu still owns m_app_objects.
    objects_delete(m_app_objects, &list_ui_bean_free);
}

void MiscellaneousReportsMenuFrm::open_notes_report(wxCommandEvent &event, const char *sql) {
    // The months setting, falling back to k_report_default_months. With 3, the range runs from
    // three months before today up to today.
    const int months =
        report_setting_number(m_bizcfg, SETTING_REPORT_MONTHS, k_report_default_months);
    report_info_bean_t info = new_report_info(invRPT_MENU_FILTER_BY_DATE_RANGE, true,
                                              "MiscellaneousReportsMenuFrm", __LINE__);
    report_info_bean_set_sql_select(info, sql);
    report_info_bean_set_start_date(info, months_ago(months).c_str());
    report_info_bean_set_end_date(info, today().c_str());
    // The record was built with beside = true, so launch_report shows this report next to the menu
    // instead of stacking it.
    launch_report(wxString::FromUTF8(LABEL_REPORTS_CREDIT_NOTES), info, event.GetId());
    // Skip lets the click keep propagating after the report is opened.
    event.Skip();
}

void MiscellaneousReportsMenuFrm::GoCreditNotesListing(wxCommandEvent &event) {
    open_notes_report(event, QUERY_CREDIT_NOTES_REPORT);
}

void MiscellaneousReportsMenuFrm::GoReceivedCreditNotesListing(wxCommandEvent &event) {
    open_notes_report(event, QUERY_RECEIVED_CREDIT_NOTES_REPORT);
}

// The supplier filter is not offered: the query joins no supplier, so the
// condition would break it.
void MiscellaneousReportsMenuFrm::GoPaymentsByCardReport(wxCommandEvent &event) {
    // ask_report_day always yields a day. A cancelled or unreadable answer falls back to the
    // business date, then to today.
    const std::string day = ask_report_day();
    // When no query can be built for the day, the report gets a null select rather than a partial
    // one.
    const std::optional<std::string> sql = card_payments_query(day.c_str());
    // Menu bits 0 give this report none of the filter menu entries.
    report_info_bean_t info = new_report_info(0, true, "MiscellaneousReportsMenuFrm", __LINE__);
    report_info_bean_set_sql_select(info, sql ? sql->c_str() : nullptr);
    launch_report(wxString::Format(wxString::FromUTF8(LABEL_REPORTS_CARD_PAYMENTS_TITLE),
                                   wxString::FromUTF8(day)),
                  info, event.GetId());
    event.Skip();
}
