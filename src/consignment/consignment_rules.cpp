/*
 * Builds the SQL used by the consignment windows from fixed templates whose placeholders sql_fill
 * fills, and turns consignment records into in-memory record sets and entity objects. Every query
 * builder returns nullopt when a value cannot be filled, so callers skip the select. A settlement
 * draft goes through pair_draft_with_consigned_rows, which stamps each draft line with its
 * consigned row's data, and then prepare_issue_draft_recordset, which lists the settled lines and
 * sets the draft total. A return is built from the return query's rows by build_consigned_return.
 * Amounts are computed as whole cents and formatted back to text.
 */
#include "consignment/consignment_rules.h"

#include <cstdlib>

#include "entities/buying/inv_debit_note.h"
#include "entities/consignment/inv_consigning_line.h"
#include "entities/errors/inv_errno.h"
#include "entities/money/inv_payment.h"
#include "entities/money/money_cents.h"
#include "foundation/records/field.h"
#include "foundation/records/record.h"
#include "foundation/records/sql_safe.h"

// The product of a consigned line described as subcategory/colour/size/name.
#define CONSIGNED_DESCRIPTION                                                                      \
    "subcat.short_name || '/' || color.desc1  || '/' || size.desc1  || '/' || prod.name"
// A consigned line is open while its consigned quantity exceeds billed plus returned. For example,
// 10 consigned with 3 billed and 2 returned is open with 5 pending, while 10 with 6 and 4 is
// closed. Only lines of the supplier's documents with status 'C' in the store are joined, and
// subcat is matched by codes cast to integers.
#define CONSIGNED_OPEN_LINES_FROM                                                                  \
    " From consigning_documents doc Inner Join consigning_document_line_items con_doc_line On "    \
    "doc.id = con_doc_line.consigning_document_id Inner Join store_product_details spd On "        \
    "con_doc_line.store_product_detail_id = spd.id Inner Join  products prod On spd.product_id "   \
    "= prod.id Inner Join colors color On prod.color_id = color.id Inner Join sizes size On "      \
    "prod.size_id = size.id, biz_lines subcat Where doc.supplier_id = PSUPPLIERID AND "            \
    "doc.status = 'C' AND con_doc_line.consigning_quantity > (con_doc_line.billed_quantity + "     \
    "con_doc_line.returned_quantity)  AND spd.store_id =PSTOREID  AND prod.category_id = CAST "    \
    "(subcat.line_code AS INTEGER) AND prod.subcategory_id = CAST (subcat.subline_code AS "        \
    "INTEGER) "

// Blc is billed plus returned, that is, what is already settled, not what is still pending.
#define QUERY_CONSIGNED_ITEMS                                                                      \
    "Select doc.date as date, doc.id as doc, con_doc_line.id as line, " CONSIGNED_DESCRIPTION      \
    " as desc, con_doc_line.consigning_value as ConValue, con_doc_line.consigning_quantity as "    \
    "Qty, (con_doc_line.billed_quantity + con_doc_line.returned_quantity) as Blc, "                \
    "con_doc_line.store_product_detail_id as hspd, prod.id as hpro, con_doc_line.consigning_cost " \
    "as hcost, con_doc_line.derived_vat_payable as huvat, prod.natural_key as "                    \
    "hnk " CONSIGNED_OPEN_LINES_FROM " order by 1,2,3 asc;"

// ConVal is the unit cost plus VAT printed with two decimals, and Ret is what is still pending;
// for example, 10 consigned with 6 settled gives 4. PSUBSET limits the rows to the chosen line
// ids.
#define QUERY_RETURN_ITEMS                                                                         \
    "Select doc.date as date, doc.id as doc, con_doc_line.id as line, " CONSIGNED_DESCRIPTION      \
    " as desc, printf('%.2f', con_doc_line.consigning_cost+con_doc_line.derived_vat_payable) "     \
    "as ConVal, "                                                                                  \
    "con_doc_line.consigning_quantity as Qty, (con_doc_line.billed_quantity + "                    \
    "con_doc_line.returned_quantity) as Blc, (con_doc_line.consigning_quantity - "                 \
    "(con_doc_line.billed_quantity + con_doc_line.returned_quantity)) as Ret, "                    \
    "con_doc_line.store_product_detail_id as hspd, prod.id as hpro, con_doc_line.consigning_cost " \
    "as hcost, con_doc_line.derived_vat_payable as huvat " CONSIGNED_OPEN_LINES_FROM               \
    " and con_doc_line.id in (PSUBSET) order by doc.date asc;"

