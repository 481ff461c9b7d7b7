/*
 * Drives the supplier return window over a NoteForm for debit notes. For a new note, the user
 * picks a purchase in OperationsDlg; load_purchase builds the draft of what is left to return and
 * stores it and the supplier in the app-object registry; OnSave hands the form the supplier's
 * code. Given a debit note's id, the constructor loads the stored note, and Settings hides the
 * entry controls and fills the supplier, source and target fields from the registry's debit note.
 * The form reaches reload_purchase through the callback given in the constructor. Closing goes
 * through close_document_window, with whether a save happened.
 */
#include "returns/ReturnFrm.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "consignment/ConsigneeFrm.h"
#include "entities/app_object_macros.h"
#include "entities/buying/inv_debit_note.h"
#include "entities/buying/inv_purchase.h"
#include "entities/parties/inv_supplier.h"
#include "entities/record/entity_ptr.h"
#include "foundation/registry/app_context.h"
#include "purchases/PurchaseFrm.h"
#include "operations/returns/contr_devolution.h"
#include "reports/OperationsDlg.h"
#include "returns/DevolutionFrm.h"
#include "returns/return_labels.h"
#include "window_services/document_window.h"
#include "widgets/window_texts.h"
#include "window_services/saved_document.h"

namespace {

// Supplier names are cut to this many characters where they are shown.
constexpr size_t kShownNameLength = 20;

using debit_note_ptr = entity_ptr<inv_debit_note_s, inv_debit_note_free>;
using purchase_ptr = entity_ptr<inv_purchase_s, inv_purchase_free>;
using supplier_ptr = entity_ptr<inv_supplier_s, inv_supplier_free>;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ReturnFrm, ReturnFrmDsgn)
    EVT_SIZE(ReturnFrm::OnResize)
    EVT_BUTTON(wxID_FIND, ReturnFrm::OnPressReceipts)
    EVT_BUTTON(wxID_SAVE, ReturnFrm::OnSave)
    EVT_BUTTON(wxID_CANCEL, ReturnFrm::OnCancel)
    EVT_CLOSE(ReturnFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

ReturnFrm::ReturnFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                     const wxSize &size, long style, const wxString &debit_note_id)
    : ReturnFrmDsgn(parent, id, title, pos, size, style), m_entity_code(debit_note_id),
      m_entity_is_new(debit_note_id.IsEmpty()), m_app_objects(get_global_app_objects()),
      // The return's "Neto" is its total without the VAT.
      m_form(note_type::debit,
             note_form_widgets(this, {nullptr, nullptr, txtNeto, txtVAT, txtTotal}),
             m_date_dashes_str_value, [this] { reload_purchase(); }) {
    // Settings shows the stored note, so it must be loaded first.
    if (!m_entity_is_new) m_form.load_stored(m_entity_code);
    Settings();
}

void ReturnFrm::Settings() {
    m_supplier_code.clear();
    set_properties();
    set_labels();
    setup_note_lines_grid(grid);
    btnRNDetails->Bind(wxEVT_BUTTON, &ReturnFrm::OnPressReceiptDetails, this);
    btnTargetPORIDetails->Bind(wxEVT_BUTTON, &ReturnFrm::OnPressPurchaseOrIssueDetails, this);
    if (!m_entity_is_new) m_form.show_stored();
    do_layout();
    m_form.entry().set_quantity_box(main_inputs_sizer);
    if (m_entity_is_new) {
        m_form.entry().Bind();
        txtReceiptNumber->ChangeValue(wxEmptyString);
        lblTargetDocNumber->SetLabel(wxEmptyString);
        lblIsAutomatic->Hide();
        chkIsAutomatic->Hide();
        btnSearchReceiptNumber->SetFocus();
    } else {
        // A stored note is only viewed: the product entry, the search buttons, save and the
        // quantity inputs are hidden.
        for (wxWindow *entry : std::initializer_list<wxWindow *>{
                 lblProduct, txtProductName, btnSearchProduct, lblProductName, btnAdd, btnClean,
                 btnSave, btnSearchReceiptNumber})
            entry->Hide();
        main_inputs_sizer->ShowItems(false);
        btnRNDetails->SetFocus();
    }
    panel->Layout();
    Fit();
    btnViewProductDetailInfo->Hide();
    // In both modes these fields are disabled; the date, receipt number and automatic flag are
    // filled only by code.
    for (wxWindow *field : std::initializer_list<wxWindow *>{txtDate, txtReceiptNumber,
                                                             chkIsAutomatic, txtProductName})
        field->Disable();
    main_inputs_sizer->GetStaticBox()->SetLabel(txtQuantity->GetToolTipText());
}

