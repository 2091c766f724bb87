/*
 * Plays text scripts of timed pointer, key and button commands through Input and checks what the
 * game sees in each frame. A script is parsed first, then handed to Input as its source, and
 * stepping the TestWorld plays the lines that have come due. Mistakes in the text or an unreadable
 * file are thrown as InputScriptError while parsing or reading, whereas a button path that finds
 * no object is logged as an error during play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"
#include "platform/ui/Button.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

TEST(InputScriptTest, ScriptPlaysItsLinesAtTheirFramesAndTimes) {
    // The lines differ in form on purpose: a comment, a blank line, leading spaces, a tab, a key
    // name in lower case and a carriage return must not matter.
    auto script = InputScript::Parse(
        "# a swipe with the finger, then a jump\n"
        "\n"
        "2 press 100 200\n"
        "  3   move 130.5\t200\n"
        "4 release 140 210\n"
        "0.1s key-down space\n"
        "7 key-up Space\r\n"
        "8 press 5 5 1\n"
        "9 button Canvas/Start Button\n",
        "swipe.txt");
    ASSERT_NE(script, nullptr);
    TestWorld tw({});
    tw.Start();
    Input& input = *tw->GetSystem<Input>();
    input.SetSource(std::move(script));

    // Each Step is one frame, so the checks look at frames 2, 3, 4, 6, 7 and 8 in turn. The line
    // for frame 9 is not reached and shows just that a path with a space parses.
    tw.Step(2);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 200));
    tw.Step();
    // The axis carries the movement since the frame before, 130.5 - 100 = 30.5 pixels, times the
    // factor per pixel.
    EXPECT_FLOAT_EQ(input.GetAxis(input.AxisId("Mouse X")), 30.5f * Input::MouseAxisPerPixel);
    tw.Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    tw.Step(2);
    EXPECT_TRUE(input.GetKeyDown(Key::Space)) << "0.1 s is frame 6 at 60 frames a second";
    tw.Step();
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    tw.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
}

TEST(InputScriptTest, ButtonLineTapsTheCentreOfTheButtonsRectSoTheUiRoutesIt) {
    // A 200 x 100 button whose centre is at (640, 1000), and another one to its right.
    TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Events", "components": [{"class": "EventSystem"}]},
        {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
            {"name": "Start Button", "components": [
                {"class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
                 "AnchoredPosition": [640, 1000], "SizeDelta": [200, 100]},
                {"class": "Button"}]},
            {"name": "Other", "components": [
                {"class": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [0, 0],
                 "AnchoredPosition": [900, 1000], "SizeDelta": [200, 100]},
                {"class": "Button"}]}]}]})"}});
    tw.Start();
    std::vector<std::uint64_t> clicks;
    tw->FindObject("Canvas/Start Button")->GetComponent<Button>()->OnClick.AddListener([&] {
        clicks.push_back(tw->GetTime().frameCount);
    });
    Input& input = *tw->GetSystem<Input>();
    // A button line takes two frames, down in 2 and up in 3, so the press also written for frame 2
    // has to wait until frame 4.
    input.SetSource(
        InputScript::Parse("2 button Canvas/Start Button\n"
                           "2 press 10 10\n"
                           "6 button Canvas/Missing\n",
                           "menu.txt"));
    std::vector<std::string> errors;
    // The listener writes to errors by reference, so it is removed before that vector goes out of
    // scope.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    tw.Step(2);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(640, 1000));
    tw.Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0)) << "released in the next frame";
    EXPECT_EQ(input.MousePosition(), glm::vec2(640, 1000));
    EXPECT_EQ(clicks, (std::vector<std::uint64_t>{3}));
    tw.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0)) << "the press of the line after waits for the release";
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 10));
    // These are frames 5 and 6. The path of a button is looked up when its line plays, so Parse
    // accepted Canvas/Missing and the error arrives here as a log entry.
    tw.Step(2);
    Log::RemoveListener(listener);
    EXPECT_EQ(errors, (std::vector<std::string>{"menu.txt:3: no object at \"Canvas/Missing\" to press"}));
}

TEST(InputScriptTest, BadLinesNameTheFileTheLineAndWhatWasExpected) {
    // The text in says is the start of the message, so a case can leave out the rest. The frame
    // limit is 2^53; it is tried with the number just above it and with 2^64, which no longer fits
    // in 64 bits.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"press 1 2", "expected a time: a frame number (120) or seconds of game time (2.5s), got \"press\""},
        {"-3 press 1 2", "expected a time"},
        {"-1s press 1 2", "expected a time"},
        {"1.5 press 1 2", "expected a time"},
        {"12", "expected a command (press, move, release, key-down, key-up or button) after the time"},
        {"12 tap 1 2", "expected a command (press, move, release, key-down, key-up or button), got \"tap\""},
        {"12 press 1", "press: expected a screen point X Y in pixels"},
        {"12 move x 2",
         "move: expected a screen point X Y in pixels (from the bottom-left corner), got \"x\" \"2\""},
        {"12 press 1 2 3", "press: expected pointer button 0 or 1 after the point, got \"3\""},
        {"12 release 1 2 0 extra", "release: expected the end of the line, got \"extra\""},
        {"12 move 1 2 3", "move: expected the end of the line, got \"3\""},
        {"12 key-down", "key-down: expected a key name (Space, M, Tab, Escape"},
        {"12 key-up Enter",
         "key-up: expected a key name (Space, M, Tab, Escape, W, A, S, D, LeftShift, "
         "LeftControl, C, R, G, Q, E, Alpha1, Alpha2, Alpha3, LeftArrow, RightArrow, UpArrow, DownArrow), "
         "got \"Enter\""},
        {"12 key-down Space Space", "key-down: expected the end of the line"},
        {"12 button", "button: expected the path of a UI button's object"},
        {"5 move 1 2", "expected a time not before the one of an earlier line (frame 10)"},
        {"0.5s move 1 2", "expected a time not before the one of an earlier line (1s)"},
        {"9007199254740993 move 1 2", "expected a frame number of at most 9007199254740992, got "},
        {"18446744073709551616 move 1 2", "expected a frame number of at most 9007199254740992, got "},
    };
    for (const auto& c : cases) {
        // Three good lines come first, which makes the tested line number 4 and sets earlier times
        // of frame 10 and 1 s. A frame is held against the earlier frame and seconds against the
        // earlier seconds, as the two messages show.
        const std::string text = std::string("# earlier lines\n10 move 0 0\n1s move 0 0\n") + c.line + "\n";
        try {
            InputScript::Parse(text, "play.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const InputScriptError& error) {
            EXPECT_EQ(error.Line(), 4) << c.line;
            const std::string expected = std::string("play.txt:4: ") + c.says;
            // When the message is shorter than expected, substr stops at its end and the
            // comparison fails without throwing.
            EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << c.line;
        }
    }
}

TEST(InputScriptTest, UnreadableFileIsAnErrorNamingIt) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"/nonexistent/holdout/input.txt",
         "/nonexistent/holdout/input.txt: cannot read the input script: No such file or directory"},
        {"/", "/: cannot read the input script: it is a directory"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Read(c.file);
            ADD_FAILURE() << "read " << c.file;
        } catch (const InputScriptError& error) {
            EXPECT_EQ(error.Line(), 0);
            EXPECT_EQ(std::string(error.what()), c.says);
        }
    }
}

}  // namespace
}  // namespace holdout::test
