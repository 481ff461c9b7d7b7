#include "purchases/PurchaseFrm.h"

#include <algorithm>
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
#include <wx/textdlg.h>

#include "window_services/commons.h"
#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "entities/app_object_macros.h"
#include "entities/buying/inv_debit_note.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_supplier.h"
#include "entities/products/inv_product.h"
#include "entities/products/inv_store_product_detail.h"
#include "entities/record/entity_ptr.h"
#include "entities/users/inv_user.h"
#include "foundation/config/properties.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "lists/CheckListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "lists/check_list_ui_bean.h"
#include "lists/list_ui_bean.h"
#include "masterdata/ProductFrm.h"
#include "masterdata/ProductsDlg.h"
#include "masterdata/SuppliersDlg.h"
#include "operations/consignment/contr_consign.h"
#include "operations/document_dates.h"
#include "operations/purchases/contr_purchase.h"
#include "operations/purchases/purchase_annulment.h"
#include "purchases/BuyingPaymentsDlg.h"
#include "purchases/CustomerDiscountDlg.h"
#include "purchases/purchase_labels.h"
#include "purchases/purchase_rules.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/fit_to_texts.h"
#include "widgets/inventory_labels.h"
#include "widgets/IncludedCharsValidator.h"

namespace {

wxDEFINE_EVENT(TendaluxEvent, wxCommandEvent);
wxDEFINE_EVENT(TendaluxEventError, wxCommandEvent);

// The error number the window posts itself when its saved document did not load.
constexpr int kNotLoaded = -1;
constexpr size_t kShownNameLength = 20;
constexpr int kNoteLength = 255;
constexpr int kDiscountLimitLength = 5;

// The debit notes of the supplier still free to pay a purchase with: neither
// a purchase nor a settlement has deducted them.
constexpr const char *QUERY_DEBIT_NOTES_TO_REVERSE =
    "select DATE (dn.date) as Date, printf('%.2f', dn.derived_total) as Amount, dn.status as "
    "Status, dn.id as Id from debit_notes dn where dn.supplier_id = PSUPPLIER "
    "AND " DEBIT_NOTE_UNUSED " order by dn.id";
constexpr const char *QUERY_DEBIT_NOTES_TO_REVERSE_SEARCH =
    "select DATE (dn.date) as Date, printf('%.2f', dn.derived_total) as Amount, dn.status as "
    "Status, dn.id as Id from debit_notes dn where dn.supplier_id = PSUPPLIER "
    "AND " DEBIT_NOTE_UNUSED
    " and ( CAST (Date(dn.date) AS VARCHAR) like '%PSEARCH_PARAM%' or printf('%.2f', "
    "dn.derived_total) like '%PSEARCH_PARAM%' or CAST (dn.id AS VARCHAR) like '%PSEARCH_PARAM%') "
    "order by dn.id";
// The debit notes a saved purchase took as payment.
constexpr const char *QUERY_DEBIT_NOTES_APPLIED =
    "select DATE (dn.date) as Date, printf('%.2f', dn.derived_total) as Amount, dn.status as "
    "Status, dn.id as Id from payments p , receipts r, debit_notes dn where p.receipt_id = r.id "
    "and p.type = 3 and p.document_id is not null and r.type=2 and r.document_id = PPURCHASEID "
    "and dn.id = p.document_id order by dn.id";
// The debit notes issued from a saved purchase (its goods returned).
constexpr const char *QUERY_DEBIT_NOTES_OF_PURCHASE =
    "Select date, id, printf('%.2f', derived_total) as derived_total From debit_notes dn Where "
    "purchase_source_document_id = PPURCHASEID";

constexpr int k_debit_note_columns = 4;
constexpr int k_debit_note_sizes[k_debit_note_columns] = {120, 100, 40, 40};
constexpr const char *k_debit_note_names[k_debit_note_columns] = {"Fecha", "Monto", "Estado", "ID"};

const wxColour kSalePriceColour(0, 255, 0);

wxString utf8(const char *text) {
    return wxString::FromUTF8(text ? text : "");
}

wxString utf8(const std::string &text) {
    return wxString::FromUTF8(text);
}

wxString format_utf8(const char *format, const wxString &value) {
    return wxString::Format(utf8(format), value);
}

wxString money_text(long long cents) {
    return utf8(money_format_cents(cents));
}

std::string text_of(const wxTextCtrl *field) {
    return field->GetValue().utf8_string();
}

std::string trimmed(const wxString &text) {
    wxString copy = text;
    return copy.Trim(true).utf8_string();
}

long long cell_cents(wxGrid *grid, int row, int column) {
    return purchase_leading_cents(grid->GetCellValue(row, column).utf8_string().c_str());
}

int cell_integer(wxGrid *grid, int row, int column) {
    return purchase_leading_integer(grid->GetCellValue(row, column).utf8_string().c_str());
}

bool property_is_true(objects_t registry, const char *key) {
    const char *value = properties_list_get(objects_get<&properties_list_free>(registry), key);
    return value && std::strncmp(value, "true", 4) == 0;
}

// A stored date as the date fields show it: eight digits, year, month, day.
wxString compact_date(const char *stored) {
    return utf8(document_compact_date(stored));
}

// Today on this machine's clock as YYYY-MM-DD.
std::string local_today_iso() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[11];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// YYYY-MM-DD of eight typed digits; empty when they are not eight digits.
std::string dashed_date(const std::string &digits) {
    if (digits.size() != 8) return "";
    char *converted = bizcfg_convert_transaction_date_helper(digits.c_str());
    std::string dashed = converted ? std::string(converted).substr(0, 10) : "";
    std::free(converted);
    return dashed;
}

using purchase_ptr = entity_ptr<inv_purchase_s, inv_purchase_free>;
using consigning_ptr = entity_ptr<inv_consigning_s, inv_consigning_free>;
using supplier_ptr = entity_ptr<inv_supplier_s, inv_supplier_free>;
using product_ptr = entity_ptr<inv_product_s, inv_product_free>;
using store_product_ptr = entity_ptr<inv_store_product_detail_s, inv_store_product_detail_free>;
using user_ptr = entity_ptr<inv_user_s, inv_user_free>;

std::string debit_notes_title(const char *name) {
    return std::string(name) + " ";
}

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
    EVT_COMMAND(wxID_ANY, TendaluxEvent, PurchaseFrm::OnTendaluxValEvent)
    EVT_COMMAND(wxID_ANY, TendaluxEventError, PurchaseFrm::OnShowError)
    EVT_SHOW(PurchaseFrm::OnShow)
    EVT_CLOSE(PurchaseFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

PurchaseFrm *new_purchase_window(const wxString &purchase_id) {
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
      m_app_objects(get_global_app_objects()) {
    lblDebitNoteInfo->SetLabel(wxEmptyString);
    m_is_cash_on_delivery = property_is_true(m_app_objects, "cash_on_delivery");
    if (!m_entity_is_new) {
        conn_t conn = objects_get<&connection_params_free>(m_app_objects);
        const std::string code = m_entity_code.utf8_string();
        if (m_is_consigne_frame) {
            consigning_ptr fill_up(inv_consigning_alloc(conn));
            if (fill_up && inv_consigning_load(fill_up.get(), code.c_str()))
                objects_set<&inv_consigning_free>(m_app_objects, fill_up.release());
        } else {
            purchase_ptr purchase(inv_purchase_alloc(conn));
            if (purchase && inv_purchase_load(purchase.get(), code.c_str())) {
                inv_purchase_t stored =
                    objects_set<&inv_purchase_free>(m_app_objects, purchase.release());
                const char *charged =
                    inv_purchase_get_data(stored, purch_is_available_credit_charged);
                if (charged && std::atoi(charged) == 1 &&
                    inv_purchase_load_reverse_debit_notes(stored))
                    lblDebitNoteInfo->SetLabel(
                        utf8(inv_purchase_get_reversed_debit_notes_accumulated_value(stored)));
            }
        }
    }
    Settings();
}

PurchaseFrm::~PurchaseFrm() {
    std::fill(m_last_added_product_code.begin(), m_last_added_product_code.end(), '\0');
    if (m_entity_is_new) objects_delete(m_app_objects, &inv_supplier_free);
}

inv_purchase_t PurchaseFrm::stored_purchase() const {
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
    return purchase_rate_basis_points(
        bizcfg_get_VAT(objects_get<&bizcfg_free>(m_app_objects), m_date_dashes_str_value.c_str()));
}

std::string PurchaseFrm::user_store_id() const {
    const char *store = credentials_get_user_store_id(objects_get_credentials(m_app_objects));
    return store ? store : "";
}

void PurchaseFrm::set_status(const wxString &text, int field) {
    statusbar->SetStatusText(text, field);
}

// ---- Construction ----------------------------------------------------------

void PurchaseFrm::Settings() {
    set_properties();
    set_after_properties_hook();
    set_labels();
    SetUpGrid();
    if (!m_entity_is_new) do_load_data(m_entity_code);
    do_layout();

    if (m_entity_is_new) {
        txtSupplier->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtSupplier, this);
        txtProduct->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtProduct, this);
        grid->Bind(wxEVT_KEY_DOWN, &PurchaseFrm::OnKeyDownGrid, this);
        grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &PurchaseFrm::OnCellRightClick, this);
        for (wxTextCtrl *field : {txtQuantity, txtQuantityStore, txtQuantityTend, txtMinimalStock,
                                  txtCost, txtDiscount, txtPrice})
            field->Bind(wxEVT_SET_FOCUS, &PurchaseFrm::OnFocusLineEntry, this);
        txtQuantity->Bind(wxEVT_TEXT, &PurchaseFrm::OnQuantityChanged, this);
        txtQuantityStore->Bind(wxEVT_TEXT, &PurchaseFrm::OnBackroomQuantityChanged, this);
        txtCost->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtCost, this);
        txtDiscount->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtCost, this);
        txtPrice->Bind(wxEVT_KEY_UP, &PurchaseFrm::OnKeyUpTxtPrice, this);
        txtDate->SetBackgroundColour(*wxRED);
    } else {
        apply_annulment_rule();
    }

    for (wxTextCtrl *read_only : {txtNeto, txtVAT, txtTotal, txtQuantityTend}) {
        read_only->SetEditable(false);
        read_only->SetBackgroundColour(*wxLIGHT_GREY);
    }
    txtMinimalStock->SetEditable(false);
    txtDate->SetFocus();
    btnTip->Hide();
    if (m_is_consigne_frame)
        for (wxWindow *debit_notes :
             {static_cast<wxWindow *>(btnSelectDebitNote),
              static_cast<wxWindow *>(lblDebitNoteInfo), static_cast<wxWindow *>(btnDNDetails)})
            debit_notes->Hide();

    if (!m_entity_is_new) {
        for (wxTextCtrl *header :
             {txtDate, txtEmitedDate, txtReceptionDate, txtDueDate, txtInvoiceNumber}) {
            header->SetEditable(false);
            header->SetBackgroundColour(*wxLIGHT_GREY);
        }
        for (wxWindow *entry :
             {static_cast<wxWindow *>(lblSupplier), static_cast<wxWindow *>(txtSupplier),
              static_cast<wxWindow *>(btnSearchSupplier), static_cast<wxWindow *>(lblProduct),
              static_cast<wxWindow *>(txtProduct), static_cast<wxWindow *>(btnSearchProduct),
              static_cast<wxWindow *>(lblProductName), static_cast<wxWindow *>(btnAdd),
              static_cast<wxWindow *>(btnClean), static_cast<wxWindow *>(btnSelectDebitNote)})
            entry->Hide();
        main_inputs_sizer->ShowItems(false);
        btnDNDetails->Enable(!lblDebitNoteInfo->GetLabel().Strip(wxString::trailing).IsEmpty());
    } else if (!m_is_cash_on_delivery) {
        for (wxWindow *debit_notes :
             {static_cast<wxWindow *>(btnSelectDebitNote), static_cast<wxWindow *>(btnDNDetails),
              static_cast<wxWindow *>(lblDebitNoteInfo)})
            debit_notes->Hide();
    }
    panel->Layout();
    Fit();
    // The price suggestion is the longest line the status bar shows.
    fit_to_texts(this, {wxString::Format(utf8(LABEL_PURCHASE_SUGGESTION), "9999.99", "9999.99",
                                         "9999.99", "9999.99")});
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
    const date_field fields[] = {{txtDate, false, nullptr, today.c_str()},
                                 {txtEmitedDate, false, nullptr, business},
                                 {txtReceptionDate, false, nullptr, business},
                                 {txtDueDate, true, business, nullptr}};
    int position = 0;
    for (const date_field &date : fields) {
        CustomDateValidator validator(m_date_buffers[position++]);
        validator.SetCouldHaveEmptyValue(date.empty_allowed);
        if (date.lower) validator.SetLowerBoundDate(date.lower);
        if (date.higher) validator.SetHigherBoundDate(date.higher);
        date.field->SetValidator(validator);
        date.field->SetMaxLength(8);
        date.field->Bind(wxEVT_KILL_FOCUS, &PurchaseFrm::OnValidatorTxtCtrlKillFocus, this);
    }
    panel->InitDialog();
}

