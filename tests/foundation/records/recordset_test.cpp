/*
 * Checks the record set's cursor, trimming, lookup, editing, cloning, printing and export, and how
 * rows read from a query keep their texts in pooled storage. Hand-built sets come from
 * make_recordset, which attaches field descriptors before inserting rows. Query results come from
 * recordset_select on a TestDatabase connection. Either kind is freed by its RecordsetPtr at scope
 * end. The cursor tests rely on one current position per set, with BOF and EOF marks that
 * different moves set and clear. The chunk tests read record_storage::pooled_chunks, a count
 * shared by the whole process, before and after freeing, so the order of their reads, resets and
 * flushes matters.
 */
#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/records/record_storage.h"
#include "foundation/records/recordset.h"
#include "foundation/records/statement.h"
#include "support/test_database.h"

namespace {

// A record set built by hand: descriptors named after `names`, one row per entry.
recordset_t make_recordset(const std::vector<std::string> &names,
                           const std::vector<std::vector<const char *>> &rows) {
    // Descriptors are attached with recordset_set_fields before any row goes in, so column names
    // resolve for every row.
    recordset_t rs = recordset_alloc();
    fields_t fields = fields_alloc();
    // Every column is declared RS_CHAR, whatever text it will hold.
    for (const std::string &name : names)
        fields_insert(fields, field_alloc(name.c_str(), RS_CHAR, 0));
    recordset_set_fields(rs, fields);
    for (const auto &values : rows) {
        record_t row = record_alloc();
        // A nullptr value becomes a NULL cell, as the printing and export tests read back.
        for (const char *value : values)
            record_insert(row, column_alloc(value));
        recordset_insert(rs, row);
    }
    // The caller owns the set; every test wraps it in a RecordsetPtr so it is freed at scope end.
    return rs;
}

// Rows enough to fill more than one chunk of the record storage.
constexpr const char *k_rows_of_several_chunks =
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) select i, "
    "printf('product %06d', i) as name, NULL as none from n";

// Reads the whole file into a string; a file that cannot be opened yields an empty string rather
// than an error.
std::string file_text(const std::string &path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

} // namespace

// After recordset_first, BOF reads 1 and EOF reads 0. The move past row 3 is the only one here
// that returns nullptr, and it is what sets EOF.
TEST(Recordset, ForwardLoopVisitsEveryRowThenSetsEnd) {
    RecordsetPtr rs(make_recordset({"n"}, {{"1"}, {"2"}, {"3"}}));
    record_t row = recordset_first(rs.get());
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(record_column_value(row, 1), "1");
    EXPECT_EQ(recordset_isBOF(rs.get()), 1);
    EXPECT_EQ(recordset_isEOF(rs.get()), 0);
    EXPECT_STREQ(record_column_value(recordset_movenext(rs.get()), 1), "2");
    EXPECT_STREQ(record_column_value(recordset_movenext(rs.get()), 1), "3");
    EXPECT_EQ(recordset_movenext(rs.get()), nullptr);
    EXPECT_EQ(recordset_isEOF(rs.get()), 1);
    // The current row stays the last one shown.
    EXPECT_STREQ(record_column_value(recordset_get_current_record(rs.get()), 1), "3");
}

// keep_first(rs, n) drops the rows after the n-th. Here the cursor sits on row 3, which is
// dropped, so the current record becomes nullptr and the last row is now "2".
TEST(Recordset, KeepingTheFirstRowsReleasesTheOthers) {
    RecordsetPtr rs(make_recordset({"n"}, {{"1"}, {"2"}, {"3"}}));
    recordset_last(rs.get());
    EXPECT_EQ(recordset_keep_first(rs.get(), 2), 1);
    EXPECT_EQ(recordset_count(rs.get()), 2);
    EXPECT_EQ(recordset_get_current_record(rs.get()), nullptr);
    EXPECT_STREQ(record_column_value(recordset_last(rs.get()), 1), "2");
    // An n past the count (5 with two rows) keeps every row and still returns 1; 0 removes them
    // all.
    EXPECT_EQ(recordset_keep_first(rs.get(), 5), 1);
    EXPECT_EQ(recordset_count(rs.get()), 2);
    EXPECT_EQ(recordset_keep_first(rs.get(), 0), 1);
    EXPECT_EQ(recordset_first(rs.get()), nullptr);
    // Only the null record set is refused with 0.
    EXPECT_EQ(recordset_keep_first(nullptr, 1), 0);
}

