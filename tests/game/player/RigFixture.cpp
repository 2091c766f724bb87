/*
 * Puts in place what the player-rig tests share and takes it away again. The store and the haptics
 * are installed as process-wide services that point at members of the fixture, so game code
 * reaches them without being handed them. Worlds should therefore be built after the fixture and
 * be gone before it.
 */
#include "tests/game/player/RigFixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "game/economy/HapticPresets.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/PersistentStore.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {

RigTest::RigTest() {
    RegisterAllClasses();
    PersistentStore::Install(&store);
    HapticsPackage::Install(&haptics);
}

RigTest::~RigTest() {
    // Runs in the destructor's body, while both members still exist, so the services never point
    // at a destroyed object.
    HapticsPackage::Install(nullptr);
    PersistentStore::Install(nullptr);
}

int RigTest::LightImpacts() const {
    return static_cast<int>(
        std::count_if(haptics.Calls().begin(), haptics.Calls().end(), [](const RecordingHaptics::Call& call) {
            return call.kind == RecordingHaptics::CallKind::PlayPreset &&
                   call.type == HapticPresets::LightImpact;
        }));
}

ScriptedInput& ScriptInput(World& world) {
    auto script = std::make_unique<ScriptedInput>();
    // The reference is taken before the pointer is moved away. The input system owns the script
    // from then on, so the reference lasts only as long as that source.
    ScriptedInput& queued = *script;
    world.GetSystem<Input>()->SetSource(std::move(script));
    return queued;
}

std::string SwitchesAsset(bool a, bool b, bool c) {
    // Doubled braces are literal ones to fmt, and a bool prints as true or false, which is valid
    // JSON.
    return fmt::format(R"({{"class": "DebugVariablesSO", "DEBUG_TestFeatureADefault": {},
        "DEBUG_TestFeatureBDefault": {}, "DEBUG_TestFeatureCDefault": {}, "DEBUG_LRDefault": 1}})",
                       a, b, c);
}

}  // namespace holdout::test
