/*
 * Reads data files from the source tree into a map from root-relative path to contents, the form
 * TestWorld takes.
 */
#include "tests/support/ShippedFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace holdout::test {

TestWorld::Files ShippedTemplatesAndAssets() {
    TestWorld::Files files;
    const std::filesystem::path root(HOLDOUT_SOURCE_DATA_DIR);
    for (const char* folder : {"templates", "animation", "assets", "audio", "textures"}) {
        // Only a folder's direct entries are read, and a missing folder makes the iterator throw.
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            files[std::filesystem::relative(entry.path(), root).generic_string()] = text.str();
        }
    }
    return files;
}

}  // namespace holdout::test
