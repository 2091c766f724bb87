#pragma once

// One frame of input as a device reports it: what is held, where the pointer is and how far it moved.

#include <array>
#include <bitset>
#include <glm/vec2.hpp>

#include "platform/input/Key.h"

namespace holdout {

struct InputState {
    // Pointer button 0 is the mouse's left button or the first finger; 1 is the right button.
    static constexpr int PointerButtonCount = 2;

    std::array<bool, PointerButtonCount> pointerHeld{};
    // Screen pixels, origin bottom-left, y up.
    glm::vec2 pointerPosition{0.0f, 0.0f};
    // Pixels the pointer moved during this frame (a finger that lands somewhere new has not moved).
    glm::vec2 pointerMotion{0.0f, 0.0f};
    std::bitset<KeyCount> keysHeld;
};

}  // namespace holdout
