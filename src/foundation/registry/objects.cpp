/*
 * Implements the registry as a lomi_list of heap entries, each pairing a key with a handle and its
 * killer; the list's release function runs the killer and deletes the entry. Search, remove and
 * delete all unlink the matching entry through objects_remove_by_key, then reinsert it at the
 * head, hand its handle back, or release it.
 */
#include "foundation/registry/objects.h"

#include <cstring>
#include <new>

struct objects_s {
    lomi_list_t list; // of object_s, released with objects_list_free
};

namespace {

struct object_s {
    uintptr_t key;
    handle_t handle;
    killer_t killer;
};
using object_t = object_s *;

void objects_list_free(void *p) {
    auto *entry = static_cast<object_t>(p);
    if (!entry) return;
    // The killer runs only when both handle and killer are set; objects_remove clears the handle
    // to free an entry without its object.
    if (entry->handle && entry->killer) entry->killer(entry->handle);
    std::memset(static_cast<void *>(entry), 0, sizeof *entry);
    delete entry;
}

// Keys are whole addresses: compare for equality, never by difference, which
// would truncate on 64-bit and could match two different functions.
int objects_cmp_key(const void *item, const void *value) {
    return static_cast<const object_s *>(item)->key == *static_cast<const uintptr_t *>(value) ? 0
                                                                                              : 1;
}

object_t objects_remove_by_key(objects_t objs, uintptr_t key) {
    if (!objs) return nullptr;
    return static_cast<object_t>(lomi_list_remove(objs->list, objects_cmp_key, &key));
}
} // namespace

objects_t objects_alloc() {
    auto *objs = new (std::nothrow) objects_s{};
    if (!objs) return nullptr;
    objs->list = lomi_list_alloc(objects_list_free);
    if (!objs->list) {
        delete objs;
        return nullptr;
    }
    return objs;
}

void objects_free(objects_t objs) {
    if (!objs) return;
    lomi_list_free(objs->list);
    std::memset(static_cast<void *>(objs), 0, sizeof *objs);
    delete objs;
}

handle_t objects_append(objects_t objs, uintptr_t key, handle_t handle, killer_t killer) {
    if (!objs || !handle) return nullptr;
    auto *entry = new (std::nothrow) object_s{key, handle, killer};
    if (!entry) return nullptr;
    if (!lomi_list_insert_head(objs->list, entry)) {
        delete entry; // not stored: the object stays the caller's
        return nullptr;
    }
    return handle;
}

handle_t objects_search(objects_t objs, uintptr_t key) {
    object_t entry = objects_remove_by_key(objs, key);
    if (!entry) return nullptr;
    // Moving to the front is a remove and reinsert; if the reinsert fails, the entry and its
    // object are released and null is given.
    if (!lomi_list_insert_head(objs->list, entry)) {
        objects_list_free(entry);
        return nullptr;
    }
    return entry->handle;
}

handle_t objects_remove(objects_t objs, uintptr_t key) {
    object_t entry = objects_remove_by_key(objs, key);
    if (!entry) return nullptr;
    handle_t handle = entry->handle;
    entry->handle = nullptr; // handed back: the entry must not release it
    objects_list_free(entry);
    return handle;
}

void objects_delete(objects_t objs, uintptr_t key) {
    objects_list_free(objects_remove_by_key(objs, key));
}

handle_t objects_change(objects_t objs, uintptr_t key, handle_t handle, killer_t killer) {
    objects_delete(objs, key);
    // A failed append leaves the key empty, the old object already released.
    return objects_append(objs, key, handle, killer);
}

handle_t objects_attach(objects_t objs, uintptr_t key, handle_t handle, killer_t killer) {
    handle_t old = objects_remove(objs, key);
    // The append's result is not checked: when it fails, the new handle is not stored and stays
    // the caller's, while the old one is still given back.
    objects_append(objs, key, handle, killer);
    return old;
}
