// Stock transfers: typed ones confirmed at once, pending ones confirmed later;
// their ledger rows are deleted with them.

#include <gtest/gtest.h>

#include <string>

#include "entities/entity_test_support.h"
#include "entities/products/inv_store_product_detail.h"
#include "entities/stock/inv_kardex.h"
#include "entities/stock/inv_stock_transfer.h"
#include "support/test_database.h"

namespace {

using TransferPtr = Owned<inv_stock_transfer_s, inv_stock_transfer_free>;

// Fixture for stock transfers; the expected transfer id 1 and store product id 1 assume each test
// starts from empty tables.
class StockTransferTest : public DatabaseTest {
  protected:
    // Builds an unsaved transfer with only type and status set; save inserts it because it is
    // marked new.
    TransferPtr new_transfer(const char *type, const char *status) {
        TransferPtr transfer(inv_stock_transfer_alloc(db_.conn()));
        inv_stock_transfer_set_new_instance(transfer.get());
        INV_STOCK_TRANSFER_SET_TYPE(transfer.get(), type);
        INV_STOCK_TRANSFER_SET_STATUS(transfer.get(), status);
        return transfer;
    }

    // A store product with 4 on the floor and 6 in the back room, after 2
    // were moved to the floor in memory and saved.
    StoreProductPtr faced_store_product() {
        const std::string product = insert_product(db_.conn(), "Polo");
        db_.exec("insert into store_product_details (store_id, product_id, frontshop_quantity, "
                 "backroom_quantity, reorder_level) values (1, " +
                 product + ", 4, 6, 0)");
        StoreProductPtr spd = new_store_product(db_.conn());
        // Loading id 1 assumes this is the first store product row of the test.
        EXPECT_EQ(inv_store_product_detail_load(spd.get(), "1"), 1);
        // The before values are 4 on the floor and 6 in the back; the saved values become 6 and 4.
        inv_store_product_detail_set_transient_frontshop_qty(spd.get(), 4);
        inv_store_product_detail_set_transient_backroom_qty(spd.get(), 6);
        INV_STORE_PRODUCT_DETAIL_SET_FRONTSHOP_QUANTITY(spd.get(), "6");
        INV_STORE_PRODUCT_DETAIL_SET_BACKROOM_QUANTITY(spd.get(), "4");
        EXPECT_EQ(inv_store_product_detail_save(spd.get(), "1"), 1);
        return spd;
    }
};

TEST_F(StockTransferTest, TypedTransferInsertsTypeStatusAndCreationAuditOnly) {
    // The expected 'FC3-' is type F, confirmed status C and created by 3. Source id, source type,
    // updated_by and updated_at are all null, so coalesce falls through to '-'.
    TransferPtr transfer = new_transfer("F", STOCK_TRANSFER_STATUS_CONFIRMATED);
    ASSERT_EQ(inv_stock_transfer_save(transfer.get(), "3"), 1);
    EXPECT_STREQ(INV_STOCK_TRANSFER_GET_ID(transfer.get()), "1");
    EXPECT_EQ(db_.scalar("select type || status || created_by || coalesce(source_document_id, "
                         "source_document_type, updated_by, updated_at, '-') from stock_transfers"),
              "FC3-");
    EXPECT_NE(db_.scalar("select created_at from stock_transfers"), "<null>");
}

TEST_F(StockTransferTest, PendingTransferOfASaleIsConfirmedByChangingOnlyItsStatus) {
    TransferPtr transfer = new_transfer("F", STOCK_TRANSFER_STATUS_PENDANT_CONFIRMATION);
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_ID(transfer.get(), "12");
    INV_STOCK_TRANSFER_SET_SOURCE_DOCUMENT_TYPE(transfer.get(), "S");
    // A pending transfer keeps its source: status P, sale 12, type S.
    ASSERT_EQ(inv_stock_transfer_save(transfer.get(), "3"), 1);
    EXPECT_EQ(db_.scalar("select status || source_document_id || source_document_type from "
                         "stock_transfers"),
              "P12S");

    TransferPtr loaded(inv_stock_transfer_alloc(db_.conn()));
    ASSERT_EQ(inv_stock_transfer_load(loaded.get(), "1"), 1);
    EXPECT_STREQ(INV_STOCK_TRANSFER_GET_SOURCE_DOCUMENT_TYPE(loaded.get()), "S");
    INV_STOCK_TRANSFER_SET_STATUS(loaded.get(), STOCK_TRANSFER_STATUS_CONFIRMATED);
    INV_STOCK_TRANSFER_SET_TYPE(loaded.get(), "U");
    // Saving the loaded transfer with user 5 writes only the status and the update audit. The type
    // U set in memory is not stored, so 'FC512' shows type F, status C, updated by 5 and source
    // 12.
    ASSERT_EQ(inv_stock_transfer_save(loaded.get(), "5"), 1);
    EXPECT_EQ(db_.scalar("select type || status || updated_by || source_document_id from "
                         "stock_transfers"),
              "FC512");
}

TEST_F(StockTransferTest, LedgerRowOfATransferWritesTheQuantityInBothRoomsAndGoesWithIt) {
    TransferPtr transfer = new_transfer("F", STOCK_TRANSFER_STATUS_CONFIRMATED);
    ASSERT_EQ(inv_stock_transfer_save(transfer.get(), "1"), 1);
    StoreProductPtr spd = faced_store_product();
    // Writes a face row for 2 units of the transfer. '224664F1' is 2 on the floor and 2 in the
    // back, floor 4 to 6, back room 6 to 4, type F, and source 1, the same number as the
    // transfer's id.
    ASSERT_EQ(contr_consign_register_stock_movement_on_kardex_aux(
                  transfer.get(), spd.get(), 2, "1", "2024-02-01", KARDEX_TRANSACTION_TYPE_FACE),
              1);
    EXPECT_EQ(db_.scalar("select frontshop_quantity || backroom_quantity || "
                         "initial_frontshop_quantity || final_frontshop_quantity || "
                         "initial_backroom_quantity || final_backroom_quantity || transaction_type "
                         "|| source_document_id from kardex"),
              "224664F1");
    // A sale's ledger row with the same source id is not the transfer's.
    db_.exec("insert into kardex (transaction_type, source_document_id) values ('S', 1)");

    // Deleting the transfer removes its row and its F ledger row, but the hand-inserted S row with
    // the same source id stays.
    ASSERT_EQ(inv_stock_transfer_delete(transfer.get(), "1"), 1);
    EXPECT_EQ(db_.scalar("select count(*) from stock_transfers"), "0");
    EXPECT_EQ(db_.scalar("select group_concat(transaction_type) from kardex"), "S");
}

// With the trigger refusing any kardex delete, deleting the transfer returns 0 and its row is
// still there.
TEST_F(StockTransferTest, TransferWhoseLedgerRowsCannotBeDeletedStays) {
    TransferPtr transfer = new_transfer("U", STOCK_TRANSFER_STATUS_CONFIRMATED);
    ASSERT_EQ(inv_stock_transfer_save(transfer.get(), "1"), 1);
    db_.exec("create trigger keep_kardex before delete on kardex begin select raise(abort, "
             "'kept'); end");
    db_.exec("insert into kardex (transaction_type, source_document_id) values ('U', 1)");
    EXPECT_EQ(inv_stock_transfer_delete(transfer.get(), "1"), 0);
    EXPECT_EQ(db_.scalar("select count(*) from stock_transfers"), "1");
}

// The lines carried are sale lines; neither is freed by the test itself.
TEST_F(StockTransferTest, TransferOwnsTheLinesItCarries) {
    TransferPtr transfer = new_transfer("F", STOCK_TRANSFER_STATUS_CONFIRMATED);
    // Adding a null line returns null and adds nothing, so the count below is 2.
    EXPECT_EQ(inv_stock_transfer_add_line(transfer.get(), nullptr), nullptr);
    inv_sale_line_t first = inv_sale_line_alloc(db_.conn());
    inv_sale_line_t second = inv_sale_line_alloc(db_.conn());
    // The transient back-room quantity travels with the line and reads back as 3 from position 1.
    inv_sale_line_set_transient_backroom_qty_to_transfer(first, 3);
    ASSERT_NE(inv_stock_transfer_add_line(transfer.get(), first), nullptr);
    ASSERT_NE(inv_stock_transfer_add_line(transfer.get(), second), nullptr);
    EXPECT_EQ(inv_stock_transfer_get_lines_count(transfer.get()), 2);
    EXPECT_EQ(inv_stock_transfer_get_line_by_position(transfer.get(), 2), second);
    // Positions are 1-based; position 0 gives null.
    EXPECT_EQ(inv_stock_transfer_get_line_by_position(transfer.get(), 0), nullptr);
    EXPECT_EQ(inv_sale_line_get_transient_backroom_qty_to_transfer(
                  inv_stock_transfer_get_line_by_position(transfer.get(), 1)),
              3);
    // A null transfer reports 0 lines and no connection.
    EXPECT_EQ(inv_stock_transfer_get_lines_count(nullptr), 0);
    EXPECT_EQ(inv_stock_transfer_get_conn(nullptr), nullptr);
}

} // namespace