void ReturnFrm::set_labels() {
    btnAdditionalDetails->SetLabel("&Nota");
    if (m_entity_is_new) {
        m_form.show_cashier();
        return;
    }
    inv_debit_note_t note = objects_get<&inv_debit_note_free>(m_app_objects);
    // With no debit note in the registry, the supplier, source and target fields stay empty.
    if (!note) return;
    supplier_ptr supplier(inv_supplier_alloc(objects_get<&connection_params_free>(m_app_objects)));
    const char *supplier_id = INV_DEBIT_NOTE_SUPPLIER_ID(note);
    if (supplier && supplier_id && inv_supplier_load(supplier.get(), supplier_id)) {
        m_supplier_code = utf8(INV_SUPPLIER_CODIGO(supplier.get()));
        txtSupplier->ChangeValue(
            utf8(INV_SUPPLIER_RAZON_SOCIAL(supplier.get())).Left(kShownNameLength));
    }
    const char *purchase = INV_DEBIT_NOTE_PURCHASE_SOURCE_DOCUMENT_ID(note);
    // A note with no source purchase counts as automatic. Its source is then the credit note's id,
    // and its target is the consigned operation's, not the purchase's.
    chkIsAutomatic->SetValue(purchase == nullptr);
    txtReceiptNumber->ChangeValue(
        utf8(purchase ? purchase : INV_DEBIT_NOTE_CREDIT_NOTE_SOURCE_DOCUMENT_ID(note)));
    const char *purchase_target = INV_DEBIT_NOTE_PURCHASE_TARGET_DOCUMENT_ID(note);
    const char *settlement_target = INV_DEBIT_NOTE_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(note);
    lblTargetDocNumber->SetLabel(utf8(purchase ? purchase_target : settlement_target));
    // The target details button shows only when the note has some target document.
    btnTargetPORIDetails->Show(purchase_target != nullptr || settlement_target != nullptr);
}

// ---- The source purchase -------------------------------------------------------

void ReturnFrm::OnPressReceipts(wxCommandEvent &event) {
    OperationsDlg picker(this, wxID_ANY, wxString::Format("Listado de %s(s)", "Recibo"),
                         wxDefaultPosition, wxDefaultSize);
    // The picker lists purchases only; a cancelled dialog or an empty code changes nothing.
    picker.SetPurchasesFilter(true);
    if (picker.ShowModal() != wxID_OK || picker.GetSelectedCode().IsEmpty()) return;
    // The event is passed on only when the purchase loaded and left something to return.
    if (load_purchase(picker.GetSelectedCode())) event.Skip();
}

bool ReturnFrm::load_purchase(const wxString &purchase_id) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    purchase_ptr purchase(inv_purchase_alloc(conn));
    if (!purchase || !inv_purchase_load(purchase.get(), purchase_id.utf8_string().c_str()))
        return false;
    supplier_ptr supplier(inv_supplier_alloc(conn));
    const char *supplier_id = INV_PURCHASE_SUPPLIER_ID(purchase.get());
    debit_note_ptr draft;
    // A purchase whose supplier is gone offers nothing to return: its debit
    // note would have nobody to go to.
    if (supplier && supplier_id && inv_supplier_load(supplier.get(), supplier_id))
        draft.reset(contr_devolution_get_full_return_draft(purchase.get()));
    // The date is taken from the purchase even when the load fails just below; its first ten
    // characters are kept.
    m_date_dashes_str_value =
        std::string(utf8(INV_PURCHASE_TRANSACTION_DATE(purchase.get())).Left(10).utf8_string());
    if (!draft) {
        drop_purchase();
        // The registry's debit note is removed, so an earlier draft does not linger after a failed
        // pick.
        objects_delete(m_app_objects, &inv_debit_note_free);
        return false;
    }
    m_form.take_source(purchase_id);
    txtSupplier->ChangeValue(
        utf8(INV_SUPPLIER_RAZON_SOCIAL(supplier.get())).Left(kShownNameLength));
    m_supplier_code = utf8(INV_SUPPLIER_CODIGO(supplier.get()));
    // Ownership moves here: the supplier goes to the registry, the purchase into the draft, then
    // the draft into the registry. The purchase must be released into the draft before the draft
    // itself is released.
    objects_set<&inv_supplier_free>(m_app_objects, supplier.release());
    inv_debit_note_set_transient_purchase(draft.get(), purchase.release());
    objects_set<&inv_debit_note_free>(m_app_objects, draft.release());
    return true;
}

