#pragma once

// Deferred procedures. A window that must have something done after its own
// handler has returned (typically: open another window with what the user just
// chose) posts the procedure to the application's top window with set_proc_up;
// the top window runs it with the registry when the toolkit dispatches the
// event. No window closes first.

#include <wx/event.h>

#include "foundation/registry/objects.h"

using procedure_t = void (*)(objects_s *);

class MyAsyncCallbackEvent;
wxDECLARE_EVENT(MyAsyncCallbackEventType, MyAsyncCallbackEvent);

class MyAsyncCallbackEvent : public wxCommandEvent {
  public:
    explicit MyAsyncCallbackEvent(wxEventType type = MyAsyncCallbackEventType, int id = 0)
        : wxCommandEvent(type, id) {}
    MyAsyncCallbackEvent(const MyAsyncCallbackEvent &event)
        : wxCommandEvent(event), m_Text(event.m_Text),
          call_back_procedure(event.call_back_procedure) {}

    wxEvent *Clone() const override { return new MyAsyncCallbackEvent(*this); }

    wxString GetText() const { return m_Text; }
    void SetText(const wxString &text) { m_Text = text; }
    procedure_t GetCallBackProcedure() const { return call_back_procedure; }
    void SetCallBackProcedure(procedure_t procedure) { call_back_procedure = procedure; }

  private:
    wxString m_Text;
    procedure_t call_back_procedure = nullptr;
};

// Posts `procedure` to the top window (get_global_top_window) to run once the
// event is dispatched. A null procedure, or no top window, posts nothing.
void set_proc_up(procedure_t procedure);

// What the top window's handler of MyAsyncCallbackEventType does: runs the
// event's procedure, if any, with `registry`.
void run_async_procedure(const MyAsyncCallbackEvent &event, objects_t registry);
