/*
 * Carries out NoteForm once for both note types through a note_kind table of functions, columns
 * and texts; the constructor picks the credit or the debit table, and every later step goes
 * through that table rather than through the entity type. The note the registry keeps (the draft
 * of what is left to return, or a stored note) is the only source of amounts: rest_of() and
 * draft_line() look up its lines by store product id, and the line entry gets rest_of() and
 * show_totals() as callbacks. Totals are always recomputed from the grid rows. Saving builds a
 * fresh note from the grid with fill(), hands it to the table's save function, and on an operation
 * error queues on_refused(), which may call the window's reload callback.
 */
#include "returns/note_form.h"

#include <cstdlib>

#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "entities/app_object_macros.h"
#include "entities/buying/inv_debit_note.h"
#include "entities/buying/inv_purchase.h"
#include "entities/money/inv_receipt.h"
#include "entities/products/inv_product.h"
#include "entities/record/entity_ptr.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale.h"
#include "entities/users/inv_user.h"
#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "masterdata/ProductsDlg.h"
#include "operations/document_dates.h"
#include "operations/returns/contr_devolution.h"
#include "returns/return_labels.h"
#include "sales/sale_labels.h"
#include "sales/sale_product_rules.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "window_services/commons.h"
#include "widgets/window_texts.h"

// What the form needs of a note type: the registry's note and the entity's
// functions (over the records' common base), the columns of the note and of
// its lines, and the type's texts.
struct note_kind {
    entity_record_s *(*kept)(); // the registry's note; null when none
    void (*keep)(entity_record_s *note);
    entity_record_s *(*alloc)(conn_t conn);
    int (*load)(entity_record_s *note, const char *id);
    int (*lines_count)(entity_record_s *note);
    entity_record_s *(*line_at)(entity_record_s *note, int position); // from 1
    // The store product id is the key that ties a grid row, through its hidden column, to the
    // draft's line and to the saved note's line.
    entity_record_s *(*line_of)(entity_record_s *note, int store_product_id);
    entity_record_s *(*line_alloc)(conn_t conn);
    void (*add_line)(entity_record_s *note, entity_record_s *line);
    void (*set_receipt)(entity_record_s *note, inv_receipt_t receipt);
    // The ids of the source document's products, comma-separated; null when
    // the draft holds no source document.
    const char *(*source_products)(entity_record_s *draft);
    // What the line's product adds to a new line (and its note); false when
    // the product cannot be read. Null: nothing.
    bool (*complete_line)(conn_t conn, entity_record_s *note, entity_record_s *line,
                          const char *product_id);
    // Whether the operation marked the line short of stock.
    bool (*short_of_stock)(entity_record_s *line);
    // Null: every user the operation accepts may try.
    bool (*may_save)(credentials_t credentials);
    // Truthy when the note was stored; save() treats any nonzero value as success and otherwise
    // reads `error`.
    int (*save)(entity_record_s *note, credentials_t credentials, Err *error);

    // Columns of the note; 0 where the type has none.
    int date, source, party, gift, consigned, text, vat, total, status, created_by;
    // The column numbers are used both to copy grid cells into a new note's lines and to read a
    // draft's or a stored note's lines back.
    struct {
        int store_product, product, name, quantity, price, cost, discount, vat, total, source;
    } line;
    // Written into the status column of every note that fill() builds.
    const char *status_created;

    const char *saved_document; // "<it> Grabada exitosamente"
    const char *text_title;     // the title of the note's text dialog
    const char *source_word;    // the source document in the reload question
    // Status text shown by drop_source().
    const char *nothing_left;
    const char *no_lines; // a save without lines
    // Shown in the error box only when may_save refuses; the credit note has no may_save, so its
    // null here is never shown.
    const char *role_refused;
};

