/*
 * Holds one screen size for the whole process, starting at the defaults; SetSize replaces both
 * sides and later reads see the new values.
 */
#include "platform/core/Screen.h"

#include <cassert>

namespace holdout {

namespace {
int width = Screen::DefaultWidth;
int height = Screen::DefaultHeight;
}  // namespace

int Screen::Width() {
    return width;
}

int Screen::Height() {
    return height;
}

void Screen::SetSize(int newWidth, int newHeight) {
    assert(newWidth > 0 && newHeight > 0 && "a screen is at least one pixel on each side");
    width = newWidth;
    height = newHeight;
}

}  // namespace holdout
