/*
 * Tests the resource entity, which stores named templates, against a test database. The tests
 * cover an insert whose text loads back exactly, a save of a stored resource that changes only its
 * value, and a save with no value that writes nothing. A duplicate name must fail and leave the
 * resource new for a retry, and delete must remove only its own row. Rows are created with
 * insert_resource and checked directly through db_.scalar.
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/notes/inv_resource.h"

namespace {

using ResourcePtr = Owned<inv_resource_s, inv_resource_free>;

// A receipt template as an administrator writes one: leading blanks, quotes of
// both kinds, backslashes, placeholders of the template language and of SQL.
const char *const k_template =
    "{ \"ticket\": [\n"
    "  { \"line\": { \"text\": [ { \"content\": \"TENDA 'LUX'\", \"align\": \"center\" } ] } },\n"
    "#for $line in ${sale.lines}\n"
    "  { \"line\": { \"text\": [ { \"content\": \"$line.name\" }, "
    "{ \"content\": \"$line.total\", \"align\": \"right\", \"length\": 10 } ] } },\n"
    "#end\n"
    "  { \"line\": { \"text\": [ { \"content\": \"it's 100% \\\\ PID ? '); drop table "
    "resources; --\" } ] } }\n"
    "] }\n";

class ResourceTest : public DatabaseTest {
  protected:
    // The resource is allocated but not marked new. Callers either load it or mark it new before
    // saving.
    ResourcePtr new_resource() { return ResourcePtr(inv_resource_alloc(db_.conn())); }

    // Saves a new resource and gives its id ("" when the save failed).
    std::string insert_resource(const char *name, const char *value, int expected = 1) {
        ResourcePtr rsc = new_resource();
        // Marking it new makes save insert a row instead of updating one.
        inv_resource_set_new_instance(rsc.get());
        INV_RESOURCE_SET_NAME(rsc.get(), name);
        INV_RESOURCE_SET_TYPE(rsc.get(), RESOURCE_TYPE_TEMPLATE);
        INV_RESOURCE_SET_VALUE(rsc.get(), value);
        // Compared with expected rather than asserted, so the helper still returns after a
        // mismatch.
        EXPECT_EQ(expected, inv_resource_save(rsc.get(), "1"));
        return INV_RESOURCE_GET_ID(rsc.get());
    }
};

TEST_F(ResourceTest, StoredTemplateIsReadBackLiterally) {
    // The template mixes quotes, backslashes, a question mark and SQL text. All of it must survive
    // the round trip unchanged.
    const std::string id = insert_resource("printer_ticket", k_template);
    ASSERT_FALSE(id.empty());

    ResourcePtr loaded = new_resource();
    ASSERT_EQ(1, inv_resource_load(loaded.get(), id.c_str()));
    EXPECT_STREQ("printer_ticket", INV_RESOURCE_NAME(loaded.get()));
    // RESOURCE_TYPE_TEMPLATE reads back as "T".
    EXPECT_STREQ("T", INV_RESOURCE_TYPE(loaded.get()));
    EXPECT_STREQ(k_template, INV_RESOURCE_VALUE(loaded.get()));
    // As the printing reads it, by name with its own statement.
    EXPECT_EQ(k_template, db_.scalar("select value from resources where name = 'printer_ticket'"));
}

// The new name and type held in memory are not written. Only the value changes, and the row count
// stays 1.
TEST_F(ResourceTest, UpdateChangesOnlyTheValue) {
    const std::string id = insert_resource("customer_paid_ticket", "old");
    ResourcePtr rsc = new_resource();
    ASSERT_EQ(1, inv_resource_load(rsc.get(), id.c_str()));
    INV_RESOURCE_SET_NAME(rsc.get(), "renamed");
    INV_RESOURCE_SET_TYPE(rsc.get(), "X");
    INV_RESOURCE_SET_VALUE(rsc.get(), k_template);
    ASSERT_EQ(1, inv_resource_save(rsc.get(), "1"));

    EXPECT_EQ("1", db_.scalar("select count(*) from resources"));
    EXPECT_EQ("customer_paid_ticket|T",
              db_.scalar("select name || '|' || type from resources where id = " + id));
    EXPECT_EQ(k_template, db_.scalar("select value from resources where id = " + id));
}

TEST_F(ResourceTest, InsertWithoutValueWritesOnlyNameAndType) {
    // Inserted without a value, the row holds name and type, and its value is null.
    const std::string id = insert_resource("printer_ticket", nullptr);
    EXPECT_EQ("printer_ticket|T|1",
              db_.scalar("select name || '|' || type || '|' || (value is null) from resources "
                         "where id = " +
                         id));
}

// The resource only has an id set, so save treats it as stored. With no value there is nothing to
// write, so it prints a message, returns 1 and leaves the row as it was.
TEST_F(ResourceTest, SavingAStoredResourceWithoutValueChangesNothing) {
    const std::string id = insert_resource("printer_ticket", "kept");
    ResourcePtr rsc = new_resource();
    INV_RESOURCE_SET_ID(rsc.get(), id.c_str());
    INV_RESOURCE_SET_NAME(rsc.get(), "other");

    // Stdout is captured so the exact message can be compared.
    testing::internal::CaptureStdout();
    EXPECT_EQ(1, inv_resource_save(rsc.get(), "1"));
    EXPECT_EQ("resource: nothing to update\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ("printer_ticket|kept",
              db_.scalar("select name || '|' || value from resources where id = " + id));
}

// A second insert under an existing name returns 0. The resource stays new and without an id, and
// the first row is untouched. The same object saved under a free name then inserts.
TEST_F(ResourceTest, DuplicateNameFailsWithoutAnIdAndARetrySaves) {
    insert_resource("printer_ticket", "first");

    ResourcePtr rsc = new_resource();
    inv_resource_set_new_instance(rsc.get());
    INV_RESOURCE_SET_NAME(rsc.get(), "printer_ticket");
    INV_RESOURCE_SET_TYPE(rsc.get(), "T");
    INV_RESOURCE_SET_VALUE(rsc.get(), "second");
    // The save's error output is captured only to keep it out of the test output.
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, inv_resource_save(rsc.get(), "1"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(nullptr, INV_RESOURCE_ID(rsc.get()));
    EXPECT_EQ(1, inv_resource_is_new_instance(rsc.get()));
    EXPECT_EQ("first", db_.scalar("select group_concat(value) from resources"));

    INV_RESOURCE_SET_NAME(rsc.get(), "customer_paid_ticket");
    ASSERT_EQ(1, inv_resource_save(rsc.get(), "1"));
    ASSERT_NE(nullptr, INV_RESOURCE_ID(rsc.get()));
    EXPECT_EQ("second", db_.scalar(std::string("select value from resources where id = ") +
                                   INV_RESOURCE_ID(rsc.get())));
}

// A name holding SQL text is stored as given. The other resource survives, so two rows remain.
TEST_F(ResourceTest, HostileNameIsStoredLiterally) {
    const char *name = "x'); delete from resources; --";
    insert_resource("printer_ticket", "kept");
    const std::string id = insert_resource(name, "v");
    ResourcePtr rsc = new_resource();
    ASSERT_EQ(1, inv_resource_load(rsc.get(), id.c_str()));
    EXPECT_STREQ(name, INV_RESOURCE_NAME(rsc.get()));
    EXPECT_EQ("2", db_.scalar("select count(*) from resources"));
}

TEST_F(ResourceTest, DeleteRemovesOnlyItsRow) {
    const std::string kept = insert_resource("printer_ticket", "a");
    const std::string gone = insert_resource("customer_paid_ticket", "b");
    ResourcePtr rsc = new_resource();
    ASSERT_EQ(1, inv_resource_load(rsc.get(), gone.c_str()));
    ASSERT_EQ(1, inv_resource_delete(rsc.get(), "1"));
    // Loading the deleted id now finds nothing, and only the kept id remains in the table.
    EXPECT_EQ(0, inv_resource_load(rsc.get(), gone.c_str()));
    EXPECT_EQ(kept, db_.scalar("select group_concat(id) from resources"));
}

} // namespace
