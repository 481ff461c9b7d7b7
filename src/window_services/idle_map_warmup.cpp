#include "window_services/idle_map_warmup.h"

#include <wx/app.h>
#include <wx/event.h>

#include "foundation/records/map_warmup.h"

namespace {

// About 8 MB, read in a few milliseconds.
constexpr std::size_t k_pages_per_slice = 2048;

struct idle_reading {
    map_touch touch;
    bool running = false;
};

idle_reading &reading() {
    static idle_reading state;
    return state;
}

void read_a_slice(wxIdleEvent &event) {
    event.Skip();
    idle_reading &state = reading();
    if (map_touch_step(state.touch, k_pages_per_slice)) {
        event.RequestMore();
        return;
    }
    state.running = false;
    wxTheApp->Unbind(wxEVT_IDLE, &read_a_slice);
}

} // namespace

void idle_map_warmup_start(const char *db_path) {
    idle_reading &state = reading();
    state.touch = map_touch_begin(db_path);
    if (state.touch.path.empty() || wxTheApp == nullptr || state.running) return;
    state.running = true;
    wxTheApp->Bind(wxEVT_IDLE, &read_a_slice);
}

bool idle_map_warmup_done() {
    return !reading().running;
}
