/*
 * Loads one supplier record into the designed window, keeps it in the registry while the window is
 * open, and writes the fields back into it on save. Settings runs set_properties, set_labels,
 * do_load_data and do_layout in that order. fill_widgets and copy_widgets_to move data both ways
 * and share k_text_columns for the plain texts. The code is checked on each text change and the
 * location on each key release. The two log pages run their query the first time they are selected
 * and keep their rows in zorvintal and rs_purchases until the window is destroyed.
 */
#include "masterdata/SupplierFrm.h"

#include <optional>
#include <string>

#include <wx/bmpbuttn.h>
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
#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "masterdata/LocationsDlg.h"
#include "masterdata/location_rules.h"
#include "masterdata/master_data_labels.h"
#include "masterdata/supplier_rules.h"
#include "widgets/DbGridTable.h"
#include "widgets/InvDBGrid.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/inventory_labels.h"
#include "widgets/window_texts.h"

#define QUERY_FOR_BANKS_LOOKUP "select id, desc1 from banks"
// Selects the ten newest purchase documents of status 'C' for one supplier; sql_fill replaces
// PSUPPLIERID with the supplier's id as an integer.
#define QUERY_FOR_SUPPLIER_PURCHASE_LOG                                                            \
    "select id as ID, date as Date From purchase_documents  Where status = 'C' and supplier_id = " \
    "PSUPPLIERID order by date desc Limit 10;"
// Selects every product of one supplier with the names of its category (the line row whose subline
// is '00'), subcategory, segment, size, colour, season and material. The left joins leave a name
// null when its lookup row is missing; PID takes the supplier's id.
#define QUERY_ALL_PRODUCTS_BY_SUPPLIER_REPORT                                                      \
    "select p.natural_key as nk, p.name as nombre, c.name as categoria, subcat.name as "           \
    "subcategoria, biz_s.desc1 as segmento, s.desc1 as tamanho, co.desc1 as color, seasons.desc1 " \
    "as estacion, materials.desc1 as material from products p left join biz_lines c on "           \
    "p.category_id = CAST (c.line_code AS INTEGER) and c.subline_code = '00' left join biz_lines " \
    "subcat on p.category_id = CAST (subcat.line_code AS INTEGER) and p.subcategory_id = CAST "    \
    "(subcat.subline_code AS INTEGER) left join suppliers on p.supplier_id = suppliers.id left "   \
    "join biz_segments biz_s on p.segment_id = biz_s.id left join sizes s on p.size_id = s.id "    \
    "left join colors co on p.color_id = co.id left join biz_seasons as seasons on p.season_id = " \
    "seasons.id left join biz_materials as materials on p.material_id = materials.id  where "      \
    "suppliers.id = PID;"

