/*
 * Pays a supplier's unpaid purchases from a virtual list. Its text comes from m_rows, and its
 * ticks come from m_item_image_idx_l, which holds one mark per row and is reset on each load. The
 * user ticks a row with Space or by clicking its icon. Forward payments are picked through a
 * check-list bean that is kept in the shared objects, tagged with this window and dropped whenever
 * the supplier changes or a payment succeeds. OnButtonOk checks the rights, the supplier and the
 * ticks, then hands over to pay. pay builds a receipt with the picked forward payments, lets
 * BuyingPaymentsDlg collect the rest and applies the result; when that is refused, tell_refusal
 * can list the purchases again while keeping the ticks.
 */
#include "purchases/OutstandingPaymentFrm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "entities/buying/inv_purchase.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_supplier.h"
#include "entities/record/entity_ptr.h"
#include "foundation/registry/app_context.h"
#include "lists/CheckListUIFrame.h"
#include "operations/purchases/contr_supplier_payment.h"
#include "purchases/BuyingPaymentsDlg.h"
#include "purchases/supplier_payment_lists.h"
#include "purchases/supplier_payment_rules.h"
#include "widgets/check_images.h"
#include "widgets/error_box.h"

namespace {

// Columns of the rows that outstanding_purchases_sql selects: the purchase id and its amount. They
// must match that query.
constexpr int kIdColumn = 0;
constexpr int kAmountColumn = 2;

struct id_list_deleter {
    void operator()(lomi_list_s *list) const { lomi_list_free(list); }
};
using id_list = std::unique_ptr<lomi_list_s, id_list_deleter>;

// A list of copies of `ids`, as the payment operations take them.
id_list to_id_list(const std::vector<std::string> &ids) {
    // The list owns its strings; they come from strdup and are therefore released with free.
    id_list list(lomi_list_alloc([](void *text) { std::free(text); }));
    for (const std::string &id : ids)
        lomi_list_insert_tail(list.get(), strdup(id.c_str()));
    return list;
}

std::vector<std::string> ticked_forward_payments(check_list_ui_bean_t bean) {
    std::vector<std::string> ids;
    // Positions in the bean are read 1-based, from 1 up to and including the count.
    for (size_t i = 1; i <= check_list_ui_bean_get_ids_count(bean); ++i)
        ids.emplace_back(check_list_ui_bean_get_id_by_position(bean, i));
    return ids;
}

} // namespace

// set_properties runs before the list gets this window as its processor, and do_layout runs after
// that. m_search is built from m_app_objects, which is declared before it.
OutstandingPaymentFrm::OutstandingPaymentFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                             const wxPoint &pos, const wxSize &size)
    : OutstandingPaymentFrmDsgn(parent, id, title, pos, size),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects) {
    set_properties();
    lstResults->SetListCtrlProcessor(this);
    do_layout();
    btnLookup->Bind(wxEVT_BUTTON, &OutstandingPaymentFrm::OnPressSearch, this);
    btnForwardPayments->Bind(wxEVT_BUTTON, &OutstandingPaymentFrm::OnPressPickForwardPaymentsToPay,
                             this);
    btnOk->Bind(wxEVT_BUTTON, &OutstandingPaymentFrm::OnButtonOk, this);
    btnCancel->Bind(wxEVT_BUTTON, &OutstandingPaymentFrm::OnCancel, this);
    Bind(wxEVT_CLOSE_WINDOW, &OutstandingPaymentFrm::OnBack, this);
    Bind(wxEVT_CHAR_HOOK, &OutstandingPaymentFrm::OnKeyDown, this);
    lstResults->Bind(wxEVT_KEY_DOWN, &OutstandingPaymentFrm::OnKeyDownLst, this);
    lstResults->Bind(wxEVT_LIST_ITEM_SELECTED, &OutstandingPaymentFrm::OnItemSelected, this);
    lstResults->Bind(wxEVT_LEFT_DOWN, &OutstandingPaymentFrm::OnMouseEvent, this);
    txtSearch->Bind(wxEVT_KEY_UP, &OutstandingPaymentFrm::OnKeyUpText, this);
}

OutstandingPaymentFrm::~OutstandingPaymentFrm() {
    // Drops the supplier, list and check-list beans that this window left in the shared objects.
    objects_delete(m_app_objects, &inv_supplier_free);
    objects_delete(m_app_objects, &list_ui_bean_free);
    objects_delete(m_app_objects, &check_list_ui_bean_free);
}

