#pragma once

// Column descriptors of a record set: name, type and size of each column.
// Positions are 1-based.

#include "foundation/list/lomi_list.h"

enum fd_tipo_e { RS_CHAR = 0, RS_INTEGER = 1, RS_DOUBLE = 2, RS_DATETIME = 3, RS_NULL = 4 };

struct field_s {
    char *item; // the column name, a private copy
    int type;   // a fd_tipo_e
    int syze;   // a size; 0 for descriptors made from a query
};
using field_t = field_s *;

// A list of field_t, released with its descriptors by fields_free.
using fields_t = lomi_list_t;

// New descriptor with a copy of `name`; null when the name is null or cannot be copied.
field_t field_alloc(const char *name, int type, int size);
void field_free(field_t field); // accepts null

fields_t fields_alloc();
void fields_free(fields_t fields); // accepts null; releases every descriptor

// Appends; 1 on success, 0 for a null descriptor or when it cannot be appended.
int fields_insert(fields_t fields, field_t field);

// Copies of every descriptor; null for a null or empty list or when memory runs out.
fields_t fields_clone(fields_t fields);

// Descriptor at the 1-based `pos`; null when out of range.
field_t fields_select_field(fields_t fields, int pos);

const char *field_get_name(field_t field);
int field_get_type(field_t field);
void field_set_type(field_t field, int type);
int field_get_size(field_t field);

// The list's own functions: identity and release of one descriptor.
handle_t field_list_alloc(handle_t field);
void field_list_free(void *field);
