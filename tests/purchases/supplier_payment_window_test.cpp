/*
 * Sets up the fixture shared by the supplier payment window tests. The constructor fixes the
 * transaction date, swaps the host-name source for this_host and installs a top frame that runs
 * async-callback procedures on the test database's objects; the destructor restores the previous
 * source. add_small_store seeds suppliers, a till, a bank account and unpaid purchases with their
 * line items. save_forward_payment books an advance through its operation. type_amount and choose
 * drive a field and a pick list the way a user would.
 */
#include "purchases/supplier_payment_window_test.h"

#include <wx/button.h>

#include "window_services/MyAsyncCallbackEvent.h"
#include "entities/buying/inv_supplier_forward_payment.h"
#include "entities/money/money_cents.h"
#include "entities/money/money_test_support.h"
#include "lists/ListUIFrame.h"
#include "lists/list_test_support.h"
#include "operations/purchases/contr_supplier_payment.h"

SupplierPaymentWindowTest::SupplierPaymentWindowTest() {
    bizcfg_set_transaction_date(settings(), "20240301");
    // The returned source is kept so the destructor can put it back; without that, later tests
    // would still see this machine under the fixture's host name.
    previous_host_ = inv_pos_terminal_set_host_name_source(&this_host);
    auto *top = new wxFrame(nullptr, wxID_ANY, "Sistema de Inventario");
    // Events of MyAsyncCallbackEventType that reach the top window run their procedure against
    // this test database's objects, so the window must be the application's top window before any
    // list posts one.
    top->Bind(MyAsyncCallbackEventType,
              [this](MyAsyncCallbackEvent &event) { run_async_procedure(event, db_.objects()); });
    wxTheApp->SetTopWindow(top);
}

void SupplierPaymentWindowTest::add_small_store() {
    db_.exec("insert into suppliers (id, natural_key, corporate_name, enable) values (201, "
             "'TXAN', 'Textiles Andinos', 1), (202, 'LSUR', 'Lanas del Sur', 1)");
    const std::string cashier = add_user("cajero", "x", "cashier");
    // The till row records the cashier's id returned by add_user and starts with sales_number 0.
    db_.exec("insert into pos_terminals (date, host, host_sequence, created_by, sales_number) "
             "values ('2024-03-01', 'caja-1', 1, " +
             cashier + ", 0)");
    db_.exec("insert into banks (id, desc1) values (201, 'Banco Central')");
    db_.exec("insert into biz_banks (id, bank_id) values (201, 201)");
    db_.exec("insert into biz_bank_accounts (id, biz_bank_id, number) values (201, 201, '0011')");
    // All four purchases have status 'C' and equal total and derived_total; supplier 201 owns 201
    // to 203 and supplier 202 owns 204.
    db_.exec("insert into purchase_documents (id, supplier_id, date, due_at, total, "
             "derived_total, status) values (201, 201, '2024-02-01', '2024-02-15', 100, 100, "
             "'C'), (202, 201, '2024-02-02', '2024-02-16', 50.5, 50.5, 'C'), (203, 201, "
             "'2024-02-03', '2024-02-17', 30, 30, 'C'), (204, 202, '2024-02-04', '2024-02-18', "
             "70, 70, 'C')");
    // Each line item multiplies out to its document's total, e.g. 10 × 10 = 100 for 201 and 7 × 10
    // = 70 for 204.
    db_.exec("insert into purchase_document_line_items (purchase_document_id, product_name, "
             "purchase_quantity, unit_cost, line_amount) values (201, 'Polo', 10, 10, 100), (202, "
             "'Jean', 1, 50.5, 50.5), (203, 'Casaca', 1, 30, 30), (204, 'Chompa', 7, 10, 70)");
}

SupplierPaymentWindowTest::~SupplierPaymentWindowTest() {
    inv_pos_terminal_set_host_name_source(previous_host_);
}

std::string SupplierPaymentWindowTest::save_forward_payment(const char *amount) {
    inv_supplier_forward_payment_t advance = inv_supplier_forward_payment_alloc(db_.conn());
    INV_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_ID(advance, "201");
    INV_SUPPLIER_FORWARD_PAYMENT_SET_AMOUNT(advance, amount);
    INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(advance, SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED);
    inv_receipt_t receipt = inv_receipt_alloc(db_.conn());
    // The receipt pairs a cash payment of the negated amount with a forward-payment issue of the
    // amount itself, so its payments cancel out.
    inv_receipt_add_payment(receipt, make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CASH,
                                                  money_negate(amount).value_or("").c_str()));
    inv_receipt_add_payment(
        receipt, make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_ISSUE, amount));
    inv_supplier_forward_payment_set_receipt(advance, receipt);
    inv_supplier_forward_payment_set_new_instance(advance);
    Err error = 0;
    // A save that does not return 1 fails the test but does not stop it; a null id is then
    // returned as an empty string.
    EXPECT_EQ(contr_purchase_save_forward_payment(advance, credentials(), &error), 1);
    const char *id = INV_SUPPLIER_FORWARD_PAYMENT_ID(advance);
    const std::string saved = id ? id : "";
    // The id is copied before the free, so the returned string does not depend on the freed
    // advance.
    inv_supplier_forward_payment_free(advance);
    return saved;
}

void SupplierPaymentWindowTest::type_amount(wxTextCtrl *field, const char *amount) {
    type_text(field, amount);
    // type_text sends no key release, so one is sent here with the field's id and object for
    // handlers that react to it; pumping afterwards lets their updates land before the caller
    // checks.
    wxKeyEvent released(wxEVT_KEY_UP);
    released.SetId(field->GetId());
    released.SetEventObject(field);
    field->ProcessWindowEvent(released);
    gui_pump_events();
}

void SupplierPaymentWindowTest::choose(wxFrame *pick, const std::string &id) {
    // The ids sit in the list's last column. Every row whose text equals id is clicked, and OK is
    // clicked whether or not a row matched.
    auto *list = dynamic_cast<ListUIFrame *>(pick);
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> ids =
        column_texts(list->lstItems, list->lstItems->GetColumnCount() - 1);
    for (size_t row = 0; row < ids.size(); ++row)
        if (ids[row] == id) click_row(list->lstItems, static_cast<long>(row));
    click(list->btnOk);
}
