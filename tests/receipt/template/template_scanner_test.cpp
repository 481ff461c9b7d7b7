/*
 * Tests the template scanner alone. It calls yylex until it returns 0 and records each token's
 * kind, plus the text in yylval.text for the three kinds that carry one. The table of cases pins
 * the lexical rules. Text at the start of a line keeps its spaces. Text after another token is cut
 * at spaces and loses enclosing quotes. Characters that fit no rule come back as ERROR_TOKEN.
 * Further tests check yylineno, the restart of each template at line one in the line-start state,
 * and the fixed token numbers.
 */
#include "receipt/template/template_compiler.h"
#include "template_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Token {
    int kind;
    std::string value;
    // The defaulted comparison checks both the kind and the text, which lets whole token vectors
    // be compared with EXPECT_EQ.
    bool operator==(const Token &other) const = default;
};

// Prints the numeric kind, so a mismatch reads as numbers; the last test maps those numbers to
// names.
void PrintTo(const Token &token, std::ostream *out) {
    *out << token.kind << ":\"" << token.value << "\"";
}

std::vector<Token> scan(const std::string &text) {
    std::vector<Token> tokens;
    template_scanner_begin(text.c_str());
    while (int kind = yylex()) {
        std::string value;
        // Only these kinds fill yylval.text, and the caller frees it. Reading it for any other
        // kind would pick up a pointer that was already freed.
        if (kind == TSTRING || kind == TOBJ_PRINT || kind == TOBJ_CONDITIONAL) {
            value = yylval.text;
            std::free(yylval.text);
        }
        tokens.push_back({kind, value});
    }
    template_scanner_end();
    return tokens;
}

Token text(const std::string &value) {
    return {TSTRING, value};
}
Token print(const std::string &value) {
    return {TOBJ_PRINT, value};
}
Token cond(const std::string &value) {
    return {TOBJ_CONDITIONAL, value};
}
// Error and parenthesis tokens carry no text, so they compare with an empty value.
const Token kError{ERROR_TOKEN, ""};
const Token kOpen{TOPEN_PAR, ""};
const Token kClose{TCLOSE_PAR, ""};

struct ScanCase {
    const char *name;
    std::string input;
    std::vector<Token> expected;
};

void PrintTo(const ScanCase &scan_case, std::ostream *out) {
    *out << scan_case.name;
}

class ScannerCutsTemplates : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScannerCutsTemplates, IntoTheLanguagesTokens) {
    EXPECT_EQ(scan(GetParam().input), GetParam().expected) << GetParam().name;
}

