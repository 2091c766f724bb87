#pragma once

// A fresh directory of the test's own under the system's temporary directory (ctest runs tests in
// parallel), removed with everything in it at the end, and whole-file reads and writes inside it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace holdout::test {

class ScratchDir {
public:
    ScratchDir() : _path(std::filesystem::temp_directory_path() / "holdout-test-XXXXXX") {
        std::string name = _path.string();
        if (mkdtemp(name.data()) == nullptr) {
            const int error = errno;
            // The path keeps the pattern, which names no directory: the test's files go nowhere else.
            ADD_FAILURE() << "cannot make a scratch directory like " << _path.string() << ": "
                          << std::strerror(error);
            return;
        }
        _path = name;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(std::string_view name) const { return (_path / name).string(); }

    // Writes the whole file, making the directories it sits in.
    void Write(std::string_view name, std::string_view text) const {
        const std::filesystem::path file = _path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // The whole file; empty if there is none.
    std::string Read(std::string_view name) const {
        std::ifstream in(_path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path _path;
};

}  // namespace holdout::test
