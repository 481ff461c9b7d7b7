#pragma once

// What the devolution window and the return window share: the grid of a
// note's lines (twelve columns, 6 to 11 hidden, each read-only) and the entry
// of one line (the product picked, the quantity typed and checked against what
// is left to return of it, the line added, the selected rows removed).

#include <functional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "returns/return_rules.h"
#include "sales/sale_rules.h"

class wxGrid;
class wxFocusEvent;
class wxKeyEvent;
class wxStaticBoxSizer;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;
class wxWindow;

// The columns of both windows' grids.
enum {
    Grid_Devolution_Product_Column = 0,
    Grid_Devolution_Quantity_Column,
    Grid_Devolution_Unit_Discount_Percentage_Column,
    Grid_Devolution_Unit_Discount_Amount_Column,
    Grid_Devolution_Price_Column,
    Grid_Devolution_Line_Amount_Column,
    Grid_Devolution_Product_Code_Hidden_Column,
    Grid_Devolution_Store_Product_Code_Hidden_Column,
    Grid_Devolution_Stored_Tag_Price_Hidden_Column,
    Grid_Devolution_Product_Cost_Hidden_Column,
    Grid_Devolution_Line_VAT_Hidden_Column,
    Grid_Devolution_Moving_Quantity_Hidden_Column,
    Grid_Devolution_Columns_Number
};

enum {
    Grid_Return_Product_Column = Grid_Devolution_Product_Column,
    Grid_Return_Quantity_Column = Grid_Devolution_Quantity_Column,
    Grid_Return_Unit_Discount_Percentage_Column = Grid_Devolution_Unit_Discount_Percentage_Column,
    Grid_Return_Unit_Discount_Amount_Column = Grid_Devolution_Unit_Discount_Amount_Column,
    Grid_Return_Price_Column = Grid_Devolution_Price_Column,
    Grid_Return_Line_Amount_Column = Grid_Devolution_Line_Amount_Column,
    Grid_Return_Product_Code_Hidden_Column = Grid_Devolution_Product_Code_Hidden_Column,
    Grid_Return_Store_Product_Code_Hidden_Column = Grid_Devolution_Store_Product_Code_Hidden_Column,
    Grid_Return_Stored_Tag_Price_Hidden_Column = Grid_Devolution_Stored_Tag_Price_Hidden_Column,
    Grid_Return_Product_Cost_Hidden_Column = Grid_Devolution_Product_Cost_Hidden_Column,
    Grid_Return_Line_VAT_Hidden_Column = Grid_Devolution_Line_VAT_Hidden_Column,
    Grid_Return_Moving_Quantity_Hidden_Column = Grid_Devolution_Moving_Quantity_Hidden_Column,
    Grid_Return_Columns_Number = Grid_Devolution_Columns_Number
};

// Creates the columns: headers, widths (the hidden ones 0 wide), number
// formats, every column read-only, no row labels.
void setup_note_lines_grid(wxGrid *grid);

// Appends a row of a stored note's line: name, quantity, unit discount, price
// and amount as stored (with two decimals), the percentage worked out.
void append_stored_note_line(wxGrid *grid, const char *name, const char *quantity,
                             const char *discount, const char *price, const char *amount);

// The quantities, unit discounts and amounts of every row, for the totals.
std::vector<sale_totals_line> note_lines_for_totals(wxGrid *grid);

// Deletes every row.
void clear_note_lines(wxGrid *grid);

// A cell as UTF-8.
std::string note_cell(wxGrid *grid, int row, int column);

// The line being entered and the grid it goes to.
class NoteLineEntry {
  public:
    struct Widgets {
        wxGrid *grid;
        wxTextCtrl *product;         // the chosen product's name
        wxStaticText *product_label; // the first characters of its description
        wxTextCtrl *quantity;        // the units to return
        wxStaticBoxSizer *quantity_box;
        wxStatusBar *status;
    };
    // The units left to return of a store product; negative when none is known.
    using rest_of_t = std::function<int(const std::string &store_product_id)>;

    NoteLineEntry(const Widgets &widgets, rest_of_t rest_of, std::function<void()> on_rows_removed);

    // Binds the quantity field's focus and key-up and the grid's key-down:
    // Tab in the grid's last shown column (Shift-Tab in its first), or with no
    // cursor, moves the focus out of it; Delete removes the selected rows.
    void Bind();
    // The box around the quantity, once the window's layout made it: its
    // caption becomes the quantity's tooltip when the field gets the focus.
    void set_quantity_box(wxStaticBoxSizer *box) { m_widgets.quantity_box = box; }

    // Takes the product: its id, its store product id, its name in the field
    // and its description in the label; the quantity becomes "1".
    void choose(const std::string &product_id, const std::string &store_product_id,
                const wxString &name, const wxString &description);
    // The checks before a line is added, in order; the first that fails says
    // why in the status bar and takes the focus to its field.
    bool check_line();
    // Appends the row of the entered product with its amounts (check_line
    // passed), then empties the entry and gives the focus to the product field.
    void add_line(const return_line_amounts &line);
    // Empties the entry: product, label, quantity "0".
    void clean();
    // Once the source document was loaded again: empties the entry and
    // removes every row asking for more units than are now left to return of
    // its store product; gives how many rows went.
    int drop_lines_beyond_rest();

    int quantity() const;
    const std::string &store_product_code() const { return m_store_product_code; }
    bool chosen() const { return !m_product_code.empty(); }

  private:
    void on_focus_quantity(wxFocusEvent &event);
    void on_key_up_quantity(wxKeyEvent &event);
    void on_key_down_grid(wxKeyEvent &event);
    int rest() const;

    Widgets m_widgets;
    rest_of_t m_rest_of;
    std::function<void()> m_on_rows_removed;
    std::string m_product_code;
    std::string m_store_product_code;
    wxString m_product_name;
    wxString m_refusal; // a refusal's message, standing until a key is typed
};
