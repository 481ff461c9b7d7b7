#include "returns/ReturnFrm.h"

#include <cstdlib>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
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
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_supplier.h"
#include "entities/record/entity_ptr.h"
#include "entities/users/inv_user.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "masterdata/ProductsDlg.h"
#include "purchases/PurchaseFrm.h"
#include "operations/returns/contr_devolution.h"
#include "reports/OperationsDlg.h"
#include "returns/DevolutionFrm.h"
#include "returns/return_labels.h"
#include "returns/return_rules.h"
#include "sales/sale_labels.h"
#include "sales/sale_product_rules.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "window_services/commons.h"
#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"

namespace {

wxDEFINE_EVENT(TendaluxEventError, wxCommandEvent);

constexpr int kNoteLength = 255;
constexpr size_t kShownNameLength = 20;
constexpr const char *kDocument = "Retorno a Prov.";

using debit_note_ptr = entity_ptr<inv_debit_note_s, inv_debit_note_free>;
using purchase_ptr = entity_ptr<inv_purchase_s, inv_purchase_free>;
using supplier_ptr = entity_ptr<inv_supplier_s, inv_supplier_free>;
using user_ptr = entity_ptr<inv_user_s, inv_user_free>;

wxString utf8(const char *text) {
    return wxString::FromUTF8(text ? text : "");
}

wxString compact_date(const char *stored) {
    wxString date = utf8(stored).Left(10);
    date.Replace("-", "");
    return date;
}

// The units left to return of a store product, by the draft; 0 without a line.
int draft_rest(int store_product_id) {
    inv_debit_note_line_s *line = get_chosen_debit_note_line_aux(store_product_id);
    return line ? sale_stock_quantity(INV_DEBIT_NOTE_LINE_PRODUCT_QUANTITY(line)) : 0;
}

} // namespace

inv_debit_note_line_s *get_chosen_debit_note_line_aux(int store_product_id) {
    inv_debit_note_t draft = objects_get<&inv_debit_note_free>(get_global_app_objects());
    return draft ? inv_debit_note_get_line(draft, store_product_id) : nullptr;
}

// clang-format off
wxBEGIN_EVENT_TABLE(ReturnFrm, ReturnFrmDsgn)
    EVT_SIZE(ReturnFrm::OnResize)
    EVT_BUTTON(wxID_FIND, ReturnFrm::OnPressReceipts)
    EVT_BUTTON(wxID_PROPERTIES, ReturnFrm::OnPressOperationNote)
    EVT_BUTTON(wxID_MORE, ReturnFrm::OnPressProducts)
    EVT_BUTTON(wxID_ADD, ReturnFrm::AddLineToGrid)
    EVT_BUTTON(wxID_CLEAR, ReturnFrm::OnClean)
    EVT_BUTTON(wxID_SAVE, ReturnFrm::OnSave)
    EVT_COMMAND(wxID_ANY, TendaluxEventError, ReturnFrm::OnShowError)
    EVT_BUTTON(wxID_CANCEL, ReturnFrm::OnCancel)
    EVT_CLOSE(ReturnFrm::OnBack)
wxEND_EVENT_TABLE();
// clang-format on

ReturnFrm::ReturnFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                     const wxSize &size, long style, const wxString &debit_note_id)
    : ReturnFrmDsgn(parent, id, title, pos, size, style), m_entity_code(debit_note_id),
      m_entity_is_new(debit_note_id.IsEmpty()), m_app_objects(get_global_app_objects()),
      m_entry(
          {grid, txtProductName, lblProductName, txtQuantity, nullptr, statusbar,
           btnAdditionalDetails, txtProductName},
          [](const std::string &store_product_id) {
              return draft_rest(std::atoi(store_product_id.c_str()));
          },
          [this] { CalculateGridTotals(); }) {
    if (!m_entity_is_new) {
        debit_note_ptr note(
            inv_debit_note_alloc(objects_get<&connection_params_free>(m_app_objects)));
        if (note) {
            inv_debit_note_load(note.get(), m_entity_code.utf8_string().c_str());
            objects_set<&inv_debit_note_free>(m_app_objects, note.release());
        }
    }
    Settings();
}

