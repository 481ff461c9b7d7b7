// The entity record engine, exercised on products (the fullest entity) and on
// a small document type whose lines are price history records.

#include <gtest/gtest.h>

#include <string>

#include "entities/products/inv_product.h"
#include "entities/products/inv_store_prod_detail_enver.h"
#include "entities/record/entity_lines.h"
#include "entities/entity_test_support.h"
#include "support/test_database.h"

namespace {

class EntityRecordTest : public DatabaseTest {
  protected:
    ProductPtr product_ = new_product(db_.conn());
    inv_product_t p() { return product_.get(); }
};

// Column numbers start at 1, so 0, negatives and product_num_items all fall outside the table and
// read or write as null. The GET_ form turns a null record into an empty string, while the plain
// NAME accessor returns whatever pointer is stored.
TEST_F(EntityRecordTest, ColumnNumbersOutsideTheTableGiveNull) {
    INV_PRODUCT_SET_NAME(p(), "Polo");
    EXPECT_EQ(inv_product_get_data(p(), product_num_items), nullptr);
    EXPECT_EQ(inv_product_get_data(p(), 0), nullptr);
    EXPECT_EQ(inv_product_get_data(p(), -1), nullptr);
    EXPECT_EQ(inv_product_set_data(p(), product_num_items, "x"), nullptr);
    EXPECT_EQ(inv_product_set_data(p(), 0, "x"), nullptr);
    EXPECT_EQ(inv_product_get_data(nullptr, product_name), nullptr);
    EXPECT_STREQ(INV_PRODUCT_GET_NAME(nullptr), "");
    EXPECT_STREQ(INV_PRODUCT_NAME(p()), "Polo");
}

// The setter returns the record's own copy: after the source string is overwritten, the returned
// pointer still reads "Polo". Setting null clears the column, after which NAME gives null and
// GET_NAME gives an empty string.
TEST_F(EntityRecordTest, SetDataKeepsAPrivateCopyAndNullUnsets) {
    std::string text = "Polo";
    const char *stored = INV_PRODUCT_SET_NAME(p(), text.c_str());
    text = "changed";
    EXPECT_STREQ(stored, "Polo");
    EXPECT_NE(stored, text.c_str());
    // A value read from the record itself can be set back.
    EXPECT_STREQ(INV_PRODUCT_SET_NAME(p(), INV_PRODUCT_NAME(p())), "Polo");
    EXPECT_EQ(INV_PRODUCT_SET_NAME(p(), nullptr), nullptr);
    EXPECT_EQ(INV_PRODUCT_NAME(p()), nullptr);
    EXPECT_STREQ(INV_PRODUCT_GET_NAME(p()), "");
}

// A freshly allocated record does not count as new, so a save would try an update until
// set_new_instance is called. Calling set_new_instance twice still reports 1, not a count. free is
// also checked with a null record.
TEST_F(EntityRecordTest, AllocatedRecordIsNotNewAndFreeAcceptsNull) {
    EXPECT_EQ(inv_product_is_new_instance(p()), 0);
    EXPECT_EQ(inv_product_get_conn(p()), db_.conn());
    EXPECT_EQ(inv_product_get_conn(nullptr), nullptr);
    inv_product_set_new_instance(p());
    inv_product_set_new_instance(p());
    EXPECT_EQ(inv_product_is_new_instance(p()), 1);
    inv_product_free(nullptr);
}

// The first save, made with the new flag set, inserts the row, stores user 7 in created_by and
// clears the flag. Later saves update that same row: the row count stays 1, the last user (9) ends
// up in updated_by and created_by keeps 7.
TEST_F(EntityRecordTest, NewRecordSavesAsInsertThenAsUpdateOfTheSameRow) {
    inv_product_set_new_instance(p());
    INV_PRODUCT_SET_NAME(p(), "Polo");
    INV_PRODUCT_SET_ENABLE(p(), "1");
    ASSERT_EQ(inv_product_save(p(), "7"), 1);
    EXPECT_EQ(inv_product_is_new_instance(p()), 0);
    // The id is copied into a std::string so it outlives later changes to the record; it builds
    // the check query.
    const std::string id = INV_PRODUCT_GET_ID(p());
    EXPECT_EQ(db_.scalar("select created_by from products where id = " + id), "7");

    INV_PRODUCT_SET_NAME(p(), "Polo azul");
    ASSERT_EQ(inv_product_save(p(), "8"), 1);
    ASSERT_EQ(inv_product_save(p(), "9"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from products"), "1");
    EXPECT_EQ(db_.scalar("select name || '|' || updated_by from products"), "Polo azul|9");
    // db_.scalar reports SQL NULL as "<null>", so this asserts that the update filled updated_at.
    EXPECT_NE(db_.scalar("select updated_at from products"), "<null>");
    EXPECT_EQ(db_.scalar("select created_by from products"), "7");
}

// Columns with no value are left out of the statement. On insert, supplier_id takes the table
// default. Unsetting description before the update keeps its stored text instead of writing NULL
// over it.
TEST_F(EntityRecordTest, UnsetOptionalColumnIsLeftOutOfInsertAndUpdate) {
    inv_product_set_new_instance(p());
    INV_PRODUCT_SET_NAME(p(), "Polo");
    INV_PRODUCT_SET_ENABLE(p(), "1");
    INV_PRODUCT_SET_DESCRIPTION(p(), "algodón");
    ASSERT_EQ(inv_product_save(p(), "1"), 1);
    // The database default applies to the columns the INSERT left out.
    EXPECT_EQ(db_.scalar("select supplier_id from products"), "0");

    INV_PRODUCT_SET_DESCRIPTION(p(), nullptr);
    ASSERT_EQ(inv_product_save(p(), "1"), 1);
    EXPECT_EQ(db_.scalar("select description from products"), "algodón");
}

// A mandatory text column behaves differently: left unset, it is written as an empty string rather
// than left out.
TEST_F(EntityRecordTest, UnsetMandatoryTextIsWrittenEmpty) {
    inv_product_set_new_instance(p());
    INV_PRODUCT_SET_ENABLE(p(), "1");
    ASSERT_EQ(inv_product_save(p(), "1"), 1);
    EXPECT_EQ(db_.scalar("select name from products"), "");
}

// Without set_new_instance, save takes the update path; with no id it returns 0 and no row
// appears.
TEST_F(EntityRecordTest, RecordNeverMarkedNewFailsToSaveWithoutAnId) {
    INV_PRODUCT_SET_NAME(p(), "Polo");
    INV_PRODUCT_SET_ENABLE(p(), "1");
    EXPECT_EQ(inv_product_save(p(), "1"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from products"), "0");
}

// insert_product stores enable and created_by as "1", as the expectations show. Load copies every
// non-NULL column and does not touch the new flag.
TEST_F(EntityRecordTest, LoadCopiesTheRowAndLeavesTheFlagAlone) {
    const std::string id = insert_product(db_.conn(), "Polo");
    ASSERT_EQ(inv_product_load(p(), id.c_str()), 1);
    EXPECT_STREQ(INV_PRODUCT_ID(p()), id.c_str());
    EXPECT_STREQ(INV_PRODUCT_NAME(p()), "Polo");
    EXPECT_STREQ(INV_PRODUCT_ENABLE(p()), "1");
    EXPECT_STREQ(INV_PRODUCT_CREATED_BY(p()), "1");
    EXPECT_EQ(INV_PRODUCT_UPDATED_AT(p()), nullptr); // a NULL column stays unset
    EXPECT_EQ(inv_product_is_new_instance(p()), 0);
}

// A load that finds no row still clears the record: the name set beforehand is gone.
TEST_F(EntityRecordTest, LoadingAMissingIdLeavesNoValues) {
    INV_PRODUCT_SET_NAME(p(), "left over");
    EXPECT_EQ(inv_product_load(p(), "42"), 0);
    EXPECT_EQ(INV_PRODUCT_NAME(p()), nullptr);
}

// Ids that are empty, null or not a plain number are rejected. Unlike a missing id, the record's
// values are kept, and the row count shows that no statement altered the table.
TEST_F(EntityRecordTest, LoadingWithAnIdThatIsNotANumberChangesNothing) {
    insert_product(db_.conn(), "Polo");
    INV_PRODUCT_SET_NAME(p(), "kept");
    for (const char *id :
         {"", "1 or 1=1", "1; delete from products", static_cast<const char *>(nullptr)}) {
        EXPECT_EQ(inv_product_load(p(), id), 0);
        EXPECT_STREQ(INV_PRODUCT_NAME(p()), "kept");
    }
    EXPECT_EQ(db_.scalar("select count(*) from products"), "1");
}

// data_free unsets columns 1 to product_num_items - 1 but leaves the record allocated, so get_data
// can still be called on each column and returns null.
TEST_F(EntityRecordTest, DataFreeUnsetsEveryColumn) {
    const std::string id = insert_product(db_.conn(), "Polo");
    ASSERT_EQ(inv_product_load(p(), id.c_str()), 1);
    inv_product_data_free(p());
    for (int column = 1; column < product_num_items; ++column)
        EXPECT_EQ(inv_product_get_data(p(), column), nullptr) << column;
}

// Texts that would change a statement if they were pasted into it.
const char *const k_hostile_texts[] = {
    "' or 1=1 --", "'); drop table products; --", "O'Brien",     "100%",
    "PID",         "a PID1 and PID9 inside",      "line\nbreak",
};

// Each hostile text goes through an insert (name, note, natural key), an update (description), a
// load by id and a load by natural key. Reading the text back literally, including quotes, "%",
// newlines and the PID placeholder word, shows that none of them changed the statements.
TEST_F(EntityRecordTest, HostileTextsAreStoredAndReadBackLiterally) {
    for (const char *text : k_hostile_texts) {
        // A fresh record for each text, so each pass inserts its own row; the final count must
        // equal the number of texts.
        ProductPtr product = new_product(db_.conn());
        inv_product_set_new_instance(product.get());
        INV_PRODUCT_SET_NAME(product.get(), text);
        INV_PRODUCT_SET_NOTE(product.get(), text);
        INV_PRODUCT_SET_NATURAL_KEY(product.get(), text);
        INV_PRODUCT_SET_ENABLE(product.get(), "1");
        ASSERT_EQ(inv_product_save(product.get(), "1"), 1) << text;
        INV_PRODUCT_SET_DESCRIPTION(product.get(), text);
        ASSERT_EQ(inv_product_save(product.get(), "1"), 1) << text;

        ProductPtr loaded = new_product(db_.conn());
        ASSERT_EQ(inv_product_load(loaded.get(), INV_PRODUCT_ID(product.get())), 1);
        EXPECT_STREQ(INV_PRODUCT_NAME(loaded.get()), text);
        EXPECT_STREQ(INV_PRODUCT_NOTE(loaded.get()), text);
        EXPECT_STREQ(INV_PRODUCT_DESCRIPTION(loaded.get()), text);

        ProductPtr by_key = new_product(db_.conn());
        // The natural-key lookup must land on the row just inserted, so its id must equal the
        // saved record's id.
        ASSERT_EQ(zzinv_product_load_by_natural_key(by_key.get(), text), 1) << text;
        EXPECT_STREQ(INV_PRODUCT_ID(by_key.get()), INV_PRODUCT_ID(product.get()));
    }
    EXPECT_EQ(db_.scalar("select count(*) from products"),
              std::to_string(std::size(k_hostile_texts)));
}

// Bare columns must hold a number. Any other value, including empty or a numeric prefix like
// "12abc", makes the insert return 0, keeps the record new and assigns no id.
TEST_F(EntityRecordTest, BareColumnThatIsNotANumberFailsTheSaveAndWritesNothing) {
    const std::string id = insert_product(db_.conn(), "Polo");
    for (const char *value : {"1 or 1=1", "0); delete from products; --", "", "12abc"}) {
        ProductPtr product = new_product(db_.conn());
        inv_product_set_new_instance(product.get());
        INV_PRODUCT_SET_NAME(product.get(), "Otro");
        INV_PRODUCT_SET_ENABLE(product.get(), "1");
        INV_PRODUCT_SET_SUPPLIER_ID(product.get(), value);
        EXPECT_EQ(inv_product_save(product.get(), "1"), 0) << value;
        EXPECT_EQ(inv_product_is_new_instance(product.get()), 1);
        EXPECT_EQ(INV_PRODUCT_ID(product.get()), nullptr);
    }
    // An update whose id or user id is not a number fails as well.
    ASSERT_EQ(inv_product_load(p(), id.c_str()), 1);
    EXPECT_EQ(inv_product_save(p(), "1 or 1=1"), 0);
    // The record's id is replaced with a non-number, so the update is refused before changing the
    // row.
    INV_PRODUCT_SET_ID(p(), "1 or 1=1");
    EXPECT_EQ(inv_product_save(p(), "1"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from products"), "1");
    // updated_by still NULL proves that neither failed update wrote anything.
    EXPECT_EQ(db_.scalar("select updated_by from products"), "<null>");
}

// enable is a mandatory bare column, so with it unset the insert fails, whether the user id is "1"
// or null, and no row is written.
TEST_F(EntityRecordTest, MandatoryBareColumnUnsetFailsTheSave) {
    inv_product_set_new_instance(p());
    INV_PRODUCT_SET_NAME(p(), "Polo"); // enable left unset
    EXPECT_EQ(inv_product_save(p(), "1"), 0);
    EXPECT_EQ(inv_product_save(p(), nullptr), 0);
    EXPECT_EQ(db_.scalar("select count(*) from products"), "0");
}

// A trigger aborts the insert of "Polo". The failed save must return 0, leave no id and keep the
// new flag, so the retry after the trigger is dropped still inserts.
TEST_F(EntityRecordTest, FailedInsertYieldsNoIdAndARetryInsertsTheRow) {
    insert_product(db_.conn(), "earlier"); // the last identity is now 1
    db_.exec("create trigger refuse before insert on products when new.name = 'Polo' "
             "begin select raise(abort, 'refused'); end");
    inv_product_set_new_instance(p());
    INV_PRODUCT_SET_NAME(p(), "Polo");
    INV_PRODUCT_SET_ENABLE(p(), "1");
    EXPECT_EQ(inv_product_save(p(), "1"), 0);
    EXPECT_EQ(INV_PRODUCT_ID(p()), nullptr);
    EXPECT_EQ(inv_product_is_new_instance(p()), 1);

    db_.exec("drop trigger refuse");
    ASSERT_EQ(inv_product_save(p(), "1"), 1);
    // The "earlier" row holds id 1, so id 2 shows the id came from this retry's insert and not
    // from the last identity left over.
    EXPECT_STREQ(INV_PRODUCT_ID(p()), "2");
    EXPECT_EQ(db_.scalar("select name from products where id = 2"), "Polo");
}

TEST_F(EntityRecordTest, SaveAfterARolledBackInsertFailsInsteadOfWritingNothing) {
    // The insert happens inside a transaction that is then rolled back, so the record keeps an id
    // whose row is gone.
    db_.exec("begin transaction");
    inv_product_set_new_instance(p());
    INV_PRODUCT_SET_NAME(p(), "Polo");
    INV_PRODUCT_SET_ENABLE(p(), "1");
    ASSERT_EQ(inv_product_save(p(), "1"), 1);
    db_.exec("rollback");

    // The record holds the id of a row that no longer exists: its UPDATE
    // would change nothing, so the save must not report success.
    EXPECT_EQ(inv_product_save(p(), "1"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from products"), "0");
}

} // namespace

// ---- document lines, on a store product whose lines are history records ----
// (a named namespace: the family defines functions this test does not call)

namespace entity_record_test {

// A history record stands in for the receipt a document owns.
using inv_receipt_t = inv_store_prod_detail_enver_t;
// Gives the receipt type a free function under its own name; the destructor below uses it.
void inv_receipt_free(inv_receipt_t receipt) {
    inv_store_prod_detail_enver_free(receipt);
}

// Test document: a record that owns a list of history lines and at most one attached receipt, and
// releases both when destroyed.
struct test_doc_s : entity_record_s {
    lomi_list_t lines = nullptr;
    inv_receipt_t receipt = nullptr;
    // Creates the lines list with entity_killer over the history free function as the way to
    // release each element; returns false if the list could not be allocated.
    bool allocate_children() {
        lines = lomi_list_alloc(entity_killer<&inv_store_prod_detail_enver_free>);
        return lines != nullptr;
    }
    // Frees the lines list and then the receipt held at that moment.
    ~test_doc_s() override {
        lomi_list_free(lines);
        inv_receipt_free(receipt);
    }
};
using test_doc_t = test_doc_s *;

// A single bare column, id, at number 1; num_items 2 therefore covers column 1 only.
const entity_column_s k_test_doc_columns[] = {entity_bare(1, "id")};
// With invRS_QUERY_CONCAT the id is appended to the end of select_by_id, which is why the text
// ends in "where id = ". The descriptors below instead use the PID placeholder with
// invRS_QUERY_REPLACE. No delete statement is given.
const entity_descriptor_s k_test_doc_descriptor = {
    .table = "store_product_details",
    .num_items = 2,
    .columns = k_test_doc_columns,
    .select_by_id = "select id from store_product_details where id = ",
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = nullptr,
    .save_failed = ENTITY_SAVE_FAILED,
};

// These macros generate the test_doc_* functions used below: alloc, free, set_data and get_data;
// add_line, get_lines_count and get_line_by_position on the lines member; and set, get and
// remove_receipt on the receipt member.
ENTITY_RECORD_DECLARE(test_doc);
ENTITY_LINES_DECLARE(test_doc, inv_store_prod_detail_enver);
ENTITY_RECORD_DEFINE(test_doc, k_test_doc_descriptor)
ENTITY_LINES_DEFINE(test_doc, inv_store_prod_detail_enver, lines)
ENTITY_RECEIPT_DECLARE(test_doc);
ENTITY_RECEIPT_DEFINE(test_doc, receipt)

const entity_lines_description<inv_store_prod_detail_enver_s> k_test_doc_lines = {
    "select id  FROM store_product_detail_envers WHERE store_product_detail_id = PID order by 1",
    inv_store_prod_detail_enver_alloc, inv_store_prod_detail_enver_free,
    inv_store_prod_detail_enver_load};

// Saves the document's lines through the history save with the caller's user id. The test below
// shows each saved line carrying the document's id (5) in store_product_detail_id; it returns 1
// only when every line was saved.
int test_doc_save_lines(test_doc_t doc, const char *user_id) {
    return entity_save_lines<inv_store_prod_detail_enver_s>(
        doc, doc->lines, store_prod_detail_enver_prod_det_id,
        [user_id](inv_store_prod_detail_enver_t line) {
            return inv_store_prod_detail_enver_save(line, user_id);
        });
}

// Compares a line's value column, as an integer, with the key passed to entity_find_line; a key of
// 20 matches the line whose value is "20".
int test_doc_line_cmp_key(const void *line, const void *key) {
    return entity_cmp_int_key<inv_store_prod_detail_enver_s, store_prod_detail_enver_value>(line,
                                                                                            key);
}

// A dated document that keeps counting as new after its insert, and a table
// written once, both over consigning_documents.
enum { dated_ai_id = 1, dated_date, dated_status, dated_total, dated_num_items };

// Two empty record types, so each descriptor gets its own generated function family over the same
// table.
struct dated_doc_s : entity_record_s {};
using dated_doc_t = dated_doc_s *;
struct written_once_s : entity_record_s {};
using written_once_t = written_once_s *;

// The date goes through a date conversion, status is text, total is an optional bare number, and
// created_by is filled from the saving user.
const entity_column_s k_dated_columns[] = {
    entity_date(dated_date, "date"),
    entity_text(dated_status, "status"),
    entity_bare(dated_total, "total", ENTITY_OPTIONAL),
    entity_created_by(),
};
// keeps_new_after_insert leaves the new flag set after a save, so every save inserts a fresh row.
// The delete text quotes the table name and has the id appended.
const entity_descriptor_s k_dated_descriptor = {
    .table = "consigning_documents",
    .num_items = dated_num_items,
    .columns = k_dated_columns,
    .select_by_id = "select id, date, status, total from consigning_documents where id = PID",
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"consigning_documents\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
    .keeps_new_after_insert = true,
};
// Same table and columns, but no delete statement and an update_notice. A save of an already
// stored record prints that text, writes nothing and still returns 1, as the test below shows.
const entity_descriptor_s k_written_once_descriptor = {
    .table = "consigning_documents",
    .num_items = dated_num_items,
    .columns = k_dated_columns,
    .select_by_id = "select id, date, status, total from consigning_documents where id = PID",
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = nullptr,
    .save_failed = ENTITY_SAVE_FAILED,
    .update_notice = "consigning document has no update option\n",
};

ENTITY_RECORD_DECLARE(dated_doc);
ENTITY_RECORD_DEFINE(dated_doc, k_dated_descriptor)
ENTITY_RECORD_DECLARE(written_once);
ENTITY_RECORD_DEFINE(written_once, k_written_once_descriptor)
int dated_doc_save(dated_doc_t doc, const char *user_id) {
    // entity_save chooses insert or update from the record's new flag and its descriptor.
    return entity_save(doc, user_id);
}
int written_once_save(written_once_t doc, const char *user_id) {
    return entity_save(doc, user_id);
}

} // namespace entity_record_test

namespace {

using namespace entity_record_test;
using DocPtr = Owned<test_doc_s, test_doc_free>;

// Builds an unsaved history line with the given value, enable "1" and type "P"; the document that
// adds it then holds it in its list.
inv_store_prod_detail_enver_t history_line(conn_t conn, const char *value) {
    inv_store_prod_detail_enver_t line = inv_store_prod_detail_enver_alloc(conn);
    INV_STORE_PROD_DETAIL_ENVER_SET_VALUE(line, value);
    INV_STORE_PROD_DETAIL_ENVER_SET_ENABLE(line, "1");
    INV_STORE_PROD_DETAIL_ENVER_SET_TYPE(line, "P");
    return line;
}

// add_line rejects a null line or a null document and returns null.
TEST_F(EntityRecordTest, DocumentSavesItsLinesWithItsIdAndReloadsThemInIdOrder) {
    DocPtr doc(test_doc_alloc(db_.conn()));
    test_doc_set_data(doc.get(), 1, "5");
    for (const char *value : {"30", "10", "20"})
        ASSERT_NE(test_doc_add_line(doc.get(), history_line(db_.conn(), value)), nullptr);
    EXPECT_EQ(test_doc_add_line(doc.get(), nullptr), nullptr);
    EXPECT_EQ(test_doc_add_line(nullptr, nullptr), nullptr);
    ASSERT_EQ(test_doc_save_lines(doc.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from store_product_detail_envers "
                         "where store_product_detail_id = 5"),
              "3");

    DocPtr loaded(test_doc_alloc(db_.conn()));
    test_doc_set_data(loaded.get(), 1, "5");
    test_doc_add_line(loaded.get(), history_line(db_.conn(), "stale"));
    // Loading replaces the stale line already in the list. The rows come back ordered by id, so
    // the order of insertion (30, 10, 20) is kept rather than sorted by value.
    ASSERT_EQ(entity_load_lines(loaded.get(), loaded->lines, k_test_doc_lines), 1);
    ASSERT_EQ(test_doc_get_lines_count(loaded.get()), 3);
    EXPECT_STREQ(INV_STORE_PROD_DETAIL_ENVER_VALUE(test_doc_get_line_by_position(loaded.get(), 1)),
                 "30");
    EXPECT_STREQ(INV_STORE_PROD_DETAIL_ENVER_VALUE(test_doc_get_line_by_position(loaded.get(), 3)),
                 "20");
    // Line positions start at 1, so 0 and count + 1 both give null.
    EXPECT_EQ(test_doc_get_line_by_position(loaded.get(), 0), nullptr);
    EXPECT_EQ(test_doc_get_line_by_position(loaded.get(), 4), nullptr);
    EXPECT_EQ(test_doc_get_lines_count(nullptr), 0);

    // Searches by integer key through test_doc_line_cmp_key; a value that no line holds, such as
    // 99, gives null.
    auto *found =
        entity_find_line<inv_store_prod_detail_enver_s>(loaded->lines, test_doc_line_cmp_key, 20);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(INV_STORE_PROD_DETAIL_ENVER_VALUE(found), "20");
    EXPECT_EQ(
        entity_find_line<inv_store_prod_detail_enver_s>(loaded->lines, test_doc_line_cmp_key, 99),
        nullptr);
}

// With no id, and with an id that has no history lines, load returns 0 and the list stays empty.
TEST_F(EntityRecordTest, DocumentWithoutLinesLoadsNone) {
    DocPtr doc(test_doc_alloc(db_.conn()));
    EXPECT_EQ(entity_load_lines(doc.get(), doc->lines, k_test_doc_lines), 0); // no id
    test_doc_set_data(doc.get(), 1, "6");
    EXPECT_EQ(entity_load_lines(doc.get(), doc->lines, k_test_doc_lines), 0);
    EXPECT_EQ(test_doc_get_lines_count(doc.get()), 0);
}

// Lines are saved in order and saving stops at the first failure. "10" is written, "not money"
// fails with a message on stderr, and "30" is not written.
TEST_F(EntityRecordTest, FirstLineThatFailsStopsTheLinesBehindIt) {
    DocPtr doc(test_doc_alloc(db_.conn()));
    test_doc_set_data(doc.get(), 1, "5");
    test_doc_add_line(doc.get(), history_line(db_.conn(), "10"));
    test_doc_add_line(doc.get(), history_line(db_.conn(), "not money"));
    test_doc_add_line(doc.get(), history_line(db_.conn(), "30"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(test_doc_save_lines(doc.get(), "1"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Err saving lines [file "),
              std::string::npos);
    EXPECT_EQ(db_.scalar("select group_concat(value) from store_product_detail_envers"), "10");
}

using DatedPtr = Owned<dated_doc_s, dated_doc_free>;
using WrittenOncePtr = Owned<written_once_s, written_once_free>;

// A valid day is stored at midnight, and a time after it is dropped. An impossible date, empty
// text, null, or text that does not start with a date fails the save. Three cases save, hence the
// final count of 3.
TEST_F(EntityRecordTest, DateColumnGoesThroughTheDialectOrFailsTheSave) {
    struct {
        const char *date;
        int saved;
        const char *stored;
    } const cases[] = {
        {"2024-03-01", 1, "2024-03-01 00:00:00"},
        {"2024-03-01 17:45:00", 1, "2024-03-01 00:00:00"},
        {"2024-13-45", 0, nullptr},
        // Only the leading day reaches SQL: what follows it is cut off.
        {"2024-03-01'); delete from products; --", 1, "2024-03-01 00:00:00"},
        {"'); delete from products; --", 0, nullptr},
        {"", 0, nullptr},
        {nullptr, 0, nullptr},
    };
    for (const auto &c : cases) {
        DatedPtr doc(dated_doc_alloc(db_.conn()));
        dated_doc_set_new_instance(doc.get());
        dated_doc_set_data(doc.get(), dated_date, c.date);
        dated_doc_set_data(doc.get(), dated_status, "C");
        EXPECT_EQ(dated_doc_save(doc.get(), "1"), c.saved) << (c.date ? c.date : "null");
        if (c.saved) {
            // Column 1 holds the id the insert filled in, which selects the row just written.
            EXPECT_EQ(db_.scalar(std::string("select date from consigning_documents where id = ") +
                                 dated_doc_get_data(doc.get(), 1)),
                      c.stored);
        }
    }
    EXPECT_EQ(db_.scalar("select count(*) from consigning_documents"), "3");
}

// Each save inserts, so the ids go 1 then 2 and the flag stays 1. The delete removes the row with
// the record's current id, 2, leaving only 1.
TEST_F(EntityRecordTest, RecordThatKeepsCountingAsNewInsertsOnEverySave) {
    DatedPtr doc(dated_doc_alloc(db_.conn()));
    dated_doc_set_new_instance(doc.get());
    dated_doc_set_data(doc.get(), dated_date, "2024-03-01");
    dated_doc_set_data(doc.get(), dated_status, "C");
    ASSERT_EQ(dated_doc_save(doc.get(), "1"), 1);
    EXPECT_EQ(dated_doc_is_new_instance(doc.get()), 1);
    EXPECT_STREQ(dated_doc_get_data(doc.get(), 1), "1");
    ASSERT_EQ(dated_doc_save(doc.get(), "1"), 1);
    EXPECT_STREQ(dated_doc_get_data(doc.get(), 1), "2");
    ASSERT_EQ(entity_delete(doc.get()), 1); // the quoted-table delete form
    EXPECT_EQ(db_.scalar("select group_concat(id) from consigning_documents"), "1");
}

// After the first insert, a second save prints the notice to stdout, returns 1 and leaves status
// "C". Delete returns 0 because the descriptor has no delete statement.
TEST_F(EntityRecordTest, TableWrittenOnceIgnoresSavesOfAStoredRecord) {
    WrittenOncePtr doc(written_once_alloc(db_.conn()));
    written_once_set_new_instance(doc.get());
    written_once_set_data(doc.get(), dated_date, "2024-03-01");
    written_once_set_data(doc.get(), dated_status, "C");
    ASSERT_EQ(written_once_save(doc.get(), "1"), 1);
    written_once_set_data(doc.get(), dated_status, "A");
    testing::internal::CaptureStdout();
    EXPECT_EQ(written_once_save(doc.get(), "1"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "consigning document has no update option\n");
    EXPECT_EQ(db_.scalar("select status from consigning_documents"), "C");
    EXPECT_EQ(entity_delete(doc.get()), 0); // no delete statement
}

// Setting a different receipt releases the one held before, while setting the same one again keeps
// it. remove_receipt hands the receipt back without freeing it, so the test must free it. Null
// documents give null and are ignored.
TEST_F(EntityRecordTest, DocumentOwnsTheReceiptAttachedUntilItIsRemoved) {
    DocPtr doc(test_doc_alloc(db_.conn()));
    inv_receipt_t first = inv_store_prod_detail_enver_alloc(db_.conn());
    inv_receipt_t second = inv_store_prod_detail_enver_alloc(db_.conn());
    test_doc_set_receipt(doc.get(), first);
    test_doc_set_receipt(doc.get(), first); // the same one again is kept, not released
    EXPECT_EQ(test_doc_get_receipt(doc.get()), first);
    test_doc_set_receipt(doc.get(), second); // releases the first
    EXPECT_EQ(test_doc_remove_receipt(doc.get()), second);
    EXPECT_EQ(test_doc_get_receipt(doc.get()), nullptr);
    inv_receipt_free(second); // the caller owns it again
    EXPECT_EQ(test_doc_get_receipt(nullptr), nullptr);
    EXPECT_EQ(test_doc_remove_receipt(nullptr), nullptr);
    test_doc_set_receipt(nullptr, nullptr);
}

} // namespace
