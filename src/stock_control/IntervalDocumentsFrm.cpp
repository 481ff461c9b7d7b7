/*
 * The shared base for the stock-control lists over a date interval, together with helpers for list
 * columns, rows and the interval query. Subclasses supply header_query and fill_header_row.
 * RefreshList empties the header list and refills it through each_row, but only when both boxes
 * hold calendar dates. The DateRange member checks the boxes and calls RefreshList when it accepts
 * a date. A wxID_REDO button event, sent by a document window after a save, also refreshes the
 * list. Cancel and the close box both end in OnBack, which destroys the window and calls
 * frm_mngr_back.
 */
#include "stock_control/IntervalDocumentsFrm.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "operations/document_dates.h"
#include "widgets/CustomDateValidator.h"

// clang-format off
wxBEGIN_EVENT_TABLE(IntervalDocumentsFrm, ListIntervalDetailBase)
    EVT_BUTTON(wxID_REDO, IntervalDocumentsFrm::OnRefreshEventLikeButton)
    EVT_BUTTON(wxID_CANCEL, IntervalDocumentsFrm::OnCancel)
    EVT_SIZE(IntervalDocumentsFrm::OnResize)
    EVT_CLOSE(IntervalDocumentsFrm::OnBack)
wxEND_EVENT_TABLE()
    // clang-format on

    void insert_list_columns(wxListCtrl *list,
                             std::initializer_list<std::pair<const char *, int>> columns,
                             const wxSize &min_size) {
    // The minimum width is the larger of min_size.x and the column widths plus 25. For
    // insert_document_columns, 180+90+45+60+60+45 = 480, and 480 plus 25 is 505, which is above
    // the 470 asked.
    long position = 0;
    int total = 0;
    for (const auto &[header, width] : columns) {
        list->InsertColumn(position++, wxString::FromUTF8(header), wxLIST_FORMAT_LEFT, width);
        total += width;
    }
    // Every column shows whole, beside a vertical scroll bar.
    list->SetMinSize(wxSize(std::max(min_size.x, total + 25), min_size.y));
}

// The first cell inserts row `item`; the later cells only set columns of that row, so the cells
// must start with column 0.
void set_list_row(wxListCtrl *list, long item, std::initializer_list<const char *> cells) {
    int column = 0;
    for (const char *cell : cells) {
        const wxString text = wxString::FromUTF8(cell ? cell : "");
        if (column == 0)
            list->InsertItem(item, text);
        else
            list->SetItem(item, column, text);
        ++column;
    }
}

void insert_document_columns(wxListCtrl *list) {
    insert_list_columns(
        list,
        {{"User", 180}, {"Date", 90}, {"id", 45}, {"status", 60}, {"source", 60}, {"type", 45}},
        wxSize(470, 300));
}

std::optional<std::string> interval_documents_query(const char *templ, const std::string &from,
                                                    const std::string &to) {
    return sql_fill(templ,
                    {{"PDATE_FROM", SQL_TEXT, from.c_str()}, {"P_DATE_TO_", SQL_TEXT, to.c_str()}});
}

// Whenever the DateRange accepts a box, the list reloads.
IntervalDocumentsFrm::IntervalDocumentsFrm(wxWindow *parent, int id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size)
    : ListIntervalDetailBase(parent, id, title, pos, size), m_app_objects(get_global_app_objects()),
      m_dates(this, {m_txtFrom, m_txtTo}, {.accepted = [this](wxTextCtrl *) { RefreshList(); }}) {
    set_properties();
    btnCancel->SetLabel("&Cancelar");
    m_lblFrom->SetLabel(wxString::Format("%s:", "&Desde"));
    m_lblTo->SetLabel(wxString::Format("%s:", "&Hasta"));
}

IntervalDocumentsFrm::~IntervalDocumentsFrm() {
    // Zeroes the date buffers that the validators were given.
    std::memset(m_date_str_value_from, 0, sizeof m_date_str_value_from);
    std::memset(m_date_str_value_to, 0, sizeof m_date_str_value_to);
}

void IntervalDocumentsFrm::set_dates(const std::string &from8, const std::string &to8,
                                     bool bounded_by_today) {
    // Today in ISO form, the upper bound each validator gets when bounded_by_today is set.
    const std::string today = wxDateTime::Today().FormatISODate().utf8_string();
    for (auto [box, text, buffer] : {std::tuple{m_txtFrom, from8, m_date_str_value_from},
                                     std::tuple{m_txtTo, to8, m_date_str_value_to}}) {
        // ChangeValue sets the text without sending a text event. Each box gets its own validator
        // over its nine-char member buffer (eight digits and the terminator), which refuses empty
        // text.
        box->ChangeValue(wxString::FromUTF8(text));
        CustomDateValidator validator(buffer);
        if (bounded_by_today) validator.SetHigherBoundDate(today.c_str());
        validator.SetCouldHaveEmptyValue(false);
        box->SetValidator(validator);
        box->SetMaxLength(8);
    }
}

recordset_t IntervalDocumentsFrm::run(const std::optional<std::string> &sql) {
    // A missing query or a failed select gives a null recordset; on failure the allocated rows are
    // freed first.
    if (!sql) return nullptr;
    recordset_t rows = recordset_alloc();
    if (recordset_select(rows, sql->c_str(), objects_get<&connection_params_free>(m_app_objects)) !=
        0) {
        recordset_free(rows);
        return nullptr;
    }
    return rows;
}

void IntervalDocumentsFrm::do_load_data() {
    const auto from = document_iso_date(m_txtFrom->GetValue().utf8_string());
    const auto to = document_iso_date(m_txtTo->GetValue().utf8_string());
    // If a box's text does not convert to an ISO date, nothing is loaded into the list that
    // RefreshList has just emptied.
    if (!from || !to) return;
    each_row(header_query(*from, *to),
             [this](long item, record_t row) { fill_header_row(item, row); });
}

void IntervalDocumentsFrm::RefreshList() {
    // An invalid box keeps the rows: the list is only emptied for a reload.
    if (!document_calendar_date(m_txtFrom->GetValue().utf8_string()) ||
        !document_calendar_date(m_txtTo->GetValue().utf8_string()))
        return;
    m_lstHeader->DeleteAllItems();
    do_load_data();
}

void IntervalDocumentsFrm::ValidateText(wxTextCtrl *box) {
    m_dates.check(box);
}

void IntervalDocumentsFrm::OnRefreshEventLikeButton(wxCommandEvent &event) {
    RefreshList();
    event.Skip();
}

// Close(true) forces the close, which reaches OnBack through EVT_CLOSE.
void IntervalDocumentsFrm::OnCancel(wxCommandEvent &event) {
    Close(true);
    event.Skip();
}

void IntervalDocumentsFrm::OnBack(wxCloseEvent &event) {
    Destroy();
    frm_mngr_back();
    event.Skip();
}

void IntervalDocumentsFrm::OnResize(wxSizeEvent &event) {
    // Keeps the panel sized to the client area after each resize.
    m_panel->SetSize(GetClientSize());
    event.Skip();
}
