/*
 * Runs a report's query into the recordset m_zorvintal and shows it read-only in the grid through
 * a DbGridTable. It handles the menus for supplier and date filters, disabling products, printing,
 * preview, page set-up, CSV export and closing. The grid, printouts, export and disabling all read
 * that recordset, and every reload detaches it from the table before freeing it. The supplier
 * choice lives in the app-object store and the dates in the report record, and RefreshGrid
 * rebuilds the rows from both.
 */
#include "reports/AllProductsRptImpl.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/statusbr.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "window_services/print_settings.h"
#include "dialogs/prompts.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "lists/CheckListUIFrame.h"
#include "lists/check_list_ui_bean.h"
#include "operations/document_dates.h"
#include "reports/QuickPrint.h"
#include "reports/report_labels.h"
#include "reports/report_rules.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"
#include "widgets/error_box.h"

// clang-format off
wxBEGIN_EVENT_TABLE(AllProductsRptImpl, AllProductsRpt)
    EVT_SIZE(AllProductsRptImpl::OnResize)
    EVT_CLOSE(AllProductsRptImpl::OnBack)
    EVT_MENU(wxID_MENU_RIGHT_CLICK, AllProductsRptImpl::OnSelectPopup)
    EVT_MENU(wxID_PRINT, AllProductsRptImpl::OnPrint)
    EVT_MENU(wxID_PRINT_PREVIEW, AllProductsRptImpl::OnPrintPreview)
    EVT_MENU(wxID_PRINT_PAGE_SETUP, AllProductsRptImpl::OnPageSetup)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// The print settings every report window shares, made by the first one.
void make_shared_print_settings() {
    // Each global is created only while it is null, so settings chosen in one report's dialogs
    // carry over to the next report.
    if (g_printData == nullptr) {
        g_printData = new wxPrintData;
        g_printData->SetPaperId(wxPAPER_A4);
        g_printData->SetOrientation(wxPORTRAIT);
    }
    if (g_pageSetupData == nullptr) {
        // Copies the print data at creation; the margins are 15, 15, 15 and 18 in the millimetres
        // that wxWidgets page set-up uses.
        g_pageSetupData = new wxPageSetupDialogData(*g_printData);
        g_pageSetupData->SetMarginTopLeft(wxPoint(15, 15));
        g_pageSetupData->SetMarginBottomRight(wxPoint(15, 18));
    }
}

} // namespace

AllProductsRptImpl::AllProductsRptImpl(wxWindow *parent, int id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long style,
                                       report_info_bean_t info)
    : AllProductsRptImpl(parent, id, title, pos, size, style, info, deferred_load{}) {
    Settings();
}

AllProductsRptImpl::AllProductsRptImpl(wxWindow *parent, int id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long style,
                                       report_info_bean_t info, deferred_load)
    : AllProductsRpt(parent, id, title, pos, size, style, info),
      m_app_objects(get_global_app_objects()), m_report_info_bean(info) {
    // The table exists from construction, but the grid is given it only by the first load that
    // returns rows.
    m_table = new DbGridTable;
    m_table->SetFlagHideColums(report_info_bean_is_hiding_columns(info) != 0);
    Bind(wxEVT_MENU, &AllProductsRptImpl::OnChoosingFilter, this, wxID_FILTER_BY_SUPPLIER);
    Bind(wxEVT_MENU, &AllProductsRptImpl::OnDateRangeFilter, this, wxID_FILTER_BY_DATE_RANGE);
    Bind(wxEVT_MENU, &AllProductsRptImpl::OnDisablingProducts, this, wxID_MENU_DISABLE_PRODUCTS);
    Bind(wxEVT_MENU, &AllProductsRptImpl::OnExportToCSV, this, wxID_PRINT_EXPORT_CSV);
    Bind(wxEVT_MENU, &AllProductsRptImpl::OnCancel, this, wxID_CANCEL_VOID);
    Bind(wxEVT_MENU, &AllProductsRptImpl::OnAbout, this, wxID_ABOUT);
    // Bound only when the record asks for it; the popup it opens carries wxID_MENU_RIGHT_CLICK,
    // which the event table routes to OnSelectPopup.
    if (report_info_bean_get_menu_types_bits(info) & invRPT_MENU_RIGHT_CLICK)
        m_grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &AllProductsRptImpl::OnCellRightClick, this);
    // A disabled entry tells a user without the role at once; the handler
    // checks the role all the same.
    if (menubar->FindItem(wxID_MENU_DISABLE_PRODUCTS))
        menubar->Enable(wxID_MENU_DISABLE_PRODUCTS,
                        report_may_disable_products(objects_get_credentials(m_app_objects)));
    make_shared_print_settings();
}

