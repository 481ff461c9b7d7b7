#pragma once

// The purchases menu: a new purchase, the list of the payments of supplier
// invoices (which pays unpaid purchases and annuls payments) and the list of
// open forward payments to suppliers (which records and annuls them). The
// list shown keeps its configuration, and so the interval last typed in it,
// while the menu lives; opening the other list starts it afresh.

#include <cstdint>
#include <functional>

#include "foundation/registry/objects.h"
#include "lists/list_ui_bean.h"
#include "purchases/PurchasesMenuFrmDsgn.h"

class PurchasesMenuFrm : public PurchasesMenuFrmDsgn {
  public:
    PurchasesMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                     const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxDefaultSize);
    ~PurchasesMenuFrm() override;

    // Opens the window of the pressed button.
    void GoSelectedFrame(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    // Opens the interval list tagged `tag`, titled `title`: the one in the
    // registry when it is that list, else the one `build` gives.
    void open_list(intptr_t tag, const std::function<list_ui_bean_t()> &build,
                   const wxString &title, int button_id);

    objects_t m_app_objects;
};
