#include "window_services/frm_mngr.h"

#include <new>

#include "window_services/commons.h"
#include "foundation/list/lomi_list.h"

struct _frame_mngr {
    lomi_list_t list_l = nullptr; // the most recently pushed frame at the head
    int is_locked = 0;
};

namespace {
// Window thread only, like every frame it holds.
_frame_mngr *g_frame_mngr = nullptr;

bool usable() {
    return g_frame_mngr && !g_frame_mngr->is_locked;
}
} // namespace

frame_mngr_t frm_mngr_alloc() {
    if (g_frame_mngr) return nullptr;
    auto *stack = new (std::nothrow) _frame_mngr;
    if (!stack) return nullptr;
    stack->list_l = lomi_list_alloc(form_list_free);
    if (!stack->list_l) {
        delete stack;
        return nullptr;
    }
    g_frame_mngr = stack;
    return stack;
}

void frm_mngr_free(frame_mngr_t) {
    if (!g_frame_mngr) return;
    // Under the lock, so that the close handlers of the frames destroyed here
    // cannot pop from the list while it is being released.
    frm_mngr_flush();
    lomi_list_free(g_frame_mngr->list_l);
    delete g_frame_mngr;
    g_frame_mngr = nullptr;
}

void frm_mngr_add(wxFrame *frame) {
    if (frame && usable()) lomi_list_insert_head(g_frame_mngr->list_l, frame);
}

void frm_mngr_back() {
    if (!usable() || lomi_list_get_size(g_frame_mngr->list_l) == 0) return;
    auto *frame = static_cast<wxFrame *>(lomi_list_remove_head(g_frame_mngr->list_l));
    call_FrmMngr_Back_Methods(frame, lomi_list_get_size(g_frame_mngr->list_l));
}

wxFrame *frm_mngr_last_added_form() {
    return usable() ? static_cast<wxFrame *>(lomi_list_get_head(g_frame_mngr->list_l)) : nullptr;
}

void frm_mngr_flush() {
    // A flush asked for by a close handler during a flush has nothing to add.
    if (!g_frame_mngr || !g_frame_mngr->list_l || g_frame_mngr->is_locked) return;
    g_frame_mngr->is_locked = 1;
    // Each frame leaves the list before it is destroyed, so the list is whole
    // whatever its close handler does.
    while (void *frame = lomi_list_remove_tail(g_frame_mngr->list_l))
        form_list_free(frame);
    g_frame_mngr->is_locked = 0;
}

int frm_mngr_get_is_locked() {
    return g_frame_mngr ? g_frame_mngr->is_locked : 0;
}

void form_list_free(void *frame) {
    call_FrmMngr_Destroy_Method(static_cast<wxFrame *>(frame));
}
