/*
 * Checks how a 9:16 picture is fitted into a window and how window points turn into game screen
 * points. One test walks a table: each row builds a Letterbox from window and drawable sizes,
 * compares its rectangle and then maps one tap. The other test covers the clamped mapping of a
 * point outside the picture. Window y grows downwards and screen y upwards, so the expected y
 * values are flipped.
 */
#include "app/backend/Letterbox.h"

#include <gtest/gtest.h>

#include <optional>

namespace holdout {
namespace {

struct TapCase {
    const char* what;
    int windowWidth, windowHeight, drawableWidth, drawableHeight;
    // The picture in drawable pixels.
    int x, y, width, height;
    // A window point and the game screen point it must land on (nullopt: in a bar).
    glm::vec2 tap;
    std::optional<glm::vec2> screen;
};

TEST(LetterboxTest, MapsTapsIntoThePictureForEveryWindowShape) {
    // In the landscape rows the picture is 1080 * 9 / 16 = 607.5 wide, cut to 607, and starts at
    // (1920 - 607) / 2, cut to 656; a tap at x 960 lands on 960 - 656 = 304.
    const TapCase cases[] = {
        {"exact 9:16, top-left corner is the screen's top",
         540,
         960,
         540,
         960,
         0,
         0,
         540,
         960,
         {0, 0},
         glm::vec2(0, 960)},
        {"exact 9:16, centre", 540, 960, 540, 960, 0, 0, 540, 960, {270, 480}, glm::vec2(270, 480)},
        {"landscape: bars left and right",
         1920,
         1080,
         1920,
         1080,
         656,
         0,
         607,
         1080,
         {960, 1080},
         glm::vec2(304, 0)},
        {"landscape: a tap in the left bar",
         1920,
         1080,
         1920,
         1080,
         656,
         0,
         607,
         1080,
         {100, 500},
         std::nullopt},
        {"tall: bars above and below", 540, 1200, 540, 1200, 0, 120, 540, 960, {10, 130}, glm::vec2(10, 950)},
        {"tall: a tap in the top bar", 540, 1200, 540, 1200, 0, 120, 540, 960, {270, 60}, std::nullopt},
        {"HiDPI doubles the pixels of a window point",
         540,
         960,
         1080,
         1920,
         0,
         0,
         1080,
         1920,
         {270, 480},
         glm::vec2(540, 960)},
        {"degenerate window", 0, 0, 0, 0, 0, 0, 1, 1, {0, 0}, glm::vec2(0, 1)},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Letterbox box(c.windowWidth, c.windowHeight, c.drawableWidth, c.drawableHeight);
        EXPECT_EQ(box.X(), c.x);
        EXPECT_EQ(box.Y(), c.y);
        EXPECT_EQ(box.Width(), c.width);
        EXPECT_EQ(box.Height(), c.height);
        const std::optional<glm::vec2> screen = box.ToScreen(c.tap);
        // Fatal on a mismatch, because the block below reads c.screen whenever the box returned a
        // point.
        ASSERT_EQ(screen.has_value(), c.screen.has_value());
        if (screen) {
            EXPECT_NEAR(screen->x, c.screen->x, 0.01f);
            EXPECT_NEAR(screen->y, c.screen->y, 0.01f);
        }
    }
}

TEST(LetterboxTest, AHeldFingerInABarIsClampedToThePictureEdge) {
    const Letterbox box(1920, 1080, 1920, 1080);
    // The corner is 656 pixels left of the picture, so x is held at 0; y is already on the top
    // edge, 1080.
    const glm::vec2 point = box.ToScreenClamped({0, 0});
    EXPECT_EQ(point, glm::vec2(0, 1080));
}

}  // namespace
}  // namespace holdout
