/*
 * Edits one product. The constructor fills the lookup dropdowns, loads or creates the product
 * record and stores it in the app registry, where product() fetches it for every later step. A new
 * product keeps only the general notebook page. For an existing product the identity fields are
 * locked, and the store values and the sale, purchase and consignment logs are each read the first
 * time their page is selected. OnSave validates the form and copies it into the record, and into
 * the store detail when the store values changed, then saves both through
 * contr_maintenance_save_product. Saving or closing removes the product from the registry,
 * destroys the window and calls frm_mngr_back.
 */
#include "masterdata/ProductFrm.h"

#include <cstdlib>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "entities/money/money_cents.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "masterdata/master_data_labels.h"
#include "masterdata/product_rules.h"
#include "operations/maintenance/contr_maintenance_checks.h"
#include "operations/maintenance/contr_maintenance_products.h"
#include "widgets/DbGridTable.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/inventory_labels.h"
#include "widgets/window_texts.h"

// Fills the supplier dropdown with each supplier's id and corporate name.
#define QUERY_FOR_PROVIDERS "select distinct supp.id, supp.corporate_name from suppliers supp"
// Categories are the enabled biz_lines rows whose subline_code is '00'; their subcategories are
// the other rows sharing the line_code.
#define QUERY_FOR_CATEGORIES_LOOKUP                                                                \
    "select line_code, name from biz_lines where subline_code='00' and enable=1"
// In show_subcategories, sql_fill replaces PID with the chosen category's line code, as text.
#define QUERY_FOR_SUBCATEGORIES_LOOKUP                                                             \
    "select subline_code, name from biz_lines where subline_code<>'00' and line_code=PID and "     \
    "enable=1"
// OnChangedNotebookPage fills PPRODUCTID and PSTOREID. Only documents with status 'C' count, the
// store_product_details join keeps rows only when the product has a detail in the user's store,
// and at most 10 rows come back.
#define QUERY_FOR_PRODUCT_SALE_LOG                                                                 \
    "select sale_documents.id as ID, date as Date, product_quantity as Qty From sale_documents "   \
    "inner join sale_document_line_items details on sale_documents.id = "                          \
    "details.sale_document_id, store_product_details spd Where sale_documents.status = 'C' and "   \
    "details.product_id = PPRODUCTID and details.product_id = spd.product_id and spd.store_id = "  \
    "PSTOREID Limit 10;"
// Same placeholders and filters as the sale log, applied to purchase documents and their lines.
#define QUERY_FOR_PRODUCT_PURCHASE_LOG                                                             \
    "select purchase_documents.id as Doc, details.id as Line, date as Date, purchase_quantity as " \
    "Qty, purchase_value as VCompra From purchase_documents inner join "                           \
    "purchase_document_line_items details on purchase_documents.id = "                             \
    "details.purchase_document_id, store_product_details spd Where purchase_documents.status = "   \
    "'C' and details.product_id = PPRODUCTID and details.product_id = spd.product_id and "         \
    "spd.store_id = PSTOREID Limit 10;"
// Same placeholders and filters as the sale log, applied to consignment documents and their lines.
#define QUERY_FOR_PRODUCT_CONSIGNING_LOG                                                           \
    "select doc.id as Doc, line.id as Line, doc.date as Date, line.consigning_quantity as Qty, "   \
    "line.consigning_value as Value From consigning_documents doc inner join "                     \
    "consigning_document_line_items line on doc.id = line.consigning_document_id, "                \
    "store_product_details spd Where doc.status = 'C' and line.product_id = PPRODUCTID and "       \
    "line.product_id = spd.product_id and spd.store_id = PSTOREID Limit 10;"

