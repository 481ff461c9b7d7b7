#pragma once

// A supplier: a firm the business buys from or takes goods on consignment
// from, with its code (natural key), registered name, addresses, telephones,
// bank data and two flags. The accessor macros carry the Spanish names the
// supplier window uses.
//
// The code is fixed once inserted: an UPDATE never writes natural_key. The
// payment terms (formas_pago) are inserted as '' and never written again. The
// location and the bank are left out of the INSERT while unset; an UPDATE
// writes the location ('' when unset) and the bank only when set. The audit
// columns are written by the save and not loaded.

#include "entities/record/entity_record.h"

enum tbl_supplier_e {
    supp_ai_id = 1,
    supp_natural_key,
    supp_location,
    supp_address,
    supp_email,
    supp_fax,
    supp_contact,
    supp_corporate_name,
    supp_home_phone,
    supp_office_phone,
    supp_workshop_phone,
    supp_mobile_phone,
    supp_mobile_phone2,
    supp_url,
    supp_formas_pago,
    supp_bank,
    supp_bank_account,
    supp_flg_enable,
    supp_note,
    supp_flg_tax_inclusive_price,
    supp_num_items
};

struct inv_supplier_s : entity_record_s {};
using inv_supplier_t = inv_supplier_s *;

#define INV_SUPPLIER(h) ((inv_supplier_t)(h))

ENTITY_RECORD_DECLARE(inv_supplier);
int inv_supplier_load(inv_supplier_t rec, const char *id);
int inv_supplier_save(inv_supplier_t rec, const char *user_id);

// Loads the supplier whose corporate_name is exactly `corporate_name` (the
// first row); 1 when found. Without a row the record is left without values.
int inv_supplier_find_by_corporate_name(inv_supplier_t rec, const char *corporate_name);
// 1 when a supplier with the code `natural_key` exists (the record's own row
// included); 0 otherwise or when the query fails.
int inv_supplier_is_nk_duplicate(inv_supplier_t rec, const char *natural_key);

#define INV_SUPPLIER_CODIGO(r) ENTITY_VALUE(inv_supplier, r, supp_ai_id)
#define INV_SUPPLIER_GET_CODIGO(r) ENTITY_GET_VALUE(inv_supplier, r, supp_ai_id)
#define INV_SUPPLIER_NATURAL_KEY(r) ENTITY_VALUE(inv_supplier, r, supp_natural_key)
#define INV_SUPPLIER_GET_NATURAL_KEY(r) ENTITY_GET_VALUE(inv_supplier, r, supp_natural_key)
#define INV_SUPPLIER_SET_NATURAL_KEY(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_natural_key, v)
#define INV_SUPPLIER_UBICACION(r) ENTITY_VALUE(inv_supplier, r, supp_location)
#define INV_SUPPLIER_GET_UBICACION(r) ENTITY_GET_VALUE(inv_supplier, r, supp_location)
#define INV_SUPPLIER_SET_UBICACION(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_location, v)
#define INV_SUPPLIER_DIRECCION(r) ENTITY_VALUE(inv_supplier, r, supp_address)
#define INV_SUPPLIER_GET_DIRECCION(r) ENTITY_GET_VALUE(inv_supplier, r, supp_address)
#define INV_SUPPLIER_SET_DIRECCION(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_address, v)
#define INV_SUPPLIER_EMAIL(r) ENTITY_VALUE(inv_supplier, r, supp_email)
#define INV_SUPPLIER_GET_EMAIL(r) ENTITY_GET_VALUE(inv_supplier, r, supp_email)
#define INV_SUPPLIER_SET_EMAIL(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_email, v)
#define INV_SUPPLIER_FAX(r) ENTITY_VALUE(inv_supplier, r, supp_fax)
#define INV_SUPPLIER_GET_FAX(r) ENTITY_GET_VALUE(inv_supplier, r, supp_fax)
#define INV_SUPPLIER_SET_FAX(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_fax, v)
#define INV_SUPPLIER_CONTACTO(r) ENTITY_VALUE(inv_supplier, r, supp_contact)
#define INV_SUPPLIER_GET_CONTACTO(r) ENTITY_GET_VALUE(inv_supplier, r, supp_contact)
#define INV_SUPPLIER_SET_CONTACTO(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_contact, v)
#define INV_SUPPLIER_RAZON_SOCIAL(r) ENTITY_VALUE(inv_supplier, r, supp_corporate_name)
#define INV_SUPPLIER_GET_RAZON_SOCIAL(r) ENTITY_GET_VALUE(inv_supplier, r, supp_corporate_name)
#define INV_SUPPLIER_SET_RAZON_SOCIAL(r, v)                                                        \
    ENTITY_SET_VALUE(inv_supplier, r, supp_corporate_name, v)
