/*
 * Runs the window in which a new purchase or consignment fill-up is entered, or a saved one is
 * shown and, for a purchase, annulled. The constructor loads a saved document into the shared
 * registry m_app_objects. Settings then lays the window out, fills the grid and, for new documents
 * only, binds the key and focus handlers. Entry flows from a supplier, taken into the registry by
 * take_supplier, to a product, whose store data MinimalStockHelper puts into the line fields, to
 * AddPurchaseLine, which appends a grid row. From then on the grid is the only store of lines, and
 * the totals and the save read them back from it. Errors are posted to the window as
 * TendaluxEventError and shown by OnShowError once the current handler has returned.
 */
#include "purchases/PurchaseFrm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "entities/app_object_macros.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_supplier.h"
#include "entities/record/entity_ptr.h"
#include "foundation/config/properties.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "masterdata/SuppliersDlg.h"
#include "operations/consignment/contr_consign.h"
#include "operations/document_dates.h"
#include "operations/purchases/contr_purchase.h"
#include "operations/purchases/purchase_annulment.h"
#include "purchases/purchase_debit_note_rules.h"
#include "purchases/purchase_debit_notes.h"
#include "purchases/purchase_document_rules.h"
#include "purchases/purchase_labels.h"
#include "purchases/purchase_lines.h"
#include "purchases/purchase_payment.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/fit_to_texts.h"
#include "widgets/inventory_labels.h"
#include "widgets/window_texts.h"
#include "window_services/document_window.h"
#include "window_services/menu_helpers.h"

