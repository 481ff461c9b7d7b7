// libFuzzer target for the configuration reader: the first byte chooses the
// line length limit, the rest is the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const int max = 2 + data[0];
    const std::string fault =
        config_reader_fault(std::string(reinterpret_cast<const char *>(data + 1), size - 1), max);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
