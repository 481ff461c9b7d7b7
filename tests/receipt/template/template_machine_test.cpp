/*
 * Tests the simple virtual machine by building intermediate instruction lists by hand, running
 * them, and comparing the text they print. The fixture's constant() registers string symbols in
 * the global table g_st, and add() appends one instruction to the list held in code. run() numbers
 * that list, installs it as the machine's code, executes it with an output buffer attached, and
 * keeps whatever the machine writes to standard output in messages. A separate test drives the
 * machine's word stack directly, without running any code.
 */
#include "receipt/template/template_compiler.h"
#include "receipt/template/template_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs hand-written intermediate code over the constants it names.
class TemplateMachine : public ::testing::Test {
  protected:
    // constant() registers symbols in g_st, so the table must exist before any test body runs.
    void SetUp() override { g_st = symbol_table_alloc(); }

    void TearDown() override {
        // The list is freed here rather than in run(), so a test that stops before calling run()
        // still releases its instructions.
        inner_instr_free_list(code);
        symbol_table_free(g_st);
        // Clearing the global means no later code can reach the freed table through it.
        g_st = nullptr;
    }

    symbol_item_t constant(const char *text) {
        // Each constant is a string symbol carrying its text; this is what OP_PUSH places on the
        // stack.
        symbol_item_t symbol = symbol_item_alloc(MakeName().c_str(), STR_CONST, text, 1);
        symbol_table_add(g_st, symbol);
        return symbol;
    }

    inner_instr_t add(Opcode opcode, symbol_item_t symbol = nullptr,
                      inner_instr_t target = nullptr) {
        // For a JUMPTARGET the target argument points back at its jump; the caller then sets the
        // jump's own target to the returned instruction, linking the pair both ways.
        inner_instr_t instr = inner_instr_alloc(opcode, target, symbol);
        code = inner_instr_concatenate(code, instr);
        return instr;
    }

    std::string run() {
        // Instructions are numbered from 1 before the machine reads the list, and the read is
        // expected to report 1.
        inner_instr_number(code, 1);
        simple_vmachine_set_internal_code(code);
        simple_vmachine_t vm = simple_vmachine_alloc();
        EXPECT_EQ(simple_vmachine_read(vm), 1);
        buffer_t output = buffer_alloc(0);
        simple_vmachine_set_output_buffer(vm, output);
        // Standard output is captured so that messages the machine prints, such as the
        // unknown-opcode error, end up in messages instead of the test log.
        testing::internal::CaptureStdout();
        simple_vmachine_execute(vm);
        messages = testing::internal::GetCapturedStdout();
        // The printed text is taken by length, so it does not depend on the buffer being
        // terminated.
        std::string printed(buffer_ptr(output), buffer_len(output));
        buffer_free(output);
        simple_vmachine_free(vm);
        // The global code pointer is cleared because TearDown frees the list it refers to.
        simple_vmachine_set_internal_code(nullptr);
        return printed;
    }

    inner_instr_t code = nullptr;
    std::string messages;
};

TEST_F(TemplateMachine, TakenJumpsContinueAfterTheirTarget) {
    add(OP_PUSH, constant("a"));
    add(OP_PRINT);
    inner_instr_t jump = add(OP_JMP);
    add(OP_PUSH, constant("b"));
    add(OP_PRINT);
    // The unconditional jump is taken, so "b" is never printed.
    jump->target = add(JUMPTARGET, nullptr, jump);
    add(OP_PUSH, constant("0"));
    add(OP_STR2BOOL);
    // The text "0" becomes false through OP_STR2BOOL, so OP_JMPF jumps and "c" is skipped, leaving
    // "ad".
    inner_instr_t skip = add(OP_JMPF);
    add(OP_PUSH, constant("c"));
    add(OP_PRINT);
    skip->target = add(JUMPTARGET, nullptr, skip);
    add(OP_PUSH, constant("d"));
    add(OP_PRINT);
    EXPECT_EQ(run(), "ad");
}

TEST_F(TemplateMachine, UnknownOpcodeIsReportedAndTheRunGoesOn) {
    // The machine has no case for this opcode value: it prints "Error: OP_XXX" and carries on to
    // the next instruction.
    add(static_cast<Opcode>(25));
    add(OP_PUSH, constant("x"));
    add(OP_PRINT);
    EXPECT_EQ(run(), "x");
    EXPECT_EQ(messages, "Error: OP_XXX\n");
}

TEST_F(TemplateMachine, TextOperations) {
    // CONCAT joins the deeper text and then the top one; BOOL2STR spells a boolean.
    add(OP_PUSH, constant("ab"));
    add(OP_PUSH, constant("cd"));
    add(OP_CONCAT);
    add(OP_PRINT);
    add(OP_PUSH, constant("x"));
    add(OP_PUSH, constant("x"));
    // Two equal texts give true, which OP_BOOL2STR writes as "true"; the pair "x" and "y" below
    // gives "false".
    add(OP_STR_EQUAL);
    add(OP_BOOL2STR);
    add(OP_PRINT);
    add(OP_PUSH, constant("x"));
    add(OP_PUSH, constant("y"));
    add(OP_STR_EQUAL);
    add(OP_BOOL2STR);
    add(OP_PRINT);
    EXPECT_EQ(run(), "abcdtruefalse");
}

// Each stack word carries a kind tag beside its number or value; index 0 of vm_stack_get_no is the
// bottom of the stack.
TEST(TemplateMachineStack, WordsKeepTheirKindAndOrder) {
    vm_stack_t stack = vm_stack_alloc();
    vm_instr_data_t entry = vm_instr_data_alloc("text", 0);
    vm_stack_push(stack, vm_word_number(-2));
    vm_stack_push(stack, vm_word_value(entry));
    EXPECT_EQ(vm_stack_get_len(stack), 2);
    EXPECT_EQ(vm_stack_get_no(stack, 0).kind, VM_WORD_NUMBER);
    EXPECT_EQ(vm_stack_get_no(stack, 1).value, entry);
    EXPECT_EQ(vm_stack_get_top(stack).kind, VM_WORD_VALUE);
    // Pops come back in reverse order of the pushes, and each one keeps the kind it was pushed
    // with.
    EXPECT_EQ(vm_stack_pop(stack).value, entry);
    EXPECT_EQ(vm_stack_pop(stack).number, -2);
    EXPECT_TRUE(vm_stack_is_empty(stack));
    vm_stack_free(stack);
    vm_instr_data_free(entry);
}

} // namespace