// recordset_first sets BOF and recordset_movenext does not clear it, so previous from row 2 still
// returns nullptr.
TEST(Recordset, MarksAreClearedOnlyByTheirOwnMoves) {
    RecordsetPtr rs(make_recordset({"n"}, {{"1"}, {"2"}, {"3"}}));
    recordset_first(rs.get());
    recordset_movenext(rs.get());
    EXPECT_EQ(recordset_previous(rs.get()), nullptr) << "moving forward never clears BOF";

    recordset_last(rs.get());
    // After last, movenext returns nullptr and sets EOF while the current row stays row 3, so the
    // first previous lands on row 2.
    EXPECT_EQ(recordset_movenext(rs.get()), nullptr) << "after last, EOF is set";
    EXPECT_STREQ(record_column_value(recordset_previous(rs.get()), 1), "2");
    EXPECT_STREQ(record_column_value(recordset_previous(rs.get()), 1), "1");
    // Walking back past row 1 returns nullptr and sets BOF again.
    EXPECT_EQ(recordset_previous(rs.get()), nullptr);
    EXPECT_EQ(recordset_isBOF(rs.get()), 1);
}

// Indexes count from 1. Selecting row 2 of 3 is a middle position and leaves the EOF set by the
// walk, so movenext still returns nullptr.
TEST(Recordset, SelectByIndexSetsMarksOnlyAtTheEnds) {
    RecordsetPtr rs(make_recordset({"n"}, {{"1"}, {"2"}, {"3"}}));
    // The empty loop only walks to the end, so that EOF is set before the index move.
    for (record_t row = recordset_first(rs.get()); row != nullptr;
         row = recordset_movenext(rs.get())) {
    }
    EXPECT_STREQ(record_column_value(recordset_select_row_by_index(rs.get(), 2), 1), "2");
    EXPECT_EQ(recordset_isEOF(rs.get()), 1) << "a middle position leaves EOF as it was";
    EXPECT_EQ(recordset_movenext(rs.get()), nullptr);

    // 0 and 4 fall outside rows 1 to 3 and give nullptr.
    EXPECT_EQ(recordset_select_row_by_index(rs.get(), 0), nullptr);
    EXPECT_EQ(recordset_select_row_by_index(rs.get(), 4), nullptr);

    // In a one-row set, index 1 is both first and last. Selecting it sets BOF and clears EOF, even
    // though recordset_last came just before.
    RecordsetPtr one(make_recordset({"n"}, {{"x"}}));
    recordset_last(one.get());
    ASSERT_NE(recordset_select_row_by_index(one.get(), 1), nullptr);
    EXPECT_EQ(recordset_isBOF(one.get()), 1);
    EXPECT_EQ(recordset_isEOF(one.get()), 0);
}

// A name not among the four descriptors gives position 5, one past the last, where reading a row
// yields nullptr. A set with no descriptors at all gives -1.
TEST(Recordset, ColumnPositionPastTheLastForAMissingName) {
    RecordsetPtr rs(make_recordset({"a", "b", "c", "d"}, {{"1", "2", "3", "4"}}));
    EXPECT_EQ(recordset_get_column_pos(rs.get(), "c"), 3);
    EXPECT_EQ(recordset_get_column_pos(rs.get(), "zz"), 5);
    EXPECT_EQ(record_column_value(recordset_first(rs.get()), 5), nullptr);

    RecordsetPtr bare(recordset_alloc());
    EXPECT_EQ(recordset_get_column_pos(bare.get(), "a"), -1);
}

