/*
 * Binds the customers table to the generic entity record and records debt changes. The ordinary
 * save goes through k_customer_columns; inv_customer_save_debt instead updates one of the two debt
 * column lists and, when that succeeds, inserts a ledger row through a short-lived debt-balance
 * record. The previous debt rides on the record from its setter until insert_ledger_row formats
 * it.
 */
#include "entities/parties/inv_customer.h"

#include <cstdio>
#include <cstring>

#include "entities/parties/inv_customer_debt_balance.h"

#define QUERY_FOR_SINGLE_CUSTOMER_BY_ID                                                            \
    "Select id, name, contact, birthday, address, location, tin, fax, home_phone, office_phone, "  \
    "workshop_phone, mobile_phone, mobile_phone2, email, email2, facebook, web, max_debt, "        \
    "current_debt, current_debt_date, note, enable, created_by, created_at, updated_by, "          \
    "updated_at From customers where id = PID"

#define QUERY_CUSTOMER_DELETION "Delete From \"customers\" Where id= "

namespace {

// max_debt is update_only, so a new customer gets the database default; current_debt and its date
// are absent, so an ordinary save never changes the debt.
const entity_column_s k_customer_columns[] = {
    entity_text(cust_name, "name"),
    entity_text(cust_contact, "contact", ENTITY_OPTIONAL),
    entity_date_smart(cust_birthday, "birthday", ENTITY_OPTIONAL),
    entity_text(cust_address, "address", ENTITY_OPTIONAL),
    entity_text(cust_location, "location", ENTITY_OPTIONAL),
    entity_text(cust_tin, "tin", ENTITY_OPTIONAL),
    entity_text(cust_fax, "fax", ENTITY_OPTIONAL),
    entity_text(cust_home_phone, "home_phone", ENTITY_OPTIONAL),
    entity_text(cust_office_phone, "office_phone", ENTITY_OPTIONAL),
    entity_text(cust_workshop_phone, "workshop_phone", ENTITY_OPTIONAL),
    entity_text(cust_mobile_phone, "mobile_phone", ENTITY_OPTIONAL),
    entity_text(cust_mobile_phone2, "mobile_phone2", ENTITY_OPTIONAL),
    entity_text(cust_email, "email", ENTITY_OPTIONAL),
    entity_text(cust_email2, "email2", ENTITY_OPTIONAL),
    entity_text(cust_facebook, "facebook", ENTITY_OPTIONAL),
    entity_text(cust_web, "web", ENTITY_OPTIONAL),
    entity_text(cust_note, "note", ENTITY_OPTIONAL),
    entity_bare(cust_max_debt, "max_debt", ENTITY_OPTIONAL).update_only(),
    entity_bare(cust_enable, "enable"),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// What a change of the debt writes; the second also writes the note.
const entity_column_s k_debt_columns[] = {
    entity_bare(cust_current_debt, "current_debt"),
    entity_updated_at("current_debt_date"),
    entity_updated_by(),
};
// The note here lacks ENTITY_OPTIONAL, unlike in k_customer_columns.
const entity_column_s k_debt_and_note_columns[] = {
    entity_bare(cust_current_debt, "current_debt"),
    entity_updated_at("current_debt_date"),
    entity_updated_by(),
    entity_text(cust_note, "note"),
};

const entity_descriptor_s k_customer_descriptor = {
    .table = "customers",
    .num_items = cust_num_items,
    .columns = k_customer_columns,
    .select_by_id = QUERY_FOR_SINGLE_CUSTOMER_BY_ID,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = QUERY_CUSTOMER_DELETION,
    .save_failed = ENTITY_SAVE_FAILED,
};

// Only the sale and sale-nulling ledger types link a payment; a null type links none.
bool records_payment(const char *type) {
    return type && (std::strcmp(type, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE) == 0 ||
                    std::strcmp(type, DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_SALE_NULLING) == 0);
}

int insert_ledger_row(inv_customer_t customer, const char *user_id, const entity_record_s *receipt,
                      const entity_record_s *payment, const char *type) {
    // A failed allocation returns 0 after the customer row was already updated; the caller's
    // transaction is what undoes that.
    inv_customer_debt_balance_t row = inv_customer_debt_balance_alloc(customer->conn);
    if (!row) return 0;
    char previous[64];
    // The previous debt becomes the ledger's debt amount as text, so 12.5 is written as "12.50".
    std::snprintf(previous, sizeof previous, "%.2f", customer->transient_previous_current_debt);

    // Marked new so the save below inserts a fresh ledger row.
    inv_customer_debt_balance_set_new_instance(row);
    INV_CUSTOMER_DEBT_BALANCE_SET_CUSTOMER_ID(row, INV_CUSTOMER_ID(customer));
    // Column 1 of each record is read as its id.
    INV_CUSTOMER_DEBT_BALANCE_SET_RECEIPT_ID(row, entity_get_data(receipt, 1));
    if (records_payment(type))
        INV_CUSTOMER_DEBT_BALANCE_SET_PAYMENT_ID(row, entity_get_data(payment, 1));
    INV_CUSTOMER_DEBT_BALANCE_SET_DEBT_AMOUNT(row, previous);
    // The balance copies current_debt as the caller wrote it, so it must already hold the new
    // debt.
    INV_CUSTOMER_DEBT_BALANCE_SET_DEBT_BALANCE(row, INV_CUSTOMER_CURRENT_DEBT(customer));
    INV_CUSTOMER_DEBT_BALANCE_SET_TYPE(row, type);
    const int saved = inv_customer_debt_balance_save(row, user_id);
    // The temporary row is freed whether or not it was saved.
    inv_customer_debt_balance_free(row);
    return saved;
}

} // namespace

ENTITY_RECORD_DEFINE(inv_customer, k_customer_descriptor)

int inv_customer_load(inv_customer_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_customer_save(inv_customer_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

int inv_customer_delete(inv_customer_t rec, const char *) {
    return entity_delete(rec);
}

void inv_customer_set_transient_previous_current_debt(inv_customer_t rec, double debt) {
    if (rec) rec->transient_previous_current_debt = debt;
}

double inv_customer_get_transient_previous_current_debt(inv_customer_t rec) {
    // A null record reads as a previous debt of 0.
    return rec ? rec->transient_previous_current_debt : 0;
}

int inv_customer_save_debt(inv_customer_t rec, const char *user_id, int note_flag,
                           const entity_record_s *receipt, const entity_record_s *payment,
                           const char *type) {
    if (!rec) return 0;
    // note_flag only picks which column list the update writes; both carry the debt, its date and
    // the updater.
    const int updated = note_flag ? entity_update_columns(rec, user_id, k_debt_and_note_columns)
                                  : entity_update_columns(rec, user_id, k_debt_columns);
    if (!updated) return 0;
    return insert_ledger_row(rec, user_id, receipt, payment, type);
}
