/*
 * Runs the purchases menu. Each of the three menu buttons opens its own window. The two list
 * buttons share one interval list bean, which is kept in the application object registry. Closing
 * the menu destroys it and hands control back to the window manager. The constructor binds every
 * handler before do_layout() builds the sizers, and the destructor drops the shared bean.
 */
#include "purchases/PurchasesMenuFrm.h"

#include <wx/button.h>

#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"
#include "lists/IntervalListUIFrame.h"
#include "purchases/PurchaseFrm.h"
#include "purchases/supplier_payment_lists.h"

PurchasesMenuFrm::PurchasesMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                                   const wxPoint &pos, const wxSize &size)
    : PurchasesMenuFrmDsgn(parent, id, title, pos, size), m_app_objects(get_global_app_objects()) {
    // All three buttons go to GoSelectedFrame, which tells them apart by the event object, so a
    // button added here needs its own branch there too.
    for (wxButton *button : {btnRecordingPurchases, btnPurchasesOperations, btnForwardPayments})
        button->Bind(wxEVT_BUTTON, &PurchasesMenuFrm::GoSelectedFrame, this);
    btnCancel->Bind(wxEVT_BUTTON, &PurchasesMenuFrm::OnCancel, this);
    // Both Cancel (through Close) and the title bar's close box end up in OnBack.
    Bind(wxEVT_CLOSE_WINDOW, &PurchasesMenuFrm::OnBack, this);
    do_layout();
    btnCancel->SetFocus();
}

PurchasesMenuFrm::~PurchasesMenuFrm() {
    // Removes the list bean the menu left in the registry, so the next menu builds its lists
    // afresh.
    objects_delete(m_app_objects, &interval_list_ui_bean_free);
}

void PurchasesMenuFrm::open_list(intptr_t tag, const std::function<list_ui_bean_t()> &build,
                                 const wxString &title, int button_id) {
    list_ui_bean_t bean = objects_get<&interval_list_ui_bean_free>(m_app_objects);
    // A bean left by the other list button carries a different tag and is replaced. The same
    // button reuses its bean, which keeps the interval last typed.
    if (!bean || list_ui_bean_get_tag(bean) != tag) {
        bean = build();
        objects_set<&interval_list_ui_bean_free>(m_app_objects, bean);
    }
    // When the builder gives null, no window is opened.
    if (bean) open_from_menu(this, new IntervalListUIFrame(nullptr, wxID_ANY, title), button_id);
}

void PurchasesMenuFrm::GoSelectedFrame(wxCommandEvent &event) {
    event.Skip();
    if (event.GetEventObject() == btnRecordingPurchases) {
        open_from_menu(this, new_purchase_window(), event.GetId());
    } else if (event.GetEventObject() == btnPurchasesOperations) {
        const wxString title = title_from_label(btnPurchasesOperations->GetLabel());
        open_list(
            reinterpret_cast<intptr_t>(&purchases_operation_alloc_and_prepare_bean_for_ui),
            [this, &title] {
                return purchases_operation_alloc_and_prepare_bean_for_ui(m_app_objects,
                                                                         title.utf8_str());
            },
            title, event.GetId());
    } else if (event.GetEventObject() == btnForwardPayments) {
        open_list(
            reinterpret_cast<intptr_t>(&forward_payments_alloc_and_prepare_bean_for_ui),
            [this] { return forward_payments_alloc_and_prepare_bean_for_ui(m_app_objects); },
            title_from_label(btnForwardPayments->GetLabel()), event.GetId());
    }
}

void PurchasesMenuFrm::OnCancel(wxCommandEvent &event) {
    Close(false);
    event.Skip();
}

void PurchasesMenuFrm::OnBack(wxCloseEvent &) {
    // Destroy on a top-level window defers the deletion; frm_mngr_back then takes over from the
    // menu.
    Destroy();
    frm_mngr_back();
}