namespace {

// Category id compared with the id show_subcategories reads from cmbCategory. Only this category
// enables weave and material, and isInputDataValid asks for them only then.
constexpr int k_category_with_weave = 1;

// Null, empty and non-numeric text count as unset. "1" gives true, while "0" or "abc" give false,
// because atoi returns 0 for them.
bool flag_is_set(const char *text) {
    return text != nullptr && std::atoi(text) != 0;
}

// A dropdown of the general page and the product column its id goes to.
struct lookup_dropdown {
    // Pointer to member, so one table entry serves every window: this->*combo yields that window's
    // own combo.
    wxComboBox *ProductFrmDsgn::*combo;
    // Product column that do_load_data reads the initial selection from and loadDropdownsToEntity
    // writes the selected id into.
    int column;
    const char *query; // what fills it; null: filled by the category chosen
    // Substituted for %s in LABEL_FIELD_EMPTY when the combo is left empty.
    const char *field_name;
};

// Drives every per-dropdown step: filling, initial selection, disabling, validation, copying into
// the record and releasing client data. isInputDataValid reports the first empty combo in this
// order.
constexpr lookup_dropdown k_dropdowns[] = {
    {&ProductFrmDsgn::cmbSuplier, product_supplier_id, QUERY_FOR_PROVIDERS, "Supplier"},
    {&ProductFrmDsgn::cmbCategory, product_category_id, QUERY_FOR_CATEGORIES_LOOKUP, "Category"},
    {&ProductFrmDsgn::cmbSubcategory, product_subcategory_id, nullptr, "SubCategory"},
    {&ProductFrmDsgn::cmbSegment, product_segment_id, "select id, desc1 from biz_segments",
     "Segment"},
    {&ProductFrmDsgn::cmbSize, product_size_id, "select id, desc1 from sizes", "Size"},
    {&ProductFrmDsgn::cmbColour, product_color_id, "select id, desc1 from colors", "Colour"},
    {&ProductFrmDsgn::cmbSeason, product_season_id, "select id, desc1 from biz_seasons", "Season"},
    {&ProductFrmDsgn::cmbWeave, product_weave_id, "select id, desc1 from biz_weaves", "Weave"},
    {&ProductFrmDsgn::cmbMaterial, product_material_id, "select id, desc1 from biz_materials",
     "Material"},
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ProductFrm, ProductFrmDsgn)
    EVT_CLOSE(ProductFrm::OnBack)
    EVT_BUTTON(CMD_PRODUCT_NOTE, ProductFrm::ShowNoteEdition)
    EVT_BUTTON(wxID_SAVE_PRODUCT, ProductFrm::OnSave)
    EVT_BUTTON(wxID_CANCEL, ProductFrm::OnCancel)
wxEND_EVENT_TABLE();
// clang-format on

ProductFrm::ProductFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                       const wxSize &size, long style, const wxString &product_id,
                       inv_product_frm_enum caller, const wxString &supplier_id)
    : ProductFrmDsgn(parent, id, title, pos, size, style), m_frm_caller(caller),
      m_app_objects(get_global_app_objects()) {
    // Settings runs do_load_data, so product() is set before the checks below read it.
    Settings(product_id, supplier_id);
    m_product_is_new = product_id.empty();
    if (m_product_is_new) {
        // A new product keeps only page 0. Pages are deleted from the last one down so the indexes
        // still to be deleted do not shift, and the loop stops after page 1.
        for (size_t page = note->GetPageCount() - 1; page >= 1; --page)
            note->DeletePage(page);
    } else if (!flag_is_set(INV_PRODUCT_CONSIGNED(product())) ||
               !inv_product_get_transient_has_consigning_lines(product())) {
        // An existing product shows the consignment page only when it is flagged as consigned and
        // has consignment lines; otherwise that page is removed.
        note->DeletePage(invPRODUCTFRM_NOTEBOOK_CONSIGNINGS);
    }
}

ProductFrm::~ProductFrm() {
    // Releases each combo's client data, then the three log recordsets that show_log may have
    // filled.
    for (const lookup_dropdown &dropdown : k_dropdowns)
        RemoveClientData(this->*dropdown.combo);
    recordset_free(zorvintal);
    recordset_free(rs_purchases);
    recordset_free(m_rs_consignings);
}

inv_product_t ProductFrm::product() const {
    // Looked up in the registry on every call rather than held in a member, so OnSave and OnBack
    // can remove it there.
    return objects_get<&inv_product_free>(m_app_objects);
}

