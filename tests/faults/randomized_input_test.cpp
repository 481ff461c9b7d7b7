// Short randomized runs of the JSON reader and the configuration reader on
// texts mutated from valid ones (the libFuzzer targets run the same checks
// for as long as one likes). Fixed seeds: a failure repeats.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"

namespace {

// `base` with a few random edits: a byte replaced, a piece inserted, a part
// cut out or doubled, the text cut short.
std::string mutated(const std::string &base, const std::vector<std::string> &pieces,
                    std::mt19937 &random) {
    std::string text = base;
    auto pick = [&random](size_t n) { return n == 0 ? 0 : random() % n; };
    for (int edits = 1 + static_cast<int>(pick(4)); edits > 0; --edits) {
        const size_t at = pick(text.size() + 1);
        switch (pick(5)) {
        case 0:
            if (at < text.size()) text[at] = static_cast<char>(1 + pick(255));
            break;
        case 1:
            text.insert(at, pieces[pick(pieces.size())]);
            break;
        case 2:
            text.erase(at, pick(8));
            break;
        case 3:
            text.insert(at, text.substr(at, pick(16)));
            break;
        default:
            text.resize(at);
        }
    }
    return text;
}

TEST(RandomizedInput, JsonReaderReadsOrRefusesAndWhatItReadsRoundTrips) {
    const std::vector<std::string> documents = {
        R"({"ticket":[{"line":{"size":2,"text":[{"content":"TOTAL","bold":"true"}]}}]})",
        R"({"t":{"a":"x\"y\\z\u00e9\ud83d\ude00","n":-12.5e3,"b":true,"z":null,"l":[1,[2,{}]]}})",
        R"([0, -0, 1e-7, 123456789012345678901234567890, "", "\n\t\/"])",
    };
    const std::vector<std::string> pieces = {
        "{",     "}", "[",    "]",    ",", ":",    "\"", "\\",     "\\u",    "\\ud800",
        "1e999", "-", "true", "null", " ", "\xff", "0.", "[[[[[[", "]]]]]]", "{\"k\":"};
    std::mt19937 random(20240601);
    int read = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = mutated(documents[i % documents.size()], pieces, random);
        const std::string fault = json_reader_fault(text);
        ASSERT_EQ(fault, "") << text;
        read += json_validate(text.c_str()) != 0;
    }
    EXPECT_GT(read, 0); // the runs reached the reader's whole path, not only its refusals
}

TEST(RandomizedInput, ConfigReaderHandsOnOnlyTrimmedNonCommentLines) {
    const std::string file = "# configuration\n"
                             "sqlite=true\n"
                             "  sql_file_name = /var/lib/tendalux/tienda.db  # the store\n"
                             "; old style comment\n"
                             "printer_port=/dev/usb/lp0\r\n"
                             "\t\tkey=value=with=equals\n"
                             "=no key\n"
                             "no value=\n"
                             "\n";
    const std::vector<std::string> pieces = {
        "#",   ";", "=", " ", "\t", "\r", "\n", "\r\n", std::string(300, 'x'), std::string(1, '\0'),
        "\xff"};
    std::mt19937 random(20240602);
    for (int i = 0; i < 400; ++i) {
        const std::string text = mutated(file, pieces, random);
        const int max = 2 + static_cast<int>(random() % 120);
        ASSERT_EQ(config_reader_fault(text, max), "") << "max " << max << "\n" << text;
    }
}

} // namespace
