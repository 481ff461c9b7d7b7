#pragma once

// What the devolution window and the return window do alike over the note
// they write, given its type: a credit note (a customer's goods back against a
// sale) or a debit note (goods back to their supplier against a purchase).
//
// The registry holds the note of the window under the type's release
// function: the draft of what is left to return of the source document, or
// the stored note the window shows. Over it the form answers the product
// button (the picker over the source document's products, the product taken
// when something of it is left to return), the add and clean buttons (the
// line at the draft's amounts) and the note button (the note's text); it shows
// the totals and a stored note, and fills a new note from the grid and saves
// it. A save refused on what the source document holds now shows why and
// offers to load the document again, which the window does: loading a sale
// with its customer or a purchase with its supplier is each window's own.

#include <functional>
#include <string>

#include <wx/string.h>

#include "returns/note_lines.h"
#include "returns/return_rules.h"

class wxCommandEvent;
class wxGrid;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;
class wxWindow;
struct entity_record_s;
struct note_kind;

// The customer (credit note; none when empty) or the supplier (debit note)
// the note goes to, and whether a credit note is a gift.
struct note_party {
    wxString id;
    bool gift = false;
};

class NoteForm {
  public:
    // The totals shown; null where the window has no field for one.
    struct Totals {
        wxTextCtrl *neto;
        wxTextCtrl *discount;
        wxTextCtrl *subtotal;
        wxTextCtrl *vat;
        wxTextCtrl *total;
    };
    struct Widgets {
        wxWindow *window; // the note's window: the pickers' parent
        wxGrid *grid;
        wxTextCtrl *date;        // the note's date, YYYYMMDD
        wxTextCtrl *source;      // the source document's id
        wxWindow *source_search; // picks the source document
        wxTextCtrl *product;     // the line entry's product name
        wxStaticText *product_label;
        wxTextCtrl *quantity;
        wxWindow *product_search;
        wxWindow *add;
        wxWindow *clean;
        wxWindow *note_button; // the note's text
        wxStatusBar *status;
        Totals totals;
    };

    // Binds the buttons it answers. `vat_date` (YYYY-MM-DD) is the window's,
    // read whenever a VAT rate is needed; `reload` loads the source document
    // again once the user accepts.
    NoteForm(note_type type, const Widgets &widgets, const std::string &vat_date,
             std::function<void()> reload);
    // The buttons and the entry hold on to this form.
    NoteForm(const NoteForm &) = delete;
    NoteForm &operator=(const NoteForm &) = delete;

    // The line entry, for the window to bind once its layout is made.
    NoteLineEntry &entry() { return m_entry; }

    // The stored note `id` goes into the registry (nothing when it cannot be
    // loaded) and the form becomes read-only.
    void load_stored(const wxString &id);
    // The stored note in the window: its date, its creator as the cashier,
    // its text, its lines and the totals.
    void show_stored();
    // The logged-in user as the cashier of a new note.
    void show_cashier();

    // The source document whose draft the registry now holds: its id in the
    // source field, the search disabled, the entry and the status emptied.
    void take_source(const wxString &id);
    // Nothing is left to return of the source document: it is forgotten, the
    // entry emptied and the status says so.
    void drop_source();
    // After loading the source document again found nothing left: the lines
    // go too, the totals with them, and the search is offered again.
    void drop_lines();
    // After loading the source document again: the rows asking for more than
    // is now left go, and the status says how many.
    void show_reloaded();
    const wxString &source() const { return m_source; }

    // Fills a new note from the grid and saves it for `party`: true when it
    // was stored, the form then emptied for the next note. A refusal says why
    // in the status bar and keeps everything typed; one of the operation's
    // comes in the error box, with the offer to reload where what the source
    // document holds now refused it.
    bool save(const note_party &party);

  private:
    // The product picker over the source document's products not in the grid
    // yet; without a source document the focus goes to its search.
    void on_pick_product(wxCommandEvent &event);
    // Adds the entered line at the draft's amounts, unless the entry's checks
    // refuse it (the status says why).
    void on_add_line(wxCommandEvent &event);
    // Empties the entry; the focus goes to the product.
    void on_clean(wxCommandEvent &event);
    // The note's text in its dialog, read-only for a stored note.
    void on_edit_text(wxCommandEvent &event);
    // Shows the totals of the grid's lines; gives their units.
    int show_totals();
    double vat_rate() const;
    void set_status(const wxString &text, int field = 0);
    // The draft's line of a store product; null when none.
    entity_record_s *draft_line(const std::string &store_product_id) const;
    int rest_of(const std::string &store_product_id) const;
    void choose(int store_id, int product_id);
    bool fill(entity_record_s *note, const note_party &party);
    void mark_lines_short_of_stock(entity_record_s *note);
    void on_refused(Err error);
    void clear();

    note_type m_type;
    const note_kind &m_kind;
    Widgets m_widgets;
    const std::string &m_vat_date;
    std::function<void()> m_reload;
    NoteLineEntry m_entry;
    wxString m_source;
    wxString m_text;
    bool m_read_only = false;
};

// The widgets of a note window's layout, which both layouts name alike, with
// the window's totals.
template <typename Layout>
NoteForm::Widgets note_form_widgets(Layout *window, const NoteForm::Totals &totals) {
    return {.window = window,
            .grid = window->grid,
            .date = window->txtDate,
            .source = window->txtReceiptNumber,
            .source_search = window->btnSearchReceiptNumber,
            .product = window->txtProductName,
            .product_label = window->lblProductName,
            .quantity = window->txtQuantity,
            .product_search = window->btnSearchProduct,
            .add = window->btnAdd,
            .clean = window->btnClean,
            .note_button = window->btnAdditionalDetails,
            .status = window->statusbar,
            .totals = totals};
}
