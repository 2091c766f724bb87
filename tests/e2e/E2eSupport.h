#pragma once

// Runs the real executable headless and reads back what it wrote: its output, and JSON-lines files such
// as the trace and the analytics file.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/JsonLines.h"
#include "tests/support/RunCommand.h"

namespace holdout::test {

// Runs the game headless on the shipped data with its saves in `saveDir`.
inline CommandResult RunGame(const std::string& saveDir, const std::string& arguments) {
    return RunCommand(std::string(HOLDOUT_EXE_PATH) + " --headless --seed 5 --save-dir " + saveDir + " " +
                      arguments);
}

inline void ExpectCleanLog(const CommandResult& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace holdout::test