namespace {

// Maximum text length passed to the note's text dialog.
constexpr int kTextLength = 255;
// Status text for every failed save; the credit note also uses it when the grid has no lines.
constexpr const char *kNotSaved = "No se pudo grabar";

// Every registry lookup in this file goes through the global application objects.
objects_t objects() {
    return get_global_app_objects();
}

// The database connection is the registry entry kept under connection_params_free.
conn_t connection() {
    return objects_get<&connection_params_free>(objects());
}

// A plain static_cast from the common record base, so it is correct only when the record really is
// a T; each table's lambdas cast only to their own note and line types.
template <typename T> T *as(entity_record_s *record) {
    return static_cast<T *>(record);
}

using credit_note_t = inv_credit_note_s;
using debit_note_t = inv_debit_note_s;
using product_ptr = entity_ptr<inv_product_s, inv_product_free>;
using user_ptr = entity_ptr<inv_user_s, inv_user_free>;
using record_ptr = entity_ptr<entity_record_s, entity_free>;

// A consigned product's line tells its supplier; the note then holds
// consigned goods, which the operation settles with that supplier.
bool complete_credit_note_line(conn_t conn, entity_record_s *note, entity_record_s *line,
                               const char *product_id) {
    // The product_ptr frees the product on every return path, including the early false.
    product_ptr product(inv_product_alloc(conn));
    if (!product || !inv_product_load(product.get(), product_id)) return false;
    const char *consigned = INV_PRODUCT_CONSIGNED(product.get());
    // A null or non-numeric consigned value counts as not consigned, because atoi gives 0 for it.
    if (consigned && std::atoi(consigned) != 0) {
        auto *credit_line = as<inv_credit_note_line_s>(line);
        inv_credit_note_line_set_transient_is_consigned(credit_line, 1);
        inv_credit_note_line_set_transient_supplier_id(credit_line,
                                                       INV_PRODUCT_SUPPLIER_ID(product.get()));
        // Set again for every consigned line; the note only needs to know that at least one is
        // there.
        inv_credit_note_set_transient_has_consigned_products(as<credit_note_t>(note));
    }
    return true;
}

} // namespace

// Credit note: a customer's return against a sale. It has a gift column but no consigned one, lets
// the operation alone decide who may save, completes consigned products' lines, and never reports
// lines short of stock, so mark_lines_short_of_stock() colours nothing for it.
const note_kind k_credit_note{
    .kept = []() -> entity_record_s * { return objects_get<&inv_credit_note_free>(objects()); },
    .keep =
        [](entity_record_s *note) {
            // The registry keeps the note under the credit note's release function, so `note` must
            // be owned by nobody else afterwards.
            objects_set<&inv_credit_note_free>(objects(), as<credit_note_t>(note));
        },
    .alloc = [](conn_t conn) -> entity_record_s * { return inv_credit_note_alloc(conn); },
    .load = [](entity_record_s *note,
               const char *id) { return inv_credit_note_load(as<credit_note_t>(note), id); },
    .lines_count =
        [](entity_record_s *note) {
            return inv_credit_note_get_lines_count(as<credit_note_t>(note));
        },
    .line_at = [](entity_record_s *note, int position) -> entity_record_s * {
        return inv_credit_note_get_line_by_position(as<credit_note_t>(note), position);
    },
    .line_of = [](entity_record_s *note, int store_product_id) -> entity_record_s * {
        // This lookup takes the id by address, so the lambda passes the address of its own
        // parameter copy.
        return inv_credit_note_get_line(as<credit_note_t>(note), &store_product_id);
    },
    .line_alloc = [](conn_t conn) -> entity_record_s * { return inv_credit_note_line_alloc(conn); },
    .add_line =
        [](entity_record_s *note, entity_record_s *line) {
            inv_credit_note_add_line(as<credit_note_t>(note), as<inv_credit_note_line_s>(line));
        },
    .set_receipt =
        [](entity_record_s *note, inv_receipt_t receipt) {
            inv_credit_note_set_receipt(as<credit_note_t>(note), receipt);
        },
    .source_products = [](entity_record_s *draft) -> const char * {
        // The draft's sale is transient data of the draft; without it the picker gets no product
        // restriction.
        inv_sale_t sale = inv_credit_note_get_transient_sale(as<credit_note_t>(draft));
        return sale ? inv_sale_get_transient_all_junction(sale) : nullptr;
    },
    .complete_line = complete_credit_note_line,
    .short_of_stock = [](entity_record_s *) { return false; },
    .may_save = nullptr,
    .save =
        [](entity_record_s *note, credentials_t credentials, Err *error) {
            return contr_devolution_save_devolution(as<credit_note_t>(note), credentials, error);
        },
    .date = credn_date,
    .source = credn_sale_source_document_id,
    .party = credn_customer_id,
    .gift = credn_gift,
    .consigned = 0,
    .text = credn_note,
    .vat = credn_derived_vat,
    .total = credn_derived_total,
    .status = credn_status,
    .created_by = credn_created_by,
    .line = {credn_line_store_product_detail_id, credn_line_product_id, credn_line_product_name,
             credn_line_product_quantity, credn_line_product_price, credn_line_product_cost,
             credn_line_item_discount, credn_line_derived_vat_payable, credn_line_derived_total,
             credn_line_sale_document_line_id},
    .status_created = DEVOLUTION_STATUS_CREATED,
    .saved_document = "Devolución",
    .text_title = "Venta:Nota",
    .source_word = LABEL_RETURNS_SALE,
    .nothing_left = LABEL_RETURNS_SALE_NOTHING_LEFT,
    .no_lines = kNotSaved,
    .role_refused = nullptr,
};