void PurchaseFrm::set_labels() {
    btnAdditionalDetails->SetLabel(utf8(LABEL_NOTE));
    btnAdd->SetLabel(utf8(LABEL_PURCHASE_ADD));
    lblInvoiceNumber->SetLabel(utf8(LABEL_PURCHASE_INVOICE_NUMBER));
    lblSupplierName->SetLabel(wxString(' ', kShownNameLength));
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    if (m_entity_is_new) {
        lblDebitNoteInfo->SetLabel(lblSupplierName->GetLabel());
        if (!m_is_consigne_frame) {
            const wxString business = utf8(bizcfg_get_transaction_date(settings));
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
    btnSave->SetLabel(utf8(LABEL_PURCHASE_ANNUL));
    const char *supplier_id = nullptr;
    const char *creator_id = nullptr;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    if (inv_consigning_t fill_up = stored_fill_up()) {
        txtDate->ChangeValue(compact_date(inv_consigning_get_data(fill_up, cons_docs_date)));
        supplier_id = inv_consigning_get_data(fill_up, cons_docs_supplier_id);
        creator_id = inv_consigning_get_data(fill_up, cons_docs_created_by);
    } else if (inv_purchase_t purchase = stored_purchase()) {
        txtDate->ChangeValue(compact_date(inv_purchase_get_data(purchase, purch_date)));
        txtInvoiceNumber->ChangeValue(
            utf8(inv_purchase_get_data(purchase, purch_supplier_invoice_code)));
        txtEmitedDate->ChangeValue(compact_date(inv_purchase_get_data(purchase, purch_emited_at)));
        txtReceptionDate->ChangeValue(
            compact_date(inv_purchase_get_data(purchase, purch_reception_at)));
        txtDueDate->ChangeValue(compact_date(inv_purchase_get_data(purchase, purch_due_at)));
        supplier_id = inv_purchase_get_data(purchase, purch_supplier_id);
        creator_id = inv_purchase_get_data(purchase, purch_created_by);
        if (inv_purchase_get_transient_has_debit_notes(purchase)) btnDNDocs->Show();
    }
    supplier_ptr supplier(inv_supplier_alloc(conn));
    if (supplier && supplier_id && inv_supplier_load(supplier.get(), supplier_id))
        lblSupplierName->SetLabel(utf8(inv_supplier_get_data(supplier.get(), supp_corporate_name))
                                      .Left(kShownNameLength));
    user_ptr creator(inv_user_alloc(conn));
    if (creator && creator_id && inv_user_load(creator.get(), creator_id))
        set_status(format_utf8(LABEL_USER_CONNECTED,
                               utf8(inv_user_get_transient_full_name(creator.get()))),
                   1);
}

bool PurchaseFrm::annulment_allowed() {
    if (m_is_consigne_frame) return false; // a fill-up is never annulled
    return contr_purchase_annulment_check(
               stored_purchase(), objects_get_credentials(m_app_objects),
               bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects)),
               document_local_today()) == purchase_annulment::allowed;
}

void PurchaseFrm::apply_annulment_rule() {
    btnSave->Show(annulment_allowed());
}

void PurchaseFrm::show_not_loaded() {
    const wxString text =
        wxString::Format(utf8(LABEL_PURCHASE_NOT_LOADED), utf8(document_label()), m_entity_code);
    set_status(text);
    btnSave->Hide();
    post_error(kNotLoaded);
}

