#pragma once

// A customer: a person or firm the store sells to, with contact data, a debt
// limit and the current debt.
//
// The save writes the name, the enabled flag and each other contact column
// that is set (the birthday through the dialect's date literal, given as
// YYYY-MM-DD or as the eight digits YYYYMMDD); an unset one is left out, so an
// INSERT takes the default and an UPDATE keeps the stored value. The debt limit
// (max_debt) is written by updates only; the current debt and its date only by
// inv_customer_save_debt, which also adds the row of the debt ledger
// (entities/parties/inv_customer_debt_balance.h).

#include "entities/record/entity_record.h"

enum tbl_cust_e {
    cust_ai_id = 1,
    cust_name,
    cust_contact,
    cust_birthday,
    cust_address,
    cust_location,
    cust_tin,
    cust_fax,
    cust_home_phone,
    cust_office_phone,
    cust_workshop_phone,
    cust_mobile_phone,
    cust_mobile_phone2,
    cust_email,
    cust_email2,
    cust_facebook,
    cust_web,
    cust_max_debt,
    cust_current_debt,
    cust_current_debt_date,
    cust_note,
    cust_enable,
    cust_created_by,
    cust_created_at,
    cust_updated_by,
    cust_updated_at,
    cust_num_items
};

struct inv_customer_s : entity_record_s {
    double transient_previous_current_debt = 0; // the debt before the change being recorded
};
using inv_customer_t = inv_customer_s *;

ENTITY_RECORD_DECLARE(inv_customer);
int inv_customer_load(inv_customer_t rec, const char *id);
int inv_customer_save(inv_customer_t rec, const char *user_id);
// Deletes the customer's row (`user_id` is not used). 1 or 0.
int inv_customer_delete(inv_customer_t rec, const char *user_id);

// The debt before the change that the next inv_customer_save_debt records.
void inv_customer_set_transient_previous_current_debt(inv_customer_t rec, double debt);
double inv_customer_get_transient_previous_current_debt(inv_customer_t rec);

// Records a change of the customer's debt. The caller has loaded the customer,
// set the previous debt (above), written the new debt into current_debt as
// "%.2f" and, with `note_flag` non-zero, the new note. Updates current_debt,
// current_debt_date (now), updated_by and, with `note_flag`, the note; then
// inserts one ledger row: the customer, the receipt's id, the payment's id (for
// the types "1" and "2" only, when a payment is given), the previous debt
// ("%.2f"), the new debt and `type` (DB_LUT_CUSTOMER_DEBT_BALANCE_TYPE_...).
// `receipt` and `payment` are the receipt and payment records (inv_receipt_t,
// inv_payment_t); only their ids (column 1) are read. 1 when both statements
// succeeded; a failed customer update writes no ledger row. The caller's
// transaction makes the two one change.
int inv_customer_save_debt(inv_customer_t rec, const char *user_id, int note_flag,
                           const entity_record_s *receipt, const entity_record_s *payment,
                           const char *type);

