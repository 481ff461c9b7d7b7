#pragma once

// The template machine's stack. A word is a number (booleans are -1 true, -2 false) or a
// value: a reference to a data entry of the machine. Each word carries its kind, so a number
// is never taken for a reference.

struct vm_instr_data_s;

enum vm_word_kind { VM_WORD_NUMBER = 0, VM_WORD_VALUE = 1 };

struct vm_word_t {
    vm_word_kind kind;
    int number;
    vm_instr_data_s *value;
};

vm_word_t vm_word_number(int number);
vm_word_t vm_word_value(vm_instr_data_s *value);

struct my_ll_link_s {
    vm_word_t data;
    my_ll_link_s *next;
};

struct vm_stack_s {
    my_ll_link_s *llstart; // the top link
    int n;
};
typedef vm_stack_s *vm_stack_t;

vm_stack_t vm_stack_alloc(void);
void vm_stack_free(vm_stack_t stack);
void vm_stack_push(vm_stack_t stack, vm_word_t word);
// Removes the top word and gives it; an empty stack gives the number 0.
vm_word_t vm_stack_pop(vm_stack_t stack);
// The top word, left in place; an empty stack gives the number 0.
vm_word_t vm_stack_get_top(vm_stack_t stack);
int vm_stack_get_len(vm_stack_t stack);
bool vm_stack_is_empty(vm_stack_t stack);
// Removes every word; the data entries they refer to belong to the machine.
void vm_stack_empty(vm_stack_t stack);
// The word at a position counted from the bottom (0 first); the number 0 when out of range.
vm_word_t vm_stack_get_no(vm_stack_t stack, int position);
// Calls the function on every word, from the top.
void vm_stack_do_for_all(vm_stack_t stack, void (*function)(vm_word_t word));
void vm_stack_do_for_all_arg(vm_stack_t stack, void (*function)(vm_word_t word, void *arg),
                             void *arg);
