#pragma once

// The rules of the supplier windows: the four-character supplier code, the
// order in which the supplier form is checked before a save, the save itself,
// and the queries of the supplier list and the supplier picker.

#include <functional>
#include <string>

#include "entities/parties/inv_supplier.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// Which suppliers the supplier picker lists: all enabled suppliers, or those
// with enabled consigned / not consigned products.
enum inv_frm_suppliers_enum {
    invFRM_SUPPLIERS_ALL,
    invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS,
    invFRM_SUPPLIERS_WITH_PRODUCTS,
};

// What a typed supplier code is worth.
enum class supplier_code_verdict {
    empty,     // nothing typed: nothing to say yet
    invalid,   // not exactly four bytes
    duplicate, // another supplier has it
    valid,
};

// The verdict on `code` (already in capitals) for the supplier `rec`, asking
// the database whether a supplier has that code.
supplier_code_verdict supplier_code_check(inv_supplier_t rec, const std::string &code);

// The first fault of the supplier form, in the order the form is checked.
enum class supplier_form_fault {
    none,
    empty_code,
    empty_name,
    invalid_code, // not four characters, or, for a new supplier, not free
};

// Checks the code, then the name, then the code's length, then -- for a new
// supplier only -- `code_is_free`, which is not called otherwise.
supplier_form_fault supplier_form_check(const std::string &code, const std::string &name,
                                        bool is_new, const std::function<bool()> &code_is_free);

// Saves the supplier with the user's id. 1 on success; 0 when nothing was
// saved, with the last-error record telling so.
int supplier_save(inv_supplier_t rec, const char *user_id);

// The supplier list's rows (id, corporate_name) by corporate name; with a
// search text only the suppliers whose corporate name, code or id contains
// it. Null when the query fails.
recordset_t supplier_list_rows(conn_t conn, const char *search);

// The supplier picker's rows (id, corporate_name) of enabled suppliers by
// corporate name, narrowed by `kind` and, with a search text, as the list is.
// Null when the query fails.
recordset_t supplier_picker_rows(conn_t conn, inv_frm_suppliers_enum kind, const char *search);