// Selects the store products that still have open consigned lines of the supplier; PSUPPLIER2 gets
// the same supplier id as PSUPPLIERID.
#define SUBQUERY_STORE_PRODUCTS_WITH_OPEN_LINES                                                    \
    "Select spd.id  From consigning_documents doc Inner Join consigning_document_line_items "      \
    "con_doc_line On doc.id = con_doc_line.consigning_document_id Inner Join "                     \
    "store_product_details spd On con_doc_line.store_product_detail_id = spd.id  Where "           \
    "doc.supplier_id = PSUPPLIER2 AND doc.status = 'C' AND con_doc_line.consigning_quantity > "    \
    "(con_doc_line.billed_quantity + con_doc_line.returned_quantity)  AND spd.store_id =PSTOREID "

// The units of a sale line less those customers returned on credit notes.
#define RETURNED_ON_CREDIT_NOTES                                                                   \
    "(Select Sum(cn_line.product_quantity) As qty From credit_note_line_items cn_line Where "      \
    "sale_line.id = cn_line.sale_document_line_id Group By cn_line.sale_document_line_id Having "  \
    "Sum(cn_line.product_quantity) > 0)"
// Lists the supplier's sale lines of 'C' sales up to P_DATE_TO_ whose products still have open
// consigned lines and that no row of sale_docli_consigned_operli references yet (line2 stays
// null). The quantity is net of credit-note returns: 5 sold with 2 returned gives 3, and with no
// credit note the subquery is null and the full 5 is kept.
#define QUERY_CONSIGNED_SOLD_ITEMS                                                                 \
    "Select  sale.id as doc, sale_line.id as line, spd.id as spd, sale.date as "                   \
    "date, " CONSIGNED_DESCRIPTION                                                                 \
    " as desc, (sale_line.product_quantity - Case When " RETURNED_ON_CREDIT_NOTES                  \
    " IS Null Then 0 Else " RETURNED_ON_CREDIT_NOTES                                               \
    " End ) as saled_qty From sale_document_line_items sale_line Left Outer Join "                 \
    "sale_docli_consigned_operli line2 On sale_line.id = line2.sale_document_line_id Inner Join "  \
    "store_product_details spd On sale_line.store_product_detail_id = spd.id Inner Join "          \
    "products prod On spd.product_id = prod.id Inner Join suppliers supp On prod.supplier_id = "   \
    "supp.id Inner Join sale_documents sale On  sale_line.sale_document_id = sale.id Inner Join "  \
    "sizes size On prod.size_id = size.id Inner Join colors color On prod.color_id = color.id, "   \
    "biz_lines subcat Where line2.id Is NULL AND supp.id = PSUPPLIERID AND sale.status = 'C' AND " \
    "DATE (sale.date) <= DATE (P_DATE_TO_) AND prod.category_id = CAST (subcat.line_code AS "      \
    "INTEGER) AND prod.subcategory_id = CAST (subcat.subline_code AS INTEGER) AND spd.id in "      \
    "( " SUBQUERY_STORE_PRODUCTS_WITH_OPEN_LINES ")"

// Only debit notes flagged consigned for the supplier and meeting DEBIT_NOTE_UNUSED are listed,
// ordered by id.
#define QUERY_CONSIGNED_DEBIT_NOTES_WITHOUT_ISSUES                                                 \
    "Select date, id, credit_note_source_document_id, derived_total From debit_notes dn Where "    \
    "consigned=1 and supplier_id = PSUPPLIERID and " DEBIT_NOTE_UNUSED " order by id;"

// Sums the pending units of open lines per product natural key; for example, two open lines of one
// key pending 3 and 4 give a single row with 7.
#define QUERY_OPEN_FAMILIES                                                                        \
    "Select prod.natural_key, SUM (con_doc_line.consigning_quantity - "                            \
    "(con_doc_line.billed_quantity + con_doc_line.returned_quantity)) Qty From "                   \
    "consigning_documents doc, consigning_document_line_items con_doc_line, "                      \
    "store_product_details spd, products prod Where doc.supplier_id = PSUPPLIERID AND doc.status " \
    "= 'C' AND doc.id = con_doc_line.consigning_document_id AND con_doc_line.consigning_quantity " \
    "> (con_doc_line.billed_quantity + con_doc_line.returned_quantity) AND "                       \
    "con_doc_line.store_product_detail_id = spd.id AND spd.store_id = PSTOREID AND "               \
    "spd.product_id = prod.id Group By 1 Order By 1 asc;"

