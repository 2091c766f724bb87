#pragma once

// Stacks the UI objects under it from the top down: each active child with a RectTransform is placed
// PaddingTop below the top of this object's rectangle, then below the previous one with Spacing
// between them; a child of no height takes no place. Children keep their own x, size and anchors; anchor them
// to the top (AnchorMin.y = AnchorMax.y = 1, Pivot.y = 1) so that their anchored y is their distance from the
// top. Laid out after every frame's late hooks, so children added or shown during a frame are in place for
// the GUI pass.
//
// With Columns above 1 the children fill rows from the left instead, Columns to a row: their anchored
// x is set so that the columns stand ColumnSpacing apart (centre to centre) around the middle, and
// each row starts Spacing below the tallest child of the row above.
//
// Level data: {"class": "VerticalLayoutGroup", "Spacing": 0, "PaddingTop": 0, "Columns": 1,
// "ColumnSpacing": 0} (the defaults); Columns below 1 is a load error.

#include "platform/core/Component.h"

namespace holdout {

class Registry;

class VerticalLayoutGroup : public Component {
public:
    static void Register(Registry& registry);

    void OnLateFrame() override;

    float Spacing = 0.0f;
    float PaddingTop = 0.0f;
    int Columns = 1;
    float ColumnSpacing = 0.0f;
};

}  // namespace holdout
