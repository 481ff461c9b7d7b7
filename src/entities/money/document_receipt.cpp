/*
 * Looks up the id of a document's receipt of one type with a filled-in query, then loads that
 * receipt into a slot the caller owns. A missing receipt row is reported on stderr.
 */
#include "entities/money/document_receipt.h"

#include <cstdio>
#include <cstdlib>

#include "entities/record/entity_lines.h"
#include "foundation/records/sql_safe.h"

int load_document_receipt_of_type(entity_record_s *doc, const char *query,
                                  const char *type_placeholder, const char *type,
                                  inv_receipt_t &slot, const char *not_found) {
    if (!doc) return 0;
    const auto sql = sql_fill(query, {{type_placeholder, SQL_TRUSTED, type},
                                      {"DOC_ID", SQL_INTEGER, entity_get_data(doc, 1)}});
    char *out[2] = {nullptr, nullptr};
    if (!sql || !stmt_execute_query(sql->c_str(), doc->conn, 2, out)) return 0;
    if (!out[1]) {
        std::fputs(not_found, stderr);
        return 0;
    }
    inv_receipt_t receipt = inv_receipt_alloc(doc->conn);
    // The slot takes the new receipt, which may be null, before the load is tried. A failed load
    // therefore still replaces what the slot held.
    entity_attach_owned(slot, receipt, inv_receipt_free);
    const int loaded = receipt ? inv_receipt_load(receipt, out[1]) : 0;
    // The id text is released only after the load has read it.
    std::free(out[1]);
    return loaded;
}
