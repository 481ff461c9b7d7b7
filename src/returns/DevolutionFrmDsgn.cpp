/*
 * Creates the devolution window's controls on a single panel with the note_layout helpers, and
 * lays them out. The derived window decides which controls are shown, bound and enabled. The
 * constructor only creates controls and reads the business dates. The derived Settings calls
 * set_properties and do_layout later, in that order, and do_layout is what creates
 * main_inputs_sizer.
 */
#include "returns/DevolutionFrmDsgn.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "returns/note_layout.h"
#include "returns/return_labels.h"
#include "sales/sale_labels.h"
#include "widgets/document_commands.h"
#include "widgets/inventory_labels.h"
#include "widgets/window_icon.h"

// The style argument is ignored; the frame always uses wxDEFAULT_FRAME_STYLE.
DevolutionFrmDsgn::DevolutionFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                     const wxPoint &pos, const wxSize &size, long /*style*/)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE) {
    bizcfg_t settings = objects_get<&bizcfg_free>(get_global_app_objects());
    const char *dashes = bizcfg_get_transaction_date_iso_dashes(settings);
    // A null dashed date becomes empty; a longer text is cut to its first ten characters.
    m_date_dashes_str_value = std::string(dashes ? dashes : "").substr(0, 10);
    const char *date = bizcfg_get_transaction_date(settings);

    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxNO_BORDER);
    lblDate = note_label(panel, "Date");
    // The date field shows the configured transaction date, or nothing when there is none.
    txtDate = new wxTextCtrl(panel, wxID_ANY, wxString::FromUTF8(date ? date : ""));
    lblReceiptNumberInfo = note_label(panel, "Receipt &Number:");
    txtReceiptNumber = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    btnSearchReceiptNumber = note_art_button(panel, wxID_FIND, wxART_FIND);
    btnRNDetails = note_art_button(panel, wxID_ANY, wxART_INFORMATION);
    btnTargetSaleDetails = note_art_button(panel, wxID_ANY, wxART_INFORMATION);
    btnDNotesDocs = note_art_button(panel, wxID_ANY, wxART_LIST_VIEW);
    lblTargetDocNumber = note_label(panel, "          ");
    lblIsGift = note_label(panel, "&Regalado");
    chkIsGift = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    btnSearchClient = new wxButton(panel, wxID_REPLACE, "Select Client");
    lblClientName = note_label(panel, "                    ");
    btnAdditionalDetails = new wxButton(panel, wxID_PROPERTIES, "&Nota");
    // wxWANTS_CHARS lets the grid receive navigation keys such as Tab and Enter itself.
    grid = new wxGrid(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    grid->SetMinSize(wxSize(625, 300));
    lblNeto = note_label(panel, "Neto");
    txtNeto = note_total_field(panel);
    lblDiscount = note_label(panel, "Discount");
    txtDiscount = note_total_field(panel);
    lblSubTotal = note_label(panel, "SubTotal");
    txtSubTotal = note_total_field(panel);
    lblVAT = note_label(panel, "IGV");
    txtVAT = note_total_field(panel);
    lblTotal = note_label(panel, "Total");
    txtTotal = note_total_field(panel);
    lblProduct = note_label(panel, "&Product");
    txtProductName = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    txtProductName->SetMinSize(wxSize(250, -1));
    btnSearchProduct = note_art_button(panel, wxID_MORE, wxART_FIND);
    lblProductName = note_label(panel, "                    ");
    txtQuantity = new wxTextCtrl(panel, wxID_ANY, "0");
    btnAdd = new wxButton(panel, wxID_ADD, wxString::FromUTF8(LABEL_SALE_ADD));
    btnClean = new wxButton(panel, wxID_CLEAR, wxString::FromUTF8(LABEL_SALE_CLEAN));
    btnSave = new wxButton(panel, wxID_SAVE, wxString::FromUTF8(LABEL_SALE_SAVE));
    btnCancel = new wxButton(panel, wxID_CANCEL, wxString::FromUTF8(LABEL_CANCEL));
    // A two-field status bar; the derived set_status writes to field 0 unless told otherwise.
    statusbar = CreateStatusBar(2);
    // Null until do_layout builds the quantity box; code that uses it must run after layout.
    main_inputs_sizer = nullptr;
}

DevolutionFrmDsgn::~DevolutionFrmDsgn() {
    // The date text is overwritten with zeros before the string is released.
    std::fill(m_date_dashes_str_value.begin(), m_date_dashes_str_value.end(), '\0');
}

void DevolutionFrmDsgn::set_properties() {
    set_icon_of_top_window(this);
    btnSearchReceiptNumber->SetToolTip("search sale doc");
    btnRNDetails->SetToolTip("show sel. sale details");
    btnTargetSaleDetails->SetToolTip("show target. sale details");
    btnDNotesDocs->SetToolTip("show created dn(s)");
    lblTargetDocNumber->SetToolTip("RN id");
    note_quantity_properties(txtQuantity);
    txtDate->SetMaxLength(8);
    for (wxTextCtrl *total : {txtNeto, txtDiscount, txtSubTotal, txtVAT, txtTotal})
        note_read_only_total(total);
    // Hidden by default; the derived set_labels shows them only when the loaded note has a target
    // sale or debit notes.
    btnTargetSaleDetails->Hide();
    btnDNotesDocs->Hide();
}

void DevolutionFrmDsgn::do_layout() {
    // Rows from top to bottom: date and receipt, gift and customer, grid with totals, product,
    // quantity box, then commands. Only the grid row has proportion 1, so it alone takes extra
    // height.
    auto *panel_sizer = new wxBoxSizer(wxVERTICAL);
    panel_sizer->Add(
        note_row({lblDate, txtDate, lblReceiptNumberInfo, txtReceiptNumber, btnSearchReceiptNumber,
                  btnRNDetails, btnTargetSaleDetails, btnDNotesDocs, lblTargetDocNumber}),
        0, wxALL, 2);
    panel_sizer->Add(
        note_row({lblIsGift, chkIsGift, btnSearchClient, lblClientName, btnAdditionalDetails}), 0,
        wxALL, 2);
    panel_sizer->Add(
        note_lines_and_totals(grid, {lblNeto, txtNeto, lblDiscount, txtDiscount, lblSubTotal,
                                     txtSubTotal, lblVAT, txtVAT, lblTotal, txtTotal}),
        1, wxEXPAND | wxALL, 2);
    panel_sizer->Add(note_row({lblProduct, txtProductName, btnSearchProduct, lblProductName}), 0,
                     wxALL, 2);
    main_inputs_sizer = note_quantity_box(panel, txtQuantity);
    panel_sizer->Add(main_inputs_sizer, 0, wxALL, 2);
    panel_sizer->Add(document_commands(btnAdd, btnClean, btnSave, btnCancel), 0, wxEXPAND | wxALL,
                     2);
    note_search_before_field(btnSearchReceiptNumber, txtReceiptNumber);
    note_search_before_field(btnSearchProduct, txtProductName);
    note_finish_layout(this, panel, panel_sizer);
}
