#include "window_services/character_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <initializer_list>

namespace {

bool characters_are_utf8() {
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

} // namespace

bool use_utf8_characters_and_c_numbers() {
    std::setlocale(LC_NUMERIC, "C");
    if (characters_are_utf8()) return true;
    // C.UTF-8 is built into the C library; the others are for systems without it.
    for (const char *name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (std::setlocale(LC_CTYPE, name) && characters_are_utf8()) return true;
    return false;
}
