/*
 * Checks that an audit row keeps the user id, operation type and description exactly as given.
 * Tracing counts rows by exact description, so quotes, backslashes and wildcard characters are
 * taken literally.
 */
#include "operations/maintenance/contr_maintenance_audit.h"

#include "operations/operations_test_support.h"

namespace {

TEST(AuditTrail, RowIsStoredAsGivenAndTracedByExactDescription) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    // A quote, backslash, percent and underscore together would break spliced SQL or match too
    // much under a LIKE pattern.
    const char *descr = "C:\\app\\it's 100%_done.sql";
    ASSERT_EQ(contr_maintenance_save_audit_trail(db.conn(), "3", AUDIT_TRAIL_SQL_FILE, descr), 1);
    EXPECT_EQ(db.scalar("select user_id || operation_type || descr from audit_trail_ctl"),
              std::string("3E") + descr);
    EXPECT_EQ(db.scalar("select created_at is not null from audit_trail_ctl"), "1");

    // A prefix of the stored text, a bare percent, an injection string and an empty string must
    // each find nothing.
    EXPECT_EQ(contr_maintenance_get_audit_trail_trace(db.conn(), descr), 1);
    for (const char *other : {"C:\\app\\it's 100%", "%", "x' or '1'='1", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(contr_maintenance_get_audit_trail_trace(db.conn(), other), 0);
    }
}

// A user id carrying SQL text is refused with 0 and leaves the table empty.
TEST(AuditTrail, UserIdThatIsNotANumberWritesNothing) {
    TestDatabase db(TestDatabase::Contents::Seeded);
    EXPECT_EQ(contr_maintenance_save_audit_trail(db.conn(), "1); drop table users; --", "B", "x"),
              0);
    EXPECT_EQ(db.scalar("select count(*) from audit_trail_ctl"), "0");
}

} // namespace
