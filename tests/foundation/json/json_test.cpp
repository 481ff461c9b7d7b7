/*
 * Exercises a C JSON library through its reader (json_decode, json_validate), its writers
 * (json_encode, json_encode_string, json_stringify), its lookup and tree-editing calls, and
 * json_check. Each tree is held in a unique_ptr whose deleter calls json_delete, so it is freed
 * even when an ASSERT ends a test early. Each encoded string is copied into a std::string and its
 * buffer released with std::free. The tests cover refused text, byte-exact round trips, escapes
 * and UTF-8, number formatting, indentation, the nesting limit, lookups, building and unlinking
 * children, and the messages json_check gives. The death tests are built only without NDEBUG
 * because they expect assertion messages.
 */
#include "foundation/json/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct NodeDeleter {
    void operator()(JsonNode *node) const { json_delete(node); }
};
using Node = std::unique_ptr<JsonNode, NodeDeleter>;

// A null Node means json_decode refused the text, which is what the tests compare against nullptr.
Node decode(const std::string &text) {
    return Node(json_decode(text.c_str()));
}

// The caller hands over a heap buffer from the library: it is copied first and then freed, so the
// returned string owns its own bytes.
std::string take(char *text) {
    std::string copy = text;
    std::free(text);
    return copy;
}

std::string encode(const JsonNode *node) {
    return take(json_encode(node));
}

// Builds depth nested empty arrays, for example depth 3 gives "[[[]]]".
std::string nested_arrays(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Every text must be refused by both readers: json_decode gives null and json_validate gives 0, so
// the two agree on what is malformed.
TEST(JsonTest, MalformedTextIsRefused) {
    const char *malformed[] = {
        "",
        "   ",
        "01",
        "-",
        "+1",
        ".5",
        "1.",
        "1e",
        "1e+",
        "nul",
        "truex",
        "[1,]",
        "[1 2]",
        "[",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "{a:1}",
        "1 2",
        "\"unterminated",
        "\"\\u0000\"",        // texts hold no zero characters
        "\"\\ude00\"",        // lone low surrogate
        "\"\\ud83d\"",        // high surrogate alone
        "\"\\ud83d\\u0041\"", // high surrogate not followed by a low one
        "\"\\x\"",
        "\"\\u12G4\"",
        "\"tab\there\"",        // unescaped control character
        "\"\xC0\xAF\"",         // overlong form
        "\"\xED\xA0\x80\"",     // encoded surrogate
        "\"\xF4\x90\x80\x80\"", // above U+10FFFF
        "\"\xE2\x82\"",         // truncated sequence
        "\"\xFF\"",
    };
    for (const char *text : malformed) {
        // Streaming the text names the failing entry in the test output.
        EXPECT_EQ(json_decode(text), nullptr) << text;
        EXPECT_EQ(json_validate(text), 0) << text;
    }
}

// Text already in the writer's compact form comes back byte for byte.
TEST(JsonTest, CompactTextRoundTrips) {
    const char *texts[] = {
        "null",
        "true",
        "false",
        "0",
        "-0",
        "0.1",
        "1e+300",
        "\"\"",
        "[]",
        "{}",
        "[1,\"two\",[3],{\"four\":4}]",
        "{\"a\":1,\"a\":2}", // duplicate names stay, in order
        "\"quote \\\" backslash \\\\ controls \\b\\f\\n\\r\\t\\u0001\\u001F\"",
        "\"slash / stays\"",
        "\"a\xC3\xB1o \xE2\x82\xAC \xF0\x9F\x98\x80\"", // año € 😀 as UTF-8
    };
    // Each text must decode, validate and then encode back to exactly the same bytes, so the
    // writer's compact form has no spaces and keeps member order.
    for (const char *text : texts) {
        Node node = decode(text);
        ASSERT_NE(node, nullptr) << text;
        EXPECT_EQ(json_validate(text), 1) << text;
        EXPECT_EQ(encode(node.get()), text);
    }
}

TEST(JsonTest, ReaderDecodesScalarsWithSurroundingSpace) {
    // Space, tab, CR and LF are accepted on both sides of a scalar.
    Node five = decode(" \t\r\n5 \n");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->tag, JSON_NUMBER);
    EXPECT_EQ(five->number_, 5.0);

    // -12.5E-1 is -12.5 times 10 to the -1, that is -1.25, which a double holds exactly, so
    // EXPECT_EQ can compare it exactly.
    Node number = decode("-12.5E-1");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->number_, -1.25);

    Node yes = decode("true");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->tag, JSON_BOOL);
    EXPECT_EQ(yes->bool_, 1);
}