// Debit note: goods back to their supplier against a purchase. It has a consigned column but no
// gift one, checks the user's role before saving, adds nothing to lines, and reads the
// short-of-stock flag the operation leaves on each line.
const note_kind k_debit_note{
    .kept = []() -> entity_record_s * { return objects_get<&inv_debit_note_free>(objects()); },
    .keep =
        [](entity_record_s *note) {
            objects_set<&inv_debit_note_free>(objects(), as<debit_note_t>(note));
        },
    .alloc = [](conn_t conn) -> entity_record_s * { return inv_debit_note_alloc(conn); },
    .load = [](entity_record_s *note,
               const char *id) { return inv_debit_note_load(as<debit_note_t>(note), id); },
    .lines_count =
        [](entity_record_s *note) {
            return inv_debit_note_get_lines_count(as<debit_note_t>(note));
        },
    .line_at = [](entity_record_s *note, int position) -> entity_record_s * {
        return inv_debit_note_get_line_by_position(as<debit_note_t>(note), position);
    },
    .line_of = [](entity_record_s *note, int store_product_id) -> entity_record_s * {
        // Unlike the credit note, this lookup takes the id by value.
        return inv_debit_note_get_line(as<debit_note_t>(note), store_product_id);
    },
    .line_alloc = [](conn_t conn) -> entity_record_s * { return inv_debit_note_line_alloc(conn); },
    .add_line =
        [](entity_record_s *note, entity_record_s *line) {
            inv_debit_note_add_line(as<debit_note_t>(note), as<inv_debit_note_line_s>(line));
        },
    .set_receipt =
        [](entity_record_s *note, inv_receipt_t receipt) {
            inv_debit_note_set_receipt(as<debit_note_t>(note), receipt);
        },
    .source_products = [](entity_record_s *draft) -> const char * {
        inv_purchase_t purchase = inv_debit_note_get_transient_purchase(as<debit_note_t>(draft));
        return purchase ? inv_purchase_get_transient_all_junction(purchase) : nullptr;
    },
    .complete_line = nullptr,
    .short_of_stock =
        [](entity_record_s *line) {
            // Any nonzero low-stock flag marks the line as short of stock.
            return inv_debit_note_line_get_transient_low_stock_to_null(
                       as<inv_debit_note_line_s>(line)) != 0;
        },
    .may_save = contr_devolution_may_return_to_supplier,
    .save =
        [](entity_record_s *note, credentials_t credentials, Err *error) {
            return contr_devolution_save_return(as<debit_note_t>(note), credentials, error);
        },
    .date = debtn_date,
    .source = debtn_purchase_source_document_id,
    .party = debtn_supplier_id,
    .gift = 0,
    .consigned = debtn_consigned,
    .text = debtn_note,
    .vat = debtn_derived_vat,
    .total = debtn_derived_total,
    .status = debtn_status,
    .created_by = debtn_created_by,
    .line = {debtn_line_store_product_detail_id, debtn_line_product_id, debtn_line_product_name,
             debtn_line_product_quantity, debtn_line_product_price, debtn_line_product_cost,
             debtn_line_item_discount, debtn_line_derived_vat_payable, debtn_line_derived_total,
             debtn_line_purchase_document_line_id},
    .status_created = RETURN_STATUS_CREATED,
    .saved_document = "Retorno a Prov.",
    .text_title = "Compra:Nota",
    .source_word = LABEL_RETURNS_PURCHASE,
    .nothing_left = LABEL_RETURNS_PURCHASE_NOTHING_LEFT,
    .no_lines = "La Retorno a Prov. no tiene articulos",
    .role_refused = LABEL_RETURNS_SUPPLIER_ROLE_REFUSED,
};

