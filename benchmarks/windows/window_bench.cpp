#include "window_bench.h"

#include <chrono>
#include <memory>

#include <wx/app.h>
#include <wx/toplevel.h>

#include "foundation/records/recordset.h"
#include "foundation/records/sql_safe.h"
#include "app/tendalux.h"
#include "window_driver.h"
#include "window_services/frm_mngr.h"

namespace {

bool g_display = false;
std::unique_ptr<StoreSession> g_session;

// The generator's "admin" gets the supervisor's role too: the reports menus
// open for supervisors, and only an administrator may disable products.
bool grant_supervisor(conn_t conn) {
    return recordset_execute_params(
               nullptr,
               "insert into ascribes (user_id, role_id) select u.id, r.id from users u, roles r "
               "where u.username = ? and r.name = ? and not exists (select 1 from ascribes a "
               "where a.user_id = u.id and a.role_id = r.id)",
               conn, {"admin", "supervisor"}) == 0;
}

} // namespace

std::string compact_day(std::string day) {
    std::erase(day, '-');
    return day;
}

void window_bench_set_display(bool started) {
    g_display = started;
}

std::string store_day(const char *modifier) {
    const std::string last = bench_store().counts().last_day;
    if (*modifier == '\0') return last;
    recordset_t rs = recordset_alloc();
    std::string day;
    if (recordset_select_params(rs, "select date(?, ?)", bench_store().conn(),
                                {last.c_str(), modifier}) == 0 &&
        recordset_count(rs) == 1)
        day = record_column_value(recordset_first(rs), 1);
    recordset_free(rs);
    return day;
}

StoreSession *report_session(benchmark::State &state) {
    if (!g_display) {
        state.SkipWithError("no display: run it under xvfb-run -a");
        return nullptr;
    }
    if (!g_session && bench_store().conn() && grant_supervisor(bench_store().conn())) {
        const std::string business_day = compact_day(store_day("+1 day"));
        g_session =
            std::make_unique<StoreSession>(bench_store().path(), "admin", business_day.c_str());
        objects_set<&frm_mngr_free>(g_session->objects(), frm_mngr_alloc());
        tendalux_add_image_handlers();
    }
    if (!g_session || g_session->conn() == nullptr) {
        state.SkipWithError("no store");
        return nullptr;
    }
    return g_session.get();
}

void close_report_session() {
    if (!g_display) return;
    frm_mngr_flush();
    for (wxWindow *window : wxTopLevelWindows)
        if (!wxTheApp->IsScheduledForDestruction(window)) window->Destroy();
    gui_pump_events();
    g_session.reset();
}

void time_window(benchmark::State &state, const std::function<wxWindow *()> &open,
                 const std::function<long(wxWindow *)> &rows, const std::function<long()> &query) {
    if (query() < 0) return state.SkipWithError("the query failed");
    const double query_seconds = mean_seconds([&] { query(); }, 3);
    double window_seconds = 0;
    long shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wxWindow *window = open();
        if (window == nullptr) return state.SkipWithError("the window did not open");
        if (!wait_until_painted(window, [] {}))
            return state.SkipWithError("the window was never painted");
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        window_seconds += spent.count();
        shown = rows(window);
        window->Close(true);
        // A dialog's close only hides it.
        if (!wxTheApp->IsScheduledForDestruction(window)) window->Destroy();
        gui_pump_events();
    }
    state.counters["rows"] = static_cast<double>(shown);
    state.counters["vs_query"] =
        window_seconds / static_cast<double>(state.iterations()) / query_seconds;
}
