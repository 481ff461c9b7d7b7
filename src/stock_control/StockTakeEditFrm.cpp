/*
 * Edits the header of a new or stored stock take: type, subcategory, supplier, date, name, note,
 * enabled flag and assigned agents. The record and the agents-selection bean live in the shared
 * object registry and are released when the window saves or goes. A supplier is chosen either by
 * typing, where a single match is taken, or from the suppliers dialog. Changes to type,
 * subcategory, supplier or date recompute the proposed name. Saving requires the "stock_executive"
 * role. The type, subcategory, supplier, date and store are written only for a new stock take.
 * Agents are passed only when they changed, and afterwards the list frame is told the id and the
 * window goes back.
 */
#include "stock_control/StockTakeEditFrm.h"

#include <wx/bmpbuttn.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "dialogs/MultipleSelectionDlg.h"
#include "dialogs/prompts.h"
#include "entities/app_object_macros.h"
#include "entities/parties/inv_supplier.h"
#include "entities/stock_control/inv_stock_take.h"
#include "foundation/registry/app_context.h"
#include "lists/list_search.h"
#include "masterdata/SuppliersDlg.h"
#include "masterdata/supplier_rules.h"
#include "operations/stock_control/contr_asset_control.h"
#include "purchases/purchase_rules.h"
#include "stock_control/stock_control_labels.h"
#include "stock_control/stock_take_rules.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/window_texts.h"

#define QUERY_STOCK_TAKE_TYPES "select id, desc1 from \"stock_take_types\""
// Subcategories leave out lines with `subline_code` '00' and disabled lines, ordered by line code
// and then name.
#define QUERY_SUBCATEGORIES                                                                        \
    "select id, name from biz_lines where subline_code<>'00' and enable=1 order by line_code, "    \
    "name;"
// Lists the users ascribed to the role "stock_agent", each with a "first, last" name.
#define QUERY_STOCK_AGENTS                                                                         \
    "select mainset.id, mainset.first_name || ', ' || mainset.last_name as full_name From users "  \
    "mainset Inner Join ascribes on mainset.id = ascribes.user_id And ascribes.role_id=(select "   \
    "id from roles where name='stock_agent')"

namespace {

using SupplierPtr = std::unique_ptr<inv_supplier_s, decltype(&inv_supplier_free)>;

// Gives an empty pointer when allocation fails, when `id` is null or when the load fails. Callers
// test the result and stop.
SupplierPtr load_supplier(conn_t conn, const char *id) {
    SupplierPtr supplier(inv_supplier_alloc(conn), &inv_supplier_free);
    if (supplier && (!id || !inv_supplier_load(supplier.get(), id))) supplier.reset();
    return supplier;
}

} // namespace

StockTakeEditFrm::StockTakeEditFrm(wxWindow *parent, int id, const wxString &title,
                                   const wxPoint &pos, const wxSize &size, long style,
                                   const wxString &stock_take_id)
    : StockTakeEditFrmDsgn(parent, id, title, pos, size, style),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects),
      m_entity_is_new(stock_take_id.empty()) {
    // `do_load_data` runs before `do_layout`, so the combo boxes' minimum widths are set before
    // sizing.
    set_properties(m_entity_is_new);
    do_load_data(stock_take_id);
    do_layout();
    bntOk->Bind(wxEVT_BUTTON, &StockTakeEditFrm::OnSave, this);
    btnCancel->Bind(wxEVT_BUTTON, &StockTakeEditFrm::OnCancel, this);
    btnSupplier->Bind(wxEVT_BUTTON, &StockTakeEditFrm::OnPressSuppliers, this);
    btnAgents->Bind(wxEVT_BUTTON, &StockTakeEditFrm::OnPressAgents, this);
    btnNote->Bind(wxEVT_BUTTON, &StockTakeEditFrm::ShowNoteEdition, this);
    dpDate->Bind(wxEVT_DATE_CHANGED, &StockTakeEditFrm::OndpDateChanged, this);
    cmbType->Bind(wxEVT_COMBOBOX, &StockTakeEditFrm::OnTypeSelected, this);
    cmbSubcategory->Bind(wxEVT_COMBOBOX, &StockTakeEditFrm::OnSubcategorySelected, this);
    txtSupplier->Bind(wxEVT_KEY_UP, &StockTakeEditFrm::OnKeyUpTxtSupplier, this);
    Bind(wxEVT_CLOSE_WINDOW, &StockTakeEditFrm::OnBack, this);
    // A stored stock take keeps its type and name fixed. `OnSave` also writes the type only for a
    // new one.
    if (m_entity_is_new) {
        cmbType->SetFocus();
    } else {
        btnNote->SetFocus();
        cmbType->Disable();
        txtName->Disable();
    }
}

