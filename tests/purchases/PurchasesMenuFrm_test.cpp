// The purchases menu and its two lists: the payments of supplier invoices and
// the open forward payments, each annulled from its list.

#include "purchases/PurchasesMenuFrm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/textctrl.h>

#include "entities/money/money_test_support.h"
#include "lists/IntervalListUIFrame.h"
#include "lists/list_test_support.h"
#include "operations/purchases/contr_supplier_payment.h"
#include "purchases/ConsignFrm.h"
#include "purchases/ForwardPaymentFrm.h"
#include "purchases/OutstandingPaymentFrm.h"
#include "purchases/PurchaseFrm.h"
#include "purchases/supplier_payment_lists.h"
#include "purchases/supplier_payment_window_test.h"
#include "sales/exchange_rules.h"

namespace {

class PurchasesMenu : public SupplierPaymentWindowTest {
  protected:
    // Each test starts from the small store added here, before any login or window, so the
    // purchases and supplier that later lists and payments refer to are already saved.
    PurchasesMenu() { add_small_store(); }
    // The menu has no parent and is shown until painted, so the clicks that follow act on a drawn
    // window; tests keep the returned pointer to check whether the menu is hidden or shown again.
    PurchasesMenuFrm *open() {
        auto *menu = new PurchasesMenuFrm(nullptr, wxID_ANY, "Manejo de Compras");
        show_until_painted(menu);
        return menu;
    }

    // The purchases 201 and 202 (150.50) paid with the forward payment
    // `advance` (150.00) and 0.50 in cash, as the outstanding purchases
    // window pays them; the receipt's id.
    std::string pay_with_advance(const std::string &advance) {
        // Builds a lomi list of strdup copies with std::free as the element destructor, so
        // lomi_list_free releases every copied id along with the list.
        const auto ids = [](std::initializer_list<const char *> values) {
            lomi_list_t list = lomi_list_alloc([](void *text) { std::free(text); });
            for (const char *value : values)
                lomi_list_insert_tail(list, strdup(value));
            return list;
        };
        ReceiptPtr receipt(inv_receipt_alloc(db_.conn()));
        INV_RECEIPT_SET_PERSON_ID(receipt.get(), "201");
        lomi_list_t advances = ids({advance.c_str()});
        lomi_list_t purchases = ids({"201", "202"});
        Err error = 0;
        // The advance's reverse payment is put on the receipt first, so that applying the
        // documents' payment below finds it among the receipt's payments; the helper reports
        // success with 1.
        EXPECT_EQ(contr_purchase_fill_reverse_forward_payments_on_receipt_helper(receipt.get(),
                                                                                 advances, &error),
                  1);
        // The cash part is passed as "-0.50"; together with the 150.00 of the advance it makes up
        // the 150.50 of purchases 201 and 202.
        inv_receipt_add_payment(receipt.get(),
                                make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CASH, "-0.50"));
        // Both lists are used here and freed only after this call, since the apply step reads the
        // purchase ids and the advance ids.
        EXPECT_EQ(contr_purchase_apply_documents_payment(receipt.get(), purchases, advances,
                                                         credentials(), &error),
                  1);
        lomi_list_free(advances);
        lomi_list_free(purchases);
        // The id is read after the payment was applied, so it is the one the invoice-payment list
        // shows in its fifth column.
        return INV_RECEIPT_ID(receipt.get());
    }

    static std::string start_date(IntervalListUIFrame *list) {
        // The list shows its From date as typed text without dashes, for example "20200101", which
        // is what months_ago produces to compare with.
        return list->m_txtFrom->GetValue().utf8_string();
    }
    static std::string months_ago(int months) {
        const std::string today = wxDateTime::Now().Format("%Y-%m-%d").ToStdString();
        // Today as YYYY-MM-DD is moved back by `months` through the same rule the lists use; the
        // dashes are then stripped, so a start of "2024-01-15" becomes "20240115".
        std::string start = exchange_browser_start_date(today, months);
        start.erase(std::remove(start.begin(), start.end(), '-'), start.end());
        return start;
    }
};

