#pragma once

// The product exchange window: articles of a recorded sale are swapped for the
// same article in another size or colour. The chosen sale's lines are planned
// one grid row each (the article taken, the quantity, and how much of it must
// first come from the back room); Save records the exchange in one operation
// and leaves the window ready for the next.

#include <string>

#include "foundation/registry/objects.h"
#include "sales/ProductExchangeFrmDsgn.h"

enum {
    Grid_Interchange_Product_Size_Column = 0,
    Grid_Interchange_Product_Color_Column,
    Grid_Interchange_Product_Name_Column,
    Grid_Interchange_Product_Quantity_Column,
    Grid_Interchange_Product_Code_Hidden_Column,
    Grid_Interchange_Store_Product_Code_Hidden_Column,
    Grid_Interchange_Moving_Quantity_Hidden_Column,
    Grid_Interchange_Old_Store_Product_Code_Hidden_Column,
    Grid_Interchange_Old_Sale_Document_Line_Code_Hidden_Column,
    Grid_Interchange_Columns_Number
};

class ProductExchangeFrm : public ProductExchangeFrmDsgn {
  public:
    ProductExchangeFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~ProductExchangeFrm() override;

    // The sale the sale picker chose: registered, shown with its customer,
    // and the grid emptied. False when it does not load.
    bool ChooseSale(const char *sale_id);

    // Plans one grid row: `quantity` units of sold line `sale_line_id` of the
    // chosen sale exchanged for store product `target_spd_id`. Refused, with
    // the reason in the status line, when the quantity is not from 1 to what
    // is left of the line after stored and planned exchanges.
    bool AddExchangeLine(const char *sale_line_id, const char *target_spd_id, int quantity);

    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnCheckChange(wxCommandEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    void set_labels();
    void do_load_data();
    void SetUpGrid();
    int PlannedQuantity(const std::string &sale_line_id) const;
    void FillEntityWithUIData(struct inv_sold_change_s *change);
    void MarkLinesWithoutEnoughStockForInterchange(struct inv_sold_change_s *change);
    void CleanAfterSoldChangeSaving();
    void ShowCustomer(const char *customer_id);

    objects_t m_app_objects;
    std::string m_selected_sale_code;
    std::string m_customer_code;
    std::string m_user_note_on_document;
};