// Groups the chosen operation lines by product and document. GroupVal sums cost plus VAT times the
// operated quantity: lines of 2 and 3 units at 10.00 plus 1.20 give 56.00.
#define QUERY_CONSOLIDATED_CONSIGNED_OPERATION                                                     \
    "Select date(doc.date) as date, doc.id as doc, prod.natural_key as nk, " CONSIGNED_DESCRIPTION \
    " as SingleDesc, printf('%.2f', sum((line.consigning_cost + "                                  \
    "line.consigning_vat_payable)*line.operated_quantity)) as GroupVal, "                          \
    "sum(line.operated_quantity) as GroupQty From consigned_operations "                           \
    "doc "                                                                                         \
    "Inner Join consigned_operation_line_items line On doc.id = line.consigned_operation_id "      \
    "Inner Join store_product_details spd On line.store_product_detail_id = spd.id Inner Join "    \
    "products prod On spd.product_id = prod.id Inner Join colors color On prod.color_id = "        \
    "color.id Inner Join sizes size ON prod.size_id = size.id, biz_lines subcat Where "            \
    "doc.supplier_id = PSUPPLIERID AND doc.status = 'C' AND spd.store_id =PSTOREID AND "           \
    "prod.category_id = CAST (subcat.line_code AS INTEGER) AND prod.subcategory_id = CAST "        \
    "(subcat.subline_code AS INTEGER) and line.id in (PSUBSET) group by prod.natural_key, "        \
    "date(doc.date), doc.id, subcat.short_name, color.desc1, size.desc1, prod.name;"

// Lists the debit notes whose target document is the given settlement.
#define QUERY_ISSUED_DEBIT_NOTES                                                                   \
    "Select date, id, credit_note_source_document_id, derived_total From debit_notes dn Where "    \
    "consigned_operation_target_document_id = PISSUEID"

// Both document selects return supplier key, id, status, type and date in the same order, so they
// can be joined by union; fill-ups carry the constant type 'F'.
#define QUERY_FILL_UPS                                                                             \
    "select distinct supp.natural_key as supp, cd.id as id, cd.status as status, 'F' as type, "    \
    "DATE (cd.date) as date from consigning_documents cd, suppliers supp "
// These tables are added only when there is search text. Their join conditions live in the search
// condition, so the where part never refers to them.
#define QUERY_FILL_UPS_SEARCH_TABLES ", consigning_document_line_items cdli, products p "
#define QUERY_FILL_UPS_WHERE                                                                       \
    " where DATE (cd.date) >= DATE (PDATE_FROM) and DATE (cd.date) <= DATE (P_DATE_TO_)  and "     \
    "cd.supplier_id = supp.id "
// All seven PS placeholders receive the same text. A match in any of these columns keeps the
// document, and distinct removes the repeats that several matching lines would produce.
#define QUERY_FILL_UPS_SEARCH                                                                      \
    " and cd.id = cdli.consigning_document_id and cdli.product_id = p.id and ( CAST (cd.id AS "    \
    "VARCHAR) like PS1 or cdli.product_name like PS2 or p.natural_key like PS3 or p.name like "    \
    "PS4 or supp.corporate_name like PS5 or supp.natural_key like PS6 or CAST (p.id AS VARCHAR) "  \
    "like PS7)"

#define QUERY_CONSIGNED_OPERATIONS                                                                 \
    "select distinct supp.natural_key as supp, co.id as id, co.status as status, co.type as "      \
    "type, DATE (co.date) as date from consigned_operations co, suppliers supp "
#define QUERY_CONSIGNED_OPERATIONS_SEARCH_TABLES                                                   \
    ", consigned_operation_line_items coli, products p "
// PCO_TYPE receives one of the fixed quoted lists built in prepare_consignment_documents_query.
#define QUERY_CONSIGNED_OPERATIONS_WHERE                                                           \
    " where DATE (co.date) >= DATE (PDATE_FROM) and DATE (co.date) <= DATE (P_DATE_TO_)  and "     \
    "co.type in (PCO_TYPE) and co.supplier_id = supp.id "
#define QUERY_CONSIGNED_OPERATIONS_SEARCH                                                          \
    " and co.id = coli.consigned_operation_id and coli.product_id = p.id and ( CAST (co.id AS "    \
    "VARCHAR) like PS1 or coli.product_name like PS2 or p.natural_key like PS3 or p.name like "    \
    "PS4 or supp.natural_key like PS5 or supp.corporate_name like PS6 or CAST (p.id AS VARCHAR) "  \
    "like PS7)"

// Both line queries return Name and then Qty, so the details grid has the same two columns for
// either kind.
#define QUERY_FILL_UP_LINES                                                                        \
    "select product_name as Name, consigning_quantity as Qty from "                                \
    "consigning_document_line_items where consigning_document_id = PID;"
#define QUERY_CONSIGNED_OPERATION_LINES                                                            \
    "select product_name as Name , operated_quantity as Qty from consigned_operation_line_items "  \
    "where consigned_operation_id = PID;"

