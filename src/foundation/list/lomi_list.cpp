/*
 * Keeps items in a doubly linked chain of small element records, with head and tail pointers and a
 * count kept in step by every insert and unlink. The private helpers find an element by position
 * or by a compare function. The public functions either return the item (remove) or pass it to the
 * list's release function (delete, flush, free). Element records are always wiped before they are
 * freed.
 */
#include "foundation/list/lomi_list.h"

#include <cstdio>
#include <cstring>
#include <new>

// One link of the chain. line_data is never null for a linked element, because both inserts refuse
// a null item.
struct line_e_s {
    line_e_s *next;
    line_e_s *prev;
    handle_t line_data;
};

struct lomi_list_s {
    // Maintained by insert and unlink; search_by_position uses it to bound and aim its walk.
    size_t card;
    killer_t free_func;
    line_e_s *first;
    line_e_s *last;
};

namespace {

// Wipe before returning memory, so a stale pointer finds zeros, not the old item.
template <typename T> void wipe_and_delete(T *p) {
    // sizeof(T) covers only the record itself; nothing it points to is touched.
    std::memset(static_cast<void *>(p), 0, sizeof(T));
    delete p;
}

line_e_t line_e_alloc_custom(handle_t item) {
    // Value-initialised, so next and prev start null; each insert sets only the link it needs.
    auto *elem = new (std::nothrow) line_e_s{};
    if (elem) elem->line_data = item;
    return elem;
}

void line_e_free_custom(line_e_t elem, killer_t release) {
    if (!elem) return;
    // A null item is never passed to the release function.
    if (release && elem->line_data) release(elem->line_data);
    wipe_and_delete(elem);
}

handle_t line_e_get_content(line_e_t elem) {
    return elem ? elem->line_data : nullptr;
}

// Precondition: elem is linked in this list. If elem has no prev it is the first element, so
// list->first takes elem->next; the tail is handled the same way. Unlinking the only element
// leaves both ends null.
void unlink(lomi_list_t list, line_e_t elem) {
    (elem->prev ? elem->prev->next : list->first) = elem->next;
    (elem->next ? elem->next->prev : list->last) = elem->prev;
    elem->next = elem->prev = nullptr;
    --list->card;
}

// Walks from the nearer end: positions below card / 2 + 1 from the front.
line_e_t search_by_position(lomi_list_t list, size_t pos) {
    if (!list || pos == 0 || pos > list->card) return nullptr;
    line_e_t elem;
    // Example: with card 5 the bound is 3, so positions 1 and 2 are walked from the front, and 3
    // to 5 from the back (position 3 takes two steps back).
    if (pos < list->card / 2 + 1) {
        elem = list->first;
        for (size_t i = 1; i < pos; ++i)
            elem = elem->next;
    } else {
        elem = list->last;
        for (size_t i = list->card; i > pos; --i)
            elem = elem->prev;
    }
    return elem;
}

// Two cursors closing in from both ends, testing first, last, second, second
// to last... each element once.
line_e_t search_by_function(lomi_list_t list, lomi_compare_func_t compare, const void *value) {
    if (!list || !compare || list->card == 0) return nullptr;
    line_e_t front = list->first;
    line_e_t back = list->last;
    // card > 0 makes both cursors non-null on entry. With four items A B C D the order is A, D, B,
    // C, after which back is B and B->next is front C, so the loop ends. With three items the
    // middle one is tested once, then front == back ends the search.
    do {
        if (compare(front->line_data, value) == 0) return front;
        if (front == back) return nullptr;
        if (compare(back->line_data, value) == 0) return back;
        front = front->next;
        back = back->prev;
    } while (back->next != front);
    return nullptr;
}

void release_item(lomi_list_t list, line_e_t elem) {
    unlink(list, elem);
    line_e_free_custom(elem, list->free_func);
}

// Unlinks the element and gives its item back without releasing it.
handle_t remove_element(lomi_list_t list, line_e_t elem) {
    if (!elem) return nullptr;
    handle_t item = elem->line_data;
    unlink(list, elem);
    // A null release function frees the record but leaves the item alive for the caller.
    line_e_free_custom(elem, nullptr);
    return item;
}

} // namespace

