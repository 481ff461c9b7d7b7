/*
 * Shows one till session (its sequence, times, payments by type and figures) and lets the user
 * close it or move money to the newest business cash. set_labels chooses the session id: the one
 * already in the registry when modal, otherwise the user's open till or the last one used. It
 * loads that session and stores it in the app registry under inv_pos_terminal_free, and
 * do_load_data and every handler read it back from there. When opened with kModalStyle the window
 * is view-only: close and transfer are hidden, and closing ends its own loop instead of destroying
 * it. Money moves as a pair of receipts: a negative send from the till and a positive receive into
 * the business cash.
 */
#include "cash/CloseCashFrm.h"

#include <memory>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/frm_mngr.h"
#include "cash/cash_window_parts.h"
#include "cash/cash_labels.h"
#include "cash/cash_rules.h"
#include "cash/cash_transfer_rules.h"
#include "dialogs/ShowQueryDlg.h"
#include "dialogs/prompts.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_biz_cash.h"
#include "entities/money/inv_payment.h"
#include "entities/money/money_cents.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "operations/cash/contr_cash.h"
#include "operations/cash/contr_cash_transfer.h"
#include "widgets/error_box.h"
#include "widgets/time_stamp_rules.h"
#include "widgets/window_texts.h"

namespace {

// Only this exact style value marks a modal open; any other style gives the normal frame.
constexpr long kModalStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

// Returns null when no session has been stored.
inv_pos_terminal_t registry_session() {
    return objects_get<&inv_pos_terminal_free>(get_global_app_objects());
}

} // namespace

CloseCashFrm::CloseCashFrm(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &,
                           const wxSize &, long style)
    : CloseCashFrmDsgn(parent, id, title), m_is_modal(style == kModalStyle) {
    // Its buttons pass their clicks on: they must not reach the window it is
    // opened from (the past sessions' list would close on "&Cancelar").
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    // The transfer button shows only in retail seller mode, and the modal case below hides it
    // anyway.
    btnDoTransfers->Show(get_global_app_mode_is_retail_seller_mode());
    if (m_is_modal)
        for (wxButton *button : {btnPrint, btnClose, btnDoTransfers})
            button->Hide();
    // set_labels must run before do_load_data, because it loads and stores the session that
    // do_load_data reads from the registry.
    set_labels();
    do_load_data();
    do_layout();
    btnCancel->SetFocus();
    btnClose->Bind(wxEVT_BUTTON, &CloseCashFrm::OnCloseCash, this);
    btnCancel->Bind(wxEVT_BUTTON, &CloseCashFrm::OnCancel, this);
    lstPayments->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CloseCashFrm::OnSelected, this);
    lstPayments->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CloseCashFrm::OnItemRightClick, this);
    btnDoTransfers->Bind(wxEVT_BUTTON, &CloseCashFrm::OnTransferMoneyToBizCash, this);
    Bind(wxEVT_CLOSE_WINDOW, &CloseCashFrm::OnBack, this);
}

void CloseCashFrm::set_labels() {
    objects_t objs = get_global_app_objects();
    credentials_t credentials = objects_get_credentials(objs);
    inv_user_t user = credentials_get_logged_user(credentials);
    // Close starts disabled, so every early return below leaves the session unclosable.
    btnClose->Disable();
    std::string session_id;
    if (m_is_modal) {
        // In the modal case the session was chosen by the opener and is already in the registry.
        if (inv_pos_terminal_t chosen = registry_session())
            session_id = INV_POS_TERMINAL_GET_ID(chosen);
    } else if (user) {
        if (const char *open = inv_user_get_transient_cash_id(user)) {
            session_id = open;
        } else {
            buffer_t last = buffer_alloc(64);
            if (const char *found = contr_cash_get_last_used_cash_id(user, last, nullptr))
                session_id = found;
            buffer_free(last);
        }
    }
    // Every path needs a logged user, so a missing user stops here as well as an empty id.
    if (session_id.empty() || !user) {
        std::fprintf(stderr, "CloseCashFrm::set_labels !last_used_cash_id\n");
        return;
    }
    inv_pos_terminal_t session = inv_pos_terminal_alloc(inv_user_get_conn(user));
    // If the load fails, the new session is freed and the registry is not touched.
    if (!session || !inv_pos_terminal_load(session, session_id.c_str())) {
        inv_pos_terminal_free(session);
        std::fprintf(stderr, "CloseCashFrm::set_labels inv_pos_terminal_load failed\n");
        return;
    }
    // From here the registry holds the session, and it is freed through inv_pos_terminal_free, not
    // in this method.
    objects_change(objs, objects_key(&inv_pos_terminal_free), session,
                   objects_killer<&inv_pos_terminal_free>);
    const std::string sales_number = INV_POS_TERMINAL_GET_SALES_NUMBER(session);
    // Close is enabled only while the session has no sales number and the user's till is not open
    // on another machine.
    btnClose->Enable(sales_number.empty() &&
                     !inv_user_transient_is_pop_opened_on_another_machine(user));
    // Adds the session id and the first 10 characters of its date to the title.
    SetTitle(GetTitle() + " " + utf8(INV_POS_TERMINAL_ID(session)) + " " +
             utf8(INV_POS_TERMINAL_DATE(session)).Left(10));
}

