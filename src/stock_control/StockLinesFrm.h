#pragma once

// What the stock transfer and write-off windows share: choosing a product of
// the store (typed in the product field as in every product field of the
// program, or from the product list, F3; both leave out the products already
// in the grid), its stock in the place the goods come from, the quantity checked
// against that stock, and the grid of lines with Add, Clean and Delete. A saved
// document makes its opener, the list of these documents, reload
// (ask_opener_to_reload with wxID_REDO).

#include <optional>
#include <string>

#include "foundation/registry/objects.h"
#include "lists/unique_match_field.h"
#include "stock_control/StockTransferFrmDsgn.h"

class wxFocusEvent;
class wxKeyEvent;

class StockLinesFrm : public StockTransferFrmDsgn {
  public:
    void OnPressProducts(wxCommandEvent &event);
    void OnAdd(wxCommandEvent &event);
    void OnClean(wxCommandEvent &event);
    void OnCancel(wxCommandEvent &event);
    void OnKeyDownGrid(wxKeyEvent &event);
    void OnKeyUpTxtProduct(wxKeyEvent &event);

    // Chooses the product of the store, as the product list does; one
    // without stock in the source place is refused with its message.
    void LineItemValidationHelper(const std::string &store_id, const std::string &product_id);
    const std::string &chosen_product() const { return m_product_code; }
    // The sum of the grid's quantities.
    int CalculateGridTotals() const;

  protected:
    StockLinesFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                  const wxSize &size, long style);

    // The grid's columns (header, width; 0 hides) and the lay-out of the window.
    void set_up(std::initializer_list<std::pair<const char *, int>> columns);

    // The store the products are taken from.
    virtual std::string store_id() const = 0;
    // True when the goods leave the shop floor ("Tienda"), false for the back room.
    virtual bool takes_from_frontshop() const = 0;
    // The message for a product without stock to take.
    virtual wxString no_stock_message() const = 0;
    // Checks after the quantity's (the reason of a write-off); false refuses the line.
    virtual bool extra_line_checks() { return true; }
    // The cells after description and quantity, from column 2.
    virtual void fill_extra_cells(int row) = 0;
    virtual void CleanAfterLineAdding();

    int source_stock() const;
    void CleanAfterSaving();
    bool user_holds(std::initializer_list<const char *> roles) const;
    std::string cell(int row, int col) const;
    // The texts of `column` of every row joined by ","; empty without rows.
    std::string column_joined(int column) const;

    int m_product_id_column = 2;
    std::string m_product_code;
    std::string m_spd_code;
    int m_frontshop = 0;
    int m_backroom = 0;
    std::string m_cost;
    std::string m_price;
    objects_t m_app_objects;

  private:
    void SearchUniqueProduct();
    // The product's name once chosen; nothing when it has no stock to take
    // (the entry then holds no product, and the refusal is shown).
    std::optional<wxString> choose_product(const std::string &store_id,
                                           const std::string &product_id);
    // The entry without its product; the product field stays as it is.
    void forget_product();
    bool isValidAddingLine();
    void OnFocusTxtQuantity(wxFocusEvent &event);
    void OnKeyUpTxtQuantity(wxKeyEvent &event);
    void OnBack(wxCloseEvent &event);
    void show_totals();

    bool m_keep_status = false; // a refusal's text stays when the quantity box takes the focus
    UniqueMatchField m_product_field; // the keyboard of txtProductName
};
