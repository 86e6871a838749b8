// Running one of the project's programs from a test, as a user runs it: its exit status, stdout and stderr.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

struct ProgramResult {
    int status = -1; // the exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// A file name of this test's own: CTest runs tests side by side, each in its own process (and a WebAssembly
// process's id is the same in every one).
inline std::string OwnTempPath(const std::string& name) {
    std::string test;
    if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info()) {
        // Only letters, digits, '.', '-' and '_': the path goes into shell commands as it is.
        for (const char c : std::string(info->test_suite_name()) + "." + info->name() + "-")
            test += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    }
    return testing::TempDir() + std::to_string(getpid()) + "-" + test + name;
}

// Runs `program arguments` through the shell from the working directory; stderr goes through a file of
// this process's own.
inline ProgramResult RunProgram(const std::string& program, const std::string& arguments) {
    const std::string errPath = OwnTempPath("program-stderr.txt");
    const std::string command = program + " " + arguments + " 2>" + errPath;
    ProgramResult result;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream err(errPath);
    std::ostringstream text;
    text << err.rdbuf();
    result.err = text.str();
    return result;
}

} // namespace testsupport
