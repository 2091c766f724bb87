#pragma once

namespace holdout {

class AnimatorController;

// A reference to an animation controller of the loaded content (data/animation/NAME.json, written in
// level data as "NAME"); controllers live as long as their content.
class ControllerRef {
public:
    ControllerRef() = default;
    explicit ControllerRef(const AnimatorController* controller) : _controller(controller) {}
    const AnimatorController* Get() const { return _controller; }
    explicit operator bool() const { return _controller != nullptr; }

private:
    const AnimatorController* _controller = nullptr;
};

}  // namespace holdout