namespace {

// These are notebook page indices, matching the order in which do_layout adds the pages: general,
// purchases, products.
constexpr int k_page_purchases = 1;
constexpr int k_page_products = 2;

// Null, "0" and any text that atoi reads as zero, non-numeric text included, all count as unset;
// "1" counts as set.
bool flag_is_set(const char *text) {
    return text != nullptr && std::atoi(text) != 0;
}

// The supplier columns that travel as plain texts between a field and the record.
struct text_column {
    // This is a pointer to a text control member, so one table serves both fill_widgets and
    // copy_widgets_to, and a pair added here is wired in both directions.
    wxTextCtrl *SupplierFrmDsgn::*field;
    int column;
};

// The code and the location are not in this table: they are read and written on their own, and the
// code is stored in capitals.
constexpr text_column k_text_columns[] = {
    {&SupplierFrmDsgn::txtName, supp_corporate_name},
    {&SupplierFrmDsgn::txtContact, supp_contact},
    {&SupplierFrmDsgn::txtAddress, supp_address},
    {&SupplierFrmDsgn::txtHomePhone, supp_home_phone},
    {&SupplierFrmDsgn::txtOfficePhone, supp_office_phone},
    {&SupplierFrmDsgn::txtWorkshopPhone, supp_workshop_phone},
    {&SupplierFrmDsgn::txtMobilePhone, supp_mobile_phone},
    {&SupplierFrmDsgn::txtMobilePhone2, supp_mobile_phone2},
    {&SupplierFrmDsgn::txtFax, supp_fax},
    {&SupplierFrmDsgn::txtEmail, supp_email},
    {&SupplierFrmDsgn::txtWebPage, supp_url},
    {&SupplierFrmDsgn::txtCtaCte, supp_bank_account},
    {&SupplierFrmDsgn::txtNote, supp_note},
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(SupplierFrm, SupplierFrmDsgn)
    EVT_TEXT(TXT_SUPPLIER_NK, SupplierFrm::ValidateCode)
    EVT_BUTTON(wxID_SEARCH_LOCATIONS, SupplierFrm::OnPressLocations)
    EVT_BUTTON(CMD_SUPPLIER_NOTE, SupplierFrm::ShowNoteEdition)
    EVT_BUTTON(wxID_SAVE_SUPPLIER, SupplierFrm::OnSave)
    EVT_BUTTON(wxID_CANCEL, SupplierFrm::OnCancel)
    EVT_CLOSE(SupplierFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

SupplierFrm::SupplierFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style, const wxString &selected_code)
    : SupplierFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()) {
    Settings(selected_code);
    // This is set after Settings, which reads selected_code itself instead of this flag.
    m_supplier_is_new = selected_code.empty();
    // A new supplier has no purchases or products, so the two pages after the general one are
    // deleted, index 2 and then 1. Going from the last page keeps the lower indices in place, and
    // the loop ends when page reaches 0.
    if (m_supplier_is_new)
        for (size_t page = note->GetPageCount() - 1; page >= 1; --page)
            note->DeletePage(page);
}

SupplierFrm::~SupplierFrm() {
    // Releases the bank combo's client data and the rows read for the two log pages.
    RemoveClientData(cmbBank);
    recordset_free(zorvintal);
    recordset_free(rs_purchases);
}

void SupplierFrm::Settings(const wxString &selected_code) {
    set_properties();
    set_labels();
    do_load_data(selected_code);
    do_layout();
    if (selected_code.empty()) {
        txtCode->SetFocus();
    } else {
        // An existing supplier's code cannot change, so the field is made read-only and greyed,
        // and the focus goes to the name instead.
        txtCode->SetEditable(false);
        txtCode->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        txtName->SetFocus();
    }
    txtName->Bind(wxEVT_KEY_UP, &SupplierFrm::OnKeyUpTxtUpcaseHandler, this);
    txtLocation->Bind(wxEVT_KEY_UP, &SupplierFrm::OnKeyUpTxtLocation, this);
    note->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &SupplierFrm::OnChangedNotebookPage, this);
}

void SupplierFrm::set_labels() {
    // The & marks the mnemonic letter; the texts are read as UTF-8, hence FromUTF8.
    const std::pair<wxWindow *, const char *> labels[] = {
        {lblCode, "Cód&Igo"},
        {lblName, "&Razon Social"},
        {lblContact, "C&ontacto"},
        {lblLocationTitle, "&Ubicación"},
        {lblAddress, "&Direccion"},
        {lblHomePhone, "&Tlf Casa"},
        {lblOfficePhone, "Tlf Oficina"},
        {lblWorkshopPhone, "Tlf Taller"},
        {lblMobilePhone, "&Tlf Móvil"},
        {lblMobilePhone2, "Tlf Móvil2"},
        {lblFax, "&Fax"},
        {lblEmail, "&Email"},
        {lblWebPage, "Pagina &Web"},
        {lblCtaCte, "Cta Cte"},
        {lblNote, "&Nota"},
        {btnNote, "..."},
        {lblEnable, "&Habilitado"},
        {lblTaxInclusivePrice, "&Precio Incluye IGV"},
        {btnSave, LABEL_SAVE},
        {btnCancel, LABEL_CANCEL},
    };
    for (const auto &[window, text] : labels)
        window->SetLabel(wxString::FromUTF8(text));
}

