/*
 * Gives the file and path helpers: a readability test that opens and closes the file, the
 * executable's path read once from /proc/self/exe and kept in a function-local static, and a split
 * and a join of backslash-form paths. The split and the join are built with std::string and
 * written out with their terminator through put. psplit rewrites the slashes in the caller's own
 * text before splitting; pmerge only reads its parts.
 */
#include "foundation/text/paths.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

bool tendalux_check_file_exist_helper(const char *file_name) {
    std::FILE *file = file_name == nullptr ? nullptr : std::fopen(file_name, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "file %s not found!\n", file_name == nullptr ? "" : file_name);
        return false;
    }
    std::fclose(file);
    return true;
}

const char *portable_functions_GetExecutablePath(char *output) {
    constexpr size_t kMaxLength = 511;
    // Filled on the first call even when the path is empty, so later calls never read the link
    // again.
    static std::optional<std::string> kept;
    if (kept) return kept->c_str();

    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string path = error ? std::string() : self.string();
    // Cutting at 511 keeps the copy and its terminator within the 512 bytes asked of output.
    if (path.size() > kMaxLength) path.resize(kMaxLength);
    if (output != nullptr) {
        std::memcpy(output, path.c_str(), path.size() + 1);
    }
    kept = path;
    return kept->c_str();
}

namespace {

// The terminator is copied too, so out needs text.size() + 1 bytes.
void put(char *out, const std::string &text) {
    if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
}

} // namespace

void psplit(char *path, char *drive, char *directory, char *name, char *extension) {
    if (path == nullptr) {
        for (char *out : {drive, directory, name, extension})
            if (out != nullptr) out[0] = '\0';
        return;
    }
    for (char *p = path; *p != '\0'; ++p)
        if (*p == '/') *p = '\\';

    std::string whole(path);
    size_t colon = whole.find(':');
    size_t drive_end = colon == std::string::npos ? 0 : colon + 1;
    put(drive, whole.substr(0, drive_end));

    // Example: "C:/a/f.txt" has become "C:\a\f.txt"; drive "C:", rest "\a\f.txt", directory "\a\",
    // name "f", extension ".txt".
    std::string rest = whole.substr(drive_end);
    size_t separator = rest.rfind('\\');
    if (separator == std::string::npos) separator = rest.rfind(':');
    size_t directory_end = separator == std::string::npos ? 0 : separator + 1;
    put(directory, rest.substr(0, directory_end));

    std::string file = rest.substr(directory_end);
    size_t point = file.rfind('.');
    // With no point the whole file part is the name and the extension is empty.
    if (point == std::string::npos) point = file.size();
    put(name, file.substr(0, point));
    put(extension, file.substr(point));
}

void pmerge(char *path, const char *drive, const char *directory, const char *name,
            const char *extension) {
    if (path == nullptr) return;
    std::string merged;
    if (drive != nullptr && *drive != '\0') {
        merged += drive;
        if (merged.back() != ':') merged += ':';
    }
    if (directory != nullptr) merged += directory;
    if (name != nullptr && *name != '\0') {
        merged += name;
        if (extension != nullptr && *extension != '\0') {
            if (*extension != '.') merged += '.';
            merged += extension;
        }
    }
    put(path, merged);
}
