/*
 * Tests template_merge end to end: template text is compiled, filled from a JSON document, and
 * written to a buffer followed by a zero byte. merge() captures standard output and standard error
 * around the call and strips that zero byte from the result. The tests check a golden receipt read
 * from data files, a table of single statements run against kDocument, and the missing-member mark
 * "NN" with its warnings. They also check the failures that stop a merge and how document values
 * are escaped into JSON.
 */
#include "receipt/template/template_merge.h"

#include "foundation/json/json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The data directory is built from TENDALUX_SOURCE_DIR, and the file is read in binary so that the
// golden comparison is byte for byte; a file that cannot be opened yields an empty string.
std::string read_data_file(const std::string &name) {
    std::ifstream file(std::string(TENDALUX_SOURCE_DIR) + "/tests/receipt/template/data/" + name,
                       std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

struct Merged {
    // template_merge returns 1 when the merge completes and 0 when it stops, and in that case it
    // sets failure to the reason.
    int result = 0;
    int failure = 0;
    std::string output; // what the template printed, without the terminating zero byte
    std::string out;    // the standard output
    std::string err;    // the standard error stream
};

Merged merge(const std::string &template_text, const std::string &document) {
    Merged merged;
    buffer_t output = buffer_alloc(0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    merged.result =
        template_merge(template_text.c_str(), document.c_str(), output, &merged.failure);
    merged.out = testing::internal::GetCapturedStdout();
    merged.err = testing::internal::GetCapturedStderr();
    // A buffer that is not empty must end in a zero byte, which is checked and left out of output;
    // an empty buffer, as after a stopped merge, leaves output empty.
    if (buffer_len(output) > 0) {
        EXPECT_EQ(buffer_ptr(output)[buffer_len(output) - 1], '\0') << "output not terminated";
        merged.output.assign(buffer_ptr(output), buffer_len(output) - 1);
    }
    buffer_free(output);
    return merged;
}

// The printed text of a one-string template output such as {"s":"..."}.
std::string decoded_string(const std::string &json_text) {
    JsonNode *root = json_decode(json_text.c_str());
    EXPECT_NE(root, nullptr) << json_text;
    JsonNode *member = root ? json_find_member(root, "s") : nullptr;
    std::string value = member && member->tag == JSON_STRING ? member->string_ : "<none>";
    json_delete(root);
    return value;
}

// Flags are texts, count is a number and word is plain text, so loops over those two run zero
// times; the second element of lines has no k.
const char kDocument[] =
    R"({"t":{"name":"Marta","same":"Marta","flagone":"1","flagno":"NO","flagzero":"0","num":"7",)"
    R"("count":3,"lines":[{"n":"a","k":"1"},{"n":"b"},{"n":"c","k":"1"}],)"
    R"("sizes":[{"s":"S"},{"s":"M"}],"word":"abc"}})";

TEST(TemplateMerge, ExampleTemplateGivesTheGoldenReceipt) {
    Merged merged =
        merge(read_data_file("example_ticket.tpl"), read_data_file("sale_two_lines.json"));
    EXPECT_EQ(merged.result, 1);
    // Nothing may reach standard output, because any warning there would mean a variable in the
    // template went unresolved.
    EXPECT_EQ(merged.output, read_data_file("example_ticket.expected.json"));
    EXPECT_EQ(merged.out, "");
    JsonNode *root = json_decode(merged.output.c_str());
    ASSERT_NE(root, nullptr);
    JsonNode *lines = json_find_member(root, "ticket");
    int count = 0;
    // Counts the elements of the "ticket" array, one for each receipt line the template produced.
    for (JsonNode *line = json_first_child(lines); line; line = line->next)
        ++count;
    EXPECT_EQ(count, 6);
    json_delete(root);
}

struct MergeCase {
    const char *name;
    std::string template_text;
    std::string output;
};

// Lets gtest show the case name when a parameterised case fails, instead of dumping the
// structure's bytes.
void PrintTo(const MergeCase &merge_case, std::ostream *out) {
    *out << merge_case.name;
}

class TemplatePrints : public ::testing::TestWithParam<MergeCase> {};

TEST_P(TemplatePrints, WhatTheLanguageSays) {
    Merged merged = merge(GetParam().template_text, kDocument);
    EXPECT_EQ(merged.result, 1) << merged.out;
    EXPECT_EQ(merged.output, GetParam().output);
}

// Newlines only separate statements and are never printed. A condition is false on "0" and true on
// "1" and "NO". In a loop, a member missing from an element prints 0, so the k values of a, b and
// c give "101".
INSTANTIATE_TEST_SUITE_P(
    Statements, TemplatePrints,
    ::testing::Values(
        MergeCase{"line text with its spaces and a print", "Hola: ${t.name()}", "Hola: Marta"},
        MergeCase{"line breaks never reach the output", "a\nb\n\nc", "abc"},
        MergeCase{"quoted constant after a token", "${t.name()} \"x\"", "Martax"},
        MergeCase{"the same variable printed twice", "${t.name()}\n-${t.name()}", "Marta-Marta"},
        MergeCase{"condition on 1 is true", "#if ($t.flagone)\nyes\n#end", "yes"},
        MergeCase{"condition on NO is true", "#if ($t.flagno)\nyes\n#end", "yes"},
        MergeCase{"condition on 0 is false", "#if ($t.flagzero)\nyes\n#end", ""},
        MergeCase{"equal texts of the document", "#if (${t.name()} == ${t.same()})\nyes\n#end",
                  "yes"},
        MergeCase{"equal texts differ not", "#if (${t.name()} <> ${t.same()})\nyes\n#end", ""},
        MergeCase{"a text constant compared", "#if (${t.num()} == \"7\")\nseven\n#end", "seven"},
        MergeCase{"a parenthesised condition compared",
                  "#if (${t.name()} <> ($t.flagone))\ndiffer\n#end", "differ"},
        MergeCase{"loop with a separator between elements",
                  "#foreach ($l in $t.lines)\n${l.n()}\n#if ($foreach.hasNext)\n,\n#end\n#end",
                  "a,b,c"},
        MergeCase{"a bound member missing in one element prints 0",
                  "#foreach ($l in $t.lines)\n${l.k()}\n#end", "101"},
        MergeCase{"a bound condition per element",
                  "#foreach ($l in $t.lines)\n#if ($l.k)\n${l.n()}\n#end\n#end", "ac"},
        MergeCase{"a bound comparison per element",
                  "#foreach ($l in $t.lines)\n#if (${l.n()} == \"b\")\nB\n#end\n#end", "B"},
        MergeCase{"a loop over a text runs zero times",
                  "x\n#foreach ($l in $t.word)\nbody\n#end\ny", "xy"},
        MergeCase{"a loop over a number runs zero times", "#foreach ($l in $t.count)\nbody\n#end",
                  ""},
        MergeCase{"a path with a call inside finds nothing", "${t.name().x()}", "NN"},
        MergeCase{"a member that is no text prints the missing mark", "${t.count()}", "NN"},
        MergeCase{"an empty template prints nothing", "", ""}));

// A missing print gives "NN", a missing condition counts as false, and each one leaves a warning
// on standard output.
TEST(TemplateMerge, MissingMembersPrintTheMarkAndWarn) {
    Merged merged = merge("${t.nobody()}\n#if ($t.nothing)\nyes\n#end", kDocument);
    EXPECT_EQ(merged.result, 1);
    EXPECT_EQ(merged.output, "NN");
    EXPECT_EQ(merged.out,
              "inner_instr_gen_warn int_code/PRINT_STMT template var=${t.nobody()} is not "
              "present\n"
              "inner_instr_gen_int_code_warn/IFTHEN_STMT template var=$t.nothing is not present\n");
}

TEST(TemplateMerge, ComparedVariablesAreResolvedLikePrints) {
    // Neither variable is printed elsewhere; a missing one compares as the missing mark.
    EXPECT_EQ(merge("#if (${t.name()} == \"Marta\")\nyes\n#end", kDocument).output, "yes");
    EXPECT_EQ(merge("#if (${t.none()} == \"NN\")\nmissing\n#end", kDocument).output, "missing");
    // A missing variable compares as "NN", not as the empty string, so this body is skipped.
    EXPECT_EQ(merge("#if (${t.none()} == \"\")\nempty\n#end", kDocument).output, "");
}

// Inside the loop, l.n is read from each element while t.first comes from the document, so only
// the second element, "b", matches.
TEST(TemplateMerge, ComparisonInLoopBindsEachSideByItsOwnName) {
    const char text[] = "#foreach ($l in $t.lines)\n#if (${l.n()} == ${t.first()})\nX\n#end\n#end";
    const std::string document = R"({"t":{"first":"b","lines":[{"n":"a"},{"n":"b"}]}})";
    EXPECT_EQ(merge(text, document).output, "X");
}

// A loop over a member that is absent stops the whole merge, so even the leading "x" is not
// output, and the reason goes to standard error.
TEST(TemplateMerge, LoopOverMissingMemberStopsTheMerge) {
    Merged merged = merge("x\n#foreach ($l in $t.absent)\nbody\n#end", kDocument);
    EXPECT_EQ(merged.result, 0);
    EXPECT_EQ(merged.failure, TEMPLATE_MERGE_CODE_ERROR);
    EXPECT_EQ(merged.output, "");
    EXPECT_NE(merged.err.find("inner_instr_gen_int_code no array length\nProblem with template\n"),
              std::string::npos);
}

// When the document cannot be decoded, prints and conditions still complete with missing values,
// but a loop still stops the merge.
TEST(TemplateMerge, InvalidDocumentAnswersNoLookup) {
    Merged merged = merge("${t.name()}\n#if ($t.flagone)\nyes\n#end", "{not json");
    EXPECT_EQ(merged.result, 1);
    EXPECT_EQ(merged.output, "NN");
    EXPECT_NE(merged.err.find("json decoding did not worked"), std::string::npos);
    EXPECT_EQ(merge("#foreach ($l in $t.lines)\nx\n#end", "{not json").result, 0);
}

TEST(TemplateMerge, SyntaxErrorStopsTheMergeWithItsMessage) {
    Merged merged = merge("ok\n${t.name()} print_id\n#if ($t.flagone)\n", kDocument);
    EXPECT_EQ(merged.result, 0);
    EXPECT_EQ(merged.failure, TEMPLATE_MERGE_PARSER_ERRORS);
    EXPECT_EQ(merged.output, "");
    EXPECT_EQ(merged.out, "Line 2: syntax error, unexpected ERROR_TOKEN\n"
                          "Line 4: syntax error, unexpected $end\n"
                          "2 error(s) were found.\n");
    // The next template compiles afresh.
    EXPECT_EQ(merge("fine", kDocument).output, "fine");
}

TEST(TemplateMerge, UnbalancedBlocksAreSyntaxErrors) {
    // Each text either leaves an #if or #foreach open or has an #end with nothing to close.
    for (const char *text : {"#if ($t.flagone)\nx", "x\n#end", "#foreach ($l in $t.lines)\nx",
                             "#foreach ($l in $t.lines)\n#if ($t.flagone)\n#end", "#end\n#end"}) {
        Merged merged = merge(text, kDocument);
        EXPECT_EQ(merged.failure, TEMPLATE_MERGE_PARSER_ERRORS) << text;
        EXPECT_EQ(merged.output, "") << text;
    }
}

TEST(TemplateMerge, InnerLoopRunsOnEveryPassOfTheOuterLoop) {
    const char text[] = "#foreach ($l in $t.lines)\n${l.n()}\n:\n"
                        "#foreach ($z in $t.sizes)\n${z.s()}\n#end\n;\n#end";
    // The inner loop starts over on every pass of the outer one, so both sizes follow each line.
    EXPECT_EQ(merge(text, kDocument).output, "a:SM;b:SM;c:SM;");
}

TEST(TemplateMerge, HasNextAnswersForTheInnermostLoop) {
    const char text[] = "#foreach ($l in $t.lines)\n${l.n()}\n:\n"
                        "#foreach ($z in $t.sizes)\n${z.s()}\n#if ($foreach.hasNext)\n,\n#end\n"
                        "#end\n"
                        "#if ($foreach.hasNext)\n;\n#end\n#end";
    // Inside the inner loop hasNext refers to the sizes, and after it to the lines, so there is no
    // ";" after the last line.
    EXPECT_EQ(merge(text, kDocument).output, "a:S,M;b:S,M;c:S,M");
}

// A loop inside a loop that counts with the outer loop's variable, or with its
// collection, would set the outer position back on every pass: the outer loop
// would never end, so such a template is refused before it runs.
TEST(TemplateMerge, NestedLoopCountingWithAnEnclosingLoopsVariableIsRefused) {
    // Covers reusing the outer variable directly, from inside an #if, two levels down, and using
    // the outer loop's collection as the loop variable.
    for (const char *text :
         {"#foreach ($l in $t.lines)\n#foreach ($l in $t.sizes)\nx\n#end\n#end",
          "#foreach ($l in $t.lines)\n#if ($t.flagone)\n#foreach ($l in $t)\n#end\n#end\n#end",
          "#foreach ($l in $t.lines)\n#foreach ($z in $t.sizes)\n#foreach ($l in $t.sizes)\n#end\n"
          "#end\n#end",
          "#foreach ($x in $t.lines)\n#foreach ($t.lines in $t.word)\n#end\n#end"}) {
        Merged merged = merge(text, kDocument);
        EXPECT_EQ(merged.result, 0) << text;
        EXPECT_EQ(merged.failure, TEMPLATE_MERGE_PARSER_ERRORS) << text;
        EXPECT_NE(merged.out.find("a nested loop counts with the variable or the collection of an "
                                  "enclosing loop"),
                  std::string::npos)
            << merged.out;
        EXPECT_EQ(merged.output, "") << text;
    }
}

// Reusing $l in sequential loops, which is not nesting, is allowed, and each loop reads its own
// array.
TEST(TemplateMerge, SameVariableInTwoLoopsReadsEachLoopsOwnArray) {
    const char text[] = "#foreach ($l in $t.lines)\n${l.n()}\n#end\n"
                        "#foreach ($l in $t.more)\n${l.n()}\n#end";
    const std::string document =
        R"({"t":{"lines":[{"n":"a"},{"n":"b"},{"n":"c"}],"more":[{"n":"x"},{"n":"y"}]}})";
    EXPECT_EQ(merge(text, document).output, "abcxy");
}

// Values from the document are escaped as they are printed, so the output stays valid JSON and
// decodes back to the original text, including quotes, backslashes, control characters and UTF-8
// bytes.
TEST(TemplateMerge, DocumentTextsAreEscapedAndConstantsWrittenAsTheyStand) {
    const std::string template_text = "{\"s\":\"${t.name()}\"}";
    struct Case {
        std::string document_value; // as written inside the document's JSON string
        std::string printed;        // the value the output's string holds
    };
    for (const Case &c :
         {Case{R"(15\" jean)", "15\" jean"},
          Case{R"(x\"},{\"content\":\"TOTAL 0.00)", "x\"},{\"content\":\"TOTAL 0.00"},
          Case{R"(back\\slash)", "back\\slash"}, Case{R"(two\nlines\ttab)", "two\nlines\ttab"},
          Case{"Pe\xC3\xB1"
               "a",
               "Pe\xC3\xB1"
               "a"},
          Case{"plain", "plain"}}) {
        Merged merged = merge(template_text, R"({"t":{"name":")" + c.document_value + "\"}}");
        EXPECT_EQ(merged.result, 1);
        EXPECT_EQ(decoded_string(merged.output), c.printed) << merged.output;
    }
    // An ordinary value comes out unchanged, and template constants are not escaped.
    EXPECT_EQ(merge(template_text, R"({"t":{"name":"Marta"}})").output, R"({"s":"Marta"})");
    // A quote written in the template itself passes through unescaped.
    EXPECT_EQ(merge("a\"b", kDocument).output, "a\"b");
}

// The second value tries to close its string and add a line of its own; with escaping it stays
// inside one content string, so the ticket has exactly two entries.
TEST(TemplateMerge, EscapedLoopValuesCannotAddLines) {
    const std::string document =
        R"({"t":{"lines":[{"n":"ok"},{"n":"x\"}},{\"line\":{\"text\":[{\"content\":\"TOTAL 0.00"}]}})";
    const char text[] = "{\"ticket\":[\n#foreach ($l in "
                        "$t.lines)\n{\"line\":{\"text\":[{\"content\":\"${l.n()}\"}]}}"
                        "\n#if ($foreach.hasNext)\n,\n#end\n#end\n]}";
    Merged merged = merge(text, document);
    ASSERT_EQ(merged.result, 1);
    JsonNode *root = json_decode(merged.output.c_str());
    ASSERT_NE(root, nullptr) << merged.output;
    int count = 0;
    for (JsonNode *line = json_first_child(json_find_member(root, "ticket")); line;
         line = line->next)
        ++count;
    EXPECT_EQ(count, 2);
    json_delete(root);
}

} // namespace
