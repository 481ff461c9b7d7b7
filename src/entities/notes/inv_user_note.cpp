/*
 * Binds the user_notes table to the generic entity record; besides the lookup by id, a note can be
 * loaded by its owner through a second query.
 */
#include "entities/notes/inv_user_note.h"

#include "foundation/records/sql_safe.h"

#define QUERY_FOR_SINGLE_USER_NOTE                                                                 \
    "Select id, user_id, content, created_at, updated_by, updated_at From user_notes Where id = "  \
    "PID"

#define QUERY_FOR_USER_NOTE_BY_USER                                                                \
    "Select id, user_id, content, created_at, updated_by, updated_at From user_notes Where "       \
    "user_id = PID"

namespace {

// user_id is written on insert only, so an update never moves a note to another user.
const entity_column_s k_user_note_columns[] = {
    entity_bare(usr_note_user_id, "user_id").insert_only(),
    // An insert leaves an unset content to the database; an update always
    // writes it, an unset one as ''.
    entity_text(usr_note_content, "content", ENTITY_OPTIONAL).insert_only(),
    entity_text(usr_note_content, "content").update_only(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

const entity_descriptor_s k_user_note_descriptor = {
    .table = "user_notes",
    .num_items = usr_note_num_items,
    .columns = k_user_note_columns,
    .select_by_id = QUERY_FOR_SINGLE_USER_NOTE,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = "Delete From \"user_notes\" Where id= ",
    .save_failed = ENTITY_SAVE_FAILED,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_user_note, k_user_note_descriptor)

int inv_user_note_load(inv_user_note_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_user_note_find_by_user_id(inv_user_note_t rec, const char *user_id) {
    // PID is filled with user_id as an integer value, and the record is loaded from the row the
    // query gives back.
    return entity_load_sql(rec,
                           sql_fill(QUERY_FOR_USER_NOTE_BY_USER, {{"PID", SQL_INTEGER, user_id}}));
}

int inv_user_note_save(inv_user_note_t rec, const char *user_id) {
    // user_id is passed on, unlike in the delete, for the updated_by column.
    return entity_save(rec, user_id);
}

int inv_user_note_delete(inv_user_note_t rec, const char * /*user_id*/) {
    // Deletes by the record's own id; the user id is ignored.
    return entity_delete(rec);
}
