/*
 * Exchanges items of a past sale for other sizes or colours of the same article and saves the
 * result as a sold change. Picking a receipt loads the sale into the shared registry
 * m_app_objects, clears the grid and collects the sale's line ids. Posted events then chain a
 * check list that narrows those ids and, for each chosen line, the planning steps: size, colour or
 * both, picked from lists, then a quantity. Each accepted plan becomes a grid row whose hidden
 * columns keep the ids the save step reads back. Saving builds a sold change from the grid and the
 * form's header state and hands it to contr_sale_save_sold_change; the sale and the list beans
 * stay in the registry until the destructor frees them.
 */
#include "sales/ProductExchangeFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "dialogs/PickItemFromThreeOptionsDlg.h"
#include "entities/app_object_macros.h"
#include "entities/errors/inv_error_bean.h"
#include "entities/parties/inv_customer.h"
#include "entities/products/inv_store_product_detail.h"
#include "entities/selling/inv_sale.h"
#include "entities/selling/inv_sold_change.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "lists/CheckListUIFrame.h"
#include "lists/ListUIFrame.h"
#include "masterdata/CustomerFrm.h"
#include "masterdata/CustomersDlg.h"
#include "operations/maintenance/contr_maintenance_lookups.h"
#include "operations/sales/contr_sold_change.h"
#include "operations/stock/stock_rooms.h"
#include "reports/OperationsDlg.h"
#include "sales/exchange_rules.h"
#include "sales/sale_labels.h"
#include "sales/sales_labels.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/inventory_labels.h"
#include "widgets/IncludedCharsValidator.h"
#include "widgets/window_texts.h"

