#pragma once

// Runs a shell command to its end and keeps what it wrote.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace holdout::test {

struct CommandResult {
    // -1 if the command could not be started or did not exit by itself.
    int exitCode = -1;
    // Standard output and error together.
    std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace holdout::test