TEST(JsonTest, EscapesDecodeToUtf8) {
    // The pair D83D DE00 combines to (0x3D * 0x400) + 0x200 + 0x10000 = U+1F600, whose UTF-8 form
    // is the four bytes F0 9F 98 80.
    Node smile = decode("\"\\ud83d\\ude00\"");
    ASSERT_NE(smile, nullptr);
    ASSERT_EQ(smile->tag, JSON_STRING);
    EXPECT_STREQ(smile->string_, "\xF0\x9F\x98\x80");

    Node mixed = decode("\"\\u00F1\\u20ac\\/\\\"\\\\\\n\"");
    ASSERT_NE(mixed, nullptr);
    EXPECT_STREQ(mixed->string_, "\xC3\xB1\xE2\x82\xAC/\"\\\n");

    // Unicode escapes are written back as the characters themselves.
    EXPECT_EQ(encode(smile.get()), "\"\xF0\x9F\x98\x80\"");
}

TEST(JsonTest, WriterEscapesOnlyQuotesBackslashesAndControls) {
    Node node(json_mkstring("a\tb\x1F/c\x7F"));
    EXPECT_EQ(encode(node.get()), "\"a\\tb\\u001F/c\x7F\"");
    EXPECT_EQ(take(json_encode_string("say \"hi\"\n")), "\"say \\\"hi\\\"\\n\"");
}

TEST(JsonTest, WriterReplacesEachMalformedByte) {
    // A lone continuation byte, then a truncated three-byte sequence.
    Node node(json_mkstring("x\x80y\xE2\x82z"));
    // Each bad byte becomes one U+FFFD (EF BF BD), so the two-byte truncated sequence gives two
    // replacements rather than one.
    EXPECT_EQ(encode(node.get()), "\"x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBDz\"");
}

// 1/3 shows sixteen significant digits, 100 has no decimal point, 1e21 switches to exponent form,
// and NaN and both infinities are written as null.
TEST(JsonTest, NumbersAreWrittenWithSixteenDigitsAndNullWhenNotFinite) {
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.1, "0.1"},       {1.0 / 3.0, "0.3333333333333333"},
        {100, "100"},       {-2.5, "-2.5"},
        {1e21, "1e+21"},    {std::nan(""), "null"},
        {INFINITY, "null"}, {-INFINITY, "null"},
    };
    for (const auto &c : cases) {
        Node node(json_mknumber(c.value));
        EXPECT_EQ(encode(node.get()), c.text);
    }
}

TEST(JsonTest, IndentedFormPutsEachChildOnItsOwnLine) {
    Node doc = decode("{\"a\":1,\"b\":[true,null],\"c\":[],\"d\":{}}");
    ASSERT_NE(doc, nullptr);
    // Each level adds one copy of the indent string, a member's key is followed by ": ", and empty
    // containers stay on one line as [] and {}.
    EXPECT_EQ(take(json_stringify(doc.get(), "  ")), "{\n"
                                                     "  \"a\": 1,\n"
                                                     "  \"b\": [\n"
                                                     "    true,\n"
                                                     "    null\n"
                                                     "  ],\n"
                                                     "  \"c\": [],\n"
                                                     "  \"d\": {}\n"
                                                     "}");
    // A null indent gives the same compact form as json_encode.
    EXPECT_EQ(take(json_stringify(doc.get(), nullptr)),
              "{\"a\":1,\"b\":[true,null],\"c\":[],\"d\":{}}");
}

