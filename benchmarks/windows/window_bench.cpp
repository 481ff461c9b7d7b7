/*
 * Implements the shared window benchmark harness: each registered case becomes two benchmarks over
 * one lazily opened store session. BM_Window makes the case and hands its open, rows and query to
 * time_window, which loops open_once. BM_FirstOpen runs this program again through
 * run_fresh_process, whose child side is window_bench_first_open. The display flag, the store
 * path, the last day of sales and the single session are shared by all of them; report_session
 * must run first, and close_report_session before the toolkit ends.
 */
#include "window_bench.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/toplevel.h>

#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"
#include "app/tendalux.h"
#include "window_services/idle_map_warmup.h"
#include "window_driver.h"
#include "window_services/frm_mngr.h"

namespace {

// While false, report_session skips every benchmark and close_report_session does nothing.
bool g_display = false;
std::unique_ptr<StoreSession> g_session;
// The store file and its last day of sales: the generated store's, or those
// a fresh process was given.
std::string g_store_path;
std::string g_last_day;

// A function-local static, so cases registered from other files' statics at startup find the map
// already built whatever the order of initialisation.
std::map<std::string, window_case_maker> &window_cases() {
    static std::map<std::string, window_case_maker> cases;
    return cases;
}

// The generator's "admin" gets the supervisor's role too: the reports menus
// open for supervisors, and only an administrator may disable products.
bool grant_supervisor(conn_t conn) {
    // The not-exists clause makes the grant repeatable without adding a duplicate row; a zero
    // status counts as success.
    return recordset_execute_params(
               nullptr,
               "insert into ascribes (user_id, role_id) select u.id, r.id from users u, roles r "
               "where u.username = ? and r.name = ? and not exists (select 1 from ascribes a "
               "where a.user_id = u.id and a.role_id = r.id)",
               conn, {"admin", "supervisor"}) == 0;
}

// The session on the store file, made once; null when it cannot be opened.
StoreSession *open_session() {
    if (!g_session) {
        // For a last day of "2019-06-30", store_day gives "2019-07-01" and the session's day is
        // "20190701".
        const std::string business_day = compact_day(store_day("+1 day"));
        g_session = std::make_unique<StoreSession>(g_store_path, "admin", business_day.c_str());
        // The form manager is added only when the session is first made; close_report_session
        // flushes it.
        objects_set<&frm_mngr_free>(g_session->objects(), frm_mngr_alloc());
        tendalux_add_image_handlers();
    }
    // A session whose connection failed stays stored, so every later call also gives null without
    // opening it again.
    return g_session->conn() != nullptr ? g_session.get() : nullptr;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Opens the case's window and waits until it is painted: the seconds it took,
// or a negative number when it never was. `shown` receives its rows; the
// window is closed afterwards, untimed.
double open_once(const window_case &measured, long *shown) {
    const auto start = std::chrono::steady_clock::now();
    wxWindow *window = measured.open();
    // A null or never painted window gives -1 and is left as it is; callers treat any negative
    // number as failure.
    if (window == nullptr || !wait_until_painted(window, [] {})) return -1;
    // The clock stops here, so reading the rows and closing the window stay out of the measure.
    const double spent = seconds_since(start);
    *shown = measured.rows(window);
    window->Close(true);
    // A dialog's close only hides it.
    if (!wxTheApp->IsScheduledForDestruction(window)) window->Destroy();
    gui_pump_events();
    return spent;
}

// What a fresh process measured.
struct first_measure {
    double seconds = -1;
    long rows = -1;
};

// Runs this program again as a fresh process measuring `mode` ("window" or
// "query") of case `name` once.
first_measure run_fresh_process(const char *mode, const std::string &name) {
    char self[4096];
    // readlink does not terminate the path, so one byte is kept for the terminator; a failure
    // gives the default measure of -1 seconds.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return {};
    self[length] = '\0';
    // The program and store paths are single-quoted; the mode, the name and the day are passed
    // bare.
    const std::string command = std::string("'") + self + "' --first-open " + mode + " " + name +
                                " '" + g_store_path + "' " + g_last_day;
    FILE *child = popen(command.c_str(), "r");
    if (child == nullptr) return {};
    // The windows print lines of their own: the measure is the marked one.
    first_measure measured;
    char line[512];
    bool found = false;
    // Reads the child's output to its end before pclose; once a marked line has parsed, the
    // short-circuit stops further parsing.
    while (std::fgets(line, sizeof line, child) != nullptr)
        found = found ||
                std::sscanf(line, "first-open: %lf %ld", &measured.seconds, &measured.rows) == 2;
    // A nonzero exit status or no marked line gives -1 seconds, which BM_FirstOpen reports as a
    // failed process.
    if (pclose(child) != 0 || !found) measured = {};
    return measured;
}

void BM_Window(benchmark::State &state, window_case_maker make) {
    StoreSession *session = report_session(state);
    if (session == nullptr) return;
    const window_case measured = make(session);
    time_window(state, measured.open, measured.rows, measured.query);
}

// Each iteration a fresh process opens the window once; another, untimed,
// runs the query once, so that both meet the same load.
void BM_FirstOpen(benchmark::State &state, const std::string &name) {
    // Called for its skips and to fill the store path and last day that the children receive.
    if (report_session(state) == nullptr) return;
    double windows = 0, queries = 0;
    long rows = 0;
    for (auto _ : state) {
        const first_measure window = run_fresh_process("window", name);
        const first_measure query = run_fresh_process("query", name);
        if (window.seconds < 0 || query.seconds < 0)
            return state.SkipWithError("the fresh process failed");
        // Only the window's seconds are the iteration's time; the query's seconds feed only the
        // ratio.
        state.SetIterationTime(window.seconds);
        windows += window.seconds;
        queries += query.seconds;
        rows = window.rows;
    }
    state.counters["rows"] = static_cast<double>(rows);
    // A ratio of sums: windows totalling 0.6 s against queries totalling 0.2 s give 3.
    state.counters["vs_first_query"] = windows / queries;
}

} // namespace

std::string compact_day(std::string day) {
    // "2019-07-01" becomes "20190701".
    std::erase(day, '-');
    return day;
}

void window_bench_set_display(bool started) {
    g_display = started;
}

std::string store_day(const char *modifier) {
    // An empty modifier returns the last day without touching SQLite.
    if (*modifier == '\0') return g_last_day;
    // The engine's date arithmetic, on a database of its own: a fresh process
    // asks before its session is open.
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;
    std::string day;
    // Any failure to open, prepare or step leaves the day empty.
    if (sqlite3_open(":memory:", &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "select date(?, ?)", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, g_last_day.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, modifier, -1, SQLITE_STATIC);
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr)
            day = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
    }
    // Both calls accept null, so this cleanup runs on every path.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return day;
}

