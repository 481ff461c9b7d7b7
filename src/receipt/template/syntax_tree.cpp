/*
 * Builds, checks, rewrites and releases the syntax tree of a receipt template. tree_node_alloc
 * links children to their parent, sets the node's result type from its kind and type-checks
 * conditions and equalities. On a finished loop body, tree_node_check_loop rejects nested loops on
 * the same symbols, and tree_node_overwrite_statement_list binds body statements to the loop by
 * the names of their variables and rewrites "$foreach.hasNext". Walks that may meet deep statement
 * lists use an explicit stack instead of recursion. Errors go through Error, which counts them;
 * the node is kept either way.
 */
#include "receipt/template/syntax_tree.h"

#include "receipt/template/template_compiler.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Indexed by NodeType, so the order must follow the enum.
const char *const node_names[] = {
    "statement list",     "empty statement",   "print statement", "print input stmt",
    "if..then statement", "foreach statement", "error statement", "equals",
    "not_equals",         "not equal numbers", "identifier",      "identifier cond",
    "string constant",    "coercion to bool",  "input statement", "assign",
};

// How many child slots each kind uses, by NodeType; tree_node_overwrite_statement_list and
// tree_node_show look only at these slots, and kNodeKinds is taken from the table's length.
const int node_type_children_number[] = {2, 0, 1, 1, 2, 1, 0, 2, 2, 1, 0, 0, 0, 1, 1, 1};

namespace {

constexpr int kNodeKinds = static_cast<int>(sizeof node_type_children_number / sizeof(int));

// The result type a new node of each kind gets (0 where the kind leaves it unset).
const DataType kResultType[] = {T_VOID,   T_VOID, T_VOID, T_VOID, T_VOID,   T_VOID,
                                T_VOID,   T_BOOL, T_BOOL, T_BOOL, T_STRING, T_STRING,
                                T_STRING, T_VOID, T_VOID, T_VOID};

void tree_node_check(const tree_node_s *node) {
    if (node->type == IFTHEN_STMT) {
        DataType condition = tree_node_get_rettype(node->child[0]);
        if (condition != T_BOOL && condition != T_STRING) {
            std::printf("IFTHEN->child0=%d\n", condition);
            // Text conditions pass as well as boolean ones; any other type prints the offending
            // type number and counts an error, but the node is still built.
            Error("if: Condition should be boolean");
        }
    } else if (node->type == EQUAL_EXPR) {
        DataType left = tree_node_get_rettype(node->child[0]);
        DataType right = tree_node_get_rettype(node->child[1]);
        // Types must match exactly; for example a text identifier against a string constant
        // passes, since both are T_STRING.
        if (left != right) {
            std::printf("tp1=%d;%d\n", left, right);
            Error("==: Different types");
        }
    }
}

int children_of(const tree_node_s *node) {
    int kind = static_cast<int>(node->type);
    // Kinds outside the table count as having no children.
    return kind >= 0 && kind < kNodeKinds ? node_type_children_number[kind] : 0;
}

// The name of a variable less its leading characters ("$" or "${"), empty when shorter.
const char *name_after(const symbol_item_s *symbol, size_t skip) {
    const char *name = symbol_item_get_name(symbol);
    // Example: "${a}" with skip 2 gives "a}"; a null or too short name gives the empty text rather
    // than a pointer past its end.
    if (!name || std::strlen(name) < skip) return "";
    return name + skip;
}

} // namespace

tree_node_t tree_node_alloc(NodeType type, tree_node_t child0, tree_node_t child1,
                            tree_node_t child2) {
    auto *node = new tree_node_s{};
    node->type = type;
    node->child[0] = child0;
    node->child[1] = child1;
    node->child[2] = child2;
    // Adopting sets each child's parent; the new node's own parent stays null until a parent
    // adopts it or it is linked by hand.
    for (tree_node_t child : node->child)
        if (child) child->parent = node;
    int kind = static_cast<int>(type);
    node->rettype = kind >= 0 && kind < kNodeKinds ? kResultType[kind] : T_VOID;
    // Checked after the children are attached, because the checks read their result types.
    tree_node_check(node);
    return node;
}

void tree_node_free(tree_node_t node) {
    delete node;
}