// Each case gives the input and every token expected, in order. For example, "${a()}" is not a
// print variable because its path has one letter. Its "$" is then an error, and the rest splits
// into text and parentheses, while "$ab()" is taken whole as a condition.
INSTANTIATE_TEST_SUITE_P(
    LexicalRules, ScannerCutsTemplates,
    ::testing::Values(
        ScanCase{"line text keeps its spaces",
                 "Total: ${ticket.info.print_total()}",
                 {text("Total: "), print("${ticket.info.print_total()}")}},
        ScanCase{"spaces after another token are lost",
                 "$c Total: ${ticket.info.print_total()}",
                 {cond("$c"), text("Total:"), print("${ticket.info.print_total()}")}},
        ScanCase{"quoted constant loses its quotes after another token",
                 "$c \",\"align\":\"right\"",
                 {cond("$c"), text(",\"align\":\"right")}},
        ScanCase{"text that only begins with a quote keeps it",
                 "$c \"}]}},",
                 {cond("$c"), text("\"}]}},")}},
        ScanCase{"quotes stay at the start of a line", "\"A\"", {text("\"A\"")}},
        ScanCase{"a quoted text with a space falls apart",
                 "$c \"a b\"",
                 {cond("$c"), text("\"a"), text("b\"")}},
        ScanCase{"underscore inside a line is an error",
                 "$c print_id",
                 {cond("$c"), text("print"), kError, text("id")}},
        ScanCase{"carriage returns", "abc\r\n\r\nd", {text("abc"), kError, text("\r"), text("d")}},
        ScanCase{"utf-8 after a token", "$c \xC3\xA9", {cond("$c"), kError, kError}},
        ScanCase{"utf-8 at the start of a line", "\xC3\xA9", {text("\xC3"), kError}},
        ScanCase{
            "loop header",
            "#foreach ($line in $ticket.get_lines)",
            {{TFOREACH, ""}, kOpen, cond("$line"), {TIN, ""}, cond("$ticket.get_lines"), kClose}},
        ScanCase{"print variable with calls inside", "${a.b().c()}", {print("${a.b().c()}")}},
        ScanCase{"print variable beginning with an underscore", "${_a()}", {print("${_a()}")}},
        ScanCase{"a dot before the call is no variable",
                 "${ab.()}",
                 {kError, text("{ab."), kOpen, kClose, text("}")}},
        ScanCase{"a one-letter print path is no variable",
                 "${a()}",
                 {kError, text("{a"), kOpen, kClose, text("}")}},
        ScanCase{"a one-letter condition takes no call", "$a()", {cond("$a"), kOpen, kClose}},
        ScanCase{"a longer condition takes its call", "$ab()", {cond("$ab()")}},
        ScanCase{"a condition may end in one dot", "$a.", {cond("$a.")}},
        ScanCase{"a second dot ends the condition", "$x..y", {cond("$x."), text(".y")}},
        ScanCase{"slashes inside a text are no comment", "$c a//b", {cond("$c"), text("a//b")}},
        ScanCase{"comment after a token", "$c // note", {cond("$c")}},
        ScanCase{"keywords are found wherever a token begins", "#ifdef", {{TIF, ""}, text("def")}},
        ScanCase{"an unknown keyword is an error and a text", "#else", {kError, text("else")}},
        ScanCase{"end keyword", "#end", {{TEND, ""}}},
        ScanCase{"operators only when no text follows",
                 "$c <>x == <> ",
                 {cond("$c"), text("<>x"), {TEQUAL, ""}, {TNOT_EQUAL, ""}}},
        ScanCase{
            "in needs one space on each side", "$c  in  $d", {cond("$c"), {TIN, ""}, cond("$d")}},
        ScanCase{"in followed by text at a line start is a line text", " in x", {text(" in x")}},
        ScanCase{
            "a parenthesis may begin a line text", "(abc) d", {text("(abc"), kClose, text("d")}},
        ScanCase{"indentation before a keyword prints nothing",
                 "   #end\n\t#if",
                 {{TEND, ""}, {TIF, ""}}},
        ScanCase{"hash and dollar at a line start", "# $", {kError, kError}}),
    [](const ::testing::TestParamInfo<ScanCase> &info) {
        // Parameter names must be letters, digits or underscores, and the descriptions contain
        // spaces, so cases are named by their index.
        return "Case" + std::to_string(info.index);
    });

TEST(ScannerLines, BlanksAndCommentsYieldNoTokenAndCountLines) {
    EXPECT_TRUE(scan("  \n// header\n\t\n   \n").empty());
    EXPECT_EQ(yylineno, 5);
}

TEST(ScannerLines, EachTemplateStartsAtLineOneAndALineStart) {
    EXPECT_EQ(scan("$a\n$b"), (std::vector<Token>{cond("$a"), cond("$b")}));
    EXPECT_EQ(yylineno, 2);
    // The previous template ended inside a line; the next one still begins with a line text.
    EXPECT_EQ(scan("a b"), std::vector<Token>{text("a b")});
    EXPECT_EQ(yylineno, 1);
}

TEST(ScannerTokens, NumbersAreThoseOfTheLanguage) {
    // Pins each token kind to its number, so any reordering of the grammar's token declarations
    // fails here.
    EXPECT_EQ(ERROR_TOKEN, 258);
    EXPECT_EQ(TIF, 259);
    EXPECT_EQ(TEND, 260);
    EXPECT_EQ(TEQUAL, 261);
    EXPECT_EQ(TNOT_EQUAL, 262);
    EXPECT_EQ(TOPEN_PAR, 263);
    EXPECT_EQ(TCLOSE_PAR, 264);
    EXPECT_EQ(TSTRING, 265);
    EXPECT_EQ(TOBJ_PRINT, 266);
    EXPECT_EQ(TOBJ_CONDITIONAL, 267);
    EXPECT_EQ(TFOREACH, 268);
    EXPECT_EQ(TIN, 269);
}

} // namespace
