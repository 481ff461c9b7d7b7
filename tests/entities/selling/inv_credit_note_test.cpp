// Credit notes: inserted once with their lines and receipt; a stored note
// changes only its target sale, which is how a sale uses it and releases it.

#include <gtest/gtest.h>

#include <string>

#include "entities/selling/selling_test_support.h"
#include "support/test_database.h"

namespace {

// Each test starts on a fresh DatabaseTest database with the register's transaction date set to
// 20240302. That date is why note, receipt and payment rows read back as 2024-03-02.
class CreditNoteTest : public DatabaseTest {
  protected:
    void SetUp() override { bizcfg_set_transaction_date(db_.register_settings(), "20240302"); }

    // Builds an unsaved note for the given sale and total, and attaches a credit-note receipt
    // holding one credit-note-issue payment of that same total. release() makes the ReceiptPtr
    // give up the receipt, so this helper does not free it while the note still points to it.
    CreditNotePtr note_with_receipt(const char *sale_id, const char *total) {
        CreditNotePtr note = make_credit_note(db_.conn(), sale_id, total);
        ReceiptPtr receipt = make_receipt(db_.conn(), DB_LUT_RECEIPT_TYPE_CREDIT_NOTE);
        inv_receipt_add_payment(
            receipt.get(), make_payment(db_.conn(), DB_LUT_PAYMENT_TYPE_CREDIT_NOTE_ISSUE, total));
        inv_credit_note_set_receipt(note.get(), receipt.release());
        return note;
    }

    // Saves a fresh note as user "4" and returns its new id. It uses EXPECT, not ASSERT, because
    // gtest's ASSERT macros can only be used in functions that return void.
    std::string saved_note(const char *sale_id, const char *total) {
        CreditNotePtr note = note_with_receipt(sale_id, total);
        EXPECT_EQ(inv_credit_note_save(note.get(), "4"), 1);
        return INV_CREDIT_NOTE_GET_ID(note.get());
    }

