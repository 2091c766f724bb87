/*
 * Drives a recording haptics backend through the installed package and checks both traces it
 * leaves, the list of calls it keeps and the Info lines it logs, for content and order. The log
 * listener has to be in place before the first call. It and the installed package refer to locals
 * of the test, so both are taken down before the results are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/haptics/RecordingHaptics.h"

namespace holdout::test {
namespace {

using Call = RecordingHaptics::Call;
using Kind = RecordingHaptics::CallKind;

TEST(RecordingHapticsTest, EveryCallIsKeptAndLoggedWithThePresetName) {
    std::vector<std::string> lines;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Info) lines.emplace_back(text);
    });
    RecordingHaptics haptics(30);
    HapticsPackage::Install(&haptics);
    HapticsPackage& package = HapticsPackage::Current();
    package.PrepareGenerators();
    EXPECT_EQ(package.ApiLevel(), 30);
    // Type 7 lies just past the named presets, so the loop also covers the "unknown" label.
    for (int type = 0; type <= 7; ++type) package.PlayPreset(type, false);
    package.PlayPreset(5, true);
    package.Vibrate();
    package.ReleaseGenerators();
    HapticsPackage::Install(nullptr);
    Log::RemoveListener(listener);

    // ApiLevel is a mere query, yet it is recorded too, second because the check above calls it
    // after the generators are prepared.
    std::vector<Call> expected = {{Kind::PrepareGenerators}, {Kind::ApiLevel}};
    for (int type = 0; type <= 7; ++type) expected.push_back({Kind::PlayPreset, type, false});
    // The flag alone tells this entry from the earlier preset 5. It adds no Vibrate entry of its
    // own: the one below comes from the explicit call.
    expected.push_back({Kind::PlayPreset, 5, true});
    expected.push_back({Kind::Vibrate});
    expected.push_back({Kind::ReleaseGenerators});
    EXPECT_EQ(haptics.Calls(), expected);

    EXPECT_EQ(lines, (std::vector<std::string>{
                         "haptics: prepare generators",
                         "haptics: api level 30",
                         "haptics: preset 0 (selection)",
                         "haptics: preset 1 (success)",
                         "haptics: preset 2 (warning)",
                         "haptics: preset 3 (failure)",
                         "haptics: preset 4 (light impact)",
                         "haptics: preset 5 (medium impact)",
                         "haptics: preset 6 (heavy impact)",
                         "haptics: preset 7 (unknown)",
                         "haptics: preset 5 (medium impact), falls back to vibrate",
                         "haptics: vibrate",
                         "haptics: release generators",
                     }));
}

}  // namespace
}  // namespace holdout::test
