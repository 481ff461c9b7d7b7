/*
 * Reads a file through a POSIX descriptor into a std::string in 8192-byte chunks; the descriptor
 * holder closes the file on every return.
 */
#include "foundation/text/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Closes the descriptor when the read is done, whichever way it ends.
struct descriptor {
    int fd;
    ~descriptor() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

std::optional<std::string> read_whole_text_file(const char *file_name) {
    if (file_name == nullptr) return std::nullopt;
    const descriptor file{open(file_name, O_RDONLY | O_CLOEXEC)};
    struct stat status;
    // open succeeds on a folder, so fstat is what rejects it.
    if (file.fd < 0 || fstat(file.fd, &status) != 0 || S_ISDIR(status.st_mode)) return std::nullopt;
    std::string text;
    char chunk[8192];
    for (;;) {
        const ssize_t got = read(file.fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            // A read cut short by a signal is retried.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(chunk, static_cast<size_t>(got));
    }
    if (text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}
