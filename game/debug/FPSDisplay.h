#pragma once

// A testing aid: shows a smoothed frame rate and frame time in a text line, refreshed five times a
// second. The frame time is an exponential moving average (weight 0.1 for the newest frame) starting
// from 0, so the first lines read far above the true rate and settle within about a second.
//
// Nothing is computed while the display is hidden. Each time it is shown again the refresh starts
// over at once, so the line never keeps a stale text.
//
// Level data: "textui" (Text), the line.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class Sequence;
class Text;

class FPSDisplay : public Component {
public:
    static void Register(Registry& registry);

    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    Handle<Text> textui;

private:
    void Smooth();
    Sequence Refresh();

    float deltaTime = 0.0f;
    float fps = 0.0f;
    float msec = 0.0f;
    bool _started = false;
};

}  // namespace holdout
