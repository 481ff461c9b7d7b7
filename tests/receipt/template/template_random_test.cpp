/*
 * Runs template_merge on random templates built from language fragments and raw bytes, on random
 * byte strings, on the stored fuzz regression inputs and on one very long template. For each input
 * it checks only that the call returns and that its result agrees with its failure code.
 * expect_merge_holds is the shared check: a result of 1 must come with TEMPLATE_MERGE_OK, and any
 * other result with a different code. Any output that was written must end in a zero byte. The
 * merge's printing goes to captured stdout and stderr, which are thrown away. A constant seed
 * makes every run produce the same inputs.
 */
#include "receipt/template/template_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The document holds an escaped quote inside a value, and a list whose second element lacks "k".
// Fragments can therefore reach present, missing and escaped fields.
const char kDocument[] =
    R"({"t":{"a":"x\"y","b":"1","lines":[{"n":"p","k":"q"},{"n":"r"}],"s":"text"}})";

// Pieces of the language and of its faults, mixed at random with raw bytes.
const std::vector<std::string> kFragments = {
    "#if ",
    "#end",
    "#foreach ",
    " in ",
    "==",
    "<>",
    "(",
    ")",
    "\n",
    " ",
    "\t",
    "\r",
    "//c\n",
    "\"",
    "${t.a()}",
    "${t.b()}",
    "${l.n()}",
    "${l.k()}",
    "${t.x()}",
    "${l()}",
    "$t.b",
    "$l",
    "$t.lines",
    "$t.s",
    "$foreach.hasNext",
    "$t.none",
    "text",
    "{\"k\":",
    "_",
    "#",
    "$",
    "\xC3\xA9",
    "#foreach ($l in $t.lines)\n",
    "#if ($foreach.hasNext)\n",
    "#if (${l.n()} == \"p\")\n",
    "#if ($t.b)\n",
};

std::string random_template(std::mt19937 &random) {
    std::string text;
    // Zero pieces is possible, so the empty template is among the inputs.
    int pieces = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < pieces; ++i) {
        // One piece in ten is a raw byte. The range starts at 1 because a zero byte would end the
        // C string passed to the merge early.
        if (std::uniform_int_distribution<int>(0, 9)(random) == 0)
            text += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
        else
            text +=
                kFragments[std::uniform_int_distribution<size_t>(0, kFragments.size() - 1)(random)];
    }
    return text;
}

void expect_merge_holds(const std::string &text, const std::string &document = kDocument) {
    buffer_t output = buffer_alloc(0);
    int failure = -1;
    int result = template_merge(text.c_str(), document.c_str(), output, &failure);
    EXPECT_TRUE(result == 1 ? failure == TEMPLATE_MERGE_OK : failure != TEMPLATE_MERGE_OK) << text;
    // The terminator is checked only when something was written, since an empty buffer has no last
    // byte.
    if (buffer_len(output) > 0) {
        EXPECT_EQ(buffer_ptr(output)[buffer_len(output) - 1], '\0') << text;
    }
    buffer_free(output);
}

TEST(TemplateRandomInput, NeverCrashesOrHangs) {
    std::mt19937 random(20240315);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 1500; ++i)
        expect_merge_holds(random_template(random));
    for (int i = 0; i < 300; ++i) {
        std::string bytes(std::uniform_int_distribution<int>(0, 200)(random), ' ');
        for (char &byte : bytes)
            byte = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(random));
        expect_merge_holds(bytes);
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

// The inputs the template fuzzer keeps as regressions (tests/fuzz/corpus/template),
// read as the fuzzer reads them: the template, then after a zero byte the document
// (the same document as here when there is none). Each ends, merged or refused.
TEST(TemplateRandomInput, FuzzRegressionInputsEndOrAreRefused) {
    const std::filesystem::path folder =
        std::filesystem::path(TENDALUX_SOURCE_DIR) / "tests/fuzz/corpus/template";
    int inputs = 0;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const std::string input = text.str();
        // Without a zero byte the whole file is the template, and it is merged against kDocument.
        const size_t split = input.find('\0');
        if (split == std::string::npos)
            expect_merge_holds(input);
        else
            expect_merge_holds(input.substr(0, split), input.substr(split + 1));
        ++inputs;
    }
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    // Fails when the folder held no files, so that an empty corpus cannot pass unnoticed.
    EXPECT_GT(inputs, 0);
}

TEST(TemplateRandomInput, LongTemplatesAreHandledWithoutDeepRecursion) {
    // Each statement nests the statement list one level deeper.
    std::string many_statements = "a";
    for (int i = 0; i < 100000; ++i)
        many_statements += "\n#if ($t.b)\n#end";
    // Every if has a true condition and an empty body, so only the text before and after the ifs
    // is printed, which gives "az".
    many_statements += "\nz";
    buffer_t output = buffer_alloc(0);
    // A null failure pointer is passed, so this call also shows the merge accepts having no place
    // to report a code.
    EXPECT_EQ(template_merge(many_statements.c_str(), kDocument, output, nullptr), 1);
    EXPECT_STREQ(buffer_ptr(output), "az");
    buffer_free(output);
}

} // namespace
