/*
 * Fills and saves the receipt of a buying document, taking the business date from the settings
 * object in the global registry.
 */
#include "entities/buying/buying_receipt.h"

#include <cstdio>
#include <cstdlib>

#include "entities/record/entity_lines.h"
#include "foundation/records/sql_safe.h"
#include "foundation/registry/app_context.h"
#include "foundation/settings/bizcfg.h"

const char *buying_business_date() {
    bizcfg_t cfg = objects_get<&bizcfg_free>(get_global_app_objects());
    return cfg ? bizcfg_get_transaction_date_iso_dashes(cfg) : nullptr;
}

int buying_save_document_receipt(inv_receipt_t receipt, const buying_receipt_fill &fill,
                                 bool inserted, const char *user_id) {
    // The status is written on every save. The party, the type, the date and the document id are
    // written only after the document's insert, and only there is the receipt marked new so that
    // its save inserts it.
    INV_RECEIPT_SET_STATUS(receipt, fill.status);
    if (inserted) {
        INV_RECEIPT_SET_PERSON_ID(receipt, fill.person_id);
        INV_RECEIPT_SET_TYPE(receipt, fill.type);
        // When no settings are registered the date is null and is passed on as it is.
        INV_RECEIPT_SET_DATE(receipt, buying_business_date());
        INV_RECEIPT_SET_DOCUMENT_ID(receipt, fill.document_id);
        inv_receipt_set_new_instance(receipt);
    }
    return inv_receipt_save(receipt, user_id);
}
