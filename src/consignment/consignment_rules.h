#pragma once

// What the consignment windows decide without a toolkit: the queries of a
// supplier's open consigned lines, its unsettled sales and unapplied debit
// notes, the pairing of the listed lines with the settlement draft, the record
// sets the confirmation and the view show, the settlement's payments and the
// return operation built from its rows. Who may settle and return consigned
// goods is a role test of the credentials: a supervisor or a cashier executive.
//
// Every query is made through the safe layer: ids must be integers, dates are
// quoted texts and a typed search is a LIKE pattern. A query that cannot be
// made (a value not of its kind) is nullopt, and nothing should run.

#include <optional>
#include <string>
#include <vector>

#include "entities/consignment/inv_consigned.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// ---- the consignee operations window ------------------------------------------------

// The open lines (consigned units neither settled nor returned) of the
// supplier's confirmed consigning documents in the store, by date, document
// and line. Columns: date, doc, line, desc, ConValue, Qty, Blc, hspd, hpro,
// hcost, huvat, hnk.
std::optional<std::string> prepare_consigned_items_query(const char *supplier_id,
                                                         const char *store_id);

// The confirmed sale lines of the supplier's products sold up to `date_to`
// (YYYY-MM-DD) that no settlement has linked yet, for the store products with
// open consigned lines of the supplier in the store; the units sold less those
// returned on credit notes. Ordered by sale date for the window's view
// (`by_sale_date`), else by store product and date for the settlement draft.
// Columns: doc, line, spd, date, desc, saled_qty.
std::optional<std::string> prepare_consigned_sold_items_query(const char *supplier_id,
                                                              const char *store_id,
                                                              const char *date_to,
                                                              bool by_sale_date);

// The supplier's consigned debit notes no document has deducted yet (no
// settlement and no purchase took them).
std::optional<std::string>
prepare_consigned_debit_notes_without_issues_query(const char *supplier_id);

// The units still open per product code of the supplier in the store, for
// checking every line of one product ("Pick Family").
std::optional<std::string> prepare_open_families_query(const char *supplier_id,
                                                       const char *store_id);

// The open lines among `line_ids` (consigning line ids), by document date, as
// a return takes them. Columns: date, doc, line, desc, ConVal, Qty, Blc, Ret,
// hspd, hpro, hcost, huvat.
std::optional<std::string> prepare_return_items_query(const char *supplier_id, const char *store_id,
                                                      const std::vector<std::string> &line_ids);

// Fills the list's column "Pendant" from the draft: for each row of the
// consigned-items query, in order, the units the draft settles on its line (0
// when none). The draft's lines were made from the same rows in the same
// order, so one pass pairs them; each paired line is given the row's date,
// document, quantity and balance, and the draft the count of units still on
// consignment over all rows. The draft may be null.
std::vector<int> pair_draft_with_consigned_rows(recordset_t rows, inv_consigned_t draft);

// ---- the settlement ------------------------------------------------------------------

// The rows the settlement confirms, one per draft line with units, under the
// columns Date, Doc, line, name, value, amount, CQty, Acc, Pendant, soldQty;
// sets the draft's derived_total to the sum of the amounts. Null when it cannot
// be made.
recordset_t prepare_issue_draft_recordset(inv_consigned_t draft);

// The amount a settlement or return shows: "150.00 - 20.00 = 130.00" with
// debit notes to deduct, else the gross alone.
std::string consigned_amount_text(long long gross_cents, long long debit_notes_cents);

// A settlement is paid only when its gross exceeds the debit notes it deducts.
bool settlement_exceeds_debit_notes(inv_consigned_t draft);

// Gives the draft a new receipt (replacing the one of an earlier attempt)
// holding a payment "7" per debit note it applies, followed by the payments
// of `paid`, moved from it in their order: what the user paid in the payment
// dialog, the gross less the debit notes.
void settlement_attach_payments(inv_consigned_t draft, inv_receipt_t paid);

// ---- the return ----------------------------------------------------------------------

struct consigned_return_totals {
    long long total_cents = 0; // units x (cost + tax per unit), summed
    int units = 0;             // open units the return takes
};
consigned_return_totals consigned_return_totals_of(recordset_t rows);

// What a return saves: the period and date given, the supplier, and one line
// per row of the return query with its open units. Null when it cannot be made.
struct consigned_return_header {
    const char *supplier_id;
    const char *date;        // the business date, YYYY-MM-DD
    const char *begin_point; // YYYY-MM-DD
    const char *end_point;   // YYYY-MM-DD
};
inv_consigned_t build_consigned_return(conn_t conn, const consigned_return_header &header,
                                       recordset_t rows);

// What the user reads when a return fails: for 257 the products short of stock
// (one line each with the units returned), for 258 that the data changed and
// must be loaded again; empty otherwise.
std::string consigned_return_failure_text(inv_consigned_t operation, int error);

// ---- the view of a saved operation ---------------------------------------------------

// The saved operation's lines with units, under Date, Doc, line, name, value,
// amount, CQty, Acc, Pendant. Doc is the fill-up the units came from (-1 when
// its line cannot be loaded). Null when it cannot be made.
recordset_t prepare_consigned_items_recordset(inv_consigned_t operation);

// The operation's lines grouped by product, day and operation, with their
// value and units: GroupVal and GroupQty in columns 5 and 6.
std::optional<std::string>
prepare_consolidated_items_query(const char *supplier_id, const char *store_id,
                                 const std::vector<std::string> &line_ids);

// The debit notes a settlement applied.
std::optional<std::string> prepare_issue_debit_notes_query(const char *issue_id);

// ---- the browser of consignment operations ------------------------------------------

struct consignment_kinds {
    bool fill_ups = true;
    bool issues = true;
    bool returns = true;
};

// Fill-ups, settlements and returns dated `from` to `to` (YYYY-MM-DD), of the
// kinds asked, each listed once: supp, id, status, type, date. With a search
// text only those with a line whose product (id, code, name, the name on the
// line), supplier (code, name) or document id contains it. nullopt when no
// kind is asked or a value is refused.
std::optional<std::string> prepare_consignment_documents_query(const char *from, const char *to,
                                                               const char *search,
                                                               consignment_kinds kinds);

// The lines (Name, Qty) of a fill-up or of a consigned operation.
std::optional<std::string> prepare_consignment_document_lines_query(const char *id, bool fill_up);
