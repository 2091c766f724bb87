#pragma once

// The controls hint: Tab hides both hint texts, destroying the second one for good; the next Tab shows
// the first one again (and the second, were it still there).
//
// Level data: "Text01", "Text02" (objects).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Input;
class Registry;
class SceneObject;

class ControlsInfo : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFrame() override;

    Handle<SceneObject> Text01;
    Handle<SceneObject> Text02;
    // True while the hint is hidden.
    bool ShowHide = false;

private:
    const Input* _input = nullptr;
};

}  // namespace holdout