void SupplierFrm::do_load_data(const wxString &selected_code) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    inv_supplier_t rec = inv_supplier_alloc(conn);
    if (selected_code.empty()) {
        // A new supplier starts from a blank instance; an existing one is loaded by its id and
        // shows its natural key as the code.
        inv_supplier_set_new_instance(rec);
    } else {
        inv_supplier_load(rec, selected_code.utf8_str());
        txtCode->ChangeValue(utf8(INV_SUPPLIER_NATURAL_KEY(rec)));
    }
    // From here on the registry holds the record; supplier() fetches it, and both OnSave and
    // OnBack delete it.
    objects_set<&inv_supplier_free>(m_app_objects, rec);

    const char *location = INV_SUPPLIER_UBICACION(rec);
    // A null or empty location leaves the description label blank, which replaces the placeholder
    // text set by the designer class.
    if (location != nullptr && *location != '\0') {
        txtLocation->ChangeValue(utf8(location));
        ShowLocationLabel(conn, txtLocation->GetValue());
    } else {
        lblLocationDesc->SetLabel(wxEmptyString);
    }
    fill_widgets(rec);
    set_list_data(cmbBank, conn, QUERY_FOR_BANKS_LOOKUP);
    listbox_set_selection(cmbBank, INV_SUPPLIER_BANCO(rec));
    // Save is enabled only for the admin role, and OnSave checks the role again.
    btnSave->Enable(credentials_has_role(objects_get_credentials(m_app_objects), "admin") != 0);
}

void SupplierFrm::fill_widgets(inv_supplier_t rec) {
    for (const text_column &text : k_text_columns)
        (this->*text.field)->ChangeValue(utf8(inv_supplier_get_data(rec, text.column)));
    chkEnabled->SetValue(flag_is_set(INV_SUPPLIER_HABILITADO(rec)));
    chkTaxInclusivePrice->SetValue(flag_is_set(INV_SUPPLIER_TAX_INCLUSIVE_PRICE(rec)));
}

void SupplierFrm::copy_widgets_to(inv_supplier_t rec) {
    // The code is stored in capitals, the same form ValidateCode checks.
    INV_SUPPLIER_SET_NATURAL_KEY(rec, txtCode->GetValue().Upper().utf8_str().data());
    INV_SUPPLIER_SET_UBICACION(rec, txtLocation->GetValue().utf8_str().data());
    for (const text_column &text : k_text_columns)
        inv_supplier_set_data(rec, text.column, (this->*text.field)->GetValue().utf8_str());
    const int bank = listbox_get_selection(cmbBank);
    // When no bank is selected (-1), the record keeps whatever bank it already had.
    if (bank != -1) INV_SUPPLIER_SET_BANCO(rec, std::to_string(bank).c_str());
    INV_SUPPLIER_SET_HABILITADO(rec, chkEnabled->GetValue() ? "1" : "0");
    INV_SUPPLIER_SET_TAX_INCLUSIVE_PRICE(rec, chkTaxInclusivePrice->GetValue() ? "1" : "0");
}

inv_supplier_t SupplierFrm::supplier() const {
    return objects_get<&inv_supplier_free>(m_app_objects);
}

bool SupplierFrm::ValidateCode() {
    if (txtCode->IsEmpty()) return false;
    const wxString code = txtCode->GetValue().Upper();
    // The upper-cased code is checked together with the record being edited.
    switch (supplier_code_check(supplier(), code.utf8_string())) {
    case supplier_code_verdict::empty:
        return false;
    case supplier_code_verdict::invalid:
        status->SetStatusText(wxString::FromUTF8(LABEL_PRODUCT_CODE_INVALID), 0);
        txtCode->SetBackgroundColour(*wxRED);
        log_udp("LABEL_PRODUCT_CODE_INVALID");
        return false;
    case supplier_code_verdict::duplicate:
        status->SetStatusText(wxString::FromUTF8(LABEL_PRODUCT_DUPLICATE), 0);
        txtCode->SetBackgroundColour(*wxRED);
        log_udp("inv_supplier_is_nk_duplicate");
        return false;
    case supplier_code_verdict::valid:
        break;
    }
    status->SetStatusText(wxString::FromUTF8(LABEL_PRODUCT_CODE_VALID), 0);
    txtCode->SetBackgroundColour(wxNullColour);
    // The field is told of its change right now: it takes its capitals once
    // the change is over.
    if (code != txtCode->GetValue())
        CallAfter([this, code] {
            // ChangeValue raises no text event, so this does not run ValidateCode again. For
            // example, typing "ab1" gives "AB1", which differs, so the field becomes "AB1" with
            // the caret at its end.
            txtCode->ChangeValue(code);
            txtCode->SetInsertionPointEnd();
        });
    log_udp("LABEL_PRODUCT_CODE_VALID");
    return true;
}