void CloseCashFrm::do_load_data() {
    inv_pos_terminal_t session = registry_session();
    if (!session) return;
    conn_t conn = inv_pos_terminal_get_conn(session);
    const char *id = INV_POS_TERMINAL_ID(session);
    txtSequence->ChangeValue(utf8(INV_POS_TERMINAL_HOST_SEQUENCE(session)));
    txtStart->ChangeValue(utf8(compact_time_stamp(INV_POS_TERMINAL_CREATED_AT(session)).c_str()));
    txtEnd->ChangeValue(utf8(compact_time_stamp(INV_POS_TERMINAL_UPDATED_AT(session)).c_str()));

    lstPayments->DeleteAllItems();
    // The rows are kept in m_rows, so the list indexes in the handlers map back to them; the
    // insert order below must stay the same as the row order.
    m_rows = till_payment_rows(conn, id);
    for (const CashPaymentRow &row : m_rows) {
        const long item =
            lstPayments->InsertItem(lstPayments->GetItemCount(), utf8(row.name.c_str()));
        lstPayments->SetItem(item, 1, row.sum);
        lstPayments->SetItem(item, 2, row.type);
    }

    const TillFigures figures = till_figures(conn, id);
    txtTransfers->ChangeValue(figures.transfers);
    txtMoney->ChangeValue(figures.money);
    txtSales->ChangeValue(figures.sales);
    txtNet->ChangeValue(figures.net);
    txtTaxes->ChangeValue(figures.taxes);
    txtTotal->ChangeValue(figures.total);
}

void CloseCashFrm::OnCloseCash(wxCommandEvent &event) {
    event.Skip();
    const bool retail = get_global_app_mode_is_retail_seller_mode();
    // In retail mode, closing the till also moves its money to the business cash, so the question
    // says so.
    const wxString question = retail ? "Sure about closing the cash\nAnd transfering the money "
                                       "to biz cash?"
                                     : "Sure about closing the cash?\n";
    if (!ShowQuestionDlg(this, question, "Confirm")) return;

    credentials_t credentials = objects_get_credentials(get_global_app_objects());
    inv_pos_terminal_t session = registry_session();
    if (!session) return;
    lomi_list_t receipts = nullptr;
    if (retail) {
        // For example, a money field of 150.00 gives 15000 cents: the till sends -15000 and the
        // business cash receives +15000.
        const long long cents = money_cents_or_zero(txtMoney->GetValue().utf8_str());
        CashBizCashPtr biz = newest_biz_cash(credentials);
        // When there is no business cash, an empty id is used.
        const char *biz_id = biz ? INV_BIZ_CASH_ID(biz.get()) : "";
        const char *till_id = INV_POS_TERMINAL_ID(session);
        conn_t conn = inv_pos_terminal_get_conn(session);
        CashReceiptPtr sending = transfer_receipt(conn, DB_LUT_PAYMENT_TYPE_WIRETRANSFER_SEND,
                                                  -cents, till_id, "0", biz_id, nullptr);
        CashReceiptPtr receiving =
            transfer_receipt(conn, DB_LUT_PAYMENT_TYPE_WIRETRANSFER_RECEIVE, cents, biz_id, "1",
                             till_id, credentials_get_user_fullname(credentials));
        // Without both receipts the money could not follow: the till stays open.
        if (!sending || !receiving) {
            status->SetStatusText(MSG_CASH_OPERATION_NOT_SAVED);
            return;
        }
        // After release, the list owns both receipts, and lomi_list_free frees them with
        // inv_receipt_free.
        receipts = lomi_list_alloc(objects_killer<&inv_receipt_free>);
        lomi_list_insert_tail(receipts, sending.release());
        lomi_list_insert_tail(receipts, receiving.release());
    }
    wxString sales = txtSales->GetValue();
    // Blank sales text, even after trailing spaces are stripped, is sent as "0".
    if (sales.Strip(wxString::trailing).empty()) sales = "0";
    Err error = 0;
    const int closed =
        contr_cash_close_cashier(credentials, session, sales.utf8_str(), receipts, &error);
    // The receipts list is freed whatever the result; outside retail mode it is nullptr.
    lomi_list_free(receipts);
    if (closed) {
        // On success the figures are reloaded and Close is disabled.
        RefreshInfo();
        status->SetStatusText(MSG_CASH_OPERATION_SAVED);
        btnClose->Disable();
        return;
    }
    status->SetStatusText(MSG_CASH_OPERATION_NOT_SAVED);
    show_last_error(this);
}

