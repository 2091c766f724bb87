#pragma once

// Where level data comes from: a data directory, or files held in memory (tests).

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class FileSource {
public:
    virtual ~FileSource() = default;
    // The text of a file by its path relative to the data root, or nothing if it does not exist.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    virtual bool Exists(const std::string& path) const = 0;
    // Paths of the files directly in a folder of the data root with the given extension, sorted.
    virtual std::vector<std::string> List(const std::string& folder, const std::string& extension) const = 0;
    // How a path is shown in messages.
    virtual std::string Describe(const std::string& path) const = 0;
    // Whether a path from level data stays inside the data root: relative, with no ".." that climbs
    // out of it (and, for a directory, no symbolic link that leads out of it).
    virtual bool IsInside(const std::string& path) const { return StaysInside(path); }

protected:
    // The lexical half of IsInside.
    static bool StaysInside(const std::string& path);
};

class DirectorySource : public FileSource {
public:
    explicit DirectorySource(std::string root);
    std::optional<std::string> Read(const std::string& path) const override;
    bool Exists(const std::string& path) const override;
    std::vector<std::string> List(const std::string& folder, const std::string& extension) const override;
    std::string Describe(const std::string& path) const override;
    bool IsInside(const std::string& path) const override;

private:
    std::string _root;
};

class MemorySource : public FileSource {
public:
    MemorySource() = default;
    explicit MemorySource(std::map<std::string, std::string> files) : _files(std::move(files)) {}
    void Set(const std::string& path, std::string text) { _files[path] = std::move(text); }
    std::optional<std::string> Read(const std::string& path) const override;
    bool Exists(const std::string& path) const override { return _files.count(path) != 0; }
    std::vector<std::string> List(const std::string& folder, const std::string& extension) const override;
    std::string Describe(const std::string& path) const override { return path; }

private:
    std::map<std::string, std::string> _files;
};

}  // namespace holdout