wxString OutstandingPaymentFrm::OnGetItemTextMessage(long item, long column) {
    return list_cell_text(m_rows, item, column);
}

int OutstandingPaymentFrm::OnGetItemImageMessage(long item) {
    return is_ticked(item) ? CHECK_IMAGE_CHECKED : CHECK_IMAGE_UNCHECKED;
}

bool OutstandingPaymentFrm::is_ticked(long row) const {
    // A row outside the current marks, such as one from before a reload, counts as not ticked.
    return row >= 0 && row < static_cast<long>(m_item_image_idx_l.size()) &&
           m_item_image_idx_l[row] == 1;
}

void OutstandingPaymentFrm::do_load_records(const std::string &search) {
    const std::optional<std::string> sql =
        outstanding_purchases_sql(m_supplier_code.utf8_string(), search);
    // If there is no query or it fails to load, the list is empty; each load clears every tick and
    // the selection.
    if (!sql || !m_rows.load(objects_get<&connection_params_free>(m_app_objects), *sql))
        m_rows.clear();
    m_item_image_idx_l.assign(m_rows.count(), 0);
    m_selected_index = -1;
    lstResults->SetItemCount(m_rows.count());
    lstResults->Refresh();
}

void OutstandingPaymentFrm::RefreshList() {
    // Every reload drops all ticks; reload_keeping_ticks puts them back afterwards.
    do_load_records(m_search.query_text(txtSearch->GetValue()));
}

void OutstandingPaymentFrm::OnPressSearch(wxCommandEvent &event) {
    event.Skip();
    // The tag is the bean function's address, so this pick list stays apart from the pick used by
    // ForwardPaymentFrm.
    const std::optional<std::string> chosen = pick_supplier(
        m_app_objects, &outstanding_payment_alloc_and_prepare_bean_for_ui,
        reinterpret_cast<intptr_t>(&outstanding_payment_alloc_and_prepare_bean_for_ui));
    // Focus moves on even if the pick was cancelled, and in that case the supplier chosen before
    // stays.
    btnLookup->Navigate();
    if (!chosen) return;
    inv_supplier_t supplier =
        inv_supplier_alloc(objects_get<&connection_params_free>(m_app_objects));
    if (!supplier || !inv_supplier_load(supplier, chosen->c_str())) {
        inv_supplier_free(supplier);
        return;
    }
    const char *id = INV_SUPPLIER_CODIGO(supplier);
    const char *name = INV_SUPPLIER_RAZON_SOCIAL(supplier);
    m_supplier_code = wxString::FromUTF8(id ? id : "");
    lblLookup->SetLabel(wxString::FromUTF8(name ? name : ""));
    // The loaded supplier is kept in the shared objects, and the destructor deletes it there.
    objects_set<&inv_supplier_free>(m_app_objects, supplier);
    txtSearch->ChangeValue(wxEmptyString);
    m_search.remember(wxEmptyString);
    // The forward payments picked belong to the supplier chosen before.
    objects_delete(m_app_objects, &check_list_ui_bean_free);
    txtForwardPaymentsAmount->ChangeValue(wxEmptyString);
    status->SetStatusText(wxEmptyString, 0);
    do_load_records("");
    Layout();
}

void OutstandingPaymentFrm::OnPressPickForwardPaymentsToPay(wxCommandEvent &event) {
    event.Skip();
    btnForwardPayments->Navigate();
    pick_forward_payments();
}

void OutstandingPaymentFrm::pick_forward_payments() {
    // Trim removes trailing spaces from m_supplier_code itself before the empty test; with no
    // supplier there is nothing to pick.
    if (m_supplier_code.Trim().IsEmpty()) return;
    const intptr_t tag = reinterpret_cast<intptr_t>(this);
    check_list_ui_bean_t bean = objects_get<&check_list_ui_bean_free>(m_app_objects);
    // A bean with another window's tag, or no bean at all, is replaced by one for this supplier.
    // OnPressSearch drops the bean on every change of supplier, so a bean that is kept always
    // belongs to the current one.
    if (!bean || check_list_ui_bean_get_tag(bean) != tag) {
        bean = open_forward_payments_bean(m_supplier_code.utf8_string(), tag);
        objects_set<&check_list_ui_bean_free>(m_app_objects, bean);
    }
    if (!bean) return;
    auto *pick = new CheckListUIFrame(
        nullptr, wxID_ANY, wxString::FromUTF8(check_list_ui_bean_get_title(bean)),
        wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, m_app_objects, true, true, false);
    // The sum is shown only when OK is pressed with at least one payment ticked and a sum present;
    // otherwise the field is emptied. A cancel leaves the field as it was.
    if (pick->ShowModal() == wxID_OK) {
        const char *sum = check_list_ui_bean_get_accumulated_value(bean);
        txtForwardPaymentsAmount->ChangeValue(check_list_ui_bean_get_ids_count(bean) > 0 && sum
                                                  ? wxString::FromUTF8(sum)
                                                  : wxString());
    }
    delete pick;
}

