#pragma once

// Named forms for the shared objects of the registry, each under its type's free function.

#include "entities/users/credentials.h"
#include "foundation/registry/objects.h"

// Replaces the registry's credentials (releasing the old ones, which writes
// their logout time); gives `cred`.
inline credentials_t objects_set_credentials(objects_t objs, credentials_t cred) {
    return objects_set<&credentials_free>(objs, cred);
}
// The registry's credentials, or null.
inline credentials_t objects_get_credentials(objects_t objs) {
    return objects_get<&credentials_free>(objs);
}
