#pragma once

// The template machine: runs the intermediate code of one template and appends what the
// template prints to an output buffer.

#include "foundation/list/lomi_list.h"
#include "foundation/text/buffer.h"
#include "receipt/template/intermediate_code.h"
#include "receipt/template/vm_stack.h"

#include <string>

struct vm_string_s {
    std::string s;        // the text, empty at least
    buffer_t text_output; // where printing appends, or null for the standard output
};
typedef vm_string_s *vm_string_t;

struct vm_instr_data_s {
    vm_string_t string_data; // the text, or null for an absent value
    int number_data;
    // The text comes from the receipt document, so printing writes it escaped as the inside
    // of a JSON string.
    bool document_value;
};
typedef vm_instr_data_s *vm_instr_data_t;

struct vm_instr_s {
    Opcode opcode;
    vm_instr_data_t operand_data_entry;
    int distance;          // of a jump
    inner_instr_t binding; // a push bound to a loop: the instruction that names the loop
};
typedef vm_instr_s *vm_instr_t;

struct simple_vmachine_s {
    vm_instr_t *instr;
    int ninstr;
    lomi_list_t data_l; // owns every data entry of the run
    vm_stack_t stack;
    buffer_t text_output;
};
typedef simple_vmachine_s *simple_vmachine_t;

// The code that the next load reads.
void simple_vmachine_set_internal_code(inner_instr_t code);
inner_instr_t simple_vmachine_get_internal_code(void);

simple_vmachine_t simple_vmachine_alloc(void);
void simple_vmachine_free(simple_vmachine_t vm);
// Releases data entries, instructions and their array, and empties the stack.
void simple_vmachine_reset(simple_vmachine_t vm);
// Loads the symbols of g_st and the internal code; 1 when loaded.
int simple_vmachine_read(simple_vmachine_t vm);
void simple_vmachine_set_output_buffer(simple_vmachine_t vm, buffer_t output);
void simple_vmachine_execute(simple_vmachine_t vm);

// Temporary copies: new data entries of the run, printing to the machine's output.
vm_instr_data_t simple_vmachine_new_temp_copy_i(simple_vmachine_t vm, vm_instr_data_t entry);
vm_instr_data_t simple_vmachine_new_temp_copy_str(simple_vmachine_t vm, const char *text);
vm_instr_data_t simple_vmachine_new_temp_copy(simple_vmachine_t vm);
void simple_vmachine_del_temp_copy(simple_vmachine_t vm, vm_instr_data_t copy);

// `string` may be null (an absent value).
vm_instr_data_t vm_instr_data_alloc(const char *string, int number);
void vm_instr_data_free(vm_instr_data_t entry);

vm_instr_t vm_instr_alloc(Opcode opcode, vm_instr_data_t operand);
void vm_instr_free(vm_instr_t instr);

vm_string_t vm_string_alloc(const char *text, buffer_t output);
void vm_string_free(vm_string_t string);
const char *vm_string_val(const vm_string_s *string);
int vm_string_len(const vm_string_s *string);
void vm_string_assign_string(vm_string_t string, const vm_string_s *other);
void vm_string_assign(vm_string_t string, const char *text);
void vm_string_concatenate_string(vm_string_t string, const vm_string_s *other);
void vm_string_concatenate(vm_string_t string, const char *text);
// Appends the text to the output buffer, or writes it to the standard output without one.
void vm_string_print(const vm_string_s *string);
// Reads one line of at most 79 characters from the standard input, less its last character.
void vm_string_input(vm_string_t string);
