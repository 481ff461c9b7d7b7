/*
 * Pure checks behind the user window, plus the text forms of role ids and the user list query.
 * Each function reads only its arguments. The window calls user_first_missing_field and
 * check_role_choice before a save, role_choice_message turns a refusal into text, and role ids
 * move from the entity's comma form through role_ids_with_bars into split_role_ids.
 */
#include "masterdata/user_rules.h"

#include "foundation/records/sql_safe.h"
#include "masterdata/people_labels.h"

#define QUERY_FOR_USERS "select id, first_name || ', ' || last_name, username from users"
// PSEARCH1 to PSEARCH3 are placeholders that sql_fill replaces, all three with the same search
// text.
#define QUERY_FOR_USERS_FILTER                                                                     \
    " where first_name like PSEARCH1 or  last_name like PSEARCH2 or  username like PSEARCH3 "
#define QUERY_FOR_USERS_ORDER " order by last_name ;"

user_missing_field user_first_missing_field(const std::string &first_name,
                                            const std::string &last_name,
                                            const std::string &username) {
    if (first_name.empty()) return user_missing_field::first_name;
    if (last_name.empty()) return user_missing_field::last_name;
    if (username.empty()) return user_missing_field::username;
    return user_missing_field::none;
}

role_choice_verdict check_role_choice(const std::vector<std::string> &role_names,
                                      bool retail_seller_mode) {
    // Whole names are compared exactly and case-sensitively, so "Cashier" or "cashier " does not
    // count as chosen.
    const auto chosen = [&role_names](const char *name) {
        for (const std::string &role : role_names)
            if (role == name) return true;
        return false;
    };
    const bool executive = chosen("cashier_executive");
    if (executive && !retail_seller_mode)
        return role_choice_verdict::cashier_executive_outside_retail_mode;
    // This counts the roles rather than checking for any one: {"cashier", "supervisor"} gives 2
    // and is refused, while a lone "cashier_executive" in retail-seller mode gives 1 and passes.
    const int exclusive = int(chosen("cashier")) + int(chosen("supervisor")) + int(executive);
    return exclusive > 1 ? role_choice_verdict::exclusive_roles : role_choice_verdict::accepted;
}

const char *role_choice_message(role_choice_verdict verdict) {
    switch (verdict) {
    case role_choice_verdict::cashier_executive_outside_retail_mode:
        return LABEL_ROLES_CASHIER_EXECUTIVE_JUST_FOR_RETAIL_SELLER;
    case role_choice_verdict::exclusive_roles:
        return LABEL_ROLES_CASHIER_SUPERVISOR_CASHIER_EXECUTIVE_ARE_MUTUALLY_EXCLUSIVE;
    case role_choice_verdict::accepted:
        break;
    }
    return nullptr;
}

bool roles_choice_is_unsaved(const std::string &chosen_ids, const std::string &previous_ids,
                             bool user_is_new) {
    // Example: chosen "3|7" against previous "3|7" for an existing user gives false, but "7|3"
    // gives true, because the ids are compared as text, not as sets.
    return !chosen_ids.empty() && (user_is_new || chosen_ids != previous_ids);
}

std::string role_ids_with_bars(const char *comma_joined_ids) {
    // A null input yields an empty text instead of being read.
    std::string ids = comma_joined_ids ? comma_joined_ids : "";
    for (char &c : ids)
        if (c == ',') c = '|';
    return ids;
}

std::vector<std::string> split_role_ids(const std::string &bar_joined_ids) {
    std::vector<std::string> ids;
    size_t start = 0;
    // Trace: "3||7" gives "3", "", "7"; "3|" gives only "3", because start then equals the size
    // and the loop ends; "|3" gives "" and "3".
    while (start < bar_joined_ids.size()) {
        const size_t bar = bar_joined_ids.find('|', start);
        const size_t end = bar == std::string::npos ? bar_joined_ids.size() : bar;
        ids.push_back(bar_joined_ids.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

std::optional<std::string> users_list_query(const char *search_text) {
    // Only a null pointer skips the filter; an empty non-null text still goes through sql_fill.
    if (!search_text) return std::string(QUERY_FOR_USERS QUERY_FOR_USERS_ORDER);
    const auto filter =
        sql_fill(QUERY_FOR_USERS_FILTER, {{"PSEARCH1", SQL_LIKE_CONTAINS, search_text},
                                          {"PSEARCH2", SQL_LIKE_CONTAINS, search_text},
                                          {"PSEARCH3", SQL_LIKE_CONTAINS, search_text}});
    // A failed fill yields no query at all, never an unfiltered one.
    if (!filter) return std::nullopt;
    return QUERY_FOR_USERS + *filter + QUERY_FOR_USERS_ORDER;
}
