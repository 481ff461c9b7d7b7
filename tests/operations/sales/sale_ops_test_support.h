#pragma once

// One store for the tests of the sales counter and the stock moves: a seeded
// database (kiosk mode), a cashier logged in on this machine, customers and
// store products of store 1 with chosen shop-floor and back-room stock, and
// sales built the way the point-of-sale window builds them.

#include <gtest/gtest.h>

#include <string>

#include "entities/money/money_cents.h"
#include "entities/selling/selling_test_support.h"
#include "operations/operations_test_support.h"

class SaleStore : public ::testing::Test {
  protected:
    OperationsStore store;
    credentials_t cashier = store.log_in("caja", {"cashier"});
    conn_t conn = store.db.conn();

    std::string scalar(const std::string &sql) { return store.db.scalar(sql); }
    void exec(const std::string &sql) { store.db.exec(sql); }
    int count(const std::string &table, const std::string &where = "1=1") {
        return store.count(table, where);
    }

    // A product of store 1 with `frontshop` units on the shop floor and
    // `backroom` in the back room; gives the store product's id.
    std::string add_store_product(const std::string &name, int frontshop, int backroom,
                                  const std::string &natural_key = "") {
        exec("insert into products (name, natural_key, enable) values ('" + name + "', '" +
             natural_key + "', 1)");
        exec("insert into store_product_details (store_id, product_id, product_price, "
             "product_cost, frontshop_quantity, backroom_quantity, enable) values (1, "
             "(select max(id) from products), 10, 4, " +
             std::to_string(frontshop) + ", " + std::to_string(backroom) + ", 1)");
        return scalar("select max(id) from store_product_details");
    }
    // A customer who owes `debt` (unset: nothing) and may owe up to `limit`.
    std::string add_customer(const std::string &name, const char *debt = nullptr,
                             const char *limit = "100") {
        exec("insert into customers (name, current_debt, max_debt, note, enable) values ('" + name +
             "', " + (debt ? debt : "NULL") + ", " + limit + ", 'nota antigua', 1)");
        return scalar("select max(id) from customers");
    }

    std::string stock(const std::string &spd_id) {
        return scalar("select frontshop_quantity || '/' || backroom_quantity from "
                      "store_product_details where id = " +
                      spd_id);
    }
    // The ledger rows of a store product, oldest first: "type moved_fs/moved_br
    // initial_fs->final_fs initial_br->final_br", one per line.
    std::string kardex(const std::string &spd_id) {
        RecordsetPtr rows(recordset_alloc());
        recordset_select(
            rows.get(),
            ("select transaction_type || ' ' || frontshop_quantity || '/' || "
             "backroom_quantity || ' ' || initial_frontshop_quantity || '->' || "
             "final_frontshop_quantity || ' ' || initial_backroom_quantity || '->' "
             "|| final_backroom_quantity from kardex where store_product_detail_id = " +
             spd_id + " order by id")
                .c_str(),
            conn);
        std::string text;
        for (record_t row = recordset_first(rows.get()); row; row = recordset_movenext(rows.get()))
            text += std::string(record_column_value(row, 1)) + "\n";
        return text;
    }

    // A line of `quantity` units of store product `spd_id` at 10.00 each.
    inv_sale_line_t line(const std::string &spd_id, int quantity, int from_backroom = 0) {
        const std::string total = std::to_string(quantity * 10) + ".00";
        inv_sale_line_t line =
            make_sale_line(conn, spd_id.c_str(), "Polo", "1", "10.00", "0.00", total.c_str());
        INV_SALE_LINE_SET_PRODUCT_QUANTITY(line, std::to_string(quantity).c_str());
        INV_SALE_LINE_SET_PRODUCT_ID(line, scalar("select product_id from store_product_details "
                                                  "where id = " +
                                                  spd_id)
                                               .c_str());
        inv_sale_line_set_transient_backroom_qty_to_transfer(line, from_backroom);
        return line;
    }

    // A new sale of `customer_id` on 2024-03-01, without lines, with a new
    // receipt holding `payments` (type and total pairs) and, as the payment
    // dialog leaves it, the total they add up to.
    SalePtr new_sale(const std::string &customer_id,
                     std::initializer_list<std::pair<const char *, const char *>> payments = {
                         {DB_LUT_PAYMENT_TYPE_CASH, "10.00"}}) {
        SalePtr sale(inv_sale_alloc(conn));
        inv_sale_set_new_instance(sale.get());
        INV_SALE_SET_CUSTOMER_ID(sale.get(), customer_id.c_str());
        INV_SALE_SET_DATE(sale.get(), "2024-03-01");
        INV_SALE_SET_DERIVED_VAT(sale.get(), "0.00");
        long long total = 0;
        for (const auto &payment : payments)
            total += money_cents_or_zero(payment.second);
        INV_SALE_SET_DERIVED_TOTAL(sale.get(), money_format_cents(total).c_str());
        INV_SALE_SET_IS_CUSTOMER_CREDIT_CHARGED(sale.get(), "0");
        INV_SALE_SET_STATUS(sale.get(), SALE_STATUS_CREATED);
        ReceiptPtr receipt(inv_receipt_alloc(conn));
        inv_receipt_set_new_instance(receipt.get());
        INV_RECEIPT_SET_STATUS(receipt.get(), RECEIPT_STATUS_CREATED);
        for (const auto &[type, total] : payments)
            inv_receipt_add_payment(receipt.get(), make_payment(conn, type, total));
        inv_sale_set_receipt(sale.get(), receipt.release());
        return sale;
    }
};
