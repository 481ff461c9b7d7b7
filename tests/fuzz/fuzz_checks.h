#pragma once

// What must hold for any input of the configuration reader and the JSON
// reader, shared by the libFuzzer targets (which abort on a broken check) and
// the short randomized runs of the tests (which report it).

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/config/cfgtools.h"
#include "foundation/json/json.h"

// The first broken rule for `input`, or "" when every rule held.
inline std::string json_reader_fault(const std::string &input) {
    const char *text = input.c_str(); // the reader takes a C string: up to the first zero byte
    JsonNode *node = json_decode(text);
    if ((node != nullptr) != (json_validate(text) != 0))
        return "json_validate disagrees with json_decode";
    if (node == nullptr) return "";
    std::string fault;
    char *encoded = json_encode(node);
    JsonNode *again = encoded ? json_decode(encoded) : nullptr;
    char *encoded_again = again ? json_encode(again) : nullptr;
    if (encoded == nullptr || again == nullptr || encoded_again == nullptr)
        fault = "the encoded document does not read back";
    else if (std::strcmp(encoded, encoded_again) != 0)
        fault = "encoding the document read back gives another text";
    free(encoded_again);
    json_delete(again);
    free(encoded);
    json_delete(node);
    return fault;
}

namespace fuzz_detail {
struct LineCheck {
    std::string fault;
    static int take(void *user, const char *line) {
        auto *check = static_cast<LineCheck *>(user);
        const size_t length = std::strlen(line);
        if (length == 0)
            check->fault = "an empty line was handed on";
        else if (std::strchr(" \r\n\t", line[0]))
            check->fault = "a line was handed on untrimmed";
        else if (std::strchr(line, '#') || line[0] == ';')
            check->fault = "a comment was handed on";
        return 0;
    }
};
} // namespace fuzz_detail

// Writes `input` to a scratch file and reads it as a configuration file with
// lines of at most `max` - 1 characters.
inline std::string config_reader_fault(const std::string &input, int max) {
    static const std::string path = "/tmp/tendalux-cfg-fuzz-" + std::to_string(getpid());
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return "";
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);

    fuzz_detail::LineCheck check;
    if (readcfg_read_file_settings_by_line(path.c_str(), max, fuzz_detail::LineCheck::take,
                                           &check) != 0)
        check.fault = "a readable file was refused";
    file_object_t lines = file_object_alloc(path.c_str());
    if (lines && readcfg_read_file_settings(lines, path.c_str(), max) != 0 && check.fault.empty())
        check.fault = "a readable file was refused as a line file";
    file_object_free(lines);
    std::remove(path.c_str());
    return check.fault;
}
