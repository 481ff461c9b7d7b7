/*
 * Tests the user entity against a seeded database: inserting and updating users, which columns
 * each save writes, password changes, role ascriptions and the transient values computed for a
 * logged-in user. Writes go through inv_user_save, inv_user_save_password_change and
 * inv_user_save_roles. Each test then reads the users and ascribes tables with direct SQL, or
 * checks return codes and the text printed on stdout. The role tests show that saving replaces all
 * of a user's roles as one operation, that load_roles appends to the in-memory list, and that role
 * names are matched exactly.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "entities/users/inv_user.h"
#include "entities/users/users_test_support.h"

namespace {

// Fixture holding a seeded test database; the seed supplies the role ids and names used below.
class UserTest : public ::testing::Test {
  protected:
    TestDatabase db_{TestDatabase::Contents::Seeded};

    // Loads a user by id and records a failure if the load does not return 1.
    UserPtr load(const std::string &id) {
        UserPtr user(inv_user_alloc(db_.conn()));
        EXPECT_EQ(inv_user_load(user.get(), id.c_str()), 1);
        return user;
    }
    // Returns the user's role ids, ascending and joined by commas. With no rows, group_concat
    // yields null, which scalar reports as "<null>".
    std::string role_rows(const std::string &id) {
        return db_.scalar("select group_concat(role_id, ',') from (select role_id from ascribes "
                          "where user_id = " +
                          id + " order by role_id)");
    }
};

// Insert and update write different column sets: the insert fixes the must-change-password flag,
// and the update never touches salt or digest.
TEST_F(UserTest, NewUserMustChangePasswordAndUpdateKeepsSaltAndDigest) {
    UserPtr user(inv_user_alloc(db_.conn()));
    inv_user_set_new_instance(user.get());
    INV_USER_SET_FIRST_NAME(user.get(), "Rosa");
    INV_USER_SET_LAST_NAME(user.get(), "O'Neill");
    INV_USER_SET_USERNAME(user.get(), "rosa");
    INV_USER_SET_SALT(user.get(), "s1");
    INV_USER_SET_HASHED_PASSWORD(user.get(), "d1");
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user.get(), "0"); // the insert writes 1 anyway
    INV_USER_SET_DISCOUNT_LIMIT(user.get(), "15");            // not inserted
    INV_USER_SET_ENABLE(user.get(), "1");
    // The saving user "7" becomes created_by, and the new id is stored back into the record.
    ASSERT_EQ(inv_user_save(user.get(), "7"), 1);
    const std::string id = INV_USER_GET_ID(user.get());
    EXPECT_EQ(inv_user_is_new_instance(user.get()), 0);
    // The quoted last name is stored as given, the flag is 1 although "0" was set, and
    // discount_limit keeps its column default of 0.
    EXPECT_EQ(db_.scalar("select last_name || '|' || change_password_next_logon || '|' || "
                         "discount_limit || '|' || created_by from users where id = " +
                         id),
              "O'Neill|1|0|7");

    UserPtr stored = load(id);
    // Salt and digest set on the loaded record are ignored by the update.
    INV_USER_SET_SALT(stored.get(), "other");
    INV_USER_SET_HASHED_PASSWORD(stored.get(), "other");
    INV_USER_SET_DISCOUNT_LIMIT(stored.get(), "12.50");
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(stored.get(), "0");
    INV_USER_SET_ENABLE(stored.get(), "0");
    ASSERT_EQ(inv_user_save(stored.get(), "8"), 1);
    // The stored salt and digest stay s1d1, "12.50" is read back as 12.5, both flags are written
    // as 0, and updated_by is 8.
    EXPECT_EQ(db_.scalar("select salt || hashed_password || '|' || discount_limit || '|' || "
                         "change_password_next_logon || enable || '|' || updated_by from users"),
              "s1d1|12.5|00|8");

    // Unset optional columns keep their stored values.
    INV_USER_SET_DISCOUNT_LIMIT(stored.get(), nullptr);
    // Setting these two to null leaves the stored 12.5 and 0 in place.
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(stored.get(), nullptr);
    ASSERT_EQ(inv_user_save(stored.get(), "8"), 1);
    EXPECT_EQ(db_.scalar("select discount_limit || '|' || change_password_next_logon from users"),
              "12.5|0");
}

// A save that fails prints exactly the captured text, returns 0, and leaves the record marked new
// with no id.
TEST_F(UserTest, FailedSaveSaysSoOnStdoutAndKeepsTheRecordNew) {
    insert_user(db_.conn(), "ana", "x");
    UserPtr twin(inv_user_alloc(db_.conn()));
    inv_user_set_new_instance(twin.get());
    // The username is already taken by the user inserted above, so the insert fails.
    INV_USER_SET_USERNAME(twin.get(), "ana"); // user names are unique
    INV_USER_SET_ENABLE(twin.get(), "1");
    testing::internal::CaptureStdout();
    EXPECT_EQ(inv_user_save(twin.get(), "1"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "3\nErr inv_user_save\n");
    EXPECT_EQ(inv_user_is_new_instance(twin.get()), 1);
    EXPECT_EQ(INV_USER_ID(twin.get()), nullptr);
}

// A password change writes only salt, digest, the must-change flag and updated_by; other fields
// set on the record are not written.
TEST_F(UserTest, PasswordChangeWritesSaltDigestAndFlagOnly) {
    const std::string id = insert_user(db_.conn(), "ana", "x");
    UserPtr user = load(id);
    // This change to the first name is not written; the row keeps its stored first name.
    INV_USER_SET_FIRST_NAME(user.get(), "not written");
    // The quote in the salt is stored literally and comes back as s'2.
    INV_USER_SET_SALT(user.get(), "s'2");
    INV_USER_SET_HASHED_PASSWORD(user.get(), "d2");
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user.get(), "0");
    ASSERT_EQ(inv_user_save_password_change(user.get(), "5"), 1);
    EXPECT_EQ(db_.scalar("select first_name || '|' || salt || hashed_password || '|' || "
                         "change_password_next_logon || updated_by from users"),
              "Ana|s'2d2|05");

    // A missing flag or a user that is gone writes nothing and says so.
    testing::internal::CaptureStdout();
    // With the flag unset, the call writes nothing, returns 0 and prints the error lines.
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user.get(), nullptr);
    EXPECT_EQ(inv_user_save_password_change(user.get(), "5"), 0);
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user.get(), "1");
    // No user has id 999, so the update changes no row and the call fails the same way.
    INV_USER_SET_ID(user.get(), "999");
    EXPECT_EQ(inv_user_save_password_change(user.get(), "5"), 0);
    // Each failure prints the same two lines once.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "3\nErr inv_user_save_password_change\n3\nErr inv_user_save_password_change\n");
}

// The changed row is counted by the engine after the update itself, not by
// a second statement.
TEST_F(UserTest, APasswordChangeIsOneStatement) {
    UserPtr user = load(insert_user(db_.conn(), "ana", "x"));
    INV_USER_SET_SALT(user.get(), "s3");
    INV_USER_SET_HASHED_PASSWORD(user.get(), "d3");
    INV_USER_SET_CHANGE_PASSWORD_NEXT_LOGON(user.get(), "0");
    std::vector<std::string> run;
    // Trace callback for SQLITE_TRACE_STMT: the third argument is the statement, whose SQL text is
    // collected into the vector passed as context. It returns 0, as the trace interface expects.
    const auto seen = [](unsigned, void *texts, void *stmt, void *) {
        if (const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)))
            static_cast<std::vector<std::string> *>(texts)->emplace_back(sql);
        return 0;
    };
    sqlite3 *engine = connection_params_get_sqlite_database_reference(db_.conn());
    // Tracing is turned on only around the call under test.
    sqlite3_trace_v2(engine, SQLITE_TRACE_STMT, seen, &run);
    const int changed = inv_user_save_password_change(user.get(), "5");
    // Tracing is turned off before the checks, so statements run by the assertions are not
    // collected.
    sqlite3_trace_v2(engine, 0, nullptr, nullptr);
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(run.size(), 1u) << run.back();
    // rfind from position 0 is a prefix test: the single statement must begin with the update.
    EXPECT_EQ(run[0].rfind("update users set ", 0), 0u) << run[0];
}

// Deleting a user removes only the users row; its ascribes rows remain.
TEST_F(UserTest, DeleteLeavesTheRolesRows) {
    const std::string id = insert_user(db_.conn(), "ana", "x");
    UserPtr user = load(id);
    ASSERT_EQ(inv_user_save_roles(user.get(), "2|5", "1"), 1);
    EXPECT_EQ(inv_user_delete(user.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from users"), "0");
    EXPECT_EQ(role_rows(id), "2,5");
}

// Roles load as id and name pairs; role checks match whole names, and the id list appends to a
// buffer.
TEST_F(UserTest, RolesLoadAsIdsAndNames) {
    const std::string id = insert_user(db_.conn(), "ana", "x");
    UserPtr user = load(id);
    // A user without ascriptions loads no roles, and the call returns 0.
    EXPECT_EQ(inv_user_load_roles(user.get()), 0);
    ASSERT_EQ(inv_user_save_roles(user.get(), "3|7", "1"), 1);

    ASSERT_EQ(inv_user_load_roles(user.get()), 1);
    ASSERT_EQ(inv_user_get_roles_count(user.get()), 2);
    // The first position holds the lower id, 3.
    auto *first = static_cast<inv_role_t>(lomi_list_search_by_position(user->roles_l, 1));
    EXPECT_EQ(first->id, 3);
    EXPECT_EQ(first->description, "cashier_executive");
    EXPECT_EQ(inv_user_has_role(user.get(), "stock_executive"), 1);
    // The name must match in full: cashier_executive does not count as cashier, and a shortened
    // name matches nothing.
    EXPECT_EQ(inv_user_has_role(user.get(), "cashier"), 0); // exact names only
    EXPECT_EQ(inv_user_has_role(user.get(), "stock_exec"), 0);

    BufferPtr ids = new_buffer();
    buffer_append_string(ids.get(), "ids:");
    // Ids are appended after the existing buffer content, comma-separated, in list order.
    EXPECT_STREQ(inv_user_get_ascribed_role_ids(user.get(), ids.get()), "ids:3,7");

    // The list is not emptied first: a second load lists every role twice.
    ASSERT_EQ(inv_user_load_roles(user.get()), 1);
    EXPECT_EQ(inv_user_get_roles_count(user.get()), 4);

    // A user with no loaded roles gives null, and the buffer is left as it was.
    UserPtr without_roles(inv_user_alloc(db_.conn()));
    EXPECT_EQ(inv_user_get_ascribed_role_ids(without_roles.get(), ids.get()), nullptr);
}

// Roles are looked up by username, which is used as a literal value: an apostrophe still finds the
// right user and does not mix in another user's roles.
TEST_F(UserTest, RolesOfATrickyUserNameAreFoundLiterally) {
    const std::string quoted = insert_user(db_.conn(), "o'hara", "x");
    const std::string other = insert_user(db_.conn(), "luis", "x");
    UserPtr user = load(quoted);
    ASSERT_EQ(inv_user_save_roles(user.get(), "2", "1"), 1);
    UserPtr luis = load(other);
    ASSERT_EQ(inv_user_save_roles(luis.get(), "8", "1"), 1);

    ASSERT_EQ(inv_user_load_roles(user.get()), 1);
    EXPECT_EQ(inv_user_get_roles_count(user.get()), 1);
    EXPECT_EQ(inv_user_has_role(user.get(), "cashier"), 1);

    // A username that matches no user finds no roles, and the call returns 0.
    INV_USER_SET_USERNAME(user.get(), "x' or '1'='1");
    EXPECT_EQ(inv_user_load_roles(user.get()), 0);
}

// Saving roles deletes only this user's rows and writes the new set.
TEST_F(UserTest, SavingRolesReplacesThemAll) {
    const std::string id = insert_user(db_.conn(), "ana", "x");
    const std::string other = insert_user(db_.conn(), "luis", "x");
    UserPtr user = load(id);
    UserPtr luis = load(other);
    ASSERT_EQ(inv_user_save_roles(luis.get(), "1", "1"), 1);
    ASSERT_EQ(inv_user_save_roles(user.get(), "1|4|6", "1"), 1);
    // Saved by user 9; the earlier 1, 4 and 6 disappear, and the other user keeps role 1.
    ASSERT_EQ(inv_user_save_roles(user.get(), "2|5", "9"), 1);
    EXPECT_EQ(role_rows(id), "2,5");
    EXPECT_EQ(role_rows(other), "1");
    // Each new row is enabled and carries the last saving user, giving "19,19".
    EXPECT_EQ(
        db_.scalar("select group_concat(enable || created_by) from ascribes where user_id = " + id),
        "19,19");
}

// Role replacement runs as one unit: a failing insert undoes the delete and any earlier inserts.
TEST_F(UserTest, RolesAreReplacedAllOrNothing) {
    const std::string id = insert_user(db_.conn(), "ana", "x");
    UserPtr user = load(id);
    ASSERT_EQ(inv_user_save_roles(user.get(), "1|3", "1"), 1);

    // The delete and the first insert run, then an insert fails.
    db_.exec("create trigger refuse_disposer before insert on ascribes when new.role_id = 5 "
             "begin select raise(abort, 'refused'); end");
    EXPECT_EQ(inv_user_save_roles(user.get(), "2|5|7", "1"), 0);
    EXPECT_EQ(role_rows(id), "1,3");

    // Inside the caller's transaction the failure undoes only the roles.
    db_.exec("begin");
    db_.exec("update users set first_name = 'Kept' where id = " + id);
    EXPECT_EQ(inv_user_save_roles(user.get(), "5", "1"), 0);
    EXPECT_EQ(inv_user_save_roles(user.get(), "2", "1"), 1);
    db_.exec("commit");
    EXPECT_EQ(role_rows(id), "2");
    EXPECT_EQ(db_.scalar("select first_name from users"), "Kept");
}

// An empty list removes all of this user's roles and no other user's.
TEST_F(UserTest, AnEmptyRoleListTakesEveryRoleAway) {
    const std::string id = insert_user(db_.conn(), "ana", "x");
    const std::string other = insert_user(db_.conn(), "luis", "x");
    UserPtr user = load(id);
    UserPtr luis = load(other);
    ASSERT_EQ(inv_user_save_roles(user.get(), "1|3", "1"), 1);
    ASSERT_EQ(inv_user_save_roles(luis.get(), "2", "1"), 1);
    EXPECT_EQ(inv_user_save_roles(user.get(), "", "1"), 1);
    EXPECT_EQ(role_rows(id), "<null>") << "no role left";
    EXPECT_EQ(role_rows(other), "2") << "another user's roles stay";

    // Still all or nothing: a clearing that fails leaves the roles.
    ASSERT_EQ(inv_user_save_roles(user.get(), "4", "1"), 1);
    // The trigger blocks every delete from ascribes, so clearing fails and role 4 stays.
    db_.exec("create trigger keep_roles before delete on ascribes begin select raise(abort, "
             "'refused'); end");
    EXPECT_EQ(inv_user_save_roles(user.get(), "", "1"), 0);
    EXPECT_EQ(role_rows(id), "4");
}

// The role text must be ids joined by single pipes, with no empty pieces; unlike agent ids in
// stock takes, empty pieces are refused here.
TEST_F(UserTest, RoleTextThatIsNotAListOfIdsChangesNothing) {
    const std::string id = insert_user(db_.conn(), "ana", "x");
    UserPtr user = load(id);
    ASSERT_EQ(inv_user_save_roles(user.get(), "1|3", "1"), 1);
    // A lone pipe, doubled, leading or trailing pipes, trailing text, a non-digit or a comma
    // separator each return 0.
    for (const char *bad : {"|", "2||5", "2|", "|2", "2|5; delete from users", "2|x", "2,5"})
        EXPECT_EQ(inv_user_save_roles(user.get(), bad, "1"), 0) << bad;
    // A null list, or a saving user that is not a number, is refused as well.
    EXPECT_EQ(inv_user_save_roles(user.get(), nullptr, "1"), 0);
    EXPECT_EQ(inv_user_save_roles(user.get(), "2", "1 or 1=1"), 0);
    // Roles stay 1 and 3, and the users table is intact.
    EXPECT_EQ(role_rows(id), "1,3");
    EXPECT_EQ(db_.scalar("select count(*) from users"), "1");
}

// The full name is built once, from the first name, a comma and a space, then the last name.
TEST_F(UserTest, FullNameNeedsAFirstName) {
    UserPtr user(inv_user_alloc(db_.conn()));
    // Without a first name there is no full name.
    EXPECT_EQ(inv_user_get_transient_full_name(user.get()), nullptr);
    INV_USER_SET_FIRST_NAME(user.get(), "Ana");
    EXPECT_STREQ(inv_user_get_transient_full_name(user.get()), "Ana, ");
    INV_USER_SET_LAST_NAME(user.get(), "Quispe");
    // The cached value from the first call is returned, so a last name set later does not appear.
    EXPECT_STREQ(inv_user_get_transient_full_name(user.get()), "Ana, "); // built once
    EXPECT_EQ(inv_user_get_transient_full_name(nullptr), nullptr);
}

// Setting either cash id sets the shared flag to whether that value was non-null.
TEST_F(UserTest, CashIdsShareOneLoadedFlag) {
    UserPtr user(inv_user_alloc(db_.conn()));
    EXPECT_EQ(inv_user_transient_is_cash_loaded(user.get()), 0);
    inv_user_set_transient_cash_id(user.get(), "12");
    EXPECT_EQ(inv_user_transient_is_cash_loaded(user.get()), 1);
    // A null business cash id clears the flag even though the till id "12" is still stored.
    inv_user_set_transient_biz_cash_id(user.get(), nullptr);
    EXPECT_EQ(inv_user_transient_is_cash_loaded(user.get()), 0);
    EXPECT_STREQ(inv_user_get_transient_cash_id(user.get()), "12");
    inv_user_set_transient_biz_cash_id(user.get(), "3");
    EXPECT_STREQ(inv_user_get_transient_biz_cash_id(user.get()), "3");
    EXPECT_EQ(inv_user_transient_is_cash_loaded(user.get()), 1);
    // Setting the till id to its own current value leaves "12" readable.
    inv_user_set_transient_cash_id(user.get(), inv_user_get_transient_cash_id(user.get()));
    EXPECT_STREQ(inv_user_get_transient_cash_id(user.get()), "12");
    EXPECT_EQ(inv_user_get_transient_cash_id(nullptr), nullptr);

    inv_user_transient_set_is_pop_opened_on_another_machine(user.get(), 1);
    // Once set to 1, this flag is not reset by passing 0.
    inv_user_transient_set_is_pop_opened_on_another_machine(user.get(), 0);
    EXPECT_EQ(inv_user_transient_is_pop_opened_on_another_machine(user.get()), 1);
}

// Whether the user works on a till or on business cash depends on the role names and the
// application mode at the first query, and the choice is then kept.
TEST_F(UserTest, TillOrBusinessCashFollowsRolesAndMode) {
    struct {
        std::vector<const char *> roles;
        app_mode_enum mode;
        const char *pos;
        // Expected supervisor flag; it tests the start of role names, so supervisor_night also
        // counts.
        int supervisor;
    } const cases[] = {
        {{"cashier", "cashier_executive"}, ea_STORE, "0", 0},
        {{"cashier"}, ea_RETAILSELLER, "1", 0},
        {{"supervisor"}, ea_RETAILSELLER, "0", 1},
        {{"supervisor"}, ea_STORE, "1", 1},
        {{"supervisor"}, ea_KIOSK, "1", 1},
        {{"supervisor_night"}, ea_RETAILSELLER, "1", 1}, // the flag reads a prefix
        {{}, ea_STORE, "1", 0},
    };
    for (const auto &c : cases) {
        // The mode is set before the first query, so it is the one that decides.
        db_.app().set_mode(c.mode);
        UserPtr user(inv_user_alloc(db_.conn()));
        int id = 1;
        for (const char *role : c.roles)
            ASSERT_NE(inv_user_add_role(user.get(), id++, role), nullptr);
        EXPECT_STREQ(inv_user_get_transient_is_pos_cash_id_as_string(user.get()), c.pos);
        // The business-cash string is always the opposite of the till string: "0" gives "1", and
        // "1" gives "0".
        EXPECT_STREQ(inv_user_get_transient_is_biz_cash_id_as_string(user.get()),
                     std::string(c.pos) == "0" ? "1" : "0");
        EXPECT_EQ(inv_user_transient_is_supervisor(user.get()), c.supervisor);
        // Decided once for the record's life.
        db_.app().set_mode(c.mode == ea_RETAILSELLER ? ea_STORE : ea_RETAILSELLER);
        EXPECT_STREQ(inv_user_get_transient_is_pos_cash_id_as_string(user.get()), c.pos);
    }
    // A null user gives null for the string form and 0 for the number form.
    EXPECT_EQ(inv_user_get_transient_is_pos_cash_id_as_string(nullptr), nullptr);
    EXPECT_EQ(inv_user_get_transient_is_pos_cash_id(nullptr), 0);
}

} // namespace
