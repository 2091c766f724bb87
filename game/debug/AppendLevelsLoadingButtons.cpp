/*
 * Makes the buttons by instantiating the prefab under this object's own parent, once for each
 * scene index from 1 up. PartsOf runs first on the prefab and then on each copy, so the check made
 * before the loop is what allows the copies' layout and label to be used without another test. An
 * unset prefab ends the work silently, a misshapen one with a logged error.
 */
#include "game/debug/AppendLevelsLoadingButtons.h"

#include <string>

#include "game/debug/DebugButtonLayout.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/Template.h"
#include "platform/ui/RichText.h"

namespace holdout {

namespace {

// The button's layout and label, or nullptrs when the tree lacks them.
struct ButtonParts {
    DebugButtonLayout* layout = nullptr;
    RichText* label = nullptr;
};

ButtonParts PartsOf(const SceneObject& root) {
    if (root.ChildCount() == 0) return {};
    const SceneObject& holder = root.GetChild(0);
    if (holder.ChildCount() == 0) return {holder.GetComponent<DebugButtonLayout>(), nullptr};
    return {holder.GetComponent<DebugButtonLayout>(), holder.GetChild(0).GetComponent<RichText>()};
}

}  // namespace

void AppendLevelsLoadingButtons::Register(Registry& registry) {
    registry.Add<AppendLevelsLoadingButtons>("AppendLevelsLoadingButtons")
        .Field<&AppendLevelsLoadingButtons::ButtonPrefab>("ButtonPrefab");
}

void AppendLevelsLoadingButtons::OnFirstFrame() {
    if (!ButtonPrefab) return;
    const Template& prefab = *ButtonPrefab.Get();
    const ButtonParts shape = PartsOf(prefab.Root());
    if (!shape.layout || !shape.label) {
        Log::Error(
            "{}: the level button template needs a first child with a DebugButtonLayout whose first child "
            "has a RichText; no level buttons made for \"{}\"",
            prefab.File(), Object().GetName());
        return;
    }
    World& world = GetWorld();
    SceneObject* parent = Object().GetParent();
    const int sceneCount = world.SceneCount();
    for (int i = 1; i < sceneCount; ++i) {
        SceneObject& button = world.Instantiate(prefab, parent);
        // Adding i keeps build order: with this object at sibling 2, level 1 goes to 3 and level 2
        // to 4. One fixed slot would put later buttons in front of earlier ones.
        button.SetSiblingIndex(Object().GetSiblingIndex() + static_cast<std::size_t>(i));
        const ButtonParts parts = PartsOf(button);
        parts.layout->LevelIndex = i;
        parts.label->SetText("LOAD LEVEL " + std::to_string(i));
    }
}

}  // namespace holdout
