#pragma once

// A user's note: one free text per user, read and edited from the main menu.
// The note is found by its user (inv_user_note_find_by_user_id); a user without
// one gets it on the first save. The content travels as a bound parameter, so
// it may hold quotes, line ends and any length.

#include "entities/record/entity_record.h"

enum tbl_user_note_e {
    usr_note_ai_id = 1,
    usr_note_user_id,
    usr_note_content,
    usr_note_created_at,
    usr_note_updated_by,
    usr_note_updated_at,
    usr_note_num_items
};

struct inv_user_note_s : entity_record_s {};
using inv_user_note_t = inv_user_note_s *;

ENTITY_RECORD_DECLARE(inv_user_note);

// 1 when the note with this id was found.
int inv_user_note_load(inv_user_note_t rec, const char *id);
// The first note of the user; 1 when there is one.
int inv_user_note_find_by_user_id(inv_user_note_t rec, const char *user_id);
// A new note inserts user_id, the content (when set) and the creation time; a
// stored one always writes its content ('' when unset) with the updater and time.
int inv_user_note_save(inv_user_note_t rec, const char *user_id);
int inv_user_note_delete(inv_user_note_t rec, const char *user_id);

#define INV_USER_NOTE_ID(r) ENTITY_VALUE(inv_user_note, r, usr_note_ai_id)
#define INV_USER_NOTE_GET_ID(r) ENTITY_GET_VALUE(inv_user_note, r, usr_note_ai_id)
#define INV_USER_NOTE_SET_ID(r, v) ENTITY_SET_VALUE(inv_user_note, r, usr_note_ai_id, v)
#define INV_USER_NOTE_USER_ID(r) ENTITY_VALUE(inv_user_note, r, usr_note_user_id)
#define INV_USER_NOTE_GET_USER_ID(r) ENTITY_GET_VALUE(inv_user_note, r, usr_note_user_id)
#define INV_USER_NOTE_SET_USER_ID(r, v) ENTITY_SET_VALUE(inv_user_note, r, usr_note_user_id, v)
#define INV_USER_NOTE_CONTENT(r) ENTITY_VALUE(inv_user_note, r, usr_note_content)
#define INV_USER_NOTE_GET_CONTENT(r) ENTITY_GET_VALUE(inv_user_note, r, usr_note_content)
#define INV_USER_NOTE_SET_CONTENT(r, v) ENTITY_SET_VALUE(inv_user_note, r, usr_note_content, v)
#define INV_USER_NOTE_CREATED_AT(r) ENTITY_VALUE(inv_user_note, r, usr_note_created_at)
#define INV_USER_NOTE_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_user_note, r, usr_note_created_at)
#define INV_USER_NOTE_SET_CREATED_AT(r, v)                                                         \
    ENTITY_SET_VALUE(inv_user_note, r, usr_note_created_at, v)
#define INV_USER_NOTE_UPDATED_BY(r) ENTITY_VALUE(inv_user_note, r, usr_note_updated_by)
#define INV_USER_NOTE_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_user_note, r, usr_note_updated_by)
#define INV_USER_NOTE_SET_UPDATED_BY(r, v)                                                         \
    ENTITY_SET_VALUE(inv_user_note, r, usr_note_updated_by, v)
#define INV_USER_NOTE_UPDATED_AT(r) ENTITY_VALUE(inv_user_note, r, usr_note_updated_at)
#define INV_USER_NOTE_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_user_note, r, usr_note_updated_at)
#define INV_USER_NOTE_SET_UPDATED_AT(r, v)                                                         \
    ENTITY_SET_VALUE(inv_user_note, r, usr_note_updated_at, v)