// The VAT date is held by reference, so the window's string must outlive the form, and any change
// to it is seen by the next vat_rate(). The entry reaches back into this form through rest_of()
// and show_totals().
NoteForm::NoteForm(note_type type, const Widgets &widgets, const std::string &vat_date,
                   std::function<void()> reload)
    : m_type(type), m_kind(type == note_type::credit ? k_credit_note : k_debit_note),
      m_widgets(widgets), m_vat_date(vat_date), m_reload(std::move(reload)),
      m_entry(
          {widgets.grid, widgets.product, widgets.product_label, widgets.quantity, nullptr,
           widgets.status},
          [this](const std::string &store_product_id) { return rest_of(store_product_id); },
          [this] { show_totals(); }) {
    // The handlers are bound to `this`, which is why copying is deleted: a moved or copied form
    // would leave the buttons calling the old object.
    widgets.product_search->Bind(wxEVT_BUTTON, &NoteForm::on_pick_product, this);
    widgets.add->Bind(wxEVT_BUTTON, &NoteForm::on_add_line, this);
    widgets.clean->Bind(wxEVT_BUTTON, &NoteForm::on_clean, this);
    widgets.note_button->Bind(wxEVT_BUTTON, &NoteForm::on_edit_text, this);
}

// The rate is looked up on every call, so totals follow the VAT date the window holds at that
// moment, such as a source purchase's date once it is picked.
double NoteForm::vat_rate() const {
    return bizcfg_get_VAT(objects_get<&bizcfg_free>(objects()), m_vat_date.c_str());
}

void NoteForm::set_status(const wxString &text, int field) {
    m_widgets.status->SetStatusText(text, field);
}

// atoi turns an empty or non-numeric id into 0, which is then looked up like any other id.
entity_record_s *NoteForm::draft_line(const std::string &store_product_id) const {
    entity_record_s *draft = m_kind.kept();
    return draft ? m_kind.line_of(draft, std::atoi(store_product_id.c_str())) : nullptr;
}

// The quantity column of the draft's line holds what is still left to return; with no draft or no
// such line the answer is 0.
int NoteForm::rest_of(const std::string &store_product_id) const {
    entity_record_s *line = draft_line(store_product_id);
    return line ? sale_stock_quantity(entity_get_data(line, m_kind.line.quantity)) : 0;
}

// ---- A stored note -------------------------------------------------------------

