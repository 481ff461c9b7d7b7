/*
 * Shared stores and timing helpers for the benchmarks. Each store is built lazily on its first
 * request and kept for the rest of the program: the full generated store in memory, and the small
 * one in a temporary file with a plain connection. `mean_seconds` gives a once-per-run baseline.
 * `time_beside_floors` times a figure in each iteration, then runs its floors in that same
 * iteration, and turns the accumulated totals into ratio counters.
 */
#include "bench_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

GeneratedStore &bench_store() {
    static GeneratedStore store(
        (std::fprintf(stderr, "generating the store...\n"), StoreSize::full()), k_bench_seed);
    return store;
}

SmallStore::SmallStore() {
    // `mkstemp` rewrites the trailing XXXXXX in this writable array and creates the file.
    char name[] = "/tmp/tendalux-small-store-XXXXXX";
    const int fd = mkstemp(name);
    // On failure `path` stays empty and `conn` null, so the destructor deletes nothing.
    if (fd < 0) return;
    close(fd);
    path = name;
    if (store_generate_file(path, StoreSize::small(), k_bench_seed, &counts))
        conn = connection_params_alloc(nullptr, path.c_str());
}

SmallStore::~SmallStore() {
    connection_params_free(conn);
    if (!path.empty()) std::remove(path.c_str());
}

SmallStore &bench_small_store() {
    static SmallStore store;
    return store;
}

double mean_seconds(const std::function<void()> &work, int runs) {
    // One untimed call first, so a first call's extra cost stays out of the mean; for example, 20
    // runs taking 0.4 s give 0.02 s.
    work();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

long run_bare_query(conn_t conn, const std::string &sql) {
    sqlite3 *db = connection_params_get_sqlite_database_reference(conn);
    sqlite3_stmt *stmt = nullptr;
    // With -1, SQLite reads `sql` up to its terminating NUL. Only the first statement is prepared.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return -1;
    long rows = 0;
    // The loop stops at SQLITE_DONE or at an error, returning the rows counted so far.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(stmt);
    return rows;
}

namespace {

double thread_cpu_seconds() {
    timespec now{};
    // CLOCK_THREAD_CPUTIME_ID counts only this thread's CPU time.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall and CPU seconds of one run of `work`.
struct spent {
    double wall;
    double cpu;
};
template <typename Work> spent measure(Work &&work) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = thread_cpu_seconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            thread_cpu_seconds() - cpu_start};
}

} // namespace

bool time_beside_floors(benchmark::State &state, const std::function<bool()> &figure,
                        const std::vector<floor_run> &floors) {
    spent total{0, 0};
    std::vector<spent> floor_totals(floors.size(), spent{0, 0});
    for (auto _ : state) {
        bool ok = true;
        const spent once = measure([&] { ok = figure(); });
        if (!ok) {
            state.SkipWithError("the figure failed");
            return false;
        }
        // Only the figure's wall time becomes the iteration time; the floors that follow are left
        // out of it.
        state.SetIterationTime(once.wall);
        total.wall += once.wall;
        total.cpu += once.cpu;
        for (size_t i = 0; i < floors.size(); ++i) {
            const spent floor = measure(floors[i].run);
            floor_totals[i].wall += floor.wall;
            floor_totals[i].cpu += floor.cpu;
        }
    }
    for (size_t i = 0; i < floors.size(); ++i) {
        // These are ratios of totals over all iterations: a figure totalling 3.0 s beside a floor
        // totalling 1.5 s gives 2.0.
        state.counters["vs_" + floors[i].name] = total.wall / floor_totals[i].wall;
        state.counters["cpu_vs_" + floors[i].name] = total.cpu / floor_totals[i].cpu;
    }
    return true;
}