namespace {

// Private event type for error reports: the number travels as the event's string, and wxPostEvent
// queues the event, so the message box opens after the handler that posted it has finished.
wxDEFINE_EVENT(TendaluxEventError, wxCommandEvent);

// The error number the window posts itself when its saved document did not load.
constexpr int kNotLoaded = -1;
// Names shown on labels are cut to this many characters, and a blank label is this many spaces so
// that the layout reserves its width.
constexpr size_t kShownNameLength = 20;
// Longest purchase note the MTextArea accepts.
constexpr int kNoteLength = 255;

std::string trimmed(const wxString &text) {
    // Trim(true) strips only trailing whitespace, and it works on a copy so the caller's string is
    // untouched.
    wxString copy = text;
    return copy.Trim(true).utf8_string();
}

bool property_is_true(objects_t registry, const char *key) {
    const char *value = properties_list_get(objects_get<&properties_list_free>(registry), key);
    // A missing key is false; otherwise only the first four characters are compared, so "true" and
    // "trueish" both count while "True" does not.
    return value && std::strncmp(value, "true", 4) == 0;
}

// YYYY-MM-DD of eight typed digits; empty when they are not eight digits.
std::string dashed_date(const std::string &digits) {
    // The helper's result is owned here: it is copied into a std::string and released with
    // std::free, and a null result gives an empty string.
    char *converted = bizcfg_convert_transaction_date_helper(digits.c_str());
    std::string dashed = converted ? converted : "";
    std::free(converted);
    return dashed;
}

// Today on this machine's clock as YYYY-MM-DD.
std::string local_today_iso() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r converts to local time into the caller's struct; the 11 bytes hold the ten
    // characters of YYYY-MM-DD plus the terminator.
    localtime_r(&now, &local);
    char text[11];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

using purchase_ptr = entity_ptr<inv_purchase_s, inv_purchase_free>;
using consigning_ptr = entity_ptr<inv_consigning_s, inv_consigning_free>;
using supplier_ptr = entity_ptr<inv_supplier_s, inv_supplier_free>;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(PurchaseFrm, PurchaseFrmDsgn)
    EVT_SIZE(PurchaseFrm::OnResize)
    EVT_BUTTON(wxID_ADD_PURCHASE_LINE, PurchaseFrm::AddPurchaseLine)
    EVT_BUTTON(wxID_CANCEL, PurchaseFrm::OnCancel)
    EVT_BUTTON(wxID_SAVE, PurchaseFrm::OnSave)
    EVT_BUTTON(wxID_CLEAN_FORM, PurchaseFrm::OnClean)
    EVT_BUTTON(wxID_SEARCH_SUPPLIERS, PurchaseFrm::OnPressSuppliers)
    EVT_BUTTON(wxID_SEARCH_PRODUCTS, PurchaseFrm::OnPressProducts)
    EVT_BUTTON(wxID_SEARCH_DEBIT_NOTE, PurchaseFrm::OnPressToPickReverseDebitNotes)
    EVT_BUTTON(wxID_SHOW_REVERSED_DEBIT_NOTE, PurchaseFrm::OnPressShowAppliedDebitNotes)
    EVT_BUTTON(wxID_SHOW_ISSUEED_DEBIT_NOTE, PurchaseFrm::OnPressShowGeneratedDebitNotes)
    EVT_BUTTON(wxID_PRODUCT_DETAIL_INPUT, PurchaseFrm::OnPressProductDetailAdditionalInfo)
    EVT_BUTTON(wxID_PURCHASE_NOTE, PurchaseFrm::OnPressPurchaseNote)
    EVT_COMMAND(wxID_ANY, TendaluxEventError, PurchaseFrm::OnShowError)
    EVT_SHOW(PurchaseFrm::OnShow)
    EVT_CLOSE(PurchaseFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

PurchaseFrm *new_purchase_window(const wxString &purchase_id) {
    // An empty id means a new purchase; any other id opens that saved purchase under a title that
    // includes the id. Consignment windows are not made here, since the last argument is false.
    const wxString title = purchase_id.IsEmpty()
                               ? utf8(LABEL_PURCHASE_TITLE_NEW)
                               : format_utf8(LABEL_PURCHASE_TITLE_VIEW, purchase_id);
    return new PurchaseFrm(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(700, 600),
                           wxDEFAULT_FRAME_STYLE, purchase_id, false);
}

PurchaseFrm::PurchaseFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style, const wxString &document_id,
                         bool is_consignment)
    : PurchaseFrmDsgn(parent, id, title, pos, size, style), m_entity_is_new(document_id.IsEmpty()),
      m_entity_code(document_id), m_is_consigne_frame(is_consignment),
      m_supplier_search(get_global_app_objects()),
      m_product_field(get_global_app_objects(), txtProduct),
      m_app_objects(get_global_app_objects()),
      m_dates(this, {txtDate, txtEmitedDate, txtReceptionDate, txtDueDate},
              {.accepted =
                   [this](wxTextCtrl *box) {
                       // Only the document date is kept as YYYY-MM-DD: that value picks the VAT
                       // rate for vat_basis_points and is the date document_on_screen writes. The
                       // other three boxes are checked but not stored here.
                       if (box != txtDate) return;
                       if (const std::string iso = dashed_date(text_of(txtDate)); !iso.empty())
                           m_date_dashes_str_value = iso;
                   },
               .ready =
                   [this](wxTextCtrl *box) {
                       // One remembered value serves all four boxes: a box is checked only when
                       // its text differs from the last text checked, so leaving a box unchanged,
                       // or moving to a box with the same text, asks for no new check.
                       if (box->GetValue() == m_previousDate) return false;
                       m_previousDate = box->GetValue();
                       return true;
                   }}) {
    lblDebitNoteInfo->SetLabel(wxEmptyString);
    // Read once; it decides whether a new purchase shows the debit note controls and whether
    // OnSave may pay it on delivery.
    m_is_cash_on_delivery = property_is_true(m_app_objects, "cash_on_delivery");
    if (!m_entity_is_new) {
        conn_t conn = objects_get<&connection_params_free>(m_app_objects);
        const std::string code = m_entity_code.utf8_string();
        if (!m_is_consigne_frame) {
            // On a successful load the purchase goes into the registry, where stored_purchase
            // finds it; on failure nothing is stored, and Settings ends by reporting the document
            // as not loaded.
            if (inv_purchase_t purchase = purchase_load_saved(conn, code)) {
                objects_set<&inv_purchase_free>(m_app_objects, purchase);
                const auto applied = purchase_applied_debit_notes_sum(purchase);
                // A purchase that applied debit notes shows their sum on the label, which later
                // enables btnDNDetails.
                if (applied) lblDebitNoteInfo->SetLabel(utf8(*applied));
            }
        } else if (inv_consigning_t fill_up = fill_up_load_saved(conn, code)) {
            objects_set<&inv_consigning_free>(m_app_objects, fill_up);
        }
    }
    // Runs after the load because set_labels and do_load_data read the loaded document from the
    // registry.
    Settings();
}

PurchaseFrm::~PurchaseFrm() {
    // The last product code is overwritten with NUL characters before the string is destroyed, as
    // it is everywhere else the code is dropped.
    std::fill(m_last_added_product_code.begin(), m_last_added_product_code.end(), '\0');
    // A new document took its supplier into the registry through take_supplier; that entry is
    // removed here.
    if (m_entity_is_new) objects_delete(m_app_objects, &inv_supplier_free);
}

inv_purchase_t PurchaseFrm::stored_purchase() const {
    // Null for new documents and for the other kind of document, so the registry is read only
    // where the constructor may have stored a purchase; stored_fill_up mirrors this for fill-ups.
    return m_entity_is_new || m_is_consigne_frame ? nullptr
                                                  : objects_get<&inv_purchase_free>(m_app_objects);
}

inv_consigning_t PurchaseFrm::stored_fill_up() const {
    return m_entity_is_new || !m_is_consigne_frame
               ? nullptr
               : objects_get<&inv_consigning_free>(m_app_objects);
}

const char *PurchaseFrm::document_label() const {
    return m_is_consigne_frame ? LABEL_FILL_UP_DOCUMENT : LABEL_PURCHASE_DOCUMENT;
}

int PurchaseFrm::vat_basis_points() const {
    // The rate is the one the business settings give for the document date last accepted or
    // validated, turned into basis points.
    return purchase_rate_basis_points(
        bizcfg_get_VAT(objects_get<&bizcfg_free>(m_app_objects), m_date_dashes_str_value.c_str()));
}

std::string PurchaseFrm::user_store_id() const {
    const char *store = credentials_get_user_store_id(objects_get_credentials(m_app_objects));
    // A user without a store id gives an empty string.
    return store ? store : "";
}

void PurchaseFrm::set_status(const wxString &text, int field) {
    statusbar->SetStatusText(text, field);
}

// ---- Construction ----------------------------------------------------------

void PurchaseFrm::Settings() {
    // The order matters: validators are set after the properties, the grid columns exist before
    // do_load_data adds rows, and do_layout runs once the rows are in, so the sizes account for
    // them.
    set_properties();
    set_after_properties_hook();
    set_labels();
    SetUpGrid();
    if (!m_entity_is_new) do_load_data(m_entity_code);
    do_layout();

    // Only new documents get the entry handlers; a saved document's fields get no searches, focus
    // labels or grid key handling.
    if (m_entity_is_new) {
        txtSupplier->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtSupplier, this);
        txtProduct->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtProduct, this);
        grid->Bind(wxEVT_KEY_DOWN, &PurchaseFrm::OnKeyDownGrid, this);
        grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &PurchaseFrm::OnCellRightClick, this);
        for (wxTextCtrl *field : {txtQuantity, txtQuantityStore, txtQuantityTend, txtMinimalStock,
                                  txtCost, txtDiscount, txtPrice})
            field->Bind(wxEVT_SET_FOCUS, &PurchaseFrm::OnFocusLineEntry, this);
        bind_quantity_split(txtQuantity, txtQuantityStore, txtQuantityTend);
        txtCost->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtCost, this);
        txtDiscount->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtCost, this);
        txtPrice->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtPrice, this);
        txtDate->SetBackgroundColour(*wxRED);
    } else {
        apply_annulment_rule();
    }

    show_read_only({txtNeto, txtVAT, txtTotal, txtQuantityTend});
    txtMinimalStock->SetEditable(false);
    txtDate->SetFocus();
    btnTip->Hide();
    // Fill-ups never show the debit note controls; new purchases show them only when cash on
    // delivery is on, since OnSave applies picked notes only when paying on delivery.
    if (m_is_consigne_frame) hide_debit_note_controls(*this);
    if (!m_entity_is_new) {
        show_lines_only(*this);
        // btnDNDetails is usable only when the constructor put an applied debit note sum on the
        // label.
        btnDNDetails->Enable(!lblDebitNoteInfo->GetLabel().Strip(wxString::trailing).IsEmpty());
    } else if (!m_is_cash_on_delivery) {
        hide_debit_note_controls(*this);
    }
    panel->Layout();
    // Fit runs after the panel's layout, so the frame takes its size from the laid-out controls.
    Fit();
    // The price suggestion is the longest line the status bar shows.
    fit_to_texts(this, {wxString::Format(utf8(LABEL_PURCHASE_SUGGESTION), "9999.99", "9999.99",
                                         "9999.99", "9999.99")});
    // Checked last, once the window is built: a saved document that did not load gets the
    // not-loaded status, loses its save button and posts kNotLoaded for an error box.
    if (!m_entity_is_new && !stored_purchase() && !stored_fill_up()) show_not_loaded();
}

