#include "lists/list_ui_bean.h"

#include <cstdlib>
#include <cstring>

#include "lists/list_bean_fields.h"
#include "lists/list_query_rules.h"

// Keeps a plain record that owns copies of its texts and column arrays through the
// list_bean_fields helpers; the windows read it and write their result into it. Every accessor
// accepts a null record. Setters then do nothing, and getters give a neutral value, which is not
// always zero. The column count has to be set before the sizes and names, because the arrays are
// copied by it and later released by it. The four procedures live in separate fields, and one
// shared lookup maps a kind to its field for both the setter and the getter.
list_ui_bean_t list_ui_bean_alloc(const char *title) {
    // calloc starts every pointer as null, every count at 0 and every procedure as null; only the
    // search-bar flag needs setting by hand.
    auto *bean = static_cast<list_ui_bean_t>(std::calloc(1, sizeof(_list_ui_bean)));
    if (bean == nullptr) return nullptr;
    bean->is_search_bar_showed = 1;
    bean_set_text(&bean->title, title);
    return bean;
}

void list_ui_bean_free(list_ui_bean_t bean) {
    if (bean == nullptr) return;
    // Each owned text is released by setting it to null through the same helper that copies it in.
    for (char **text : {&bean->title, &bean->default_sql_select, &bean->search_sql_select,
                        &bean->selected_code, &bean->list_ui_button_ok_label,
                        &bean->list_ui_button_one_label, &bean->start_date, &bean->end_date})
        bean_set_text(text, nullptr);
    // The arrays are released using the current columns_count, so this has to run before the
    // memset below wipes that count.
    bean_set_column_sizes(&bean->column_sizes, bean->columns_count, nullptr);
    bean_set_column_names(&bean->column_names, bean->columns_count, nullptr);
    std::memset(bean, 0, sizeof(_list_ui_bean));
    std::free(bean);
}

// The body is the same as list_ui_bean_free. Having its own function address is what lets the
// record be stored under a different registry key.
void second_list_ui_bean_free(list_ui_bean_t bean) {
    list_ui_bean_free(bean);
}

void interval_list_ui_bean_free(list_ui_bean_t bean) {
    list_ui_bean_free(bean);
}

const char *list_ui_bean_get_title(list_ui_bean_t bean) {
    return bean ? bean->title : nullptr;
}

void list_ui_bean_set_select_sql_default_string(list_ui_bean_t bean, const char *sql) {
    if (bean) bean_set_text(&bean->default_sql_select, sql);
}

const char *list_ui_bean_get_select_sql_default_string(list_ui_bean_t bean) {
    return bean ? bean->default_sql_select : nullptr;
}

void list_ui_bean_set_select_sql_search_string(list_ui_bean_t bean, const char *sql) {
    if (bean == nullptr) return;
    bean_set_text(&bean->search_sql_select, sql);
    if (sql) bean->search_replace_params_count = list_search_placeholder_count(sql);
}

const char *list_ui_bean_get_select_sql_search_string(list_ui_bean_t bean) {
    return bean ? bean->search_sql_select : nullptr;
}

int list_ui_bean_get_replace_parameters_count(list_ui_bean_t bean) {
    return bean ? bean->search_replace_params_count : 0;
}

void list_ui_bean_set_columns_count(list_ui_bean_t bean, int count) {
    // The count and both arrays are handed over together, because the arrays are sized by that
    // count.
    if (bean)
        bean_set_columns_count(&bean->columns_count, &bean->column_sizes, &bean->column_names,
                               count);
}

int list_ui_bean_get_columns_count(list_ui_bean_t bean) {
    return bean ? bean->columns_count : 0;
}

void list_ui_bean_set_column_sizes(list_ui_bean_t bean, const int *sizes) {
    if (bean) bean_set_column_sizes(&bean->column_sizes, bean->columns_count, sizes);
}

int *list_ui_bean_get_column_sizes(list_ui_bean_t bean) {
    return bean ? bean->column_sizes : nullptr;
}

void list_ui_bean_set_column_names(list_ui_bean_t bean, const char *const *names) {
    if (bean) bean_set_column_names(&bean->column_names, bean->columns_count, names);
}

char **list_ui_bean_get_column_names(list_ui_bean_t bean) {
    return bean ? bean->column_names : nullptr;
}

void list_ui_bean_set_button_ok_label(list_ui_bean_t bean, const char *label) {
    if (bean) bean_set_text(&bean->list_ui_button_ok_label, label);
}

