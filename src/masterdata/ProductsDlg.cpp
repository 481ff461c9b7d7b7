/*
 * A product picker built on SearchPickerDlg, with seven columns and stock icons. statement()
 * chooses the sale query or the purchase query, depending on whether a supplier id was given. The
 * two OnGet callbacks render each visible row from m_zorvintal, and GetSelectedCode turns m_code
 * into an int.
 */
#include "masterdata/ProductsDlg.h"

#include <cstdlib>
#include <cstring>

#include <wx/bmpbuttn.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include "entities/app_object_macros.h"
#include "masterdata/picker_labels.h"
#include "masterdata/product_icons.h"

namespace {

struct column {
    const char *label;
    int width;
};
// Wide enough for a supplier's or segment's code and a four-digit stock.
constexpr column k_columns[] = {{LABEL_PICKER_PRODUCTS, 240}, {LABEL_PICKER_CODE, 50},
                                {LABEL_PICKER_SIZE, 45},      {LABEL_PICKER_COLOUR, 60},
                                {LABEL_PICKER_STOCK, 50},     {LABEL_PICKER_SUPPLIER, 75},
                                {LABEL_PICKER_SEGMENT, 75}};
// The index of the Code column, which column case 1 below fills with the product id.
constexpr int k_code_column = 1;

} // namespace

ProductsDlg::ProductsDlg(wxWindow *parent, wxWindowID id, const wxString &title, const wxPoint &pos,
                         const wxSize &size, long style, const char *supplier_id,
                         const char *selected_products, int store_id, const char *all_junction,
                         inv_frm_products_enum query_type)
    : SearchPickerDlg(parent, id, title, pos, size, style, k_code_column),
      m_imageListSmall(product_icons_image_list()),
      m_supplier_id(supplier_id ? wxString(supplier_id) : wxString()),
      m_selected_products(selected_products), m_store_id(store_id), m_all_junction(all_junction),
      m_query_type(query_type) {
    // Inserting at 0 from the last entry to the first leaves the columns left to right in array
    // order: Segment goes in first, and each earlier entry lands before it.
    for (int index = static_cast<int>(std::size(k_columns)) - 1; index >= 0; --index)
        lstItems->InsertColumn(0, wxString::FromUTF8(k_columns[index].label), wxLIST_FORMAT_LEFT,
                               k_columns[index].width);
    lstItems->SetMinSize(wxSize(600, 300));
    lstItems->SetImageList(m_imageListSmall, wxIMAGE_LIST_SMALL);
    finish_setup();
    // Only users with the admin role can press the add button.
    if (!credentials_has_role(objects_get_credentials(m_app_objects), "admin")) btnAdd->Disable();
}

// The list does not own the image list, so it is detached before being deleted; this keeps the
// list from holding a dangling pointer.
ProductsDlg::~ProductsDlg() {
    lstItems->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    delete m_imageListSmall;
}

int ProductsDlg::GetSelectedCode() const {
    // atoi would give 0 for empty text, so empty text is checked first and gives -1.
    return m_code.IsEmpty() ? -1 : std::atoi(m_code.utf8_string().c_str());
}

std::optional<std::string> ProductsDlg::statement(const std::string &search) const {
    if (m_supplier_id.IsEmpty())
        return prepare_query_for_sale(search.c_str(), std::to_string(m_store_id).c_str(),
                                      m_all_junction, m_selected_products);
    // Purchase mode uses the logged-in user's store, not m_store_id.
    return prepare_query_for_purchase(
        search.c_str(), m_supplier_id.utf8_string().c_str(),
        credentials_get_user_store_id(objects_get_credentials(m_app_objects)), m_selected_products,
        m_query_type);
}

wxString ProductsDlg::OnGetItemTextMessage(long item, long column) {
    // The invPRODUCTS_GET_ID_* constants count from one, while the cell index counts from zero,
    // hence the minus one.
    const auto cell = [this, item](int field) {
        return list_cell_text(m_zorvintal, item, field - 1);
    };
    switch (column) {
    case 0:
        return cell(invPRODUCTS_GET_ID_BL_SN) + "-" + cell(invPRODUCTS_GET_ID_NAME);
    case 1:
        return cell(invPRODUCTS_GET_ID_ID);
    case 2:
        return cell(invPRODUCTS_GET_ID_SIZE_DESC);
    case 3:
        return cell(invPRODUCTS_GET_ID_COLOR_DESC);
    case 4:
        // A stock of "-1" is shown as a blank cell.
        return cell(invPRODUCTS_GET_ID_QTY) == "-1" ? wxString() : cell(invPRODUCTS_GET_ID_QTY);
    case 5:
        return cell(invPRODUCTS_GET_ID_SUPP_NK);
    case 6:
        return cell(invPRODUCTS_GET_ID_BS_DESC);
    }
    return {};
}

int ProductsDlg::OnGetItemImageMessage(long item) {
    // Rows outside the loaded range get the empty icon, so cell() is never asked for them.
    if (item < 0 || item >= m_zorvintal.count()) return invPRODUCTS_IMG_EMPTY;
    return product_row_icon(m_zorvintal.cell(item, invPRODUCTS_GET_ID_QTY - 1),
                            m_zorvintal.cell(item, invPRODUCTS_GET_ID_CONSIGNEE - 1));
}
