#pragma once

// The dates of documents: the stored and typed forms convert through
// foundation/text/dates.h, included here; the calendar date of eight typed
// digits and today's date.

#include <chrono>
#include <optional>
#include <string>

#include "foundation/text/dates.h"

// The calendar date of eight digits YYYYMMDD; nullopt when they are not a date.
std::optional<std::chrono::year_month_day> document_calendar_date(const std::string &digits);

// Today's date on this machine's clock and time zone.
std::chrono::year_month_day document_local_today();