void ProductFrm::Settings(const wxString &product_id, const wxString &supplier_id) {
    // Runs before the constructor's page pruning, which relies on the product loaded here.
    set_properties();
    set_labels();
    do_load_data(product_id, supplier_id);
    do_layout();
    // Front shop and back room quantities are display-only, greyed like a button face.
    for (wxTextCtrl *stock : {txtBRQty, txtFSQty}) {
        stock->SetEditable(false);
        stock->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    }
    note->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &ProductFrm::OnChangedNotebookPage, this);
    txtCode->SetMaxLength(BARCODE_SIZE);
    // Only a new product binds the category handler so subcategories follow the choice; an
    // existing product's dropdowns are disabled below.
    if (product_id.empty()) {
        txtCode->SetFocus();
        cmbCategory->Bind(wxEVT_COMBOBOX, &ProductFrm::OnCmbCategorySelected, this);
        // With a preset supplier, neither the supplier nor the consigned flag can be changed,
        // because do_load_data derives that flag from the caller in this case.
        if (!supplier_id.empty()) {
            cmbSuplier->Disable();
            chkConsigned->Disable();
        }
    } else {
        txtCodeSuplierProduct->SetFocus();
        // An existing product keeps its name, lookups and consigned flag; the supplier code and
        // the store values remain editable.
        txtName->Disable();
        for (const lookup_dropdown &dropdown : k_dropdowns)
            (this->*dropdown.combo)->Disable();
        chkConsigned->Disable();
    }
    // Leaving any of these three fields may upper-case it; see OnTxtCtrlKillFocus.
    for (wxTextCtrl *text : {txtCode, txtName, txtCodeSuplierProduct})
        text->Bind(wxEVT_KILL_FOCUS, &ProductFrm::OnTxtCtrlKillFocus, this);
}

void ProductFrm::set_labels() {
    // The & in each label marks the keyboard mnemonic letter.
    const std::pair<wxWindow *, const char *> labels[] = {
        {lblCode, "Cód&Igo"},
        {lblSuplier, "&Proveedor"},
        {lblCategory, "C&ategoría"},
        {lblSubCategory, "Subc&ategoría"},
        {lblSegment, "&Segmento"},
        {lblSize, "&Talla"},
        {lblColour, "C&Olor"},
        {lblCategory3, "&Estación"},
        {lblWeave, "&TTejido"},
        {lblCategory4, "&Material"},
        {lblName, "&Producto"},
        {lblSupplierCode, "Cód&Igo Prov."},
        {lblSupplierSize, "Talla Prov."},
        {lblNote, "&Nota"},
        {lblEnable, "&Habilitado"},
        {lblEnable1, "&Habilitado"},
        {lblConsigned, "Consignado"},
        {btnSave, LABEL_SAVE},
        {btnCancel, LABEL_CANCEL},
    };
    for (const auto &[window, text] : labels)
        window->SetLabel(wxString::FromUTF8(text));
}

void ProductFrm::do_load_data(const wxString &product_id, const wxString &supplier_id) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // Subcategory has no query; show_subcategories fills it once a category is selected.
    for (const lookup_dropdown &dropdown : k_dropdowns)
        if (dropdown.query != nullptr) set_list_data(this->*dropdown.combo, conn, dropdown.query);

    // The record is created blank for a new product or loaded by id, then handed to the registry,
    // which frees it with inv_product_free.
    inv_product_t rec = inv_product_alloc(conn);
    if (product_id.empty()) {
        inv_product_set_new_instance(rec);
    } else {
        inv_product_load(rec, product_id.utf8_str());
        txtCode->ChangeValue(utf8(INV_PRODUCT_NATURAL_KEY(rec)));
    }
    objects_set<&inv_product_free>(m_app_objects, rec);
    // The category is selected and its subcategories loaded before the loop below, so the record's
    // subcategory id can be found in the refilled combo. An unset or empty category skips this and
    // leaves the subcategory list empty.
    if (const char *category = INV_PRODUCT_CATEGORY_ID(rec); category && *category) {
        listbox_set_selection(cmbCategory, category);
        show_subcategories();
    }

    txtName->ChangeValue(utf8(INV_PRODUCT_NAME(rec)));
    // Supplier is skipped here and set next, because a preset supplier_id overrides the record's
    // value.
    for (const lookup_dropdown &dropdown : k_dropdowns)
        if (dropdown.column != product_supplier_id)
            listbox_set_selection(this->*dropdown.combo,
                                  inv_product_get_data(rec, dropdown.column));
    listbox_set_selection(cmbSuplier, supplier_id.empty()
                                          ? INV_PRODUCT_SUPPLIER_ID(rec)
                                          : static_cast<const char *>(supplier_id.utf8_str()));
    txtCodeSuplierProduct->ChangeValue(utf8(INV_PRODUCT_SUPPLIER_PRODUCT_CODE(rec)));
    txtSizeSuplierProduct->ChangeValue(utf8(INV_PRODUCT_SUPPLIER_PRODUCT_SIZE(rec)));
    txtNote->ChangeValue(utf8(INV_PRODUCT_NOTE(rec)));

    chkEnabled->SetValue(flag_is_set(INV_PRODUCT_ENABLE(rec)));
    // If contr_maintenance does not clear an enabled product for disabling, its checkbox is locked
    // so it cannot be unticked.
    if (chkEnabled->GetValue() &&
        !contr_maintenance_is_biz_product_ready_for_disabling(conn, INV_PRODUCT_ID(rec)))
        chkEnabled->Disable();
    // With a preset supplier, the flag comes from the caller: it is ticked only when the window
    // was opened from a consignment, so invPRODUCTFRM_PURCHASE gives false.
    chkConsigned->SetValue(supplier_id.empty() ? flag_is_set(INV_PRODUCT_CONSIGNED(rec))
                                               : m_frm_caller == invPRODUCTFRM_CONSIGNING);
}

