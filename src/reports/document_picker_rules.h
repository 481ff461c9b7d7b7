#pragma once

// What the document picker asks the database, without the toolkit: the
// confirmed sales or purchases of a date range, newest first, narrowed by a
// search text and, for a cashier, to the sales the cashier made; the lines of
// one document; and how many days back the range starts.
//
// The dates, the search text and the ids reach SQL through the safe layer: a
// search for "O'Brien", "100%" or "a_b" finds what it says.

#include <optional>
#include <string>

#include "foundation/settings/bizcfg.h"

// Days back of the range's first day when the business setting
// "rpt-not-sold-on-N-days-and-stock-zero" is missing or not a number.
inline constexpr int k_document_picker_default_days = 30;

// The setting "rpt-not-sold-on-N-days-and-stock-zero" as a number of days, or
// k_document_picker_default_days.
int document_picker_days_back(bizcfg_t cfg);

struct document_picker_filter {
    bool purchases = false;                // purchases, else sales
    std::string from;                      // first day, eight digits YYYYMMDD
    std::string to;                        // last day, eight digits
    const char *cashier_user_id = nullptr; // sales of this user only; null: every user's
    std::string search;                    // empty: no search
    bool in_force = true;                  // documents of status "C"
    bool annulled = false;                 // documents of status "A"
    bool cashier_purchases = false;        // the cashier's own purchases only, too
    bool ordered = true;                   // newest first; false to join it in a union
};

// The documents of the filter: columns id, fullname, T ("S" or "P"), Stat and
// date (the day of the document's date), of the statuses asked (confirmed "C"
// only, by default), each document once; ordered, newest day first and within
// a day by status and id. nullopt when a date is not eight digits or the cashier
// id is not an integer.
std::optional<std::string> document_picker_query(const document_picker_filter &filter);

// The product names and quantities of one sale (or purchase); nullopt when
// the id is not an integer.
std::optional<std::string> document_lines_query(bool purchases, const char *document_id);
