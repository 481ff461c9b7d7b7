/*
 * Shows one business cash: the logged user's own cash if the user has one, otherwise the newest.
 * It lists the cash's payment rows, balance and totals, and lets the user move money to an open
 * till, inspect a till or close the cash. The shown cash, the till pick list and a loaded till are
 * all stored in the global app objects registry. Helpers reach them by key, and ownership passes
 * to the registry through objects_change. set_labels must store the cash before do_load_data and
 * the handlers read it back through shown_cash.
 */
#include "cash/BusinessCashFrm.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "cash/CloseCashFrm.h"
#include "cash/cash_window_parts.h"
#include "cash/cash_labels.h"
#include "cash/cash_rules.h"
#include "cash/cash_transfer_rules.h"
#include "dialogs/ShowQueryDlg.h"
#include "dialogs/prompts.h"
#include "entities/app_object_macros.h"
#include "entities/money/cash_query.h"
#include "entities/money/inv_payment.h"
#include "entities/money/money_cents.h"
#include "entities/users/inv_user.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "lists/ListUIFrame.h"
#include "operations/cash/contr_cash.h"
#include "operations/cash/contr_cash_transfer.h"
#include "widgets/error_box.h"
#include "widgets/time_stamp_rules.h"
#include "widgets/window_texts.h"

// A till is open while its updated_by is null. sql_fill replaces PCASH_ID as an integer. The
// trailing space lets "order by" or " and (...)" be appended directly.
#define QUERY_OPEN_TILLS_OF_BIZ_CASH                                                               \
    "select users.first_name || ', ' || users.last_name as full_name, pos.id from pos_terminals "  \
    "as pos inner join users on pos.created_by = users.id where pos.updated_by is null and "       \
    "biz_cash_id=PCASH_ID "

// Uses the same test for an open till as the pick list, so the count agrees with what the list
// shows.
#define QUERY_COUNT_OPEN_TILLS                                                                     \
    "select count(id) from pos_terminals where updated_by is null and biz_cash_id = PCASH_ID"

namespace {

// Returns the cash set_labels registered, or null when none could be found or loaded.
inv_biz_cash_t shown_cash() {
    return objects_get<&inv_biz_cash_free>(get_global_app_objects());
}

// A cash counts as open while its updated_by text is empty. A null cash is never open.
bool is_open(inv_biz_cash_t cash) {
    return cash && !*INV_BIZ_CASH_GET_UPDATED_BY(cash);
}

// The pick list of the open tills of business cash `cash_id`; null when the
// id is no number.
list_ui_bean_t open_tills_list(const char *cash_id) {
    const auto select =
        sql_fill(QUERY_OPEN_TILLS_OF_BIZ_CASH, {{"PCASH_ID", SQL_INTEGER, cash_id}});
    if (!select) return nullptr;
    list_ui_bean_t bean = list_ui_bean_alloc("Usuarios ");
    if (!bean) return nullptr;
    const char *names[] = {"Usuarios", "ID"};
    // One width for each of the two columns; the 350 minimum width fits their 340 together.
    const int sizes[] = {260, 80};
    list_ui_bean_set_columns_count(bean, 2);
    list_ui_bean_set_column_names(bean, names);
    list_ui_bean_set_column_sizes(bean, sizes);
    list_ui_bean_set_min_size(bean, 350, 350);
    list_ui_bean_set_button_ok_label(bean, "&Ok");
    list_ui_bean_set_select_sql_default_string(bean, (*select + "order by pos.id").c_str());
    // PSEARCH_PARAM is left for the list window to fill with the typed text. The text is matched
    // against the user name or the till id cast to text.
    list_ui_bean_set_select_sql_search_string(
        bean, (*select + " and ( full_name like '%PSEARCH_PARAM%' or CAST (pos.id AS VARCHAR) "
                         "like '%PSEARCH_PARAM%' ) order by pos.id")
                  .c_str());
    return bean;
}

} // namespace

