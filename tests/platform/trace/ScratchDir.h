/*
 * Gives a test its own place for files: the constructor makes the directory, `File` and `Read`
 * take names inside it, and the destructor deletes the tree, so paths are good only while the
 * object lives.
 */
#pragma once

// A fresh directory under the system's temporary directory, removed with everything in it at the end.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace holdout::test {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable string.
        _path = mkdtemp(pattern.data());
    }
    ~ScratchDir() { std::filesystem::remove_all(_path); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(_path / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path _path;
};

}  // namespace holdout::test
