/*
 * Turns the intermediate code of one template into an array of machine instructions and runs it on
 * a stack of words. simple_vmachine_read must come first: it gives each symbol of g_st a data
 * entry at the tail of the machine's data list and translates g_intcode, set by
 * simple_vmachine_set_internal_code, resolving jumps into relative distances.
 * simple_vmachine_execute then steps through the array; pushes place temporary copies of entries
 * on the stack, at the head of the same list, and the pop that consumes one releases it. Truth
 * values are number words, and document text is escaped as JSON when printed.
 */
#include "receipt/template/template_machine.h"

#include "foundation/json/json.h"
#include "foundation/json/json_path.h"
#include "receipt/template/template_compiler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

// Nothing in this file releases the list this points to.
inner_instr_t g_intcode = nullptr;

// Comparisons push these as number words; OP_JMPF and OP_BOOL2STR test only for kFalse, so any
// other word counts as true.
constexpr int kTrue = -1;
constexpr int kFalse = -2;

void release_data_entry(void *entry) {
    // Handed to lomi_list_alloc as the release function for the entries of the data list.
    vm_instr_data_free(static_cast<vm_instr_data_t>(entry));
}

} // namespace

void simple_vmachine_set_internal_code(inner_instr_t code) {
    g_intcode = code;
}
inner_instr_t simple_vmachine_get_internal_code(void) {
    return g_intcode;
}

// Machine strings

vm_string_t vm_string_alloc(const char *text, buffer_t output) {
    // A null text becomes empty; output is the buffer printing goes to, or null for the standard
    // output.
    return new vm_string_s{text ? text : "", output};
}

void vm_string_free(vm_string_t string) {
    delete string;
}
const char *vm_string_val(const vm_string_s *string) {
    return string ? string->s.c_str() : "";
}
int vm_string_len(const vm_string_s *string) {
    return string ? static_cast<int>(string->s.size()) : 0;
}

void vm_string_assign_string(vm_string_t string, const vm_string_s *other) {
    string->s = vm_string_val(other);
}

void vm_string_assign(vm_string_t string, const char *text) {
    string->s = text ? text : "";
}

void vm_string_concatenate_string(vm_string_t string, const vm_string_s *other) {
    string->s += vm_string_val(other);
}

void vm_string_concatenate(vm_string_t string, const char *text) {
    if (text) string->s += text;
}

void vm_string_print(const vm_string_s *string) {
    if (!string) return;
    // Writes by size, not up to a terminator, into the buffer when one is set.
    if (string->text_output)
        buffer_append(string->text_output, string->s.data(), string->s.size());
    else
        std::fwrite(string->s.data(), 1, string->s.size(), stdout);
}

void vm_string_input(vm_string_t string) {
    char line[80] = "";
    // A failed or finished read gives the empty text.
    if (!std::fgets(line, sizeof line, stdin)) line[0] = '\0';
    size_t length = std::strlen(line);
    // Drops the last character read, the newline of a complete line; at most 79 characters are
    // kept.
    if (length > 0) line[length - 1] = '\0';
    string->s = line;
}

// Data entries and instructions

vm_instr_data_t vm_instr_data_alloc(const char *string, int number) {
    // Without text the entry has no string at all, which texts_equal and print_word treat apart
    // from an empty text.
    return new vm_instr_data_s{string ? vm_string_alloc(string, nullptr) : nullptr, number, false};
}

void vm_instr_data_free(vm_instr_data_t entry) {
    if (!entry) return;
    vm_string_free(entry->string_data);
    delete entry;
}

vm_instr_t vm_instr_alloc(Opcode opcode, vm_instr_data_t operand) {
    return new vm_instr_s{opcode, operand, 0, nullptr};
}

void vm_instr_free(vm_instr_t instr) {
    delete instr;
}

// The machine

simple_vmachine_t simple_vmachine_alloc(void) {
    auto *vm = new simple_vmachine_s{};
    vm->data_l = lomi_list_alloc(release_data_entry);
    vm->stack = vm_stack_alloc();
    return vm;
}

void simple_vmachine_reset(simple_vmachine_t vm) {
    if (!vm) return;
    // Entries go first, then the instructions, then the stack, leaving the machine ready for
    // another simple_vmachine_read.
    lomi_list_flush(vm->data_l);
    for (int i = 0; i < vm->ninstr; ++i)
        vm_instr_free(vm->instr[i]);
    delete[] vm->instr;
    vm->instr = nullptr;
    vm->ninstr = 0;
    vm_stack_empty(vm->stack);
}

void simple_vmachine_free(simple_vmachine_t vm) {
    if (!vm) return;
    simple_vmachine_reset(vm);
    lomi_list_free(vm->data_l);
    vm_stack_free(vm->stack);
    delete vm;
}

