%{
// Parser of the receipt template language: builds the syntax tree and the symbol table.
#include "receipt/template/template_compiler.h"

#include <cstdio>
#include <cstdlib>

tree_node_t g_tree = nullptr;
symbol_table_t g_st = nullptr;
int g_parser_errors = 0;

namespace {

// The symbol of a variable: the one already in the table, or a new one.
symbol_item_t variable_symbol(char *name) {
    symbol_item_t symbol = symbol_table_find(g_st, name);
    if (!symbol) {
        symbol = symbol_item_alloc(name, STR_VAR, nullptr, yylineno);
        symbol_table_add(g_st, symbol);
    }
    std::free(name);
    return symbol;
}

symbol_item_t constant_symbol(char *text) {
    symbol_item_t symbol = symbol_item_alloc(MakeName().c_str(), STR_CONST, text, yylineno);
    symbol_table_add(g_st, symbol);
    std::free(text);
    return symbol;
}

tree_node_t symbol_node(NodeType type, symbol_item_t symbol) {
    tree_node_t node = tree_node_alloc(type, nullptr, nullptr, nullptr);
    tree_node_set_symbol(node, symbol);
    return node;
}

} // namespace
%}

%code requires {
#include "receipt/template/syntax_tree.h"
}

%define parse.error verbose

%union {
    char *text;
    tree_node_t node;
    symbol_item_t symbol;
}

%token YYEOF 0 "$end"
%token ERROR_TOKEN TIF TEND TEQUAL TNOT_EQUAL TOPEN_PAR TCLOSE_PAR
%token <text> TSTRING TOBJ_PRINT TOBJ_CONDITIONAL
%token TFOREACH TIN

%type <node> statement_list statement if_statement foreach_statement expression
%type <node> equal_expression simple_expression identifier_conditional_expression
%type <node> identifier_print_expression string_expression
%type <symbol> string identifier_print identifier_conditional

%destructor { std::free($$); } <text>
%destructor { tree_node_free_tree($$); } <node>

%%

program
    : statement_list { g_tree = $1; }
    ;

statement_list
    : statement_list statement { $$ = tree_node_alloc(STMT_LIST, $1, $2, nullptr); }
    | %empty { $$ = tree_node_alloc(EMPTY_STMT, nullptr, nullptr, nullptr); }
    ;

statement
    : string_expression { $$ = tree_node_alloc(PRINT_STMT, $1, nullptr, nullptr); }
    | if_statement
    | foreach_statement
    | identifier_print_expression { $$ = tree_node_alloc(PRINT_STMT, $1, nullptr, nullptr); }
    | error { $$ = tree_node_alloc(ERROR_STMT, nullptr, nullptr, nullptr); }
    ;

if_statement
    : TIF TOPEN_PAR expression TCLOSE_PAR statement_list TEND {
        $$ = tree_node_alloc(IFTHEN_STMT, $3, $5, nullptr);
    }
    ;

foreach_statement
    : TFOREACH TOPEN_PAR identifier_conditional_expression TIN identifier_conditional_expression
      TCLOSE_PAR statement_list TEND {
        $$ = tree_node_alloc(FOREACH_STMT, $7, nullptr, nullptr);
        $$->symbol[0] = tree_node_get_symbol($3);
        $$->symbol[1] = tree_node_get_symbol($5);
        tree_node_free($3);
        tree_node_free($5);
        tree_node_check_loop($$);
    }
    ;

expression
    : equal_expression
    ;

equal_expression
    : identifier_print_expression TEQUAL simple_expression {
        $$ = tree_node_alloc(EQUAL_EXPR, $1, $3, nullptr);
    }
    | identifier_print_expression TNOT_EQUAL simple_expression {
        $$ = tree_node_alloc(NOT_EQUAL_EXPR, $1, $3, nullptr);
    }
    | identifier_conditional { $$ = symbol_node(IDENT_COND_EXPR, $1); }
    ;

simple_expression
    : identifier_print_expression
    | string_expression
    | TOPEN_PAR expression TCLOSE_PAR { $$ = $2; }
    ;

identifier_conditional_expression
    : identifier_conditional { $$ = symbol_node(IDENT_COND_EXPR, $1); }
    ;

identifier_print_expression
    : identifier_print { $$ = symbol_node(IDENT_EXPR, $1); }
    ;

string_expression
    : string { $$ = symbol_node(STR_EXPR, $1); }
    ;

string
    : TSTRING { $$ = constant_symbol($1); }
    ;

identifier_print
    : TOBJ_PRINT { $$ = variable_symbol($1); }
    ;

identifier_conditional
    : TOBJ_CONDITIONAL { $$ = variable_symbol($1); }
    ;

%%

void Error(const char *message) {
    ++g_parser_errors;
    std::printf("Line %d: %s\n", yylineno, message);
}

void yyerror(const char *message) { Error(message); }

void ErrorSummary(void) {
    if (g_parser_errors > 0)
        std::printf("%d error(s) were found.\n", g_parser_errors);
}