StockTakeEditFrm::~StockTakeEditFrm() {
    RemoveClientData(cmbType);
    RemoveClientData(cmbSubcategory);
    release_registry_objects();
}

void StockTakeEditFrm::release_registry_objects() {
    objects_delete(m_app_objects, &inv_stock_take_free);
    objects_delete(m_app_objects, &multiple_selection_bean_free);
}

void StockTakeEditFrm::do_load_data(const wxString &id) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    set_list_data(cmbType, conn, QUERY_STOCK_TAKE_TYPES);
    set_list_data(cmbSubcategory, conn, QUERY_SUBCATEGORIES);
    // Wide enough for the longest item.
    for (wxComboBox *box : {cmbType, cmbSubcategory}) {
        box->InvalidateBestSize();
        box->SetMinSize(wxSize(std::max(200, box->GetBestSize().x), -1));
    }
    inv_stock_take_t record = inv_stock_take_alloc(conn);
    if (m_entity_is_new)
        inv_stock_take_set_new_instance(record);
    else
        inv_stock_take_load(record, to_utf8(id).c_str());
    objects_set<&inv_stock_take_free>(m_app_objects, record);

    // The stored supplier id is shown as it is. An empty or missing id clears the description
    // label.
    const char *supplier_id = INV_STOCK_TAKE_SUPPLIER_ID(record);
    if (supplier_id && *supplier_id) {
        txtSupplier->ChangeValue(wxString::FromUTF8(supplier_id));
        show_supplier_label(supplier_id);
    } else {
        lblSupplierDesc->SetLabel(wxEmptyString);
    }
    listbox_set_selection(cmbType, INV_STOCK_TAKE_STOCK_TAKE_TYPE_ID(record));
    listbox_set_selection(cmbSubcategory, INV_STOCK_TAKE_SUBCATEGORY_ID(record));
    if (!m_entity_is_new) {
        const char *date = INV_STOCK_TAKE_DATE(record);
        txtDate->ChangeValue(wxString::FromUTF8(date ? date : ""));
    }
    const char *name = INV_STOCK_TAKE_NAME(record);
    const char *note = INV_STOCK_TAKE_NOTE(record);
    const char *enable = INV_STOCK_TAKE_ENABLE(record);
    txtName->ChangeValue(wxString::FromUTF8(name ? name : ""));
    txtNote->ChangeValue(wxString::FromUTF8(note ? note : ""));
    // A null enable text leaves the box unchecked, and so does one that `atoi` reads as 0.
    chkEnabled->SetValue(enable && std::atoi(enable) != 0);
}

void StockTakeEditFrm::show_supplier_label(const char *supplier_id) {
    SupplierPtr supplier =
        load_supplier(objects_get<&connection_params_free>(m_app_objects), supplier_id);
    if (!supplier) return;
    const char *name = INV_SUPPLIER_RAZON_SOCIAL(supplier.get());
    // The corporate name is cut to 17 characters for the label.
    lblSupplierDesc->SetLabel(wxString::FromUTF8(name ? name : "").Left(17));
}

// The previous value is cleared as well, so the next keystroke in the supplier field searches
// again.
void StockTakeEditFrm::drop_supplier() {
    m_supplier_code.clear();
    m_supplier_natural_key.clear();
    m_supplier_code_previous_value.clear();
}

// When `show_corporate_name` is true, as from the dialog, the field takes the corporate name. When
// false, the text the user typed stays. Either way the label shows at most 20 characters and the
// name is recomputed.
void StockTakeEditFrm::choose_supplier(const char *supplier_id, bool show_corporate_name) {
    SupplierPtr supplier =
        load_supplier(objects_get<&connection_params_free>(m_app_objects), supplier_id);
    if (!supplier) return;
    const char *name = INV_SUPPLIER_RAZON_SOCIAL(supplier.get());
    const char *code = INV_SUPPLIER_NATURAL_KEY(supplier.get());
    if (show_corporate_name) txtSupplier->ChangeValue(wxString::FromUTF8(name ? name : ""));
    lblSupplierDesc->SetLabel(
        (show_corporate_name ? txtSupplier->GetValue() : wxString::FromUTF8(name ? name : ""))
            .Left(20));
    m_supplier_code = supplier_id;
    m_supplier_natural_key = code ? code : "";
    ShowCalculatedStockTakeName();
}

