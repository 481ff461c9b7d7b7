#include "bench_store.h"

#include <cstdio>

GeneratedStore &bench_store() {
    static GeneratedStore store(
        (std::fprintf(stderr, "generating the store...\n"), StoreSize::full()), k_bench_seed);
    return store;
}

double mean_seconds(const std::function<void()> &work, int runs) {
    work();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}
