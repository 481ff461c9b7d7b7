#pragma once

// The lines of the purchase window, on the window's side: the grid's columns
// set up, a row made ready for a line, the cells read back for the line rules
// (purchase_line_rules.h), the rows the keyboard deletes and the lines an
// annulment finds short of stock; and of the line entry, the split of the
// quantity, the product picker, the product form for a new product and the
// question of a product's discount limit.

#include <initializer_list>
#include <optional>
#include <string>

#include <wx/string.h>

#include "entities/buying/inv_purchase.h"
#include "purchases/PurchaseFrmDsgn.h"
#include "purchases/purchase_line_rules.h"

class IListFrameProcessor;
class wxFrame;
class wxGrid;
class wxKeyEvent;
class wxTextCtrl;
class wxWindow;

// Makes the grid's columns: widths, hidden columns, number formats, every
// cell read-only, and a grid wide enough to show every shown column. The
// headings are the window's (purchase_grid_columns gives them).
void set_up_purchase_grid(wxGrid *grid);

// Appends a row formatted for a line; gives its index.
int append_purchase_row(wxGrid *grid);

// Reads the grid's cells as UTF-8.
purchase_cell_reader purchase_grid_cells(wxGrid *grid);

// The product ids of the rows, joined by commas; empty without rows.
std::string purchase_grid_product_ids(wxGrid *grid);

// What a key pressed in the grid did: Tab on the first or last column moves
// the focus out of the grid; Delete removes the selected rows.
enum class purchase_grid_key { moved_focus, deleted_rows, none };
purchase_grid_key handle_purchase_grid_key(wxGrid *grid, const wxKeyEvent &event);

// Removes every row.
void clear_purchase_grid(wxGrid *grid);

// Marks in red the quantity of the rows whose line the annulment of
// `purchase` found short of stock.
void mark_rows_short_of_stock(wxGrid *grid, inv_purchase_t purchase);

// The split between shop floor and back room follows every change of the
// quantity or of the back-room units, typed, pasted or dropped: a new
// quantity goes to the shop floor whole, then the back room takes its part.
void bind_quantity_split(wxTextCtrl *quantity, wxTextCtrl *backroom, wxTextCtrl *frontshop);

// The supplier field and its picker, locked while the grid has lines.
void lock_supplier_entry(PurchaseFrmDsgn &window, bool locked);

// Empties the line entry for the next line: no product name, no units, a
// reorder level of 1 and `no_amount` in the cost, discount and price.
void clear_line_entry(PurchaseFrmDsgn &window, const wxString &no_amount);

// Fields the user reads only, greyed.
void show_read_only(std::initializer_list<wxTextCtrl *> fields);

// A saved document shows its lines only: its header is read-only, and there
// is no supplier, product or line entry, nor picking of debit notes.
void show_lines_only(PurchaseFrmDsgn &window);

// What the product picker gave: a product, or its add button pressed.
struct purchase_product_pick {
    long product_id = 0; // 0: none picked
    bool add_pressed = false;
};
// Runs the picker, titled `title`, of the supplier's products, consigned or
// not, leaving out the ids of `leave_out` (joined by commas).
purchase_product_pick pick_purchase_product(wxWindow *parent, const wxString &title,
                                            const std::string &supplier_id,
                                            const std::string &leave_out, bool consigned);

// Opens the product form, titled `title`, for a new product of the supplier,
// consigned or not: `window` hides on the form stack, and the form tells the
// new product's id to `told` when it closes, which shows the window again.
void open_new_purchase_product(wxFrame *window, IListFrameProcessor *told, const wxString &title,
                               const wxString &supplier_id, bool consigned);

// Asks for the discount limit of `product`, starting from `limit`, in a
// dialog titled `title`; none when the user cancelled.
std::optional<wxString> ask_discount_limit(wxWindow *parent, const wxString &title,
                                           const wxString &product, const wxString &limit);
