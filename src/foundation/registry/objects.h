#pragma once

// The process's registry of shared objects: at most one object per key, where
// the key is the address of the stored type's release function. The registry
// owns each object and releases it through the killer stored with it.
//
// Entries are kept from the most recently placed or found to the least recent:
// appends go to the front and a successful search moves the entry there.
// objects_free releases the least recent first.

#include <cstdint>

#include "foundation/list/lomi_list.h"

struct objects_s;
using objects_t = objects_s *;

// New empty registry; null when memory runs out.
objects_t objects_alloc();

// Accepts null. Releases every object through its killer, least recent first.
void objects_free(objects_t objs);

// New entry at the front; does not look for an older entry under the same key.
// Gives `handle`, or null (nothing stored) when `handle` is null or memory runs out.
handle_t objects_append(objects_t objs, uintptr_t key, handle_t handle, killer_t killer);

// Handle under `key`, moved to the front; null when absent.
handle_t objects_search(objects_t objs, uintptr_t key);

// Unlinks the entry under `key` and gives its handle back unreleased; null when absent.
handle_t objects_remove(objects_t objs, uintptr_t key);

// Releases the object under `key` through its killer; nothing when absent.
void objects_delete(objects_t objs, uintptr_t key);

// Releases the old object under `key`, then appends the new one (a null handle
// just leaves the key empty). Gives what objects_append gives.
handle_t objects_change(objects_t objs, uintptr_t key, handle_t handle, killer_t killer);

// Unlinks the old entry under `key` without releasing it, appends the new one
// and gives the old handle (null when none): the caller owns it again.
handle_t objects_attach(objects_t objs, uintptr_t key, handle_t handle, killer_t killer);

// ---------------------------------------------------------------------------
// Keys and killers from a type's own release function.
//
//   objects_search(objs, objects_key(&credentials_free))
//   objects_search(objs, &credentials_free)            // the same
//   objects_change(objs, objects_key(&f), p, objects_killer<&f>)
//   objects_set<&credentials_free>(objs, creds)       // key and killer from one function
//   credentials_t c = objects_get<&credentials_free>(objs);

template <typename T> uintptr_t objects_key(void (*free_func)(T *)) {
    return reinterpret_cast<uintptr_t>(free_func);
}

namespace objects_detail {
template <typename F> struct freed_type;
template <typename T> struct freed_type<void (*)(T *)> { using type = T; };
template <auto Free> void release(void *p) {
    Free(static_cast<typename freed_type<decltype(Free)>::type *>(p));
}
} // namespace objects_detail

// A killer_t that forwards to a typed release function `void f(T *)`, so the
// registry never calls a function through a mismatched pointer type.
template <auto Free> inline constexpr killer_t objects_killer = &objects_detail::release<Free>;

template <typename T> handle_t objects_search(objects_t objs, void (*free_func)(T *)) {
    return objects_search(objs, objects_key(free_func));
}
template <typename T> handle_t objects_remove(objects_t objs, void (*free_func)(T *)) {
    return objects_remove(objs, objects_key(free_func));
}
template <typename T> void objects_delete(objects_t objs, void (*free_func)(T *)) {
    objects_delete(objs, objects_key(free_func));
}

// The object stored under its release function `Free`, typed; null when absent.
template <auto Free> auto objects_get(objects_t objs) {
    using T = typename objects_detail::freed_type<decltype(Free)>::type;
    return static_cast<T *>(objects_search(objs, objects_key(Free)));
}

// Replaces the object stored under `Free` (releasing the old one) with `object`,
// owned by the registry and released with `Free`. Gives `object`, or null.
template <auto Free>
auto objects_set(objects_t objs,
                 typename objects_detail::freed_type<decltype(Free)>::type *object) {
    using T = typename objects_detail::freed_type<decltype(Free)>::type;
    return static_cast<T *>(objects_change(objs, objects_key(Free), object, objects_killer<Free>));
}