// Though two descriptors were attached, the field count is 0 when the set holds no rows.
TEST(Recordset, ResultWithoutRowsReportsNoColumns) {
    RecordsetPtr rs(make_recordset({"a", "b"}, {}));
    EXPECT_EQ(recordset_fields_count(rs.get()), 0);
    EXPECT_EQ(recordset_count(rs.get()), 0);
    EXPECT_EQ(recordset_first(rs.get()), nullptr);
}

// Position 2 of a one-column row is refused with 1. A nullptr text also returns 1, yet the cell
// reads nullptr afterwards.
TEST(Recordset, UpdateColumnReplacesTextAndRefusesBadPositions) {
    RecordsetPtr rs(make_recordset({"a"}, {{"old"}}));
    record_t row = recordset_first(rs.get());
    EXPECT_EQ(record_update_column(row, 1, "new"), 0);
    EXPECT_STREQ(record_column_value(row, 1), "new");
    EXPECT_EQ(record_update_column(row, 2, "x"), 1);
    EXPECT_EQ(record_update_column(row, 1, nullptr), 1);
    EXPECT_EQ(record_column_value(row, 1), nullptr);
}

// The clone keeps texts only for columns whose props mark them editable. get_updated_rows_count
// then compares those columns of rs with the copy and lists the rows that differ.
TEST(Recordset, EditedCellsAreFoundAgainstTheReferenceCopy) {
    RecordsetPtr rs(make_recordset({"id", "qty"}, {{"1", "5"}, {"2", "6"}, {"3", nullptr}}));
    column_prop fixed{0, ec_STRING};
    column_prop editable{1, ec_NUMBER};
    // One prop per column, in column order; the count 2 is passed beside the array at each call.
    map_t props[] = {&fixed, &editable};

    RecordsetPtr copy(recordset_clone(rs.get(), props, 2));
    ASSERT_NE(copy, nullptr);
    record_t first = recordset_first(copy.get());
    EXPECT_EQ(record_column_value(first, 1), nullptr) << "only editable columns keep their texts";
    EXPECT_STREQ(record_column_value(first, 2), "5");

    // out receives the changed rows' 1-based indexes, joined by "|" and ended by one zero byte.
    buffer_t out = buffer_alloc(16);
    EXPECT_EQ(recordset_get_updated_rows_count(rs.get(), copy.get(), props, 2, out), 0);
    record_update_column(recordset_select_row_by_index(rs.get(), 1), 2, "7");
    // Row 3's qty was NULL in both sets; now "1" differs from the copy's NULL, so the row counts
    // as changed.
    record_update_column(recordset_select_row_by_index(rs.get(), 3), 2, "1");
    record_update_column(recordset_select_row_by_index(rs.get(), 2), 1, "99"); // not editable
    // Rows 1 (5 to 7) and 3 (NULL to 1) are counted. Row 2 changed only its id, which the copy
    // does not keep, so it is left out.
    EXPECT_EQ(recordset_get_updated_rows_count(rs.get(), copy.get(), props, 2, out), 2);
    ASSERT_EQ(buffer_len(out), 4u);
    EXPECT_EQ(std::string(buffer_ptr(out), 4), std::string("1|3\0", 4));

    // The same "1|3" list selects the rows to copy. The copy keeps the field names, so qty is
    // still found at position 2.
    RecordsetPtr selected(recordset_clone_selected_idxs(rs.get(), out));
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(recordset_count(selected.get()), 2);
    EXPECT_STREQ(record_column_value(recordset_first(selected.get()), 1), "1");
    EXPECT_STREQ(record_column_value(recordset_movenext(selected.get()), 1), "3");
    EXPECT_EQ(recordset_get_column_pos(selected.get(), "qty"), 2);
    buffer_free(out);
}