double ReturnFrm::vat_rate() const {
    return bizcfg_get_VAT(objects_get<&bizcfg_free>(m_app_objects),
                          m_date_dashes_str_value.c_str());
}

void ReturnFrm::set_status(const wxString &text, int field) {
    statusbar->SetStatusText(text, field);
}

void ReturnFrm::Settings() {
    m_supplier_code.clear();
    set_properties();
    set_labels();
    setup_note_lines_grid(grid);
    btnRNDetails->Bind(wxEVT_BUTTON, &ReturnFrm::OnPressReceiptDetails, this);
    btnTargetPORIDetails->Bind(wxEVT_BUTTON, &ReturnFrm::OnPressPurchaseOrIssueDetails, this);
    if (!m_entity_is_new) do_load_data();
    do_layout();
    m_entry.set_quantity_box(main_inputs_sizer);
    if (m_entity_is_new) {
        m_entry.Bind();
        txtReceiptNumber->ChangeValue(wxEmptyString);
        lblTargetDocNumber->SetLabel(wxEmptyString);
        lblIsAutomatic->Hide();
        chkIsAutomatic->Hide();
        btnSearchReceiptNumber->SetFocus();
    } else {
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
    for (wxWindow *field : std::initializer_list<wxWindow *>{txtDate, txtReceiptNumber,
                                                             chkIsAutomatic, txtProductName})
        field->Disable();
    main_inputs_sizer->GetStaticBox()->SetLabel(txtQuantity->GetToolTipText());
}

void ReturnFrm::set_labels() {
    btnAdditionalDetails->SetLabel("&Nota");
    if (m_entity_is_new) {
        set_status(wxString::Format(
                       utf8(LABEL_SALE_CASHIER),
                       utf8(credentials_get_user_fullname(objects_get_credentials(m_app_objects)))),
                   1);
        return;
    }
    inv_debit_note_t note = objects_get<&inv_debit_note_free>(m_app_objects);
    if (!note) return;
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    txtDate->ChangeValue(compact_date(INV_DEBIT_NOTE_DATE(note)));
    user_ptr creator(inv_user_alloc(conn));
    const char *creator_id = INV_DEBIT_NOTE_CREATED_BY(note);
    if (creator && creator_id && inv_user_load(creator.get(), creator_id))
        set_status(wxString::Format(utf8(LABEL_SALE_CASHIER),
                                    utf8(inv_user_get_transient_full_name(creator.get()))),
                   1);
    supplier_ptr supplier(inv_supplier_alloc(conn));
    const char *supplier_id = INV_DEBIT_NOTE_SUPPLIER_ID(note);
    if (supplier && supplier_id && inv_supplier_load(supplier.get(), supplier_id)) {
        m_supplier_code = utf8(INV_SUPPLIER_CODIGO(supplier.get()));
        txtSupplier->ChangeValue(
            utf8(INV_SUPPLIER_RAZON_SOCIAL(supplier.get())).Left(kShownNameLength));
    }
    const char *purchase = INV_DEBIT_NOTE_PURCHASE_SOURCE_DOCUMENT_ID(note);
    chkIsAutomatic->SetValue(purchase == nullptr);
    txtReceiptNumber->ChangeValue(
        utf8(purchase ? purchase : INV_DEBIT_NOTE_CREDIT_NOTE_SOURCE_DOCUMENT_ID(note)));
    const char *purchase_target = INV_DEBIT_NOTE_PURCHASE_TARGET_DOCUMENT_ID(note);
    const char *settlement_target = INV_DEBIT_NOTE_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(note);
    lblTargetDocNumber->SetLabel(utf8(purchase ? purchase_target : settlement_target));
    btnTargetPORIDetails->Show(purchase_target != nullptr || settlement_target != nullptr);
}

void ReturnFrm::do_load_data() {
    inv_debit_note_t note = objects_get<&inv_debit_note_free>(m_app_objects);
    if (!note) return;
    m_operation_note = utf8(INV_DEBIT_NOTE_NOTE(note));
    grid->BeginBatch();
    for (int position = 1; position <= inv_debit_note_get_lines_count(note); ++position) {
        inv_debit_note_line_t line = inv_debit_note_get_line_by_position(note, position);
        append_stored_note_line(
            grid, INV_DEBIT_NOTE_LINE_PRODUCT_NAME(line),
            INV_DEBIT_NOTE_LINE_PRODUCT_QUANTITY(line), INV_DEBIT_NOTE_LINE_ITEM_DISCOUNT(line),
            INV_DEBIT_NOTE_LINE_PRODUCT_PRICE(line), INV_DEBIT_NOTE_LINE_DERIVED_TOTAL(line));
    }
    grid->EndBatch();
    CalculateGridTotals();
}

int ReturnFrm::CalculateGridTotals() {
    const sale_totals totals = sale_compute_totals(note_lines_for_totals(grid), vat_rate());
    const auto show = [](wxTextCtrl *field, long long cents) {
        field->ChangeValue(wxString::FromUTF8(money_format_cents(cents)));
    };
    show(txtTotal, totals.total);
    show(txtVAT, totals.vat);
    show(txtNeto, totals.subtotal);
    return totals.units;
}

// ---- The source purchase -------------------------------------------------------

void ReturnFrm::OnPressReceipts(wxCommandEvent &event) {
    OperationsDlg picker(this, wxID_ANY, wxString::Format("Listado de %s(s)", "Recibo"),
                         wxDefaultPosition, wxDefaultSize);
    picker.SetPurchasesFilter(true);
    if (picker.ShowModal() != wxID_OK || picker.GetSelectedCode().IsEmpty()) return;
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
    m_date_dashes_str_value =
        std::string(utf8(INV_PURCHASE_TRANSACTION_DATE(purchase.get())).Left(10).utf8_string());
    m_entry.clean();
    if (!draft) {
        set_status(utf8(LABEL_RETURNS_PURCHASE_NOTHING_LEFT));
        txtReceiptNumber->ChangeValue(wxEmptyString);
        txtSupplier->ChangeValue(wxEmptyString);
        m_purchase_code.clear();
        m_supplier_code.clear();
        objects_delete(m_app_objects, &inv_debit_note_free);
        return false;
    }
    m_purchase_code = purchase_id;
    txtReceiptNumber->ChangeValue(m_purchase_code);
    txtSupplier->ChangeValue(
        utf8(INV_SUPPLIER_RAZON_SOCIAL(supplier.get())).Left(kShownNameLength));
    m_supplier_code = utf8(INV_SUPPLIER_CODIGO(supplier.get()));
    btnSearchReceiptNumber->Disable();
    set_status(wxEmptyString);
    objects_set<&inv_supplier_free>(m_app_objects, supplier.release());
    inv_debit_note_set_transient_purchase(draft.get(), purchase.release());
    objects_set<&inv_debit_note_free>(m_app_objects, draft.release());
    return true;
}

void ReturnFrm::reload_purchase() {
    if (!load_purchase(m_purchase_code)) {
        m_purchase_code.clear();
        m_supplier_code.clear();
        txtReceiptNumber->ChangeValue(wxEmptyString);
        txtSupplier->ChangeValue(wxEmptyString);
        clear_note_lines(grid);
        CalculateGridTotals();
        btnSearchReceiptNumber->Enable();
        btnSearchReceiptNumber->SetFocus();
        set_status(utf8(LABEL_RETURNS_PURCHASE_NOTHING_LEFT));
        return;
    }
    set_status(wxString::Format(utf8(LABEL_RETURNS_RELOADED), m_entry.drop_lines_beyond_rest()));
}

void ReturnFrm::OnPressOperationNote(wxCommandEvent &event) {
    MTextArea note(this, wxID_ANY, wxString::Format("%s:Nota", "Compra"), m_operation_note,
                   kNoteLength, wxPoint(100, 100), wxSize(200, 200), wxDEFAULT_DIALOG_STYLE);
    if (!m_entity_is_new) note.HideOkButton();
    if (note.ShowModal() == wxID_OK) m_operation_note = note.GetValue();
    event.Skip();
}

namespace {

// Shows a stored purchase read-only until it is closed.
void view_purchase(const wxString &title, const wxString &purchase_id) {
    PurchaseFrm viewer(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(500, 700),
                       wxDEFAULT_FRAME_STYLE, purchase_id, false);
    viewer.HideActionButtons();
    viewer.ShowModal();
}

} // namespace

void ReturnFrm::OnPressReceiptDetails(wxCommandEvent &event) {
    const wxString source = txtReceiptNumber->GetValue().Strip(wxString::trailing);
    if (source.IsEmpty() || m_is_modal) {
        event.Skip();
        return;
    }
    if (chkIsAutomatic->GetValue()) {
        DevolutionFrm viewer(nullptr, wxID_ANY,
                             wxString::Format(utf8(LABEL_RETURNS_VIEW_CUSTOMER_TITLE), source),
                             wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, source);
        viewer.ShowModal();
    } else {
        view_purchase(wxString::Format("Purchase ID:%s", source), source);
    }
    event.Skip();
}

void ReturnFrm::OnPressPurchaseOrIssueDetails(wxCommandEvent &event) {
    inv_debit_note_t note = objects_get<&inv_debit_note_free>(m_app_objects);
    const wxString settlement =
        utf8(note ? INV_DEBIT_NOTE_CONSIGNED_OPERATION_TARGET_DOCUMENT_ID(note) : nullptr);
    const wxString purchase =
        utf8(note ? INV_DEBIT_NOTE_PURCHASE_TARGET_DOCUMENT_ID(note) : nullptr);
    if (chkIsAutomatic->GetValue() && !settlement.IsEmpty()) {
        ConsigneeFrm viewer(nullptr, wxID_ANY, wxString::Format("Issue T. ID:%s", settlement),
                            wxPoint(50, 50), wxSize(500, 700), wxDEFAULT_FRAME_STYLE, true,
                            settlement);
        viewer.ShowModal();
    } else if (!chkIsAutomatic->GetValue() && !purchase.IsEmpty()) {
        view_purchase(wxString::Format("Purchase T. ID:%s", purchase), purchase);
    }
    event.Skip();
}

// ---- Lines -------------------------------------------------------------------

void ReturnFrm::OnPressProducts(wxCommandEvent &event) {
    if (m_purchase_code.IsEmpty()) {
        btnSearchReceiptNumber->SetFocus();
        return;
    }
    inv_debit_note_t draft = objects_get<&inv_debit_note_free>(m_app_objects);
    inv_purchase_t purchase = draft ? inv_debit_note_get_transient_purchase(draft) : nullptr;
    const int store = bizcfg_get(objects_get<&bizcfg_free>(m_app_objects), BIZCFG_STORE_ID);
    buffer_t ids = buffer_alloc(64);
    const char *in_grid = GetSelectedProductsIds(grid, Grid_Return_Product_Code_Hidden_Column, ids);
    ProductsDlg picker(this, wxID_ANY, "Listado de Productos", wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE, nullptr, in_grid, store,
                       purchase ? inv_purchase_get_transient_all_junction(purchase) : nullptr,
                       invFRM_PRODUCTS_ALL);
    const bool chosen = picker.ShowModal() == wxID_OK && picker.GetSelectedCode() != 0;
    buffer_free(ids);
    if (chosen)
        PostItemSelectionHelper(std::to_string(store).c_str(),
                                std::to_string(picker.GetSelectedCode()).c_str());
    event.Skip();
}

void ReturnFrm::PostItemSelectionHelper(const char *store_id, const char *product_id) {
    const sale_product_choice product = sale_load_product_choice(
        objects_get<&connection_params_free>(m_app_objects), store_id, product_id, 0.0);
    const int rest = draft_rest(std::atoi(product.store_product_id.c_str()));
    const int stock = product.frontshop + product.backroom;
    if (rest <= 0 || stock <= 0) {
        m_entry.clean();
        if (rest == 0)
            set_status("Ya ha sido devuelta toda la cantidad que fue comprada del producto");
        if (stock == 0) set_status("Producto no tiene stock en el inventario ");
        return;
    }
    m_entry.choose(product.product_id, product.store_product_id, utf8(product.name.c_str()),
                   utf8(product.description.c_str()));
}

void ReturnFrm::AddLineToGrid(wxCommandEvent &event) {
    if (!m_entry.check_line()) return;
    inv_debit_note_line_s *line =
        get_chosen_debit_note_line_aux(std::atoi(m_entry.store_product_code().c_str()));
    if (!line) return;
    m_entry.add_line(return_compute_line(m_entry.quantity(),
                                         INV_DEBIT_NOTE_LINE_PRODUCT_PRICE(line),
                                         INV_DEBIT_NOTE_LINE_ITEM_DISCOUNT(line),
                                         INV_DEBIT_NOTE_LINE_PRODUCT_COST(line), vat_rate()));
    const int units = CalculateGridTotals();
    set_status(wxString::Format(utf8(LABEL_SALE_ROWS_UNITS), grid->GetNumberRows(), units));
    event.Skip();
}

void ReturnFrm::OnClean(wxCommandEvent &event) {
    m_entry.clean();
    txtProductName->SetFocus();
    event.Skip();
}

// ---- Saving ------------------------------------------------------------------

bool ReturnFrm::fill_debit_note(inv_debit_note_s *note) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    inv_debit_note_t draft = objects_get<&inv_debit_note_free>(m_app_objects);
    inv_debit_note_set_new_instance(note);
    inv_receipt_t receipt = inv_receipt_alloc(conn);
    if (!receipt) return false;
    inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
    inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
    inv_debit_note_set_receipt(note, receipt);
    INV_DEBIT_NOTE_SET_DATE(note, txtDate->GetValue().utf8_string().c_str());
    INV_DEBIT_NOTE_SET_PURCHASE_SOURCE_DOCUMENT_ID(
        note, draft ? INV_DEBIT_NOTE_PURCHASE_SOURCE_DOCUMENT_ID(draft) : nullptr);
    INV_DEBIT_NOTE_SET_NOTE(note, m_operation_note.utf8_string().c_str());
    INV_DEBIT_NOTE_SET_SUPPLIER_ID(note, m_supplier_code.utf8_string().c_str());
    INV_DEBIT_NOTE_SET_CONSIGNED(note, "0");
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        const auto cell = [this, row](int column) { return note_cell(grid, row, column); };
        const std::string store_product = cell(Grid_Return_Store_Product_Code_Hidden_Column);
        inv_debit_note_line_t line = inv_debit_note_line_alloc(conn);
        if (!line) return false;
        INV_DEBIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, store_product.c_str());
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_ID(line,
                                           cell(Grid_Return_Product_Code_Hidden_Column).c_str());
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_NAME(line, cell(Grid_Return_Product_Column).c_str());
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line, cell(Grid_Return_Quantity_Column).c_str());
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_PRICE(line, cell(Grid_Return_Price_Column).c_str());
        INV_DEBIT_NOTE_LINE_SET_PRODUCT_COST(line,
                                             cell(Grid_Return_Product_Cost_Hidden_Column).c_str());
        INV_DEBIT_NOTE_LINE_SET_ITEM_DISCOUNT(
            line, cell(Grid_Return_Unit_Discount_Amount_Column).c_str());
        INV_DEBIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(
            line, cell(Grid_Return_Line_VAT_Hidden_Column).c_str());
        INV_DEBIT_NOTE_LINE_SET_DERIVED_TOTAL(line, cell(Grid_Return_Line_Amount_Column).c_str());
        inv_debit_note_line_s *source =
            get_chosen_debit_note_line_aux(std::atoi(store_product.c_str()));
        INV_DEBIT_NOTE_LINE_SET_PURCHASE_DOCUMENT_LINE_ID(
            line, source ? INV_DEBIT_NOTE_LINE_PURCHASE_DOCUMENT_LINE_ID(source) : nullptr);
        inv_debit_note_add_line(note, line);
    }
    INV_DEBIT_NOTE_SET_DERIVED_VAT(note, txtVAT->GetValue().utf8_string().c_str());
    INV_DEBIT_NOTE_SET_DERIVED_TOTAL(note, txtTotal->GetValue().utf8_string().c_str());
    INV_DEBIT_NOTE_SET_STATUS(note, RETURN_STATUS_CREATED);
    return true;
}

