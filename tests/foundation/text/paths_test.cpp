/*
 * Exercises the path helpers. psplit rewrites a path in place, turning forward slashes into
 * backslashes, and fills the caller's drive, directory, name and extension buffers. pmerge joins
 * such parts into one path. The file-exists helper reports a missing file on stderr. The
 * executable-path helper yields the running program's path.
 */
#include "foundation/text/paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// One input path, the text psplit must leave in it, and the four parts expected back; an empty
// string means that part is empty.
struct SplitCase {
    const char *path;
    const char *split_path;
    const char *drive;
    const char *directory;
    const char *name;
    const char *extension;
};

} // namespace

TEST(Psplit, SplitsIntoDriveDirectoryNameAndExtension) {
    // Only the last dot starts an extension ("archive.tar.gz" gives "archive.tar" and ".gz"), a
    // dot inside a directory does not ("a.b/c"), and a drive may be followed directly by a name
    // ("C:file.txt").
    const SplitCase cases[] = {
        {"C:/dir/sub/file.txt", "C:\\dir\\sub\\file.txt", "C:", "\\dir\\sub\\", "file", ".txt"},
        {"dir/name", "dir\\name", "", "dir\\", "name", ""},
        {"archive.tar.gz", "archive.tar.gz", "", "", "archive.tar", ".gz"},
        {"C:file.txt", "C:file.txt", "C:", "", "file", ".txt"},
        {"a.b/c", "a.b\\c", "", "a.b\\", "c", ""},
        {"", "", "", "", "", ""},
    };
    for (const SplitCase &c : cases) {
        // A writable copy, since psplit changes the path itself.
        std::string path = c.path;
        char drive[64], directory[64], name[64], extension[64];
        psplit(path.data(), drive, directory, name, extension);
        EXPECT_STREQ(path.c_str(), c.split_path);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(directory, c.directory) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(extension, c.extension) << c.path;
    }
    std::string only_name = "x/y.z";
    char name[8];
    // Null part pointers are skipped, so a caller may ask for the name alone: "x/y.z" gives "y".
    psplit(only_name.data(), nullptr, nullptr, name, nullptr);
    EXPECT_STREQ(name, "y");
}

TEST(Pmerge, JoinsPartsAndWritesExtensionOnlyAfterAName) {
    struct {
        // A missing colon or dot is added ("C" becomes "C:", "txt" becomes ".txt"), null parts
        // count as empty, and without a name the extension is dropped.
        const char *drive, *directory, *name, *extension, *expected;
    } cases[] = {
        {"C", "\\dir\\", "file", "txt", "C:\\dir\\file.txt"},
        {"C:", "\\dir\\", "file", ".txt", "C:\\dir\\file.txt"},
        {"C:", "\\dir\\", "", ".txt", "C:\\dir\\"},
        {nullptr, "dir", "file", nullptr, "dirfile"},
        {"", "", "", "", ""},
    };
    for (const auto &c : cases) {
        // Starting from "stale" shows that pmerge overwrites the output rather than appending to
        // it.
        char path[64] = "stale";
        pmerge(path, c.drive, c.directory, c.name, c.extension);
        EXPECT_STREQ(path, c.expected);
    }
}

TEST(Pmerge, RebuildsWhatPsplitTookApart) {
    std::string path = "D:\\stock\\report.csv";
    char drive[8], directory[32], name[32], extension[8], merged[64];
    psplit(path.data(), drive, directory, name, extension);
    pmerge(merged, drive, directory, name, extension);
    // A backslash path survives a split and merge unchanged.
    EXPECT_EQ(path, merged);
}

TEST(FileExists, TrueForReadableFileAndReportsMissingOne) {
    fs::path file = fs::temp_directory_path() / "tendalux_file_exists_probe.txt";
    std::FILE *out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fclose(out);
    EXPECT_TRUE(tendalux_check_file_exist_helper(file.c_str()));
    fs::remove(file);

    // A missing file is reported on stderr, so that stream is captured to check the exact message.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tendalux_check_file_exist_helper(file.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "file " + file.string() + " not found!\n");
}

TEST(ExecutablePath, ReturnsTheRunningProgramAndKeepsIt) {
    // The expected path comes from the Linux /proc link of the running process.
    std::string expected = fs::read_symlink("/proc/self/exe").string();
    char first[512] = "";
    EXPECT_EQ(std::string(portable_functions_GetExecutablePath(first)), expected);

    // The second call still returns the path but leaves the given buffer as it was.
    char later[512] = "untouched";
    EXPECT_EQ(std::string(portable_functions_GetExecutablePath(later)), expected);
    EXPECT_STREQ(later, "untouched");
}
