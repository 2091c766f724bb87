#pragma once

// A filled rectangle with a colour (a sprite, when a renderer has them). FillAmount is the share of the
// image that is drawn, from 0 (nothing) to 1 (all of it), for bars and gauges.
//
// Level data: {"class": "Image", "Color": [1, 1, 1, 1], "FillAmount": 1} (the defaults); FillAmount
// from 0 to 1.

#include "platform/ui/Graphic.h"

namespace holdout {

class Registry;

class Image : public Graphic {
public:
    static void Register(Registry& registry);

    float GetFillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float fillAmount);

private:
    float _fillAmount = 1.0f;
};

}  // namespace holdout
