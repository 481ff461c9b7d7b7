/*
 * Maps a store product detail record onto the store_product_details table through the entity
 * record engine, using a column table and a descriptor with two hooks. After each load,
 * remember_loaded_money keeps price and cost in cents. Before each save, detect_money_changes
 * compares the current amounts with those cents and sets the change flags. price_written and
 * cost_written read those flags to decide whether an UPDATE writes the amount and its date.
 * Lookups fill SQL templates with typed values and then load the matching row. A getter caches the
 * latest consignment date, and the remaining functions are null-tolerant accessors for the
 * transient fields.
 */
#include "entities/products/inv_store_product_detail.h"

#include "entities/money/money_cents.h"
#include "entities/products/inv_product.h"
#include "foundation/records/sql_safe.h"

// Ends at "where id = " because the descriptor selects with invRS_QUERY_CONCAT, which appends the
// id to this text.
#define QUERY_FOR_SINGLE_STORE_PRODUCT_DETAIL_BY_ID                                                \
    "select id, store_id, product_id, price_date, cost_date, product_natural_key, "                \
    "product_price, product_cost, discount_limit, frontshop_quantity, backroom_quantity, "         \
    "reorder_level, reorder_quantity, enable  from store_product_details  where id = "

// PSTOREID and PPRODUCTID are placeholders that sql_fill replaces with checked integer values.
#define QUERY_FOR_SINGLE_STORE_PRODUCT_DETAIL_BY_STORE_AND_PRODUCT                                 \
    "select id, store_id, product_id, price_date, cost_date, product_natural_key, "                \
    "product_price, product_cost, discount_limit, frontshop_quantity, backroom_quantity, "         \
    "reorder_level, reorder_quantity, enable  from store_product_details  where store_id = "       \
    "PSTOREID and product_id = PPRODUCTID"

// Returns only the matching ids; the caller counts the rows and then loads by id, so the full
// column list is read once.
#define QUERY_FOR_STORE_PRODUCT_BY_ATTRIBUTES                                                      \
    "select spd.id from products prod inner join store_product_details spd on prod.id = "          \
    "spd.product_id  where spd.store_id=PSTORE and prod.supplier_id = PSUPPLIER and "              \
    "prod.natural_key = PCODE and prod.category_id = PCATEGORY and "                               \
    "prod.subcategory_id=PSUBCATEGORY and spd.product_price = PPRICE and prod.size_id = PSIZE "    \
    "and prod.color_id=PCOLOR"

// DATE() drops the time part, and ordering by doc.id descending takes the highest document id with
// status 'C' that has a line for this store product.
#define QUERY_FOR_LAST_CONSIGNING_DOC_DATE                                                         \
    "select DATE (doc.date) as Date From consigning_documents doc inner join "                     \
    "consigning_document_line_items line on doc.id = line.consigning_document_id, "                \
    "store_product_details spd Where doc.status = 'C' and line.store_product_detail_id = PID "     \
    "order by doc.id desc limit 1"