// This event form is bound to every text change of the code field. Its result is dropped, because
// the status bar and the field colour already tell the user.
void SupplierFrm::ValidateCode(wxCommandEvent &) {
    ValidateCode();
}

void SupplierFrm::OnKeyUpTxtUpcaseHandler(wxKeyEvent &event) {
    auto *field = dynamic_cast<wxTextCtrl *>(event.GetEventObject());
    // ChangeValue clears the modified flag, so after an upcase, keys that do not edit the text
    // (arrows, Shift) leave the field and its caret alone.
    if (field == nullptr || !field->IsModified()) return;
    // The caret is saved and restored so that upcasing does not disturb where the user is typing.
    const long caret = field->GetInsertionPoint();
    field->ChangeValue(field->GetValue().Upper());
    field->SetInsertionPoint(caret);
    event.Skip();
}

void SupplierFrm::OnKeyUpTxtLocation(wxKeyEvent &event) {
    const wxString code = txtLocation->GetValue();
    // The code is checked only once the field is full; the designer class limits the field to six
    // digits.
    if (code.length() == 6) {
        if (isLocationCodeValid()) {
            txtLocation->SetBackgroundColour(wxNullColour);
            ShowLocationLabel(objects_get<&connection_params_free>(m_app_objects), code);
        } else {
            txtLocation->SetBackgroundColour(*wxRED);
        }
        txtLocation->Refresh();
    }
    event.Skip();
}

bool SupplierFrm::isLocationCodeValid() {
    return location_code_is_valid(objects_get<&connection_params_free>(m_app_objects),
                                  txtLocation->GetValue().utf8_string());
}

void SupplierFrm::ShowLocationLabel(conn_t conn, const wxString &location_code) {
    if (auto name = location_short_name(conn, location_code.utf8_string()))
        lblLocationDesc->SetLabel(wxString::FromUTF8(*name));
}

