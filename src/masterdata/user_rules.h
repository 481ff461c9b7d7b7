#pragma once

// The rules of the user list and the user window, free of the toolkit: which
// field of a user is missing, which combinations of roles a user may hold,
// whether closing the window would drop a changed choice of roles, the forms
// of a user's role ids and the list's query.

#include <optional>
#include <string>
#include <vector>

// The first of the three required fields of a user that is empty, in the order
// the window checks them. Blanks count as a value.
enum class user_missing_field { none, first_name, last_name, username };
user_missing_field user_first_missing_field(const std::string &first_name,
                                            const std::string &last_name,
                                            const std::string &username);

// The verdict on a choice of roles, given the names of the chosen roles:
// "cashier_executive" only in the retail-seller mode (this refusal comes
// first), and at most one of "cashier", "supervisor" and "cashier_executive".
enum class role_choice_verdict { accepted, cashier_executive_outside_retail_mode, exclusive_roles };
role_choice_verdict check_role_choice(const std::vector<std::string> &role_names,
                                      bool retail_seller_mode);
// What the user is told of a refused choice (UTF-8); null for an accepted one.
const char *role_choice_message(role_choice_verdict verdict);

// Whether closing the user window asks before dropping the roles chosen in it:
// a choice was made (the ids are not empty) and the user is new or the ids
// differ, as texts, from those the user held.
bool roles_choice_is_unsaved(const std::string &chosen_ids, const std::string &previous_ids,
                             bool user_is_new);

// "3,7" (as the user entity joins the ids of the roles it loaded) as "3|7",
// the form of the roles dialog and of the role save.
std::string role_ids_with_bars(const char *comma_joined_ids);
// The ids of "3|7"; none for an empty text.
std::vector<std::string> split_role_ids(const std::string &bar_joined_ids);

// The query of the user list: id, "first_name, last_name" and user name of
// every user, enabled or not, ordered by last name; with a search text, only
// those whose first name, last name or user name contains it. The text is
// matched literally (quotes, % and _ included). None when it cannot be made.
std::optional<std::string> users_list_query(const char *search_text);
