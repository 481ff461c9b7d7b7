#pragma once

// The compiler state of the one receipt template being compiled, and its scanner and parser.
// Templates are compiled one at a time, on one thread.

#include "receipt/template/symbol_table.h"
#include "receipt/template/syntax_tree.h"

extern tree_node_t g_tree;  // the root of the syntax tree
extern symbol_table_t g_st; // the symbols of the template
extern int g_parser_errors; // errors found so far in the template
extern int yylineno;        // the scanner's line counter

// Gives the template text to the scanner: it works on a private copy, from the first line.
void template_scanner_begin(const char *text);
// Releases the scanner's copy of the template.
void template_scanner_end(void);

// The next token of the template (0 at its end); a value-carrying token leaves a new text in
// yylval.text that the caller takes over.
int yylex(void);
// Parses the template that the scanner holds into g_tree and g_st, counting errors.
int yyparse(void);

// Counts an error of the template and prints it with its line on the standard output.
void Error(const char *message);
void yyerror(const char *message);
// Prints how many errors were found, when there were any.
void ErrorSummary(void);
