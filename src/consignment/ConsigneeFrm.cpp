/*
 * Shows one saved consigned operation, read-only. The constructor loads the operation by its code
 * into the shared registry, fills the heading and grid from it in show_operation, then lays the
 * frame out. The destructor removes the operation from the registry and frees the lines' record
 * set. "&Ver Consolidado" queries the lines grouped for the supplier and store and shows them in
 * ConsigneeIssueDlg with the question off. The debit notes tool, added only when the operation has
 * debit notes, lists them.
 */
#include "consignment/ConsigneeFrm.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

#include "window_services/frm_mngr.h"
#include "consignment/ConsigneeIssueDlg.h"
#include "consignment/consignment_rules.h"
#include "dialogs/ConsigneeSoldDlgDsgn.h"
#include "entities/app_object_macros.h"
#include "entities/money/money_cents.h"
#include "entities/parties/inv_supplier.h"
#include "foundation/records/record.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"

namespace {

inv_consigned_t registry_operation(objects_t objects) {
    return objects_get<&inv_consigned_free>(objects);
}

// A null text gives an empty label, and a longer text keeps only its first ten bytes, so a
// timestamp shows its date part.
wxString first_ten(const char *text) {
    return wxString::FromUTF8(std::string(text ? text : "").substr(0, 10));
}

// Lines are numbered from 1 to the line count. A line with no operated quantity adds 0, so lines
// of 2 and 3 units with a third that has none give 5.
int units_of(inv_consigned_t operation) {
    int units = 0;
    for (int pos = 1; pos <= inv_consigned_get_lines_count(operation); ++pos) {
        const char *quantity = INV_CONSIGNED_LINE_OPERATED_QUANTITY(
            inv_consigned_get_line_by_position(operation, pos));
        units += quantity ? std::atoi(quantity) : 0;
    }
    return units;
}

} // namespace

ConsigneeFrm::ConsigneeFrm(wxWindow *parent, int id, const wxString &title, const wxPoint &pos,
                           const wxSize &size, long, bool is_issue, const wxString &entity_code)
    : ConsignedSummaryDsgn(parent, id, title, pos, size, wxID_OK, wxID_CANCEL, "&Ver Consolidado",
                           "&Cancelar", "# Items procesados", 1),
      m_is_issue(is_issue), m_entity_code(entity_code), m_app_objects(get_global_app_objects()) {
    lblSupplier->SetLabel("fillSupplierName");
    inv_consigned_t operation =
        inv_consigned_alloc(objects_get<&connection_params_free>(m_app_objects));
    inv_consigned_load(operation, entity_code.utf8_str());
    // The operation is kept in the registry, not in a member: show_operation and OnOk read it back
    // from there through registry_operation.
    objects_set<&inv_consigned_free>(m_app_objects, operation);
    // The labels and the tool bar are set before do_layout so the frame is sized to them.
    show_operation();
    set_properties();
    do_layout();

    Bind(wxEVT_BUTTON, &ConsigneeFrm::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &ConsigneeFrm::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_TOOL, &ConsigneeFrm::OnPressShowDebitNotes, this, wxID_PROPERTIES);
    Bind(wxEVT_CLOSE_WINDOW, &ConsigneeFrm::OnBack, this);
}

ConsigneeFrm::~ConsigneeFrm() {
    objects_delete(m_app_objects, objects_key(&inv_consigned_free));
    // The grid shows m_zorvintal for the whole life of the view, so it is freed only here.
    recordset_free(m_zorvintal);
}

void ConsigneeFrm::show_operation() {
    inv_consigned_t operation = registry_operation(m_app_objects);
    // Without a supplier id the code stays empty, the supplier name is not looked up, and OnOk
    // queries with an empty code.
    if (const char *supplier = INV_CONSIGNED_SUPPLIER_ID(operation))
        m_supplier_code = wxString::FromUTF8(supplier);
    lblFromValue->SetLabel(first_ten(INV_CONSIGNED_BEGIN_POINT(operation)));
    lblToValue->SetLabel(first_ten(INV_CONSIGNED_END_POINT(operation)));
    m_zorvintal = prepare_consigned_items_recordset(operation);
    show_rows(m_zorvintal);

    const long long total = money_cents_or_zero(INV_CONSIGNED_DERIVED_TOTAL(operation));
    const long long debit_notes = money_cents_or_zero(INV_CONSIGNED_DEBIT_NOTES_TOTAL(operation));
    // The tool appears only for debit notes above zero. The amount reads the gross alone, or, for
    // example, gross 100.00 with notes 25.00 as gross - notes = net.
    if (debit_notes > 0) make_toolbar({{wxID_PROPERTIES, "new", wxART_LIST_VIEW}});
    lblTotalAmount1->SetLabel(consigned_amount_text(total, debit_notes));

    // A missing operation gives no connection, and a supplier that does not load leaves the label
    // as it was.
    inv_supplier_t supplier = inv_supplier_alloc(operation ? operation->conn : nullptr);
    if (supplier && !m_supplier_code.empty() &&
        inv_supplier_load(supplier, m_supplier_code.utf8_str()))
        lblSupplier->SetLabel(wxString::FromUTF8(INV_SUPPLIER_GET_RAZON_SOCIAL(supplier)));
    inv_supplier_free(supplier);
    // The count label is replaced by the units of all lines, not the number of lines.
    lblTotal->SetLabel(wxString::Format("%d productos", units_of(operation)));
}

