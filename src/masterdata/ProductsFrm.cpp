/*
 * Runs the product list window. The constructor registers this object as the list's processor, and
 * Settings builds the columns and icons, loads every row, lays out the window and hooks up
 * key-ups. m_rows holds the loaded rows; the virtual list asks the OnGet callbacks for each row it
 * shows. Typing reloads through RefreshList, which skips unchanged text. Opening a product hides
 * this frame and pushes it onto the frame manager, and closing destroys it and goes back.
 */
#include "masterdata/ProductsFrm.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "window_services/commons.h"
#include "window_services/frm_mngr.h"
#include "entities/app_object_macros.h"
#include "foundation/records/connection_params.h"
#include "foundation/registry/app_context.h"
#include "masterdata/ProductFrm.h"
#include "masterdata/master_data_labels.h"
#include "masterdata/product_icons.h"
#include "widgets/inventory_labels.h"

namespace {

struct list_column {
    const char *header;
    int width;
};

// Left to right, each wide enough for its header and usual texts.
constexpr list_column k_columns[PRODUCT_LIST_COLUMNS] = {
    {"Name", 240}, {"Code", 50},     {"Size", 45},    {"Color", 80},
    {"Stock", 50}, {"Supplier", 75}, {"Segment", 90},
};

// A null store id becomes an empty string before it reaches m_rows.
const char *store_id_of(objects_t objects) {
    const char *id = credentials_get_user_store_id(objects_get_credentials(objects));
    return id ? id : "";
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ProductsFrm, VirtualListSearchBase)
    EVT_SIZE(ProductsFrm::OnResize)
    EVT_LIST_ITEM_ACTIVATED(wxID_VIRTUAL_LISTBOX, ProductsFrm::OnSelected)
    EVT_BUTTON(wxID_VIRTUAL_ADD_RECORD, ProductsFrm::AddProduct)
    EVT_BUTTON(wxID_CANCEL, ProductsFrm::OnBack)
    EVT_CLOSE(ProductsFrm::OnUnload)
    EVT_SHOW(ProductsFrm::OnShow)
wxEND_EVENT_TABLE();
// clang-format on

ProductsFrm::ProductsFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style)
    : VirtualListSearchBase(parent, id, title, pos, size, style, false, false),
      m_app_objects(get_global_app_objects()), m_search(m_app_objects),
      m_rows(objects_get<&connection_params_free>(m_app_objects), store_id_of(m_app_objects)) {
    // From here the virtual list asks this object for texts and icons; the destructor unregisters
    // it first thing.
    lstItems->SetListCtrlProcessor(this);
    Settings();
}

ProductsFrm::~ProductsFrm() {
    lstItems->SetListCtrlProcessor(nullptr);
    // The list does not own the image list, so it is detached before being deleted.
    lstItems->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete m_imageListSmall;
}

void ProductsFrm::Settings() {
    set_properties();
    set_labels();
    for (int column = PRODUCT_LIST_COLUMNS - 1; column >= 0; --column)
        lstItems->InsertColumn(0, wxGetTranslation(k_columns[column].header), wxLIST_FORMAT_LEFT,
                               k_columns[column].width);
    lstItems->SetMinSize(wxSize(650, 300));
    // Created before the first load, so the first paint already has icons.
    m_imageListSmall = product_icons_image_list();
    lstItems->SetImageList(m_imageListSmall, wxIMAGE_LIST_SMALL);
    do_load_data();
    do_layout();
    txtSearch->Bind(wxEVT_KEY_UP, &ProductsFrm::OnKeyUpText, this);
    txtSearch->SetFocus();
    // btnOk is the Add button; only users with the admin role can press it.
    if (!credentials_has_role(objects_get_credentials(m_app_objects), "admin")) btnOk->Disable();
}

void ProductsFrm::set_labels() {
    lblSearch->SetLabel(wxString::FromUTF8(LABEL_SEARCH));
    btnOk->SetLabel(wxString::FromUTF8(LABEL_ADD));
    btnCancel->SetLabel(wxString::FromUTF8(LABEL_CANCEL));
}

void ProductsFrm::do_load_data() {
    // nullptr loads every product, with no filter.
    m_rows.load(nullptr);
    show_rows();
}

