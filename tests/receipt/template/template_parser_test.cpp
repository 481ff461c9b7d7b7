/*
 * Tests the template grammar by running the scanner and yyparse over one template at a time, then
 * inspecting what the parser leaves in the globals: the tree g_tree, the symbol table g_st and the
 * error count g_parser_errors. Before each parse, the fixture's parse allocates a fresh symbol
 * table and an empty STMT_LIST root, and it captures everything written to stdout as the error
 * messages. TearDown frees both globals, so each parse must be followed by a TearDown before the
 * next one. Statement lists nest to the left, and statements() flattens one back into source
 * order. The parameterized suite pins the exact text of each syntax or type error together with
 * its line number.
 */
#include "receipt/template/template_compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compiles one template the way the merge does and keeps its tree, symbols and messages.
class TemplateParser : public ::testing::Test {
  protected:
    // Nulling both globals after freeing them leaves no dangling pointer behind. The test that
    // calls TearDown itself, and then parses again, depends on this, because the automatic
    // TearDown runs afterwards on the second template's tree and table.
    void TearDown() override {
        tree_node_free_tree(g_tree);
        g_tree = nullptr;
        symbol_table_free(g_st);
        g_st = nullptr;
    }

    int parse(const std::string &text) {
        g_st = symbol_table_alloc();
        // The root is preset so that g_tree is a valid tree even when the parser never assigns it.
        tree_node_t empty_root = tree_node_alloc(STMT_LIST, nullptr, nullptr, nullptr);
        g_tree = empty_root;
        // Resetting the count keeps the errors of one template from adding to those of the next.
        g_parser_errors = 0;
        testing::internal::CaptureStdout();
        template_scanner_begin(text.c_str());
        yyparse();
        template_scanner_end();
        messages = testing::internal::GetCapturedStdout();
        // If the parser built its own root, the preset one is no longer reachable and is freed
        // here. If g_tree is still the preset node, it stays, and TearDown frees it.
        if (g_tree != empty_root) tree_node_free(empty_root);
        return g_parser_errors;
    }

    // The statements of a statement list, first to last.
    static std::vector<tree_node_t> statements(tree_node_t list) {
        // Walks down child[0] while the node is a STMT_LIST, putting each child[1] at the front.
        // For "A\n${x.y()}\nC" this collects C, then the print, then A, and yields [A, print, C].
        // It stops at the innermost EMPTY_STMT, and a root that is not a STMT_LIST gives an empty
        // vector.
        std::vector<tree_node_t> found;
        for (; list && list->type == STMT_LIST; list = list->child[0])
            found.insert(found.begin(), list->child[1]);
        return found;
    }

    // Everything the scanner and parser wrote to stdout during the latest parse.
    std::string messages;
};

TEST_F(TemplateParser, BlanksAndCommentsGiveAnEmptyStatement) {
    EXPECT_EQ(parse("  \n// only a comment\n\t\n"), 0);
    // A template with no statements replaces the preset root with a single EMPTY_STMT instead of
    // an empty list.
    EXPECT_EQ(tree_node_get_type(g_tree), EMPTY_STMT);
    EXPECT_EQ(messages, "");
}

TEST_F(TemplateParser, StatementListNestsToTheLeft) {
    ASSERT_EQ(parse("A\n${x.y()}\nC"), 0);
    // The root holds the list of all statements but the last, and the last.
    ASSERT_EQ(tree_node_get_type(g_tree), STMT_LIST);
    tree_node_t last = tree_node_get_child_by_position(g_tree, 1);
    EXPECT_EQ(symbol_item_get_content(tree_node_get_symbol(last->child[0])), std::string("C"));
    // Three statements make three STMT_LIST levels. The innermost one pairs an EMPTY_STMT with the
    // first statement, so every list starts from an empty statement.
    tree_node_t deepest = g_tree->child[0]->child[0];
    EXPECT_EQ(tree_node_get_type(deepest->child[0]), EMPTY_STMT);
    EXPECT_EQ(symbol_item_get_content(tree_node_get_symbol(deepest->child[1]->child[0])),
              std::string("A"));
    std::vector<tree_node_t> found = statements(g_tree);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1]->type, PRINT_STMT);
    EXPECT_EQ(found[1]->child[0]->type, IDENT_EXPR);
    // The parser sets parent links as it builds, so a walk can go upward from an expression to its
    // statement.
    EXPECT_EQ(found[1]->child[0]->parent, found[1]);
}

