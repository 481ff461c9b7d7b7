#include "returns/DevolutionFrm.h"

#include <algorithm>
#include <cstdlib>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "entities/app_object_macros.h"
#include "entities/money/inv_receipt.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_customer.h"
#include "entities/products/inv_product.h"
#include "entities/record/entity_ptr.h"
#include "entities/selling/inv_credit_note.h"
#include "entities/selling/inv_sale.h"
#include "entities/users/inv_user.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"
#include "masterdata/CustomerFrm.h"
#include "masterdata/CustomersDlg.h"
#include "masterdata/ProductsDlg.h"
#include "masterdata/people_labels.h"
#include "operations/returns/contr_devolution.h"
#include "reports/OperationsDlg.h"
#include "returns/return_labels.h"
#include "returns/return_rules.h"
#include "sales/SaleFrm.h"
#include "sales/sale_labels.h"
#include "sales/sale_product_rules.h"
#include "widgets/MTextArea.h"
#include "widgets/error_box.h"
#include "widgets/inventory_labels.h"
#include "window_services/commons.h"
#include "window_services/document_window.h"
#include "window_services/frm_mngr.h"

namespace {

wxDEFINE_EVENT(TendaluxEventError, wxCommandEvent);

constexpr int kNoteLength = 255;
constexpr size_t kShownNameLength = 20;
constexpr const char *kGenericCustomer = "1";
constexpr const char *QUERY_DEBIT_NOTES_OF_DEVOLUTION =
    "Select date, id, credit_note_source_document_id, derived_total From debit_notes dn Where "
    "credit_note_source_document_id = PDEVOLUTIONID";

using credit_note_ptr = entity_ptr<inv_credit_note_s, inv_credit_note_free>;
using customer_ptr = entity_ptr<inv_customer_s, inv_customer_free>;
using sale_ptr = entity_ptr<inv_sale_s, inv_sale_free>;
using user_ptr = entity_ptr<inv_user_s, inv_user_free>;
using product_ptr = entity_ptr<inv_product_s, inv_product_free>;

wxString utf8(const char *text) {
    return wxString::FromUTF8(text ? text : "");
}

wxString without_ampersands(wxString text) {
    text.Replace("&", "");
    return text;
}

// A stored date as YYYYMMDD: its first ten characters without the dashes.
wxString compact_date(const char *stored) {
    wxString date = utf8(stored).Left(10);
    date.Replace("-", "");
    return date;
}

} // namespace

inv_credit_note_line_s *get_chosen_credit_note_line_aux(int store_product_id) {
    inv_credit_note_t draft = objects_get<&inv_credit_note_free>(get_global_app_objects());
    return draft ? inv_credit_note_get_line(draft, &store_product_id) : nullptr;
}

// clang-format off
wxBEGIN_EVENT_TABLE(DevolutionFrm, DevolutionFrmDsgn)
    EVT_BUTTON(wxID_FIND, DevolutionFrm::OnPressReceipts)
    EVT_BUTTON(wxID_PROPERTIES, DevolutionFrm::OnPressOperationNote)
    EVT_BUTTON(wxID_REPLACE, DevolutionFrm::OnPressCustomers)
    EVT_BUTTON(wxID_MORE, DevolutionFrm::OnPressProducts)
    EVT_BUTTON(wxID_ADD, DevolutionFrm::AddLineToGrid)
    EVT_BUTTON(wxID_CLEAR, DevolutionFrm::OnClean)
    EVT_BUTTON(wxID_SAVE, DevolutionFrm::OnSave)
    EVT_BUTTON(wxID_CANCEL, DevolutionFrm::OnCancel)
    EVT_COMMAND(wxID_ANY, TendaluxEventError, DevolutionFrm::OnShowError)
    EVT_SHOW(DevolutionFrm::OnShow)
    EVT_CLOSE(DevolutionFrm::OnBack)
    EVT_SIZE(DevolutionFrm::OnResize)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// The units left to return of a store product, by the draft; 0 without a line.
int draft_rest(int store_product_id) {
    inv_credit_note_line_s *line = get_chosen_credit_note_line_aux(store_product_id);
    return line ? sale_stock_quantity(INV_CREDIT_NOTE_LINE_PRODUCT_QUANTITY(line)) : 0;
}

} // namespace

