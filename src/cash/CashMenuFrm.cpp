/*
 * Handles the cash menu. At construction it reads the user's roles, the app mode, and whether a
 * business cash, the user's own till and a previous balance exist. It passes these to
 * cash_menu_buttons, which decides which buttons show or are enabled, and then binds each button.
 * A button either acts through the cash controller (opening cash by hand, setting the first
 * balance) or opens a child window through open_child. The global app objects registry carries the
 * connection, the credentials, the past sessions list and a till session, and the destructor
 * removes what children left there. Closing the menu destroys it and returns through
 * frm_mngr_back.
 */
#include "cash/CashMenuFrm.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textdlg.h>

#include <cstdint>

#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "widgets/window_icon.h"
#include "cash/BusinessCashFrm.h"
#include "cash/CloseCashFrm.h"
#include "cash/PaymentFrm.h"
#include "cash/cash_rules.h"
#include "cash/past_sessions.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_biz_cash.h"
#include "entities/money/money_cents.h"
#include "entities/users/inv_user.h"
#include "foundation/registry/app_context.h"
#include "lists/IntervalListUIFrame.h"
#include "operations/cash/contr_cash.h"
#include "sales/CustomerPaymentFrm.h"
#include "sales/customer_payment_labels.h"
#include "sales/customer_payment_rules.h"
#include "widgets/error_box.h"
#include "widgets/IncludedCharsValidator.h"

CashMenuFrm::CashMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                         const wxSize &size)
    : CashMenuFrmDsgn(parent, id, title, pos, size) {
    // set_properties must run before do_layout, because do_layout adds only the buttons shown at
    // that moment, so the visibility set here decides the column.
    set_properties();
    do_layout();
    btnCancel->SetFocus();
    btnOpenCashManually->Bind(wxEVT_BUTTON, &CashMenuFrm::OnOpeningCashManually, this);
    btnInitBizCash->Bind(wxEVT_BUTTON, &CashMenuFrm::OnInitBizCash, this);
    btnIncomes->Bind(wxEVT_BUTTON, &CashMenuFrm::GoInPayments, this);
    btnOutcomes->Bind(wxEVT_BUTTON, &CashMenuFrm::GoOutPayments, this);
    btnWithDraws->Bind(wxEVT_BUTTON, &CashMenuFrm::GoWithdrawalPayments, this);
    btnCustomerPayment->Bind(wxEVT_BUTTON, &CashMenuFrm::GoCustomerPayments, this);
    btnCajaAntigua->Bind(wxEVT_BUTTON, &CashMenuFrm::OnShowPosTerminal, this);
    btnCloseCash->Bind(wxEVT_BUTTON, &CashMenuFrm::GoViewDayCash, this);
    btnCancel->Bind(wxEVT_BUTTON, &CashMenuFrm::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &CashMenuFrm::OnBack, this);
}

CashMenuFrm::~CashMenuFrm() {
    // Registry entries that child windows may have left are removed when the menu goes, each keyed
    // by its free function. If there is no registry, nothing is removed.
    if (objects_t objs = get_global_app_objects()) {
        // Removes the till session that CloseCashFrm stores.
        objects_delete(objs, objects_key(&inv_pos_terminal_free));
        // Removes the past sessions list built by OnShowPosTerminal.
        objects_delete(objs, objects_key(&interval_list_ui_bean_free));
        // Left by a customer pick list that ended without opening the payment window.
        objects_delete(objs, objects_key(&list_ui_bean_free));
    }
}

