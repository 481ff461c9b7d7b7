/*
 * Tests run debit notes (goods returned to a supplier) against a test database. They cover saving
 * with lines and receipt, consigned notes, the one-time deduction by a purchase or a settlement, a
 * purchase's applied notes and main payment, and the rules on lines, failed inserts, deletes,
 * addendum ids, receipt loading and ownership. Before each test the fixture registers the business
 * date 2024-03-15, which saved receipts take. Most tests save a purchase first, then notes that
 * name it as their source. Each test then reads columns back through row or db_.scalar, where a
 * NULL reads as "<null>".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/buying/buying_test_support.h"

namespace {

// SetUp runs before each test, so every receipt written gets the business date, not the note's own
// date.
class DebitNoteTest : public DatabaseTest {
  protected:
    void SetUp() override { register_business_date(db_); }

    // columns is an SQL expression, so a test can join several columns into one string with '|'.
    std::string row(const std::string &columns, const std::string &id) {
        return db_.scalar("select " + columns + " from debit_notes where id = " + id);
    }

    // Saves a purchase (with one line) and gives its id.
    std::string saved_purchase() {
        // A line of 10 units of store product 31, 4 of them for the shop floor. The save by user
        // "3" answers 1 on success.
        PurchasePtr purchase = make_purchase(db_.conn());
        inv_purchase_add_line(purchase.get(), make_purchase_line(db_.conn(), "31", "10", "4"));
        EXPECT_EQ(inv_purchase_save(purchase.get(), "3"), 1);
        return INV_PURCHASE_GET_ID(purchase.get());
    }

    // Saves a debit note returning goods of `purchase_id`, with one line and a
    // receipt, and gives its id.
    std::string saved_note(const std::string &purchase_id, const char *total = "11.80",
                           const char *status = RETURN_STATUS_CREATED) {
        DebitNotePtr note = make_debit_note(db_.conn(), purchase_id.c_str(), total);
        INV_DEBIT_NOTE_SET_STATUS(note.get(), status);
        inv_debit_note_line_t line = make_debit_note_line(db_.conn(), "31", "1");
        INV_DEBIT_NOTE_LINE_SET_PURCHASE_DOCUMENT_LINE_ID(line, "1");
        inv_debit_note_add_line(note.get(), line);
        inv_debit_note_set_receipt(note.get(), make_document_receipt(db_.conn(), "2", total));
        EXPECT_EQ(inv_debit_note_save(note.get(), "3"), 1);
        return INV_DEBIT_NOTE_GET_ID(note.get());
    }

    // EXPECT rather than ASSERT, so a failed load still hands back the empty note.
    DebitNotePtr loaded(const std::string &id) {
        DebitNotePtr note(inv_debit_note_alloc(db_.conn()));
        EXPECT_EQ(inv_debit_note_load(note.get(), id.c_str()), 1);
        return note;
    }
};

TEST_F(DebitNoteTest, ReturnFromPurchaseIsSavedWithItsLinesAndReceiptAndLoadedWhole) {
    DebitNotePtr note = make_debit_note(db_.conn(), "12");
    INV_DEBIT_NOTE_SET_NOTE(note.get(), "prendas 'falladas'");
    inv_debit_note_line_t first = make_debit_note_line(db_.conn(), "57", "1");
    INV_DEBIT_NOTE_LINE_SET_PURCHASE_DOCUMENT_LINE_ID(first, "21");
    INV_DEBIT_NOTE_LINE_SET_ITEM_NOTE(first, "costura");
    inv_debit_note_line_t second = make_debit_note_line(db_.conn(), "57", "2");
    INV_DEBIT_NOTE_LINE_SET_PURCHASE_DOCUMENT_LINE_ID(second, "22");
    inv_debit_note_add_line(note.get(), first);
    inv_debit_note_add_line(note.get(), second);
    inv_debit_note_set_receipt(note.get(), make_document_receipt(db_.conn(), "2", "11.80"));

    ASSERT_EQ(inv_debit_note_save(note.get(), "3"), 1);
    const std::string id = INV_DEBIT_NOTE_GET_ID(note.get());
    // The date given as 20240312 reads back as 2024-03-12, and RETURN_STATUS_CREATED is stored as
    // C. The quotes in the note survive, and created_by is the user passed to save.
    EXPECT_EQ(row("supplier_id || '|' || purchase_source_document_id || '|' || "
                  "coalesce(credit_note_source_document_id, '-') || '|' || "
                  "coalesce(purchase_target_document_id, '-') || '|' || "
                  "coalesce(consigned_operation_target_document_id, '-') || '|' || "
                  "substr(date, 1, 10) || '|' || consigned || '|' || status || '|' || note || '|' "
                  "|| created_by",
                  id),
              "4|12|-|-|-|2024-03-12|0|C|prendas 'falladas'|3");
    // 11.80 reads back as 1180 cents.
    EXPECT_EQ(stored_cents(db_, "select derived_total from debit_notes where id = " + id), 1180);
    // Lines come back in the order they were added, with unset links shown as '-'.
    EXPECT_EQ(db_.scalar("select group_concat(purchase_document_line_id || ':' || "
                         "coalesce(credit_note_line_id, '-') || ':' || "
                         "coalesce(consigned_operation_line_id, '-') || ':' || "
                         "coalesce(item_note, '-'), ' ') from debit_note_line_items where "
                         "debit_note_id = " +
                         id),
              "21:-:-:costura 22:-:-:-");
    // Receipt type 3 for supplier 4, dated with the business date 2024-03-15 although the note is
    // dated 2024-03-12.
    EXPECT_EQ(db_.scalar("select type || '|' || person_id || '|' || substr(date, 1, 10) || '|' || "
                         "status from receipts where document_id = " +
                         id),
              "3|4|2024-03-15|C");

    DebitNotePtr back = loaded(id);
    EXPECT_STREQ(INV_DEBIT_NOTE_GET_NOTE(back.get()), "prendas 'falladas'");
    ASSERT_EQ(inv_debit_note_get_lines_count(back.get()), 2);
    // Positions count from 1; position 2 is the second line added, quantity 2.
    inv_debit_note_line_t line = inv_debit_note_get_line_by_position(back.get(), 2);
    EXPECT_STREQ(INV_DEBIT_NOTE_LINE_GET_PRODUCT_QUANTITY(line), "2");
    EXPECT_STREQ(INV_DEBIT_NOTE_LINE_GET_DEBIT_NOTE_ID(line), id.c_str());
    // The first line of the product is the one found.
    EXPECT_EQ(inv_debit_note_get_line(back.get(), 57),
              inv_debit_note_get_line_by_position(back.get(), 1));
    // No line of product 58, so the lookup answers nullptr.
    EXPECT_EQ(inv_debit_note_get_line(back.get(), 58), nullptr);
    // inv_debit_note_load does not bring the receipt; it is loaded by this separate call.
    ASSERT_EQ(inv_debit_note_load_receipt(back.get()), 1);
    EXPECT_EQ(inv_receipt_get_payments_count(inv_debit_note_get_receipt(back.get())), 1);
}

TEST_F(DebitNoteTest, ConsignedDebitNoteNamesItsCreditNoteAndConsignedLines) {
    // A consigned note with no source purchase; credit note 8 is its source instead.
    DebitNotePtr note = make_debit_note(db_.conn(), nullptr);
    INV_DEBIT_NOTE_SET_CREDIT_NOTE_SOURCE_DOCUMENT_ID(note.get(), "8");
    INV_DEBIT_NOTE_SET_CONSIGNED(note.get(), "1");
    // The date is given with dashes here and is stored as 2024-03-11, the same form as the
    // digits-only date above.
    INV_DEBIT_NOTE_SET_DATE(note.get(), "2024-03-11");
    inv_debit_note_line_t line = make_debit_note_line(db_.conn(), "57", "1");
    INV_DEBIT_NOTE_LINE_SET_CREDIT_NOTE_LINE_ID(line, "81");
    INV_DEBIT_NOTE_LINE_SET_CONSIGNED_OPERATION_LINE_ID(line, "91");
    inv_debit_note_add_line(note.get(), line);
    ASSERT_EQ(inv_debit_note_save(note.get(), "3"), 1);
    const std::string id = INV_DEBIT_NOTE_GET_ID(note.get());
    EXPECT_EQ(row("coalesce(purchase_source_document_id, '-') || '|' || "
                  "credit_note_source_document_id || '|' || substr(date, 1, 10) || '|' || "
                  "consigned || '|' || coalesce(note, '-')",
                  id),
              "-|8|2024-03-11|1|-");
    EXPECT_EQ(db_.scalar("select coalesce(purchase_document_line_id, '-') || ':' || "
                         "credit_note_line_id || ':' || consigned_operation_line_id from "
                         "debit_note_line_items"),
              "-:81:91");
    // No receipt was attached, so the save writes none.
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0");

    // The save writes both documents that may deduct it, a settlement and a
    // purchase, and a cleared one as NULL.
    INV_DEBIT_NOTE_SET_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(note.get(), "5");
    INV_DEBIT_NOTE_SET_PURCHASE_TARGET_DOCUMENT_ID(note.get(), "6");
    // Saving again by user "4" updates the row and sets updated_by to 4.
    ASSERT_EQ(inv_debit_note_save(note.get(), "4"), 1);
    EXPECT_EQ(row("consigned_operation_target_document_id || '|' || "
                  "coalesce(purchase_target_document_id, '-') || '|' || updated_by",
                  id),
              "5|6|4");
    // Setting the targets to nullptr stores NULL, shown as "--" below.
    INV_DEBIT_NOTE_SET_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(note.get(), nullptr);
    INV_DEBIT_NOTE_SET_PURCHASE_TARGET_DOCUMENT_ID(note.get(), nullptr);
    ASSERT_EQ(inv_debit_note_save(note.get(), "4"), 1);
    EXPECT_EQ(row("coalesce(consigned_operation_target_document_id, '-') || "
                  "coalesce(purchase_target_document_id, '-')",
                  id),
              "--");
}

// A note is deducted once, by whichever purchase or settlement takes it first;
// the engine decides on the stored row, whatever the caller read before.
TEST_F(DebitNoteTest, NoteIsTakenOnceByThePurchaseOrSettlementThatComesFirst) {
    const std::string source = saved_purchase();
    const std::string returned = saved_note(source);
    // A cancelled note, so the take below must refuse it.
    const std::string annulled = saved_note(source, "5.00", RETURN_STATUS_CANCELLED);
    DebitNotePtr consigned = make_debit_note(db_.conn(), nullptr);
    INV_DEBIT_NOTE_SET_CREDIT_NOTE_SOURCE_DOCUMENT_ID(consigned.get(), "8");
    INV_DEBIT_NOTE_SET_CONSIGNED(consigned.get(), "1");
    inv_debit_note_add_line(consigned.get(), make_debit_note_line(db_.conn(), "57", "1"));
    ASSERT_EQ(inv_debit_note_save(consigned.get(), "3"), 1);
    const std::string automatic = INV_DEBIT_NOTE_GET_ID(consigned.get());
    // take answers 1 when the stored row qualifies and is taken, 0 when it does not, and -1 when
    // the statement fails. User "5" is the one written as updated_by.
    const auto take = [this](const std::string &id, debit_note_deduction by, const char *document,
                             const char *supplier = "4") {
        return inv_debit_note_take(db_.conn(), id.c_str(), by, document, supplier, "5");
    };
    using d = debit_note_deduction;

    EXPECT_EQ(take(returned, d::purchase, "20", "9"), 0) << "another supplier's purchase";
    EXPECT_EQ(take(returned, d::settlement, "30"), 0) << "a settlement takes consigned notes only";
    EXPECT_EQ(take(annulled, d::purchase, "20"), 0) << "an annulled note";
    // The first qualifying purchase of supplier 4 takes the note, writing purchase 20 and
    // updated_by 5.
    EXPECT_EQ(take(returned, d::purchase, "20"), 1);
    EXPECT_EQ(take(returned, d::purchase, "21"), 0) << "a second purchase";
    EXPECT_EQ(row("purchase_target_document_id || '|' || updated_by", returned), "20|5");

    // A consigned note can go to a purchase or a settlement, but only one holds it at a time.
    EXPECT_EQ(take(automatic, d::purchase, "21"), 1) << "a purchase may take a consigned note";
    EXPECT_EQ(take(automatic, d::settlement, "30"), 0) << "and no settlement after it";
    EXPECT_EQ(inv_debit_note_release_from_purchase(db_.conn(), automatic.c_str(), "20", "5"), 0)
        << "only the purchase that took it frees it";
    // Released by purchase 21, the one that took it, so the settlement can take it next.
    EXPECT_EQ(inv_debit_note_release_from_purchase(db_.conn(), automatic.c_str(), "21", "5"), 1);
    EXPECT_EQ(take(automatic, d::settlement, "30"), 1);
    EXPECT_EQ(take(automatic, d::purchase, "22"), 0) << "and no purchase after a settlement";
    EXPECT_EQ(row("coalesce(purchase_target_document_id, '-') || '|' || "
                  "consigned_operation_target_document_id",
                  automatic),
              "-|30");

    // With returned and automatic both taken and the other note annulled, the DEBIT_NOTE_UNUSED
    // condition matches no row, and group_concat reads "<null>".
    EXPECT_EQ(db_.scalar("select group_concat(id) from debit_notes where " DEBIT_NOTE_UNUSED),
              "<null>");
    DebitNotePtr back = loaded(automatic);
    // The loaded row carries the settlement, so the note reports it is not unused.
    EXPECT_FALSE(inv_debit_note_is_unused(back.get()));
    EXPECT_EQ(take(returned, d::purchase, nullptr), -1) << "no document: the statement fails";
}

TEST_F(DebitNoteTest, DebitNoteAppliedToPurchaseIsFoundThereAndReleasedAgain) {
    const std::string source = saved_purchase();
    const std::string target = saved_purchase();
    const std::string first = saved_note(source, "11.80");
    const std::string second = saved_note(source, "20.00");
    // Status "A" is kept through the save loop below and keeps this note out of the purchase's
    // list.
    const std::string annulled = saved_note(source, "50.00", "A");

    // The notes are saved in the order second, first, annulled, yet first is found at position 1
    // below.
    for (const std::string &id : {second, first, annulled}) {
        DebitNotePtr note = loaded(id);
        INV_DEBIT_NOTE_SET_PURCHASE_TARGET_DOCUMENT_ID(note.get(), target.c_str());
        INV_DEBIT_NOTE_SET_STATUS(note.get(), "C"); // the status is written only once
        ASSERT_EQ(inv_debit_note_save(note.get(), "3"), 1);
    }
    // The annulled note got the target but kept status A although C was set.
    EXPECT_EQ(row("purchase_target_document_id || status", annulled), target + "A");
    // Saving the loaded notes again wrote no extra lines: still one per note.
    EXPECT_EQ(db_.scalar("select count(*) from debit_note_line_items"), "3");

    PurchasePtr purchase(inv_purchase_alloc(db_.conn()));
    ASSERT_EQ(inv_purchase_load(purchase.get(), target.c_str()), 1);
    ASSERT_EQ(inv_purchase_load_reverse_debit_notes(purchase.get()), 1);
    // Only the two notes that are not annulled are found.
    ASSERT_EQ(inv_purchase_get_reverse_debit_notes_count(purchase.get()), 2);
    EXPECT_STREQ(
        INV_DEBIT_NOTE_GET_ID(inv_purchase_get_reverse_debit_note_by_position(purchase.get(), 1)),
        first.c_str());
    EXPECT_EQ(inv_purchase_get_reverse_debit_note_by_position(purchase.get(), 0), nullptr);
    // 11.80 + 20.00 = 31.8.
    EXPECT_DOUBLE_EQ(inv_purchase_get_reversed_debit_notes_total_helper(purchase.get()), 31.8);
    EXPECT_STREQ(inv_purchase_get_reversed_debit_notes_accumulated_value(purchase.get()), "31.80");

    // The source purchase knows notes were made from it; the target does not.
    EXPECT_EQ(inv_purchase_get_transient_has_debit_notes(purchase.get()), 0);
    PurchasePtr source_purchase(inv_purchase_alloc(db_.conn()));
    ASSERT_EQ(inv_purchase_load(source_purchase.get(), source.c_str()), 1);
    // Only the purchase named as source reports debit notes.
    EXPECT_EQ(inv_purchase_get_transient_has_debit_notes(source_purchase.get()), 1);

    // Released: the target is cleared to NULL and the purchase no longer finds it.
    inv_debit_note_t note = inv_purchase_get_reverse_debit_note_by_position(purchase.get(), 1);
    INV_DEBIT_NOTE_SET_PURCHASE_TARGET_DOCUMENT_ID(note, nullptr);
    ASSERT_EQ(inv_debit_note_save(note, "3"), 1);
    // Cleared and saved, the note's target reads back NULL, so reloading finds only second.
    EXPECT_EQ(row("purchase_target_document_id", first), "<null>");
    ASSERT_EQ(inv_purchase_load_reverse_debit_notes(purchase.get()), 1);
    ASSERT_EQ(inv_purchase_get_reverse_debit_notes_count(purchase.get()), 1);
    EXPECT_STREQ(
        INV_DEBIT_NOTE_GET_ID(inv_purchase_get_reverse_debit_note_by_position(purchase.get(), 1)),
        second.c_str());
    // The total, once composed, stays as it was.
    EXPECT_STREQ(inv_purchase_get_reversed_debit_notes_accumulated_value(purchase.get()), "31.80");
    // The helper sums the notes now loaded, 20.00, while the accumulated string keeps the 31.80
    // composed before.
    EXPECT_DOUBLE_EQ(inv_purchase_get_reversed_debit_notes_total_helper(purchase.get()), 20.0);
}

struct MainPaymentCase {
    const char *name;
    const char *derived_total;
    std::vector<const char *> note_totals;
    // Each entry is "type:cents"; amounts paid to the supplier are negative.
    std::vector<std::string> payments; // type:cents of the receipt's payments, in order
};

TEST_F(DebitNoteTest, MainPaymentPaysWhatTheAppliedDebitNotesLeaveOpen) {
    // The receipt starts with a type 14 payment of -1.00. The main payment is of type 1 for what
    // the notes leave open: 236.00 − 31.80 = 204.20, giving -20420, placed before the payment
    // already there when notes exist and after it when none do. Notes covering the total or more
    // add no type 1 payment.
    const MainPaymentCase cases[] = {
        {"no notes: the whole total, after the payments already there",
         "236",
         {},
         {"14:-100", "1:-23600"}},
        {"notes pay part: the rest first", "236.00", {"11.80", "20"}, {"1:-20420", "14:-100"}},
        {"notes pay it all", "31.80", {"11.80", "20.00"}, {"14:-100"}},
        {"notes pay more than all", "10.00", {"11.80"}, {"14:-100"}},
        {"an unset note total counts as 0", "10.00", {nullptr}, {"1:-1000", "14:-100"}},
    };
    for (const MainPaymentCase &c : cases) {
        SCOPED_TRACE(c.name);
        PurchasePtr purchase = make_purchase(db_.conn(), c.derived_total);
        inv_purchase_set_receipt(purchase.get(), make_document_receipt(db_.conn(), "14", "-1.00"));
        for (const char *total : c.note_totals) {
            DebitNotePtr note = make_debit_note(db_.conn(), "1", total);
            // release hands the note to the purchase, which frees it from then on.
            inv_purchase_add_reverse_debit_note(purchase.get(), note.release());
        }
        inv_purchase_insert_main_payment(purchase.get());

        inv_receipt_t receipt = inv_purchase_get_receipt(purchase.get());
        std::vector<std::string> payments;
        for (int pos = 1; pos <= inv_receipt_get_payments_count(receipt); ++pos) {
            inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, pos);
            payments.push_back(std::string(INV_PAYMENT_GET_TYPE(payment)) + ":" +
                               std::to_string(money_cents_or_zero(INV_PAYMENT_TOTAL(payment))));
        }
        EXPECT_EQ(payments, c.payments);
        // payed_at takes the purchase's transaction date, 2024-03-10.
        EXPECT_STREQ(INV_PURCHASE_GET_PAYED_AT(purchase.get()), "2024-03-10");
    }

    PurchasePtr without_receipt = make_purchase(db_.conn());
    inv_purchase_insert_main_payment(without_receipt.get());
    // Without a receipt no main payment is made and payed_at stays unset.
    EXPECT_EQ(INV_PURCHASE_PAYED_AT(without_receipt.get()), nullptr);
}

TEST_F(DebitNoteTest, StoredLineIsNeverUpdated) {
    const std::string id = saved_note(saved_purchase());
    DebitNotePtr note = loaded(id);
    inv_debit_note_line_t line = inv_debit_note_get_line_by_position(note.get(), 1);
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line, "9");
    testing::internal::CaptureStdout();
    // Saving a stored line prints the message and answers 1, yet the row keeps quantity 1.
    EXPECT_EQ(inv_debit_note_line_save(line, "3"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "no update option for debit_note_line\n");
    EXPECT_EQ(db_.scalar("select product_quantity from debit_note_line_items"), "1");
}

TEST_F(DebitNoteTest, FailedInsertWritesNeitherLinesNorReceipt) {
    DebitNotePtr note = make_debit_note(db_.conn(), "12");
    // 2024-02-30 is not a real date, so the insert of the note fails.
    INV_DEBIT_NOTE_SET_DATE(note.get(), "2024-02-30");
    inv_debit_note_add_line(note.get(), make_debit_note_line(db_.conn(), "57", "1"));
    inv_debit_note_set_receipt(note.get(), make_document_receipt(db_.conn(), "2", "11.80"));
    EXPECT_EQ(inv_debit_note_save(note.get(), "3"), 0);
    // The note is still new after the failure, so saving it again inserts.
    EXPECT_EQ(inv_debit_note_is_new_instance(note.get()), 1);
    EXPECT_EQ(db_.scalar("select (select count(*) from debit_notes) + (select count(*) from "
                         "debit_note_line_items) + (select count(*) from receipts)"),
              "0");

    // A line that cannot be written keeps the receipt unwritten.
    INV_DEBIT_NOTE_SET_DATE(note.get(), "2024-02-29");
    // Product id "x" makes the line insert fail after the note row. The count below shows no
    // receipt was written.
    INV_DEBIT_NOTE_LINE_SET_PRODUCT_ID(inv_debit_note_get_line_by_position(note.get(), 1), "x");
    EXPECT_EQ(inv_debit_note_save(note.get(), "3"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0");
}

TEST_F(DebitNoteTest, DeleteAndTheReturnsStockLedgerRows) {
    const std::string purchase = saved_purchase();
    const std::string id = saved_note(purchase), other = saved_note(purchase);
    // Each note gets a 'B' and an 'S' ledger row.
    for (const std::string &note : {id, other})
        db_.exec("insert into kardex (transaction_type, source_document_id) values ('B', " + note +
                 "), ('S', " + note + ")");

    DebitNotePtr note = loaded(id);
    // Only the 'B' row of this note goes; its 'S' row and both rows of the other note stay.
    ASSERT_EQ(inv_debit_note_delete_kardex_records(note.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select group_concat(transaction_type || source_document_id, ' ') from "
                         "kardex order by id"),
              "S" + id + " B" + other + " S" + other);

    // Without its receipt loaded, delete answers 0 and the row stays, as counted below.
    EXPECT_EQ(inv_debit_note_delete(loaded(other).get(), "3"), 0); // its receipt not attached
    ASSERT_EQ(inv_debit_note_load_receipt(note.get()), 1);
    // With the receipt loaded, delete removes the note and its type 3 receipt.
    ASSERT_EQ(inv_debit_note_delete(note.get(), "3"), 1);
    EXPECT_EQ(row("count(*)", id), "0");
    EXPECT_EQ(db_.scalar("select count(*) from receipts where type = 3 and document_id = " + id),
              "0");
    EXPECT_EQ(row("count(*)", other), "1");
}

TEST_F(DebitNoteTest, ConsigningAddendumIdsAreListedInRowOrder) {
    const std::string id = saved_note(saved_purchase());
    // Row ids 1, 2 and 3; rows 1 and 3 belong to the note, and row 2 to note 99.
    db_.exec("insert into debit_docli_intrust (debit_note_id) values (" + id + "), (99), (" + id +
             ")");
    DebitNotePtr note = loaded(id);
    ASSERT_EQ(inv_debit_note_load_addendum_docs_id(note.get()), 1);
    ASSERT_EQ(inv_debit_note_get_docs_count(note.get()), 2);
    EXPECT_STREQ(inv_debit_note_get_doc_id_by_position(note.get(), 1), "1");
    EXPECT_STREQ(inv_debit_note_get_doc_id_by_position(note.get(), 2), "3");
    EXPECT_EQ(inv_debit_note_get_doc_id_by_position(note.get(), 0), nullptr);

    // Once the table is gone the load answers 0, and the list from before is kept.
    db_.exec("drop table debit_docli_intrust");
    EXPECT_EQ(inv_debit_note_load_addendum_docs_id(note.get()), 0);
    EXPECT_EQ(inv_debit_note_get_docs_count(note.get()), 2);
}

TEST_F(DebitNoteTest, ReceiptLoadReportsAMissingRowAndAStatementThatCannotRun) {
    DebitNotePtr note = make_debit_note(db_.conn(), "12");
    inv_debit_note_add_line(note.get(), make_debit_note_line(db_.conn(), "57", "1"));
    // Saved with no receipt, so none exists to load.
    ASSERT_EQ(inv_debit_note_save(note.get(), "3"), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(inv_debit_note_load_receipt(note.get()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Err\ninv_debit_note_load_receipt receipt id not found on DB\n");

    inv_receipt_t attached = make_document_receipt(db_.conn(), "2", "1.00");
    inv_debit_note_set_receipt(note.get(), attached);
    db_.exec("drop table receipts");
    // With the table gone the load fails and the receipt already attached is left in place.
    EXPECT_EQ(inv_debit_note_load_receipt(note.get()), 0);
    EXPECT_EQ(inv_debit_note_get_receipt(note.get()), attached);
}

TEST_F(DebitNoteTest, DebitNoteOwnsTheSourcePurchaseItKeeps) {
    const std::string id = saved_purchase();
    DebitNotePtr note = make_debit_note(db_.conn(), id.c_str());
    inv_purchase_t purchase = inv_purchase_alloc(db_.conn());
    ASSERT_EQ(inv_purchase_load(purchase, id.c_str()), 1);
    // The note takes the loaded purchase and frees it along with itself, so the test frees
    // nothing.
    inv_debit_note_set_transient_purchase(note.get(), purchase);
    EXPECT_EQ(inv_debit_note_get_transient_purchase(note.get()), purchase);
    // Released with the note (the sanitizer build would report a leak).
}

} // namespace
