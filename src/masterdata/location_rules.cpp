/*
 * Checks and looks up location codes: a code is first checked for shape (six digits with each pair
 * above zero), then for a row in locations. The short name is cut to whole UTF-8 characters. The
 * picker's rows come from one base query, with a search condition appended when a text is given; a
 * query that cannot be built or fails gives no value or a null recordset.
 */
#include "masterdata/location_rules.h"

#include <cstdio>

#include "entities/record/entity_record.h"
#include "foundation/records/sql_safe.h"
#include "foundation/records/statement.h"

#define QUERY_FOR_LOCATIONS_COUNT_LOOKUP "select count(id) from locations where natural_key = PID;"
#define QUERY_FOR_LOCATIONS_DETAILED_NAME                                                          \
    "select detailed_name from locations where natural_key = PID;"
#define QUERY_FOR_LOCATIONS_LOOKUP                                                                 \
    "select natural_key, detailed_name from locations where prov_code <> '00' and dist_code <> "   \
    "'00'"
#define QUERY_FOR_LOCATIONS_SEARCH " and name like PSEARCH1 or  natural_key like PSEARCH2 "

namespace {

bool is_digits(const std::string &text) {
    // An empty text is not digits, so "" is never a well-formed code.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

int pair_value(const std::string &code, size_t at) {
    // The two digits at `at` as a number: "010101" at 2 gives 1. The caller has already checked
    // that the code is six digits.
    return (code[at] - '0') * 10 + (code[at + 1] - '0');
}

// The length in bytes of the first `count` UTF-8 characters of `text`.
size_t utf8_prefix_bytes(const std::string &text, int count) {
    size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        // Bytes of the form 10xxxxxx continue a character; every other byte starts one.
        const bool starts_character = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        // Stops at the byte where character number count + 1 begins: for "Ñaña" with count 2 it
        // stops at byte 3, after "Ña". A text with fewer characters yields its whole size.
        if (starts_character && seen++ == count) break;
    }
    return at;
}

} // namespace

std::string location_code_from_number(int code) {
    char text[16];
    // A 0 is put in front and removed again when that makes seven characters: 10101 gives
    // "010101", and 150101 gives "0150101", then "150101".
    std::snprintf(text, sizeof text, "0%d", code);
    std::string result = text;
    if (result.size() == 7) result.erase(0, 1);
    return result;
}

bool location_code_is_well_formed(const std::string &code) {
    if (code.size() != 6 || !is_digits(code)) return false;
    // "010001" fails because its province pair is 00.
    return std::stol(code) > 0 && pair_value(code, 0) > 0 && pair_value(code, 2) > 0 &&
           pair_value(code, 4) > 0;
}

bool location_exists(conn_t conn, const std::string &code) {
    const auto count = entity_query_value(
        conn, sql_fill(QUERY_FOR_LOCATIONS_COUNT_LOOKUP, {{"PID", SQL_TEXT, code.c_str()}}));
    // A count of "0", or a failed query, means there is no such location.
    return count.has_value() && *count != "0";
}

bool location_code_is_valid(conn_t conn, const std::string &code) {
    return location_code_is_well_formed(code) && location_exists(conn, code);
}

std::optional<std::string> location_short_name(conn_t conn, const std::string &code) {
    auto name = entity_query_value(
        conn, sql_fill(QUERY_FOR_LOCATIONS_DETAILED_NAME, {{"PID", SQL_TEXT, code.c_str()}}));
    // Cutting by bytes could split a multi-byte character, so the new length comes from
    // utf8_prefix_bytes.
    if (name) name->resize(utf8_prefix_bytes(*name, LOCATION_SHORT_NAME_LENGTH));
    return name;
}

recordset_t location_picker_rows(conn_t conn, const char *search) {
    std::string sql = QUERY_FOR_LOCATIONS_LOOKUP;
    if (search != nullptr) {
        const auto condition =
            sql_fill(QUERY_FOR_LOCATIONS_SEARCH, {{"PSEARCH1", SQL_LIKE_CONTAINS, search},
                                                  {"PSEARCH2", SQL_LIKE_CONTAINS, search}});
        // A search that cannot be filled gives no rows, rather than the unfiltered list.
        if (!condition) return nullptr;
        sql += *condition;
    }
    recordset_t rs = nullptr;
    return recordset_single_select(&rs, conn, sql.c_str(), nullptr, invRS_QUERY_CONCAT);
}
