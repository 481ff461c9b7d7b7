/*
 * Turns the parsed template tree into a singly linked list of stack-machine instructions. generate
 * dispatches on the node type, and helpers build Code pieces that are chained by their head and
 * tail. Generation reads the JSON root document that json_helper holds: loops take their array
 * length from it, and variables outside loops are resolved from it once. That root must therefore
 * be set before inner_instr_gen_int_code runs. Loops rewrite their variable and collection symbols
 * into numbers and add counter symbols to the global table g_st. Each jump is linked both ways
 * with a JUMPTARGET instruction.
 */
#include "receipt/template/intermediate_code.h"

#include "foundation/json/json_path.h"
#include "receipt/template/template_compiler.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Indexed by Opcode value in inner_instr_show, so its order must follow the enum.
const char *const op_name[] = {
    "OP_NOP",        "OP_PUSH",           "OP_PUSH_NUM",  "OP_GETTOP",
    "OP_GETTOP_NUM", "OP_DISCARD",        "OP_PRINT",     "OP_INPUT",
    "OP_JMP",        "OP_JMPF",           "OP_STR_EQUAL", "OP_STR_NOT_EQUAL",
    "OP_BOOL_EQUAL", "OP_BOOL_NOT_EQUAL", "OP_NUM_EQUAL", "OP_NUM_NOT_EQUAL",
    "OP_CONCAT",     "OP_AUTO_INC",       "OP_BOOL2STR",  "OP_STR2BOOL",
    "JUMPTARGET",
};

inner_instr_t inner_instr_alloc(Opcode opcode, inner_instr_t target, symbol_item_t symbol) {
    // Value-initialised, so next, n and both symbol slots start as null or 0; str holds the symbol
    // that the opcode pushes or stores.
    auto *instr = new inner_instr_s{};
    instr->opcode = opcode;
    instr->target = target;
    instr->str = symbol;
    return instr;
}

void inner_instr_free(inner_instr_t instr) {
    delete instr;
}

void inner_instr_free_list(inner_instr_t list) {
    while (list) {
        inner_instr_t next = list->next;
        inner_instr_free(list);
        list = next;
    }
}

// inner_instr_show prints n for each instruction and for its target, so a list shows 0 everywhere
// until it has been numbered.
void inner_instr_number(inner_instr_t list, int first) {
    for (; list; list = list->next)
        list->n = first++;
}

int inner_instr_len(inner_instr_t list) {
    int length = 0;
    for (; list; list = list->next)
        ++length;
    return length;
}

// Walks first to its end on every call; Code keeps a tail pointer to avoid this walk.
inner_instr_t inner_instr_concatenate(inner_instr_t first, inner_instr_t second) {
    if (!first) return second;
    inner_instr_t last = first;
    while (last->next)
        last = last->next;
    last->next = second;
    return first;
}

Opcode inner_instr_get_opcode(const inner_instr_s *instr) {
    return instr ? instr->opcode : OP_NOP;
}
symbol_item_t inner_instr_get_symbol(const inner_instr_s *instr) {
    return instr ? instr->str : nullptr;
}

symbol_item_t inner_instr_get_optional_symbol_by_position(const inner_instr_s *instr,
                                                          int position) {
    // Only slots 0 and 1 exist; any other position gives null.
    if (!instr || position < 0 || position > 1) return nullptr;
    return instr->symbol[position];
}

inner_instr_t inner_instr_get_target(const inner_instr_s *instr) {
    return instr ? instr->target : nullptr;
}
inner_instr_t inner_instr_get_next(const inner_instr_s *instr) {
    return instr ? instr->next : nullptr;
}
int inner_instr_get_line_number(const inner_instr_s *instr) {
    return instr ? instr->n : 0;
}

void inner_instr_show(const inner_instr_s *list) {
    for (; list; list = list->next) {
        // A line reads like "12: OP_JMPF <20>". A push bound to a loop shows its name in double
        // brackets.
        std::printf("%2d: %s ", list->n, op_name[list->opcode]);
        if (list->str) {
            if (list->symbol[0])
                std::printf("[[%s]] ", list->str->name.c_str());
            else
                std::printf("[%s] ", list->str->name.c_str());
        }
        if (list->target) std::printf("<%d>", list->target->n);
        std::printf("\n");
    }
}

namespace {

const char kPrintWarning[] =
    "inner_instr_gen_warn int_code/PRINT_STMT template var=%s is not present\n";
const char kConditionWarning[] =
    "inner_instr_gen_int_code_warn/IFTHEN_STMT template var=%s is not present\n";
const char kShouldNotHappen[] = "inner_instr_gen_int_code shouldn't happen\n";

// The loop variable starts from this position each time its loop is entered.
const char kFirstPositionName[] = "first_position";

// A piece of code under construction: its first and last instruction.
struct Code {
    // Both are null for empty code, and appending empty code leaves them unchanged.
    inner_instr_t head = nullptr;
    inner_instr_t tail = nullptr;

    inner_instr_t add(Opcode opcode, inner_instr_t target = nullptr,
                      symbol_item_t symbol = nullptr) {
        inner_instr_t instr = inner_instr_alloc(opcode, target, symbol);
        append(Code{instr, instr});
        return instr;
    }

