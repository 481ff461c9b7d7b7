#include "masterdata/CustomersDlg.h"

#include <wx/listctrl.h>

#include "masterdata/customer_rules.h"
#include "masterdata/picker_labels.h"

namespace {

// The list shows the name, then the id; the query gives the id first.
constexpr int k_name_column = 0;
constexpr int k_code_column = 1;
constexpr int k_query_id = 0;
constexpr int k_query_name = 1;

} // namespace

CustomersDlg::CustomersDlg(wxWindow *parent, wxWindowID id, const wxString &title,
                           const wxPoint &pos, const wxSize &size, long style)
    : SearchPickerDlg(parent, id, title, pos, size, style, k_code_column) {
    lstItems->InsertColumn(0, wxString::FromUTF8(LABEL_PICKER_CODE), wxLIST_FORMAT_LEFT, 40);
    lstItems->InsertColumn(0, wxString::FromUTF8(LABEL_PICKER_PRODUCTS), wxLIST_FORMAT_LEFT, 240);
    lstItems->SetMinSize(wxSize(500, 300));
    finish_setup();
}

std::optional<std::string> CustomersDlg::statement(const std::string &search) const {
    // The customer list's query: every customer by name, narrowed on id or name.
    return customers_list_query(search.empty() ? nullptr : search.c_str());
}

wxString CustomersDlg::OnGetItemTextMessage(long item, long column) {
    if (column == k_name_column) return list_cell_text(m_zorvintal, item, k_query_name);
    if (column == k_code_column) return list_cell_text(m_zorvintal, item, k_query_id);
    return {};
}
