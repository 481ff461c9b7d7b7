/*
 * Checks the JSON path helpers over a parsed receipt. Decorations such as $, ${ } and a trailing
 * () are stripped from a name, a dotted path walks object members, and each lookup reports failure
 * through an int error number. Further getters give a member's text or truncated number only for
 * that kind, count an array, and find a member inside the array element at a zero-based position,
 * where the item path's first segment names the loop variable. Root node and error marker are
 * process-wide, and the root can be loaded from ticket.info.json in the working directory.
 */
#include "foundation/json/json_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Holds a nested object, a fractional total and its negative, and a three-element array of
// objects, enough for every lookup below.
const char kReceipt[] = R"({
  "sale": {
    "date": "2024-05-01",
    "customer": {"name": "Ana", "id": 7},
    "total": 2.9,
    "change": -2.9,
    "lines": [
      {"product_name": "Camisa", "quantity": 1},
      {"product_name": "Falda", "quantity": 2},
      {"product_name": "Bufanda", "quantity": 3}
    ],
    "store": "Centro"
  }
})";

class JsonPathTest : public ::testing::Test {
  protected:
    // Each test parses its own copy; a failed ASSERT here skips the test body.
    void SetUp() override {
        doc = json_helper_root_node_alloc_from_string(kReceipt);
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override { json_delete(doc); }

    // error is shared by successive calls in a test, so each check reads what the last call left.
    json_node_t doc = nullptr;
    int error = 0;
};

TEST(JsonPathShortNameTest, DecorationsAreStripped) {
    const struct {
        const char *name;
        const char *short_name;
    } cases[] = {
        {"${sale.date()}", "sale.date"},
        {"$sale.date", "sale.date"},
        {"${a.b}", "a.b"},
        {"sale.date", "sale.date"},
        {"$()", ""},
        {"", ""},
    };
    // The name is copied into a std::string so the call gets a writable buffer of its own rather
    // than a literal.
    for (const auto &c : cases) {
        std::string name = c.name;
        EXPECT_STREQ(json_help_prepare_var_short_name(name.data()), c.short_name) << c.name;
    }
    EXPECT_EQ(json_help_prepare_var_short_name(nullptr), nullptr);
}

TEST_F(JsonPathTest, DecoratedPathFindsNestedMemberWithoutError) {
    const char path[] = "${sale.customer.name()}";
    json_node_t name = json_helper_get_member(doc, path, &error);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->string_, "Ana");
    EXPECT_EQ(error, 0);
    // The lookup strips the decorations without changing the caller's text.
    EXPECT_STREQ(path, "${sale.customer.name()}"); // the caller's text is untouched
}

TEST_F(JsonPathTest, FailedLookupsGiveTheirErrorNumbers) {
    // A path walks only object members: the array index 0 and a segment past the string leaf date
    // both fail with not found.
    const struct {
        json_node_t node;
        const char *path;
        int error;
    } cases[] = {
        {nullptr, "sale", jsonErrorNodeIsNull},
        {doc, nullptr, jsonErrorMemberPathIsNull},
        {doc, "$sale.nothing", jsonErrorMemberNotFound},
        {doc, "nothing.date", jsonErrorMemberNotFound},
        {doc, "sale.lines.0.product_name", jsonErrorMemberNotFound}, // paths do not cross arrays
        {doc, "sale.date.more", jsonErrorMemberNotFound},
    };
    for (const auto &c : cases) {
        int err = 0;
        EXPECT_EQ(json_helper_get_member(c.node, c.path, &err), nullptr)
            << (c.path ? c.path : "(null)");
        EXPECT_EQ(err, c.error) << (c.path ? c.path : "(null)");
    }
    // The error numbers are fixed values, pinned here so callers that store or compare them keep
    // working.
    EXPECT_EQ(jsonErrorNodeIsNull, 513);
    EXPECT_EQ(jsonErrorMemberPathIsNull, 514);
    EXPECT_EQ(jsonErrorMemberNotFound, 515);
    EXPECT_EQ(jsonErrorArrayItemNotFound, 516);
}

