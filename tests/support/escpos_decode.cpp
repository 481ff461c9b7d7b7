/*
 * Renders an ESC/POS byte stream as readable text. escpos_decode walks the bytes and asks command
 * whether a known command starts at each position. Printable ASCII gathers in a pending run, which
 * is quoted and flushed before each command or hex byte. read_file_bytes loads a file's bytes to
 * feed it.
 */
#include "support/escpos_decode.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "<%02X>", byte);
    return text;
}

std::string size_name(unsigned char n) {
    switch (n) {
    case 0x00:
        return "[size 0]";
    case 0x01:
        return "[size 1]";
    case 0x30:
        return "[size 2]";
    case 0x31:
        return "[size 3]";
    default:
        return "[size" + hex(n) + "]";
    }
}

// The name of the command at `at`, and its length; an empty name when none is known.
std::string command(const std::string &bytes, size_t at, size_t &length) {
    // Reads relative to `at`; each check tests `left` first, so indexing stays inside the string.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
    size_t left = bytes.size() - at;
    if (left >= 2 && byte(0) == 0x0D && byte(1) == 0x0A) return length = 2, "\n";
    if (left >= 2 && byte(0) == 0x1B && byte(1) == 0x40) return length = 2, "[init]";
    if (left >= 2 && byte(0) == 0x1B && byte(1) == 0x69) return length = 2, "[cut]";
    // Two-byte commands are already matched here; a shorter remainder cannot hold a three-byte
    // command.
    if (left < 3) return "";
    // Set before the three-byte checks, but the caller only uses it when a name comes back.
    length = 3;
    if (byte(0) == 0x1B && byte(1) == 0x21) {
        if (byte(2) == 0) return "[font A]";
        if (byte(2) == 1) return "[font B]";
        return "[font" + hex(byte(2)) + "]";
    }
    if (byte(0) == 0x1D && byte(1) == 0x21) return size_name(byte(2));
    // Only arguments 0 and 1 are named; other values return empty, so the three bytes are emitted
    // one at a time instead.
    if (byte(0) == 0x1B && byte(1) == 0x45 && byte(2) <= 1) return byte(2) ? "[bold]" : "[/bold]";
    if (byte(0) == 0x1B && byte(1) == 0x2D && byte(2) <= 1)
        return byte(2) ? "[underline]" : "[/underline]";
    return "";
}

} // namespace

std::string escpos_decode(const std::string &bytes) {
    std::string out;
    std::string text; // printable text not yet written out
    // With pending text AB followed by CR LF, the output gains "AB" in quotes, then a newline.
    auto flush_text = [&] {
        if (!text.empty()) out += "\"" + text + "\"";
        text.clear();
    };
    for (size_t at = 0; at < bytes.size();) {
        unsigned char byte = static_cast<unsigned char>(bytes[at]);
        size_t length = 0;
        std::string name = command(bytes, at, length);
        if (!name.empty()) {
            flush_text();
            out += name;
            at += length;
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += static_cast<char>(byte);
            ++at;
        } else {
            flush_text();
            out += hex(byte);
            ++at;
        }
    }
    flush_text();
    // Empty input stays empty; otherwise the output always ends in a newline.
    if (!out.empty() && out.back() != '\n') out += "\n";
    return out;
}

std::string read_file_bytes(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}
