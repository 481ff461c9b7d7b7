/*
 * Stores stock transfers through the shared entity code and links them to their kardex rows. The
 * descriptor drives load, save and delete. Deleting first removes the kardex rows of type F or U
 * whose source document is the transfer, and only then the transfer row. Each transfer owns a list
 * of sale lines that is freed with it, and a helper writes one kardex row per store product with
 * the transfer as its source document.
 */
#include "entities/stock/inv_stock_transfer.h"

#include <string>

#include "entities/record/entity_lines.h"
#include "entities/stock/inv_kardex.h"
#include "foundation/records/sql_safe.h"

#define QUERY_FOR_SINGLE_STO                                                                       \
    "select id, type, status, source_document_id, source_document_type  FROM stock_transfers "     \
    "WHERE id = "

// The id and a semicolon are appended after the integer check, e.g. id "17" gives "...
// source_document_id =17;".
#define QUERY_FOR_STO_KARDEX_DELETION                                                              \
    "delete from kardex where transaction_type in ('F', 'U') And source_document_id ="

namespace {

// Only status is updatable; type and the source columns are written on insert alone.
const entity_column_s k_sto_columns[] = {
    entity_text(sto_type, "type").insert_only(),
    entity_text(sto_status, "status"),
    entity_bare(sto_source_document_id, "source_document_id", ENTITY_OPTIONAL).insert_only(),
    entity_text(sto_source_document_type, "source_document_type", ENTITY_OPTIONAL).insert_only(),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

const entity_descriptor_s k_sto_descriptor = {
    .table = "stock_transfers",
    .num_items = sto_num_items,
    .columns = k_sto_columns,
    .select_by_id = QUERY_FOR_SINGLE_STO,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = "delete from stock_transfers where id =",
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

// When the list is freed, it frees each sale line with inv_sale_line_free. A false return means
// the list could not be allocated.
bool inv_stock_transfer_s::allocate_children() {
    lines_l = lomi_list_alloc(entity_killer<&inv_sale_line_free>);
    return lines_l != nullptr;
}

inv_stock_transfer_s::~inv_stock_transfer_s() {
    lomi_list_free(lines_l);
}

ENTITY_RECORD_DEFINE(inv_stock_transfer, k_sto_descriptor)

int inv_stock_transfer_load(inv_stock_transfer_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_stock_transfer_save(inv_stock_transfer_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// Removes kardex rows only and leaves the in-memory line list as it is. An id that is not an
// integer is refused before it reaches the SQL text. Either that or a failed execution prints a
// diagnostic and returns 0.
int inv_stock_transfer_delete_lines(inv_stock_transfer_t rec, const char *) {
    if (!rec) return 0;
    const char *id = INV_STOCK_TRANSFER_ID(rec);
    if (!sql_is_integer(id) ||
        recordset_execute(nullptr, (std::string(QUERY_FOR_STO_KARDEX_DELETION) + id + ";").c_str(),
                          rec->conn) != 0) {
        entity_print_diagnostic(rec, ENTITY_DELETE_FAILED);
        return 0;
    }
    return 1;
}

int inv_stock_transfer_delete(inv_stock_transfer_t rec, const char *user_id) {
    if (!inv_stock_transfer_delete_lines(rec, user_id)) return 0;
    return entity_delete(rec);
}

line_e_t inv_stock_transfer_add_line(inv_stock_transfer_t rec, inv_sale_line_t line) {
    // Returns the new list element or null. Once appended, the line is freed with the transfer's
    // list.
    return rec && rec->lines_l && line ? lomi_list_insert_tail(rec->lines_l, line) : nullptr;
}

int inv_stock_transfer_get_lines_count(inv_stock_transfer_t rec) {
    return rec && rec->lines_l ? lomi_list_get_size(rec->lines_l) : 0;
}

inv_sale_line_t inv_stock_transfer_get_line_by_position(inv_stock_transfer_t rec, int position) {
    // Positions count from 1, and zero or a negative position returns null.
    if (!rec || !rec->lines_l || position <= 0) return nullptr;
    return static_cast<inv_sale_line_t>(
        lomi_list_search_by_position(rec->lines_l, static_cast<size_t>(position)));
}

int contr_consign_register_stock_movement_on_kardex_aux(inv_stock_transfer_t transfer,
                                                        inv_store_product_detail_t spd,
                                                        int quantity, const char *user_id,
                                                        const char *transaction_date,
                                                        const char *transaction_type) {
    if (!transfer || !spd) return 0;
    // The kardex row uses the transfer's connection.
    inv_kardex_t kardex = inv_kardex_alloc(transfer->conn);
    if (!kardex) return 0;
    // The date and source document are set here because inv_kardex_fill_data leaves them unset.
    // The source id is what inv_stock_transfer_delete_lines later matches.
    INV_KARDEX_SET_TRANSACTION_DATE(kardex, transaction_date);
    INV_KARDEX_SET_SOURCE_DOCUMENT_ID(kardex, INV_STOCK_TRANSFER_ID(transfer));
    // The same quantity goes into both the shop floor and back room moved columns.
    inv_kardex_fill_data(kardex, spd, quantity, quantity, transaction_type);
    // Marked new so that the save inserts the row rather than updating only its type.
    inv_kardex_set_new_instance(kardex);
    const int saved = inv_kardex_save(kardex, user_id);
    // Freed whatever the save returned.
    inv_kardex_free(kardex);
    return saved;
}
