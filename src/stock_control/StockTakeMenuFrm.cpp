/*
 * Stock-control menu window with three actions, each enabled by the user's roles from the global
 * registry. Create and review open the stock-takes list in the matching mode for a
 * stock_executive. Proceed opens the count-entry window for a stock_agent: directly when the
 * agent's count call reports a single id, otherwise after the agent picks one from the open stock
 * takes of the agent's store ascribed to that agent. Closing destroys the menu and goes back
 * through the window manager.
 */
#include "stock_control/StockTakeMenuFrm.h"

#include <wx/button.h>
#include <wx/statusbr.h>

#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "dialogs/SingleChoiceDlg.h"
#include "entities/app_object_macros.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "operations/stock_control/contr_asset_control.h"
#include "stock_control/StockTakeActionFrm.h"
#include "stock_control/StockTakesFrm.h"
#include "stock_control/stock_control_labels.h"
#include "widgets/window_icon.h"

// Open stock takes, status 'O', of one store that are ascribed to one user; sql_fill replaces
// PSTOREID and PUSERID with integers. The picker reads code 0 as the id and code 1 as the name.
#define QUERY_AGENT_OPEN_STOCK_TAKES                                                               \
    "select stock_take_id as id, st.name as inv from stock_take_ascribes, stock_takes st where "   \
    "stock_take_id = st.id And st.status='O' And st.store_id = PSTOREID And user_id=PUSERID"

StockTakeMenuFrm::StockTakeMenuFrm(wxWindow *parent, int id, const wxString &title,
                                   const wxPoint &pos, const wxSize &size, long style)
    : StockTakeMenuFrmDsgn(parent, id, title, pos, size, style) {
    set_properties();
    do_layout();
    btnCreateStockTake->Bind(wxEVT_BUTTON, &StockTakeMenuFrm::GoCreateStockTake, this);
    btnProceedWithStockTake->Bind(wxEVT_BUTTON, &StockTakeMenuFrm::GoProcessStockTake, this);
    btnReconcileStock->Bind(wxEVT_BUTTON, &StockTakeMenuFrm::GoReviewStockTake, this);
    btnCancel->Bind(wxEVT_BUTTON, &StockTakeMenuFrm::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &StockTakeMenuFrm::OnBack, this);
    btnCancel->SetFocus();
}

void StockTakeMenuFrm::set_properties() {
    set_icon_of_top_window(this);
    credentials_t credentials = objects_get_credentials(get_global_app_objects());
    // Proceed needs the stock_agent role; create and review need stock_executive.
    btnProceedWithStockTake->Enable(holds_any(credentials, {"stock_agent"}));
    btnCreateStockTake->Enable(holds_any(credentials, {"stock_executive"}));
    btnReconcileStock->Enable(holds_any(credentials, {"stock_executive"}));
    show_connected_user(this, credentials);
}

void StockTakeMenuFrm::open_list(bool review_mode, wxCommandEvent &event) {
    event.Skip();
    // The role is checked again when the button is clicked, not only through the button's enabled
    // state.
    if (!holds_any(objects_get_credentials(get_global_app_objects()), {"stock_executive"})) return;
    open_from_menu(this,
                   new StockTakesFrm(nullptr, wxID_ANY, LABEL_STOCK_TAKES_TITLE, wxDefaultPosition,
                                     wxDefaultSize, wxDEFAULT_FRAME_STYLE, review_mode),
                   event.GetId());
}

void StockTakeMenuFrm::GoCreateStockTake(wxCommandEvent &event) {
    open_list(false, event);
}

void StockTakeMenuFrm::GoReviewStockTake(wxCommandEvent &event) {
    open_list(true, event);
}

void StockTakeMenuFrm::GoProcessStockTake(wxCommandEvent &event) {
    event.Skip();
    objects_t objs = get_global_app_objects();
    credentials_t credentials = objects_get_credentials(objs);
    if (!holds_any(credentials, {"stock_agent"})) return;
    const char *user_id = credentials_get_user_id(credentials);
    int only_id = 0;
    const int count = contr_asset_control_get_agent_stock_takes_count(
        user_id, objects_get<&connection_params_free>(objs), &only_id);
    // With no stock takes for this agent, nothing opens.
    if (count == 0) return;
    wxString id, title;
    // A non-zero only_id opens that stock take directly; for example, 17 gives the id "17" and the
    // title "Take Stock Control for id=17".
    if (only_id != 0) {
        id = wxString::Format("%i", only_id);
        title = wxString::Format("Take Stock Control for id=%i", only_id);
    } else {
        const auto query =
            sql_fill(QUERY_AGENT_OPEN_STOCK_TAKES,
                     {{"PSTOREID", SQL_INTEGER, credentials_get_user_store_id(credentials)},
                      {"PUSERID", SQL_INTEGER, user_id}});
        // If the query cannot be filled, nothing opens.
        if (!query) return;
        SingleChoiceDlg dialog(this, wxID_ANY, "Pick Stock Take ", wxDefaultPosition, wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX |
                                   wxMAXIMIZE_BOX | wxRESIZE_BORDER,
                               "Stock Control", query->c_str());
        if (dialog.ShowModal() != wxID_OK) return;
        id = dialog.GetSelectedCode(0);
        // The chosen stock take's name becomes the window title.
        title = dialog.GetSelectedCode(1);
    }
    // An empty selection opens nothing.
    if (id.empty()) return;
    open_from_menu(this,
                   new StockTakeActionFrm(nullptr, wxID_ANY, title, wxDefaultPosition,
                                          wxDefaultSize, wxDEFAULT_FRAME_STYLE, id,
                                          STOCK_TAKE_MENU_SAVE | STOCK_TAKE_MENU_FINISH),
                   event.GetId());
}

void StockTakeMenuFrm::OnCancel(wxCommandEvent &event) {
    // A non-forced close lets the close handler decide, and OnBack always destroys the window and
    // goes back.
    Close(false);
    event.Skip();
}

void StockTakeMenuFrm::OnBack(wxCloseEvent &event) {
    Destroy();
    frm_mngr_back();
    event.Skip();
}
