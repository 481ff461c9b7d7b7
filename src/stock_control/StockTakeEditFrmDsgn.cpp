/*
 * Builds the controls of the stock-take header window and, through two protected steps, sizes and
 * places them. The constructor only creates every control as a child of one panel, plus a
 * one-field status bar. set_properties then sets minimum sizes, disables the supplier, subcategory
 * and date-text fields, and hides the date field the stock take does not use. do_layout puts the
 * captions and fields into a two-column grid over a centred OK/Cancel row and fits the frame.
 * Sizers leave hidden windows out of their sizes, so the hidden date field takes no room in the
 * fitted frame only if set_properties runs before do_layout.
 */
#include "stock_control/StockTakeEditFrmDsgn.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"

StockTakeEditFrmDsgn::StockTakeEditFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                           const wxPoint &pos, const wxSize &size, long style)
    : wxFrame(parent, id, title, pos, size, style, "frame") {
    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    lblType = new wxStaticText(panel, wxID_ANY, "Type");
    cmbType = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    lblSubcategory = new wxStaticText(panel, wxID_ANY, "Subcategory");
    cmbSubcategory = new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    wxDefaultSize, 0, nullptr, wxCB_DROPDOWN | wxCB_READONLY);
    lblSupplier = new wxStaticText(panel, wxID_ANY, "Supplier");
    txtSupplier = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblSupplierDesc = new wxStaticText(panel, wxID_ANY, wxEmptyString);
    // The find button uses the stock id wxID_FIND and the art provider's find bitmap, so no custom
    // id is needed to bind it.
    btnSupplier =
        new wxBitmapButton(panel, wxID_FIND, wxArtProvider::GetBitmap(wxART_FIND, wxART_OTHER));
    lblDate = new wxStaticText(panel, wxID_ANY, "Date");
    txtDate = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    // The picker starts at today's date, shows a four-digit year, and has its own id so its
    // date-change events can be routed by id.
    dpDate = new wxDatePickerCtrl(panel, wxID_DP_DATE_STE, wxDateTime::Today(), wxDefaultPosition,
                                  wxDefaultSize, wxDP_DEFAULT | wxDP_SHOWCENTURY,
                                  wxDefaultValidator, "datectrl");
    lblName = new wxStaticText(panel, wxID_ANY, "Name");
    txtName = new wxTextCtrl(panel, wxID_ANY, wxEmptyString);
    lblAgents = new wxStaticText(panel, wxID_ANY, "Agents");
    btnAgents = new wxButton(panel, wxID_INV_AGENTS_STE, "...");
    lblNote = new wxStaticText(panel, wxID_ANY, "Note");
    // Read-only, so the note cannot be typed here and only code can set its text.
    txtNote = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_READONLY);
    btnNote = new wxButton(panel, wxID_ANY, "...");
    lblEnable = new wxStaticText(panel, wxID_ANY, "Enabled");
    chkEnabled = new wxCheckBox(panel, wxID_ANY, wxEmptyString);
    bntOk = new wxButton(panel, wxID_OK, "OK");
    // The ampersand makes Alt+C the mnemonic; both buttons use the stock OK and Cancel ids.
    btnCancel = new wxButton(panel, wxID_CANCEL, "&Cancelar");
    status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
}

void StockTakeEditFrmDsgn::set_properties(bool is_new) {
    set_icon_of_top_window(this);
    cmbType->SetMinSize(wxSize(200, -1));
    cmbSubcategory->SetMinSize(wxSize(200, -1));
    txtName->SetMinSize(wxSize(350, -1));
    // Caps what can be typed into the name at 255 characters.
    txtName->SetMaxLength(255);
    btnSupplier->SetSize(btnSupplier->GetBestSize());
    cmbSubcategory->Disable();
    txtSupplier->Disable();
    btnSupplier->Disable();
    // The date text stays disabled in both cases, and the next line hides it for a new stock take,
    // leaving only the picker editable.
    txtDate->Disable();
    (is_new ? static_cast<wxWindow *>(txtDate) : static_cast<wxWindow *>(dpDate))->Hide();
}

void StockTakeEditFrmDsgn::do_layout() {
    // Two columns, with a 3-pixel gap between rows and a 5-pixel gap between columns.
    auto *grid = new wxFlexGridSizer(2, 3, 5);
    // A field given as a sizer stretches to fill its cell, while a single window keeps its own
    // size and is centred vertically beside its caption.
    const auto row = [grid](wxWindow *caption, wxObject *field) {
        grid->Add(caption, 0, wxALIGN_CENTER_VERTICAL);
        if (auto *sizer = dynamic_cast<wxSizer *>(field))
            grid->Add(sizer, 1, wxEXPAND);
        else
            grid->Add(static_cast<wxWindow *>(field), 0, wxALIGN_CENTER_VERTICAL);
    };
    // Only the window passed as `grow` takes the row's spare width; passing nullptr, as the date
    // row does, lets no window stretch.
    const auto side_by_side = [](std::initializer_list<wxWindow *> windows, wxWindow *grow) {
        auto *line = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow *window : windows)
            line->Add(window, window == grow ? 1 : 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        return line;
    };
    row(lblType, cmbType);
    row(lblSubcategory, cmbSubcategory);
    row(lblSupplier, side_by_side({txtSupplier, btnSupplier, lblSupplierDesc}, lblSupplierDesc));
    row(lblDate, side_by_side({txtDate, dpDate}, nullptr));
    row(lblName, txtName);
    row(lblAgents, btnAgents);
    row(lblNote, side_by_side({txtNote, btnNote}, txtNote));
    row(lblEnable, chkEnabled);
    // Only the field column widens when the frame grows; the captions keep their width.
    grid->AddGrowableCol(1);

    auto *buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(bntOk, 0, wxRIGHT, 5);
    buttons->Add(btnCancel, 0);
    auto *column = new wxBoxSizer(wxVERTICAL);
    column->Add(grid, 1, wxALL | wxEXPAND, 8);
    column->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    panel->SetSizer(column);
    auto *frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    // Sizes the frame to the minimum its visible contents need.
    frame_sizer->Fit(this);
    Layout();
}