namespace {

// A unique_ptr deleter that calls the record's C free function, so records loaded here are freed
// on every return path.
template <typename T, void (*Free)(T *)> struct record_deleter {
    void operator()(T *record) const { Free(record); }
};
template <typename T, void (*Free)(T *)>
using record_ptr = std::unique_ptr<T, record_deleter<T, Free>>;

using customer_ptr = record_ptr<inv_customer_s, inv_customer_free>;
using product_ptr = record_ptr<inv_product_s, inv_product_free>;
using sold_change_ptr = record_ptr<inv_sold_change_s, inv_sold_change_free>;

// Yields 0 when stock_parse_quantity cannot read the text, so an unreadable sold quantity counts
// as none.
int whole(const char *text) {
    int value = 0;
    return stock_parse_quantity(text, &value) ? value : 0;
}

// Turns null into an empty string, so comparisons and vector pushes here never take a null
// pointer.
std::string text(const char *value) {
    return value ? value : "";
}

// The first characters of a customer's name that the label shows.
constexpr size_t kShownNameLength = 20;
// kNoteLength caps the note's characters; kQuantityLength caps the quantity dialog at three
// digits, so 999 at most.
constexpr int kNoteLength = 255;
constexpr int kQuantityLength = 3;
// The customer a sale without a named customer has.
constexpr const char *kDefaultCustomerId = "1";

// wxPostEvent queues these events, so each step starts only after the handler that posts it has
// returned and its dialog has closed.
wxDEFINE_EVENT(TendaluxProductExchangeEventError, wxCommandEvent);
wxDEFINE_EVENT(TendaluxEventConfirmProducts, wxCommandEvent);
wxDEFINE_EVENT(TendaluxEventChangeProduct, wxCommandEvent);

// Two columns: the variant's name under `name` and its ID.
void set_list_columns(list_ui_bean_t bean, const char *name) {
    const int sizes[] = {260, 80};
    const char *const names[] = {name, "ID"};
    list_ui_bean_set_columns_count(bean, 2);
    list_ui_bean_set_column_sizes(bean, sizes);
    list_ui_bean_set_column_names(bean, names);
    list_ui_bean_set_min_size(bean, 350, 350);
    list_ui_bean_set_button_ok_label(bean, "&Ok");
}

// The list's SQL comes from the article's supplier, id, category and subcategory and the line's
// sold price, narrowed by `restriction_id`. Null when exchange_variants_sql offers no SQL or the
// bean cannot be made.
list_ui_bean_t variants_bean(exchange_variant kind, inv_product_t product, inv_sale_line_t line,
                             const std::string &restriction_id) {
    const exchange_article article{
        text(INV_PRODUCT_SUPPLIER_ID(product)), text(INV_PRODUCT_ID(product)),
        text(INV_PRODUCT_CATEGORY_ID(product)), text(INV_PRODUCT_SUBCATEGORY_ID(product)),
        text(INV_SALE_LINE_PRODUCT_PRICE(line))};
    const std::optional<exchange_list_sql> sql =
        exchange_variants_sql(kind, article, restriction_id);
    if (!sql) return nullptr;
    list_ui_bean_t bean = list_ui_bean_alloc(INV_SALE_LINE_GET_PRODUCT_NAME(line));
    if (!bean) return nullptr;
    // Size lists get the header "Talla"; every other kind gets "Color".
    set_list_columns(bean, kind == exchange_variant::size ? "Talla" : "Color");
    list_ui_bean_set_select_sql_default_string(bean, sql->default_sql.c_str());
    list_ui_bean_set_select_sql_search_string(bean, sql->search_sql.c_str());
    return bean;
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ProductExchangeFrm, ProductExchangeFrmDsgn)
    EVT_COMMAND(wxID_ANY, TendaluxProductExchangeEventError, ProductExchangeFrm::OnShowErrorMsg)
    EVT_COMMAND(wxID_ANY, TendaluxEventConfirmProducts, ProductExchangeFrm::OnPickSoldProductsToChange)
    EVT_COMMAND(wxID_ANY, TendaluxEventChangeProduct, ProductExchangeFrm::OnEditProductChangeInteractively)
    EVT_SHOW(ProductExchangeFrm::OnShow)
wxEND_EVENT_TABLE();
// clang-format on

check_list_ui_bean_t
product_exchange_fill_check_list_ui_bean_for_ui(const std::vector<std::string> &sold_item_ids) {
    // Null when no SQL is built for these line ids or the bean cannot be made; the title is the
    // label followed by a space.
    const std::optional<exchange_list_sql> sql = exchange_sold_lines_sql(sold_item_ids);
    if (!sql) return nullptr;
    const std::string title = wxString::Format("%s ", LABEL_SALE_PRODUCT).utf8_string();
    check_list_ui_bean_t bean = check_list_ui_bean_alloc(title.c_str());
    if (!bean) return nullptr;
    // List headers show an "&" as it is, and the quantity's header whole.
    const int sizes[] = {240, 70, 40};
    const char *const names[] = {"Producto", LABEL_QUANTITY, "ID"};
    check_list_ui_bean_set_columns_count(bean, 3);
    check_list_ui_bean_set_column_sizes(bean, sizes);
    check_list_ui_bean_set_column_names(bean, names);
    check_list_ui_bean_set_min_size(bean, 350, 350);
    check_list_ui_bean_set_button_ok_label(bean, "&Ok");
    check_list_ui_bean_set_select_sql_default_string(bean, sql->default_sql.c_str());
    check_list_ui_bean_set_select_sql_search_string(bean, sql->search_sql.c_str());
    return bean;
}

list_ui_bean_t product_exchange_fill_sizes_2_list_bean_for_ui(inv_product_t product,
                                                              inv_sale_line_t line,
                                                              bool restrict_to_colour) {
    // With `restrict_to_colour`, only sizes in the product's own colour are listed; otherwise the
    // restriction is empty.
    return variants_bean(exchange_variant::size, product, line,
                         restrict_to_colour ? text(INV_PRODUCT_COLOR_ID(product)) : "");
}

list_ui_bean_t product_exchange_fill_colours_2_list_bean_for_ui(inv_product_t product,
                                                                inv_sale_line_t line,
                                                                const std::string &new_size_id) {
    // Without a newly chosen size, colours are limited to the product's own size; with one, to
    // that size.
    return variants_bean(exchange_variant::colour, product, line,
                         new_size_id.empty() ? text(INV_PRODUCT_SIZE_ID(product)) : new_size_id);
}

// m_app_objects is the shared registry this form reads the connection, settings, credentials,
// error record and its own sale and list beans from.
ProductExchangeFrm::ProductExchangeFrm(wxWindow *parent, int id, const wxString &title,
                                       const wxPoint &pos, const wxSize &size, long style)
    : ProductExchangeFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()) {
    set_properties();
    set_labels();
    do_load_data();
    do_layout();
    SetUpGrid();
    btnSave->Bind(wxEVT_BUTTON, &ProductExchangeFrm::OnSave, this);
    btnCancel->Bind(wxEVT_BUTTON, &ProductExchangeFrm::OnCancel, this);
    chkIsGift->Bind(wxEVT_CHECKBOX, &ProductExchangeFrm::OnCheckChange, this);
    btnSearchReceiptNumber->Bind(wxEVT_BUTTON, &ProductExchangeFrm::OnSelectSaleDocument, this);
    btnSearchClient->Bind(wxEVT_BUTTON, &ProductExchangeFrm::OnSelectCustomer, this);
    btnAdditionalDetails->Bind(wxEVT_BUTTON, &ProductExchangeFrm::OnPressNote, this);
    Bind(wxEVT_CLOSE_WINDOW, &ProductExchangeFrm::OnBack, this);
}

