#pragma once

// Dates as this program writes them: stored as "YYYY-MM-DD" (a document's
// time stamp adds " hh:mm:ss"), typed and shown in the date boxes as eight
// digits "YYYYMMDD". The two conversions between the forms.

#include <optional>
#include <string>
#include <string_view>

// Stored to typed: the first ten characters without the dashes,
// "2024-03-01 10:00:00" gives "20240301". Empty for null. The text is not
// checked: a shorter or malformed one comes back without its dashes all the
// same ("2024-3-1" gives "202431"), which no date box accepts.
std::string document_compact_date(const char *stored);

// Typed to stored: "20240301" gives "2024-03-01". Nullopt unless the text is
// exactly eight ASCII digits (empty, seven or nine characters, a sign, a space
// or a dash are refused). The calendar is not checked ("20240230" gives
// "2024-02-30"): a caller that needs a real day asks document_calendar_date
// (operations/document_dates.h).
std::optional<std::string> document_iso_date(std::string_view digits);
