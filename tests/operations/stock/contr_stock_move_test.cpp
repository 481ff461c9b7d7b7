// Moves typed on the stock-transfer window, the confirmation of the moves a
// sale made by itself, and the product look-ups of that window.

#include "operations/stock/contr_stock_move.h"

#include <gtest/gtest.h>

#include <cstring>

#include "entities/stock/inv_kardex.h"
#include "operations/sales/contr_sale.h"
#include "operations/sales/contr_sale_lookup.h"
#include "operations/sales/sale_ops_test_support.h"

namespace {

using TransferPtr = Owned<inv_stock_transfer_s, inv_stock_transfer_free>;

// Fixture for manual stock moves: store 1 holds Polo with 2 units on the shop floor and 6 in the
// back room, and Gorra with 5 and 1, so every test starts from stock "2/6" and "5/1". A supervisor
// is the default mover.
class StockMoveTest : public SaleStore {
  protected:
    std::string polo = add_store_product("Polo", 2, 6);
    std::string gorra = add_store_product("Gorra", 5, 1);
    CredentialsPtr supervisor = store.new_user("jefe", {"supervisor"});
    // Declared after supervisor, so by C++ member order it is read only once the supervisor
    // exists; every call to move() passes it.
    const char *user_id = credentials_get_user_id(supervisor.get());