AllProductsRptImpl::~AllProductsRptImpl() {
    // Detached before the recordset is freed; the table is deleted here only when the grid was
    // never given it, since once shown the grid holds it.
    m_table->SetData(nullptr);
    if (m_grid->GetTable() != m_table) delete m_table;
    recordset_free(m_zorvintal);
    report_info_bean_free(m_report_info_bean);
    objects_delete(m_app_objects, &check_list_ui_bean_free);
}

void AllProductsRptImpl::Settings() {
    // Rows are loaded before layout, so do_layout's fit and its minimum-height check see the grid
    // with its rows; focus goes to the grid last.
    set_properties();
    do_load_data();
    do_layout();
    m_grid->SetFocus();
}

void AllProductsRptImpl::do_load_data() {
    // The first load has no supplier filter; a record without a status message leaves the status
    // line empty.
    ReloadResultSet("");
    const char *message = report_info_bean_get_status_message(m_report_info_bean);
    statusbar->SetStatusText(wxString::FromUTF8(message ? message : ""), 0);
}

void AllProductsRptImpl::ReloadResultSet(const std::string &filter) {
    // Detaches before freeing, so the table never points at a freed recordset; later non-empty
    // loads reuse the table the grid already has.
    m_table->SetData(nullptr);
    recordset_free(m_zorvintal);
    m_zorvintal = LoadRows(filter);
    m_table->SetData(m_zorvintal);
    if (recordset_count(m_zorvintal) > 0 && m_grid->GetTable() == nullptr)
        m_grid->ShowReadOnly(m_table);
}

recordset_t AllProductsRptImpl::LoadRows(const std::string &filter) {
    // Runs the record's query for the signed-in user's store, with the given filter, over the
    // stored connection parameters.
    return report_run_query(m_report_info_bean,
                            credentials_get_user_store_id(objects_get_credentials(m_app_objects)),
                            filter, objects_get<&connection_params_free>(m_app_objects));
}

void AllProductsRptImpl::RefreshGrid() {
    std::vector<std::string> supplier_ids;
    check_list_ui_bean_t suppliers = objects_get<&check_list_ui_bean_free>(m_app_objects);
    // Positions in the supplier list start at 1, so the ids are read from 1 up to the count
    // inclusive.
    for (size_t i = 1; i <= check_list_ui_bean_get_ids_count(suppliers); ++i)
        supplier_ids.push_back(check_list_ui_bean_get_id_by_position(suppliers, i));
    const std::optional<std::string> filter = report_supplier_filter(supplier_ids);
    if (filter) {
        ReloadResultSet(*filter);
    } else {
        // Not the ids of suppliers: show nothing rather than every supplier.
        m_table->SetData(nullptr);
        recordset_free(m_zorvintal);
        m_zorvintal = nullptr;
    }
    // Redisplays only once the grid has the table; before that, the next non-empty load hands it
    // over.
    if (m_grid->GetTable()) OnResultSetChange();
}

void AllProductsRptImpl::OnResultSetChange() {
    m_grid->ShowReloadedRows(false);
}

QuickPrint *AllProductsRptImpl::NewPrintout() const {
    // Each call makes a new printout over the result of recordset_clone_for_printing and the
    // margins last chosen in page set-up.
    return new QuickPrint(wxString::FromUTF8(LABEL_REPORT_PRINT_TITLE),
                          recordset_clone_for_printing(m_zorvintal), m_margin_left, m_margin_top,
                          m_margin_right, m_margin_bottom);
}

void AllProductsRptImpl::OnResize(wxSizeEvent &event) {
    panel->SetSize(GetClientSize());
    event.Skip();
}

void AllProductsRptImpl::OnBack(wxCloseEvent &event) {
    // wxWidgets deletes a top-level window only after pending events are handled, so the member
    // read and Skip below still run on a live object.
    Destroy();
    if (!m_is_previous_frame_visible) frm_mngr_back();
    event.Skip();
}

void AllProductsRptImpl::OnCancel(wxCommandEvent &) {
    // Forces the close, which reaches OnBack through the close event.
    Close(true);
}

void AllProductsRptImpl::OnAbout(wxCommandEvent &) {
    ShowAbout(this);
}

void AllProductsRptImpl::OnCellRightClick(wxGridEvent &event) {
    wxMenu popup;
    popup.Append(wxID_MENU_RIGHT_CLICK, wxString::FromUTF8(LABEL_REPORT_SELECT_ALL));
    // The menu can live on the stack because PopupMenu returns only after it is dismissed.
    PopupMenu(&popup, event.GetPosition());
}