void NoteForm::load_stored(const wxString &id) {
    // The form becomes read-only before the allocation, so it stays read-only even if no note can
    // be allocated.
    m_read_only = true;
    record_ptr note(m_kind.alloc(connection()));
    if (!note) return;
    m_kind.load(note.get(), id.utf8_string().c_str());
    // release() hands the record to the registry, so the record_ptr does not free it when it goes
    // out of scope.
    m_kind.keep(note.release());
}

void NoteForm::show_stored() {
    entity_record_s *note = m_kind.kept();
    if (!note) return;
    m_widgets.date->ChangeValue(utf8(document_compact_date(entity_get_data(note, m_kind.date))));
    user_ptr creator(inv_user_alloc(connection()));
    const char *creator_id = entity_get_data(note, m_kind.created_by);
    // The creator goes into status field 1 only when the user record loads; otherwise that field
    // keeps whatever it showed.
    if (creator && creator_id && inv_user_load(creator.get(), creator_id))
        set_status(wxString::Format(wxString::FromUTF8(LABEL_SALE_CASHIER),
                                    utf8(inv_user_get_transient_full_name(creator.get()))),
                   1);
    // Kept so that on_edit_text() opens with the stored text.
    m_text = utf8(entity_get_data(note, m_kind.text));
    wxGrid *grid = m_widgets.grid;
    // Batching stops the grid from repainting after each appended row.
    grid->BeginBatch();
    for (int position = 1; position <= m_kind.lines_count(note); ++position) {
        entity_record_s *line = m_kind.line_at(note, position);
        const auto value = [line](int column) { return entity_get_data(line, column); };
        append_stored_note_line(grid, value(m_kind.line.name), value(m_kind.line.quantity),
                                value(m_kind.line.discount), value(m_kind.line.price),
                                value(m_kind.line.total));
    }
    grid->EndBatch();
    // Totals come from the grid rows just appended, not from the note's stored VAT and total
    // columns.
    show_totals();
}

void NoteForm::show_cashier() {
    set_status(
        wxString::Format(wxString::FromUTF8(LABEL_SALE_CASHIER),
                         utf8(credentials_get_user_fullname(objects_get_credentials(objects())))),
        1);
}

// ---- The source document -------------------------------------------------------

void NoteForm::take_source(const wxString &id) {
    // The entry is emptied first so that no product picked against the previous source document
    // can still be added.
    m_entry.clean();
    m_source = id;
    m_widgets.source->ChangeValue(id);
    // The search stays disabled while lines refer to this source document; drop_lines() and
    // clear() enable it again.
    m_widgets.source_search->Disable();
    set_status(wxEmptyString);
}

void NoteForm::drop_source() {
    m_entry.clean();
    m_source.clear();
    m_widgets.source->ChangeValue(wxEmptyString);
    // Shows the table's nothing_left text.
    set_status(wxString::FromUTF8(m_kind.nothing_left));
}

void NoteForm::drop_lines() {
    // Emptying the grid without recomputing would leave the old totals in their fields.
    clear_note_lines(m_widgets.grid);
    show_totals();
    m_widgets.source_search->Enable();
    m_widgets.source_search->SetFocus();
}

void NoteForm::show_reloaded() {
    // The label is formatted with the number of rows the entry dropped because they ask for more
    // than is now left.
    set_status(wxString::Format(wxString::FromUTF8(LABEL_RETURNS_RELOADED),
                                m_entry.drop_lines_beyond_rest()));
}

// ---- Lines and totals ----------------------------------------------------------