// Each text is padded with spaces to the widest text of its column, measured in characters. Column
// 1's widest is "abcd" at 4, so "ab" gains two spaces. "año", 3 characters but 4 bytes in UTF-8,
// gains one. NULL cells stay NULL.
TEST(Recordset, PrintingCopyPadsEveryTextToItsColumnWidth) {
    RecordsetPtr rs(make_recordset({"a", "b"}, {{"ab", "x"}, {"abcd", nullptr}, {"año", "y"}}));
    RecordsetPtr padded(recordset_clone_for_printing(rs.get()));
    ASSERT_NE(padded, nullptr);
    EXPECT_STREQ(record_column_value(recordset_first(padded.get()), 1), "ab  ");
    EXPECT_STREQ(record_column_value(recordset_movenext(padded.get()), 1), "abcd");
    EXPECT_EQ(record_column_value(recordset_get_current_record(padded.get()), 2), nullptr);
    EXPECT_STREQ(record_column_value(recordset_movenext(padded.get()), 1), "año ")
        << "widths count characters, not bytes";

    // A set without rows has nothing to print, and nullptr comes back.
    RecordsetPtr empty(make_recordset({"a"}, {}));
    EXPECT_EQ(recordset_clone_for_printing(empty.get()), nullptr);
}

// Writes the field names, then each row, with every item followed by the separator ("|" when
// nullptr is passed) and each line by a newline. A NULL cell is written as nothing between
// separators.
TEST(Recordset, ExportWritesHeaderAndRowsEachItemFollowedBySeparator) {
    TestDatabase db;
    std::string path = db.path() + ".csv";
    RecordsetPtr rs(make_recordset({"a", "b"}, {{"x", "y"}, {nullptr, "z"}}));
    EXPECT_EQ(recordset_dump_to_file(rs.get(), nullptr, path.c_str()), 0);
    EXPECT_EQ(file_text(path), "a|b|\nx|y|\n|z|\n");

    // The second export replaces the file's text rather than adding to it.
    EXPECT_EQ(recordset_dump_to_file(rs.get(), ";", path.c_str()), 0);
    EXPECT_EQ(file_text(path), "a;b;\nx;y;\n;z;\n");
    remove(path.c_str());

    // A set without rows and a path in a missing directory both return 1.
    RecordsetPtr empty(make_recordset({"a"}, {}));
    EXPECT_EQ(recordset_dump_to_file(empty.get(), nullptr, path.c_str()), 1);
    EXPECT_EQ(recordset_dump_to_file(rs.get(), nullptr, "/nonexistent-dir/report.csv"), 1);
}

// Rows come in id order, and b's NULL value is written as an empty item.
TEST(Recordset, ExportOfAQueryResultFromTheDatabase) {
    TestDatabase db;
    db.exec("insert into settings (var, value) values ('a', '1'), ('b', NULL)");
    RecordsetPtr rs(recordset_alloc());
    ASSERT_EQ(recordset_select(rs.get(), "select var, value from settings order by id", db.conn()),
              0);
    std::string path = db.path() + ".csv";
    ASSERT_EQ(recordset_dump_to_file(rs.get(), nullptr, path.c_str()), 0);
    EXPECT_EQ(file_text(path), "var|value|\na|1|\nb||\n");
    remove(path.c_str());
}