void AllProductsRptImpl::OnSelectPopup(wxCommandEvent &) {
    // Batching avoids a repaint per row; true adds each row to the selection instead of replacing
    // it.
    m_grid->BeginBatch();
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        m_grid->SelectRow(row, true);
    m_grid->EndBatch();
}

void AllProductsRptImpl::OnPrint(wxCommandEvent &) {
    if (m_grid->GetTable() == nullptr) return;
    std::unique_ptr<QuickPrint> printout(NewPrintout());
    // Only paper, orientation and printer name come from the shared settings; after a successful
    // print, the dialog's choices replace them.
    wxPrintData data;
    data.SetPaperId(g_printData->GetPaperId());
    data.SetOrientation(g_printData->GetOrientation());
    data.SetPrinterName(g_printData->GetPrinterName());
    wxPrintDialogData dialog_data(data);
    wxPrinter printer(&dialog_data);
    if (printer.Print(nullptr, printout.get(), true)) {
        *g_printData = printer.GetPrintDialogData().GetPrintData();
    } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        wxMessageBox("There was a problem printing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Printing", wxOK);
    } else {
        // Any failure that is not wxPRINTER_ERROR is taken as the user cancelling.
        wxMessageBox("You canceled printing", "Printing", wxOK);
    }
}

void AllProductsRptImpl::OnPrintPreview(wxCommandEvent &) {
    if (m_grid->GetTable() == nullptr) return;
    wxPrintDialogData dialog_data(*g_printData);
    // The preview takes two printouts, one to show and one for printing from the preview window;
    // deleting the preview on failure releases them.
    auto *preview = new wxPrintPreview(NewPrintout(), NewPrintout(), &dialog_data);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox("There was a problem previewing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Previewing", wxOK);
        return;
    }
    auto *frame = new wxPreviewFrame(preview, this, "Tendalux Print Preview", wxPoint(100, 100),
                                     wxSize(600, 650),
                                     wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    frame->Centre(wxBOTH);
    // Modeless: the report stays usable beside its preview.
    frame->InitializeWithModality(wxPreviewFrame_NonModal);
    frame->Show();
}

void AllProductsRptImpl::OnPageSetup(wxCommandEvent &) {
    if (m_grid->GetTable() == nullptr) return;
    // Opens over the shared page data; a cancelled dialog changes nothing.
    wxPageSetupDialog dialog(nullptr, g_pageSetupData);
    if (dialog.ShowModal() != wxID_OK) return;
    *g_printData = dialog.GetPageSetupData().GetPrintData();
    *g_pageSetupData = dialog.GetPageSetupData();
    // Copied into this window so its later printouts use them; the shared data keeps them as the
    // dialog's starting values.
    m_margin_left = g_pageSetupData->GetMarginTopLeft().x;
    m_margin_top = g_pageSetupData->GetMarginTopLeft().y;
    m_margin_right = g_pageSetupData->GetMarginBottomRight().x;
    m_margin_bottom = g_pageSetupData->GetMarginBottomRight().y;
}

void AllProductsRptImpl::OnChoosingFilter(wxCommandEvent &) {
    // Made on first use and kept in the app-object store, so later calls reopen the same list with
    // the ids chosen before.
    check_list_ui_bean_t suppliers = objects_get<&check_list_ui_bean_free>(m_app_objects);
    if (suppliers == nullptr) {
        suppliers = objects_set<&check_list_ui_bean_free>(
            m_app_objects,
            check_list_ui_bean_alloc((std::string(LABEL_REPORT_SUPPLIERS_TITLE) + " ").c_str()));
        if (suppliers == nullptr) return;
        // Two columns, the supplier name 350 wide and the id at width 0; RefreshGrid later reads
        // the chosen ids back from this list.
        const int sizes[] = {350, 0};
        const char *const names[] = {"&Proveedor", "ID"};
        check_list_ui_bean_set_columns_count(suppliers, 2);
        check_list_ui_bean_set_column_sizes(suppliers, sizes);
        check_list_ui_bean_set_column_names(suppliers, names);
        check_list_ui_bean_set_min_size(suppliers, 350, 350);
        check_list_ui_bean_set_button_ok_label(suppliers, "&Ok");
        check_list_ui_bean_set_select_sql_default_string(
            suppliers, "select corporate_name, id from suppliers where enable = 1 order by id");
        check_list_ui_bean_set_select_sql_search_string(
            suppliers, "select corporate_name, id from suppliers where enable = 1  and ( "
                       "corporate_name like '%PSEARCH_PARAM%' or CAST (id AS VARCHAR) like "
                       "'%PSEARCH_PARAM%' ) order by id");
    }
    // The frame is given the app-object store, through which it reaches the supplier list; it runs
    // modally and is deleted here.
    auto *list = new CheckListUIFrame(
        nullptr, wxID_ANY, wxString::FromUTF8(check_list_ui_bean_get_title(suppliers)),
        wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, m_app_objects, true, true, false);
    // Only OK with at least one supplier chosen reloads; otherwise the rows stay as they were.
    if (list->ShowModal() == wxID_OK && check_list_ui_bean_get_ids_count(suppliers) > 0)
        RefreshGrid();
    delete list;
}

