#pragma once

// The product window: a new product (from the product list, or from the
// purchase form with its supplier preset), or an existing one with its values
// in the user's store and its last sales, purchases and consignment fill-ups,
// each page read when first shown. A new product's name, lookups and code are
// checked, and an article with the same values is refused. The save stores
// the store values (when they changed, as checked numbers; a new price enters
// the price history) and the product together, tells the
// opener the product's id and closes; a save that fails says why and keeps
// the window open with what was typed.
//
// While open, the window keeps the product it edits in the registry under
// inv_product_free.

#include <string>

#include <wx/string.h>

#include "entities/products/inv_product.h"
#include "foundation/records/recordset.h"
#include "masterdata/product_rules.h"
#include "foundation/registry/objects.h"
#include "masterdata/ProductFrmDsgn.h"
#include "widgets/list_interfaces.h"

class wxBookCtrlEvent;

// Who opened the product window.
enum inv_product_frm_enum {
    invPRODUCTFRM_LIST = 0,
    invPRODUCTFRM_PURCHASE = 1,
    invPRODUCTFRM_CONSIGNING = 2,
};

// The pages of the product window's notebook.
enum inv_product_frm_notebook_enum {
    invPRODUCTFRM_NOTEBOOK_GENERAL = 0,
    invPRODUCTFRM_NOTEBOOK_INFO = 1,
    invPRODUCTFRM_NOTEBOOK_SALES = 2,
    invPRODUCTFRM_NOTEBOOK_PURCHASES = 3,
    invPRODUCTFRM_NOTEBOOK_CONSIGNINGS = 4,
};

class ProductFrm : public ProductFrmDsgn {
  public:
    // `product_id`: empty for a new product; `supplier_id`: a supplier to
    // preset (and lock), or empty.
    ProductFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
               const wxSize &size, long style, const wxString &product_id,
               inv_product_frm_enum caller, const wxString &supplier_id);
    ~ProductFrm() override;

    // The window told the saved product's id; not owned; null tells nobody.
    void SetListFrameProcessor(IListFrameProcessor *processor) {
        m_iListFrameProcessor = processor;
    }

    // True when no stored article has the new product's values.
    virtual bool ValidateUniqueProduct();
    virtual void ShowNoteEdition(wxCommandEvent &event);
    virtual void OnSave(wxCommandEvent &event);

    void OnCancel(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);
    void OnChangedNotebookPage(wxBookCtrlEvent &event);
    void OnCmbCategorySelected(wxCommandEvent &event);
    void OnTxtCtrlKillFocus(wxFocusEvent &event);

  protected:
    void Settings(const wxString &product_id, const wxString &supplier_id);
    void set_labels();
    void do_load_data(const wxString &product_id, const wxString &supplier_id);
    bool isInputDataValid();
    // The store values `typed`: price, reorder level and discount given, and
    // every value a number of its kind.
    bool isInputDataDetailValid(const product_store_texts &typed);
    void loadDropdownsToEntity(inv_product_t product);

  private:
    inv_product_t product() const;
    // Refills the subcategories of the chosen category; weave and material
    // are asked for category 1 only.
    void show_subcategories();
    void show_store_values();
    void show_log(InvDBGrid *grid, recordset_t &rows, const char *query);
    // Writes `message` (with `field_name` for "%s") and focuses `field`; false.
    bool refuse(wxWindow *field, const char *message, const char *field_name = nullptr);

    bool m_product_detail_loaded = false;
    bool m_product_has_detail = false;
    bool m_product_is_new = false;
    bool m_is_product_sales_log_loaded = false;
    bool m_is_product_purchases_log_loaded = false;
    bool m_is_product_consignings_log_loaded = false;
    inv_product_frm_enum m_frm_caller;
    recordset_t zorvintal = nullptr;
    recordset_t rs_purchases = nullptr;
    recordset_t m_rs_consignings = nullptr;
    IListFrameProcessor *m_iListFrameProcessor = nullptr;
    objects_t m_app_objects;
    // The store values as the store page showed them.
    std::string m_stored_price, m_stored_discount, m_stored_reorder_level,
        m_stored_reorder_quantity;

    wxDECLARE_EVENT_TABLE();
};