// Rows read from a query keep their texts in the record set's own storage:
// an edited cell, a copy of a row and a second reading into the same record
// set each keep the right texts (the sanitizers' build checks the memory).
TEST(Recordset, RowsReadFromAQueryKeepTheirTextsThroughEditsCopiesAndRereading) {
    // order by 1 puts 'a' before 'ñandú' byte by byte, so the first row holds 'a', NULL and 12.
    // The integer 12 and the real 3.5 read back as texts.
    TestDatabase db;
    RecordsetPtr rs(recordset_alloc());
    ASSERT_EQ(recordset_select(rs.get(),
                               "select 'a' as x, NULL as y, 12 as z union all select "
                               "'ñandú', 'b', 3.5 order by 1",
                               db.conn()),
              0);
    record_t first = recordset_first(rs.get());
    EXPECT_EQ(record_columns_count(first), 3);
    EXPECT_EQ(record_column_value(first, 2), nullptr);
    // A NULL cell is filled, then replaced by a longer text that needs more room than the first.
    EXPECT_EQ(record_update_column(first, 2, "filled"), 0);
    EXPECT_EQ(record_update_column(first, 2, "filled again"), 0);
    // Clearing with nullptr returns 1 here too, and the cell then reads nullptr, as the copy below
    // shows.
    EXPECT_EQ(record_update_column(first, 1, nullptr), 1);
    record_t second = recordset_movenext(rs.get());
    EXPECT_EQ(record_update_column(second, 1, "avestruz"), 0);

    // The cloned row has its own owner and is freed with record_free. It carries the cleared cell
    // and the latest edit, and it takes a fourth column.
    std::unique_ptr<record_s, decltype(&record_free)> copy(record_clone(first), &record_free);
    EXPECT_EQ(record_column_value(copy.get(), 1), nullptr);
    EXPECT_STREQ(record_column_value(copy.get(), 2), "filled again");
    EXPECT_STREQ(record_column_value(copy.get(), 3), "12");
    EXPECT_TRUE(record_insert(copy.get(), column_alloc("added")));
    EXPECT_STREQ(record_column_value(copy.get(), 4), "added");

    // The second row's edit and its untouched cells are unaffected by the edits, the copy and the
    // insert on the first row.
    EXPECT_STREQ(record_column_value(second, 1), "avestruz");
    EXPECT_STREQ(record_column_value(second, 2), "b");
    EXPECT_STREQ(record_column_value(second, 3), "3.5");

    // Flushing empties the set, so the same record set can be read into again.
    recordset_flush(rs.get());
    ASSERT_EQ(recordset_select(rs.get(), "select 'otra' as x", db.conn()), 0);
    EXPECT_STREQ(record_column_value(recordset_first(rs.get()), 1), "otra");
}

// A report's rows fill chunks of the process-wide pool; freed, the record set
// gives them back and the next one takes them again instead of new memory.
TEST(Recordset, ALargeResultIsReadWholeAndItsChunksServeTheNextRecordSet) {
    // The rows come from a recursive CTE of 30000 numbers, enough to fill several chunks. An
    // ASSERT inside the lambda returns only from the lambda.
    TestDatabase db;
    const auto read = [&](recordset_t rs) {
        ASSERT_EQ(recordset_select(rs, k_rows_of_several_chunks, db.conn()), 0);
        ASSERT_EQ(recordset_count(rs), 30000);
        for (int index : {1, 15000, 30000}) {
            record_t row = recordset_select_row_by_index(rs, index);
            EXPECT_EQ(record_column_value(row, 1), std::to_string(index));
            // Names are zero-padded to six digits, so index 15000 reads "product 015000" and index
            // 1 reads "product 000001".
            EXPECT_EQ(record_column_value(row, 2),
                      "product " + std::string(6 - std::to_string(index).size(), '0') +
                          std::to_string(index));
            EXPECT_EQ(record_column_value(row, 3), nullptr);
        }
    };
    RecordsetPtr first(recordset_alloc());
    read(first.get());
    first.reset();
    // Measured after the first set is freed, when its chunks are back in the pool.
    const size_t pooled = record_storage::pooled_chunks();
    ASSERT_GE(pooled, 2u) << "the rows fill more than one chunk";

    RecordsetPtr second(recordset_alloc());
    read(second.get());
    // The second read must have taken at least two chunks from the pool.
    EXPECT_LE(record_storage::pooled_chunks() + 2, pooled) << "the second took chunks back";
    recordset_flush(second.get());
    // Flushing returns exactly the chunks taken, so the count is back where it was.
    EXPECT_EQ(record_storage::pooled_chunks(), pooled);
}

