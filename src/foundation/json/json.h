#pragma once

// JSON values held as a tree of nodes: reading JSON text (RFC 8259, UTF-8) into a
// tree, writing a tree back as compact or indented text, and checking that a tree
// built by hand is consistent.
//
// Ownership: a node owns its key, its string and every child below it; deleting a
// node deletes that whole subtree. Texts returned by the writers are allocated with
// malloc and released by the caller with free. When memory runs out the module
// prints "Out of memory.\n" on the error stream and ends the process with status 1.

enum JsonTag : int {
    JSON_NULL = 0,
    JSON_BOOL = 1,
    JSON_STRING = 2,
    JSON_NUMBER = 3,
    JSON_ARRAY = 4,
    JSON_OBJECT = 5,
};

struct JsonNode {
    // The array or object that holds this node; null for a root.
    JsonNode *parent;
    // The neighbouring children of the same parent, in document order.
    JsonNode *prev, *next;
    // The member name when the parent is an object; null otherwise.
    char *key;

    JsonTag tag;
    union {
        int bool_;      // JSON_BOOL: 0 false, 1 true
        char *string_;  // JSON_STRING: the value in UTF-8
        double number_; // JSON_NUMBER
        struct {
            JsonNode *head, *tail;
        } children; // JSON_ARRAY and JSON_OBJECT: first and last child
    };
};

// Arrays and objects nested deeper than this are refused by the reader, so that
// hostile text cannot exhaust the stack of the recursive descent.
constexpr int JSON_MAX_DEPTH = 512;

// Reads exactly one JSON value, with optional white space around it. Gives null
// when the text is not valid (or nests deeper than JSON_MAX_DEPTH).
JsonNode *json_decode(const char *json);
// 1 when json_decode would accept the text, else 0; builds no tree.
int json_validate(const char *json);

// Compact form, no white space at all.
char *json_encode(const JsonNode *node);
// Compact form when `space` is null; otherwise one child per line, indented with
// one copy of `space` per level.
char *json_stringify(const JsonNode *node, const char *space);
// The text as a JSON string literal, quotes included.
char *json_encode_string(const char *str);

// Accepts null. Detaches the node from its parent and releases it with
// everything below it.
void json_delete(JsonNode *node);

// The element at the 0-based index; null when `array` is not an array or the
// index is out of range.
JsonNode *json_find_element(JsonNode *array, int index);
// The first member whose key equals `key` exactly; null when `object` is not an
// object or has no such member.
JsonNode *json_find_member(JsonNode *object, const char *key);
// The first child of an array or object; null for any other kind.
JsonNode *json_first_child(JsonNode *node);

JsonNode *json_mknull(void);
// Stores `b` unchanged (json_check reports anything but 0 and 1).
JsonNode *json_mkbool(int b);
// Stores a copy of `s`.
JsonNode *json_mkstring(const char *s);
JsonNode *json_mknumber(double n);
JsonNode *json_mkarray(void);
JsonNode *json_mkobject(void);

// `array` must be a JSON_ARRAY and `element` must have no parent.
void json_append_element(JsonNode *array, JsonNode *element);
void json_prepend_element(JsonNode *array, JsonNode *element);
// `object` must be a JSON_OBJECT and `value` must have no parent; the value's key
// becomes a copy of `key`.
void json_append_member(JsonNode *object, const char *key, JsonNode *value);
void json_prepend_member(JsonNode *object, const char *key, JsonNode *value);

// Unlinks the node from its parent and releases its key; a root is left alone.
void json_remove_from_parent(JsonNode *node);

// Checks the tree below `node` recursively. At the first problem writes a
// message (at most 256 bytes) into `errmsg` when it is not null and gives 0;
// gives 1 for a sound tree.
int json_check(const JsonNode *node, char errmsg[256]);
