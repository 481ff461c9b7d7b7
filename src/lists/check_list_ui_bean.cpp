/*
 * Holds a check-list window's configuration, built by alloc and released by
 * check_list_ui_bean_free. Every setter takes private copies through the shared list_bean_fields
 * helpers. Every getter gives a neutral value (null, 0 or -1) for a null record. The selected ids
 * live in a lomi list of strdup copies that the record owns; a caller fills it before the window
 * runs and reads it back by 1-based position afterwards. The column count must be set before the
 * sizes and names, because changing it drops both.
 */
#include "lists/check_list_ui_bean.h"

#include <cstdlib>
#include <cstring>

#include "foundation/text/strtools.h"
#include "lists/list_bean_fields.h"
#include "lists/list_query_rules.h"

namespace {

// The item destructor given to the id list: each stored id is a strdup copy, released like the
// record's other texts.
void selected_id_item_free(void *id) {
    my_strdup_free(static_cast<char *>(id));
}

} // namespace

check_list_ui_bean_t check_list_ui_bean_alloc(const char *title) {
    if (title == nullptr) return nullptr;
    // calloc leaves every pointer null and every count 0, so the release path below never meets a
    // stale pointer or a wrong count when it unwinds a half-built record.
    auto *bean = static_cast<check_list_ui_bean_t>(std::calloc(1, sizeof(_check_list_ui_bean)));
    if (bean == nullptr) return nullptr;
    bean->selected_ids_l = lomi_list_alloc(selected_id_item_free);
    bean_set_text(&bean->title, title);
    // Both allocations are attempted first and checked together; if either failed, the ordinary
    // release undoes whatever was built.
    if (bean->selected_ids_l == nullptr || bean->title == nullptr) {
        check_list_ui_bean_free(bean);
        return nullptr;
    }
    return bean;
}

void check_list_ui_bean_free(check_list_ui_bean_t bean) {
    if (bean == nullptr) return;
    // Storing null through bean_set_text releases each old copy.
    for (char **text : {&bean->title, &bean->default_sql_select, &bean->search_sql_select,
                        &bean->accumulated_value, &bean->check_list_ui_button_ok_label})
        bean_set_text(text, nullptr);
    // Sizes and names are released by the count they were copied with, which
    // bean_set_columns_count keeps in step.
    bean_set_column_sizes(&bean->column_sizes, bean->columns_count, nullptr);
    bean_set_column_names(&bean->column_names, bean->columns_count, nullptr);
    lomi_list_free(bean->selected_ids_l);
    // The record is erased before its memory is returned.
    std::memset(bean, 0, sizeof(_check_list_ui_bean));
    std::free(bean);
}

// Same effect as check_list_ui_bean_free; its separate address serves as a second registry key, so
// two records can be registered at once.
void second_check_list_ui_bean_free(check_list_ui_bean_t bean) {
    check_list_ui_bean_free(bean);
}

const char *check_list_ui_bean_get_title(check_list_ui_bean_t bean) {
    return bean ? bean->title : nullptr;
}

void check_list_ui_bean_set_select_sql_default_string(check_list_ui_bean_t bean, const char *sql) {
    if (bean) bean_set_text(&bean->default_sql_select, sql);
}

const char *check_list_ui_bean_get_select_sql_default_string(check_list_ui_bean_t bean) {
    return bean ? bean->default_sql_select : nullptr;
}

void check_list_ui_bean_set_select_sql_search_string(check_list_ui_bean_t bean, const char *sql) {
    if (bean == nullptr) return;
    bean_set_text(&bean->search_sql_select, sql);
    // Only a non-null statement recounts; clearing the statement with null keeps the earlier
    // count.
    if (sql) bean->search_replace_params_count = list_search_placeholder_count(sql);
}

const char *check_list_ui_bean_get_select_sql_search_string(check_list_ui_bean_t bean) {
    return bean ? bean->search_sql_select : nullptr;
}

int check_list_ui_bean_get_replace_parameters_count(check_list_ui_bean_t bean) {
    return bean ? bean->search_replace_params_count : 0;
}

void check_list_ui_bean_set_columns_count(check_list_ui_bean_t bean, int count) {
    // A different count drops the current sizes and names, which must then be set again; the same
    // count keeps them.
    if (bean)
        bean_set_columns_count(&bean->columns_count, &bean->column_sizes, &bean->column_names,
                               count);
}

int check_list_ui_bean_get_columns_count(check_list_ui_bean_t bean) {
    return bean ? bean->columns_count : 0;
}

