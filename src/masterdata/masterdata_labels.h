#pragma once

// The screen texts of the master-data windows, in UTF-8 (see
// widgets/inventory_labels.h for the texts every window shares).

inline constexpr const char *LABEL_USERS_WITH_ROLES = "Usuarios con rol: %s";
inline constexpr const char *LABEL_ROLES_SHOW_USERS = "Usuarios";
