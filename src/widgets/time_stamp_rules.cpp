/*
 * Compacts a time stamp: dashes and colons are dropped, each blank becomes "T", and null gives
 * empty.
 */
#include "widgets/time_stamp_rules.h"

std::string compact_time_stamp(const char *stamp) {
    std::string shown;
    for (const char *c = stamp ? stamp : ""; *c; ++c) {
        if (*c == '-' || *c == ':') continue;
        shown += *c == ' ' ? 'T' : *c;
    }
    return shown;
}
