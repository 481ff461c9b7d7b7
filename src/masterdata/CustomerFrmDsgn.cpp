/*
 * Builds the customer window's controls, and on request their validators, limits and sizers, for
 * CustomerFrm to fill and drive. The constructor only creates the widgets under three notebook
 * pages, the two buttons and the status line. set_properties and do_layout are called afterwards,
 * set_properties first, as CustomerFrm::Settings does. The birthday's date validator writes into
 * m_date_str_value, a zeroed nine-byte buffer that this class owns and wipes when destroyed.
 */
#include "masterdata/CustomerFrmDsgn.h"

#include <cstring>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "widgets/window_icon.h"
#include "widgets/CustomDateValidator.h"
#include "widgets/InvDBGrid.h"
#include "widgets/fsFloatingPointValidator.h"
#include "widgets/IncludedCharsValidator.h"

namespace {

// Eight date digits and a terminator.
constexpr size_t DATE_BUFFER_SIZE = 9;

// These helpers give every label, text field and page the same defaults; they differ only in
// parent, text and style.
wxStaticText *label(wxWindow *parent, const wxString &text) {
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

wxTextCtrl *text(wxWindow *parent, long style = 0) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style,
                          wxDefaultValidator, "text");
}

// Pages take part in tab traversal and have no border.
wxPanel *page(wxWindow *parent) {
    return new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
}

} // namespace