    // Marks the note used by (or, with null, released from) a sale.
    void set_target(const std::string &note_id, const char *sale_id) {
        // Loads the stored note by id, changes only its target sale, and saves it as user "5".
        // ASSERT is allowed here because this helper returns void.
        CreditNotePtr note(inv_credit_note_alloc(db_.conn()));
        ASSERT_EQ(inv_credit_note_load(note.get(), note_id.c_str()), 1);
        INV_CREDIT_NOTE_SET_SALE_TARGET_DOCUMENT_ID(note.get(), sale_id);
        ASSERT_EQ(inv_credit_note_save(note.get(), "5"), 1);
    }
};

TEST_F(CreditNoteTest, NewNoteInsertsRowLinesAndReceiptOfTypeFour) {
    CreditNotePtr note = note_with_receipt("9", "5.00");
    ASSERT_EQ(inv_credit_note_save(note.get(), "4"), 1);
    // A successful insert clears the new-instance flag. A later save of the same object then goes
    // down the stored-note path.
    EXPECT_EQ(inv_credit_note_is_new_instance(note.get()), 0);
    // The columns are joined with '|' so that one scalar checks the whole row. coalesce gives NULL
    // columns a marker, because SQL concatenation with NULL yields NULL.
    EXPECT_EQ(db_.scalar("select sale_source_document_id || '|' || "
                         "coalesce(sale_target_document_id, 'none') || '|' || customer_id || '|' "
                         "|| date(date) || '|' || derived_total || '|' || has_debit_notes || '|' "
                         "|| status || '|' || gift || '|' || coalesce(note, 'no note') || '|' || "
                         "created_by from credit_notes"),
              "9|none|3|2024-03-02|5|0|C|0|no note|4"); // gift left to its default
    // The line belongs to note 1 and has no consigned operation yet. SettlementMarksALineAccounted
    // fills that column in later.
    EXPECT_EQ(db_.scalar("select credit_note_id || '|' || store_product_detail_id || '|' || "
                         "coalesce(consigned_operation_id, 'unsettled') || '|' || product_name "
                         "from credit_note_line_items"),
              "1|57|unsettled|Polo azul");
    // The receipt's document_id is the note's id 1, and its customer, date and status match the
    // note's row.
    EXPECT_EQ(db_.scalar("select type || '|' || document_id || '|' || customer_id || '|' || "
                         "date(date) || '|' || status from receipts"),
              "4|1|3|2024-03-02|C");
    // The single payment has type 4, and its total reads back as 5 rather than the 5.00 that was
    // passed in.
    EXPECT_EQ(db_.scalar("select type || '|' || total from payments"), "4|5");
}

TEST_F(CreditNoteTest, GiftAndNoteAreWrittenWhenSet) {
    CreditNotePtr note = make_credit_note(db_.conn(), "9", "5.00");
    INV_CREDIT_NOTE_SET_GIFT(note.get(), "1");
    // The apostrophe in the text shows that it reaches the column intact rather than breaking the
    // statement.
    INV_CREDIT_NOTE_SET_NOTE(note.get(), "regalo de O'Brien");
    ASSERT_EQ(inv_credit_note_save(note.get(), "4"), 1);
    EXPECT_EQ(db_.scalar("select gift || '|' || note from credit_notes"), "1|regalo de O'Brien");
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0"); // no receipt attached
}

// Loading a note fills its lines and its debit-note flag. The receipt and the ids of debit notes
// made from the note each need their own load call.
TEST_F(CreditNoteTest, LoadedNoteHasLinesReceiptAndDebitNotesMadeFromIt) {
    const std::string id = saved_note("9", "5.00");
    CreditNotePtr loaded(inv_credit_note_alloc(db_.conn()));
    ASSERT_EQ(inv_credit_note_load(loaded.get(), id.c_str()), 1);
    EXPECT_EQ(inv_credit_note_get_lines_count(loaded.get()), 1);
    EXPECT_EQ(inv_credit_note_get_transient_has_sourced_debit_notes(loaded.get()), 0);
    ASSERT_EQ(inv_credit_note_load_receipt(loaded.get()), 1);
    EXPECT_STREQ(INV_RECEIPT_GET_TYPE(inv_credit_note_get_receipt(loaded.get())), "4");
    // With no debit_notes rows for this note, the flag is 0 and loading their ids returns 0.
    EXPECT_EQ(inv_credit_note_load_debit_note_docs_id(loaded.get()), 0);

    db_.exec("insert into debit_notes (credit_note_source_document_id) values (" + id + ")");
    db_.exec("insert into debit_notes (credit_note_source_document_id) values (" + id + ")");
    // The note is reloaded because the sourced-debit-notes flag is set during load. Without the
    // reload it would still read 0 after the two inserts.
    ASSERT_EQ(inv_credit_note_load(loaded.get(), id.c_str()), 1);
    EXPECT_EQ(inv_credit_note_get_transient_has_sourced_debit_notes(loaded.get()), 1);
    ASSERT_EQ(inv_credit_note_load_debit_note_docs_id(loaded.get()), 1);
    EXPECT_EQ(inv_credit_note_get_docs_count(loaded.get()), 2);
    // Positions are 1-based: position 2 holds the second debit note, id 2, and position 0 gives
    // null.
    EXPECT_STREQ(inv_credit_note_get_doc_id_by_position(loaded.get(), 2), "2");
    EXPECT_EQ(inv_credit_note_get_doc_id_by_position(loaded.get(), 0), nullptr);

    // The source sale counts its credit notes when it loads.
    SalePtr sale = make_sale(db_.conn());
    ASSERT_EQ(inv_sale_save(sale.get(), "1"), 1);
    // Points the note's source at a real saved sale, so that loading that sale finds the note and
    // sets its has-credit-notes flag.
    db_.exec("update credit_notes set sale_source_document_id = " +
             std::string(INV_SALE_GET_ID(sale.get())));
    SalePtr source(inv_sale_alloc(db_.conn()));
    ASSERT_EQ(inv_sale_load(source.get(), INV_SALE_GET_ID(sale.get())), 1);
    EXPECT_EQ(inv_sale_get_transient_has_credit_notes(source.get()), 1);
}

// A stored note saved again writes only its target sale and its updater. The status, total and
// line-quantity changes stay in memory, and the receipt row keeps status C.
TEST_F(CreditNoteTest, StoredNoteWritesOnlyItsTargetSale) {
    const std::string id = saved_note("9", "5.00");
    CreditNotePtr loaded(inv_credit_note_alloc(db_.conn()));
    ASSERT_EQ(inv_credit_note_load(loaded.get(), id.c_str()), 1);
    ASSERT_EQ(inv_credit_note_load_receipt(loaded.get()), 1);
    INV_CREDIT_NOTE_SET_STATUS(loaded.get(), "A");
    INV_CREDIT_NOTE_SET_DERIVED_TOTAL(loaded.get(), "99.00");
    INV_CREDIT_NOTE_SET_SALE_TARGET_DOCUMENT_ID(loaded.get(), "12");
    INV_CREDIT_NOTE_LINE_SET_PRODUCT_QUANTITY(inv_credit_note_get_line_by_position(loaded.get(), 1),
                                              "7");
    ASSERT_EQ(inv_credit_note_save(loaded.get(), "5"), 1);
    // "C5|12|5" means status C and total 5 are unchanged, the target is now sale 12, and
    // updated_by is the saving user 5.
    EXPECT_EQ(db_.scalar("select status || derived_total || '|' || sale_target_document_id || '|' "
                         "|| updated_by from credit_notes"),
              "C5|12|5");
    EXPECT_EQ(db_.scalar("select product_quantity from credit_note_line_items"), "1");
    EXPECT_EQ(db_.scalar("select count(*) || status from receipts"), "1C");
}

// Three notes point at one sale: 5.10 and 2.25 are standing, and 40.00 is annulled.
TEST_F(CreditNoteTest, SaleUsesCreditNotesAndReleasesThem) {
    SalePtr sale = make_sale(db_.conn());
    ASSERT_EQ(inv_sale_save(sale.get(), "1"), 1);
    const std::string sale_id = INV_SALE_GET_ID(sale.get());
    const std::string first = saved_note("9", "5.10");
    const std::string second = saved_note("9", "2.25");
    const std::string annulled = saved_note("9", "40.00");
    db_.exec("update credit_notes set status = 'A' where id = " + annulled);
    // The second note is targeted before the first, yet position 1 is still the first note. So the
    // loaded list does not follow the order in which the targets were written.
    set_target(second, sale_id.c_str());
    set_target(first, sale_id.c_str());
    set_target(annulled, sale_id.c_str());

    SalePtr paid(inv_sale_alloc(db_.conn()));
    ASSERT_EQ(inv_sale_load(paid.get(), sale_id.c_str()), 1);
    // The reverse notes come from a separate load call, not from the sale load itself.
    EXPECT_EQ(inv_sale_get_reverse_credit_notes_count(paid.get()), 0); // not loaded with the sale
    ASSERT_EQ(inv_sale_load_reverse_credit_notes(paid.get()), 1);
    ASSERT_EQ(inv_sale_get_reverse_credit_notes_count(paid.get()), 2); // standing notes only
    EXPECT_EQ(INV_CREDIT_NOTE_GET_ID(inv_sale_get_reverse_credit_note_by_position(paid.get(), 1)),
              first);
    // The accumulated string and the helper's double both equal 5.10 + 2.25 = 7.35.
    EXPECT_STREQ(inv_sale_get_reversed_credit_notes_accumulated_value(paid.get()), "7.35");
    EXPECT_DOUBLE_EQ(inv_sale_get_reversed_credit_notes_total_helper(paid.get()), 7.35);

    // The total is composed once per record.
    inv_sale_add_reverse_credit_note(paid.get(),
                                     make_credit_note(db_.conn(), "9", "1.00").release());
    // The sale's list gains a 1.00 note in memory only. The accumulated string keeps its first
    // composed 7.35, while the helper sums the current list to 8.35.
    EXPECT_STREQ(inv_sale_get_reversed_credit_notes_accumulated_value(paid.get()), "7.35");
    EXPECT_DOUBLE_EQ(inv_sale_get_reversed_credit_notes_total_helper(paid.get()), 8.35);

    // Releasing clears the link to NULL.
    set_target(first, nullptr);
    set_target(second, nullptr);
    // Only the two standing notes were released. The annulled note still targets the sale, so
    // exactly two rows have a NULL target.
    EXPECT_EQ(db_.scalar("select count(*) from credit_notes where sale_target_document_id is null"),
              "2");
    // With no standing notes left, the load returns 0 and leaves the list empty where it held
    // three notes.
    EXPECT_EQ(inv_sale_load_reverse_credit_notes(paid.get()), 0);
    EXPECT_EQ(inv_sale_get_reverse_credit_notes_count(paid.get()), 0);
    // A null sale gives a null accumulated value.
    EXPECT_EQ(inv_sale_get_reversed_credit_notes_accumulated_value(nullptr), nullptr);
}

// inv_credit_note_get_line takes the store product id through a pointer to int. A freshly
// allocated, unset line is found with 0, and an id that no line has gives null.
TEST_F(CreditNoteTest, LineLookupTakesTheStoreProductIdByAddress) {
    CreditNotePtr note = make_credit_note(db_.conn(), "9", "5.00");
    inv_credit_note_line_t unset = inv_credit_note_line_alloc(db_.conn());
    inv_credit_note_add_line(note.get(), unset);
    // 57 is the store product id of the line make_credit_note builds, as the insert test's line
    // row shows.
    const int wanted = 57;
    const int zero = 0;
    const int missing = 58;
    EXPECT_EQ(inv_credit_note_get_line(note.get(), &wanted),
              inv_credit_note_get_line_by_position(note.get(), 1));
    EXPECT_EQ(inv_credit_note_get_line(note.get(), &zero), unset);
    EXPECT_EQ(inv_credit_note_get_line(note.get(), &missing), nullptr);
}

// Saving a loaded line as user 1 writes its consigned operation id but not its quantity: the 3 set
// here reads back as the stored 1.
TEST_F(CreditNoteTest, SettlementMarksALineAccounted) {
    saved_note("9", "5.00");
    Owned<inv_credit_note_line_s, inv_credit_note_line_free> line(
        inv_credit_note_line_alloc(db_.conn()));
    ASSERT_EQ(inv_credit_note_line_load(line.get(), "1"), 1);
    INV_CREDIT_NOTE_LINE_SET_CONSIGNED_OPERATION_ID(line.get(), "6");
    INV_CREDIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line.get(), "3");
    ASSERT_EQ(inv_credit_note_line_save(line.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select consigned_operation_id || '|' || product_quantity from "
                         "credit_note_line_items"),
              "6|1");
    // The supplier id is set after the save, and it is checked only on the object in memory.
    inv_credit_note_line_set_transient_supplier_id(line.get(), "14");
    EXPECT_STREQ(inv_credit_note_line_get_transient_supplier_id(line.get()), "14");
}

