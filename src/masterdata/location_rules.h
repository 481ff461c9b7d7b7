#pragma once

// Locations (table locations): six-digit codes of department, province and
// district, two digits each ("010101"), and the queries the location picker
// and the location fields of the supplier and customer windows run.

#include <optional>
#include <string>

#include "foundation/records/connection_params.h"
#include "foundation/records/recordset.h"

// How many characters of a location's detailed name a location field shows.
inline constexpr int LOCATION_SHORT_NAME_LENGTH = 17;

// The six-digit text of a code the picker gives as a number: 10101 becomes
// "010101"; a six-digit number stays as it is.
std::string location_code_from_number(int code);

// True when `code` is six digits whose value, department, province and
// district pairs are each above zero ("010101"; not "010001", "000000").
bool location_code_is_well_formed(const std::string &code);

// True when a row of locations has the natural key `code`. A query that
// fails counts as no row.
bool location_exists(conn_t conn, const std::string &code);

// A well-formed code that a location has.
bool location_code_is_valid(conn_t conn, const std::string &code);

// The first LOCATION_SHORT_NAME_LENGTH characters (not bytes) of the detailed
// name of the location `code`; nullopt when there is none or the query fails.
std::optional<std::string> location_short_name(conn_t conn, const std::string &code);

// The rows of the location picker: natural_key, detailed_name of the
// district-level locations (province and district not '00'); with a search
// text also the district rows whose name contains it and every row whose
// natural key contains it. Null when the query fails.
recordset_t location_picker_rows(conn_t conn, const char *search);
