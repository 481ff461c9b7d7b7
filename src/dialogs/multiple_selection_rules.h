#pragma once

// The record behind the multiple selection dialog, and the statements that
// fill the dialog's two lists from it. The calling window makes the record
// (title, listing statement, the ids chosen at start, optionally a validation
// procedure), keeps it in the registry under multiple_selection_bean_free,
// and reads the chosen ids from it after the dialog.
//
//   multiple_selection_bean_t bean = multiple_selection_bean_alloc("Roles");
//   multiple_selection_bean_set_selecteds_sql_string(
//       bean, "select mainset.id, mainset.name from roles mainset");
//   multiple_selection_bean_append_selected_id(bean, "3");
//   objects_set<&multiple_selection_bean_free>(registry, bean);
//
// The listing statement selects the row id first and the label second, from
// a table (or join) whose main table has the alias "mainset", and ends where
// a WHERE clause can follow: the dialog appends its own. The chosen ids are
// decimal numbers and reach SQL only as checked integers.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/records/connection_params.h"
#include "foundation/registry/objects.h"

class wxWindow;

// A procedure that takes the application registry: the validation procedure
// that accepts the user's choice (see MultipleSelectionDlg).
using function_to_hook_t = void (*)(objects_s *);

struct _multiple_selection_bean;
using multiple_selection_bean_t = _multiple_selection_bean *;

// A new record with a copy of `title` and no chosen id; null for a null title.
multiple_selection_bean_t multiple_selection_bean_alloc(const char *title);
// Accepts null. The record's key in the registry.
void multiple_selection_bean_free(multiple_selection_bean_t bean);

const char *multiple_selection_bean_get_title(multiple_selection_bean_t bean);

// A copy of the listing statement replaces the old one (null clears it).
void multiple_selection_bean_set_selecteds_sql_string(multiple_selection_bean_t bean,
                                                      const char *sql);
const char *multiple_selection_bean_get_selecteds_sql_string(multiple_selection_bean_t bean);

// A free value of the caller's (0 when absent); set only when not 0.
intptr_t multiple_selection_bean_get_tag(multiple_selection_bean_t bean);
void multiple_selection_bean_set_tag(multiple_selection_bean_t bean, intptr_t tag);

// The dialog that shows the record (set by the dialog itself), or null.
void multiple_selection_bean_set_parent_frame(multiple_selection_bean_t bean, wxWindow *frame);
void multiple_selection_bean_set_docking_frame(multiple_selection_bean_t bean, wxWindow *frame);
wxWindow *multiple_selection_bean_get_docking_frame(multiple_selection_bean_t bean);

void multiple_selection_bean_set_validation_procedure(multiple_selection_bean_t bean,
                                                      function_to_hook_t procedure);
function_to_hook_t multiple_selection_bean_get_validation_procedure(multiple_selection_bean_t bean);

// ---- The chosen ids ----------------------------------------------------------

// Appends a copy of `id`; a null record or id is ignored.
void multiple_selection_bean_append_selected_id(multiple_selection_bean_t bean, const char *id);
// 0 for a null record.
int multiple_selection_bean_get_ids_count(multiple_selection_bean_t bean);
// The id at `position`, from 1; null outside 1 to the count.
const char *multiple_selection_bean_get_id_by_position(multiple_selection_bean_t bean,
                                                       int position);
void multiple_selection_bean_flush_ids(multiple_selection_bean_t bean);
// The chosen ids joined with `separator` (none after the last), kept in the
// record until the next join; null with no chosen id or no separator.
const char *multiple_selection_bean_get_joined_chosen_ids_string(multiple_selection_bean_t bean,
                                                                 const char *separator);

// ---- Role names of the chosen ids (the user window's role rules) -------------

// Appends the name of every role whose id is chosen; nothing with no chosen
// id, or when an id is not an integer.
void multiple_selection_bean_load_role_names(multiple_selection_bean_t bean, conn_t conn);
// 1 when a loaded role name equals `role_name` exactly, else 0.
int multiple_selection_bean_check_role_have_been_selected(multiple_selection_bean_t bean,
                                                          const char *role_name);
void multiple_selection_bean_flush_role_names(multiple_selection_bean_t bean);

// ---- The dialog's lists --------------------------------------------------------

// The statements of the dialog's two lists: the rows not chosen ("available")
// and, when some id is chosen, the chosen rows (else empty). Nullopt when the
// record has no listing statement or a chosen id is not an integer: then no
// list is filled.
struct multiple_selection_statements {
    std::string available;
    std::string chosen;
};
std::optional<multiple_selection_statements>
multiple_selection_list_statements(multiple_selection_bean_t bean);