// The style argument is ignored. The frame always gets the default frame style with tab traversal.
CustomerFrmDsgn::CustomerFrmDsgn(wxWindow *parent, int id, const wxString &title,
                                 const wxPoint &pos, const wxSize &size, long)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL, "frame"),
      m_date_str_value(new char[DATE_BUFFER_SIZE]()) {
    // Every control hangs under panel_top, so its sizer sizes the whole frame.
    panel_top = page(this);
    note = new wxNotebook(panel_top, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_LEFT,
                          "notebook");
    // The pages are created log first, but do_layout adds them to the notebook general first.
    panel_log = page(note);
    panel_credit_info = page(note);
    panel_general = page(note);
    lblName = label(panel_general, "Name");
    txtName = text(panel_general);
    lblContact = label(panel_general, "Contact");
    txtContact = text(panel_general);
    lblBirthday = label(panel_general, "Birthday");
    txtBirthday = text(panel_general);
    txtBirthday->ChangeValue("20120829");
    lblAddress = label(panel_general, "Address");
    txtAddress = text(panel_general);
    lblLocationTitle = label(panel_general, "Location");
    // Read-only: the location is set from the picker.
    txtLocation = text(panel_general, wxTE_READONLY);
    lblLocationDesc = label(panel_general, "PACHACUTEC/ICA/ICA");
    // wxID_FIND routes the click to CustomerFrm's location handler; wxID_MORE, wxID_SAVE and
    // wxID_CANCEL route the other buttons the same way.
    btnLocation = new wxBitmapButton(panel_general, wxID_FIND,
                                     wxArtProvider::GetBitmap(wxART_FIND, wxART_OTHER),
                                     wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    lblTin = label(panel_general, "RUC");
    txtTin = text(panel_general);
    lblHomePhone = label(panel_general, "Home Phone");
    txtHomePhone = text(panel_general);
    lblOfficePhone = label(panel_general, "Office Phone");
    txtOfficePhone = text(panel_general);
    lblWorkshopPhone = label(panel_general, "Workshop Phone");
    txtWorkshopPhone = text(panel_general);
    lblMobilePhone = label(panel_general, "Mobile Phone");
    txtMobilePhone = text(panel_general);
    lblMobilePhone2 = label(panel_general, "Mobile Phone2");
    txtMobilePhone2 = text(panel_general);
    lblFax = label(panel_general, "Fax");
    txtFax = text(panel_general);
    lblEmail = label(panel_general, "Email");
    txtEmail = text(panel_general);
    lblEmail2 = label(panel_general, "Email2");
    txtEmail2 = text(panel_general);
    lblWebPage = label(panel_general, "Web Page");
    txtWebPage = text(panel_general);
    lblFace = label(panel_general, "FB");
    txtFB = text(panel_general);
    lblNote = label(panel_general, "Note");
    txtNote = text(panel_general, wxTE_READONLY);
    btnNote = new wxButton(panel_general, wxID_MORE, "...", wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "button");
    lblEnable = label(panel_general, "Enabled");
    chkEnabled = new wxCheckBox(panel_general, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "check");
    lblCreditLimit = label(panel_credit_info, _("Limite de Credito"));
    txtCreditLimit = text(panel_credit_info);
    lblDebtAmount = label(panel_credit_info, _("Monto Deuda"));
    txtDebtAmount = text(panel_credit_info);
    lblLastPaymentDate = label(panel_credit_info, _("Fecha Ultimo Pago"));
    txtLastPaymentDate = text(panel_credit_info);
    lblDebtLog = label(panel_log, _("&Debt Log"));
    debtLogGrid =
        new InvDBGrid(panel_log, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE);
    btnSave = new wxButton(panel_top, wxID_SAVE, "_Save", wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "button");
    btnCancel = new wxButton(panel_top, wxID_CANCEL, "_Cancel", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "button");
    // Two fields with a size grip; set_properties sets their widths.
    status = CreateStatusBar(2, wxSTB_SIZEGRIP, 0, "status_line");
}

CustomerFrmDsgn::~CustomerFrmDsgn() {
    // The buffer is wiped before it is released.
    if (m_date_str_value) {
        std::memset(m_date_str_value, 0, DATE_BUFFER_SIZE);
        delete[] m_date_str_value;
    }
}

void CustomerFrmDsgn::set_properties() {
    // SetValidator stores a copy of each validator, so these locals may go out of scope.
    const IncludedCharsValidator digits_and_dash("0123456789-");
    const IncludedCharsValidator digits("0123456789");
    // Each copy keeps the buffer pointer, so accepted dates land in m_date_str_value. The upper
    // bound is the day the properties are set, in ISO form.
    CustomDateValidator date(m_date_str_value);
    date.SetHigherBoundDate(wxDateTime::Today().Format("%Y-%m-%d").utf8_str());
    // The amount validator is bound to m_value.
    const fsFloatingPointValidator amount(fsNTV_ZERO_AS_BLANK, &m_value, 19, 2);

    set_icon_of_top_window(this);
    btnLocation->SetSize(btnLocation->GetBestSize());
    // The TIN, phone and fax fields take digits and dashes; the location takes digits only.
    for (wxTextCtrl *field : {txtTin, txtHomePhone, txtOfficePhone, txtWorkshopPhone,
                              txtMobilePhone, txtMobilePhone2, txtFax})
        field->SetValidator(digits_and_dash);
    txtLocation->SetValidator(digits);
    txtBirthday->SetValidator(date);

    txtName->SetMaxLength(64);
    txtContact->SetMaxLength(64);
    // Eight characters, matching the eight digits the date buffer holds before its terminator.
    txtBirthday->SetMaxLength(8);
    txtAddress->SetMaxLength(128);
    // Six, the length CustomerFrm::OnKeyUpTxtLocation waits for before checking a code.
    txtLocation->SetMaxLength(6);
    txtTin->SetMaxLength(11);
    for (wxTextCtrl *field :
         {txtHomePhone, txtOfficePhone, txtWorkshopPhone, txtMobilePhone, txtMobilePhone2, txtFax})
        field->SetMaxLength(12);
    for (wxTextCtrl *field : {txtEmail, txtEmail2, txtWebPage, txtFB})
        field->SetMaxLength(64);

    btnLocation->SetSize(btnLocation->GetBestSize());
    txtTin->SetMinSize(wxSize(200, -1));
    // Debt amount and last payment date are only shown; CustomerFrm never copies them into the
    // record.
    txtDebtAmount->Disable();
    txtLastPaymentDate->Disable();
    txtCreditLimit->SetValidator(amount);
    panel_log->SetToolTip(_("log"));
    panel_credit_info->SetToolTip(_("Inf.Crediticia"));
    panel_general->SetToolTip(_("General"));
    // The messages go to the first field; the second keeps the size grip.
    const int status_widths[] = {-3, -1};
    // -3 and -1 share the width three to one.
    status->SetStatusWidths(2, status_widths);
    // InitDialog sends the init-dialog event to the top panel, whose default handling transfers
    // data to the validators.
    panel_top->InitDialog();
}

void CustomerFrmDsgn::do_layout() {
    // Two columns, label then content, with 5-pixel gaps; the rows are added as needed.
    auto *general = new wxFlexGridSizer(0, 2, 5, 5);
    // row adds a vertically centred label, then its content with the given proportion and flags.
    const auto row = [general](wxWindow *title, auto *content, int proportion, int flags) {
        general->Add(title, 0, wxALIGN_CENTER_VERTICAL);
        general->Add(content, proportion, flags);
    };
    const auto box_of = [](std::initializer_list<wxWindow *> windows, int proportion = 0,
                           int flags = 0) {
        auto *box = new wxBoxSizer(wxHORIZONTAL);
        for (wxWindow *window : windows)
            box->Add(window, proportion, flags);
        return box;
    };
    const int stretched = wxEXPAND | wxALIGN_CENTER_VERTICAL;

    row(lblName, txtName, 0, stretched);
    row(lblContact, txtContact, 0, stretched);
    row(lblBirthday, txtBirthday, 0, 0);
    row(lblAddress, txtAddress, 0, stretched);
    // One row holds the code, its name and the picker button.
    auto *location = box_of({txtLocation});
    location->Add(lblLocationDesc, 0, wxALIGN_CENTER_VERTICAL);
    location->Add(btnLocation);
    row(lblLocationTitle, location, 1, wxEXPAND);
    // Each of these fields sits in a box of its own that is not stretched across the column, so it
    // keeps its width.
    for (auto [title, field] : {std::pair{lblTin, txtTin},
                                {lblHomePhone, txtHomePhone},
                                {lblOfficePhone, txtOfficePhone},
                                {lblWorkshopPhone, txtWorkshopPhone},
                                {lblMobilePhone, txtMobilePhone},
                                {lblMobilePhone2, txtMobilePhone2},
                                {lblFax, txtFax}})
        row(title, box_of({field}, 1), 0, 0);
    row(lblEmail, txtEmail, 0, stretched);
    row(lblEmail2, txtEmail2, 0, stretched);
    row(lblWebPage, box_of({txtWebPage}, 1, wxEXPAND), 1, wxEXPAND);
    row(lblFace, box_of({txtFB}, 1, wxEXPAND), 1, wxEXPAND);
    row(lblNote, box_of({txtNote, btnNote}), 1, wxEXPAND);
    row(lblEnable, box_of({chkEnabled}), 0, 0);
    // Only the content column grows with the window.
    general->AddGrowableCol(1);
    panel_general->SetSizer(general);

    // The fields take the page's width, so that a date and time show whole.
    auto *credit = new wxFlexGridSizer(3, 2, 0, 0);
    for (auto [title, field] : {std::pair{lblCreditLimit, txtCreditLimit},
                                {lblDebtAmount, txtDebtAmount},
                                {lblLastPaymentDate, txtLastPaymentDate}}) {
        credit->Add(title, 0, wxALIGN_CENTER_VERTICAL);
        credit->Add(field, 0, wxEXPAND);
    }
    credit->AddGrowableCol(1);
    panel_credit_info->SetSizer(credit);

    auto *log = new wxBoxSizer(wxVERTICAL);
    auto *log_title = new wxFlexGridSizer(1, 2, 0, 0);
    log_title->Add(lblDebtLog);
    log->Add(log_title);
    // The grid fills the page and scrolls: its nine columns are wider than the window.
    log->Add(debtLogGrid, 1, wxEXPAND);
    panel_log->SetSizer(log);
    panel_log->Layout();

    // General must stay the first page: CustomerFrm removes every page after the first for a new
    // customer.
    note->AddPage(panel_general, _("General"));
    note->AddPage(panel_credit_info, _("Inf.Crediticia"));
    note->AddPage(panel_log, _("log"));

    auto *top = new wxBoxSizer(wxVERTICAL);
    top->Add(note, 0, wxEXPAND);
    auto *buttons = new wxGridSizer(1, 2, 0, 5);
    buttons->Add(btnSave, 0, wxEXPAND);
    buttons->Add(btnCancel, 0, wxEXPAND);
    top->Add(buttons);
    panel_top->SetSizer(top);
    // The sizer sets the frame's minimum size, so the frame cannot shrink below its content.
    top->SetSizeHints(this);
    Layout();
    // The frame is centred on the screen both ways.
    Centre(wxBOTH);
}
