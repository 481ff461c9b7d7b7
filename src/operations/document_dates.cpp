/*
 * Turns eight typed digits into a checked calendar date and reads today's date from the local
 * clock, both as std::chrono dates.
 */
#include "operations/document_dates.h"

#include <cctype>
#include <ctime>

std::optional<std::chrono::year_month_day> document_calendar_date(const std::string &digits) {
    if (digits.size() != 8) return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    // Every character is a digit by now, so each stoi reads a plain number and cannot throw.
    const std::chrono::year_month_day date{std::chrono::year(std::stoi(digits.substr(0, 4))),
                                           std::chrono::month(std::stoi(digits.substr(4, 2))),
                                           std::chrono::day(std::stoi(digits.substr(6, 2)))};
    // Fields out of range, such as a 13th month or 30 February, fail ok().
    if (!date.ok()) return std::nullopt;
    return date;
}

std::chrono::year_month_day document_local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}
