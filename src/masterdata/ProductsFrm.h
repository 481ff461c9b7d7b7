#pragma once

// The product list of the maintenance menu: every product with its stock in
// the user's store and an icon for its stock and consignment state, narrowed
// as the user types. The list is virtual: rows are read a page at a time as
// the list shows them. Activating a row opens the product window on it;
// "&Agregar" (administrators only) opens it on a new product. The product
// window reports a saved product back, and the list reloads when it is shown
// again.

#include <optional>
#include <string>

#include "foundation/registry/objects.h"
#include "lists/VirtualListSearchBase.h"
#include "lists/list_search.h"
#include "masterdata/product_list_rules.h"
#include "widgets/list_interfaces.h"

class wxImageList;
class wxListEvent;

class ProductsFrm : public VirtualListSearchBase,
                    public IListCtrlProcessor,
                    public IListFrameProcessor {
  public:
    ProductsFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~ProductsFrm() override;

    // Reloads the list when the search text changed since the last load.
    void RefreshList();
    // Hides this list and opens the product window on `product_id` (empty for
    // a new product).
    void ForwardNavigation(const wxString &title, const wxString &product_id);

    void SetLastInsertedEntityID(const char *id) override;
    wxString OnGetItemTextMessage(long item, long column) override;
    int OnGetItemImageMessage(long item) override;

  private:
    void Settings();
    void set_labels();
    void do_load_data();
    // Shows the rows of the last load.
    void show_rows();

    void OnSelected(wxListEvent &event);
    void AddProduct(wxCommandEvent &event);
    void OnBack(wxCommandEvent &event);
    void OnUnload(wxCloseEvent &event);
    void OnShow(wxShowEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnKeyUpText(wxKeyEvent &event);

    wxImageList *m_imageListSmall = nullptr;
    objects_t m_app_objects;
    ListSearch m_search;
    product_list_rows m_rows;
    wxString m_strSearchPreviousValue;
    std::optional<std::string> m_last_added_product_code;

    wxDECLARE_EVENT_TABLE();
};