lomi_list_t lomi_list_alloc(killer_t free_func) {
    auto *list = new (std::nothrow) lomi_list_s{};
    if (list) list->free_func = free_func;
    return list;
}

void lomi_list_free(lomi_list_t list) {
    if (!list) return;
    lomi_list_flush(list);
    wipe_and_delete(list);
}

void lomi_list_flush(lomi_list_t list) {
    if (!list || list->card == 0) return;
    // Walks from the tail, saving prev before each record is freed. The links are not undone one
    // by one; the ends and count are reset afterwards.
    line_e_t elem = list->last;
    while (elem) {
        line_e_t prev = elem->prev;
        line_e_free_custom(elem, list->free_func);
        elem = prev;
    }
    list->first = list->last = nullptr;
    list->card = 0;
}

line_e_t lomi_list_insert_tail(lomi_list_t list, handle_t item) {
    if (!list || !item) return nullptr;
    line_e_t elem = line_e_alloc_custom(item);
    if (!elem) return nullptr;
    elem->prev = list->last;
    (list->last ? list->last->next : list->first) = elem;
    list->last = elem;
    ++list->card;
    return elem;
}

line_e_t lomi_list_insert_head(lomi_list_t list, handle_t item) {
    if (!list || !item) return nullptr;
    line_e_t elem = line_e_alloc_custom(item);
    if (!elem) return nullptr;
    elem->next = list->first;
    (list->first ? list->first->prev : list->last) = elem;
    list->first = elem;
    ++list->card;
    return elem;
}

int lomi_list_get_size(lomi_list_t list) {
    return list ? static_cast<int>(list->card) : 0;
}

handle_t lomi_list_get_head(lomi_list_t list) {
    return list ? line_e_get_content(list->first) : nullptr;
}

handle_t lomi_list_get_tail(lomi_list_t list) {
    return list ? line_e_get_content(list->last) : nullptr;
}

handle_t lomi_list_search_by_position(lomi_list_t list, size_t pos) {
    return line_e_get_content(search_by_position(list, pos));
}

// `out` must have room for `count` items.
size_t lomi_list_copy_items(lomi_list_t list, handle_t *out, size_t count) {
    size_t copied = 0;
    for (line_e_t elem = list ? list->first : nullptr; elem && copied < count; elem = elem->next)
        out[copied++] = line_e_get_content(elem);
    return copied;
}

handle_t lomi_list_search(lomi_list_t list, lomi_compare_func_t compare, const void *value) {
    return line_e_get_content(search_by_function(list, compare, value));
}

handle_t lomi_list_remove_head(lomi_list_t list) {
    return list ? remove_element(list, list->first) : nullptr;
}

handle_t lomi_list_remove_tail(lomi_list_t list) {
    return list ? remove_element(list, list->last) : nullptr;
}

handle_t lomi_list_remove(lomi_list_t list, lomi_compare_func_t compare, const void *value) {
    return remove_element(list, search_by_function(list, compare, value));
}

lomi_list_t lomi_list_delete(lomi_list_t list, lomi_compare_func_t compare, const void *value) {
    if (!list || list->card == 0 || !compare) return list;
    line_e_t elem = search_by_function(list, compare, value);
    // No match gives null even though the list itself is unchanged.
    if (!elem) return nullptr;
    release_item(list, elem);
    return list;
}

lomi_list_t lomi_list_delete_line(lomi_list_t list, handle_t item) {
    if (!list || list->card == 0 || !item) return list;
    for (line_e_t elem = list->first; elem; elem = elem->next) {
        if (elem->line_data == item) {
            release_item(list, elem);
            return list;
        }
    }
    // Reached only when no element holds exactly this pointer; the list is left unchanged.
    std::fprintf(stderr, "that's a big problem, element should exist\n");
    return nullptr;
}

int lomi_list_delete_by_position(lomi_list_t list, size_t pos) {
    if (!list || list->card == 0 || pos == 0) return 0;
    line_e_t elem = search_by_position(list, pos);
    // Here pos is at least 1 and the list is non-empty, so a null result means pos is beyond card.
    if (!elem) {
        std::fprintf(stderr, "that's a big problem, item should exist\n");
        return 0;
    }
    release_item(list, elem);
    return 1;
}
