/*
 * Holds what a multiple selection dialog works on (title, listing statement, tag, dialog window,
 * validation procedure, chosen ids and role names) behind an opaque pointer. Getters give null or
 * 0 for a null record, and setters ignore it. The chosen ids feed three paths: a joined text, a
 * role name lookup and the two list statements. The last two pass every id through sql_literal as
 * an integer and give up when one fails. Returned texts point into the record's own strings, so
 * they last only until that string changes or the record is freed.
 */
#include "dialogs/multiple_selection_rules.h"

#include <algorithm>
#include <vector>

#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

// The record behind multiple_selection_bean_t; only the functions below touch its fields.
struct _multiple_selection_bean {
    std::string title;
    std::optional<std::string> selecteds_sql;
    // 0 stands for "no tag": the getter also gives 0 for a null record, and the setter never
    // stores 0.
    intptr_t tag = 0;
    wxWindow *frmP = nullptr;
    function_to_hook_t proc_validate = nullptr;
    // The last separator passed to the join and the joined text it built are kept here so that the
    // returned pointer stays valid after the call.
    std::string separator;
    std::string selecteds_ids_with_separator;
    std::vector<std::string> selected_ids_l;
    // Filled only by multiple_selection_bean_load_role_names, and cleared only by its flush;
    // clearing the ids leaves it as it is.
    std::vector<std::string> selected_ids_role_names_l;
};

namespace {

// The chosen ids as SQL integers joined with ","; nullopt when one is not an
// integer. Empty with no chosen id.
std::optional<std::string> sql_id_list(multiple_selection_bean_t bean) {
    std::string list;
    for (const std::string &id : bean->selected_ids_l) {
        const std::optional<std::string> literal = sql_literal(SQL_INTEGER, id.c_str());
        if (!literal) return std::nullopt;
        // The comma goes before every literal except the first, so three ids give two commas and
        // the text never starts or ends with one.
        list += (list.empty() ? "" : ",") + *literal;
    }
    return list;
}

} // namespace

multiple_selection_bean_t multiple_selection_bean_alloc(const char *title) {
    // Without a title no record is made, so callers must test the result before using it.
    if (title == nullptr) return nullptr;
    auto *bean = new _multiple_selection_bean;
    bean->title = title;
    return bean;
}

void multiple_selection_bean_free(multiple_selection_bean_t bean) {
    delete bean;
}

const char *multiple_selection_bean_get_title(multiple_selection_bean_t bean) {
    return bean ? bean->title.c_str() : nullptr;
}

void multiple_selection_bean_set_selecteds_sql_string(multiple_selection_bean_t bean,
                                                      const char *sql) {
    if (bean == nullptr) return;
    // Stores a copy, so the caller's text may go away; a null text empties the optional, and the
    // getter then gives null.
    bean->selecteds_sql = sql ? std::optional<std::string>(sql) : std::nullopt;
}

const char *multiple_selection_bean_get_selecteds_sql_string(multiple_selection_bean_t bean) {
    return bean && bean->selecteds_sql ? bean->selecteds_sql->c_str() : nullptr;
}

intptr_t multiple_selection_bean_get_tag(multiple_selection_bean_t bean) {
    return bean ? bean->tag : 0;
}

void multiple_selection_bean_set_tag(multiple_selection_bean_t bean, intptr_t tag) {
    // Passing 0 is ignored, so once a tag is set it cannot be reset to 0 through this call.
    if (bean && tag != 0) bean->tag = tag;
}

void multiple_selection_bean_set_parent_frame(multiple_selection_bean_t bean, wxWindow *frame) {
    // Writes the same field as the docking setter: the two names are one setting.
    multiple_selection_bean_set_docking_frame(bean, frame);
}

void multiple_selection_bean_set_docking_frame(multiple_selection_bean_t bean, wxWindow *frame) {
    if (bean) bean->frmP = frame;
}

wxWindow *multiple_selection_bean_get_docking_frame(multiple_selection_bean_t bean) {
    return bean ? bean->frmP : nullptr;
}

void multiple_selection_bean_set_validation_procedure(multiple_selection_bean_t bean,
                                                      function_to_hook_t procedure) {
    if (bean) bean->proc_validate = procedure;
}

