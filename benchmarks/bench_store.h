#pragma once

// The realistic store every benchmark runs on: the full generated store
// (50,000 products, 200,000 sales, about 1,000,000 ledger rows), built once
// per run of the program with the fixed seed, so every run measures the same
// data.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "store_generator.h"

constexpr unsigned k_bench_seed = 12345;

GeneratedStore &bench_store();

// Mean seconds of one call of `work`, measured once per run of the program:
// the baseline a benchmark divides its own time by.
double mean_seconds(const std::function<void()> &work, int runs = 20);

// Seconds per iteration of the loop that just ended, for the ratio counters.
inline double per_iteration(benchmark::State &state, std::chrono::steady_clock::time_point start) {
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(state.iterations());
}
