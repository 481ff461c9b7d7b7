#pragma once

// Turns an ESC/POS byte stream back into readable lines, so that a failing byte comparison
// shows where two receipts differ. One output line per printed line (CR LF ends it), each
// ended with "\n"; commands in brackets, printed text between double quotes:
//
//   1B 40 1B 21 00 1D 21 01 1B 45 01 "TICKET" 1B 45 00 0D 0A
//   -> [init][font A][size 1][bold]"TICKET"[/bold]
//
//   [init] [font A|B] [size 0..3] [bold] [/bold] [underline] [/underline] [cut]
//
// Anything else that is not printable ASCII shows as <XX> (hexadecimal), a lone CR or LF
// included.
//
//   EXPECT_EQ(escpos_decode(actual), escpos_decode(expected));  // readable difference
//   EXPECT_EQ(actual, expected);                                 // the exact bytes

#include <string>

std::string escpos_decode(const std::string &bytes);

// The whole content of a file as bytes; empty when it cannot be read.
std::string read_file_bytes(const std::string &path);