void tree_node_free_tree(tree_node_t node) {
    // Iterative: a statement list nests one level per statement, so templates with many
    // statements make very deep trees.
    std::vector<tree_node_t> pending;
    if (node) pending.push_back(node);
    while (!pending.empty()) {
        tree_node_t current = pending.back();
        pending.pop_back();
        // Children are taken from the node before it is deleted; all three slots are followed,
        // whatever the kind's count.
        for (tree_node_t child : current->child)
            if (child) pending.push_back(child);
        tree_node_free(current);
    }
}

void tree_node_check_loop(const tree_node_s *loop) {
    if (!loop || loop->type != FOREACH_STMT) return;
    const symbol_item_s *variable = loop->symbol[0];
    const symbol_item_s *collection = loop->symbol[1];
    std::vector<const tree_node_s *> pending;
    if (loop->child[0]) pending.push_back(loop->child[0]);
    while (!pending.empty()) {
        const tree_node_s *node = pending.back();
        pending.pop_back();
        // Symbols are compared as pointers, which matches by name because the table keeps one item
        // per name; slot 0 of a nested loop is its variable.
        if (node->type == FOREACH_STMT &&
            (node->symbol[0] == variable || node->symbol[0] == collection)) {
            Error("foreach: a nested loop counts with the variable or the collection of an "
                  "enclosing loop");
            // One error per loop: the walk stops at the first offending nested loop, however many
            // more there are.
            return;
        }
        for (const tree_node_s *child : node->child)
            if (child) pending.push_back(child);
    }
}

void tree_node_set_symbol(tree_node_t node, symbol_item_t symbol) {
    node->symbol[0] = symbol;
}

symbol_item_t tree_node_get_symbol(const tree_node_s *node) {
    return node ? node->symbol[0] : nullptr;
}

symbol_item_t tree_node_get_symbol_by_position(const tree_node_s *node, int position) {
    // Slot 0 is reached through tree_node_get_symbol; here only the binding slots count.
    if (!node || position < 1 || position > 2) return nullptr;
    return node->symbol[position];
}

tree_node_t tree_node_get_child_by_position(const tree_node_s *node, int position) {
    if (!node || position < 0 || position > 2) return nullptr;
    return node->child[position];
}

tree_node_t tree_node_get_parent(const tree_node_s *node) {
    return node ? node->parent : nullptr;
}
NodeType tree_node_get_type(const tree_node_s *node) {
    return node ? node->type : STMT_LIST;
}
DataType tree_node_get_rettype(const tree_node_s *node) {
    return node ? node->rettype : T_VOID;
}

bool tree_node_is_single_symbol(const tree_node_s *node) {
    // In this file slot 1 is filled by bind, so a null slot 1 means no loop bound the node.
    return node && !node->symbol[1];
}

