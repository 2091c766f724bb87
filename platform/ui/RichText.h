#pragma once

// A rich-text label: its text may carry markup for the renderer.
//
// Level data: {"class": "RichText", "Text": "Level 01", "Color": [1, 1, 1, 1]}.

#include "platform/ui/Label.h"

namespace holdout {

class Registry;

class RichText : public Label {
public:
    static void Register(Registry& registry);
};

}  // namespace holdout
