/*
 * Builds the list beans behind the supplier payment screens and runs what their buttons do. The
 * two interval lists share interval_bean for columns, date range and search statements, and each
 * carries its builder's address as its tag. An annulment reads the chosen row from the interval
 * bean in the registry, checks the user's role and loads the document. It refuses one already
 * annulled, or a forward payment already applied, then asks, marks the document cancelled, hands
 * it to the purchase operation and reloads the list on success. pick_supplier keeps one supplier
 * pick-list bean in the registry, rebuilds it when its tag differs, and runs it modally.
 */
#include "purchases/supplier_payment_lists.h"

#include <cstdio>
#include <string>

#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include "entities/app_object_macros.h"
#include "entities/buying/inv_supplier_forward_payment.h"
#include "entities/money/inv_receipt.h"
#include "entities/record/entity_ptr.h"
#include "foundation/settings/bizcfg.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "operations/purchases/contr_supplier_payment.h"
#include "purchases/ForwardPaymentFrm.h"
#include "purchases/OutstandingPaymentFrm.h"
#include "purchases/supplier_payment_rules.h"
#include "sales/exchange_rules.h"
#include "widgets/error_box.h"

namespace {

// The titles of the windows the lists' add buttons open: what they do.
constexpr const char *OUTSTANDING_PAYMENT_TITLE = "Pagar Facturas";
constexpr const char *FORWARD_PAYMENT_TITLE = "Adelantar a Proveedor";

// reload sends a button event with this id through the list frame's handler; the interval list has
// to treat this id as a reload, or annulled rows stay on screen.
constexpr int kRefreshListId = wxID_REDO; // the interval list reloads on a button event of it

// Each row's amount is the sum of derived_total over the purchase documents linked to the receipt
// through receipts_purchase_documents, formatted with two decimals. Only receipts with
// has_documents=1 appear, and both ends of the date range are inclusive by day.
constexpr const char *INVOICE_PAYMENTS_BASE =
    "select suppliers.corporate_name, Date(r.created_at), printf('%.2f', (select "
    "sum(derived_total) from purchase_documents where id in (select purchase_document_id from "
    "receipts_purchase_documents where receipt_id = r.id))) as Amount, r.status, r.id from "
    "receipts r, suppliers Where person_id = suppliers.id And r.has_documents=1 And "
    "DATE(r.created_at)>=DATE('PDATE_STAR') And DATE(r.created_at)<=DATE('PDATE__END')";

// Only forward payments with no target_receipt_id are listed. Status is shown rather than
// filtered, so annulled ones stay in the list.
constexpr const char *FORWARD_PAYMENTS_BASE =
    "select suppliers.corporate_name, Date(sfp.created_at), printf('%.2f', amount), status, "
    "sfp.id from "
    "supplier_forward_payments sfp, suppliers Where supplier_id = suppliers.id And "
    "sfp.target_receipt_id Is NULL And DATE(sfp.created_at)>=DATE('PDATE_STAR') And "
    "DATE(sfp.created_at)<=DATE('PDATE__END')";

// The amounts are shown with two decimals, as SQLite gives back 150.5 for
// 150.50.

// What both interval lists share: columns, size, buttons and interval.
list_ui_bean_t interval_bean(objects_t registry, const char *title, const std::string &base,
                             const char *search_tail, function_to_hook_t insert,
                             function_to_hook_t annul, intptr_t tag) {
    // A bean that cannot be allocated comes back null, and both builders return it as is.
    list_ui_bean_t bean = list_ui_bean_alloc(title);
    if (!bean) return nullptr;
    const int sizes[] = {130, 100, 80, 60, 0}; // "Estado" shows whole
    const char *const names[] = {"Proveedor", "Fecha", "Monto", "Estado", "ID"};
    list_ui_bean_set_columns_count(bean, 5);
    list_ui_bean_set_column_sizes(bean, sizes);
    list_ui_bean_set_column_names(bean, names);
    list_ui_bean_set_min_size(bean, 400, 350);
    list_ui_bean_set_button_ok_label(bean, "&Anular");
    list_ui_bean_set_procedure(bean, LIST_PROC_INSERT, insert);
    list_ui_bean_set_procedure(bean, LIST_PROC_BUTTON_ONE, annul);
    list_ui_bean_set_showed_search_bar(bean, 1);
    // The default statement orders by the second column, the date; the search tail carries its own
    // order clause.
    list_ui_bean_set_select_sql_default_string(bean, (base + " order by 2").c_str());
    list_ui_bean_set_select_sql_search_string(bean, (base + search_tail).c_str());
    // Today, as YYYY-MM-DD, closes the interval. The start is whatever exchange_browser_start_date
    // gives for the look-back in months read from the business settings.
    const std::string today = wxDateTime::Now().Format("%Y-%m-%d").ToStdString();
    const int months = exchange_browser_months(objects_get<&bizcfg_free>(registry));
    list_ui_bean_set_start_date(bean, exchange_browser_start_date(today, months).c_str());
    list_ui_bean_set_end_date(bean, today.c_str());
    // The tag is the builder's own address, which lets code holding the bean tell which of the two
    // lists it is.
    list_ui_bean_set_tag(bean, tag);
    return bean;
}

// The interval list whose row is being annulled, and the id of that row.
struct chosen_row {
    wxFrame *list = nullptr;
    std::string id;
};

chosen_row chosen_in_list(objects_t registry) {
    // The row comes from the bean registered under interval_list_ui_bean_free, not from the frame.
    // A null selected code becomes "", which callers treat as nothing chosen, as they do a null
    // parent frame.
    list_ui_bean_t bean = objects_get<&interval_list_ui_bean_free>(registry);
    const char *id = list_ui_bean_get_selected_code(bean);
    return {static_cast<wxFrame *>(list_ui_bean_get_parent_frame(bean)), id ? id : ""};
}

void say(wxFrame *list, const wxString &text) {
    // A frame without a status bar is left silent instead of being written to.
    if (list && list->GetStatusBar()) list->SetStatusText(text, 0);
}

// Asks the user to confirm the annulment of the document `what` of id `id`.
bool confirmed(wxFrame *list, const char *caption, const char *what, const std::string &id) {
    // wxNO_DEFAULT makes No the default answer, so pressing Enter alone does not annul.
    wxMessageDialog question(list,
                             wxString::Format("Seguro que desea anular el %s con el ID:%s?", what,
                                              wxString::FromUTF8(id)),
                             caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return question.ShowModal() == wxID_YES;
}

void reload(wxFrame *list) {
    wxCommandEvent refresh(wxEVT_BUTTON, kRefreshListId);
    // ProcessEvent handles the event at once, so the list has already reloaded when reload
    // returns.
    list->GetEventHandler()->ProcessEvent(refresh);
}

// The refusal of a user who may not annul; true when the user may.
bool may_annul(objects_t registry, wxFrame *list) {
    // Only a supervisor or a cashier executive may annul. Anyone else gets
    // SUPPLIER_PAYMENTS_NOT_ALLOWED in the status bar.
    if (credentials_is_supervisor_or_cashier_executive(objects_get_credentials(registry)))
        return true;
    say(list, wxString::FromUTF8(SUPPLIER_PAYMENTS_NOT_ALLOWED));
    return false;
}

wxString annulled_before(const std::string &id) {
    return wxString::Format("Documento con Id=%s ya se encuentra anulado", wxString::FromUTF8(id));
}

} // namespace

list_ui_bean_t purchases_operation_alloc_and_prepare_bean_for_ui(objects_t registry,
                                                                 const char *title) {
    return interval_bean(
        registry, title, INVOICE_PAYMENTS_BASE,
        " and ( suppliers.corporate_name like '%PSEARCH_PARAM%' or CAST (Date(r.created_at) AS "
        "VARCHAR) like '%PSEARCH_PARAM%' ) order by 2",
        proc_purchases_operation_insert, proc_purchases_operation_on_ok_nil,
        reinterpret_cast<intptr_t>(&purchases_operation_alloc_and_prepare_bean_for_ui));
}

list_ui_bean_t forward_payments_alloc_and_prepare_bean_for_ui(objects_t registry) {
    return interval_bean(
        registry, "Pagos Adelantados ", FORWARD_PAYMENTS_BASE,
        " and ( suppliers.corporate_name like '%PSEARCH_PARAM%' or CAST (Date(sfp.created_at) AS "
        "VARCHAR) like '%PSEARCH_PARAM%' or CAST (amount AS VARCHAR) like '%PSEARCH_PARAM%' ) "
        "order by 2",
        proc_forward_payment_insert, proc_forward_payment_on_ok_nil,
        reinterpret_cast<intptr_t>(&forward_payments_alloc_and_prepare_bean_for_ui));
}

// The list has hidden itself and pushed itself on the form stack: closing
// the new window shows it again.
void proc_purchases_operation_insert(objects_s *) {
    (new OutstandingPaymentFrm(nullptr, wxID_ANY, wxString::FromUTF8(OUTSTANDING_PAYMENT_TITLE),
                               wxPoint(50, 50), wxSize(500, 570)))
        ->Show();
}

void proc_forward_payment_insert(objects_s *) {
    (new ForwardPaymentFrm(nullptr, wxID_ANY, wxString::FromUTF8(FORWARD_PAYMENT_TITLE),
                           wxPoint(50, 50), wxSize(500, 570)))
        ->Show();
}

void proc_purchases_operation_on_ok_nil(objects_s *registry) {
    const chosen_row row = chosen_in_list(registry);
    // The role check comes before any load, so a refused user causes no database read. A missing
    // frame or row ends the procedure with no message.
    if (!row.list || row.id.empty() || !may_annul(registry, row.list)) return;
    entity_ptr<inv_receipt_s, inv_receipt_free> receipt(
        inv_receipt_alloc(objects_get<&connection_params_free>(registry)));
    // A receipt that cannot be allocated or loaded ends the procedure silently.
    if (!receipt || !inv_receipt_load(receipt.get(), row.id.c_str())) return;
    const char *status = INV_RECEIPT_STATUS(receipt.get());
    // The status is compared as text, so a receipt with a null status goes on toward annulment.
    if (status && std::string(status) == RECEIPT_STATUS_CANCELLED) {
        say(row.list, annulled_before(row.id));
        return;
    }
    // Clears any message left by an earlier refusal before the question is asked.
    say(row.list, wxEmptyString);
    if (!confirmed(row.list, "Confirm", "Pago Facturas", row.id)) return;
    // The status is changed only on the loaded copy, and contr_purchase_nil_documents_payment
    // receives the receipt already marked cancelled.
    INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CANCELLED);
    Err error = 0;
    if (contr_purchase_nil_documents_payment(receipt.get(), objects_get_credentials(registry),
                                             &error)) {
        reload(row.list);
        return;
    }
    // Annulled at another till since it was loaded, or not written: the
    // operation says which.
    say(row.list, "No se pudo anular");
    // The status bar gets the short message, and show_last_error shows the operation's own reason
    // in the list frame.
    show_last_error(row.list);
}

