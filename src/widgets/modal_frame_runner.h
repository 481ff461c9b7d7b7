#pragma once

// How a frame runs modally (the toolkit has no modal frames): every other
// top-level window is disabled, the frame is shown, and an event loop of its
// own runs until the frame ends it, typically from its close handler. The
// disabler and the loop live for the run only and are destroyed once, when
// the run returns.
//
//   class PickFrame : public wxFrame {
//       ModalFrameRunner m_modal;
//       int ShowModal() { m_modal.Run(this); return accepted ? wxID_OK : wxID_CANCEL; }
//       void OnClose(wxCloseEvent &e) { Destroy(); m_modal.End(0); e.Skip(); }
//   };
//
// Tests drive a modal frame through the one seam below: a hook that every run
// calls with its frame once its loop is running.

#include <functional>

class wxFrame;
class wxGUIEventLoop;

class ModalFrameRunner {
  public:
    ModalFrameRunner() = default;
    ModalFrameRunner(const ModalFrameRunner &) = delete;
    ModalFrameRunner &operator=(const ModalFrameRunner &) = delete;

    // Disables the other top-level windows, shows `frame` and runs its loop;
    // gives the code End was called with. A second Run while running gives -1
    // at once.
    int Run(wxFrame *frame);
    // Ends the running loop with `code`; nothing when not running.
    void End(int code);
    bool IsRunning() const { return m_loop != nullptr; }

  private:
    wxGUIEventLoop *m_loop = nullptr; // the running loop, owned by Run
};

// The test seam: while set, every run calls `hook` with its frame once its
// loop runs (a test drives the frame there and then closes it). Gives the hook
// it replaces; an empty function removes it.
using modal_frame_hook_t = std::function<void(wxFrame *)>;
modal_frame_hook_t modal_frame_set_test_hook(modal_frame_hook_t hook);
