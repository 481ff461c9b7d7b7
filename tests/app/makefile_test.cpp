// The README's two commands as make would run them (make -n: printed, not
// run): `make run` builds the program alone, `make test` everything it tests,
// each build with as many jobs as the machine has cores.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The output of a shell command.
std::string output_of(const std::string &command) {
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 4096> chunk{};
    while (pipe && std::fgets(chunk.data(), chunk.size(), pipe.get()))
        text += chunk.data();
    return text;
}

// The build commands `make -n target` prints, from a make of its own (not the
// one that may be running these tests, nor its JOBS: `make test JOBS=4` hands
// JOBS to the tests' environment).
std::vector<std::string> build_commands(const std::string &target) {
    std::istringstream lines(
        output_of("env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u JOBS make -n -C '" +
                  std::string(TENDALUX_SOURCE_DIR) + "' " + target + " 2>/dev/null"));
    std::vector<std::string> builds;
    for (std::string line; std::getline(lines, line);)
        if (line.find("cmake --build") != std::string::npos) builds.push_back(line);
    return builds;
}

TEST(Makefile, RunBuildsOnlyTheProgramAndTestBuildsEverythingWithAJobPerCore) {
    const std::string cores = output_of("nproc");
    const std::string jobs = "-j " + cores.substr(0, cores.find('\n'));

    const std::vector<std::string> run = build_commands("run");
    ASSERT_EQ(run.size(), 1u);
    EXPECT_NE(run[0].find("--target tendalux "), std::string::npos) << run[0];
    EXPECT_NE(run[0].find(jobs), std::string::npos) << run[0];

    const std::vector<std::string> test = build_commands("test");
    ASSERT_EQ(test.size(), 1u);
    EXPECT_EQ(test[0].find("--target"), std::string::npos) << test[0];
    EXPECT_NE(test[0].find(jobs), std::string::npos) << test[0];
}

} // namespace