void ReturnFrm::OnSave(wxCommandEvent &event) {
    if (!contr_devolution_may_return_to_supplier(objects_get_credentials(m_app_objects))) {
        set_status("No se pudo grabar");
        show_error_box(this, LABEL_RETURNS_SUPPLIER_ROLE_REFUSED);
        return;
    }
    if (grid->GetNumberRows() == 0) {
        set_status(wxString::Format("La %s no tiene articulos", kDocument));
        return;
    }
    debit_note_ptr note(inv_debit_note_alloc(objects_get<&connection_params_free>(m_app_objects)));
    Err error = errNone;
    if (note && fill_debit_note(note.get()) &&
        contr_devolution_save_return(note.get(), objects_get_credentials(m_app_objects), &error)) {
        CleanGridAfterOperationSaving();
        set_status(wxString::Format("%s Grabada exitosamente", kDocument));
        m_refresh_caller = true;
    } else {
        if (error != errNone) {
            if (error == contrReturnErrNotEnoughStock) MarkLinesWithoutEnoughStock(note.get());
            wxCommandEvent show(TendaluxEventError, 0);
            show.SetString(wxString::Format("%d", static_cast<int>(error)));
            wxPostEvent(this, show);
        }
        set_status("No se pudo grabar");
    }
    event.Skip();
}

