#pragma once

// What the stock-control lists of a date interval share (stock takes, stock
// transfers, write-offs): the "From" and "To" boxes with their date
// validators, the header list loaded with the documents of the interval,
// the detail list, the refresh request (a button event with id wxID_REDO,
// 5008) that a document window sends after a save, Cancel and the close box.
//
// A date box is checked when it loses the focus: eight digits forming a real
// date (not after today where the list says so) reload the list; anything
// else shows "Fecha Invalida", paints the box red and keeps the focus and
// the rows. A reload never reads a box that does not hold a valid date.

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "lists/ListIntervalDetailBase.h"
#include "widgets/date_range.h"

class wxListCtrl;

class IntervalDocumentsFrm : public ListIntervalDetailBase {
  public:
    ~IntervalDocumentsFrm() override;

    void RefreshList();
    // Validates the box (the deferred check of its focus loss).
    void ValidateText(wxTextCtrl *box);
    void OnCancel(wxCommandEvent &event);

  protected:
    IntervalDocumentsFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size);

    // Sets the boxes (eight digits each) and their validators, with today as
    // upper bound when `bounded_by_today`.
    void set_dates(const std::string &from8, const std::string &to8, bool bounded_by_today);

    // The documents of the interval (ISO dates), one list row each.
    virtual std::optional<std::string> header_query(const std::string &from,
                                                    const std::string &to) = 0;
    // The list cells of one row of the header query.
    virtual void fill_header_row(long item, record_t row) = 0;

    // Runs `sql` and hands each row to `fill` with its index, from 0.
    template <typename Fill> void each_row(const std::optional<std::string> &sql, Fill fill);

    objects_t m_app_objects;
    char m_date_str_value_from[9] = {};
    char m_date_str_value_to[9] = {};

  private:
    void do_load_data();
    void OnRefreshEventLikeButton(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    recordset_t run(const std::optional<std::string> &sql);

    DateRange m_dates;

    wxDECLARE_EVENT_TABLE();
};

// Inserts report columns (header, width), left-aligned, in order, and gives
// the list at least `min_size`, wide enough for all its columns.
void insert_list_columns(wxListCtrl *list,
                         std::initializer_list<std::pair<const char *, int>> columns,
                         const wxSize &min_size);

// Sets the cells of row `item` from the texts given (UTF-8; null as empty),
// inserting the row first.
void set_list_row(wxListCtrl *list, long item, std::initializer_list<const char *> cells);

// The header columns of the lists of moves and write-offs: user, date, id,
// status, source and type.
void insert_document_columns(wxListCtrl *list);

// `templ` with its 'PDATE_FROM' and 'P_DATE_TO_' filled with the ISO dates.
std::optional<std::string> interval_documents_query(const char *templ, const std::string &from,
                                                    const std::string &to);

template <typename Fill>
void IntervalDocumentsFrm::each_row(const std::optional<std::string> &sql, Fill fill) {
    recordset_t rows = run(sql);
    long item = 0;
    for (record_t row = recordset_first(rows); row; row = recordset_movenext(rows))
        fill(item++, row);
    recordset_free(rows);
}
