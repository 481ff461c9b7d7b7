/*
 * read_whole_text_file returns an optional string. It holds every byte of a readable text file. It
 * is nullopt for a missing path, a directory, an unreadable special file, a file containing a zero
 * byte, or a null path. Each test works in a fresh temporary folder that TearDown deletes.
 */
#include "foundation/text/whole_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class WholeFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so the template must be a writable array.
        char name[] = "/tmp/tendalux-whole-file-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string &name, const std::string &content) {
        const std::string path = folder_ + "/" + name;
        // Binary mode keeps the "\r\n" line ends byte for byte.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::string folder_;
};

TEST_F(WholeFileTest, ReadsEveryByteOfATextFile) {
    std::string big;
    // About 5000 lines give a multi-kilobyte file to read whole.
    for (int i = 0; i < 5000; ++i)
        big += "line " + std::to_string(i) + "\r\n";
    for (const std::string &content : {std::string(), std::string("{\"a\":1}"), big}) {
        const auto text = read_whole_text_file(write("t.txt", content).c_str());
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, content);
    }
}

// None of these may throw: one-shot jobs end on the answer, not on an abort.
TEST_F(WholeFileTest, RefusesWhatIsNoWholeTextFile) {
    // A zero byte inside makes this no text file, even though the rest is readable.
    const std::string zero_byte = write("zero.txt", std::string("select 1;") + '\0' + "drop");
    for (const std::string &path :
         {folder_ + "/missing", folder_, std::string("/proc/self/mem"), zero_byte}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(read_whole_text_file(path.c_str()), std::nullopt);
    }
    EXPECT_EQ(read_whole_text_file(nullptr), std::nullopt);
}

} // namespace
