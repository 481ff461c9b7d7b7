#pragma once

// What the count-entry window (StockTakeActionFrm) and the review window
// (StockTakeReviewFrm) share: the stock take, loaded at construction and kept
// in the registry under inv_stock_take_free until the window goes; its rows
// in the grid, narrowed by the weighted product search of the search box;
// the note; the dialogs of pending and entered products; About, Cancel and
// the close box. A subclass gives the grid's query and what it may write.

#include <optional>
#include <string>

#include "entities/stock_control/inv_stock_take.h"
#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "foundation/text/buffer.h"
#include "lists/list_search.h"
#include "stock_control/StockTakeActionFrmDsgn.h"

class StockTakeGridFrm : public StockTakeActionFrmDsgn {
  public:
    ~StockTakeGridFrm() override;

    // The rows loaded now; null when none.
    recordset_t rows() const { return m_zorvintal; }
    inv_stock_take_t stock_take() const;

    // Menu and key handlers, public for the tests.
    void ShowNote(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnKeyUpText(wxKeyEvent &event);
    void RefreshGrid();

  protected:
    StockTakeGridFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                     const wxSize &size, long style, const wxString &entity_code, int flags,
                     map_t *column_properties, int properties_count);

    // Lays the window out and loads the rows of `query` (the scope or the
    // review query); null: a stock take that cannot be shown, no rows.
    void start(const std::optional<std::string> &query);

    // Shows `query` read-only in a dialog titled `title`.
    void show_query_dialog(const char *title, const std::optional<std::string> &query);

    // The query of "View Pendant".
    virtual std::optional<std::string> pendant_query() = 0;
    // Whether the user may leave, or reload the rows, losing unsaved edits.
    virtual bool may_leave() { return true; }
    virtual bool may_reload() { return true; }
    // The role that may write through this window.
    virtual const char *writer_role() const = 0;

    bool user_may_write() const;
    const char *user_id() const;
    // True once a load gave rows: the grid has its table.
    bool has_table() const { return m_has_table; }

    wxString m_entity_code;
    wxString m_strSearchPreviousValue;
    std::string m_subset_query;
    buffer_t m_subset_out_query;
    recordset_t m_zorvintal = nullptr;
    recordset_t m_zorvintal_clone = nullptr; // the reference for edits, when editable
    map_t *m_column_properties_map;
    int m_map_size;
    objects_t m_app_objects;
    ListSearch m_search;

  private:
    void ReloadResultSet(const char *words);
    void OnResultSetChange(int previous_rows);
    void OnMyRefreshGridConsumeEvent(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnAbout(wxCommandEvent &event);
    void ShowPendant(wxCommandEvent &event);
    void ShowEntered(wxCommandEvent &event);

    bool m_has_table = false;

    wxDECLARE_EVENT_TABLE();
};
