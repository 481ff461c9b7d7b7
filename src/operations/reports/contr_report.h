#pragma once

// The natural key by size pivot: the stock of a product query spread over the
// sizes, one row per run of equal natural key and one column per size, with a
// totals row at the end.
//
//   inv_natural_key_report_bean_t sizes = inv_natural_key_report_bean_alloc();
//   recordset_t pivot = nullptr;
//   contr_report_get_natural_key_by_size_rs(conn, query, &pivot, sizes);
//   ... show pivot: "nk", "name", one column per size description ...
//   recordset_free(pivot);
//   inv_natural_key_report_bean_free(sizes);
//
// The size state belongs to the report window that asks: the sizes the user
// chose for the columns (empty: every enabled size) and the columns of the
// last pivot with their totals.

#include <string>

#include "foundation/list/lomi_list.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// One size column of the pivot.
struct inv_size_bean_s {
    char *entity_id;         // sizes.id, a private copy
    char *entity_desc;       // sizes.desc1: stock rows find their column by it
    unsigned int entity_idx; // 1-based column among the sizes; pivot column entity_idx + 2
    unsigned int total;      // the stock added into this column
};
using inv_size_bean_t = inv_size_bean_s *;

// Copies of both texts (a null text stays null), total 0; null when memory runs out.
inv_size_bean_t inv_size_bean_alloc(const char *entity_id, const char *desc, unsigned int _idx);
const char *inv_size_bean_get_id(inv_size_bean_t self);
// The column's total; -1 for a null bean.
int inv_size_bean_get_total(inv_size_bean_t self);
void inv_size_bean_free(void *self); // accepts null

// strcmp of the size's description with `value`: the list search's compare.
int contr_report_cmp_size_bean_key(const void *E, const void *value);

struct inv_natural_key_report_bean_s {
    bool is_zero_filtered;    // the user chose to drop the columns whose total is 0
    lomi_list_t chosen_sizes; // inv_size_bean_t with only the id: the columns chosen
    lomi_list_t sizes;        // the columns of the last pivot, in order
};
using inv_natural_key_report_bean_t = inv_natural_key_report_bean_s *;

inv_natural_key_report_bean_t inv_natural_key_report_bean_alloc();
void inv_natural_key_report_bean_free(inv_natural_key_report_bean_t self); // accepts null
// Deletes from `sizes` every size whose total is 0.
void inv_natural_key_report_bean_remove_sizes_with_total_zero(inv_natural_key_report_bean_t self);
lomi_list_t inv_natural_key_report_bean_get_sizes(inv_natural_key_report_bean_t self);
lomi_list_t inv_natural_key_report_bean_get_chosen_sizes(inv_natural_key_report_bean_t self);

// Appends to the bean's sizes one column per enabled size (narrowed to the
// chosen ones when there are), in the order the database gives them. The
// number of sizes appended; -1 when the query failed or a chosen id is not an
// integer.
int contr_report_get_sizes_list_aux(conn_t conn, inv_natural_key_report_bean_t _nk_rpt_bean);

// The statement the pivot runs over `query`: the products ordered by
// supplier and natural key.
std::string contr_report_natural_key_by_size_sql(const char *query);

// Runs `query` (columns: natural key, name, size description, stock, the
// supplier's natural key; a select over products `p` joined to `suppliers`,
// ending in its where clause) ordered by supplier and natural key, and puts
// its pivot into *rs, releasing what *rs held. A large store is read in parts
// at once (by ranges of product ids, merged in that order: see
// parallel_select.h). Consecutive rows of one natural key share a pivot row
// named after the first; each size column holds the summed stock of that size
// ("%d"), a size that is no column adds nothing. A product without a size is
// skipped, with "transform_null <nk>" on the standard output. The totals row
// (empty natural key and name) ends a pivot that has rows. When the query
// fails or no size is a column, *rs is left as it was. Gives *rs.
recordset_t contr_report_get_natural_key_by_size_rs(conn_t _conn, const char *query,
                                                    recordset_t *rs,
                                                    inv_natural_key_report_bean_t _nk_rpt_bean);