void OutstandingPaymentFrm::toggle(long row) {
    // Flips the row's mark and repaints just that row; a row out of range is ignored.
    if (row < 0 || row >= static_cast<long>(m_item_image_idx_l.size())) return;
    m_item_image_idx_l[row] = m_item_image_idx_l[row] ? 0 : 1;
    lstResults->RefreshItem(row);
    status->SetStatusText(wxEmptyString, 0);
}

void OutstandingPaymentFrm::OnItemSelected(wxListEvent &event) {
    // Remembers the row that Space will toggle; an event without a row leaves the last one.
    if (event.GetIndex() >= 0) m_selected_index = event.GetIndex();
    event.Skip();
}

void OutstandingPaymentFrm::OnKeyDownLst(wxKeyEvent &event) {
    if (event.GetKeyCode() == WXK_SPACE && m_selected_index >= 0) toggle(m_selected_index);
    event.Skip();
}

// A click on a row's box ticks or unticks it without selecting the row.
void OutstandingPaymentFrm::OnMouseEvent(wxMouseEvent &event) {
    int flags = 0;
    const long row = lstResults->HitTest(event.GetPosition(), flags);
    // The event is not skipped here, so the list never gets the click and the selection does not
    // move.
    if (row >= 0 && (flags & wxLIST_HITTEST_ONITEMICON)) {
        toggle(row);
        return;
    }
    event.Skip();
}

void OutstandingPaymentFrm::OnKeyDown(wxKeyEvent &event) {
    // F3 jumps to the search field, and the key still goes on to the rest of the window.
    if (event.GetKeyCode() == WXK_F3) txtSearch->SetFocus();
    event.Skip();
}

void OutstandingPaymentFrm::OnKeyUpText(wxKeyEvent &event) {
    event.Skip();
    // Without a supplier nothing is reloaded; otherwise m_search decides, key by key, whether the
    // text calls for a reload, and the text is remembered only after one.
    if (m_supplier_code.IsEmpty() || !m_search.reloads_on_key(txtSearch->GetValue(), event)) return;
    RefreshList();
    m_search.remember(txtSearch->GetValue());
}

std::vector<std::string> OutstandingPaymentFrm::CountSelectedDocuments(long long &amount) {
    std::vector<std::string> ids;
    amount = 0;
    // Ticked rows with a null or empty id are skipped. Amounts that can't be read add zero: two
    // ticked rows of 1050 and 225 cents give 1275.
    for (long row = 0; row < m_rows.count(); ++row) {
        const char *id = m_rows.cell(row, kIdColumn);
        if (!is_ticked(row) || !id || !*id) continue;
        ids.emplace_back(id);
        amount += money_cents_or_zero(m_rows.cell(row, kAmountColumn));
    }
    return ids;
}

bool OutstandingPaymentFrm::pay(const std::vector<std::string> &purchases, long long amount) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    entity_ptr<inv_purchase_s, inv_purchase_free> purchase(inv_purchase_alloc(conn));
    inv_receipt_t receipt = inv_receipt_alloc(conn);
    if (!purchase || !receipt) {
        inv_receipt_free(receipt);
        return false;
    }
    // The picked forward payments are put on the receipt before the dialog opens, so
    // BuyingPaymentsDlg only collects what they leave of the total.
    inv_receipt_set_new_instance(receipt);
    inv_purchase_set_receipt(purchase.get(), receipt);
    const std::vector<std::string> picked =
        ticked_forward_payments(objects_get<&check_list_ui_bean_free>(m_app_objects));
    Err error = 0;
    // to_id_list returns temporaries that live until the end of the full expression, so the list
    // behind .get() lasts for the whole call.
    if (!contr_purchase_fill_reverse_forward_payments_on_receipt_helper(
            receipt, to_id_list(picked).get(), &error)) {
        tell_refusal(error);
        return false;
    }
    // The purchase's derived total is the sum of the ticked purchases, which the dialog has to
    // cover.
    INV_PURCHASE_SET_DERIVED_TOTAL(purchase.get(), money_format_cents(amount).c_str());
    BuyingPaymentsDlg dialog(this, wxID_ANY, "pagar compras", wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_DIALOG_STYLE, purchase.get());
    // A cancel at this point saves nothing; the caller keeps the ticks and the forward payments
    // that were picked.
    if (dialog.ShowModal() != wxID_OK) return false;
    INV_RECEIPT_SET_PERSON_ID(receipt, m_supplier_code.utf8_str());
    // applied_forward_payment_ids is given the receipt and the number of forward payments picked,
    // and the operation receives its ids as the forward payments used.
    const std::vector<std::string> used =
        applied_forward_payment_ids(receipt, static_cast<int>(picked.size()));
    if (contr_purchase_apply_documents_payment(receipt, to_id_list(purchases).get(),
                                               to_id_list(used).get(),
                                               objects_get_credentials(m_app_objects), &error))
        return true;
    tell_refusal(error);
    return false;
}

