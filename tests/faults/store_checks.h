/*
 * Lists the consistency rules a store database must keep, each paired with an SQL query that
 * counts the rows breaking it. The ledger rules check that kardex rows chain, per store product,
 * from one row's final quantities to the next row's initial ones, and that current stock equals
 * the latest row's final quantities. The rest check stock that never goes below zero, sales with
 * lines and one receipt of their status, payments matching totals, and unique sale receipt
 * numbers.
 */
#pragma once

// What a store must show after anything happened to it: each query counts the
// rows that break one rule, so every one must give "0".

#include <string>
#include <utility>
#include <vector>

// The vector is a function-local static, built on the first call and returned by reference on
// every call, so callers must not copy it to change it.
inline const std::vector<std::pair<const char *, const char *>> &store_rules() {
    // Each pair holds the rule's description first and its query second. The row before a ledger
    // row is the highest id below it for the same store product, so ledger order is id order.
    // Payments are compared in cents after rounding, so 10.004 and 10.00 both become 1000 and
    // match.
    static const std::vector<std::pair<const char *, const char *>> rules = {
        {"each ledger row starts where the one before it of its store product ended",
         "select count(*) from kardex k join kardex prev on prev.id = (select max(id) from kardex "
         "where store_product_detail_id = k.store_product_detail_id and id < k.id) where "
         "k.initial_frontshop_quantity <> prev.final_frontshop_quantity or "
         "k.initial_backroom_quantity <> prev.final_backroom_quantity"},
        {"the stock is the final quantity of the last ledger row",
         "select count(*) from store_product_details spd join kardex k on k.id = (select max(id) "
         "from kardex where store_product_detail_id = spd.id) where k.final_frontshop_quantity <> "
         "spd.frontshop_quantity or k.final_backroom_quantity <> spd.backroom_quantity"},
        {"no room holds fewer than zero units",
         "select count(*) from store_product_details where frontshop_quantity < 0 or "
         "backroom_quantity < 0"},
        {"each sale has lines",
         "select count(*) from sale_documents s where not exists (select 1 from "
         "sale_document_line_items where sale_document_id = s.id)"},
        {"each sale has one receipt of its status",
         "select count(*) from sale_documents s where (select count(*) from receipts r where "
         "r.type = '1' and r.document_id = s.id and r.status = s.status) <> 1"},
        {"each sale receipt belongs to a sale",
         "select count(*) from receipts r where r.type = '1' and not exists (select 1 from "
         "sale_documents where id = r.document_id)"},
        {"the payments of each sale add up to its total",
         "select count(*) from sale_documents s join receipts r on r.type = '1' and r.document_id "
         "= s.id where round(ifnull((select sum(total) from payments where receipt_id = r.id), "
         "0) * 100) <> round(s.derived_total * 100)"},
        {"each sale line has its ledger row",
         "select count(*) from sale_documents s where (select count(*) from kardex where "
         "transaction_type = 'S' and source_document_id = s.id) <> (select count(*) from "
         "sale_document_line_items where sale_document_id = s.id)"},
        {"each sale ledger row belongs to a sale",
         "select count(*) from kardex k where transaction_type = 'S' and not exists (select 1 "
         "from sale_documents where id = k.source_document_id)"},
        {"each sale line belongs to a sale",
         "select count(*) from sale_document_line_items l where not exists (select 1 from "
         "sale_documents where id = l.sale_document_id)"},
        {"no two sale receipts carry the same number",
         "select count(*) from (select number from receipts where type = '1' and number is not "
         "null group by number having count(*) > 1)"},
    };
    return rules;
}