function_to_hook_t
multiple_selection_bean_get_validation_procedure(multiple_selection_bean_t bean) {
    return bean ? bean->proc_validate : nullptr;
}

void multiple_selection_bean_append_selected_id(multiple_selection_bean_t bean, const char *id) {
    if (bean && id) bean->selected_ids_l.emplace_back(id);
}

int multiple_selection_bean_get_ids_count(multiple_selection_bean_t bean) {
    return bean ? static_cast<int>(bean->selected_ids_l.size()) : 0;
}

const char *multiple_selection_bean_get_id_by_position(multiple_selection_bean_t bean,
                                                       int position) {
    // Positions count from 1: with two ids, 1 and 2 give them, while 0 and 3 give null. The check
    // in size_t keeps the -1 below from leaving the vector.
    if (bean == nullptr || position < 1 ||
        static_cast<size_t>(position) > bean->selected_ids_l.size())
        return nullptr;
    return bean->selected_ids_l[static_cast<size_t>(position) - 1].c_str();
}

void multiple_selection_bean_flush_ids(multiple_selection_bean_t bean) {
    // Only the ids are dropped; the loaded role names and the last joined text stay.
    if (bean) bean->selected_ids_l.clear();
}

const char *multiple_selection_bean_get_joined_chosen_ids_string(multiple_selection_bean_t bean,
                                                                 const char *separator) {
    if (bean == nullptr || separator == nullptr || bean->selected_ids_l.empty()) return nullptr;
    bean->separator = separator;
    std::string &joined = bean->selecteds_ids_with_separator;
    // Cleared first so that a second join replaces the text instead of appending to it. With ids
    // "3" and "12" and separator ";" the result is "3;12".
    joined.clear();
    for (size_t i = 0; i < bean->selected_ids_l.size(); ++i)
        joined += (i == 0 ? "" : bean->separator) + bean->selected_ids_l[i];
    return bean->selecteds_ids_with_separator.c_str();
}

void multiple_selection_bean_load_role_names(multiple_selection_bean_t bean, conn_t conn) {
    // Names are appended and never replaced, so a second load without
    // multiple_selection_bean_flush_role_names lists each name twice.
    if (bean == nullptr || bean->selected_ids_l.empty()) return;
    const std::optional<std::string> ids = sql_id_list(bean);
    if (!ids) return;
    recordset_t rs = recordset_alloc();
    const std::string sql = "select name from roles where id in (" + *ids + ")";
    // Nothing is appended when the select fails, but the recordset is still freed below. Column 1
    // is the only selected column, name, and null names are skipped.
    if (recordset_select(rs, sql.c_str(), conn) == 0)
        for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs))
            if (const char *name = record_column_value(row, 1))
                bean->selected_ids_role_names_l.emplace_back(name);
    recordset_free(rs);
}

int multiple_selection_bean_check_role_have_been_selected(multiple_selection_bean_t bean,
                                                          const char *role_name) {
    if (bean == nullptr || role_name == nullptr) return 0;
    const auto &names = bean->selected_ids_role_names_l;
    // Compares as std::string, so the match is exact and case counts.
    return std::find(names.begin(), names.end(), role_name) != names.end() ? 1 : 0;
}

void multiple_selection_bean_flush_role_names(multiple_selection_bean_t bean) {
    if (bean) bean->selected_ids_role_names_l.clear();
}

std::optional<multiple_selection_statements>
multiple_selection_list_statements(multiple_selection_bean_t bean) {
    // Neither list can be built without a listing statement.
    if (bean == nullptr || !bean->selecteds_sql) return std::nullopt;
    const std::optional<std::string> ids = sql_id_list(bean);
    if (!ids) return std::nullopt;
    const std::string &listing = *bean->selecteds_sql;
    // With no chosen id, the available list is the listing statement unchanged (every row) and the
    // chosen statement is empty.
    if (ids->empty()) return multiple_selection_statements{listing, ""};
    // Both statements append a WHERE to the listing statement on the alias mainset. With the list
    // "3,12", available ends in "where mainset.id not in (3,12 )" and chosen ends in "where
    // mainset.id  in (3,12 )".
    return multiple_selection_statements{listing + " where mainset.id not in (" + *ids + " )",
                                         listing + " where mainset.id  in (" + *ids + " )"};
}
