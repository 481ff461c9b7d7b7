/*
 * Runs the sale window in one of two modes, chosen by whether a sale id was given. With no id it
 * enters a new sale line by line, keeps running totals, takes payment and any credit notes picked
 * for reversal, and saves. With an id it shows the stored sale with its entry controls hidden and
 * offers annulment. Product lookup fills m_selected_product_items, the entry fields are checked
 * against it, and AddSaleLine copies the result into grid rows; FillEntityWithUIData later reads
 * those rows back through their hidden columns. The stored sale and both credit-note lists live in
 * the shared registry and are deleted when the window closes. Save and annulment errors are posted
 * as events and shown once the handler has returned.
 */
#include "sales/SaleFrm.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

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
#include "window_services/menu_helpers.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/record/entity_ptr.h"
#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/parties/inv_customer.h"
#include "foundation/config/properties.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "lists/CheckListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "masterdata/CustomerFrm.h"
#include "masterdata/CustomersDlg.h"
#include "masterdata/ProductsDlg.h"
#include "masterdata/people_labels.h"
#include "operations/document_dates.h"
#include "operations/sales/contr_sale.h"
#include "operations/sales/sale_annulment.h"
#include "sales/PaymentDlg.h"
#include "sales/sale_labels.h"
#include "sales/sales_labels.h"
#include "sales/sale_rules.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/grid_tab.h"
#include "widgets/inventory_labels.h"
#include "widgets/IncludedCharsValidator.h"
#include "widgets/window_texts.h"

