#pragma once

// A product: one article as its suppliers deliver it (supplier, category and
// subcategory, segment, size, colour, season, weave, material, name) with the
// store's product code (natural key). Prices, costs and stock are kept per
// store in the store product details. A lookup id of "0" means none.
//
// An UPDATE never writes season_id, weave_id, material_id or consigned: they
// keep the values of the INSERT.

#include "entities/products/inv_store_product_detail.h"
#include "entities/record/entity_record.h"
#include "foundation/text/buffer.h"

enum tbl_product_e {
    product_ai_id = 1,
    product_natural_key,
    product_supplier_id,
    product_name,
    product_description,
    product_color_id,
    product_supplier_product_code,
    product_supplier_product_size,
    product_category_id,
    product_subcategory_id,
    product_segment_id,
    product_size_id,
    product_season_id,
    product_weave_id,
    product_material_id,
    product_note,
    product_consigned,
    product_enable,
    product_created_by,
    product_updated_by,
    product_created_at,
    product_updated_at,
    product_num_items
};

// Length of a product code (natural key) and its fill character.
#define BARCODE_SIZE 12
#define ID_PADDING_CHAR "0"

struct inv_product_s : entity_record_s {
    // Display texts of some foreign keys, by column: 3 supplier, 6 colour,
    // 10 subcategory, 12 size.
    entity_values labels = entity_values(product_num_items);
    // The store product the product window edits with the product; owned.
    inv_store_product_detail_t transient_spd = nullptr;
    int transient_has_consigning_lines = 0; // computed at load for consigned articles

    ~inv_product_s() override;
};
using inv_product_t = inv_product_s *;

ENTITY_RECORD_DECLARE(inv_product);
// Loads by id; for a consigned article also finds whether consignment lines hold it.
int inv_product_load(inv_product_t rec, const char *id);
int inv_product_save(inv_product_t rec, const char *user_id);
// The same as inv_product_load, by natural key.
int zzinv_product_load_by_natural_key(inv_product_t rec, const char *natural_key);

const char *inv_product_get_label(inv_product_t rec, int column);
const char *inv_product_set_label(inv_product_t rec, int column, const char *text);
// Fills labels 3, 6, 10 and 12 from the lookup tables; 1 when a row came back.
int inv_product_load_labels(inv_product_t rec);

// 1 when an article with the same supplier, category, subcategory, segment,
// size, colour, season, material and name exists (its own row counts; the
// weave does not); 0 otherwise or when a value is unset.
int inv_product_is_repeated(inv_product_t rec);
// 1 when a product has `code`, brought to BARCODE_SIZE characters, as natural key.
int inv_product_is_nk_repeated(inv_product_t rec, const char *code);
// Appends `code` left-filled with "0" to BARCODE_SIZE characters (a longer code
// is cut to its first BARCODE_SIZE), ends the text with a zero byte, and gives
// the buffer's text.
char *inv_product_format_code(buffer_t buffer, const char *code);
// 1 when consignment document lines exist for the product.
int _inv_product_has_consigning_lines(inv_product_t rec);

inv_store_product_detail_t inv_product_get_transient_spd(inv_product_t rec);
// Attaches `spd` (owned from then on); the one attached before is NOT released.
void inv_product_set_transient_spd(inv_product_t rec, inv_store_product_detail_t spd);
int inv_product_get_transient_has_consigning_lines(inv_product_t rec);
void inv_product_set_transient_has_consigning_lines(inv_product_t rec, int flag);

