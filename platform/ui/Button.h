#pragma once

// A button: raises OnClick when the pointer goes down on it and comes up on it again, while it is
// interactable. A press that starts elsewhere, or ends elsewhere, clicks nothing.
//
// Level data: {"class": "Button", "Interactable": true,
//              "OnClick": [{"target": "Managers", "class": "GameManager", "method": "StartLevel"}]}

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace holdout {

class Registry;

class Button : public Selectable {
public:
    static void Register(Registry& registry);

    // Raises OnClick, if the button is running and interactable.
    void Click();

    PlainEvent OnClick;

private:
    void OnPointerUp(bool over) override;
};

}  // namespace holdout
