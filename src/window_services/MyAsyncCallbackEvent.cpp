/*
 * Posts a deferred procedure to the top window as a queued event, and runs it when the event comes
 * back. The event's Clone carries the procedure pointer across the queue.
 */
#include "window_services/MyAsyncCallbackEvent.h"

#include <wx/frame.h>

#include "window_services/top_window.h"

wxDEFINE_EVENT(MyAsyncCallbackEventType, MyAsyncCallbackEvent);

void set_proc_up(procedure_t procedure) {
    wxFrame *top = get_global_top_window();
    if (!procedure || !top) return;
    MyAsyncCallbackEvent event(MyAsyncCallbackEventType, 0);
    event.SetCallBackProcedure(procedure);
    // wxPostEvent queues a copy made by Clone, so the procedure runs only after the current
    // handler and its callers have returned.
    wxPostEvent(top, event);
}

void run_async_procedure(const MyAsyncCallbackEvent &event, objects_t registry) {
    if (procedure_t procedure = event.GetCallBackProcedure()) procedure(registry);
}