namespace {

// Columns of the consigned-items query.
enum consigned_items_column {
    // Numbered from 1 to follow QUERY_CONSIGNED_ITEMS's select list in the positions
    // record_column_value reads.
    items_date = 1,
    items_doc,
    items_line,
    items_desc,
    items_value,
    items_quantity,
    items_balance,
};

// Columns of the return query.
enum return_items_column {
    // Only the return query's columns that are read here are named; the numbers follow its select
    // list starting from date at 1.
    ret_line = 3,
    ret_desc = 4,
    ret_quantity = 6,
    ret_balance = 7,
    ret_returning = 8,
    ret_spd = 9,
    ret_product = 10,
    ret_cost = 11,
    ret_vat = 12,
};

// Missing or non-integer text counts as 0, so a bad value never stops a loop; for example, "12"
// gives 12 and null gives 0.
int int_of(const char *text) {
    return text && sql_is_integer(text) ? std::atoi(text) : 0;
}

// Null becomes an empty string, so results can be compared and concatenated.
std::string text_of(const char *text) {
    return text ? text : "";
}

// The ids joined by "," once every one is an integer; nullopt otherwise or
// when there is none.
std::optional<std::string> id_list(const std::vector<std::string> &ids) {
    // For example, {"4", "7"} gives "4,7", while {"4", "x"} and {} give nullopt. Checking each id
    // is what lets callers fill the list as SQL_TRUSTED into an IN clause.
    std::string joined;
    for (const std::string &id : ids) {
        if (!sql_is_integer(id.c_str())) return std::nullopt;
        if (!joined.empty()) joined += ",";
        joined += id;
    }
    if (joined.empty()) return std::nullopt;
    return joined;
}

// A record set in memory under `names`, each column text.
recordset_t named_recordset(const std::vector<const char *> &names) {
    // Every column is RS_CHAR, so numbers and amounts are stored as formatted text. If any
    // allocation or insert fails, everything made so far is released and null is returned.
    recordset_t rs = recordset_alloc();
    fields_t fields = fields_alloc();
    if (!rs || !fields) {
        recordset_free(rs);
        fields_free(fields);
        return nullptr;
    }
    for (const char *name : names)
        if (!fields_insert(fields, field_alloc(name, RS_CHAR, 0))) {
            fields_free(fields);
            recordset_free(rs);
            return nullptr;
        }
    recordset_set_fields(rs, fields);
    return rs;
}

// Frees the row and returns false when it cannot be completed or inserted; the set keeps the rows
// it already has.
bool append_row(recordset_t rs, const std::vector<std::string> &values) {
    record_t row = record_alloc();
    if (!row) return false;
    for (const std::string &value : values)
        if (!record_insert(row, column_alloc(value.c_str()))) {
            record_free(row);
            return false;
        }
    if (recordset_insert(rs, row)) return true;
    record_free(row);
    return false;
}

// Unit price in cents is cost plus VAT payable; for example, 1000 and 120 cents give 1120.
long long unit_cents(inv_consigned_line_t line) {
    return money_cents_or_zero(INV_CONSIGNED_LINE_CONSIGNING_COST(line)) +
           money_cents_or_zero(INV_CONSIGNED_LINE_CONSIGNING_VAT_PAYABLE(line));
}

// Every PS placeholder gets the search as a contains pattern. An unfillable template gives empty
// text, which documents_select treats as a failure.
std::string search_placeholders_filled(const char *templ, const char *search) {
    std::vector<sql_placeholder> placeholders;
    static const char *const names[] = {"PS1", "PS2", "PS3", "PS4", "PS5", "PS6", "PS7"};
    for (const char *name : names)
        placeholders.push_back({name, SQL_LIKE_CONTAINS, search});
    return sql_fill(templ, placeholders).value_or("");
}

std::optional<std::string> documents_select(const char *select, const char *search_tables,
                                            const char *where, const char *search_condition,
                                            const std::vector<sql_placeholder> &values,
                                            const char *search) {
    // The select, search tables, where and search condition are appended in that order, so the
    // search tables extend the FROM list and the condition extends the WHERE. Without a search,
    // only the select and the where are used.
    std::string sql = select;
    if (search) sql += search_tables;
    const auto filled_where = sql_fill(where, values);
    if (!filled_where) return std::nullopt;
    sql += *filled_where;
    if (search) {
        const std::string condition = search_placeholders_filled(search_condition, search);
        if (condition.empty()) return std::nullopt;
        sql += condition;
    }
    return sql;
}

} // namespace

std::optional<std::string> prepare_consigned_items_query(const char *supplier_id,
                                                         const char *store_id) {
    return sql_fill(QUERY_CONSIGNED_ITEMS, {{"PSUPPLIERID", SQL_INTEGER, supplier_id},
                                            {"PSTOREID", SQL_INTEGER, store_id}});
}

