#include "window_services/idle_map_warmup.h"

#include <utility>

#include <wx/app.h>
#include <wx/event.h>

#include "foundation/records/map_warmup.h"
#include "foundation/records/parallel_select.h"

namespace {

// About 8 MB, read in a few milliseconds.
constexpr std::size_t k_pages_per_slice = 2048;

// Running while its reading has a file to read.
struct idle_reading {
    conn_t conn = nullptr;
    int readers_opened = 0;
    map_touch touch;
};

idle_reading &reading() {
    static idle_reading state;
    return state;
}

// Opens the next reading handle a read in parts would use and maps the file
// on it; false once every one is open.
bool open_a_reader(idle_reading &state) {
    if (state.readers_opened >= parallel_select_parts() - 1) return false;
    map_warmup_map_file(connection_params_reader(state.conn, state.readers_opened++));
    return true;
}

void read_a_slice(wxIdleEvent &event) {
    event.Skip();
    idle_reading &state = reading();
    if (open_a_reader(state) || map_touch_step(state.touch, k_pages_per_slice)) {
        event.RequestMore();
        return;
    }
    idle_map_warmup_stop();
}

} // namespace

void idle_map_warmup_start(conn_t conn) {
    idle_map_warmup_stop();
    map_touch touch = map_touch_begin(connection_params_get_sqlite_database_name(conn));
    if (touch.path.empty() || wxTheApp == nullptr) return;
    reading() = idle_reading{conn, 0, std::move(touch)};
    wxTheApp->Bind(wxEVT_IDLE, &read_a_slice);
}

void idle_map_warmup_stop() {
    if (idle_map_warmup_done()) return;
    reading() = idle_reading{};
    if (wxTheApp != nullptr) wxTheApp->Unbind(wxEVT_IDLE, &read_a_slice);
}

bool idle_map_warmup_done() {
    return reading().touch.path.empty();
}
