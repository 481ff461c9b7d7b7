// The program's entry point: hands over to the toolkit with the application
// object, which runs its start-up, the event loop and its shut-down.

#include <cstdio>
#include <cstdlib>

#include <wx/init.h>

#include "app/tendalux.h"

int main(int argc, char **argv) {
    // Without a display the toolkit would try to show its own failure in a
    // message box, and abort.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fputs("tendalux: no display to open the windows on (DISPLAY is not set)\n", stderr);
        return EXIT_FAILURE;
    }
    wxApp::SetInstance(new TendaluxApp);
    return wxEntry(argc, argv);
}