#define INV_PRODUCT_ID(r) ENTITY_VALUE(inv_product, r, product_ai_id)
#define INV_PRODUCT_GET_ID(r) ENTITY_GET_VALUE(inv_product, r, product_ai_id)
#define INV_PRODUCT_SET_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_ai_id, v)
#define INV_PRODUCT_NATURAL_KEY(r) ENTITY_VALUE(inv_product, r, product_natural_key)
#define INV_PRODUCT_GET_NATURAL_KEY(r) ENTITY_GET_VALUE(inv_product, r, product_natural_key)
#define INV_PRODUCT_SET_NATURAL_KEY(r, v) ENTITY_SET_VALUE(inv_product, r, product_natural_key, v)
#define INV_PRODUCT_SUPPLIER_ID(r) ENTITY_VALUE(inv_product, r, product_supplier_id)
#define INV_PRODUCT_GET_SUPPLIER_ID(r) ENTITY_GET_VALUE(inv_product, r, product_supplier_id)
#define INV_PRODUCT_SET_SUPPLIER_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_supplier_id, v)
#define INV_PRODUCT_NAME(r) ENTITY_VALUE(inv_product, r, product_name)
#define INV_PRODUCT_GET_NAME(r) ENTITY_GET_VALUE(inv_product, r, product_name)
#define INV_PRODUCT_SET_NAME(r, v) ENTITY_SET_VALUE(inv_product, r, product_name, v)
#define INV_PRODUCT_DESCRIPTION(r) ENTITY_VALUE(inv_product, r, product_description)
#define INV_PRODUCT_GET_DESCRIPTION(r) ENTITY_GET_VALUE(inv_product, r, product_description)
#define INV_PRODUCT_SET_DESCRIPTION(r, v) ENTITY_SET_VALUE(inv_product, r, product_description, v)
#define INV_PRODUCT_COLOR_ID(r) ENTITY_VALUE(inv_product, r, product_color_id)
#define INV_PRODUCT_GET_COLOR_ID(r) ENTITY_GET_VALUE(inv_product, r, product_color_id)
#define INV_PRODUCT_SET_COLOR_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_color_id, v)
#define INV_PRODUCT_SUPPLIER_PRODUCT_CODE(r)                                                       \
    ENTITY_VALUE(inv_product, r, product_supplier_product_code)
#define INV_PRODUCT_GET_SUPPLIER_PRODUCT_CODE(r)                                                   \
    ENTITY_GET_VALUE(inv_product, r, product_supplier_product_code)
#define INV_PRODUCT_SET_SUPPLIER_PRODUCT_CODE(r, v)                                                \
    ENTITY_SET_VALUE(inv_product, r, product_supplier_product_code, v)
#define INV_PRODUCT_SUPPLIER_PRODUCT_SIZE(r)                                                       \
    ENTITY_VALUE(inv_product, r, product_supplier_product_size)
#define INV_PRODUCT_GET_SUPPLIER_PRODUCT_SIZE(r)                                                   \
    ENTITY_GET_VALUE(inv_product, r, product_supplier_product_size)
#define INV_PRODUCT_SET_SUPPLIER_PRODUCT_SIZE(r, v)                                                \
    ENTITY_SET_VALUE(inv_product, r, product_supplier_product_size, v)
#define INV_PRODUCT_CATEGORY_ID(r) ENTITY_VALUE(inv_product, r, product_category_id)
#define INV_PRODUCT_GET_CATEGORY_ID(r) ENTITY_GET_VALUE(inv_product, r, product_category_id)
#define INV_PRODUCT_SET_CATEGORY_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_category_id, v)
#define INV_PRODUCT_SUBCATEGORY_ID(r) ENTITY_VALUE(inv_product, r, product_subcategory_id)
#define INV_PRODUCT_GET_SUBCATEGORY_ID(r) ENTITY_GET_VALUE(inv_product, r, product_subcategory_id)
#define INV_PRODUCT_SET_SUBCATEGORY_ID(r, v)                                                       \
    ENTITY_SET_VALUE(inv_product, r, product_subcategory_id, v)