// Frees the check list bean, list bean and sale this form stored in the registry.
ProductExchangeFrm::~ProductExchangeFrm() {
    objects_delete(m_app_objects, &check_list_ui_bean_free);
    objects_delete(m_app_objects, &list_ui_bean_free);
    objects_delete<inv_sale_s>(m_app_objects, inv_sale_free);
}

// Only keeps the id; OnShow shows that customer once the form is visible again.
void ProductExchangeFrm::SetLastInsertedEntityID(const char *id) {
    m_last_added_customer_code = text(id);
}

void ProductExchangeFrm::set_labels() {
    btnSave->SetLabel("&Grabar");
}

// Clears the codes and note of any earlier exchange and shows the transaction date from the
// business settings.
void ProductExchangeFrm::do_load_data() {
    m_last_added_customer_code.clear();
    m_selected_sale_code.clear();
    m_customer_code.clear();
    m_user_note_on_document.clear();
    txtReceiptNumber->SetValue("");
    lblClientName->SetLabel("");
    txtDate->SetValue(utf8(bizcfg_get_transaction_date(objects_get<&bizcfg_free>(m_app_objects))));
    btnSearchReceiptNumber->SetFocus();
}

// Only the first four columns have a width; the others are 0 wide and hold ids for saving, and a
// minimal acceptable width of 0 keeps them that way. Every column is read-only, so cells change
// only through AddExchangeLine.
void ProductExchangeFrm::SetUpGrid() {
    const struct {
        const char *header;
        int width;
    } columns[Grid_Interchange_Columns_Number] = {
        {"Talla", 50}, {"Col.", 50}, {"Producto", 300}, {"Cant.", 40}, {"", 0},
        {"", 0},       {"", 0},      {"", 0},           {"", 0},
    };
    grid->CreateGrid(0, Grid_Interchange_Columns_Number);
    grid->SetRowLabelSize(0);
    grid->SetColMinimalAcceptableWidth(0);
    for (int column = 0; column < Grid_Interchange_Columns_Number; ++column) {
        grid->SetColLabelValue(column, columns[column].header);
        grid->SetColSize(column, columns[column].width);
        auto *read_only = new wxGridCellAttr;
        read_only->SetReadOnly();
        grid->SetColAttr(column, read_only);
    }
    for (int column : {Grid_Interchange_Product_Size_Column, Grid_Interchange_Product_Color_Column,
                       Grid_Interchange_Product_Quantity_Column})
        grid->SetColFormatNumber(column);
}

// On a failed alloc or load this returns false and leaves the label and m_customer_code as they
// were; otherwise the label shows the name's first 20 characters.
bool ProductExchangeFrm::ShowCustomer(const char *customer_id) {
    customer_ptr customer(inv_customer_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!customer || !inv_customer_load(customer.get(), customer_id)) return false;
    lblClientName->SetLabel(utf8(INV_CUSTOMER_GET_NAME(customer.get())).Left(kShownNameLength));
    m_customer_code = INV_CUSTOMER_GET_ID(customer.get());
    return true;
}

// A failed load frees the new record and returns false, leaving the previous sale, grid and ids
// untouched.
bool ProductExchangeFrm::ChooseSale(const char *sale_id) {
    inv_sale_t sale = inv_sale_alloc(objects_get<&connection_params_free>(m_app_objects));
    if (!sale || !inv_sale_load(sale, sale_id)) {
        inv_sale_free(sale);
        return false;
    }
    objects_set<&inv_sale_free>(m_app_objects, sale);
    m_selected_sale_code = INV_SALE_GET_ID(sale);
    txtReceiptNumber->SetValue(m_selected_sale_code);
    // Lines planned for the sale chosen before never mix with this one's.
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->EndBatch();
    m_sold_item_ids.clear();
    // With the customer missing, the code and label are cleared and false stops the chain, though
    // the sale stays selected and the grid empty.
    if (!ShowCustomer(INV_SALE_CUSTOMER_ID(sale))) {
        std::fprintf(stderr, "no customer found\n");
        m_customer_code.clear();
        lblClientName->SetLabel("");
        return false;
    }
    // For the default customer a real customer may be searched for; for a named one only the gift
    // box is offered, and ticking it enables the search through OnCheckChange.
    const bool default_customer = m_customer_code == kDefaultCustomerId;
    btnSearchClient->Enable(default_customer);
    chkIsGift->Enable(!default_customer);
    // Sale line positions run from 1 to the line count.
    for (int pos = 1; pos <= inv_sale_get_lines_count(sale); ++pos)
        m_sold_item_ids.push_back(text(INV_SALE_LINE_ID(inv_sale_get_line_by_position(sale, pos))));
    return true;
}

