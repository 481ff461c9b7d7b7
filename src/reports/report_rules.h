#pragma once

// What the report window does without the toolkit: the query it runs from its
// configuration record, the supplier filter it appends, and the disabling of
// the store products of chosen rows, with who may do it.
//
// The values that reach SQL go through the safe layer: the store id and every
// id as a checked integer, the dates only when they are ISO dates.

#include <optional>
#include <string>
#include <vector>

#include "entities/users/credentials.h"
#include "foundation/records/connection_params.h"
#include "foundation/records/parallel_select.h"
#include "foundation/records/recordset.h"
#include "reports/report_config_rules.h"

// True for a text of the form "YYYY-MM-DD" (digits and the two hyphens).
bool report_is_iso_date(const char *text);

// The report's query as the window runs it: the record's select with, only
// when the record has the date-range bit and both dates, the first PDATE_STAR
// and PDATE__END replaced by its dates (the query brings the quotes); the
// first PID replaced by `store_id`; the first PLINES_RANGE removed; then
// `filter` and the record's suffix appended as they are. nullopt, and nothing
// should run, when the select is missing, a date is not an ISO date, or the
// query has a PID and the store id is not an integer.
std::optional<std::string> report_compose_query(report_info_bean_t bean, const char *store_id,
                                                const std::string &filter);

// The query in at most `count` parts as the record's way of reading in parts
// asks (report_parts_key): each part the composed query with one range of
// product ids added after the filter, before the suffix, and the same range on
// the sales lines' product ids in place of PLINES_RANGE. The ranges hold about
// as many ids each, from the lowest and highest ids read on `conn`. One part,
// the whole query, when the record reads whole, has not the suffix its way
// needs, `count` is below 2 or there are no products. nullopt as
// report_compose_query.
std::optional<std::vector<std::string>> report_compose_parts(report_info_bean_t bean,
                                                             const char *store_id,
                                                             const std::string &filter, conn_t conn,
                                                             int count);

// Composes the query and runs it on `conn`, in at most `count` parts at once
// when the record reads in parts (report_compose_parts, parallel_select.h),
// writing "rptQRY=<query>" for each to the standard output first when the
// record asks for it: a new record set, or null when the query was refused or
// failed. A record with a rows reader has its rows read by it instead (the
// select written out as it stands when asked), without store or filter.
recordset_t report_run_query(report_info_bean_t bean, const char *store_id,
                             const std::string &filter, conn_t conn,
                             int count = parallel_select_parts());

// The filter that keeps the rows of the chosen suppliers,
// " and suppliers.id in (3,7)"; empty for no supplier; nullopt when an id is
// not an integer.
std::optional<std::string> report_supplier_filter(const std::vector<std::string> &supplier_ids);

// Store products are master data: only an administrator disables them.
bool report_may_disable_products(credentials_t cred);

// Disables the store products (store_product_details ids) in one statement.
// 1 when it ran; 0, with "problem disabling" on the error stream, when there
// is no id, an id is not an integer (then nothing runs) or the statement
// failed.
int report_disable_store_products(conn_t conn, const std::vector<std::string> &store_product_ids);
