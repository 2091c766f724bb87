#pragma once

// One opacity and one pair of pointer switches for everything on its object and under it. Groups
// nest: alphas multiply, and any group that is not interactable, or does not block raycasts, takes
// the elements under it out of pointer routing (the pointer reaches whatever lies beneath). A
// disabled group, or one on an inactive object, has no effect.
//
// Level data: {"class": "CanvasGroup", "Alpha": 1, "Interactable": true, "BlocksRaycasts": true}
// (the defaults).

#include "platform/core/Component.h"

namespace holdout {

class Registry;
class SceneObject;

class CanvasGroup : public Component {
public:
    static void Register(Registry& registry);

    // What the running groups on an object and its ancestors add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect On(const SceneObject& object);
    // This object's running groups, without its ancestors.
    static Effect OwnGroups(const SceneObject& object);

    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

}  // namespace holdout