TEST_F(PurchasesMenu, ButtonsOpenTheListsWhichKeepTheirIntervalUntilTheOtherOpens) {
    log_in("jefa", {"supervisor"});
    // The setting rpt-unsalable-products is set to 2 and reloaded, so the lists look back two
    // months, which the check against months_ago(2) below depends on.
    db_.exec("update settings set value = '2' where var = 'rpt-unsalable-products'");
    db_.register_settings();
    PurchasesMenuFrm *menu = open();
    save_screenshot(menu, "purchases-menu");
    click(menu->btnPurchasesOperations);
    IntervalListUIFrame *list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(list->GetTitle(), "Procesar Facturas") << "its button's label";
    EXPECT_EQ(list->btnOk->GetLabel(), "&Anular");
    EXPECT_EQ(start_date(list), months_ago(2));
    // The kill-focus event is sent by hand after typing, as when the user leaves the field, so the
    // list takes the typed date as its interval; the reopened list below expects that date.
    type_text(list->m_txtFrom, "20200101");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, list->m_txtFrom->GetId());
    leave.SetEventObject(list->m_txtFrom);
    list->m_txtFrom->ProcessWindowEvent(leave);
    gui_pump_events();
    click(list->btnCancel);
    EXPECT_TRUE(menu->IsShown());

    // The same list opened again from the menu shows the date typed last time, not the two-month
    // default.
    click(menu->btnPurchasesOperations);
    list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(start_date(list), "20200101") << "the interval last typed";
    click(list->btnCancel);

    click(menu->btnForwardPayments);
    list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetTitle(), "Adelanto a Proveedores");
    click(list->btnCancel);
    // Opening the forward-payments list in between resets the interval, so the invoice list starts
    // two months back once more.
    click(menu->btnPurchasesOperations);
    list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(start_date(list), months_ago(2)) << "the other list started it afresh";
    click(list->btnCancel);
    click(menu->btnCancel);
    // Once the menu is cancelled, no object freed by interval_list_ui_bean_free remains among
    // db_.objects(), so neither list left its bean behind.
    EXPECT_EQ(objects_get<&interval_list_ui_bean_free>(db_.objects()), nullptr);
}

// Titles as the rule for windows opened from a button has them: a list is
// titled with its menu button's label, without "&"; the windows of the lists'
// add buttons with what they do. No title is a placeholder.
TEST_F(PurchasesMenu, ListsAndTheWindowsOfTheirAddButtonsHaveTitlesNotPlaceholders) {
    log_in("jefa", {"supervisor"});
    PurchasesMenuFrm *menu = open();
    const auto added_title = [&](wxButton *button, const std::function<wxFrame *()> &added) {
        click(button);
        IntervalListUIFrame *list = open_frame<IntervalListUIFrame>();
        if (!list) return std::string("<no list>");
        click(list->btnAdd);
        wxFrame *window = added();
        const std::string title = list->GetTitle().utf8_string() + " / " +
                                  (window ? window->GetTitle().utf8_string() : "<none>");
        if (window) window->Close();
        gui_pump_events();
        click(list->btnCancel);
        return title;
    };
    EXPECT_EQ(added_title(menu->btnPurchasesOperations,
                          [] { return open_frame<OutstandingPaymentFrm>(); }),
              "Procesar Facturas / Pagar Facturas");
    EXPECT_EQ(added_title(menu->btnForwardPayments, [] { return open_frame<ForwardPaymentFrm>(); }),
              "Adelanto a Proveedores / Adelantar a Proveedor");
    // After both round trips the menu is shown again.
    EXPECT_TRUE(menu->IsShown());
}

TEST_F(PurchasesMenu, RecordingPurchasesOpensANewPurchase) {
    log_in("jefa", {"supervisor"});
    PurchasesMenuFrm *menu = open();
    // The record-purchases button opens a plain purchase window, not its ConsignFrm subclass, with
    // the save label of a new purchase, and hides the menu until that window closes.
    click(menu->btnRecordingPurchases);
    PurchaseFrm *purchase = open_frame<PurchaseFrm>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->GetTitle(), "Registro de Compras");
    EXPECT_EQ(purchase->btnSave->GetLabel(), "&Grabar") << "a new purchase";
    EXPECT_EQ(dynamic_cast<ConsignFrm *>(purchase), nullptr);
    EXPECT_FALSE(menu->IsShown());
    purchase->Close();
    gui_pump_events();
    EXPECT_TRUE(menu->IsShown()) << "closing the purchase comes back to the menu";
}