void PurchaseFrm::SetUpGrid() {
    grid->CreateGrid(0, Grid_Purchase_Columns_Number, wxGrid::wxGridSelectCells);
    wxString product = utf8(LABEL_PURCHASE_PRODUCT);
    product.Replace("&", "");
    const std::pair<int, const char *> labels[] = {
        {Grid_Purchase_Quantity_Label_Column, LABEL_PURCHASE_COLUMN_QUANTITY},
        {Grid_Purchase_Unitarial_Cost_Label_Column, LABEL_PURCHASE_COLUMN_UNIT_COST},
        {Grid_Purchase_PValue_Column, LABEL_PURCHASE_COLUMN_VALUE},
        {Grid_Purchase_Purchase_Cost_Column, LABEL_PURCHASE_COLUMN_COST},
        {Grid_Purchase_VAT_Column, LABEL_PURCHASE_COLUMN_VAT},
        {Grid_Purchase_Line_Amount_Column, LABEL_PURCHASE_COLUMN_AMOUNT},
        {Grid_Purchase_Sale_Price_Column, LABEL_PURCHASE_COLUMN_PRICE},
        {Grid_Purchase_Product_Code_Hidden_Column, ""},
        {Grid_Purchase_Quantity_Hidden_Column, LABEL_PURCHASE_COLUMN_QUANTITY_HIDDEN},
        {Grid_Purchase_Tend_Quantity_Hidden_Column, LABEL_PURCHASE_COLUMN_FRONTSHOP},
        {Grid_Purchase_Store_Quantity_Hidden_Column, LABEL_PURCHASE_COLUMN_BACKROOM},
        {Grid_Purchase_Unitarial_Cost_Hidden_Column, LABEL_PURCHASE_COLUMN_UNIT_COST_HIDDEN},
        {Grid_Purchase_Discount_Hidden_Column, LABEL_PURCHASE_COLUMN_DISCOUNT},
        {Grid_Purchase_Product_Discount_Hidden_Column, ""},
        {Grid_Purchase_Minimal_Stock_Hidden_Column, LABEL_PURCHASE_COLUMN_REORDER_LEVEL}};
    grid->SetColLabelValue(Grid_Purchase_Product_Column, product);
    for (const auto &[column, label] : labels)
        grid->SetColLabelValue(column, utf8(label));
    grid->SetColMinimalAcceptableWidth(0);
    const std::pair<int, int> widths[] = {{Grid_Purchase_Product_Column, 300},
                                          {Grid_Purchase_Quantity_Label_Column, 60},
                                          {Grid_Purchase_Unitarial_Cost_Label_Column, 75},
                                          {Grid_Purchase_PValue_Column, 50},
                                          {Grid_Purchase_Purchase_Cost_Column, 50},
                                          {Grid_Purchase_VAT_Column, 50},
                                          {Grid_Purchase_Line_Amount_Column, 58},
                                          {Grid_Purchase_Sale_Price_Column, 50}};
    for (const auto &[column, width] : widths)
        grid->SetColSize(column, width);
    for (int column :
         {Grid_Purchase_Product_Code_Hidden_Column, Grid_Purchase_Quantity_Hidden_Column,
          Grid_Purchase_Tend_Quantity_Hidden_Column, Grid_Purchase_Store_Quantity_Hidden_Column,
          Grid_Purchase_Product_Discount_Hidden_Column, Grid_Purchase_Minimal_Stock_Hidden_Column})
        grid->SetColSize(column, 0);
    grid->SetRowLabelSize(0);
    // Read-only first: the number formats then go into the same column attributes.
    auto *read_only = new wxGridCellAttr();
    read_only->SetReadOnly();
    for (int column = 0; column < Grid_Purchase_Columns_Number; ++column)
        grid->SetColAttr(column, read_only->Clone());
    read_only->DecRef();
    for (int column : {Grid_Purchase_Purchase_Cost_Column, Grid_Purchase_VAT_Column,
                       Grid_Purchase_Line_Amount_Column, Grid_Purchase_Sale_Price_Column,
                       Grid_Purchase_Unitarial_Cost_Hidden_Column})
        grid->SetColFormatFloat(column, 15, 2);
    for (int column :
         {Grid_Purchase_Quantity_Hidden_Column, Grid_Purchase_Tend_Quantity_Hidden_Column,
          Grid_Purchase_Store_Quantity_Hidden_Column, Grid_Purchase_Minimal_Stock_Hidden_Column})
        grid->SetColFormatNumber(column);
    // Every shown column in view: the grid is at least as wide as they are.
    int columns_width = 0;
    for (int column = 0; column < Grid_Purchase_Columns_Number; ++column)
        columns_width += grid->GetColSize(column);
    const wxSize least = grid->GetMinSize();
    grid->SetMinSize(wxSize(std::max(least.x, columns_width + 20), least.y));
}

int PurchaseFrm::append_line_row() {
    const int row = grid->GetNumberRows();
    grid->AppendRows(1);
    for (int column : {Grid_Purchase_Unitarial_Cost_Hidden_Column, Grid_Purchase_VAT_Column,
                       Grid_Purchase_Line_Amount_Column, Grid_Purchase_Sale_Price_Column,
                       Grid_Purchase_PValue_Column, Grid_Purchase_Purchase_Cost_Column})
        grid->SetCellAlignment(row, column, wxALIGN_RIGHT, wxALIGN_CENTRE);
    grid->SetCellBackgroundColour(row, Grid_Purchase_Sale_Price_Column, kSalePriceColour);
    grid->SetCellBackgroundColour(row, Grid_Purchase_Tend_Quantity_Hidden_Column, *wxLIGHT_GREY);
    grid->SetCellBackgroundColour(row, Grid_Purchase_VAT_Column, *wxLIGHT_GREY);
    return row;
}

// ---- Loading a saved document ----------------------------------------------

namespace {

// The texts of one stored line in the order the grid shows them.
struct stored_line {
    const char *name, *quantity, *frontshop, *unit_cost, *discount, *value, *cost, *vat, *amount,
        *price;
};

wxString stored_money(const char *text) {
    return utf8(money_normalize(text).value_or(""));
}

void show_stored_line(wxGrid *grid, int row, const stored_line &line) {
    const int quantity = purchase_leading_integer(line.quantity);
    const int frontshop = purchase_leading_integer(line.frontshop);
    grid->SetCellValue(row, Grid_Purchase_Product_Column, utf8(line.name));
    grid->SetCellValue(row, Grid_Purchase_Quantity_Label_Column,
                       wxString::Format("%s/%s/%d", utf8(line.quantity), utf8(line.frontshop),
                                        quantity - frontshop));
    grid->SetCellValue(row, Grid_Purchase_Unitarial_Cost_Label_Column,
                       stored_money(line.unit_cost) + "/" + utf8(line.discount));
    grid->SetCellValue(row, Grid_Purchase_PValue_Column, stored_money(line.value));
    grid->SetCellValue(row, Grid_Purchase_Purchase_Cost_Column, stored_money(line.cost));
    grid->SetCellValue(row, Grid_Purchase_VAT_Column, stored_money(line.vat));
    grid->SetCellValue(row, Grid_Purchase_Line_Amount_Column, stored_money(line.amount));
    grid->SetCellValue(row, Grid_Purchase_Sale_Price_Column, stored_money(line.price));
    grid->SetCellValue(row, Grid_Purchase_Quantity_Hidden_Column, utf8(line.quantity));
    grid->SetCellValue(row, Grid_Purchase_Unitarial_Cost_Hidden_Column,
                       stored_money(line.unit_cost));
    grid->SetCellValue(row, Grid_Purchase_Discount_Hidden_Column, utf8(line.discount));
}

} // namespace

void PurchaseFrm::do_load_data(const wxString &document_id) {
    if (m_is_consigne_frame) {
        do_load_data_consigning_fill_up(document_id);
        return;
    }
    inv_purchase_t purchase = stored_purchase();
    if (!purchase) return;
    m_purchase_note = utf8(inv_purchase_get_data(purchase, purch_note));
    grid->BeginBatch();
    for (int pos = 1; pos <= inv_purchase_get_lines_count(purchase); ++pos) {
        inv_purchase_line_t line = inv_purchase_get_line_by_position(purchase, pos);
        const auto value = [line](int column) { return inv_purchase_line_get_data(line, column); };
        show_stored_line(grid, append_line_row(),
                         {value(purch_line_product_name), value(purch_line_purchase_quantity),
                          value(purch_line_frontshop_quantity), value(purch_line_unit_cost),
                          value(purch_line_discount), value(purch_line_purchase_value),
                          value(purch_line_purchase_cost), value(purch_line_derived_vat_payable),
                          value(purch_line_line_amount), value(purch_line_recorded_sale_price)});
    }
    grid->EndBatch();
    CalculatePurchaseTotals();
}

void PurchaseFrm::do_load_data_consigning_fill_up(const wxString &) {
    inv_consigning_t fill_up = stored_fill_up();
    if (!fill_up) return;
    m_purchase_note = utf8(inv_consigning_get_data(fill_up, cons_docs_note));
    grid->BeginBatch();
    for (int pos = 1; pos <= inv_consigning_get_lines_count(fill_up); ++pos) {
        inv_consigning_line_t line = inv_consigning_get_line_by_position(fill_up, pos);
        const auto value = [line](int column) {
            return inv_consigning_line_get_data(line, column);
        };
        show_stored_line(grid, append_line_row(),
                         {value(cons_line_product_name), value(cons_line_consigning_quantity),
                          value(cons_line_frontshop_quantity), value(cons_line_unit_cost),
                          value(cons_line_discount), value(cons_line_consigning_value),
                          value(cons_line_consigning_cost), value(cons_line_derived_vat_payable),
                          value(cons_line_line_amount), value(cons_line_recorded_sale_price)});
    }
    grid->EndBatch();
    CalculatePurchaseTotals();
}

void PurchaseFrm::OnShow(wxShowEvent &event) {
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
    m_last_added_product_code = id ? id : "";
}

// ---- Dates and the note ----------------------------------------------------

void PurchaseFrm::OnValidatorTxtCtrlKillFocus(wxFocusEvent &event) {
    wxCommandEvent check(TendaluxEvent, event.GetId());
    wxPostEvent(this, check);
    event.Skip();
}

void PurchaseFrm::OnTendaluxValEvent(wxCommandEvent &event) {
    auto *field = dynamic_cast<wxTextCtrl *>(FindWindow(event.GetId()));
    if (field && field->GetValidator() && field->GetValue() != m_previousDate) {
        m_previousDate = field->GetValue();
        ValidateText(field);
    }
    event.Skip();
}

