#pragma once

// The product picker. In sale mode (no supplier) it lists the enabled store
// products of a store, for the sale, stock transfer, devolution, supplier
// return and write-off windows; in purchase mode the enabled products of a
// supplier, consigned or not, with their stock in the user's store, for the
// purchase window, which may also show the add button to create a product.
// Each row carries an icon telling its stock situation. Gives the chosen
// product's id.

#include "masterdata/SearchPickerDlg.h"
#include "masterdata/product_list_rules.h"
#include "masterdata/product_picker_rules.h"

class wxImageList;

class ProductsDlg : public SearchPickerDlg {
  public:
    // `selected_products`: product ids joined by commas to leave out (the
    // caller's lines); `all_junction`: product ids to restrict sale mode to;
    // either may be null, and both must outlive the dialog. `store_id` is the
    // store of sale mode. `query_type` acts in purchase mode only. The add
    // button can be pressed by an administrator only.
    ProductsDlg(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                const wxSize &size, long style, const char *supplier_id,
                const char *selected_products, int store_id, const char *all_junction,
                inv_frm_products_enum query_type);
    ~ProductsDlg() override;

    // The chosen product's id; -1 when none was chosen.
    int GetSelectedCode() const;

    wxString OnGetItemTextMessage(long item, long column) override;
    int OnGetItemImageMessage(long item) override;

  protected:
    std::optional<std::string> statement(const std::string &search) const override;

  private:
    wxImageList *m_imageListSmall;
    wxString m_supplier_id; // empty: sale mode
    const char *m_selected_products;
    int m_store_id;
    const char *m_all_junction;
    inv_frm_products_enum m_query_type;
};