// A cancelled picker or an empty code does nothing. The check list is posted only when the sale
// loaded and has lines.
void ProductExchangeFrm::OnSelectSaleDocument(wxCommandEvent &) {
    OperationsDlg picker(this, wxID_ANY, wxString::Format(LABEL_LISTING_TITLE, LABEL_RECEIPT),
                         wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    picker.SetSalesFilter(true);
    if (picker.ShowModal() != wxID_OK || picker.GetSelectedCode().empty()) return;
    if (ChooseSale(picker.GetSelectedCode().utf8_str()) && !m_sold_item_ids.empty())
        wxPostEvent(this, wxCommandEvent(TendaluxEventConfirmProducts));
}

// The bean goes into the registry before the frame is created with that same registry. After OK,
// the bean's checked ids replace m_sold_item_ids; after Cancel the sale's full id list stays and
// nothing follows.
void ProductExchangeFrm::OnPickSoldProductsToChange(wxCommandEvent &) {
    check_list_ui_bean_t bean = product_exchange_fill_check_list_ui_bean_for_ui(m_sold_item_ids);
    if (!bean) return;
    objects_set<&check_list_ui_bean_free>(m_app_objects, bean);
    inv_sale_t sale = objects_get<&inv_sale_free>(m_app_objects);
    auto *picker = new CheckListUIFrame(
        nullptr, wxID_ANY,
        wxString::Format(LABEL_EXCHANGE_PICK_LINES, utf8(sale ? INV_SALE_ID(sale) : nullptr)),
        wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, m_app_objects, true, true, false);
    if (picker->ShowModal() == wxID_OK) {
        m_sold_item_ids.clear();
        for (size_t pos = 1; pos <= check_list_ui_bean_get_ids_count(bean); ++pos)
            m_sold_item_ids.push_back(text(check_list_ui_bean_get_id_by_position(bean, pos)));
        if (!m_sold_item_ids.empty()) wxPostEvent(this, wxCommandEvent(TendaluxEventChangeProduct));
    }
    delete picker;
}

// Each chosen line is planned in the sale's line order, and each may open several dialogs of its
// own.
void ProductExchangeFrm::OnEditProductChangeInteractively(wxCommandEvent &) {
    inv_sale_t sale = objects_get<&inv_sale_free>(m_app_objects);
    for (int pos = 1; sale && pos <= inv_sale_get_lines_count(sale); ++pos) {
        inv_sale_line_t line = inv_sale_get_line_by_position(sale, pos);
        const std::string id = text(INV_SALE_LINE_ID(line));
        if (std::find(m_sold_item_ids.begin(), m_sold_item_ids.end(), id) != m_sold_item_ids.end())
            PlanExchangeOf(line);
    }
}

// Option 0 keeps the colour and picks a size among that colour's sizes; option 1 keeps the size
// and picks a colour; any other picks a size, then a colour within it. A cancelled dialog or list
// leaves an empty id, and nothing is added.
void ProductExchangeFrm::PlanExchangeOf(inv_sale_line_t line) {
    PickItemFromThreeOptionsDlg choice(this, wxID_ANY, utf8(INV_SALE_LINE_PRODUCT_NAME(line)),
                                       wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    if (choice.ShowModal() != wxID_OK) {
        std::printf("ProductExchangeFrm::OnEditProductChangeInteractively sel cancel\n");
        return;
    }
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    product_ptr product(inv_product_alloc(conn));
    if (!product || !inv_product_load(product.get(), INV_SALE_LINE_PRODUCT_ID(line))) return;
    std::string size_id;
    std::string colour_id;
    switch (choice.GetSelectedIdx()) {
    case 0:
        colour_id = text(INV_PRODUCT_COLOR_ID(product.get()));
        size_id = SelectSizeForTheInterChange(product.get(), line, true);
        break;
    case 1:
        size_id = text(INV_PRODUCT_SIZE_ID(product.get()));
        colour_id = SelectColourForTheInterChange(product.get(), line, "");
        break;
    default:
        size_id = SelectSizeForTheInterChange(product.get(), line, false);
        if (!size_id.empty())
            colour_id = SelectColourForTheInterChange(product.get(), line, size_id);
    }
    if (size_id.empty() || colour_id.empty()) return;
    const std::string line_id = text(INV_SALE_LINE_ID(line));
    // QuantityLeft returns -1 when it cannot read past exchanges. Only with more than one unit
    // left is the user asked; 1, 0 or -1 goes on as it is, and AddExchangeLine refuses -1.
    const int left = QuantityLeft(line, line_id);
    const int quantity = left > 1 ? ShowAndAskQuantityDlg(left) : left;
    // The target is found in the user's store by article keys, sold price and the chosen size and
    // colour; when none matches, nothing is added.
    store_product_ptr target(inv_store_product_detail_alloc(conn));
    if (!target ||
        !inv_store_product_detail_find_by_product_size_and_color_helper(
            target.get(), credentials_get_user_store_id(objects_get_credentials(m_app_objects)),
            INV_PRODUCT_SUPPLIER_ID(product.get()), INV_PRODUCT_NATURAL_KEY(product.get()),
            INV_PRODUCT_CATEGORY_ID(product.get()), INV_PRODUCT_SUBCATEGORY_ID(product.get()),
            INV_SALE_LINE_PRODUCT_PRICE(line), size_id.c_str(), colour_id.c_str())) {
        std::fprintf(stderr, "ProductExchangeFrm::OnEditProductChangeInteractively product not "
                             "found check GetDefinedSPD\n");
        return;
    }
    // A refusal shows on the status bar, so its result is not needed here.
    AddExchangeLine(line_id.c_str(), INV_STORE_PRODUCT_DETAIL_ID(target.get()), quantity);
}

// The bean is stored in the registry that the list frame is given; the picked code is read from it
// after OK. Empty on a null bean or Cancel.
std::string ProductExchangeFrm::PickFromList(list_ui_bean_t bean, const wxString &title) {
    if (!bean) return "";
    objects_set<&list_ui_bean_free>(m_app_objects, bean);
    auto *picker = new ListUIFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                                   wxDEFAULT_FRAME_STYLE, m_app_objects, false, false, true);
    std::string chosen;
    if (picker->ShowModal() == wxID_OK) chosen = text(list_ui_bean_get_selected_code(bean));
    delete picker;
    return chosen;
}

std::string ProductExchangeFrm::SelectSizeForTheInterChange(inv_product_t product,
                                                            inv_sale_line_t line,
                                                            bool restrict_to_colour) {
    list_ui_bean_t bean =
        product_exchange_fill_sizes_2_list_bean_for_ui(product, line, restrict_to_colour);
    return PickFromList(bean, utf8(list_ui_bean_get_title(bean)));
}

std::string ProductExchangeFrm::SelectColourForTheInterChange(inv_product_t product,
                                                              inv_sale_line_t line,
                                                              const std::string &new_size_id) {
    list_ui_bean_t bean =
        product_exchange_fill_colours_2_list_bean_for_ui(product, line, new_size_id);
    wxString title = utf8(list_ui_bean_get_title(bean));
    if (!new_size_id.empty()) {
        // The returned description is heap memory, freed with std::free once the title is built.
        char *size = contr_maintenance_get_size_desc(
            objects_get<&connection_params_free>(m_app_objects), new_size_id.c_str());
        title = wxString::Format(LABEL_EXCHANGE_SIZE_OF_COLOURS, title, utf8(size));
        std::free(size);
    }
    return PickFromList(bean, title);
}

// The units to exchange, `quantity` (what is left of the sold line) unless the
// user types another number; the caller refuses one out of range.
int ProductExchangeFrm::ShowAndAskQuantityDlg(int quantity) {
    // Only digits pass the validator. Cancel or an empty field returns the offered value: with 4
    // left and the field cleared, OK gives 4.
    wxTextEntryDialog dialog(this, LABEL_EXCHANGE_QUANTITY_QUESTION,
                             LABEL_EXCHANGE_QUANTITY_CAPTION, wxString::Format("%d", quantity));
    dialog.SetTextValidator(IncludedCharsValidator("0123456789"));
    dialog.SetMaxLength(kQuantityLength);
    long typed = 0;
    if (dialog.ShowModal() == wxID_OK && dialog.GetValue().ToLong(&typed, 10))
        return static_cast<int>(typed);
    return quantity;
}

int ProductExchangeFrm::QuantityLeft(inv_sale_line_t line, const std::string &sale_line_id) const {
    // The units left come from the line's sold quantity, the units exchanged before and the units
    // already planned in this grid.
    const std::optional<int> before = exchange_quantity_exchanged_before(
        objects_get<&connection_params_free>(m_app_objects), sale_line_id.c_str());
    if (!before) return -1;
    return exchange_quantity_left(whole(INV_SALE_LINE_GET_PRODUCT_QUANTITY(line)), *before,
                                  PlannedQuantity(sale_line_id));
}

// Rows already planned here for the same sale line count against what is left, so two plans cannot
// take the same units twice.
int ProductExchangeFrm::PlannedQuantity(const std::string &sale_line_id) const {
    int planned = 0;
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        if (grid->GetCellValue(row, Grid_Interchange_Old_Sale_Document_Line_Code_Hidden_Column) ==
            sale_line_id)
            planned += wxAtoi(grid->GetCellValue(row, Grid_Interchange_Product_Quantity_Column));
    return planned;
}

// Returns false for an id not in the loaded sale, a refused quantity or a target store product or
// product that cannot be loaded; the last line with a matching id is used.
bool ProductExchangeFrm::AddExchangeLine(const char *sale_line_id, const char *target_spd_id,
                                         int quantity) {
    inv_sale_t sale = objects_get<&inv_sale_free>(m_app_objects);
    inv_sale_line_t line = nullptr;
    for (int pos = 1; sale && pos <= inv_sale_get_lines_count(sale); ++pos) {
        inv_sale_line_t candidate = inv_sale_get_line_by_position(sale, pos);
        if (text(INV_SALE_LINE_ID(candidate)) == text(sale_line_id)) line = candidate;
    }
    if (!line) return false;
    const int left = QuantityLeft(line, text(sale_line_id));
    // The status text shows the units left, or 0 when they could not be read.
    if (left < 0 || !exchange_quantity_accepted(std::to_string(quantity), left)) {
        statusbar->SetStatusText(
            wxString::Format(LABEL_EXCHANGE_QUANTITY_REFUSED, left < 0 ? 0 : left), 0);
        return false;
    }
    store_product_ptr target = stock_load_store_product(
        objects_get<&connection_params_free>(m_app_objects), target_spd_id);
    product_ptr product(inv_product_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!target || !product || !inv_store_product_detail_get_product(target.get(), product.get()))
        return false;
    // Labels are loaded so the size and colour cells show names rather than ids.
    inv_product_load_labels(product.get());
    // The units exchange_backroom_move works out from the target's shop and backroom stock for
    // this quantity; at save, a non-zero value asks for a stock transfer.
    const int moving = exchange_backroom_move(stock_frontshop(target.get()),
                                              stock_backroom(target.get()), quantity);
    // Cells are set by position, so this order must follow the column indexes the
    // Grid_Interchange_* constants give.
    const wxString cells[Grid_Interchange_Columns_Number] = {
        utf8(inv_product_get_label(product.get(), product_size_id)),
        utf8(INV_PRODUCT_COLOR_LABEL(product.get())),
        utf8(INV_PRODUCT_GET_NAME(product.get())),
        wxString::Format("%d", quantity),
        utf8(INV_PRODUCT_GET_ID(product.get())),
        utf8(target_spd_id),
        wxString::Format("%d", moving),
        utf8(INV_SALE_LINE_GET_STORE_PRODUCT_ID(line)),
        utf8(sale_line_id),
    };
    grid->BeginBatch();
    grid->AppendRows(1);
    const int row = grid->GetNumberRows() - 1;
    for (int column = 0; column < Grid_Interchange_Columns_Number; ++column)
        grid->SetCellValue(row, column, cells[column]);
    grid->EndBatch();
    statusbar->SetStatusText("", 0);
    return true;
}

// Note and customer code lose trailing spaces and are set only when something remains. Each grid
// row becomes one change line built from its hidden id columns, and any row with units to move
// marks the whole change as having stock transfers.
void ProductExchangeFrm::FillEntityWithUIData(inv_sold_change_t change) {
    INV_SOLD_CHANGE_SET_SALE_DOCUMENT_ID(change, m_selected_sale_code.c_str());
    INV_SOLD_CHANGE_SET_DATE(
        change, bizcfg_get_transaction_date_iso_dashes(objects_get<&bizcfg_free>(m_app_objects)));
    INV_SOLD_CHANGE_SET_IS_GIFT(change, chkIsGift->GetValue() ? "1" : "0");
    const wxString note = wxString::FromUTF8(m_user_note_on_document).Strip(wxString::trailing);
    if (!note.empty()) INV_SOLD_CHANGE_SET_NOTE(change, note.utf8_str());
    const wxString customer = wxString::FromUTF8(m_customer_code).Strip(wxString::trailing);
    if (!customer.empty()) INV_SOLD_CHANGE_SET_CUSTOMER_ID(change, customer.utf8_str());
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_sold_change_line_t line = inv_sold_change_line_alloc(inv_sold_change_get_conn(change));
        auto cell = [&](int column) { return grid->GetCellValue(row, column).utf8_string(); };
        INV_SOLD_CHANGE_LINE_SET_SALE_DOCUMENT_LINE_ID(
            line, cell(Grid_Interchange_Old_Sale_Document_Line_Code_Hidden_Column).c_str());
        INV_SOLD_CHANGE_LINE_SET_SOURCE_STORE_PRODUCT_DETAIL_ID(
            line, cell(Grid_Interchange_Old_Store_Product_Code_Hidden_Column).c_str());
        INV_SOLD_CHANGE_LINE_SET_TARGET_STORE_PRODUCT_DETAIL_ID(
            line, cell(Grid_Interchange_Store_Product_Code_Hidden_Column).c_str());
        INV_SOLD_CHANGE_LINE_SET_TARGET_PRODUCT_QUANTITY(
            line, cell(Grid_Interchange_Product_Quantity_Column).c_str());
        const int moving = wxAtoi(cell(Grid_Interchange_Moving_Quantity_Hidden_Column));
        if (moving != 0) {
            inv_sold_change_line_set_transient_backroom_qty_to_transfer(line, moving);
            inv_sold_change_set_stock_transfers(change);
        }
        inv_sold_change_add_line(change, line);
    }
}

