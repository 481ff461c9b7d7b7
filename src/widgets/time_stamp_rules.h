#pragma once

// How the windows show a stored time stamp in one word, without a toolkit.

#include <string>

// "YYYY-MM-DD hh:mm:ss" as "YYYYMMDDThhmmss": without "-" and ":", the blank
// as "T" ("2016-05-02 13:45:10" -> "20160502T134510"); null as empty.
std::string compact_time_stamp(const char *stamp);
