/*
 * Checks and saves supplier records, and builds the supplier list and picker queries. Both queries
 * start from QUERY_FOR_PROVIDERS, add their own where part, then an optional search condition
 * filled by sql_fill, and run through run_query. When the search condition cannot be filled, the
 * function returns a null recordset without querying.
 */
#include "masterdata/supplier_rules.h"

#include <optional>

#include "entities/errors/inv_error_bean.h"
#include "foundation/records/record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"
#include "masterdata/master_data_labels.h"

// With the products join there can be one row per product, and distinct folds them into one row
// per supplier.
#define QUERY_FOR_PROVIDERS "select distinct supp.id, supp.corporate_name from suppliers supp"
#define QUERY_FOR_PROVIDERS_SEARCH                                                                 \
    "supp.corporate_name like PSEARCH1 or  supp.natural_key like PSEARCH2 or  CAST (supp.id AS "   \
    "VARCHAR) like PSEARCH3 "
#define QUERY_FOR_PROVIDERS_ORDER " order by supp.corporate_name ;"
#define QUERY_FOR_PROVIDERS_WITH_PRODUCTS                                                          \
    ", products prod where prod.supplier_id = supp.id and prod.consigned = "
#define QUERY_FOR_PROVIDERS_ENABLED_PRODUCTS " and supp.enable=1 and prod.enable=1"

namespace {

constexpr size_t k_supplier_code_length = 4;

// The search condition with its three patterns; nullopt without a search.
std::optional<std::string> search_condition(const char *search) {
    return sql_fill(QUERY_FOR_PROVIDERS_SEARCH, {{"PSEARCH1", SQL_LIKE_CONTAINS, search},
                                                 {"PSEARCH2", SQL_LIKE_CONTAINS, search},
                                                 {"PSEARCH3", SQL_LIKE_CONTAINS, search}});
}

recordset_t run_query(conn_t conn, const std::string &sql) {
    recordset_t rs = nullptr;
    return recordset_single_select(&rs, conn, sql.c_str(), nullptr, invRS_QUERY_CONCAT);
}

} // namespace

supplier_code_verdict supplier_code_check(inv_supplier_t rec, const std::string &code) {
    // The order matters: an empty code is reported apart from a wrong length, and the duplicate
    // lookup runs only for a code of the right length.
    if (code.empty()) return supplier_code_verdict::empty;
    if (code.size() != k_supplier_code_length) return supplier_code_verdict::invalid;
    if (inv_supplier_is_nk_duplicate(rec, code.c_str())) return supplier_code_verdict::duplicate;
    return supplier_code_verdict::valid;
}

supplier_form_fault supplier_form_check(const std::string &code, const std::string &name,
                                        bool is_new, const std::function<bool()> &code_is_free) {
    // code_is_free is called only for a new supplier whose code and name pass the other checks. A
    // taken code reports invalid_code, the same as a wrong length.
    if (code.empty()) return supplier_form_fault::empty_code;
    if (name.empty()) return supplier_form_fault::empty_name;
    if (text_char_count(code.c_str()) != static_cast<int>(k_supplier_code_length))
        return supplier_form_fault::invalid_code;
    if (is_new && !code_is_free()) return supplier_form_fault::invalid_code;
    return supplier_form_fault::none;
}

int supplier_save(inv_supplier_t rec, const char *user_id) {
    // Returns 1 on success. Otherwise it returns the helper's result, after the statement-failed
    // error is recorded with the not-saved label.
    if (inv_supplier_save(rec, user_id)) return 1;
    return inv_error_bean_set_data_helper(contrMaintenanceErrStatementFailed,
                                          LABEL_SUPPLIER_NOT_SAVED, nullptr);
}

recordset_t supplier_list_rows(conn_t conn, const char *search) {
    std::string sql = QUERY_FOR_PROVIDERS;
    // A null search lists every supplier, enabled or not.
    if (search != nullptr) {
        const auto condition = search_condition(search);
        if (!condition) return nullptr;
        sql += " where " + *condition;
    }
    return run_query(conn, sql + QUERY_FOR_PROVIDERS_ORDER);
}

recordset_t supplier_picker_rows(conn_t conn, inv_frm_suppliers_enum kind, const char *search) {
    std::string sql = QUERY_FOR_PROVIDERS;
    // invFRM_SUPPLIERS_ALL lists every enabled supplier. The other kinds join products and keep
    // suppliers that are enabled and have an enabled product whose consigned flag is 1 or 0,
    // depending on the kind.
    if (kind == invFRM_SUPPLIERS_ALL)
        sql += " where supp.enable=1";
    else
        sql += std::string(QUERY_FOR_PROVIDERS_WITH_PRODUCTS) +
               (kind == invFRM_SUPPLIERS_WITH_CONSIGNED_PRODUCTS ? "1" : "0") +
               QUERY_FOR_PROVIDERS_ENABLED_PRODUCTS;
    if (search != nullptr) {
        const auto condition = search_condition(search);
        if (!condition) return nullptr;
        // The parentheses keep the three ORed patterns together, so the earlier and-conditions
        // still apply to every match.
        sql += " and (" + *condition + ") ";
    }
    return run_query(conn, sql + QUERY_FOR_PROVIDERS_ORDER);
}
