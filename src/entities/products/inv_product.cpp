/*
 * Maps the product record onto the products table and adds what the descriptor alone does not
 * give: labels read through a join, two duplicate checks, a code formatter and two transient
 * fields. After a load, the after_load hook counts consignment lines when the consigned flag is
 * non-zero and keeps the answer in transient_has_consigning_lines. The after_data_free hook
 * empties the labels, and the destructor frees the transient store product detail. Queries are
 * filled by sql_fill and counted by entity_query_count.
 */
#include "entities/products/inv_product.h"

#include <cstdlib>
#include <string>

#include "foundation/records/sql_safe.h"

#define QUERY_FOR_SINGLE_PRODUCT_BY_ID                                                             \
    "select id, natural_key, supplier_id, name, description, color_id, supplier_product_code, "    \
    "supplier_product_size, category_id, subcategory_id, segment_id, size_id, season_id, "         \
    "weave_id, material_id, note, consigned, enable, created_by, updated_by, created_at, "         \
    "updated_at  from products where id = PID"

#define QUERY_FOR_SINGLE_PRODUCT_BY_NK                                                             \
    "select id, natural_key, supplier_id, name, description, color_id, supplier_product_code, "    \
    "supplier_product_size, category_id, subcategory_id, segment_id, size_id, season_id, "         \
    "weave_id, material_id, note, consigned, enable, created_by, updated_by, created_at, "         \
    "updated_at  from products where natural_key = PID;"

// Left joins keep the row when a lookup is missing and leave that label null. biz_lines is matched
// by casting its line and subline codes to integers and comparing them with category_id and
// subcategory_id.
#define QUERY_FOR_PRODUCT_GET_LABELS                                                               \
    "select sz.desc1 as size, co.desc1 as colour, bl.short_name as subcategory, "                  \
    "suppliers.natural_key as supplier from products p left join sizes sz on p.size_id = sz.id "   \
    " left join colors co on p.color_id = co.id left join biz_lines bl on p.category_id = CAST "   \
    "(bl.line_code AS INTEGER) and p.subcategory_id = CAST (bl.subline_code AS INTEGER) left "     \
    "join suppliers on p.supplier_id = suppliers.id where p.id = PID"

// Compares eight ids and the name but not natural_key, so two products that differ only in code
// count as repeated, and the record's own row counts too.
#define QUERY_FOR_UNIQUE_PRODUCT                                                                   \
    "select count(id) from products where supplier_id = PID1 and  category_id = PID2 and  "        \
    "subcategory_id = PID3 and  segment_id = PID4 and  size_id = PID5 and  color_id = PID6 and  "  \
    "season_id = PID7 and  material_id = PID8 and  name = PID9;"

#define QUERY_FOR_UNIQUE_PRODUCT_TEST "select count(id) from products where natural_key = PID;"

#define QUERY_FOR_PRODUCT_CONSIGNING_LINES                                                         \
    "select count(id) From consigning_document_line_items Where product_id=PID"

