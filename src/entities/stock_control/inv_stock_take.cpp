/*
 * Maps stock takes onto stock_takes through a column list whose insert-only and update-only marks
 * decide which columns each save writes. It also keeps the agents who count a stock take in an
 * owned list of id and name items. Agents enter the list through inv_stock_take_load_agents or
 * add_agent, and leave it as comma-separated ids through get_ascribed_agent_ids. Stored
 * ascriptions change only through save_stock_agents, which splits "|"-separated ids and rewrites
 * the stock_take_ascribes rows inside a savepoint without touching the list in memory.
 */
#include "entities/stock_control/inv_stock_take.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/sql_safe.h"

#define QUERY_FOR_SINGLE_STOCK_TAKE                                                                \
    "Select id, stock_take_type_id, subcategory_id, supplier_id, store_id, date, name, note, "     \
    "status, enable, created_by, updated_by, created_at, updated_at From stock_takes Where id = "  \
    "PID"

#define QUERY_FOR_STOCK_TAKE_DELETION "Delete From \"stock_takes\" Where id= "

// Column 1 is the user id and column 2 the name built as "first, last"; load_agents reads them by
// those positions.
#define QUERY_FOR_STOCK_TAKE_AGENTS                                                                \
    "SELECT users.id, users.first_name || ', ' || users.last_name as full_name FROM users, "       \
    "stock_take_ascribes st_agents WHERE st_agents.stock_take_id = P_STE_ID AND users.id = "       \
    "st_agents.user_id"

// PNOW is filled with entity_timestamp_expression() under SQL_TRUSTED, and the other three
// placeholders as integers.
#define QUERY_FOR_STOCK_TAKE_ASCRIPTION                                                            \
    "insert into stock_take_ascribes (stock_take_id, user_id, created_by, created_at) values( "    \
    "PSTOCK_TAKE_ID, PAGENT_ID, PUSER_ID, PNOW );"

// Removes every ascription of one stock take, the first step of save_stock_agents.
#define QUERY_FOR_STOCK_TAKE_ASCRIPTIONS_DELETION                                                  \
    "delete from stock_take_ascribes where stock_take_id =PSTOCK_TAKE_ID"