    // A typed transfer of `type` with one line per (store product, quantity).
    TransferPtr transfer(const char *type,
                         std::initializer_list<std::pair<std::string, int>> articles) {
        // Each call gives a new unsaved transfer, so its id stays unset until a save stores it;
        // the tests check that a refused save leaves it that way.
        TransferPtr move(inv_stock_transfer_alloc(conn));
        inv_stock_transfer_set_new_instance(move.get());
        INV_STOCK_TRANSFER_SET_TYPE(move.get(), type);
        // Typed moves go in already confirmed, which is why the stored row reads "FC-" and why
        // confirming one later is refused.
        INV_STOCK_TRANSFER_SET_STATUS(move.get(), STOCK_TRANSFER_STATUS_CONFIRMATED);
        for (const auto &[spd, quantity] : articles) {
            // The line's own quantity is 0; the units to move travel in the transient transfer
            // fields set just below.
            inv_sale_line_t line = this->line(spd, 0);
            // For the type equal to KARDEX_TRANSACTION_TYPE_FACE the units are taken from the back
            // room; any other type, as U here, takes them from the shop floor. The tests' F moves
            // behave as back-room-to-floor moves: Polo 2/6 moved by 4 becomes 6/2.
            if (std::string(type) == KARDEX_TRANSACTION_TYPE_FACE)
                inv_sale_line_set_transient_backroom_qty_to_transfer(line, quantity);
            else
                inv_sale_line_set_transient_frontshop_qty_to_transfer(line, quantity);
            inv_stock_transfer_add_line(move.get(), line);
        }
        return move;
    }
    struct Moved {
        int result;
        std::string out;
    };
    // Stdout is captured because a refused move prints why; Moved.out lets the tests check that
    // text. The line count comes from the transfer itself, and the date is fixed.
    Moved move(inv_stock_transfer_t transfer) {
        testing::internal::CaptureStdout();
        const int result = contr_register_manual_stock_movement(
            transfer, inv_stock_transfer_get_lines_count(transfer), user_id, "2024-03-01");
        return {result, testing::internal::GetCapturedStdout()};
    }
};

TEST_F(StockMoveTest, TypedMovesChangeBothRoomsWithOneRowPerLine) {
    TransferPtr forward = transfer("F", {{polo, 4}, {gorra, 1}});
    ASSERT_EQ(move(forward.get()).result, 1);
    EXPECT_EQ(stock(polo), "6/2");
    EXPECT_EQ(stock(gorra), "6/0");
    // The moved quantity shows in both columns, then each room's before and after: floor 2->6,
    // back room 6->2.
    EXPECT_EQ(kardex(polo), "F 4/4 2->6 6->2\n");
    const std::string id = INV_STOCK_TRANSFER_ID(forward.get());
    // Type F, status C, and no source document, since the move was typed rather than made by a
    // sale.
    EXPECT_EQ(scalar("select type || status || ifnull(source_document_id, '-') from "
                     "stock_transfers where id = " +
                     id),
              "FC-");
    EXPECT_EQ(count("kardex", "source_document_id = " + id + " and transaction_type = 'F'"), 2);
    // Each line learns the id of the kardex row written for it; the Gorra line is second, is
    // written last, and so holds the highest id.
    EXPECT_EQ(inv_sale_line_get_transient_mv_kardex_id(
                  inv_stock_transfer_get_line_by_position(forward.get(), 2)),
              std::stoi(scalar("select max(id) from kardex")));

    // U takes from the shop floor: 6/2 moved by 6 becomes 0/8, and the floor may be emptied
    // completely.
    TransferPtr back = transfer("U", {{polo, 6}});
    ASSERT_EQ(move(back.get()).result, 1);
    EXPECT_EQ(stock(polo), "0/8");
    EXPECT_EQ(kardex(polo), "F 4/4 2->6 6->2\n"
                            "U 6/6 6->0 2->8\n");
}

// Both cases start with a valid Gorra line, so the checks show that the first line's kardex row,
// its stock change and the transfer row are all undone once the second line is refused.
TEST_F(StockMoveTest, MoveAboveTheSourceOrOfNothingRollsBackEvenTheTransfer) {
    struct Case {
        const char *what;
        const char *type;
        int first, second;
    } cases[] = {
        {"second line above the shop floor", "U", 1, 3},
        {"second line of nothing", "F", 1, 0},
    };
    for (const Case &test : cases) {
        TransferPtr refused = transfer(test.type, {{gorra, test.first}, {polo, test.second}});
        const Moved moved = move(refused.get());
        EXPECT_EQ(moved.result, 0) << test.what;
        EXPECT_EQ(count("stock_transfers"), 0) << test.what;
        EXPECT_EQ(count("kardex"), 0) << test.what;
        EXPECT_EQ(stock(polo), "2/6") << test.what;
        EXPECT_EQ(stock(gorra), "5/1") << test.what;
        // The record keeps no id, so it never points at a row that was rolled back.
        EXPECT_EQ(INV_STOCK_TRANSFER_ID(refused.get()), nullptr) << test.what;
        EXPECT_FALSE(moved.out.empty()) << test.what;
    }
}

TEST_F(StockMoveTest, RefusalMessagesNameTheLineAndTheQuantitiesRead) {
    TransferPtr short_move = transfer("U", {{polo, 3}});
    // The last figure is the source room's stock read at save time: 2 on the shop floor for this U
    // move, and 1 in the back room for the F move below.
    EXPECT_EQ(move(short_move.get()).out,
              "contr_register_manual_stock_movement not enough p.id=" +
                  scalar("select product_id from store_product_details where id = " + polo) +
                  ":spd.id=" + polo + " ;qty=3;fs=2:br=6:ms=2\n");

    // The zero line comes second, so the message names Polo even though Gorra's line was fine.
    TransferPtr zero = transfer("F", {{gorra, 1}, {polo, 0}});
    EXPECT_EQ(move(zero.get()).out,
              "contr_register_manual_stock_movement qty_is_zero p.id=" +
                  scalar("select product_id from store_product_details where id = " + polo) +
                  ":spd.id=" + polo + " ;qty=0;fs=5:br=1:ms=1\n");
}

// The window read the stock when each product was chosen; another till sold
// or moved some before the save. The move is refused with the product and the
// units its source room holds now, and stores nothing.
TEST_F(StockMoveTest, AMoveShortOfTheStockStoredNowIsRefusedWith329AndWhy) {
    const struct {
        const char *type;
        std::string spd;
        const char *name;
        int quantity;
        const char *text;
    } cases[] = {
        {"U", polo, "Polo", 3,
         "No se grabo el Movi de Mercaderia: de Polo quedan 2 en Tienda, no alcanzan para mover "
         "3"},
        {"F", gorra, "Gorra", 2,
         "No se grabo el Movi de Mercaderia: de Gorra quedan 1 en Almacen, no alcanzan para "
         "mover 2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        TransferPtr refused = transfer(c.type, {{c.spd, c.quantity}});
        // The refusal text names the product by the line's name, so Gorra's line must carry
        // "Gorra".
        INV_SALE_LINE_SET_PRODUCT_NAME(inv_stock_transfer_get_line_by_position(refused.get(), 1),
                                       c.name);
        Err err = errNone;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // Passing err makes the call report the error code as well as the error bean's number and
        // text.
        EXPECT_EQ(
            contr_register_manual_stock_movement(refused.get(), 1, user_id, "2024-03-01", &err), 0);
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        // The U message speaks of the shop floor (Tienda) and the F message of the back room
        // (Almacen), each quoting the units left in that room.
        EXPECT_EQ(err, contrStockMoveErrNotEnoughStock);
        EXPECT_EQ(store.error_number(), contrStockMoveErrNotEnoughStock);
        EXPECT_EQ(store.error_text(), c.text);
        EXPECT_EQ(count("stock_transfers"), 0);
        EXPECT_EQ(count("kardex"), 0);
        EXPECT_EQ(stock(polo), "2/6");
        EXPECT_EQ(stock(gorra), "5/1");
    }
}

TEST_F(StockMoveTest, AMoveIsConfirmedOnceAndOnlyWhileItIsPending) {
    exec("insert into customers (name) values ('Rosa')");
    SalePtr sale = new_sale(scalar("select max(id) from customers"));
    // Four units sold, two of them brought from the back room: saving moves 2 (2/6 to 4/4), then
    // sells 4, leaving 0/4.
    inv_sale_add_line(sale.get(), line(polo, 4, 2));
    inv_sale_set_stock_transfers(sale.get());
    Err err = errNone;
    ASSERT_EQ(contr_sale_save(sale.get(), cashier, &err), 1);
    // The sale's save stores its automatic move and reports the id on the sale.
    const std::string id = inv_sale_get_transient_stock_transfer_id(sale.get());
    const std::string before_kardex = kardex(polo);
    const std::string confirmed = "select type || status || source_document_type || "
                                  "ifnull(updated_by, '-') || ifnull(updated_at, '-') from "
                                  "stock_transfers where id = " +
                                  id;

    // Confirming only changes the move's row; the stock was already moved by the sale's save, so
    // the kardex and the stock stay as they were.
    EXPECT_EQ(contr_sale_confirm_automatic_stock_movement(conn, std::stoi(id), user_id, &err), 1);
    EXPECT_EQ(err, errNone);
    const std::string once = scalar(confirmed);
    // Type F, status C, source type S, then the confirming user; the timestamp after them is not
    // compared.
    EXPECT_EQ(once.substr(0, 3 + std::strlen(user_id)), std::string("FCS") + user_id);
    EXPECT_EQ(kardex(polo), before_kardex);
    EXPECT_EQ(stock(polo), "0/4");

    // Another till confirms the same move after it, and someone confirms a
    // move deleted meanwhile and a typed move (stored confirmed).
    exec("insert into stock_transfers (type, status) values ('U', 'C')");
    // A typed move is stored as C, so it can never be pending.
    const std::string typed = scalar("select max(id) from stock_transfers");
    // A cashier executive is allowed to confirm, so these refusals come from the move's state, not
    // from the role.
    CredentialsPtr other = store.new_user("jefa", {"cashier_executive"});
    struct Case {
        std::string id;
        const char *reason;
    } cases[] = {
        {id, "was confirmed already, by another user or till"},
        {"999", "is gone"},
        {typed, "was confirmed already"},
    };
    for (const Case &test : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_sale_confirm_automatic_stock_movement(
                      conn, std::stoi(test.id), credentials_get_user_id(other.get()), &err),
                  0)
            << test.id;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, contrStockMoveErrNotPending) << test.id;
        EXPECT_EQ(store.error_number(), contrStockMoveErrNotPending) << test.id;
        EXPECT_NE(store.error_text().find("the stock move with id=" + test.id + " " + test.reason),
                  std::string::npos)
            << store.error_text();
    }
    // updated_by and updated_at still belong to the first confirmation.
    EXPECT_EQ(scalar(confirmed), once) << "the second confirmation wrote nothing";
    EXPECT_EQ(kardex(polo), before_kardex);
    EXPECT_EQ(count("stock_transfers", "status = 'P'"), 0);
}