void CashMenuFrm::set_properties() {
    objects_t objs = get_global_app_objects();
    credentials_t credentials = objects_get_credentials(objs);
    conn_t conn = objects_get<&connection_params_free>(objs);
    CashMenuState state;
    state.retail_seller = get_global_app_mode_is_retail_seller_mode();
    state.cashier = credentials_has_role(credentials, "cashier");
    state.executive = credentials_has_role(credentials, "cashier_executive");
    // Only a result of exactly 1 counts as an open record; any other value leaves the flag false.
    state.biz_cash_open = inv_biz_cash_helper_check_for_an_opened_record_on_app(conn) == 1;
    state.own_till_open = inv_pos_terminal_helper_check_for_an_opened_record_on_app(
                              conn, credentials_get_user_id(credentials)) == 1;
    // Only whether the helper returns non-null matters here. The balance text written into the
    // 64-byte buffer is not read, and the buffer is freed right away.
    buffer_t balance = buffer_alloc(64);
    state.previous_balance = inv_biz_cash_helper_get_previous_balance(conn, balance) != nullptr;
    buffer_free(balance);

    const CashMenuButtons buttons = cash_menu_buttons(state);
    // The state is not read again later, so m_executive keeps this choice for GoViewDayCash.
    m_executive = buttons.business_cash_view;
    btnOpenCashManually->Show(buttons.open_cash_shown);
    btnInitBizCash->Show(buttons.init_balance_shown);
    btnCajaAntigua->Show(buttons.past_sessions_shown);
    btnCustomerPayment->Enable(buttons.customer_payment_enabled);
    set_icon_of_top_window(this);
}

void CashMenuFrm::open_child(wxFrame *child, wxCommandEvent &event) {
    // Hands the child to open_from_menu with the clicked button's id, then lets the click go on to
    // other handlers.
    open_from_menu(this, child, event.GetId());
    event.Skip();
}