void PurchaseFrm::ValidateText(wxTextCtrl *field) {
    if (field->GetValidator()->Validate(this)) {
        if (field == txtDate) {
            const std::string dashed = dashed_date(text_of(txtDate));
            if (!dashed.empty()) m_date_dashes_str_value = dashed;
        }
        set_status(wxEmptyString);
        field->SetBackgroundColour(wxNullColour);
    } else {
        field->SetFocus();
        set_status(utf8(LABEL_INVALID_DATE));
        field->SetBackgroundColour(*wxRED);
    }
    field->Refresh();
}

void PurchaseFrm::OnPressPurchaseNote(wxCommandEvent &event) {
    MTextArea note(this, wxID_ANY, format_utf8(LABEL_OPERATION_NOTE, utf8(LABEL_PURCHASE_DOCUMENT)),
                   m_purchase_note, kNoteLength, wxPoint(100, 100), wxSize(200, 200),
                   wxDEFAULT_DIALOG_STYLE);
    if (!m_entity_is_new) note.HideOkButton();
    if (note.ShowModal() == wxID_OK) m_purchase_note = note.GetValue();
    event.Skip();
}

// ---- The supplier ------------------------------------------------------------

bool PurchaseFrm::supplier_locked() const {
    return grid->GetNumberRows() > 0;
}

void PurchaseFrm::lock_supplier(bool locked) {
    txtSupplier->SetEditable(!locked);
    txtSupplier->SetBackgroundColour(locked ? *wxLIGHT_GREY : wxNullColour);
    txtSupplier->Refresh();
    btnSearchSupplier->Enable(!locked);
}

void PurchaseFrm::forget_picked_debit_notes() {
    objects_delete(m_app_objects, &check_list_ui_bean_free);
    lblDebitNoteInfo->SetLabel(wxString(' ', kShownNameLength));
}

bool PurchaseFrm::take_supplier(const wxString &id) {
    supplier_ptr supplier(inv_supplier_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!supplier || !inv_supplier_load(supplier.get(), id.utf8_string().c_str())) return false;
    // Debit notes picked belong to the supplier chosen before.
    if (id != m_supplier_code) forget_picked_debit_notes();
    m_supplier_code = id;
    const char *included = inv_supplier_get_data(supplier.get(), supp_flg_tax_inclusive_price);
    m_supplier_price_includes_VAT = included && std::atoi(included) != 0;
    objects_set<&inv_supplier_free>(m_app_objects, supplier.release());
    return true;
}

void PurchaseFrm::OnKeyUpTxtSupplier(wxKeyEvent &event) {
    if (supplier_locked()) return; // no change of supplier while the grid has lines
    const int key = event.GetKeyCode();
    const wxString typed = txtSupplier->GetValue();
    if (typed.Strip(wxString::trailing).IsEmpty()) {
        if (!m_supplier_code.IsEmpty()) forget_picked_debit_notes();
        m_supplier_code.clear();
        lblSupplierName->SetLabel(utf8(LABEL_PURCHASE_NO_SUPPLIER));
        m_supplier_search.remember(wxEmptyString);
    }
    if (m_supplier_search.reloads_on_key(typed, event)) {
        SearchUniqueSupplier();
        m_supplier_search.remember(txtSupplier->GetValue());
    }
    if (key == WXK_F3) {
        wxCommandEvent press(wxEVT_BUTTON, wxID_SEARCH_SUPPLIERS);
        OnPressSuppliers(press);
    }
    event.Skip();
}

void PurchaseFrm::SearchUniqueSupplier() {
    const std::string search = m_supplier_search.query_text(txtSupplier->GetValue());
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    const char *text = search.empty() ? nullptr : search.c_str();
    const int count = count_suppliers_matches(text, invFRM_SUPPLIERS_ALL, conn);
    if (count == 1) {
        const std::string id = get_supplier_match(text, invFRM_SUPPLIERS_ALL, conn);
        if (!id.empty() && take_supplier(utf8(id))) {
            lblSupplierName->SetLabel(
                utf8(inv_supplier_get_data(objects_get<&inv_supplier_free>(m_app_objects),
                                           supp_corporate_name))
                    .Left(kShownNameLength));
            set_status(wxEmptyString);
            return;
        }
    }
    if (!m_supplier_code.IsEmpty()) forget_picked_debit_notes();
    m_supplier_code.clear();
    set_status(wxString::Format(utf8(LABEL_PURCHASE_OCCURRENCES), count));
    lblSupplierName->SetLabel(utf8(LABEL_PURCHASE_NO_SUPPLIER));
}

void PurchaseFrm::OnPressSuppliers(wxCommandEvent &event) {
    if (supplier_locked() || !m_entity_is_new) return;
    SuppliersDlg picker(this, wxID_ANY, utf8(LABEL_PURCHASE_SUPPLIERS_LIST), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE, invFRM_SUPPLIERS_ALL);
    if (picker.ShowModal() == wxID_OK && !picker.GetSelectedCode().IsEmpty() &&
        take_supplier(picker.GetSelectedCode())) {
        txtSupplier->ChangeValue(utf8(inv_supplier_get_data(
            objects_get<&inv_supplier_free>(m_app_objects), supp_corporate_name)));
        m_supplier_search.remember(txtSupplier->GetValue());
        lblSupplierName->SetLabel(txtSupplier->GetValue().Left(kShownNameLength));
        set_status(wxEmptyString);
    }
    event.Skip();
}

// ---- The product and the line entry ------------------------------------------

std::string PurchaseFrm::products_in_grid() {
    buffer_t ids = buffer_alloc(64);
    const char *joined =
        GetSelectedProductsIds(grid, Grid_Purchase_Product_Code_Hidden_Column, ids);
    std::string text = joined ? joined : "";
    buffer_free(ids);
    return text;
}

void PurchaseFrm::OnKeyUpTxtProduct(wxKeyEvent &event) {
    const int key = event.GetKeyCode();
    if (m_product_field.is_empty()) {
        lblProductName->SetLabel(wxEmptyString);
        m_product_code.clear();
        m_product_name.clear();
    }
    const bool erasing = key == WXK_BACK || key == WXK_DELETE;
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
    const char *text = search.empty() ? nullptr : search.c_str();
    const std::string exclude = products_in_grid();
    const std::string supplier = m_supplier_code.utf8_string();
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    const int count =
        count_products_matches(text, m_is_consigne_frame, conn, supplier.c_str(), exclude.c_str());
    if (count == 1) {
        const std::string id =
            get_product_match(text, m_is_consigne_frame, conn, supplier.c_str(), exclude.c_str());
        if (!id.empty()) {
            set_status(wxEmptyString);
            m_product_field.show_found(MinimalStockHelper(user_store_id().c_str(), id.c_str()));
            return;
        }
    }
    set_status(wxString::Format(utf8(LABEL_PURCHASE_OCCURRENCES), count));
    lblProductName->SetLabel(wxEmptyString);
    m_product_code.clear();
    m_product_name.clear();
    m_product_field.show_no_match();
}

void PurchaseFrm::OnPressProducts(wxCommandEvent &event) {
    if (m_supplier_code.IsEmpty()) return;
    const std::string exclude = products_in_grid();
    const std::string supplier = m_supplier_code.utf8_string();
    const wxString title =
        wxString::Format("%s:%s", utf8(LABEL_PURCHASE_PRODUCTS_LIST), wxEmptyString);
    ProductsDlg picker(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE, supplier.c_str(), exclude.c_str(), 0, nullptr,
                       m_is_consigne_frame ? invFRM_CONSIGNED_PRODUCTS
                                           : invFRM_NOT_CONSIGNED_PRODUCTS);
    picker.ShowAddButton(true);
    if (picker.ShowModal() == wxID_OK && picker.GetSelectedCode() > 0) {
        m_product_field.show_picked(MinimalStockHelper(
            user_store_id().c_str(), std::to_string(picker.GetSelectedCode()).c_str()));
    } else if (picker.isAddButtonPressed()) {
        // The product form tells the new id back (SetLastInsertedEntityID)
        // and closes; the form stack then shows this window again.
        Hide();
        auto *product =
            new ProductFrm(nullptr, wxID_ANY, utf8(LABEL_PURCHASE_NEW_PRODUCT), wxPoint(50, 50),
                           wxSize(450, 340), wxDEFAULT_FRAME_STYLE, wxEmptyString,
                           m_is_consigne_frame ? invPRODUCTFRM_CONSIGNING : invPRODUCTFRM_PURCHASE,
                           m_supplier_code);
        product->SetListFrameProcessor(this);
        product->Show();
        frm_mngr_add(this);
    }
    event.Skip();
}