namespace {

struct LoopBinding {
    symbol_item_t loop_variable;
    symbol_item_t collection;
    symbol_item_t counter;
};

// A variable belongs to the loop when its path begins with the loop variable's name.
bool belongs_to_loop(const symbol_item_s *variable, size_t variable_skip, const LoopBinding &loop) {
    // Prefix match on names with their leading marks removed. Example: loop variable "$item" gives
    // "item"; "${item.price}" with skip 2 gives "item.price}", whose first four characters match,
    // so it belongs.
    const char *loop_name = name_after(loop.loop_variable, 1);
    return std::strncmp(name_after(variable, variable_skip), loop_name, std::strlen(loop_name)) ==
           0;
}

void bind(tree_node_t node, const LoopBinding &loop) {
    // Collection to slot 1 and loop variable to slot 2, the order tree_node_get_symbol_by_position
    // reads them in.
    node->symbol[1] = loop.collection;
    node->symbol[2] = loop.loop_variable;
}

void overwrite_if(tree_node_t node, const LoopBinding &loop, bool in_nested_loop) {
    tree_node_t condition = node->child[0];
    NodeType kind = tree_node_get_type(condition);
    // The whole name is compared, with no characters skipped.
    if (condition && kind == IDENT_COND_EXPR &&
        std::strcmp(name_after(condition->symbol[0], 0), "$foreach.hasNext") == 0) {
        // A nested loop answers its own "$foreach.hasNext" when it rewrites its body.
        if (in_nested_loop) return;
        // Only the condition node itself is released: an identifier condition has no children.
        tree_node_free(condition);
        tree_node_t position = tree_node_alloc(IDENT_COND_EXPR, nullptr, nullptr, nullptr);
        tree_node_set_symbol(position, loop.loop_variable);
        tree_node_t test = tree_node_alloc(NOT_EQUAL_NUMBER_EXPR, position, nullptr, nullptr);
        tree_node_set_symbol(test, loop.counter);
        // The new test pairs an identifier of the loop variable with the counter symbol in its own
        // slot 0; the walk later descends into it and finds nothing more to bind.
        node->child[0] = test;
        // Set by hand, since tree_node_alloc links only the children it is given, not the new node
        // to a parent.
        test->parent = node;
    } else if (condition && kind == IDENT_COND_EXPR) {
        // An identifier condition binds the if statement, not the condition; its name skips one
        // leading character.
        if (belongs_to_loop(condition->symbol[0], 1, loop)) bind(node, loop);
    } else if (condition && (kind == EQUAL_EXPR || kind == NOT_EQUAL_EXPR)) {
        // Either side may name an element of the loop; the code generator binds each side
        // by its own name.
        tree_node_t left = condition->child[0];
        tree_node_t right = condition->child[1];
        if ((left && left->type == IDENT_EXPR && belongs_to_loop(left->symbol[0], 2, loop)) ||
            (right && right->type == IDENT_EXPR && belongs_to_loop(right->symbol[0], 2, loop)))
            bind(condition, loop);
    } else {
        // Other condition kinds are left unbound, with a diagnostic line.
        std::printf("unrecognized2 within_foreach_on_ovrwr_ifthen_stmnt self->type=%d\n",
                    node->type);
    }
}

} // namespace

void tree_node_overwrite_statement_list(tree_node_t body, symbol_item_t loop_variable,
                                        symbol_item_t collection, symbol_item_t counter) {
    const LoopBinding loop{loop_variable, collection, counter};
    // Depth first, each node before its children; the flag tells whether a nested loop lies
    // between the body and the node.
    std::vector<std::pair<tree_node_t, bool>> pending;
    if (body) pending.emplace_back(body, false);
    while (!pending.empty()) {
        auto [node, in_nested_loop] = pending.back();
        pending.pop_back();
        // An unknown kind is reported and its subtree skipped, since its child count is unknown.
        if (static_cast<int>(node->type) >= kNodeKinds) {
            std::printf("unrecognized2 self->type=%d\n", node->type);
            continue;
        }
        // Only a print of a plain identifier is bound; prints of other expressions stay as they
        // are.
        if (node->type == PRINT_STMT) {
            tree_node_t printed = node->child[0];
            if (printed && printed->type == IDENT_EXPR &&
                belongs_to_loop(printed->symbol[0], 2, loop))
                bind(node, loop);
        } else if (node->type == IFTHEN_STMT) {
            overwrite_if(node, loop, in_nested_loop);
        }
        // Once below a nested loop every descendant keeps the flag, so this rewrite leaves
        // "$foreach.hasNext" beneath it alone, while names there can still bind to this loop.
        bool children_nested = in_nested_loop || node->type == FOREACH_STMT;
        // Pushed last to first so that child 0 is popped first, keeping left-to-right order.
        for (int i = children_of(node) - 1; i >= 0; --i)
            if (node->child[i]) pending.emplace_back(node->child[i], children_nested);
    }
}

void tree_node_show(const tree_node_s *node, int level) {
    if (!node) return;
    // Recursive, unlike the other walks, so its depth follows the tree's depth; text constants
    // show their content, other nodes their symbol's name.
    std::printf("%*s%s", level * 3, "", node_names[node->type]);
    if (node->type == STR_EXPR)
        std::printf(" (%s)", symbol_item_get_content(node->symbol[0]));
    else if (node->symbol[0])
        std::printf(" (%s)", symbol_item_get_name(node->symbol[0]));
    std::printf("\n");
    for (int i = 0; i < children_of(node); ++i)
        tree_node_show(node->child[i], level + 1);
}
