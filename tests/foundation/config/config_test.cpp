/*
 * Exercises the configuration readers. A key=value file is loaded into the property list of an app
 * context. A line file object changes one key and writes the file back through a temporary file. A
 * by-line reader hands each useful line to a callback, and a database reader feeds query rows to a
 * callback. File tests write their input into a fresh TempFolder, drop the library's printing with
 * gtest's capture calls, and check the outcome through the property list, the line object or by
 * reading the file back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/config/cfgtools.h"
#include "foundation/config/file_object.h"
#include "foundation/config/properties.h"
#include "support/test_database.h"

namespace {

// A folder of its own for the files of one test, removed with them.
class TempFolder {
  public:
    // mkdtemp replaces the XXXXXX of this writable array in place, so name then holds the created
    // folder; if the call fails, path_ is left empty.
    TempFolder() {
        char name[] = "/tmp/tendalux-cfg-XXXXXX";
        path_ = mkdtemp(name) != nullptr ? name : "";
    }
    // Deletes the folder with every file written into it; the single quotes keep the path one
    // shell word.
    ~TempFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    // The unnamed ofstream is flushed and closed at the end of its statement, so the file is
    // complete on disk before its full path is returned.
    std::string write(const std::string &name, const std::string &content) const {
        std::string file = path_ + "/" + name;
        std::ofstream(file) << content;
        return file;
    }

  private:
    std::string path_;
};

// Gives the whole file as one string, so tests can compare exact bytes, line ends included.
std::string read(const std::string &path) {
    std::ifstream file(path);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

// Reads `content` as a configuration file into the property list of a fresh context.
class ConfigFileTest : public ::testing::Test {
  protected:
    // Sets properties_ as the object of the app context, with properties_list_free named as its
    // release, so the file reader fills this very list and the tests read it back directly.
    ConfigFileTest() { objects_set<&properties_list_free>(app_.objects(), properties_); }

    // max is the line buffer size handed to the reader, so a longer line is split; the reader's
    // printing is captured and dropped, and 0 means success.
    int load(const std::string &content, int max = 1024) {
        std::string path = folder_.write("inv.cfg", content);
        testing::internal::CaptureStdout();
        int result = readcfg_put_init_file_to_tendalux_object(path.c_str(), max);
        testing::internal::GetCapturedStdout();
        return result;
    }

    // Members are built in this order, so the context exists before the constructor body hands it
    // properties_.
    ScopedAppContext app_;
    properties_set_t properties_ = properties_list_alloc();
    TempFolder folder_;
};

} // namespace

TEST_F(ConfigFileTest, LinesBecomeKeyValuePairs) {
    // Each line traces one rule: blanks at both ends and spaces around = are trimmed, # and ;
    // lines are comments, a trailing # comment is cut, a line without = is skipped, a CR LF ending
    // counts as a line end, only the first = splits so url keeps a=b=c, an empty key or value is
    // kept, and a tab before = stays in the key.
    ASSERT_EQ(load("   sqlite = true   # the engine\n"
                   "# commented=1\n"
                   "; semi=1\n"
                   "no assignment here\n"
                   "\n"
                   "\t  sql_file_name=/data/inv.db\r\n"
                   "url = a=b=c\n"
                   "=no key\n"
                   "no value=\n"
                   "tabbed\t= x\n"
                   "sqlite=false\n"),
              0);
    const std::pair<const char *, const char *> expected[] = {
        {"sqlite", "true"}, {"sql_file_name", "/data/inv.db"},
        {"url", "a=b=c"},   {"", "no key"},
        {"no value", ""},   {"tabbed\t", "x"},
    };
    for (const auto &[key, value] : expected) {
        SCOPED_TRACE(key);
        EXPECT_STREQ(properties_list_get(properties_, key), value);
    }
    // Seven entries: the six expected ones plus the second sqlite line, stored but hidden behind
    // the first.
    EXPECT_EQ(properties_list_count(properties_), 7) << "the second sqlite is stored too";
    EXPECT_EQ(properties_list_get(properties_, "semi"), nullptr);
    EXPECT_EQ(properties_list_get(properties_, "# commented"), nullptr);
    EXPECT_EQ(properties_list_get(properties_, "SQLITE"), nullptr) << "keys are case-sensitive";
}

// A lookup gives the first stored entry of a key, so neither the second file line nor a run-time
// set changes printer, while a new key set at run time is found.
TEST_F(ConfigFileTest, FirstEntryOfAKeyWinsOverLaterOnesAndRunTimeOnes) {
    ASSERT_EQ(load("printer=first\nprinter=second\n"), 0);
    properties_list_set(properties_, "printer", "at run time");
    EXPECT_STREQ(properties_list_get(properties_, "printer"), "first");
    properties_list_set(properties_, "hostname", "till-1");
    EXPECT_STREQ(properties_list_get(properties_, "hostname"), "till-1");
    properties_list_set(properties_, nullptr, "x");
    // The two printer lines and hostname make three; the fourth entry comes from either the
    // run-time printer set or the null-key set, and this count pins the total without telling
    // which.
    EXPECT_EQ(properties_list_count(properties_), 4);
}

TEST_F(ConfigFileTest, LineLongerThanTheLimitIsReadAsSeveralLines) {
    // The first piece, abcdefghijklmno, has no = and is skipped; the rest, pq=1, becomes key pq
    // with value 1.
    ASSERT_EQ(load("abcdefghijklmnopq=1\n", 16), 0); // pieces of 15 characters
    EXPECT_EQ(properties_list_get(properties_, "abcdefghijklmnopq"), nullptr);
    EXPECT_STREQ(properties_list_get(properties_, "pq"), "1");
}

// A missing path and an empty one both return 1, print the read error on stderr and add nothing to
// the list.
TEST_F(ConfigFileTest, MissingFileLeavesTheListEmpty) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(readcfg_put_init_file_to_tendalux_object("/tmp/tendalux-no-such.cfg", 1024), 1);
    EXPECT_EQ(readcfg_put_init_file_to_tendalux_object("", 1024), 1);
    std::string error = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(error.find("can't read properties file"), std::string::npos);
    EXPECT_EQ(properties_list_count(properties_), 0);
}

// Drives a line file object through load, one set and flush; path_ keeps the file's path for
// reading it back.
class LineFileTest : public ::testing::Test {
  protected:
    // Loads `content`, sets `key` to `value`, writes the file back; the set's result.
    int set_and_flush(const std::string &content, const char *key, const char *value) {
        path_ = folder_.write("inv.cfg", content);
        file_object_t fo = file_object_alloc(path_.c_str());
        testing::internal::CaptureStdout();
        EXPECT_EQ(file_object_load_file(fo), 0);
        // The set's result tells what happened: 0 when the key was appended, 1 when an existing
        // line was rewritten, -1 when refused.
        int result = file_object_set_key_value(fo, key, value);
        // Flush returns 1 once the file has been written.
        EXPECT_EQ(file_object_flush_file_content(fo), 1);
        testing::internal::GetCapturedStdout();
        file_object_free(fo);
        return result;
    }

    TempFolder folder_;
    std::string path_;
};

TEST_F(LineFileTest, MissingKeyIsAppendedAsTheLastLine) {
    // An absent key goes after every existing line, comments included, and the set returns 0.
    EXPECT_EQ(set_and_flush("sqlite=true\n# note\n", "last_login_user", "ana"), 0);
    EXPECT_EQ(read(path_), "sqlite=true\n# note\nlast_login_user=ana\n");
}

// A matching line becomes key=value alone, losing its blanks and trailing comment; other lines
// written back are trimmed too, as a=1 shows.
TEST_F(LineFileTest, ExistingKeyIsRewrittenInPlaceWithoutItsComment) {
    EXPECT_EQ(set_and_flush("  a=1\nlast_login_user = ana   # who came last\nb=2\n",
                            "last_login_user", "luis"),
              1);
    EXPECT_EQ(read(path_), "a=1\nlast_login_user=luis\nb=2\n") << "lines lose their blanks too";
}

// Lines starting with # or ; never match even when they hold the key, so the key is appended after
// them and the blank line survives.
TEST_F(LineFileTest, CommentLineHoldingTheKeyIsNeverRewritten) {
    EXPECT_EQ(
        set_and_flush("#last_login_user=old\n\n;last_login_user=x\n", "last_login_user", "luis"),
        0);
    EXPECT_EQ(read(path_), "#last_login_user=old\n\n;last_login_user=x\nlast_login_user=luis\n");
}

// Flush writes the new content to path_ plus .tmp first; a folder in that place makes it return 0
// and leaves the original file as it was.
TEST_F(LineFileTest, FileStaysWholeWhenTheRewriteFails) {
    const std::string original = "sqlite=true\nlast_login_user=ana\n";
    path_ = folder_.write("inv.cfg", original);
    file_object_t fo = file_object_alloc(path_.c_str());
    testing::internal::CaptureStdout();
    file_object_load_file(fo);
    file_object_set_key_value(fo, "last_login_user", "luis");
    // The new content cannot be written: its temporary file's place is taken by a folder.
    ASSERT_EQ(mkdir((path_ + ".tmp").c_str(), 0700), 0);
    EXPECT_EQ(file_object_flush_file_content(fo), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(read(path_), original);

    // The pending change stays in fo after a failed flush, so once the folder is gone the same
    // object writes it.
    rmdir((path_ + ".tmp").c_str());
    EXPECT_EQ(file_object_flush_file_content(fo), 1);
    EXPECT_EQ(read(path_), "sqlite=true\nlast_login_user=luis\n");
    // access returns non-zero when nothing exists at that path, showing no temporary file remains.
    EXPECT_NE(access((path_ + ".tmp").c_str(), F_OK), 0) << "no temporary file is left behind";
    file_object_free(fo);
}

// A user name with a line break must not add keys to the file.
TEST_F(LineFileTest, ValueWithAControlCharacterIsRefusedAndTheFileStaysUntouched) {
    // Each value holds a line feed, carriage return, tab or DEL; the set returns -1, and although
    // a later set is accepted, the following flush still returns 0, so the file keeps its original
    // bytes, blanks and comment included.
    const std::string original = "sqlite=true\n  last_login_user = ana # who came last\n";
    for (const char *value : {"luis\nsqlite=false", "luis\rsql_file_name=/tmp/x", "a\tb", "\x7f"}) {
        path_ = folder_.write("inv.cfg", original);
        file_object_t fo = file_object_alloc(path_.c_str());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        file_object_load_file(fo);
        EXPECT_EQ(file_object_set_key_value(fo, "last_login_user", value), -1);
        EXPECT_EQ(file_object_set_key_value(fo, "other", "fine"), 0) << "later sets still work";
        EXPECT_EQ(file_object_flush_file_content(fo), 0) << "but the file is never rewritten";
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        file_object_free(fo);
        EXPECT_EQ(read(path_), original) << "the file is untouched, not even normalised";
    }

    // A fresh object that never loaded its file refuses a key with a line break too and gains no
    // line from it.
    file_object_t fo = file_object_alloc(path_.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(file_object_set_key_value(fo, "bad\nkey", "x"), -1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(file_object_get_lines_count(fo), 0);
    file_object_free(fo);
}

TEST_F(LineFileTest, LoadKeepsCommentsAndSplitsOverlongLines) {
    // Gives four lines: the comment, x=1 with its blanks trimmed, and the 1500 k characters split
    // into 1023 and 477.
    path_ = folder_.write("inv.cfg", "# c\n\t x=1 \n" + std::string(1500, 'k') + "\n");
    file_object_t fo = file_object_alloc(path_.c_str());
    testing::internal::CaptureStdout();
    file_object_load_file(fo);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(file_object_get_lines_count(fo), 4);
    // Line positions start at 1; the list search result is cast to the line type to read its
    // fields.
    auto line = [&](int pos) {
        return static_cast<chlp_line_t>(lomi_list_search_by_position(fo->lines_l, pos));
    };
    EXPECT_EQ(line(1)->is_comment, 1);
    EXPECT_STREQ(line(2)->content, "x=1");
    EXPECT_EQ(strlen(line(3)->content), 1023u);
    EXPECT_EQ(strlen(line(4)->content), 477u);
    file_object_free(fo);

    // A file object with an empty name fails to load with 1 and prints on stderr.
    file_object_t unnamed = file_object_alloc("");
    testing::internal::CaptureStderr();
    EXPECT_EQ(file_object_load_file(unnamed), 1);
    testing::internal::GetCapturedStderr();
    file_object_free(unnamed);
}

// Comment and blank lines are skipped; a trailing comment is cut but the blank before it stays, so
// the first line arrives with a trailing space. The callback returns 1 to keep reading.
TEST(ConfigByLine, HandsEachMeaningfulLineWithoutItsComment) {
    TempFolder folder;
    std::string path = folder.write("script.txt", "  one # first\n#skip\n;skip\n\ntwo\n");
    std::vector<std::string> lines;
    testing::internal::CaptureStdout();
    EXPECT_EQ(readcfg_read_file_settings_by_line(
                  path.c_str(), 1024,
                  [](void *user, const char *line) {
                      static_cast<std::vector<std::string> *>(user)->push_back(line);
                      return 1;
                  },
                  &lines),
              0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines, (std::vector<std::string>{"one ", "two"}));
}

namespace {

// Records what collect receives; stop_after is the number of rows after which collect asks the
// reader to stop.
struct Collected {
    std::vector<std::string> rows;
    std::vector<int> errors;
    size_t stop_after = 100;
};

// Stores each call's error code and key=value, with <null> for a null pointer. It returns 1 to go
// on and 0 once rows reach stop_after: with stop_after 2 the first call sees size 1 and returns 1,
// the second sees 2 and returns 0.
int collect(void *user, const char *key, const char *value, int error) {
    auto collected = static_cast<Collected *>(user);
    collected->errors.push_back(error);
    collected->rows.push_back(std::string(key != nullptr ? key : "<null>") + "=" +
                              (value != nullptr ? value : "<null>"));
    return collected->rows.size() < collected->stop_after ? 1 : 0;
}

} // namespace

class ConfigFromDatabaseTest : public DatabaseTest {};

TEST_F(ConfigFromDatabaseTest, RowsAreFedToTheCallbackUntilItStops) {
    // The NULL value of b reaches the callback as a null pointer.
    db_.exec("insert into settings (var, value) values ('a', '1'), ('b', NULL), ('c', '3')");
    Collected all;
    EXPECT_EQ(readcfg_read_db_settings(db_.conn(), "select var, value from settings order by id",
                                       collect, &all),
              0);
    EXPECT_EQ(all.rows, (std::vector<std::string>{"a=1", "b=<null>", "c=3"}));

    // The reader asks for no more rows once the callback returns 0.
    Collected two;
    two.stop_after = 2;
    readcfg_read_db_settings(db_.conn(), "select var, value from settings order by id", collect,
                             &two);
    EXPECT_EQ(two.rows.size(), 2u);

    // A failing query gives the callback one call with null key and value and
    // READCFG_ERROR_OPENFILE, and the reader returns 1.
    Collected failed;
    testing::internal::CaptureStderr();
    EXPECT_EQ(readcfg_read_db_settings(db_.conn(), "select from nowhere", collect, &failed), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed.rows, (std::vector<std::string>{"<null>=<null>"}));
    EXPECT_EQ(failed.errors, (std::vector<int>{READCFG_ERROR_OPENFILE}));
}