wxString PurchaseFrm::MinimalStockHelper(const char *store_id, const char *product_id) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    m_product_code = utf8(product_id);
    m_selected_product_items.clear();
    store_product_ptr stored(inv_store_product_detail_alloc(conn));
    if (stored && inv_store_product_detail_find_by_store(stored.get(), store_id, product_id)) {
        const auto value = [&stored](int column) {
            return inv_store_product_detail_get_data(stored.get(), column);
        };
        txtMinimalStock->ChangeValue(utf8(value(store_product_detail_reorder_level)));
        m_selected_product_items = {
            money_text(purchase_leading_cents(value(store_product_detail_product_cost))),
            money_text(purchase_leading_cents(value(store_product_detail_product_price)))};
        m_discount_value = utf8(value(store_product_detail_discount_limit));
        txtCost->ChangeValue(m_selected_product_items[Selected_Product_Cost]);
        txtPrice->ChangeValue(m_selected_product_items[Selected_Product_Price]);
    } else {
        // New to this store: the user sets the reorder level of its store record.
        txtMinimalStock->SetEditable(true);
        m_discount_value.clear();
    }
    product_ptr product(inv_product_alloc(conn));
    if (!product) return wxEmptyString;
    inv_product_load(product.get(), product_id);
    inv_product_load_labels(product.get());
    const auto label = [&product](int column) {
        return utf8(inv_product_get_label(product.get(), column));
    };
    const wxString name = utf8(inv_product_get_data(product.get(), product_name));
    m_product_name = label(product_subcategory_id) + "/" + label(product_color_id) + "/" +
                     label(product_size_id) + "/" + name;
    lblProductName->SetLabel(m_product_name.Left(kShownNameLength));
    return name;
}

void PurchaseFrm::OnFocusLineEntry(wxFocusEvent &event) {
    // The focus a refusal moved here leaves the refusal's message standing.
    const bool refused = m_keep_refusal;
    m_keep_refusal = false;
    if (event.GetEventObject() == txtPrice && !refused) set_status(wxEmptyString);
    if (auto *field = dynamic_cast<wxWindow *>(event.GetEventObject()))
        main_inputs_sizer->GetStaticBox()->SetLabel(field->GetToolTipText());
    event.Skip();
}

void PurchaseFrm::OnQuantityChanged(wxCommandEvent &event) {
    // A new quantity goes to the shop floor whole.
    txtQuantityTend->ChangeValue(
        wxString::Format("%d", purchase_leading_integer(text_of(txtQuantity).c_str())));
    txtQuantityStore->ChangeValue("0");
    event.Skip();
}

void PurchaseFrm::OnBackroomQuantityChanged(wxCommandEvent &event) {
    const int quantity = purchase_leading_integer(text_of(txtQuantity).c_str());
    const int backroom = purchase_leading_integer(text_of(txtQuantityStore).c_str());
    txtQuantityTend->ChangeValue(wxString::Format("%d", std::abs(quantity - backroom)));
    event.Skip();
}

void PurchaseFrm::OnKeyUpTxtCost(wxKeyEvent &event) {
    event.Skip();
    if (m_product_code.IsEmpty() || txtCost->IsEmpty() || txtDiscount->IsEmpty()) return;
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    const int margin = purchase_rate_basis_points(
        bizcfg_get_GPM(settings, bizcfg_get_transaction_date_iso_dashes(settings)));
    const bool known = !m_selected_product_items.empty();
    const wxString last_cost = known ? m_selected_product_items[Selected_Product_Cost] : "0";
    const wxString last_price = known ? m_selected_product_items[Selected_Product_Price] : "0";
    const purchase_price_suggestion suggestion = purchase_suggest_price(
        purchase_leading_cents(text_of(txtCost).c_str()), m_supplier_price_includes_VAT,
        vat_basis_points(), purchase_leading_cents(text_of(txtDiscount).c_str()), margin,
        known ? std::optional<long long>(purchase_leading_cents(last_cost.utf8_string().c_str()))
              : std::nullopt);
    if (suggestion.price) txtPrice->ChangeValue(money_text(*suggestion.price));
    set_status(wxString::Format(utf8(LABEL_PURCHASE_SUGGESTION),
                                money_text(suggestion.net_without_vat),
                                money_text(suggestion.net_value), last_cost, last_price));
}

void PurchaseFrm::OnKeyUpTxtPrice(wxKeyEvent &event) {
    event.Skip();
    if (m_product_code.IsEmpty()) return;
    const bool refused = purchase_leading_cents(text_of(txtCost).c_str()) >=
                         purchase_leading_cents(text_of(txtPrice).c_str());
    set_status(refused ? utf8(LABEL_PURCHASE_PRICE_NOT_ABOVE_COST) : wxString());
    txtPrice->SetBackgroundColour(refused ? *wxRED : wxNullColour);
    txtPrice->Refresh();
}

void PurchaseFrm::OnPressProductDetailAdditionalInfo(wxCommandEvent &event) {
    if (!m_product_code.IsEmpty()) {
        wxTextEntryDialog dialog(this, utf8(LABEL_PURCHASE_DISCOUNT_LIMIT), m_product_name,
                                 m_discount_value, wxOK | wxCANCEL);
        dialog.SetTextValidator(
            IncludedCharsValidator(wxString("0123456789") + wxString::Format("%.1f", 1.1)[1]));
        dialog.SetMaxLength(kDiscountLimitLength);
        if (dialog.ShowModal() == wxID_OK) m_discount_value = dialog.GetValue();
    }
    event.Skip();
}

bool PurchaseFrm::header_dates_valid() {
    for (wxTextCtrl *date : {txtDate, txtEmitedDate, txtReceptionDate, txtDueDate}) {
        if (m_is_consigne_frame && date != txtDate) break;
        if (!date->GetValidator()->Validate(this)) {
            ValidateText(date);
            return false;
        }
    }
    // The document's date, and the tax of its lines, are those of the date
    // field as it is now.
    m_date_dashes_str_value = dashed_date(text_of(txtDate));
    return true;
}

void PurchaseFrm::refuse(const char *message, wxWindow *focus) {
    m_keep_refusal = true;
    focus->SetFocus();
    set_status(utf8(message));
}

bool PurchaseFrm::isValidAddingPurchaseLine() {
    if (!header_dates_valid()) return false;
    const purchase_line_fault fault = purchase_check_line(
        {text_of(txtSupplier), text_of(txtProduct), text_of(txtQuantity), text_of(txtQuantityStore),
         text_of(txtQuantityTend), text_of(txtMinimalStock), text_of(txtCost), text_of(txtDiscount),
         text_of(txtPrice)});
    using f = purchase_line_fault;
    switch (fault) {
    case f::none:
        break;
    case f::no_supplier:
        refuse(LABEL_PURCHASE_NO_SUPPLIER_TYPED, txtSupplier);
        return false;
    case f::no_product:
        refuse(LABEL_PURCHASE_NO_PRODUCT, txtProduct);
        return false;
    case f::no_quantity:
        refuse(LABEL_PURCHASE_NO_QUANTITY, txtQuantity);
        return false;
    case f::no_backroom:
        refuse(LABEL_PURCHASE_NO_BACKROOM, txtQuantityStore);
        return false;
    case f::no_frontshop:
        refuse(LABEL_PURCHASE_NO_FRONTSHOP, txtQuantityTend);
        return false;
    case f::no_reorder_level:
        refuse(LABEL_PURCHASE_NO_REORDER_LEVEL, txtMinimalStock);
        return false;
    case f::no_cost:
        refuse(LABEL_PURCHASE_NO_COST, txtCost);
        return false;
    case f::no_discount:
        refuse(LABEL_PURCHASE_NO_DISCOUNT, txtDiscount);
        return false;
    case f::no_price:
        refuse(LABEL_PURCHASE_NO_PRICE, txtPrice);
        return false;
    case f::quantity_not_positive:
        refuse(LABEL_PURCHASE_QUANTITY_NOT_POSITIVE, txtQuantity);
        return false;
    case f::backroom_above_quantity:
        refuse(LABEL_PURCHASE_BACKROOM_ABOVE_QUANTITY, txtQuantityStore);
        return false;
    case f::quantities_do_not_add_up:
        refuse(LABEL_PURCHASE_QUANTITIES_DO_NOT_ADD_UP, txtQuantity);
        return false;
    case f::cost_not_positive:
        refuse(LABEL_PURCHASE_COST_NOT_POSITIVE, txtCost);
        return false;
    case f::discount_out_of_range:
        refuse(LABEL_PURCHASE_DISCOUNT_OUT_OF_RANGE, txtDiscount);
        return false;
    case f::price_not_positive:
        refuse(LABEL_PURCHASE_PRICE_NOT_POSITIVE, txtPrice);
        return false;
    case f::price_not_above_cost:
        refuse(LABEL_PURCHASE_PRICE_NOT_ABOVE_COST, txtPrice);
        return false;
    }
    // A product that was never taken (its name only typed) is no line.
    if (m_product_code.IsEmpty() || m_supplier_code.IsEmpty()) {
        refuse(m_supplier_code.IsEmpty() ? LABEL_PURCHASE_NO_SUPPLIER_TYPED
                                         : LABEL_PURCHASE_NO_PRODUCT,
               m_supplier_code.IsEmpty() ? txtSupplier : txtProduct);
        return false;
    }
    set_status(wxEmptyString);
    return true;
}

