#pragma once

// A store for the tests of purchases and supplier payments: a seeded database
// (kiosk mode, business date 2024-03-01) with a cashier logged in, a supplier
// and two products, and purchases filled the way the purchase window fills
// them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "entities/buying/inv_purchase.h"
#include "entities/money/money_cents.h"
#include "operations/purchases/contr_purchase.h"
#include "operations/operations_test_support.h"

using PurchasePtr = Owned<inv_purchase_s, inv_purchase_free>;

// One line as the purchase window fills it: `quantity` units of `product_id`,
// `frontshop` of them for the shop floor and the rest for the back room.
struct purchase_line_values {
    std::string product_id;
    int quantity;
    int frontshop;
    const char *sale_price = "25.00";
    int discount_limit = 0;
};

class PurchaseStore : public testing::Test {
  protected:
    OperationsStore store_{ea_KIOSK};
    credentials_t cred_ = nullptr;
    std::string shirt_;   // a product the store has never held
    std::string trouser_; // another one

    void SetUp() override {
        cred_ = store_.log_in("ana", {"cashier"});
        exec("insert into suppliers (natural_key, corporate_name) values ('SUP-1', 'Textil SA')");
        exec(
            "insert into products (natural_key, supplier_id, name) values ('CAM-01', 1, 'Camisa')");
        shirt_ = scalar("select max(id) from products");
        exec("insert into products (natural_key, supplier_id, name) values ('PAN-01', 1, "
             "'Pantalon')");
        trouser_ = scalar("select max(id) from products");
    }

    conn_t conn() { return store_.db.conn(); }
    void exec(const std::string &sql) { store_.db.exec(sql); }
    std::string scalar(const std::string &sql) { return store_.db.scalar(sql); }
    int count(const std::string &table, const std::string &where = "1=1") {
        return store_.count(table, where);
    }

    // A new purchase of supplier 1 dated 2024-02-28, status "C", with `lines`
    // (unit cost 12.00, unit value 10.00, cost 11.80, amount 11.80 a unit).
    PurchasePtr new_purchase(std::initializer_list<purchase_line_values> lines) {
        PurchasePtr purchase(inv_purchase_alloc(conn()));
        inv_purchase_set_new_instance(purchase.get());
        INV_PURCHASE_SET_SUPPLIER_ID(purchase.get(), "1");
        INV_PURCHASE_SET_SUPPLIER_NATURAL_KEY(purchase.get(), "SUP-1");
        INV_PURCHASE_SET_TRANSACTION_DATE(purchase.get(), "2024-02-28");
        INV_PURCHASE_SET_SUPPLIER_INVOICE_CODE(purchase.get(), "F001-77");
        INV_PURCHASE_SET_TOTAL(purchase.get(), "100.00");
        INV_PURCHASE_SET_DERIVED_VAT(purchase.get(), "18.00");
        INV_PURCHASE_SET_DERIVED_TOTAL(purchase.get(), "118.00");
        INV_PURCHASE_SET_STATUS(purchase.get(), PURCHASE_STATUS_CREATED);
        for (const purchase_line_values &values : lines) {
            inv_purchase_line_t line = inv_purchase_line_alloc(conn());
            INV_PURCHASE_LINE_SET_PRODUCT_ID(line, values.product_id.c_str());
            INV_PURCHASE_LINE_SET_PRODUCT_NAME(line, "Articulo");
            INV_PURCHASE_LINE_SET_PURCHASE_QUANTITY(line, std::to_string(values.quantity).c_str());
            INV_PURCHASE_LINE_SET_UNIT_COST(line, "12.00");
            INV_PURCHASE_LINE_SET_DISCOUNT(line, "2.00");
            INV_PURCHASE_LINE_SET_PURCHASE_VALUE(line, "10.00");
            INV_PURCHASE_LINE_SET_PURCHASE_COST(line, "11.80");
            INV_PURCHASE_LINE_SET_DERIVED_VAT_PAYABLE(line, "1.80");
            INV_PURCHASE_LINE_SET_LINE_AMOUNT(line,
                                              money_format_cents(values.quantity * 1180LL).c_str());
            INV_PURCHASE_LINE_SET_RECORDED_SALE_PRICE(line, values.sale_price);
            INV_PURCHASE_LINE_SET_FRONTSHOP_QUANTITY(line,
                                                     std::to_string(values.frontshop).c_str());
            inv_purchase_line_set_transient_backroom_qty(line, values.quantity - values.frontshop);
            inv_purchase_line_set_transient_discount_limit(line, values.discount_limit);
            inv_purchase_add_line(purchase.get(), line);
        }
        return purchase;
    }

