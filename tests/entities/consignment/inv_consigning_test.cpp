/*
 * Tests the consigning document entity against a test database: a document with lines is saved in
 * one call, loaded back, counted against and deleted. Once stored, documents and line addenda are
 * only inserted, never rewritten. The updates shown write only a line's billed or returned
 * counter, picked by whether the line was marked for an issue update. Helpers build documents and
 * lines with fixed values, including quote-bearing text that must round-trip unchanged. The
 * fixture reads the counters, and whether a line is still open, straight from the database.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/consignment/inv_consigning.h"
#include "entities/consignment/inv_consigning_line_addendum.h"
#include "entities/entity_test_support.h"
#include "support/test_database.h"

namespace {

using ConsigningPtr = Owned<inv_consigning_s, inv_consigning_free>;
using ConsigningLinePtr = Owned<inv_consigning_line_s, inv_consigning_line_free>;
using AddendumPtr = Owned<inv_consigning_line_addendum_s, inv_consigning_line_addendum_free>;

// A line as the fill-up form makes it: `quantity` units of store product `spd`.
inv_consigning_line_t make_line(conn_t conn, const char *spd, const char *quantity,
                                const char *name = "Camisa") {
    // Only store product, name and quantity vary. Callers pass a null store product to test search
    // by zero and a null quantity to make an insert fail.
    inv_consigning_line_t line = inv_consigning_line_alloc(conn);
    INV_CONSIGNING_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, spd);
    INV_CONSIGNING_LINE_SET_PRODUCT_ID(line, "11");
    INV_CONSIGNING_LINE_SET_PRODUCT_NAME(line, name);
    INV_CONSIGNING_LINE_SET_CONSIGNING_QUANTITY(line, quantity);
    INV_CONSIGNING_LINE_SET_UNIT_COST(line, "10.00");
    INV_CONSIGNING_LINE_SET_DISCOUNT(line, "0");
    INV_CONSIGNING_LINE_SET_CONSIGNING_VALUE(line, "50.00");
    INV_CONSIGNING_LINE_SET_CONSIGNING_COST(line, "10.00");
    INV_CONSIGNING_LINE_SET_DERIVED_VAT_PAYABLE(line, "1.80");
    INV_CONSIGNING_LINE_SET_LINE_AMOUNT(line, "59.00");
    INV_CONSIGNING_LINE_SET_RECORDED_SALE_PRICE(line, "25.00");
    INV_CONSIGNING_LINE_SET_FRONTSHOP_QUANTITY(line, "2");
    return line;
}

ConsigningPtr make_document(conn_t conn) {
    ConsigningPtr doc(inv_consigning_alloc(conn));
    // Marked new so the first save inserts the document and its lines.
    inv_consigning_set_new_instance(doc.get());
    INV_CONSIGNING_SET_SUPPLIER_ID(doc.get(), "4");
    // The apostrophe here and the quote-and-semicolon waybill code check that text is stored and
    // read back exactly as given.
    INV_CONSIGNING_SET_SUPPLIER_NATURAL_KEY(doc.get(), "O'Hara");
    INV_CONSIGNING_SET_DATE(doc.get(), "2024-03-05 10:20:00");
    INV_CONSIGNING_SET_SUPPLIER_WAYBILL_CODE(doc.get(),
                                             "G-001'); drop table consigning_documents;--");
    INV_CONSIGNING_SET_TOTAL(doc.get(), "100.00");
    INV_CONSIGNING_SET_DERIVED_VAT(doc.get(), "18.00");
    INV_CONSIGNING_SET_DERIVED_TOTAL(doc.get(), "118.00");
    // The created status reads back as "C".
    INV_CONSIGNING_SET_STATUS(doc.get(), CONSIGN_STATUS_CREATED);
    return doc;
}

class ConsigningTest : public DatabaseTest {
  protected:
    // Saves a document with one line of `quantity` units and gives the line's id.
    std::string saved_line(const char *quantity) {
        ConsigningPtr doc = make_document(db_.conn());
        inv_consigning_add_line(doc.get(), make_line(db_.conn(), "21", quantity));
        // User "2" is stored as creator on the rows.
        EXPECT_EQ(inv_consigning_save(doc.get(), "2"), 1);
        // The line's id is known only after the save assigns it.
        return INV_CONSIGNING_LINE_GET_ID(inv_consigning_get_line_by_position(doc.get(), 1));
    }

    std::string counters(const std::string &line_id) {
        return db_.scalar("select billed_quantity || '/' || returned_quantity from "
                          "consigning_document_line_items where id = " +
                          line_id);
    }

    // Whether the line is still offered to settlements and returns.
    bool is_open(const std::string &line_id) {
        // Open means the consigned quantity is still above billed plus returned. For 5 units, 3
        // billed and 0 returned is open (5 > 3); 3 billed and 2 returned is closed (5 > 5 fails).
        return db_.scalar(
                   "select count(*) from consigning_document_line_items where id = " + line_id +
                   " and consigning_quantity > billed_quantity + returned_quantity") == "1";
    }
};

TEST_F(ConsigningTest, DocumentIsSavedAndLoadedWithItsLines) {
    ConsigningPtr doc = make_document(db_.conn());
    inv_consigning_line_t first = make_line(db_.conn(), "21", "5", "Polo 'azul'");
    INV_CONSIGNING_LINE_SET_ITEM_NOTE(first, "talla M");
    INV_CONSIGNING_LINE_SET_BILLED_QUANTITY(first, "3"); // a new line starts at 0 whatever it holds
    INV_CONSIGNING_LINE_SET_RETURNED_QUANTITY(first, "1");
    inv_consigning_add_line(doc.get(), first);
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "22", "4"));

    ASSERT_EQ(inv_consigning_save(doc.get(), "2"), 1);
    const std::string id = INV_CONSIGNING_GET_ID(doc.get());
    EXPECT_EQ(db_.scalar("select supplier_natural_key || '|' || substr(date, 1, 10) || '|' || "
                         "created_by || '|' || "
                         "ifnull(note, 'none') from consigning_documents where id = " +
                         id),
              "O'Hara|2024-03-05|2|none");
    // Both lines store zero counters, even though the first carried 3 and 1.
    EXPECT_EQ(db_.scalar("select count(*) from consigning_document_line_items where "
                         "consigning_document_id = " +
                         id + " and billed_quantity = 0 and returned_quantity = 0"),
              "2");
    // The in-memory line is reset to 0 as well, not just its stored row.
    EXPECT_STREQ(INV_CONSIGNING_LINE_GET_BILLED_QUANTITY(first), "0");

    ConsigningPtr loaded(inv_consigning_alloc(db_.conn()));
    ASSERT_EQ(inv_consigning_load(loaded.get(), id.c_str()), 1);
    EXPECT_STREQ(INV_CONSIGNING_GET_SUPPLIER_WAYBILL_CODE(loaded.get()),
                 "G-001'); drop table consigning_documents;--");
    EXPECT_STREQ(INV_CONSIGNING_GET_STATUS(loaded.get()), "C");
    // An unset note reads back as null, not as empty text.
    EXPECT_EQ(INV_CONSIGNING_NOTE(loaded.get()), nullptr);
    ASSERT_EQ(inv_consigning_get_lines_count(loaded.get()), 2);
    inv_consigning_line_t line = inv_consigning_get_line_by_position(loaded.get(), 1);
    EXPECT_STREQ(INV_CONSIGNING_LINE_GET_PRODUCT_NAME(line), "Polo 'azul'");
    EXPECT_STREQ(INV_CONSIGNING_LINE_GET_ITEM_NOTE(line), "talla M");
    EXPECT_STREQ(INV_CONSIGNING_LINE_GET_CONSIGNING_DOCUMENT_ID(line), id.c_str());
    EXPECT_STREQ(INV_CONSIGNING_LINE_GET_CONSIGNING_QUANTITY(line), "5");
    EXPECT_STREQ(INV_CONSIGNING_LINE_GET_FRONTSHOP_QUANTITY(line), "2");
    EXPECT_STREQ(INV_CONSIGNING_LINE_GET_RETURNED_QUANTITY(line), "0");
    // get_line looks a line up by its store product detail id, so 22 finds the second line and an
    // unknown id gives null.
    EXPECT_EQ(inv_consigning_get_line(loaded.get(), 22),
              inv_consigning_get_line_by_position(loaded.get(), 2));
    EXPECT_EQ(inv_consigning_get_line(loaded.get(), 99), nullptr);
}

TEST_F(ConsigningTest, NoteIsWrittenOnlyWhenSet) {
    ConsigningPtr doc = make_document(db_.conn());
    // The note column is written only when a note is set; otherwise it stays null, as the previous
    // test shows.
    INV_CONSIGNING_SET_NOTE(doc.get(), "segunda entrega");
    ASSERT_EQ(inv_consigning_save(doc.get(), "2"), 1);
    EXPECT_EQ(db_.scalar("select note from consigning_documents"), "segunda entrega");
}

TEST_F(ConsigningTest, DocumentWithoutLinesLoadsItsColumnsButReportsNoLines) {
    ConsigningPtr doc = make_document(db_.conn());
    ASSERT_EQ(inv_consigning_save(doc.get(), "2"), 1);
    ConsigningPtr loaded(inv_consigning_alloc(db_.conn()));
    // A document with no lines still loads its columns, but load returns 0.
    EXPECT_EQ(inv_consigning_load(loaded.get(), INV_CONSIGNING_ID(doc.get())), 0);
    EXPECT_STREQ(INV_CONSIGNING_GET_SUPPLIER_ID(loaded.get()), "4");
    // An id with no row fails and leaves ID null, even on a record that held one.
    EXPECT_EQ(inv_consigning_load(loaded.get(), "999"), 0);
    EXPECT_EQ(INV_CONSIGNING_ID(loaded.get()), nullptr);
}

TEST_F(ConsigningTest, LoadThatCannotRunLeavesTheRecordAndFails) {
    ConsigningPtr doc = make_document(db_.conn());
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "21", "5"));
    ASSERT_EQ(inv_consigning_save(doc.get(), "2"), 1);
    const std::string id = INV_CONSIGNING_GET_ID(doc.get());

    // Renaming the lines table makes every line query fail.
    db_.exec("alter table consigning_document_line_items rename to moved_lines");
    ConsigningPtr loaded(inv_consigning_alloc(db_.conn()));
    EXPECT_EQ(inv_consigning_load(loaded.get(), id.c_str()), 0);
    ConsigningLinePtr line(inv_consigning_line_alloc(db_.conn()));
    INV_CONSIGNING_LINE_SET_PRODUCT_NAME(line.get(), "kept");
    // A failing line load returns 0 and keeps the values already set on the record.
    EXPECT_EQ(inv_consigning_line_load(line.get(), "1"), 0);
    EXPECT_STREQ(INV_CONSIGNING_LINE_GET_PRODUCT_NAME(line.get()), "kept");
}

TEST_F(ConsigningTest, StoredDocumentAndAddendumAreNeverRewritten) {
    ConsigningPtr doc = make_document(db_.conn());
    ASSERT_EQ(inv_consigning_save(doc.get(), "2"), 1);
    INV_CONSIGNING_SET_TOTAL(doc.get(), "1.00");
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "21", "5"));
    testing::internal::CaptureStdout();
    // Saving a stored document only prints a notice and returns 1, so the new total and line are
    // not written.
    EXPECT_EQ(inv_consigning_save(doc.get(), "2"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "consigning  has no update option\n");
    EXPECT_EQ(db_.scalar("select total from consigning_documents"), "100");
    EXPECT_EQ(db_.scalar("select count(*) from consigning_document_line_items"), "0");

    AddendumPtr addendum(inv_consigning_line_addendum_alloc(db_.conn()));
    inv_consigning_line_addendum_set_new_instance(addendum.get());
    // Values are indexed by column - 2, which puts the first addendum column on values[0]. The
    // loaded record shows quantity 2, intrust id 5 and final billed 3 from this list.
    const char *values[] = {"1", "2", "3", "4", "5", "2", "5", "3"};
    for (int column = consigni_line_adden_consigning_document_id;
         column <= consigni_line_adden_final_billed_quantity; ++column)
        inv_consigning_line_addendum_set_data(addendum.get(), column, values[column - 2]);
    INV_CONSIGNING_LINE_ADDENDUM_SET_TYPE(addendum.get(), CONSIGNING_LINE_ADDENDUM_TYPE_ISSUE);
    ASSERT_EQ(inv_consigning_line_addendum_save(addendum.get(), "2"), 1);
    INV_CONSIGNING_LINE_ADDENDUM_SET_QUANTITY(addendum.get(), "9");
    testing::internal::CaptureStdout();
    // Re-saving prints a notice without a newline and leaves the stored quantity at 2.
    EXPECT_EQ(inv_consigning_line_addendum_save(addendum.get(), "2"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "consigning line addendum does not have update, just inserts, even on nulling src "
              "docs");

    AddendumPtr loaded(inv_consigning_line_addendum_alloc(db_.conn()));
    ASSERT_EQ(inv_consigning_line_addendum_load(loaded.get(),
                                                INV_CONSIGNING_LINE_ADDENDUM_ID(addendum.get())),
              1);
    EXPECT_STREQ(INV_CONSIGNING_LINE_ADDENDUM_GET_QUANTITY(loaded.get()), "2");
    EXPECT_STREQ(INV_CONSIGNING_LINE_ADDENDUM_GET_INTRUST_ID(loaded.get()), "5");
    EXPECT_STREQ(INV_CONSIGNING_LINE_ADDENDUM_GET_FINAL_BILLED_QUANTITY(loaded.get()), "3");
    EXPECT_STREQ(INV_CONSIGNING_LINE_ADDENDUM_GET_TYPE(loaded.get()), "I");
    // Delete returns 1 and empties debit_docli_intrust, the table that held the addendum row.
    EXPECT_EQ(inv_consigning_line_addendum_delete(loaded.get(), "2"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from debit_docli_intrust"), "0");
}

TEST_F(ConsigningTest, SettlementsAndReturnsMoveTheirOwnCounterUntilTheLineCloses) {
    const std::string id = saved_line("5");
    EXPECT_TRUE(is_open(id));

    // A settlement of 3 units: the billed counter only.
    ConsigningLinePtr settled(inv_consigning_line_alloc(db_.conn()));
    ASSERT_EQ(inv_consigning_line_load(settled.get(), id.c_str()), 1);
    INV_CONSIGNING_LINE_SET_BILLED_QUANTITY(settled.get(), "3");
    INV_CONSIGNING_LINE_SET_RETURNED_QUANTITY(settled.get(), "4"); // not written
    // Marks the line as an issue update, so its saves write the billed counter and ignore the
    // returned one. An unmarked line's save writes only the returned counter.
    inv_consigning_line_set_issue_update(settled.get());
    ASSERT_EQ(inv_consigning_line_save(settled.get(), "2"), 1);
    EXPECT_EQ(counters(id), "3/0");
    EXPECT_TRUE(is_open(id));

    // A return of the 2 units left: the returned counter only, and the line closes.
    ConsigningLinePtr returned(inv_consigning_line_alloc(db_.conn()));
    ASSERT_EQ(inv_consigning_line_load(returned.get(), id.c_str()), 1);
    INV_CONSIGNING_LINE_SET_BILLED_QUANTITY(returned.get(), "0"); // not written
    INV_CONSIGNING_LINE_SET_RETURNED_QUANTITY(returned.get(), "2");
    // This record was never marked, so only its returned value is written. The counters go from
    // 3/0 to 3/2, covering all 5 units.
    ASSERT_EQ(inv_consigning_line_save(returned.get(), "2"), 1);
    EXPECT_EQ(counters(id), "3/2");
    EXPECT_FALSE(is_open(id));

    // The mark stays: a later save of the settled record writes billed again.
    INV_CONSIGNING_LINE_SET_BILLED_QUANTITY(settled.get(), "1");
    // The settled record still carries its mark and writes billed 1. That gives 1/2 and reopens
    // the line, since 5 > 3.
    ASSERT_EQ(inv_consigning_line_save(settled.get(), "2"), 1);
    EXPECT_EQ(counters(id), "1/2");
    EXPECT_TRUE(is_open(id));
}

TEST_F(ConsigningTest, CounterUpdateWithoutAValueFails) {
    const std::string id = saved_line("5");
    ConsigningLinePtr line(inv_consigning_line_alloc(db_.conn()));
    ASSERT_EQ(inv_consigning_line_load(line.get(), id.c_str()), 1);
    // A null counter makes the save fail.
    INV_CONSIGNING_LINE_SET_RETURNED_QUANTITY(line.get(), nullptr);
    EXPECT_EQ(inv_consigning_line_save(line.get(), "2"), 0);
    // Text that is not a plain number fails the save as well, and the counters stay 0/0.
    INV_CONSIGNING_LINE_SET_RETURNED_QUANTITY(line.get(), "1 or 1=1");
    EXPECT_EQ(inv_consigning_line_save(line.get(), "2"), 0);
    EXPECT_EQ(counters(id), "0/0");
}

TEST_F(ConsigningTest, FailedLineStopsTheLinesBehindIt) {
    ConsigningPtr doc = make_document(db_.conn());
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "21", "5"));
    // The middle line has no quantity, so its insert fails.
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "22", nullptr));
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "23", "1"));
    EXPECT_EQ(inv_consigning_save(doc.get(), "2"), 0);
    // Only the line before the failure is stored, and the third is never written.
    EXPECT_EQ(db_.scalar("select group_concat(store_product_detail_id) from "
                         "consigning_document_line_items"),
              "21");

    ConsigningPtr refused = make_document(db_.conn());
    // Without a supplier the document insert fails. The document stays new and none of its lines
    // is written.
    INV_CONSIGNING_SET_SUPPLIER_ID(refused.get(), nullptr);
    inv_consigning_add_line(refused.get(), make_line(db_.conn(), "24", "5"));
    EXPECT_EQ(inv_consigning_save(refused.get(), "2"), 0);
    EXPECT_EQ(inv_consigning_is_new_instance(refused.get()), 1);
    EXPECT_EQ(db_.scalar("select count(*) from consigning_document_line_items where "
                         "store_product_detail_id = 24"),
              "0");
}

TEST_F(ConsigningTest, LineSearchTreatsAnUnsetStoreProductAsZero) {
    ConsigningPtr doc = make_document(db_.conn());
    inv_consigning_line_t unset = make_line(db_.conn(), nullptr, "1");
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "21", "1"));
    inv_consigning_add_line(doc.get(), unset);
    // A line whose store product is unset matches 0.
    EXPECT_EQ(inv_consigning_get_line(doc.get(), 0), unset);
    // A null document gives null.
    EXPECT_EQ(inv_consigning_get_line(nullptr, 21), nullptr);
}

TEST_F(ConsigningTest, DeleteRemovesTheLinesThenTheDocument) {
    ConsigningPtr doc = make_document(db_.conn());
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "21", "5"));
    inv_consigning_add_line(doc.get(), make_line(db_.conn(), "22", "5"));
    ASSERT_EQ(inv_consigning_save(doc.get(), "2"), 1);
    // A second document with no lines shows that delete touches only its own document.
    ASSERT_EQ(inv_consigning_save(make_document(db_.conn()).get(), "2"), 1); // another stays

    // Delete removes the document's lines, then the document row.
    EXPECT_EQ(inv_consigning_delete(doc.get(), "2"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from consigning_document_line_items"), "0");
    EXPECT_EQ(db_.scalar("select count(*) from consigning_documents"), "1");

    ConsigningPtr unsaved = make_document(db_.conn());
    inv_consigning_add_line(unsaved.get(), make_line(db_.conn(), "21", "5"));
    EXPECT_EQ(inv_consigning_delete(unsaved.get(), "2"), 0); // a line without id
}

TEST_F(ConsigningTest, InMemoryValuesOfALine) {
    ConsigningLinePtr line(inv_consigning_line_alloc(db_.conn()));
    // Transient values live only on the in-memory line and read back as set. A null line reads 0.
    inv_consigning_line_set_transient_backroom_qty(line.get(), 3);
    inv_consigning_line_set_transient_reorder_level(line.get(), 4);
    inv_consigning_line_set_transient_kardex_id(line.get(), 5);
    inv_consigning_line_set_transient_store_product_detail_id(line.get(), 6);
    inv_consigning_line_set_transient_discount_limit(line.get(), 7);
    EXPECT_EQ(inv_consigning_line_get_transient_backroom_qty(line.get()), 3);
    EXPECT_EQ(inv_consigning_line_get_transient_reorder_level(line.get()), 4);
    EXPECT_EQ(inv_consigning_line_get_transient_kardex_id(line.get()), 5);
    EXPECT_EQ(inv_consigning_line_get_transient_store_product_detail_id(line.get()), 6);
    EXPECT_EQ(inv_consigning_line_get_transient_discount_limit(line.get()), 7);
    EXPECT_EQ(inv_consigning_line_get_transient_kardex_id(nullptr), 0);
}

} // namespace
