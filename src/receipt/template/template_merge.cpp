/*
 * Merges a template with a JSON document through global compiler state. compile fills g_tree and
 * g_st, the parsed document becomes the lookup root, and run generates code, hands it to a machine
 * and executes it into the output buffer. Each path releases the tree and the symbol table, and
 * clears the root before deleting the document.
 */
#include "receipt/template/template_merge.h"

#include "foundation/json/json_path.h"
#include "receipt/template/intermediate_code.h"
#include "receipt/template/template_compiler.h"
#include "receipt/template/template_machine.h"

#include <cstdio>

namespace {

int fail(int *failure, template_merge_failure reason) {
    if (failure) *failure = reason;
    return 0;
}

// Compiles the template into g_tree and g_st; the number of errors found.
int compile(const char *template_text) {
    g_st = symbol_table_alloc();
    // A placeholder root keeps g_tree a statement list even if the parser sets none; it is freed
    // only when the parser replaced it.
    tree_node_t empty_root = tree_node_alloc(STMT_LIST, nullptr, nullptr, nullptr);
    g_tree = empty_root;
    g_parser_errors = 0;
    template_scanner_begin(template_text);
    yyparse();
    template_scanner_end();
    ErrorSummary();
    if (g_tree != empty_root) tree_node_free(empty_root);
    return g_parser_errors;
}

void release_compilation() {
    tree_node_free_tree(g_tree);
    g_tree = nullptr;
    symbol_table_free(g_st);
    g_st = nullptr;
}

// Generates and runs the code of the compiled template against the JSON root.
int run(buffer_t output, int *failure) {
    // Cleared here, so the two checks below see only errors marked during code generation and
    // during the run.
    json_helper_init_marked_error();
    inner_instr_t code = inner_instr_gen_int_code(g_tree);
    if (json_helper_get_marked_error() != 0) {
        std::fprintf(stderr, "_contr_print_merge problems when generating internal code after "
                             "yacc and before vm interpretation\n");
        inner_instr_free_list(code);
        return fail(failure, TEMPLATE_MERGE_CODE_ERROR);
    }
    // Registered and numbered from 1 before the machine is made, because simple_vmachine_read
    // loads whatever code is registered.
    simple_vmachine_set_internal_code(code);
    inner_instr_number(code, 1);
    simple_vmachine_t vm = simple_vmachine_alloc();
    simple_vmachine_read(vm);
    simple_vmachine_set_output_buffer(vm, output);
    size_t printed_before = buffer_len(output);
    simple_vmachine_execute(vm);
    // Unregistered before the code list is freed, so no later read reaches freed instructions.
    simple_vmachine_set_internal_code(nullptr);
    simple_vmachine_free(vm);
    inner_instr_free_list(code);
    if (json_helper_get_marked_error() != 0) {
        std::fprintf(stderr, "_contr_print_merge problems when running vm\n");
        return fail(failure, TEMPLATE_MERGE_RUN_ERROR);
    }
    // Compared with the length taken before the run, so the trailing byte is added only when this
    // run printed, not for content already in the buffer.
    if (buffer_len(output) > printed_before) buffer_append_space(output, 1);
    return 1;
}

} // namespace

int template_merge(const char *template_text, const char *document_text, buffer_t output,
                   int *failure) {
    if (failure) *failure = TEMPLATE_MERGE_OK;
    if (compile(template_text) > 0) {
        release_compilation();
        return fail(failure, TEMPLATE_MERGE_PARSER_ERRORS);
    }
    json_node_t document =
        document_text ? json_helper_root_node_alloc_from_string(document_text) : nullptr;
    if (!document) std::fprintf(stderr, "json decoding did not worked\n");
    json_helper_set_root_node(document);
    int result = run(output, failure);
    // Cleared before the delete, so no lookup can reach the freed document.
    json_helper_set_root_node(nullptr);
    json_delete(document);
    release_compilation();
    return result;
}
