#pragma once

// Syntax tree of a receipt template, built by the parser and walked by the code generator.

#include "receipt/template/symbol_table.h"

enum NodeType {
    STMT_LIST = 0,
    EMPTY_STMT = 1,
    PRINT_STMT = 2,
    PRINT_INPUT_STMT = 3,
    IFTHEN_STMT = 4,
    FOREACH_STMT = 5,
    ERROR_STMT = 6,
    EQUAL_EXPR = 7,
    NOT_EQUAL_EXPR = 8,
    NOT_EQUAL_NUMBER_EXPR = 9,
    IDENT_EXPR = 10,
    IDENT_COND_EXPR = 11,
    STR_EXPR = 12,
    COERCE_TO_BOOL = 13,
    INPUT_STMT = 14,
    ASSIGN_EXPR = 15,
};

enum DataType { T_VOID = 0, T_STRING = 1, T_NUMBER = 2, T_BOOL = 3 };

struct tree_node_s {
    NodeType type;
    // Slot 0: the node's own symbol (of a loop: its variable, with the collection in slot 1).
    // Slots 1 and 2: collection and loop variable of the loop that binds the node.
    symbol_item_t symbol[3];
    tree_node_s *child[3];
    tree_node_s *parent;
    DataType rettype;
};
typedef tree_node_s *tree_node_t;

extern const char *const node_names[];
extern const int node_type_children_number[];

// A new node that adopts up to three children (null for none) and type-checks itself.
tree_node_t tree_node_alloc(NodeType type, tree_node_t child0, tree_node_t child1,
                            tree_node_t child2);
// Releases one node.
void tree_node_free(tree_node_t node);
// Releases the node and every node below it.
void tree_node_free_tree(tree_node_t node);

// Counts an error for a loop (its variable and collection set) with a loop inside it that
// counts with the same variable, or with the outer loop's collection: either would set the
// outer position back on every pass, and the outer loop would never end.
void tree_node_check_loop(const tree_node_s *loop);

void tree_node_set_symbol(tree_node_t node, symbol_item_t symbol);
symbol_item_t tree_node_get_symbol(const tree_node_s *node);
// Slots 1 (collection) and 2 (loop variable); other positions give null.
symbol_item_t tree_node_get_symbol_by_position(const tree_node_s *node, int position);
tree_node_t tree_node_get_child_by_position(const tree_node_s *node, int position);
tree_node_t tree_node_get_parent(const tree_node_s *node);
NodeType tree_node_get_type(const tree_node_s *node);
DataType tree_node_get_rettype(const tree_node_s *node);
// True when no loop bound the node.
bool tree_node_is_single_symbol(const tree_node_s *node);

// Binds the statements of a loop body to the loop (loop variable, collection, position counter)
// and turns "$foreach.hasNext" into a test of the position.
void tree_node_overwrite_statement_list(tree_node_t body, symbol_item_t loop_variable,
                                        symbol_item_t collection, symbol_item_t counter);

// Diagnostic print of the tree, indented three spaces per level.
void tree_node_show(const tree_node_s *node, int level);
