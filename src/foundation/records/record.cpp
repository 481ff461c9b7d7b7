#include "foundation/records/record.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/text/strtools.h"

int text_char_count(const char *text) {
    if (text == nullptr) return 0;
    int count = 0;
    for (const char *p = text; *p != '\0'; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    return count;
}

value_t column_alloc(const char *text) {
    auto value = static_cast<value_t>(calloc(1, sizeof(value_s)));
    if (value == nullptr || text == nullptr) return value;
    value->item = strdup(text);
    if (value->item == nullptr) {
        free(value);
        return nullptr;
    }
    return value;
}

value_t column_alloc_for_printing(const char *text, int width) {
    if (text == nullptr) return column_alloc(nullptr);
    std::string padded(text);
    int missing = width - text_char_count(text);
    if (missing > 0) padded.append(static_cast<size_t>(missing), ' ');
    return column_alloc(padded.c_str());
}

void column_free(value_t value) {
    if (value == nullptr) return;
    my_strdup_free(value->item);
    free(value);
}

value_t column_update(value_t value, const char *text) {
    if (value == nullptr) return nullptr;
    char *copy = nullptr;
    if (text != nullptr) {
        copy = strdup(text);
        if (copy == nullptr) return nullptr;
    }
    my_strdup_free(value->item);
    value->item = copy;
    return value;
}

handle_t columns_alloc(handle_t value) {
    return value;
}

void columns_free(void *value) {
    column_free(static_cast<value_t>(value));
}

record_t record_alloc() {
    return lomi_list_alloc(columns_free);
}

void record_free(record_t record) {
    lomi_list_free(record);
}

int record_insert(record_t record, value_t value) {
    if (record == nullptr || value == nullptr) return 0;
    return lomi_list_insert_tail(record, value) != nullptr ? 1 : 0;
}

value_t record_select_column(record_t record, int pos) {
    if (record == nullptr || pos <= 0) return nullptr;
    return static_cast<value_t>(lomi_list_search_by_position(record, static_cast<size_t>(pos)));
}

const char *record_column_value(record_t record, int pos) {
    value_t value = record_select_column(record, pos);
    return value != nullptr ? value->item : nullptr;
}

int record_update_column(record_t record, int pos, const char *text) {
    value_t value = record_select_column(record, pos);
    if (value == nullptr) return 1;
    if (text == nullptr) {
        column_update(value, nullptr);
        return 1;
    }
    return column_update(value, text) != nullptr ? 0 : 1;
}

record_t record_clone(record_t record) {
    int count = lomi_list_get_size(record);
    if (count == 0) return nullptr;
    record_t copy = record_alloc();
    if (copy == nullptr) return nullptr;
    for (int pos = 1; pos <= count; ++pos) {
        value_t value = column_alloc(record_column_value(record, pos));
        if (record_insert(copy, value) == 0) {
            column_free(value);
            record_free(copy);
            return nullptr;
        }
    }
    return copy;
}