void PurchaseFrm::set_after_properties_hook() {
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    const char *business = bizcfg_get_transaction_date_iso_dashes(settings);
    const std::string today = local_today_iso();
    struct date_field {
        wxTextCtrl *field;
        bool empty_allowed;
        const char *lower;
        const char *higher;
    };
    // Bounds: the document date no later than today on this machine; the emitted and reception
    // dates no later than the business transaction date; the due date not earlier than that date,
    // and the only one allowed to be empty.
    const date_field fields[] = {{txtDate, false, nullptr, today.c_str()},
                                 {txtEmitedDate, false, nullptr, business},
                                 {txtReceptionDate, false, nullptr, business},
                                 {txtDueDate, true, business, nullptr}};
    int position = 0;
    for (const date_field &date : fields) {
        // Each validator is bound to its own buffer in m_date_buffers, taken in the same order as
        // the fields.
        CustomDateValidator validator(m_date_buffers[position++]);
        validator.SetCouldHaveEmptyValue(date.empty_allowed);
        if (date.lower) validator.SetLowerBoundDate(date.lower);
        if (date.higher) validator.SetHigherBoundDate(date.higher);
        date.field->SetValidator(validator);
        // Eight characters: the dates are typed as digits without separators, the form dashed_date
        // expects.
        date.field->SetMaxLength(8);
    }
    // InitDialog sends the init-dialog event, whose default handling transfers the validators'
    // data into their controls.
    panel->InitDialog();
}

void PurchaseFrm::set_labels() {
    btnAdditionalDetails->SetLabel(utf8(LABEL_NOTE));
    btnAdd->SetLabel(utf8(LABEL_PURCHASE_ADD));
    lblInvoiceNumber->SetLabel(utf8(LABEL_PURCHASE_INVOICE_NUMBER));
    // Twenty spaces reserve the label's width until a supplier name replaces them.
    lblSupplierName->SetLabel(wxString(' ', kShownNameLength));
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    if (m_entity_is_new) {
        lblDebitNoteInfo->SetLabel(lblSupplierName->GetLabel());
        if (!m_is_consigne_frame) {
            const wxString business = utf8(bizcfg_get_transaction_date(settings));
            // The document date gets only the first six characters of the business date, for the
            // user to finish; the other three dates get all of it. New fill-ups keep their dates
            // empty.
            txtDate->ChangeValue(business.Left(6));
            txtEmitedDate->ChangeValue(business);
            txtReceptionDate->ChangeValue(business);
            txtDueDate->ChangeValue(business);
        }
        set_status(format_utf8(LABEL_USER_CONNECTED, utf8(credentials_get_user_fullname(
                                                         objects_get_credentials(m_app_objects)))),
                   1);
        return;
    }
    // On a saved document the save button annuls; apply_annulment_rule decides whether it is shown
    // at all.
    btnSave->SetLabel(utf8(LABEL_PURCHASE_ANNUL));
    inv_purchase_t purchase = stored_purchase();
    inv_consigning_t fill_up = stored_fill_up();
    if (!purchase && !fill_up) return;
    const purchase_saved_header header =
        fill_up ? fill_up_saved_header_of(fill_up) : purchase_saved_header_of(purchase);
    txtDate->ChangeValue(utf8(document_compact_date(header.date.c_str())));
    m_purchase_note = utf8(header.note);
    if (purchase) {
        txtInvoiceNumber->ChangeValue(utf8(header.invoice));
        txtEmitedDate->ChangeValue(utf8(document_compact_date(header.emitted.c_str())));
        txtReceptionDate->ChangeValue(utf8(document_compact_date(header.received.c_str())));
        txtDueDate->ChangeValue(utf8(document_compact_date(header.due.c_str())));
        if (header.issued_debit_notes) btnDNDocs->Show();
    }
    if (header.supplier_name)
        lblSupplierName->SetLabel(utf8(*header.supplier_name).Left(kShownNameLength));
    if (header.creator_name)
        set_status(format_utf8(LABEL_USER_CONNECTED, utf8(*header.creator_name)), 1);
}

bool PurchaseFrm::annulment_allowed() {
    if (m_is_consigne_frame) return false; // a fill-up is never annulled
    // Annulment depends on the stored purchase, the user's credentials, the business transaction
    // date and today's local date; any answer other than allowed refuses.
    return contr_purchase_annulment_check(
               stored_purchase(), objects_get_credentials(m_app_objects),
               bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects)),
               document_local_today()) == purchase_annulment::allowed;
}

void PurchaseFrm::apply_annulment_rule() {
    btnSave->Show(annulment_allowed());
}

wxString PurchaseFrm::not_loaded_text() const {
    return wxString::Format(utf8(LABEL_PURCHASE_NOT_LOADED), utf8(document_label()), m_entity_code);
}

void PurchaseFrm::show_not_loaded() {
    set_status(not_loaded_text());
    btnSave->Hide();
    // The posted number makes OnShowError show not_loaded_text in an error box, the same text the
    // status shows.
    post_error(kNotLoaded);
}

void PurchaseFrm::SetUpGrid() {
    set_up_purchase_grid(grid);
    // Each column's title is set from its label as listed by purchase_grid_columns.
    for (const purchase_grid_column &column : purchase_grid_columns())
        grid->SetColLabelValue(column.column, title_from_label(column.label));
}

void PurchaseFrm::show_row(const purchase_row_cells &cells) {
    const int row = append_purchase_row(grid);
    for (const auto &[column, text] : cells)
        grid->SetCellValue(row, column, utf8(text));
}

// ---- Loading a saved document ----------------------------------------------

void PurchaseFrm::do_load_data(const wxString &) {
    inv_purchase_t purchase = stored_purchase();
    inv_consigning_t fill_up = stored_fill_up();
    if (!purchase && !fill_up) return;
    grid->BeginBatch();
    for (const purchase_row_cells &row :
         purchase ? purchase_stored_rows(purchase) : fill_up_stored_rows(fill_up))
        show_row(row);
    grid->EndBatch();
    CalculatePurchaseTotals();
}

void PurchaseFrm::OnShow(wxShowEvent &event) {
    // A product just created from OnPressProducts reports its id through SetLastInsertedEntityID;
    // when this window shows again, that product is loaded into the entry fields and the id is
    // consumed, so it is shown only once.
    if (!m_last_added_product_code.empty()) {
        m_product_field.show_picked(
            MinimalStockHelper(user_store_id().c_str(), m_last_added_product_code.c_str()));
        std::fill(m_last_added_product_code.begin(), m_last_added_product_code.end(), '\0');
        m_last_added_product_code.clear();
    }
    event.Skip();
}