TEST_F(PurchasesMenu, ListsLookBackThreeMonthsWhenTheSettingIsNoNumber) {
    // A value that is no number, "tres", and an empty value both give the three-month default; the
    // bean is built without a window, its dashes stripped as in months_ago, and freed each round.
    for (const char *value : {"tres", ""}) {
        db_.exec(std::string("update settings set value = '") + value +
                 "' where var = 'rpt-unsalable-products'");
        db_.register_settings();
        list_ui_bean_t bean = forward_payments_alloc_and_prepare_bean_for_ui(db_.objects());
        std::string start = list_ui_bean_get_start_date(bean);
        start.erase(std::remove(start.begin(), start.end(), '-'), start.end());
        EXPECT_EQ(start, months_ago(3)) << value;
        interval_list_ui_bean_free(bean);
    }
}

// The payment of two invoices with an advance annulled from its list, then
// the advance, freed by it, from its own.
TEST_F(PurchasesMenu, InvoicePaymentAnnulledThenTheAdvanceItUsed) {
    log_in("jefa", {"supervisor"});
    const std::string advance = save_forward_payment("150.00");
    const std::string receipt = pay_with_advance(advance);
    PurchasesMenuFrm *menu = open();

    click(menu->btnPurchasesOperations);
    IntervalListUIFrame *list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    // The list has one row: supplier name in column 0, the paid total 150.50 in column 2 and the
    // receipt id in column 4.
    EXPECT_EQ(column_texts(list->m_lstHeader, 0), (std::vector<std::string>{"Textiles Andinos"}));
    EXPECT_EQ(column_texts(list->m_lstHeader, 2), (std::vector<std::string>{"150.50"}));
    EXPECT_EQ(column_texts(list->m_lstHeader, 4), (std::vector<std::string>{receipt}));
    save_list_screenshot(list, list->m_lstHeader, "invoice-payments");
    {
        // Answering No to the one confirmation box leaves the receipt's status at C; the box's
        // caption and text are checked exactly.
        MessageBoxes no(wxID_NO);
        click_row(list->m_lstHeader, 0);
        click(list->btnOk);
        gui_pump_events();
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].caption, "Confirm");
        EXPECT_EQ(no.shown[0].text,
                  "Seguro que desea anular el Pago Facturas con el ID:" + receipt + "?");
    }
    EXPECT_EQ(db_.scalar("select status from receipts where id = " + receipt), "C");
    {
        // With Yes the payment is annulled: the row's status column shows A, no purchase stays
        // paid and the advance has no target receipt any more.
        MessageBoxes yes(wxID_YES);
        click(list->btnOk);
        gui_pump_events();
    }
    EXPECT_EQ(column_texts(list->m_lstHeader, 3), (std::vector<std::string>{"A"}));
    EXPECT_EQ(db_.scalar("select count(*) from purchase_documents where payed_at is not null"),
              "0");
    EXPECT_EQ(db_.scalar("select ifnull(target_receipt_id, 'free') from "
                         "supplier_forward_payments"),
              "free");
    {
        // A second annul on the same row asks nothing, and the status bar says the document is
        // already annulled.
        MessageBoxes any(wxID_YES);
        click(list->btnOk);
        gui_pump_events();
        EXPECT_TRUE(any.shown.empty());
    }
    EXPECT_EQ(status_text(list), "Documento con Id=" + receipt + " ya se encuentra anulado");
    click(list->btnCancel);

    // The freed advance is listed in the forward-payments list and can now be annulled; this
    // list's confirmation caption is "Confirmar", unlike the invoice list's "Confirm".
    click(menu->btnForwardPayments);
    list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(column_texts(list->m_lstHeader, 4), (std::vector<std::string>{advance}));
    {
        MessageBoxes yes(wxID_YES);
        click_row(list->m_lstHeader, 0);
        click(list->btnOk);
        gui_pump_events();
        ASSERT_EQ(yes.shown.size(), 1u);
        EXPECT_EQ(yes.shown[0].caption, "Confirmar");
        EXPECT_EQ(yes.shown[0].text,
                  "Seguro que desea anular el Pago Adelantado con el ID:" + advance + "?");
    }
    EXPECT_EQ(column_texts(list->m_lstHeader, 3), (std::vector<std::string>{"A"}))
        << "an annulled advance stays listed";
    // Annulling the advance annuls the receipt it came from, the one linked by source_receipt_id.
    EXPECT_EQ(db_.scalar("select r.status from receipts r, supplier_forward_payments s where "
                         "r.id = s.source_receipt_id"),
              "A");
}

