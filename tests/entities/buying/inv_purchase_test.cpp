/*
 * Exercises the purchase document entity against a test database: saving a new purchase with its
 * lines and attached receipt, loading it back whole, updating a stored one, annulling, deleting,
 * and the link rows that tie a receipt to the purchases it pays. The fixture registers the
 * business date before each test. Its helpers build, save and reload a standard two-line purchase,
 * so tests start from rows written through the entity's own save path. Assertions read the tables
 * directly with scalar queries, joining several columns with '|' so one string comparison checks
 * many fields at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entities/buying/buying_test_support.h"
#include "entities/buying/inv_receipt_purchase_document.h"

namespace {

// Every test starts on a database whose business date is registered; receipt dates checked below
// (2024-03-15) differ from the purchase date (2024-03-10) and come from that registration.
class PurchaseTest : public DatabaseTest {
  protected:
    void SetUp() override { register_business_date(db_); }

    // Reads a column expression from the single purchase_documents row with this id. The id is
    // appended to the query as text, so callers pass ids taken from the entity after a save.
    std::string row(const std::string &columns, const std::string &id) {
        return db_.scalar("select " + columns + " from purchase_documents where id = " + id);
    }

    // Saves a new purchase of two lines paid on the spot and gives its id.
    std::string saved_purchase(const char *derived_total = "236.00") {
        PurchasePtr purchase = make_purchase(db_.conn(), derived_total);
        inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "31", "10", "4"));
        inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "32", "2", "2"));
        // The receipt pays -236.00, the negative of the default derived total, so the purchase is
        // settled at creation.
        inv_purchase_set_receipt(purchase.get(), make_document_receipt(db_.conn(), "1", "-236.00"));
        // EXPECT rather than ASSERT lets the helper still return; a failed save is reported in the
        // calling test.
        EXPECT_EQ(inv_purchase_save(purchase.get(), "3"), 1);
        return INV_PURCHASE_GET_ID(purchase.get());
    }

    // Loads into a fresh entity on the same connection and expects 1. A purchase without lines
    // loads as 0, so this helper only suits purchases that have lines.
    PurchasePtr loaded(const std::string &id) {
        PurchasePtr purchase(inv_purchase_alloc(db_.conn()));
        EXPECT_EQ(inv_purchase_load(purchase.get(), id.c_str()), 1);
        return purchase;
    }
};

TEST_F(PurchaseTest, NewPurchaseIsSavedWithItsLinesAndItsReceiptAndLoadedWhole) {
    PurchasePtr purchase = make_purchase(db_.conn());
    inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "31", "10", "4"));
    inv_purchase_add_line(purchase.get(),
                          make_purchase_line(db_.conn(), "32", "2", "2", "Falda 'plisada'"));
    inv_purchase_set_receipt(purchase.get(), make_document_receipt(db_.conn(), "1", "-236.00"));

    // One save writes the header, its lines and the attached receipt; afterwards the object is no
    // longer a new instance, so a later save updates.
    ASSERT_EQ(inv_purchase_save(purchase.get(), "3"), 1);
    EXPECT_EQ(inv_purchase_is_new_instance(purchase.get()), 0);
    const std::string id = INV_PURCHASE_GET_ID(purchase.get());
    // Supplier, natural key, date and status come from make_purchase; created_by is the user
    // passed to save.
    EXPECT_EQ(row("supplier_id || '|' || supplier_natural_key || '|' || substr(date, 1, 10) || '|' "
                  "|| status || '|' || created_by",
                  id),
              "4|SUP-004|2024-03-10|C|3");
    // stored_cents compares money as integer cents, so 236.00 is checked as 23600 whatever decimal
    // format the column returns.
    EXPECT_EQ(stored_cents(db_, "select derived_total from purchase_documents where id = " + id),
              23600);
    // Optional columns left unset take the table's defaults.
    EXPECT_EQ(row("coalesce(supplier_invoice_code, '-') || coalesce(note, '-') || "
                  "coalesce(emited_at, '-') || coalesce(due_at, '-') || "
                  "coalesce(reception_at, '-') || coalesce(payed_at, '-') || "
                  "is_available_credit_charged",
                  id),
              "------0");
    EXPECT_NE(row("created_at", id), "<null>");

    // The receipt is the purchase's: type "2", the supplier, the business date.
    const std::string receipt_id =
        db_.scalar("select id from receipts where type = 2 and document_id = " + id);
    EXPECT_EQ(db_.scalar("select person_id || '|' || substr(date, 1, 10) || '|' || status from "
                         "receipts where id = " +
                         receipt_id),
              "4|2024-03-15|C");
    // The payment keeps the negative amount given to make_document_receipt: -236.00 becomes -23600
    // cents.
    EXPECT_EQ(stored_cents(db_, "select total from payments where receipt_id = " + receipt_id),
              -23600);

    PurchasePtr back = loaded(id);
    EXPECT_STREQ(INV_PURCHASE_GET_SUPPLIER_NATURAL_KEY(back.get()), "SUP-004");
    // No debit note row points at this purchase, so the transient flag filled on load is 0.
    EXPECT_EQ(inv_purchase_get_transient_has_debit_notes(back.get()), 0);
    ASSERT_EQ(inv_purchase_get_lines_count(back.get()), 2);
    inv_purchase_line_t first = inv_purchase_get_line_by_position(back.get(), 1);
    inv_purchase_line_t second = inv_purchase_get_line_by_position(back.get(), 2);
    EXPECT_STREQ(INV_PURCHASE_LINE_GET_PURCHASE_DOCUMENT_ID(first), id.c_str());
    EXPECT_STREQ(INV_PURCHASE_LINE_GET_STORE_PRODUCT_DETAIL_ID(first), "31");
    // Transient values are filled on load: 6 for the first line, 0 for the second.
    EXPECT_EQ(inv_purchase_line_get_transient_backroom_qty(first), 6);
    // A name containing single quotes comes back unchanged after save and load.
    EXPECT_STREQ(INV_PURCHASE_LINE_GET_PRODUCT_NAME(second), "Falda 'plisada'");
    EXPECT_EQ(inv_purchase_line_get_transient_backroom_qty(second), 0);
    // get_line looks a line up by store product detail id and returns the same pointer as the
    // positional lookup; an id with no line gives null.
    EXPECT_EQ(inv_purchase_get_line(back.get(), 32), second);
    EXPECT_EQ(inv_purchase_get_line(back.get(), 33), nullptr);

    // load does not bring the receipt; load_receipt fetches it separately along with its payments.
    ASSERT_EQ(inv_purchase_load_receipt(back.get()), 1);
    EXPECT_STREQ(INV_RECEIPT_GET_ID(inv_purchase_get_receipt(back.get())), receipt_id.c_str());
    EXPECT_EQ(inv_receipt_get_payments_count(inv_purchase_get_receipt(back.get())), 1);
}

TEST_F(PurchaseTest, OptionalColumnsAreWrittenWhenSet) {
    PurchasePtr purchase = make_purchase(db_.conn());
    // The invoice code holds quotes, a parenthesis, a semicolon and a dash comment; the check
    // below shows it is stored character for character.
    INV_PURCHASE_SET_SUPPLIER_INVOICE_CODE(purchase.get(), "F001-'7'); drop table payments; --");
    INV_PURCHASE_SET_NOTE(purchase.get(), "entrega parcial");
    INV_PURCHASE_SET_IS_AVAILABLE_CREDIT_CHARGED(purchase.get(), "1");
    INV_PURCHASE_SET_EMITED_AT(purchase.get(), "2024-03-01");
    INV_PURCHASE_SET_DUE_AT(purchase.get(), "2024-04-01");
    INV_PURCHASE_SET_RECEPTION_AT(purchase.get(), "2024-03-09");
    INV_PURCHASE_SET_PAYED_AT(purchase.get(), "2024-03-10");
    inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "31", "1", "1"));
    // One line and no receipt is enough for a successful save.
    ASSERT_EQ(inv_purchase_save(purchase.get(), "3"), 1);

    const std::string id = INV_PURCHASE_GET_ID(purchase.get());
    EXPECT_EQ(row("supplier_invoice_code", id), "F001-'7'); drop table payments; --");
    EXPECT_EQ(row("note || '|' || is_available_credit_charged || '|' || substr(emited_at, 1, 10) "
                  "|| '|' || substr(due_at, 1, 10) || '|' || substr(reception_at, 1, 10) || '|' "
                  "|| substr(payed_at, 1, 10)",
                  id),
              "entrega parcial|1|2024-03-01|2024-04-01|2024-03-09|2024-03-10");
    // Without a receipt attached none is written.
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0");
}

TEST_F(PurchaseTest, StoredPurchaseChangesOnlyItsStatusAndPaymentDate) {
    const std::string id = saved_purchase();
    PurchasePtr purchase = loaded(id);
    // Total and note change only in memory; an update writes status, payment date and the updater,
    // nothing else.
    INV_PURCHASE_SET_TOTAL(purchase.get(), "1.00");
    INV_PURCHASE_SET_NOTE(purchase.get(), "changed");
    INV_PURCHASE_SET_PAYED_AT(purchase.get(), "2024-03-20");
    ASSERT_EQ(inv_purchase_save(purchase.get(), "5"), 1);
    EXPECT_EQ(row("substr(payed_at, 1, 10) || '|' || updated_by || '|' || coalesce(note, '-')", id),
              "2024-03-20|5|-");
    // The stored total is still the 20000 cents first written, not the 1.00 set above.
    EXPECT_EQ(stored_cents(db_, "select total from purchase_documents where id = " + id), 20000);
    EXPECT_NE(row("updated_at", id), "<null>");

    // Marking it unpaid again clears the date.
    INV_PURCHASE_SET_PAYED_AT(purchase.get(), nullptr);
    // Saving with a null payment date writes NULL rather than leaving the old date.
    ASSERT_EQ(inv_purchase_save(purchase.get(), "5"), 1);
    EXPECT_EQ(row("payed_at", id), "<null>");
    // Lines are written once.
    EXPECT_EQ(db_.scalar("select count(*) from purchase_document_line_items"), "2");
}

TEST_F(PurchaseTest, AnnullingPassesTheStatusToTheAttachedReceiptOnly) {
    const std::string id = saved_purchase();
    PurchasePtr purchase = loaded(id);
    ASSERT_EQ(inv_purchase_load_receipt(purchase.get()), 1);
    // Counted first to show annulment rewrites the existing receipt instead of writing another.
    const std::string receipts_before = db_.scalar("select count(*) from receipts");

    // A standing purchase leaves its receipt alone.
    ASSERT_EQ(inv_purchase_save(purchase.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from payments where status = 'C'"), "1");

    // The receipt was loaded above; with it attached, the cancelled status reaches the purchase
    // row, its receipt and that receipt's payment as "A".
    INV_PURCHASE_SET_STATUS(purchase.get(), PURCHASE_STATUS_CANCELLED);
    ASSERT_EQ(inv_purchase_save(purchase.get(), "3"), 1);
    EXPECT_EQ(row("status", id), "A");
    EXPECT_EQ(db_.scalar("select status from receipts where document_id = " + id), "A");
    // Only one payment exists, so group_concat returning "A" shows it alone was changed.
    EXPECT_EQ(db_.scalar("select group_concat(status) from payments"), "A");
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), receipts_before);
}

TEST_F(PurchaseTest, FailedInsertWritesNeitherLinesNorReceiptAndCanBeRetried) {
    PurchasePtr purchase = make_purchase(db_.conn());
    // A derived total that is not a plain number makes the header insert fail.
    INV_PURCHASE_SET_DERIVED_TOTAL(purchase.get(), "236.00 ; drop table receipts");
    inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "31", "1", "1"));
    inv_purchase_set_receipt(purchase.get(), make_document_receipt(db_.conn(), "1", "-236.00"));
    EXPECT_EQ(inv_purchase_save(purchase.get(), "3"), 0);
    // After a failed insert the object stays new with no id, so the next save inserts again
    // instead of updating.
    EXPECT_EQ(inv_purchase_is_new_instance(purchase.get()), 1);
    EXPECT_EQ(INV_PURCHASE_ID(purchase.get()), nullptr);
    // Joining the two counts checks both tables in one comparison: "0" + "0" gives "00".
    EXPECT_EQ(db_.scalar("select count(*) from purchase_document_line_items") +
                  db_.scalar("select count(*) from receipts"),
              "00");

    // With the value corrected the same object saves, and exactly one header row exists, so the
    // failed attempt left none behind.
    INV_PURCHASE_SET_DERIVED_TOTAL(purchase.get(), "236.00");
    EXPECT_EQ(inv_purchase_save(purchase.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from purchase_documents"), "1");
}

TEST_F(PurchaseTest, FailedLineStopsTheLinesBehindItAndTheReceipt) {
    PurchasePtr purchase = make_purchase(db_.conn());
    inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "31", "1", "1"));
    inv_purchase_line_t bad = make_purchase_line(db_.conn(), "32", "1", "1");
    // A null purchase quantity makes this line's insert fail.
    INV_PURCHASE_LINE_SET_PURCHASE_QUANTITY(bad, nullptr);
    inv_purchase_add_line(purchase.get(), bad);
    inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "33", "1", "1"));
    inv_purchase_set_receipt(purchase.get(), make_document_receipt(db_.conn(), "1", "-236.00"));

    EXPECT_EQ(inv_purchase_save(purchase.get(), "3"), 0);
    EXPECT_EQ(db_.scalar("select group_concat(store_product_detail_id) from "
                         "purchase_document_line_items"),
              "31");
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0");
}

TEST_F(PurchaseTest, StoredLineIsNeverUpdated) {
    const std::string id = saved_purchase();
    PurchasePtr purchase = loaded(id);
    inv_purchase_line_t line = inv_purchase_get_line_by_position(purchase.get(), 1);
    INV_PURCHASE_LINE_SET_PURCHASE_QUANTITY(line, "99");
    testing::internal::CaptureStdout();
    // Saving a stored line returns 1 but only prints a notice to stdout; the quantity in the table
    // remains 10.
    EXPECT_EQ(inv_purchase_line_save(line), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "purchase line has no update option\n");
    EXPECT_EQ(db_.scalar("select purchase_quantity from purchase_document_line_items where id = " +
                         std::string(INV_PURCHASE_LINE_GET_ID(line))),
              "10");
}

TEST_F(PurchaseTest, PurchaseWithoutLinesLoadsAsFailureWithItsValues) {
    PurchasePtr purchase = make_purchase(db_.conn());
    ASSERT_EQ(inv_purchase_save(purchase.get(), "3"), 1);
    PurchasePtr back(inv_purchase_alloc(db_.conn()));
    // Loading a purchase that has no lines returns 0 yet still fills the header fields read from
    // its row.
    EXPECT_EQ(inv_purchase_load(back.get(), INV_PURCHASE_ID(purchase.get())), 0);
    EXPECT_STREQ(INV_PURCHASE_GET_SUPPLIER_ID(back.get()), "4");

    // An id with no row also returns 0 and leaves the id unset.
    EXPECT_EQ(inv_purchase_load(back.get(), "999"), 0);
    EXPECT_EQ(INV_PURCHASE_ID(back.get()), nullptr);
}

TEST_F(PurchaseTest, PurchaseKnowsDebitNotesWereMadeFromIt) {
    const std::string id = saved_purchase();
    // A debit note whose purchase_source_document_id is this purchase makes the reloaded purchase
    // report having debit notes.
    db_.exec("insert into debit_notes (supplier_id, purchase_source_document_id, status) values "
             "(4, " +
             id + ", 'C')");
    EXPECT_EQ(inv_purchase_get_transient_has_debit_notes(loaded(id).get()), 1);
}

TEST_F(PurchaseTest, LoadsWhoseStatementCannotRunReportFailure) {
    const std::string id = saved_purchase();
    PurchasePtr purchase = loaded(id);
    ASSERT_EQ(inv_purchase_load_receipt(purchase.get()), 1);
    inv_receipt_t attached = inv_purchase_get_receipt(purchase.get());

    // Dropping a table makes the matching statement fail: load_receipt returns 0 and keeps the
    // receipt already attached instead of clearing it.
    db_.exec("drop table receipts");
    EXPECT_EQ(inv_purchase_load_receipt(purchase.get()), 0);
    EXPECT_EQ(inv_purchase_get_receipt(purchase.get()), attached);

    // Without debit_notes both a full load and the reverse debit note load fail, so load depends
    // on that table.
    db_.exec("drop table debit_notes");
    PurchasePtr again(inv_purchase_alloc(db_.conn()));
    EXPECT_EQ(inv_purchase_load(again.get(), id.c_str()), 0);
    EXPECT_EQ(inv_purchase_load_reverse_debit_notes(purchase.get()), 0);
}

TEST_F(PurchaseTest, PurchaseWithoutReceiptRowGivesNoReceipt) {
    PurchasePtr purchase = make_purchase(db_.conn());
    inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "31", "1", "1"));
    ASSERT_EQ(inv_purchase_save(purchase.get(), "3"), 1);
    testing::internal::CaptureStderr();
    // Saved without a receipt, so none is found: the call returns 0, prints this message to stderr
    // and leaves the purchase without a receipt.
    EXPECT_EQ(inv_purchase_load_receipt(purchase.get()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Err\ninv_purchase_load_receipt receipt id not found on DB\n");
    EXPECT_EQ(inv_purchase_get_receipt(purchase.get()), nullptr);
}

TEST_F(PurchaseTest, DeleteRemovesLinesReceiptAndRowAndNeedsTheReceipt) {
    const std::string id = saved_purchase();
    // A second purchase shows that delete touches only the rows of the first.
    const std::string other = saved_purchase();
    PurchasePtr purchase = loaded(id);
    // The receipt must be loaded before delete; the last check shows delete fails without it.
    ASSERT_EQ(inv_purchase_load_receipt(purchase.get()), 1);
    ASSERT_EQ(inv_purchase_delete(purchase.get(), "3"), 1);
    EXPECT_EQ(row("count(*)", id), "0");
    EXPECT_EQ(db_.scalar("select count(*) from purchase_document_line_items where "
                         "purchase_document_id = " +
                         id),
              "0");
    EXPECT_EQ(db_.scalar("select count(*) from receipts where document_id = " + id), "0");
    EXPECT_EQ(db_.scalar("select count(*) from purchase_document_line_items where "
                         "purchase_document_id = " +
                         other),
              "2");

    // Without its receipt the row stays (the caller rolls the lines back).
    EXPECT_EQ(inv_purchase_delete(loaded(other).get(), "3"), 0);
    // A count of 1 shows the failed delete did not remove the header.
    EXPECT_EQ(row("count(*)", other), "1");
}

using LinkPtr = Owned<inv_receipt_purchase_document_s, inv_receipt_purchase_document_free>;

// Owns a caller's list of link rows.
struct LinkList {
    // The list owns its elements through the free callback and the destructor frees the list, so
    // pointers from at() die with the LinkList.
    lomi_list_t list = lomi_list_alloc(entity_killer<&inv_receipt_purchase_document_free>);
    ~LinkList() { lomi_list_free(list); }
    // Positions are 1-based: the two loaded rows sit at 1 and 2.
    inv_receipt_purchase_document_t at(int pos) const {
        return static_cast<inv_receipt_purchase_document_t>(
            lomi_list_search_by_position(list, static_cast<size_t>(pos)));
    }
};

TEST_F(PurchaseTest, ReceiptListsThePurchasesItPaysAndOnlyTheirStatusChanges) {
    ReceiptPtr receipt = make_receipt(db_.conn(), DB_LUT_RECEIPT_TYPE_PURCHASE);
    // One payment of -472.00, twice the standard purchase's 236.00, covering both purchases.
    inv_receipt_add_payment(receipt.get(), make_payment(db_.conn(), "1", "-472.00"));
    ASSERT_EQ(inv_receipt_save(receipt.get(), "3"), 1);
    const std::string first = saved_purchase(), second = saved_purchase();
    // Links are saved second purchase first; the load below returns them in that saving order, not
    // in ascending purchase id.
    for (const std::string &purchase : {second, first}) {
        LinkPtr link(inv_receipt_purchase_document_alloc(db_.conn()));
        inv_receipt_purchase_document_set_new_instance(link.get());
        INV_RECEIPT_PURCHASE_DOCUMENT_SET_RECEIPT_ID(link.get(), INV_RECEIPT_ID(receipt.get()));
        INV_RECEIPT_PURCHASE_DOCUMENT_SET_PURCHASE_DOCUMENT_ID(link.get(), purchase.c_str());
        INV_RECEIPT_PURCHASE_DOCUMENT_SET_STATUS(link.get(), "C");
        ASSERT_EQ(inv_receipt_purchase_document_save(link.get(), "3"), 1);
        EXPECT_EQ(inv_receipt_purchase_document_is_new_instance(link.get()), 0);
    }

    LinkList links;
    // Loading fills the caller's list and returns 1.
    ASSERT_EQ(inv_receipt_load_receipt_purchase_documents(receipt.get(), links.list), 1);
    ASSERT_EQ(lomi_list_get_size(links.list), 2);
    EXPECT_STREQ(INV_RECEIPT_PURCHASE_DOCUMENT_GET_PURCHASE_DOCUMENT_ID(links.at(1)),
                 second.c_str());
    EXPECT_STREQ(INV_RECEIPT_PURCHASE_DOCUMENT_GET_PURCHASE_DOCUMENT_ID(links.at(2)),
                 first.c_str());

    inv_receipt_purchase_document_t link = links.at(1);
    INV_RECEIPT_PURCHASE_DOCUMENT_SET_STATUS(link, "A");
    // Both status and purchase id change in memory, but the stored row shows only the status moved
    // to "A"; the purchase id still names the second purchase.
    INV_RECEIPT_PURCHASE_DOCUMENT_SET_PURCHASE_DOCUMENT_ID(link, "999");
    ASSERT_EQ(inv_receipt_purchase_document_save(link, "3"), 1);
    EXPECT_EQ(db_.scalar("select status || purchase_document_id from receipts_purchase_documents "
                         "where id = " +
                         std::string(INV_RECEIPT_PURCHASE_DOCUMENT_GET_ID(link))),
              "A" + second);

    // Deleting one of the two links leaves exactly one row.
    ASSERT_EQ(inv_receipt_purchase_document_delete(link, "3"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from receipts_purchase_documents"), "1");

    // A receipt that pays nothing empties the list; one whose statement cannot
    // run leaves it as it was and says so.
    ReceiptPtr other = make_receipt(db_.conn(), DB_LUT_RECEIPT_TYPE_PURCHASE);
    INV_RECEIPT_SET_ID(other.get(), "999");
    EXPECT_EQ(inv_receipt_load_receipt_purchase_documents(other.get(), links.list), 0);
    EXPECT_EQ(lomi_list_get_size(links.list), 0);
    // Reloaded so the list holds one link before the failing call, showing that a failure keeps
    // the list's contents.
    ASSERT_EQ(inv_receipt_load_receipt_purchase_documents(receipt.get(), links.list), 1);
    db_.exec("drop table receipts_purchase_documents");
    EXPECT_EQ(inv_receipt_load_receipt_purchase_documents(receipt.get(), links.list), 0);
    EXPECT_EQ(lomi_list_get_size(links.list), 1);
}

} // namespace
