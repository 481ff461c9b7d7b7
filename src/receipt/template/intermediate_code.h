#pragma once

// Intermediate code of a receipt template: a linked list of instructions for the template
// machine, generated from the syntax tree while reading the receipt document.

#include "receipt/template/symbol_table.h"
#include "receipt/template/syntax_tree.h"

enum Opcode {
    OP_NOP = 0,
    OP_PUSH = 1,
    OP_PUSH_NUM = 2,
    OP_GETTOP = 3,
    OP_GETTOP_NUM = 4,
    OP_DISCARD = 5,
    OP_PRINT = 6,
    OP_INPUT = 7,
    OP_JMP = 8,
    OP_JMPF = 9,
    OP_STR_EQUAL = 10,
    OP_STR_NOT_EQUAL = 11,
    OP_BOOL_EQUAL = 12,
    OP_BOOL_NOT_EQUAL = 13,
    OP_NUM_EQUAL = 14,
    OP_NUM_NOT_EQUAL = 15,
    OP_CONCAT = 16,
    OP_AUTO_INC = 17,
    OP_BOOL2STR = 18,
    OP_STR2BOOL = 19,
    JUMPTARGET = 20,
};

extern const char *const op_name[];

struct inner_instr_s {
    int n; // number in the finished list, from 1
    Opcode opcode;
    symbol_item_t str;       // the operand symbol, or null
    symbol_item_t symbol[2]; // collection and loop variable of a push bound to a loop
    inner_instr_s *target;   // a jump's JUMPTARGET, or the jump of a JUMPTARGET
    inner_instr_s *next;
};
typedef inner_instr_s *inner_instr_t;

// The code of a template's tree. Resolves the values of variables outside loops and the
// lengths of loops against the JSON root, adds loop counters to g_st, and sets the marked
// error of the JSON lookup when a loop's collection is missing.
inner_instr_t inner_instr_gen_int_code(tree_node_t tree);

inner_instr_t inner_instr_alloc(Opcode opcode, inner_instr_t target, symbol_item_t symbol);
// Releases one instruction.
void inner_instr_free(inner_instr_t instr);
// Releases the instruction and every one after it.
void inner_instr_free_list(inner_instr_t list);
// Numbers the list from `first` upwards.
void inner_instr_number(inner_instr_t list, int first);
int inner_instr_len(inner_instr_t list);
// Appends `second` to the end of `first`; the joined list.
inner_instr_t inner_instr_concatenate(inner_instr_t first, inner_instr_t second);

Opcode inner_instr_get_opcode(const inner_instr_s *instr);
symbol_item_t inner_instr_get_symbol(const inner_instr_s *instr);
// 0: the collection, 1: the loop variable of a push bound to a loop.
symbol_item_t inner_instr_get_optional_symbol_by_position(const inner_instr_s *instr, int position);
inner_instr_t inner_instr_get_target(const inner_instr_s *instr);
inner_instr_t inner_instr_get_next(const inner_instr_s *instr);
int inner_instr_get_line_number(const inner_instr_s *instr);

// Diagnostic listing, one line per instruction, on the standard output.
void inner_instr_show(const inner_instr_s *list);
