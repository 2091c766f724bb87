#pragma once

// Sways the gun container against the finger: each touch motion nudges it the other way by a hundredth
// of the motion, never further than 0.05 from the centre on x and y, and every frame it eases back
// toward the centre (halving its offset in about a third of a second at 60 frames a second). The
// container is moved in its parent's local space and starts at its parent's origin.
//
// Level data: "WeaponContainer" (object). Listener: SetOffset(vec2), bound to PlayerInput.OnTouchMove.

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class SceneObject;

class WeaponsMover : public Component {
public:
    static void Register(Registry& registry);

    void OnFirstFrame() override;
    void OnFrame() override;

    // Nudges the container against a motion.
    void SetOffset(glm::vec2 offset);

    Handle<SceneObject> WeaponContainer;

private:
    // Largest displacement on each of x and y.
    float _offset = 0.05f;
};

}  // namespace holdout