void NoteForm::on_pick_product(wxCommandEvent &event) {
    // Products can be picked only against a source document, so the user is sent to its search
    // first.
    if (m_source.IsEmpty()) {
        m_widgets.source_search->SetFocus();
        return;
    }
    entity_record_s *draft = m_kind.kept();
    const int store = bizcfg_get(objects_get<&bizcfg_free>(objects()), BIZCFG_STORE_ID);
    // The ids of the products already in the grid are written into this buffer, and `in_grid`
    // points into it, so it is freed only after the modal picker has closed.
    buffer_t ids = buffer_alloc(64);
    const char *in_grid =
        GetSelectedProductsIds(m_widgets.grid, Grid_Devolution_Product_Code_Hidden_Column, ids);
    ProductsDlg picker(m_widgets.window, wxID_ANY, "Listado de Productos", wxDefaultPosition,
                       wxDefaultSize, wxDEFAULT_DIALOG_STYLE, nullptr, in_grid, store,
                       draft ? m_kind.source_products(draft) : nullptr, invFRM_PRODUCTS_ALL);
    // A selected code of 0 counts as nothing picked, even when the dialog closes with OK.
    const bool chosen = picker.ShowModal() == wxID_OK && picker.GetSelectedCode() != 0;
    buffer_free(ids);
    // choose() gets only the store and product ids, so it runs after the buffer is freed.
    if (chosen) choose(store, picker.GetSelectedCode());
    event.Skip();
}

void NoteForm::choose(int store_id, int product_id) {
    // The product is loaded for this store with a price argument of 0.0; the line's amounts come
    // from the draft later, in on_add_line().
    const sale_product_choice product = sale_load_product_choice(
        connection(), std::to_string(store_id).c_str(), std::to_string(product_id).c_str(), 0.0);
    // The refusal depends on the note type, on whether the product has a store record, on what is
    // left of it to return and on its stock in front shop and back room together.
    const char *refusal = return_pick_refusal(m_type, !product.store_product_id.empty(),
                                              rest_of(product.store_product_id),
                                              product.frontshop + product.backroom);
    // On refusal the entry is emptied so the refused product cannot be added, and the status says
    // why.
    if (refusal) {
        m_entry.clean();
        set_status(wxString::FromUTF8(refusal));
        return;
    }
    m_entry.choose(product.product_id, product.store_product_id, wxString::FromUTF8(product.name),
                   wxString::FromUTF8(product.description));
}

void NoteForm::on_add_line(wxCommandEvent &event) {
    if (!m_entry.check_line()) return;
    // Without a draft line for the entered store product nothing is added and nothing is shown.
    entity_record_s *line = draft_line(m_entry.store_product_code());
    if (!line) return;
    const auto value = [line](int column) { return entity_get_data(line, column); };
    // Price, discount and cost come from the draft's line, not from the product record; only the
    // quantity comes from the entry.
    m_entry.add_line(return_compute_line(m_entry.quantity(), value(m_kind.line.price),
                                         value(m_kind.line.discount), value(m_kind.line.cost),
                                         vat_rate()));
    // The status then reports the grid's row count and the total units that show_totals() returns.
    const int units = show_totals();
    set_status(wxString::Format(wxString::FromUTF8(LABEL_SALE_ROWS_UNITS),
                                m_widgets.grid->GetNumberRows(), units));
    event.Skip();
}

void NoteForm::on_clean(wxCommandEvent &event) {
    m_entry.clean();
    m_widgets.product->SetFocus();
    event.Skip();
}

int NoteForm::show_totals() {
    // Every grid row is counted; the result holds amounts in cents and the total units.
    const sale_totals totals =
        sale_compute_totals(note_lines_for_totals(m_widgets.grid), vat_rate());
    const auto show = [](wxTextCtrl *field, long long cents) {
        // A null field is skipped, so a window shows only the totals it passed in Totals.
        if (field) field->ChangeValue(money_text(cents));
    };
    const Totals &fields = m_widgets.totals;
    show(fields.total, totals.total);
    show(fields.vat, totals.vat);
    show(fields.subtotal, totals.subtotal);
    show(fields.discount, totals.discount);
    show(fields.neto, totals.neto);
    return totals.units;
}

