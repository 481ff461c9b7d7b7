/*
 * Maps the supplier record onto the suppliers table and adds two lookups. The column list decides
 * what each save writes, with insert_only and update_only entries splitting columns between INSERT
 * and UPDATE. The by-id load, the lookup by corporate name and the code check each get their value
 * through sql_fill, which binds it to the PID placeholder.
 */
#include "entities/parties/inv_supplier.h"

#include "foundation/records/sql_safe.h"

// Columns are listed in enum order, from id at 1 to tax_inclusive_price at 20, and the audit
// columns are not selected.
#define QUERY_FOR_SINGLE_SUPPLIER_BY_ID                                                            \
    "select id, natural_key, location, address, email, fax, contact, corporate_name, home_phone, " \
    "office_phone, workshop_phone, mobile_phone, mobile_phone2, url, formas_pago, bank, "          \
    "bank_account, enable, note, tax_inclusive_price FROM suppliers where id = PID;"

#define QUERY_FOR_SINGLE_SUPPLIER_BY_CORPORATE_NAME                                                \
    "select id, natural_key, location, address, email, fax, contact, corporate_name, home_phone, " \
    "office_phone, workshop_phone, mobile_phone, mobile_phone2, url, formas_pago, bank, "          \
    "bank_account, enable, note, tax_inclusive_price FROM suppliers where corporate_name = PID;"

#define QUERY_FOR_UNIQUE_SUPPLIER "select count(id) from suppliers where natural_key = PID;"

// A failed save says which statement failed by the source file it comes from:
// the statement's values are bound, never part of its text.
#define SUPPLIER_SAVE_FAILED "3\nErr\n%s\n"

namespace {

// location has two entries under one enum value, and insert_only and update_only keep each to a
// single statement, so neither statement names the column twice.
const entity_column_s k_supplier_columns[] = {
    entity_text(supp_natural_key, "natural_key").insert_only(),
    entity_text(supp_location, "location", ENTITY_OPTIONAL).insert_only(),
    entity_text(supp_location, "location").update_only(),
    entity_text(supp_address, "address"),
    entity_text(supp_email, "email"),
    entity_text(supp_fax, "fax"),
    entity_text(supp_contact, "contact"),
    entity_text(supp_corporate_name, "corporate_name"),
    entity_text(supp_home_phone, "home_phone"),
    entity_text(supp_office_phone, "office_phone"),
    entity_text(supp_workshop_phone, "workshop_phone"),
    entity_text(supp_mobile_phone, "mobile_phone"),
    entity_text(supp_mobile_phone2, "mobile_phone2"),
    entity_text(supp_url, "url"),
    // Not taken from the record: a new supplier starts without payment terms.
    entity_text(0, "formas_pago").insert_only(),
    entity_bare(supp_bank, "bank", ENTITY_OPTIONAL),
    entity_text(supp_bank_account, "bank_account"),
    entity_bare(supp_flg_enable, "enable"),
    entity_text(supp_note, "note"),
    entity_bare(supp_flg_tax_inclusive_price, "tax_inclusive_price"),
    entity_created_by(),
    entity_created_at(),
    entity_updated_by(),
    entity_updated_at(),
};

// No delete statement is given, and the save's failure text is the format above.
const entity_descriptor_s k_supplier_descriptor = {
    .table = "suppliers",
    .num_items = supp_num_items,
    .columns = k_supplier_columns,
    .select_by_id = QUERY_FOR_SINGLE_SUPPLIER_BY_ID,
    .select_mode = invRS_QUERY_REPLACE,
    .delete_by_id = nullptr,
    .save_failed = SUPPLIER_SAVE_FAILED,
};

} // namespace

ENTITY_RECORD_DEFINE(inv_supplier, k_supplier_descriptor)

int inv_supplier_load(inv_supplier_t rec, const char *id) {
    return entity_load(rec, id);
}

int inv_supplier_save(inv_supplier_t rec, const char *user_id) {
    return entity_save(rec, user_id);
}

// A null record or name returns 0 with no query run.
int inv_supplier_find_by_corporate_name(inv_supplier_t rec, const char *corporate_name) {
    if (!rec || !corporate_name) return 0;
    return entity_load_sql(rec, sql_fill(QUERY_FOR_SINGLE_SUPPLIER_BY_CORPORATE_NAME,
                                         {{"PID", SQL_TEXT, corporate_name}}));
}

// Null input returns 0, as no match does, so the result cannot tell the two apart.
int inv_supplier_is_nk_duplicate(inv_supplier_t rec, const char *natural_key) {
    if (!rec || !natural_key) return 0;
    const auto sql = sql_fill(QUERY_FOR_UNIQUE_SUPPLIER, {{"PID", SQL_TEXT, natural_key}});
    // Any count above 0 is 1, so three suppliers sharing a code still give 1.
    return entity_query_count(rec->conn, sql) > 0 ? 1 : 0;
}
