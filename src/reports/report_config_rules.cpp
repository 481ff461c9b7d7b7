/*
 * Builds and tears down the settings record of a report window. Allocation zeroes every field, so
 * the texts are null, the parts key is REPORT_PARTS_NONE and the reader is null until set. The id
 * list is given a release function, which lets flushing or freeing the list release each id it
 * holds. Accessors test the record for null. Text setters go through replace_text, which swaps the
 * field for a private copy.
 */
#include "reports/report_config_rules.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "foundation/text/strtools.h"

namespace {

// The id list's release function: erases the id's bytes and frees it.
void selected_id_item_free(void *item_id) {
    my_strdup_free(static_cast<char *>(item_id));
}

// Replaces the text in `field` by a copy of `text` (null leaves it null).
void replace_text(char *&field, const char *text) {
    my_strdup_free(field);
    // If strdup fails, the field is left null, the same as for a null argument.
    field = text ? strdup(text) : nullptr;
}

} // namespace

report_info_bean_t report_info_bean_alloc(int _menu_types_bits, int _is_previous_frame_visible,
                                          int _is_hiding_columns, int _is_printing_the_sql) {
    // calloc leaves the texts null, the parts key 0 (REPORT_PARTS_NONE) and rows_reader null
    // without further assignments.
    auto bean = static_cast<report_info_bean_t>(calloc(1, sizeof(_report_info_bean)));
    if (bean == nullptr) return nullptr;
    // The list gets the release function, so flushing or freeing it releases the ids without a
    // walk here.
    bean->selected_ids_l = lomi_list_alloc(&selected_id_item_free);
    if (bean->selected_ids_l == nullptr) {
        // If the list cannot be made, the half-built record is freed and the caller gets null.
        free(bean);
        return nullptr;
    }
    bean->menu_types_bits = _menu_types_bits;
    bean->is_previous_frame_visible = _is_previous_frame_visible;
    bean->is_hiding_columns = _is_hiding_columns;
    bean->is_printing_the_sql = _is_printing_the_sql;
    return bean;
}

void report_info_bean_free(report_info_bean_t bean) {
    if (bean == nullptr) return;
    // Each text field goes through the same release as a setter uses, before the list and the
    // record itself.
    for (char *text : {bean->status_message, bean->sql_select, bean->sql_select_suffix,
                       bean->applied_sql_select, bean->start_date, bean->end_date})
        my_strdup_free(text);
    lomi_list_free(bean->selected_ids_l);
    // The pointers and flags are cleared before the memory is returned.
    memset(bean, 0, sizeof(*bean));
    free(bean);
}

int report_info_bean_get_menu_types_bits(report_info_bean_t bean) {
    return bean ? bean->menu_types_bits : 0;
}
void report_info_bean_set_menu_types_bits(report_info_bean_t bean, int bits) {
    if (bean) bean->menu_types_bits = bits;
}
int report_info_bean_is_previous_frame_visible(report_info_bean_t bean) {
    return bean ? bean->is_previous_frame_visible : 0;
}
void report_info_bean_set_is_previous_frame_visible(report_info_bean_t bean, int flag) {
    if (bean) bean->is_previous_frame_visible = flag;
}
int report_info_bean_is_hiding_columns(report_info_bean_t bean) {
    return bean ? bean->is_hiding_columns : 0;
}
void report_info_bean_set_is_hiding_columns(report_info_bean_t bean, int flag) {
    if (bean) bean->is_hiding_columns = flag;
}
report_parts_key report_info_bean_get_parts_key(report_info_bean_t bean) {
    // Zero is REPORT_PARTS_NONE: with no record, the report is read whole.
    return bean ? bean->parts_key : REPORT_PARTS_NONE;
}
void report_info_bean_set_parts_key(report_info_bean_t bean, report_parts_key key) {
    if (bean) bean->parts_key = key;
}
report_rows_reader report_info_bean_get_rows_reader(report_info_bean_t bean) {
    // A null reader means the select is run.
    return bean ? bean->rows_reader : nullptr;
}
void report_info_bean_set_rows_reader(report_info_bean_t bean, report_rows_reader reader) {
    if (bean) bean->rows_reader = reader;
}

int report_info_bean_is_printing_the_sql(report_info_bean_t bean) {
    return bean ? bean->is_printing_the_sql : 0;
}
void report_info_bean_set_is_printing_the_sql(report_info_bean_t bean, int flag) {
    if (bean) bean->is_printing_the_sql = flag;
}

const char *report_info_bean_get_status_message(report_info_bean_t bean) {
    return bean ? bean->status_message : nullptr;
}
void report_info_bean_set_status_message(report_info_bean_t bean, const char *text) {
    // The old text is released before the copy is stored.
    if (bean) replace_text(bean->status_message, text);
}
const char *report_info_bean_get_sql_select(report_info_bean_t bean) {
    return bean ? bean->sql_select : nullptr;
}
void report_info_bean_set_sql_select(report_info_bean_t bean, const char *text) {
    if (bean) replace_text(bean->sql_select, text);
}
const char *report_info_bean_get_sql_select_suffix(report_info_bean_t bean) {
    return bean ? bean->sql_select_suffix : nullptr;
}
void report_info_bean_set_sql_select_suffix(report_info_bean_t bean, const char *text) {
    if (bean) replace_text(bean->sql_select_suffix, text);
}
const char *report_info_bean_get_applied_sql_select(report_info_bean_t bean) {
    return bean ? bean->applied_sql_select : nullptr;
}
void report_info_bean_set_applied_sql_select(report_info_bean_t bean, const char *text) {
    if (bean) replace_text(bean->applied_sql_select, text);
}
const char *report_info_bean_get_start_date(report_info_bean_t bean) {
    return bean ? bean->start_date : nullptr;
}
void report_info_bean_set_start_date(report_info_bean_t bean, const char *date) {
    if (bean) replace_text(bean->start_date, date);
}
const char *report_info_bean_get_end_date(report_info_bean_t bean) {
    return bean ? bean->end_date : nullptr;
}
void report_info_bean_set_end_date(report_info_bean_t bean, const char *date) {
    if (bean) replace_text(bean->end_date, date);
}

void report_info_bean_append_selected_id(report_info_bean_t bean, const char *_id) {
    // A null id appends nothing; the record itself is not tested here.
    if (_id == nullptr) return;
    char *copy = strdup(_id);
    // If insertion fails, the copy is released at once; if strdup fails, nothing is appended.
    if (copy && lomi_list_insert_tail(bean->selected_ids_l, copy) == nullptr) my_strdup_free(copy);
}

int report_info_bean_get_ids_count(report_info_bean_t bean) {
    // The count comes straight from the list's size.
    return bean ? lomi_list_get_size(bean->selected_ids_l) : 0;
}

const char *report_info_bean_get_id_by_position(report_info_bean_t bean, size_t pos) {
    if (bean == nullptr) return nullptr;
    // The text stays owned by the list, so it lasts only until the next flush or free.
    return static_cast<const char *>(lomi_list_search_by_position(bean->selected_ids_l, pos));
}

void report_info_bean_flush_ids(report_info_bean_t bean) {
    // The release function given at allocation runs on each id; the list stays attached to the
    // record.
    if (bean) lomi_list_flush(bean->selected_ids_l);
}
