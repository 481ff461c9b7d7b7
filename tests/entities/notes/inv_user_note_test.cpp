/*
 * Tests the user note entity, one note per user, against a test database. The first save inserts
 * with a creation time and no updater. A later save of the note found by user id updates its
 * content, updater and update time. Content with quotes, control characters, format markers,
 * non-ASCII text or 200000 characters must read back unchanged after both insert and update. Unset
 * content stays null on insert but is stored empty on update. db_.scalar shows a null column as
 * "<null>".
 */
#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/notes/inv_user_note.h"

namespace {

using NotePtr = Owned<inv_user_note_s, inv_user_note_free>;

class UserNoteTest : public DatabaseTest {
  protected:
    // The note is allocated but not marked new. Callers load it, find it, or mark it new before
    // saving.
    NotePtr new_note() { return NotePtr(inv_user_note_alloc(db_.conn())); }

    // Saves a new note of `user_id` holding `content` (null: none) and gives its id.
    std::string insert_note(const char *user_id, const char *content) {
        NotePtr note = new_note();
        // Marking it new makes save insert. The saving user is the note's owner.
        inv_user_note_set_new_instance(note.get());
        INV_USER_NOTE_SET_USER_ID(note.get(), user_id);
        INV_USER_NOTE_SET_CONTENT(note.get(), content);
        EXPECT_EQ(1, inv_user_note_save(note.get(), user_id));
        return INV_USER_NOTE_GET_ID(note.get());
    }
};

TEST_F(UserNoteTest, FirstSaveCreatesTheUsersNoteAndLaterSavesUpdateIt) {
    NotePtr note = new_note();
    // User 7 has no note yet, so the find gives 0.
    ASSERT_EQ(0, inv_user_note_find_by_user_id(note.get(), "7"));

    // What the note window does when the user has no note yet.
    INV_USER_NOTE_SET_USER_ID(note.get(), "7");
    inv_user_note_set_new_instance(note.get());
    INV_USER_NOTE_SET_CONTENT(note.get(), "call the supplier");
    ASSERT_EQ(1, inv_user_note_save(note.get(), "7"));
    const std::string id = INV_USER_NOTE_GET_ID(note.get());
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(0, inv_user_note_is_new_instance(note.get()));
    // The insert sets created_at and leaves updated_by null.
    EXPECT_NE("<null>", db_.scalar("select created_at from user_notes where id = " + id));
    EXPECT_EQ("<null>", db_.scalar("select updated_by from user_notes where id = " + id));

    NotePtr again = new_note();
    ASSERT_EQ(1, inv_user_note_find_by_user_id(again.get(), "7"));
    EXPECT_EQ(id, INV_USER_NOTE_GET_ID(again.get()));
    INV_USER_NOTE_SET_CONTENT(again.get(), "supplier called");
    // Saved by user 9: updated_by becomes 9, while user_id stays 7.
    ASSERT_EQ(1, inv_user_note_save(again.get(), "9"));

    // Still one row, so the second save updated the note instead of adding another.
    EXPECT_EQ("1", db_.scalar("select count(*) from user_notes"));
    EXPECT_EQ("supplier called", db_.scalar("select content from user_notes where id = " + id));
    EXPECT_EQ("9", db_.scalar("select updated_by from user_notes where id = " + id));
    EXPECT_NE("<null>", db_.scalar("select updated_at from user_notes where id = " + id));
    EXPECT_EQ("7", db_.scalar("select user_id from user_notes where id = " + id));
}

TEST_F(UserNoteTest, HostileContentIsStoredAndReadBackUnchanged) {
    const std::string long_text(200000, 'x');
    const char *contents[] = {
        "it's \"done\"",
        "line one\nline two\r\n\ttabbed\n",
        "'); delete from user_notes; --",
        "x' where 1=1; update user_notes set content='owned",
        "? PID USERNAME %s %d \\ \\'",
        "ñandú — 50 €",
        long_text.c_str(),
    };
    // Another user's note, which must come through every statement below unchanged.
    insert_note("3", "a note that must survive");
    for (const char *content : contents) {
        // Only the first 40 characters label a failure, so the 200000-character text does not
        // flood the output.
        SCOPED_TRACE(std::string(content).substr(0, 40));
        const std::string id = insert_note("4", content);
        NotePtr loaded = new_note();
        ASSERT_EQ(1, inv_user_note_load(loaded.get(), id.c_str()));
        EXPECT_STREQ(content, INV_USER_NOTE_CONTENT(loaded.get()));

        // The update path binds the content too.
        INV_USER_NOTE_SET_CONTENT(loaded.get(), (std::string(content) + "'").c_str());
        ASSERT_EQ(1, inv_user_note_save(loaded.get(), "4"));
        ASSERT_EQ(1, inv_user_note_load(loaded.get(), id.c_str()));
        EXPECT_EQ(std::string(content) + "'", INV_USER_NOTE_GET_CONTENT(loaded.get()));
    }
    EXPECT_EQ("a note that must survive",
              db_.scalar("select content from user_notes where user_id = 3"));
}

TEST_F(UserNoteTest, UnsetContentIsLeftOutOfAnInsertButStoredEmptyByAnUpdate) {
    // With content unset, the insert leaves the column null.
    const std::string id = insert_note("5", nullptr);
    EXPECT_EQ("<null>", db_.scalar("select content from user_notes where id = " + id));

    NotePtr note = new_note();
    ASSERT_EQ(1, inv_user_note_load(note.get(), id.c_str()));
    INV_USER_NOTE_SET_CONTENT(note.get(), "x");
    ASSERT_EQ(1, inv_user_note_save(note.get(), "5"));
    // Saving with content unset on a stored note writes an empty string, not null.
    INV_USER_NOTE_SET_CONTENT(note.get(), nullptr);
    ASSERT_EQ(1, inv_user_note_save(note.get(), "5"));
    EXPECT_EQ("", db_.scalar("select content from user_notes where id = " + id));
}

// Finding by user id takes only an exact match. Ids with extra SQL, empty or non-numeric text, and
// null all find nothing, and both rows remain.
TEST_F(UserNoteTest, FindByUserTakesOnlyThatUsersNote) {
    insert_note("1", "first user's");
    insert_note("2", "second user's");
    NotePtr note = new_note();
    ASSERT_EQ(1, inv_user_note_find_by_user_id(note.get(), "2"));
    EXPECT_STREQ("second user's", INV_USER_NOTE_CONTENT(note.get()));
    EXPECT_STREQ("2", INV_USER_NOTE_USER_ID(note.get()));

    for (const char *hostile : {"2 or 1=1", "1; delete from user_notes", "", "x"}) {
        SCOPED_TRACE(hostile);
        EXPECT_EQ(0, inv_user_note_find_by_user_id(note.get(), hostile));
    }
    EXPECT_EQ(0, inv_user_note_find_by_user_id(note.get(), nullptr));
    EXPECT_EQ("2", db_.scalar("select count(*) from user_notes"));
}

TEST_F(UserNoteTest, DeleteRemovesTheRowAndALoadThenFindsNothing) {
    const std::string kept = insert_note("1", "keep");
    const std::string gone = insert_note("2", "drop");
    NotePtr note = new_note();
    ASSERT_EQ(1, inv_user_note_load(note.get(), gone.c_str()));
    ASSERT_EQ(1, inv_user_note_delete(note.get(), "2"));

    // The failed load clears the note, leaving no content and no id, and only the kept row
    // remains.
    EXPECT_EQ(0, inv_user_note_load(note.get(), gone.c_str()));
    EXPECT_EQ(nullptr, INV_USER_NOTE_CONTENT(note.get()));
    EXPECT_EQ(nullptr, INV_USER_NOTE_ID(note.get()));
    EXPECT_EQ(kept, db_.scalar("select group_concat(id) from user_notes"));
}

// A new note without a user id is not saved. The save returns 0, the note stays new without an id,
// and the table stays empty. The error output is captured to keep it out of the test output.
TEST_F(UserNoteTest, NewNoteWithoutAUserWritesNothingAndStaysNew) {
    NotePtr note = new_note();
    inv_user_note_set_new_instance(note.get());
    INV_USER_NOTE_SET_CONTENT(note.get(), "orphan");
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, inv_user_note_save(note.get(), "1"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, inv_user_note_is_new_instance(note.get()));
    EXPECT_EQ(nullptr, INV_USER_NOTE_ID(note.get()));
    EXPECT_EQ("0", db_.scalar("select count(*) from user_notes"));
}

} // namespace
