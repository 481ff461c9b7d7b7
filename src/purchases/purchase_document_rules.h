#pragma once

// The document of the purchase window (a purchase or a consignment fill-up),
// without the toolkit: what stops a save before the operation is asked, the
// new document's record as the window holds it, whether a purchase is paid on
// delivery, the header of a saved document as the window shows it, annulling
// a saved purchase, and the texts the window shows for the operations'
// refusals that have their own.

#include <optional>
#include <string>

#include "entities/buying/inv_purchase.h"
#include "entities/consignment/inv_consigning.h"
#include "entities/errors/inv_errno.h"
#include "entities/parties/inv_supplier.h"
#include "entities/users/credentials.h"

// The first thing that stops a save.
enum class purchase_save_fault {
    none,
    supplier_not_checked, // the supplier record is not the supplier taken
    without_lines,
    not_a_buyer, // the user may not record purchases or fill-ups
};
// `supplier_code`: the id of the supplier the window took; `supplier`: the
// supplier record it keeps; `rows`: the lines on the grid.
purchase_save_fault purchase_check_save(const std::string &supplier_code, inv_supplier_t supplier,
                                        int rows, credentials_t credentials);
// What the window says of a fault (not none) of a purchase, or of a fill-up.
std::string purchase_save_fault_text(purchase_save_fault fault, bool fill_up);

// The header and totals of a new document as the window holds them.
struct purchase_document {
    std::string supplier_id;
    std::string supplier_natural_key;
    std::string date; // YYYY-MM-DD
    // A purchase's other dates, YYYY-MM-DD; empty when none was typed.
    std::string emitted, due, received;
    std::string number; // the supplier's invoice (a purchase) or waybill (a fill-up), as typed
    std::string note;
    std::string neto, vat, total; // as the window shows them
};
// A purchase keeps its invoice number only when it holds more than blanks,
// and its note only when there is one.
void purchase_fill_document(inv_purchase_t purchase, const purchase_document &document);
// A fill-up keeps its waybill number and note as they are, and is recorded
// standing.
void fill_up_fill_document(inv_consigning_t fill_up, const purchase_document &document);

// A purchase is paid on delivery when the installation pays on delivery
// (cash_on_delivery) and its due date, as typed, is its date.
bool purchase_paid_on_delivery(bool cash_on_delivery, const std::string &due,
                               const std::string &date);

// Marks the new purchase paid on delivery on `date` (YYYY-MM-DD), with a
// receipt for its payments. False when no receipt can be made.
bool purchase_pay_on_delivery(inv_purchase_t purchase, const std::string &date);

// The saved purchase, or fill-up, of `id`, for the caller to free; null when
// it does not load.
inv_purchase_t purchase_load_saved(conn_t conn, const std::string &id);
inv_consigning_t fill_up_load_saved(conn_t conn, const std::string &id);

// The header of a saved document as stored: dates YYYY-MM-DD, the others as
// they are; a fill-up has no invoice nor other dates.
struct purchase_saved_header {
    std::string date;
    std::string invoice, emitted, received, due;
    std::string note;
    std::optional<std::string> supplier_name; // none when the supplier does not load
    std::optional<std::string> creator_name;  // none when the user does not load
    bool issued_debit_notes = false;          // goods of the purchase were returned
};
purchase_saved_header purchase_saved_header_of(inv_purchase_t purchase);
purchase_saved_header fill_up_saved_header_of(inv_consigning_t fill_up);

// Annuls the saved purchase through the operation; a purchase the operation
// refuses (with `error`) stands again, for the next attempt.
bool purchase_annul(inv_purchase_t purchase, credentials_t credentials, Err *error);
// The stock transfer between shop floor and back room the annulment made;
// none when it moved no stock.
std::optional<int> purchase_annulment_transfer(inv_purchase_t purchase);

// The window's own text for an error of the purchase and fill-up operations;
// null for the others, whose text is the last-error record's.
const char *purchase_error_text(int error);
