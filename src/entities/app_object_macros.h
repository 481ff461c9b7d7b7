#pragma once

// Named forms for the shared objects that live in the registry, one pair per
// object, each stored under (and released by) its type's free function.

#include "entities/errors/inv_error_bean.h"
#include "entities/users/credentials.h"
#include "foundation/registry/objects.h"

// Replaces the registry's last-error record (releasing the old one); gives `bean`.
inline inv_error_bean_t objects_set_error_bean(objects_t objs, inv_error_bean_t bean) {
    return objects_set<&inv_error_bean_free>(objs, bean);
}
// The registry's last-error record, or null.
inline inv_error_bean_t objects_get_error_bean(objects_t objs) {
    return objects_get<&inv_error_bean_free>(objs);
}

// Replaces the registry's credentials (releasing the old ones, which writes
// their logout time); gives `cred`.
inline credentials_t objects_set_credentials(objects_t objs, credentials_t cred) {
    return objects_set<&credentials_free>(objs, cred);
}
// The registry's credentials, or null.
inline credentials_t objects_get_credentials(objects_t objs) {
    return objects_get<&credentials_free>(objs);
}