#define INV_CUSTOMER_ID(r) ENTITY_VALUE(inv_customer, r, cust_ai_id)
#define INV_CUSTOMER_GET_ID(r) ENTITY_GET_VALUE(inv_customer, r, cust_ai_id)
#define INV_CUSTOMER_SET_ID(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_ai_id, v)
#define INV_CUSTOMER_NAME(r) ENTITY_VALUE(inv_customer, r, cust_name)
#define INV_CUSTOMER_GET_NAME(r) ENTITY_GET_VALUE(inv_customer, r, cust_name)
#define INV_CUSTOMER_SET_NAME(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_name, v)
#define INV_CUSTOMER_CONTACT(r) ENTITY_VALUE(inv_customer, r, cust_contact)
#define INV_CUSTOMER_GET_CONTACT(r) ENTITY_GET_VALUE(inv_customer, r, cust_contact)
#define INV_CUSTOMER_SET_CONTACT(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_contact, v)
#define INV_CUSTOMER_BIRTHDAY(r) ENTITY_VALUE(inv_customer, r, cust_birthday)
#define INV_CUSTOMER_GET_BIRTHDAY(r) ENTITY_GET_VALUE(inv_customer, r, cust_birthday)
#define INV_CUSTOMER_SET_BIRTHDAY(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_birthday, v)
#define INV_CUSTOMER_ADDRESS(r) ENTITY_VALUE(inv_customer, r, cust_address)
#define INV_CUSTOMER_GET_ADDRESS(r) ENTITY_GET_VALUE(inv_customer, r, cust_address)
#define INV_CUSTOMER_SET_ADDRESS(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_address, v)
#define INV_CUSTOMER_LOCATION(r) ENTITY_VALUE(inv_customer, r, cust_location)
#define INV_CUSTOMER_GET_LOCATION(r) ENTITY_GET_VALUE(inv_customer, r, cust_location)
#define INV_CUSTOMER_SET_LOCATION(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_location, v)
#define INV_CUSTOMER_TIN(r) ENTITY_VALUE(inv_customer, r, cust_tin)
#define INV_CUSTOMER_GET_TIN(r) ENTITY_GET_VALUE(inv_customer, r, cust_tin)
#define INV_CUSTOMER_SET_TIN(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_tin, v)
#define INV_CUSTOMER_FAX(r) ENTITY_VALUE(inv_customer, r, cust_fax)
#define INV_CUSTOMER_GET_FAX(r) ENTITY_GET_VALUE(inv_customer, r, cust_fax)
#define INV_CUSTOMER_SET_FAX(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_fax, v)
#define INV_CUSTOMER_HOME_PHONE(r) ENTITY_VALUE(inv_customer, r, cust_home_phone)
#define INV_CUSTOMER_GET_HOME_PHONE(r) ENTITY_GET_VALUE(inv_customer, r, cust_home_phone)
#define INV_CUSTOMER_SET_HOME_PHONE(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_home_phone, v)
#define INV_CUSTOMER_OFFICE_PHONE(r) ENTITY_VALUE(inv_customer, r, cust_office_phone)
#define INV_CUSTOMER_GET_OFFICE_PHONE(r) ENTITY_GET_VALUE(inv_customer, r, cust_office_phone)
#define INV_CUSTOMER_SET_OFFICE_PHONE(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_office_phone, v)
#define INV_CUSTOMER_WORKSHOP_PHONE(r) ENTITY_VALUE(inv_customer, r, cust_workshop_phone)
#define INV_CUSTOMER_GET_WORKSHOP_PHONE(r) ENTITY_GET_VALUE(inv_customer, r, cust_workshop_phone)
#define INV_CUSTOMER_SET_WORKSHOP_PHONE(r, v)                                                      \
    ENTITY_SET_VALUE(inv_customer, r, cust_workshop_phone, v)
#define INV_CUSTOMER_MOBILE_PHONE(r) ENTITY_VALUE(inv_customer, r, cust_mobile_phone)
#define INV_CUSTOMER_GET_MOBILE_PHONE(r) ENTITY_GET_VALUE(inv_customer, r, cust_mobile_phone)
#define INV_CUSTOMER_SET_MOBILE_PHONE(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_mobile_phone, v)
#define INV_CUSTOMER_MOBILE_PHONE2(r) ENTITY_VALUE(inv_customer, r, cust_mobile_phone2)
#define INV_CUSTOMER_GET_MOBILE_PHONE2(r) ENTITY_GET_VALUE(inv_customer, r, cust_mobile_phone2)
#define INV_CUSTOMER_SET_MOBILE_PHONE2(r, v)                                                       \
    ENTITY_SET_VALUE(inv_customer, r, cust_mobile_phone2, v)
