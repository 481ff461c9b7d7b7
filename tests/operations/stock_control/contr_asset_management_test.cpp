/*
 * Tests that saving a write-off through contr_asset_management_save_disposal takes stock out of
 * the chosen room and writes to the database against a seeded test database. The fixture adds one
 * disposal reason and two store product details, builds a new document line by line, saves it as
 * user "3" and reads the outcome back as plain strings. A stored write-off must lower the chosen
 * room's quantity line by line and add one H kardex row per line. A refused or failed one must
 * leave every table as it was, and the document still new with no ids.
 */
#include "operations/stock_control/contr_asset_management.h"

#include <gtest/gtest.h>

#include <string>

#include "entities/app_object_macros.h"
#include "entities/entity_test_support.h"
#include "support/test_database.h"

namespace {

using DisposalPtr = Owned<inv_asset_disposal_s, inv_asset_disposal_free>;

class WriteOffTest : public testing::Test {
  protected:
    void SetUp() override {
        // The error bean must be installed before any save, because a refusal records its number
        // and description there and the stock-shortage test reads it back.
        objects_set_error_bean(db_.objects(), inv_error_bean_alloc());
        db_.exec("insert into asset_disposal_reasons (id, desc1) values (2, 'Dañado')");
        // The first detail starts at 5 on the shop floor and 7 in the back room, the second at 4
        // and 1; every expected figure below is traced from these.
        jean_ = insert_spd("5", "7");
        polo_ = insert_spd("4", "1");
    }

    // Adds a product and a store-1 detail for it, and returns the detail id as text; it relies on
    // the newest row holding the largest id, and the quantities are spliced into the SQL, so they
    // must be numeric literals.
    std::string insert_spd(const char *frontshop, const char *backroom) {
        db_.exec("insert into products (name) values ('Jean')");
        db_.exec(std::string("insert into store_product_details (store_id, product_id, "
                             "frontshop_quantity, backroom_quantity) values (1, (select max(id) "
                             "from products), ") +
                 frontshop + ", " + backroom + ")");
        return db_.scalar("select max(id) from store_product_details");
    }

    // A new write-off as the window fills it, from the shop floor ("1") or
    // the back room ("0").
    DisposalPtr make_disposal(const char *frontshop_type) {
        // The id stays null until a save succeeds, which the refusal tests check.
        DisposalPtr doc(inv_asset_disposal_alloc(db_.conn()));
        inv_asset_disposal_set_new_instance(doc.get());
        INV_ASSET_DISPOSAL_SET_FRONTSHOP_TYPE(doc.get(), frontshop_type);
        INV_ASSET_DISPOSAL_SET_DATE(doc.get(), "2024-03-01");
        INV_ASSET_DISPOSAL_SET_DERIVED_TOTAL(doc.get(), "0.00");
        INV_ASSET_DISPOSAL_SET_STATUS(doc.get(), ASSET_DISPOSAL_STATUS_CREATED);
        return doc;
    }
    // Only the detail and the quantity vary; the quantity goes in as text, so values such as "2.5"
    // and "-2" reach the controller unparsed, and reason 2 is the one SetUp inserted.
    void add_line(inv_asset_disposal_t doc, const std::string &spd, const char *quantity) {
        inv_asset_disposal_line_t line = inv_asset_disposal_line_alloc(db_.conn());
        INV_ASSET_DISPOSAL_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, spd.c_str());
        INV_ASSET_DISPOSAL_LINE_SET_ASSET_DISPOSAL_REASON_ID(line, "2");
        INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_QUANTITY(line, quantity);
        INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_PRICE(line, "25.00");
        INV_ASSET_DISPOSAL_LINE_SET_PRODUCT_COST(line, "12.50");
        INV_ASSET_DISPOSAL_LINE_SET_DERIVED_VAT_PAYABLE(line, "0.00");
        INV_ASSET_DISPOSAL_LINE_SET_LINE_AMOUNT(line, "25.00");
        inv_asset_disposal_add_line(doc, line);
    }
    int save(inv_asset_disposal_t doc, Err *error = nullptr) {
        // Output is captured so the controller's diagnostics stay out of the test log; stdout is
        // kept for the refusal messages, stderr is dropped.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // User "3" and this date reappear in each kardex row as "by3" and "2024-03-01".
        const int result = contr_asset_management_save_disposal(doc, "3", "2024-03-01", error);
        stdout_ = testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        return result;
    }

