/*
 * Tests the consigned-operation entity against a test database by building an operation with
 * lines, sale links and a receipt, saving it in one call, then loading it back piece by piece.
 * Helpers build records with fixed supplier, product and price values. The fixture registers the
 * business date before each test and flattens receipt payments into "type:total" strings for
 * comparison. Lines, links, receipts and debit notes handed to an operation or line are not freed
 * by the test, while top-level records sit in Owned wrappers. Further tests cover receipt and
 * main-payment arithmetic, cloning of sale links and the sold-group bean.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/buying/buying_test_support.h"
#include "entities/consignment/inv_consigned.h"
#include "entities/consignment/inv_sold_group_bean.h"
#include "support/test_database.h"

namespace {

using ConsignedPtr = Owned<inv_consigned_s, inv_consigned_free>;
using ConsignedLinePtr = Owned<inv_consigned_line_s, inv_consigned_line_free>;
using SoldLinkPtr = Owned<inv_intrust_line_sold_s, inv_intrust_line_sold_free>;
using SoldGroupPtr = Owned<inv_sold_group_bean_s, inv_sold_group_bean_free>;

// A link to `quantity` sold units of sale line `sale_line` of sale `sale`.
inv_intrust_line_sold_t make_link(conn_t conn, const char *sale_line, const char *sale,
                                  const char *quantity) {
    inv_intrust_line_sold_t link = inv_intrust_line_sold_alloc(conn);
    INV_INTRUST_LINE_SOLD_SET_SALE_DOCUMENT_LINE_ID(link, sale_line);
    INV_INTRUST_LINE_SOLD_SET_SALE_DOCUMENT_ID(link, sale);
    INV_INTRUST_LINE_SOLD_SET_QUANTITY(link, quantity);
    // The link starts as created, which the save stores as "C" in the link table, as the first
    // test checks.
    INV_INTRUST_LINE_SOLD_SET_STATUS(link, INTRUST_STATUS_CREATED);
    return link;
}

// A line operating `quantity` units of consigning line `consigning_line`.
inv_consigned_line_t make_line(conn_t conn, const char *consigning_line, const char *quantity) {
    inv_consigned_line_t line = inv_consigned_line_alloc(conn);
    INV_CONSIGNED_LINE_SET_CONSIGNING_DOCUMENT_LINE_ID(line, consigning_line);
    // Product, store product and money fields are fixed, so only the consigning line and quantity
    // vary between callers. The apostrophe in the name checks that quoted text survives a save and
    // a load.
    INV_CONSIGNED_LINE_SET_PRODUCT_ID(line, "11");
    INV_CONSIGNED_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, "21");
    INV_CONSIGNED_LINE_SET_PRODUCT_NAME(line, "POL/Polos/Azul/M/Polo 'pique'");
    INV_CONSIGNED_LINE_SET_OPERATED_QUANTITY(line, quantity);
    INV_CONSIGNED_LINE_SET_CONSIGNING_COST(line, "10.00");
    INV_CONSIGNED_LINE_SET_CONSIGNING_VAT_PAYABLE(line, "1.80");
    INV_CONSIGNED_LINE_SET_LINE_AMOUNT(line, "23.60");
    return line;
}

// A new operation of supplier 4 over March 2024.
ConsignedPtr make_operation(conn_t conn, const char *type, const char *derived_total = "150.00",
                            const char *debit_notes_total = "0.00") {
    ConsignedPtr op(inv_consigned_alloc(conn));
    // Marks the record new so the first save inserts it. After a successful save the flag reads 0
    // and later saves update the row.
    inv_consigned_set_new_instance(op.get());
    INV_CONSIGNED_SET_SUPPLIER_ID(op.get(), "4");
    INV_CONSIGNED_SET_DATE(op.get(), kBusinessDate);
    INV_CONSIGNED_SET_BEGIN_POINT(op.get(), "2024-03-01");
    INV_CONSIGNED_SET_END_POINT(op.get(), "2024-03-31");
    INV_CONSIGNED_SET_DERIVED_VAT(op.get(), "0");
    // The defaults of 150.00 derived total and 0.00 debit notes give a main payment of the whole
    // 150.00; the payment cases override both.
    INV_CONSIGNED_SET_DERIVED_TOTAL(op.get(), derived_total);
    INV_CONSIGNED_SET_DEBIT_NOTES_TOTAL(op.get(), debit_notes_total);
    INV_CONSIGNED_SET_HAS_CREDIT_NOTE_LINES(op.get(), "0");
    INV_CONSIGNED_SET_STATUS(op.get(), CONSIGNED_OPERATION_STATUS_CREATED);
    INV_CONSIGNED_SET_TYPE(op.get(), type);
    return op;
}

class ConsignedTest : public DatabaseTest {
  protected:
    // Registers the business date in the test database before each test; the rows saved in these
    // tests carry 2024-03-15.
    void SetUp() override { register_business_date(db_); }

    // Payments of the operation's receipt as "type:total", in order.
    static std::vector<std::string> payments(inv_consigned_t op) {
        std::vector<std::string> shown;
        inv_receipt_t receipt = inv_consigned_get_receipt(op);
        // Receipt positions are 1-based, running from 1 up to the payment count inclusive.
        for (int pos = 1; pos <= inv_receipt_get_payments_count(receipt); ++pos) {
            inv_payment_t payment = inv_receipt_get_payment_by_position(receipt, pos);
            // Totals appear exactly as the receipt holds them: "-150.00" on an unsaved receipt but
            // "-150" after a reload, because the database gives numbers back without trailing
            // zeros.
            shown.push_back(std::string(INV_PAYMENT_GET_TYPE(payment)) + ":" +
                            INV_PAYMENT_GET_TOTAL(payment));
        }
        return shown;
    }

    // A saved settlement with two lines, the first paying two sale lines.
    ConsignedPtr saved_settlement() {
        ConsignedPtr op = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_ISSUE);
        INV_CONSIGNED_SET_REFERENCE(op.get(), "LIQ-03 'marzo'");
        inv_consigned_line_t first = make_line(db_.conn(), "31", "2");
        inv_consigned_line_add_line(first, make_link(db_.conn(), "51", "61", "1"));
        inv_consigned_line_add_line(first, make_link(db_.conn(), "52", "62", "1"));
        inv_consigned_add_line(op.get(), first);
        inv_consigned_add_line(op.get(), make_line(db_.conn(), "32", "1"));
        // The receipt holds one payment of type 1 for -150.00, matching the default derived total
        // of 150.00.
        inv_consigned_set_receipt(op.get(), make_document_receipt(db_.conn(), "1", "-150.00"));
        // User "3" is stored as created_by on the operation row.
        EXPECT_EQ(inv_consigned_save(op.get(), "3"), 1);
        return op;
    }
};

TEST_F(ConsignedTest, SettlementIsSavedWithItsLinesLinksAndReceipt) {
    ConsignedPtr op = saved_settlement();
    EXPECT_EQ(inv_consigned_is_new_instance(op.get()), 0);
    const std::string id = INV_CONSIGNED_GET_ID(op.get());
    EXPECT_EQ(db_.scalar("select substr(date, 1, 10) || '|' || substr(begin_point, 1, 10) || '|' "
                         "|| substr(end_point, 1, 10) || '|' || reference || '|' || ifnull(note, "
                         "'null') || '|' || type || '|' || created_by from consigned_operations "
                         "where id = " +
                         id),
              "2024-03-15|2024-03-01|2024-03-31|LIQ-03 'marzo'|null|I|3");
    EXPECT_EQ(db_.scalar("select count(*) from consigned_operation_line_items where "
                         "consigned_operation_id = " +
                         id),
              "2");
    const std::string first_line =
        INV_CONSIGNED_LINE_GET_ID(inv_consigned_get_line_by_position(op.get(), 1));
    // Each link row ties its sale line to the saved line's id and the operation's id, both
    // assigned only by the save, and carries status C.
    EXPECT_EQ(db_.scalar("select group_concat(sale_document_line_id || ':' || "
                         "consigned_operation_line_id || ':' || consigned_operation_id || ':' || "
                         "status, ' ') from sale_docli_consigned_operli"),
              "51:" + first_line + ":" + id + ":C 52:" + first_line + ":" + id + ":C");
    // The receipt row takes type 5, the operation's supplier 4 as person, and the operation id as
    // document id.
    EXPECT_EQ(db_.scalar("select type || '|' || person_id || '|' || document_id || '|' || "
                         "substr(date, 1, 10) || "
                         "'|' || status from receipts"),
              "5|4|" + id + "|2024-03-15|C");

    ConsignedPtr loaded(inv_consigned_alloc(db_.conn()));
    ASSERT_EQ(inv_consigned_load(loaded.get(), id.c_str()), 1);
    EXPECT_STREQ(INV_CONSIGNED_GET_REFERENCE(loaded.get()), "LIQ-03 'marzo'");
    // The derived total is compared in cents, so 150.00 gives 15000.
    EXPECT_EQ(money_cents_or_zero(INV_CONSIGNED_DERIVED_TOTAL(loaded.get())), 15000);
    ASSERT_EQ(inv_consigned_get_lines_count(loaded.get()), 2);
    inv_consigned_line_t line = inv_consigned_get_line_by_position(loaded.get(), 1);
    EXPECT_STREQ(INV_CONSIGNED_LINE_GET_PRODUCT_NAME(line), "POL/Polos/Azul/M/Polo 'pique'");
    ASSERT_EQ(inv_consigned_line_get_lines_count(line), 2);
    EXPECT_STREQ(INV_INTRUST_LINE_SOLD_GET_SALE_DOCUMENT_ID(
                     inv_consigned_line_get_line_by_position(line, 2)),
                 "62");
    // Loading the operation does not bring its receipt, which stays null until load_receipt runs.
    EXPECT_EQ(inv_consigned_get_receipt(loaded.get()), nullptr);
    ASSERT_EQ(inv_consigned_load_receipt(loaded.get()), 1);
    EXPECT_EQ(payments(loaded.get()), std::vector<std::string>{"1:-150"});
}

TEST_F(ConsignedTest, OperationWithoutReceiptIsNoLongerNewOnceSaved) {
    ConsignedPtr op = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_RETURN);
    inv_consigned_add_line(op.get(), make_line(db_.conn(), "31", "3"));
    ASSERT_EQ(inv_consigned_save(op.get(), "3"), 1);
    EXPECT_EQ(inv_consigned_is_new_instance(op.get()), 0);

    // A second save updates the stored row instead of inserting the return again.
    INV_CONSIGNED_SET_STATUS(op.get(), "A");
    INV_CONSIGNED_SET_DERIVED_TOTAL(op.get(), "1.00");
    ASSERT_EQ(inv_consigned_save(op.get(), "5"), 1);
    // The update writes status and updated_by but not the derived total, which still reads 150.
    // The row count stays 1 and no line or receipt is added.
    EXPECT_EQ(db_.scalar("select count(*) || '|' || status || '|' || derived_total || '|' || "
                         "updated_by from consigned_operations"),
              "1|A|150|5");
    EXPECT_EQ(db_.scalar("select count(*) from consigned_operation_line_items"), "1");
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0");

    // Its lines load, each without sale links.
    ConsignedPtr loaded(inv_consigned_alloc(db_.conn()));
    ASSERT_EQ(inv_consigned_load(loaded.get(), INV_CONSIGNED_ID(op.get())), 1);
    inv_consigned_line_t line = inv_consigned_get_line_by_position(loaded.get(), 1);
    ConsignedLinePtr reloaded(inv_consigned_line_alloc(db_.conn()));
    // The single-line load returns 0 for a line with no sale links, yet still fills the line's
    // columns, as the operated quantity shows.
    EXPECT_EQ(inv_consigned_line_load(reloaded.get(), INV_CONSIGNED_LINE_ID(line)), 0);
    EXPECT_STREQ(INV_CONSIGNED_LINE_GET_OPERATED_QUANTITY(reloaded.get()), "3");
}

TEST_F(ConsignedTest, CreditNoteLinesDecideTheLoadResultWhenTheOperationHasThem) {
    ConsignedPtr op = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_ISSUE);
    // With this flag set, load also reads the operation's credit-note lines, and its result
    // depends on finding any.
    INV_CONSIGNED_SET_HAS_CREDIT_NOTE_LINES(op.get(), "1");
    inv_consigned_add_line(op.get(), make_line(db_.conn(), "31", "2"));
    ASSERT_EQ(inv_consigned_save(op.get(), "3"), 1);
    const std::string id = INV_CONSIGNED_GET_ID(op.get());

    ConsignedPtr loaded(inv_consigned_alloc(db_.conn()));
    // With no credit-note lines yet, the load returns 0 even though the columns and the one line
    // were read.
    EXPECT_EQ(inv_consigned_load(loaded.get(), id.c_str()), 0);
    EXPECT_EQ(inv_consigned_get_lines_count(loaded.get()), 1);
    EXPECT_STREQ(INV_CONSIGNED_GET_TYPE(loaded.get()), "I");

    // Two rows belong to this operation and one to no operation. Only the two are picked up, in
    // insertion order.
    db_.exec("insert into credit_note_line_items (credit_note_id, consigned_operation_id, "
             "product_name, product_quantity) values (8, " +
             id + ", 'Polo', 1), (9, " + id + ", 'Camisa', 2), (9, null, 'Otro', 1)");
    ASSERT_EQ(inv_consigned_load(loaded.get(), id.c_str()), 1);
    ASSERT_EQ(inv_consigned_get_unnoticed_credit_notes_count(loaded.get()), 2);
    EXPECT_STREQ(INV_CREDIT_NOTE_LINE_GET_PRODUCT_NAME(
                     inv_consigned_get_unnoticed_credit_note_line_by_position(loaded.get(), 2)),
                 "Camisa");

    // Without the flag the credit-note lines are not read.
    db_.exec("update consigned_operations set has_credit_note_lines = 0");
    ConsignedPtr plain(inv_consigned_alloc(db_.conn()));
    EXPECT_EQ(inv_consigned_load(plain.get(), id.c_str()), 1);
    EXPECT_EQ(inv_consigned_get_unnoticed_credit_notes_count(plain.get()), 0);
}

TEST_F(ConsignedTest, ReceiptLoadReportsAMissingReceiptAndAStatementThatCannotRun) {
    ConsignedPtr op = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_RETURN);
    ASSERT_EQ(inv_consigned_save(op.get(), "3"), 1);
    // The missing-receipt case writes a two-line message to stderr, which is captured and compared
    // exactly.
    testing::internal::CaptureStderr();
    EXPECT_EQ(inv_consigned_load_receipt(op.get()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Err\ninv_consigned_load_receipt receipt id not found on DB\n");

    inv_receipt_t kept = make_document_receipt(db_.conn(), "1", "-1.00");
    inv_consigned_set_receipt(op.get(), kept);
    // Renaming the table makes the receipt query fail. load_receipt then returns 0 and keeps the
    // receipt already set.
    db_.exec("alter table receipts rename to moved_receipts");
    EXPECT_EQ(inv_consigned_load_receipt(op.get()), 0);
    EXPECT_EQ(inv_consigned_get_receipt(op.get()), kept);

    ConsignedPtr unsaved = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_RETURN);
    // An operation never saved has no id, so load_receipt returns 0.
    EXPECT_EQ(inv_consigned_load_receipt(unsaved.get()), 0);
}

TEST_F(ConsignedTest, FailedReceiptOrLinkFailsTheSave) {
    ConsignedPtr op = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_ISSUE);
    inv_consigned_add_line(op.get(), make_line(db_.conn(), "31", "2"));
    inv_receipt_t receipt = make_document_receipt(db_.conn(), "1", "-150.00");
    // A receipt without a cash id cannot be stored, which fails the whole save.
    INV_RECEIPT_SET_CASH_ID(receipt, nullptr);
    inv_consigned_set_receipt(op.get(), receipt);
    EXPECT_EQ(inv_consigned_save(op.get(), "3"), 0); // the operation's transaction rolls back
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0");

    // Starts the next case from empty operation tables.
    db_.exec("delete from consigned_operations; delete from consigned_operation_line_items");
    ConsignedPtr broken = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_ISSUE);
    inv_consigned_line_t line = make_line(db_.conn(), "31", "2");
    // The first link has no quantity, so writing it fails.
    inv_consigned_line_add_line(line, make_link(db_.conn(), "51", "61", nullptr));
    inv_consigned_line_add_line(line, make_link(db_.conn(), "52", "62", "1"));
    inv_consigned_add_line(broken.get(), line);
    inv_consigned_add_line(broken.get(), make_line(db_.conn(), "32", "1"));
    inv_consigned_set_receipt(broken.get(), make_document_receipt(db_.conn(), "1", "-150.00"));
    EXPECT_EQ(inv_consigned_save(broken.get(), "3"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from sale_docli_consigned_operli"), "0");
    // The first line's row stays, but none of its links, the second line or the receipt are
    // written, so the failure stops everything after it.
    EXPECT_EQ(db_.scalar("select count(*) from consigned_operation_line_items"), "1");
    EXPECT_EQ(db_.scalar("select count(*) from receipts"), "0");

    // The line already has an id, so saving it again takes the update path, which only prints a
    // notice to stdout.
    testing::internal::CaptureStdout();
    EXPECT_EQ(inv_consigned_line_save(line, "3"), 1); // stored: nothing is written
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "consigned line has no update options\n");
}

TEST_F(ConsignedTest, AppliedDebitNotesArePaidBackOnTheReceipt) {
    // The first note carries one line and the second none; both are saved so they have ids.
    DebitNotePtr with_lines = make_debit_note(db_.conn(), "1", "12.50");
    inv_debit_note_add_line(with_lines.get(), make_debit_note_line(db_.conn(), "21", "1"));
    ASSERT_EQ(inv_debit_note_save(with_lines.get(), "3"), 1);
    DebitNotePtr without_lines = make_debit_note(db_.conn(), "1", "3.00");
    ASSERT_EQ(inv_debit_note_save(without_lines.get(), "3"), 1);
    const std::string paid_id = INV_DEBIT_NOTE_GET_ID(with_lines.get());

    ConsignedPtr op = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_ISSUE);
    // release hands each note to the operation and takes it out of the wrapper, so it is not freed
    // twice.
    inv_consigned_add_reversed_debit_note(op.get(), with_lines.release());
    inv_consigned_add_reversed_debit_note(op.get(), without_lines.release());
    inv_consigned_fill_debit_notes_payments_for_reverse(op.get()); // no receipt: nothing
    ASSERT_EQ(inv_consigned_get_reverse_debit_notes_count(op.get()), 2);

    inv_consigned_set_receipt(op.get(), make_document_receipt(db_.conn(), "2", "-1.00"));
    // Only the note with lines gets a payment, type 7 for minus its 12.50 total, appended after
    // the existing one. The 3.00 note without lines adds nothing.
    inv_consigned_fill_debit_notes_payments_for_reverse(op.get());
    EXPECT_EQ(payments(op.get()), (std::vector<std::string>{"2:-1.00", "7:-12.50"}));
    inv_payment_t payment = inv_receipt_get_last_payment(inv_consigned_get_receipt(op.get()));
    // The reversing payment refers to the paid note's id.
    EXPECT_STREQ(INV_PAYMENT_GET_DOCUMENT_ID(payment), paid_id.c_str());
}

TEST_F(ConsignedTest, MainPaymentIsWhatRemainsAfterTheDebitNotes) {
    // Each case fixes the two totals and whether a reversed debit note is attached. The expected
    // payments follow a receipt that already holds "2:-1.00".
    struct Case {
        const char *name;
        const char *derived_total, *debit_notes_total;
        bool with_debit_note;
        std::vector<std::string> payments; // after a standing "2:-1.00"
    } const cases[] = {
        {"no debit notes: the whole total, appended",
         "150.00",
         "0.00",
         false,
         {"2:-1.00", "1:-150.00"}},
        {"the total as the database gives it back",
         "150.5",
         "0.00",
         false,
         {"2:-1.00", "1:-150.50"}},
        {"debit notes: the difference, first", "150.00", "30.25", true, {"1:-119.75", "2:-1.00"}},
        {"debit notes equal to the total: no payment", "150.00", "150.00", true, {"2:-1.00"}},
        {"debit notes above the total: no payment", "150.00", "200.00", true, {"2:-1.00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The main payment is derived total minus debit notes total, stored negative: 150.00 -
        // 30.25 = 119.75 gives -119.75. With a debit note it goes first and without one it is
        // appended. A difference of zero or less adds no payment.
        ConsignedPtr op = make_operation(db_.conn(), CONSIGNED_OPERATION_TYPE_ISSUE,
                                         c.derived_total, c.debit_notes_total);
        if (c.with_debit_note)
            inv_consigned_add_reversed_debit_note(op.get(), inv_debit_note_alloc(db_.conn()));
        inv_consigned_insert_main_payment(op.get()); // no receipt: nothing
        inv_consigned_set_receipt(op.get(), make_document_receipt(db_.conn(), "2", "-1.00"));
        inv_consigned_insert_main_payment(op.get());
        EXPECT_EQ(payments(op.get()), c.payments);
    }
}

TEST_F(ConsignedTest, SoldLinksAreClonedWholeAndChangeOnlyTheirStatus) {
    SoldLinkPtr link(make_link(db_.conn(), "51", "61", "2"));
    // The link is marked new and saved so that the clone has a stored row and id to copy.
    inv_intrust_line_sold_set_new_instance(link.get());
    INV_INTRUST_LINE_SOLD_SET_CONSIGNED_OPERATION_LINE_ID(link.get(), "7");
    INV_INTRUST_LINE_SOLD_SET_CONSIGNED_OPERATION_ID(link.get(), "8");
    inv_intrust_line_sold_set_applied_qty(link.get(), 1);
    ASSERT_EQ(inv_intrust_line_sold_save(link.get(), "3"), 1);

    // The clone copies every data column and the applied quantity and is not marked new, so saving
    // it updates the source's row.
    SoldLinkPtr copy(inv_intrust_line_sold_clone(link.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(inv_intrust_line_sold_is_new_instance(copy.get()), 0);
    EXPECT_EQ(inv_intrust_line_sold_get_applied_qty(copy.get()), 1);
    // Columns run from intrust_line_sold_ai_id up to intrust_line_sold_num_items, exclusive.
    for (int column = intrust_line_sold_ai_id; column < intrust_line_sold_num_items; ++column)
        EXPECT_STREQ(inv_intrust_line_sold_get_data(copy.get(), column),
                     inv_intrust_line_sold_get_data(link.get(), column));
    EXPECT_EQ(inv_intrust_line_sold_clone(nullptr), nullptr);

    INV_INTRUST_LINE_SOLD_SET_STATUS(copy.get(), "A");
    INV_INTRUST_LINE_SOLD_SET_QUANTITY(copy.get(), "9");
    // Saving the clone updates the row with the shared id. Status becomes A but quantity stays 2,
    // so the update writes the status and not the quantity.
    ASSERT_EQ(inv_intrust_line_sold_save(copy.get(), "3"), 1);
    SoldLinkPtr loaded(inv_intrust_line_sold_alloc(db_.conn()));
    ASSERT_EQ(inv_intrust_line_sold_load(loaded.get(), INV_INTRUST_LINE_SOLD_ID(link.get())), 1);
    EXPECT_STREQ(INV_INTRUST_LINE_SOLD_GET_STATUS(loaded.get()), "A");
    EXPECT_STREQ(INV_INTRUST_LINE_SOLD_GET_QUANTITY(loaded.get()), "2");
}

TEST_F(ConsignedTest, SoldGroupKeepsItsLinksAndItsOwnStoreProductId) {
    SoldGroupPtr group(inv_sold_group_bean_alloc(db_.conn()));
    ASSERT_NE(group, nullptr);
    std::string spd = "21";
    // The setter keeps its own copy: changing the source string afterwards still leaves "21".
    inv_sold_group_bean_set_store_product_detail_id(group.get(), spd.c_str());
    spd = "99";
    EXPECT_STREQ(inv_sold_group_bean_get_store_product_detail_id(group.get()), "21");
    // Passing null clears the value. The next call, on a null group, is accepted.
    inv_sold_group_bean_set_store_product_detail_id(group.get(), nullptr);
    EXPECT_EQ(inv_sold_group_bean_get_store_product_detail_id(group.get()), nullptr);
    inv_sold_group_bean_set_store_product_detail_id(nullptr, "21");

    inv_intrust_line_sold_t link = make_link(db_.conn(), "51", "61", "2");
    ASSERT_NE(inv_sold_group_bean_add_line(group.get(), link), nullptr);
    // add_line returns non-null for a link and null for a null link.
    EXPECT_EQ(inv_sold_group_bean_add_line(group.get(), nullptr), nullptr);
    EXPECT_EQ(inv_sold_group_bean_get_line_by_position(group.get(), 1), link);
    // Positions are 1-based, and position 0 gives null.
    EXPECT_EQ(inv_sold_group_bean_get_line_by_position(group.get(), 0), nullptr);
    inv_sold_group_bean_set_qty_sum(group.get(), 2);
    EXPECT_EQ(inv_sold_group_bean_get_qty_sum(group.get()), 2);
    EXPECT_EQ(inv_sold_group_bean_get_conn(group.get()), db_.conn());
    // free accepts null.
    inv_sold_group_bean_free(nullptr);
}

} // namespace
