/*
 * Averages the frame time every frame and prints it from a looping sequence that sleeps between
 * updates. OnFrame feeds deltaTime through Smooth, and Refresh derives fps and msec from it.
 * OnFirstFrame starts the loop, OnDisable stops it and a later OnEnable starts a new one.
 */
#include "game/debug/FPSDisplay.h"

#include <fmt/format.h>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/core/Registry.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace holdout {

void FPSDisplay::Register(Registry& registry) {
    registry.Add<FPSDisplay>("FPSDisplay").Field<&FPSDisplay::textui>("textui");
}

void FPSDisplay::OnEnable() {
    // Without the flag, an enable that comes before OnFirstFrame would start a second loop beside
    // the one started there.
    if (_started) StartSequence(Refresh());
}

void FPSDisplay::OnDisable() {
    // Hiding the object ends the refresh anyway; this also covers switching off just the component.
    StopSequences();
}

void FPSDisplay::OnFirstFrame() {
    _started = true;
    StartSequence(Refresh());
}

void FPSDisplay::OnFrame() {
    Smooth();
}

void FPSDisplay::Smooth() {
    deltaTime += (GetTime().deltaTime - deltaTime) * 0.1f;
}

Sequence FPSDisplay::Refresh() {
    // Moves deltaTime off its initial 0 before the division below: a first frame of 0.02 s gives
    // 0.002, which reads as 500 fps.
    Smooth();
    std::array<char, 64> line;
    for (;;) {
        fps = 1.0f / deltaTime;
        msec = deltaTime * 1000.0f;
        if (Text* text = textui.Get()) {
            // Halves round away from zero, as "0." and "0.0" do: 60.5 fps shows 61.
            const double shownFps = std::round(static_cast<double>(fps));
            const double shownMsec = std::round(static_cast<double>(msec) * 10.0) / 10.0;
            const auto end =
                fmt::format_to_n(line.data(), line.size(), "FPS: {:.0f} fps ({:.1f} ms)", shownFps, shownMsec)
                    .out;
            text->SetText(std::string_view(line.data(), static_cast<std::size_t>(end - line.data())));
        }
        co_await WaitSeconds(0.2);
    }
}

}  // namespace holdout
