#pragma once

// What the role list asks the database, without the toolkit: the roles by
// name, narrowed by a typed search on the name, and the users who hold a role.
// The search text and the role id reach SQL through the safe layer.

#include <optional>
#include <string>

// The roles (columns id, name, description) ordered by name; with a search
// text, only those whose name contains it.
std::string role_list_query(const char *search);

// The users who hold the role, one row per assignment (columns id, fullname,
// username, fecha: when the role was given), enabled or not; nullopt when the
// role id is not an integer.
std::optional<std::string> users_with_role_query(const char *role_id);
