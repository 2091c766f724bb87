// The placeholder art covers the shipped data: every mesh name a level file gives draws (an engine
// primitive or a placeholder look), and the zombie's looks find every bone they ride on in its rig.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/backend/PlaceholderMeshes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Content.h"
#include "platform/scene/FileSource.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

// Gathers names by searching the text of the JSON files for "Mesh" keys instead of loading the
// levels, so names in any object or template count, at any depth. The set keeps a name used by
// several files once.
std::set<std::string> ShippedMeshNames() {
    std::set<std::string> names;
    // The raw string needs its own delimiter, since the pattern itself contains a parenthesis
    // followed by a quote.
    const std::regex mesh(R"re("Mesh"\s*:\s*"([^"]+)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HOLDOUT_SOURCE_DATA_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // The regex iterators point into this string, so it must be a named variable that outlives
        // the loop.
        const std::string contents = text.str();
        for (std::sregex_iterator it(contents.begin(), contents.end(), mesh), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

TEST(PlaceholderMeshesTest, EveryMeshTheShippedDataNamesDraws) {
    PlaceholderMeshes placeholders;
    placeholders.Register();
    const std::set<std::string> names = ShippedMeshNames();
    // Without a lower bound the loop below would pass on an empty set, for example if the pattern
    // no longer matched the files.
    ASSERT_GT(names.size(), 20u);
    for (const std::string& name : names) EXPECT_NE(Mesh::Find(name), nullptr) << name;
}

TEST(PlaceholderMeshesTest, TheZombiesLooksFindTheirBonesInItsRig) {
    PlaceholderMeshes placeholders;
    placeholders.Register();
    // The level data names components by class, so the classes are registered before any content
    // is loaded.
    RegisterAllClasses();
    Content content(std::make_unique<DirectorySource>(HOLDOUT_SOURCE_DATA_DIR));
    content.LoadAll();
    World world(content);
    world.LoadSceneNow(content.SceneNamed("range"));
    SceneObject& zombie = world.Instantiate(content.GetTemplate("Zombie"));
    std::vector<MeshRenderer*> renderers;
    zombie.GetComponentsInChildren(renderers);
    int skinned = 0;
    for (MeshRenderer* renderer : renderers) {
        if (!renderer->IsSkinned() || !renderer->GetMesh()) continue;
        ++skinned;
        // Fatal, because the loop below reads both bone lists with the same index: the bone found
        // at i belongs to the mesh's name at i.
        ASSERT_EQ(renderer->Bones().size(), renderer->GetMesh()->Bones().size()) << renderer->Mesh;
        for (std::size_t i = 0; i < renderer->Bones().size(); ++i)
            EXPECT_TRUE(renderer->Bones()[i].IsAlive())
                << renderer->Mesh << ": " << renderer->GetMesh()->Bones()[i];
    }
    // If every renderer were skipped above, no bone would have been checked and the test would
    // pass for nothing.
    EXPECT_GT(skinned, 0) << "the zombie wears at least one look";
}

}  // namespace
}  // namespace holdout::test