namespace {

// Carries an error number as the event string. OnShowError reads it back, so the message appears
// only after the posting handler has finished.
wxDEFINE_EVENT(TendaluxEventError, wxCommandEvent);

// The number of characters of a product or customer name that a label shows.
constexpr size_t kShownNameLength = 20;
// The maximum length handed to the note editor.
constexpr int kNoteLength = 255;
// The maximum length of the manual price dialog's text.
constexpr int kManualPriceLength = 21;
// The customer id a new sale starts with, and the one it returns to after each save.
constexpr const char *kDefaultCustomer = "1";
// PCUSTOMER is replaced by sql_fill as an integer. The notes kept are those of that customer with
// status 'C' that no sale has yet taken as a target, listed in id order.
constexpr const char *QUERY_CREDIT_NOTES_TO_REVERSE =
    "select  DATE (cn.date) as Date, printf('%.2f', cn.derived_total) as Amount, cn.status as "
    "Status, cn.id as Id from credit_notes cn where  cn.customer_id =PCUSTOMER AND cn.status = 'C' "
    "and cn.sale_target_document_id Is NULL order by cn.id";
// The same selection as above, further narrowed so that the date, the two-decimal amount or the id
// contains the search text. Only PCUSTOMER is filled here; PSEARCH_PARAM stays in the text handed
// to the check list.
constexpr const char *QUERY_CREDIT_NOTES_TO_REVERSE_SEARCH =
    "select  DATE (cn.date) as Date, printf('%.2f', cn.derived_total) as Amount, cn.status as "
    "Status, cn.id as Id from credit_notes cn where  cn.customer_id =PCUSTOMER AND cn.status = 'C' "
    "and cn.sale_target_document_id Is NULL  and ( CAST (Date(cn.date) AS VARCHAR) like "
    "'%PSEARCH_PARAM%' or printf('%.2f', cn.derived_total) like '%PSEARCH_PARAM%' or CAST "
    "(cn.id AS VARCHAR) like '%PSEARCH_PARAM%') order by cn.id";
// Finds the credit notes that payments point to when those payments belong to receipts of sale
// PSALEID. Both the payment type and the receipt type are held to fixed codes.
constexpr const char *QUERY_CREDIT_NOTES_APPLIED =
    "select DATE (cn.date) as Date, printf('%.2f', cn.derived_total) as Amount, cn.status as "
    "Status, cn.id as Id from payments p , receipts r, credit_notes cn where p.receipt_id = r.id "
    "and p.type = 5 and "
    "p.document_id is not null and r.type=1 and r.document_id = PSALEID and cn.id = "
    "p.document_id order by cn.id";
// The credit notes whose source document is sale PSALEID, as date, id and two-decimal total.
constexpr const char *QUERY_CREDIT_NOTES_OF_SALE =
    "Select date, id, printf('%.2f', derived_total) as derived_total From credit_notes cn Where "
    "sale_source_document_id = PSALEID";

// The background colour of each row's line amount cell.
const wxColour kLineAmountColour(144, 238, 144);

// A stored amount with two decimals; as stored when it is no amount.
wxString stored_money(const char *text) {
    // Gives money_normalize's two-decimal text, or empty when money_normalize yields no value.
    return utf8(money_normalize(text).value_or(""));
}

long long cell_cents(wxGrid *grid, int row, int column) {
    // A cell's amount in cents; text that does not parse as an amount counts as zero.
    return money_cents_or_zero(grid->GetCellValue(row, column).utf8_string().c_str());
}

int cell_quantity(wxGrid *grid, int row, int column) {
    // Parses a cell's text with sale_stock_quantity, the parser also used for the hidden
    // moving-quantity column.
    return sale_stock_quantity(grid->GetCellValue(row, column).utf8_string().c_str());
}

// The text a control shows of a name: its first characters.
wxString shown_name(const wxString &name) {
    // For example, a 35-character name shows as its first 20 characters.
    return name.Left(kShownNameLength);
}

using sale_ptr = entity_ptr<inv_sale_s, inv_sale_free>;
using customer_ptr = entity_ptr<inv_customer_s, inv_customer_free>;
using user_ptr = entity_ptr<inv_user_s, inv_user_free>;

// The columns the two credit-note lists share.
constexpr int k_credit_note_columns = 4;
// The pixel widths of the date, amount, status and id columns, in that order.
constexpr int k_credit_note_sizes[k_credit_note_columns] = {120, 100, 40, 40};
constexpr const char *k_credit_note_names[k_credit_note_columns] = {"Fecha", "Monto", "Estado",
                                                                    "ID"};

std::string credit_notes_title() {
    // The title carries a trailing space after the label.
    return std::string(LABEL_SALE_CREDIT_NOTES) + " ";
}

// The confirmed credit notes of `customer` that no sale has used yet, to tick
// for reversal; registered under check_list_ui_bean_free. Null when the
// customer is no id.
check_list_ui_bean_t credit_notes_to_reverse(objects_t registry, const std::string &customer) {
    // Both queries must fill, because sql_fill yields no text when the customer is not an integer;
    // then neither list is built.
    const auto every =
        sql_fill(QUERY_CREDIT_NOTES_TO_REVERSE, {{"PCUSTOMER", SQL_INTEGER, customer.c_str()}});
    const auto search = sql_fill(QUERY_CREDIT_NOTES_TO_REVERSE_SEARCH,
                                 {{"PCUSTOMER", SQL_INTEGER, customer.c_str()}});
    if (!every || !search) return nullptr;
    check_list_ui_bean_t bean = check_list_ui_bean_alloc(credit_notes_title().c_str());
    if (!bean) return nullptr;
    check_list_ui_bean_set_columns_count(bean, k_credit_note_columns);
    check_list_ui_bean_set_column_sizes(bean, k_credit_note_sizes);
    check_list_ui_bean_set_column_names(bean, k_credit_note_names);
    // The check list sums this column over the ticked rows, and pick_credit_notes shows that sum.
    check_list_ui_bean_set_column_to_accumulate(bean, 2);
    check_list_ui_bean_set_min_size(bean, 350, 350);
    check_list_ui_bean_set_button_ok_label(bean, LABEL_PAYMENT_OK);
    check_list_ui_bean_set_select_sql_default_string(bean, every->c_str());
    check_list_ui_bean_set_select_sql_search_string(bean, search->c_str());
    // The registry takes ownership, and the returned handle is the registered bean.
    // pick_credit_notes reuses it, so ticks survive closing and reopening the list until the bean
    // is deleted.
    return objects_set<&check_list_ui_bean_free>(registry, bean);
}

// The credit notes a stored sale took as payment; registered under
// list_ui_bean_free. Null when the sale id is no id.
list_ui_bean_t credit_notes_applied(objects_t registry, const std::string &sale) {
    // Gives no query when the sale id is not an integer, and then no list is built.
    const auto query =
        sql_fill(QUERY_CREDIT_NOTES_APPLIED, {{"PSALEID", SQL_INTEGER, sale.c_str()}});
    if (!query) return nullptr;
    list_ui_bean_t bean = list_ui_bean_alloc(credit_notes_title().c_str());
    if (!bean) return nullptr;
    list_ui_bean_set_columns_count(bean, k_credit_note_columns);
    list_ui_bean_set_column_sizes(bean, k_credit_note_sizes);
    list_ui_bean_set_column_names(bean, k_credit_note_names);
    list_ui_bean_set_min_size(bean, 350, 350);
    list_ui_bean_set_button_ok_label(bean, LABEL_PAYMENT_OK);
    // A fixed list of the notes already applied, so the search bar is hidden.
    list_ui_bean_set_showed_search_bar(bean, 0);
    list_ui_bean_set_select_sql_default_string(bean, query->c_str());
    // Owned by the registry from here on, and deleted by OnBack.
    return objects_set<&list_ui_bean_free>(registry, bean);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(SaleFrm, SaleFrmDsgn)
    EVT_SIZE(SaleFrm::OnResize)
    EVT_BUTTON(wxID_ADD_SALE_LINE, SaleFrm::AddSaleLine)
    EVT_BUTTON(wxID_CANCEL, SaleFrm::OnCancel)
    EVT_BUTTON(wxID_SAVE, SaleFrm::OnSave)
    EVT_BUTTON(wxID_SALE_CLEAN_FORM, SaleFrm::OnClean)
    EVT_BUTTON(wxID_SALE_NOTE, SaleFrm::OnPressSaleNote)
    EVT_BUTTON(wxID_SALE_MANUAL_PRICE, SaleFrm::OnPressManualPrice)
    EVT_BUTTON(wxID_SALE_SEARCH_PRODUCTS, SaleFrm::OnPressProducts)
    EVT_BUTTON(wxID_SALE_SELECT_CUSTOMER, SaleFrm::OnPressCustomers)
    EVT_BUTTON(wxID_SALE_SELECT_CREDIT_NOTE, SaleFrm::OnPressToPickReverseCreditNotes)
    EVT_COMMAND(wxID_ANY, TendaluxEventError, SaleFrm::OnShowError)
    EVT_SHOW(SaleFrm::OnShow)
    EVT_CLOSE(SaleFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

SaleFrm::SaleFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                 const wxSize &size, long style, const wxString &sale_id)
    : SaleFrmDsgn(parent, id, title, pos, size, style), m_entity_is_new(sale_id.IsEmpty()),
      m_product_field(get_global_app_objects(), txtProductName), m_entity_code(sale_id),
      m_app_objects(get_global_app_objects()) {
    // Cleared first; only a stored sale that charged the customer's credit writes a value here.
    lblCreditNoteInfo->SetLabel(wxEmptyString);
    // A non-empty sale_id means an existing sale. It must be loaded and registered before
    // Settings, because set_labels and do_load_data read it back through stored_sale.
    if (!m_entity_is_new) {
        sale_ptr sale(inv_sale_alloc(objects_get<&connection_params_free>(m_app_objects)));
        // When the sale fails to load, sale_ptr frees it at the end of this block and nothing is
        // registered.
        if (sale && inv_sale_load(sale.get(), m_entity_code.utf8_string().c_str())) {
            // release hands ownership to the registry; OnBack deletes it from there.
            inv_sale_t stored = objects_set<&inv_sale_free>(m_app_objects, sale.release());
            const char *charged = INV_SALE_IS_CUSTOMER_CREDIT_CHARGED(stored);
            // The note total shows only when the charged flag parses to 1 and the reversed notes
            // load.
            if (charged && std::atoi(charged) == 1 && inv_sale_load_reverse_credit_notes(stored))
                lblCreditNoteInfo->SetLabel(
                    utf8(inv_sale_get_reversed_credit_notes_accumulated_value(stored)));
        }
    } else {
        // A new sale starts with the default customer, and set_labels shows that customer's name.
        m_customer_code = kDefaultCustomer;
    }
    Settings();
}

SaleFrm::~SaleFrm() {
    // Overwrites the characters of any id still held before the string is released.
    std::fill(m_last_added_customer_code.begin(), m_last_added_customer_code.end(), '\0');
}

inv_sale_t SaleFrm::stored_sale() const {
    // Always null for a new sale; otherwise the sale the constructor registered, if it loaded.
    return m_entity_is_new ? nullptr : objects_get<&inv_sale_free>(m_app_objects);
}

double SaleFrm::vat_rate() const {
    // The VAT rate in force on the sale's date string, read from the business settings.
    return bizcfg_get_VAT(objects_get<&bizcfg_free>(m_app_objects),
                          m_date_dashes_str_value.c_str());
}

std::string SaleFrm::store_id() const {
    // The configured store id, as decimal text, for the product search and the picker.
    return std::to_string(bizcfg_get(objects_get<&bizcfg_free>(m_app_objects), BIZCFG_STORE_ID));
}

// Field 0 carries messages and refusals; field 1 carries the cashier.
void SaleFrm::set_status(const wxString &text, int field) {
    statusbar->SetStatusText(text, field);
}

// The order matters. The grid must exist before do_load_data appends rows, and do_layout comes
// after the labels and rows so that the sizers measure the filled controls.
void SaleFrm::Settings() {
    m_product_name = wxEmptyString;
    m_last_added_customer_code.clear();
    set_properties();
    set_labels();
    SetUpGrid();
    if (!m_entity_is_new) do_load_data(m_entity_code);
    do_layout();

    btnCNDetails->Bind(wxEVT_BUTTON, &SaleFrm::OnPressShowAppliedCreditNotes, this);
    btnCNDocs->Bind(wxEVT_BUTTON, &SaleFrm::OnPressToShowGeneratedCreditNotes, this);
    // Keystroke and focus handlers drive line entry, so they are bound only for a new sale. A
    // stored sale instead shows Save (relabelled to annul) only when annulment is allowed now.
    if (m_entity_is_new) {
        txtProductName->Bind(wxEVT_KEY_UP, &SaleFrm::OnKeyUpTxtProduct, this);
        grid->Bind(wxEVT_KEY_DOWN, &SaleFrm::OnKeyDownGrid, this);
        txtQuantity->Bind(wxEVT_SET_FOCUS, &SaleFrm::OnFocusTxtQuantity, this);
        txtQuantity->Bind(wxEVT_KEY_UP, &SaleFrm::OnKeyUpTxtQuantity, this);
        txtItemDiscount->Bind(wxEVT_SET_FOCUS, &SaleFrm::OnFocusTxtItemDiscount, this);
        txtItemDiscount->Bind(wxEVT_KEY_UP, &SaleFrm::OnKeyUpTxtItemDiscount, this);
        txtPrice->Bind(wxEVT_SET_FOCUS, &SaleFrm::OnFocusTxtPrice, this);
    } else {
        btnSave->Show(annulment_allowed());
    }

    // The totals and the derived line fields are computed, never typed; grey marks them as
    // read-only.
    for (wxTextCtrl *total : {txtNeto, txtDiscount, txtSubTotal, txtVAT, txtTotal, txtItemDiscount,
                              txtDate, txtPrice}) {
        total->SetEditable(false);
        total->SetBackgroundColour(*wxLIGHT_GREY);
    }
    txtProductName->SetFocus();

    // For a stored sale, every control that would add lines or change the customer or notes is
    // hidden.
    if (!m_entity_is_new) {
        txtDate->SetFocus();
        for (wxWindow *entry :
             {static_cast<wxWindow *>(lblProduct), static_cast<wxWindow *>(txtProductName),
              static_cast<wxWindow *>(btnSearchProduct), static_cast<wxWindow *>(lblProductName),
              static_cast<wxWindow *>(btnAdd), static_cast<wxWindow *>(btnClean),
              static_cast<wxWindow *>(btnSearchCreditNote),
              static_cast<wxWindow *>(btnSearchClient)})
            entry->Hide();
        main_inputs_sizer->ShowItems(false);
        // The applied-notes button works only when the constructor wrote a note total into the
        // label.
        btnCNDetails->Enable(!lblCreditNoteInfo->GetLabel().Strip(wxString::trailing).IsEmpty());
    }
    btnTip->Hide();
    panel->Layout();
    // Refits the frame after controls were shown or hidden above.
    Fit();
}

void SaleFrm::set_labels() {
    btnAdditionalDetails->SetLabel(utf8(LABEL_NOTE));
    credentials_t credentials = objects_get_credentials(m_app_objects);
    // A new sale names the logged-in user as cashier. A stored one names its creator, and the
    // status is left unchanged when the creator cannot be loaded.
    if (m_entity_is_new) {
        set_status(
            format_utf8(LABEL_SALE_CASHIER, utf8(credentials_get_user_fullname(credentials))), 1);
    } else if (inv_sale_t sale = stored_sale()) {
        txtDate->ChangeValue(utf8(document_compact_date(INV_SALE_DATE(sale))));
        user_ptr creator(inv_user_alloc(inv_sale_get_conn(sale)));
        const char *creator_id = INV_SALE_CREATED_BY(sale);
        if (creator && creator_id && inv_user_load(creator.get(), creator_id))
            set_status(format_utf8(LABEL_SALE_CASHIER,
                                   utf8(inv_user_get_transient_full_name(creator.get()))),
                       1);
        // The customer comes from the stored sale, replacing the default; show_customer below
        // displays it.
        m_customer_code = utf8(INV_SALE_CUSTOMER_ID(sale));
        btnSave->SetLabel(utf8(LABEL_SALE_ANNUL));
        if (inv_sale_get_transient_has_credit_notes(sale)) btnCNDocs->Show();
    }
    show_customer(m_customer_code.utf8_string().c_str());
}

void SaleFrm::show_customer(const char *customer_id) {
    customer_ptr customer(inv_customer_alloc(objects_get<&connection_params_free>(m_app_objects)));
    // Each failure (no allocation, null or empty id, failed load) leaves the label empty.
    const bool loaded =
        customer && customer_id && *customer_id && inv_customer_load(customer.get(), customer_id);
    lblClientName->SetLabel(loaded ? shown_name(utf8(INV_CUSTOMER_NAME(customer.get())))
                                   : wxString());
}

bool SaleFrm::annulment_allowed() {
    bizcfg_t settings = objects_get<&bizcfg_free>(m_app_objects);
    // True only when contr_sale_annulment_check returns allowed, given the stored sale, the user,
    // the properties, the business transaction date and today's local date.
    return contr_sale_annulment_check(stored_sale(), objects_get_credentials(m_app_objects),
                                      objects_get<&properties_list_free>(m_app_objects),
                                      bizcfg_get_transaction_date(settings),
                                      contr_sale_local_today()) == sale_annulment::allowed;
}

void SaleFrm::SetUpGrid() {
    // Starts with no rows, and the columns come from the Grid_Sale enum, so the hidden columns
    // exist from the start.
    grid->CreateGrid(0, Grid_Sale_Columns_Number, wxGrid::wxGridSelectCells);
    grid->SetColLabelValue(Grid_Sale_Product_Column, title_from_label(LABEL_SALE_PRODUCT));
    grid->SetColLabelValue(Grid_Sale_Quantity_Column, utf8(LABEL_SALE_COLUMN_QUANTITY));
    grid->SetColLabelValue(Grid_Sale_Unit_Discount_Percentage_Column,
                           utf8(LABEL_SALE_COLUMN_DISCOUNT_PERCENTAGE));
    grid->SetColLabelValue(Grid_Sale_Unit_Discount_Amount_Column,
                           utf8(LABEL_SALE_COLUMN_DISCOUNT_AMOUNT));
    grid->SetColLabelValue(Grid_Sale_Price_Column, utf8(LABEL_SALE_COLUMN_PRICE));
    grid->SetColLabelValue(Grid_Sale_Line_Amount_Column, utf8(LABEL_SALE_COLUMN_AMOUNT));
    // Lowers the minimum acceptable width to 0 so that the width of 0 below is honoured, which
    // hides every column from the product code column onwards.
    grid->SetColMinimalAcceptableWidth(0);
    for (int column = Grid_Sale_Product_Code_Hidden_Column; column < Grid_Sale_Columns_Number;
         ++column)
        grid->SetColSize(column, 0);
    grid->SetColSize(Grid_Sale_Product_Column, 300);
    grid->SetColSize(Grid_Sale_Quantity_Column, 45);
    grid->SetColSize(Grid_Sale_Unit_Discount_Percentage_Column, 55);
    grid->SetColSize(Grid_Sale_Unit_Discount_Amount_Column, 50);
    grid->SetRowLabelSize(0);
    // Read-only first: the number formats then go into the same column attributes.
    auto *read_only = new wxGridCellAttr();
    read_only->SetReadOnly();
    for (int column = 0; column < Grid_Sale_Columns_Number; ++column)
        grid->SetColAttr(column, read_only->Clone());
    read_only->DecRef();
    grid->SetColFormatNumber(Grid_Sale_Quantity_Column);
    for (int column : {Grid_Sale_Unit_Discount_Amount_Column, Grid_Sale_Price_Column,
                       Grid_Sale_Line_Amount_Column})
        grid->SetColFormatFloat(column, 15, 2);
}

int SaleFrm::append_line_row() {
    // The new row's index is the row count taken before appending; for example, with 3 rows the
    // new one is row 3.
    const int row = grid->GetNumberRows();
    grid->AppendRows(1);
    for (int column : {Grid_Sale_Price_Column, Grid_Sale_Line_Amount_Column})
        grid->SetCellAlignment(row, column, wxALIGN_RIGHT, wxALIGN_CENTRE);
    grid->SetCellBackgroundColour(row, Grid_Sale_Price_Column, *wxLIGHT_GREY);
    grid->SetCellBackgroundColour(row, Grid_Sale_Line_Amount_Column, kLineAmountColour);
    return row;
}

void SaleFrm::append_stored_line(inv_sale_line_t line) {
    const int row = append_line_row();
    grid->SetCellValue(row, Grid_Sale_Product_Column, utf8(INV_SALE_LINE_PRODUCT_NAME(line)));
    grid->SetCellValue(row, Grid_Sale_Quantity_Column, utf8(INV_SALE_LINE_PRODUCT_QUANTITY(line)));
    grid->SetCellValue(row, Grid_Sale_Unit_Discount_Amount_Column,
                       stored_money(INV_SALE_LINE_ITEM_DISCOUNT(line)));
    grid->SetCellValue(row, Grid_Sale_Price_Column,
                       stored_money(INV_SALE_LINE_PRODUCT_PRICE(line)));
    grid->SetCellValue(row, Grid_Sale_Line_Amount_Column,
                       stored_money(INV_SALE_LINE_DERIVED_TOTAL(line)));
    // The percentage is derived from cents. The tag price is rebuilt as price plus unit discount:
    // a price of 80.00 and a discount of 20.00 pass 8000 and 10000.
    const long long price = cell_cents(grid, row, Grid_Sale_Price_Column);
    const long long discount = cell_cents(grid, row, Grid_Sale_Unit_Discount_Amount_Column);
    grid->SetCellValue(row, Grid_Sale_Unit_Discount_Percentage_Column,
                       utf8(sale_two_decimals(sale_discount_hundredths(price, price + discount))));
}

void SaleFrm::do_load_data(const wxString &) {
    inv_sale_t sale = stored_sale();
    // Nothing is loaded for a new sale, or when the stored sale failed to load.
    if (!sale) return;
    m_sale_note = utf8(INV_SALE_NOTE(sale));
    grid->BeginBatch();
    // Lines are addressed by position from 1 up to the count, inclusive.
    for (int pos = 1; pos <= inv_sale_get_lines_count(sale); ++pos)
        append_stored_line(inv_sale_get_line_by_position(sale, pos));
    // Batching holds back repainting until every line is in.
    grid->EndBatch();
    // The totals boxes are filled from the loaded rows, not from the totals stored with the sale.
    CalculateSaleTotals();
}

void SaleFrm::OnShow(wxShowEvent &event) {
    // SetLastInsertedEntityID fills this id while the customer form is open. When this window
    // shows again, the new customer is chosen, provided it loads.
    if (!m_last_added_customer_code.empty()) {
        customer_ptr customer(
            inv_customer_alloc(objects_get<&connection_params_free>(m_app_objects)));
        if (customer && inv_customer_load(customer.get(), m_last_added_customer_code.c_str()))
            choose_customer(utf8(INV_CUSTOMER_ID(customer.get())));
        // The id is overwritten, then emptied, so it is applied only once.
        std::fill(m_last_added_customer_code.begin(), m_last_added_customer_code.end(), '\0');
        m_last_added_customer_code.clear();
    }
    // Skip lets the default show handling run as well.
    event.Skip();
}

void SaleFrm::SetLastInsertedEntityID(const char *id) {
    std::fill(m_last_added_customer_code.begin(), m_last_added_customer_code.end(), '\0');
    // A null id empties the pending id, and OnShow then chooses nobody.
    m_last_added_customer_code = id ? id : "";
}

void SaleFrm::OnPressSaleNote(wxCommandEvent &event) {
    MTextArea note(this, wxID_ANY, format_utf8(LABEL_OPERATION_NOTE, utf8(LABEL_SALE_DOCUMENT)),
                   m_sale_note, kNoteLength, wxPoint(100, 100), wxSize(200, 200),
                   wxDEFAULT_DIALOG_STYLE);
    // A stored sale's note can be read, but without an OK button it is never written back.
    if (!m_entity_is_new) note.HideOkButton();
    if (note.ShowModal() == wxID_OK) m_sale_note = note.GetValue();
    event.Skip();
}

// ---- Line entry ------------------------------------------------------------

void SaleFrm::OnKeyUpTxtProduct(wxKeyEvent &event) {
    // Any key in the product field ends a standing refusal, so the focus handlers may use the
    // status line again.
    m_refusal.clear();
    if (m_product_field.is_empty()) {
        lblProductName->SetLabel(wxEmptyString);
        m_product_code.clear();
    }
    if (m_product_field.searches_on(event)) SearchUniqueProduct();
    // F3 without modifiers opens the full product picker.
    if (event.GetKeyCode() == WXK_F3 && !event.HasModifiers()) open_product_picker();
    event.Skip();
}

std::string SaleFrm::products_in_grid() {
    buffer_t ids = buffer_alloc(64);
    // The ids come from the hidden product code column; the text is copied before buffer_free.
    const char *joined = GetSelectedProductsIds(grid, Grid_Sale_Product_Code_Hidden_Column, ids);
    std::string text = joined ? joined : "";
    buffer_free(ids);
    return text;
}

void SaleFrm::SearchUniqueProduct() {
    const std::string store = store_id();
    const sale_product_search found =
        sale_search_products(objects_get<&connection_params_free>(m_app_objects), store.c_str(),
                             m_product_field.query_text().c_str(), products_in_grid().c_str());
    // A product loads only on exactly one match with an id. Any other count shows the number found
    // and drops the current product.
    if (found.count == 1 && !found.product_id.empty()) {
        if (LineItemValidationHelper(store.c_str(), found.product_id.c_str()))
            m_product_field.show_found(utf8(m_selected_product_items.name));
        else
            m_product_field.show_no_match();
        return;
    }
    set_status(wxString::Format(utf8(LABEL_SALE_OCCURRENCES), found.count));
    lblProductName->SetLabel(wxEmptyString);
    m_product_code.clear();
    m_product_field.show_no_match();
}

bool SaleFrm::LineItemValidationHelper(const char *store, const char *product_id) {
    // The shown date is converted by bizcfg, and its result is freed with std::free. When
    // conversion fails, the rate is 0.
    char *date = bizcfg_convert_transaction_date_helper(txtDate->GetValue().utf8_string().c_str());
    const double rate = date ? bizcfg_get_VAT(objects_get<&bizcfg_free>(m_app_objects), date) : 0.0;
    std::free(date);
    sale_product_choice choice = sale_load_product_choice(
        objects_get<&connection_params_free>(m_app_objects), store, product_id, rate);
    // Without stock in the front shop or the back room, the product is refused and every entry
    // field is reset.
    if (choice.frontshop + choice.backroom <= 0) {
        forget_product();
        set_status(utf8(LABEL_SALE_STOCK_ZERO));
        return false;
    }
    m_selected_product_items = std::move(choice);
    m_product_code = utf8(m_selected_product_items.product_id);
    m_store_product_code = utf8(m_selected_product_items.store_product_id);
    m_product_name = utf8(m_selected_product_items.description);
    // The line starts at the tag price, with quantity 1, no discount and no manual price.
    m_line_price = m_selected_product_items.tag_price;
    m_manual_sale_price.clear();
    lblProductName->SetLabel(shown_name(m_product_name));
    set_status(wxEmptyString);
    txtQuantity->ChangeValue("1");
    txtItemDiscount->ChangeValue(utf8(sale_two_decimals(0)));
    txtPrice->ChangeValue(money_text(m_line_price));
    return true;
}

bool SaleFrm::refusal_stands() {
    // A refusal stands while field 0 still shows its text; a newer message there ends it.
    return !m_refusal.IsEmpty() && statusbar->GetStatusText(0) == m_refusal;
}

void SaleFrm::OnFocusTxtQuantity(wxFocusEvent &event) {
    main_inputs_sizer->GetStaticBox()->SetLabel(utf8(LABEL_SALE_TIP_QUANTITY));
    // Hints the total stock (front shop plus back room) unless a refusal is on show.
    if (!refusal_stands() && !m_product_code.IsEmpty())
        set_status(
            wxString::Format(utf8(LABEL_SALE_IN_STOCK), m_selected_product_items.frontshop +
                                                            m_selected_product_items.backroom));
    event.Skip();
}

void SaleFrm::OnFocusTxtItemDiscount(wxFocusEvent &event) {
    main_inputs_sizer->GetStaticBox()->SetLabel(utf8(LABEL_SALE_TIP_DISCOUNT));
    if (!refusal_stands() && !m_product_code.IsEmpty())
        set_status(format_utf8(LABEL_SALE_PRICE_WITHOUT_DISCOUNT,
                               money_text(m_selected_product_items.tag_price)));
    event.Skip();
}

void SaleFrm::OnFocusTxtPrice(wxFocusEvent &event) {
    if (!refusal_stands()) set_status(wxEmptyString);
    main_inputs_sizer->GetStaticBox()->SetLabel(utf8(LABEL_SALE_TIP_PRICE));
    event.Skip();
}

void SaleFrm::OnKeyUpTxtQuantity(wxKeyEvent &event) {
    m_refusal.clear();
    if (!m_product_code.IsEmpty()) {
        const sale_quantity quantity = sale_check_quantity(
            txtQuantity->GetValue().utf8_string().c_str(), m_selected_product_items.frontshop,
            m_selected_product_items.backroom);
        // Red means a quantity that isn't positive or that exceeds stock; an empty field is not
        // marked.
        const bool refused = quantity.check == sale_quantity_check::not_positive ||
                             quantity.check == sale_quantity_check::above_stock;
        txtQuantity->SetBackgroundColour(refused ? *wxRED : wxNullColour);
        txtQuantity->Refresh();
    }
    event.Skip();
}

void SaleFrm::OnKeyUpTxtItemDiscount(wxKeyEvent &event) {
    if (!m_product_code.IsEmpty()) IsDiscountValid();
    event.Skip();
}

bool SaleFrm::IsDiscountValid() {
    // Checks the current line price against the tag price and the cost with VAT. The price box is
    // rewritten only when sale_check_price accepts.
    if (sale_check_price(m_line_price, m_selected_product_items.tag_price,
                         m_selected_product_items.cost_with_vat) != sale_price_check::accepted)
        return false;
    txtPrice->ChangeValue(money_text(m_line_price));
    return true;
}

void SaleFrm::OnPressManualPrice(wxCommandEvent &event) {
    if (m_product_code.IsEmpty()) {
        event.Skip();
        return;
    }
    wxTextEntryDialog dialog(this, utf8(LABEL_SALE_MANUAL_PRICE), m_product_name,
                             m_manual_sale_price, wxOK | wxCANCEL);
    // Allows digits plus the decimal separator: it is the second character of 1.2 formatted with
    // one decimal, so it follows the separator that formatting uses.
    dialog.SetTextValidator(
        IncludedCharsValidator(wxString("0123456789") + wxString::Format("%.1f", 1.2)[1]));
    dialog.SetMaxLength(kManualPriceLength);
    if (dialog.ShowModal() == wxID_OK) {
        const sale_manual_price manual = sale_check_manual_price(
            dialog.GetValue().utf8_string().c_str(), m_selected_product_items.tag_price,
            m_selected_product_items.cost_with_vat);
        switch (manual.check) {
        case sale_price_check::accepted:
            // The accepted text is kept and offered as the default the next time the dialog opens
            // for this product.
            m_manual_sale_price = dialog.GetValue();
            m_line_price = manual.price;
            // The discount comes back from sale_check_manual_price along with the accepted price.
            txtItemDiscount->ChangeValue(utf8(sale_two_decimals(manual.discount)));
            txtPrice->ChangeValue(money_text(manual.price));
            set_status(wxEmptyString);
            break;
        // Every refused case leaves the line price and fields as they were.
        case sale_price_check::not_a_price:
            set_status(utf8(LABEL_SALE_NOT_A_PRICE));
            break;
        case sale_price_check::no_tag_price:
            set_status(utf8(LABEL_SALE_NO_TAG_PRICE));
            break;
        case sale_price_check::above_tag:
            set_status(utf8(LABEL_SALE_PRICE_ABOVE_TAG));
            break;
        case sale_price_check::not_above_cost:
            set_status(utf8(LABEL_SALE_PRICE_NOT_ABOVE_COST));
            break;
        }
    }
    event.Skip();
}

bool SaleFrm::isValidAddingSaleLine() {
    // Records the refusal, so the focus handlers leave the status alone, and puts focus on the
    // field to fix.
    const auto refuse = [this](const char *message, wxWindow *focus) {
        m_refusal = utf8(message);
        set_status(m_refusal);
        focus->SetFocus();
        return false;
    };
    if (m_product_code.IsEmpty()) return refuse(LABEL_SALE_NO_PRODUCT, txtProductName);
    // Checks run in order: product, quantity, discount text, then price against cost. The first
    // failure is the one reported.
    const sale_quantity quantity =
        sale_check_quantity(txtQuantity->GetValue().utf8_string().c_str(),
                            m_selected_product_items.frontshop, m_selected_product_items.backroom);
    switch (quantity.check) {
    case sale_quantity_check::empty:
        return refuse(LABEL_SALE_NO_QUANTITY, txtQuantity);
    case sale_quantity_check::not_positive:
        return refuse(LABEL_SALE_QUANTITY_NOT_POSITIVE, txtQuantity);
    case sale_quantity_check::above_stock:
        return refuse(LABEL_SALE_QUANTITY_ABOVE_STOCK, txtQuantity);
    case sale_quantity_check::accepted:
        break;
    }
    if (txtItemDiscount->GetValue().IsEmpty())
        return refuse(LABEL_SALE_NO_DISCOUNT, txtItemDiscount);
    // A price that fails the check sends focus back to the product field.
    if (!IsDiscountValid()) return refuse(LABEL_SALE_PRICE_NOT_ABOVE_COST, txtProductName);
    set_status(wxEmptyString);
    return true;
}

void SaleFrm::AddSaleLine(wxCommandEvent &event) {
    if (!isValidAddingSaleLine()) {
        event.Skip();
        return;
    }
    // The quantity is parsed again to get both the number and how many units must come from the
    // back room.
    const sale_quantity quantity =
        sale_check_quantity(txtQuantity->GetValue().utf8_string().c_str(),
                            m_selected_product_items.frontshop, m_selected_product_items.backroom);
    const double rate = vat_rate();
    // Per-unit discount, price, line amount, VAT and cost without VAT come from the tag price, the
    // chosen price and the rate.
    const sale_line_amounts line =
        sale_compute_line(quantity.quantity, m_selected_product_items.tag_price, m_line_price,
                          m_selected_product_items.cost_with_vat, rate);
    grid->BeginBatch();
    const int row = append_line_row();
    grid->SetCellValue(row, Grid_Sale_Product_Column, m_product_name);
    grid->SetCellValue(row, Grid_Sale_Quantity_Column, wxString::Format("%d", quantity.quantity));
    grid->SetCellValue(row, Grid_Sale_Unit_Discount_Percentage_Column,
                       utf8(sale_two_decimals(sale_discount_hundredths(
                           m_line_price, m_selected_product_items.tag_price))));
    grid->SetCellValue(row, Grid_Sale_Unit_Discount_Amount_Column, money_text(line.unit_discount));
    grid->SetCellValue(row, Grid_Sale_Price_Column, money_text(line.price));
    grid->SetCellValue(row, Grid_Sale_Line_Amount_Column, money_text(line.amount));
    // The hidden cells carry what FillEntityWithUIData stores and what MarkLinesWithoutEnoughStock
    // matches on.
    grid->SetCellValue(row, Grid_Sale_Line_VAT_Hidden_Column, money_text(line.vat));
    grid->SetCellValue(row, Grid_Sale_Product_Cost_Hidden_Column,
                       money_text(line.unit_cost_without_vat));
    grid->SetCellValue(row, Grid_Sale_Product_Code_Hidden_Column, m_product_code);
    grid->SetCellValue(row, Grid_Sale_Store_Product_Code_Hidden_Column, m_store_product_code);
    grid->SetCellValue(row, Grid_Sale_Stored_Tag_Price_Hidden_Column,
                       money_text(m_selected_product_items.tag_price));
    // Cyan marks a line that needs units brought from the back room.
    if (quantity.from_backroom > 0)
        grid->SetCellBackgroundColour(row, Grid_Sale_Product_Column, *wxCYAN);
    // Stored on every row, even when it is 0, and read back as the quantity to transfer.
    grid->SetCellValue(row, Grid_Sale_Moving_Quantity_Hidden_Column,
                       wxString::Format("%d", quantity.from_backroom));
    grid->EndBatch();
    CleanAfterLineAdding();
    txtProductName->SetFocus();
    const int units = CalculateSaleTotals();
    // Reports the rows and units; the units are the count CalculateSaleTotals returns.
    set_status(wxString::Format(utf8(LABEL_SALE_ROWS_UNITS), grid->GetNumberRows(), units));
    event.Skip();
}

void SaleFrm::CleanAfterLineAdding() {
    m_product_field.clear();
    forget_product();
}

// Resets every field and member that describes the product being entered.
void SaleFrm::forget_product() {
    lblProductName->SetLabel(wxEmptyString);
    txtQuantity->ChangeValue("0");
    txtQuantity->SetBackgroundColour(wxNullColour);
    txtItemDiscount->ChangeValue(utf8(sale_two_decimals(0)));
    txtPrice->ChangeValue(money_text(0));
    m_product_code.clear();
    m_store_product_code.clear();
    m_selected_product_items = sale_product_choice();
    m_line_price = 0;
    m_manual_sale_price.clear();
    m_product_name.clear();
}

void SaleFrm::OnClean(wxCommandEvent &event) {
    CleanAfterLineAdding();
    txtProductName->SetFocus();
    event.Skip();
}

void SaleFrm::OnKeyDownGrid(wxKeyEvent &event) {
    const int key = event.GetKeyCode();
    // On Tab, grid_tab_direction decides the move: a negative value goes to the note button and a
    // positive one to the product field. Zero or another key falls through to Delete.
    const int tab = key == WXK_TAB ? grid_tab_direction(grid, event.ShiftDown()) : 0;
    if (tab < 0) {
        btnAdditionalDetails->SetFocus();
    } else if (tab > 0) {
        txtProductName->SetFocus();
    } else if (key == WXK_DELETE && grid->GetGridCursorRow() >= 0 && grid->IsSelection()) {
        grid->BeginBatch();
        // The index does not advance after a delete, because the next row shifts into it. With
        // rows 0 and 1 selected, row 0 goes, the old row 1 becomes row 0 and is checked again.
        for (int row = 0; row < grid->GetNumberRows();) {
            if (grid->IsInSelection(row, Grid_Sale_Product_Column))
                grid->DeleteRows(row, 1);
            else
                ++row;
        }
        grid->EndBatch();
        CalculateSaleTotals();
    }
    event.Skip();
}

int SaleFrm::CalculateSaleTotals() {
    std::vector<sale_totals_line> lines;
    // Each row gives its quantity, its unit discount in cents and its line amount in cents; cells
    // that do not parse count as zero.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        lines.push_back({cell_quantity(grid, row, Grid_Sale_Quantity_Column),
                         cell_cents(grid, row, Grid_Sale_Unit_Discount_Amount_Column),
                         cell_cents(grid, row, Grid_Sale_Line_Amount_Column)});
    const sale_totals totals = sale_compute_totals(lines, vat_rate());
    txtTotal->ChangeValue(money_text(totals.total));
    txtVAT->ChangeValue(money_text(totals.vat));
    txtSubTotal->ChangeValue(money_text(totals.subtotal));
    txtDiscount->ChangeValue(money_text(totals.discount));
    txtNeto->ChangeValue(money_text(totals.neto));
    // The returned number of units is what AddSaleLine shows in the status line.
    return totals.units;
}

