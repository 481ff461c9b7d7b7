// The program's entry point. What the command line asks for that needs no
// window (the usage text, the one-shot jobs) runs first, without the toolkit,
// so that it works without a display; otherwise the toolkit takes over with
// the application object, which runs its start-up, the event loop and its
// shut-down.

#include <cstdlib>

#include <wx/init.h>

#include "app/tendalux.h"

int main(int argc, char **argv) {
    int status = EXIT_FAILURE;
    if (tendalux_run_without_windows(argc, argv, &status)) return status;
    wxApp::SetInstance(new TendaluxApp);
    const int result = wxEntry(argc, argv);
    // wxEntry gives -1 whenever the start-up ended the program.
    return result == 0 ? EXIT_SUCCESS : tendalux_exit_status();
}