void PurchaseFrm::SetLastInsertedEntityID(const char *id) {
    std::fill(m_last_added_product_code.begin(), m_last_added_product_code.end(), '\0');
    // A null id is stored as empty, which OnShow treats as nothing to show.
    m_last_added_product_code = id ? id : "";
}

// ---- Dates and the note ----------------------------------------------------

void PurchaseFrm::OnPressPurchaseNote(wxCommandEvent &event) {
    MTextArea note(this, wxID_ANY, format_utf8(LABEL_OPERATION_NOTE, utf8(LABEL_PURCHASE_DOCUMENT)),
                   m_purchase_note, kNoteLength, wxPoint(100, 100), wxSize(200, 200),
                   wxDEFAULT_DIALOG_STYLE);
    // A saved document's note can be read but not changed; only OK replaces m_purchase_note.
    if (!m_entity_is_new) note.HideOkButton();
    if (note.ShowModal() == wxID_OK) m_purchase_note = note.GetValue();
    event.Skip();
}

// ---- The supplier ------------------------------------------------------------

bool PurchaseFrm::supplier_locked() const {
    // Lines were searched against the current supplier, so the supplier stays fixed while the grid
    // has any row.
    return grid->GetNumberRows() > 0;
}

void PurchaseFrm::forget_picked_debit_notes() {
    drop_picked_debit_notes(m_app_objects);
    lblDebitNoteInfo->SetLabel(wxString(' ', kShownNameLength));
}

bool PurchaseFrm::take_supplier(const wxString &id) {
    supplier_ptr supplier(inv_supplier_alloc(objects_get<&connection_params_free>(m_app_objects)));
    // If allocation or loading fails, false is returned before anything changes, so the previous
    // supplier stays taken.
    if (!supplier || !inv_supplier_load(supplier.get(), id.utf8_string().c_str())) return false;
    // Debit notes picked belong to the supplier chosen before.
    if (id != m_supplier_code) forget_picked_debit_notes();
    m_supplier_code = id;
    const char *included = inv_supplier_get_data(supplier.get(), supp_flg_tax_inclusive_price);
    // A missing flag counts as false; otherwise any text whose leading integer is non-zero, such
    // as "1", means the supplier's prices include VAT.
    m_supplier_price_includes_VAT = included && std::atoi(included) != 0;
    // release hands the loaded supplier over to the registry.
    objects_set<&inv_supplier_free>(m_app_objects, supplier.release());
    return true;
}

wxString PurchaseFrm::taken_supplier_name() const {
    return utf8(
        inv_supplier_get_data(objects_get<&inv_supplier_free>(m_app_objects), supp_corporate_name));
}

void PurchaseFrm::OnKeyUpTxtSupplier(wxKeyEvent &event) {
    if (supplier_locked()) return; // no change of supplier while the grid has lines
    const int key = event.GetKeyCode();
    const wxString typed = txtSupplier->GetValue();
    // Clearing the field forgets the supplier, and the picked debit notes with it if one was
    // taken, and resets the remembered search text.
    if (typed.Strip(wxString::trailing).IsEmpty()) {
        if (!m_supplier_code.IsEmpty()) forget_picked_debit_notes();
        m_supplier_code.clear();
        lblSupplierName->SetLabel(utf8(LABEL_PURCHASE_NO_SUPPLIER));
        m_supplier_search.remember(wxEmptyString);
    }
    // reloads_on_key decides from the typed text and the key whether a new search runs; the text
    // searched is then remembered for the next comparison.
    if (m_supplier_search.reloads_on_key(typed, event)) {
        SearchUniqueSupplier();
        m_supplier_search.remember(txtSupplier->GetValue());
    }
    if (key == WXK_F3) {
        // F3 acts like the suppliers button; the synthesized event only serves as the argument.
        wxCommandEvent press(wxEVT_BUTTON, wxID_SEARCH_SUPPLIERS);
        OnPressSuppliers(press);
    }
    event.Skip();
}

void PurchaseFrm::SearchUniqueSupplier() {
    const std::string search = m_supplier_search.query_text(txtSupplier->GetValue());
    const purchase_match match =
        purchase_find_supplier(objects_get<&connection_params_free>(m_app_objects),
                               search.empty() ? nullptr : search.c_str());
    // A match comes back as an id; without one, or when its load fails, the supplier is dropped
    // and the status bar shows match.count, for example 3 when three suppliers fit the text.
    if (!match.id.empty() && take_supplier(utf8(match.id))) {
        lblSupplierName->SetLabel(taken_supplier_name().Left(kShownNameLength));
        set_status(wxEmptyString);
        return;
    }
    if (!m_supplier_code.IsEmpty()) forget_picked_debit_notes();
    m_supplier_code.clear();
    set_status(wxString::Format(utf8(LABEL_PURCHASE_OCCURRENCES), match.count));
    lblSupplierName->SetLabel(utf8(LABEL_PURCHASE_NO_SUPPLIER));
}

void PurchaseFrm::OnPressSuppliers(wxCommandEvent &event) {
    // The picker opens only for new documents whose grid is still empty.
    if (supplier_locked() || !m_entity_is_new) return;
    SuppliersDlg picker(this, wxID_ANY, utf8(LABEL_PURCHASE_SUPPLIERS_LIST), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE, invFRM_SUPPLIERS_ALL);
    if (picker.ShowModal() == wxID_OK && !picker.GetSelectedCode().IsEmpty() &&
        take_supplier(picker.GetSelectedCode())) {
        txtSupplier->ChangeValue(taken_supplier_name());
        m_supplier_search.remember(txtSupplier->GetValue());
        lblSupplierName->SetLabel(txtSupplier->GetValue().Left(kShownNameLength));
        set_status(wxEmptyString);
    }
    event.Skip();
}

// ---- The product and the line entry ------------------------------------------

void PurchaseFrm::OnKeyUpTxtProduct(wxKeyEvent &event) {
    const int key = event.GetKeyCode();
    if (m_product_field.is_empty()) forget_product();
    const bool erasing = key == WXK_BACK || key == WXK_DELETE;
    // Without a supplier, the product search runs only for Backspace or Delete; searches_on makes
    // the final decision from the event.
    if ((!m_supplier_code.IsEmpty() || erasing) && m_product_field.searches_on(event))
        SearchUniqueProduct();
    if (key == WXK_F3) {
        wxCommandEvent press(wxEVT_BUTTON, wxID_SEARCH_PRODUCTS);
        OnPressProducts(press);
    }
    event.Skip();
}