DevolutionFrm::DevolutionFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                             const wxSize &size, long style, const wxString &credit_note_id)
    : DevolutionFrmDsgn(parent, id, title, pos, size, style), m_entity_code(credit_note_id),
      m_entity_is_new(credit_note_id.IsEmpty()), m_app_objects(get_global_app_objects()),
      m_entry(
          {grid, txtProductName, lblProductName, txtQuantity, nullptr, statusbar,
           btnAdditionalDetails, txtProductName},
          [](const std::string &store_product_id) {
              return draft_rest(std::atoi(store_product_id.c_str()));
          },
          [this] { CalculateGridTotals(); }) {
    if (!m_entity_is_new) {
        credit_note_ptr note(
            inv_credit_note_alloc(objects_get<&connection_params_free>(m_app_objects)));
        if (note) {
            inv_credit_note_load(note.get(), m_entity_code.utf8_string().c_str());
            objects_set<&inv_credit_note_free>(m_app_objects, note.release());
        }
    }
    Settings();
}

DevolutionFrm::~DevolutionFrm() {
    std::fill(m_last_added_customer_code.begin(), m_last_added_customer_code.end(), '\0');
    objects_delete(m_app_objects, &inv_credit_note_free);
    objects_delete(m_app_objects, &inv_customer_free);
    objects_delete(m_app_objects, &inv_sale_free);
}

double DevolutionFrm::vat_rate() const {
    return bizcfg_get_VAT(objects_get<&bizcfg_free>(m_app_objects),
                          m_date_dashes_str_value.c_str());
}

void DevolutionFrm::set_status(const wxString &text, int field) {
    statusbar->SetStatusText(text, field);
}

