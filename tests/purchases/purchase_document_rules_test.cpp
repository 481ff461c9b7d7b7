// The document of the purchase window without a display: what stops a save,
// the record filled from the window, when a purchase is paid on delivery, the
// header of a saved document, and annulling a saved purchase.

#include "purchases/purchase_document_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "entities/parties/inv_supplier.h"
#include "operations/purchases/purchases_test_support.h"
#include "purchases/purchase_labels.h"

namespace {

using SupplierPtr = Owned<inv_supplier_s, inv_supplier_free>;
using ConsigningPtr = Owned<inv_consigning_s, inv_consigning_free>;

class PurchaseDocumentRulesTest : public PurchaseStore {};

// Supervisors and cashier executives may save; another supplier code, "2", or an empty code counts
// as a supplier not checked; zero rows means no lines; and cred_, a cashier, is not a buyer.
TEST_F(PurchaseDocumentRulesTest, SaveNeedsTheSupplierTakenLinesAndABuyer) {
    SupplierPtr supplier(inv_supplier_alloc(conn()));
    ASSERT_EQ(inv_supplier_load(supplier.get(), "1"), 1);
    CredentialsPtr supervisor = store_.new_user("sup", {"supervisor"});
    CredentialsPtr executive = store_.new_user("eje", {"cashier_executive"});
    using fault = purchase_save_fault;
    struct Case {
        const char *code;
        int rows;
        credentials_t user;
        fault expected;
    } cases[] = {
        {"1", 1, supervisor.get(), fault::none},
        {"1", 1, executive.get(), fault::none},
        {"2", 1, supervisor.get(), fault::supplier_not_checked},
        {"", 1, supervisor.get(), fault::supplier_not_checked},
        {"1", 0, supervisor.get(), fault::without_lines},
        {"1", 1, cred_, fault::not_a_buyer}, // a cashier
    };
    for (const Case &c : cases)
        EXPECT_EQ(purchase_check_save(c.code, supplier.get(), c.rows, c.user), c.expected)
            << c.code << " " << c.rows;
    // With true the text is that of a consignment's save; with false not_a_buyer falls back to the
    // general not-saved label.
    EXPECT_EQ(purchase_save_fault_text(fault::without_lines, true),
              "La Consignacion no tiene articulos");
    EXPECT_EQ(purchase_save_fault_text(fault::not_a_buyer, false), LABEL_PURCHASE_NOT_SAVED);
}

TEST_F(PurchaseDocumentRulesTest, PurchaseKeepsOnlyWhatWasTypedWhileAFillUpKeepsItAll) {
    // The fields go in the order the purchase_document struct declares; the invoice code is two
    // blanks and the emission date and note are empty.
    const purchase_document typed{"1",  "SUP-1", "2024-03-01", "",      "2024-03-31", "",
                                  "  ", "",      "100.00",     "18.00", "118.00"};
    PurchasePtr purchase(inv_purchase_alloc(conn()));
    purchase_fill_document(purchase.get(), typed);
    EXPECT_STREQ(inv_purchase_get_data(purchase.get(), purch_date), "2024-03-01");
    EXPECT_STREQ(inv_purchase_get_data(purchase.get(), purch_due_at), "2024-03-31");
    EXPECT_EQ(inv_purchase_get_data(purchase.get(), purch_emited_at), nullptr);
    EXPECT_EQ(inv_purchase_get_data(purchase.get(), purch_supplier_invoice_code), nullptr)
        << "blanks are no invoice number";
    EXPECT_EQ(inv_purchase_get_data(purchase.get(), purch_note), nullptr);
    EXPECT_STREQ(inv_purchase_get_data(purchase.get(), purch_derived_total), "118.00");

    ConsigningPtr fill_up(inv_consigning_alloc(conn()));
    // The same typed fields fill a consignment without dropping anything: the blank waybill code
    // and empty note are kept as typed, and its status is set to created.
    fill_up_fill_document(fill_up.get(), typed);
    EXPECT_STREQ(inv_consigning_get_data(fill_up.get(), cons_docs_supplier_waybill_code), "  ");
    EXPECT_STREQ(inv_consigning_get_data(fill_up.get(), cons_docs_note), "");
    EXPECT_STREQ(inv_consigning_get_data(fill_up.get(), cons_docs_status), CONSIGN_STATUS_CREATED);
}

TEST(PurchaseDocumentRules, PaidOnDeliveryWhenTheInstallationSaysSoAndItIsDueTheSameDay) {
    // A purchase is paid on delivery only when the installation's flag is on and the due date
    // equals the date: a due date a month later or the flag off both give false.
    EXPECT_TRUE(purchase_paid_on_delivery(true, "20240301", "20240301"));
    EXPECT_FALSE(purchase_paid_on_delivery(true, "20240331", "20240301"));
    EXPECT_FALSE(purchase_paid_on_delivery(false, "20240301", "20240301"));
}

TEST_F(PurchaseDocumentRulesTest, SavedHeaderNamesTheSupplierAndTheCreator) {
    const std::string id = save_purchase({{shirt_, 10, 4}});
    ASSERT_NE(id, "");
    PurchasePtr saved(purchase_load_saved(conn(), id));
    ASSERT_TRUE(saved);
    purchase_saved_header header = purchase_saved_header_of(saved.get());
    EXPECT_EQ(header.date, "2024-02-28 00:00:00") << "as stored";
    EXPECT_EQ(header.invoice, "F001-77");
    EXPECT_EQ(header.supplier_name, "Textil SA");
    EXPECT_EQ(header.creator_name, "Ana, Quispe");
    EXPECT_FALSE(header.issued_debit_notes);

    // Pointing the purchase at supplier 99 and adding a debit note issued from it changes the
    // header loaded again: no supplier name, and issued notes shown.
    exec("update purchase_documents set supplier_id = 99 where id = " + id);
    exec("insert into debit_notes (supplier_id, purchase_source_document_id, date, "
         "derived_total, status) values (1, " +
         id + ", '2024-02-29', 11.8, 'C')");
    PurchasePtr again(purchase_load_saved(conn(), id));
    header = purchase_saved_header_of(again.get());
    EXPECT_EQ(header.supplier_name, std::nullopt) << "a supplier that does not load is not named";
    EXPECT_TRUE(header.issued_debit_notes);
    // An id with no saved purchase loads nothing.
    EXPECT_EQ(purchase_load_saved(conn(), "999"), nullptr);
}

// Another till returned goods of the purchase while its window was open: the
// annulment is refused and the record stands, as the database does.
TEST_F(PurchaseDocumentRulesTest, RefusedAnnulmentLeavesThePurchaseStanding) {
    const std::string id = save_purchase({{shirt_, 10, 4}});
    PurchasePtr purchase(purchase_load_saved(conn(), id));
    ASSERT_TRUE(purchase);
    // A debit note sourced from the purchase stands for goods returned by another till, which
    // makes annul refuse with contrPurchaseErrHasReturn.
    exec("insert into debit_notes (supplier_id, purchase_source_document_id, date, "
         "derived_total, status) values (1, " +
         id + ", '2024-02-29', 11.8, 'C')");
    Err error = errNone;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(purchase_annul(purchase.get(), cred_, &error));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, contrPurchaseErrHasReturn);
    EXPECT_STREQ(purchase_error_text(error), LABEL_PURCHASE_HAS_RETURNS);
    EXPECT_STREQ(inv_purchase_get_data(purchase.get(), purch_status), PURCHASE_STATUS_CREATED);
    EXPECT_EQ(scalar("select status from purchase_documents where id = " + id), "C");