namespace {

// Declared ahead because the descriptor names it before its body.
void after_load(entity_record_s *rec);

// Of the data columns, only name and enable are required. Season, weave, material and consigned
// are insert_only, so an UPDATE leaves them as first saved.
const entity_column_s k_product_columns[] = {
    entity_text(product_natural_key, "natural_key", ENTITY_OPTIONAL),
    entity_text(product_name, "name"),
    entity_text(product_description, "description", ENTITY_OPTIONAL),
    entity_bare(product_category_id, "category_id", ENTITY_OPTIONAL),
    entity_bare(product_subcategory_id, "subcategory_id", ENTITY_OPTIONAL),
    entity_bare(product_segment_id, "segment_id", ENTITY_OPTIONAL),
    entity_bare(product_supplier_id, "supplier_id", ENTITY_OPTIONAL),
    entity_text(product_supplier_product_code, "supplier_product_code", ENTITY_OPTIONAL),
    entity_text(product_supplier_product_size, "supplier_product_size", ENTITY_OPTIONAL),
    entity_bare(product_color_id, "color_id", ENTITY_OPTIONAL),
    entity_bare(product_size_id, "size_id", ENTITY_OPTIONAL),
    entity_bare(product_season_id, "season_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(product_weave_id, "weave_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(product_material_id, "material_id", ENTITY_OPTIONAL).insert_only(),
    entity_text(product_note, "note", ENTITY_OPTIONAL),
    entity_bare(product_consigned, "consigned", ENTITY_OPTIONAL).insert_only(),
    entity_bare(product_enable, "enable"),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// Runs as the after_data_free hook, so the labels are emptied along with the row's values.
void clear_labels(entity_record_s *rec) {
    entity_values_clear(static_cast<inv_product_s *>(rec)->labels);
}

const entity_descriptor_s k_product_descriptor = {
    .table = "products",
    .num_items = product_num_items,
    .columns = k_product_columns,
    .select_by_id = QUERY_FOR_SINGLE_PRODUCT_BY_ID,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = nullptr,
    .save_failed = ENTITY_EXECUTE_FAILED,
    .after_load = after_load,
    .after_data_free = clear_labels,
};

// atoi reads a null, empty or non-numeric consigned value as 0, which skips the count: '1' runs
// it, while '0' or an unset value does not.
void after_load(entity_record_s *rec) {
    auto *product = static_cast<inv_product_s *>(rec);
    const char *consigned = entity_get_data(rec, product_consigned);
    if (std::atoi(consigned ? consigned : "") != 0)
        product->transient_has_consigning_lines = _inv_product_has_consigning_lines(product);
}

} // namespace

// Frees the detail last set with inv_product_set_transient_spd, so the record owns it once set.
inv_product_s::~inv_product_s() {
    inv_store_product_detail_free(transient_spd);
}

ENTITY_RECORD_DEFINE(inv_product, k_product_descriptor)

int inv_product_load(inv_product_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_product_save(inv_product_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// Matches the code exactly as given; unlike inv_product_is_nk_repeated, it does not pad it with
// inv_product_format_code first.
int zzinv_product_load_by_natural_key(inv_product_t rec, const char *natural_key) {
    if (!rec) return 0;
    return entity_load_sql(
        rec, sql_fill(QUERY_FOR_SINGLE_PRODUCT_BY_NK, {{"PID", SQL_TEXT, natural_key}}));
}

// Labels are keyed by the enum value of the id they describe, e.g. product_size_id for the size
// text, and a null record gives null.
const char *inv_product_get_label(inv_product_t rec, int column) {
    return rec ? entity_values_get(rec->labels, column) : nullptr;
}

const char *inv_product_set_label(inv_product_t rec, int column, const char *text) {
    return rec ? entity_values_set(rec->labels, column, text) : nullptr;
}

// Returns 1 when the join finds the product, and 0 for a null record, a failed query or no row.
// Without a row, the labels stay as they were.
int inv_product_load_labels(inv_product_t rec) {
    if (!rec) return 0;
    const auto sql =
        sql_fill(QUERY_FOR_PRODUCT_GET_LABELS, {{"PID", SQL_INTEGER, INV_PRODUCT_ID(rec)}});
    if (!sql) return 0;
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, rec->conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT))
        return 0;
    record_t row = recordset_first(rs);
    if (row) {
        // The order must follow the select, with size, colour, subcategory and supplier at
        // positions 1 to 4, hence i + 1.
        const int label_of_column[] = {product_size_id, product_color_id, product_subcategory_id,
                                       product_supplier_id};
        for (int i = 0; i < 4; ++i)
            inv_product_set_label(rec, label_of_column[i], record_column_value(row, i + 1));
    }
    recordset_free(rs);
    // row is only tested for null here, after the free, and never read.
    return row ? 1 : 0;
}

int inv_product_is_repeated(inv_product_t rec) {
    if (!rec) return 0;
    const auto sql = sql_fill(QUERY_FOR_UNIQUE_PRODUCT,
                              {
                                  {"PID1", SQL_INTEGER, INV_PRODUCT_SUPPLIER_ID(rec)},
                                  {"PID2", SQL_INTEGER, INV_PRODUCT_CATEGORY_ID(rec)},
                                  {"PID3", SQL_INTEGER, INV_PRODUCT_SUBCATEGORY_ID(rec)},
                                  {"PID4", SQL_INTEGER, INV_PRODUCT_SEGMENT_ID(rec)},
                                  {"PID5", SQL_INTEGER, INV_PRODUCT_SIZE_ID(rec)},
                                  {"PID6", SQL_INTEGER, INV_PRODUCT_COLOR_ID(rec)},
                                  {"PID7", SQL_INTEGER, INV_PRODUCT_SEASON_ID(rec)},
                                  {"PID8", SQL_INTEGER, INV_PRODUCT_MATERIAL_ID(rec)},
                                  {"PID9", SQL_TEXT, INV_PRODUCT_GET_NAME(rec)},
                              });
    return entity_query_count(rec->conn, sql) > 0 ? 1 : 0;
}

int inv_product_is_nk_repeated(inv_product_t rec, const char *code) {
    if (!rec) return 0;
    // Holds the padded code: BARCODE_SIZE chars and one more.
    buffer_t buffer = buffer_alloc(BARCODE_SIZE + 1);
    if (!buffer) return 0;
    const auto sql = sql_fill(QUERY_FOR_UNIQUE_PRODUCT_TEST,
                              {{"PID", SQL_TEXT, inv_product_format_code(buffer, code)}});
    buffer_free(buffer);
    return entity_query_count(rec->conn, sql) > 0 ? 1 : 0;
}

// Left-pads with the first char of ID_PADDING_CHAR up to BARCODE_SIZE and cuts longer codes to
// their first BARCODE_SIZE chars, while a null code pads out fully. With a size of 6 and pad char
// p, '42' gives 'pppp42' and '12345678' gives '123456'.
char *inv_product_format_code(buffer_t buffer, const char *code) {
    if (!buffer) return nullptr;
    std::string padded = code ? code : "";
    if (padded.size() < BARCODE_SIZE)
        padded.insert(0, BARCODE_SIZE - padded.size(), ID_PADDING_CHAR[0]);
    padded.resize(BARCODE_SIZE);
    buffer_append_string(buffer, padded.c_str());
    buffer_append_space(buffer, 1);
    return buffer_ptr(buffer);
}

// Returns 1 when any consignment line names the product's id, and 0 when none does or the record
// is null. after_load calls it only for consigned products.
int _inv_product_has_consigning_lines(inv_product_t rec) {
    if (!rec) return 0;
    const auto sql =
        sql_fill(QUERY_FOR_PRODUCT_CONSIGNING_LINES, {{"PID", SQL_INTEGER, INV_PRODUCT_ID(rec)}});
    return entity_query_count(rec->conn, sql) > 0 ? 1 : 0;
}

// The transient fields are not columns: no save writes them, and after_load and these setters set
// them.
inv_store_product_detail_t inv_product_get_transient_spd(inv_product_t rec) {
    return rec ? rec->transient_spd : nullptr;
}

// Replaces the pointer without freeing the earlier detail, and the destructor frees just the last
// one set.
void inv_product_set_transient_spd(inv_product_t rec, inv_store_product_detail_t spd) {
    if (rec) rec->transient_spd = spd;
}

int inv_product_get_transient_has_consigning_lines(inv_product_t rec) {
    return rec ? rec->transient_has_consigning_lines : 0;
}

void inv_product_set_transient_has_consigning_lines(inv_product_t rec, int flag) {
    if (rec) rec->transient_has_consigning_lines = flag;
}
