// libFuzzer target for the receipt template language. The input is a template, optionally
// followed by a zero byte and the receipt document to merge it with.

#include "receipt/template/template_merge.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const char kDocument[] =
    R"({"t":{"a":"x\"y","b":"1","lines":[{"n":"p","k":"q"},{"n":"r"}],"s":"text"}})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string input(reinterpret_cast<const char *>(data), size);
    size_t split = input.find('\0');
    std::string template_text = input.substr(0, split);
    std::string document = split == std::string::npos ? kDocument : input.substr(split + 1);
    buffer_t output = buffer_alloc(0);
    template_merge(template_text.c_str(), document.c_str(), output, nullptr);
    buffer_free(output);
    return 0;
}