void simple_vmachine_set_output_buffer(simple_vmachine_t vm, buffer_t output) {
    vm->text_output = output;
}

namespace {

vm_instr_data_t add_entry(simple_vmachine_t vm, vm_instr_data_t entry) {
    // Temporary copies are released soon after they are made: keep them at the front, where
    // the release looks first.
    lomi_list_insert_head(vm->data_l, entry);
    return entry;
}

} // namespace

vm_instr_data_t simple_vmachine_new_temp_copy(simple_vmachine_t vm) {
    vm_instr_data_t copy = vm_instr_data_alloc("", 0);
    // Copies carry the machine's buffer, which entries made by simple_vmachine_read lack; every
    // value word on the stack is such a copy, so printing reaches the buffer.
    copy->string_data->text_output = vm->text_output;
    return add_entry(vm, copy);
}

vm_instr_data_t simple_vmachine_new_temp_copy_str(simple_vmachine_t vm, const char *text) {
    vm_instr_data_t copy = simple_vmachine_new_temp_copy(vm);
    vm_string_assign(copy->string_data, text);
    return copy;
}

vm_instr_data_t simple_vmachine_new_temp_copy_i(simple_vmachine_t vm, vm_instr_data_t entry) {
    vm_instr_data_t copy = vm_instr_data_alloc(nullptr, entry->number_data);
    // The text is copied, not shared, so releasing the copy after a pop leaves the symbol's entry
    // intact.
    if (entry->string_data)
        copy->string_data = vm_string_alloc(vm_string_val(entry->string_data), vm->text_output);
    // The document flag travels with the copy, so it is still escaped when printed.
    copy->document_value = entry->document_value;
    return add_entry(vm, copy);
}

void simple_vmachine_del_temp_copy(simple_vmachine_t vm, vm_instr_data_t copy) {
    // A word whose entry is not in the list is reported on the standard error and otherwise
    // ignored.
    if (!lomi_list_delete_line(vm->data_l, copy))
        std::fprintf(stderr, "simple_vmachine_del_temp_copy not deleted \n");
}

int simple_vmachine_read(simple_vmachine_t vm) {
    if (!vm) return 0;
    for (symbol_item_t symbol = symbol_table_get_first(g_st); symbol;
         symbol = symbol_table_get_next(g_st)) {
        // One entry per symbol, in insertion order, starting from the symbol's content and number.
        vm_instr_data_t entry =
            vm_instr_data_alloc(symbol_item_get_content(symbol), symbol->number);
        // Document variables are marked for JSON escaping on print; text constants and numbers
        // print as they are.
        entry->document_value = symbol->type == STR_VAR;
        lomi_list_insert_tail(vm->data_l, entry);
        // Instructions find their operand through this pointer, so all uses of a symbol share one
        // entry: a GETTOP into a variable is seen by every later push of it.
        symbol_item_set_data_entry(symbol, entry);
    }
    vm->ninstr = inner_instr_len(g_intcode);
    // Expects a fresh or reset machine: entries are appended and the array allocated without
    // regard to what is already there.
    vm->instr = new vm_instr_t[vm->ninstr];
    // A jump continues after its JUMPTARGET: the distance is the target's number less the
    // jump's index, numbers counting from 1 and indexes from 0.
    std::unordered_map<const inner_instr_s *, int> number_of;
    // Positions are counted here, not taken from the instructions' own number field, so they line
    // up with the array indexes.
    int number = 1;
    for (inner_instr_t code = g_intcode; code; code = code->next)
        number_of[code] = number++;
    int i = 0;
    for (inner_instr_t code = g_intcode; code; code = code->next, ++i) {
        vm_instr_data_t operand = code->str ? code->str->vm_data_entry : nullptr;
        switch (code->opcode) {
        case OP_PUSH:
            vm->instr[i] = vm_instr_alloc(OP_PUSH, operand);
            // A push carrying both the collection and the loop variable keeps its source
            // instruction, which execution reads to load the current element.
            if (code->symbol[0] && code->symbol[1]) vm->instr[i]->binding = code;
            break;
        case OP_PUSH_NUM:
        case OP_GETTOP:
        case OP_GETTOP_NUM:
        case OP_INPUT:
            vm->instr[i] = vm_instr_alloc(code->opcode, operand);
            break;
        case OP_JMP:
        case OP_JMPF: {
            auto target = number_of.find(code->target);
            vm->instr[i] = vm_instr_alloc(code->opcode, nullptr);
            // Example: a jump at index 3 to the target numbered 7, which sits at index 6, gets
            // distance 4 and resumes at index 7, just after the target; a target not in the list
            // gives 1, falling through.
            vm->instr[i]->distance = target == number_of.end() ? 1 : target->second - i;
            break;
        }
        case JUMPTARGET:
            // Targets only mark positions and do nothing at run time.
            vm->instr[i] = vm_instr_alloc(OP_NOP, nullptr);
            break;
        default:
            // Printing, discarding, comparing, joining and converting take their values from the
            // stack, so they get no operand.
            vm->instr[i] = vm_instr_alloc(code->opcode, nullptr);
            break;
        }
    }
    return 1;
}

