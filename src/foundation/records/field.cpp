/*
 * Makes and releases column descriptors and keeps them in lists whose release function frees each
 * descriptor. fields_clone rebuilds a list by reading each 1-based position and allocating a fresh
 * copy of that descriptor.
 */
#include "foundation/records/field.h"

#include <cstdlib>
#include <cstring>

field_t field_alloc(const char *name, int type, int size) {
    if (name == nullptr) return nullptr;
    auto field = static_cast<field_t>(calloc(1, sizeof(field_s)));
    if (field == nullptr) return nullptr;
    field->item = strdup(name);
    // When the name cannot be copied, the zeroed block is released, so no descriptor without a
    // name is returned.
    if (field->item == nullptr) {
        free(field);
        return nullptr;
    }
    field->type = type;
    field->syze = size;
    return field;
}

void field_free(field_t field) {
    if (field == nullptr) return;
    free(field->item);
    memset(field, 0, sizeof(*field));
    free(field);
}

handle_t field_list_alloc(handle_t field) {
    return field;
}

void field_list_free(void *field) {
    field_free(static_cast<field_t>(field));
}

fields_t fields_alloc() {
    // field_list_free is the list's release function, so fields_free also frees every descriptor
    // the list holds.
    return lomi_list_alloc(field_list_free);
}

void fields_free(fields_t fields) {
    lomi_list_free(fields);
}

int fields_insert(fields_t fields, field_t field) {
    if (fields == nullptr || field == nullptr) return 0;
    return lomi_list_insert_tail(fields, field) != nullptr ? 1 : 0;
}

fields_t fields_clone(fields_t fields) {
    int count = lomi_list_get_size(fields);
    // A list with no descriptors gives null rather than an empty copy.
    if (count == 0) return nullptr;
    fields_t copy = fields_alloc();
    if (copy == nullptr) return nullptr;
    for (int pos = 1; pos <= count; ++pos) {
        field_t source = fields_select_field(fields, pos);
        field_t field = field_alloc(source->item, source->type, source->syze);
        // A failed field_alloc yields null, which fields_insert rejects; the copy is then released
        // along with every descriptor already appended.
        if (fields_insert(copy, field) == 0) {
            field_free(field);
            fields_free(copy);
            return nullptr;
        }
    }
    return copy;
}

field_t fields_select_field(fields_t fields, int pos) {
    // Positions start at 1, so zero or negative positions give null before the list is searched.
    if (pos <= 0) return nullptr;
    return static_cast<field_t>(lomi_list_search_by_position(fields, static_cast<size_t>(pos)));
}

const char *field_get_name(field_t field) {
    return field != nullptr ? field->item : nullptr;
}

int field_get_type(field_t field) {
    return field != nullptr ? field->type : 0;
}

void field_set_type(field_t field, int type) {
    if (field != nullptr) field->type = type;
}

int field_get_size(field_t field) {
    return field != nullptr ? field->syze : 0;
}