void ProductExchangeFrm::MarkLinesWithoutEnoughStockForInterchange(inv_sold_change_t change) {
    // Each row is matched to its change line by target store product id, and its quantity cell
    // turns red when the saver flagged that line out of stock.
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_sold_change_line_t line = inv_sold_change_get_line(
            change,
            grid->GetCellValue(row, Grid_Interchange_Store_Product_Code_Hidden_Column).utf8_str());
        if (line && inv_sold_change_line_get_transient_out_of_stock(line))
            grid->SetCellBackgroundColour(row, Grid_Interchange_Product_Quantity_Column, *wxRED);
    }
    grid->ForceRefresh();
}

// The customer goes back to the default id "1" instead of empty; the loaded sale and
// m_sold_item_ids are kept.
void ProductExchangeFrm::CleanAfterSoldChangeSaving() {
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0) grid->DeleteRows(0, grid->GetNumberRows());
    grid->EndBatch();
    btnSearchReceiptNumber->SetFocus();
    m_selected_sale_code.clear();
    txtReceiptNumber->SetValue("");
    m_user_note_on_document.clear();
    m_customer_code = "1";
    lblClientName->SetLabel("");
}

void ProductExchangeFrm::OnSave(wxCommandEvent &) {
    // An empty grid is refused before any record is made.
    if (grid->GetNumberRows() == 0) {
        statusbar->SetStatusText(
            wxString::Format(LABEL_OPERATION_WITHOUT_LINES, LABEL_OPERATION_SOLD_CHANGE), 0);
        return;
    }
    sold_change_ptr change(
        inv_sold_change_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!change) return;
    inv_sold_change_set_new_instance(change.get());
    FillEntityWithUIData(change.get());
    Err error = errNone;
    if (!contr_sale_save_sold_change(change.get(), objects_get_credentials(m_app_objects),
                                     &error)) {
        // On failure the rows short of stock are marked and the error is posted, so its message
        // shows after this handler returns; the grid stays for another try.
        if (error == contrSaleSoldChangeErrNotEnoughStock)
            MarkLinesWithoutEnoughStockForInterchange(change.get());
        if (error != errNone) PostError(error);
        statusbar->SetStatusText(LABEL_OPERATION_NOT_SAVED, 0);
        return;
    }
    // m_saved_any makes closing ask the opener to reload.
    m_saved_any = true;
    CleanAfterSoldChangeSaving();
    const wxString saved = wxString::Format(LABEL_OPERATION_SAVED, LABEL_OPERATION_SOLD_CHANGE);
    statusbar->SetStatusText(saved, 0);
    // `change` is still alive here, since clearing the form touches only widgets; the message
    // names the stock transfer the save created.
    if (inv_sold_change_has_stock_transfers(change.get()))
        wxMessageBox(
            wxString::Format(LABEL_OPERATION_HAVE_STO_CONFIRMATION, LABEL_OPERATION_SOLD_CHANGE,
                             utf8(inv_sold_change_get_transient_stock_transfer_id(change.get()))),
            saved, wxOK | wxICON_INFORMATION, this);
}

