#pragma once

// Fills the debug panel with one button per level scene of the build, on its first frame: copies of
// ButtonPrefab, placed right after this object among its siblings in build order, labelled
// "LOAD LEVEL <index>". The start scene (index 0) gets none.
//
// ButtonPrefab's root must have a first child with a DebugButtonLayout, whose own first child has a
// RichText label. A prefab of another shape is reported in the log and makes no buttons.
//
// Level data: "ButtonPrefab" (template).

#include "platform/core/Component.h"
#include "platform/core/TemplateRef.h"

namespace holdout {

class Registry;

class AppendLevelsLoadingButtons : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;

    TemplateRef ButtonPrefab;
};

}  // namespace holdout