void SupplierFrm::OnPressLocations(wxCommandEvent &event) {
    LocationsDlg picker(this, wxID_ANY, wxString::FromUTF8(LABEL_LOCATIONS_TITLE),
                        wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    if (picker.ShowModal() == wxID_OK && picker.GetSelectedCode() > 0) {
        // The picked number is turned into the field's code form before the place name is looked
        // up.
        txtLocation->SetValue(location_code_from_number(picker.GetSelectedCode()));
        ShowLocationLabel(objects_get<&connection_params_free>(m_app_objects),
                          txtLocation->GetValue());
    }
    event.Skip();
}

void SupplierFrm::ShowNoteEdition(wxCommandEvent &) {
    // txtNote is read-only, so this dialog is where the note changes; cancelling keeps the old
    // text.
    MTextArea editor(this, wxID_ANY, wxString::FromUTF8(LABEL_SUPPLIER_NOTE_MODAL_TITLE),
                     txtNote->GetValue(), 128, wxPoint(100, 100), wxSize(200, 200),
                     wxDEFAULT_DIALOG_STYLE);
    if (editor.ShowModal() == wxID_OK) txtNote->ChangeValue(editor.GetValue());
}

bool SupplierFrm::isInputDataValid() {
    // ValidateCode is passed as a callback, so supplier_form_check decides whether the database
    // check runs.
    const supplier_form_fault fault =
        supplier_form_check(txtCode->GetValue().utf8_string(), txtName->GetValue().utf8_string(),
                            m_supplier_is_new, [this] { return ValidateCode(); });
    const char *message = nullptr;
    // Every fault except an empty name concerns the code, so the code field is the default focus.
    wxWindow *field = txtCode;
    switch (fault) {
    case supplier_form_fault::none:
        status->SetStatusText(wxEmptyString, 0);
        return true;
    case supplier_form_fault::empty_code:
        message = LABEL_PRODUCT_EMPTY_CODE;
        break;
    case supplier_form_fault::empty_name:
        message = LABEL_SUPPLIER_EMPTY_NAME;
        field = txtName;
        break;
    case supplier_form_fault::invalid_code:
        message = LABEL_PRODUCT_CODE_INVALID;
        break;
    }
    field->SetFocus();
    status->SetStatusText(wxString::FromUTF8(message), 0);
    return false;
}

void SupplierFrm::OnSave(wxCommandEvent &) {
    credentials_t cred = objects_get_credentials(m_app_objects);
    if (!credentials_has_role(cred, "admin")) {
        show_error_box(this, LABEL_SUPPLIER_SAVE_ADMIN_ONLY);
        return;
    }
    if (!isInputDataValid()) return;
    inv_supplier_t rec = supplier();
    // The typed values go into the registry's record. If the save fails, they stay there and in
    // the fields, and the next try copies them again.
    copy_widgets_to(rec);
    if (!supplier_save(rec, credentials_get_user_id(cred))) {
        show_last_error(this);
        inv_error_bean_clear(objects_get_error_bean(m_app_objects));
        return;
    }
    objects_delete(m_app_objects, &inv_supplier_free);
    // wxID_REDO asks the window that opened this one to reload its list.
    ask_opener_to_reload(wxID_REDO);
    // Destroy on a top-level frame only schedules its deletion, so the lines after it still run.
    Destroy();
    frm_mngr_back();
}

void SupplierFrm::OnCancel(wxCommandEvent &event) {
    // Close(true) forces the close event, so OnBack does the tear-down both for Cancel and for the
    // window's close box.
    Close(true);
    event.Skip();
}

void SupplierFrm::OnBack(wxCloseEvent &) {
    Destroy();
    frm_mngr_back();
    objects_delete(m_app_objects, &inv_supplier_free);
}

void SupplierFrm::show_log(wxGrid *grid, recordset_t &rows, const char *sql) {
    // A null statement means the composition failed, and the grid stays empty.
    if (sql == nullptr) return;
    // The rows go into the member passed in, which the destructor frees; an empty result leaves
    // the grid untouched.
    recordset_single_select(&rows, objects_get<&connection_params_free>(m_app_objects), sql,
                            nullptr, invRS_QUERY_CONCAT);
    if (recordset_count(rows) < 1) return;
    auto *table = new DbGridTable;
    table->SetData(rows);
    static_cast<InvDBGrid *>(grid)->ShowReadOnly(table);
}

void SupplierFrm::OnChangedNotebookPage(wxBookCtrlEvent &event) {
    inv_supplier_t rec = supplier();
    const char *id = INV_SUPPLIER_CODIGO(rec);
    // Each page's query runs at most once per window, because its loaded flag is set after the
    // first read whatever the result.
    if (rec != nullptr && event.GetSelection() == k_page_purchases &&
        !m_is_supplier_purchases_log_loaded) {
        // The supplier id is put in as an integer; a failed composition gives no statement, which
        // show_log receives as null.
        const auto sql =
            sql_fill(QUERY_FOR_SUPPLIER_PURCHASE_LOG, {{"PSUPPLIERID", SQL_INTEGER, id}});
        show_log(purchasesGrid, rs_purchases, sql ? sql->c_str() : nullptr);
        m_is_supplier_purchases_log_loaded = true;
    } else if (rec != nullptr && event.GetSelection() == k_page_products &&
               !m_is_supplier_products_log_loaded) {
        const auto sql =
            sql_fill(QUERY_ALL_PRODUCTS_BY_SUPPLIER_REPORT, {{"PID", SQL_INTEGER, id}});
        show_log(productsGrid, zorvintal, sql ? sql->c_str() : nullptr);
        log->SetSize(log->GetClientSize());
        m_is_supplier_products_log_loaded = true;
    }
    event.Skip();
}
