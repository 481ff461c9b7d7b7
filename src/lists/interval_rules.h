#pragma once

// The rules of the interval list window's two date fields, without the
// toolkit. The record keeps the interval as ISO dates ("2023-01-31"); the
// fields show and take them as eight digits, year, month and day
// ("20230131").

#include <optional>
#include <string>

// The eight digits of an ISO date; empty when `iso` is null or not a real
// calendar date.
std::string interval_typed_date(const char *iso);

// The ISO date of eight typed digits; nullopt unless they are a real calendar
// date (20230230 is not).
std::optional<std::string> interval_iso_date(const std::string &typed);
