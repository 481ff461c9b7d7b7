#pragma once

// Reading a whole text file (a receipt template, an SQL script, a JSON
// document) into memory, for callers that turn it into a C string.

#include <optional>
#include <string>

// The whole content of the file; nullopt, never an exception, for a null
// name, a folder, a file that cannot be opened or read, and a file holding a
// zero byte (its text would end there). An empty file gives the empty text.
std::optional<std::string> read_whole_text_file(const char *file_name);