void NoteForm::on_edit_text(wxCommandEvent &event) {
    MTextArea note(m_widgets.window, wxID_ANY, wxString::FromUTF8(m_kind.text_title), m_text,
                   kTextLength, wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE);
    // Without the OK button a stored note's text cannot be changed.
    if (m_read_only) note.HideOkButton();
    // Only OK replaces the kept text; cancelling keeps the previous one.
    if (note.ShowModal() == wxID_OK) m_text = note.GetValue();
    event.Skip();
}

// ---- Saving --------------------------------------------------------------------

bool NoteForm::fill(entity_record_s *note, const note_party &party) {
    conn_t conn = connection();
    entity_record_s *draft = m_kind.kept();
    const auto set = [note](int column, const wxString &value) {
        entity_set_data(note, column, value.utf8_string().c_str());
    };
    // Marks the note as new, so the save inserts it rather than updating a stored note.
    entity_set_new_instance(note);
    set(m_kind.date, m_widgets.date->GetValue());
    // The source document id is copied from the draft; with no draft the column is set from a null
    // pointer.
    entity_set_data(note, m_kind.source, draft ? entity_get_data(draft, m_kind.source) : nullptr);
    set(m_kind.text, m_text);
    // Only kinds that have these columns get them; a consigned debit note is always saved with 0
    // here.
    if (m_kind.gift) set(m_kind.gift, party.gift ? "1" : "0");
    if (m_kind.consigned) set(m_kind.consigned, "0");
    // Trailing whitespace is stripped, and an empty id leaves the party column unset, which is how
    // a credit note goes to no customer.
    const wxString party_id = party.id.Strip(wxString::trailing);
    if (!party_id.IsEmpty()) set(m_kind.party, party_id);
    set(m_kind.vat, m_widgets.totals.vat->GetValue());
    set(m_kind.total, m_widgets.totals.total->GetValue());
    entity_set_data(note, m_kind.status, m_kind.status_created);
    // Each grid row becomes one line of the new note, in grid order.
    for (int row = 0; row < m_widgets.grid->GetNumberRows(); ++row) {
        const auto cell = [this, row](int column) {
            return note_cell(m_widgets.grid, row, column);
        };
        const std::string store_product = cell(Grid_Devolution_Store_Product_Code_Hidden_Column);
        const std::string product = cell(Grid_Devolution_Product_Code_Hidden_Column);
        // The draft's line supplies the link to the source document's line; a row without one
        // fails the whole fill.
        entity_record_s *source = draft_line(store_product);
        record_ptr line(m_kind.line_alloc(conn));
        // Returning here leaves a partly filled note, which the caller's record_ptr frees; this
        // line is freed by its own record_ptr.
        if (!line || !source) return false;
        const auto set_line = [&line](int column, const std::string &value) {
            entity_set_data(line.get(), column, value.c_str());
        };
        set_line(m_kind.line.store_product, store_product);
        set_line(m_kind.line.product, product);
        set_line(m_kind.line.name, cell(Grid_Devolution_Product_Column));
        set_line(m_kind.line.quantity, cell(Grid_Devolution_Quantity_Column));
        set_line(m_kind.line.price, cell(Grid_Devolution_Price_Column));
        set_line(m_kind.line.cost, cell(Grid_Devolution_Product_Cost_Hidden_Column));
        set_line(m_kind.line.discount, cell(Grid_Devolution_Unit_Discount_Amount_Column));
        set_line(m_kind.line.vat, cell(Grid_Devolution_Line_VAT_Hidden_Column));
        set_line(m_kind.line.total, cell(Grid_Devolution_Line_Amount_Column));
        entity_set_data(line.get(), m_kind.line.source,
                        entity_get_data(source, m_kind.line.source));
        // The debit note has no complete_line, so its lines are taken from the grid as they are.
        if (m_kind.complete_line && !m_kind.complete_line(conn, note, line.get(), product.c_str()))
            return false;
        // The note takes ownership of the line, hence release().
        m_kind.add_line(note, line.release());
    }
    // Every note gets a receipt with two freshly allocated payments, set after all lines are
    // added.
    inv_receipt_t receipt = inv_receipt_alloc(conn);
    if (!receipt) return false;
    inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
    inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
    m_kind.set_receipt(note, receipt);
    return true;
}