StoreSession *report_session(benchmark::State &state) {
    if (!g_display) {
        state.SkipWithError("no display: run it under xvfb-run -a");
        return nullptr;
    }
    // A fresh process already has the path from its arguments and skips this. Otherwise, if the
    // grant fails the path stays empty, the benchmark skips with "no store", and the next call
    // tries again.
    if (g_store_path.empty() && bench_store().conn() && grant_supervisor(bench_store().conn())) {
        g_store_path = bench_store().path();
        g_last_day = bench_store().counts().last_day;
    }
    StoreSession *session = g_store_path.empty() ? nullptr : open_session();
    if (session == nullptr) state.SkipWithError("no store");
    return session;
}

void close_report_session() {
    if (!g_display) return;
    // Flushes the form manager before the windows it may track are destroyed.
    frm_mngr_flush();
    for (wxWindow *window : wxTopLevelWindows)
        if (!wxTheApp->IsScheduledForDestruction(window)) window->Destroy();
    gui_pump_events();
    // The session goes last, after every window that might use it.
    g_session.reset();
}

bool register_window_case(const char *name, window_case_maker make) {
    // The map lets a fresh process find the case by the name on its command line.
    window_cases()[name] = make;
    const auto configure = [](benchmark::internal::Benchmark *bench) {
        // Manual time, so only the values given to SetIterationTime count.
        bench->Unit(benchmark::kMillisecond)->UseManualTime();
    };
    configure(
        benchmark::RegisterBenchmark((std::string("BM_Window/") + name).c_str(),
                                     [make](benchmark::State &state) { BM_Window(state, make); }));
    configure(benchmark::RegisterBenchmark((std::string("BM_FirstOpen/") + name).c_str(),
                                           [name = std::string(name)](benchmark::State &state) {
                                               BM_FirstOpen(state, name);
                                           })
                  ->Iterations(5));
    return true;
}