void PurchaseFrm::SearchUniqueProduct() {
    const std::string search = m_product_field.query_text();
    const purchase_match match =
        purchase_find_product(objects_get<&connection_params_free>(m_app_objects),
                              search.empty() ? nullptr : search.c_str(), m_is_consigne_frame,
                              m_supplier_code.utf8_string(), purchase_grid_product_ids(grid));
    if (!match.id.empty()) {
        set_status(wxEmptyString);
        m_product_field.show_found(MinimalStockHelper(user_store_id().c_str(), match.id.c_str()));
        return;
    }
    set_status(wxString::Format(utf8(LABEL_PURCHASE_OCCURRENCES), match.count));
    forget_product();
    m_product_field.show_no_match();
}

void PurchaseFrm::OnPressProducts(wxCommandEvent &event) {
    if (m_supplier_code.IsEmpty()) return;
    const purchase_product_pick pick = pick_purchase_product(
        this, utf8(LABEL_PURCHASE_PRODUCTS_LIST), m_supplier_code.utf8_string(),
        purchase_grid_product_ids(grid), m_is_consigne_frame);
    // A positive id is a product picked from the list; otherwise, pressing add opens the product
    // form for this supplier.
    if (pick.product_id > 0)
        m_product_field.show_picked(
            MinimalStockHelper(user_store_id().c_str(), std::to_string(pick.product_id).c_str()));
    else if (pick.add_pressed)
        // The product form tells the new id back (SetLastInsertedEntityID).
        open_new_purchase_product(this, this, utf8(LABEL_PURCHASE_NEW_PRODUCT), m_supplier_code,
                                  m_is_consigne_frame);
    event.Skip();
}

wxString PurchaseFrm::MinimalStockHelper(const char *store_id, const char *product_id) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // The code is set first and kept even when the product turns out to have no description, so
    // the line entry counts as having a product.
    m_product_code = utf8(product_id);
    m_selected_product_items.clear();
    if (const auto stored = purchase_load_store_product(conn, store_id, product_id)) {
        txtMinimalStock->ChangeValue(utf8(stored->reorder_level));
        // Entries Selected_Product_Cost and Selected_Product_Price of this pair are the last cost
        // and price; the cost and discount handler treats an empty list as a product never bought
        // into this store.
        m_selected_product_items = {money_text(stored->last_cost), money_text(stored->last_price)};
        m_discount_value = utf8(stored->discount_limit);
        txtCost->ChangeValue(m_selected_product_items[Selected_Product_Cost]);
        txtPrice->ChangeValue(m_selected_product_items[Selected_Product_Price]);
    } else {
        // New to this store: the user sets the reorder level of its store record.
        txtMinimalStock->SetEditable(true);
        m_discount_value.clear();
    }
    const auto names = purchase_describe_product(conn, product_id);
    // A product without names returns an empty string and leaves the shown name and m_product_name
    // as they were.
    if (!names) return wxEmptyString;
    m_product_name = utf8(names->description);
    lblProductName->SetLabel(m_product_name.Left(kShownNameLength));
    return utf8(names->name);
}

void PurchaseFrm::OnFocusLineEntry(wxFocusEvent &event) {
    // The focus a refusal moved here leaves the refusal's message standing.
    const bool refused = m_keep_refusal;
    // The flag is cleared on every focus, so only the first focus after a refusal keeps its
    // message.
    m_keep_refusal = false;
    if (event.GetEventObject() == txtPrice && !refused) set_status(wxEmptyString);
    if (auto *field = dynamic_cast<wxWindow *>(event.GetEventObject()))
        main_inputs_sizer->GetStaticBox()->SetLabel(field->GetToolTipText());
    event.Skip();
}

void PurchaseFrm::OnKeyUpTxtCost(wxKeyEvent &event) {
    // Skip is called before the early returns, so every exit lets the key go on to default
    // handling.
    event.Skip();
    if (m_product_code.IsEmpty() || txtCost->IsEmpty() || txtDiscount->IsEmpty()) return;
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    // The margin comes from the business transaction date, while the VAT rate comes from the
    // document date.
    const int margin = purchase_rate_basis_points(
        bizcfg_get_GPM(settings, bizcfg_get_transaction_date_iso_dashes(settings)));
    const bool known = !m_selected_product_items.empty();
    // A product new to this store shows 0 as its last cost and price, and gives the suggestion no
    // last cost.
    const wxString last_cost = known ? m_selected_product_items[Selected_Product_Cost] : "0";
    const wxString last_price = known ? m_selected_product_items[Selected_Product_Price] : "0";
    const purchase_price_suggestion suggestion = purchase_suggest_price(
        purchase_leading_cents(text_of(txtCost).c_str()), m_supplier_price_includes_VAT,
        vat_basis_points(), purchase_leading_cents(text_of(txtDiscount).c_str()), margin,
        known ? std::optional<long long>(purchase_leading_cents(last_cost.utf8_string().c_str()))
              : std::nullopt);
    // A price is written only when the suggestion has one; the status line shows both net figures
    // next to the last cost and price.
    if (suggestion.price) txtPrice->ChangeValue(money_text(*suggestion.price));
    set_status(wxString::Format(utf8(LABEL_PURCHASE_SUGGESTION),
                                money_text(suggestion.net_without_vat),
                                money_text(suggestion.net_value), last_cost, last_price));
}

void PurchaseFrm::OnKeyUpTxtPrice(wxKeyEvent &event) {
    event.Skip();
    if (m_product_code.IsEmpty()) return;
    // A price equal to the cost is refused as well: cost and price both 10.00 turn the price red
    // and put the refusal in the status bar.
    const bool refused = purchase_leading_cents(text_of(txtCost).c_str()) >=
                         purchase_leading_cents(text_of(txtPrice).c_str());
    set_status(refused ? utf8(LABEL_PURCHASE_PRICE_NOT_ABOVE_COST) : wxString());
    txtPrice->SetBackgroundColour(refused ? *wxRED : wxNullColour);
    txtPrice->Refresh();
}

void PurchaseFrm::OnPressProductDetailAdditionalInfo(wxCommandEvent &event) {
    if (!m_product_code.IsEmpty()) {
        const auto limit = ask_discount_limit(this, utf8(LABEL_PURCHASE_DISCOUNT_LIMIT),
                                              m_product_name, m_discount_value);
        // Without a value from the dialog, the old limit stays.
        if (limit) m_discount_value = *limit;
    }
    event.Skip();
}