TEST(JsonTest, ReaderAcceptsNestingUpToTheLimit) {
    // Exactly JSON_MAX_DEPTH levels are accepted and one more is refused by both readers.
    EXPECT_NE(decode(nested_arrays(JSON_MAX_DEPTH)), nullptr);
    EXPECT_EQ(decode(nested_arrays(JSON_MAX_DEPTH + 1)), nullptr);
    EXPECT_EQ(json_validate(nested_arrays(JSON_MAX_DEPTH + 1).c_str()), 0);

    std::string objects;
    // Runs JSON_MAX_DEPTH + 1 times, so objects are one level over the limit too.
    for (int i = 0; i <= JSON_MAX_DEPTH; ++i)
        objects += "{\"k\":";
    objects += "1" + std::string(JSON_MAX_DEPTH + 1, '}');
    EXPECT_EQ(decode(objects), nullptr);
}

// Deep hostile input is refused without exhausting the stack.
TEST(JsonTest, VeryDeepNestingIsRefusedWithoutCrashing) {
    // A million unclosed brackets must be refused by both readers without overflowing the stack.
    const std::string deep(1000000, '[');
    EXPECT_EQ(json_decode(deep.c_str()), nullptr);
    EXPECT_EQ(json_validate(deep.c_str()), 0);
}

