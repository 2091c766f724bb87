// Pictures of shipped moments drawn by the real window and renderer, on SDL's offscreen video driver
// (Mesa's software OpenGL, no X server) and its dummy audio driver, compared with the golden PNGs in
// tests/app/goldens/. Run tools/refresh-goldens.sh after a change of the look that is meant.

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/RunCommand.h"
#include "tests/support/ScratchDir.h"

namespace holdout::test {
namespace {

// Found from the data directory's parent, so a refresh writes into the source tree and not into
// the build's output.
const std::filesystem::path Goldens =
    std::filesystem::path(HOLDOUT_SOURCE_DATA_DIR).parent_path() / "tests" / "app" / "goldens";
// Per channel, and the share of pixels allowed to differ by more (edges rasterised a hair apart).
constexpr int ChannelTolerance = 2;
// Of the 540 * 960 = 518400 pixels, 0.002 is 1036.8, so 1036 pixels may differ and 1037 fail.
constexpr double DifferingShare = 0.002;

// One picture to take: the program's arguments, an input script whose lines start with the frame
// they act in, and the frame at which the run both ends and is captured. The name is also the
// golden's file name.
struct Moment {
    const char* name;
    const char* arguments;
    const char* script;
    int frame;
    // Played on a copy of the data whose levels are the farmyard without zombies, won by a tap.
    bool calm = false;
};

// The first level's yard, sky and player without its zombies and barricade.
constexpr const char* CalmLevel = R"({"objects": [
    {"name": "ManagersSpawner", "components": [{"class": "ManagersSpawner", "Managers": "Managers"}]},
    {"name": "EventSystem", "components": [{"class": "EventSystem"}, {"class": "EventSystemGuard"}]},
    {"template": "PlayerRig"},
    {"name": "Sky", "components": [{"class": "Skybox", "Material": "SkyDay"}]},
    {"name": "Environment", "components": [{"class": "EnvSpawner", "EnvironmentPrefab": "ArenaYard"}]},
    {"name": "Ground", "position": [0, -0.5, 10],
     "components": [{"class": "MeshRenderer", "Mesh": "ground"}, {"class": "BoxCollider", "Size": [40, 1, 40]}]},
    {"name": "EnemiesManager", "components": [{"class": "EnemiesManager"}]}
]})";

// Three bytes a pixel without padding; width and height stay 0 when the file could not be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// Asks stb for 3 channels whatever the file holds, so an alpha channel is dropped and both
// pictures have the same layout. An unreadable file gives an empty picture, which the size checks
// of the caller then report.
Picture Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (!data) return {};
    picture.rgb.assign(data, data + static_cast<std::size_t>(picture.width * picture.height * 3));
    stbi_image_free(data);
    return picture;
}

// Runs the program once for each moment in a directory of its own, then either stores the
// screenshot as the new golden or counts the pixels that differ from the old one.
TEST(RenderGoldenTest, ShippedMomentsLookAsTheGoldensShow) {
    // Each script acts before its picture is taken: in range-play the finger goes down at frame
    // 40, moves at 48 and is still held at 52.
    const Moment moments[] = {
        {"start", "--scene 0", "", 20},
        {"range-play", "--scene range",
         "30 button Managers/UI/CallToAction/StartButton\n40 press 540 960\n48 move 600 1000\n", 52},
        {"win", "--scene 1", "20 button Managers/UI/CallToAction/StartButton\n", 60, true},
        {"debug-panel", "--scene 0 --dev", "20 button Managers/UI/DebugButton\n", 30},
    };
    // Only the presence of the variable counts; even an empty value turns refreshing on.
    const bool refresh = std::getenv("HOLDOUT_REFRESH_GOLDENS") != nullptr;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        const ScratchDir dir;
        // The program reads this through XDG_CONFIG_HOME below. It fixes the window at the
        // goldens' size, whatever settings the user has.
        dir.Write("config/holdout/settings.json", R"({"window_width": 540, "window_height": 960})");
        dir.Write("script.txt", moment.script);
        std::string data;
        if (moment.calm) {
            std::filesystem::copy(HOLDOUT_SOURCE_DATA_DIR, dir.Path() / "data",
                                  std::filesystem::copy_options::recursive);
            dir.Write("data/scenes/calm.json", CalmLevel);
            // Builds a scene list of the start scene followed by twelve entries of the calm level,
            // so "--scene 1" of the win moment opens the calm one. It replaces the build.json that
            // was copied with the data.
            std::string build = R"({"scenes": ["scenes/start.json")";
            for (int level = 1; level <= 12; ++level) build += R"(, "scenes/calm.json")";
            dir.Write("data/build.json", build + "]}");
            data = " --data " + (dir.Path() / "data").string();
        }
        const std::filesystem::path shot = dir.Path() / "shot.png";
        // The fixed seed and the fresh save directory keep a run from depending on chance or on
        // earlier progress.
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=" +
                                    (dir.Path() / "config").string() + " " + HOLDOUT_EXE_PATH +
                                    " --seed 3 --save-dir " + (dir.Path() / "save").string() + data + " " +
                                    moment.arguments + " --input " + (dir.Path() / "script.txt").string() +
                                    " --frames " + std::to_string(moment.frame) + " --screenshot " +
                                    std::to_string(moment.frame) + ":" + shot.string();
        const CommandResult run = RunCommand(command);
        // Checked before the refresh, so a run that failed cannot replace a golden.
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::filesystem::path golden = Goldens / (std::string(moment.name) + ".png");
        if (refresh) {
            std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
            continue;
        }
        const Picture drawn = Load(shot);
        const Picture expected = Load(golden);
        // The sizes must agree before the loop, which uses an index into the drawn pixels for the
        // expected ones too.
        ASSERT_EQ(drawn.width, 540);
        ASSERT_EQ(drawn.height, 960);
        ASSERT_EQ(expected.width, drawn.width) << golden;
        ASSERT_EQ(expected.height, drawn.height) << golden;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.rgb.size(); i += 3) {
            for (std::size_t c = 0; c < 3; ++c) {
                // With a tolerance of 2, a channel of 100 against 102 still matches and 100
                // against 103 does not.
                if (std::abs(int(drawn.rgb[i + c]) - int(expected.rgb[i + c])) > ChannelTolerance) {
                    ++differing;
                    // A pixel counts once, however many of its channels are off.
                    break;
                }
            }
        }
        EXPECT_LE(differing, static_cast<std::size_t>(DifferingShare * 540 * 960))
            << "drawn: keep " << shot << " by running tools/refresh-goldens.sh if the change is meant";
    }
}

}  // namespace
}  // namespace holdout::test
