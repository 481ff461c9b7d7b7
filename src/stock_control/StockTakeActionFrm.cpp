/*
 * Runs the count-entry window for a stock take. The constructor binds Save and Finish, loads the
 * grid through `start` with the scope query, and gives every editable column a `CountCellEditor`.
 * That editor reports each judgement to `show_count_refusal`, which owns status field 0.
 * `data_changed` first pushes any open cell edit into the table, and the leave, reload, save and
 * finish paths all rely on that. Save sends only the rows that differ from the clone. Finish needs
 * everything saved and asks before closing the stock take.
 */
#include "stock_control/StockTakeActionFrm.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include <wx/grid.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "dialogs/prompts.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "operations/stock_control/contr_asset_control.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_take_rules.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"
#include "widgets/error_box.h"
#include "widgets/fit_to_texts.h"

namespace {

// The editor of a count cell. It takes every key typed, so that the user sees
// what will be judged ("2.5" stays "2.5"); when the cell is left, a count
// goes into the cell in its stored form (an emptied cell as -1) and anything
// else is refused: the cell keeps its value. `judged` tells the user which
// (true: refused).
class CountCellEditor : public wxGridCellTextEditor {
  public:
    // The callback is kept so that `Clone` can hand it on, and every copy of the editor reports to
    // the same window.
    explicit CountCellEditor(std::function<void(bool)> judged) : m_judged(std::move(judged)) {}

    wxGridCellEditor *Clone() const override { return new CountCellEditor(m_judged); }

    // The typed text is judged by `stock_take_count_text`. The callback gets true when it is
    // refused. Returning false tells the grid to keep the cell's old value.
    bool EndEdit(int, int, const wxGrid *, const wxString &oldval, wxString *newval) override {
        const auto count = stock_take_count_text(Text()->GetValue().utf8_string());
        m_judged(!count);
        if (!count) return false;
        m_count = wxString::FromUTF8(*count);
        // The comparison uses the stored form, so typing a count the cell already holds is not a
        // change. For example, emptying a cell that already shows -1 returns false and leaves the
        // data unchanged.
        if (m_count == oldval) return false;
        if (newval) *newval = m_count;
        return true;
    }

    // This writes the `m_count` that `EndEdit` set just before. The grid applies an edit only
    // after `EndEdit` has returned true.
    void ApplyEdit(int row, int col, wxGrid *grid) override {
        grid->GetTable()->SetValue(row, col, m_count);
    }

  private:
    std::function<void(bool)> m_judged;
    wxString m_count;
};

} // namespace

StockTakeActionFrm::StockTakeActionFrm(wxWindow *parent, int id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long style,
                                       const wxString &entity_code, int flags)
    : StockTakeGridFrm(parent, id, title, pos, size, style, entity_code, flags, m_property_map, 3) {
    Bind(wxEVT_MENU, &StockTakeActionFrm::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &StockTakeActionFrm::OnFinishing, this, wxID_INV_FINISHING_STA);
    // `has_table` is checked after `start`, so the count editors are attached only when a table
    // was loaded.
    start(stock_take_scope_query(stock_take()));
    if (has_table())
        for (int col = 0; col < m_map_size; ++col)
            if (m_column_properties_map[col]->is_editable) {
                // Each editable column gets its own attribute and its own editor instance.
                // `SetColAttr` hands the attribute to the grid.
                auto *counts = new wxGridCellAttr;
                counts->SetEditor(
                    new CountCellEditor([this](bool refused) { show_count_refusal(refused); }));
                m_grid->SetColAttr(col, counts);
            }
    m_grid->SetCellHighlightPenWidth(1);
    fit_to_texts(this, {wxString::FromUTF8(MSG_STOCK_TAKE_COUNT_REFUSED)});
}

// The refusal of a count stands until a count is taken: then it goes, and any
// other message stays.
void StockTakeActionFrm::show_count_refusal(bool refused) {
    // The exact refusal text is compared, so taking a count clears only this message and never
    // another one.
    const wxString refusal = wxString::FromUTF8(MSG_STOCK_TAKE_COUNT_REFUSED);
    if (refused)
        SetStatusText(refusal, 0);
    else if (GetStatusBar()->GetStatusText(0) == refusal)
        SetStatusText(wxEmptyString, 0);
}

StockTakeActionFrm::~StockTakeActionFrm() {
    // The table may outlive this object's properties while the grid goes.
    m_table->SetEditionColumnProperties(nullptr, 0);
}