TEST_F(JsonPathTest, ValuesAreGivenOnlyForTheirOwnKind) {
    EXPECT_STREQ(json_helper_get_member_value(doc, "$sale.store", &error), "Centro");
    // A member of another kind gives null without setting an error, telling it apart from a
    // missing member.
    EXPECT_EQ(json_helper_get_member_value(doc, "sale.total", &error), nullptr);
    EXPECT_EQ(error, 0); // a number member is not an error, just no text

    // The number is truncated toward zero, 2.9 to 2 and -2.9 to -2; a text member gives -1 with no
    // error, so -1 alone does not mean failure.
    EXPECT_EQ(json_helper_get_member_number_value(doc, "sale.total", &error), 2);
    EXPECT_EQ(json_helper_get_member_number_value(doc, "sale.change", &error), -2);
    EXPECT_EQ(json_helper_get_member_number_value(doc, "sale.store", &error), -1);
    EXPECT_EQ(error, 0);

    EXPECT_EQ(json_helper_get_member_number_value(doc, "sale.missing", &error), -1);
    EXPECT_EQ(error, jsonErrorMemberNotFound);
}

TEST_F(JsonPathTest, ArrayLengths) {
    json_node_t lines = json_helper_get_member(doc, "sale.lines", &error);

    // error is set to 99 first to show the call clears it on entry.
    error = 99;
    EXPECT_EQ(json_helper_get_array_length(lines, &error), 3);
    EXPECT_EQ(error, 0); // cleared on entry
    // An object member is not an array and counts as 0 without an error.
    EXPECT_EQ(json_helper_get_array_length(json_helper_get_member(doc, "sale", &error), &error), 0);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(json_helper_get_array_length(nullptr, &error), -1);
    EXPECT_EQ(error, jsonErrorNodeIsNull);

    // The path form gives the same lengths and errors after selecting the member, -1 for each
    // failure.
    const struct {
        json_node_t node;
        const char *path;
        int length;
        int error;
    } cases[] = {
        {doc, "$sale.lines", 3, 0},
        {doc, "sale.customer", 0, 0},
        {doc, "sale.nothing", -1, jsonErrorMemberNotFound},
        {nullptr, "sale.lines", -1, jsonErrorNodeIsNull},
        {doc, nullptr, -1, jsonErrorMemberPathIsNull},
    };
    for (const auto &c : cases) {
        int err = 0;
        EXPECT_EQ(json_helper_select_array_and_get_array_length(c.node, c.path, &err), c.length);
        EXPECT_EQ(err, c.error);
    }
}

TEST_F(JsonPathTest, LoopItemIsFoundInsideTheElementAtItsPosition) {
    // Position 2 is the third element; line, the loop variable, is dropped and product_name is
    // looked up inside that element.
    json_node_t name = json_helper_select_array_and_get_item_node_by_pos(
        doc, "$sale.lines", "${line.product_name}", 2, &error);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->string_, "Bufanda");
    EXPECT_EQ(error, 0);

    EXPECT_STREQ(json_helper_select_array_and_get_item_node_value_by_pos(
                     doc, "sale.lines", "$line.product_name", 0, &error),
                 "Camisa");
    // A number member gives null text without an error, like the plain value getter.
    EXPECT_EQ(json_helper_select_array_and_get_item_node_value_by_pos(doc, "sale.lines",
                                                                      "$line.quantity", 0, &error),
              nullptr);
    EXPECT_EQ(error, 0);
}

TEST_F(JsonPathTest, FailedLoopItemLookupsGiveTheirErrorNumbers) {
    // Every failure past the null checks is reported as member not found, whether the index is out
    // of range or negative, the member is not an array, or the element lacks the member.
    const struct {
        json_node_t node;
        const char *array_path;
        const char *item_path;
        int index;
        int error;
    } cases[] = {
        {nullptr, "sale.lines", "line.quantity", 0, jsonErrorNodeIsNull},
        {doc, nullptr, "line.quantity", 0, jsonErrorMemberPathIsNull},
        {doc, "sale.lines", nullptr, 0, jsonErrorMemberPathIsNull},
        {doc, "sale.nothing", "line.quantity", 0, jsonErrorMemberNotFound},
        {doc, "sale.lines", "line.quantity", 3, jsonErrorMemberNotFound}, // one past the end
        {doc, "sale.lines", "line.quantity", -1, jsonErrorMemberNotFound},
        {doc, "sale.customer", "c.name", 0, jsonErrorMemberNotFound}, // not an array
        {doc, "sale.lines", "line.colour", 1, jsonErrorMemberNotFound},
    };
    for (const auto &c : cases) {
        int err = 0;
        EXPECT_EQ(json_helper_select_array_and_get_item_node_by_pos(c.node, c.array_path,
                                                                    c.item_path, c.index, &err),
                  nullptr);
        EXPECT_EQ(err, c.error) << (c.item_path ? c.item_path : "(null)") << " at " << c.index;
    }
}