std::optional<std::string> prepare_consigned_sold_items_query(const char *supplier_id,
                                                              const char *store_id,
                                                              const char *date_to,
                                                              bool by_sale_date) {
    // The supplier id fills both the outer query and the store-product subquery.
    auto sql = sql_fill(QUERY_CONSIGNED_SOLD_ITEMS, {{"PSUPPLIERID", SQL_INTEGER, supplier_id},
                                                     {"PSUPPLIER2", SQL_INTEGER, supplier_id},
                                                     {"PSTOREID", SQL_INTEGER, store_id},
                                                     {"P_DATE_TO_", SQL_TEXT, date_to}});
    // The ordering is added only after a successful fill: by_sale_date sorts by column 4 (date),
    // otherwise by store product (3) and then date.
    if (!sql || !date_to) return std::nullopt;
    *sql += by_sale_date ? " order by 4;" : " order by 3, 4;";
    return sql;
}

std::optional<std::string>
prepare_consigned_debit_notes_without_issues_query(const char *supplier_id) {
    return sql_fill(QUERY_CONSIGNED_DEBIT_NOTES_WITHOUT_ISSUES,
                    {{"PSUPPLIERID", SQL_INTEGER, supplier_id}});
}

std::optional<std::string> prepare_open_families_query(const char *supplier_id,
                                                       const char *store_id) {
    return sql_fill(QUERY_OPEN_FAMILIES, {{"PSUPPLIERID", SQL_INTEGER, supplier_id},
                                          {"PSTOREID", SQL_INTEGER, store_id}});
}

std::optional<std::string> prepare_return_items_query(const char *supplier_id, const char *store_id,
                                                      const std::vector<std::string> &line_ids) {
    // An empty or non-integer id list gives nullopt before any filling.
    const auto subset = id_list(line_ids);
    if (!subset) return std::nullopt;
    return sql_fill(QUERY_RETURN_ITEMS, {{"PSUPPLIERID", SQL_INTEGER, supplier_id},
                                         {"PSTOREID", SQL_INTEGER, store_id},
                                         {"PSUBSET", SQL_TRUSTED, subset->c_str()}});
}

// Walks the consigned-items rows and the draft's lines together. The lines must be in the rows'
// order, since only the current line is compared with each row. A matching row records the line's
// operated quantity, stamps the line with the row's date, document, quantity and balance, and
// moves to the next line; any other row records 0. For example, rows L1, L2, L3 with draft lines
// L1 (2) and L3 (1) give {2, 0, 1}.
std::vector<int> pair_draft_with_consigned_rows(recordset_t rows, inv_consigned_t draft) {
    std::vector<int> settled;
    const int lines = inv_consigned_get_lines_count(draft);
    int position = 1;
    int consigned = 0;
    inv_consigned_line_t target =
        lines > 0 ? inv_consigned_get_line_by_position(draft, 1) : nullptr;
    for (record_t row = recordset_first(rows); row; row = recordset_movenext(rows)) {
        const int quantity = int_of(record_column_value(row, items_quantity));
        const int balance = int_of(record_column_value(row, items_balance));
        // Every row adds its pending units to the total, matched or not; for example, rows 10/4
        // and 5/5 add 6 and 0.
        consigned += quantity - balance;
        const std::string line_id = text_of(record_column_value(row, items_line));
        if (!target || line_id != text_of(INV_CONSIGNED_LINE_CONSIGNING_DOCUMENT_LINE_ID(target))) {
            settled.push_back(0);
            continue;
        }
        settled.push_back(int_of(INV_CONSIGNED_LINE_OPERATED_QUANTITY(target)));
        inv_consigned_line_set_transient_consigning_date_str(target,
                                                             record_column_value(row, items_date));
        inv_consigned_line_set_transient_consigning_document_id(
            target, int_of(record_column_value(row, items_doc)));
        inv_consigned_line_set_transient_consigning_quantity(target, quantity);
        inv_consigned_line_set_transient_consigning_balance(target, balance);
        // After the last draft line, target becomes null and every later row records 0.
        target = position < lines ? inv_consigned_get_line_by_position(draft, ++position) : nullptr;
    }
    inv_consigned_set_transient_total_consigned_items(draft, consigned);
    return settled;
}