void check_list_ui_bean_set_column_sizes(check_list_ui_bean_t bean, const int *sizes) {
    // Copies columns_count entries, so `sizes` must hold at least that many.
    if (bean) bean_set_column_sizes(&bean->column_sizes, bean->columns_count, sizes);
}

int *check_list_ui_bean_get_column_sizes(check_list_ui_bean_t bean) {
    return bean ? bean->column_sizes : nullptr;
}

void check_list_ui_bean_set_column_names(check_list_ui_bean_t bean, const char *const *names) {
    if (bean) bean_set_column_names(&bean->column_names, bean->columns_count, names);
}

char **check_list_ui_bean_get_column_names(check_list_ui_bean_t bean) {
    return bean ? bean->column_names : nullptr;
}

void check_list_ui_bean_set_column_to_accumulate(check_list_ui_bean_t bean, int column) {
    // Stored as given, with no check against columns_count.
    if (bean) bean->column_to_accumulate = column;
}

int check_list_ui_bean_get_column_to_accumulate(check_list_ui_bean_t bean) {
    return bean ? bean->column_to_accumulate : 0;
}

void check_list_ui_bean_set_accumulated_value(check_list_ui_bean_t bean, const char *value) {
    if (bean) bean_set_text(&bean->accumulated_value, value);
}

const char *check_list_ui_bean_get_accumulated_value(check_list_ui_bean_t bean) {
    return bean ? bean->accumulated_value : nullptr;
}

void check_list_ui_bean_set_button_ok_label(check_list_ui_bean_t bean, const char *label) {
    if (bean) bean_set_text(&bean->check_list_ui_button_ok_label, label);
}

const char *check_list_ui_bean_get_button_ok_label(check_list_ui_bean_t bean) {
    return bean ? bean->check_list_ui_button_ok_label : nullptr;
}

void check_list_ui_bean_set_min_size(check_list_ui_bean_t bean, int width, int height) {
    // A zero in either value leaves both as they were; negative values are stored.
    if (bean == nullptr || width == 0 || height == 0) return;
    bean->check_list_ui_object_width = width;
    bean->check_list_ui_object_height = height;
}

int check_list_ui_bean_get_min_width(check_list_ui_bean_t bean) {
    // A fresh record gives 0 here, since calloc zeroed it; only a null record gives -1.
    return bean ? bean->check_list_ui_object_width : -1;
}

int check_list_ui_bean_get_min_height(check_list_ui_bean_t bean) {
    return bean ? bean->check_list_ui_object_height : -1;
}

void check_list_ui_bean_set_showed_checked(check_list_ui_bean_t bean, int checked) {
    if (bean) bean->is_list_showed_checked_on_startup = checked;
}

int check_list_ui_bean_is_showed_checked(check_list_ui_bean_t bean) {
    return bean ? bean->is_list_showed_checked_on_startup : 0;
}

void check_list_ui_bean_set_tag(check_list_ui_bean_t bean, intptr_t tag) {
    // Because 0 is ignored, this setter cannot reset a tag to 0.
    if (bean && tag != 0) bean->tag = tag;
}

intptr_t check_list_ui_bean_get_tag(check_list_ui_bean_t bean) {
    return bean ? bean->tag : 0;
}

void check_list_ui_bean_set_parent_frame(check_list_ui_bean_t bean, void *frame) {
    if (bean) bean->frmP = frame;
}

void *check_list_ui_bean_get_parent_frame(check_list_ui_bean_t bean) {
    return bean ? bean->frmP : nullptr;
}

void check_list_ui_bean_append_selected_id(check_list_ui_bean_t bean, const char *id) {
    if (bean == nullptr || id == nullptr) return;
    // If the copy cannot be inserted, it is freed here; if strdup fails, the id is dropped without
    // notice.
    char *copy = strdup(id);
    if (copy && lomi_list_insert_tail(bean->selected_ids_l, copy) == nullptr) std::free(copy);
}

size_t check_list_ui_bean_get_ids_count(check_list_ui_bean_t bean) {
    // The list's own size, cast to size_t; a null record counts 0.
    return bean ? static_cast<size_t>(lomi_list_get_size(bean->selected_ids_l)) : 0;
}

const char *check_list_ui_bean_get_id_by_position(check_list_ui_bean_t bean, size_t position) {
    if (bean == nullptr) return nullptr;
    // The lookup and its range handling are left to the list.
    return static_cast<const char *>(lomi_list_search_by_position(bean->selected_ids_l, position));
}

void check_list_ui_bean_flush_ids(check_list_ui_bean_t bean) {
    if (bean) lomi_list_flush(bean->selected_ids_l);
}