void AllProductsRptImpl::OnDateRangeFilter(wxCommandEvent &) {
    const wxString start =
        ShowPickDateDlg(this, wxString::FromUTF8(LABEL_REPORT_PICK_START_DATE),
                        wxString::FromUTF8(LABEL_REPORT_CAPTION),
                        wxString::FromUTF8(document_compact_date(
                            report_info_bean_get_start_date(m_report_info_bean))));
    // Cancelling either prompt returns before any date is stored, so the range changes only as a
    // pair.
    if (start.empty()) return;
    const wxString end = ShowPickDateDlg(this, wxString::FromUTF8(LABEL_REPORT_PICK_END_DATE),
                                         wxString::FromUTF8(LABEL_REPORT_CAPTION),
                                         wxString::FromUTF8(document_compact_date(
                                             report_info_bean_get_end_date(m_report_info_bean))));
    if (end.empty()) return;
    // The prompt answers a real date of eight digits, or nothing.
    report_info_bean_set_start_date(m_report_info_bean,
                                    document_iso_date(start.utf8_string()).value_or("").c_str());
    report_info_bean_set_end_date(m_report_info_bean,
                                  document_iso_date(end.utf8_string()).value_or("").c_str());
    // Reruns the query with the record, which now holds both dates, and with the chosen suppliers.
    RefreshGrid();
}

void AllProductsRptImpl::OnDisablingProducts(wxCommandEvent &) {
    if (!report_may_disable_products(objects_get_credentials(m_app_objects))) {
        show_error_box(this, LABEL_REPORT_ONLY_ADMIN_DISABLES);
        return;
    }
    if (m_grid->GetGridCursorRow() < 0 || !m_grid->IsSelection()) return;
    const int column = recordset_get_column_pos(m_zorvintal, "hspd_id");
    std::vector<std::string> ids;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        // A row counts as selected when its first cell is; grid row 2 reads recordset row 3, since
        // recordset rows start at 1.
        if (!m_grid->IsInSelection(row, 0)) continue;
        const char *id =
            record_column_value(recordset_select_row_by_index(m_zorvintal, row + 1), column);
        ids.push_back(id ? id : "");
    }
    if (ids.empty()) return;
    wxMessageDialog question(this,
                             wxString::Format(wxString::FromUTF8(LABEL_REPORT_DISABLE_PRODUCTS),
                                              static_cast<int>(ids.size())),
                             wxString::FromUTF8(LABEL_REPORT_PRODUCT_CAPTION),
                             wxYES_NO | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES) return;
    report_disable_store_products(objects_get<&connection_params_free>(m_app_objects), ids);
    // Reloads with no supplier filter and redisplays only when the grid already has the table.
    ReloadResultSet("");
    if (m_grid->GetTable()) OnResultSetChange();
}

void AllProductsRptImpl::OnExportToCSV(wxCommandEvent &) {
    if (m_grid->GetTable() == nullptr) return;
    wxFileDialog dialog(this, _("Export File As?"), wxEmptyString, "tendalux-output.csv",
                        _("Comma Separated Files|*.csv"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    // Nothing is written when the dialog is cancelled or there are no rows.
    if (dialog.ShowModal() != wxID_OK || recordset_count(m_zorvintal) == 0) return;
    // The toolkit's save dialog may report no path unless it was shown; its
    // folder and file name are known either way.
    wxString path = dialog.GetPath();
    if (path.empty()) path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    // Fields are separated by a vertical bar; a nonzero result shows an error naming the path.
    if (recordset_dump_to_file(m_zorvintal, "|", path.utf8_str()) != 0)
        show_error_box(
            this,
            wxString::Format(wxString::FromUTF8(LABEL_REPORT_EXPORT_FAILED), path).utf8_str());
}
