#pragma once

// Quits the application when the Escape key goes down.

#include "platform/core/Component.h"
#include "platform/input/Key.h"

namespace holdout {

class Input;
class Registry;

class Exit : public Component {
public:
    static void Register(Registry& registry);

    void OnCreate() override;
    void OnFrame() override;

private:
    const Input* _input = nullptr;
    Key _escape = Key::Escape;
};

}  // namespace holdout
