#pragma once

// What the window benchmarks share: the generated store open for a
// supervisor who may also disable products (the roles the reports menus and
// the report window check), the display, the timing of one window from what
// opens it until the display has painted it, and the windows measured, each
// registered once as a case that makes two benchmarks:
//
// - BM_Window/<name>: the window opened again and again in this process,
//   beside its query alone (`vs_query`);
// - BM_FirstOpen/<name>: the window opened once in a fresh process, as a user
//   meets it first after starting the program, each iteration a new process;
//   beside it, in fresh processes of the same run, the query run once alone
//   (`vs_first_query`).
//
// A fresh process is this program started again with `--first-open` (see
// window_bench_first_open), on the same store file.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/window.h>

#include "bench_store.h"

// Set by the main once the toolkit has started on a display.
void window_bench_set_display(bool started);

// The generated store's session for user "admin" (roles admin and
// supervisor), with the form stack in its registry, on the business day
// after the last day of sales. Null when there is no display or no store: the
// benchmark has then been skipped with the reason.
StoreSession *report_session(benchmark::State &state);
// Closes every window still open and the session, before the toolkit ends.
void close_report_session();

// "YYYY-MM-DD" as "YYYYMMDD".
std::string compact_day(std::string day);

// "YYYY-MM-DD" of the store's last day of sales moved by an SQLite date
// modifier ("-3 months"); the last day itself for "".
std::string store_day(const char *modifier = "");

// A window to measure, made ready on a session: what opens it (the click on
// its menu's button, or the window built as its opener builds it), the rows
// it shows, and its query alone (the rows read into a record set, giving
// their count or -1). `keep` holds what must live while it is measured (its
// menu, the answer to its prompt), released when the case goes.
struct window_case {
    std::function<wxWindow *()> open;
    std::function<long(wxWindow *)> rows;
    std::function<long()> query;
    std::vector<std::shared_ptr<void>> keep{};
};
using window_case_maker = window_case (*)(StoreSession *);

// Registers BM_Window/<name> and BM_FirstOpen/<name> for the case `make`
// makes. Called while the program's statics are made.
bool register_window_case(const char *name, window_case_maker make);

// Times each iteration from `open` (which builds and shows a window, giving
// it) until the display has painted that window; then reads the rows it
// shows with `rows` and closes it, untimed. Beside it, `query` alone (the
// rows read into a record set, giving their count or -1), averaged over a few
// runs: the counters are the window's rows and `vs_query`, the window's time
// divided by the query's.
void time_window(benchmark::State &state, const std::function<wxWindow *()> &open,
                 const std::function<long(wxWindow *)> &rows, const std::function<long()> &query);

// The fresh process's side, when the arguments start with `--first-open`:
// `--first-open window|query NAME STORE LAST_DAY` opens the store file STORE
// (whose last day of sales is LAST_DAY), reads its map at idle moments as the
// program does while its user logs in (window_services/idle_map_warmup.h),
// makes the case NAME and times its window (until painted) or its query once,
// printing the seconds and the rows on the standard output. Gives the exit
// status, or -1 when the arguments ask for something else.
int window_bench_first_open(int argc, char **argv);
