// The window benchmarks' main: starts the toolkit on the display (under
// `xvfb-run -a` in `make bench`) as the window tests do, with the program's
// application object, and runs the benchmarks inside an event loop. Without a
// display every benchmark says so and is skipped. The toolkit's log goes to
// the standard error instead of raising dialogs. Started with `--first-open`,
// it is the fresh process of a first-open benchmark instead.

#include <benchmark/benchmark.h>

#include <cstdio>

#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/log.h>

#include "foundation/records/connection_params.h"
#include "window_bench.h"
#include "window_driver.h"

int main(int argc, char **argv) {
    // The engine set up as the program's first connection sets it up, before
    // anything here uses it (store_day does, in a fresh process).
    connection_configure_engine();
    if (const int status = window_bench_first_open(argc, argv); status >= 0) return status;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool display = start_toolkit(argc, argv);
    if (!display)
        std::fprintf(stderr, "window_bench: the toolkit could not start; these benchmarks need a "
                             "display (run them with `make bench` or `xvfb-run -a`)\n");
    window_bench_set_display(display);
    if (!display) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        benchmark::RunSpecifiedBenchmarks();
        close_report_session();
    }
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
