#pragma once

// The report window: every report of the program is a query shown here, read
// only, from a configuration record (report_config_rules.h) that the window
// takes over and frees. Its File menu prints and previews the rows (each
// printout with a copy of its own), sets the page up, exports them as a
// "|"-separated text file, and, as the record asks, narrows them to chosen
// suppliers or a date range, or disables the store products of chosen rows
// (administrators only). Closing it returns through the form stack unless the
// window that opened it stayed visible.
//
//   report_info_bean_t info = report_info_bean_alloc(invRPT_MENU_FILTER, 0, 0, 0);
//   report_info_bean_set_sql_select(info, sql);
//   auto *report = new AllProductsRptImpl(nullptr, wxID_ANY, title, wxDefaultPosition,
//                                         REPORT_FRAME_SIZE, wxDEFAULT_FRAME_STYLE, info);
//   Hide(); report->Show(); frm_mngr_add(this);

#include <string>

#include <wx/grid.h>

#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "reports/AllProductsRpt.h"

class QuickPrint;

class AllProductsRptImpl : public AllProductsRpt {
  public:
    // Takes `info` over. Loads the rows at once.
    AllProductsRptImpl(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style, report_info_bean_t info);
    ~AllProductsRptImpl() override;

    // The rows shown now; null after a failed or refused query.
    recordset_t GetRecords() const { return m_zorvintal; }

    void OnResize(wxSizeEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnSelectPopup(wxCommandEvent &event);
    void OnPrint(wxCommandEvent &event);
    void OnPrintPreview(wxCommandEvent &event);
    void OnPageSetup(wxCommandEvent &event);
    void OnChoosingFilter(wxCommandEvent &event);
    void OnDateRangeFilter(wxCommandEvent &event);
    void OnDisablingProducts(wxCommandEvent &event);
    void OnExportToCSV(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnAbout(wxCommandEvent &event);
    void OnCellRightClick(wxGridEvent &event);

  protected:
    // For a report window whose rows come from elsewhere (LoadRows): the
    // derived window's constructor calls Settings(), which loads them.
    struct deferred_load {};
    AllProductsRptImpl(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style, report_info_bean_t info, deferred_load);

    void Settings();
    // The rows for `filter` (empty, or the chosen suppliers' condition): the
    // record's query run as it is composed; null when there are none to show.
    virtual recordset_t LoadRows(const std::string &filter);
    // Reloads with the chosen suppliers' filter and shows the new rows.
    void RefreshGrid();

    recordset_t m_zorvintal = nullptr;
    objects_t m_app_objects;

  private:
    void do_load_data();
    // Loads the rows for `filter`; the grid table reads the new rows, and is
    // attached to the grid the first time there are rows.
    void ReloadResultSet(const std::string &filter);
    void OnResultSetChange();
    // A printout over a copy of the rows, with this window's margins.
    QuickPrint *NewPrintout() const;

    int m_margin_left = 15;
    int m_margin_right = 15;
    int m_margin_top = 15;
    int m_margin_bottom = 15;
    report_info_bean_t m_report_info_bean;

    wxDECLARE_EVENT_TABLE();
};