// Only a supervisor or a cashier executive moves goods or confirms a move,
// by the roles stored now: a cashier, a user whose roles were taken away
// after the login and no user at all are refused, and nothing is stored.
TEST_F(StockMoveTest, OnlyASupervisorOrACashierExecutiveMovesOrConfirms) {
    // A pending move inserted directly, which each refused user also tries to confirm.
    exec("insert into stock_transfers (type, status) values ('F', 'P')");
    const std::string pending = scalar("select max(id) from stock_transfers");
    CredentialsPtr executive = store.new_user("jefa", {"cashier_executive"});
    CredentialsPtr demoted = store.new_user("ex_jefe", {"supervisor"});
    // Removing the role rows after login shows that roles are read from the database at each call,
    // not taken from the credentials.
    exec(std::string("delete from ascribes where user_id = ") +
         credentials_get_user_id(demoted.get()));
    const char *refused[] = {credentials_get_user_id(cashier),
                             credentials_get_user_id(demoted.get()), nullptr};
    for (const char *user : refused) {
        const std::string who = user ? user : "(none)";
        TransferPtr typed = transfer("F", {{polo, 1}});
        Err err = errNone;
        testing::internal::CaptureStderr();
        EXPECT_EQ(contr_register_manual_stock_movement(typed.get(), 1, user, "2024-03-01", &err), 0)
            << who;
        EXPECT_EQ(err, contrStockMoveErrRoleRefused) << who;
        // Reset so the confirm call's code is checked on its own, not left over from the move
        // call.
        err = errNone;
        EXPECT_EQ(contr_sale_confirm_automatic_stock_movement(conn, std::stoi(pending), user, &err),
                  0)
            << who;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, contrStockMoveErrRoleRefused) << who;
        EXPECT_EQ(store.error_number(), contrStockMoveErrRoleRefused) << who;
        EXPECT_NE(store.error_text().find("only a supervisor or a cashier executive"),
                  std::string::npos)
            << store.error_text();
        EXPECT_EQ(INV_STOCK_TRANSFER_ID(typed.get()), nullptr) << who;
    }
    // Only the pending row exists: none of the refused typed moves stored a transfer.
    EXPECT_EQ(count("stock_transfers"), 1);
    EXPECT_EQ(count("kardex"), 0);
    EXPECT_EQ(stock(polo), "2/6");
    EXPECT_EQ(scalar("select status from stock_transfers"), "P");

    const char *executive_id = credentials_get_user_id(executive.get());
    TransferPtr typed = transfer("F", {{polo, 1}});
    EXPECT_EQ(contr_register_manual_stock_movement(typed.get(), 1, executive_id, "2024-03-01"), 1);
    // The executive's F move of 1 takes 2/6 to 3/5.
    EXPECT_EQ(stock(polo), "3/5");
    EXPECT_EQ(contr_sale_confirm_automatic_stock_movement(conn, std::stoi(pending), executive_id),
              1);
    EXPECT_EQ(scalar("select status from stock_transfers where id = " + pending), "C");
}