    // Gives "front/back", for example "5/7" for the first detail before any save.
    std::string stock(const std::string &spd) {
        return db_.scalar("select frontshop_quantity || '/' || backroom_quantity from "
                          "store_product_details where id = " +
                          spd);
    }
    // Stock of both products and the counts of every table a write-off writes.
    std::string everything() {
        // On the seeded database this reads "5/7 4/1 0/0/0"; one document with two lines and two
        // kardex rows turns the last part into "1/2/2".
        return stock(jean_) + " " + stock(polo_) + " " +
               db_.scalar("select (select count(*) from asset_disposal_documents) || '/' || "
                          "(select count(*) from asset_disposal_line_items) || '/' || (select "
                          "count(*) from kardex)");
    }
    std::string kardex_rows() {
        // Each row reads "detail:type moved front/back initial>final date docN byU", joined by
        // spaces in id order; ifnull yields "" when kardex is empty.
        return db_.scalar(
            "select ifnull(group_concat(row, ' '), '') from (select store_product_detail_id || "
            "':' || transaction_type || ' ' || frontshop_quantity || '/' || backroom_quantity || "
            "' ' || initial_frontshop_quantity || '/' || initial_backroom_quantity || '>' || "
            "final_frontshop_quantity || '/' || final_backroom_quantity || ' ' || "
            "substr(transaction_date, 1, 10) || ' doc' || source_document_id || ' by' || "
            "created_by as row from kardex order by id)");
    }

    TestDatabase db_{TestDatabase::Contents::Seeded};
    std::string jean_;
    std::string polo_;
    std::string stdout_;
};

// Shop floor 5 minus 3 leaves 2 while the back room stays at 7; both movement columns of the row
// hold the 3 moved.
TEST_F(WriteOffTest, ShopFloorWriteOffLeavesTheRestAndWritesAnHRow) {
    DisposalPtr doc = make_disposal("1");
    add_line(doc.get(), jean_, "3");
    ASSERT_EQ(save(doc.get()), 1);
    const std::string id = INV_ASSET_DISPOSAL_GET_ID(doc.get());
    EXPECT_EQ(stock(jean_), "2/7");
    EXPECT_EQ(kardex_rows(), jean_ + ":H 3/3 5/7>2/7 2024-03-01 doc" + id + " by3");
    EXPECT_EQ(db_.scalar("select count(*) from asset_disposal_line_items where "
                         "asset_disposal_document_id = " +
                         id),
              "1");
    // The saved line keeps the id of the kardex row it wrote, so this must match the only row.
    EXPECT_EQ(std::to_string(inv_asset_disposal_line_get_transient_kardex_id(
                  inv_asset_disposal_get_line_by_position(doc.get(), 1))),
              db_.scalar("select id from kardex"));
}

// Each line sees the stock the earlier one left: 7-4=3, then 1-1=0, then the third row starts from
// 5/3 and ends at 5/0.
TEST_F(WriteOffTest, LinesApplyInTurnFromTheChosenRoom) {
    DisposalPtr doc = make_disposal("0");
    add_line(doc.get(), jean_, "4");
    add_line(doc.get(), polo_, "1");
    add_line(doc.get(), jean_, "3");
    ASSERT_EQ(save(doc.get()), 1);
    EXPECT_EQ(stock(jean_), "5/0");
    EXPECT_EQ(stock(polo_), "4/0");
    const std::string id = INV_ASSET_DISPOSAL_GET_ID(doc.get());
    EXPECT_EQ(kardex_rows(), jean_ + ":H 4/4 5/7>5/3 2024-03-01 doc" + id + " by3 " + polo_ +
                                 ":H 1/1 4/1>4/0 2024-03-01 doc" + id + " by3 " + jean_ +
                                 ":H 3/3 5/3>5/0 2024-03-01 doc" + id + " by3");
}

