/*
 * Reads configuration from key=value files and from database queries. The file readers share
 * read_lines, which feeds each fgets piece of at most max - 1 characters to a lambda;
 * meaningful_part does the trimming, comment skipping and comment cutting. Each caller then
 * decides what the remaining text becomes: a pair in the registry's property list, a raw line in a
 * line file, or an argument to a callback. The database reader walks the record set and hands
 * columns 1 and 2 of each row to a callback.
 */
#include "foundation/config/cfgtools.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/config/properties.h"
#include "foundation/records/statement.h"
#include "foundation/registry/app_context.h"

namespace {

// Example: trim("  a b \n", " \n") gives "a b"; a text made only of set characters gives "".
std::string trim(const std::string &text, const char *set) {
    size_t first = text.find_first_not_of(set);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(set) - first + 1);
}

// Hands every piece of at most `max` - 1 characters that fgets reads to
// `on_line`. False when the file cannot be opened or read.
bool read_lines(const char *file_name, int max, const std::function<void(std::string)> &on_line) {
    // A size below 2 leaves fgets no room for a character, so it is refused.
    if (file_name == nullptr || file_name[0] == '\0' || max < 2) return false;
    FILE *file = fopen(file_name, "r");
    if (file == nullptr) return false;
    std::vector<char> line(static_cast<size_t>(max));
    while (fgets(line.data(), max, file) != nullptr)
        on_line(line.data());
    // A read error is told apart from end of file, so a failure midway gives false while lines
    // already handed over stay handled.
    bool read_error = ferror(file) != 0;
    fclose(file);
    return !read_error;
}

// Steps 1 to 3 of the format: the line without its blanks and comment, or
// false when it is to be skipped.
bool meaningful_part(const std::string &raw, std::string *line) {
    *line = trim(raw, " \r\n\t");
    // A leading "#" or ";" skips the line, but the cut below looks only for "#", so a ";" later in
    // a line stays in the text.
    if (line->empty() || (*line)[0] == '#' || (*line)[0] == ';') return false;
    size_t comment = line->find('#');
    if (comment != std::string::npos) line->resize(comment);
    return true;
}

} // namespace

int readcfg_put_init_file_to_tendalux_object(const char *file_name, int max) {
    printf("readcfg_put_init_file_to_tendalux_object reading file %s\n",
           file_name != nullptr ? file_name : "");
    properties_set_t properties = objects_get<&properties_list_free>(get_global_app_objects());
    bool read = read_lines(file_name, max, [&](const std::string &raw) {
        std::string line;
        if (!meaningful_part(raw, &line)) return;
        // Splitting at the first "=" keeps later ones in the value: "url = a=b" gives key "url"
        // and value "a=b".
        size_t assign = line.find('=');
        if (assign == std::string::npos) return;
        properties_list_set(properties, trim(line.substr(0, assign), " ").c_str(),
                            trim(line.substr(assign + 1), " ").c_str());
    });
    if (read) return 0;
    fprintf(stderr, "readcfg_put_init_file_to_tendalux_object can't read properties file\n");
    return 1;
}

int readcfg_read_file_settings(file_object_t fo, const char *file_name, int max) {
    printf("readcfg_read_file_settings reading file %s\n", file_name != nullptr ? file_name : "");
    // The marks are set before reading, so they stay set even when the read fails.
    file_object_set_char_comment(fo, "#");
    file_object_set_char_assign(fo, "=");
    bool read = fo != nullptr && read_lines(file_name, max, [&](const std::string &raw) {
                    std::string line = trim(raw, " \r\n\t");
                    // Lines are kept trimmed but otherwise whole, comments and blanks included, so
                    // a rewrite of the file keeps its layout; only the flag records a leading "#".
                    file_object_add_line(fo, !line.empty() && line[0] == '#' ? 1 : 0, line.c_str());
                });
    if (read) return 0;
    fprintf(stderr, "readcfg_read_file_settings can't read properties file\n");
    return 1;
}

int readcfg_read_db_settings(conn_t conn, const char *query, pfn_setentry callback, void *user) {
    recordset_t rs = recordset_alloc();
    // An empty or null query is never run; every failure is reported through the callback as well
    // as by the return value.
    bool ran = rs != nullptr && query != nullptr && query[0] != '\0' &&
               recordset_select(rs, query, conn) == 0;
    if (!ran) {
        if (callback != nullptr) callback(user, nullptr, nullptr, READCFG_ERROR_OPENFILE);
        recordset_free(rs);
        return 1;
    }
    // A null callback ends the walk at once, yet the query counts as run and 0 is returned.
    for (record_t row = recordset_first(rs); row != nullptr && callback != nullptr;
         row = recordset_movenext(rs)) {
        if (callback(user, record_column_value(row, 1), record_column_value(row, 2),
                     READCFG_ERROR_NONE) == 0)
            break;
    }
    recordset_free(rs);
    return 0;
}

int readcfg_read_file_settings_by_line(const char *file_name, int max, pfn_setentry2 callback,
                                       void *user) {
    printf("readcfg_read_file_settings_by_line reading file %s\n",
           file_name != nullptr ? file_name : "");
    bool read = read_lines(file_name, max, [&](const std::string &raw) {
        std::string line;
        // Spaces before a cut comment stay in the line handed over: "a = 1 # x" gives "a = 1 ".
        if (meaningful_part(raw, &line) && !line.empty() && callback != nullptr)
            callback(user, line.c_str());
    });
    if (read) return 0;
    fprintf(stderr, "readcfg_put_init_file_to_tendalux_object can't read properties file\n");
    return 1;
}
