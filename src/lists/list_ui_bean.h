#pragma once

// The configuration of a pick-list window (ListUIFrame) and of an interval
// list window (IntervalListUIFrame), and the way the user's choice comes back.
//
// The caller allocates a record, sets the column count first, then the
// columns, the statements and whatever else it wants, and stores the record
// in the registry under the window's key before building the window:
//
//   list_ui_bean_t bean = list_ui_bean_alloc("Clientes");
//   list_ui_bean_set_columns_count(bean, 2);
//   list_ui_bean_set_column_sizes(bean, sizes);
//   list_ui_bean_set_column_names(bean, names);
//   list_ui_bean_set_select_sql_default_string(bean, "select name, id from customers");
//   list_ui_bean_set_select_sql_search_string(
//       bean, "select name, id from customers where name like '%PSEARCH_PARAM%'");
//   list_ui_bean_set_button_ok_label(bean, "&Ok");
//   objects_set<&list_ui_bean_free>(registry, bean);
//   ...run the window; on wxID_OK: list_ui_bean_get_selected_code(bean)
//
// The statements hold placeholder words that the windows replace, each value
// through the safe SQL layer: '%PSEARCH_PARAM%' (with its quotes and percent
// signs) becomes the typed search text as a LIKE pattern, 'PDATE_STAR' and
// 'PDATE__END' the interval's ISO dates as quoted texts.
//
// Every text and array given to a setter is copied; getters give the
// record's own copy. Getters accept a null record and then give a neutral
// value; so do the setters, except where said.

#include <cstdint>

#include "foundation/registry/objects.h"

// A follow-up procedure: what a window runs (deferred, with the registry)
// after the user's choice.
using function_to_hook_t = void (*)(objects_s *);

enum list_proc_kind {
    LIST_PROC_INSERT = 1,     // run by the interval window's add button
    LIST_PROC_REMOVE = 2,     // kept, run by no window
    LIST_PROC_SELECT = 3,     // kept, run by no window
    LIST_PROC_BUTTON_ONE = 4, // run by the interval window's OK button
};

struct _list_ui_bean {
    char *title;
    char *default_sql_select;
    char *search_sql_select;
    char *selected_code; // result: the id text of the chosen row, or null
    int search_replace_params_count;
    int *column_sizes; // columns_count widths in pixels
    int columns_count; // the last column is the id column
    char **column_names;
    int list_ui_object_width;
    int list_ui_object_height;
    intptr_t tag; // the caller's mark, often the address of the routine that filled the record
    int is_search_bar_showed;
    void *frmP; // result: the window that accepted a row; not owned
    char *list_ui_button_ok_label;
    char *list_ui_button_one_label;
    char *start_date; // ISO, replaces 'PDATE_STAR'
    char *end_date;   // ISO, replaces 'PDATE__END'
    function_to_hook_t proc_insert;
    function_to_hook_t proc_remove;
    function_to_hook_t proc_select;
    function_to_hook_t proc_button_one;
};
using list_ui_bean_t = _list_ui_bean *;

// A new record with a copy of `title` (null stays null); the search bar is
// shown, everything else is zero or null. Null when memory runs out.
list_ui_bean_t list_ui_bean_alloc(const char *title);
// Releases the record and every text and array it owns, erasing them; the
// procedures and the window are not touched. Null is ignored. The registry
// key of the pick list.
void list_ui_bean_free(list_ui_bean_t bean);
// The same release, under the pick list's second key and the interval
// window's key.
void second_list_ui_bean_free(list_ui_bean_t bean);
void interval_list_ui_bean_free(list_ui_bean_t bean);

const char *list_ui_bean_get_title(list_ui_bean_t bean);

void list_ui_bean_set_select_sql_default_string(list_ui_bean_t bean, const char *sql);
const char *list_ui_bean_get_select_sql_default_string(list_ui_bean_t bean);
// Also counts the search placeholders of a non-null statement; a null
// statement clears the statement and keeps the count.
void list_ui_bean_set_select_sql_search_string(list_ui_bean_t bean, const char *sql);
const char *list_ui_bean_get_select_sql_search_string(list_ui_bean_t bean);
int list_ui_bean_get_replace_parameters_count(list_ui_bean_t bean);

// Set the count before the sizes and names, and keep it: they are copied and
// released by it.
void list_ui_bean_set_columns_count(list_ui_bean_t bean, int count);
int list_ui_bean_get_columns_count(list_ui_bean_t bean);
void list_ui_bean_set_column_sizes(list_ui_bean_t bean, const int *sizes);
int *list_ui_bean_get_column_sizes(list_ui_bean_t bean);
void list_ui_bean_set_column_names(list_ui_bean_t bean, const char *const *names);
char **list_ui_bean_get_column_names(list_ui_bean_t bean);

// Null: the window's own label.
void list_ui_bean_set_button_ok_label(list_ui_bean_t bean, const char *label);
const char *list_ui_bean_get_button_ok_label(list_ui_bean_t bean);
// A label enables the pick list's first button.
void list_ui_bean_set_button_one_label(list_ui_bean_t bean, const char *label);
const char *list_ui_bean_get_button_one_label(list_ui_bean_t bean);
int list_ui_bean_is_button_one_enabled(list_ui_bean_t bean);

void list_ui_bean_set_start_date(list_ui_bean_t bean, const char *iso_date);
const char *list_ui_bean_get_start_date(list_ui_bean_t bean);
void list_ui_bean_set_end_date(list_ui_bean_t bean, const char *iso_date);
const char *list_ui_bean_get_end_date(list_ui_bean_t bean);

void list_ui_bean_set_showed_search_bar(list_ui_bean_t bean, int shown);
int list_ui_bean_is_showed_search_bar(list_ui_bean_t bean); // 1 for null

// Stores both only when both are non-zero. The getters give -1 for null.
void list_ui_bean_set_min_size(list_ui_bean_t bean, int width, int height);
int list_ui_bean_get_min_width(list_ui_bean_t bean);
int list_ui_bean_get_min_height(list_ui_bean_t bean);

void list_ui_bean_set_selected_code(list_ui_bean_t bean, const char *code);
const char *list_ui_bean_get_selected_code(list_ui_bean_t bean);

// 0 leaves the tag as it was.
void list_ui_bean_set_tag(list_ui_bean_t bean, intptr_t tag);
intptr_t list_ui_bean_get_tag(list_ui_bean_t bean);

void list_ui_bean_set_parent_frame(list_ui_bean_t bean, void *frame);
void *list_ui_bean_get_parent_frame(list_ui_bean_t bean);

// A kind other than list_proc_kind's is ignored / gives null.
void list_ui_bean_set_procedure(list_ui_bean_t bean, int kind, function_to_hook_t procedure);
function_to_hook_t list_ui_bean_get_procedure(list_ui_bean_t bean, int kind);