// Lists only draft lines with a positive operated quantity, in draft order. The value column is
// the unit cost alone, and amount is the operated quantity times cost plus VAT. Pendant is what
// stays open after this settlement: 10 consigned, 4 settled before and 3 now gives 3. The sum of
// the amounts becomes the draft's derived total, which settlement_exceeds_debit_notes compares.
recordset_t prepare_issue_draft_recordset(inv_consigned_t draft) {
    recordset_t rs = named_recordset(
        {"Date", "Doc", "line", "name", "value", "amount", "CQty", "Acc", "Pendant", "soldQty"});
    if (!rs) return nullptr;
    long long total = 0;
    const int lines = inv_consigned_get_lines_count(draft);
    for (int pos = 1; pos <= lines; ++pos) {
        inv_consigned_line_t line = inv_consigned_get_line_by_position(draft, pos);
        const int operated = int_of(INV_CONSIGNED_LINE_OPERATED_QUANTITY(line));
        if (operated <= 0) continue;
        // Amounts are kept in long long cents; for example, 3 units at 1120 give 3360.
        const long long amount = operated * unit_cents(line);
        total += amount;
        const int quantity = inv_consigned_line_get_transient_consigning_quantity(line);
        const int balance = inv_consigned_line_get_transient_consigning_balance(line);
        append_row(
            rs, {text_of(inv_consigned_line_get_transient_consigning_date_str(line)),
                 std::to_string(inv_consigned_line_get_transient_consigning_document_id(line)),
                 text_of(INV_CONSIGNED_LINE_CONSIGNING_DOCUMENT_LINE_ID(line)),
                 text_of(INV_CONSIGNED_LINE_PRODUCT_NAME(line)),
                 money_format_cents(money_cents_or_zero(INV_CONSIGNED_LINE_CONSIGNING_COST(line))),
                 money_format_cents(amount), std::to_string(quantity), std::to_string(balance),
                 std::to_string(quantity - balance - operated), std::to_string(operated)});
    }
    INV_CONSIGNED_SET_DERIVED_TOTAL(draft, money_format_cents(total).c_str());
    return rs;
}

// With no positive debit notes, only the gross amount is shown. Otherwise the text reads gross -
// notes = net; for example, 10000 and 2500 cents show 10000, 2500 and 7500 formatted.
std::string consigned_amount_text(long long gross_cents, long long debit_notes_cents) {
    if (debit_notes_cents <= 0) return money_format_cents(gross_cents);
    return money_format_cents(gross_cents) + " - " + money_format_cents(debit_notes_cents) + " = " +
           money_format_cents(gross_cents - debit_notes_cents);
}

// True only when the derived total in cents is strictly greater than the debit-notes total; equal
// totals give false.
bool settlement_exceeds_debit_notes(inv_consigned_t draft) {
    return money_cents_or_zero(INV_CONSIGNED_DERIVED_TOTAL(draft)) >
           money_cents_or_zero(INV_CONSIGNED_DEBIT_NOTES_TOTAL(draft));
}

// Gives the draft a new receipt and adds the debit-note payments first, then moves every payment
// out of `paid`. Payments are taken from the end and re-added in reverse, so they keep their
// original order after the debit-note payments. A payment the receipt refuses is freed, and `paid`
// ends with no payments.
void settlement_attach_payments(inv_consigned_t draft, inv_receipt_t paid) {
    if (!draft) return;
    inv_consigned_set_receipt(draft, inv_receipt_alloc(draft->conn));
    inv_consigned_fill_debit_notes_payments_for_reverse(draft);
    std::vector<inv_payment_t> entered;
    while (inv_payment_t payment = inv_receipt_remove_last_payment(paid))
        entered.push_back(payment);
    inv_receipt_t receipt = inv_consigned_get_receipt(draft);
    for (auto payment = entered.rbegin(); payment != entered.rend(); ++payment)
        if (!inv_receipt_add_payment(receipt, *payment)) inv_payment_free(*payment);
}

// Units are quantity less balance, the pending units of each row, priced at cost plus VAT. For
// example, 4 pending at 1120 cents and 1 at 500 give 5 units and 4980 cents.
consigned_return_totals consigned_return_totals_of(recordset_t rows) {
    consigned_return_totals totals;
    for (record_t row = recordset_first(rows); row; row = recordset_movenext(rows)) {
        const int units = int_of(record_column_value(row, ret_quantity)) -
                          int_of(record_column_value(row, ret_balance));
        totals.units += units;
        totals.total_cents += units * (money_cents_or_zero(record_column_value(row, ret_cost)) +
                                       money_cents_or_zero(record_column_value(row, ret_vat)));
    }
    return totals;
}

