/*
 * Turns a printf-style failure message into the program's error report: the text goes to standard
 * error, and it also goes with the number and a "file:line" source into the global error bean. The
 * number goes into *err when given. The stored-document guard reports through the same path.
 */
#include "operations/operation_error.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "entities/app_object_macros.h"
#include "foundation/registry/app_context.h"

int operation_fail(Err *err, Err number, const char *file, int line, const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass, on a copy of the arguments, only measures; a negative length (a formatting
    // error) leaves the description empty.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string description(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(description.data(), description.size() + 1, format, args);
    va_end(args);

    const std::string path = file ? file : "";
    // With no '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept;
    // "src/operations/x.cpp" gives "x.cpp".
    const std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string source = name + ":" + std::to_string(line);

    std::fprintf(stderr, "Err:\n%s\n", description.c_str());
    inv_error_bean_set_data(objects_get_error_bean(get_global_app_objects()), number,
                            source.c_str(), "%s", description.c_str());
    if (err) *err = number;
    return 0;
}

bool operation_refuse_stored(Err *err, const entity_record_s *record, const char *what,
                             const char *file, int line) {
    const char *id = entity_get_data(record, 1);
    if (id == nullptr || *id == '\0') return false;
    operation_fail(err, contrErrorClass, file, line,
                   "the %s with id=%s is stored already: saving it again would store it and "
                   "move its stock twice",
                   what, id);
    return true;
}