// Under the address sanitizer, the rows of a freed record set whose chunk waits
// in the pool are poisoned: a stale row read stops the program instead of
// reading the next record set's rows. The next record set takes the chunk back
// usable.
TEST(Recordset, AFreedRecordSetsChunkIsPoisonedWhileItWaitsInThePool) {
#ifndef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "only the address sanitizer's build poisons memory";
#else
    TestDatabase db;
    RecordsetPtr first(recordset_alloc());
    ASSERT_EQ(recordset_select(first.get(), k_rows_of_several_chunks, db.conn()), 0);
    // The pointer outlives its record set only so that its address can be tested for poisoning; it
    // is never read after the reset.
    const char *stale = record_column_value(recordset_select_row_by_index(first.get(), 30000), 2);
    first.reset();
    ASSERT_GE(record_storage::pooled_chunks(), 2u);
    EXPECT_TRUE(__asan_address_is_poisoned(stale));

    // Reading the same rows again takes the chunk back from the pool, and row 30000's text reads
    // correctly from it.
    RecordsetPtr next(recordset_alloc());
    ASSERT_EQ(recordset_select(next.get(), k_rows_of_several_chunks, db.conn()), 0);
    EXPECT_STREQ(record_column_value(recordset_select_row_by_index(next.get(), 30000), 2),
                 "product 030000");
#endif
}

// printf('%.*c', 3000000, 'x') repeats 'x' three million times, making one value larger than a
// chunk, placed between two short ones that stay readable around it.
TEST(Recordset, AValueLargerThanAChunkIsKeptWholeAmongSmallOnes) {
    TestDatabase db;
    RecordsetPtr rs(recordset_alloc());
    ASSERT_EQ(recordset_select(rs.get(),
                               "select 'before' as a union all select printf('%.*c', 3000000, "
                               "'x') union all select 'after'",
                               db.conn()),
              0);
    ASSERT_EQ(recordset_count(rs.get()), 3);
    EXPECT_STREQ(record_column_value(recordset_select_row_by_index(rs.get(), 1), 1), "before");
    EXPECT_EQ(std::string(record_column_value(recordset_select_row_by_index(rs.get(), 2), 1)),
              std::string(3000000, 'x'));
    EXPECT_STREQ(record_column_value(recordset_select_row_by_index(rs.get(), 3), 1), "after");
}

// A row inserted with one text given for several values, with or without its
// lengths, keeps that text once; each value still changes alone.
TEST(Recordset, ATextGivenForSeveralValuesIsSharedYetEachValueChangesAlone) {
    // The pointer zero is given for three values. recordset_insert_texts returns 1 on each insert,
    // once without lengths and once with them.
    RecordsetPtr rs(recordset_alloc());
    const char *zero = "0";
    const char *texts[] = {"P01", zero, zero, "7", zero, nullptr, nullptr};
    // One length per text, 0 for the two NULL values.
    const size_t lengths[] = {3, 1, 1, 1, 1, 0, 0};
    ASSERT_EQ(recordset_insert_texts(rs.get(), 7, texts), 1);
    ASSERT_EQ(recordset_insert_texts(rs.get(), 7, texts, lengths), 1);
    for (record_t row = recordset_first(rs.get()); row; row = recordset_movenext(rs.get())) {
        std::vector<std::string> read;
        for (int column = 1; column <= 7; ++column) {
            const char *text = record_column_value(row, column);
            read.push_back(text ? text : "(null)");
        }
        EXPECT_EQ(read, (std::vector<std::string>{"P01", "0", "0", "7", "0", "(null)", "(null)"}));
        // Changing value 2 leaves value 3, inserted from the same pointer, reading "0".
        EXPECT_EQ(record_update_column(row, 2, "5"), 0);
        EXPECT_STREQ(record_column_value(row, 2), "5");
        EXPECT_STREQ(record_column_value(row, 3), "0");
        EXPECT_TRUE(record_insert(row, column_alloc("added")));
        EXPECT_STREQ(record_column_value(row, 8), "added");
    }
}