bool PurchaseFrm::header_dates_valid() {
    for (wxTextCtrl *date : {txtDate, txtEmitedDate, txtReceptionDate, txtDueDate}) {
        // txtDate is first in the list, so a fill-up checks only the document date, and the loop
        // stops at the next field.
        if (m_is_consigne_frame && date != txtDate) break;
        if (!date->GetValidator()->Validate(this)) {
            // Stops at the first invalid date and hands that box to m_dates.check.
            m_dates.check(date);
            return false;
        }
    }
    // The document's date, and the tax of its lines, are those of the date
    // field as it is now.
    m_date_dashes_str_value = dashed_date(text_of(txtDate));
    return true;
}

void PurchaseFrm::refuse(const char *message, wxWindow *focus) {
    // The flag is set before the focus moves, so the focus handler leaves the status text set just
    // after it.
    m_keep_refusal = true;
    focus->SetFocus();
    set_status(utf8(message));
}

wxTextCtrl *PurchaseFrm::entry_field(purchase_entry_field field) const {
    // In the order of purchase_entry_field.
    wxTextCtrl *const fields[] = {txtSupplier,      txtProduct,      txtQuantity,
                                  txtQuantityStore, txtQuantityTend, txtMinimalStock,
                                  txtCost,          txtDiscount,     txtPrice};
    return fields[static_cast<int>(field)];
}

bool PurchaseFrm::isValidAddingPurchaseLine() {
    // Header dates come first; a bad date stops the check before any line field is looked at.
    if (!header_dates_valid()) return false;
    const auto refusal = purchase_refuse_line(
        {text_of(txtSupplier), text_of(txtProduct), text_of(txtQuantity), text_of(txtQuantityStore),
         text_of(txtQuantityTend), text_of(txtMinimalStock), text_of(txtCost), text_of(txtDiscount),
         text_of(txtPrice)},
        !m_supplier_code.IsEmpty(), !m_product_code.IsEmpty());
    if (refusal) {
        refuse(refusal->message, entry_field(refusal->field));
        return false;
    }
    set_status(wxEmptyString);
    return true;
}

void PurchaseFrm::AddPurchaseLine(wxCommandEvent &event) {
    event.Skip();
    if (!isValidAddingPurchaseLine()) return;
    // Adding a line fixes the supplier entry until the grid is emptied again, by deleting rows or
    // by saving.
    lock_supplier_entry(*this, true);
    purchase_entered_line line{m_product_code.utf8_string(),
                               m_product_name.utf8_string(),
                               purchase_leading_integer(text_of(txtQuantity).c_str()),
                               purchase_leading_integer(text_of(txtQuantityTend).c_str()),
                               purchase_leading_integer(text_of(txtQuantityStore).c_str()),
                               text_of(txtMinimalStock),
                               text_of(txtDiscount),
                               m_discount_value.utf8_string(),
                               {},
                               purchase_leading_cents(text_of(txtPrice).c_str())};
    // The line's amounts come from the typed cost, whether the supplier's prices include VAT, the
    // document date's VAT rate, the discount as a whole number and the quantity.
    line.amounts = purchase_compute_line(
        purchase_leading_cents(text_of(txtCost).c_str()), m_supplier_price_includes_VAT,
        vat_basis_points(), purchase_leading_integer(line.discount.c_str()), line.quantity);
    grid->BeginBatch();
    show_row(purchase_entered_line_cells(line));
    grid->EndBatch();
    CleanAfterLineAdding();
    txtProduct->SetFocus();
    // The totals pass returns the unit count, shown with the row count in the status bar.
    const int units = CalculatePurchaseTotals();
    set_status(wxString::Format(utf8(LABEL_PURCHASE_ROWS_UNITS), grid->GetNumberRows(), units));
}

int PurchaseFrm::CalculatePurchaseTotals() {
    // Totals are summed from the grid's cells, so they follow added, loaded and deleted rows
    // alike.
    const purchase_totals totals =
        purchase_rows_totals(grid->GetNumberRows(), purchase_grid_cells(grid));
    txtNeto->ChangeValue(money_text(totals.neto));
    txtVAT->ChangeValue(money_text(totals.vat));
    txtTotal->ChangeValue(money_text(totals.total));
    return totals.units;
}

void PurchaseFrm::forget_product() {
    lblProductName->SetLabel(wxEmptyString);
    m_product_code.clear();
    m_product_name.clear();
    m_selected_product_items.clear();
    m_discount_value.clear();
}

// Only the product and line fields are cleared; the supplier, the header and the grid stay for the
// next line.
void PurchaseFrm::CleanAfterLineAdding() {
    m_product_field.clear();
    clear_line_entry(*this, money_text(0));
    forget_product();
}

void PurchaseFrm::OnClean(wxCommandEvent &event) {
    CleanAfterLineAdding();
    txtProduct->SetFocus();
    event.Skip();
}

void PurchaseFrm::OnKeyDownGrid(wxKeyEvent &event) {
    const purchase_grid_key done = handle_purchase_grid_key(grid, event);
    // When the grid key handler moved the focus, the event is not skipped, so the grid does not
    // also act on the key.
    if (done == purchase_grid_key::moved_focus) return;
    if (done == purchase_grid_key::deleted_rows) {
        CalculatePurchaseTotals();
        // Deleting the last row frees the supplier entry again.
        if (grid->GetNumberRows() == 0) lock_supplier_entry(*this, false);
    }
    event.Skip();
}

void PurchaseFrm::OnCellRightClick(wxGridEvent &event) {
    // Prints the row's hidden product code to standard output.
    std::printf("%s\n", grid->GetCellValue(event.GetRow(), Grid_Purchase_Product_Code_Hidden_Column)
                            .utf8_string()
                            .c_str());
}

// ---- Saving --------------------------------------------------------------------

void PurchaseFrm::post_error(int number) {
    wxCommandEvent error(TendaluxEventError);
    // The number is sent as text and read back with atoi by OnShowError.
    error.SetString(wxString::Format("%d", number));
    wxPostEvent(this, error);
}

void PurchaseFrm::report_refusal(Err error) {
    if (error == errNone) return;
    // The user picks again from the notes still free.
    if (error == contrPurchaseErrNotValidDebitNoteForReversing) forget_picked_debit_notes();
    post_error(error);
}

bool PurchaseFrm::confirm_debit_note_discount(int picked) {
    const wxString notes = lblDebitNoteInfo->GetLabel();
    // The remainder is computed from the total's text and the debit note sum shown on the label.
    const long long rest =
        purchase_rest_after_debit_notes(text_of(txtTotal).c_str(), notes.utf8_string().c_str());
    return accept_debit_note_discount(this, utf8(LABEL_DISCOUNT_TITLE),
                                      {picked, notes, txtTotal->GetValue(), money_text(rest)});
}