// ---- Saving and annulling ------------------------------------------------

void SaleFrm::FillEntityWithUIData(inv_sale_t sale) {
    conn_t conn = inv_sale_get_conn(sale);
    // A fresh receipt is attached, which the payment dialog works on.
    inv_sale_set_receipt(sale, inv_receipt_alloc(conn));
    INV_SALE_SET_DATE(sale, m_date_dashes_str_value.c_str());
    INV_SALE_SET_NOTE(sale, m_sale_note.utf8_string().c_str());
    const wxString customer = m_customer_code.Strip(wxString::trailing);
    // A blank customer leaves the sale's customer unset.
    if (!customer.IsEmpty()) INV_SALE_SET_CUSTOMER_ID(sale, customer.utf8_string().c_str());
    bool moves_stock = false;
    const auto cell = [this](int row, int column) {
        return grid->GetCellValue(row, column).utf8_string();
    };
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_sale_line_t line = inv_sale_line_alloc(conn);
        // A line that cannot be allocated is left out of the sale.
        if (!line) continue;
        INV_SALE_LINE_SET_STORE_PRODUCT_ID(
            line, cell(row, Grid_Sale_Store_Product_Code_Hidden_Column).c_str());
        INV_SALE_LINE_SET_PRODUCT_ID(line, cell(row, Grid_Sale_Product_Code_Hidden_Column).c_str());
        INV_SALE_LINE_SET_PRODUCT_NAME(line, cell(row, Grid_Sale_Product_Column).c_str());
        INV_SALE_LINE_SET_PRODUCT_QUANTITY(line, cell(row, Grid_Sale_Quantity_Column).c_str());
        INV_SALE_LINE_SET_PRODUCT_PRICE(line, cell(row, Grid_Sale_Price_Column).c_str());
        INV_SALE_LINE_SET_PRODUCT_COST(line,
                                       cell(row, Grid_Sale_Product_Cost_Hidden_Column).c_str());
        INV_SALE_LINE_SET_ITEM_DISCOUNT(line,
                                        cell(row, Grid_Sale_Unit_Discount_Amount_Column).c_str());
        INV_SALE_LINE_SET_DERIVED_VAT_PAYABLE(line,
                                              cell(row, Grid_Sale_Line_VAT_Hidden_Column).c_str());
        INV_SALE_LINE_SET_DERIVED_TOTAL(line, cell(row, Grid_Sale_Line_Amount_Column).c_str());
        // The back-room quantity from the hidden column. Stock transfers are set on the sale once,
        // after the loop, when any line moves stock.
        const int moving = cell_quantity(grid, row, Grid_Sale_Moving_Quantity_Hidden_Column);
        inv_sale_line_set_transient_backroom_qty_to_transfer(line, moving);
        if (moving > 0) moves_stock = true;
        inv_sale_add_line(sale, line);
    }
    if (moves_stock) inv_sale_set_stock_transfers(sale);
    // The stored VAT and total are the texts CalculateSaleTotals wrote into the boxes.
    INV_SALE_SET_DERIVED_VAT(sale, txtVAT->GetValue().utf8_string().c_str());
    INV_SALE_SET_DERIVED_TOTAL(sale, txtTotal->GetValue().utf8_string().c_str());
    INV_SALE_SET_STATUS(sale, SALE_STATUS_CREATED);
}

