#pragma once

// The configuration of a check-list window (CheckListUIFrame) and the way the
// user's choice comes back: the ids of the ticked rows and, when asked, the
// sum of one column over them.
//
//   check_list_ui_bean_t bean = check_list_ui_bean_alloc("Notas de credito");
//   check_list_ui_bean_set_columns_count(bean, 3);   // before sizes and names
//   ...sizes, names, statements (as list_ui_bean.h)...
//   check_list_ui_bean_set_column_to_accumulate(bean, 2);   // 1-based; 0: no sum
//   objects_set<&check_list_ui_bean_free>(registry, bean);
//   ...run the window; on wxID_OK:
//   for (size_t i = 1; i <= check_list_ui_bean_get_ids_count(bean); ++i)
//       use(check_list_ui_bean_get_id_by_position(bean, i));
//   check_list_ui_bean_get_accumulated_value(bean);   // "14.75"
//
// The id list goes in as the rows to show ticked and comes back as the rows
// ticked when the user accepted, in row order; it is kept until the next
// acceptance, so the next window on the same record shows them ticked again.
//
// Copies and null records as in list_ui_bean.h.

#include <cstddef>
#include <cstdint>

#include "foundation/list/lomi_list.h"

struct _check_list_ui_bean {
    char *title;
    char *default_sql_select;
    char *search_sql_select; // null: the window shows no search row
    int search_replace_params_count;
    int *column_sizes;
    int columns_count;        // the last column is the id column
    int column_to_accumulate; // 1-based column summed over the ticked rows; 0: none
    char *accumulated_value;  // result: the sum with two decimals, or null
    char **column_names;
    int check_list_ui_object_width;
    int check_list_ui_object_height;
    intptr_t tag;
    int is_list_showed_checked_on_startup;
    void *frmP; // kept for the caller; the window does not use it
    char *check_list_ui_button_ok_label;
    lomi_list_t selected_ids_l; // char* copies
};
using check_list_ui_bean_t = _check_list_ui_bean *;

// A new record with a copy of `title` and an empty id list. Null when the
// title is null or memory runs out.
check_list_ui_bean_t check_list_ui_bean_alloc(const char *title);
// Releases the record, its texts, arrays and ids, erasing them. Null is
// ignored. The check list's registry key; the second one below.
void check_list_ui_bean_free(check_list_ui_bean_t bean);
void second_check_list_ui_bean_free(check_list_ui_bean_t bean);

const char *check_list_ui_bean_get_title(check_list_ui_bean_t bean);

void check_list_ui_bean_set_select_sql_default_string(check_list_ui_bean_t bean, const char *sql);
const char *check_list_ui_bean_get_select_sql_default_string(check_list_ui_bean_t bean);
// Also counts the search placeholders of a non-null statement.
void check_list_ui_bean_set_select_sql_search_string(check_list_ui_bean_t bean, const char *sql);
const char *check_list_ui_bean_get_select_sql_search_string(check_list_ui_bean_t bean);
int check_list_ui_bean_get_replace_parameters_count(check_list_ui_bean_t bean);

void check_list_ui_bean_set_columns_count(check_list_ui_bean_t bean, int count);
int check_list_ui_bean_get_columns_count(check_list_ui_bean_t bean);
void check_list_ui_bean_set_column_sizes(check_list_ui_bean_t bean, const int *sizes);
int *check_list_ui_bean_get_column_sizes(check_list_ui_bean_t bean);
void check_list_ui_bean_set_column_names(check_list_ui_bean_t bean, const char *const *names);
char **check_list_ui_bean_get_column_names(check_list_ui_bean_t bean);

void check_list_ui_bean_set_column_to_accumulate(check_list_ui_bean_t bean, int column);
int check_list_ui_bean_get_column_to_accumulate(check_list_ui_bean_t bean);
void check_list_ui_bean_set_accumulated_value(check_list_ui_bean_t bean, const char *value);
const char *check_list_ui_bean_get_accumulated_value(check_list_ui_bean_t bean);

void check_list_ui_bean_set_button_ok_label(check_list_ui_bean_t bean, const char *label);
const char *check_list_ui_bean_get_button_ok_label(check_list_ui_bean_t bean);

// Stores both only when both are non-zero; the getters give -1 for null.
void check_list_ui_bean_set_min_size(check_list_ui_bean_t bean, int width, int height);
int check_list_ui_bean_get_min_width(check_list_ui_bean_t bean);
int check_list_ui_bean_get_min_height(check_list_ui_bean_t bean);

void check_list_ui_bean_set_showed_checked(check_list_ui_bean_t bean, int checked);
int check_list_ui_bean_is_showed_checked(check_list_ui_bean_t bean);

// 0 leaves the tag as it was.
void check_list_ui_bean_set_tag(check_list_ui_bean_t bean, intptr_t tag);
intptr_t check_list_ui_bean_get_tag(check_list_ui_bean_t bean);

void check_list_ui_bean_set_parent_frame(check_list_ui_bean_t bean, void *frame);
void *check_list_ui_bean_get_parent_frame(check_list_ui_bean_t bean);

// Appends a copy of `id` (null is ignored).
void check_list_ui_bean_append_selected_id(check_list_ui_bean_t bean, const char *id);
size_t check_list_ui_bean_get_ids_count(check_list_ui_bean_t bean);
// The id at 1-based `position`, owned by the record; null for 0 or past the end.
const char *check_list_ui_bean_get_id_by_position(check_list_ui_bean_t bean, size_t position);
// Removes every id; the list stays usable.
void check_list_ui_bean_flush_ids(check_list_ui_bean_t bean);