bool PurchaseFrm::ready_to_save() {
    const purchase_save_fault fault = purchase_check_save(
        m_supplier_code.utf8_string(), objects_get<&inv_supplier_free>(m_app_objects),
        grid->GetNumberRows(), objects_get_credentials(m_app_objects));
    // Document faults are checked before the dates, and only a document without faults reaches
    // header_dates_valid.
    if (fault == purchase_save_fault::none) return header_dates_valid();
    const std::string text = purchase_save_fault_text(fault, m_is_consigne_frame);
    set_status(utf8(text));
    // For fill-ups, an unchecked supplier is also written to standard error.
    if (m_is_consigne_frame && fault == purchase_save_fault::supplier_not_checked)
        std::fprintf(stderr, "%s\n", text.c_str());
    return false;
}

purchase_document PurchaseFrm::document_on_screen() const {
    const char *natural_key =
        inv_supplier_get_data(objects_get<&inv_supplier_free>(m_app_objects), supp_natural_key);
    // The other dates are taken from the boxes as they are now, with trailing spaces removed; a
    // box without eight digits, such as an empty due date, gives an empty string.
    const auto typed_date = [](const wxTextCtrl *date) {
        return dashed_date(trimmed(date->GetValue()));
    };
    return {m_supplier_code.utf8_string(),
            natural_key ? natural_key : "",
            m_date_dashes_str_value,
            typed_date(txtEmitedDate),
            typed_date(txtDueDate),
            typed_date(txtReceptionDate),
            text_of(txtInvoiceNumber),
            m_purchase_note.utf8_string(),
            text_of(txtNeto),
            text_of(txtVAT),
            text_of(txtTotal)};
}

void PurchaseFrm::OnSave(wxCommandEvent &event) {
    event.Skip();
    // A fill-up is saved only when new, and a saved fill-up's button does nothing; a saved
    // purchase's button annuls it.
    if (m_is_consigne_frame) {
        if (m_entity_is_new) OnSaveConsigningFillUp();
        return;
    }
    if (!m_entity_is_new) {
        OnNulling();
        return;
    }
    if (!ready_to_save()) return;

    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    purchase_ptr purchase(inv_purchase_alloc(conn));
    if (!purchase) return;
    inv_purchase_set_new_instance(purchase.get());
    // Picked debit notes are applied only when the purchase is paid on delivery, after the user
    // accepts the discount; otherwise the user is told they are not used.
    const std::vector<std::string> notes = picked_debit_notes(m_app_objects);
    // Payment on delivery is decided from the cash on delivery setting and the due and document
    // dates, and is marked on the purchase before its fields are filled; a failed mark ends the
    // save.
    const bool on_delivery =
        purchase_paid_on_delivery(m_is_cash_on_delivery, text_of(txtDueDate), text_of(txtDate));
    if (on_delivery) {
        if (!purchase_pay_on_delivery(purchase.get(), m_date_dashes_str_value)) return;
        if (!notes.empty() && !confirm_debit_note_discount(static_cast<int>(notes.size()))) return;
    } else if (!notes.empty()) {
        wxMessageBox(utf8(LABEL_PURCHASE_DEBIT_NOTES_NOT_ON_DELIVERY), utf8(LABEL_INFORMATION),
                     wxOK | wxICON_INFORMATION, this);
    }
    // Trailing spaces are trimmed from the kept note itself, not only from what is saved.
    m_purchase_note.Trim(true);
    purchase_fill_document(purchase.get(), document_on_screen());
    // A failure to add the grid rows ends the save here.
    if (!purchase_add_rows(purchase.get(), grid->GetNumberRows(), purchase_grid_cells(grid)))
        return;
    Err error = errNone;
    if (on_delivery &&
        !pay_on_delivery(this, utf8(LABEL_BUYING_PAYMENTS_TITLE), purchase.get(), notes, &error)) {
        report_refusal(error);
        return;
    }
    inv_purchase_set_data(purchase.get(), purch_status, PURCHASE_STATUS_CREATED);
    // The status is set to created just before saving; success resets the window for the next
    // purchase.
    if (contr_purchase_save(purchase.get(), objects_get_credentials(m_app_objects), &error)) {
        CleanAfterPurchaseSaving();
        set_status(format_utf8(LABEL_PURCHASE_SAVED, utf8(LABEL_PURCHASE_DOCUMENT)));
        return;
    }
    report_refusal(error);
    set_status(utf8(LABEL_PURCHASE_NOT_SAVED));
}

void PurchaseFrm::OnSaveConsigningFillUp() {
    if (!ready_to_save()) return;
    consigning_ptr fill_up(
        inv_consigning_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!fill_up) return;
    inv_consigning_set_new_instance(fill_up.get());
    fill_up_fill_document(fill_up.get(), document_on_screen());
    if (!fill_up_add_rows(fill_up.get(), grid->GetNumberRows(), purchase_grid_cells(grid))) return;
    credentials_t credentials = objects_get_credentials(m_app_objects);
    Err error = errNone;
    // The fill-up is saved with its line count, the user and the user's store.
    if (contr_consign_fill_up(fill_up.get(), inv_consigning_get_lines_count(fill_up.get()),
                              credentials_get_user_id(credentials),
                              credentials_get_user_store_id(credentials), &error)) {
        CleanAfterPurchaseSaving();
        set_status(format_utf8(LABEL_PURCHASE_SAVED, utf8(LABEL_FILL_UP_DOCUMENT)));
        return;
    }
    // Errors go through post_error directly, without the debit note handling of report_refusal.
    if (error != errNone) post_error(error);
    set_status(utf8(LABEL_FILL_UP_NOT_SAVED));
}

void PurchaseFrm::CleanAfterPurchaseSaving() {
    CleanAfterLineAdding();
    clear_purchase_grid(grid);
    lock_supplier_entry(*this, false);
    for (wxTextCtrl *total : {txtNeto, txtVAT, txtTotal})
        total->ChangeValue(money_text(0));
    txtSupplier->ChangeValue(wxEmptyString);
    lblSupplierName->SetLabel(wxEmptyString);
    txtInvoiceNumber->ChangeValue(wxEmptyString);
    // The document date gets the first six characters of the business date again, as in
    // set_labels.
    txtDate->ChangeValue(
        utf8(bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects))).Left(6));
    // Half a date, for the user to finish. It counts as the date checked last,
    // so that the focus the payment dialog or another window takes right after
    // the save does not replace the saved message with a refusal; adding a line
    // refuses it until it is finished.
    m_previousDate = txtDate->GetValue();
    m_supplier_code.clear();
    m_supplier_search.remember(wxEmptyString);
    m_purchase_note.clear();
    m_supplier_price_includes_VAT = false;
    txtDate->SetFocus();
    // Picked debit notes are dropped last, after the supplier they belonged to is cleared.
    forget_picked_debit_notes();
    lblDebitNoteInfo->SetLabel(wxEmptyString);
}