void SaleFrm::post_error(int number) {
    wxCommandEvent error(TendaluxEventError);
    // Posted, not shown at once, so the message box opens after the current handler returns.
    error.SetString(wxString::Format("%d", number));
    wxPostEvent(this, error);
}

void SaleFrm::OnSave(wxCommandEvent &event) {
    // For a stored sale, Save means annul.
    if (!m_entity_is_new) {
        OnNulling();
        event.Skip();
        return;
    }
    if (grid->GetNumberRows() == 0) {
        set_status(format_utf8(LABEL_OPERATION_WITHOUT_LINES, utf8(LABEL_SALE_DOCUMENT)));
        event.Skip();
        return;
    }
    sale_ptr sale(inv_sale_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!sale) return;
    // Marked as a new record before filling. The order below matters: lines, then the picked
    // credit notes, then payment, then save.
    inv_sale_set_new_instance(sale.get());
    FillEntityWithUIData(sale.get());
    // On failure an error has been posted, or the allocation failed; the sale is not saved.
    if (!add_picked_credit_notes(sale.get())) return;
    {
        // The dialog is scoped so that it is destroyed before the save runs.
        PaymentDlg payment(this, wxID_ANY, utf8(LABEL_PAYMENT_TITLE), wxDefaultPosition,
                           wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, sale.get());
        if (payment.ShowModal() != wxID_OK) {
            event.Skip();
            return;
        }
    }
    Err error = errNone;
    if (contr_sale_save(sale.get(), objects_get_credentials(m_app_objects), &error)) {
        CleanAfterSaleSaving();
        const wxString saved = format_utf8(LABEL_OPERATION_SAVED, utf8(LABEL_SALE_DOCUMENT));
        set_status(saved);
        // When the sale moved back-room stock, the transfer id is shown next to the saved message.
        if (inv_sale_has_stock_transfers(sale.get()))
            wxMessageBox(wxString::Format(
                             utf8(LABEL_OPERATION_HAVE_STO_CONFIRMATION), utf8(LABEL_SALE_DOCUMENT),
                             utf8(inv_sale_get_transient_stock_transfer_id(sale.get()))),
                         saved, wxOK | wxICON_INFORMATION, this);
        // Saving may succeed and still report an error number, which is shown as well.
        if (error != errNone) post_error(error);
    } else {
        if (error != errNone) {
            // contr_sale_save has marked the short lines on the sale; their quantity cells turn
            // red here.
            if (error == contrSaleErrNotEnoughStock) MarkLinesWithoutEnoughStock(sale.get());
            post_error(error);
        }
        set_status(utf8(LABEL_OPERATION_NOT_SAVED));
    }
    event.Skip();
}