void ReturnFrm::MarkLinesWithoutEnoughStock(inv_debit_note_s *note) {
    grid->BeginBatch();
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        inv_debit_note_line_t line = inv_debit_note_get_line(
            note,
            std::atoi(note_cell(grid, row, Grid_Return_Store_Product_Code_Hidden_Column).c_str()));
        if (line && inv_debit_note_line_get_transient_low_stock_to_null(line))
            grid->SetCellBackgroundColour(row, Grid_Return_Quantity_Column, *wxRED);
    }
    grid->EndBatch();
    grid->ForceRefresh();
}

void ReturnFrm::CleanGridAfterOperationSaving() {
    m_entry.clean();
    clear_note_lines(grid);
    for (wxTextCtrl *total : {txtNeto, txtVAT, txtTotal})
        total->ChangeValue("0.00");
    m_operation_note.clear();
    m_purchase_code.clear();
    m_supplier_code.clear();
    btnSearchReceiptNumber->Enable();
    txtReceiptNumber->ChangeValue(wxEmptyString);
    txtSupplier->ChangeValue(wxEmptyString);
    btnSearchReceiptNumber->SetFocus();
}

void ReturnFrm::OnShowError(wxCommandEvent &event) {
    show_last_error(nullptr);
    if (m_purchase_code.IsEmpty() ||
        !return_refusal_offers_reload(std::atoi(event.GetString().utf8_string().c_str())))
        return;
    const wxString question = wxString::Format(utf8(LABEL_RETURNS_RELOAD_QUESTION),
                                               utf8(LABEL_RETURNS_PURCHASE), m_purchase_code);
    if (wxMessageBox(question, utf8(LABEL_RETURNS_RELOAD_CAPTION), wxYES_NO | wxICON_QUESTION,
                     this) == wxYES)
        reload_purchase();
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
    m_is_modal = true;
    m_modal.Run(this);
    return wxID_CANCEL;
}