namespace {

// The current element's value of a push bound to a loop: "0" when the element or its member
// is missing, the empty text when the member is no text.
void load_loop_element(vm_instr_data_t entry, const inner_instr_s *binding) {
    const symbol_item_s *collection = binding->symbol[0];
    const symbol_item_s *loop_variable = binding->symbol[1];
    // The position is the loop variable's current number; a loop variable without an entry reads
    // position 0.
    int position = loop_variable->vm_data_entry ? loop_variable->vm_data_entry->number_data : 0;
    int error = 0;
    const char *value = json_helper_select_array_and_get_item_node_value_by_pos(
        json_helper_get_root_node(), collection->name.c_str(), binding->str->name.c_str(), position,
        &error);
    const char *text = error != 0 ? "0" : value ? value : "";
    // The operand symbol's own entry is overwritten, so the element stays there until the next
    // bound push of that symbol.
    if (entry->string_data)
        vm_string_assign(entry->string_data, text);
    else
        entry->string_data = vm_string_alloc(text, nullptr);
    // The element comes from the document, so it is escaped when printed.
    entry->document_value = true;
}

// Releases a popped word when it is a temporary copy.
void release_word(simple_vmachine_t vm, vm_word_t word) {
    // Number words and value words without an entry hold no copy.
    if (word.kind == VM_WORD_VALUE && word.value) simple_vmachine_del_temp_copy(vm, word.value);
}

bool is_value(vm_word_t word) {
    return word.kind == VM_WORD_VALUE && word.value;
}

// Texts are equal when both are absent or both hold the same bytes; a number never equals a
// text.
bool texts_equal(vm_word_t a, vm_word_t b) {
    if (!is_value(a) || !is_value(b)) return false;
    const vm_string_s *first = a.value->string_data;
    const vm_string_s *second = b.value->string_data;
    // Both absent gives true, one absent false.
    if (!first || !second) return !first && !second;
    return first->s == second->s;
}

bool words_equal(vm_word_t a, vm_word_t b) {
    if (a.kind != b.kind) return false;
    // Kinds must match first; two number words compare their numbers, so kTrue against kTrue is
    // equal.
    return a.kind == VM_WORD_NUMBER ? a.number == b.number : texts_equal(a, b);
}

// A document's text written as the inside of a JSON string, so that it can neither end the
// string nor add members or lines to the output.
std::string escaped_for_json(const std::string &text) {
    char *literal = json_encode_string(text.c_str());
    // Drops the first and last characters of the encoded literal, its quotes, then frees the
    // literal with free.
    std::string inside(literal + 1, std::strlen(literal) - 2);
    std::free(literal);
    return inside;
}

void print_word(vm_word_t word) {
    if (!is_value(word) || !word.value->string_data) return;
    const vm_string_s *string = word.value->string_data;
    // Template text is printed as is; only text marked as coming from the document is escaped.
    if (!word.value->document_value) {
        vm_string_print(string);
        return;
    }
    // The escaped copy keeps the original's output, so it goes to the same buffer.
    vm_string_s escaped{escaped_for_json(string->s), string->text_output};
    vm_string_print(&escaped);
}

int boolean(bool value) {
    return value ? kTrue : kFalse;
}

// Runs one instruction; the step to the next one.
int execute_one(simple_vmachine_t vm, const vm_instr_s *instr) {
    vm_stack_t stack = vm->stack;
    vm_instr_data_t operand = instr->operand_data_entry;
    switch (instr->opcode) {
    case OP_NOP:
        break;
    case OP_PUSH:
        // A push without an entry pushes nothing.
        if (!operand) break;
        if (instr->binding) load_loop_element(operand, instr->binding);
        // A temporary copy is pushed, never the entry itself, so the pop that consumes it can
        // release it.
        vm_stack_push(stack, vm_word_value(simple_vmachine_new_temp_copy_i(vm, operand)));
        break;
    case OP_PUSH_NUM:
        vm_stack_push(stack, vm_word_number(operand ? operand->number_data : 0));
        break;
    case OP_GETTOP: {
        vm_word_t top = vm_stack_get_top(stack);
        // Stores the top text into the operand's entry without popping it; a number on top changes
        // nothing.
        if (operand && is_value(top) && top.value->string_data) {
            if (!operand->string_data) operand->string_data = vm_string_alloc(nullptr, nullptr);
            vm_string_assign_string(operand->string_data, top.value->string_data);
        }
        break;
    }
    case OP_GETTOP_NUM: {
        vm_word_t top = vm_stack_get_top(stack);
        // Stores a number top, such as a loop position, leaving it on the stack.
        if (operand && top.kind == VM_WORD_NUMBER) operand->number_data = top.number;
        break;
    }
    case OP_DISCARD:
        release_word(vm, vm_stack_pop(stack));
        break;
    case OP_PRINT: {
        vm_word_t word = vm_stack_pop(stack);
        print_word(word);
        release_word(vm, word);
        break;
    }
    case OP_INPUT:
        if (operand) {
            if (!operand->string_data) operand->string_data = vm_string_alloc(nullptr, nullptr);
            vm_string_input(operand->string_data);
        }
        break;
    case OP_JMP:
        return instr->distance;
    case OP_JMPF: {
        vm_word_t word = vm_stack_pop(stack);
        // The word is released before the test, which reads only the kind and number already held
        // in the local word.
        release_word(vm, word);
        if (word.kind == VM_WORD_NUMBER && word.number == kFalse) return instr->distance;
        break;
    }
    case OP_STR_EQUAL:
    case OP_STR_NOT_EQUAL:
    case OP_BOOL_EQUAL:
    case OP_BOOL_NOT_EQUAL:
    case OP_NUM_EQUAL:
    case OP_NUM_NOT_EQUAL: {
        // a is the top and b the word below it; the order matters only for joining.
        vm_word_t a = vm_stack_pop(stack);
        vm_word_t b = vm_stack_pop(stack);
        bool on_texts = instr->opcode == OP_STR_EQUAL || instr->opcode == OP_STR_NOT_EQUAL;
        // Text comparisons use texts_equal, so a number word never equals anything there; the
        // others also require equal kinds.
        bool equal = on_texts ? texts_equal(a, b) : words_equal(a, b);
        bool wants_equal = instr->opcode == OP_STR_EQUAL || instr->opcode == OP_BOOL_EQUAL ||
                           instr->opcode == OP_NUM_EQUAL;
        release_word(vm, a);
        release_word(vm, b);
        // Example: OP_NUM_NOT_EQUAL on 3 and 3 finds equal true but wants false, so it pushes
        // kFalse.
        vm_stack_push(stack, vm_word_number(boolean(equal == wants_equal)));
        break;
    }
    case OP_CONCAT: {
        vm_word_t a = vm_stack_pop(stack);
        vm_word_t b = vm_stack_pop(stack);
        vm_instr_data_t joined = simple_vmachine_new_temp_copy(vm);
        // The lower word comes first: pushing "ab" then "cd" joins to "abcd"; number words add
        // nothing.
        for (vm_word_t part : {b, a}) {
            if (is_value(part)) {
                vm_string_concatenate_string(joined->string_data, part.value->string_data);
                // One document part marks the whole result, so template text joined to it is
                // escaped too when printed.
                joined->document_value = joined->document_value || part.value->document_value;
            }
        }
        release_word(vm, a);
        release_word(vm, b);
        vm_stack_push(stack, vm_word_value(joined));
        break;
    }
    case OP_AUTO_INC: {
        vm_word_t top = vm_stack_get_top(stack);
        // Pushes top plus one above the top instead of replacing it: with 4 on top the stack ends
        // 4, 5; a text on top gives 1.
        vm_stack_push(stack, vm_word_number(top.kind == VM_WORD_NUMBER ? top.number + 1 : 1));
        break;
    }
    case OP_BOOL2STR: {
        vm_word_t word = vm_stack_pop(stack);
        // Anything but the number kFalse, a text word included, becomes "true".
        bool is_false = word.kind == VM_WORD_NUMBER && word.number == kFalse;
        release_word(vm, word);
        vm_stack_push(stack, vm_word_value(simple_vmachine_new_temp_copy_str(
                                 vm, is_false ? "false" : "true")));
        break;
    }
    case OP_STR2BOOL: {
        // "1" and every text longer than one character are true; "0", "N", a single space,
        // the empty text and an absent value are false.
        vm_word_t word = vm_stack_pop(stack);
        bool truth = false;
        // A number word, kTrue included, is false here.
        if (is_value(word) && word.value->string_data) {
            const std::string &text = word.value->string_data->s;
            truth = text == "1" || text.size() > 1;
        }
        release_word(vm, word);
        vm_stack_push(stack, vm_word_number(boolean(truth)));
        break;
    }
    default:
        std::printf("Error: OP_XXX\n");
        break;
    }
    // Every other instruction moves on by one.
    return 1;
}

} // namespace

void simple_vmachine_execute(simple_vmachine_t vm) {
    if (!vm) return;
    // Starts at index 0 and stops when the pointer leaves the array at either end; a negative
    // distance steps back, which is how loops repeat, and empty code runs nothing.
    for (int pointer = 0; pointer >= 0 && pointer < vm->ninstr;)
        pointer += execute_one(vm, vm->instr[pointer]);
}