void ProductExchangeFrm::PostError(int number) {
    wxCommandEvent error(TendaluxProductExchangeEventError);
    error.SetString(wxString::Format("%d", number));
    wxPostEvent(this, error);
}

// The last-error record's description, when it holds an error; the number the
// event carries chooses nothing.
void ProductExchangeFrm::OnShowErrorMsg(wxCommandEvent &) {
    // The record is cleared after reading, so each error shows once.
    inv_error_bean_t holder = objects_get_error_bean(m_app_objects);
    if (inv_error_bean_get_number(holder) == 0) return;
    const std::string description = text(inv_error_bean_get_description(holder));
    inv_error_bean_clear(holder);
    if (!description.empty()) show_error_box(nullptr, description.c_str());
}

void ProductExchangeFrm::OnSelectCustomer(wxCommandEvent &) {
    CustomersDlg picker(this, wxID_ANY, title_from_label(LABEL_CUSTOMERS), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    credentials_t user = objects_get_credentials(m_app_objects);
    picker.ShowAddButton(true);
    // Only the admin and customer_service_guide roles may add a customer from here.
    picker.EnableAddButton(credentials_has_role(user, "admin") ||
                           credentials_has_role(user, "customer_service_guide"));
    if (picker.ShowModal() == wxID_OK && !picker.GetSelectedCode().empty()) {
        ShowCustomer(picker.GetSelectedCode().utf8_str());
    } else if (picker.isAddButtonPressed()) {
        // This form hides, hands itself to the customer form as its list frame processor and is
        // pushed on the form stack.
        Hide();
        auto *customer =
            new CustomerFrm(nullptr, wxID_ANY, LABEL_EXCHANGE_NEW_CUSTOMER, wxPoint(50, 50),
                            wxSize(450, 340), wxDEFAULT_FRAME_STYLE, wxEmptyString);
        customer->SetListFrameProcessor(this);
        customer->Show();
        frm_mngr_add(this);
    }
}

void ProductExchangeFrm::OnShow(wxShowEvent &event) {
    if (!m_last_added_customer_code.empty()) {
        ShowCustomer(m_last_added_customer_code.c_str());
        m_last_added_customer_code.clear();
    }
    // Skip lets the show event's default handling go on.
    event.Skip();
}

void ProductExchangeFrm::OnPressNote(wxCommandEvent &) {
    MTextArea note(this, wxID_ANY, wxString::Format(LABEL_OPERATION_NOTE, LABEL_SALE_DOCUMENT),
                   utf8(m_user_note_on_document.c_str()), kNoteLength, wxPoint(100, 100),
                   wxSize(200, 200), wxDEFAULT_DIALOG_STYLE);
    // Cancel keeps the note as it was; the editor is prefilled with it and takes up to 255
    // characters.
    if (note.ShowModal() == wxID_OK) m_user_note_on_document = note.GetValue().utf8_string();
}

void ProductExchangeFrm::OnCancel(wxCommandEvent &) {
    // Close sends a close event, which OnBack handles.
    Close(false);
}

void ProductExchangeFrm::OnCheckChange(wxCommandEvent &) {
    // Ticking the gift box enables the customer search; unticking disables it.
    btnSearchClient->Enable(chkIsGift->GetValue());
}

// Pops the form stack; the window on top of it (the browser) first reloads
// when an exchange was saved here.
void ProductExchangeFrm::OnBack(wxCloseEvent &) {
    if (m_saved_any) ask_opener_to_reload();
    Destroy();
    frm_mngr_back();
}