    // Saves a new purchase and gives its id ("" when it failed).
    std::string save_purchase(std::initializer_list<purchase_line_values> lines) {
        PurchasePtr purchase = new_purchase(lines);
        Err err = 0;
        if (!contr_purchase_save(purchase.get(), cred_, &err)) return "";
        return INV_PURCHASE_GET_ID(purchase.get());
    }

    // The stored purchase with its lines, its status set to "A", as the
    // purchase operations list hands it to the annulment.
    PurchasePtr purchase_to_annul(const std::string &id) {
        PurchasePtr purchase(inv_purchase_alloc(conn()));
        EXPECT_EQ(inv_purchase_load(purchase.get(), id.c_str()), 1);
        INV_PURCHASE_SET_STATUS(purchase.get(), PURCHASE_STATUS_CANCELLED);
        return purchase;
    }

    std::string spd_of(const std::string &product_id) {
        return scalar("select id from store_product_details where product_id = " + product_id);
    }
    // "shop floor/back room" of the store product.
    std::string stock(const std::string &spd_id) {
        return scalar("select frontshop_quantity || '/' || backroom_quantity from "
                      "store_product_details where id = " +
                      spd_id);
    }
    void set_stock(const std::string &spd_id, int frontshop, int backroom) {
        exec("update store_product_details set frontshop_quantity = " + std::to_string(frontshop) +
             ", backroom_quantity = " + std::to_string(backroom) + " where id = " + spd_id);
    }
    // The ledger rows of the store product in order: "type moved-fs,moved-br
    // initial-fs,initial-br>final-fs,final-br".
    std::string kardex(const std::string &spd_id) {
        return scalar("select group_concat(row, ' | ') from (select transaction_type || ' ' || "
                      "frontshop_quantity || ',' || backroom_quantity || ' ' || "
                      "initial_frontshop_quantity || ',' || initial_backroom_quantity || '>' || "
                      "final_frontshop_quantity || ',' || final_backroom_quantity as row from "
                      "kardex where store_product_detail_id = " +
                      spd_id + " order by id)");
    }

    // Everything a purchase or a supplier payment writes, to show that a
    // failed operation left the database exactly as it was.
    std::string snapshot() {
        std::string all;
        for (const char *sql :
             {"select group_concat(id || ':' || frontshop_quantity || '/' || backroom_quantity || "
              "':' || product_price || ':' || product_cost || ':' || discount_limit || ':' || "
              "enable, ' ') from store_product_details",
              "select count(*) || ':' || ifnull(max(id), 0) from kardex",
              "select count(*) from store_product_detail_envers where end_date is null",
              "select count(*) from store_product_detail_envers",
              "select group_concat(id || ':' || status || ':' || ifnull(payed_at, '-'), ' ') from "
              "purchase_documents",
              "select count(*) from purchase_document_line_items",
              "select group_concat(id || ':' || status || ':' || type, ' ') from receipts",
              "select group_concat(id || ':' || status || ':' || total || ':' || "
              "ifnull(document_id, '-'), ' ') from payments",
              "select group_concat(id || ':' || ifnull(purchase_target_document_id, '-'), ' ') "
              "from debit_notes",
              "select group_concat(id || ':' || type || ':' || status, ' ') from stock_transfers",
              "select group_concat(id || ':' || status || ':' || ifnull(target_receipt_id, '-') || "
              "':' || ifnull(source_receipt_id, '-'), ' ') from supplier_forward_payments",
              "select group_concat(id || ':' || status, ' ') from receipts_purchase_documents",
              "select group_concat(id || ':' || status, ' ') from "
              "receipts_supplier_forward_payment"})
            all += scalar(sql) + "\n";
        return all;
    }
};
