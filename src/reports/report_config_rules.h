#pragma once

// The configuration record of a report window: the report's query (up to where
// a filter may be appended, and its tail), the optional entries of the window's
// File menu, a status-line text and a date range. A report menu entry fills
// one and hands it to the report window, which owns it from then on and frees
// it when it is destroyed.
//
//   report_info_bean_t info = report_info_bean_alloc(invRPT_MENU_FILTER, 0, 0, 0);
//   report_info_bean_set_sql_select(info, "select ... where spd.store_id = PID");
//   report_info_bean_set_sql_select_suffix(info, " order by 1");
//   new AllProductsRptImpl(nullptr, wxID_ANY, title, pos, size, style, info);
//
// Every accessor takes a null record and then does nothing or gives 0 or null;
// report_info_bean_append_selected_id needs a record. Texts are private copies:
// a setter releases the old text (its bytes erased first) and copies the new
// one, or leaves the field null for a null argument.

#include <cstddef>

#include "foundation/list/lomi_list.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// The optional entries of the report window's File menu; they combine by OR.
inline constexpr int invRPT_MENU_FILTER = 0x0001;               // "F&iltro": choose suppliers
inline constexpr int invRPT_MENU_FILTER_BY_DATE_RANGE = 0x0002; // "Rango de Fechas"; only then
                                                                // are the date words filled
inline constexpr int invRPT_MENU_NK_FILTER_THE_SIZES = 0x0004;  // "Seleccionar Co&lumnas"
inline constexpr int invRPT_MENU_DISABLE_PRODUCT = 0x0008;      // "&Deshabilitar Productos"
inline constexpr int invRPT_MENU_MAKE_ORDER = 0x0010;           // "Hacer Pedid&o"
inline constexpr int invRPT_MENU_RIGHT_CLICK = 0x0020; // a grid popup with "Seleccionar todo"

// How a report's rows may be read in parts at once (report_run_query): each
// part the products of one range of ids, the products named "p" in the query
// unless said otherwise, whose where clause the range is added to (conditions
// joined by AND). A sub-query over the sales lines (named "line") may be
// narrowed to the part's products too: the word PLINES_RANGE in the select
// becomes " and " and the part's range on "line.product_id", and nothing
// when the query is read whole.
enum report_parts_key : int {
    REPORT_PARTS_NONE = 0, // read whole
    // With the suffix " order by p.id", the rows come in the products' order,
    // whole or in parts: each part is in that order and the parts follow each
    // other.
    REPORT_PARTS_IN_PRODUCT_ORDER = 1,
    // With the suffix " order by 1", a text column first (the natural key):
    // the parts' rows are merged in its order.
    REPORT_PARTS_IN_FIRST_COLUMN_ORDER = 2,
    // The best sellers, grouped per product of the sales lines (named "line"),
    // with a suffix ending " order by sold desc, 2, 1 limit N": the sold
    // quantity (the fourth column) descending, then the natural key, then the
    // product id. The ranges are of the lines' product ids; each part keeps its
    // own first N rows, which hold every row of the whole's first N that its
    // lines sold. Merged in that order, the first N are kept.
    REPORT_PARTS_MOST_SOLD_FIRST = 3,
};

// A report that reads its rows itself, in place of running its select
// (report_run_query): a new record set, or null when the reading failed.
using report_rows_reader = recordset_t (*)(conn_t conn);

struct _report_info_bean {
    int menu_types_bits;
    int is_previous_frame_visible;  // the opener stayed visible: closing does not pop the stack
    int is_hiding_columns;          // the grid hides the columns from the first "h..." one on
    int is_printing_the_sql;        // each composed query is written to the standard output
    char *status_message;           // UTF-8
    char *sql_select;               // may hold the words PID, PDATE_STAR, PDATE__END and
                                    // PLINES_RANGE
    char *sql_select_suffix;        // grouping and ordering, appended after any filter
    char *applied_sql_select;       // carried for the callers; the window does not read it
    char *start_date;               // ISO date, "%Y-%m-%d"
    char *end_date;                 // ISO date
    lomi_list_t selected_ids_l;     // char* ids, each a private copy
    report_parts_key parts_key;     // REPORT_PARTS_NONE unless set
    report_rows_reader rows_reader; // null unless set: the select is run
};
using report_info_bean_t = _report_info_bean *;

// A new record with the four integers and an empty id list; null when memory
// runs out.
report_info_bean_t report_info_bean_alloc(int _menu_types_bits, int _is_previous_frame_visible,
                                          int _is_hiding_columns, int _is_printing_the_sql);
// Erases and frees every text and id, then the record. Null is ignored.
void report_info_bean_free(report_info_bean_t bean);

int report_info_bean_get_menu_types_bits(report_info_bean_t bean);
void report_info_bean_set_menu_types_bits(report_info_bean_t bean, int bits);
int report_info_bean_is_previous_frame_visible(report_info_bean_t bean);
void report_info_bean_set_is_previous_frame_visible(report_info_bean_t bean, int flag);
int report_info_bean_is_hiding_columns(report_info_bean_t bean);
void report_info_bean_set_is_hiding_columns(report_info_bean_t bean, int flag);
int report_info_bean_is_printing_the_sql(report_info_bean_t bean);
void report_info_bean_set_is_printing_the_sql(report_info_bean_t bean, int flag);

const char *report_info_bean_get_status_message(report_info_bean_t bean);
void report_info_bean_set_status_message(report_info_bean_t bean, const char *text);
const char *report_info_bean_get_sql_select(report_info_bean_t bean);
void report_info_bean_set_sql_select(report_info_bean_t bean, const char *text);
const char *report_info_bean_get_sql_select_suffix(report_info_bean_t bean);
void report_info_bean_set_sql_select_suffix(report_info_bean_t bean, const char *text);
report_parts_key report_info_bean_get_parts_key(report_info_bean_t bean);
void report_info_bean_set_parts_key(report_info_bean_t bean, report_parts_key key);
report_rows_reader report_info_bean_get_rows_reader(report_info_bean_t bean);
void report_info_bean_set_rows_reader(report_info_bean_t bean, report_rows_reader reader);
const char *report_info_bean_get_applied_sql_select(report_info_bean_t bean);
void report_info_bean_set_applied_sql_select(report_info_bean_t bean, const char *text);
const char *report_info_bean_get_start_date(report_info_bean_t bean);
void report_info_bean_set_start_date(report_info_bean_t bean, const char *date);
const char *report_info_bean_get_end_date(report_info_bean_t bean);
void report_info_bean_set_end_date(report_info_bean_t bean, const char *date);

// Appends a copy of the id at the end of the list.
void report_info_bean_append_selected_id(report_info_bean_t bean, const char *_id);
int report_info_bean_get_ids_count(report_info_bean_t bean);
// The id at 1-based `pos`, still owned by the list; null for 0 or past the end.
const char *report_info_bean_get_id_by_position(report_info_bean_t bean, size_t pos);
// Releases every id; the list stays usable.
void report_info_bean_flush_ids(report_info_bean_t bean);
