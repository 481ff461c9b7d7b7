#pragma once

// The realistic store every benchmark runs on: the full generated store
// (50,000 products, 200,000 sales, about 1,000,000 ledger rows), built once
// per run of the program with the fixed seed, so every run measures the same
// data.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "foundation/records/connection_params.h"
#include "store_generator.h"

constexpr unsigned k_bench_seed = 12345;

GeneratedStore &bench_store();
// The small generated store of the tests (400 products, 600 sales over twenty
// days), built once when first asked for, with the same seed, in a file of its
// own: a plain connection on it, without a session (the generated store's
// session stays the one installed).
struct SmallStore {
    SmallStore();
    ~SmallStore();
    SmallStore(const SmallStore &) = delete;
    SmallStore &operator=(const SmallStore &) = delete;

    std::string path;
    StoreCounts counts;
    conn_t conn = nullptr; // null when it could not be built
};
SmallStore &bench_small_store();

// Mean seconds of one call of `work`, measured once per run of the program:
// the baseline a benchmark divides its own time by.
double mean_seconds(const std::function<void()> &work, int runs = 20);

// Steps the first statement of `sql` to its last row without reading a
// value: what the engine alone spends on a query, the floor of what reads its
// rows. The number of rows, or -1 when it does not prepare.
long run_bare_query(conn_t conn, const std::string &sql);

// A floor a figure is measured beside.
struct floor_run {
    std::string name; // the counters are vs_<name> and cpu_vs_<name>
    std::function<void()> run;
};

// Times `figure` once per iteration, as the iteration's time (the benchmark is
// registered with UseManualTime), and runs each floor right after it, untimed,
// so that the figure and its floors meet the same load. For each floor,
// `vs_<name>` is the figure's wall time divided by the floor's and
// `cpu_vs_<name>` the same for the thread's CPU time, which the other programs
// of a busy machine do not inflate. False, the benchmark skipped, when the
// figure failed.
bool time_beside_floors(benchmark::State &state, const std::function<bool()> &figure,
                        const std::vector<floor_run> &floors);

// Seconds per iteration of the loop that just ended, for the ratio counters.
inline double per_iteration(benchmark::State &state, std::chrono::steady_clock::time_point start) {
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(state.iterations());
}
