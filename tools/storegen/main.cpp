// Writes a generated store into a database file:
//
//   tendalux_storegen [--small] [--seed N] FILE
//
// The full size is the realistic store of the benchmarks (50,000 products,
// 200,000 sales, about 1,000,000 ledger rows); --small is the tests' size.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "store_generator.h"

int main(int argc, char **argv) {
    StoreSize size = StoreSize::full();
    unsigned seed = 12345;
    const char *path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--small") == 0)
            size = StoreSize::small();
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (argv[i][0] != '-' && path == nullptr)
            path = argv[i];
        else
            path = nullptr, i = argc;
    }
    if (path == nullptr) {
        std::fprintf(stderr, "usage: %s [--small] [--seed N] FILE\n", argv[0]);
        return 2;
    }
    StoreCounts counts;
    if (!store_generate_file(path, size, seed, &counts)) return 1;
    std::printf("%s: %ld sales, %ld sale lines, %ld ledger rows, last day %s\n", path, counts.sales,
                counts.sale_lines, counts.kardex, counts.last_day.c_str());
    return 0;
}
