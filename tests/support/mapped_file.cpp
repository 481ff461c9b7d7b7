/*
 * Creates a sparse temporary file of the requested size, keeps its descriptor open and maps it
 * read-only and shared, so a test can watch how much of it becomes resident. The constructor
 * resolves the path with realpath because the kernel names a mapping by its real path.
 * resident_kib then scans this process's smaps and sums the Rss of every mapping whose header line
 * ends with that path. remap reuses the open descriptor, so it works until the destructor closes
 * it.
 */
#include "support/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>

MappedFile::MappedFile(std::size_t bytes) : bytes_(bytes) {
    char name[] = "/tmp/tendalux-mapped-XXXXXX";
    fd_ = mkstemp(name);
    char resolved[PATH_MAX];
    if (fd_ < 0 || ftruncate(fd_, static_cast<off_t>(bytes)) != 0 ||
        realpath(name, resolved) == nullptr)
        return;
    path_ = resolved;
    remap();
}

MappedFile::~MappedFile() {
    if (map_ != nullptr) munmap(map_, bytes_);
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
}

bool MappedFile::remap() {
    if (map_ != nullptr) munmap(map_, bytes_);
    map_ = mmap(nullptr, bytes_, PROT_READ, MAP_SHARED, fd_, 0);
    if (map_ == MAP_FAILED) map_ = nullptr;
    return map_ != nullptr;
}

long MappedFile::resident_kib(const std::string &path) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    long kib = 0;
    while (std::getline(smaps, line)) {
        // A mapping header starts with an address range, so its first '-' comes before its first
        // space. Field lines such as "Rss:     8 kB" have no '-' there, so they fall to the else
        // branch.
        if (line.find('-') < line.find(' ') && line.find(' ') != std::string::npos)
            inside = line.size() >= path.size() &&
                     line.compare(line.size() - path.size(), path.size(), path) == 0;
        else if (inside && line.rfind("Rss:", 0) == 0)
            kib += std::stol(line.substr(4));
    }
    return kib;
}