void SaleFrm::MarkLinesWithoutEnoughStock(inv_sale_t sale) {
    grid->BeginBatch();
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        const std::string spd =
            grid->GetCellValue(row, Grid_Sale_Store_Product_Code_Hidden_Column).utf8_string();
        // Grid rows are matched to sale lines through the store product id.
        inv_sale_line_t line = inv_sale_get_line(sale, spd.c_str());
        if (line && inv_sale_line_get_transient_out_of_stock(line))
            grid->SetCellBackgroundColour(row, Grid_Sale_Quantity_Column, *wxRED);
    }
    grid->EndBatch();
    grid->ForceRefresh();
}

void SaleFrm::CleanAfterSaleSaving() {
    CleanAfterLineAdding();
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->EndBatch();
    for (wxTextCtrl *total : {txtNeto, txtDiscount, txtVAT, txtTotal, txtSubTotal})
        total->ChangeValue(money_text(0));
    txtProductName->SetFocus();
    m_sale_note.clear();
    // The form returns to the default customer, and the picked credit notes are dropped, so the
    // next sale starts without them.
    m_customer_code = kDefaultCustomer;
    lblClientName->SetLabel(wxEmptyString);
    lblCreditNoteInfo->SetLabel(wxEmptyString);
    objects_delete(m_app_objects, &check_list_ui_bean_free);
}