// Builds a new return operation in memory. The header comes from `header`, with zero VAT and zero
// debit notes, and the total comes from consigned_return_totals_of. Each row becomes one line. If
// an allocation or an add fails, the operation is freed and null is returned.
inv_consigned_t build_consigned_return(conn_t conn, const consigned_return_header &header,
                                       recordset_t rows) {
    inv_consigned_t operation = inv_consigned_alloc(conn);
    if (!operation) return nullptr;
    inv_consigned_set_new_instance(operation);
    INV_CONSIGNED_SET_SUPPLIER_ID(operation, header.supplier_id);
    INV_CONSIGNED_SET_DATE(operation, header.date);
    INV_CONSIGNED_SET_BEGIN_POINT(operation, header.begin_point);
    INV_CONSIGNED_SET_END_POINT(operation, header.end_point);
    INV_CONSIGNED_SET_DERIVED_VAT(operation, "0");
    INV_CONSIGNED_SET_DERIVED_TOTAL(
        operation, money_format_cents(consigned_return_totals_of(rows).total_cents).c_str());
    INV_CONSIGNED_SET_DEBIT_NOTES_TOTAL(operation, "0.00");
    INV_CONSIGNED_SET_HAS_CREDIT_NOTE_LINES(operation, "0");
    INV_CONSIGNED_SET_STATUS(operation, CONSIGNED_OPERATION_STATUS_CREATED);
    INV_CONSIGNED_SET_TYPE(operation, CONSIGNED_OPERATION_TYPE_RETURN);
    for (record_t row = recordset_first(rows); row; row = recordset_movenext(rows)) {
        inv_consigned_line_t line = inv_consigned_line_alloc(conn);
        if (!line) {
            inv_consigned_free(operation);
            return nullptr;
        }
        // Ret is the line's pending units, which become its operated quantity.
        const int returning = int_of(record_column_value(row, ret_returning));
        const long long unit = money_cents_or_zero(record_column_value(row, ret_cost)) +
                               money_cents_or_zero(record_column_value(row, ret_vat));
        INV_CONSIGNED_LINE_SET_CONSIGNING_DOCUMENT_LINE_ID(line,
                                                           record_column_value(row, ret_line));
        INV_CONSIGNED_LINE_SET_PRODUCT_ID(line, record_column_value(row, ret_product));
        INV_CONSIGNED_LINE_SET_STORE_PRODUCT_DETAIL_ID(line, record_column_value(row, ret_spd));
        INV_CONSIGNED_LINE_SET_PRODUCT_NAME(line, record_column_value(row, ret_desc));
        INV_CONSIGNED_LINE_SET_OPERATED_QUANTITY(line, std::to_string(returning).c_str());
        INV_CONSIGNED_LINE_SET_CONSIGNING_COST(line, record_column_value(row, ret_cost));
        INV_CONSIGNED_LINE_SET_CONSIGNING_VAT_PAYABLE(line, record_column_value(row, ret_vat));
        // For example, 4 units at 1120 cents give a line amount of 4480 cents, formatted.
        INV_CONSIGNED_LINE_SET_LINE_AMOUNT(line, money_format_cents(returning * unit).c_str());
        inv_consigned_line_set_transient_consigning_quantity(
            line, int_of(record_column_value(row, ret_quantity)));
        inv_consigned_line_set_transient_consigning_balance(
            line, int_of(record_column_value(row, ret_balance)));
        if (!inv_consigned_add_line(operation, line)) {
            inv_consigned_line_free(line);
            inv_consigned_free(operation);
            return nullptr;
        }
    }
    return operation;
}

// A stale-data error gives a reload message. An insufficient-stock error lists every line marked
// with that error by product name and quantity. Any other code gives empty text.
std::string consigned_return_failure_text(inv_consigned_t operation, int error) {
    if (error == contrConsignErrNotUptoDateReturn)
        return "informacion ha sido modificada, vuelva a cargarla";
    if (error != contrConsignErrInsufficientStock) return "";
    std::string text =
        "no hay suficiente stock para efectuar la devolucion en los sgtes productos:";
    const int lines = inv_consigned_get_lines_count(operation);
    for (int pos = 1; pos <= lines; ++pos) {
        inv_consigned_line_t line = inv_consigned_get_line_by_position(operation, pos);
        if (inv_consigned_line_get_transient_error_code(line) != contrConsignErrInsufficientStock)
            continue;
        text += "\nprod=" + text_of(INV_CONSIGNED_LINE_PRODUCT_NAME(line)) +
                "; ret=" + text_of(INV_CONSIGNED_LINE_OPERATED_QUANTITY(line));
    }
    return text;
}

