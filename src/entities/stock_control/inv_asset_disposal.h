#pragma once

// A write-off document ("Retiro de Mercaderia"): units of store products taken
// out of stock, all from the shop floor (frontshop_type "1") or all from the
// back room ("0"), each line with a reason (asset_disposal_reasons). The date
// may be given as eight digits (YYYYMMDD) or with dashes.

#include "entities/record/entity_lines.h"
#include "entities/record/entity_record.h"
#include "entities/stock_control/inv_asset_disposal_line.h"
#include "foundation/list/lomi_list.h"

#define ASSET_DISPOSAL_STATUS_CREATED "C"

// The reasons the write-off form offers.
#define QUERY_FOR_REASONS_LOOKUP "select id, desc1 from asset_disposal_reasons"

enum tbl_asset_disposal_document_e {
    asse_disp_ai_id = 1,
    asse_disp_frontshop_type,
    asse_disp_date,
    asse_disp_derived_total,
    asse_disp_status,
    asse_disp_created_by,
    asse_disp_updated_by,
    asse_disp_created_at,
    asse_disp_updated_at,
    asse_disp_num_items
};

struct inv_asset_disposal_s : entity_record_s {
    lomi_list_t lines = nullptr; // inv_asset_disposal_line_t, owned
    bool allocate_children();
    ~inv_asset_disposal_s() override;
};
using inv_asset_disposal_t = inv_asset_disposal_s *;

ENTITY_RECORD_DECLARE(inv_asset_disposal);
// Loads the row, then its lines: 1 only when the document has at least one
// line; 0 without touching anything when the row's query cannot run.
int inv_asset_disposal_load(inv_asset_disposal_t rec, const char *id);
// New document: inserts it, then its lines (the result is the lines').
// Stored document: updates its status.
int inv_asset_disposal_save(inv_asset_disposal_t rec, const char *user_id);
// Deletes the lines' rows, then the document's row.
int inv_asset_disposal_delete(inv_asset_disposal_t rec, const char *user_id);

int inv_asset_disposal_load_lines(inv_asset_disposal_t rec);
int inv_asset_disposal_save_lines(inv_asset_disposal_t rec);
int inv_asset_disposal_delete_lines(inv_asset_disposal_t rec, const char *user_id);
ENTITY_LINES_DECLARE(inv_asset_disposal, inv_asset_disposal_line);
// The first line of the store product (an unset store product counts as 0).
inv_asset_disposal_line_t inv_asset_disposal_get_line(inv_asset_disposal_t rec,
                                                      int store_product_detail_id);
int inv_asset_disposal_cmp_key(const void *line, const void *key);

#define INV_ASSET_DISPOSAL_ID(r) ENTITY_VALUE(inv_asset_disposal, r, asse_disp_ai_id)
#define INV_ASSET_DISPOSAL_GET_ID(r) ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_ai_id)
#define INV_ASSET_DISPOSAL_SET_ID(r, v) ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_ai_id, v)
#define INV_ASSET_DISPOSAL_FRONTSHOP_TYPE(r)                                                       \
    ENTITY_VALUE(inv_asset_disposal, r, asse_disp_frontshop_type)
#define INV_ASSET_DISPOSAL_GET_FRONTSHOP_TYPE(r)                                                   \
    ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_frontshop_type)
#define INV_ASSET_DISPOSAL_SET_FRONTSHOP_TYPE(r, v)                                                \
    ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_frontshop_type, v)
#define INV_ASSET_DISPOSAL_DATE(r) ENTITY_VALUE(inv_asset_disposal, r, asse_disp_date)
#define INV_ASSET_DISPOSAL_GET_DATE(r) ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_date)
#define INV_ASSET_DISPOSAL_SET_DATE(r, v) ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_date, v)
#define INV_ASSET_DISPOSAL_DERIVED_TOTAL(r)                                                        \
    ENTITY_VALUE(inv_asset_disposal, r, asse_disp_derived_total)
#define INV_ASSET_DISPOSAL_GET_DERIVED_TOTAL(r)                                                    \
    ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_derived_total)
#define INV_ASSET_DISPOSAL_SET_DERIVED_TOTAL(r, v)                                                 \
    ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_derived_total, v)
#define INV_ASSET_DISPOSAL_STATUS(r) ENTITY_VALUE(inv_asset_disposal, r, asse_disp_status)
#define INV_ASSET_DISPOSAL_GET_STATUS(r) ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_status)
#define INV_ASSET_DISPOSAL_SET_STATUS(r, v)                                                        \
    ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_status, v)
#define INV_ASSET_DISPOSAL_CREATED_BY(r) ENTITY_VALUE(inv_asset_disposal, r, asse_disp_created_by)
#define INV_ASSET_DISPOSAL_GET_CREATED_BY(r)                                                       \
    ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_created_by)
#define INV_ASSET_DISPOSAL_SET_CREATED_BY(r, v)                                                    \
    ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_created_by, v)
#define INV_ASSET_DISPOSAL_UPDATED_BY(r) ENTITY_VALUE(inv_asset_disposal, r, asse_disp_updated_by)
#define INV_ASSET_DISPOSAL_GET_UPDATED_BY(r)                                                       \
    ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_updated_by)
#define INV_ASSET_DISPOSAL_SET_UPDATED_BY(r, v)                                                    \
    ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_updated_by, v)
#define INV_ASSET_DISPOSAL_CREATED_AT(r) ENTITY_VALUE(inv_asset_disposal, r, asse_disp_created_at)
#define INV_ASSET_DISPOSAL_GET_CREATED_AT(r)                                                       \
    ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_created_at)
#define INV_ASSET_DISPOSAL_SET_CREATED_AT(r, v)                                                    \
    ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_created_at, v)
#define INV_ASSET_DISPOSAL_UPDATED_AT(r) ENTITY_VALUE(inv_asset_disposal, r, asse_disp_updated_at)
#define INV_ASSET_DISPOSAL_GET_UPDATED_AT(r)                                                       \
    ENTITY_GET_VALUE(inv_asset_disposal, r, asse_disp_updated_at)
#define INV_ASSET_DISPOSAL_SET_UPDATED_AT(r, v)                                                    \
    ENTITY_SET_VALUE(inv_asset_disposal, r, asse_disp_updated_at, v)
