/*
 * Implements the property list as a lomi list of key/value records. Each record owns copies of
 * both texts and is released by property_item_free, the release function the list is created with.
 * Set only ever appends and get walks from the front, so the first entry stored for a key hides
 * any later one.
 */
#include "foundation/config/properties.h"

#include <cstdlib>
#include <cstring>

#include "foundation/text/strtools.h"

property_t property_item_alloc(const char *key, const char *value) {
    if (key == nullptr || value == nullptr) return nullptr;
    // calloc leaves both fields null, so when one copy fails the release below sees either a copy
    // or null in each field.
    auto item = static_cast<property_t>(calloc(1, sizeof(property_s)));
    if (item == nullptr) return nullptr;
    item->key = strdup(key);
    item->value = strdup(value);
    if (item->key == nullptr || item->value == nullptr) {
        property_item_free(item);
        return nullptr;
    }
    return item;
}

void property_item_free(void *item) {
    auto property = static_cast<property_t>(item);
    if (property == nullptr) return;
    my_strdup_free(property->key);
    my_strdup_free(property->value);
    memset(property, 0, sizeof(*property));
    free(property);
}

properties_set_t properties_list_alloc() {
    return lomi_list_alloc(property_item_free);
}

void properties_list_free(properties_set_t list) {
    lomi_list_free(list);
}

const char *properties_list_get(properties_set_t list, const char *key) {
    if (key == nullptr) return nullptr;
    int count = lomi_list_get_size(list);
    // Positions run from 1 to the count. A null list gives a count of 0, so the loop never runs
    // and the key is not found.
    for (int pos = 1; pos <= count; ++pos) {
        auto property = static_cast<property_t>(lomi_list_search_by_position(list, pos));
        if (strcmp(property->key, key) == 0) return property->value;
    }
    return nullptr;
}

void properties_list_set(properties_set_t list, const char *key, const char *value) {
    if (list == nullptr) return;
    property_t property = property_item_alloc(key, value);
    // When the list cannot take the entry, nothing else owns it, so it is released here.
    if (property != nullptr && lomi_list_insert_tail(list, property) == nullptr)
        property_item_free(property);
}

int properties_list_count(properties_set_t list) {
    return lomi_list_get_size(list);
}