#define INV_SUPPLIER_TLF_CASA(r) ENTITY_VALUE(inv_supplier, r, supp_home_phone)
#define INV_SUPPLIER_GET_TLF_CASA(r) ENTITY_GET_VALUE(inv_supplier, r, supp_home_phone)
#define INV_SUPPLIER_SET_TLF_CASA(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_home_phone, v)
#define INV_SUPPLIER_TLF_OFICINA(r) ENTITY_VALUE(inv_supplier, r, supp_office_phone)
#define INV_SUPPLIER_GET_TLF_OFICINA(r) ENTITY_GET_VALUE(inv_supplier, r, supp_office_phone)
#define INV_SUPPLIER_SET_TLF_OFICINA(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_office_phone, v)
#define INV_SUPPLIER_TLF_TALLER(r) ENTITY_VALUE(inv_supplier, r, supp_workshop_phone)
#define INV_SUPPLIER_GET_TLF_TALLER(r) ENTITY_GET_VALUE(inv_supplier, r, supp_workshop_phone)
#define INV_SUPPLIER_SET_TLF_TALLER(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_workshop_phone, v)
#define INV_SUPPLIER_TLF_MOVIL(r) ENTITY_VALUE(inv_supplier, r, supp_mobile_phone)
#define INV_SUPPLIER_GET_TLF_MOVIL(r) ENTITY_GET_VALUE(inv_supplier, r, supp_mobile_phone)
#define INV_SUPPLIER_SET_TLF_MOVIL(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_mobile_phone, v)
#define INV_SUPPLIER_TLF_MOVIL2(r) ENTITY_VALUE(inv_supplier, r, supp_mobile_phone2)
#define INV_SUPPLIER_GET_TLF_MOVIL2(r) ENTITY_GET_VALUE(inv_supplier, r, supp_mobile_phone2)
#define INV_SUPPLIER_SET_TLF_MOVIL2(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_mobile_phone2, v)
#define INV_SUPPLIER_URL(r) ENTITY_VALUE(inv_supplier, r, supp_url)
#define INV_SUPPLIER_GET_URL(r) ENTITY_GET_VALUE(inv_supplier, r, supp_url)
#define INV_SUPPLIER_SET_URL(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_url, v)
#define INV_SUPPLIER_BANCO(r) ENTITY_VALUE(inv_supplier, r, supp_bank)
#define INV_SUPPLIER_GET_BANCO(r) ENTITY_GET_VALUE(inv_supplier, r, supp_bank)
#define INV_SUPPLIER_SET_BANCO(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_bank, v)
#define INV_SUPPLIER_NRO_CUENTA(r) ENTITY_VALUE(inv_supplier, r, supp_bank_account)
#define INV_SUPPLIER_GET_NRO_CUENTA(r) ENTITY_GET_VALUE(inv_supplier, r, supp_bank_account)
#define INV_SUPPLIER_SET_NRO_CUENTA(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_bank_account, v)
#define INV_SUPPLIER_HABILITADO(r) ENTITY_VALUE(inv_supplier, r, supp_flg_enable)
#define INV_SUPPLIER_GET_HABILITADO(r) ENTITY_GET_VALUE(inv_supplier, r, supp_flg_enable)
#define INV_SUPPLIER_SET_HABILITADO(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_flg_enable, v)
#define INV_SUPPLIER_NOTA(r) ENTITY_VALUE(inv_supplier, r, supp_note)
#define INV_SUPPLIER_GET_NOTA(r) ENTITY_GET_VALUE(inv_supplier, r, supp_note)
#define INV_SUPPLIER_SET_NOTA(r, v) ENTITY_SET_VALUE(inv_supplier, r, supp_note, v)
#define INV_SUPPLIER_TAX_INCLUSIVE_PRICE(r)                                                        \
    ENTITY_VALUE(inv_supplier, r, supp_flg_tax_inclusive_price)
#define INV_SUPPLIER_GET_TAX_INCLUSIVE_PRICE(r)                                                    \
    ENTITY_GET_VALUE(inv_supplier, r, supp_flg_tax_inclusive_price)
#define INV_SUPPLIER_SET_TAX_INCLUSIVE_PRICE(r, v)                                                 \
    ENTITY_SET_VALUE(inv_supplier, r, supp_flg_tax_inclusive_price, v)
