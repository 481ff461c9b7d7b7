/*
 * Turns the purchase window's header into purchase and fill-up records and back, using the entity
 * library's alloc, load, get and set calls. A save is first checked by purchase_check_save, and
 * purchase_save_fault_text turns its fault into the message. purchase_fill_document or
 * fill_up_fill_document then writes the header into a record the caller owns. Saved documents load
 * through purchase_load_saved or fill_up_load_saved, which hand the record to the caller, and
 * their headers are read back with the supplier and creator names looked up by id. Annulment sets
 * the cancelled status before the operation runs and restores the created status when the
 * operation refuses.
 */
#include "purchases/purchase_document_rules.h"

#include <cstdlib>
#include <utility>

#include "entities/money/inv_receipt.h"
#include "entities/record/entity_ptr.h"
#include "entities/users/inv_user.h"
#include "operations/purchases/contr_purchase.h"
#include "purchases/purchase_labels.h"
#include "purchases/purchase_rules.h"

namespace {

using purchase_ptr = entity_ptr<inv_purchase_s, inv_purchase_free>;
using consigning_ptr = entity_ptr<inv_consigning_s, inv_consigning_free>;
using supplier_ptr = entity_ptr<inv_supplier_s, inv_supplier_free>;
using user_ptr = entity_ptr<inv_user_s, inv_user_free>;

// True for an empty string as well as for one of only spaces, tabs or line breaks, because
// find_first_not_of finds nothing in either; e.g. "  \t" is blank, " 7" is not.
bool is_blank(const std::string &text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// A null from a getter becomes an empty string, so no std::string is ever built from a null
// pointer.
std::string text(const char *value) {
    return value ? value : "";
}

// The names of the document's supplier and of the user who created it.
void name_parties(purchase_saved_header &header, conn_t conn, const char *supplier_id,
                  const char *creator_id) {
    // Each name is set only when its record allocates, its id is not null and the load succeeds;
    // otherwise the optional stays empty and the window shows no name. The entity_ptr holders free
    // both records when the function returns.
    supplier_ptr supplier(inv_supplier_alloc(conn));
    if (supplier && supplier_id && inv_supplier_load(supplier.get(), supplier_id))
        header.supplier_name = text(inv_supplier_get_data(supplier.get(), supp_corporate_name));
    user_ptr creator(inv_user_alloc(conn));
    if (creator && creator_id && inv_user_load(creator.get(), creator_id))
        header.creator_name = text(inv_user_get_transient_full_name(creator.get()));
}

} // namespace

purchase_save_fault purchase_check_save(const std::string &supplier_code, inv_supplier_t supplier,
                                        int rows, credentials_t credentials) {
    // The code the window took must equal the leading integer of the id in the supplier record it
    // keeps; e.g. code "12" against id "12" passes, while code "12" against a record holding
    // another supplier stops the save. The checks run in the order supplier, lines, rights, and
    // only the first failing one is reported.
    if (std::atoi(supplier_code.c_str()) !=
        purchase_leading_integer(inv_supplier_get_data(supplier, supp_ai_id)))
        return purchase_save_fault::supplier_not_checked;
    if (rows == 0) return purchase_save_fault::without_lines;
    if (!credentials_is_supervisor_or_cashier_executive(credentials))
        return purchase_save_fault::not_a_buyer;
    return purchase_save_fault::none;
}

std::string purchase_save_fault_text(purchase_save_fault fault, bool fill_up) {
    switch (fault) {
    case purchase_save_fault::supplier_not_checked:
        return fill_up ? LABEL_FILL_UP_SUPPLIER_NOT_CHECKED : LABEL_PURCHASE_SUPPLIER_NOT_CHECKED;
    // The without-lines label is a format whose "%s" is replaced by the document's name; e.g. for
    // a fill-up, "La %s no tiene articulos" becomes "La Consignacion no tiene articulos". The
    // label must keep its "%s" for this replace to work.
    case purchase_save_fault::without_lines: {
        std::string text = LABEL_PURCHASE_WITHOUT_LINES;
        return text.replace(text.find("%s"), 2,
                            fill_up ? LABEL_FILL_UP_DOCUMENT : LABEL_PURCHASE_DOCUMENT);
    }
    case purchase_save_fault::not_a_buyer:
        return fill_up ? LABEL_FILL_UP_NOT_SAVED : LABEL_PURCHASE_NOT_SAVED;
    case purchase_save_fault::none:
        break;
    }
    // The none fault gives an empty text.
    return "";
}

void purchase_fill_document(inv_purchase_t purchase, const purchase_document &document) {
    // Every value is passed to the record as a C string of the window's text, with no conversion
    // here.
    const auto set = [purchase](int field, const std::string &value) {
        inv_purchase_set_data(purchase, field, value.c_str());
    };
    set(purch_supplier_id, document.supplier_id);
    set(purch_supplier_natural_key, document.supplier_natural_key);
    set(purch_date, document.date);
    // The three optional dates are written only when typed, so an empty date leaves the record's
    // field as it was instead of storing an empty value.
    const std::pair<int, const std::string *> dates[] = {{purch_emited_at, &document.emitted},
                                                         {purch_due_at, &document.due},
                                                         {purch_reception_at, &document.received}};
    for (const auto &[field, date] : dates)
        if (!date->empty()) set(field, *date);
    // An invoice number of only blanks is not stored at all, unlike a fill-up's waybill number,
    // which is written as typed.
    if (!is_blank(document.number)) set(purch_supplier_invoice_code, document.number);
    if (!document.note.empty()) set(purch_note, document.note);
    set(purch_total, document.neto);
    set(purch_derived_vat, document.vat);
    set(purch_derived_total, document.total);
}

// Unlike purchase_fill_document, this writes every field as it is, an empty waybill number or note
// included, and sets the created status.
void fill_up_fill_document(inv_consigning_t fill_up, const purchase_document &document) {
    const auto set = [fill_up](int field, const std::string &value) {
        inv_consigning_set_data(fill_up, field, value.c_str());
    };
    set(cons_docs_supplier_id, document.supplier_id);
    set(cons_docs_supplier_natural_key, document.supplier_natural_key);
    set(cons_docs_date, document.date);
    set(cons_docs_supplier_waybill_code, document.number);
    set(cons_docs_note, document.note);
    set(cons_docs_total, document.neto);
    set(cons_docs_derived_vat, document.vat);
    set(cons_docs_derived_total, document.total);
    set(cons_docs_status, CONSIGN_STATUS_CREATED);
}

bool purchase_paid_on_delivery(bool cash_on_delivery, const std::string &due,
                               const std::string &date) {
    // The two dates are compared as strings, so they must be written alike; cash_on_delivery
    // false, or a due date other than the date, means not paid on delivery.
    return cash_on_delivery && due == date;
}

bool purchase_pay_on_delivery(inv_purchase_t purchase, const std::string &date) {
    // The receipt is allocated on the purchase's own connection; when that fails, the purchase is
    // left without a receipt and without a payment date.
    inv_receipt_t receipt = inv_receipt_alloc(inv_purchase_get_conn(purchase));
    if (!receipt) return false;
    inv_purchase_set_receipt(purchase, receipt);
    inv_purchase_set_data(purchase, purch_payed_at, date.c_str());
    return true;
}

inv_purchase_t purchase_load_saved(conn_t conn, const std::string &id) {
    // The holder frees the record when the load fails; only a loaded record is released to the
    // caller, who must free it.
    purchase_ptr purchase(inv_purchase_alloc(conn));
    if (!purchase || !inv_purchase_load(purchase.get(), id.c_str())) return nullptr;
    return purchase.release();
}

inv_consigning_t fill_up_load_saved(conn_t conn, const std::string &id) {
    consigning_ptr fill_up(inv_consigning_alloc(conn));
    if (!fill_up || !inv_consigning_load(fill_up.get(), id.c_str())) return nullptr;
    return fill_up.release();
}

purchase_saved_header purchase_saved_header_of(inv_purchase_t purchase) {
    const auto value = [purchase](int field) {
        return text(inv_purchase_get_data(purchase, field));
    };
    purchase_saved_header header;
    header.date = value(purch_date);
    header.invoice = value(purch_supplier_invoice_code);
    header.emitted = value(purch_emited_at);
    header.received = value(purch_reception_at);
    header.due = value(purch_due_at);
    header.note = value(purch_note);
    // A nonzero transient flag means debit notes were issued from this purchase.
    header.issued_debit_notes = inv_purchase_get_transient_has_debit_notes(purchase) != 0;
    name_parties(header, inv_purchase_get_conn(purchase),
                 inv_purchase_get_data(purchase, purch_supplier_id),
                 inv_purchase_get_data(purchase, purch_created_by));
    return header;
}

purchase_saved_header fill_up_saved_header_of(inv_consigning_t fill_up) {
    // A fill-up header fills only the date, note and names; invoice and the other dates stay
    // empty.
    purchase_saved_header header;
    header.date = text(inv_consigning_get_data(fill_up, cons_docs_date));
    header.note = text(inv_consigning_get_data(fill_up, cons_docs_note));
    name_parties(header, inv_consigning_get_conn(fill_up),
                 inv_consigning_get_data(fill_up, cons_docs_supplier_id),
                 inv_consigning_get_data(fill_up, cons_docs_created_by));
    return header;
}

bool purchase_annul(inv_purchase_t purchase, credentials_t credentials, Err *error) {
    // The status must be cancelled before the operation saves the purchase; if it refuses, the
    // status goes back to created so a later attempt starts from a standing purchase.
    inv_purchase_set_data(purchase, purch_status, PURCHASE_STATUS_CANCELLED);
    if (contr_purchase_save_to_nil(purchase, credentials, error)) return true;
    inv_purchase_set_data(purchase, purch_status, PURCHASE_STATUS_CREATED);
    return false;
}

std::optional<int> purchase_annulment_transfer(inv_purchase_t purchase) {
    // A transfer is reported only when the transfer type carries the front-shop or the back-room
    // bit; with neither bit set, nullopt is returned.
    if (!(inv_purchase_get_transient_stock_transfer_type(purchase) &
          (PURCHASE_STOCK_TRANSFER_TO_FRONTSHOP | PURCHASE_STOCK_TRANSFER_TO_BACKROOM)))
        return std::nullopt;
    return inv_purchase_get_transient_stock_transfer_id(purchase);
}

const char *purchase_error_text(int error) {
    // The two consignment product errors share one message, as do the two negative-stock errors;
    // any other code gives null, and the caller uses the last-error record's text.
    switch (error) {
    case contrConsignProductNotFound:
    case contrConsignNotAConsignedProduct:
        return LABEL_FILL_UP_PRODUCTS_REFUSED;
    case contrConsignNegativeValuesOnFS:
    case contrConsignNegativeValuesOnBR:
        return LABEL_FILL_UP_NEGATIVE_STOCK;
    case contrPurchaseErrHasReturn:
        return LABEL_PURCHASE_HAS_RETURNS;
    case contrPurchaseErrNotEnoughStock:
        return LABEL_PURCHASE_NOT_ENOUGH_STOCK;
    default:
        return nullptr;
    }
}
