#pragma once

// The program's property list: key and value texts in insertion order, filled
// from the configuration file at start-up and extended at run time. Lookups
// scan from the front, so of two entries with the same key the earlier one
// wins; nothing ever replaces or removes an entry. The list lives in the
// registry under properties_list_free.

#include "foundation/list/lomi_list.h"

struct property_s {
    char *key;   // a private copy
    char *value; // a private copy
};
using property_t = property_s *;

using properties_set_t = lomi_list_t;

properties_set_t properties_list_alloc();         // null when memory runs out
void properties_list_free(properties_set_t list); // accepts null

// The value of the first entry whose key equals `key` exactly (case-sensitive);
// null for a null list or key or when there is none. The value belongs to the list.
const char *properties_list_get(properties_set_t list, const char *key);

// Appends an entry with copies of both texts; does nothing when any argument is
// null or memory runs out. Never replaces an existing entry.
void properties_list_set(properties_set_t list, const char *key, const char *value);

int properties_list_count(properties_set_t list); // 0 for null

// One entry with copies of both texts (null when either is null or cannot be
// copied), and its release (the list's release function).
property_t property_item_alloc(const char *key, const char *value);
void property_item_free(void *item);
