// Running the simulator as a program from the tests: its output and its faults, and the scripts it plays.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/text_files.h"

namespace simtest {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// A file name of this test process's own: CTest runs tests side by side, each in its own process.
inline std::string OwnTempPath(const std::string& name) {
    return testing::TempDir() + std::to_string(getpid()) + "-" + name;
}

// Runs the simulator from the data folder (the working directory of the tests).
inline Result RunSim(const std::string& arguments) {
    const std::string errPath = OwnTempPath("sim-stderr.txt");
    const std::string command = std::string(SIM_PATH) + " " + arguments + " 2>" + errPath;
    Result result;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
        const int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    result.err = testsupport::ReadFile(errPath);
    return result;
}

inline std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = OwnTempPath(name);
    std::ofstream(path) << text;
    return path;
}

const std::string kWalk = std::string(SCENARIO_DIR) + "/walk.txt";

} // namespace simtest
