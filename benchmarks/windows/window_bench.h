#pragma once

// What the window benchmarks share: the generated store open for a
// supervisor who may also disable products (the roles the reports menus and
// the report window check), the display, and the timing of one window from
// what opens it until the display has painted it.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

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

// Times each iteration from `open` (which builds and shows a window, giving
// it) until the display has painted that window; then reads the rows it
// shows with `rows` and closes it, untimed. Beside it, `query` alone (the
// rows read into a record set, giving their count or -1), averaged over a few
// runs: the counters are the window's rows and `vs_query`, the window's time
// divided by the query's.
void time_window(benchmark::State &state, const std::function<wxWindow *()> &open,
                 const std::function<long(wxWindow *)> &rows, const std::function<long()> &query);
