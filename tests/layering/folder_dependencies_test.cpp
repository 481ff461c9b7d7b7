// The folders of src/ depend on each other one way: the core never on the
// windows, no window folder on the application, and no two folders on each
// other through any chain of includes. Read from the sources themselves, so a
// new folder or a new include is checked the day it lands.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(TENDALUX_SOURCE_DIR) / "src";
const std::set<std::string> kCoreFolders = {"foundation", "entities", "receipt", "operations"};

struct FolderIncludes {
    std::set<std::string> folders;    // other folders of src/ it includes
    std::vector<std::string> toolkit; // files that include a toolkit header
};

// The quoted or bracketed name of an #include line ("foundation/list/x.h"), or
// empty when the line is no include.
std::string included_name(const std::string &line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return {};
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return {};
    const std::size_t open = line.find_first_of("\"<", at + 7);
    if (open == std::string::npos) return {};
    const std::size_t close = line.find_first_of("\">", open + 1);
    return close == std::string::npos ? std::string{} : line.substr(open + 1, close - open - 1);
}

// For each folder of src/, the folders its files include ("folder/...") and its
// files that include a wxWidgets header.
std::map<std::string, FolderIncludes> read_folder_includes() {
    std::map<std::string, FolderIncludes> result;
    for (const auto &entry : fs::recursive_directory_iterator(kSourceRoot)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), kSourceRoot);
        if (std::next(relative.begin()) == relative.end())
            continue; // src/main.cpp stands above every folder
        const std::string folder = relative.begin()->string();
        FolderIncludes &includes = result[folder];
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            const std::string name = included_name(line);
            const std::string top = name.substr(0, name.find('/'));
            if (top == "wx")
                includes.toolkit.push_back(relative.string());
            else if (top != name && top != folder && fs::is_directory(kSourceRoot / top))
                includes.folders.insert(top);
        }
    }
    return result;
}

// The first chain of includes that leads from `from` back to itself, as
// "a -> b -> a"; empty when there is none.
std::string cycle_through(const std::map<std::string, FolderIncludes> &graph,
                          const std::string &from) {
    std::vector<std::vector<std::string>> paths = {{from}};
    std::set<std::string> seen;
    while (!paths.empty()) {
        std::vector<std::string> path = paths.back();
        paths.pop_back();
        auto it = graph.find(path.back());
        if (it == graph.end()) continue;
        for (const std::string &next : it->second.folders) {
            if (next == from) {
                std::string chain;
                for (const std::string &step : path)
                    chain += step + " -> ";
                return chain + from;
            }
            if (seen.insert(next).second) {
                std::vector<std::string> longer = path;
                longer.push_back(next);
                paths.push_back(longer);
            }
        }
    }
    return {};
}

class FolderDependencies : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { graph_ = read_folder_includes(); }
    static std::map<std::string, FolderIncludes> graph_;
};
std::map<std::string, FolderIncludes> FolderDependencies::graph_;

TEST_F(FolderDependencies, TheCoreIncludesOnlyTheCoreAndNoToolkitHeader) {
    for (const std::string &core : kCoreFolders) {
        ASSERT_TRUE(graph_.count(core)) << core;
        for (const std::string &included : graph_.at(core).folders)
            EXPECT_TRUE(kCoreFolders.count(included)) << core << " includes " << included;
        EXPECT_TRUE(graph_.at(core).toolkit.empty()) << graph_.at(core).toolkit.front();
    }
}

TEST_F(FolderDependencies, OnlyTheProgramIncludesTheApplicationFolder) {
    ASSERT_TRUE(graph_.count("app"));
    for (const auto &[folder, includes] : graph_)
        EXPECT_FALSE(includes.folders.count("app")) << folder << " includes app/";
}

TEST_F(FolderDependencies, NoFolderDependsOnItselfThroughOthers) {
    for (const auto &[folder, includes] : graph_)
        EXPECT_EQ(cycle_through(graph_, folder), "") << folder;
}

} // namespace
