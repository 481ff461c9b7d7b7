#pragma once

// A line file: an editable copy of a configuration file, kept as its trimmed
// lines in order. It lives for one edit: allocate, load, set a key, flush, free.
// A load / set / flush cycle normalises the file: every line loses its leading
// and trailing blanks, and a line longer than 1023 characters comes back as
// several lines.

#include "foundation/list/lomi_list.h"

struct line_s {
    int is_comment; // 1 when the trimmed line starts with the comment mark
    char *content;  // the trimmed line, a private copy
};
using chlp_line_t = line_s *;

struct _file_object {
    char *file_name;     // a copy of the file's name
    char *char_comment;  // the comment mark, "#" once loaded
    char *char_assign;   // the assignment mark, "=" once loaded
    lomi_list_t lines_l; // of chlp_line_t
    int refused;         // 1 once a key or value was refused: the file is never rewritten
};
using file_object_t = _file_object *;

// New line file with a copy of the name (a null name stays null) and no lines;
// the marks stay null until set.
file_object_t file_object_alloc(const char *file_name);
void file_object_free(file_object_t fo); // accepts null

// Reads the file's lines (readcfg_read_file_settings, line limit 1024). 0 when
// the name is non-empty, whether or not the file could be read; 1 with a
// message for an empty name.
int file_object_load_file(file_object_t fo);

// Appends a line with a copy of `text`; the new line, or null on failure.
chlp_line_t file_object_add_line(file_object_t fo, int is_comment, const char *text);

int file_object_get_lines_count(file_object_t fo); // 0 for null
const char *file_object_get_filename(file_object_t fo);

// Replace a mark by a copy of `text`; a null text changes nothing.
void file_object_set_char_comment(file_object_t fo, const char *text);
void file_object_set_char_assign(file_object_t fo, const char *text);

// Rewrites the first ordinary line whose key (the text before the assignment
// mark, the comment cut off, trimmed of spaces) equals `key` as key, mark and
// `value`, and gives 1; comment lines and empty lines are never rewritten.
// Without such a line, appends one and gives 0.
// A key or value holding a control character (a line break would add lines,
// and so keys, to the file) is refused: -1, the lines stay as they were, and
// every later flush of this line file fails, leaving the file untouched.
int file_object_set_key_value(file_object_t fo, const char *key, const char *value);

// Writes every line followed by a line end. The new content goes to a temporary
// file in the same folder, which then replaces the old file in one rename, so a
// failure part way (a full disk, a crash) leaves the old file whole. 1 on
// success; 0 when the file cannot be written or a set was refused (the old file
// is then unchanged).
int file_object_flush_file_content(file_object_t fo);
