// The window tests' main: starts the toolkit on the display (under `xvfb-run`
// in `make test`) with LANG, LC_ALL and LC_CTYPE unset, records the toolkit's log and failed
// assertions instead of showing them, and runs the tests. Listing the tests needs no display.

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "gui_support/gui_test.h"

namespace {

std::vector<logged_message> g_messages;

class RecordingLog : public wxLog {
  protected:
    void DoLogRecord(wxLogLevel level, const wxString &msg, const wxLogRecordInfo &) override {
        g_messages.push_back({level, msg.utf8_string()});
    }
};

void fail_on_assert(const wxString &file, int line, const wxString &func, const wxString &cond,
                    const wxString &msg) {
    ADD_FAILURE() << "toolkit assertion " << cond << " in " << func << " (" << file << ":" << line
                  << "): " << msg;
}

} // namespace

const std::vector<logged_message> &gui_logged_messages() {
    return g_messages;
}

void gui_clear_logged_messages() {
    g_messages.clear();
}

bool gui_logged_error(const std::string &text) {
    for (const auto &m : g_messages)
        if (m.level == wxLOG_Error && m.text == text) return true;
    return false;
}

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    if (!start_toolkit(argc, argv)) {
        std::fprintf(stderr, "gui_tests: the toolkit could not start; these tests need a display "
                             "(run them with `make test` or `xvfb-run -a ctest -L gui`)\n");
        return EXIT_FAILURE;
    }
    delete wxLog::SetActiveTarget(new RecordingLog);
    wxSetAssertHandler(fail_on_assert);

    int result;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    return result;
}