namespace {

// Downcasts the engine's base record, which is only sound for records built through
// k_spd_descriptor.
inv_store_product_detail_s *spd_of(entity_record_s *rec) {
    return static_cast<inv_store_product_detail_s *>(rec);
}
const inv_store_product_detail_s *spd_of(const entity_record_s *rec) {
    return static_cast<const inv_store_product_detail_s *>(rec);
}

// A new row writes both; a stored row only what differs from the load.
bool price_written(const entity_record_s *rec) {
    return rec->is_new_record || spd_of(rec)->transient_price_change;
}
bool cost_written(const entity_record_s *rec) {
    return rec->is_new_record || spd_of(rec)->transient_cost_change;
}

// A null column leaves the earlier value in place, so a reused record keeps the cents of its
// previous load for that amount.
void remember_loaded_money(entity_record_s *rec) {
    inv_store_product_detail_s *spd = spd_of(rec);
    if (const char *price = entity_get_data(rec, store_product_detail_product_price))
        spd->old_price_cents = money_cents_or_zero(price);
    if (const char *cost = entity_get_data(rec, store_product_detail_product_cost))
        spd->old_cost_cents = money_cents_or_zero(cost);
}

// Compared in cents, as every amount, so "10", "10.00" and "10.004" are the
// same price. The flags are never cleared: once changed, the record counts as
// changed until released.
void detect_money_changes(entity_record_s *rec) {
    // A new record needs no comparison, because price_written and cost_written already return true
    // for it.
    if (rec->is_new_record) return;
    inv_store_product_detail_s *spd = spd_of(rec);
    // For example, loaded "12.50" gives 1250; saving "12.5" keeps the flag clear, while "13" gives
    // 1300 and sets it.
    if (money_cents_or_zero(entity_get_data(rec, store_product_detail_product_price)) !=
        spd->old_price_cents)
        spd->transient_price_change = 1;
    if (money_cents_or_zero(entity_get_data(rec, store_product_detail_product_cost)) !=
        spd->old_cost_cents)
        spd->transient_cost_change = 1;
}

// Each date column uses the same predicate as its amount, so a price date moves only when the
// price is written. The insert_only columns never appear in an UPDATE, and the four audit columns
// come last.
const entity_column_s k_spd_columns[] = {
    entity_bare(store_product_detail_price_date, "price_date")
        .on(entity_source::timestamp, entity_source::timestamp)
        .when(price_written),
    entity_bare(store_product_detail_cost_date, "cost_date")
        .on(entity_source::timestamp, entity_source::timestamp)
        .when(cost_written),
    entity_bare(store_product_detail_store_id, "store_id").insert_only(),
    entity_bare(store_product_detail_product_id, "product_id").insert_only(),
    entity_text(store_product_detail_product_natural_key, "product_natural_key", ENTITY_OPTIONAL)
        .insert_only(),
    entity_bare(store_product_detail_product_price, "product_price").when(price_written),
    entity_bare(store_product_detail_product_cost, "product_cost").when(cost_written),
    entity_bare(store_product_detail_discount_limit, "discount_limit", ENTITY_OPTIONAL),
    entity_bare(store_product_detail_frontshop_quantity, "frontshop_quantity"),
    entity_bare(store_product_detail_backroom_quantity, "backroom_quantity"),
    entity_bare(store_product_detail_reorder_level, "reorder_level"),
    entity_bare(store_product_detail_reorder_quantity, "reorder_quantity", ENTITY_OPTIONAL),
    entity_bare(store_product_detail_enable, "enable"),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// delete_by_id also ends where the engine appends the id. The hooks tie the cents snapshot to load
// and the change check to save.
const entity_descriptor_s k_spd_descriptor = {
    .table = "store_product_details",
    .num_items = store_product_detail_num_items,
    .columns = k_spd_columns,
    .select_by_id = QUERY_FOR_SINGLE_STORE_PRODUCT_DETAIL_BY_ID,
    .select_mode = invRS_QUERY_CONCAT,
    .delete_by_id = "delete from store_product_details where id =",
    .save_failed = ENTITY_SAVE_FAILED,
    .after_load = remember_loaded_money,
    .before_save = detect_money_changes,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_store_product_detail, k_spd_descriptor)

int inv_store_product_detail_load(inv_store_product_detail_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_store_product_detail_save(inv_store_product_detail_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// The user id is ignored; the delete depends only on the record's id.
int inv_store_product_detail_delete(inv_store_product_detail_t rec, const char *) {
    return entity_delete(rec);
}

int inv_store_product_detail_find_by_store(inv_store_product_detail_t rec, const char *store_id,
                                           const char *product_id) {
    // A null record returns 0 before any SQL is built.
    if (!rec) return 0;
    return entity_load_sql(rec, sql_fill(QUERY_FOR_SINGLE_STORE_PRODUCT_DETAIL_BY_STORE_AND_PRODUCT,
                                         {
                                             {"PSTOREID", SQL_INTEGER, store_id},
                                             {"PPRODUCTID", SQL_INTEGER, product_id},
                                         }));
}

int inv_store_product_detail_get_product(inv_store_product_detail_t rec, inv_product_t product) {
    if (!rec || !product) return 0;
    // Loads into a product record the caller supplies, using this record's product_id column as
    // the key.
    return inv_product_load(product, INV_STORE_PRODUCT_DETAIL_PRODUCT_ID(rec));
}

int inv_store_product_detail_find_by_product_size_and_color_helper(
    inv_store_product_detail_t rec, const char *store_id, const char *supplier_id,
    const char *product_code, const char *category_id, const char *subcategory_id,
    const char *price, const char *size_id, const char *color_id) {
    if (!rec) return 0;
    const auto sql = sql_fill(QUERY_FOR_STORE_PRODUCT_BY_ATTRIBUTES,
                              {
                                  {"PSTORE", SQL_INTEGER, store_id},
                                  {"PSUPPLIER", SQL_INTEGER, supplier_id},
                                  {"PCODE", SQL_TEXT, product_code},
                                  {"PCATEGORY", SQL_INTEGER, category_id},
                                  {"PSUBCATEGORY", SQL_INTEGER, subcategory_id},
                                  {"PPRICE", SQL_DECIMAL, price},
                                  {"PSIZE", SQL_INTEGER, size_id},
                                  {"PCOLOR", SQL_INTEGER, color_id},
                              });
    // An empty result from sql_fill means a value failed its declared type, and no query is run.
    if (!sql) return 0;
    recordset_t rs = nullptr;
    // The SQL is already fully filled, so no parameter is passed for substitution.
    if (!recordset_single_select(&rs, rec->conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT))
        return 0;
    std::string id;
    // Zero rows or more than one row both count as no match, and nothing is loaded.
    const bool exactly_one = recordset_count(rs) == 1;
    if (exactly_one) {
        const char *found = record_column_value(recordset_first(rs), 1);
        // The id is copied into a string before the recordset is freed, so the load below reads no
        // recordset memory.
        id = found ? found : "";
    }
    recordset_free(rs);
    return exactly_one ? inv_store_product_detail_load(rec, id.c_str()) : 0;
}

const char *
inv_store_product_detail_get_transient_last_consigning_doc_date(inv_store_product_detail_t rec) {
    if (!rec) return nullptr;
    // Only a found date is cached; while the optional is empty, each call queries again.
    if (rec->transient_last_consigning_doc_date)
        return rec->transient_last_consigning_doc_date->c_str();
    rec->transient_last_consigning_doc_date = entity_query_value(
        rec->conn, sql_fill(QUERY_FOR_LAST_CONSIGNING_DOC_DATE,
                            {{"PID", SQL_INTEGER, INV_STORE_PRODUCT_DETAIL_ID(rec)}}));
    // The returned pointer refers to the record's cached string and stays tied to that record.
    const std::optional<std::string> &date = rec->transient_last_consigning_doc_date;
    return date ? date->c_str() : nullptr;
}

int inv_store_product_detail_get_transient_frontshop_qty(inv_store_product_detail_t rec) {
    // A null record reads as 0. The caller sets these values before a stock movement and reads
    // them back when recording it.
    return rec ? rec->transient_fs_qty : 0;
}

void inv_store_product_detail_set_transient_frontshop_qty(inv_store_product_detail_t rec, int qty) {
    if (rec) rec->transient_fs_qty = qty;
}

int inv_store_product_detail_get_transient_backroom_qty(inv_store_product_detail_t rec) {
    return rec ? rec->transient_br_qty : 0;
}

void inv_store_product_detail_set_transient_backroom_qty(inv_store_product_detail_t rec, int qty) {
    if (rec) rec->transient_br_qty = qty;
}

// Set only by detect_money_changes during a save of a stored row, so these read 0 before the first
// such save.
int inv_store_product_detail_has_price_changed(inv_store_product_detail_t rec) {
    return rec ? rec->transient_price_change : 0;
}

int inv_store_product_detail_has_cost_changed(inv_store_product_detail_t rec) {
    return rec ? rec->transient_cost_change : 0;
}

double inv_store_product_detail_get_transient_old_price(inv_store_product_detail_t rec) {
    // Converts cents to units, so 1250 becomes 12.5. A record that was never loaded reports 0.
    return rec ? static_cast<double>(rec->old_price_cents) / 100.0 : 0.0;
}
