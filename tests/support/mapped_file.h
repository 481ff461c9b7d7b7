#pragma once

// A large file for one test, mapped read-only and shared as the engine maps a
// database file. The file is sparse, so none of its pages is resident until
// something reads it through a map. Unmapped and removed when the object goes.
//
//   MappedFile file(MAP_WARMUP_MIN_BYTES + 4096);
//   ...read the maps of file.path()...
//   EXPECT_EQ(MappedFile::resident_kib(file.path()), file.bytes() / 1024);

#include <cstddef>
#include <string>

class MappedFile {
  public:
    explicit MappedFile(std::size_t bytes);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    // The file's real path, as the system names it in a process's maps.
    const std::string &path() const { return path_; }
    std::size_t bytes() const { return bytes_; }
    // Drops the map and maps the file again, as the engine does when the file
    // grew or another program changed it; false when it cannot.
    bool remap();

    // The resident kilobytes of this process's maps of the file at `path`, from
    // /proc/self/smaps.
    static long resident_kib(const std::string &path);

  private:
    std::string path_;
    std::size_t bytes_;
    int fd_ = -1;
    void *map_ = nullptr;
};
