#pragma once

// Base of the UI elements that a renderer draws: images and labels. Holds their colour.
//
// Level data (of every graphic): "Color": [r, g, b, a] (opaque white when left out).

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace holdout {

class Registry;

class Graphic : public Component {
public:
    static void Register(Registry& registry);

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // The colour's alpha times the alpha of every canvas group over the element.
    float EffectiveAlpha() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color _color;
};

}  // namespace holdout