void PurchaseFrm::AddPurchaseLine(wxCommandEvent &event) {
    event.Skip();
    if (!isValidAddingPurchaseLine()) return;
    lock_supplier(true);
    const int quantity = purchase_leading_integer(text_of(txtQuantity).c_str());
    const int frontshop = purchase_leading_integer(text_of(txtQuantityTend).c_str());
    const int backroom = purchase_leading_integer(text_of(txtQuantityStore).c_str());
    const purchase_line_amounts line = purchase_compute_line(
        purchase_leading_cents(text_of(txtCost).c_str()), m_supplier_price_includes_VAT,
        vat_basis_points(), purchase_leading_integer(text_of(txtDiscount).c_str()), quantity);
    grid->BeginBatch();
    const int row = append_line_row();
    const auto set = [this, row](int column, const wxString &text) {
        grid->SetCellValue(row, column, text);
    };
    set(Grid_Purchase_Product_Column, m_product_name);
    set(Grid_Purchase_Quantity_Label_Column,
        wxString::Format("%d/%d/%d", quantity, frontshop, backroom));
    set(Grid_Purchase_Quantity_Hidden_Column, wxString::Format("%d", quantity));
    set(Grid_Purchase_Store_Quantity_Hidden_Column, wxString::Format("%d", backroom));
    set(Grid_Purchase_Tend_Quantity_Hidden_Column, wxString::Format("%d", frontshop));
    set(Grid_Purchase_Minimal_Stock_Hidden_Column, txtMinimalStock->GetValue());
    set(Grid_Purchase_Unitarial_Cost_Label_Column,
        money_text(line.unit_cost) + "/" + txtDiscount->GetValue());
    set(Grid_Purchase_Unitarial_Cost_Hidden_Column, money_text(line.unit_cost));
    set(Grid_Purchase_Discount_Hidden_Column, txtDiscount->GetValue());
    set(Grid_Purchase_PValue_Column, money_text(line.net_value));
    set(Grid_Purchase_Purchase_Cost_Column, money_text(line.cost_without_vat));
    set(Grid_Purchase_VAT_Column, money_text(line.unit_vat));
    set(Grid_Purchase_Line_Amount_Column, money_text(line.line_amount));
    set(Grid_Purchase_Sale_Price_Column,
        money_text(purchase_leading_cents(text_of(txtPrice).c_str())));
    set(Grid_Purchase_Product_Code_Hidden_Column, m_product_code);
    set(Grid_Purchase_Product_Discount_Hidden_Column, m_discount_value);
    grid->EndBatch();
    CleanAfterLineAdding();
    txtProduct->SetFocus();
    const int units = CalculatePurchaseTotals();
    set_status(wxString::Format(utf8(LABEL_PURCHASE_ROWS_UNITS), grid->GetNumberRows(), units));
}

int PurchaseFrm::CalculatePurchaseTotals() {
    std::vector<purchase_totals_line> lines;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        lines.push_back({cell_integer(grid, row, Grid_Purchase_Quantity_Hidden_Column),
                         cell_cents(grid, row, Grid_Purchase_Purchase_Cost_Column),
                         cell_cents(grid, row, Grid_Purchase_VAT_Column)});
    const purchase_totals totals = purchase_compute_totals(lines);
    txtNeto->ChangeValue(money_text(totals.neto));
    txtVAT->ChangeValue(money_text(totals.vat));
    txtTotal->ChangeValue(money_text(totals.total));
    return totals.units;
}

void PurchaseFrm::CleanAfterLineAdding() {
    m_product_field.clear();
    lblProductName->SetLabel(wxEmptyString);
    txtQuantity->ChangeValue("0");
    txtQuantityStore->ChangeValue("0");
    txtQuantityTend->ChangeValue("0");
    txtMinimalStock->ChangeValue("1");
    for (wxTextCtrl *amount : {txtCost, txtDiscount, txtPrice})
        amount->ChangeValue(money_text(0));
    txtPrice->SetBackgroundColour(wxNullColour);
    m_product_code.clear();
    m_product_name.clear();
    m_selected_product_items.clear();
    m_discount_value.clear();
}

void PurchaseFrm::OnClean(wxCommandEvent &event) {
    CleanAfterLineAdding();
    txtProduct->SetFocus();
    event.Skip();
}

void PurchaseFrm::OnKeyDownGrid(wxKeyEvent &event) {
    const int key = event.GetKeyCode();
    const int column = grid->GetGridCursorCol();
    if (key == WXK_TAB && event.ShiftDown() && column <= 0) {
        grid->Navigate(wxNavigationKeyEvent::IsBackward);
        return;
    }
    if (key == WXK_TAB && !event.ShiftDown() &&
        (column < 0 || column == grid->GetNumberCols() - 1)) {
        grid->Navigate(wxNavigationKeyEvent::IsForward);
        return;
    }
    if (key == WXK_DELETE && grid->GetGridCursorRow() >= 0 && grid->IsSelection()) {
        grid->BeginBatch();
        for (int row = 0; row < grid->GetNumberRows();) {
            if (grid->IsInSelection(row, Grid_Purchase_Product_Column))
                grid->DeleteRows(row, 1);
            else
                ++row;
        }
        grid->EndBatch();
        CalculatePurchaseTotals();
        if (grid->GetNumberRows() == 0) lock_supplier(false);
    }
    event.Skip();
}

void PurchaseFrm::OnCellRightClick(wxGridEvent &event) {
    std::printf("%s\n", grid->GetCellValue(event.GetRow(), Grid_Purchase_Product_Code_Hidden_Column)
                            .utf8_string()
                            .c_str());
}

// ---- Saving --------------------------------------------------------------------

void PurchaseFrm::post_error(int number) {
    wxCommandEvent error(TendaluxEventError);
    error.SetString(wxString::Format("%d", number));
    wxPostEvent(this, error);
}

void PurchaseFrm::report_refusal(Err error) {
    if (error == errNone) return;
    // The user picks again from the notes still free.
    if (error == contrPurchaseErrNotValidDebitNoteForReversing) forget_picked_debit_notes();
    post_error(error);
}

void PurchaseFrm::fill_line_record(int row, inv_purchase_line_t line) {
    const auto cell = [this, row](int column) {
        return grid->GetCellValue(row, column).utf8_string();
    };
    const std::pair<int, int> columns[] = {
        {purch_line_product_id, Grid_Purchase_Product_Code_Hidden_Column},
        {purch_line_product_name, Grid_Purchase_Product_Column},
        {purch_line_purchase_quantity, Grid_Purchase_Quantity_Hidden_Column},
        {purch_line_unit_cost, Grid_Purchase_Unitarial_Cost_Hidden_Column},
        {purch_line_discount, Grid_Purchase_Discount_Hidden_Column},
        {purch_line_purchase_value, Grid_Purchase_PValue_Column},
        {purch_line_purchase_cost, Grid_Purchase_Purchase_Cost_Column},
        {purch_line_derived_vat_payable, Grid_Purchase_VAT_Column},
        {purch_line_line_amount, Grid_Purchase_Line_Amount_Column},
        {purch_line_recorded_sale_price, Grid_Purchase_Sale_Price_Column},
        {purch_line_frontshop_quantity, Grid_Purchase_Tend_Quantity_Hidden_Column}};
    for (const auto &[field, column] : columns)
        inv_purchase_line_set_data(line, field, cell(column).c_str());
    inv_purchase_line_set_transient_backroom_qty(
        line, cell_integer(grid, row, Grid_Purchase_Store_Quantity_Hidden_Column));
    inv_purchase_line_set_transient_reorder_level(
        line, cell_integer(grid, row, Grid_Purchase_Minimal_Stock_Hidden_Column));
    inv_purchase_line_set_transient_discount_limit(
        line, cell_integer(grid, row, Grid_Purchase_Product_Discount_Hidden_Column));
}

