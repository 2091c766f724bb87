/*
 * Checks the static Device functions with the default headless device and with one installed
 * through Services. Vibrations and screenshot requests are counted whichever device is in place,
 * and that record outlives a single test, so the tests compare with values taken beforehand. An
 * installed device or store must be taken out again before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/store/MemoryStore.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

TEST(DeviceTest, DevelopmentBuildIsTheDevFlagOrTheEditor) {
    // The expected flag is dev or editor: the editor alone makes a development build, but the dev
    // flag alone does not make an editor.
    const struct {
        bool dev, editor, development;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        TestWorld tw({}, WorldSettings{.developmentBuild = c.dev, .editor = c.editor});
        EXPECT_EQ(Device::DevelopmentBuild(tw.GetWorld()), c.development) << c.dev << " " << c.editor;
        EXPECT_EQ(Device::InsideEditor(tw.GetWorld()), c.editor) << c.dev << " " << c.editor;
    }
}

TEST(DeviceTest, HeadlessDeviceCountsVibrationsAndWritesNoScreenshot) {
    std::vector<std::string> lines;
    // The listener writes into a local vector, so it has to be removed before the test returns.
    const int listener = Log::AddListener([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    const int vibrations = Device::VibrationCount();
    const std::size_t screenshots = Device::ScreenshotRequests().size();
    Device::Vibrate();
    Device::Vibrate();
    Device::CaptureScreenshot("1234.png", 1);
    Log::RemoveListener(listener);

    EXPECT_EQ(Device::VibrationCount(), vibrations + 2);
    // Asserted rather than expected, because back() on an empty list is undefined.
    ASSERT_EQ(Device::ScreenshotRequests().size(), screenshots + 1);
    EXPECT_EQ(Device::ScreenshotRequests().back(), "1234.png");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"device: vibrate", "device: vibrate",
                                        "screenshot 1234.png (scale 1) not written: headless device"}));
    EXPECT_FALSE(std::filesystem::exists("1234.png"));
}

// A device with a motor and a screen, as a windowed front end installs.
class FakeDevice final : public Device {
public:
    int vibrations = 0;
    std::vector<std::string> written;

protected:
    void OnVibrate() override { ++vibrations; }
    bool OnCaptureScreenshot(const std::string& file, int) override {
        written.push_back(file);
        return true;
    }
};

TEST(DeviceTest, RequestsGoToTheInstalledDeviceAndAreStillCounted) {
    FakeDevice device;
    MemoryStore store;
    // Only the store and the device are named; the remaining services are left at their defaults.
    Services::Install({.store = &store, .device = &device});
    EXPECT_EQ(Services::Current().device, &device);
    EXPECT_EQ(Services::Current().store, &store);
    EXPECT_EQ(&PersistentStore::Current(), &store);
    const int vibrations = Device::VibrationCount();
    Device::Vibrate();
    Device::CaptureScreenshot("77.png", 2);
    // Puts the defaults back while device and store still exist, since both live on this stack.
    // The checks above do not end the test on failure, so this line is still reached.
    Services::Install({});

    EXPECT_EQ(device.vibrations, 1);
    EXPECT_EQ(device.written, (std::vector<std::string>{"77.png"}));
    EXPECT_EQ(Device::VibrationCount(), vibrations + 1);
    EXPECT_EQ(Device::ScreenshotRequests().back(), "77.png");
    EXPECT_NE(Services::Current().device, &device) << "the headless device is back";
    EXPECT_NE(&PersistentStore::Current(), &store);
    EXPECT_NE(Services::Current().audio, nullptr);
    EXPECT_NE(Services::Current().analytics, nullptr);
    EXPECT_NE(Services::Current().haptics, nullptr);
}

}  // namespace
}  // namespace holdout::test