void ReturnFrm::reload_purchase() {
    const wxString purchase = m_form.source();
    // When the purchase can no longer be loaded or has nothing left, the source, supplier and
    // entered lines are all dropped.
    if (!load_purchase(purchase)) {
        drop_purchase();
        m_form.drop_lines();
        return;
    }
    m_form.show_reloaded();
}

void ReturnFrm::drop_purchase() {
    forget_supplier();
    m_form.drop_source();
}

void ReturnFrm::forget_supplier() {
    m_supplier_code.clear();
    txtSupplier->ChangeValue(wxEmptyString);
}

void ReturnFrm::OnPressReceiptDetails(wxCommandEvent &event) {
    const wxString source = txtReceiptNumber->GetValue().Strip(wxString::trailing);
    // Nothing opens when no source is shown, or when this window itself runs modally.
    if (source.IsEmpty() || m_is_modal) {
        event.Skip();
        return;
    }
    // An automatic note's source is a credit note, shown in a modal devolution window; otherwise
    // the source is a purchase.
    if (chkIsAutomatic->GetValue()) {
        DevolutionFrm viewer(nullptr, wxID_ANY,
                             wxString::Format(utf8(LABEL_RETURNS_VIEW_CUSTOMER_TITLE), source),
                             wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, source);
        viewer.ShowModal();
    } else {
        view_saved_document<PurchaseFrm>(saved_document::purchase, source);
    }
    event.Skip();
}

void ReturnFrm::OnPressPurchaseOrIssueDetails(wxCommandEvent &event) {
    inv_debit_note_t note = objects_get<&inv_debit_note_free>(m_app_objects);
    const wxString settlement =
        utf8(note ? INV_DEBIT_NOTE_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(note) : nullptr);
    const wxString purchase =
        utf8(note ? INV_DEBIT_NOTE_PURCHASE_TARGET_DOCUMENT_ID(note) : nullptr);
    // The automatic flag picks the target: a consigned settlement for automatic notes, a purchase
    // otherwise; an empty id opens nothing.
    if (chkIsAutomatic->GetValue() && !settlement.IsEmpty()) {
        ConsigneeFrm viewer(nullptr, wxID_ANY, wxString::Format("Issue T. ID:%s", settlement),
                            wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, true,
                            settlement);
        viewer.ShowModal();
    } else if (!chkIsAutomatic->GetValue() && !purchase.IsEmpty()) {
        view_saved_document<PurchaseFrm>(saved_document::purchase, purchase, true);
    }
    event.Skip();
}

// ---- Saving ------------------------------------------------------------------

void ReturnFrm::OnSave(wxCommandEvent &event) {
    // A refused save leaves the window and its supplier as they are.
    if (!m_form.save({m_supplier_code})) return;
    forget_supplier();
    // Passed to close_document_window when the window closes.
    m_refresh_caller = true;
    event.Skip();
}

// ---- Closing and the modal run -------------------------------------------------

void ReturnFrm::OnCancel(wxCommandEvent &event) {
    Close(true);
    event.Skip();
}

void ReturnFrm::OnBack(wxCloseEvent &) {
    close_document_window(this, m_modal, m_is_modal, m_refresh_caller);
}

void ReturnFrm::OnResize(wxSizeEvent &event) {
    panel->SetSize(GetClientSize());
    event.Skip();
}

int ReturnFrm::ShowModal() {
    // Set before the loop starts, so the receipt details button opens nothing while this window
    // runs modally.
    m_is_modal = true;
    m_modal.Run(this);
    return wxID_CANCEL;
}