TEST_F(WriteOffTest, RefusedWriteOffWritesNothingAndStaysNew) {
    const std::string before = everything();
    struct Case {
        const char *name;
        const char *room;
        std::vector<std::pair<std::string, const char *>> lines;
        std::string message;
    };
    // For the second case the shop floor goes 5-3=2 before the third line asks for 3, hence ms=2;
    // an empty message means stdout is not checked.
    const std::vector<Case> cases = {
        {"short back room",
         "0",
         {{jean_, "8"}},
         "contr_asset_management_save_disposal not enough spd.id=" + jean_ + " ;qty=8:ms=7\n"},
        {"short after an earlier line",
         "1",
         {{jean_, "3"}, {polo_, "1"}, {jean_, "3"}},
         "contr_asset_management_save_disposal not enough spd.id=" + jean_ + " ;qty=3:ms=2\n"},
        {"zero after a line",
         "1",
         {{polo_, "2"}, {jean_, "0"}},
         "contr_asset_management_save_disposal qty_is_zero spd.id=" + jean_ + " ;qty=0;ms=4\n"},
        {"negative",
         "1",
         {{jean_, "-2"}},
         "contr_asset_management_save_disposal qty_is_zero spd.id=" + jean_ + " ;qty=-2;ms=0\n"},
        {"not a whole number", "1", {{jean_, "2.5"}}, ""},
        {"unknown store product", "1", {{"9999", "1"}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DisposalPtr doc = make_disposal(c.room);
        for (const auto &[spd, quantity] : c.lines)
            add_line(doc.get(), spd, quantity);
        // Every case must leave the tables unchanged, even where earlier lines were valid, so the
        // whole save is undone, not only the bad line.
        EXPECT_EQ(save(doc.get()), 0);
        if (!c.message.empty()) {
            EXPECT_EQ(stdout_, c.message);
        }
        EXPECT_EQ(everything(), before);
        // The document and its lines must look unsaved again: new instance, null ids and transient
        // kardex ids back at 0.
        EXPECT_EQ(inv_asset_disposal_is_new_instance(doc.get()), 1);
        EXPECT_EQ(INV_ASSET_DISPOSAL_ID(doc.get()), nullptr);
        for (int pos = 1; pos <= inv_asset_disposal_get_lines_count(doc.get()); ++pos) {
            inv_asset_disposal_line_t line =
                inv_asset_disposal_get_line_by_position(doc.get(), pos);
            EXPECT_EQ(INV_ASSET_DISPOSAL_LINE_ID(line), nullptr);
            EXPECT_EQ(inv_asset_disposal_line_get_transient_kardex_id(line), 0);
        }
    }
}

// The window read the stock when the product was chosen; another till sold
// some before the save. The write-off is refused with the product and the
// units its place holds now, and stores nothing.
TEST_F(WriteOffTest, WriteOffShortOfTheStockStoredNowIsRefusedWith329AndWhy) {
    // The text names the room, Tienda for "1" and Almacen for "0", with the units stored there
    // now; 6 exceeds 5 and 8 exceeds 7.
    const std::string before = everything();
    const struct {
        const char *room;
        const char *quantity;
        const char *text;
    } cases[] = {
        {"1", "6",
         "No se grabo el Retiro de Mercaderia: de Jean quedan 5 en Tienda, no alcanzan para "
         "retirar 6"},
        {"0", "8",
         "No se grabo el Retiro de Mercaderia: de Jean quedan 7 en Almacen, no alcanzan para "
         "retirar 8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        DisposalPtr doc = make_disposal(c.room);
        add_line(doc.get(), jean_, c.quantity);
        Err error = errNone;
        EXPECT_EQ(save(doc.get(), &error), 0);
        // The same number must come back both through the Err out-parameter and in the error bean.
        EXPECT_EQ(error, contrAssetDisposalErrNotEnoughStock);
        inv_error_bean_t record = objects_get_error_bean(db_.objects());
        EXPECT_EQ(inv_error_bean_get_number(record), contrAssetDisposalErrNotEnoughStock);
        EXPECT_STREQ(inv_error_bean_get_description(record), c.text);
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(WriteOffTest, FailedLedgerRowRollsBackAndARetryInsertsAfresh) {
    const std::string before = everything();
    // The trigger makes the kardex insert fail after the stock and document writes, so this checks
    // that those earlier writes roll back too.
    db_.exec("create trigger refuse_kardex before insert on kardex begin select raise(abort, "
             "'refused'); end");
    DisposalPtr doc = make_disposal("1");
    add_line(doc.get(), polo_, "1");
    add_line(doc.get(), jean_, "2");
    EXPECT_EQ(save(doc.get()), 0);
    EXPECT_EQ(everything(), before);

    db_.exec("drop trigger refuse_kardex");
    // The retry must insert from scratch: 4-1 and 5-2 give "3/7 3/1", with one document, two lines
    // and two rows, and nothing left by the failed try.
    ASSERT_EQ(save(doc.get()), 1);
    EXPECT_EQ(everything(), "3/7 3/1 1/2/2");
    EXPECT_EQ(db_.scalar("select count(*) from asset_disposal_line_items where "
                         "asset_disposal_document_id = " +
                         std::string(INV_ASSET_DISPOSAL_GET_ID(doc.get()))),
              "2");
}

TEST_F(WriteOffTest, StoredWriteOffIsNotTakenOutTwice) {
    DisposalPtr doc = make_disposal("1");
    add_line(doc.get(), jean_, "1");
    ASSERT_EQ(save(doc.get()), 1);
    const std::string once = everything();
    // A second save of a stored document returns 0 and changes nothing; the first save took 5-1=4
    // from the shop floor.
    EXPECT_EQ(save(doc.get()), 0);
    EXPECT_EQ(everything(), once);
    EXPECT_EQ(once, "4/7 4/1 1/1/1");
}

} // namespace