// The element's quantity is still returned, 2 at position 1, but the missing loop segment sets
// member not found alongside it.
TEST_F(JsonPathTest, ItemPathWithoutLoopVariableIsAnErrorEvenWhenFound) {
    json_node_t quantity = json_helper_select_array_and_get_item_node_by_pos(
        doc, "sale.lines", "${quantity}", 1, &error);
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantity->number_, 2.0);
    EXPECT_EQ(error, jsonErrorMemberNotFound);
}

TEST_F(JsonPathTest, DirectElementAccess) {
    json_node_t lines = json_helper_get_member(doc, "sale.lines", &error);
    json_node_t last = json_helper_get_array_item_node_by_pos(lines, 2, &error);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(error, 0);
    // Direct access past the end reports array item not found, unlike the path form above.
    EXPECT_EQ(json_helper_get_array_item_node_by_pos(lines, 3, &error), nullptr);
    EXPECT_EQ(error, jsonErrorArrayItemNotFound);
    EXPECT_EQ(json_helper_get_array_item_node_by_pos(nullptr, 0, &error), nullptr);
    EXPECT_EQ(error, jsonErrorNodeIsNull);
}

// Root and error marker are process-wide, so the root is reset to null before the document is
// freed and no later test sees a freed node.
TEST(JsonPathStateTest, RootAndErrorMarkerAreProcessWide) {
    json_node_t doc = json_helper_root_node_alloc_from_string("{\"a\":1}");
    json_helper_set_root_node(doc);
    EXPECT_EQ(json_helper_get_root_node(), doc);
    json_helper_set_marked_error(jsonErrorMemberNotFound);
    EXPECT_EQ(json_helper_get_marked_error(), 515);
    json_helper_init_marked_error();
    EXPECT_EQ(json_helper_get_marked_error(), 0);
    json_helper_set_root_node(nullptr);
    json_delete(doc);
}

TEST(JsonPathStateTest, RootIsReadFromTheTicketFileOfTheWorkingDirectory) {
    namespace fs = std::filesystem;
    // The working directory is process-wide too: the test moves into its own folder, named with
    // the process id, and moves back before removing it.
    const fs::path previous = fs::current_path();
    const fs::path dir =
        fs::temp_directory_path() / ("json_path_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);

    // Missing, a folder, a document cut short by a zero byte.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A folder in the file's place must fail like a missing file.
        if (attempt == 1) fs::create_directory("ticket.info.json");
        if (attempt == 2) {
            fs::remove("ticket.info.json");
            // A zero byte inside the file makes the load fail rather than parse the document
            // before it.
            std::ofstream("ticket.info.json", std::ios::binary)
                << std::string("{\"sale\":{}}") + '\0' + "{\"sale\":{\"id\":\"12\"}}";
        }
        testing::internal::CaptureStdout();
        EXPECT_EQ(json_helper_root_node_alloc(), nullptr) << attempt;
        // Each failure returns null and prints the same line on stdout.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "There has been an error opening your file\n");
    }

    std::ofstream("ticket.info.json", std::ios::binary) << "{\"sale\":{\"id\":\"12\"}}";
    json_node_t doc = json_helper_root_node_alloc();
    ASSERT_NE(doc, nullptr);
    int error = 0;
    // The loaded root answers dotted lookups; id is a JSON string, so the text getter gives 12.
    EXPECT_STREQ(json_helper_get_member_value(doc, "sale.id", &error), "12");
    json_delete(doc);

    fs::current_path(previous);
    fs::remove_all(dir);
}

} // namespace
