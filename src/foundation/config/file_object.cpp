/*
 * Keeps a configuration file as an ordered list of owned line records, edits key=value lines in
 * memory and writes the list back. file_object_load_file fills the list through
 * readcfg_read_file_settings; file_object_set_key_value then replaces the first ordinary line
 * whose key matches, or appends a new line; file_object_flush_file_content writes the lines to a
 * temporary file beside the original and renames it over it. A refused key or value sets a flag on
 * the object that blocks later flushes.
 */
#include "foundation/config/file_object.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/config/cfgtools.h"
#include "foundation/text/strtools.h"

namespace {

// Given to lomi_list_alloc as the item destructor, so freeing the list frees each line's text and
// record.
void line_item_free(void *item) {
    auto line = static_cast<chlp_line_t>(item);
    if (line == nullptr) return;
    my_strdup_free(line->content);
    memset(line, 0, sizeof(*line));
    free(line);
}

// The old text is released only once a copy exists; a null text or a failed copy leaves the slot
// unchanged.
void replace_text(char **slot, const char *text) {
    if (text == nullptr) return;
    char *copy = strdup(text);
    if (copy == nullptr) return;
    my_strdup_free(*slot);
    *slot = copy;
}

std::string trim_spaces(const std::string &text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The key of an ordinary line: the text before the assignment mark, the comment
// cut off, trimmed of spaces; false when the line has no assignment mark.
bool key_of_line(const char *content, const char *comment, const char *assign, std::string *key) {
    // Example with comment "#" and assign "=": " port = 80 # x" gives key "port"; a line whose
    // only "=" lies in the comment has no key.
    std::string line = content;
    if (comment != nullptr && comment[0] != '\0') {
        size_t at = line.find(comment);
        if (at != std::string::npos) line.resize(at);
    }
    size_t at = line.find(assign);
    if (at == std::string::npos) return false;
    *key = trim_spaces(line.substr(0, at));
    return true;
}

// Bytes below the space and DEL: line breaks above all, which would let a
// value write lines of its own.
bool has_control_character(const char *text) {
    // A null text counts as having none, so a null value passes.
    for (const char *c = text; c != nullptr && *c != '\0'; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) return true;
    return false;
}

bool write_lines(FILE *file, lomi_list_t lines) {
    int count = lomi_list_get_size(lines);
    for (int pos = 1; pos <= count; ++pos) {
        auto line = static_cast<chlp_line_t>(lomi_list_search_by_position(lines, pos));
        if (fputs(line->content, file) == EOF || fputs("\n", file) == EOF) return false;
    }
    // Syncing here makes the new content reach the disk before the caller's rename replaces the
    // old file.
    return fflush(file) == 0 && fsync(fileno(file)) == 0;
}

} // namespace

file_object_t file_object_alloc(const char *file_name) {
    // calloc leaves every pointer null, which file_object_free relies on when a later step fails.
    auto fo = static_cast<file_object_t>(calloc(1, sizeof(_file_object)));
    if (fo == nullptr) return nullptr;
    fo->lines_l = lomi_list_alloc(line_item_free);
    if (fo->lines_l == nullptr ||
        (file_name != nullptr && (fo->file_name = strdup(file_name)) == nullptr)) {
        file_object_free(fo);
        return nullptr;
    }
    return fo;
}

void file_object_free(file_object_t fo) {
    if (fo == nullptr) return;
    my_strdup_free(fo->file_name);
    my_strdup_free(fo->char_comment);
    my_strdup_free(fo->char_assign);
    lomi_list_free(fo->lines_l);
    memset(fo, 0, sizeof(*fo));
    free(fo);
}

int file_object_load_file(file_object_t fo) {
    if (fo == nullptr || fo->file_name == nullptr || fo->file_name[0] == '\0') {
        fprintf(stderr, "file_object_load_file\n");
        return 1;
    }
    // The 0 depends only on the object and its name; the read's own result is not passed on.
    readcfg_read_file_settings(fo, fo->file_name, 1024);
    return 0;
}

chlp_line_t file_object_add_line(file_object_t fo, int is_comment, const char *text) {
    if (fo == nullptr || text == nullptr) return nullptr;
    auto line = static_cast<chlp_line_t>(calloc(1, sizeof(line_s)));
    if (line == nullptr) return nullptr;
    line->is_comment = is_comment;
    line->content = strdup(text);
    // A half-built line is freed here, since the list has not taken ownership of it.
    if (line->content == nullptr || lomi_list_insert_tail(fo->lines_l, line) == nullptr) {
        line_item_free(line);
        return nullptr;
    }
    return line;
}

int file_object_get_lines_count(file_object_t fo) {
    return fo != nullptr ? lomi_list_get_size(fo->lines_l) : 0;
}

const char *file_object_get_filename(file_object_t fo) {
    return fo != nullptr ? fo->file_name : nullptr;
}

void file_object_set_char_comment(file_object_t fo, const char *text) {
    if (fo != nullptr) replace_text(&fo->char_comment, text);
}

void file_object_set_char_assign(file_object_t fo, const char *text) {
    if (fo != nullptr) replace_text(&fo->char_assign, text);
}

int file_object_set_key_value(file_object_t fo, const char *key, const char *value) {
    if (fo == nullptr || key == nullptr) return 0;
    // The refusal marks the whole object, so no later flush writes the file, even after valid
    // changes.
    if (has_control_character(key) || has_control_character(value)) {
        fprintf(stderr, "file_object_set_key_value: a key or value holding a control character "
                        "is refused\n");
        fo->refused = 1;
        return -1;
    }
    const char *assign = fo->char_assign != nullptr ? fo->char_assign : "=";
    std::string new_line = std::string(key) + assign + (value != nullptr ? value : "");
    int count = lomi_list_get_size(fo->lines_l);
    for (int pos = 1; pos <= count; ++pos) {
        auto line = static_cast<chlp_line_t>(lomi_list_search_by_position(fo->lines_l, pos));
        // Comment lines and empty lines are never matched, so a commented-out "#port=1" stays and
        // a new line is appended.
        if (line->is_comment != 0 || line->content[0] == '\0') continue;
        std::string line_key;
        if (!key_of_line(line->content, fo->char_comment, assign, &line_key) || line_key != key)
            continue;
        // The whole line is rewritten as key, mark and value, dropping any comment or spacing it
        // carried: "port = 80 # x" becomes "port=81".
        replace_text(&line->content, new_line.c_str());
        return 1;
    }
    // A key absent from the file is appended at the end and 0 returned, against 1 for a
    // replacement.
    file_object_add_line(fo, 0, new_line.c_str());
    return 0;
}

int file_object_flush_file_content(file_object_t fo) {
    if (fo == nullptr || fo->file_name == nullptr || fo->refused) return 0;
    // The original is replaced only by a complete, synced file; on any failure the temporary is
    // removed and the original stays.
    std::string temporary = std::string(fo->file_name) + ".tmp";
    FILE *file = fopen(temporary.c_str(), "w");
    if (file == nullptr) {
        printf("There has been an error opening your file");
        return 0;
    }
    struct stat old_file;
    // The temporary takes the permission bits of the existing file; a file not yet present keeps
    // the mode fopen gives it.
    if (stat(fo->file_name, &old_file) == 0) fchmod(fileno(file), old_file.st_mode & 07777);
    bool written = write_lines(file, fo->lines_l);
    // fclose runs even when writing failed, and its own failure also counts as not written.
    written = fclose(file) == 0 && written;
    if (!written || rename(temporary.c_str(), fo->file_name) != 0) {
        fprintf(stderr, "file_object_flush_file_content: %s not rewritten: %s\n", fo->file_name,
                strerror(errno));
        remove(temporary.c_str());
        return 0;
    }
    return 1;
}
