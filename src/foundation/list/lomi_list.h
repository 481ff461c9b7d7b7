#pragma once

// The one container of the program: a counted, doubly linked list of untyped
// items. A list owns its items only through its deleting operations (flush,
// free, delete*), which hand each item to the release function given at
// creation; the removing operations give the item back to the caller.
// Positions are 1-based.

#include <cstddef>

using handle_t = void *;
using killer_t = void (*)(void *);

// Gives 0 when `item` matches `value`; any other result is a miss.
using lomi_compare_func_t = int (*)(const void *item, const void *value);

struct line_e_s;
using line_e_t = line_e_s *;

struct lomi_list_s;
using lomi_list_t = lomi_list_s *;

// New empty list; `free_func` may be null (borrowed items). Null when memory runs out.
lomi_list_t lomi_list_alloc(killer_t free_func);

// Accepts null. Flushes the list, then releases it.
void lomi_list_free(lomi_list_t list);

// Releases every element from the last to the first, passing each item to the
// release function when the list has one. The list stays usable.
void lomi_list_flush(lomi_list_t list);

// Append / prepend. Null (nothing inserted) when the list or the item is null
// or memory runs out; callers test the result for non-null only.
line_e_t lomi_list_insert_tail(lomi_list_t list, handle_t item);
line_e_t lomi_list_insert_head(lomi_list_t list, handle_t item);

// Number of items; 0 for a null list.
int lomi_list_get_size(lomi_list_t list);

// First / last item; null for a null or empty list.
handle_t lomi_list_get_head(lomi_list_t list);
handle_t lomi_list_get_tail(lomi_list_t list);

// Item at 1-based `pos`, walked to from the nearer end; null when `pos` is 0 or
// beyond the end.
handle_t lomi_list_search_by_position(lomi_list_t list, size_t pos);

// Copies the first `count` items, in order, into `out` in one walk; gives how
// many were copied (fewer when the list is shorter; 0 for a null list).
size_t lomi_list_copy_items(lomi_list_t list, handle_t *out, size_t count);

// First item for which `compare(item, value)` gives 0. The items are tested
// from both ends in turn: first, last, second, second to last, and so on, so
// with several matches the first one in that order wins.
handle_t lomi_list_search(lomi_list_t list, lomi_compare_func_t compare, const void *value);

// Unlink the first / last element and give its item back, unreleased.
handle_t lomi_list_remove_head(lomi_list_t list);
handle_t lomi_list_remove_tail(lomi_list_t list);

// Finds as lomi_list_search and gives the item back, unreleased.
handle_t lomi_list_remove(lomi_list_t list, lomi_compare_func_t compare, const void *value);

// Finds as lomi_list_search and releases the item. Gives the list; null when
// nothing matched. A null or empty list or a null compare function gives the
// list untouched.
lomi_list_t lomi_list_delete(lomi_list_t list, lomi_compare_func_t compare, const void *value);

// Releases the element holding exactly this item pointer and gives the list.
// When no element holds it, says so on stderr and gives null. A null or empty
// list, or a null item, gives the list untouched.
lomi_list_t lomi_list_delete_line(lomi_list_t list, handle_t item);

// Releases the item at 1-based `pos`; 1 on success. 0 for a null or empty list
// or `pos` 0; 0 with a message on stderr when `pos` is beyond the end.
int lomi_list_delete_by_position(lomi_list_t list, size_t pos);
