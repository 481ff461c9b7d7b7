/*
 * Drives the devolution window over the design class's widgets and a NoteForm that owns the lines,
 * totals and saving. A new window starts from the sale picker. load_sale reads the sale, its
 * customer and the draft of what is still returnable, then puts the customer and the draft into
 * the shared registry, where set_labels and the sale-details button read them back. The customer
 * can be replaced through the customer picker, or by one newly created there, handed back via
 * SetLastInsertedEntityID and applied in OnShow. Opened with a credit note id, the window shows
 * that stored note with its entry controls hidden.
 */
#include "returns/DevolutionFrm.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "entities/app_object_macros.h"
#include "entities/parties/inv_customer.h"
#include "entities/record/entity_ptr.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "masterdata/CustomerFrm.h"
#include "masterdata/CustomersDlg.h"
#include "masterdata/people_labels.h"
#include "operations/returns/contr_devolution.h"
#include "reports/OperationsDlg.h"
#include "sales/SaleFrm.h"
#include "sales/sale_labels.h"
#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"
#include "window_services/menu_helpers.h"
#include "widgets/window_texts.h"
#include "window_services/saved_document.h"

namespace {

// Client names are cut to this many characters on the label.
constexpr size_t kShownNameLength = 20;
// The customer id handled as the generic customer in load_sale.
constexpr const char *kGenericCustomer = "1";
constexpr const char *QUERY_DEBIT_NOTES_OF_DEVOLUTION =
    "Select date, id, credit_note_source_document_id, derived_total From debit_notes dn Where "
    "credit_note_source_document_id = PDEVOLUTIONID";

using credit_note_ptr = entity_ptr<inv_credit_note_s, inv_credit_note_free>;
using customer_ptr = entity_ptr<inv_customer_s, inv_customer_free>;
using sale_ptr = entity_ptr<inv_sale_s, inv_sale_free>;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(DevolutionFrm, DevolutionFrmDsgn)
    EVT_BUTTON(wxID_FIND, DevolutionFrm::OnPressReceipts)
    EVT_BUTTON(wxID_REPLACE, DevolutionFrm::OnPressCustomers)
    EVT_BUTTON(wxID_SAVE, DevolutionFrm::OnSave)
    EVT_BUTTON(wxID_CANCEL, DevolutionFrm::OnCancel)
    EVT_SHOW(DevolutionFrm::OnShow)
    EVT_CLOSE(DevolutionFrm::OnBack)
    EVT_SIZE(DevolutionFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

DevolutionFrm::DevolutionFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                             const wxSize &size, long style, const wxString &credit_note_id)
    : DevolutionFrmDsgn(parent, id, title, pos, size, style), m_entity_code(credit_note_id),
      m_entity_is_new(credit_note_id.IsEmpty()), m_app_objects(get_global_app_objects()),
      m_form(note_type::credit,
             note_form_widgets(this, {txtNeto, txtDiscount, txtSubTotal, txtVAT, txtTotal}),
             m_date_dashes_str_value, [this] { reload_sale(); }) {
    // Settings shows the stored note and set_labels reads it, so it is loaded before Settings
    // runs.
    if (!m_entity_is_new) m_form.load_stored(m_entity_code);
    Settings();
}

DevolutionFrm::~DevolutionFrm() {
    // The waiting customer id is overwritten with zeros before release. The note, customer and
    // sale entries are then removed from the shared registry, where load_sale placed them.
    std::fill(m_last_added_customer_code.begin(), m_last_added_customer_code.end(), '\0');
    objects_delete(m_app_objects, &inv_credit_note_free);
    objects_delete(m_app_objects, &inv_customer_free);
    objects_delete(m_app_objects, &inv_sale_free);
}

void DevolutionFrm::set_status(const wxString &text, int field) {
    statusbar->SetStatusText(text, field);
}

void DevolutionFrm::Settings() {
    m_customer_code.clear();
    m_last_added_customer_code.clear();
    // set_properties hides the target-sale and debit-notes buttons; set_labels, called after it,
    // shows them again when the note has those documents.
    set_properties();
    set_labels();
    setup_note_lines_grid(grid);
    if (!m_entity_is_new) m_form.show_stored();
    // do_layout creates main_inputs_sizer, which is null until then, so set_quantity_box and
    // ShowItems must come after it.
    do_layout();
    m_form.entry().set_quantity_box(main_inputs_sizer);
    btnRNDetails->Bind(wxEVT_BUTTON, &DevolutionFrm::OnPressReceiptDetails, this);
    btnTargetSaleDetails->Bind(wxEVT_BUTTON, &DevolutionFrm::OnPressSaleDetails, this);
    btnDNotesDocs->Bind(wxEVT_BUTTON, &DevolutionFrm::OnPressShowDebitNotes, this);
    // Only a new window gets entry handlers. The client search and the gift box stay disabled
    // until load_sale enables them.
    if (m_entity_is_new) {
        chkIsGift->Bind(wxEVT_CHECKBOX, &DevolutionFrm::OnCheckChange, this);
        m_form.entry().Bind();
        txtReceiptNumber->ChangeValue(wxEmptyString);
        lblTargetDocNumber->SetLabel(wxEmptyString);
        btnSearchClient->Disable();
        chkIsGift->Disable();
        btnSearchReceiptNumber->SetFocus();
    } else {
        for (wxWindow *entry : std::initializer_list<wxWindow *>{
                 lblProduct, txtProductName, btnSearchProduct, lblProductName, btnAdd, btnClean,
                 btnSave, btnSearchReceiptNumber, lblIsGift, chkIsGift, btnSearchClient})
            entry->Hide();
        main_inputs_sizer->ShowItems(false);
        btnRNDetails->SetFocus();
    }
    panel->Layout();
    Fit();
    // The date, receipt number and product name are filled by the program or the pickers, not
    // typed.
    for (wxTextCtrl *field : {txtDate, txtReceiptNumber, txtProductName})
        field->Disable();
}

void DevolutionFrm::set_labels() {
    btnAdditionalDetails->SetLabel("&Nota");
    if (m_entity_is_new) {
        m_form.show_cashier();
        return;
    }
    // The note comes from the registry; without one, the customer and document fields stay empty.
    inv_credit_note_t note = objects_get<&inv_credit_note_free>(m_app_objects);
    if (!note) return;
    show_customer(INV_CREDIT_NOTE_CUSTOMER_ID(note));
    txtReceiptNumber->ChangeValue(utf8(INV_CREDIT_NOTE_SALE_SOURCE_DOCUMENT_ID(note)));
    lblTargetDocNumber->SetLabel(utf8(INV_CREDIT_NOTE_SALE_TARGET_DOCUMENT_ID(note)));
    btnTargetSaleDetails->Show(INV_CREDIT_NOTE_SALE_TARGET_DOCUMENT_ID(note) != nullptr);
    btnDNotesDocs->Show(INV_CREDIT_NOTE_HAS_DEBIT_NOTES(note) != nullptr);
}

void DevolutionFrm::show_customer(const char *customer_id) {
    customer_ptr customer(inv_customer_alloc(objects_get<&connection_params_free>(m_app_objects)));
    // A missing, empty or unreadable id returns early, leaving the previous customer both on
    // screen and in m_customer_code.
    if (!customer || !customer_id || !*customer_id ||
        !inv_customer_load(customer.get(), customer_id))
        return;
    m_customer_code = utf8(INV_CUSTOMER_ID(customer.get()));
    lblClientName->SetLabel(utf8(INV_CUSTOMER_NAME(customer.get())).Left(kShownNameLength));
}

// ---- The source sale and the customer ----------------------------------------

void DevolutionFrm::OnPressReceipts(wxCommandEvent &event) {
    OperationsDlg picker(this, wxID_ANY, wxString::Format("Listado de %s(s)", "Recibo"),
                         wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    picker.SetSalesFilter(true);
    // Cancelling, or confirming with nothing chosen, returns without Skip, so the event goes no
    // further.
    if (picker.ShowModal() != wxID_OK || picker.GetSelectedCode().IsEmpty()) return;
    if (!load_sale(picker.GetSelectedCode())) return;
    event.Skip();
}

bool DevolutionFrm::load_sale(const wxString &sale_id) {
    sale_ptr sale(inv_sale_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!sale || !inv_sale_load(sale.get(), sale_id.utf8_string().c_str())) return false;
    customer_ptr customer(inv_customer_alloc(inv_sale_get_conn(sale.get())));
    const char *customer_id = INV_SALE_CUSTOMER_ID(sale.get());
    // A sale whose customer is gone offers nothing to return: its credit note
    // would have nobody to go to.
    credit_note_ptr draft;
    // The draft is made only when the sale's customer loads. Otherwise it stays null and the sale
    // is dropped below.
    if (customer && customer_id && inv_customer_load(customer.get(), customer_id))
        draft.reset(contr_devolution_get_full_devolution_draft(sale.get()));
    else
        fputs("no customer found\n", stderr);
    // The date is taken even when the load then fails; Left(10) keeps the first ten characters of
    // the sale date.
    m_date_dashes_str_value = std::string(utf8(INV_SALE_DATE(sale.get())).Left(10).utf8_string());
    if (!draft) {
        drop_sale();
        objects_delete(m_app_objects, &inv_credit_note_free);
        return false;
    }
    m_form.take_source(sale_id);
    m_customer_code = utf8(INV_CUSTOMER_ID(customer.get()));
    lblClientName->SetLabel(utf8(INV_CUSTOMER_NAME(customer.get())).Left(kShownNameLength));
    // For a sale to the generic customer, another customer can be searched directly and the gift
    // box is off. For any other customer, the search opens only once the gift box is ticked
    // (OnCheckChange).
    const bool generic = m_customer_code == kGenericCustomer;
    btnSearchClient->Enable(generic);
    chkIsGift->Enable(!generic);
    // Ownership moves out of the smart pointers: the customer into the registry, the sale into the
    // draft, then the draft into the registry. The sale is attached before the draft is released.
    objects_set<&inv_customer_free>(m_app_objects, customer.release());
    inv_credit_note_set_transient_sale(draft.get(), sale.release());
    objects_set<&inv_credit_note_free>(m_app_objects, draft.release());
    return true;
}

void DevolutionFrm::reload_sale() {
    // load_sale overwrites the customer code and label with the sale's own customer, so both are
    // saved first and restored after a successful load.
    const wxString customer = m_customer_code;
    const wxString customer_name = lblClientName->GetLabel();
    const wxString sale = m_form.source();
    // When nothing is left to return, the sale and the entered lines are dropped.
    if (!load_sale(sale)) {
        drop_sale();
        m_form.drop_lines();
        return;
    }
    // The customer the user chose for the credit note stays.
    m_customer_code = customer;
    lblClientName->SetLabel(customer_name);
    m_form.show_reloaded();
}

void DevolutionFrm::drop_sale() {
    forget_customer();
    btnSearchClient->Disable();
    m_form.drop_source();
}

void DevolutionFrm::forget_customer() {
    m_customer_code.clear();
    lblClientName->SetLabel(wxEmptyString);
}

void DevolutionFrm::OnCheckChange(wxCommandEvent &event) {
    btnSearchClient->Enable(chkIsGift->GetValue());
    event.Skip();
}

void DevolutionFrm::OnPressCustomers(wxCommandEvent &event) {
    CustomersDlg picker(this, wxID_ANY, title_from_label(LABEL_CUSTOMERS), wxDefaultPosition,
                        wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    credentials_t credentials = objects_get_credentials(m_app_objects);
    // The add button is offered only to the admin or customer_service_guide roles.
    picker.ShowAddButton(credentials_has_role(credentials, "admin") ||
                         credentials_has_role(credentials, "customer_service_guide"));
    if (picker.ShowModal() == wxID_OK && !picker.GetSelectedCode().IsEmpty()) {
        show_customer(picker.GetSelectedCode().utf8_string().c_str());
    } else if (picker.isAddButtonPressed()) {
        Hide();
        auto *customer = new CustomerFrm(nullptr, wxID_ANY, "new customer", wxPoint(50, 50),
                                         wxSize(450, 340), wxDEFAULT_FRAME_STYLE, wxEmptyString);
        customer->SetListFrameProcessor(this);
        customer->Show();
        frm_mngr_add(this);
    }
    event.Skip();
}

void DevolutionFrm::OnShow(wxShowEvent &event) {
    // A waiting id is used once: shown, zeroed, then cleared so later shows do not repeat it.
    if (!m_last_added_customer_code.empty()) {
        show_customer(m_last_added_customer_code.c_str());
        std::fill(m_last_added_customer_code.begin(), m_last_added_customer_code.end(), '\0');
        m_last_added_customer_code.clear();
    }
    event.Skip();
}

void DevolutionFrm::SetLastInsertedEntityID(const char *id) {
    std::fill(m_last_added_customer_code.begin(), m_last_added_customer_code.end(), '\0');
    m_last_added_customer_code = id ? id : "";
}

// ---- Saving ------------------------------------------------------------------

void DevolutionFrm::OnSave(wxCommandEvent &event) {
    // A refused save leaves the window as it is. On success, m_refresh_caller is later passed to
    // close_document_window when the window closes.
    if (!m_form.save({m_customer_code, chkIsGift->GetValue()})) return;
    forget_customer();
    m_refresh_caller = true;
    event.Skip();
}

// ---- Related documents ---------------------------------------------------------

void DevolutionFrm::OnPressReceiptDetails(wxCommandEvent &event) {
    const wxString sale = txtReceiptNumber->GetValue().Strip(wxString::trailing);
    // The sale viewer is not opened while this window runs modally.
    if (!sale.IsEmpty() && !m_is_modal) view_saved_document<SaleFrm>(saved_document::sale, sale);
    event.Skip();
}

void DevolutionFrm::OnPressSaleDetails(wxCommandEvent &event) {
    inv_credit_note_t note = objects_get<&inv_credit_note_free>(m_app_objects);
    const wxString sale = utf8(note ? INV_CREDIT_NOTE_SALE_TARGET_DOCUMENT_ID(note) : nullptr);
    if (!sale.IsEmpty()) view_saved_document<SaleFrm>(saved_document::sale, sale, true);
    event.Skip();
}

void DevolutionFrm::OnPressShowDebitNotes(wxCommandEvent &event) {
    // The placeholder is filled only when the entity code is an integer; otherwise sql_fill gives
    // nullopt and no dialog opens.
    const auto query =
        sql_fill(QUERY_DEBIT_NOTES_OF_DEVOLUTION,
                 {{"PDEVOLUTIONID", SQL_INTEGER, m_entity_code.utf8_string().c_str()}});
    if (query) {
        ConsigneeSoldDlgDsgn notes(
            this, wxID_ANY, wxString::Format("Devolution %s:Notas de debito", m_entity_code),
            wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
            wxEmptyString, wxEmptyString, wxEmptyString, query->c_str(), -1);
        notes.ShowModal();
    }
    event.Skip();
}

// ---- Closing and the modal run -------------------------------------------------

void DevolutionFrm::OnCancel(wxCommandEvent &) {
    // Close(true) raises the close event, which OnBack handles.
    Close(true);
}

void DevolutionFrm::OnBack(wxCloseEvent &) {
    close_document_window(this, m_modal, m_is_modal, m_refresh_caller);
}

void DevolutionFrm::OnResize(wxSizeEvent &event) {
    panel->SetSize(GetClientSize());
    event.Skip();
}

bool DevolutionFrm::isModal() {
    return m_is_modal;
}

int DevolutionFrm::ShowModal() {
    // Set before Run, so OnPressReceiptDetails and close_document_window see the modal state. Run
    // returns once the window closes, and the result is always wxID_CANCEL.
    m_is_modal = true;
    m_modal.Run(this);
    return wxID_CANCEL;
}
