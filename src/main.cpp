// The program's entry point: hands over to the toolkit with the application
// object, which runs its start-up, the event loop and its shut-down. Where no
// display is, the toolkit's windows cannot start (it would abort trying to show
// its own failure), so the one-shot jobs run without them.

#include <cstdlib>

#include <wx/init.h>

#include "app/tendalux.h"

int main(int argc, char **argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return tendalux_run_without_display(argc, argv);
    wxApp::SetInstance(new TendaluxApp);
    const int result = wxEntry(argc, argv);
    // wxEntry gives -1 whenever the start-up ended the program.
    return result == 0 ? EXIT_SUCCESS : tendalux_exit_status();
}
