#pragma once

// Shared set-up of the player-rig tests: every class registered, a memory store and recording haptics
// installed for the test (the ones in use come back afterwards), scripted input, and the debug
// variables asset with the switches a test asks for.

#include <gtest/gtest.h>

#include <string>

#include "platform/haptics/RecordingHaptics.h"
#include "platform/store/MemoryStore.h"

namespace holdout {
class ScriptedInput;
class World;
}  // namespace holdout

namespace holdout::test {

class RigTest : public ::testing::Test {
protected:
    RigTest();
    ~RigTest() override;

    // How many light impacts the haptics package was asked to play.
    int LightImpacts() const;

    MemoryStore store;
    RecordingHaptics haptics;
};

// Gives the world a scripted input source and returns it, for the test to queue pointer events on.
ScriptedInput& ScriptInput(World& world);

// A DebugVariablesSO asset whose switch defaults are A, B and C, for "assets/Switches.json".
std::string SwitchesAsset(bool a, bool b, bool c = false);

}  // namespace holdout::test