TEST_F(TemplateParser, IfAndLoopNodesHoldTheirParts) {
    // An if node keeps its condition in child[0]. A loop keeps its variable in symbol[0], its
    // collection in symbol[1] and its body in child[0] as a statement list of its own.
    ASSERT_EQ(parse("#if ($a.b)\nx\n#end\n#foreach ($line in $t.lines)\n${line.name()}\n#end"), 0);
    std::vector<tree_node_t> found = statements(g_tree);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->type, IFTHEN_STMT);
    EXPECT_EQ(found[0]->child[0]->type, IDENT_COND_EXPR);
    EXPECT_EQ(symbol_item_get_name(found[0]->child[0]->symbol[0]), std::string("$a.b"));
    EXPECT_EQ(found[1]->type, FOREACH_STMT);
    EXPECT_EQ(symbol_item_get_name(found[1]->symbol[0]), std::string("$line"));
    EXPECT_EQ(symbol_item_get_name(found[1]->symbol[1]), std::string("$t.lines"));
    EXPECT_EQ(statements(found[1]->child[0]).at(0)->type, PRINT_STMT);
}

struct ErrorCase {
    const char *name;
    const char *text;
    const char *messages;
};

// Lets gtest name a failing case by its description instead of dumping the struct's bytes.
void PrintTo(const ErrorCase &error_case, std::ostream *out) {
    *out << error_case.name;
}