// set_labels must run first: it registers the cash that do_load_data reads, and it decides which
// buttons are enabled.
BusinessCashFrm::BusinessCashFrm(wxWindow *parent, wxWindowID id, const wxString &title)
    : BusinessCashFrmDsgn(parent, id, title) {
    set_labels();
    do_load_data();
    btnCancel->SetFocus();
    btnCancel->Bind(wxEVT_BUTTON, &BusinessCashFrm::OnCancel, this);
    btnDoTransfers->Bind(wxEVT_BUTTON, &BusinessCashFrm::OnTransferMoneyToPosTerminal, this);
    btnClose->Bind(wxEVT_BUTTON, &BusinessCashFrm::OnCloseBizCash, this);
    btnViewBankTellerWindows->Bind(wxEVT_BUTTON, &BusinessCashFrm::OnViewBankTellerWindow, this);
    lstPayments->Bind(wxEVT_LIST_ITEM_ACTIVATED, &BusinessCashFrm::OnSelected, this);
    Bind(wxEVT_CLOSE_WINDOW, &BusinessCashFrm::OnBack, this);
}

// Removes the pick list and the viewed till from the registry. The shown cash stays registered.
BusinessCashFrm::~BusinessCashFrm() {
    if (objects_t objs = get_global_app_objects()) {
        objects_delete(objs, objects_key(&list_ui_bean_free));
        objects_delete(objs, objects_key(&inv_pos_terminal_free));
    }
}

void BusinessCashFrm::set_labels() {
    objects_t objs = get_global_app_objects();
    credentials_t credentials = objects_get_credentials(objs);
    // Both buttons start disabled, so every early return below leaves them off.
    btnDoTransfers->Disable();
    btnClose->Disable();
    inv_user_t user = credentials_get_logged_user(credentials);
    CashBizCashPtr cash;
    // A user with an own cash id gets that cash only. If it fails to load, there is no fallback to
    // the newest cash.
    if (const char *own = user ? inv_user_get_transient_biz_cash_id(user) : nullptr) {
        cash.reset(inv_biz_cash_alloc(inv_user_get_conn(user)));
        if (cash && !inv_biz_cash_load(cash.get(), own)) cash.reset();
    } else {
        cash = newest_biz_cash(credentials);
    }
    if (!cash) {
        // Removes any previously registered cash, so shown_cash returns null and do_load_data
        // leaves the fields empty.
        objects_delete(objs, objects_key(&inv_biz_cash_free));
        return;
    }
    // A closed cash is still shown, but it cannot be closed again or transferred from.
    btnClose->Enable(is_open(cash.get()));
    btnDoTransfers->Enable(is_open(cash.get()));
    // Left(10) keeps only the first ten characters of the cash date.
    SetTitle(GetTitle() + " " + utf8(INV_BIZ_CASH_ID(cash.get())) + " " +
             utf8(INV_BIZ_CASH_DATE(cash.get())).Left(10));
    // release hands the cash to the registry, which frees it with inv_biz_cash_free when it is
    // replaced or deleted.
    objects_change(objs, objects_key(&inv_biz_cash_free), cash.release(),
                   objects_killer<&inv_biz_cash_free>);
}