    // Once the note is gone the same loaded purchase can be annulled; no transfer was needed, so
    // none is reported.
    exec("delete from debit_notes");
    ASSERT_TRUE(purchase_annul(purchase.get(), cred_, &error));
    EXPECT_EQ(scalar("select status from purchase_documents where id = " + id), "A");
    EXPECT_EQ(purchase_annulment_transfer(purchase.get()), std::nullopt)
        << "the stock of the purchase was still where it went";
}

// Goods of the purchase moved to the shop floor meanwhile: the annulment takes
// them back from there and says by which transfer.
TEST_F(PurchaseDocumentRulesTest, AnnulmentTellsTheTransferOfStockItNeeded) {
    const std::string id = save_purchase({{shirt_, 10, 4}});
    // The stock is set to 8 and 2 after the purchase is saved; the annulment still succeeds,
    // reports a transfer with a positive id and leaves the stock at 0/0.
    set_stock(spd_of(shirt_), 8, 2);
    PurchasePtr purchase(purchase_load_saved(conn(), id));
    Err error = errNone;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(purchase_annul(purchase.get(), cred_, &error));
    testing::internal::GetCapturedStderr();
    const auto transfer = purchase_annulment_transfer(purchase.get());
    ASSERT_TRUE(transfer);
    EXPECT_GT(*transfer, 0);
    EXPECT_EQ(stock(spd_of(shirt_)), "0/0");
}

TEST(PurchaseDocumentRules, OperationsRefusalsWithoutTheirOwnTextUseTheLastError) {
    // These refusals map to their own labels, while the debit-note refusal maps to none, so the
    // caller shows the last error instead.
    EXPECT_STREQ(purchase_error_text(contrConsignNegativeValuesOnBR), LABEL_FILL_UP_NEGATIVE_STOCK);
    EXPECT_STREQ(purchase_error_text(contrPurchaseErrNotEnoughStock),
                 LABEL_PURCHASE_NOT_ENOUGH_STOCK);
    EXPECT_EQ(purchase_error_text(contrPurchaseErrNotValidDebitNoteForReversing), nullptr);
}

} // namespace
