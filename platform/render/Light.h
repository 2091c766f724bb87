#pragma once

// A light at its object. Switching the component off (SetEnabled(false)) puts the light out.
// Level data: "Color" (colour, default white), "Intensity" (float, at least 0, default 1), "Type"
// ("Point", the default, shines all around its object; "Directional" shines along its object's forward
// axis from afar), "Range" (float above 0, default 10: how far a point light reaches). The type is read
// when the light starts running.

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace holdout {

class Registry;
class RenderSystem;

class Light : public Component {
public:
    holdout::Color Color;
    float Intensity = 1.0f;
    std::string Type = "Point";
    float Range = 10.0f;

    LightType GetLightType() const { return _type; }

    void OnEnable() override;
    void OnDisable() override;

    static void Register(Registry& registry);

private:
    RenderSystem* _system = nullptr;
    LightType _type = LightType::Point;
};

}  // namespace holdout
