// Running the simulator as a program from the tests: its output and its faults, and the scripts it plays.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/programs.h"
#include "support/text_files.h"

namespace simtest {

using Result = testsupport::ProgramResult;
using testsupport::OwnTempPath;

// Runs the simulator from the data folder (the working directory of the tests).
inline Result RunSim(const std::string& arguments) { return testsupport::RunProgram(SIM_PATH, arguments); }

inline std::string WriteScript(const std::string& name, const std::string& text) {
    const std::string path = OwnTempPath(name);
    std::ofstream(path) << text;
    return path;
}

const std::string kWalk = std::string(SCENARIO_DIR) + "/walk.txt";

} // namespace simtest
