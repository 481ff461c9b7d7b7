#pragma once

// One line of a consigned operation: how many units of one consigning line the
// operation settles or returns, at the consigning line's cost and VAT per
// unit. A settlement line carries the links to the sale lines it pays
// (inv_intrust_line_sold_t), which it saves after itself; a return line has
// none. Written once: saving a stored line writes nothing (it prints a notice)
// and succeeds.

#include <optional>
#include <string>

#include "entities/consignment/inv_intrust_line_sold.h"
#include "entities/record/entity_lines.h"
#include "entities/record/entity_record.h"
#include "foundation/list/lomi_list.h"

enum tbl_intrust_line_e {
    intrust_line_ai_id = 1,
    intrust_line_consigning_document_line_id,
    intrust_line_consigned_operation_id,
    intrust_line_product_id,
    intrust_line_store_product_detail_id,
    intrust_line_product_name,
    intrust_line_operated_quantity,
    intrust_line_consigning_cost,
    intrust_line_consigning_vat_payable,
    intrust_line_line_amount,
    intrust_line_item_note,
    intrust_line_num_items
};

struct inv_consigned_line_s : entity_record_s {
    lomi_list_t lines_l = nullptr; // inv_intrust_line_sold_t, owned
    // The consigning line as the consignment window listed it: its document's
    // date and id, its quantity and balance (billed + returned). The operations
    // compare the balance with the stored one to see a line changed meanwhile.
    std::optional<std::string> consigning_date_str;
    int consigning_doc_id = 0;
    double consigning_price = 0;
    int consigning_qty = 0;
    int consigning_blc = 0;
    int error_code = 0; // a return rejected the line for lack of stock
    int kardex_id = 0;  // the stock-ledger row a return wrote for the line
    bool allocate_children();
    ~inv_consigned_line_s() override;
};
using inv_consigned_line_t = inv_consigned_line_s *;

ENTITY_RECORD_DECLARE(inv_consigned_line);
// Loads the row, then its sale links: 1 only when the line has links (a
// return line gives 0 with its columns loaded); 0 without touching anything
// when the row's query cannot run.
int inv_consigned_line_load(inv_consigned_line_t rec, const char *id);
// New line: inserts it, then its links (the result is the links'). Stored
// line: writes nothing and gives 1.
int inv_consigned_line_save(inv_consigned_line_t rec, const char *user_id);

int inv_consigned_line_load_lines(inv_consigned_line_t rec);
// Saves every link new, tied to this line and to `operation_id`; the first
// failure stops it.
int inv_consigned_line_save_lines(inv_consigned_line_t rec, const char *user_id,
                                  const char *operation_id);
line_e_t inv_consigned_line_add_line(inv_consigned_line_t rec, inv_intrust_line_sold_t link);
int inv_consigned_line_get_lines_count(inv_consigned_line_t rec);
inv_intrust_line_sold_t inv_consigned_line_get_line_by_position(inv_consigned_line_t rec,
                                                                int position);

const char *inv_consigned_line_get_transient_consigning_date_str(inv_consigned_line_t rec);
// Stores a copy (null clears).
void inv_consigned_line_set_transient_consigning_date_str(inv_consigned_line_t rec,
                                                          const char *date);
int inv_consigned_line_get_transient_consigning_document_id(inv_consigned_line_t rec);
void inv_consigned_line_set_transient_consigning_document_id(inv_consigned_line_t rec, int id);
int inv_consigned_line_get_transient_consigning_quantity(inv_consigned_line_t rec);
void inv_consigned_line_set_transient_consigning_quantity(inv_consigned_line_t rec, int qty);
int inv_consigned_line_get_transient_consigning_balance(inv_consigned_line_t rec);
void inv_consigned_line_set_transient_consigning_balance(inv_consigned_line_t rec, int balance);
int inv_consigned_line_get_transient_error_code(inv_consigned_line_t rec);
void inv_consigned_line_set_transient_error_code(inv_consigned_line_t rec, int code);
int inv_consigned_line_get_transient_kardex_id(inv_consigned_line_t rec);
void inv_consigned_line_set_transient_kardex_id(inv_consigned_line_t rec, int id);