const char *list_ui_bean_get_button_ok_label(list_ui_bean_t bean) {
    return bean ? bean->list_ui_button_ok_label : nullptr;
}

void list_ui_bean_set_button_one_label(list_ui_bean_t bean, const char *label) {
    if (bean) bean_set_text(&bean->list_ui_button_one_label, label);
}

const char *list_ui_bean_get_button_one_label(list_ui_bean_t bean) {
    return bean ? bean->list_ui_button_one_label : nullptr;
}

int list_ui_bean_is_button_one_enabled(list_ui_bean_t bean) {
    // Any non-null label enables the button, even an empty one.
    return bean && bean->list_ui_button_one_label ? 1 : 0;
}

void list_ui_bean_set_start_date(list_ui_bean_t bean, const char *iso_date) {
    if (bean) bean_set_text(&bean->start_date, iso_date);
}

const char *list_ui_bean_get_start_date(list_ui_bean_t bean) {
    return bean ? bean->start_date : nullptr;
}

void list_ui_bean_set_end_date(list_ui_bean_t bean, const char *iso_date) {
    if (bean) bean_set_text(&bean->end_date, iso_date);
}

const char *list_ui_bean_get_end_date(list_ui_bean_t bean) {
    return bean ? bean->end_date : nullptr;
}

void list_ui_bean_set_showed_search_bar(list_ui_bean_t bean, int shown) {
    if (bean) bean->is_search_bar_showed = shown;
}

int list_ui_bean_is_showed_search_bar(list_ui_bean_t bean) {
    // A null record reports 1, the same default a new record gets.
    return bean ? bean->is_search_bar_showed : 1;
}

void list_ui_bean_set_min_size(list_ui_bean_t bean, int width, int height) {
    // A zero in either value leaves both unchanged: (400, 0) stores nothing. A new record reads 0
    // for both, and a null record reads -1.
    if (bean == nullptr || width == 0 || height == 0) return;
    bean->list_ui_object_width = width;
    bean->list_ui_object_height = height;
}

int list_ui_bean_get_min_width(list_ui_bean_t bean) {
    return bean ? bean->list_ui_object_width : -1;
}

int list_ui_bean_get_min_height(list_ui_bean_t bean) {
    return bean ? bean->list_ui_object_height : -1;
}

void list_ui_bean_set_selected_code(list_ui_bean_t bean, const char *code) {
    if (bean) bean_set_text(&bean->selected_code, code);
}

const char *list_ui_bean_get_selected_code(list_ui_bean_t bean) {
    return bean ? bean->selected_code : nullptr;
}

void list_ui_bean_set_tag(list_ui_bean_t bean, intptr_t tag) {
    // A tag, once set, cannot be reset to 0 through this setter.
    if (bean && tag != 0) bean->tag = tag;
}

intptr_t list_ui_bean_get_tag(list_ui_bean_t bean) {
    return bean ? bean->tag : 0;
}

void list_ui_bean_set_parent_frame(list_ui_bean_t bean, void *frame) {
    // Only the pointer is stored. list_ui_bean_free neither clears nor closes it.
    if (bean) bean->frmP = frame;
}

void *list_ui_bean_get_parent_frame(list_ui_bean_t bean) {
    return bean ? bean->frmP : nullptr;
}

namespace {

// A null record or an unknown kind gives null, which the setter treats as "store nothing" and the
// getter as "no procedure".
function_to_hook_t *procedure_field(list_ui_bean_t bean, int kind) {
    if (bean == nullptr) return nullptr;
    switch (kind) {
    case LIST_PROC_INSERT:
        return &bean->proc_insert;
    case LIST_PROC_REMOVE:
        return &bean->proc_remove;
    case LIST_PROC_SELECT:
        return &bean->proc_select;
    case LIST_PROC_BUTTON_ONE:
        return &bean->proc_button_one;
    default:
        return nullptr;
    }
}

} // namespace

void list_ui_bean_set_procedure(list_ui_bean_t bean, int kind, function_to_hook_t procedure) {
    if (function_to_hook_t *field = procedure_field(bean, kind)) *field = procedure;
}

function_to_hook_t list_ui_bean_get_procedure(list_ui_bean_t bean, int kind) {
    const function_to_hook_t *field = procedure_field(bean, kind);
    return field ? *field : nullptr;
}
