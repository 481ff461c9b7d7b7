#pragma once

// Looks up the values that receipt templates name with dotted paths such as
// ${sale.customer.name()} or $line.quantity in a JSON document, and keeps the
// process-wide root document and error marker that the template compiler and
// machine consult while a receipt is rendered (window thread only).
//
// Lookups report failures through an int out-parameter, which they set only on
// failure (json_helper_get_array_length also clears it on entry): callers set it
// to 0 before a lookup and test it afterwards. Every lookup strips a private copy
// of the path; the caller's text is never changed.

#include "foundation/json/json.h"

typedef JsonNode *json_node_t;

enum {
    jsonErrorClass = 0x0200,
    jsonErrorNodeIsNull = jsonErrorClass + 1,        // 513: the node to search in is null
    jsonErrorMemberPathIsNull = jsonErrorClass + 2,  // 514: a path is null
    jsonErrorMemberNotFound = jsonErrorClass + 3,    // 515: a member or element is missing
    jsonErrorArrayItemNotFound = jsonErrorClass + 4, // 516: no element at that position
};

// The document that template names are resolved against; null when none is set.
// Not owned here: whoever sets it also deletes it.
extern json_node_t g_json_root_node;
// 0 means no error.
extern int g_json_helper_error_marker;

// json_decode of the text.
json_node_t json_helper_root_node_alloc_from_string(const char *text);
// Decodes the whole file "ticket.info.json" of the working directory; null (with
// a message on the standard output) when it cannot be read or is no JSON.
json_node_t json_helper_root_node_alloc(void);

json_node_t json_helper_get_root_node(void);
// Replaces the root without releasing the previous one.
void json_helper_set_root_node(json_node_t node);

int json_helper_get_marked_error(void);
void json_helper_init_marked_error(void);
void json_helper_set_marked_error(int error);

// Strips the template decorations in place: trailing "}", "(" and ")" are
// overwritten with zero bytes and the leading "$" and "{" skipped, so that
// ${sale.date()} and $sale.date both give sale.date. Gives a pointer into `name`
// (null or empty names come back unchanged).
char *json_help_prepare_var_short_name(char *name);

// The node at the dotted (possibly decorated) path below `node`: 513 for a null
// node, 514 for a null path, 515 when a part is missing. Paths cannot cross
// arrays.
json_node_t json_helper_get_member(json_node_t node, const char *path, int *error);
// The member's text when the lookup left the error at 0 and the member is a
// string; null otherwise. The text belongs to the document.
const char *json_helper_get_member_value(json_node_t node, const char *path, int *error);
// The member's number truncated toward zero when the error is 0 and the member
// is a number; -1 otherwise.
int json_helper_get_member_number_value(json_node_t node, const char *path, int *error);
// The path walk on an already stripped path.
json_node_t json_helper_get_member_from_short_name(json_node_t node, const char *short_path,
                                                   int *error);

// Clears the error; -1 with 513 for a null node; 0 when the node is not an
// array; else its element count.
int json_helper_get_array_length(json_node_t array, int *error);
// -1 with 513 or 514 for a null node or path; -1 with 515 when the path leads
// nowhere; 0 when it leads to something that is not an array; else the count.
int json_helper_select_array_and_get_array_length(json_node_t node, const char *array_path,
                                                  int *error);
// The node named by `item_path` inside element `index` (0-based) of the array
// that `array_path` names. The item path starts with the loop variable's name,
// which is dropped: array $sale.lines, item ${line.product_name} and index 2 give
// the member product_name of the third element of sale.lines.
json_node_t json_helper_select_array_and_get_item_node_by_pos(json_node_t node,
                                                              const char *array_path,
                                                              const char *item_path, int index,
                                                              int *error);
// That node's text when the error is 0 and the node is a string; else null.
const char *json_helper_select_array_and_get_item_node_value_by_pos(json_node_t node,
                                                                    const char *array_path,
                                                                    const char *item_path,
                                                                    int index, int *error);
// Element `index` (0-based): 513 for a null array, 516 when there is no such
// element.
json_node_t json_helper_get_array_item_node_by_pos(json_node_t array, int index, int *error);