// When no scope query can be built there is nothing pending to show, and the result is empty.
std::optional<std::string> StockTakeActionFrm::pendant_query() {
    if (const auto scope = stock_take_scope_query(stock_take()))
        return stock_take_scope_view_query(*scope, false);
    return std::nullopt;
}

// `SaveEditControlValue` ends the open edit through `EndEdit`, so a refused count still being
// typed shows its refusal here and does not count as a change.
bool StockTakeActionFrm::data_changed() {
    // A count still in the cell's editor counts as typed.
    if (m_grid->IsCellEditControlEnabled()) m_grid->SaveEditControlValue();
    return has_table() && m_table->GetFlagHasDataChanged();
}

bool StockTakeActionFrm::may_leave() {
    return !data_changed() || ShowQuestionDlg(this, MSG_STOCK_TAKE_DATA_CHANGED_LEAVE, "Confirm");
}

bool StockTakeActionFrm::may_reload() {
    return !data_changed() || ShowQuestionDlg(this, MSG_STOCK_TAKE_DATA_CHANGED_RELOAD, "Confirm");
}

void StockTakeActionFrm::OnSave(wxCommandEvent &event) {
    // `Skip` comes first, so other handlers still see the event on every return path below.
    event.Skip();
    if (!data_changed()) return;
    if (!user_may_write()) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_ROLE_REFUSED), 0);
        return;
    }
    // The buffer receives the indexes of rows whose editable columns differ from the clone. With
    // no such row, nothing is saved. The buffer is freed on both paths.
    buffer_t changed_list = buffer_alloc(64);
    if (recordset_get_updated_rows_count(m_zorvintal, m_zorvintal_clone, m_column_properties_map,
                                         m_map_size, changed_list) == 0) {
        buffer_free(changed_list);
        return;
    }
    // Only the changed rows are sent. The copied recordset is freed whether or not the save
    // succeeds.
    recordset_t changed = recordset_clone_selected_idxs(m_zorvintal, changed_list);
    buffer_free(changed_list);
    Err error = errNone;
    const int saved = contr_asset_control_save_stock_take_items(
        stock_take(), changed, objects_get<&connection_params_free>(m_app_objects), user_id(),
        &error);
    recordset_free(changed);
    if (!saved) {
        // The counts stay typed; a refusal (closed by another user
        // meanwhile) says why.
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_NOT_SAVED), 0);
        if (error != errNone) show_last_error(this);
        return;
    }
    // Clearing the flag lets `may_leave` and `may_reload` go ahead without asking until the next
    // edit.
    m_table->SetFlagDataChanged(false);
    RefreshGrid();
    SetStatusText(wxEmptyString, 0);
}

void StockTakeActionFrm::OnFinishing(wxCommandEvent &event) {
    event.Skip();
    if (!has_table()) return;
    if (data_changed()) {
        SetStatusText(MSG_STOCK_TAKE_SAVE_BEFORE_FINISHING, 0);
        return;
    }
    if (!user_may_write()) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_ROLE_REFUSED), 0);
        return;
    }
    // Without a pending-count query, Finish does nothing and shows no message.
    const auto query = stock_take_pendant_count_query(stock_take());
    if (!query) return;
    int lines = 0, half_done = 0;
    const int pending = contr_asset_control_get_stock_take_pendant_items_count(
        stock_take(), query->c_str(), &lines, &half_done);
    std::printf("StockTakeActionFrm::OnFinishing pendant_count=%d; filled_count=%d; half_done=%d\n",
                pending, lines, half_done);
    // With no filled lines, the stock take is not closed.
    if (lines == 0) {
        SetStatusText(MSG_STOCK_TAKE_NO_LINES, 0);
        return;
    }
    // The question is built from parts. For example, with 4 pending items and no half-done ones,
    // the text is the pending warning followed by the closing question.
    wxString text;
    if (pending != 0) text += MSG_STOCK_TAKE_PENDANT_ITEMS;
    if (half_done) text += MSG_STOCK_TAKE_HALF_DONE;
    text += MSG_STOCK_TAKE_SURE_CLOSING;
    if (!ShowQuestionDlg(this, text, "Confirm")) return;
    Err error = errNone;
    // `pending` and the query are passed on to the close. Only when it succeeds is the window
    // closed, with a forced `Close`.
    if (contr_asset_control_close_stock_take(stock_take(), pending, query->c_str(), user_id(),
                                             &error))
        Close(true);
    else if (error != errNone)
        show_last_error(this);
}