void time_window(benchmark::State &state, const std::function<wxWindow *()> &open,
                 const std::function<long(wxWindow *)> &rows, const std::function<long()> &query) {
    // A first run checks the query; if it fails, the benchmark is skipped before anything is
    // timed.
    if (query() < 0) return state.SkipWithError("the query failed");
    const double query_seconds = mean_seconds([&] { query(); }, 3);
    double window_seconds = 0;
    long shown = 0;
    for (auto _ : state) {
        // `shown` keeps the rows of the last iteration.
        const double spent = open_once(window_case{open, rows, query}, &shown);
        if (spent < 0) return state.SkipWithError("the window was never painted");
        state.SetIterationTime(spent);
        window_seconds += spent;
    }
    state.counters["rows"] = static_cast<double>(shown);
    // Ten iterations totalling 2 s against a 0.05 s query give 0.2 / 0.05 = 4.
    state.counters["vs_query"] =
        window_seconds / static_cast<double>(state.iterations()) / query_seconds;
}

int window_bench_first_open(int argc, char **argv) {
    // -1 tells the caller these arguments are not a fresh process's.
    if (argc < 2 || std::strcmp(argv[1], "--first-open") != 0) return -1;
    // The arguments in order are the flag, the mode, the name, the store and the last day.
    const auto found = argc == 6 ? window_cases().find(argv[3]) : window_cases().end();
    const bool window = argc == 6 && std::strcmp(argv[2], "window") == 0;
    if (found == window_cases().end() || (!window && std::strcmp(argv[2], "query") != 0)) {
        std::fprintf(stderr, "usage: %s --first-open window|query NAME STORE LAST_DAY\n", argv[0]);
        return 2;
    }
    g_store_path = argv[4];
    g_last_day = argv[5];
    // The toolkit sees only the program's name, never the benchmark's own arguments.
    int toolkit_argc = 1;
    if (!start_toolkit(toolkit_argc, argv)) return 1;
    window_bench_set_display(true);
    // SetActiveTarget gives back the previous target, which is deleted, so log messages go to
    // standard error.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int status = 1;
    {
        // An active loop lets pending events and idle work be processed outside the application's
        // main loop.
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        if (StoreSession *session = open_session()) {
            // What the program does while its user logs in.
            idle_map_warmup_start(session->conn());
            // Pumps events and idle work until the warmup reports done, before the case is made.
            while (!idle_map_warmup_done()) {
                gui_pump_events();
                wxTheApp->ProcessIdle();
            }
            window_case measured = found->second(session);
            first_measure once;
            // Used only by the query branch; open_once keeps its own clock.
            const auto start = std::chrono::steady_clock::now();
            if (window) {
                once.seconds = open_once(measured, &once.rows);
            } else {
                once.rows = measured.query();
                once.seconds = seconds_since(start);
            }
            // A negative time or row count prints nothing and leaves status 1, which the parent
            // reads as a failure.
            if (once.seconds >= 0 && once.rows >= 0) {
                std::printf("first-open: %.9f %ld\n", once.seconds, once.rows);
                std::fflush(stdout);
                status = 0;
            }
        }
        // Closes the windows and the session while the loop is still active, before
        // wxEntryCleanup.
        close_report_session();
    }
    wxEntryCleanup();
    return status;
}