// Checks run in order: the role, then an empty grid, then building and saving; the first two only
// set the status and keep everything typed.
bool NoteForm::save(const note_party &party) {
    credentials_t credentials = objects_get_credentials(objects());
    // A null may_save lets every user through to the operation.
    if (m_kind.may_save && !m_kind.may_save(credentials)) {
        set_status(kNotSaved);
        show_error_box(m_widgets.window, m_kind.role_refused);
        return false;
    }
    if (m_widgets.grid->GetNumberRows() == 0) {
        set_status(wxString::FromUTF8(m_kind.no_lines));
        return false;
    }
    // A new note is built for each attempt; the draft in the registry is not the note that is
    // saved.
    record_ptr note(m_kind.alloc(connection()));
    Err error = errNone;
    // When allocation or fill() fails, `error` stays errNone, so only the status reports the
    // failure.
    if (note && fill(note.get(), party) && m_kind.save(note.get(), credentials, &error)) {
        clear();
        set_status(wxString::Format(wxString::FromUTF8("%s Grabada exitosamente"),
                                    wxString::FromUTF8(m_kind.saved_document)));
        return true;
    }
    if (error != errNone) {
        // The refused note is still alive here, so its lines' stock flags can be read before it is
        // freed.
        if (error == contrReturnErrNotEnoughStock) mark_lines_short_of_stock(note.get());
        // Shown once the button's event is over: the error box and the
        // question are modal.
        m_widgets.window->CallAfter([this, error] { on_refused(error); });
    }
    set_status(kNotSaved);
    return false;
}

void NoteForm::mark_lines_short_of_stock(entity_record_s *note) {
    wxGrid *grid = m_widgets.grid;
    grid->BeginBatch();
    // Rows are matched to the refused note's lines by the store product id in their hidden column.
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        entity_record_s *line = m_kind.line_of(
            note,
            std::atoi(
                note_cell(grid, row, Grid_Devolution_Store_Product_Code_Hidden_Column).c_str()));
        // Earlier red cells are not reset, so a row stays red until it is cleared from the grid.
        if (line && m_kind.short_of_stock(line))
            grid->SetCellBackgroundColour(row, Grid_Devolution_Quantity_Column, *wxRED);
    }
    grid->EndBatch();
    // Forces the repaint so the new colours show at once after the batch.
    grid->ForceRefresh();
}

void NoteForm::on_refused(Err error) {
    // Shows the operation's last error before any reload question, so the user sees why before
    // being asked.
    show_last_error(nullptr);
    // The reload is offered only with a source document and only for errors that
    // return_refusal_offers_reload() accepts.
    if (m_source.IsEmpty() || !return_refusal_offers_reload(error)) return;
    const wxString question = wxString::Format(wxString::FromUTF8(LABEL_RETURNS_RELOAD_QUESTION),
                                               wxString::FromUTF8(m_kind.source_word), m_source);
    if (wxMessageBox(question, wxString::FromUTF8(LABEL_RETURNS_RELOAD_CAPTION),
                     wxYES_NO | wxICON_QUESTION, m_widgets.window) == wxYES)
        m_reload();
}

// Empties the form after a successful save; the date and the read-only flag stay as they were.
void NoteForm::clear() {
    m_entry.clean();
    clear_note_lines(m_widgets.grid);
    show_totals();
    m_text.clear();
    m_source.clear();
    m_widgets.source->ChangeValue(wxEmptyString);
    m_widgets.source_search->Enable();
    m_widgets.source_search->SetFocus();
}