#define INV_CUSTOMER_EMAIL(r) ENTITY_VALUE(inv_customer, r, cust_email)
#define INV_CUSTOMER_GET_EMAIL(r) ENTITY_GET_VALUE(inv_customer, r, cust_email)
#define INV_CUSTOMER_SET_EMAIL(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_email, v)
#define INV_CUSTOMER_EMAIL2(r) ENTITY_VALUE(inv_customer, r, cust_email2)
#define INV_CUSTOMER_GET_EMAIL2(r) ENTITY_GET_VALUE(inv_customer, r, cust_email2)
#define INV_CUSTOMER_SET_EMAIL2(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_email2, v)
#define INV_CUSTOMER_FACEBOOK(r) ENTITY_VALUE(inv_customer, r, cust_facebook)
#define INV_CUSTOMER_GET_FACEBOOK(r) ENTITY_GET_VALUE(inv_customer, r, cust_facebook)
#define INV_CUSTOMER_SET_FACEBOOK(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_facebook, v)
#define INV_CUSTOMER_WEB(r) ENTITY_VALUE(inv_customer, r, cust_web)
#define INV_CUSTOMER_GET_WEB(r) ENTITY_GET_VALUE(inv_customer, r, cust_web)
#define INV_CUSTOMER_SET_WEB(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_web, v)
#define INV_CUSTOMER_MAX_DEBT(r) ENTITY_VALUE(inv_customer, r, cust_max_debt)
#define INV_CUSTOMER_GET_MAX_DEBT(r) ENTITY_GET_VALUE(inv_customer, r, cust_max_debt)
#define INV_CUSTOMER_SET_MAX_DEBT(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_max_debt, v)
#define INV_CUSTOMER_CURRENT_DEBT(r) ENTITY_VALUE(inv_customer, r, cust_current_debt)
#define INV_CUSTOMER_GET_CURRENT_DEBT(r) ENTITY_GET_VALUE(inv_customer, r, cust_current_debt)
#define INV_CUSTOMER_SET_CURRENT_DEBT(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_current_debt, v)
#define INV_CUSTOMER_CURRENT_DEBT_DATE(r) ENTITY_VALUE(inv_customer, r, cust_current_debt_date)
#define INV_CUSTOMER_GET_CURRENT_DEBT_DATE(r)                                                      \
    ENTITY_GET_VALUE(inv_customer, r, cust_current_debt_date)
#define INV_CUSTOMER_SET_CURRENT_DEBT_DATE(r, v)                                                   \
    ENTITY_SET_VALUE(inv_customer, r, cust_current_debt_date, v)
#define INV_CUSTOMER_NOTE(r) ENTITY_VALUE(inv_customer, r, cust_note)
#define INV_CUSTOMER_GET_NOTE(r) ENTITY_GET_VALUE(inv_customer, r, cust_note)
#define INV_CUSTOMER_SET_NOTE(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_note, v)
#define INV_CUSTOMER_ENABLE(r) ENTITY_VALUE(inv_customer, r, cust_enable)
#define INV_CUSTOMER_GET_ENABLE(r) ENTITY_GET_VALUE(inv_customer, r, cust_enable)
#define INV_CUSTOMER_SET_ENABLE(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_enable, v)
#define INV_CUSTOMER_CREATED_BY(r) ENTITY_VALUE(inv_customer, r, cust_created_by)
#define INV_CUSTOMER_GET_CREATED_BY(r) ENTITY_GET_VALUE(inv_customer, r, cust_created_by)
#define INV_CUSTOMER_SET_CREATED_BY(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_created_by, v)
#define INV_CUSTOMER_CREATED_AT(r) ENTITY_VALUE(inv_customer, r, cust_created_at)
#define INV_CUSTOMER_GET_CREATED_AT(r) ENTITY_GET_VALUE(inv_customer, r, cust_created_at)
#define INV_CUSTOMER_SET_CREATED_AT(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_created_at, v)
#define INV_CUSTOMER_UPDATED_BY(r) ENTITY_VALUE(inv_customer, r, cust_updated_by)
#define INV_CUSTOMER_GET_UPDATED_BY(r) ENTITY_GET_VALUE(inv_customer, r, cust_updated_by)
#define INV_CUSTOMER_SET_UPDATED_BY(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_updated_by, v)
#define INV_CUSTOMER_UPDATED_AT(r) ENTITY_VALUE(inv_customer, r, cust_updated_at)
#define INV_CUSTOMER_GET_UPDATED_AT(r) ENTITY_GET_VALUE(inv_customer, r, cust_updated_at)
#define INV_CUSTOMER_SET_UPDATED_AT(r, v) ENTITY_SET_VALUE(inv_customer, r, cust_updated_at, v)
