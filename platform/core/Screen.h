#pragma once

// The size of the screen (or window) in pixels. Screen space has its origin at the bottom-left corner,
// x to the right, y up. Headless runs have a portrait phone screen of 1080 x 1920 until told otherwise;
// a windowed front end sets the window's size, and tests set the size they need.

namespace holdout {

class Screen {
public:
    static int Width();
    static int Height();
    // Both sides must be at least one pixel.
    static void SetSize(int width, int height);

    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
};

}  // namespace holdout
