/*
 * Inline builders that assemble unsaved sales and credit notes with fixed sample values, for the
 * selling tests to save or pass on. make_sale marks a sale new, sets its header and totals, and
 * attaches two lines built by make_sale_line. make_credit_note does the same for a credit note,
 * with one line it builds itself. The returned SalePtr and CreditNotePtr free the top-level
 * object, while each line is handed straight to an add_line call and is not held by the caller.
 */
#pragma once

// Sales and credit notes built the way the point-of-sale and devolution
// windows build them, for the selling tests.

#include <string>

#include "entities/entity_test_support.h"
#include "entities/money/money_test_support.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale.h"

using SalePtr = Owned<inv_sale_s, inv_sale_free>;
using CreditNotePtr = Owned<inv_credit_note_s, inv_credit_note_free>;

// Only store product, name, quantity, price, VAT and total vary; product 1, cost 4.00 and a zero
// discount are the same on every line.
inline inv_sale_line_t make_sale_line(conn_t conn, const char *spd_id, const char *name,
                                      const char *quantity, const char *price, const char *vat,
                                      const char *total) {
    inv_sale_line_t line = inv_sale_line_alloc(conn);
    INV_SALE_LINE_SET_STORE_PRODUCT_ID(line, spd_id);
    INV_SALE_LINE_SET_PRODUCT_ID(line, "1");
    INV_SALE_LINE_SET_PRODUCT_NAME(line, name);
    INV_SALE_LINE_SET_PRODUCT_QUANTITY(line, quantity);
    INV_SALE_LINE_SET_PRODUCT_PRICE(line, price);
    INV_SALE_LINE_SET_PRODUCT_COST(line, "4.00");
    INV_SALE_LINE_SET_ITEM_DISCOUNT(line, "0.00");
    INV_SALE_LINE_SET_DERIVED_VAT_PAYABLE(line, vat);
    INV_SALE_LINE_SET_DERIVED_TOTAL(line, total);
    return line;
}

// A new standing sale of customer `customer_id` (none when null) on
// 2024-03-01 with two lines totalling 15.00.
inline SalePtr make_sale(conn_t conn, const char *customer_id = "3") {
    SalePtr sale(inv_sale_alloc(conn));
    inv_sale_set_new_instance(sale.get());
    INV_SALE_SET_CUSTOMER_ID(sale.get(), customer_id);
    INV_SALE_SET_DATE(sale.get(), "2024-03-01");
    // The header matches its lines: VAT 1.53 + 0.76 = 2.29, and total 10.00 + 5.00 = 15.00, where
    // the first line is 2 × 5.00.
    INV_SALE_SET_DERIVED_VAT(sale.get(), "2.29");
    INV_SALE_SET_DERIVED_TOTAL(sale.get(), "15.00");
    INV_SALE_SET_STATUS(sale.get(), SALE_STATUS_CREATED);
    inv_sale_add_line(sale.get(),
                      make_sale_line(conn, "11", "Polo azul", "2", "5.00", "1.53", "10.00"));
    inv_sale_add_line(sale.get(), make_sale_line(conn, "12", "Gorra", "1", "5.00", "0.76", "5.00"));
    return sale;
}

// A new standing credit note for one returned line of sale `sale_id`.
inline CreditNotePtr make_credit_note(conn_t conn, const char *sale_id, const char *total,
                                      const char *customer_id = "3") {
    CreditNotePtr note(inv_credit_note_alloc(conn));
    inv_credit_note_set_new_instance(note.get());
    INV_CREDIT_NOTE_SET_SALE_SOURCE_DOCUMENT_ID(note.get(), sale_id);
    INV_CREDIT_NOTE_SET_CUSTOMER_ID(note.get(), customer_id);
    // The date is given as eight digits without dashes.
    INV_CREDIT_NOTE_SET_DATE(note.get(), "20240302");
    INV_CREDIT_NOTE_SET_DERIVED_VAT(note.get(), "0.76");
    INV_CREDIT_NOTE_SET_DERIVED_TOTAL(note.get(), total);
    INV_CREDIT_NOTE_SET_HAS_DEBIT_NOTES(note.get(), "0");
    INV_CREDIT_NOTE_SET_STATUS(note.get(), DEVOLUTION_STATUS_CREATED);
    inv_credit_note_line_t line = inv_credit_note_line_alloc(conn);
    INV_CREDIT_NOTE_LINE_SET_SALE_DOCUMENT_LINE_ID(line, "1");
    INV_CREDIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, "57");
    INV_CREDIT_NOTE_LINE_SET_PRODUCT_ID(line, "1");
    INV_CREDIT_NOTE_LINE_SET_PRODUCT_NAME(line, "Polo azul");
    INV_CREDIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line, "1");
    INV_CREDIT_NOTE_LINE_SET_PRODUCT_PRICE(line, total);
    INV_CREDIT_NOTE_LINE_SET_PRODUCT_COST(line, "4.00");
    INV_CREDIT_NOTE_LINE_SET_ITEM_DISCOUNT(line, "0.00");
    INV_CREDIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(line, "0.76");
    INV_CREDIT_NOTE_LINE_SET_DERIVED_TOTAL(line, total);
    inv_credit_note_add_line(note.get(), line);
    return note;
}
