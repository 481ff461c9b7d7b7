#pragma once
// Small text routines shared by the whole system: placeholder replacement in
// SQL templates, entity dumps, the time of day, and character-set routines (a
// "set" is a text whose characters are the members).

#include <cstddef>

#include "foundation/text/buffer.h"

// Replaces the FIRST occurrence of `placeholder` in the buffer's content by
// `replacement` (see buffer_replace_str); a template that needs a value twice
// carries numbered placeholders (PDATE1, PDATE2...). Returns the content.
char *replace_str(buffer_t buffer, const char *placeholder, const char *replacement);

// Appends "name=value\n" for each position 1 .. count - 1 whose value is not
// null (the name is field_names[i - 1] when that array and entry exist, else
// the number i), then one zero byte when the buffer is non-empty. Returns the
// content, or null when values or buffer are null or the buffer stays empty.
char *entity_to_string(const char *const *values, const char *const *field_names, int count,
                       buffer_t buffer);

// Accepts null; zeroes the text and its terminator, then std::free()s it.
void my_strdup_free(char *text);

// Writes the local time as "%H:%M.%S" at the buffer's read position and
// returns it; the buffer's length does not change. The storage is enlarged
// when fewer than 64 bytes lie after the read position.
char *get_time(buffer_t buffer);

// Removes the set's characters from both ends, in place; null arguments give
// the text back unchanged.
char *strtrim(char *text, const char *set);
// The first character of the text that belongs to the set, or null.
char *strchar(const char *text, const char *set);
// The number of maximal runs of characters outside the set; 0 for null.
int strntok(const char *text, const char *set);
// Copies new_text (without its terminator) over every character of the old
// set; never writes past the text's own terminator. new_text must not contain
// a character of the old set.
char *str_replace(char *text, const char *old_set, const char *new_text);
// Removes every occurrence of the word, in place; an empty word changes
// nothing.
char *strcut(char *text, const char *word);
// Removes every character of the set, in place.
char *strdblk(char *text, const char *set);
// The first occurrence of word lying wholly within the first `limit`
// characters of the text, or null.
char *portable_functions_strnstr_source(const char *text, const char *word, size_t limit);
// Reentrant tokenizer: starts at text, or at *saved when text is null.
char *portable_functions_strtok_r_source(char *text, const char *separators, char **saved);