void OutstandingPaymentFrm::tell_refusal(int error) {
    // A receipt without a payment gets its own message, and the error bean is cleared first.
    if (error == contrPurchaseErrReceiptDoesNotHavePayment) {
        inv_error_bean_clear(objects_get_error_bean(m_app_objects));
        show_error_box(this, "La operacion necesita un objeto recibo");
        return;
    }
    // Errors other than a stale purchase or a stale forward payment are shown as they are, with no
    // offer to reload.
    if (!supplier_payment_refused_as_stale(error)) {
        show_last_error(this);
        return;
    }
    // Nothing changes if the user declines the reload. If a forward payment went stale, the pick
    // list opens again after the reload, so the picks can be made again.
    if (!show_last_error_offering_reload(this, SUPPLIER_PAYMENT_LIST_AGAIN)) return;
    reload_keeping_ticks();
    if (error == contrPurchaseErrNotValidForwardPaymentForReversing) pick_forward_payments();
}

// Example: with A and C ticked, C paid by another till and therefore gone from the reload, only A
// is ticked again.
void OutstandingPaymentFrm::reload_keeping_ticks() {
    std::vector<std::string> ticked;
    for (long row = 0; row < m_rows.count(); ++row)
        if (is_ticked(row) && m_rows.cell(row, kIdColumn))
            ticked.emplace_back(m_rows.cell(row, kIdColumn));
    RefreshList();
    for (long row = 0; row < m_rows.count(); ++row) {
        const char *id = m_rows.cell(row, kIdColumn);
        if (id && std::find(ticked.begin(), ticked.end(), id) != ticked.end())
            m_item_image_idx_l[row] = 1;
    }
    // Refresh runs again because the marks were set after the reload had already repainted the
    // list.
    lstResults->Refresh();
}

void OutstandingPaymentFrm::OnButtonOk(wxCommandEvent &event) {
    event.Skip();
    // The checks come in this order: rights, supplier, then at least one ticked purchase.
    if (!credentials_is_supervisor_or_cashier_executive(objects_get_credentials(m_app_objects))) {
        status->SetStatusText(wxString::FromUTF8(SUPPLIER_PAYMENTS_NOT_ALLOWED), 0);
        return;
    }
    if (m_supplier_code.IsEmpty()) {
        status->SetStatusText("Proveedor no puede ser vacio", 0);
        btnLookup->SetFocus();
        return;
    }
    long long amount = 0;
    const std::vector<std::string> purchases = CountSelectedDocuments(amount);
    if (purchases.empty()) {
        // The message also goes to standard output.
        std::printf("Select some bills\n");
        status->SetStatusText("Select some bills", 0);
        return;
    }
    status->SetStatusText(wxEmptyString, 0);
    if (!pay(purchases, amount)) return;
    // The supplier stays chosen: its remaining purchases may be paid next.
    do_load_records("");
    txtSearch->ChangeValue(wxEmptyString);
    m_search.remember(wxEmptyString);
    // The forward payments used are dropped along with their bean and their sum, so the next
    // payment starts with none picked.
    objects_delete(m_app_objects, &check_list_ui_bean_free);
    txtForwardPaymentsAmount->ChangeValue(wxEmptyString);
    ask_opener_to_reload(wxID_REDO);
}

void OutstandingPaymentFrm::OnCancel(wxCommandEvent &event) {
    // OnBack does not veto, so the window always closes.
    Close(false);
    event.Skip();
}

void OutstandingPaymentFrm::OnBack(wxCloseEvent &) {
    // Destroy only schedules the deletion of this top-level window, so frm_mngr_back still runs.
    Destroy();
    frm_mngr_back();
}