// The annulment of an invoice payment that fails says why in the error box:
// a row it cannot write, and a payment another till annulled while this one
// was asking whether to annul it. The payment stays as it was.
TEST_F(PurchasesMenu, InvoicePaymentNotAnnulledSaysWhyInTheErrorBox) {
    log_in("jefa", {"supervisor"});
    const std::string receipt = pay_with_advance(save_forward_payment("150.00"));
    PurchasesMenuFrm *menu = open();
    click(menu->btnPurchasesOperations);
    IntervalListUIFrame *list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    click_row(list->m_lstHeader, 0);
    // Runs `meanwhile` when the confirmation box shows, answers Yes to it and OK to any other box,
    // and discards stderr; the boxes come back in order, so [0] is the confirmation and [1] the
    // error box.
    const auto annul = [&](const std::function<void()> &meanwhile) {
        MessageBoxes boxes([&](const shown_message &box) {
            if (box.caption == "Confirm") meanwhile();
            return box.caption == "Confirm" ? wxID_YES : wxID_OK;
        });
        testing::internal::CaptureStderr();
        click(list->btnOk);
        gui_pump_events();
        testing::internal::GetCapturedStderr();
        return boxes.shown;
    };

    // The trigger aborts every update of purchase_documents, so the annulment fails when it writes
    // purchase 201 unpaid; it is dropped at once so the next case can write again.
    db_.exec("create trigger refused before update on purchase_documents begin select "
             "raise(abort, 'refused'); end");
    std::vector<shown_message> shown = annul([] {});
    db_.exec("drop trigger refused");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, "Error");
    EXPECT_EQ(shown[1].text, "the purchase with id=201 was not saved unpaid (error 256)");
    EXPECT_EQ(status_text(list), "No se pudo anular");

    // Between the confirmation and the list's own write, a second receipt object loaded with the
    // same id annuls the payment, so the list's annulment finds it already annulled.
    shown = annul([&] { // at another till
        ReceiptPtr elsewhere(inv_receipt_alloc(db_.conn()));
        inv_receipt_load(elsewhere.get(), receipt.c_str());
        INV_RECEIPT_SET_STATUS(elsewhere.get(), RECEIPT_STATUS_CANCELLED);
        Err error = 0;
        contr_purchase_nil_documents_payment(elsewhere.get(), credentials(), &error);
    });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, "Error");
    EXPECT_EQ(shown[1].text,
              "the supplier payment with id=" + receipt + " has been annulled before (error 256)");
    EXPECT_EQ(status_text(list), "No se pudo anular");
    // The two purchases' links to the receipt are annulled once, by the other annulment, and not
    // again by the list.
    EXPECT_EQ(db_.scalar("select count(*) from receipts_purchase_documents where status = 'A'"),
              "2")
        << "annulled once, by the other till";
    // After the error box is shown, the error bean's number is back to errNone.
    EXPECT_EQ(inv_error_bean_get_number(objects_get_error_bean(db_.objects())), errNone)
        << "the error box took the record";
}

TEST_F(PurchasesMenu, UsedAdvanceIsNotAnnulledAndOnlyAStockManagerAnnuls) {
    log_in("jefa", {"supervisor"});
    const std::string advance = save_forward_payment("150.00");
    PurchasesMenuFrm *menu = open();
    click(menu->btnForwardPayments);
    IntervalListUIFrame *list = open_frame<IntervalListUIFrame>();
    ASSERT_NE(list, nullptr);
    click_row(list->m_lstHeader, 0);
    // The advance is used by a payment after its row was picked, so the annul click finds it
    // applied and only reports it in the status bar.
    pay_with_advance(advance); // meanwhile, at another till
    MessageBoxes none(wxID_YES);
    click(list->btnOk);
    gui_pump_events();
    EXPECT_EQ(status_text(list), "Documento con Id=" + advance + " ya ha sido applicado");

    // As a cashier the same click is refused for lack of permission; no confirmation box was shown
    // in either attempt, and the advance keeps status C.
    log_in("caja", {"cashier"});
    click(list->btnOk);
    gui_pump_events();
    EXPECT_EQ(status_text(list), "Usuario sin permiso para pagar a proveedores");
    EXPECT_TRUE(none.shown.empty());
    EXPECT_EQ(db_.scalar("select status from supplier_forward_payments"), "C");
}

} // namespace