// ---- Annulling -------------------------------------------------------------------

void PurchaseFrm::OnNulling() {
    inv_purchase_t purchase = stored_purchase();
    // The rule is asked again: the day may have passed since the window opened.
    if (!purchase || !annulment_allowed()) {
        btnSave->Hide();
        set_status(utf8(LABEL_PURCHASE_NOT_ANNULLED));
        return;
    }
    const wxString caption = title_from_label(LABEL_PURCHASE_ANNUL);
    const wxString question = wxString::Format(utf8(LABEL_PURCHASE_ANNUL_QUESTION),
                                               utf8(LABEL_PURCHASE_DOCUMENT), m_entity_code);
    // Nothing happens unless the user confirms with OK.
    if (wxMessageBox(question, caption, wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) return;
    Err error = errNone;
    if (purchase_annul(purchase, objects_get_credentials(m_app_objects), &error)) {
        btnSave->Hide();
        set_status(format_utf8(LABEL_PURCHASE_ANNULLED, utf8(LABEL_PURCHASE_DOCUMENT)));
        // When purchase_annulment_transfer gives a count, it is shown in an information box.
        if (const auto moved = purchase_annulment_transfer(purchase))
            wxMessageBox(wxString::Format(utf8(LABEL_PURCHASE_STOCK_MOVED),
                                          utf8(LABEL_PURCHASE_DOCUMENT),
                                          wxString::Format("%d", *moved)),
                         format_utf8(LABEL_PURCHASE_SAVED, utf8(LABEL_PURCHASE_DOCUMENT)),
                         wxOK | wxICON_INFORMATION, this);
        // Passed to close_document_window when the window closes.
        m_refresh_caller = true;
        return;
    }
    if (error != errNone) {
        // A stock shortage also marks the grid rows that lack stock before the error is shown.
        if (error == contrPurchaseErrNotEnoughStock) mark_rows_short_of_stock(grid, purchase);
        post_error(error);
    }
    set_status(utf8(LABEL_PURCHASE_NOT_ANNULLED));
}

void PurchaseFrm::OnShowError(wxCommandEvent &event) {
    const int number = std::atoi(event.GetString().utf8_string().c_str());
    if (number == contrConsignProductNotFound)
        std::fprintf(stderr, "PurchaseFrm::OnShowError contrConsignProductNotFound\n");
    std::string text;
    // Texts are looked up in order: the not-loaded text, this window's own error texts, then the
    // description held in the shared error bean, which is cleared once read; when none of them
    // applies, no box appears.
    if (number == kNotLoaded) {
        text = not_loaded_text().utf8_string();
    } else if (const char *own = purchase_error_text(number)) {
        text = own;
    } else {
        inv_error_bean_t holder = objects_get_error_bean(m_app_objects);
        if (inv_error_bean_get_number(holder) != 0) {
            const char *description = inv_error_bean_get_description(holder);
            text = description ? description : "";
            inv_error_bean_clear(holder);
        }
    }
    if (!text.empty()) show_error_box(nullptr, text.c_str());
    event.Skip();
}

// ---- Debit notes ---------------------------------------------------------------

void PurchaseFrm::OnPressToPickReverseDebitNotes(wxCommandEvent &event) {
    event.Skip();
    // No debit notes can be picked before a supplier is taken.
    const std::string supplier = trimmed(m_supplier_code);
    if (supplier.empty()) return;
    if (const auto sum =
            pick_debit_notes(m_app_objects, supplier, utf8(LABEL_PURCHASE_DEBIT_NOTES)))
        lblDebitNoteInfo->SetLabel(utf8(*sum));
}

void PurchaseFrm::OnPressShowAppliedDebitNotes(wxCommandEvent &event) {
    event.Skip();
    // Nothing is shown while the label is blank or while the window runs modally.
    if (lblDebitNoteInfo->GetLabel().Strip(wxString::trailing).IsEmpty() || m_is_modal) return;
    if (show_applied_debit_notes(m_app_objects, m_entity_code.utf8_string(),
                                 utf8(LABEL_PURCHASE_APPLIED_DEBIT_NOTES)))
        btnDNDetails->SetFocus();
}

void PurchaseFrm::OnPressShowGeneratedDebitNotes(wxCommandEvent &event) {
    event.Skip();
    show_issued_debit_notes(
        this, m_entity_code.utf8_string(),
        wxString::Format(utf8(LABEL_PURCHASE_ISSUED_DEBIT_NOTES), m_entity_code));
}

// ---- Closing and the modal run -------------------------------------------------

void PurchaseFrm::OnCancel(wxCommandEvent &) {
    // Close(true) forces the close, so OnBack runs with a close event that cannot be vetoed.
    Close(true);
}

void PurchaseFrm::OnBack(wxCloseEvent &) {
    txtDate->SetValidator(wxDefaultValidator);
    close_document_window(this, m_modal, m_is_modal, m_refresh_caller);
    // The registry entry removed depends on the mode: the supplier of a new document, or else the
    // saved fill-up or purchase.
    if (m_entity_is_new)
        objects_delete(m_app_objects, &inv_supplier_free);
    else if (m_is_consigne_frame)
        objects_delete(m_app_objects, &inv_consigning_free);
    else
        objects_delete(m_app_objects, &inv_purchase_free);
    // Debit note lists kept in the registry are dropped in every mode.
    drop_debit_note_lists(m_app_objects);
}

void PurchaseFrm::OnResize(wxSizeEvent &event) {
    // The panel follows the frame's client area on each resize.
    panel->SetSize(GetClientSize());
    event.Skip();
}

void PurchaseFrm::HideActionButtons() {
    btnSave->Hide();
}

bool PurchaseFrm::isModal() {
    return m_is_modal;
}

int PurchaseFrm::ShowModal() {
    // m_is_modal is set before the loop runs, so handlers can check it during the modal run; the
    // return value is wxID_CANCEL whatever happened.
    m_is_modal = true;
    m_modal.Run(this);
    return wxID_CANCEL;
}