bool PurchaseFrm::confirm_debit_note_discount(int picked) {
    const wxString notes = lblDebitNoteInfo->GetLabel();
    CustomerDiscountDlg discount(this, wxID_ANY, utf8(LABEL_DISCOUNT_TITLE), wxDefaultPosition,
                                 wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    discount.SetDescriptionValue(wxString::Format("%d", picked));
    discount.SetAmountValue(notes);
    discount.SetSubtotalValue(txtTotal->GetValue());
    discount.SetTotalWithDiscountValue(
        money_text(purchase_leading_cents(text_of(txtTotal).c_str()) -
                   purchase_leading_cents(notes.utf8_string().c_str())));
    return discount.ShowModal() == wxID_OK;
}

bool PurchaseFrm::attach_picked_debit_notes(inv_purchase_t purchase) {
    check_list_ui_bean_t bean = objects_get<&check_list_ui_bean_free>(m_app_objects);
    const size_t picked = check_list_ui_bean_get_ids_count(bean);
    for (size_t position = 1; position <= picked; ++position) {
        inv_debit_note_t note = inv_debit_note_alloc(inv_purchase_get_conn(purchase));
        if (!note) return false;
        inv_debit_note_set_data(note, debtn_ai_id,
                                check_list_ui_bean_get_id_by_position(bean, position));
        inv_purchase_add_reverse_debit_note(purchase, note);
    }
    Err error = errNone;
    if (!contr_purchase_fill_debit_notes_payments_for_reverse(purchase, &error)) {
        report_refusal(error);
        return false;
    }
    inv_purchase_set_data(purchase, purch_is_available_credit_charged, "1");
    return true;
}

void PurchaseFrm::OnSave(wxCommandEvent &event) {
    event.Skip();
    if (m_is_consigne_frame) {
        if (m_entity_is_new) OnSaveConsigningFillUp();
        return;
    }
    if (!m_entity_is_new) {
        OnNulling();
        return;
    }
    inv_supplier_t supplier = objects_get<&inv_supplier_free>(m_app_objects);
    if (std::atoi(m_supplier_code.utf8_string().c_str()) !=
        purchase_leading_integer(inv_supplier_get_data(supplier, supp_ai_id))) {
        set_status(utf8(LABEL_PURCHASE_SUPPLIER_NOT_CHECKED));
        return;
    }
    if (grid->GetNumberRows() == 0) {
        set_status(format_utf8(LABEL_PURCHASE_WITHOUT_LINES, utf8(LABEL_PURCHASE_DOCUMENT)));
        return;
    }
    if (!purchase_user_may_buy(objects_get_credentials(m_app_objects))) {
        set_status(utf8(LABEL_PURCHASE_NOT_SAVED));
        return;
    }
    if (!header_dates_valid()) return;

    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    purchase_ptr purchase(inv_purchase_alloc(conn));
    if (!purchase) return;
    inv_purchase_set_new_instance(purchase.get());
    const int picked = static_cast<int>(
        check_list_ui_bean_get_ids_count(objects_get<&check_list_ui_bean_free>(m_app_objects)));
    const bool on_delivery = m_is_cash_on_delivery && txtDueDate->GetValue() == txtDate->GetValue();
    if (on_delivery) {
        inv_purchase_set_receipt(purchase.get(), inv_receipt_alloc(conn));
        inv_purchase_set_data(purchase.get(), purch_payed_at, m_date_dashes_str_value.c_str());
        if (picked > 0 && !confirm_debit_note_discount(picked)) return;
    } else if (picked > 0) {
        wxMessageBox(utf8(LABEL_PURCHASE_DEBIT_NOTES_NOT_ON_DELIVERY), utf8(LABEL_INFORMATION),
                     wxOK | wxICON_INFORMATION, this);
    }

    const auto set = [&purchase](int field, const std::string &value) {
        inv_purchase_set_data(purchase.get(), field, value.c_str());
    };
    set(purch_supplier_id, m_supplier_code.utf8_string());
    const char *natural_key = inv_supplier_get_data(supplier, supp_natural_key);
    set(purch_supplier_natural_key, natural_key ? natural_key : "");
    set(purch_date, m_date_dashes_str_value);
    const std::pair<int, wxTextCtrl *> dates[] = {{purch_emited_at, txtEmitedDate},
                                                  {purch_due_at, txtDueDate},
                                                  {purch_reception_at, txtReceptionDate}};
    for (const auto &[field, date] : dates) {
        const std::string typed = trimmed(date->GetValue());
        if (!typed.empty()) set(field, dashed_date(typed));
    }
    if (!trimmed(txtInvoiceNumber->GetValue()).empty())
        set(purch_supplier_invoice_code, text_of(txtInvoiceNumber));
    m_purchase_note.Trim(true);
    if (!m_purchase_note.IsEmpty()) set(purch_note, m_purchase_note.utf8_string());
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_purchase_line_t line = inv_purchase_line_alloc(conn);
        if (!line) return;
        fill_line_record(row, line);
        inv_purchase_add_line(purchase.get(), line);
    }
    set(purch_total, text_of(txtNeto));
    set(purch_derived_vat, text_of(txtVAT));
    set(purch_derived_total, text_of(txtTotal));

    if (on_delivery && picked > 0 && !attach_picked_debit_notes(purchase.get())) return;
    if (on_delivery) {
        BuyingPaymentsDlg payment(this, wxID_ANY, utf8(LABEL_BUYING_PAYMENTS_TITLE),
                                  wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                                  purchase.get());
        if (payment.ShowModal() != wxID_OK) return;
    }
    set(purch_status, PURCHASE_STATUS_CREATED);
    Err error = errNone;
    if (contr_purchase_save(purchase.get(), objects_get_credentials(m_app_objects), &error)) {
        CleanAfterPurchaseSaving();
        set_status(format_utf8(LABEL_PURCHASE_SAVED, utf8(LABEL_PURCHASE_DOCUMENT)));
        return;
    }
    report_refusal(error);
    set_status(utf8(LABEL_PURCHASE_NOT_SAVED));
}

void PurchaseFrm::OnSaveConsigningFillUp() {
    inv_supplier_t supplier = objects_get<&inv_supplier_free>(m_app_objects);
    if (std::atoi(m_supplier_code.utf8_string().c_str()) !=
        purchase_leading_integer(inv_supplier_get_data(supplier, supp_ai_id))) {
        set_status(utf8(LABEL_FILL_UP_SUPPLIER_NOT_CHECKED));
        std::fprintf(stderr, "%s\n", LABEL_FILL_UP_SUPPLIER_NOT_CHECKED);
        return;
    }
    if (grid->GetNumberRows() == 0) {
        set_status(format_utf8(LABEL_PURCHASE_WITHOUT_LINES, utf8(LABEL_FILL_UP_DOCUMENT)));
        return;
    }
    credentials_t credentials = objects_get_credentials(m_app_objects);
    if (!purchase_user_may_buy(credentials)) {
        set_status(utf8(LABEL_FILL_UP_NOT_SAVED));
        return;
    }
    if (!header_dates_valid()) return;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    consigning_ptr fill_up(inv_consigning_alloc(conn));
    if (!fill_up) return;
    inv_consigning_set_new_instance(fill_up.get());
    const auto set = [&fill_up](int field, const std::string &value) {
        inv_consigning_set_data(fill_up.get(), field, value.c_str());
    };
    set(cons_docs_supplier_id, m_supplier_code.utf8_string());
    const char *natural_key = inv_supplier_get_data(supplier, supp_natural_key);
    set(cons_docs_supplier_natural_key, natural_key ? natural_key : "");
    set(cons_docs_date, m_date_dashes_str_value);
    set(cons_docs_supplier_waybill_code, text_of(txtInvoiceNumber));
    set(cons_docs_note, m_purchase_note.utf8_string());
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_consigning_line_t line = inv_consigning_line_alloc(conn);
        if (!line) return;
        const auto cell = [this, row](int column) {
            return grid->GetCellValue(row, column).utf8_string();
        };
        const std::pair<int, int> columns[] = {
            {cons_line_product_id, Grid_Purchase_Product_Code_Hidden_Column},
            {cons_line_product_name, Grid_Purchase_Product_Column},
            {cons_line_consigning_quantity, Grid_Purchase_Quantity_Hidden_Column},
            {cons_line_unit_cost, Grid_Purchase_Unitarial_Cost_Hidden_Column},
            {cons_line_discount, Grid_Purchase_Discount_Hidden_Column},
            {cons_line_consigning_value, Grid_Purchase_PValue_Column},
            {cons_line_consigning_cost, Grid_Purchase_Purchase_Cost_Column},
            {cons_line_derived_vat_payable, Grid_Purchase_VAT_Column},
            {cons_line_line_amount, Grid_Purchase_Line_Amount_Column},
            {cons_line_recorded_sale_price, Grid_Purchase_Sale_Price_Column},
            {cons_line_frontshop_quantity, Grid_Purchase_Tend_Quantity_Hidden_Column}};
        for (const auto &[field, column] : columns)
            inv_consigning_line_set_data(line, field, cell(column).c_str());
        inv_consigning_line_set_transient_backroom_qty(
            line, cell_integer(grid, row, Grid_Purchase_Store_Quantity_Hidden_Column));
        inv_consigning_line_set_transient_reorder_level(
            line, cell_integer(grid, row, Grid_Purchase_Minimal_Stock_Hidden_Column));
        inv_consigning_line_set_transient_discount_limit(
            line, cell_integer(grid, row, Grid_Purchase_Product_Discount_Hidden_Column));
        inv_consigning_add_line(fill_up.get(), line);
    }
    set(cons_docs_total, text_of(txtNeto));
    set(cons_docs_derived_vat, text_of(txtVAT));
    set(cons_docs_derived_total, text_of(txtTotal));
    set(cons_docs_status, CONSIGN_STATUS_CREATED);
    Err error = errNone;
    if (contr_consign_fill_up(fill_up.get(), inv_consigning_get_lines_count(fill_up.get()),
                              credentials_get_user_id(credentials),
                              credentials_get_user_store_id(credentials), &error)) {
        CleanAfterPurchaseSaving();
        set_status(format_utf8(LABEL_PURCHASE_SAVED, utf8(LABEL_FILL_UP_DOCUMENT)));
        return;
    }
    if (error != errNone) post_error(error);
    set_status(utf8(LABEL_FILL_UP_NOT_SAVED));
}