void DevolutionFrm::Settings() {
    m_customer_code.clear();
    m_last_added_customer_code.clear();
    set_properties();
    set_labels();
    setup_note_lines_grid(grid);
    if (!m_entity_is_new) do_load_data();
    do_layout();
    m_entry.set_quantity_box(main_inputs_sizer);
    btnRNDetails->Bind(wxEVT_BUTTON, &DevolutionFrm::OnPressReceiptDetails, this);
    btnTargetSaleDetails->Bind(wxEVT_BUTTON, &DevolutionFrm::OnPressSaleDetails, this);
    btnDNotesDocs->Bind(wxEVT_BUTTON, &DevolutionFrm::OnPressShowDebitNotes, this);
    if (m_entity_is_new) {
        chkIsGift->Bind(wxEVT_CHECKBOX, &DevolutionFrm::OnCheckChange, this);
        m_entry.Bind();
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
    for (wxTextCtrl *field : {txtDate, txtReceiptNumber, txtProductName})
        field->Disable();
}

void DevolutionFrm::set_labels() {
    btnAdditionalDetails->SetLabel("&Nota");
    if (m_entity_is_new) {
        set_status(wxString::Format(
                       utf8(LABEL_SALE_CASHIER),
                       utf8(credentials_get_user_fullname(objects_get_credentials(m_app_objects)))),
                   1);
        return;
    }
    inv_credit_note_t note = objects_get<&inv_credit_note_free>(m_app_objects);
    if (!note) return;
    txtDate->ChangeValue(compact_date(INV_CREDIT_NOTE_DATE(note)));
    user_ptr creator(inv_user_alloc(objects_get<&connection_params_free>(m_app_objects)));
    const char *creator_id = INV_CREDIT_NOTE_CREATED_BY(note);
    if (creator && creator_id && inv_user_load(creator.get(), creator_id))
        set_status(wxString::Format(utf8(LABEL_SALE_CASHIER),
                                    utf8(inv_user_get_transient_full_name(creator.get()))),
                   1);
    show_customer(INV_CREDIT_NOTE_CUSTOMER_ID(note));
    txtReceiptNumber->ChangeValue(utf8(INV_CREDIT_NOTE_SALE_SOURCE_DOCUMENT_ID(note)));
    lblTargetDocNumber->SetLabel(utf8(INV_CREDIT_NOTE_SALE_TARGET_DOCUMENT_ID(note)));
    btnTargetSaleDetails->Show(INV_CREDIT_NOTE_SALE_TARGET_DOCUMENT_ID(note) != nullptr);
    btnDNotesDocs->Show(INV_CREDIT_NOTE_HAS_DEBIT_NOTES(note) != nullptr);
}

void DevolutionFrm::show_customer(const char *customer_id) {
    customer_ptr customer(inv_customer_alloc(objects_get<&connection_params_free>(m_app_objects)));
    if (!customer || !customer_id || !*customer_id ||
        !inv_customer_load(customer.get(), customer_id))
        return;
    m_customer_code = utf8(INV_CUSTOMER_ID(customer.get()));
    lblClientName->SetLabel(utf8(INV_CUSTOMER_NAME(customer.get())).Left(kShownNameLength));
}

void DevolutionFrm::do_load_data() {
    inv_credit_note_t note = objects_get<&inv_credit_note_free>(m_app_objects);
    if (!note) return;
    m_operation_note = utf8(INV_CREDIT_NOTE_NOTE(note));
    grid->BeginBatch();
    for (int position = 1; position <= inv_credit_note_get_lines_count(note); ++position) {
        inv_credit_note_line_t line = inv_credit_note_get_line_by_position(note, position);
        append_stored_note_line(
            grid, INV_CREDIT_NOTE_LINE_PRODUCT_NAME(line),
            INV_CREDIT_NOTE_LINE_PRODUCT_QUANTITY(line), INV_CREDIT_NOTE_LINE_ITEM_DISCOUNT(line),
            INV_CREDIT_NOTE_LINE_PRODUCT_PRICE(line), INV_CREDIT_NOTE_LINE_DERIVED_TOTAL(line));
    }
    grid->EndBatch();
    CalculateGridTotals();
}

int DevolutionFrm::CalculateGridTotals() {
    const sale_totals totals = sale_compute_totals(note_lines_for_totals(grid), vat_rate());
    const auto show = [](wxTextCtrl *field, long long cents) {
        field->ChangeValue(wxString::FromUTF8(money_format_cents(cents)));
    };
    show(txtTotal, totals.total);
    show(txtVAT, totals.vat);
    show(txtSubTotal, totals.subtotal);
    show(txtDiscount, totals.discount);
    show(txtNeto, totals.neto);
    return totals.units;
}

// ---- The source sale and the customer ----------------------------------------

void DevolutionFrm::OnPressReceipts(wxCommandEvent &event) {
    OperationsDlg picker(this, wxID_ANY, wxString::Format("Listado de %s(s)", "Recibo"),
                         wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    picker.SetSalesFilter(true);
    if (picker.ShowModal() != wxID_OK || picker.GetSelectedCode().IsEmpty()) return;
    if (!load_sale(picker.GetSelectedCode())) return;
    m_entry.clean();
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
    if (customer && customer_id && inv_customer_load(customer.get(), customer_id))
        draft.reset(contr_devolution_get_full_devolution_draft(sale.get()));
    else
        fputs("no customer found\n", stderr);
    m_date_dashes_str_value = std::string(utf8(INV_SALE_DATE(sale.get())).Left(10).utf8_string());
    if (!draft) {
        drop_sale();
        set_status(utf8(LABEL_RETURNS_SALE_NOTHING_LEFT));
        objects_delete(m_app_objects, &inv_credit_note_free);
        return false;
    }
    m_sale_code = sale_id;
    txtReceiptNumber->ChangeValue(m_sale_code);
    m_customer_code = utf8(INV_CUSTOMER_ID(customer.get()));
    lblClientName->SetLabel(utf8(INV_CUSTOMER_NAME(customer.get())).Left(kShownNameLength));
    const bool generic = m_customer_code == kGenericCustomer;
    btnSearchClient->Enable(generic);
    chkIsGift->Enable(!generic);
    objects_set<&inv_customer_free>(m_app_objects, customer.release());
    btnSearchReceiptNumber->Disable();
    set_status(wxEmptyString);
    inv_credit_note_set_transient_sale(draft.get(), sale.release());
    objects_set<&inv_credit_note_free>(m_app_objects, draft.release());
    return true;
}

void DevolutionFrm::reload_sale() {
    const wxString customer = m_customer_code;
    const wxString customer_name = lblClientName->GetLabel();
    if (!load_sale(m_sale_code)) {
        clear_note_lines(grid);
        CalculateGridTotals();
        drop_sale();
        btnSearchReceiptNumber->Enable();
        btnSearchReceiptNumber->SetFocus();
        set_status(utf8(LABEL_RETURNS_SALE_NOTHING_LEFT));
        return;
    }
    // The customer the user chose for the credit note stays.
    m_customer_code = customer;
    lblClientName->SetLabel(customer_name);
    set_status(wxString::Format(utf8(LABEL_RETURNS_RELOADED), m_entry.drop_lines_beyond_rest()));
}

void DevolutionFrm::drop_sale() {
    txtReceiptNumber->ChangeValue(wxEmptyString);
    m_sale_code.clear();
    m_customer_code.clear();
    lblClientName->SetLabel(wxEmptyString);
    btnSearchClient->Disable();
    m_entry.clean();
}

void DevolutionFrm::OnCheckChange(wxCommandEvent &event) {
    btnSearchClient->Enable(chkIsGift->GetValue());
    event.Skip();
}

void DevolutionFrm::OnPressCustomers(wxCommandEvent &event) {
    CustomersDlg picker(this, wxID_ANY, without_ampersands(utf8(LABEL_CUSTOMERS)),
                        wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    credentials_t credentials = objects_get_credentials(m_app_objects);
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

void DevolutionFrm::OnPressOperationNote(wxCommandEvent &event) {
    MTextArea note(this, wxID_ANY, wxString::Format("%s:Nota", "Venta"), m_operation_note,
                   kNoteLength, wxPoint(100, 100), wxSize(200, 200),
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (!m_entity_is_new) note.HideOkButton();
    if (note.ShowModal() == wxID_OK) m_operation_note = note.GetValue();
    event.Skip();
}

// ---- Lines -------------------------------------------------------------------

void DevolutionFrm::OnPressProducts(wxCommandEvent &event) {
    if (m_sale_code.IsEmpty()) {
        btnSearchReceiptNumber->SetFocus();
        return;
    }
    inv_credit_note_t draft = objects_get<&inv_credit_note_free>(m_app_objects);
    inv_sale_t sale = draft ? inv_credit_note_get_transient_sale(draft) : nullptr;
    const int store = bizcfg_get(objects_get<&bizcfg_free>(m_app_objects), BIZCFG_STORE_ID);
    buffer_t ids = buffer_alloc(64);
    const char *in_grid =
        GetSelectedProductsIds(grid, Grid_Devolution_Product_Code_Hidden_Column, ids);
    ProductsDlg picker(this, wxID_ANY, "Listado de Productos", wxDefaultPosition, wxDefaultSize,
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, nullptr, in_grid, store,
                       sale ? inv_sale_get_transient_all_junction(sale) : nullptr,
                       invFRM_PRODUCTS_ALL);
    const bool chosen = picker.ShowModal() == wxID_OK && picker.GetSelectedCode() != 0;
    buffer_free(ids);
    if (chosen)
        PostItemSelectionHelper(std::to_string(store).c_str(),
                                std::to_string(picker.GetSelectedCode()).c_str());
    event.Skip();
}

void DevolutionFrm::PostItemSelectionHelper(const char *store_id, const char *product_id) {
    const sale_product_choice product = sale_load_product_choice(
        objects_get<&connection_params_free>(m_app_objects), store_id, product_id, 0.0);
    const int rest = draft_rest(std::atoi(product.store_product_id.c_str()));
    if (product.store_product_id.empty() || rest < 1) {
        m_entry.clean();
        set_status(utf8(LABEL_SALE_STOCK_ZERO));
        return;
    }
    m_entry.choose(product.product_id, product.store_product_id, utf8(product.name.c_str()),
                   utf8(product.description.c_str()));
}

void DevolutionFrm::AddLineToGrid(wxCommandEvent &event) {
    if (!m_entry.check_line()) return;
    inv_credit_note_line_s *line =
        get_chosen_credit_note_line_aux(std::atoi(m_entry.store_product_code().c_str()));
    if (!line) return;
    m_entry.add_line(return_compute_line(m_entry.quantity(),
                                         INV_CREDIT_NOTE_LINE_PRODUCT_PRICE(line),
                                         INV_CREDIT_NOTE_LINE_ITEM_DISCOUNT(line),
                                         INV_CREDIT_NOTE_LINE_PRODUCT_COST(line), vat_rate()));
    const int units = CalculateGridTotals();
    set_status(wxString::Format(utf8(LABEL_SALE_ROWS_UNITS), grid->GetNumberRows(), units));
    event.Skip();
}

void DevolutionFrm::OnClean(wxCommandEvent &event) {
    m_entry.clean();
    txtProductName->SetFocus();
    event.Skip();
}

// ---- Saving ------------------------------------------------------------------

bool DevolutionFrm::fill_credit_note(inv_credit_note_s *note) {
    conn_t conn = objects_get<&connection_params_free>(m_app_objects);
    inv_credit_note_t draft = objects_get<&inv_credit_note_free>(m_app_objects);
    inv_credit_note_set_new_instance(note);
    INV_CREDIT_NOTE_SET_DATE(note, txtDate->GetValue().utf8_string().c_str());
    INV_CREDIT_NOTE_SET_SALE_SOURCE_DOCUMENT_ID(
        note, draft ? INV_CREDIT_NOTE_SALE_SOURCE_DOCUMENT_ID(draft) : nullptr);
    INV_CREDIT_NOTE_SET_NOTE(note, m_operation_note.utf8_string().c_str());
    INV_CREDIT_NOTE_SET_GIFT(note, chkIsGift->GetValue() ? "1" : "0");
    const wxString customer = m_customer_code.Strip(wxString::trailing);
    if (!customer.IsEmpty()) INV_CREDIT_NOTE_SET_CUSTOMER_ID(note, customer.utf8_string().c_str());
    INV_CREDIT_NOTE_SET_DERIVED_VAT(note, txtVAT->GetValue().utf8_string().c_str());
    INV_CREDIT_NOTE_SET_DERIVED_TOTAL(note, txtTotal->GetValue().utf8_string().c_str());
    INV_CREDIT_NOTE_SET_STATUS(note, DEVOLUTION_STATUS_CREATED);
    bool consigned = false;
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        const auto cell = [this, row](int column) { return note_cell(grid, row, column); };
        const std::string store_product = cell(Grid_Devolution_Store_Product_Code_Hidden_Column);
        inv_credit_note_line_s *source =
            get_chosen_credit_note_line_aux(std::atoi(store_product.c_str()));
        product_ptr product(inv_product_alloc(conn));
        const std::string product_id = cell(Grid_Devolution_Product_Code_Hidden_Column);
        inv_credit_note_line_t line = inv_credit_note_line_alloc(conn);
        if (!line || !source || !product || !inv_product_load(product.get(), product_id.c_str())) {
            inv_credit_note_line_free(line);
            return false;
        }
        INV_CREDIT_NOTE_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, store_product.c_str());
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_ID(line, product_id.c_str());
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_NAME(line, cell(Grid_Devolution_Product_Column).c_str());
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_QUANTITY(line,
                                                  cell(Grid_Devolution_Quantity_Column).c_str());
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_PRICE(line, cell(Grid_Devolution_Price_Column).c_str());
        INV_CREDIT_NOTE_LINE_SET_PRODUCT_COST(
            line, cell(Grid_Devolution_Product_Cost_Hidden_Column).c_str());
        INV_CREDIT_NOTE_LINE_SET_ITEM_DISCOUNT(
            line, cell(Grid_Devolution_Unit_Discount_Amount_Column).c_str());
        INV_CREDIT_NOTE_LINE_SET_DERIVED_VAT_PAYABLE(
            line, cell(Grid_Devolution_Line_VAT_Hidden_Column).c_str());
        INV_CREDIT_NOTE_LINE_SET_DERIVED_TOTAL(line,
                                               cell(Grid_Devolution_Line_Amount_Column).c_str());
        INV_CREDIT_NOTE_LINE_SET_SALE_DOCUMENT_LINE_ID(
            line, INV_CREDIT_NOTE_LINE_SALE_DOCUMENT_LINE_ID(source));
        const char *consigned_flag = INV_PRODUCT_CONSIGNED(product.get());
        if (consigned_flag && std::atoi(consigned_flag) != 0) {
            inv_credit_note_line_set_transient_is_consigned(line, 1);
            inv_credit_note_line_set_transient_supplier_id(line,
                                                           INV_PRODUCT_SUPPLIER_ID(product.get()));
            consigned = true;
        }
        inv_credit_note_add_line(note, line);
    }
    if (consigned) inv_credit_note_set_transient_has_consigned_products(note);
    inv_receipt_t receipt = inv_receipt_alloc(conn);
    if (!receipt) return false;
    inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
    inv_receipt_add_payment(receipt, inv_payment_alloc(conn));
    inv_credit_note_set_receipt(note, receipt);
    return true;
}

void DevolutionFrm::OnSave(wxCommandEvent &event) {
    if (grid->GetNumberRows() == 0) {
        set_status("No se pudo grabar");
        return;
    }
    credit_note_ptr note(
        inv_credit_note_alloc(objects_get<&connection_params_free>(m_app_objects)));
    Err error = errNone;
    if (note && fill_credit_note(note.get()) &&
        contr_devolution_save_devolution(note.get(), objects_get_credentials(m_app_objects),
                                         &error)) {
        CleanGridAfterOperationSaving();
        set_status(wxString::Format(utf8("%s Grabada exitosamente"), utf8("Devolución")));
        m_refresh_caller = true;
    } else {
        if (error != errNone) {
            wxCommandEvent show(TendaluxEventError, 0);
            show.SetString(wxString::Format("%d", static_cast<int>(error)));
            wxPostEvent(this, show);
        }
        set_status("No se pudo grabar");
    }
    event.Skip();
}

void DevolutionFrm::CleanGridAfterOperationSaving() {
    m_entry.clean();
    clear_note_lines(grid);
    for (wxTextCtrl *total : {txtNeto, txtDiscount, txtSubTotal, txtVAT, txtTotal})
        total->ChangeValue("0.00");
    m_operation_note.clear();
    m_customer_code.clear();
    m_sale_code.clear();
    lblClientName->SetLabel(wxEmptyString);
    txtReceiptNumber->ChangeValue(wxEmptyString);
    btnSearchReceiptNumber->Enable();
    btnSearchReceiptNumber->SetFocus();
}

void DevolutionFrm::OnShowError(wxCommandEvent &event) {
    show_last_error(nullptr);
    if (m_sale_code.IsEmpty() ||
        !return_refusal_offers_reload(std::atoi(event.GetString().utf8_string().c_str())))
        return;
    const wxString question = wxString::Format(utf8(LABEL_RETURNS_RELOAD_QUESTION),
                                               utf8(LABEL_RETURNS_SALE), m_sale_code);
    if (wxMessageBox(question, utf8(LABEL_RETURNS_RELOAD_CAPTION), wxYES_NO | wxICON_QUESTION,
                     this) == wxYES)
        reload_sale();
}

// ---- Related documents ---------------------------------------------------------

void DevolutionFrm::open_sale_viewer(const wxString &title, const wxString &sale_id) {
    SaleFrm viewer(nullptr, wxID_ANY, title, wxPoint(50, 50), wxSize(500, 700),
                   wxDEFAULT_FRAME_STYLE, sale_id);
    viewer.HideActionButtons();
    viewer.ShowModal();
}

void DevolutionFrm::OnPressReceiptDetails(wxCommandEvent &event) {
    const wxString sale = txtReceiptNumber->GetValue().Strip(wxString::trailing);
    if (!sale.IsEmpty() && !m_is_modal)
        open_sale_viewer(wxString::Format(utf8(LABEL_SALE_VIEW_TITLE), sale), sale);
    event.Skip();
}

void DevolutionFrm::OnPressSaleDetails(wxCommandEvent &event) {
    inv_credit_note_t note = objects_get<&inv_credit_note_free>(m_app_objects);
    const wxString sale = utf8(note ? INV_CREDIT_NOTE_SALE_TARGET_DOCUMENT_ID(note) : nullptr);
    if (!sale.IsEmpty()) open_sale_viewer(wxString::Format("Sale T. ID:%s", sale), sale);
    event.Skip();
}

void DevolutionFrm::OnPressShowDebitNotes(wxCommandEvent &event) {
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
    m_is_modal = true;
    m_modal.Run(this);
    return wxID_CANCEL;
}