// Deleting removes the note row, its lines, its receipt and its payment, but none of the three
// kardex rows. Those need the separate kardex delete.
TEST_F(CreditNoteTest, DeleteRemovesLinesReceiptAndRowButNotTheLedgerRows) {
    const std::string id = saved_note("9", "5.00");
    // Three ledger rows: a 'D' row for this note, a 'D' row for another document 99, and an 'S'
    // row that carries this note's id.
    db_.exec("insert into kardex (transaction_type, source_document_id) values ('D', " + id +
             "), ('D', 99), ('S', " + id + ")");
    CreditNotePtr note(inv_credit_note_alloc(db_.conn()));
    ASSERT_EQ(inv_credit_note_load(note.get(), id.c_str()), 1);
    ASSERT_EQ(inv_credit_note_load_receipt(note.get()), 1);
    ASSERT_EQ(inv_credit_note_delete(note.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select (select count(*) from credit_notes) || (select count(*) from "
                         "credit_note_line_items) || (select count(*) from receipts) || (select "
                         "count(*) from payments) || (select count(*) from kardex)"),
              "00003");

    // The kardex delete removes only the 'D' row sourced by this note. The 'D' row for 99 and the
    // 'S' row with the same id remain, giving "D99 S1".
    ASSERT_EQ(inv_credit_note_delete_kardex_records(note.get(), "1"), 1);
    EXPECT_EQ(
        db_.scalar(
            "select group_concat(transaction_type || source_document_id, ' ') from (select * from "
            "kardex order by transaction_type)"),
        "D99 S1");
}

TEST_F(CreditNoteTest, NoteWithoutItsReceiptIsNotDeleted) {
    const std::string id = saved_note("9", "5.00");
    CreditNotePtr note(inv_credit_note_alloc(db_.conn()));
    ASSERT_EQ(inv_credit_note_load(note.get(), id.c_str()), 1);
    // Without inv_credit_note_load_receipt first, the delete returns 0 and the note row stays. A
    // null note also gives 0.
    EXPECT_EQ(inv_credit_note_delete(note.get(), "1"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from credit_notes"), "1");
    EXPECT_EQ(inv_credit_note_delete(nullptr, "1"), 0);
}

// Receipt load finds only a type-4 receipt for the note. After the type is changed to '1' no row
// matches and it gives 0; after the table is dropped the query fails and it also gives 0.
TEST_F(CreditNoteTest, ReceiptLoadFailsWithoutARowAndWhenItsQueryCannotRun) {
    const std::string id = saved_note("9", "5.00");
    CreditNotePtr note(inv_credit_note_alloc(db_.conn()));
    ASSERT_EQ(inv_credit_note_load(note.get(), id.c_str()), 1);
    db_.exec("update receipts set type = '1'");
    EXPECT_EQ(inv_credit_note_load_receipt(note.get()), 0);
    db_.exec("drop table receipts");
    EXPECT_EQ(inv_credit_note_load_receipt(note.get()), 0);
}

// The comma in "5,00" makes the note insert fail. Save then returns 0, the note stays new, and no
// note, line or receipt rows are left.
TEST_F(CreditNoteTest, FailedInsertSavesNeitherLinesNorReceipt) {
    CreditNotePtr note = note_with_receipt("9", "5.00");
    INV_CREDIT_NOTE_SET_DERIVED_TOTAL(note.get(), "5,00");
    EXPECT_EQ(inv_credit_note_save(note.get(), "4"), 0);
    EXPECT_EQ(inv_credit_note_is_new_instance(note.get()), 1);
    EXPECT_EQ(db_.scalar("select (select count(*) from credit_notes) || (select count(*) from "
                         "credit_note_line_items) || (select count(*) from receipts)"),
              "000");
}

TEST_F(CreditNoteTest, NoteOwnsTheSourceSaleKeptWithIt) {
    CreditNotePtr note = make_credit_note(db_.conn(), "9", "5.00");
    SalePtr sale = make_sale(db_.conn());
    inv_credit_note_set_transient_sale(note.get(), sale.release()); // released with the note
    // make_sale builds a sale with two lines, so the count of 2 shows that the note hands back the
    // same sale it was given.
    EXPECT_EQ(inv_sale_get_lines_count(inv_credit_note_get_transient_sale(note.get())), 2);
    // The consigned-products setter takes no value; after it is called, the getter reads 1.
    inv_credit_note_set_transient_has_consigned_products(note.get());
    EXPECT_EQ(inv_credit_note_get_transient_has_consigned_products(note.get()), 1);
}

} // namespace
