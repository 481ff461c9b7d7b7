/*
 * Keeps the machine's stack as a singly linked list whose head is the top, with the count n kept
 * beside it so the length needs no walk. Pops and reads of a null or empty stack, and out-of-range
 * positions, give the number 0 instead of failing.
 */
#include "receipt/template/vm_stack.h"

vm_word_t vm_word_number(int number) {
    return {VM_WORD_NUMBER, number, nullptr};
}
vm_word_t vm_word_value(vm_instr_data_s *value) {
    return {VM_WORD_VALUE, 0, value};
}

vm_stack_t vm_stack_alloc(void) {
    return new vm_stack_s{nullptr, 0};
}

void vm_stack_free(vm_stack_t stack) {
    vm_stack_empty(stack);
    delete stack;
}

void vm_stack_push(vm_stack_t stack, vm_word_t word) {
    // The new link becomes the head, so a push and a pop each touch one link.
    stack->llstart = new my_ll_link_s{word, stack->llstart};
    ++stack->n;
}

vm_word_t vm_stack_pop(vm_stack_t stack) {
    if (!stack || !stack->llstart) return vm_word_number(0);
    my_ll_link_s *top = stack->llstart;
    vm_word_t word = top->data;
    stack->llstart = top->next;
    --stack->n;
    // The word is copied out before its link is deleted.
    delete top;
    return word;
}

vm_word_t vm_stack_get_top(vm_stack_t stack) {
    if (!stack || !stack->llstart) return vm_word_number(0);
    return stack->llstart->data;
}

int vm_stack_get_len(vm_stack_t stack) {
    return stack ? stack->n : 0;
}

bool vm_stack_is_empty(vm_stack_t stack) {
    return vm_stack_get_len(stack) == 0;
}

void vm_stack_empty(vm_stack_t stack) {
    while (stack && stack->llstart)
        vm_stack_pop(stack);
}

vm_word_t vm_stack_get_no(vm_stack_t stack, int position) {
    if (!stack || position < 0 || position >= stack->n) return vm_word_number(0);
    my_ll_link_s *link = stack->llstart;
    // Walks down from the top: with three words, position 0 takes two steps and reaches the bottom
    // link, while position 2 takes none.
    for (int i = stack->n - 1; i > position; --i)
        link = link->next;
    return link->data;
}

void vm_stack_do_for_all(vm_stack_t stack, void (*function)(vm_word_t word)) {
    for (my_ll_link_s *link = stack ? stack->llstart : nullptr; link; link = link->next)
        function(link->data);
}

void vm_stack_do_for_all_arg(vm_stack_t stack, void (*function)(vm_word_t word, void *arg),
                             void *arg) {
    for (my_ll_link_s *link = stack ? stack->llstart : nullptr; link; link = link->next)
        function(link->data, arg);
}
