/*
 * Checks the trace, a log with one JSON object a line, stamped with the frame and time at which
 * something happened. The fixture opens the trace on a world that hasn't started yet, so the
 * events of starting are recorded too. A test then causes an event, reads the lines back from the
 * trace file and compares them with the expected JSON. A stamp is checked against the world's
 * present clock, so a line has to be read before the next step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/analytics/RecordingAnalytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/store/MemoryStore.h"
#include "tests/platform/audio/Wav.h"
#include "tests/platform/trace/TraceFile.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

using Json = nlohmann::json;

// A world on a clock of eighth seconds, with a traced screen and a speaker, traced from the start.
class TraceTest : public ::testing::Test {
protected:
    // The world is built but not started, because a test that looks for the first scene and screen
    // lines needs the trace open before Start. A step of 0.125 is exact in binary, so times can be
    // compared for equality: three steps make exactly 0.375.
    TraceTest()
        : _world(
              {
                  {"assets/Beep.json", R"({"class": "AudioClip", "File": "audio/beep.wav"})"},
                  {"audio/beep.wav", Wav(8000, 1, 16, 800)},
                  {"scenes/main.json", R"({"objects": [
                      {"name": "Menu", "components": [{"class": "TracedScreen"}]},
                      {"name": "Speaker", "components": [{"class": "AudioSource", "Clip": "Beep"}]}]})"},
              },
              WorldSettings{.fixedStep = 0.125}),
          _trace(_world->GetTime()) {}

    // The line's own fields, without the stamp, checking that the stamp is this frame's.
    Json Unstamped(Json line) {
        EXPECT_EQ(line.at("frame"), _world->GetTime().frameCount) << line.dump();
        EXPECT_EQ(line.at("time"), _world->GetTime().time) << line.dump();
        line.erase("frame");
        line.erase("time");
        return line;
    }

    // Declared before the trace, which is constructed from this world's clock and so must also be
    // destroyed first.
    TestWorld _world;
    TraceFile _trace;
};

TEST_F(TraceTest, LineIsStampedAndKeepsFieldOrderAndValueKinds) {
    _world.Start().Step(3);
    // One field for each kind of value, with text given both as a literal and as a std::string.
    // 0.5f and 0.1 must come out in short form, and the quotes and the newline must be escaped so
    // that the entry stays on one line.
    Trace::Write("state", {{"state", "Play"},
                           {"level", 7},
                           {"ratio", 0.5f},
                           {"seconds", 0.1},
                           {"won", false},
                           {"note", std::string("say \"hi\"\n")},
                           {"none", nullptr}});
    const std::string text = _trace.Text();
    // The text ends in a newline, so the search starts one character before it and finds the end
    // of the line above. With a single line nothing is found, and npos + 1 wraps to 0, which takes
    // the whole text.
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_EQ(last,
              "{\"frame\":3,\"time\":0.375,\"event\":\"state\",\"state\":\"Play\",\"level\":7,\"ratio\":0.5,"
              "\"seconds\":0.1,\"won\":false,\"note\":\"say \\\"hi\\\"\\n\",\"none\":null}\n");
}

TEST_F(TraceTest, ScenesScreensAndSoundsAreTraced) {
    _world.Start();
    // Still frame 0 here, which is the stamp that the lines written during Start must carry.
    EXPECT_EQ(Unstamped(_trace.Lines("screen").at(0)),
              Json::parse(R"({"event":"screen","name":"Menu","shown":true})"));
    EXPECT_EQ(Unstamped(_trace.Lines("scene_loaded").at(0)),
              Json::parse(R"({"event":"scene_loaded","scene":0,"file":"scenes/main.json"})"));

    // Moves off frame 0 so that the lines below need a stamp of their own, frame 2.
    _world.Step(2);
    _world->FindObject("Speaker")->GetComponent<AudioSource>()->Play();
    EXPECT_EQ(Unstamped(_trace.Lines("sound").at(0)),
              Json::parse(R"({"event":"sound","object":"Speaker","clip":"Beep"})"));
    _world->FindObject("Menu")->SetActive(false);
    EXPECT_EQ(Unstamped(_trace.Lines("screen").at(1)),
              Json::parse(R"({"event":"screen","name":"Menu","shown":false})"));

    // The request is traced at once, in frame 2, but the load itself only happens in the step that
    // follows, in frame 3.
    _world->LoadScene(0);
    EXPECT_EQ(Unstamped(_trace.Lines("scene_requested").at(0)),
              Json::parse(R"({"event":"scene_requested","scene":0})"));
    _world.Step();
    const Json loaded = _trace.Lines("scene_loaded").at(1);
    EXPECT_EQ(loaded.at("frame"), 3) << "a load completes at the end of the next frame";
    // The three lines are the first showing, the hiding above and the showing after the reload.
    EXPECT_EQ(_trace.Lines("screen").size(), 3u) << "the new scene's screen is shown";
}

TEST_F(TraceTest, ServicesTraceEveryCall) {
    _world.Start().Step();
    MemoryStore store;
    RecordingAnalytics analytics;
    RecordingHaptics haptics;
    // A table of calls, each with the line it must write. They run in order on the same services,
    // so Level has been set by the time it is erased. The null arguments to the analytics calls
    // leave no field in the line.
    const struct {
        std::function<void()> call;
        const char* line;
    } cases[] = {
        {[&] { store.Set("Level", 3); }, R"({"event":"store","key":"Level","value":3})"},
        {[&] { store.Erase("Level"); }, R"({"event":"store","key":"Level","value":null})"},
        {[&] { analytics.LevelStarted("007", nullptr); },
         R"({"event":"analytics","call":"level_started","level":"007"})"},
        {[&] { analytics.LevelFinished(true, 250.0f, "007", nullptr); },
         R"({"event":"analytics","call":"level_finished","completed":true,"score":250,"level":"007"})"},
        {[&] { haptics.PrepareGenerators(); }, R"({"event":"haptics","call":"prepare_generators"})"},
        {[&] { haptics.ReleaseGenerators(); }, R"({"event":"haptics","call":"release_generators"})"},
        {[&] { haptics.ApiLevel(); }, R"({"event":"haptics","call":"api_level","result":0})"},
        {[&] { haptics.Vibrate(); }, R"({"event":"haptics","call":"vibrate"})"},
        {[&] { haptics.PlayPreset(4, false); },
         R"({"event":"haptics","call":"preset","type":4,"name":"light impact","fallback":false})"},
        {[] { Device::Vibrate(); }, R"({"event":"vibrate"})"},
        {[] { Device::CaptureScreenshot("12.png", 1); },
         R"({"event":"screenshot","file":"12.png","scale":1,"written":false})"},
    };
    for (const auto& c : cases) {
        // Gives each call a frame of its own. If a call wrote nothing, the last line would be an
        // older one, and its stamp would no longer match the clock.
        _world.Step();
        c.call();
        EXPECT_EQ(Unstamped(_trace.Lines().back()), Json::parse(c.line)) << c.line;
    }
}

TEST_F(TraceTest, NothingIsWrittenOnceTheTraceIsClosed) {
    _world.Start();
    // Taken after Start, so there is text to compare with: closing must neither add to what was
    // written nor remove it.
    const std::string before = _trace.Text();
    Trace::Close();
    EXPECT_FALSE(Trace::IsOpen());
    Trace::Write("state", {{"state", "Play"}});
    // Hiding the screen writes a line while the trace is open, so this covers the platform's own
    // trace points as well as a direct Write.
    _world->FindObject("Menu")->SetActive(false);
    EXPECT_EQ(_trace.Text(), before);
}

}  // namespace
}  // namespace holdout::test
