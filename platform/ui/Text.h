#pragma once

// A plain text label. It is hidden by disabling the component (SetEnabled(false)).
//
// Level data: {"class": "Text", "Text": "Tap to start", "Color": [1, 1, 1, 1]}.

#include "platform/ui/Label.h"

namespace holdout {

class Registry;

class Text : public Label {
public:
    static void Register(Registry& registry);
};

}  // namespace holdout