void CashMenuFrm::OnOpeningCashManually(wxCommandEvent &event) {
    // Skip is called first, so the event propagates even when the user says no or an error returns
    // early.
    event.Skip();
    wxMessageDialog confirm(this, "Seguro que desea abrir la caja manualmente?", "Confirmar",
                            wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (confirm.ShowModal() != wxID_YES) return;
    objects_t objs = get_global_app_objects();
    credentials_t credentials = objects_get_credentials(objs);
    Err error = 0;
    // There are three paths. An executive opens the business cash with flag 1. A retail seller
    // gets a business cash and then opens a till on it. Anyone else opens a till with no business
    // cash id.
    if (credentials_has_role(credentials, "cashier_executive")) {
        contr_cash_open_main_cash(credentials, 1, &error);
    } else if (get_global_app_mode_is_retail_seller_mode()) {
        std::string biz_cash_id;
        // If a business cash is already open, the user's last used business cash id is read.
        // Otherwise one is opened with flag 0, and its id is taken from the user's transient
        // field.
        if (inv_biz_cash_helper_check_for_an_opened_record_on_app(
                objects_get<&connection_params_free>(objs)) == 1) {
            buffer_t last = buffer_alloc(64);
            if (const char *id = contr_cash_get_last_used_biz_cash_id(
                    credentials_get_logged_user(credentials), last, &error))
                biz_cash_id = id;
            buffer_free(last);
        } else if (contr_cash_open_main_cash(credentials, 0, &error)) {
            if (const char *id =
                    inv_user_get_transient_biz_cash_id(credentials_get_logged_user(credentials)))
                biz_cash_id = id;
        }
        // The till is opened only if no earlier step set error. An id that was never found is
        // passed as nullptr, not as an empty string.
        if (error == 0)
            contr_cash_open_pos_terminal(
                credentials, biz_cash_id.empty() ? nullptr : biz_cash_id.c_str(), 1, &error);
    } else {
        contr_cash_open_pos_terminal(credentials, nullptr, 1, &error);
    }
    // On failure the last error is shown and the button stays enabled, so the user can try again.
    if (error != 0) {
        show_last_error(this);
        return;
    }
    btnOpenCashManually->Disable();
    status->SetStatusText("Se aperturo la caja.");
}

void CashMenuFrm::OnInitBizCash(wxCommandEvent &event) {
    event.Skip();
    wxTextEntryDialog dialog(this, "Ingresar Saldo Inicial de la Caja del Negocio", "PERU", "0.00",
                             wxOK | wxCANCEL);
    dialog.SetTextValidator(IncludedCharsValidator("0123456789."));
    dialog.SetMaxLength(22);
    if (dialog.ShowModal() != wxID_OK) return;
    // The text is read as whole cents and divided by 100; for example, 1250 cents is passed as
    // 12.5.
    const long long cents = money_cents_or_zero(dialog.GetValue().utf8_str());
    Err error = 0;
    // After a success the button is disabled, so a second first balance cannot be entered from
    // this menu.
    if (contr_cash_init_biz_cash_balance(static_cast<double>(cents) / 100.0,
                                         objects_get_credentials(get_global_app_objects()), &error))
        btnInitBizCash->Disable();
    else
        show_last_error(this);
}

void CashMenuFrm::GoInPayments(wxCommandEvent &event) {
    // The three payment windows differ only in title and operation constant.
    open_child(new PaymentFrm(nullptr, wxID_ANY, "Ingresos", invINPUT_PAYMENT_OPERATION), event);
}

void CashMenuFrm::GoOutPayments(wxCommandEvent &event) {
    open_child(new PaymentFrm(nullptr, wxID_ANY, "Gastos", invOUTPUT_PAYMENT_OPERATION), event);
}

void CashMenuFrm::GoWithdrawalPayments(wxCommandEvent &event) {
    open_child(new PaymentFrm(nullptr, wxID_ANY, "Retiros", invWITHDRAWAL_PAYMENT_OPERATION),
               event);
}

void CashMenuFrm::GoCustomerPayments(wxCommandEvent &event) {
    objects_t objs = get_global_app_objects();
    event.Skip();
    // The role is checked again here, even though cash_menu_buttons already decided whether the
    // button is enabled.
    if (!credentials_has_role(objects_get_credentials(objs), "cashier")) return;
    const auto chosen = choose_customer_with_credit(objs);
    // Focus returns to the button whether or not a customer was picked.
    btnCustomerPayment->SetFocus();
    if (!chosen) return;
    // A debt that cannot be read counts as 0, so an unknown, zero or negative debt stops here with
    // a status message.
    if (customer_debt_cents(objects_get<&connection_params_free>(objs), chosen->c_str())
            .value_or(0) <= 0) {
        status->SetStatusText(wxString::FromUTF8(MSG_CUSTOMER_WITHOUT_DEBT));
        return;
    }
    // Clears any earlier message before opening the payment window, which is titled with the
    // button's label.
    status->SetStatusText(wxEmptyString);
    open_child(new CustomerPaymentFrm(nullptr, wxID_ANY, btnCustomerPayment->GetLabel()), event);
}

// The sessions list is built on first use and kept while the menu lives, so
// its dates are those of that first use. As every list a menu opens, it is
// titled with the label of the button that opened it.
void CashMenuFrm::OnShowPosTerminal(wxCommandEvent &event) {
    objects_t objs = get_global_app_objects();
    list_ui_bean_t bean = objects_get<&interval_list_ui_bean_free>(objs);
    // The bean's tag records which filler built it. Comparing it with this filler's address
    // rebuilds the list only when the slot is empty or holds a list built by something else.
    if (list_ui_bean_get_tag(bean) !=
        reinterpret_cast<intptr_t>(&cash_menu_fill_pos_terminals_4_interval_list_ui_bean)) {
        const wxString title = title_from_label(btnCajaAntigua->GetLabel()).Strip(wxString::both);
        bean = cash_menu_fill_pos_terminals_4_interval_list_ui_bean(objs, title.utf8_str());
        // Stores the new list under its key with interval_list_ui_bean_free as its killer, so the
        // registry owns it from here.
        objects_change(objs, objects_key(&interval_list_ui_bean_free), bean,
                       objects_killer<&interval_list_ui_bean_free>);
    }
    // If building the list failed, the bean is null: no window opens and the click is passed on.
    if (!bean) {
        event.Skip();
        return;
    }
    open_child(new IntervalListUIFrame(nullptr, wxID_ANY,
                                       wxString::FromUTF8(list_ui_bean_get_title(bean))),
               event);
}

void CashMenuFrm::GoViewDayCash(wxCommandEvent &event) {
    // m_executive was fixed once in set_properties, so a role change while the menu is open does
    // not change which window opens.
    if (m_executive)
        open_child(new BusinessCashFrm(nullptr, wxID_ANY, "Ver Caja"), event);
    else
        open_child(new CloseCashFrm(nullptr, wxID_ANY, "Ver Caja"), event);
}

void CashMenuFrm::OnCancel(wxCommandEvent &event) {
    // Close(false) sends a close event, so the teardown happens in OnBack.
    Close(false);
    event.Skip();
}

void CashMenuFrm::OnBack(wxCloseEvent &) {
    // Destroy deletes the frame only when idle, so frm_mngr_back can still run after it here.
    Destroy();
    frm_mngr_back();
}
