#pragma once

// The stored date of a document ("YYYY-MM-DD" or "YYYY-MM-DD hh:mm:ss") as the
// rules of annulment read it.

#include <chrono>
#include <optional>
#include <string>

// Its first ten characters without the dashes: "20240301". Empty for null.
std::string document_compact_date(const char *stored);

// The calendar date of eight digits YYYYMMDD; nullopt when they are not a date.
std::optional<std::chrono::year_month_day> document_calendar_date(const std::string &digits);

// Today's date on this machine's clock and time zone.
std::chrono::year_month_day document_local_today();
