#pragma once

// The product exchange window: articles of a recorded sale are swapped for the
// same article in another size or colour. The user picks the sale (the
// document picker), ticks its lines to exchange, and for each one says what
// changes, picks the new size and/or colour among the stocked variants sold at
// the same price, and the quantity. Each planned line is one grid row (the
// article taken, the quantity, and how much of it must first come from the
// back room); Save records the exchange in one operation and leaves the window
// ready for the next.
//
// Each step that opens the next dialog posts an event to the window, so the
// next dialog opens once the current handler has returned. While it lives,
// the window keeps in the registry the chosen sale (inv_sale_free), the
// check-list of its lines (check_list_ui_bean_free) and the last size or
// colour list (list_ui_bean_free); they go when it goes.

#include <string>
#include <vector>

#include "entities/products/inv_product.h"
#include "entities/selling/inv_sale_line.h"
#include "foundation/registry/objects.h"
#include "lists/check_list_ui_bean.h"
#include "lists/list_ui_bean.h"
#include "sales/ProductExchangeFrmDsgn.h"
#include "widgets/list_interfaces.h"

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

// The check list of the sold lines `sold_item_ids` (product, quantity, id);
// null when there is no id or one is not a number.
check_list_ui_bean_t
product_exchange_fill_check_list_ui_bean_for_ui(const std::vector<std::string> &sold_item_ids);
// The pick lists of the sizes, and of the colours, that the article of the
// sold line is stocked in at the line's price: the sizes of the product's
// colour only when `restrict_to_colour`; the colours of `new_size_id`, or of
// the product's size when it is empty. Null when a value does not fit.
list_ui_bean_t product_exchange_fill_sizes_2_list_bean_for_ui(inv_product_t product,
                                                              inv_sale_line_t line,
                                                              bool restrict_to_colour);
list_ui_bean_t product_exchange_fill_colours_2_list_bean_for_ui(inv_product_t product,
                                                                inv_sale_line_t line,
                                                                const std::string &new_size_id);

class ProductExchangeFrm : public ProductExchangeFrmDsgn, public IListFrameProcessor {
  public:
    ProductExchangeFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style = wxDEFAULT_FRAME_STYLE);
    ~ProductExchangeFrm() override;

    // The customer window tells the id of the customer it created.
    void SetLastInsertedEntityID(const char *id) override;

    // The sale the sale picker chose: registered, shown with its customer,
    // its line ids kept for the line picker, and the grid emptied. False when
    // the sale does not load or its customer does not (no line picker then).
    bool ChooseSale(const char *sale_id);

    // Plans one grid row: `quantity` units of sold line `sale_line_id` of the
    // chosen sale exchanged for store product `target_spd_id`. Refused, with
    // the reason in the status line, when the quantity is not from 1 to what
    // is left of the line after stored and planned exchanges.
    bool AddExchangeLine(const char *sale_line_id, const char *target_spd_id, int quantity);

    void OnSave(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnCheckChange(wxCommandEvent &event);
    void OnSelectSaleDocument(wxCommandEvent &event);
    void OnSelectCustomer(wxCommandEvent &event);
    void OnPressNote(wxCommandEvent &event);
    void OnPickSoldProductsToChange(wxCommandEvent &event);
    void OnEditProductChangeInteractively(wxCommandEvent &event);
    void OnShowErrorMsg(wxCommandEvent &event);
    void OnShow(wxShowEvent &event);
    void OnBack(wxCloseEvent &event);

  private:
    void set_labels();
    void do_load_data();
    void SetUpGrid();
    // The dialogs that plan the exchange of one ticked sold line.
    void PlanExchangeOf(inv_sale_line_t line);
    std::string SelectSizeForTheInterChange(inv_product_t product, inv_sale_line_t line,
                                            bool restrict_to_colour);
    std::string SelectColourForTheInterChange(inv_product_t product, inv_sale_line_t line,
                                              const std::string &new_size_id);
    // Runs the pick list of `bean` (registered); the chosen id or empty.
    std::string PickFromList(list_ui_bean_t bean, const wxString &title);
    int ShowAndAskQuantityDlg(int quantity);
    // Units of the sold line that may still be exchanged; -1 when the stored
    // exchanges cannot be read.
    int QuantityLeft(inv_sale_line_t line, const std::string &sale_line_id) const;
    int PlannedQuantity(const std::string &sale_line_id) const;
    void FillEntityWithUIData(struct inv_sold_change_s *change);
    void MarkLinesWithoutEnoughStockForInterchange(struct inv_sold_change_s *change);
    void CleanAfterSoldChangeSaving();
    bool ShowCustomer(const char *customer_id);
    void PostError(int number);

    objects_t m_app_objects;
    std::string m_selected_sale_code;
    std::string m_customer_code;
    std::string m_user_note_on_document;
    std::vector<std::string> m_sold_item_ids; // the sale's lines, then the ticked ones
    std::string m_last_added_customer_code;
    bool m_saved_any = false; // the opener reloads when this window closes

    wxDECLARE_EVENT_TABLE();
};
