#pragma once

// The product reports: every product with its stock in the store, the store's
// enabled products, those to reorder, the stock per supplier (beside the
// menu), the natural key by size pivot, and the enabled products without
// stock that have not sold for a number of days, offered for disabling.

#include "store_reports/ReportMenuFrm.h"

enum {
    wxID_ALL_PRODUCTS = 901,
    wxID_STORE_PRODUCTS = 902,
    wxID_MINIMAL_STOCK_PRODUCTS = 903,
    wxID_SUPPLIER_MERCHANDISE_QTY = 904,
    wxID_ALL_PRODUCTS_NATURAL_KEY_BY_SIZE = 905,
    wxID_ALMOST_DISABLED = 906,
    wxID_BACK_RM = 907,
};

class ProductsReportsMenuFrm : public ReportMenuFrm {
  public:
    ProductsReportsMenuFrm(wxWindow *parent, wxWindowID id, const wxString &title,
                           const wxPoint &pos, const wxSize &size, long style);

    wxButton *btnAllProducts;
    wxButton *btnStoreProducts;
    wxButton *btnMinimalStockProducts;
    wxButton *btnSupplierQty;
    wxButton *btnNaturalKeyBySize;
    wxButton *btnAlmostDisabled;
    wxButton *btnCancel;

    void GoAllProductsReport(wxCommandEvent &event);
    void GoStoreProductsReport(wxCommandEvent &event);
    void GoMinimalStockProductsReport(wxCommandEvent &event);
    void GoSupplierMerchandiseReport(wxCommandEvent &event);
    void GoNaturalKeyBySizeReport(wxCommandEvent &event);
    void GoAlmostDisabledReport(wxCommandEvent &event);

  private:
    void open_query_report(wxCommandEvent &event, const char *title, int bits, bool beside,
                           const char *sql, const char *suffix,
                           report_parts_key parts = REPORT_PARTS_NONE);
};