void ProductFrm::show_subcategories() {
    // Old client data is released first. With no category selected (-1), the list stays empty and
    // weave and material keep their current state.
    RemoveClientData(cmbSubcategory);
    const int category = listbox_get_selection(cmbCategory);
    if (category == -1) return;
    // category_line_code maps the category id to the line code that the subcategory query filters
    // on.
    const std::string code = category_line_code(category);
    // If sql_fill yields nothing, the subcategory combo stays empty.
    if (const auto sql =
            sql_fill(QUERY_FOR_SUBCATEGORIES_LOOKUP, {{"PID", SQL_TEXT, code.c_str()}}))
        set_list_data(cmbSubcategory, objects_get<&connection_params_free>(m_app_objects),
                      sql->c_str());
    // Weave and material are enabled only for k_category_with_weave and disabled for any other
    // category.
    cmbWeave->Enable(category == k_category_with_weave);
    cmbMaterial->Enable(category == k_category_with_weave);
}

void ProductFrm::OnCmbCategorySelected(wxCommandEvent &event) {
    // The list of subcategories changes once the selection is over.
    CallAfter(&ProductFrm::show_subcategories);
    event.Skip();
}

void ProductFrm::OnTxtCtrlKillFocus(wxFocusEvent &event) {
    // Any of the three bound text fields can send this event, so the source is taken from the
    // event.
    auto *field = dynamic_cast<wxTextCtrl *>(event.GetEventObject());
    wxString code = txtCode->GetValue();
    // The field is upper-cased when the code is still blank or the field was edited; for example,
    // typing "abc" in txtName makes it "ABC". Trim works on the local copy, so txtCode itself is
    // not trimmed.
    if (field != nullptr && (code.Trim(true).empty() || field->IsModified())) {
        // The caret position is saved before the value is replaced and restored afterwards.
        const long caret = field->GetInsertionPoint();
        field->ChangeValue(field->GetValue().Upper());
        field->SetInsertionPoint(caret);
    }
    event.Skip();
}