#define INV_PRODUCT_SEGMENT_ID(r) ENTITY_VALUE(inv_product, r, product_segment_id)
#define INV_PRODUCT_GET_SEGMENT_ID(r) ENTITY_GET_VALUE(inv_product, r, product_segment_id)
#define INV_PRODUCT_SET_SEGMENT_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_segment_id, v)
#define INV_PRODUCT_SIZE_ID(r) ENTITY_VALUE(inv_product, r, product_size_id)
#define INV_PRODUCT_GET_SIZE_ID(r) ENTITY_GET_VALUE(inv_product, r, product_size_id)
#define INV_PRODUCT_SET_SIZE_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_size_id, v)
#define INV_PRODUCT_SEASON_ID(r) ENTITY_VALUE(inv_product, r, product_season_id)
#define INV_PRODUCT_GET_SEASON_ID(r) ENTITY_GET_VALUE(inv_product, r, product_season_id)
#define INV_PRODUCT_SET_SEASON_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_season_id, v)
#define INV_PRODUCT_WEAVE_ID(r) ENTITY_VALUE(inv_product, r, product_weave_id)
#define INV_PRODUCT_GET_WEAVE_ID(r) ENTITY_GET_VALUE(inv_product, r, product_weave_id)
#define INV_PRODUCT_SET_WEAVE_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_weave_id, v)
#define INV_PRODUCT_MATERIAL_ID(r) ENTITY_VALUE(inv_product, r, product_material_id)
#define INV_PRODUCT_GET_MATERIAL_ID(r) ENTITY_GET_VALUE(inv_product, r, product_material_id)
#define INV_PRODUCT_SET_MATERIAL_ID(r, v) ENTITY_SET_VALUE(inv_product, r, product_material_id, v)
#define INV_PRODUCT_NOTE(r) ENTITY_VALUE(inv_product, r, product_note)
#define INV_PRODUCT_GET_NOTE(r) ENTITY_GET_VALUE(inv_product, r, product_note)
#define INV_PRODUCT_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_product, r, product_note, v)
#define INV_PRODUCT_CONSIGNED(r) ENTITY_VALUE(inv_product, r, product_consigned)
#define INV_PRODUCT_GET_CONSIGNED(r) ENTITY_GET_VALUE(inv_product, r, product_consigned)
#define INV_PRODUCT_SET_CONSIGNED(r, v) ENTITY_SET_VALUE(inv_product, r, product_consigned, v)
#define INV_PRODUCT_ENABLE(r) ENTITY_VALUE(inv_product, r, product_enable)
#define INV_PRODUCT_GET_ENABLE(r) ENTITY_GET_VALUE(inv_product, r, product_enable)
#define INV_PRODUCT_SET_ENABLE(r, v) ENTITY_SET_VALUE(inv_product, r, product_enable, v)
#define INV_PRODUCT_CREATED_BY(r) ENTITY_VALUE(inv_product, r, product_created_by)
#define INV_PRODUCT_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_product, r, product_created_by)
#define INV_PRODUCT_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_product, r, product_created_by, v)
#define INV_PRODUCT_UPDATED_BY(r) ENTITY_VALUE(inv_product, r, product_updated_by)
#define INV_PRODUCT_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_product, r, product_updated_by)
#define INV_PRODUCT_SET_UPDATED_BY(r, v) ENTITY_SET_VALUE(inv_product, r, product_updated_by, v)
#define INV_PRODUCT_CREATED_AT(r) ENTITY_VALUE(inv_product, r, product_created_at)
#define INV_PRODUCT_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_product, r, product_created_at)
#define INV_PRODUCT_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_product, r, product_created_at, v)
#define INV_PRODUCT_UPDATED_AT(r) ENTITY_VALUE(inv_product, r, product_updated_at)
#define INV_PRODUCT_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_product, r, product_updated_at)
#define INV_PRODUCT_SET_UPDATED_AT(r, v) ENTITY_SET_VALUE(inv_product, r, product_updated_at, v)

#define INV_PRODUCT_SUPPLIER_LABEL(r) inv_product_get_label((r), product_supplier_id)
#define INV_PRODUCT_GET_SUPPLIER_LABEL(r) entity_text_or_empty(INV_PRODUCT_SUPPLIER_LABEL(r))
#define INV_PRODUCT_SET_SUPPLIER_LABEL(r, v) inv_product_set_label((r), product_supplier_id, (v))
#define INV_PRODUCT_COLOR_LABEL(r) inv_product_get_label((r), product_color_id)
#define INV_PRODUCT_GET_COLOR_LABEL(r) entity_text_or_empty(INV_PRODUCT_COLOR_LABEL(r))
#define INV_PRODUCT_SET_COLOR_LABEL(r, v) inv_product_set_label((r), product_color_id, (v))
#define INV_PRODUCT_SUBCATEGORY_LABEL(r) inv_product_get_label((r), product_subcategory_id)
#define INV_PRODUCT_GET_SUBCATEGORY_LABEL(r) entity_text_or_empty(INV_PRODUCT_SUBCATEGORY_LABEL(r))
#define INV_PRODUCT_SET_SUBCATEGORY_LABEL(r, v)                                                    \
    inv_product_set_label((r), product_subcategory_id, (v))
#define INV_PRODUCT_TAMANHO_LABEL(r) inv_product_get_label((r), product_size_id)
#define INV_PRODUCT_GET_TAMANHO_LABEL(r) entity_text_or_empty(INV_PRODUCT_TAMANHO_LABEL(r))
#define INV_PRODUCT_SET_TAMANHO_LABEL(r, v) inv_product_set_label((r), product_size_id, (v))
