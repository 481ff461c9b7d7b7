#pragma once
// Path helpers.
//
// psplit and pmerge split and join paths in the backslash form some callers
// keep (drive, directory, name, extension). They are NOT the way to build a
// real file path: real paths on this system are built with "/" through
// std::filesystem::path.

// True when the file can be opened for reading; otherwise prints
// "file %s not found!\n" on the error stream and gives false.
bool tendalux_check_file_exist_helper(const char *file_name);

// The full path of the running executable. The first call reads it from the
// system (at most 511 characters), copies it into `output` (at least 512
// bytes) and keeps it; later calls return the kept path and leave `output`
// untouched. Gives the empty text when the system cannot tell.
const char *portable_functions_GetExecutablePath(char *output);

// Turns every "/" of path into "\\" (in place), then splits it: drive up to
// and including the first ":"; directory up to and including the last "\\"
// (or a ":" when there is no backslash); name up to the last "."; extension
// from that "." on. Each output may be null.
void psplit(char *path, char *drive, char *directory, char *name, char *extension);
// Joins the parts: drive (":" added when missing), directory as given, name,
// and the extension ("." added when missing) only when a name was written.
void pmerge(char *path, const char *drive, const char *directory, const char *name,
            const char *extension);