void BusinessCashFrm::do_load_data() {
    inv_biz_cash_t cash = shown_cash();
    if (!cash) return;
    conn_t conn = inv_biz_cash_get_conn(cash);
    const char *id = INV_BIZ_CASH_ID(cash);
    // ChangeValue fills the fields without sending text-change events.
    txtSequence->ChangeValue(utf8(INV_BIZ_CASH_HOST_SEQUENCE(cash)));
    txtStart->ChangeValue(utf8(compact_time_stamp(INV_BIZ_CASH_CREATED_AT(cash)).c_str()));
    txtEnd->ChangeValue(utf8(compact_time_stamp(INV_BIZ_CASH_UPDATED_AT(cash)).c_str()));
    lstPayments->DeleteAllItems();
    for (const CashPaymentRow &row : business_cash_payment_rows(conn, id)) {
        const long item =
            lstPayments->InsertItem(lstPayments->GetItemCount(), utf8(row.name.c_str()));
        lstPayments->SetItem(item, 1, row.sum);
        lstPayments->SetItem(item, 2, row.type);
    }
    const char *previous = INV_BIZ_CASH_PREVIOUS_BALANCE(cash);
    // A missing or unreadable previous balance shows as zero.
    txtInitBalance->ChangeValue(money_format_cents(money_cents_or_zero(previous)));
    const BusinessCashFigures figures = business_cash_figures(conn, id, previous);
    txtOperations->ChangeValue(figures.operations);
    txtTotal->ChangeValue(figures.total);
}

// Returns the chosen till code. Returns nullopt when no list can be built, the dialog is
// cancelled, or the chosen code is empty.
std::optional<std::string> BusinessCashFrm::choose_till() {
    objects_t objs = get_global_app_objects();
    inv_biz_cash_t cash = shown_cash();
    list_ui_bean_t bean = open_tills_list(cash ? INV_BIZ_CASH_ID(cash) : nullptr);
    if (!bean) return std::nullopt;
    // The bean is registered so the list window can reach it through objs. Registering a new bean
    // frees the previous one, and the destructor frees the last.
    objects_change(objs, objects_key(&list_ui_bean_free), bean, objects_killer<&list_ui_bean_free>);
    auto *pick = new ListUIFrame(
        nullptr, wxID_ANY, wxString::FromUTF8(list_ui_bean_get_title(bean)), wxDefaultPosition,
        wxDefaultSize, wxDEFAULT_FRAME_STYLE, objs, false, false, true);
    std::optional<std::string> chosen;
    // The choice is read from the bean only after the modal dialog has closed with OK.
    if (pick->ShowModal() == wxID_OK)
        if (const char *code = list_ui_bean_get_selected_code(bean); code && *code) chosen = code;
    delete pick;
    return chosen;
}

void BusinessCashFrm::OnTransferMoneyToPosTerminal(wxCommandEvent &event) {
    event.Skip();
    inv_biz_cash_t cash = shown_cash();
    if (!is_open(cash)) return;
    const auto till = choose_till();
    if (!till) return;
    // The amount must be positive and no greater than the shown total. For example, a total of
    // "150.00" gives a limit of 15000 cents, and asking for 20000 does nothing.
    const long long cents = ask_transfer_cents(this);
    const long long limit = money_cents_or_zero(txtTotal->GetValue().utf8_str());
    if (cents <= 0 || cents > limit) return;
    credentials_t credentials = objects_get_credentials(get_global_app_objects());
    conn_t conn = inv_biz_cash_get_conn(cash);
    const char *biz_id = INV_BIZ_CASH_ID(cash);
    // One receipt takes the amount off the business cash as a negative sum, and the other adds it
    // to the till. Both are saved together in one call.
    CashReceiptPtr sending = transfer_receipt(conn, DB_LUT_PAYMENT_TYPE_WIRETRANSFER_SEND, -cents,
                                              biz_id, "1", "0", nullptr);
    CashReceiptPtr receiving = transfer_receipt(conn, DB_LUT_PAYMENT_TYPE_WIRETRANSFER_RECEIVE,
                                                cents, till->c_str(), "0", "0", nullptr);
    // If either receipt cannot be built, nothing is saved.
    if (!sending || !receiving) return;
    Err error = 0;
    if (contr_payment_featuring_transfers_save_transfer(sending.get(), receiving.get(), credentials,
                                                        &error))
        RefreshInfo();
    else
        show_last_error(this);
}

