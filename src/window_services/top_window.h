#pragma once

// The application's top window as the windows reach it: the frame that runs the
// deferred procedures. The application object says which frame it set; the
// windows never see the application object itself.

class wxFrame;
class wxWindow;

// What an application object gives the windows: the top window exactly as it was
// set, never some other frame standing in for it (as wxApp::GetTopWindow() gives
// when none is set).
class TopWindowSource {
  public:
    virtual wxWindow *GetTopWindowIfSet() const = 0;

  protected:
    ~TopWindowSource() = default;
};

// The top window of the running application object as a frame; null when there
// is no application object, it is no TopWindowSource, or no top window is set.
wxFrame *get_global_top_window();