// Follows the same order as the receipt annulment. It adds a refusal for an advance already
// applied, and loads the advance's receipt before calling the operation.
void proc_forward_payment_on_ok_nil(objects_s *registry) {
    const chosen_row row = chosen_in_list(registry);
    if (!row.list || row.id.empty() || !may_annul(registry, row.list)) return;
    entity_ptr<inv_supplier_forward_payment_s, inv_supplier_forward_payment_free> advance(
        inv_supplier_forward_payment_alloc(objects_get<&connection_params_free>(registry)));
    if (!advance || !inv_supplier_forward_payment_load(advance.get(), row.id.c_str())) return;
    const char *status = INV_SUPPLIER_FORWARD_PAYMENT_STATUS(advance.get());
    const char *target = INV_SUPPLIER_FORWARD_PAYMENT_TARGET_RECEIPT_ID(advance.get());
    if (status && std::string(status) == SUPPLIER_FORWARD_PAYMENT_STATUS_CANCELLED) {
        say(row.list, annulled_before(row.id));
        return;
    }
    // A non-empty target receipt id marks an advance that a payment has already used, and
    // annulling it is refused.
    if (target && *target) {
        say(row.list, wxString::Format("Documento con Id=%s ya ha sido applicado",
                                       wxString::FromUTF8(row.id)));
        return;
    }
    say(row.list, wxEmptyString);
    if (!confirmed(row.list, "Confirmar", "Pago Adelantado", row.id)) return;
    INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(advance.get(),
                                            SUPPLIER_FORWARD_PAYMENT_STATUS_CANCELLED);
    // The receipt is loaded after the status is set and before the operation. If it cannot be
    // loaded, the annulment stops with a status message and a line on stderr.
    if (!inv_supplier_forward_payment_load_receipt(advance.get())) {
        std::fprintf(stderr, "proc_forward_payment_on_ok_nil rcpt not loaded\n");
        say(row.list, "No se pudo anular");
        return;
    }
    Err error = 0;
    if (contr_purchase_nil_forward_payment(advance.get(), objects_get_credentials(registry),
                                           &error)) {
        reload(row.list);
        return;
    }
    // Here a failure shows only the status message, with the detail going to stderr;
    // show_last_error is not called as in the receipt annulment.
    std::fprintf(stderr,
                 "proc_forward_payment_on_ok_nil err on contr_purchase_nil_forward_payment\n");
    say(row.list, "No se pudo anular");
}

