#pragma once

// Runs the real executable headless and reads back what it wrote: its output, and JSON-lines files such
// as the trace and the analytics file.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace holdout::test {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Runs the game headless on the shipped data with its saves in `saveDir`; standard output and error
// together.
inline GameRun RunGame(const std::string& saveDir, const std::string& arguments) {
    const std::string command = std::string(HOLDOUT_EXE_PATH) + " --headless --seed 5 --save-dir " + saveDir +
                                " " + arguments + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

inline void ExpectCleanLog(const GameRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

}  // namespace holdout::test
