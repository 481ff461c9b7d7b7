/*
 * Stores printer templates from files into the resources table and writes them back out to files,
 * using a seeded database and a scratch folder. Each template name keeps one row, which a later
 * store replaces. Each successful store adds one audit row with the user id and source path, while
 * a failed read or store adds none. Fetching appends the stored text to the target file.
 */
#include "operations/maintenance/contr_maintenance_templates.h"

#include "operations/operations_test_support.h"

namespace {

class TemplateTest : public ::testing::Test {
  protected:
    TestDatabase db_{TestDatabase::Contents::Seeded};
    inv_error_bean_t error_ = register_error_bean(db_);
    TempFolder folder_;
};

TEST_F(TemplateTest, StoringTwiceKeepsOneRowAndWritesTwoAuditRows) {
    // Quotes, a dollar field and a percent sign check that the text is stored verbatim.
    const std::string first = folder_.write("t1.tpl", "Ticket 'uno'\n  $sale.total\n");
    const std::string second = folder_.write("t2.tpl", "Ticket \"dos\" 100%\n");
    ASSERT_EQ(contr_maintenance_save_printer_template_file_to_database(
                  db_.conn(), TEMPLATE_NAME_PRINTER_TICKET, first.c_str(), "1"),
              1);
    ASSERT_EQ(contr_maintenance_save_printer_template_file_to_database(
                  db_.conn(), TEMPLATE_NAME_PRINTER_TICKET, second.c_str(), "2"),
              1);
    // One row of type T holding the second file's text: the second store replaced the first.
    EXPECT_EQ(db_.scalar("select count(*) || type || value from resources "
                         "where name = 'printer_ticket'"),
              "1TTicket \"dos\" 100%\n");
    // Two audit rows, each with its own user id, operation type P and source path, in store order.
    EXPECT_EQ(db_.scalar("select group_concat(user_id || operation_type || descr, '|') "
                         "from audit_trail_ctl"),
              "1P" + first + "|2P" + second);

    const std::string out = folder_.write("out.tpl", "old line\n");
    ASSERT_EQ(
        contr_maintenance_get_printer_template_file_from_database(db_.conn(), out.c_str(), "1"), 1);
    // The fetch keeps the existing line, then appends the template followed by one extra newline.
    EXPECT_EQ(read_file(out), "old line\nTicket \"dos\" 100%\n\n");
}

TEST_F(TemplateTest, EachTemplateNameHasItsOwnRow) {
    const std::string file = folder_.write("t.tpl", "abc");
    for (const char *name : {TEMPLATE_NAME_PRINTER_TICKET, TEMPLATE_NAME_CUSTOMER_PAID_TICKET})
        ASSERT_EQ(contr_maintenance_save_printer_template_file_to_database(db_.conn(), name,
                                                                           file.c_str(), "1"),
                  1);
    // Rows come back in insert order, one for each name.
    EXPECT_EQ(db_.scalar("select group_concat(name) from (select name from resources order by id)"),
              "printer_ticket,customer_paid_ticket");
}

// A missing file, a folder, a file whose read fails and a file holding a zero
// byte: each is refused with its number, and nothing is stored.
TEST_F(TemplateTest, UnreadableFileStoresNothingAndWritesNoAuditRow) {
    for (const std::string &file :
         {folder_.file("missing"), folder_.path(), std::string("/proc/self/mem"),
          folder_.write("zero.tpl", std::string("Ticket") + '\0' + " $sale.total\n")}) {
        SCOPED_TRACE(file);
        Err err = errNone;
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_maintenance_save_printer_template_file_to_database(
                      db_.conn(), TEMPLATE_NAME_PRINTER_TICKET, file.c_str(), "1", &err),
                  0);
        // The message follows an Err line and names the operation and the path that failed.
        EXPECT_NE(testing::internal::GetCapturedStderr().find(
                      "Err\ncontr_maintenance_put_template_file error reading file " + file),
                  std::string::npos);
        EXPECT_EQ(err, contrMaintenanceErrCannotReadFile);
    }
    EXPECT_EQ(db_.scalar("select count(*) from resources"), "0");
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "0");
}

TEST_F(TemplateTest, FailedStoreWritesNoAuditRow) {
    const std::string file = folder_.write("t.tpl", "abc");
    // Aborts the insert, so the store fails after the file has been read.
    db_.exec("create trigger refuse before insert on resources begin select raise(abort, 'no'); "
             "end");
    Err err = errNone;
    EXPECT_EQ(contr_maintenance_save_printer_template_file_to_database(
                  db_.conn(), TEMPLATE_NAME_PRINTER_TICKET, file.c_str(), "1", &err),
              0);
    EXPECT_EQ(err, contrMaintenanceErrStatementFailed);
    // The failure number is also left in the registered error record.
    EXPECT_EQ(inv_error_bean_get_number(error_), contrMaintenanceErrStatementFailed);
    EXPECT_EQ(db_.scalar("select count(*) from audit_trail_ctl"), "0");
}

TEST_F(TemplateTest, FetchingWithoutTemplateOrIntoAnUnopenablePathWritesNothing) {
    const std::string out = folder_.write("out.tpl", "old\n");
    Err err = errNone;
    EXPECT_EQ(contr_maintenance_get_printer_template_file_from_database(db_.conn(), out.c_str(),
                                                                        "1", &err),
              0);
    EXPECT_EQ(err, contrMaintenanceErrTemplateNotFound);
    // With no template stored, the output file is left untouched.
    EXPECT_EQ(read_file(out), "old\n");

    db_.exec("insert into resources (name, type, value) values ('printer_ticket', 'T', 'x')");
    err = errNone;
    // A template now exists, but the target folder does not, so the file cannot be opened.
    EXPECT_EQ(contr_maintenance_get_printer_template_file_from_database(
                  db_.conn(), folder_.file("no/such/folder/out.tpl").c_str(), "1", &err),
              0);
    EXPECT_EQ(err, contrMaintenanceErrCannotWriteFile);
}

} // namespace