#define INV_CONSIGNED_LINE_ID(r) ENTITY_VALUE(inv_consigned_line, r, intrust_line_ai_id)
#define INV_CONSIGNED_LINE_GET_ID(r) ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_ai_id)
#define INV_CONSIGNED_LINE_SET_ID(r, v)                                                            \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_ai_id, v)
#define INV_CONSIGNED_LINE_CONSIGNING_DOCUMENT_LINE_ID(r)                                          \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_consigning_document_line_id)
#define INV_CONSIGNED_LINE_GET_CONSIGNING_DOCUMENT_LINE_ID(r)                                      \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_consigning_document_line_id)
#define INV_CONSIGNED_LINE_SET_CONSIGNING_DOCUMENT_LINE_ID(r, v)                                   \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_consigning_document_line_id, v)
#define INV_CONSIGNED_LINE_CONSIGNED_OPERATION_ID(r)                                               \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_consigned_operation_id)
#define INV_CONSIGNED_LINE_GET_CONSIGNED_OPERATION_ID(r)                                           \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_consigned_operation_id)
#define INV_CONSIGNED_LINE_SET_CONSIGNED_OPERATION_ID(r, v)                                        \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_consigned_operation_id, v)
#define INV_CONSIGNED_LINE_PRODUCT_ID(r)                                                           \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_product_id)
#define INV_CONSIGNED_LINE_GET_PRODUCT_ID(r)                                                       \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_product_id)
#define INV_CONSIGNED_LINE_SET_PRODUCT_ID(r, v)                                                    \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_product_id, v)
#define INV_CONSIGNED_LINE_STORE_PRODUCT_DETAIL_ID(r)                                              \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_store_product_detail_id)
#define INV_CONSIGNED_LINE_GET_STORE_PRODUCT_DETAIL_ID(r)                                          \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_store_product_detail_id)
#define INV_CONSIGNED_LINE_SET_STORE_PRODUCT_DETAIL_ID(r, v)                                       \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_store_product_detail_id, v)
#define INV_CONSIGNED_LINE_PRODUCT_NAME(r)                                                         \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_product_name)
#define INV_CONSIGNED_LINE_GET_PRODUCT_NAME(r)                                                     \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_product_name)
#define INV_CONSIGNED_LINE_SET_PRODUCT_NAME(r, v)                                                  \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_product_name, v)
#define INV_CONSIGNED_LINE_OPERATED_QUANTITY(r)                                                    \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_operated_quantity)
#define INV_CONSIGNED_LINE_GET_OPERATED_QUANTITY(r)                                                \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_operated_quantity)
#define INV_CONSIGNED_LINE_SET_OPERATED_QUANTITY(r, v)                                             \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_operated_quantity, v)
#define INV_CONSIGNED_LINE_CONSIGNING_COST(r)                                                      \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_consigning_cost)
#define INV_CONSIGNED_LINE_GET_CONSIGNING_COST(r)                                                  \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_consigning_cost)
#define INV_CONSIGNED_LINE_SET_CONSIGNING_COST(r, v)                                               \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_consigning_cost, v)
#define INV_CONSIGNED_LINE_CONSIGNING_VAT_PAYABLE(r)                                               \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_consigning_vat_payable)
#define INV_CONSIGNED_LINE_GET_CONSIGNING_VAT_PAYABLE(r)                                           \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_consigning_vat_payable)
#define INV_CONSIGNED_LINE_SET_CONSIGNING_VAT_PAYABLE(r, v)                                        \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_consigning_vat_payable, v)
#define INV_CONSIGNED_LINE_LINE_AMOUNT(r)                                                          \
    ENTITY_VALUE(inv_consigned_line, r, intrust_line_line_amount)
#define INV_CONSIGNED_LINE_GET_LINE_AMOUNT(r)                                                      \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_line_amount)
#define INV_CONSIGNED_LINE_SET_LINE_AMOUNT(r, v)                                                   \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_line_amount, v)
#define INV_CONSIGNED_LINE_ITEM_NOTE(r) ENTITY_VALUE(inv_consigned_line, r, intrust_line_item_note)
#define INV_CONSIGNED_LINE_GET_ITEM_NOTE(r)                                                        \
    ENTITY_GET_VALUE(inv_consigned_line, r, intrust_line_item_note)
#define INV_CONSIGNED_LINE_SET_ITEM_NOTE(r, v)                                                     \
    ENTITY_SET_VALUE(inv_consigned_line, r, intrust_line_item_note, v)