    void append(Code other) {
        if (!other.head) return;
        if (tail)
            tail->next = other.head;
        else
            head = other.head;
        tail = other.tail;
    }
};

Code generate(tree_node_t node);

// The value of a variable outside a loop, looked up once in the document; the mark when the
// document has no text there.
void resolve_from_document(symbol_item_t symbol, const char *missing_mark, const char *warning) {
    // Only unresolved string variables are looked up. cont stays on the symbol, so each symbol
    // reads the document once across the whole tree.
    if (symbol->type != STR_VAR || symbol->cont) return;
    int error = 0;
    const char *value =
        json_helper_get_member_value(json_helper_get_root_node(), symbol->name.c_str(), &error);
    if (error != 0) std::printf(warning, symbol->name.c_str());
    // On a lookup error or a null value the mark is used instead: "NN" when printed, "0" for a
    // condition, which then reads as false.
    symbol->cont = value && error == 0 ? value : missing_mark;
}

// Whether the variable, with its leading "$" or "${" skipped, names an element of the loop
// whose variable the node's slot 2 holds.
bool bound_by(const tree_node_s *node, const symbol_item_s *variable, size_t skip) {
    const symbol_item_s *loop_variable = tree_node_get_symbol_by_position(node, 2);
    // Only a node that carries both slots, as a loop does, can bind a variable.
    if (!node || !tree_node_get_symbol_by_position(node, 1) || !loop_variable) return false;
    const std::string &name = variable->name;
    const std::string &loop_name = loop_variable->name;
    if (name.size() < skip || loop_name.empty()) return false;
    // A prefix test: the loop name loses its first character. For loop "$item" and variable
    // "${item.price}" with skip 2, "item" is compared with "item" and matches; "${items}" matches
    // as well.
    return name.compare(skip, loop_name.size() - 1, loop_name, 1) == 0;
}

void bind(inner_instr_t push, const tree_node_s *node) {
    // The push carries the loop's two slot symbols; inner_instr_show marks such a push with double
    // brackets.
    push->symbol[0] = tree_node_get_symbol_by_position(node, 1);
    push->symbol[1] = tree_node_get_symbol_by_position(node, 2);
}

// A print variable, printed or compared: bound to its loop, or resolved like a print.
Code generate_identifier(tree_node_t node) {
    Code code;
    symbol_item_t symbol = tree_node_get_symbol(node);
    inner_instr_t push = code.add(OP_PUSH, nullptr, symbol);
    tree_node_t parent = tree_node_get_parent(node);
    if (symbol->type != STR_VAR || !parent) return code;
    // A print statement of more than a single symbol binds to its own slots, without the name
    // test.
    if (parent->type == PRINT_STMT && !tree_node_is_single_symbol(parent))
        bind(push, parent);
    else if (bound_by(parent, symbol, 2))
        bind(push, parent);
    else
        resolve_from_document(symbol, "NN", kPrintWarning);
    return code;
}

// A condition variable: a number once it belongs to a generated loop, otherwise its text
// turned into a boolean.
Code generate_condition(tree_node_t node) {
    Code code;
    symbol_item_t symbol = tree_node_get_symbol(node);
    if (symbol->type == NUM_VALUE) {
        code.add(OP_PUSH_NUM, nullptr, symbol);
        return code;
    }
    inner_instr_t push = code.add(OP_PUSH, nullptr, symbol);
    // The pushed text becomes a boolean for OP_JMPF.
    code.add(OP_STR2BOOL);
    tree_node_t parent = tree_node_get_parent(node);
    if (symbol->type != STR_VAR || !parent) return code;
    if (bound_by(parent, symbol, 1))
        bind(push, parent);
    else
        resolve_from_document(symbol, "0", kConditionWarning);
    return code;
}

Code generate_comparison(tree_node_t node, Opcode on_strings, Opcode on_booleans) {
    Code code = generate(node->child[0]);
    code.append(generate(node->child[1]));
    // The left child decides: T_STRING gives the string opcode, and any other type gives the
    // boolean one.
    code.add(tree_node_get_rettype(node->child[0]) == T_STRING ? on_strings : on_booleans);
    return code;
}

Code generate_if(tree_node_t node) {
    Code code = generate(node->child[0]);
    inner_instr_t jump = code.add(OP_JMPF);
    code.append(generate(node->child[1]));
    // The JMPF and its JUMPTARGET point to each other, and the target comes after the body, so a
    // false condition skips the body.
    jump->target = code.add(JUMPTARGET, jump);
    return code;
}

symbol_item_t first_position_symbol() {
    // One first_position symbol is created once in g_st and shared by every loop.
    symbol_item_t first = symbol_table_find(g_st, kFirstPositionName);
    if (!first) {
        first = symbol_item_alloc(kFirstPositionName, NUM_VALUE, nullptr, -9);
        symbol_table_add(g_st, first);
    }
    return first;
}

Code generate_loop(tree_node_t node) {
    Code code;
    // Each loop gets a fresh counter symbol, named by MakeIteratorName.
    symbol_item_t counter = symbol_item_alloc(MakeIteratorName().c_str(), NUM_VALUE, nullptr, -9);
    symbol_table_add(g_st, counter);
    symbol_item_t variable = node->symbol[0];
    symbol_item_t collection = node->symbol[1];
    // The loop variable and the collection become numbers. Body code generated later sees them as
    // NUM_VALUE, so conditions on them push numbers.
    variable->number = 0;
    variable->type = NUM_VALUE;

    int error = 0;
    int length = json_helper_select_array_and_get_array_length(json_helper_get_root_node(),
                                                               collection->name.c_str(), &error);
    // The error is marked in the JSON helper, and the whole loop becomes one NOP with no body.
    if (error != 0) {
        std::fprintf(stderr, "inner_instr_gen_int_code no array length\nProblem with template\n");
        json_helper_set_marked_error(error);
        std::fprintf(stderr, kShouldNotHappen);
        code.add(OP_NOP);
        return code;
    }
    collection->number = length;
    collection->type = NUM_VALUE;
    // The counter holds the last index: 3 elements give 2.
    counter->number = length - 1;

    code.add(OP_PUSH_NUM, nullptr, counter);
    code.add(OP_GETTOP_NUM, nullptr, counter);
    // The loop variable starts from first_position's number.
    code.add(OP_PUSH_NUM, nullptr, first_position_symbol());
    code.add(OP_GETTOP_NUM, nullptr, variable);
    inner_instr_t start = code.add(JUMPTARGET);
    code.add(OP_PUSH_NUM, nullptr, variable);
    code.add(OP_PUSH_NUM, nullptr, collection);
    // The loop runs while the variable differs from the length. For length 3, if first_position
    // holds 0, the body runs for 0, 1 and 2.
    code.add(OP_NUM_NOT_EQUAL);
    inner_instr_t leave = code.add(OP_JMPF);
    // The body's statement list is rewritten with this loop's variable, collection and counter
    // before its code is generated.
    tree_node_overwrite_statement_list(node->child[0], variable, collection, counter);
    code.append(generate(node->child[0]));
    code.add(OP_PUSH_NUM, nullptr, variable);
    code.add(OP_AUTO_INC);
    code.add(OP_GETTOP_NUM, nullptr, variable);
    // The JMP back and the start target point to each other.
    start->target = code.add(OP_JMP, start);
    leave->target = code.add(JUMPTARGET, leave);
    return code;
}

// A statement list nests one level per statement: walk its spine without recursion.
Code generate_statement_list(tree_node_t node) {
    std::vector<tree_node_t> statements;
    tree_node_t list = node;
    // The list nests to the left. For ((s1; s2); s3) this collects s3 and s2, stops at s1, and the
    // reversed walk emits s1, s2, s3.
    for (; list && list->type == STMT_LIST; list = list->child[0])
        statements.push_back(list->child[1]);
    Code code = generate(list);
    for (auto statement = statements.rbegin(); statement != statements.rend(); ++statement)
        code.append(generate(*statement));
    return code;
}

Code generate(tree_node_t node) {
    Code code;
    if (!node) return code;
    switch (node->type) {
    case STMT_LIST:
        return generate_statement_list(node);
    case EMPTY_STMT:
    case ERROR_STMT:
        // Empty and error statements still yield one instruction.
        code.add(OP_NOP);
        return code;
    case PRINT_STMT:
        code = generate(node->child[0]);
        code.add(OP_PRINT);
        return code;
    case IFTHEN_STMT:
        return generate_if(node);
    case FOREACH_STMT:
        return generate_loop(node);
    case EQUAL_EXPR:
        return generate_comparison(node, OP_STR_EQUAL, OP_BOOL_EQUAL);
    case NOT_EQUAL_EXPR:
        return generate_comparison(node, OP_STR_NOT_EQUAL, OP_BOOL_NOT_EQUAL);
    case NOT_EQUAL_NUMBER_EXPR:
        code = generate(node->child[0]);
        // The child's value is compared with the node's number symbol.
        code.add(OP_PUSH_NUM, nullptr, node->symbol[0]);
        code.add(OP_NUM_NOT_EQUAL);
        return code;
    case IDENT_EXPR:
        return generate_identifier(node);
    case IDENT_COND_EXPR:
        return generate_condition(node);
    case STR_EXPR:
        code.add(OP_PUSH, nullptr, node->symbol[0]);
        return code;
    case INPUT_STMT:
        code.add(OP_INPUT, nullptr, node->symbol[0]);
        return code;
    case ASSIGN_EXPR:
        code = generate(node->child[0]);
        // Stores the value on top of the stack into the assigned symbol.
        code.add(OP_GETTOP, nullptr, node->symbol[0]);
        return code;
    case PRINT_INPUT_STMT:
    // These types fall through to the warning and a NOP.
    case COERCE_TO_BOOL:
        break;
    }
    std::fprintf(stderr, kShouldNotHappen);
    code.add(OP_NOP);
    return code;
}

} // namespace

inner_instr_t inner_instr_gen_int_code(tree_node_t tree) {
    // Only the head is returned; the caller frees the list with inner_instr_free_list.
    return generate(tree).head;
}
