#pragma once

// Helpers of the store tests: whole-file reads and writes at any path, and the errors written to the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace holdout::test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The lines of one level (errors unless told otherwise) written to the log while it lives.
class LoggedErrors {
public:
    explicit LoggedErrors(LogLevel kept = LogLevel::Error)
        : _id(Log::AddListener([this, kept](LogLevel level, std::string_view text) {
              if (level == kept) _lines.emplace_back(text);
          })) {}
    ~LoggedErrors() { Log::RemoveListener(_id); }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
    int _id;
};

}  // namespace holdout::test