namespace {

// Both supplier pick lists use this shape: a name column and an id column, with the widths set by
// the caller.
list_ui_bean_t suppliers_bean(const std::string &base, int name_width, int id_width) {
    list_ui_bean_t bean = list_ui_bean_alloc("Proveedores ");
    if (!bean) return nullptr;
    const int sizes[] = {name_width, id_width};
    const char *const names[] = {"&Proveedor", "ID"};
    list_ui_bean_set_columns_count(bean, 2);
    list_ui_bean_set_column_sizes(bean, sizes);
    list_ui_bean_set_column_names(bean, names);
    list_ui_bean_set_min_size(bean, 350, 350);
    list_ui_bean_set_button_ok_label(bean, "&Ok");
    // base ends with a space and already has its where clause, so the default appends only the
    // order, and the search appends "and" conditions matching name or id.
    list_ui_bean_set_select_sql_default_string(bean, (base + "order by id").c_str());
    list_ui_bean_set_select_sql_search_string(
        bean, (base + " and ( corporate_name like '%PSEARCH_PARAM%' or CAST (id AS VARCHAR) like "
                      "'%PSEARCH_PARAM%' ) order by id")
                  .c_str());
    return bean;
}

} // namespace

list_ui_bean_t forward_payment_suppliers_bean() {
    // Every enabled supplier; the id column gets width 0.
    return suppliers_bean("select corporate_name, id from suppliers where enable = 1 ", 350, 0);
}