int ConsigneeFrm::ShowModal() {
    m_is_modal = true;
    m_modal.Run(this);
    // The view writes nothing, so there is no result to report.
    return wxID_CANCEL;
}

void ConsigneeFrm::OnOk(wxCommandEvent &event) {
    event.Skip();
    inv_consigned_t operation = registry_operation(m_app_objects);
    std::vector<std::string> line_ids;
    for (int pos = 1; pos <= inv_consigned_get_lines_count(operation); ++pos)
        if (const char *id =
                INV_CONSIGNED_LINE_ID(inv_consigned_get_line_by_position(operation, pos)))
            line_ids.push_back(id);
    // Without line ids no query is built and nothing opens.
    if (line_ids.empty()) return;
    const std::string store_id =
        std::to_string(bizcfg_get(objects_get<&bizcfg_free>(m_app_objects), BIZCFG_STORE_ID));
    const auto sql =
        prepare_consolidated_items_query(m_supplier_code.utf8_str(), store_id.c_str(), line_ids);
    recordset_t rows = nullptr;
    if (!sql ||
        !recordset_single_select(&rows, operation->conn, sql->c_str(), nullptr, invRS_QUERY_CONCAT))
        return;
    long long total = 0;
    int units = 0;
    // Column 5 holds each row's amount and column 6 its units; unreadable or missing values add 0.
    for (record_t row = recordset_first(rows); row; row = recordset_movenext(rows)) {
        total += money_cents_or_zero(record_column_value(row, 5));
        const char *quantity = record_column_value(row, 6);
        units += quantity ? std::atoi(quantity) : 0;
    }
    // A query with no rows opens nothing. The dialog gets -1 as the consigned count, and
    // SetTotalLabel then replaces the count label with the units alone, such as "5 liq." or "5
    // dev.".
    if (recordset_count(rows) > 0) {
        ConsigneeIssueDlg summary(
            this, wxID_ANY, "Consolidado", wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
            lblSupplier->GetLabel(), lblFromValue->GetLabel(), lblToValue->GetLabel(), rows, -1,
            units, total, money_cents_or_zero(INV_CONSIGNED_DEBIT_NOTES_TOTAL(operation)));
        summary.SetOkLabel("&Ok");
        summary.SetOperationCalling(m_is_issue ? invISSUE_OPERATION : invRETURN_OPERATION);
        // With the question off, OK ends the dialog at once and its "pdf" tool, not "new", is
        // offered.
        summary.SetShowConfirmDialog(false);
        summary.SetTotalLabel(wxString::Format(m_is_issue ? "%d liq." : "%d dev.", units));
        summary.ShowModal();
    }
    // summary is destroyed at the closing brace before this, in the order the dialog needs: the
    // window goes first, then its record set.
    recordset_free(rows);
}

void ConsigneeFrm::OnPressShowDebitNotes(wxCommandEvent &event) {
    event.Skip();
    // The debit notes are looked up by the operation's code, not by its supplier.
    const auto sql = prepare_issue_debit_notes_query(m_entity_code.utf8_str());
    if (!sql) return;
    ConsigneeSoldDlgDsgn notes(
        this, wxID_ANY, wxString::Format("%s:Notas de debito", m_entity_code), wxDefaultPosition,
        wxDefaultSize, wxDEFAULT_DIALOG_STYLE, lblSupplier->GetLabel(), lblFromValue->GetLabel(),
        lblToValue->GetLabel(), sql->c_str(), -1);
    notes.ShowModal();
}

void ConsigneeFrm::OnCancel(wxCommandEvent &event) {
    event.Skip();
    // Closing goes through OnBack, which decides between ending the modal run and leaving the form
    // stack.
    Close(true);
}

void ConsigneeFrm::OnBack(wxCloseEvent &) {
    if (m_is_modal) {
        // The caller deletes the view once ShowModal has returned.
        Hide();
        m_modal.End(0);
        return;
    }
    // Outside a modal run the view destroys itself and the form stack goes back to the previous
    // form.
    Destroy();
    frm_mngr_back();
}
