#pragma once

// Build identification, generated at build time (cmake/build_info.cmake): the
// source revision (40 hexadecimal digits, or "unknown" outside a git checkout)
// and the date of that revision.

extern const char *const g_GIT_SHA1;
extern const char *const g_GIT_DATE;
