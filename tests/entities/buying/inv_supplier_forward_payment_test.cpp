/*
 * Exercises the supplier forward payment entity against a test database: issuing one together with
 * its own receipt, pointing it at a receipt that uses it and releasing it, annulling it, deleting
 * it, and the link rows tying a receipt to the forward payments it draws on. The issued helper
 * follows a fixed order: save the payment with its attached receipt, then copy the receipt's new
 * id into source_receipt_id and write it with update_receipt_id, because that id exists only after
 * the save. Other helpers store a purchase-type receipt to act as the user and create link rows;
 * tests check the tables through scalar queries.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/buying/buying_test_support.h"
#include "entities/buying/inv_receipt_supplier_forward_payment.h"

namespace {

using LinkPtr =
    Owned<inv_receipt_supplier_forward_payment_s, inv_receipt_supplier_forward_payment_free>;

class ForwardPaymentTest : public DatabaseTest {
  protected:
    void SetUp() override { register_business_date(db_); }

    // Reads a column expression from the single supplier_forward_payments row with this id,
    // appended to the query as text.
    std::string row(const std::string &columns, const std::string &id) {
        return db_.scalar("select " + columns + " from supplier_forward_payments where id = " + id);
    }

    // Issues a forward payment of `amount` the way the forward-payment window
    // does: the row and its receipt with one payment of type "15", then the
    // receipt's id recorded. Gives the forward payment's id.
    std::string issued(const char *amount = "150.00", const char *notes = nullptr) {
        ForwardPaymentPtr payment(inv_supplier_forward_payment_alloc(db_.conn()));
        inv_supplier_forward_payment_set_new_instance(payment.get());
        INV_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_ID(payment.get(), "4");
        INV_SUPPLIER_FORWARD_PAYMENT_SET_AMOUNT(payment.get(), amount);
        INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(payment.get(),
                                                SUPPLIER_FORWARD_PAYMENT_STATUS_CREATED);
        INV_SUPPLIER_FORWARD_PAYMENT_SET_NOTES(payment.get(), notes);
        // The receipt's payment carries the negated amount, so 150.00 becomes -150.00.
        const auto negative = money_negate(amount);
        inv_supplier_forward_payment_set_receipt(
            payment.get(),
            make_document_receipt(db_.conn(), DB_LUT_PAYMENT_TYPE_FORWARD_PAYMENT_ISSUE,
                                  negative->c_str()));
        EXPECT_EQ(inv_supplier_forward_payment_save(payment.get(), "3"), 1);
        INV_SUPPLIER_FORWARD_PAYMENT_SET_SOURCE_RECEIPT_ID(
            payment.get(), INV_RECEIPT_ID(inv_supplier_forward_payment_get_receipt(payment.get())));
        // A separate write from save; without it source_receipt_id stays unset in the table.
        EXPECT_EQ(inv_supplier_forward_payment_update_receipt_id(payment.get(), "3"), 1);
        return INV_SUPPLIER_FORWARD_PAYMENT_GET_ID(payment.get());
    }

    // Loads into a fresh entity on the same connection and expects load to return 1.
    ForwardPaymentPtr loaded(const std::string &id) {
        ForwardPaymentPtr payment(inv_supplier_forward_payment_alloc(db_.conn()));
        EXPECT_EQ(inv_supplier_forward_payment_load(payment.get(), id.c_str()), 1);
        return payment;
    }

    // A stored receipt of type "2", as a purchase payment makes one; gives its id.
    std::string purchase_receipt() {
        ReceiptPtr receipt = make_receipt(db_.conn(), DB_LUT_RECEIPT_TYPE_PURCHASE);
        inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "16", "-150.00"));
        EXPECT_EQ(inv_receipt_save(receipt.get(), "3"), 1);
        return INV_RECEIPT_GET_ID(receipt.get());
    }

    // Saves a new link row with status "C" and returns its id; after the save the link is no
    // longer new.
    std::string link(const std::string &payment_id, const std::string &receipt_id) {
        LinkPtr link(inv_receipt_supplier_forward_payment_alloc(db_.conn()));
        inv_receipt_supplier_forward_payment_set_new_instance(link.get());
        INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_FORWARD_PAYMENT_ID(link.get(),
                                                                             payment_id.c_str());
        INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_RECEIPT_ID(link.get(), receipt_id.c_str());
        INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(link.get(), "C");
        EXPECT_EQ(inv_receipt_supplier_forward_payment_save(link.get(), "3"), 1);
        EXPECT_EQ(inv_receipt_supplier_forward_payment_is_new_instance(link.get()), 0);
        return INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_GET_ID(link.get());
    }
};

TEST_F(ForwardPaymentTest, IssuedForwardPaymentHasItsOwnReceiptRecorded) {
    const std::string id = issued("150.00", "adelanto 'temporada'");
    // The forward payment's own receipt is found by type 8 with document_id equal to the forward
    // payment's id.
    const std::string receipt_id =
        db_.scalar("select id from receipts where type = 8 and document_id = " + id);
    // The target stays empty until a receipt uses the payment, and the note with quotes is stored
    // unchanged.
    EXPECT_EQ(row("source_receipt_id || '|' || coalesce(target_receipt_id, '-') || '|' || "
                  "supplier_id || '|' || status || '|' || notes || '|' || created_by",
                  id),
              receipt_id + "|-|4|C|adelanto 'temporada'|3");
    // 150.00 is stored as 15000 cents.
    EXPECT_EQ(stored_cents(db_, "select amount from supplier_forward_payments where id = " + id),
              15000);
    EXPECT_EQ(db_.scalar("select person_id || '|' || substr(date, 1, 10) || '|' || status from "
                         "receipts where id = " +
                         receipt_id),
              "4|2024-03-15|C");
    // The payment keeps the type given to make_document_receipt.
    EXPECT_EQ(db_.scalar("select type from payments where receipt_id = " + receipt_id), "15");
    EXPECT_EQ(stored_cents(db_, "select total from payments where receipt_id = " + receipt_id),
              -15000);

    // Without a note the column keeps its default.
    EXPECT_EQ(row("coalesce(notes, '-')", issued("20")), "-");

    ForwardPaymentPtr back = loaded(id);
    EXPECT_STREQ(INV_SUPPLIER_FORWARD_PAYMENT_GET_NOTES(back.get()), "adelanto 'temporada'");
    // load does not bring the receipt; load_receipt fetches it separately.
    ASSERT_EQ(inv_supplier_forward_payment_load_receipt(back.get()), 1);
    EXPECT_STREQ(INV_RECEIPT_GET_ID(inv_supplier_forward_payment_get_receipt(back.get())),
                 receipt_id.c_str());
}

TEST_F(ForwardPaymentTest, ForwardPaymentIsUsedReleasedAndAnnulled) {
    const std::string id = issued();
    const std::string using_receipt = purchase_receipt();

    // Used by a purchase payment receipt: the target is written and a link row ties them.
    ForwardPaymentPtr payment = loaded(id);
    INV_SUPPLIER_FORWARD_PAYMENT_SET_TARGET_RECEIPT_ID(payment.get(), using_receipt.c_str());
    INV_SUPPLIER_FORWARD_PAYMENT_SET_AMOUNT(payment.get(), "1.00"); // never updated
    // The update writes the target receipt and updated_by; the amount check below shows the 1.00
    // was not written.
    ASSERT_EQ(inv_supplier_forward_payment_save(payment.get(), "5"), 1);
    const std::string link_id = link(id, using_receipt);
    EXPECT_EQ(row("target_receipt_id || '|' || status || '|' || updated_by", id),
              using_receipt + "|C|5");
    EXPECT_EQ(stored_cents(db_, "select amount from supplier_forward_payments where id = " + id),
              15000);

    ReceiptPtr receipt(inv_receipt_alloc(db_.conn()));
    ASSERT_EQ(inv_receipt_load(receipt.get(), using_receipt.c_str()), 1);
    lomi_list_t links = lomi_list_alloc(entity_killer<&inv_receipt_supplier_forward_payment_free>);
    // The using receipt fills a caller-owned list of its forward payment links; the list is freed
    // at the end of the test.
    ASSERT_EQ(inv_receipt_load_forward_payments(receipt.get(), links), 1);
    ASSERT_EQ(lomi_list_get_size(links), 1);
    auto *found =
        static_cast<inv_receipt_supplier_forward_payment_t>(lomi_list_search_by_position(links, 1));
    EXPECT_STREQ(INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_GET_SUPPLIER_FORWARD_PAYMENT_ID(found),
                 id.c_str());

    // The using receipt is annulled: the forward payment is available again,
    // the link row is marked "A".
    INV_SUPPLIER_FORWARD_PAYMENT_SET_TARGET_RECEIPT_ID(payment.get(), nullptr);
    // Clearing the target and saving writes NULL, making the forward payment available again.
    ASSERT_EQ(inv_supplier_forward_payment_save(payment.get(), "5"), 1);
    EXPECT_EQ(row("target_receipt_id", id), "<null>");
    // The link row is annulled through the object found in the list.
    INV_RECEIPT_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(found, "A");
    ASSERT_EQ(inv_receipt_supplier_forward_payment_save(found, "5"), 1);
    EXPECT_EQ(
        db_.scalar("select status from receipts_supplier_forward_payment where id = " + link_id),
        "A");

    // Annulled while available: its own receipt and payments become "A".
    ASSERT_EQ(inv_supplier_forward_payment_load_receipt(payment.get()), 1);
    // With its receipt loaded first, cancelling carries "A" to the type-8 receipt and its payment;
    // the using receipt is unchanged.
    INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(payment.get(),
                                            SUPPLIER_FORWARD_PAYMENT_STATUS_CANCELLED);
    ASSERT_EQ(inv_supplier_forward_payment_save(payment.get(), "5"), 1);
    EXPECT_EQ(row("status", id), "A");
    EXPECT_EQ(db_.scalar("select status from receipts where type = 8 and document_id = " + id),
              "A");
    EXPECT_EQ(db_.scalar("select group_concat(p.status) from payments p join receipts r on "
                         "p.receipt_id = r.id where r.type = 8"),
              "A");
    // Still two receipts: annulment rewrote statuses without adding or removing any.
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "2");

    ASSERT_EQ(inv_receipt_supplier_forward_payment_delete(found, "5"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from receipts_supplier_forward_payment"), "0");
    lomi_list_free(links);
}

TEST_F(ForwardPaymentTest, StandingForwardPaymentLeavesItsAttachedReceiptUnsaved) {
    const std::string id = issued();
    ForwardPaymentPtr payment = loaded(id);
    ASSERT_EQ(inv_supplier_forward_payment_load_receipt(payment.get()), 1);
    inv_receipt_t receipt = inv_supplier_forward_payment_get_receipt(payment.get());
    // Only the attached receipt changes in memory while the payment stays standing; the save does
    // not write the receipt, so its stored status is still "C".
    INV_RECEIPT_SET_STATUS(receipt, "A");
    ASSERT_EQ(inv_supplier_forward_payment_save(payment.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select status from receipts"), "C");
}

TEST_F(ForwardPaymentTest, FailedSaveWritesNoReceipt) {
    ForwardPaymentPtr payment(inv_supplier_forward_payment_alloc(db_.conn()));
    inv_supplier_forward_payment_set_new_instance(payment.get());
    INV_SUPPLIER_FORWARD_PAYMENT_SET_SUPPLIER_ID(payment.get(), "4");
    // A comma decimal amount makes the insert fail; the object stays new and neither the payment
    // nor its receipt is written.
    INV_SUPPLIER_FORWARD_PAYMENT_SET_AMOUNT(payment.get(), "150,00");
    INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(payment.get(), "C");
    inv_supplier_forward_payment_set_receipt(payment.get(),
                                             make_document_receipt(db_.conn(), "15", "-150.00"));
    EXPECT_EQ(inv_supplier_forward_payment_save(payment.get(), "3"), 0);
    EXPECT_EQ(inv_supplier_forward_payment_is_new_instance(payment.get()), 1);
    EXPECT_EQ(db_.scalar("select (select count(*) from supplier_forward_payments) + (select "
                         "count(*) from receipts)"),
              "0");

    // A stored forward payment whose row is gone is not "saved" either.
    const std::string id = issued();
    ForwardPaymentPtr stored = loaded(id);
    ASSERT_EQ(inv_supplier_forward_payment_load_receipt(stored.get()), 1);
    // Delete removes the forward payment row but, as checked next, not its receipt.
    ASSERT_EQ(inv_supplier_forward_payment_delete(stored.get(), "3"), 1);
    EXPECT_EQ(row("count(*)", id), "0");
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "1"); // the receipt stays
    INV_SUPPLIER_FORWARD_PAYMENT_SET_STATUS(stored.get(), "A");
    // With its row gone the save returns 0 even with status "A", and the receipt's status is not
    // touched.
    EXPECT_EQ(inv_supplier_forward_payment_save(stored.get(), "3"), 0);
    EXPECT_EQ(db_.scalar("select status from receipts"), "C");
}

TEST_F(ForwardPaymentTest, ReceiptLoadReportsAMissingRowAndAStatementThatCannotRun) {
    const std::string id = issued();
    // With every receipt deleted the payment still loads, but load_receipt finds no row: it
    // returns 0 and prints this message to stderr.
    db_.exec("delete from receipts");
    ForwardPaymentPtr payment = loaded(id);
    testing::internal::CaptureStderr();
    EXPECT_EQ(inv_supplier_forward_payment_load_receipt(payment.get()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Err\ninv_supplier_forward_payment_load_receipt id not found on DB\n");

    // A receipt attached by hand survives the failing load after the table is dropped.
    inv_receipt_t attached = make_document_receipt(db_.conn(), "15", "-1.00");
    inv_supplier_forward_payment_set_receipt(payment.get(), attached);
    db_.exec("drop table receipts");
    EXPECT_EQ(inv_supplier_forward_payment_load_receipt(payment.get()), 0);
    EXPECT_EQ(inv_supplier_forward_payment_get_receipt(payment.get()), attached);
    // remove_receipt hands back the attached receipt and detaches it, so the test then frees it
    // itself.
    EXPECT_EQ(inv_supplier_forward_payment_remove_receipt(payment.get()), attached);
    EXPECT_EQ(inv_supplier_forward_payment_get_receipt(payment.get()), nullptr);
    inv_receipt_free(attached);
}

} // namespace
