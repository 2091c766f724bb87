#pragma once

// Stacks the UI objects under it from the top down: each active child with a RectTransform is placed
// PaddingTop below the top of this object's rectangle, then below the previous one with Spacing
// between them. Children keep their own x, size and anchors; anchor them to the top (AnchorMin.y =
// AnchorMax.y = 1, Pivot.y = 1) so that their anchored y is their distance from the top. Laid out after
// every frame's late hooks, so children added or shown during a frame are in place for the GUI pass.
//
// Level data: {"class": "VerticalLayoutGroup", "Spacing": 0, "PaddingTop": 0} (the defaults).

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class VerticalLayoutGroup : public Component {
public:
    static void Register(Registry& registry);

    void OnLateFrame() override;

    float Spacing = 0.0f;
    float PaddingTop = 0.0f;
};

}  // namespace holdout