class TemplateParserErrors : public TemplateParser,
                             public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TemplateParserErrors, AreCountedAndReportedWithTheirLine) {
    EXPECT_GT(parse(GetParam().text), 0);
    EXPECT_EQ(messages, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TemplateParserErrors,
    ::testing::Values(
        ErrorCase{"a condition cannot begin with a parenthesis", "#if (($a))\nx\n#end",
                  "Line 1: syntax error, unexpected TOPEN_PAR, expecting TOBJ_PRINT or "
                  "TOBJ_CONDITIONAL\n"},
        ErrorCase{"a string compared with a boolean", "#if (${a.b()} == (${a.b()} == \"x\"))\n#end",
                  "tp1=1;3\nLine 1: ==: Different types\n"},
        ErrorCase{"a print variable alone is no condition", "x\n#if (${a.b()})\n#end",
                  "Line 2: syntax error, unexpected TCLOSE_PAR, expecting TEQUAL or "
                  "TNOT_EQUAL\n"},
        ErrorCase{"a text is no condition", "#if (abc)\n#end",
                  "Line 1: syntax error, unexpected TSTRING, expecting TOBJ_PRINT or "
                  "TOBJ_CONDITIONAL\n"},
        ErrorCase{"a print variable is no loop variable", "#foreach (${a.b()} in $c)\n#end",
                  "Line 1: syntax error, unexpected TOBJ_PRINT, expecting TOBJ_CONDITIONAL\n"},
        ErrorCase{"a condition variable alone is no statement", "x\n$c print_id\n",
                  "Line 2: syntax error, unexpected TOBJ_CONDITIONAL\n"},
        ErrorCase{"an underscore after a text", "x\n${a.b()} print_id\n",
                  "Line 2: syntax error, unexpected ERROR_TOKEN\n"},
        ErrorCase{"a missing end", "#if ($a)\nx\n", "Line 3: syntax error, unexpected $end\n"},
        ErrorCase{"a missing end of a loop", "#foreach ($l in $c)\nx",
                  "Line 2: syntax error, unexpected $end\n"},
        ErrorCase{"an end without its start", "a\n#end\nb",
                  "Line 2: syntax error, unexpected TEND\n"}));

TEST_F(TemplateParser, ParseGoesOnAfterAnErrorAndCountsTheNextOne) {
    EXPECT_EQ(parse("a\n#end\nb\nc\nd\n#end\ne"), 2);
    EXPECT_EQ(messages, "Line 2: syntax error, unexpected TEND\n"
                        "Line 6: syntax error, unexpected TEND\n");
}

TEST_F(TemplateParser, ErrorsStartAfreshWithEachTemplate) {
    EXPECT_EQ(parse("#end"), 1);
    // Frees the first template's tree and table early, so that a second parse can run within the
    // same test.
    TearDown();
    EXPECT_EQ(parse("a"), 0);
}

TEST_F(TemplateParser, TooDeepNestingExhaustsTheParserStack) {
    std::string text;
    // 3000 nested ifs with no end exceed the parser's stack, and the parser reports "memory
    // exhausted" rather than crashing.
    for (int i = 0; i < 3000; ++i)
        text += "#if ($a)\n";
    EXPECT_GT(parse(text), 0);
    EXPECT_NE(messages.find("memory exhausted"), std::string::npos);
}

TEST_F(TemplateParser, VariablesShareOneSymbolAndConstantsGetTheirOwn) {
    ASSERT_EQ(parse("${a.b()}\n${a.b()}\nx\nx"), 0);
    std::vector<tree_node_t> found = statements(g_tree);
    ASSERT_EQ(found.size(), 4u);
    // Identical print variables resolve to one symbol-table entry, while each text constant gets a
    // new entry. Here that gives 3 symbols for 4 statements.
    EXPECT_EQ(found[0]->child[0]->symbol[0], found[1]->child[0]->symbol[0]);
    EXPECT_NE(found[2]->child[0]->symbol[0], found[3]->child[0]->symbol[0]);
    EXPECT_EQ(symbol_table_len(g_st), 3);
    symbol_item_t constant = found[2]->child[0]->symbol[0];
    EXPECT_EQ(symbol_item_get_type(constant), STR_CONST);
    // Constants are named with a "strconst" prefix and carry the line they appeared on, here 3.
    EXPECT_EQ(std::string(symbol_item_get_name(constant)).rfind("strconst", 0), 0u);
    EXPECT_EQ(symbol_item_get_line(constant), 3);
}

TEST_F(TemplateParser, LoopRewritingBindsTheLoopsOwnVariablesOnly) {
    ASSERT_EQ(parse("#foreach ($line in $t.lines)\n"
                    "${line.print_name()}\n"
                    "${ticket.info.print_date()}\n"
                    "#if ($line.flag)\nx\n#end\n"
                    "#if ($foreach.hasNext)\n,\n#end\n"
                    "#end"),
              0);
    tree_node_t loop = statements(g_tree).at(0);
    // The counter is built by the test itself and added to the table, so TearDown frees it with
    // the other symbols.
    symbol_item_t counter = symbol_item_alloc("itera_test", NUM_VALUE, nullptr, -9);
    symbol_table_add(g_st, counter);
    // Rewrites the loop body in place, given the loop variable, the collection and the counter.
    // The checks below read only the rewritten nodes.
    tree_node_overwrite_statement_list(loop->child[0], loop->symbol[0], loop->symbol[1], counter);

    std::vector<tree_node_t> body = statements(loop->child[0]);
    ASSERT_EQ(body.size(), 4u);
    // A print of the loop variable stops being a single symbol and refers to the collection at
    // position 1 and the loop variable at position 2. A print of an unrelated path stays single.
    EXPECT_FALSE(tree_node_is_single_symbol(body[0]));
    EXPECT_EQ(tree_node_get_symbol_by_position(body[0], 1), loop->symbol[1]);
    EXPECT_EQ(tree_node_get_symbol_by_position(body[0], 2), loop->symbol[0]);
    EXPECT_TRUE(tree_node_is_single_symbol(body[1]));
    EXPECT_FALSE(tree_node_is_single_symbol(body[2]));
    tree_node_t has_next = body[3]->child[0];
    // $foreach.hasNext becomes a NOT_EQUAL_NUMBER_EXPR holding the counter, whose child holds the
    // loop variable. The node is still linked to the if that contains it.
    ASSERT_EQ(tree_node_get_type(has_next), NOT_EQUAL_NUMBER_EXPR);
    EXPECT_EQ(tree_node_get_parent(has_next), body[3]);
    EXPECT_EQ(tree_node_get_symbol(has_next), counter);
    EXPECT_EQ(tree_node_get_symbol(has_next->child[0]), loop->symbol[0]);
}

} // namespace
