#pragma once

// The product quick search: the store's products, narrowed while the user
// types by the weighted search over several words (supplier, category, size,
// colour, segment, season, name; operations/search/contr_search.h), each row
// with an icon of its stock and consignment. "&Ver" opens, over the products
// the list shows (the whole store once the search text is emptied), the
// natural key by size pivot or the store products report, beside this window.

#include <string>

#include "foundation/records/recordset.h"
#include "foundation/registry/objects.h"
#include "foundation/text/buffer.h"
#include "lists/VirtualListSearchBase.h"
#include "lists/list_search.h"
#include "widgets/list_interfaces.h"

class wxImageList;

class GreatSearchFrm : public VirtualListSearchBase, public IListCtrlProcessor {
  public:
    GreatSearchFrm(wxWindow *parent, int id, const wxString &title,
                   const wxPoint &pos = wxPoint(50, 50), const wxSize &size = wxSize(500, 700),
                   long style = wxDEFAULT_FRAME_STYLE);
    ~GreatSearchFrm() override;

    wxString OnGetItemTextMessage(long item, long column) override;
    int OnGetItemImageMessage(long item) override;

    // The product-id subset of the last search that matched; empty at first
    // and again once a search without words lists the whole store.
    std::string GetSubsetQuery() const;
    recordset_t GetRecords() const { return m_zorvintal; }

    void OnViewSubset(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnResize(wxSizeEvent &event);
    void OnKeyUpSearch(wxKeyEvent &event);
    void OnRefresh(wxCommandEvent &event);

  private:
    void Settings();
    // Runs the weighted search of `words` (none: the whole store).
    void search(const char *words);
    void open_store_products_report();
    void open_pivot();

    wxImageList *m_imageListSmall;
    recordset_t m_zorvintal = nullptr;
    wxString m_strSearchPreviousValue;
    std::string m_base_query;
    buffer_t m_subset_out_query;
    objects_t m_app_objects;
    ListSearch m_search;
};