void StockTakeEditFrm::OnTypeSelected(wxCommandEvent &event) {
    const int type = listbox_get_selection(cmbType);
    // No type and "all" clear both subcategory and supplier. "supplier" clears the subcategory,
    // "subcategory" clears the supplier, and "supplier and subcategory" clears neither.
    const bool clears_subcategory = type < 0 || type == wxINV_ST_ALL || type == wxINV_ST_SUPPLIER;
    const bool clears_supplier = type < 0 || type == wxINV_ST_ALL || type == wxINV_ST_SUBCATEGORY;
    // A type outside the known range changes nothing, neither the enabled fields nor the name.
    if (type < 0 || (type >= wxINV_ST_ALL && type <= wxINV_ST_SUPPLIER_AND_SUBCATEGORY)) {
        cmbSubcategory->Enable(stock_take_type_needs_subcategory(type));
        txtSupplier->Enable(stock_take_type_needs_supplier(type));
        btnSupplier->Enable(stock_take_type_needs_supplier(type));
        if (clears_subcategory) {
            cmbSubcategory->SetSelection(wxNOT_FOUND);
            cmbSubcategory->SetValue(wxEmptyString);
        }
        if (clears_supplier) {
            txtSupplier->ChangeValue(wxEmptyString);
            lblSupplierDesc->SetLabel(wxEmptyString);
            drop_supplier();
        }
        if (type >= 0) ShowCalculatedStockTakeName();
    }
    event.Skip();
}

void StockTakeEditFrm::OnSubcategorySelected(wxCommandEvent &event) {
    ShowCalculatedStockTakeName();
    event.Skip();
}

void StockTakeEditFrm::OndpDateChanged(wxDateEvent &event) {
    ShowCalculatedStockTakeName();
    event.Skip();
}

void StockTakeEditFrm::ShowCalculatedStockTakeName() {
    const int type = listbox_get_selection(cmbType);
    // There is no name without a type. The subcategory part is empty without a selection, and the
    // supplier part is the natural key only while a supplier is chosen. The date is passed as
    // eight digits, year then month then day.
    if (type < 0) return;
    const std::string subcategory = cmbSubcategory->GetSelection() == wxNOT_FOUND
                                        ? ""
                                        : to_utf8(cmbSubcategory->GetStringSelection());
    const std::string supplier = m_supplier_code.empty() ? "" : m_supplier_natural_key;
    txtName->ChangeValue(wxString::FromUTF8(stock_take_composed_name(
        type, supplier, subcategory, to_utf8(dpDate->GetValue().Format("%Y%m%d")))));
}

void StockTakeEditFrm::OnKeyUpTxtSupplier(wxKeyEvent &event) {
    // Trailing blanks are stripped, so "abc " compares equal to "abc" and does not start a second
    // search.
    const std::string text = to_utf8(txtSupplier->GetValue().Strip(wxString::trailing));
    const int key = event.GetKeyCode();
    if (text.empty()) {
        m_supplier_code.clear();
        m_supplier_natural_key.clear();
        SetStatusText(wxEmptyString, 0);
        lblSupplierDesc->SetLabel(LABEL_NO_SUPPLIER);
        m_supplier_code_previous_value.clear();
    }
    // A search runs when the text is non-empty and differs from the last searched text. Backspace
    // and Delete always start one, even on an emptied field.
    if ((!text.empty() && text != m_supplier_code_previous_value) || key == WXK_BACK ||
        key == WXK_DELETE) {
        SearchUniqueSupplier();
        m_supplier_code_previous_value = text;
    }
    if (key == WXK_F3) {
        wxCommandEvent press(wxEVT_BUTTON, wxID_FIND);
        OnPressSuppliers(press);
    }
    event.Skip();
}