// Lists a saved operation's lines that have a positive operated quantity, reloading each line's
// fill-up line to get its fill-up document id; -1 marks a line whose fill-up line could not be
// loaded. Every row uses the operation date cut to its first 10 characters, Acc is the transient
// balance and Pendant is always "0". A null operation gives the column set with no rows.
recordset_t prepare_consigned_items_recordset(inv_consigned_t operation) {
    recordset_t rs = named_recordset(
        {"Date", "Doc", "line", "name", "value", "amount", "CQty", "Acc", "Pendant"});
    if (!rs || !operation) return rs;
    const std::string date = text_of(INV_CONSIGNED_DATE(operation)).substr(0, 10);
    // One fill-up line object is reused to load each line and freed at the end; if it cannot be
    // allocated, every row gets -1.
    inv_consigning_line_t fill_up_line = inv_consigning_line_alloc(operation->conn);
    const int lines = inv_consigned_get_lines_count(operation);
    for (int pos = 1; pos <= lines; ++pos) {
        inv_consigned_line_t line = inv_consigned_get_line_by_position(operation, pos);
        const int operated = int_of(INV_CONSIGNED_LINE_OPERATED_QUANTITY(line));
        if (operated <= 0) continue;
        const char *consigning_line_id = INV_CONSIGNED_LINE_CONSIGNING_DOCUMENT_LINE_ID(line);
        const bool found = fill_up_line && consigning_line_id &&
                           inv_consigning_line_load(fill_up_line, consigning_line_id) &&
                           INV_CONSIGNING_LINE_CONSIGNING_DOCUMENT_ID(fill_up_line);
        append_row(
            rs, {date,
                 found ? std::to_string(
                             int_of(INV_CONSIGNING_LINE_CONSIGNING_DOCUMENT_ID(fill_up_line)))
                       : "-1",
                 text_of(consigning_line_id), text_of(INV_CONSIGNED_LINE_PRODUCT_NAME(line)),
                 money_format_cents(money_cents_or_zero(INV_CONSIGNED_LINE_CONSIGNING_COST(line))),
                 money_format_cents(operated * unit_cents(line)), std::to_string(operated),
                 std::to_string(inv_consigned_line_get_transient_consigning_balance(line)), "0"});
    }
    inv_consigning_line_free(fill_up_line);
    return rs;
}

std::optional<std::string>
prepare_consolidated_items_query(const char *supplier_id, const char *store_id,
                                 const std::vector<std::string> &line_ids) {
    // As with the return query, an empty or non-integer list gives nullopt.
    const auto subset = id_list(line_ids);
    if (!subset) return std::nullopt;
    return sql_fill(QUERY_CONSOLIDATED_CONSIGNED_OPERATION,
                    {{"PSUPPLIERID", SQL_INTEGER, supplier_id},
                     {"PSTOREID", SQL_INTEGER, store_id},
                     {"PSUBSET", SQL_TRUSTED, subset->c_str()}});
}

std::optional<std::string> prepare_issue_debit_notes_query(const char *issue_id) {
    return sql_fill(QUERY_ISSUED_DEBIT_NOTES, {{"PISSUEID", SQL_INTEGER, issue_id}});
}

// Builds the fill-up select and the operations select only for the kinds wanted, and joins them by
// union when both are built. If either half fails, the result is nullopt. With no kind ticked,
// both halves stay empty and nullopt is returned.
std::optional<std::string> prepare_consignment_documents_query(const char *from, const char *to,
                                                               const char *search,
                                                               consignment_kinds kinds) {
    if (!from || !to) return std::nullopt;
    // An empty search counts as none, so no search tables or conditions are added.
    if (search && !*search) search = nullptr;
    std::optional<std::string> fill_ups;
    std::optional<std::string> operations;
    if (kinds.fill_ups) {
        fill_ups = documents_select(QUERY_FILL_UPS, QUERY_FILL_UPS_SEARCH_TABLES,
                                    QUERY_FILL_UPS_WHERE, QUERY_FILL_UPS_SEARCH,
                                    {{"PDATE_FROM", SQL_TEXT, from}, {"P_DATE_TO_", SQL_TEXT, to}},
                                    search);
        if (!fill_ups) return std::nullopt;
    }
    if (kinds.issues || kinds.returns) {
        // Issues and returns give 'I', 'R', issues alone give 'I', and returns alone give 'R'.
        const char *types = kinds.issues && kinds.returns ? "'I', 'R'"
                            : kinds.issues                ? "'I'"
                                                          : "'R'";
        operations =
            documents_select(QUERY_CONSIGNED_OPERATIONS, QUERY_CONSIGNED_OPERATIONS_SEARCH_TABLES,
                             QUERY_CONSIGNED_OPERATIONS_WHERE, QUERY_CONSIGNED_OPERATIONS_SEARCH,
                             {{"PDATE_FROM", SQL_TEXT, from},
                              {"P_DATE_TO_", SQL_TEXT, to},
                              {"PCO_TYPE", SQL_TRUSTED, types}},
                             search);
        if (!operations) return std::nullopt;
    }
    if (fill_ups && operations) return *fill_ups + " union " + *operations;
    if (fill_ups) return fill_ups;
    return operations;
}

std::optional<std::string> prepare_consignment_document_lines_query(const char *id, bool fill_up) {
    // Fill-up lines and operation lines come from different tables, but both are selected by the
    // document id as an integer.
    return sql_fill(fill_up ? QUERY_FILL_UP_LINES : QUERY_CONSIGNED_OPERATION_LINES,
                    {{"PID", SQL_INTEGER, id}});
}