namespace {

// Note appears twice under one index: the optional insert-only entry applies on insert, and the
// update-only one applies on update, where an unset note is still written.
const entity_column_s k_stock_take_columns[] = {
    entity_bare(stock_t_stock_take_type_id, "stock_take_type_id").insert_only(),
    entity_bare(stock_t_store_id, "store_id").insert_only(),
    entity_bare(stock_t_subcategory_id, "subcategory_id", ENTITY_OPTIONAL).insert_only(),
    entity_bare(stock_t_supplier_id, "supplier_id", ENTITY_OPTIONAL).insert_only(),
    entity_text(stock_t_name, "name").insert_only(),
    entity_date(stock_t_date, "date").insert_only(),
    entity_text(stock_t_status, "status"),
    entity_text(stock_t_note, "note", ENTITY_OPTIONAL).insert_only(),
    entity_text(stock_t_note, "note").update_only(), // unset: ''
    entity_bare(stock_t_enable, "enable"),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// Unlike the line descriptor, this one has no update notice, because stored stock takes do update.
const entity_descriptor_s k_stock_take_descriptor = {
    .table = "stock_takes",
    .num_items = stock_t_num_items,
    .columns = k_stock_take_columns,
    .select_by_id = QUERY_FOR_SINGLE_STOCK_TAKE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_FOR_STOCK_TAKE_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
};

// Adapts agent_item_bean_free to the void* release the list takes.
void free_agent(void *item) {
    agent_item_bean_free(static_cast<inv_agent_bean_t>(item));
}

// Returns false without executing when sql_fill built no statement, so a failed fill counts as a
// failed statement.
bool run(conn_t conn, const std::optional<std::string> &sql) {
    return sql && stmt_execute_query(sql->c_str(), conn, -1, nullptr);
}

// The ids of "4|7|9" (empty pieces skipped, as the tokenizer does); nullopt
// when a piece is not a number.
std::optional<std::vector<std::string>> split_agent_ids(const char *agent_ids) {
    std::vector<std::string> ids;
    const std::string text = agent_ids ? agent_ids : "";
    size_t start = 0;
    // Running up to size() lets the piece after a trailing or lone separator be read. For example,
    // "4||7|" skips the empty middle and end pieces and gives {"4","7"}. A null or "" input gives
    // an empty list, not nullopt.
    while (start <= text.size()) {
        size_t end = text.find(DB_STORED_SEPARATOR, start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            // One bad piece rejects the whole text: "4|x|9" gives nullopt, not {"4","9"}.
            if (!sql_is_integer(piece.c_str())) return std::nullopt;
            ids.push_back(std::move(piece));
        }
        start = end + 1;
    }
    return ids;
}

} // namespace

inv_agent_bean_t agent_item_bean_alloc(int user_id, const char *full_name) {
    try {
        // map_item_s holds the id, then the name; an allocation failure comes back as null rather
        // than as an exception.
        return new map_item_s{user_id, full_name ? full_name : ""};
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void agent_item_bean_free(inv_agent_bean_t item) {
    if (!item) return;
    explicit_bzero(item->description.data(), item->description.size());
    delete item;
}

// Returns false when the list can't be made; free_agent becomes the list's item release.
bool inv_stock_take_s::allocate_children() {
    agents_l = lomi_list_alloc(free_agent);
    return agents_l != nullptr;
}

inv_stock_take_s::~inv_stock_take_s() {
    lomi_list_free(agents_l);
}

ENTITY_RECORD_DEFINE(inv_stock_take, k_stock_take_descriptor)

int inv_stock_take_load(inv_stock_take_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_stock_take_save(inv_stock_take_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

int inv_stock_take_delete(inv_stock_take_t rec, const char *) {
    return entity_delete(rec);
}

inv_agent_bean_t inv_stock_take_add_agent(inv_stock_take_t rec, int user_id,
                                          const char *full_name) {
    if (!rec || !rec->agents_l) return nullptr;
    inv_agent_bean_t item = agent_item_bean_alloc(user_id, full_name);
    if (!item) return nullptr;
    // If the list refuses the item, it is released here, so a null return never leaks it.
    if (!lomi_list_insert_tail(rec->agents_l, item)) {
        agent_item_bean_free(item);
        return nullptr;
    }
    return item;
}

int inv_stock_take_load_agents(inv_stock_take_t rec) {
    if (!rec) return 0;
    const auto sql =
        sql_fill(QUERY_FOR_STOCK_TAKE_AGENTS, {{"P_STE_ID", SQL_INTEGER, INV_STOCK_TAKE_ID(rec)}});
    if (!sql) return 0;
    recordset_t rs = nullptr;
    if (!recordset_single_select(&rs, rec->conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT))
        return 0;
    int read = 0;
    // A row with a null id becomes user 0; only rows the list accepts are counted.
    for (record_t row = recordset_first(rs); row; row = recordset_movenext(rs)) {
        const char *id = record_column_value(row, 1);
        if (inv_stock_take_add_agent(rec, id ? std::atoi(id) : 0, record_column_value(row, 2)))
            ++read;
    }
    recordset_free(rs);
    return read > 0 ? 1 : 0;
}

int inv_stock_take_get_agents_count(inv_stock_take_t rec) {
    return rec ? lomi_list_get_size(rec->agents_l) : 0;
}

inv_agent_bean_t inv_stock_take_get_agent_by_position(inv_stock_take_t rec, int position) {
    // Positions are 1-based, so 0 and negatives give null.
    if (!rec || position <= 0) return nullptr;
    return static_cast<inv_agent_bean_t>(
        lomi_list_search_by_position(rec->agents_l, static_cast<size_t>(position)));
}

char *inv_stock_take_get_ascribed_agent_ids(inv_stock_take_t rec, buffer_t buffer) {
    const int count = inv_stock_take_get_agents_count(rec);
    if (!buffer || count == 0) return nullptr;
    // Agents 4, 7 and 9 give "4,7,9", separated by commas, not by the "|" that save_stock_agents
    // splits on.
    std::string ids;
    for (int pos = 1; pos <= count; ++pos) {
        if (pos > 1) ids += ",";
        ids += std::to_string(inv_stock_take_get_agent_by_position(rec, pos)->id);
    }
    buffer_append_string(buffer, ids.c_str());
    buffer_append_space(buffer, 1);
    return buffer_ptr(buffer);
}

int inv_stock_take_ascribe_agent(inv_stock_take_t rec, const char *agent_user_id,
                                 const char *user_id) {
    if (!rec) return 0;
    return run(rec->conn, sql_fill(QUERY_FOR_STOCK_TAKE_ASCRIPTION,
                                   {
                                       {"PSTOCK_TAKE_ID", SQL_INTEGER, INV_STOCK_TAKE_ID(rec)},
                                       {"PAGENT_ID", SQL_INTEGER, agent_user_id},
                                       {"PUSER_ID", SQL_INTEGER, user_id},
                                       {"PNOW", SQL_TRUSTED, entity_timestamp_expression()},
                                   }))
               ? 1
               : 0;
}

int inv_stock_take_save_stock_agents(inv_stock_take_t rec, const char *agent_ids,
                                     const char *user_id) {
    if (!rec) return 0;
    const auto ids = split_agent_ids(agent_ids);
    // These checks run before any statement: the ids must parse and the stock take's id must be an
    // integer.
    if (!ids || !sql_is_integer(INV_STOCK_TAKE_ID(rec))) return 0;
    // The user id matters only when rows will be inserted, so an empty list can clear the
    // ascriptions without one.
    if (!ids->empty() && !sql_is_integer(user_id)) return 0;

    // The old ascriptions go only if every new one is written.
    entity_savepoint unit(rec->conn, "inv_stock_take_agents");
    // Every later return of 0 leaves the savepoint unreleased; only release() at the end keeps the
    // deletion and the inserts.
    if (!unit.is_open()) return 0;
    if (!run(rec->conn, sql_fill(QUERY_FOR_STOCK_TAKE_ASCRIPTIONS_DELETION,
                                 {{"PSTOCK_TAKE_ID", SQL_INTEGER, INV_STOCK_TAKE_ID(rec)}})))
        return 0;
    // Ids are not deduplicated: "4|4" tries two inserts for user 4.
    for (const std::string &id : *ids) {
        if (!inv_stock_take_ascribe_agent(rec, id.c_str(), user_id)) return 0;
    }
    return unit.release() ? 1 : 0;
}
