// Paths from level data stay inside the data directory, however they are spelt.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene/FileSource.h"
#include "tests/support/ScratchDir.h"

namespace holdout {
namespace {

TEST(FileSourceTest, PathsThatLeaveTheDataDirectoryAreNotInside) {
    const test::ScratchDir dir;
    dir.Write("data/scenes/main.json", "{}");
    dir.Write("secret/notes.json", "{}");
    std::filesystem::create_directory_symlink(dir.Path() / "secret", dir.Path() / "data/out");
    std::filesystem::create_directory_symlink(dir.Path() / "data/scenes", dir.Path() / "data/in");
    const DirectorySource files(dir.File("data"));
    const MemorySource memory;
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"scenes/main.json", true},
        {"scenes/../scenes/main.json", true},
        {"scenes/new.json", true},
        {"in/main.json", true},
        {"", false},
        {"../secret/notes.json", false},
        {"scenes/../../secret/notes.json", false},
        {"/etc/passwd", false},
        {"out/notes.json", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files.IsInside(c.path), c.inside) << c.path;
        // Files in memory have no links: only the spelling counts.
        if (std::string(c.path).rfind("out/", 0) != 0) {
            EXPECT_EQ(memory.IsInside(c.path), c.inside) << c.path;
        }
    }
}

}  // namespace
}  // namespace holdout