void ProductsFrm::show_rows() {
    // Sets the number of rows the virtual list shows; the repaint then pulls each visible row
    // through the OnGet callbacks.
    lstItems->SetItemCount(m_rows.count());
    lstItems->Refresh();
}

void ProductsFrm::RefreshList() {
    const wxString search = wxString::FromUTF8(m_search.query_text(txtSearch->GetValue()));
    // Compares the text after m_search has turned it into query text, so the same query text does
    // not reload.
    if (search == m_strSearchPreviousValue) return;
    m_strSearchPreviousValue = search;
    lstItems->DeleteAllItems();
    // Empty text maps to nullptr, the unfiltered load.
    m_rows.load(search.empty() ? nullptr : search.utf8_str().data());
    show_rows();
}

void ProductsFrm::ForwardNavigation(const wxString &title, const wxString &product_id) {
    Hide();
    auto *editor =
        new ProductFrm(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(450, 340),
                       wxDEFAULT_FRAME_STYLE, product_id, invPRODUCTFRM_LIST, wxEmptyString);
    editor->SetListFrameProcessor(this);
    editor->Show();
    frm_mngr_add(this);
}

void ProductsFrm::SetLastInsertedEntityID(const char *id) {
    // Even a null id leaves the optional set, so OnShow still reloads once.
    m_last_added_product_code = id ? id : "";
}

wxString ProductsFrm::OnGetItemTextMessage(long item, long column) {
    record_t row = m_rows.row(static_cast<int>(item));
    // A row that m_rows cannot give back shows as a blank cell.
    return row ? wxString::FromUTF8(product_cell_text(row, static_cast<int>(column))) : wxString();
}

int ProductsFrm::OnGetItemImageMessage(long item) {
    record_t row = m_rows.row(static_cast<int>(item));
    if (row == nullptr) return invPRODUCTS_IMG_EMPTY;
    return product_row_icon(record_column_value(row, invPRODUCTS_GET_ID_QTY),
                            record_column_value(row, invPRODUCTS_GET_ID_CONSIGNEE));
}

void ProductsFrm::OnSelected(wxListEvent &event) {
    if (event.GetIndex() >= 0) {
        // Column 1 is the code, used both in the title and as the product id to open.
        const wxString id = GetSelectedItemText(lstItems, event.GetIndex(), 1);
        ForwardNavigation(wxString::Format(LABEL_PRODUCT_TITLE_EXISTING, id), id);
    }
    event.Skip();
}

void ProductsFrm::AddProduct(wxCommandEvent &) {
    ForwardNavigation(LABEL_PRODUCT_TITLE_NEW, wxEmptyString);
}

void ProductsFrm::OnBack(wxCommandEvent &event) {
    // A forced close, which reaches OnUnload.
    Close(true);
    event.Skip();
}

void ProductsFrm::OnUnload(wxCloseEvent &) {
    // After destroying itself, the frame hands control back to the frame manager's previous frame.
    Destroy();
    frm_mngr_back();
}

void ProductsFrm::OnShow(wxShowEvent &event) {
    if (m_last_added_product_code) {
        // A saved product: the list reads its rows again for the text in force.
        m_strSearchPreviousValue = wxString::FromUTF8(*m_last_added_product_code);
        // RefreshList skips the load only when the current query text equals the saved product's
        // code.
        RefreshList();
        // Cleared so the next RefreshList compares against no earlier text, and typed text that
        // matches the saved code still reloads; the reset below makes this run once per saved
        // product.
        m_strSearchPreviousValue.clear();
        m_last_added_product_code.reset();
    }
    event.Skip();
}

void ProductsFrm::OnResize(wxSizeEvent &event) {
    // Keeps the inner panel filling the whole client area.
    panel->SetSize(GetClientSize());
    event.Skip();
}

// A reload needs both the image list from Settings and m_search's judgment of the text and the
// key.
void ProductsFrm::OnKeyUpText(wxKeyEvent &event) {
    // Nothing is remembered here: the list itself reloads only for a changed text.
    if (m_imageListSmall != nullptr && m_search.reloads_on_key(txtSearch->GetValue(), event))
        RefreshList();
    event.Skip();
}