void SaleFrm::OnNulling() {
    // When annulment is no longer allowed, the annul button goes away for good.
    if (!annulment_allowed()) {
        btnSave->Hide();
        set_status(utf8(LABEL_SALE_NOT_ANNULLED));
        return;
    }
    const wxString caption = title_from_label(LABEL_SALE_ANNUL);
    const wxString question =
        wxString::Format(utf8(LABEL_SALE_ANNUL_QUESTION), utf8(LABEL_SALE_DOCUMENT), m_entity_code);
    if (wxMessageBox(question, caption, wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) return;
    inv_sale_t sale = stored_sale();
    INV_SALE_SET_STATUS(sale, SALE_STATUS_CANCELLED);
    // The receipt is loaded before contr_sale_save_to_nil, which gets the sale with its receipt.
    inv_sale_load_receipt(sale);
    Err error = errNone;
    if (contr_sale_save_to_nil(sale, objects_get_credentials(m_app_objects), &error)) {
        btnSave->Hide();
        set_status(format_utf8(LABEL_SALE_ANNULLED, utf8(LABEL_SALE_DOCUMENT)));
        // Tells close_document_window that the caller should reload.
        m_refresh_caller = true;
        return;
    }
    // Still standing: the record says so again, for the next attempt.
    INV_SALE_SET_STATUS(sale, SALE_STATUS_CREATED);
    if (error != errNone) post_error(error);
    set_status(utf8(LABEL_SALE_NOT_ANNULLED));
}

void SaleFrm::OnShowError(wxCommandEvent &event) {
    const int number = std::atoi(event.GetString().utf8_string().c_str());
    std::string text;
    switch (number) {
    case contrSaleErrHasDevolution:
        text = LABEL_SALE_HAS_DEVOLUTIONS;
        break;
    case contrSaleErrIsAnIssuePart:
        text = LABEL_SALE_USED_IN_SETTLEMENT;
        break;
    case contrSaleErrCustomerNotPresent:
        text = LABEL_SALE_WITHOUT_CUSTOMER;
        break;
    case contrSaleErrNotEnoughStock:
        text = LABEL_SALE_NOT_ENOUGH_STOCK;
        break;
    case contrSaleErrNotValidCreditNoteForReversing:
        // A note picked from the list was used elsewhere since: the sale stays
        // as typed, and the cashier may pick the customer's notes afresh.
        if (show_last_error_offering_reload(this, LABEL_SALE_PICK_CREDIT_NOTES_AGAIN))
            pick_credit_notes();
        return;
    default:
        // Other numbers show the description held in the registry's error bean, which is cleared
        // so the same text is not shown twice. An empty text shows nothing.
        inv_error_bean_t holder = objects_get_error_bean(m_app_objects);
        if (inv_error_bean_get_number(holder) != 0) {
            const char *description = inv_error_bean_get_description(holder);
            text = description ? description : "";
            inv_error_bean_clear(holder);
        }
    }
    if (!text.empty()) show_error_box(nullptr, text.c_str());
}

void SaleFrm::OnPressToShowGeneratedCreditNotes(wxCommandEvent &event) {
    // Gives no query, and so no dialog, when the sale id is not an integer.
    const auto query = sql_fill(QUERY_CREDIT_NOTES_OF_SALE,
                                {{"PSALEID", SQL_INTEGER, m_entity_code.utf8_string().c_str()}});
    if (query) {
        ConsigneeSoldDlgDsgn notes(
            this, wxID_ANY, wxString::Format(utf8(LABEL_SALE_CREDIT_NOTES_OF_SALE), m_entity_code),
            wxPoint(-1, -1), wxSize(-1, -1), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, wxEmptyString,
            wxEmptyString, wxEmptyString, query->c_str(), -1);
        notes.ShowModal();
    }
    event.Skip();
}

// ---- Pickers and credit notes ------------------------------------------------

void SaleFrm::OnPressProducts(wxCommandEvent &event) {
    open_product_picker();
    event.Skip();
}

void SaleFrm::open_product_picker() {
    const std::string on_sale = products_in_grid();
    const std::string store = store_id();
    ProductsDlg picker(this, wxID_ANY, utf8(LABEL_PRODUCTS_LIST), wxPoint(-1, -1), wxSize(-1, -1),
                       wxDEFAULT_DIALOG_STYLE, nullptr, on_sale.c_str(), std::atoi(store.c_str()),
                       nullptr, invFRM_PRODUCTS_ALL);
    // A cancelled dialog or a code that isn't positive changes nothing.
    if (picker.ShowModal() != wxID_OK || picker.GetSelectedCode() <= 0) return;
    // The picked product goes through the same stock check as a typed one.
    if (LineItemValidationHelper(store.c_str(), std::to_string(picker.GetSelectedCode()).c_str()))
        m_product_field.show_picked(utf8(m_selected_product_items.name));
    else
        m_product_field.show_no_match();
}

void SaleFrm::OnPressCustomers(wxCommandEvent &event) {
    CustomersDlg picker(this, wxID_ANY, title_from_label(LABEL_CUSTOMERS), wxPoint(-1, -1),
                        wxSize(-1, -1), wxDEFAULT_DIALOG_STYLE);
    picker.ShowAddButton(true);
    // An OK with a selected code chooses that customer; otherwise the add button may open a new
    // customer form.
    if (picker.ShowModal() == wxID_OK && !picker.GetSelectedCode().IsEmpty()) {
        choose_customer(picker.GetSelectedCode());
    } else if (picker.isAddButtonPressed()) {
        // The customer form tells the new id back (SetLastInsertedEntityID)
        // and closes; the form stack then shows this window again.
        Hide();
        auto *customer =
            new CustomerFrm(nullptr, wxID_ANY, utf8(LABEL_CUSTOMER_TITLE_NEW), wxPoint(50, 50),
                            wxSize(450, 340), wxDEFAULT_FRAME_STYLE, wxEmptyString);
        customer->SetListFrameProcessor(this);
        customer->Show();
        // The form stack records this hidden window, to show it again when the customer form
        // closes.
        frm_mngr_add(this);
    }
    event.Skip();
}

void SaleFrm::choose_customer(const wxString &customer_id) {
    m_customer_code = customer_id;
    show_customer(m_customer_code.utf8_string().c_str());
    // Credit notes picked belong to the customer chosen before.
    objects_delete(m_app_objects, &check_list_ui_bean_free);
    lblCreditNoteInfo->SetLabel(wxEmptyString);
}

void SaleFrm::OnPressToPickReverseCreditNotes(wxCommandEvent &event) {
    pick_credit_notes();
    event.Skip();
}

void SaleFrm::pick_credit_notes() {
    // The bean is built only when none is registered, so earlier ticks are shown again. The picker
    // finds it in the registry, not through a parameter.
    check_list_ui_bean_t bean = objects_get<&check_list_ui_bean_free>(m_app_objects);
    if (!bean) bean = credit_notes_to_reverse(m_app_objects, m_customer_code.utf8_string());
    if (bean) {
        auto *picker = new CheckListUIFrame(
            nullptr, wxID_ANY, utf8(check_list_ui_bean_get_title(bean)), wxDefaultPosition,
            wxDefaultSize, wxDEFAULT_FRAME_STYLE, m_app_objects, true, true, false);
        if (picker->ShowModal() == wxID_OK)
            lblCreditNoteInfo->SetLabel(utf8(check_list_ui_bean_get_accumulated_value(bean)));
        // ShowModal returns before the frame is deleted here.
        delete picker;
    }
}

bool SaleFrm::add_picked_credit_notes(inv_sale_t sale) {
    check_list_ui_bean_t bean = objects_get<&check_list_ui_bean_free>(m_app_objects);
    const size_t picked = check_list_ui_bean_get_ids_count(bean);
    // Nothing was picked, so payment goes on without credit notes.
    if (picked == 0) return true;
    // Positions run from 1 to the count; each picked id becomes a credit note added to the sale.
    for (size_t position = 1; position <= picked; ++position) {
        inv_credit_note_t note = inv_credit_note_alloc(inv_sale_get_conn(sale));
        if (!note) return false;
        INV_CREDIT_NOTE_SET_ID(note, check_list_ui_bean_get_id_by_position(bean, position));
        inv_sale_add_reverse_credit_note(sale, note);
    }
    Err error = errNone;
    // On failure the error is posted and OnSave stops before payment.
    if (!contr_sale_fill_credit_notes_payments_for_reverse(sale, &error)) {
        post_error(error);
        return false;
    }
    // Notes that pay nothing have left the sale: it charges the customer's
    // credit only when one is left.
    if (inv_sale_get_reverse_credit_notes_count(sale) > 0)
        INV_SALE_SET_IS_CUSTOMER_CREDIT_CHARGED(sale, "1");
    return true;
}

void SaleFrm::OnPressShowAppliedCreditNotes(wxCommandEvent &event) {
    // Nothing opens while no applied total is shown, or while this window runs modally.
    if (lblCreditNoteInfo->GetLabel().Strip(wxString::trailing).IsEmpty() || m_is_modal) {
        event.Skip();
        return;
    }
    list_ui_bean_t bean = objects_get<&list_ui_bean_free>(m_app_objects);
    // Built once per window and reused from the registry until OnBack deletes it.
    if (!bean) bean = credit_notes_applied(m_app_objects, m_entity_code.utf8_string());
    if (bean) {
        auto *list = new ListUIFrame(nullptr, wxID_ANY, utf8(list_ui_bean_get_title(bean)),
                                     wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                                     m_app_objects, false, false, true);
        list->ShowModal();
        delete list;
        btnCNDetails->SetFocus();
    }
    event.Skip();
}

// ---- Closing and the modal run ---------------------------------------------

void SaleFrm::OnCancel(wxCommandEvent &) {
    // Close(true) forces the close, which runs OnBack.
    Close(true);
}

void SaleFrm::OnBack(wxCloseEvent &) {
    // The modal state and the refresh flag go to close_document_window. The registry entries are
    // then deleted: the stored sale only when one was registered, and both lists in every case.
    close_document_window(this, m_modal, m_is_modal, m_refresh_caller);
    if (!m_entity_is_new) objects_delete(m_app_objects, &inv_sale_free);
    objects_delete(m_app_objects, &check_list_ui_bean_free);
    objects_delete(m_app_objects, &list_ui_bean_free);
}

void SaleFrm::OnResize(wxSizeEvent &event) {
    // The panel follows the client area, so the sizers lay out again at the new size.
    panel->SetSize(GetClientSize());
    event.Skip();
}

void SaleFrm::HideActionButtons() {
    btnSave->Hide();
}

bool SaleFrm::isModal() {
    return m_is_modal;
}

int SaleFrm::ShowModal() {
    m_is_modal = true;
    // Marks the window modal, which disables the applied-notes list, then runs until m_modal.Run
    // returns. The result is always wxID_CANCEL.
    m_modal.Run(this);
    return wxID_CANCEL;
}