void ProductFrm::ShowNoteEdition(wxCommandEvent &) {
    // The note is edited in a modal text area seeded with the current note.
    MTextArea editor(this, wxID_ANY, wxString::FromUTF8(LABEL_PRODUCT_NOTE_MODAL_TITLE),
                     txtNote->GetValue(), 255, wxPoint(100, 100), wxSize(200, 200),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    // Only OK writes back, using ChangeValue, which sends no text event.
    if (editor.ShowModal() == wxID_OK) txtNote->ChangeValue(editor.GetValue());
}

void ProductFrm::OnChangedNotebookPage(wxBookCtrlEvent &event) {
    // Without a loaded product there is nothing to query.
    if (product() == nullptr) return event.Skip();
    const char *store_id = credentials_get_user_store_id(objects_get_credentials(m_app_objects));
    // Fills a log template with the user's store id and the product id as integers. A failed fill
    // gives an empty string, which show_log ignores.
    const auto log_query = [&](const char *templ) {
        const auto sql = sql_fill(templ, {{"PSTOREID", SQL_INTEGER, store_id},
                                          {"PPRODUCTID", SQL_INTEGER, INV_PRODUCT_ID(product())}});
        return sql ? *sql : std::string();
    };
    switch (event.GetSelection()) {
    case invPRODUCTFRM_NOTEBOOK_INFO:
        // m_product_detail_loaded is set only when a store detail exists, so without one the
        // lookup repeats each time this page is shown.
        if (!m_product_detail_loaded) show_store_values();
        break;
    case invPRODUCTFRM_NOTEBOOK_SALES:
        if (!m_is_product_sales_log_loaded)
            show_log(salesGrid, zorvintal, log_query(QUERY_FOR_PRODUCT_SALE_LOG).c_str());
        // Each log flag is set after the first attempt, whatever that attempt found, so a log page
        // is read at most once per window.
        m_is_product_sales_log_loaded = true;
        break;
    case invPRODUCTFRM_NOTEBOOK_PURCHASES:
        if (!m_is_product_purchases_log_loaded)
            show_log(purchasesGrid, rs_purchases,
                     log_query(QUERY_FOR_PRODUCT_PURCHASE_LOG).c_str());
        m_is_product_purchases_log_loaded = true;
        break;
    case invPRODUCTFRM_NOTEBOOK_CONSIGNINGS:
        if (!m_is_product_consignings_log_loaded)
            show_log(consigningsGrid, m_rs_consignings,
                     log_query(QUERY_FOR_PRODUCT_CONSIGNING_LOG).c_str());
        m_is_product_consignings_log_loaded = true;
        break;
    default:
        break;
    }
    event.Skip();
}

void ProductFrm::show_store_values() {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    inv_store_product_detail_t spd = inv_store_product_detail_alloc(conn);
    // find_by_store returns nonzero when the product has a detail row in the user's store.
    m_product_has_detail =
        inv_store_product_detail_find_by_store(
            spd, credentials_get_user_store_id(objects_get_credentials(m_app_objects)),
            INV_PRODUCT_ID(product())) != 0;
    // Without a detail, the store values cannot be edited and the detail record is freed at once.
    if (!m_product_has_detail) {
        for (wxTextCtrl *text : {txtPrice, txtDiscount, txtReorderLevel, txtReorderQty})
            text->Disable();
        inv_store_product_detail_free(spd);
        return;
    }
    // Null column data becomes an empty string, so the stored copies are never null.
    const auto text_of = [spd](int column) {
        const char *text = inv_store_product_detail_get_data(spd, column);
        return std::string(text ? text : "");
    };
    // OnSave compares the typed values with these copies to decide whether the detail is saved.
    m_stored_price = text_of(store_product_detail_product_price);
    m_stored_discount = text_of(store_product_detail_discount_limit);
    m_stored_reorder_level = text_of(store_product_detail_reorder_level);
    m_stored_reorder_quantity = text_of(store_product_detail_reorder_quantity);
    txtSPDID->ChangeValue(utf8(INV_STORE_PRODUCT_DETAIL_ID(spd)));
    // The price is shown as normalized by money_normalize when that succeeds, otherwise as stored.
    const auto price = money_normalize(m_stored_price.c_str());
    txtPrice->ChangeValue(wxString::FromUTF8(price ? *price : m_stored_price));
    txtDiscount->ChangeValue(wxString::FromUTF8(m_stored_discount));
    txtFSQty->ChangeValue(utf8(INV_STORE_PRODUCT_DETAIL_FRONTSHOP_QUANTITY(spd)));
    txtBRQty->ChangeValue(utf8(INV_STORE_PRODUCT_DETAIL_BACKROOM_QUANTITY(spd)));
    txtReorderLevel->ChangeValue(wxString::FromUTF8(m_stored_reorder_level));
    txtReorderQty->ChangeValue(wxString::FromUTF8(m_stored_reorder_quantity));
    chkEnabled1->SetValue(flag_is_set(INV_STORE_PRODUCT_DETAIL_ENABLE(spd)));
    // As with the product, an enabled detail that may not be disabled yet has its checkbox locked.
    if (chkEnabled1->GetValue() && !contr_maintenance_is_store_product_ready_for_disabling(
                                       conn, INV_STORE_PRODUCT_DETAIL_ID(spd)))
        chkEnabled1->Disable();
    m_product_detail_loaded = true;
    // The detail is handed to the product, and OnSave edits it through rec->transient_spd.
    inv_product_set_transient_spd(product(), spd);
}

void ProductFrm::show_log(InvDBGrid *grid, recordset_t &rows, const char *query) {
    // An empty query, which is what a failed sql_fill produces, loads nothing.
    if (*query == '\0') return;
    // The result goes into the member recordset passed by reference, which the destructor frees.
    recordset_single_select(&rows, objects_get<&connection_params_free>(m_app_objects), query,
                            nullptr, invRS_QUERY_CONCAT);
    // With no rows, the grid is left as it is.
    if (recordset_count(rows) < 1) return;
    auto *table = new DbGridTable;
    table->SetData(rows);
    grid->ShowReadOnly(table);
    grid->AutoSize();
}

bool ProductFrm::refuse(wxWindow *field, const char *message, const char *field_name) {
    field->SetFocus();
    const wxString text = wxString::FromUTF8(message);
    // The message goes to status bar field 0. When field_name is given, the message is a format
    // whose %s takes the name.
    status->SetStatusText(field_name ? wxString::Format(text, field_name) : text, 0);
    return false;
}

bool ProductFrm::isInputDataValid() {
    // Checks run in order (code, name, then the dropdowns as k_dropdowns lists them), and the
    // first failure stops the rest.
    if (txtCode->IsEmpty()) return refuse(txtCode, LABEL_PRODUCT_EMPTY_CODE);
    if (txtName->IsEmpty()) return refuse(txtName, LABEL_PRODUCT_EMPTY_NAME);
    for (const lookup_dropdown &dropdown : k_dropdowns) {
        wxComboBox *combo = this->*dropdown.combo;
        // Weave and material are required only while enabled, that is, for k_category_with_weave;
        // every other combo is always required.
        const bool asked = (combo != cmbWeave && combo != cmbMaterial) || combo->IsEnabled();
        if (asked && combo->GetSelection() == wxNOT_FOUND)
            return refuse(combo, LABEL_FIELD_EMPTY, dropdown.field_name);
    }
    // Only a new product is checked for duplicates. ValidateUniqueProduct also writes the dropdown
    // ids and the name into the registry record.
    if (m_product_is_new && !ValidateUniqueProduct())
        return refuse(cmbSuplier, LABEL_PRODUCT_REPEATED);
    // A valid form clears any earlier refusal from the status bar.
    status->SetStatusText(wxEmptyString, 0);
    return true;
}

bool ProductFrm::isInputDataDetailValid(const product_store_texts &typed) {
    // Price, reorder level and discount must be given; reorder quantity may stay empty, and OnSave
    // stores it as null.
    if (txtPrice->IsEmpty()) return refuse(txtPrice, LABEL_FIELD_EMPTY, "Price");
    if (txtReorderLevel->IsEmpty())
        return refuse(txtReorderLevel, LABEL_FIELD_EMPTY, "Reorder Level");
    if (txtDiscount->IsEmpty()) return refuse(txtDiscount, LABEL_FIELD_EMPTY, "Discount");
    // product_store_values_malformed names the first field that is not a number of its kind, or
    // none.
    switch (product_store_values_malformed(typed)) {
    case product_store_field::price:
        return refuse(txtPrice, LABEL_FIELD_NOT_A_NUMBER, "Price");
    case product_store_field::reorder_level:
        return refuse(txtReorderLevel, LABEL_FIELD_NOT_A_NUMBER, "Reorder Level");
    case product_store_field::discount:
        return refuse(txtDiscount, LABEL_FIELD_NOT_A_NUMBER, "Discount");
    case product_store_field::reorder_quantity:
        return refuse(txtReorderQty, LABEL_FIELD_NOT_A_NUMBER, "Reorder Quantity");
    case product_store_field::none:
        break;
    }
    return true;
}

void ProductFrm::loadDropdownsToEntity(inv_product_t rec) {
    for (const lookup_dropdown &dropdown : k_dropdowns) {
        // An unselected combo (-1) stores LABEL_PRODUCT_DEFAULT_VALUE; otherwise the id is written
        // in decimal, so id 7 becomes "7".
        const int id = listbox_get_selection(this->*dropdown.combo);
        inv_product_set_data(rec, dropdown.column,
                             id == -1 ? LABEL_PRODUCT_DEFAULT_VALUE : std::to_string(id).c_str());
    }
}

bool ProductFrm::ValidateUniqueProduct() {
    // Works on the registry record itself, so the values written here remain for OnSave.
    inv_product_t rec = product();
    loadDropdownsToEntity(rec);
    INV_PRODUCT_SET_NAME(rec, txtName->GetValue().utf8_str().data());
    // inv_product_is_repeated returns 0 when no other article has these values.
    return inv_product_is_repeated(rec) == 0;
}

void ProductFrm::OnSave(wxCommandEvent &) {
    // On a refusal, the window stays open with the message in the status bar.
    if (!isInputDataValid()) return;
    inv_product_t rec = product();
    // The form's texts replace the record's, and checkboxes are stored as "1" or "0".
    INV_PRODUCT_SET_NATURAL_KEY(rec, txtCode->GetValue().utf8_str().data());
    INV_PRODUCT_SET_NAME(rec, txtName->GetValue().utf8_str().data());
    INV_PRODUCT_SET_SUPPLIER_PRODUCT_CODE(rec, txtCodeSuplierProduct->GetValue().utf8_str().data());
    INV_PRODUCT_SET_SUPPLIER_PRODUCT_SIZE(rec, txtSizeSuplierProduct->GetValue().utf8_str().data());
    INV_PRODUCT_SET_NOTE(rec, txtNote->GetValue().utf8_str().data());
    INV_PRODUCT_SET_CONSIGNED(rec, chkConsigned->GetValue() ? "1" : "0");
    INV_PRODUCT_SET_ENABLE(rec, chkEnabled->GetValue() ? "1" : "0");

    // Stays null, so only the product is saved, unless the store page was loaded and a store value
    // changed.
    inv_store_product_detail_t store_values = nullptr;
    if (m_product_detail_loaded) {
        const std::string price = txtPrice->GetValue().utf8_string();
        const std::string discount = txtDiscount->GetValue().utf8_string();
        const std::string level = txtReorderLevel->GetValue().utf8_string();
        const std::string quantity = txtReorderQty->GetValue().utf8_string();
        const product_store_texts stored{m_stored_price.c_str(), m_stored_discount.c_str(),
                                         m_stored_reorder_level.c_str(),
                                         m_stored_reorder_quantity.c_str()};
        const product_store_texts typed{price.c_str(), discount.c_str(), level.c_str(),
                                        quantity.c_str()};
        // Unchanged store values also skip validation, so an untouched stored value that is not a
        // number never blocks the save.
        if (product_store_values_changed(stored, typed)) {
            if (!isInputDataDetailValid(typed)) return;
            store_values = rec->transient_spd;
            // The typed price is stored in the form money_format_cents produces from its cent
            // count.
            const std::string cents = money_format_cents(money_cents_or_zero(price.c_str()));
            INV_STORE_PRODUCT_DETAIL_SET_PRODUCT_PRICE(store_values, cents.c_str());
            INV_STORE_PRODUCT_DETAIL_SET_REORDER_QUANTITY(
                store_values, quantity.empty() ? nullptr : quantity.c_str());
            INV_STORE_PRODUCT_DETAIL_SET_REORDER_LEVEL(store_values, level.c_str());
            INV_STORE_PRODUCT_DETAIL_SET_DISCOUNT_LIMIT(store_values, discount.c_str());
            INV_STORE_PRODUCT_DETAIL_SET_ENABLE(store_values, chkEnabled1->GetValue() ? "1" : "0");
        }
    }
    // On failure, the error is shown and cleared from the registry's error bean, and the window
    // stays open with what was typed.
    if (!contr_maintenance_save_product(
            rec, store_values, credentials_get_user_id(objects_get_credentials(m_app_objects)))) {
        show_last_error(this);
        inv_error_bean_clear(objects_get_error_bean(m_app_objects));
        return;
    }
    // The opener, when set, receives the saved product's id.
    if (m_iListFrameProcessor != nullptr)
        m_iListFrameProcessor->SetLastInsertedEntityID(INV_PRODUCT_GET_ID(rec));
    // The product is removed from the registry before the window is destroyed and frm_mngr_back is
    // called.
    objects_delete(m_app_objects, &inv_product_free);
    Destroy();
    frm_mngr_back();
}

void ProductFrm::OnCancel(wxCommandEvent &event) {
    // Close(true) cannot be vetoed, and EVT_CLOSE still reaches OnBack, which closes without
    // saving.
    Close(true);
    event.Skip();
}

void ProductFrm::OnBack(wxCloseEvent &) {
    // Same teardown as after a save, without saving: destroy the window, call frm_mngr_back, and
    // drop the product from the registry.
    Destroy();
    frm_mngr_back();
    objects_delete(m_app_objects, &inv_product_free);
}