void StockTakeEditFrm::SearchUniqueSupplier() {
    const std::string text = m_search.query_text(txtSupplier->GetValue());
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    // Exactly one match chooses that supplier and leaves the typed text in place. With 0 or 3
    // matches, for example, the supplier is cleared and the status shows that count.
    const int count = count_suppliers_matches(text.c_str(), invFRM_SUPPLIERS_ALL, conn);
    const std::string id =
        count == 1 ? get_supplier_match(text.c_str(), invFRM_SUPPLIERS_ALL, conn) : "";
    if (!id.empty()) {
        choose_supplier(id.c_str(), false);
        SetStatusText(wxEmptyString, 0);
    } else {
        m_supplier_code.clear();
        m_supplier_natural_key.clear();
        SetStatusText(wxString::Format(MSG_MATCH_COUNT, count), 0);
        lblSupplierDesc->SetLabel(LABEL_NO_SUPPLIER);
    }
}

void StockTakeEditFrm::OnPressSuppliers(wxCommandEvent &event) {
    SuppliersDlg dialog(this, wxID_ANY, "Listado de Proveedores", wxDefaultPosition, wxDefaultSize,
                        wxDEFAULT_DIALOG_STYLE, invFRM_SUPPLIERS_ALL);
    // A dialog closed without OK, or with no code selected, leaves the current supplier unchanged.
    if (dialog.ShowModal() == wxID_OK && !dialog.GetSelectedCode().empty())
        choose_supplier(to_utf8(dialog.GetSelectedCode()).c_str(), true);
    event.Skip();
}

void StockTakeEditFrm::ShowNoteEdition(wxCommandEvent &event) {
    MTextArea dialog(this, wxID_ANY, wxString::Format("%s:Nota", "Inventario"), txtNote->GetValue(),
                     255, wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE);
    // The note changes only when the dialog ends with OK.
    if (dialog.ShowModal() == wxID_OK) txtNote->ChangeValue(dialog.GetValue());
    event.Skip();
}

void StockTakeEditFrm::OnPressAgents(wxCommandEvent &event) {
    inv_stock_take_t record = objects_get<&inv_stock_take_free>(m_app_objects);
    // The stored agents are read once: a choice the user emptied stays empty.
    if (!m_agents_loaded && !m_entity_is_new && inv_stock_take_load_agents(record)) {
        buffer_t ids = buffer_alloc(64);
        if (const char *loaded = inv_stock_take_get_ascribed_agent_ids(record, ids))
            m_stock_take_ascribed_agents = m_stock_take_previous_ascribed_agents =
                stock_take_agents_joined(loaded);
        buffer_free(ids);
    }
    m_agents_loaded = true;
    multiple_selection_bean_t bean = objects_get<&multiple_selection_bean_free>(m_app_objects);
    // The bean is made on the first press and kept in the registry, so later presses reopen the
    // dialog with the same selection.
    if (!bean) {
        bean = multiple_selection_bean_alloc("agents selection");
        multiple_selection_bean_set_selecteds_sql_string(bean, QUERY_STOCK_AGENTS);
        std::string pieces = m_stock_take_ascribed_agents + DB_STORED_SEPARATOR;
        // A separator is appended so the last id also ends in one. For ids a and b joined by the
        // separator, a and then b are appended. Empty pieces from leading or doubled separators
        // are skipped.
        for (size_t at; (at = pieces.find(DB_STORED_SEPARATOR)) != std::string::npos;
             pieces.erase(0, at + 1))
            if (at > 0)
                multiple_selection_bean_append_selected_id(bean, pieces.substr(0, at).c_str());
        objects_set<&multiple_selection_bean_free>(m_app_objects, bean);
    }
    MultipleSelectionDlg dialog(this, wxID_ANY,
                                wxString::FromUTF8(multiple_selection_bean_get_title(bean)),
                                wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE, bean);
    // Only OK replaces the chosen agents, and `Clean` runs in either case.
    if (dialog.ShowModal() == wxID_OK)
        m_stock_take_ascribed_agents = to_utf8(dialog.GetSelectedsIDs());
    dialog.Clean();
    event.Skip();
}

bool StockTakeEditFrm::isValidRequiredData() {
    stock_take_header_input input;
    input.is_new = m_entity_is_new;
    input.type = listbox_get_selection(cmbType);
    input.subcategory_selected = cmbSubcategory->GetSelection() != wxNOT_FOUND;
    input.supplier_chosen = !m_supplier_code.empty();
    input.name_empty = txtName->GetValue().empty();
    const auto refuse = [this](wxWindow *field, const wxString &text) {
        field->SetFocus();
        SetStatusText(text, 0);
        return false;
    };
    // The check reports one fault at a time. `refuse` puts the focus on the field concerned and
    // shows its message in status field 0.
    switch (stock_take_header_check(input)) {
    case stock_take_header_fault::type:
        return refuse(cmbType, wxString::Format(MSG_FIELD_EMPTY, "Type"));
    case stock_take_header_fault::subcategory:
        return refuse(cmbSubcategory, wxString::Format(MSG_FIELD_EMPTY, "Subcategory"));
    case stock_take_header_fault::supplier:
        return refuse(txtSupplier, wxString::Format(MSG_FIELD_EMPTY, "Supplier"));
    case stock_take_header_fault::name:
        return refuse(txtName, MSG_NAME_EMPTY);
    case stock_take_header_fault::none:
        break;
    }
    SetStatusText(wxEmptyString, 0);
    return true;
}