TEST_F(StockMoveTest, LookUpsFilterByTextAndChosenIdsAndTakeTheTextLiterally) {
    // Two more enabled products at 1/0 with natural keys; with Gorra disabled below, store 1 lists
    // three enabled products.
    add_store_product("Polo rayas", 1, 0, "PR-10");
    add_store_product("Camisa 100%", 1, 0, "CM-20");
    const std::string polo_product =
        scalar("select product_id from store_product_details where id = " + polo);
    exec("update store_product_details set enable = 0 where id = " + gorra);

    // chosen is a comma-separated list of product ids (not store product ids) to leave out of the
    // count.
    struct Case {
        const char *text;
        std::string chosen;
        int count;
    } cases[] = {
        {nullptr, "", 3},          // every enabled product of the store
        {"polo", "", 2},           // by name, any case
        {"pr-1", "", 1},           // by natural key
        {"polo", polo_product, 1}, // without the chosen ones
        {"100%", "", 1},           // % is a character here
        {"%", "", 1},              // only the one that holds a %
        {"' or 1=1 --", "", 0},
        {nullptr, polo_product + ", 0", 2},
    };
    for (const Case &test : cases)
        EXPECT_EQ(contr_sale_get_count_on_store_products_matches_aux(test.text, conn, "1",
                                                                     test.chosen.c_str()),
                  test.count)
            << (test.text ? test.text : "(none)") << " / " << test.chosen;

    // A single match returns the id from products, not from store_product_details.
    EXPECT_EQ(contr_sale_get_on_store_product_match_aux("rayas", conn, "1", nullptr),
              std::stoi(scalar("select id from products where name = 'Polo rayas'")));
    EXPECT_EQ(contr_sale_get_on_store_product_match_aux("nada", conn, "1", nullptr), -1);
    // A chosen list that isn't plain ids yields -1 instead of a count.
    EXPECT_EQ(contr_sale_get_count_on_store_products_matches_aux(nullptr, conn, "1", "1) or (1=1"),
              -1);
}

} // namespace