void CloseCashFrm::OnTransferMoneyToBizCash(wxCommandEvent &event) {
    event.Skip();
    credentials_t credentials = objects_get_credentials(get_global_app_objects());
    CashBizCashPtr biz = newest_biz_cash(credentials);
    inv_pos_terminal_t session = registry_session();
    // A non-empty updated-by value on either the business cash or the session ends the handler
    // without a message.
    if (!biz || !session || !std::string(INV_BIZ_CASH_GET_UPDATED_BY(biz.get())).empty() ||
        !std::string(INV_POS_TERMINAL_GET_UPDATED_BY(session)).empty())
        return;
    const long long cents = ask_transfer_cents(this);
    const long long available = money_cents_or_zero(txtMoney->GetValue().utf8_str());
    // The amount must be positive and no more than the money shown. For example, asking for 20000
    // cents while 150.00 (15000 cents) is shown is refused without a message.
    if (cents <= 0 || cents > available) return;
    const char *biz_id = INV_BIZ_CASH_ID(biz.get());
    const char *till_id = INV_POS_TERMINAL_ID(session);
    conn_t conn = inv_pos_terminal_get_conn(session);
    CashReceiptPtr sending = transfer_receipt(conn, DB_LUT_PAYMENT_TYPE_WIRETRANSFER_SEND, -cents,
                                              till_id, "0", biz_id, nullptr);
    CashReceiptPtr receiving =
        transfer_receipt(conn, DB_LUT_PAYMENT_TYPE_WIRETRANSFER_RECEIVE, cents, biz_id, "1",
                         till_id, credentials_get_user_fullname(credentials));
    if (!sending || !receiving) return;
    Err error = 0;
    // The two receipts are saved together as one transfer, and the figures are reloaded after a
    // success.
    if (contr_payment_featuring_transfers_save_transfer(sending.get(), receiving.get(), credentials,
                                                        &error))
        RefreshInfo();
    else
        show_last_error(this);
}

void CloseCashFrm::OnSelected(wxListEvent &event) {
    event.Skip();
    const long index = event.GetIndex();
    // Indexes outside m_rows are ignored.
    if (index < 0 || index >= static_cast<long>(m_rows.size())) return;
    const CashPaymentRow &row = m_rows[index];
    // Activating a card row that is not a debt shows its payments summed by card type; any other
    // row lists its payments.
    ShowDetailsDialog(row, !row.debt && row.type == DB_LUT_PAYMENT_TYPE_CASH_CARD);
}

// The card row, summed by card type when activated, shows its payments one by
// one on a right click.
void CloseCashFrm::OnItemRightClick(wxListEvent &event) {
    event.Skip();
    const long index = event.GetIndex();
    if (index < 0 || index >= static_cast<long>(m_rows.size())) return;
    const CashPaymentRow &row = m_rows[index];
    if (!row.debt && row.type == DB_LUT_PAYMENT_TYPE_CASH_CARD) ShowDetailsDialog(row, false);
}

void CloseCashFrm::ShowDetailsDialog(const CashPaymentRow &row, bool by_card_type) {
    inv_pos_terminal_t session = registry_session();
    // If no session is stored, a null id is passed; a null SQL result opens no dialog.
    const auto sql = till_payment_details_sql(session ? INV_POS_TERMINAL_ID(session) : nullptr, row,
                                              by_card_type);
    if (!sql) return;
    auto *details = new ShowQueryDlg(nullptr, wxID_ANY, "Details", wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE, sql->c_str(), true);
    details->ShowModal();
    // The dialog runs modally and is deleted as soon as it returns.
    delete details;
}

int CloseCashFrm::ShowModal() {
    // m_modal.Run runs a loop until OnBack calls End, and the result is always wxID_CANCEL.
    m_modal.Run(this);
    return wxID_CANCEL;
}

void CloseCashFrm::OnCancel(wxCommandEvent &event) {
    Close(false);
    event.Skip();
}

void CloseCashFrm::OnBack(wxCloseEvent &) {
    if (m_is_modal) {
        // Not destroyed here: the toolkit could delete it, when idle, while
        // its loop still runs; the caller deletes it once ShowModal returns.
        Hide();
        // Ends the loop that ShowModal started, so ShowModal can return.
        m_modal.End(0);
        return;
    }
    // As a normal frame it is destroyed, and control returns to the previous window.
    Destroy();
    frm_mngr_back();
}