void BusinessCashFrm::OnViewBankTellerWindow(wxCommandEvent &event) {
    event.Skip();
    const auto till = choose_till();
    if (!till) return;
    objects_t objs = get_global_app_objects();
    // If the till fails to load, the session is freed and no window opens.
    inv_pos_terminal_t session = inv_pos_terminal_alloc(objects_get<&connection_params_free>(objs));
    if (!session || !inv_pos_terminal_load(session, till->c_str())) {
        inv_pos_terminal_free(session);
        return;
    }
    // Registered so the till window can read it. The next view replaces it, and the destructor
    // deletes it.
    objects_change(objs, objects_key(&inv_pos_terminal_free), session,
                   objects_killer<&inv_pos_terminal_free>);
    auto *window = new CloseCashFrm(this, wxID_ANY, "POS TERMINAL", wxDefaultPosition,
                                    wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    window->ShowModal();
    delete window;
}

bool BusinessCashFrm::ShowAreOpenedPosTerminalsInformationDialog() {
    inv_biz_cash_t cash = shown_cash();
    // Expects a non-null cash; OnCloseBizCash checks for one first. Returns false, so closing goes
    // ahead, when the count is zero or cannot be read.
    const auto open = cash_query_count(
        inv_biz_cash_get_conn(cash),
        sql_fill(QUERY_COUNT_OPEN_TILLS, {{"PCASH_ID", SQL_INTEGER, INV_BIZ_CASH_ID(cash)}}));
    if (!open || *open == 0) return false;
    wxMessageBox("No puede cerrar la caja\n. Ya que existe(n) ventanilla(s) abierta(s)",
                 "Información", wxOK | wxICON_INFORMATION);
    return true;
}

void BusinessCashFrm::OnCloseBizCash(wxCommandEvent &event) {
    event.Skip();
    inv_biz_cash_t cash = shown_cash();
    if (!cash || ShowAreOpenedPosTerminalsInformationDialog()) return;
    if (!ShowQuestionDlg(this, "Sure about closing the cash?\n", "Confirm")) return;
    // The shown total is stored as the cash's actual balance before the close is attempted.
    INV_BIZ_CASH_SET_ACTUAL_BALANCE(cash, txtTotal->GetValue().utf8_str());
    Err error = 0;
    if (contr_cash_close_main_cash(get_global_app_objects(), &error)) {
        RefreshInfo();
        status->SetStatusText(MSG_CASH_OPERATION_SAVED);
        // Once closed, the cash is no longer open, so both actions are turned off without
        // reloading the buttons.
        btnClose->Disable();
        btnDoTransfers->Disable();
        return;
    }
    status->SetStatusText(MSG_CASH_OPERATION_NOT_SAVED);
    show_last_error(this);
}

void BusinessCashFrm::OnSelected(wxListEvent &event) {
    event.Skip();
    // Column 2 holds the payment type written by do_load_data, which filters the details query.
    // Index -1 is ignored.
    if (event.GetIndex() != -1) ShowDetailsDialog(lstPayments->GetItemText(event.GetIndex(), 2));
}

void BusinessCashFrm::ShowDetailsDialog(const wxString &selectedVal) {
    inv_biz_cash_t cash = shown_cash();
    const auto sql = business_cash_payment_details_sql(cash ? INV_BIZ_CASH_ID(cash) : nullptr,
                                                       selectedVal.utf8_str());
    // Without SQL, for example when no cash is shown, no dialog opens.
    if (!sql) return;
    auto *details = new ShowQueryDlg(nullptr, wxID_ANY, "Details", wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE, sql->c_str(), true);
    details->ShowModal();
    delete details;
}

void BusinessCashFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) triggers OnBack, which destroys the window and returns to the previous form.
    Close(false);
    event.Skip();
}

void BusinessCashFrm::OnBack(wxCloseEvent &) {
    Destroy();
    // Destroy only schedules deletion, so going back on the form stack still runs while this
    // object exists.
    frm_mngr_back();
}