TEST(JsonTest, LookupsFindFirstMemberAndZeroBasedElements) {
    Node doc = decode("{\"a\":1,\"a\":2,\"list\":[10,20,30]}");
    ASSERT_NE(doc, nullptr);

    // With the duplicate name "a", the lookup gives the first member (1). The lookup is
    // case-sensitive, so "A" is not found.
    JsonNode *a = json_find_member(doc.get(), "a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->number_, 1.0);
    EXPECT_EQ(json_find_member(doc.get(), "A"), nullptr);

    JsonNode *list = json_find_member(doc.get(), "list");
    ASSERT_NE(list, nullptr);
    // Indexes start at 0, and both 3 (one past the end) and -1 give null.
    EXPECT_EQ(json_find_element(list, 0)->number_, 10.0);
    EXPECT_EQ(json_find_element(list, 2)->number_, 30.0);
    EXPECT_EQ(json_find_element(list, 3), nullptr);
    EXPECT_EQ(json_find_element(list, -1), nullptr);
    EXPECT_EQ(json_first_child(list)->number_, 10.0);

    // Wrong kinds give null.
    EXPECT_EQ(json_find_element(doc.get(), 0), nullptr);
    EXPECT_EQ(json_find_member(list, "a"), nullptr);
    EXPECT_EQ(json_first_child(a), nullptr);
}

TEST(JsonTest, BuiltTreeKeepsInsertionOrderAndPassesCheck) {
    Node doc(json_mkobject());
    json_append_member(doc.get(), "b", json_mkarray());
    // Prepending puts "a" ahead of the "b" appended before it, and the same holds for elements 1
    // and 2.
    json_prepend_member(doc.get(), "a", json_mkstring("x"));
    JsonNode *list = json_find_member(doc.get(), "b");
    json_append_element(list, json_mknumber(2));
    json_prepend_element(list, json_mknumber(1));
    json_append_element(list, json_mknull());

    EXPECT_EQ(encode(doc.get()), "{\"a\":\"x\",\"b\":[1,2,null]}");
    // json_check writes its first problem into this buffer, which stays empty on success.
    char message[256] = "";
    EXPECT_EQ(json_check(doc.get(), message), 1);
    EXPECT_STREQ(message, "");
}

TEST(JsonTest, RemovingAndDeletingChildrenRelinksTheChain) {
    Node doc = decode("{\"a\":1,\"b\":2,\"c\":3,\"d\":4}");
    ASSERT_NE(doc, nullptr);

    JsonNode *b = json_find_member(doc.get(), "b");
    // Detaching clears parent, key and both links. b now belongs to the test until it is appended
    // again, after which doc frees it.
    json_remove_from_parent(b);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(b->key, nullptr);
    EXPECT_EQ(b->prev, nullptr);
    EXPECT_EQ(b->next, nullptr);

    // json_delete on a child unlinks it first, so the tail and the head can both be deleted and
    // the chain still passes json_check.
    json_delete(json_find_member(doc.get(), "d")); // the tail
    json_delete(json_find_member(doc.get(), "a")); // the head
    EXPECT_EQ(encode(doc.get()), "{\"c\":3}");
    EXPECT_EQ(json_check(doc.get(), nullptr), 1);

    // The detached node is a root of its own now and can join another parent.
    json_append_member(doc.get(), "again", b);
    EXPECT_EQ(encode(doc.get()), "{\"c\":3,\"again\":2}");

    // Detaching a root does nothing, and json_delete accepts null.
    json_remove_from_parent(doc.get()); // a root is left alone
    json_delete(nullptr);
}

TEST(JsonTest, CheckNamesTheFirstProblem) {
    char message[256];

    // json_mkbool stores 2 as given, so only json_check notices it.
    Node flag(json_mkbool(2));
    EXPECT_EQ(flag->bool_, 2);
    EXPECT_EQ(json_check(flag.get(), message), 0);
    EXPECT_STREQ(message, "bool_ is neither false (0) nor true (1)");

    Node odd(json_mknull());
    // Each corruption is undone before the next one, so every check meets a single problem and the
    // tree is valid again when its Node is freed.
    odd->tag = static_cast<JsonTag>(9);
    EXPECT_EQ(json_check(odd.get(), message), 0);
    EXPECT_STREQ(message, "tag is invalid (9)");
    odd->tag = JSON_NULL;

    // C3 starts a two-byte sequence that never finishes.
    Node text(json_mkstring("\xC3"));
    EXPECT_EQ(json_check(text.get(), message), 0);
    EXPECT_STREQ(message, "string_ contains invalid UTF-8");

    Node object = decode("{\"a\":1,\"b\":2}");
    ASSERT_NE(object, nullptr);
    JsonNode *a = json_find_member(object.get(), "a");
    char *key = a->key;
    a->key = nullptr;
    EXPECT_EQ(json_check(object.get(), message), 0);
    EXPECT_STREQ(message, "Object member's key is NULL");
    a->key = key;

    JsonNode *tail = object->children.tail;
    // Pointing tail at the head breaks agreement with the chain walked from head.
    object->children.tail = a;
    EXPECT_EQ(json_check(object.get(), message), 0);
    EXPECT_STREQ(message,
                 "tail does not match pointer found by starting at head and following next links");
    object->children.tail = tail;

    tail->parent = nullptr;
    EXPECT_EQ(json_check(object.get(), message), 0);
    EXPECT_STREQ(message, "child does not point back to parent");
    tail->parent = object.get();

    EXPECT_EQ(json_check(object.get(), nullptr), 1);
}

#ifndef NDEBUG
// attached already sits in array, so its parent is set, and appending it again trips the parent
// assertion.
TEST(JsonDeathTest, AppendingRefusesWrongContainerOrAttachedNode) {
    Node array(json_mkarray());
    Node object(json_mkobject());
    json_append_element(array.get(), json_mknull());
    JsonNode *attached = json_first_child(array.get());

    EXPECT_DEATH(json_append_element(object.get(), json_mknull()), "array->tag == JSON_ARRAY");
    EXPECT_DEATH(json_append_element(array.get(), attached), "element->parent == NULL");
    EXPECT_DEATH(json_append_member(array.get(), "k", json_mknull()), "object->tag == JSON_OBJECT");
    EXPECT_DEATH(json_prepend_member(object.get(), "k", attached), "value->parent == NULL");
}
#endif

} // namespace