void PurchaseFrm::CleanAfterPurchaseSaving() {
    CleanAfterLineAdding();
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->EndBatch();
    lock_supplier(false);
    for (wxTextCtrl *total : {txtNeto, txtVAT, txtTotal})
        total->ChangeValue(money_text(0));
    txtSupplier->ChangeValue(wxEmptyString);
    lblSupplierName->SetLabel(wxEmptyString);
    txtInvoiceNumber->ChangeValue(wxEmptyString);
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
    wxString caption = utf8(LABEL_PURCHASE_ANNUL);
    caption.Replace("&", "");
    const wxString question = wxString::Format(utf8(LABEL_PURCHASE_ANNUL_QUESTION),
                                               utf8(LABEL_PURCHASE_DOCUMENT), m_entity_code);
    if (wxMessageBox(question, caption, wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) return;
    inv_purchase_set_data(purchase, purch_status, PURCHASE_STATUS_CANCELLED);
    Err error = errNone;
    if (contr_purchase_save_to_nil(purchase, objects_get_credentials(m_app_objects), &error)) {
        btnSave->Hide();
        const wxString annulled =
            format_utf8(LABEL_PURCHASE_ANNULLED, utf8(LABEL_PURCHASE_DOCUMENT));
        set_status(annulled);
        if (inv_purchase_get_transient_stock_transfer_type(purchase) &
            (PURCHASE_STOCK_TRANSFER_TO_FRONTSHOP | PURCHASE_STOCK_TRANSFER_TO_BACKROOM))
            wxMessageBox(
                wxString::Format(
                    utf8(LABEL_PURCHASE_STOCK_MOVED), utf8(LABEL_PURCHASE_DOCUMENT),
                    wxString::Format("%d", inv_purchase_get_transient_stock_transfer_id(purchase))),
                format_utf8(LABEL_PURCHASE_SAVED, utf8(LABEL_PURCHASE_DOCUMENT)),
                wxOK | wxICON_INFORMATION, this);
        m_refresh_caller = true;
        return;
    }
    // Still standing: the record says so again, for the next attempt.
    inv_purchase_set_data(purchase, purch_status, PURCHASE_STATUS_CREATED);
    if (error != errNone) {
        if (error == contrPurchaseErrNotEnoughStock) MarkLinesWithoutEnoughStock(purchase);
        post_error(error);
    }
    set_status(utf8(LABEL_PURCHASE_NOT_ANNULLED));
}

void PurchaseFrm::MarkLinesWithoutEnoughStock(inv_purchase_t purchase) {
    grid->BeginBatch();
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_purchase_line_t line = inv_purchase_get_line_by_position(purchase, row + 1);
        if (line && inv_purchase_line_get_transient_low_stock_to_null(line))
            grid->SetCellBackgroundColour(row, Grid_Purchase_Quantity_Label_Column, *wxRED);
    }
    grid->EndBatch();
    grid->ForceRefresh();
}

void PurchaseFrm::OnShowError(wxCommandEvent &event) {
    const int number = std::atoi(event.GetString().utf8_string().c_str());
    std::string text;
    switch (number) {
    case kNotLoaded:
        text =
            wxString::Format(utf8(LABEL_PURCHASE_NOT_LOADED), utf8(document_label()), m_entity_code)
                .utf8_string();
        break;
    case contrConsignProductNotFound:
        std::fprintf(stderr, "PurchaseFrm::OnShowError contrConsignProductNotFound\n");
        text = LABEL_FILL_UP_PRODUCTS_REFUSED;
        break;
    case contrConsignNotAConsignedProduct:
        text = LABEL_FILL_UP_PRODUCTS_REFUSED;
        break;
    case contrConsignNegativeValuesOnFS:
    case contrConsignNegativeValuesOnBR:
        text = LABEL_FILL_UP_NEGATIVE_STOCK;
        break;
    case contrPurchaseErrHasReturn:
        text = LABEL_PURCHASE_HAS_RETURNS;
        break;
    case contrPurchaseErrNotEnoughStock:
        text = LABEL_PURCHASE_NOT_ENOUGH_STOCK;
        break;
    default:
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
    const std::string supplier = trimmed(m_supplier_code);
    if (supplier.empty()) return;
    check_list_ui_bean_t bean = objects_get<&check_list_ui_bean_free>(m_app_objects);
    if (!bean) {
        const auto every =
            sql_fill(QUERY_DEBIT_NOTES_TO_REVERSE, {{"PSUPPLIER", SQL_INTEGER, supplier.c_str()}});
        const auto search = sql_fill(QUERY_DEBIT_NOTES_TO_REVERSE_SEARCH,
                                     {{"PSUPPLIER", SQL_INTEGER, supplier.c_str()}});
        if (!every || !search) return;
        bean = check_list_ui_bean_alloc(debit_notes_title(LABEL_PURCHASE_DEBIT_NOTES).c_str());
        if (!bean) return;
        check_list_ui_bean_set_columns_count(bean, k_debit_note_columns);
        check_list_ui_bean_set_column_sizes(bean, k_debit_note_sizes);
        check_list_ui_bean_set_column_names(bean, k_debit_note_names);
        check_list_ui_bean_set_column_to_accumulate(bean, 2);
        check_list_ui_bean_set_min_size(bean, 350, 350);
        check_list_ui_bean_set_button_ok_label(bean, LABEL_PURCHASE_OK);
        check_list_ui_bean_set_select_sql_default_string(bean, every->c_str());
        check_list_ui_bean_set_select_sql_search_string(bean, search->c_str());
        objects_set<&check_list_ui_bean_free>(m_app_objects, bean);
    }
    auto *picker = new CheckListUIFrame(nullptr, wxID_ANY, utf8(check_list_ui_bean_get_title(bean)),
                                        wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                                        m_app_objects, true, true, false);
    if (picker->ShowModal() == wxID_OK)
        lblDebitNoteInfo->SetLabel(utf8(check_list_ui_bean_get_accumulated_value(bean)));
    delete picker;
}

void PurchaseFrm::OnPressShowAppliedDebitNotes(wxCommandEvent &event) {
    event.Skip();
    if (lblDebitNoteInfo->GetLabel().Strip(wxString::trailing).IsEmpty() || m_is_modal) return;
    list_ui_bean_t bean = objects_get<&list_ui_bean_free>(m_app_objects);
    if (!bean) {
        const auto query =
            sql_fill(QUERY_DEBIT_NOTES_APPLIED,
                     {{"PPURCHASEID", SQL_INTEGER, m_entity_code.utf8_string().c_str()}});
        if (!query) return;
        bean = list_ui_bean_alloc(debit_notes_title(LABEL_PURCHASE_APPLIED_DEBIT_NOTES).c_str());
        if (!bean) return;
        list_ui_bean_set_columns_count(bean, k_debit_note_columns);
        list_ui_bean_set_column_sizes(bean, k_debit_note_sizes);
        list_ui_bean_set_column_names(bean, k_debit_note_names);
        list_ui_bean_set_min_size(bean, 350, 350);
        list_ui_bean_set_button_ok_label(bean, LABEL_PURCHASE_OK);
        list_ui_bean_set_showed_search_bar(bean, 0);
        list_ui_bean_set_select_sql_default_string(bean, query->c_str());
        objects_set<&list_ui_bean_free>(m_app_objects, bean);
    }
    auto *list =
        new ListUIFrame(nullptr, wxID_ANY, utf8(list_ui_bean_get_title(bean)), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_FRAME_STYLE, m_app_objects, false, false, true);
    list->ShowModal();
    delete list;
    btnDNDetails->SetFocus();
}

void PurchaseFrm::OnPressShowGeneratedDebitNotes(wxCommandEvent &event) {
    event.Skip();
    const auto query =
        sql_fill(QUERY_DEBIT_NOTES_OF_PURCHASE,
                 {{"PPURCHASEID", SQL_INTEGER, m_entity_code.utf8_string().c_str()}});
    if (!query) return;
    ConsigneeSoldDlgDsgn notes(
        this, wxID_ANY, wxString::Format(utf8(LABEL_PURCHASE_ISSUED_DEBIT_NOTES), m_entity_code),
        wxPoint(-1, -1), wxSize(-1, -1), wxDEFAULT_DIALOG_STYLE, wxEmptyString, wxEmptyString,
        wxEmptyString, query->c_str(), -1);
    notes.ShowModal();
}

// ---- Closing and the modal run -------------------------------------------------

void PurchaseFrm::OnCancel(wxCommandEvent &) {
    Close(true);
}

void PurchaseFrm::OnBack(wxCloseEvent &) {
    txtDate->SetValidator(wxDefaultValidator);
    close_document_window(this, m_modal, m_is_modal, m_refresh_caller);
    if (m_entity_is_new)
        objects_delete(m_app_objects, &inv_supplier_free);
    else if (m_is_consigne_frame)
        objects_delete(m_app_objects, &inv_consigning_free);
    else
        objects_delete(m_app_objects, &inv_purchase_free);
    objects_delete(m_app_objects, &check_list_ui_bean_free);
    objects_delete(m_app_objects, &list_ui_bean_free);
}

void PurchaseFrm::OnResize(wxSizeEvent &event) {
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
    m_is_modal = true;
    m_modal.Run(this);
    return wxID_CANCEL;
}