list_ui_bean_t outstanding_payment_alloc_and_prepare_bean_for_ui() {
    // Only enabled suppliers that have a purchase document with no payed_at and status 'C'.
    return suppliers_bean("select corporate_name, id from suppliers where id IN (select distinct "
                          "supplier_id from purchase_documents where payed_at is null and "
                          "status='C') AND enable = 1 ",
                          260, 40);
}

std::optional<std::string> pick_supplier(objects_t registry, list_ui_bean_t (*build)(),
                                         intptr_t tag) {
    // The registry holds a single bean under list_ui_bean_free. A missing bean, or one with
    // another tag, is replaced by build() and stored back, so moving between the two payment
    // windows rebuilds the list.
    list_ui_bean_t bean = objects_get<&list_ui_bean_free>(registry);
    if (!bean || list_ui_bean_get_tag(bean) != tag) {
        bean = build();
        list_ui_bean_set_tag(bean, tag);
        objects_set<&list_ui_bean_free>(registry, bean);
    }
    // When build() gives null, no dialog opens and the result is nullopt.
    if (!bean) return std::nullopt;
    auto *pick = new ListUIFrame(
        nullptr, wxID_ANY, wxString::FromUTF8(list_ui_bean_get_title(bean)), wxDefaultPosition,
        wxDefaultSize, wxDEFAULT_FRAME_STYLE, registry, false, false, true);
    std::optional<std::string> chosen;
    // A supplier counts as chosen only when the dialog ends with wxID_OK and the bean has a
    // selected code. Cancelling, or confirming without a selection, gives nullopt.
    if (pick->ShowModal() == wxID_OK)
        if (const char *code = list_ui_bean_get_selected_code(bean)) chosen = code;
    // The frame is deleted after its modal run, while the bean stays in the registry for the next
    // pick.
    delete pick;
    return chosen;
}

check_list_ui_bean_t open_forward_payments_bean(const std::string &supplier_id, intptr_t tag) {
    // The statements come from open_forward_payments_sql, and when it gives none, no bean is
    // allocated.
    const std::optional<supplier_list_sql> sql = open_forward_payments_sql(supplier_id);
    if (!sql) return nullptr;
    check_list_ui_bean_t bean = check_list_ui_bean_alloc("Pagos Adelantados ");
    if (!bean) return nullptr;
    const int sizes[] = {120, 80, 40};
    const char *const names[] = {"Fecha", "Monto", "ID"};
    check_list_ui_bean_set_columns_count(bean, 3);
    check_list_ui_bean_set_column_sizes(bean, sizes);
    check_list_ui_bean_set_column_names(bean, names);
    check_list_ui_bean_set_column_to_accumulate(bean, 2);
    check_list_ui_bean_set_min_size(bean, 350, 350);
    check_list_ui_bean_set_button_ok_label(bean, "&Ok");
    // The default and search statements are the ones built for this supplier; no placeholders are
    // added here.
    check_list_ui_bean_set_select_sql_default_string(bean, sql->default_sql.c_str());
    check_list_ui_bean_set_select_sql_search_string(bean, sql->search_sql.c_str());
    check_list_ui_bean_set_tag(bean, tag);
    return bean;
}
