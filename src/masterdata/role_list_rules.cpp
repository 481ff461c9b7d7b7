/*
 * Builds the role list SQL: the search text goes in as a contains-pattern literal, and the role id
 * through an integer placeholder.
 */
#include "masterdata/role_list_rules.h"

#include "foundation/records/sql_safe.h"

std::string role_list_query(const char *search) {
    std::string sql = "select mainset.id, mainset.name, mainset.description  from roles mainset";
    // A null or empty search adds no where clause, so every role is listed.
    if (search && *search) sql += " where name like " + *sql_literal(SQL_LIKE_CONTAINS, search);
    return sql + " order by name ;";
}

std::optional<std::string> users_with_role_query(const char *role_id) {
    return sql_fill("select u.id, first_name || ', ' || last_name as fullname, username, "
                    "ar.created_at as fecha from users u, ascribes ar where u.id = ar.user_id "
                    "and ar.role_id = PID",
                    {{"PID", SQL_INTEGER, role_id}});
}