// Agents chosen for a new stock take, or a stored stock take's agents
// changed as a set of users (all of them removed included).
bool StockTakeEditFrm::agents_changed() const {
    if (m_entity_is_new) return !m_stock_take_ascribed_agents.empty();
    return stock_take_agents_differ(m_stock_take_ascribed_agents,
                                    m_stock_take_previous_ascribed_agents);
}

void StockTakeEditFrm::OnSave(wxCommandEvent &event) {
    event.Skip();
    if (!isValidRequiredData()) return;
    credentials_t credentials = objects_get_credentials(m_app_objects);
    // The role is checked after the required fields, so the role message appears only for a
    // complete header.
    if (!credentials_has_role(credentials, "stock_executive")) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_ROLE_REFUSED), 0);
        return;
    }
    inv_stock_take_t record = objects_get<&inv_stock_take_free>(m_app_objects);
    if (m_entity_is_new) {
        INV_STOCK_TAKE_SET_STOCK_TAKE_TYPE_ID(
            record, std::to_string(listbox_get_selection(cmbType)).c_str());
        const int subcategory = listbox_get_selection(cmbSubcategory);
        // With no subcategory selected, a null is passed rather than an id.
        INV_STOCK_TAKE_SET_SUBCATEGORY_ID(
            record, subcategory >= 0 ? std::to_string(subcategory).c_str() : nullptr);
        INV_STOCK_TAKE_SET_SUPPLIER_ID(record,
                                       m_supplier_code.empty() ? nullptr : m_supplier_code.c_str());
        INV_STOCK_TAKE_SET_DATE(record, to_utf8(dpDate->GetValue().FormatISODate()).c_str());
        INV_STOCK_TAKE_SET_STORE_ID(record, credentials_get_user_store_id(credentials));
    }
    INV_STOCK_TAKE_SET_NAME(record, text_of(txtName).c_str());
    INV_STOCK_TAKE_SET_NOTE(record, text_of(txtNote).c_str());
    INV_STOCK_TAKE_SET_ENABLE(record, chkEnabled->GetValue() ? "1" : "0");
    const std::string agents = stock_take_agents_joined(m_stock_take_ascribed_agents);
    // The agents are passed only when `agents_changed` is true, otherwise null. A failed save
    // keeps the window open and shows the last error.
    if (!contr_asset_control_save_stock_take_with_agents(
            record, agents_changed() ? agents.c_str() : nullptr,
            credentials_get_user_id(credentials))) {
        SetStatusText(wxString::FromUTF8(MSG_STOCK_CONTROL_NOT_SAVED), 0);
        show_last_error(this);
        return;
    }
    // The list frame gets the saved record's id, or an empty text when there is none.
    if (m_iListFrameProcessor) {
        const char *id = INV_STOCK_TAKE_ID(record);
        m_iListFrameProcessor->SetLastInsertedEntityID(id ? id : "");
    }
    // The registry objects are released before the window is destroyed and control goes back.
    release_registry_objects();
    Destroy();
    frm_mngr_back();
}

void StockTakeEditFrm::OnCancel(wxCommandEvent &event) {
    // `Close(true)` makes the close event one that cannot be vetoed, so in `OnBack` a "no" to the
    // agents question does not keep the window open on this path.
    Close(true);
    event.Skip();
}

void StockTakeEditFrm::OnBack(wxCloseEvent &event) {
    // The question is asked only when the agents changed. A "no" vetoes the close when the event
    // allows it.
    if (agents_changed()) {
        if (!ShowQuestionDlg(this, MSG_STOCK_TAKE_AGENTS_CHANGED, "Confirm")) {
            if (event.CanVeto()) event.Veto();
            return;
        }
    }
    Destroy();
    frm_mngr_back();
    release_registry_objects();
    event.Skip();
}
