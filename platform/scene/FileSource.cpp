/*
 * Serves level files by relative path, from a directory or from a map in memory. Both give text or
 * nothing on reading and sorted paths on listing, and a missing file or folder comes back as an
 * empty result. The directory version joins a path to its root as it stands, so a path from level
 * data goes through IsInside before Read, as Parse does.
 */
#include "platform/scene/FileSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace holdout {

bool FileSource::StaysInside(const std::string& path) {
    const std::filesystem::path relative(path);
    // A rooted path has to go first: joined to the data root with the / operator, an absolute path
    // replaces the root.
    if (path.empty() || relative.has_root_path()) return false;
    // Once normalised, a relative path can hold ".." at its front only: "a/../b" becomes "b" and
    // passes, "a/../../b" becomes "../b" and is refused.
    const std::filesystem::path normal = relative.lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

DirectorySource::DirectorySource(std::string root) : _root(std::move(root)) {}

std::optional<std::string> DirectorySource::Read(const std::string& path) const {
    const std::filesystem::path full = std::filesystem::path(_root) / path;
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool DirectorySource::Exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(_root) / path, error);
}

std::vector<std::string> DirectorySource::List(const std::string& folder,
                                               const std::string& extension) const {
    std::vector<std::string> paths;
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::path(_root) / folder;
    // A folder that cannot be opened sets error, which ends the loop at once and leaves the list
    // empty.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        // extension() includes the dot, so the argument is ".json" rather than "json".
        if (it->is_regular_file() && it->path().extension() == extension) {
            paths.push_back(folder + "/" + it->path().filename().string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string DirectorySource::Describe(const std::string& path) const {
    return (std::filesystem::path(_root) / path).string();
}

bool DirectorySource::IsInside(const std::string& path) const {
    if (!StaysInside(path)) return false;
    // Links are followed as far as the path exists; what does not exist yet cannot lead anywhere.
    std::error_code error;
    // The root is resolved as well; if it were itself a link, the resolved full path would seem to
    // lie outside it.
    const std::filesystem::path root = std::filesystem::weakly_canonical(_root, error);
    if (error) return false;
    const std::filesystem::path full = std::filesystem::weakly_canonical(root / path, error);
    if (error) return false;
    const std::filesystem::path inside = full.lexically_relative(root);
    return !inside.empty() && *inside.begin() != "..";
}

std::optional<std::string> MemorySource::Read(const std::string& path) const {
    auto it = _files.find(path);
    if (it == _files.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> MemorySource::List(const std::string& folder, const std::string& extension) const {
    std::vector<std::string> paths;
    // The slash keeps folder "levels" from matching "levels2/a.json".
    const std::string prefix = folder + "/";
    for (const auto& [path, text] : _files) {
        if (path.rfind(prefix, 0) != 0) continue;
        const std::string rest = path.substr(prefix.size());
        // A further slash means a subfolder. A name that is nothing but the extension is left out,
        // as std::filesystem gives ".json" no extension either.
        if (rest.find('/') == std::string::npos && rest.size() > extension.size() &&
            rest.compare(rest.size() - extension.size(), extension.size(), extension) == 0) {
            paths.push_back(path);
        }
    }
    // Already sorted, since the map iterates in key order.
    return paths;
}

}  // namespace holdout
