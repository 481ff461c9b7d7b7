#include "widgets/modal_frame_runner.h"

#include <memory>
#include <utility>

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace {

modal_frame_hook_t &test_hook() {
    static modal_frame_hook_t hook;
    return hook;
}

} // namespace

modal_frame_hook_t modal_frame_set_test_hook(modal_frame_hook_t hook) {
    return std::exchange(test_hook(), std::move(hook));
}

int ModalFrameRunner::Run(wxFrame *frame) {
    if (m_loop != nullptr || frame == nullptr) return -1;
    const wxWindowDisabler disabler(frame);
    frame->Show();
    const auto loop = std::make_unique<wxGUIEventLoop>();
    m_loop = loop.get();
    if (test_hook())
        frame->CallAfter([frame] {
            // A copy: the hook may replace itself while it runs.
            if (const modal_frame_hook_t hook = test_hook()) hook(frame);
        });
    const int code = loop->Run();
    m_loop = nullptr;
    return code;
}

void ModalFrameRunner::End(int code) {
    // Not Exit: the end may come while a nested loop (a message box) is the
    // active one.
    if (m_loop != nullptr) m_loop->ScheduleExit(code);
}
